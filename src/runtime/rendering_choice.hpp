#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyre::runtime {

// How the window draws the page.
enum class RenderingPath {
  // WebKit composites and paints on the GPU, GTK draws the window with its GL renderer.
  Gpu,
  // WebKit composites layers as tiles and Skia paints them on CPU worker threads; GTK draws with cairo.
  CpuThreaded,
  // No compositing: WebKit paints the changed part of the view on the CPU, GTK draws it with cairo.
  CpuDirect,
};

// What the user asked for, in the debug settings or in VYRE_RENDERING: a path, or the machine's best.
enum class RenderingRequest { Automatic, Gpu, CpuThreaded, CpuDirect };

// "auto", "gpu", "cpu-threads" and "cpu"; anything else is nullopt.
std::optional<RenderingRequest> parse_rendering_request(std::string_view text);
std::string_view rendering_request_name(RenderingRequest request);

enum class DisplayKind { X11, Wayland, Other };

// What the machine offers, found by the shell before the window exists.
struct MachineFacts {
  // A GPU device the graphics drivers could use (a DRM render node on Linux).
  bool gpu_device = false;
  // GL_RENDERER of a context made on the display; nullopt when none was made (or tried, without a device).
  std::optional<std::string> gl_renderer;
  DisplayKind display = DisplayKind::Other;
  int scale = 1;
  unsigned cores = 1;
};

struct RenderingChoice {
  RenderingPath path = RenderingPath::CpuDirect;
  // Skia's painting threads on the CpuThreaded path; 0 on the others.
  unsigned painting_threads = 0;
  // What the debug screen shows: the path and why, e.g. "CPU painting, 2 threads: no hardware GL (llvmpipe)".
  std::string reason;
};

// The name of the software rasteriser a GL_RENDERER text names (llvmpipe, softpipe, swrast, ...), or nullopt
// for a hardware driver.
std::optional<std::string> software_rasteriser(std::string_view gl_renderer);

// The path for this machine. VYRE_RENDERING's text (`environment`) wins over the saved setting; a text that
// names no path is said in the reason and otherwise ignored.
RenderingChoice choose_rendering(const MachineFacts& machine, RenderingRequest setting,
                                 const std::optional<std::string>& environment);

// What the web engine and GTK must find in the environment before the first window exists, as name and value.
// GTK's renderer is only suggested: a GSK_RENDERER the user set is kept (see apply in the shell).
std::vector<std::pair<std::string, std::string>> rendering_environment(const RenderingChoice& choice);

// Whether WebKit's hardware acceleration (compositing) is on for this path.
bool uses_compositing(RenderingPath path);

}  // namespace vyre::runtime
