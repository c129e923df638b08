/*
 * Checks how the program picks its rendering path and how that choice travels. choose_rendering
 * weighs the machine, the saved setting and VYRE_RENDERING, and returns a path, a thread count and
 * a reason; rendering_environment turns the choice into variables for the web engine. The setting
 * itself lives in rendering.json, which the commands read and write for the next start, while the
 * path in use stays as it was handed to the dispatcher.
 */
#include <gtest/gtest.h>

#include "command_call.hpp"
#include "commands/command_table.hpp"
#include "commands/dispatcher.hpp"
#include "runtime/config_dir.hpp"
#include "runtime/rendering_choice.hpp"
#include "runtime/rendering_setting.hpp"
#include "support/atomic_file.hpp"
#include "temp_home.hpp"

namespace vyre::runtime {
namespace {

// The first two values separate the ways to lack hardware GL: no device at all, a device without a
// GL context (no renderer name), or a renderer that is a software rasteriser. The last number
// limits the painting threads.
const MachineFacts kNoGpu{false, std::nullopt, DisplayKind::X11, 1, 2};
const MachineFacts kLlvmpipe{true, "llvmpipe (LLVM 15.0.6, 256 bits)", DisplayKind::X11, 1, 2};
const MachineFacts kSoftpipeWayland{true, "softpipe", DisplayKind::Wayland, 2, 8};
const MachineFacts kNoContext{true, std::nullopt, DisplayKind::Wayland, 1, 4};
const MachineFacts kIntel{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", DisplayKind::Wayland, 2, 8};
// Same renderer as kIntel, but on X11 and with 16 as the last number, so a thread count of 4 shows
// the cap at work.
const MachineFacts kIntelX11{true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", DisplayKind::X11, 1, 16};

// The first members are what choose_rendering is given, the last three what it must answer.
// `threads` is 0 unless the path is CpuThreaded.
struct ChoiceCase {
  const char* name;
  MachineFacts machine;
  RenderingRequest setting;
  std::optional<std::string> environment;
  RenderingPath path;
  unsigned threads;
  std::string reason;
};

class RenderingChoosing : public ::testing::TestWithParam<ChoiceCase> {};

// The reason is compared in full because it is text people read: it says what decided and what the
// machine offers, even when the two disagree.
TEST_P(RenderingChoosing, PicksThePathAndSaysWhy) {
  const auto& tested = GetParam();
  auto choice = choose_rendering(tested.machine, tested.setting, tested.environment);
  EXPECT_EQ(choice.path, tested.path);
  EXPECT_EQ(choice.painting_threads, tested.threads);
  EXPECT_EQ(choice.reason, tested.reason);
}

using enum RenderingRequest;
// The environment beats the setting, and the setting beats the automatic choice. "auto" in the
// environment counts as a real choice and cancels a saved Gpu, whereas an empty value leaves the
// setting in force. An unknown value, including "GPU" in capitals, is ignored but named at the end
// of the reason. Bare names here are requests; paths are written with their enum because both have
// names such as Gpu.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderingChoosing,
    ::testing::Values(
        ChoiceCase{"no_gpu_device", kNoGpu, Automatic, std::nullopt, RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (no GPU device)"},
        ChoiceCase{"llvmpipe", kLlvmpipe, Automatic, std::nullopt, RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (llvmpipe)"},
        ChoiceCase{"softpipe_at_scale_two", kSoftpipeWayland, Automatic, std::nullopt, RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (softpipe)"},
        ChoiceCase{"device_without_gl_context", kNoContext, Automatic, std::nullopt, RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (no GL context)"},
        ChoiceCase{"hardware_gl_on_wayland", kIntel, Automatic, std::nullopt, RenderingPath::Gpu, 0,
                   "GPU compositing and painting: hardware GL (Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
        ChoiceCase{"hardware_gl_on_x11", kIntelX11, Automatic, "auto", RenderingPath::Gpu, 0,
                   "GPU compositing and painting: hardware GL (Mesa Intel(R) UHD Graphics 620 (KBL GT2))"},
        ChoiceCase{"setting_threads_on_two_cores", kLlvmpipe, CpuThreaded, std::nullopt, RenderingPath::CpuThreaded, 2,
                   "CPU painting, 2 threads: chosen in the debug settings, the machine has no hardware GL (llvmpipe)"},
        ChoiceCase{"threads_capped_at_four", kIntelX11, CpuThreaded, std::nullopt, RenderingPath::CpuThreaded, 4,
                   "CPU painting, 4 threads: chosen in the debug settings, the machine has hardware GL (Mesa Intel(R) "
                   "UHD Graphics 620 (KBL GT2))"},
        ChoiceCase{"setting_gpu_without_one", kNoGpu, Gpu, std::nullopt, RenderingPath::Gpu, 0,
                   "GPU compositing and painting: chosen in the debug settings, the machine has no hardware GL (no GPU "
                   "device)"},
        ChoiceCase{
            "environment_wins_over_setting", kIntel, CpuThreaded, "cpu", RenderingPath::CpuDirect, 0,
            "CPU painting, no compositing: set by VYRE_RENDERING, the machine has hardware GL (Mesa Intel(R) UHD "
            "Graphics 620 (KBL GT2))"},
        ChoiceCase{"environment_auto_wins_over_setting", kLlvmpipe, Gpu, "auto", RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (llvmpipe)"},
        ChoiceCase{"empty_environment_leaves_the_setting", kLlvmpipe, CpuThreaded, "", RenderingPath::CpuThreaded, 2,
                   "CPU painting, 2 threads: chosen in the debug settings, the machine has no hardware GL (llvmpipe)"},
        ChoiceCase{"unknown_environment_said_and_ignored", kLlvmpipe, Automatic, "fast", RenderingPath::CpuDirect, 0,
                   "CPU painting, no compositing: no hardware GL (llvmpipe); VYRE_RENDERING=\"fast\" is not auto, gpu, "
                   "cpu-threads or cpu"},
        ChoiceCase{"environment_is_case_sensitive", kIntel, Automatic, "GPU", RenderingPath::Gpu, 0,
                   "GPU compositing and painting: hardware GL (Mesa Intel(R) UHD Graphics 620 (KBL GT2)); "
                   "VYRE_RENDERING=\"GPU\" is not auto, gpu, cpu-threads or cpu"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The answer is the short name shown in the reason, or nothing for real hardware. "LLVM" alone
// must not decide: the radeonsi driver names it as well as llvmpipe does. The name may also stand
// in the middle of the text, as in "Gallium 0.4 on softpipe".
TEST(SoftwareRasteriser, NamesTheRasteriserAndNoHardwareDriver) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"llvmpipe (LLVM 15.0.6, 256 bits)", "llvmpipe"},
      {"Gallium 0.4 on softpipe", "softpipe"},
      {"Software Rasterizer", "software"},
      {"Mesa DRI swrast", "swrast"},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", "SwiftShader"},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", std::nullopt},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", std::nullopt},
      {"virgl (Intel(R) Xe Graphics)", std::nullopt},
  };
  for (const auto& [renderer, expected] : cases) EXPECT_EQ(software_rasteriser(renderer), expected) << renderer;
}

// The GPU path adds no variables, so the engine keeps its defaults. Both CPU paths choose the
// cairo renderer, and only the threaded one passes a thread count, 3 becoming the text "3".
TEST(RenderingEnvironment, TellsTheEngineOnlyWhatThePathNeeds) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(rendering_environment({RenderingPath::Gpu, 0, ""}), Pairs{});
  EXPECT_EQ(rendering_environment({RenderingPath::CpuDirect, 0, ""}), (Pairs{{"GSK_RENDERER", "cairo"}}));
  EXPECT_EQ(rendering_environment({RenderingPath::CpuThreaded, 3, ""}),
            (Pairs{{"GSK_RENDERER", "cairo"},
                   {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
                   {"WEBKIT_SKIA_CPU_PAINTING_THREADS", "3"}}));
  // Painting on the CPU does not by itself rule out compositing: the threaded path still uses it,
  // and only CpuDirect goes without.
  EXPECT_FALSE(uses_compositing(RenderingPath::CpuDirect));
  EXPECT_TRUE(uses_compositing(RenderingPath::CpuThreaded));
  EXPECT_TRUE(uses_compositing(RenderingPath::Gpu));
}

TEST(RenderingSetting, RoundTripsEveryRequestInTheFileBytes) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  // CpuDirect comes last on purpose for the check below: the file then holds "cpu". Changing the
  // order changes the expected bytes.
  for (auto request : {Automatic, Gpu, CpuThreaded, CpuDirect}) {
    ASSERT_TRUE(write_rendering_setting(dir, request));
    EXPECT_EQ(read_rendering_setting(dir), request);
  }
  EXPECT_EQ(support::read_whole_file(dir / "rendering.json").value(), "{\n  \"rendering\": \"cpu\"\n}");
}

TEST(RenderingSetting, AnythingButAKnownNameReadsAsAutomatic) {
  vyre::testing::TempDir home;
  auto dir = config_dir(home.path());
  // No file has been written yet, so this covers the first start.
  EXPECT_EQ(read_rendering_setting(dir), Automatic);
  // In order: empty, cut short, an array instead of an object, an unknown name, a number instead
  // of a name, the wrong member, and a valid object followed by stray text, which spoils the whole
  // file.
  for (const char* text : {"", "{", "[\"gpu\"]", R"({"rendering":"turbo"})", R"({"rendering":1})", R"({"mode":"gpu"})",
                           R"({"rendering":"gpu"} x)"}) {
    ASSERT_TRUE(support::write_file_atomically(dir / "rendering.json", text));
    EXPECT_EQ(read_rendering_setting(dir), Automatic) << text;
  }
}

// The debug screen reads the path in use and the saved setting, and saves the one for the next start.
TEST(RenderingCommands, ReportThePathInUseAndSaveTheNextOne) {
  // The home folder and the pool are declared before the dispatchers, which refer to both, so they
  // are destroyed after them.
  vyre::testing::TempDir home;
  support::WorkerPool pool{1};
  auto dispatcher_with = [&](std::optional<RenderingChoice> rendering) {
    commands::Context context;
    context.home_dir = [&home] { return std::optional(home.path()); };
    context.rendering = std::move(rendering);
    return std::make_unique<commands::Dispatcher>(std::move(context), commands::command_table(), pool);
  };
  // `window` is a program that has chosen a path; `outside` has none and must report "in_use" as
  // null. They share one home, so a setting saved through the first is seen by the second.
  auto window = dispatcher_with(RenderingChoice{RenderingPath::CpuThreaded, 2, "CPU painting, 2 threads: why"});
  auto outside = dispatcher_with(std::nullopt);
  using vyre::testing::call_command;

  EXPECT_EQ(
      call_command(*window, "get_rendering", Json::object()).value(),
      Json::parse(R"({"in_use":{"path":"cpu-threads","reason":"CPU painting, 2 threads: why"},"setting":"auto"})"));
  ASSERT_TRUE(call_command(*window, "set_rendering", Json{{"rendering", "gpu"}}));
  EXPECT_EQ(call_command(*outside, "get_rendering", Json::object()).value(),
            Json::parse(R"({"in_use":null,"setting":"gpu"})"));

  // An unknown name is an error when it is set, though the same name found in the file would read
  // as automatic.
  auto refused = call_command(*window, "set_rendering", Json{{"rendering", "turbo"}});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Unknown rendering path \"turbo\": auto, gpu, cpu-threads or cpu");
  EXPECT_EQ(read_rendering_setting(config_dir(home.path())), RenderingRequest::Gpu) << "a refused name keeps the file";
}

}  // namespace
}  // namespace vyre::runtime
