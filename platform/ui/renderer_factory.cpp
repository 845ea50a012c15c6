/*
 * Builds the renderer named by a kind string or by NORVEX_UI. A headless renderer reads
 * NORVEX_UI_SCRIPT, and only when that script is set does it apply it and send transcript lines
 * and dialog records to stderr. "auto" tries the graphical renderer, then the terminal, then
 * headless. The graphical renderer is tried only when it was compiled in and a display is
 * available.
 */
#include "platform/ui/renderer_factory.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/ui/headless_renderer.h"
#include "platform/ui/system_shell.h"
#include "platform/ui/terminal_renderer.h"
#ifdef NORVEX_UI_HAVE_FLTK
#include "platform/ui/fltk_renderer.h"
#endif

namespace norvex::ui {

// Decided at compile time by NORVEX_UI_HAVE_FLTK.
bool GuiRendererBuilt() {
#ifdef NORVEX_UI_HAVE_FLTK
  return true;
#else
  return false;
#endif
}

namespace {

std::unique_ptr<Renderer> MakeHeadless() {
  auto headless = std::make_unique<HeadlessRenderer>();
  // An empty NORVEX_UI_SCRIPT counts as unset. A malformed script makes ApplyHeadlessScript throw,
  // and that exception leaves CreateRenderer.
  if (const char* script = std::getenv("NORVEX_UI_SCRIPT"); script && *script) {
    ApplyHeadlessScript(script, headless->Scripted(), headless->Rules);
    headless->Transcript = [](const std::string& line) { std::fprintf(stderr, "norvex-ui: %s\n", line.c_str()); };
    headless->Scripted().OnDialog = [](const DialogRecord& d) {
      std::fprintf(stderr, "norvex-ui: dialog \"%s\": %s -> %d\n", d.Caption.c_str(), d.Text.c_str(), d.Result);
    };
  }
  return headless;
}

}  // namespace

std::unique_ptr<Renderer> CreateRenderer(std::string_view kind) {
  if (kind == "headless") return MakeHeadless();
  if (kind == "terminal") return std::make_unique<TerminalRenderer>();
  if (kind == "gui") {
#ifdef NORVEX_UI_HAVE_FLTK
    if (!DisplayAvailable()) throw std::runtime_error("NORVEX_UI=gui: no display available");
    return std::make_unique<FltkRenderer>();
#else
    throw std::runtime_error("NORVEX_UI=gui: no graphical renderer in this build");
#endif
  }
  if (kind == "auto" || kind.empty()) {
    // "auto" asks for "gui" only after both checks pass, so the runtime_error branches of "gui"
    // are never reached from here.
    if (GuiRendererBuilt() && DisplayAvailable()) return CreateRenderer("gui");
    if (StdinIsTerminal()) return CreateRenderer("terminal");
    return MakeHeadless();
  }
  throw std::invalid_argument("NORVEX_UI: unknown renderer \"" + std::string(kind) + "\"");
}

std::unique_ptr<Renderer> CreateRendererFromEnvironment() {
  const char* kind = std::getenv("NORVEX_UI");
  // An unset NORVEX_UI becomes "auto", and a set but empty one reaches the same branch through
  // kind.empty().
  return CreateRenderer(kind ? kind : "auto");
}

}  // namespace norvex::ui
