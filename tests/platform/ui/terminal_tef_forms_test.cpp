// The TEF operator windows laid out for an 80x24 terminal: every window keeps
// its title, its content and the key help on screen, every cell in its own
// colours; a menu longer than the screen scrolls to the chosen option.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/terminal_layout.h"
#include "tef/checkout/form_exibe_mensagem.h"
#include "tef/checkout/form_incluir_pagamento.h"
#include "tef/checkout/form_menu_tef.h"
#include "tef/checkout/form_obtem_campo.h"
#include "terminal_screen_check.h"

namespace norvex::ui {
namespace {

// Make builds a form and Shown lists substrings the screen must contain. AfterShow runs after
// OnShow and does nothing unless a case sets it.
struct Case {
  const char* Name;
  std::function<std::unique_ptr<TForm>()> Make;
  std::vector<std::string> Shown;  // texts that must be on screen
  std::function<void(TForm&)> AfterShow = [](TForm&) {};  // what the operator did
};

// Numbered options "1 - Opcao 1" up to count, so the first and last can be searched for.
std::vector<std::string> Options(int count) {
  std::vector<std::string> options;
  for (int i = 1; i <= count; ++i) options.push_back(std::to_string(i) + " - Opcao " + std::to_string(i));
  return options;
}

// Each form is shown and then its OnShow is run by hand, if set, before the case's own steps. Then
// it is laid out at 80x24, where it must give exactly 24 lines with no cell in the terminal's own
// colours.
TEST(TerminalTefForms, EachFitsTheCommonTerminal) {
  const Case cases[] = {
      {"short menu",
       [] {
         auto menu = std::make_unique<tef::TFormMenuTEF>(nullptr);
         menu->SetTitulo("SELECIONE A FORMA DE PAGAMENTO");
         menu->SetOpcoes(Options(4));
         menu->SetItemSelecionado(0);
         return menu;
       },
       {"SELECIONE A FORMA DE PAGAMENTO", "1 - Opcao 1", "4 - Opcao 4"}},
      {"menu longer than the screen, last option chosen",
       [] {
         auto menu = std::make_unique<tef::TFormMenuTEF>(nullptr);
         menu->SetTitulo("SELECIONE A REDE");
         menu->SetOpcoes(Options(40));
         return menu;
       },
       {"SELECIONE A REDE", "> 40 - Opcao 40"},
       [](TForm& form) { static_cast<tef::TFormMenuTEF&>(form).SetItemSelecionado(39); }},
      {"field",
       [] {
         auto field = std::make_unique<tef::TFormObtemCampo>(nullptr);
         field->SetTitulo("DIGITE O CPF DO CLIENTE");
         field->SetResposta("123");
         return field;
       },
       {"DIGITE O CPF DO CLIENTE", "123"}},
      {"long message",
       [] {
         auto message = std::make_unique<tef::TFormExibeMensagem>(nullptr);
         // A 300-character word with no blank must still be broken so that the end of the message
         // is on screen.
         message->SetMensagem(std::string(300, 'x') + " FIM DA MENSAGEM");
         return message;
       },
       {"FIM DA MENSAGEM"}},
      {"payment", [] { return std::make_unique<tef::TFormIncluirPagamento>(nullptr); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto form = c.Make();
    form->Show();
    if (form->OnShow) form->OnShow(form.get());
    c.AfterShow(*form);
    const auto lines = LayoutFormForTerminal(*form, 80, 24);
    ASSERT_EQ(lines.size(), 24u);
    std::string screen;
    for (const auto& line : lines) {
      EXPECT_EQ(testing::CellsWithoutOwnColours(line), 0) << StripAnsi(line);
      screen += StripAnsi(line) + "\n";
    }
    for (const std::string& text : c.Shown) EXPECT_NE(screen.find(text), std::string::npos) << text << ":\n" << screen;
    // The key help must be on the last line, whatever the form's content.
    EXPECT_NE(StripAnsi(lines.back()).find("ESC: sair/cancelar"), std::string::npos) << screen;
  }
}

}  // namespace
}  // namespace norvex::ui
