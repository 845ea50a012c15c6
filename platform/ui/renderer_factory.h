#pragma once
// Chooses the renderer. NORVEX_UI: "headless", "terminal", "gui" or "auto"
// (the default): a GUI when one is built and a display is available, else the
// terminal when standard input is a terminal, else headless.
#include <memory>
#include <string_view>

#include "platform/ui/renderer.h"

namespace norvex::ui {

// Throws std::invalid_argument for an unknown kind, std::runtime_error when
// "gui" is asked for and none is built or no display is available.
std::unique_ptr<Renderer> CreateRenderer(std::string_view kind);
std::unique_ptr<Renderer> CreateRendererFromEnvironment();
bool GuiRendererBuilt();

}  // namespace norvex::ui
