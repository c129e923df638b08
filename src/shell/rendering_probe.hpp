#pragma once

#include <gdk/gdk.h>

#include "runtime/rendering_choice.hpp"

namespace vyre::shell {

// What the display and the machine offer for drawing the window: the display's kind and scale, whether a GPU
// device exists, and if so which renderer a GL context on this display gets. Call after GTK is initialised and
// before the first window exists.
runtime::MachineFacts probe_machine(GdkDisplay* display);

// Puts the choice into the environment the web engine and GTK read when the window is made; a variable the user
// set already (GSK_RENDERER, WEBKIT_SKIA_*) is kept.
void apply_rendering_environment(const runtime::RenderingChoice& choice);

}  // namespace vyre::shell
