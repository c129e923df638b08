/*
 * Decides how the window draws the page and explains the decision in words. A request comes from
 * the environment or, failing that, from the saved setting; together with the machine's facts it
 * becomes a path, a thread count and a reason. That choice is then turned into the environment
 * variables for GTK and WebKit. Nothing here touches the environment or the display, so the result
 * depends on the arguments alone.
 */
#include "runtime/rendering_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace vyre::runtime {
namespace {

struct RequestName {
  RenderingRequest request;
  std::string_view name;
};
// Read in both directions, by parse_rendering_request and rendering_request_name, so a name that
// is written can be parsed back.
constexpr std::array kRequestNames{
    RequestName{RenderingRequest::Automatic, "auto"},
    RequestName{RenderingRequest::Gpu, "gpu"},
    RequestName{RenderingRequest::CpuThreaded, "cpu-threads"},
    RequestName{RenderingRequest::CpuDirect, "cpu"},
};

// Mesa's and the X server's software rasterisers, and the generic names drivers give a CPU renderer.
constexpr std::array<std::string_view, 6> kSoftwareRasterisers{"llvmpipe", "softpipe", "swrast",
                                                               "lavapipe", "software", "SwiftShader"};

// Up to four: painting threads beyond the cores only wait for them, and the page's own thread needs one too.
constexpr unsigned kMostPaintingThreads = 4;

std::string lower(std::string_view text) {
  std::string lowered(text);
  // tolower is undefined for negative values, and a plain char above 127 may be negative, hence
  // the unsigned char parameter.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

std::string path_text(const RenderingChoice& choice) {
  switch (choice.path) {
    case RenderingPath::Gpu: return "GPU compositing and painting";
    case RenderingPath::CpuThreaded:
      return "CPU painting, " + std::to_string(choice.painting_threads) +
             (choice.painting_threads == 1 ? " thread" : " threads");
    case RenderingPath::CpuDirect: return "CPU painting, no compositing";
  }
  return {};
}

// Why the machine's best is what it is, in the user's words.
std::string machine_text(const MachineFacts& machine) {
  if (!machine.gpu_device) return "no hardware GL (no GPU device)";
  if (!machine.gl_renderer) return "no hardware GL (no GL context)";
  if (auto software = software_rasteriser(*machine.gl_renderer)) return "no hardware GL (" + *software + ")";
  return "hardware GL (" + *machine.gl_renderer + ")";
}

bool has_hardware_gl(const MachineFacts& machine) {
  // All three conditions are needed: a device may be present while GL still runs on a software
  // renderer such as llvmpipe.
  return machine.gpu_device && machine.gl_renderer && !software_rasteriser(*machine.gl_renderer);
}

RenderingChoice with_path(RenderingPath path, const MachineFacts& machine) {
  RenderingChoice choice{path, 0, {}};
  // Keeps the count between 1 and 4: 0 cores give 1 thread, 2 give 2 and 16 give 4. The other
  // paths keep 0.
  if (path == RenderingPath::CpuThreaded) choice.painting_threads = std::clamp(machine.cores, 1U, kMostPaintingThreads);
  return choice;
}

// Without a GPU, painting the changed part of the view straight into the window beats compositing tiles with a
// software GL at every measured step, at scale 1 and 2, and takes far less memory (bench/README.md, "Rendering").
RenderingPath best_path(const MachineFacts& machine) {
  return has_hardware_gl(machine) ? RenderingPath::Gpu : RenderingPath::CpuDirect;
}

// An explicit request is followed even if the machine does not suit it, for example Gpu without a
// GPU device; the reason text then shows the mismatch. Automatic never ends in CpuThreaded, which
// has to be asked for.
RenderingPath requested_path(RenderingRequest request, const MachineFacts& machine) {
  switch (request) {
    case RenderingRequest::Automatic: return best_path(machine);
    case RenderingRequest::Gpu: return RenderingPath::Gpu;
    case RenderingRequest::CpuThreaded: return RenderingPath::CpuThreaded;
    case RenderingRequest::CpuDirect: return RenderingPath::CpuDirect;
  }
  return best_path(machine);
}

}  // namespace

std::optional<RenderingRequest> parse_rendering_request(std::string_view text) {
  for (const auto& [request, name] : kRequestNames) {
    if (name == text) return request;
  }
  return std::nullopt;
}

std::string_view rendering_request_name(RenderingRequest request) {
  for (const auto& [known, name] : kRequestNames) {
    if (known == request) return name;
  }
  return "auto";
}

// Finds the name anywhere in the text and ignores case on both sides, since the table itself has
// mixed case. The result is the table's spelling: "LLVMPIPE (LLVM 15)" gives "llvmpipe". If
// several names occur, the first in table order wins.
std::optional<std::string> software_rasteriser(std::string_view gl_renderer) {
  const std::string renderer = lower(gl_renderer);
  for (auto name : kSoftwareRasterisers) {
    if (renderer.find(lower(name)) != std::string::npos) return std::string(name);
  }
  return std::nullopt;
}

RenderingChoice choose_rendering(const MachineFacts& machine, RenderingRequest setting,
                                 const std::optional<std::string>& environment) {
  std::optional<RenderingRequest> from_environment;
  std::string refused;
  // An empty variable counts as unset and adds no remark to the reason.
  if (environment && !environment->empty()) {
    from_environment = parse_rendering_request(*environment);
    if (!from_environment) refused = "; VYRE_RENDERING=\"" + *environment + "\" is not auto, gpu, cpu-threads or cpu";
  }

  // A valid "auto" in the environment also overrides the setting, because the optional then holds
  // Automatic. After a refused text it is empty and the setting applies.
  const RenderingRequest request = from_environment.value_or(setting);
  RenderingChoice choice = with_path(requested_path(request, machine), machine);
  std::string why;
  if (request == RenderingRequest::Automatic) {
    why = machine_text(machine);
  } else {
    why = from_environment ? "set by VYRE_RENDERING" : "chosen in the debug settings";
    why += ", the machine has " + machine_text(machine);
  }
  // With VYRE_RENDERING=cpu on a machine that reports llvmpipe, this reads "CPU painting, no
  // compositing: set by VYRE_RENDERING, the machine has no hardware GL (llvmpipe)". A refused text
  // is appended at the end.
  choice.reason = path_text(choice) + ": " + why + refused;
  return choice;
}

std::vector<std::pair<std::string, std::string>> rendering_environment(const RenderingChoice& choice) {
  switch (choice.path) {
    // No variables are needed here, so GTK and WebKit keep their own defaults.
    case RenderingPath::Gpu: return {};
    case RenderingPath::CpuThreaded:
      return {{"GSK_RENDERER", "cairo"},
              {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
              {"WEBKIT_SKIA_CPU_PAINTING_THREADS", std::to_string(choice.painting_threads)}};
    case RenderingPath::CpuDirect: return {{"GSK_RENDERER", "cairo"}};
  }
  return {};
}

bool uses_compositing(RenderingPath path) { return path != RenderingPath::CpuDirect; }

}  // namespace vyre::runtime
