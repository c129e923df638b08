#include "shell/rendering_probe.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "shell/gobject_ptr.hpp"
#include "support/usable_cores.hpp"

namespace vyre::shell {
namespace {

runtime::DisplayKind display_kind(GdkDisplay* display) {
  // By type name, so the shell needs no backend headers (and their X11 macros).
  const std::string_view type = G_OBJECT_TYPE_NAME(display);
  if (type == "GdkX11Display") return runtime::DisplayKind::X11;
  if (type == "GdkWaylandDisplay") return runtime::DisplayKind::Wayland;
  return runtime::DisplayKind::Other;
}

int display_scale(GdkDisplay* display) {
  GListModel* monitors = gdk_display_get_monitors(display);
  int scale = 1;
  for (guint i = 0; i < g_list_model_get_n_items(monitors); ++i) {
    auto monitor = GObjectPtr<GdkMonitor>::adopt(GDK_MONITOR(g_list_model_get_item(monitors, i)));
    scale = std::max(scale, gdk_monitor_get_scale_factor(monitor.get()));
  }
  return scale;
}

// A DRM render node is what any GPU driver on Linux offers; without one, GL can only be a software rasteriser,
// and loading it just to hear so would cost the start time and memory this check saves.
bool has_gpu_device() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

std::optional<std::string> gl_renderer(GdkDisplay* display) {
  GError* error = nullptr;
  auto context = GObjectPtr<GdkGLContext>::adopt(gdk_display_create_gl_context(display, &error));
  if (!context || !gdk_gl_context_realize(context.get(), &error)) {
    g_clear_error(&error);
    return std::nullopt;
  }
  gdk_gl_context_make_current(context.get());
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::optional<std::string> name;
  if (renderer != nullptr) name = renderer;
  gdk_gl_context_clear_current();
  return name;
}

}  // namespace

runtime::MachineFacts probe_machine(GdkDisplay* display) {
  runtime::MachineFacts facts;
  facts.display = display_kind(display);
  facts.scale = display_scale(display);
  facts.cores = support::usable_cores();
  facts.gpu_device = has_gpu_device();
  if (facts.gpu_device) facts.gl_renderer = gl_renderer(display);
  return facts;
}

void apply_rendering_environment(const runtime::RenderingChoice& choice) {
  for (const auto& [name, value] : runtime::rendering_environment(choice)) {
    g_setenv(name.c_str(), value.c_str(), /*overwrite=*/FALSE);
  }
}

}  // namespace vyre::shell
