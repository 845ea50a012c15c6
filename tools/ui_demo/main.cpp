// Shows the demo sale window with the renderer chosen by NORVEX_UI (or --ui).
//   norvex_ui_demo [--ui auto|headless|terminal|gui] [--form venda|controles]
//                  [--polls N] [--result FILE] [--screenshot FILE.png [--after-ms N]]
// --result writes "<modal result> <polls>" when the window closes.
// --screenshot saves the window N ms (default 1500) after it is shown, then
// closes it (GUI renderer); on the sale window it clicks "F4" first.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "demo_controls_form.h"
#include "demo_sale_form.h"
#include "platform/ui/application.h"
#include "platform/ui/renderer_factory.h"

using namespace norvex::ui;

int main(int argc, char** argv) {
  std::string kind, resultFile, screenshot, formName = "venda";
  int polls = 360, afterMs = 1500;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--ui") kind = value;
    else if (option == "--form") formName = value;
    else if (option == "--polls") polls = std::atoi(value.c_str());
    else if (option == "--result") resultFile = value;
    else if (option == "--screenshot") screenshot = value;
    else if (option == "--after-ms") afterMs = std::atoi(value.c_str());
    else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  try {
    Application().SetRenderer(kind.empty() ? CreateRendererFromEnvironment() : CreateRenderer(kind));
    demo::DemoSaleForm sale(polls);
    demo::DemoControlsForm controls;
    TForm& form = formName == "controles" ? static_cast<TForm&>(controls) : sale;
    TTimer* shot = form.Create<TTimer>("tmScreenshot");
    shot->SetEnabled(false);
    shot->SetInterval(afterMs);
    shot->OnTimer = [&](TObject*) {
      shot->SetEnabled(false);
      if (!Application().GetRenderer().SaveScreenshot(form, screenshot))
        std::fprintf(stderr, "this renderer takes no screenshots\n");
      form.Close();
    };
    if (!screenshot.empty()) {
      auto show = form.OnShow;
      form.OnShow = [&, show](TObject* sender) {
        if (show) show(sender);
        shot->SetEnabled(true);
      };
      sale.tmGerar->OnTimer = [&, generate = sale.tmGerar->OnTimer](TObject* sender) {
        generate(sender);
        Application().DeliverClick(*sale.btImprimir);
      };
    }
    const TModalResult result = form.ShowModal();
    Application().SetRenderer(nullptr);  // gives the terminal back before printing
    if (!resultFile.empty()) std::ofstream(resultFile) << result << ' ' << sale.Polls << '\n';
    std::printf("resultado %d, consultas %d\n", result, sale.Polls);
    return 0;
  } catch (const std::exception& e) {
    Application().SetRenderer(nullptr);
    std::fprintf(stderr, "norvex_ui_demo: %s\n", e.what());
    return 1;
  }
}
