/*
 * Builds the filter rows shared by the immediate and the due-date charge lists, turns the chosen
 * status back into its enum value, and fills a new charge's debtor from name and document text.
 * The status combo and StatusSelecionado depend on each other, because the combo's item index is
 * cast straight to the enum.
 */
#include "pix/checkout/frm_zozu_pix_testes_campos.h"

#include "pix/checkout/frm_zozu_pix_testes_mascara.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex::pix {

using namespace norvex::ui;

CamposListaCobrancas CriarCamposListaCobrancas(PaginaFerramenta& p, const std::string& sufixo) {
  CamposListaCobrancas c{};
  // Control names are prefix + sufixo + role; for example, sufixo "ConsultarCobrancas" gives
  // "dtConsultarCobrancasInicio".
  c.inicio = p.Campo<TDateTimePicker>("dt" + sufixo + "Inicio", "Início", 120);
  c.fim = p.Campo<TDateTimePicker>("dt" + sufixo + "Fim", "Fim", 120);
  c.cpfCnpj = p.Campo<TEdit>("edt" + sufixo + "CPFCNPJ", "CPF/CNPJ", 180);
  c.status = p.Campo<TComboBox>("cbx" + sufixo + "Status", "Status", 260);
  c.pagina = p.Campo<TSpinEdit>("se" + sufixo + "Pagina", "Página", 80);
  c.itensPagina = p.Campo<TSpinEdit>("se" + sufixo + "ItensPagina", "Itens por Página", 80);
  c.comLocation = p.AoLado<TCheckBox>("ch" + sufixo + "ComLocation", PaginaFerramenta::kColunaCampo + 100, 140);
  c.comLocation->SetCaption("Com Location");

  c.inicio->SetDateTime(Today());
  c.fim->SetDateTime(Today());
  InstalarMascaraCpfCnpj(*c.cpfCnpj);
  // The items must follow the enum's own order, since StatusSelecionado turns item index i into
  // enum value i.
  for (auto s : {TZOZuPIXStatusCobranca::stcNENHUM, TZOZuPIXStatusCobranca::stcATIVA,
                 TZOZuPIXStatusCobranca::stcCONCLUIDA, TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
                 TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_PSP})
    c.status->Items().Add(std::string(EnumName(s)));
  c.status->SetItemIndex(0);
  c.pagina->MaxValue = 9999;
  c.pagina->SetValue(0);  // the Pix API counts pages from 0
  c.itensPagina->MaxValue = 100;
  c.itensPagina->SetValue(10);
  return c;
}

TZOZuPIXStatusCobranca StatusSelecionado(const TComboBox& status) {
  // No selection (-1) is clamped to 0, the first item.
  return static_cast<TZOZuPIXStatusCobranca>(std::max(0, status.ItemIndex()));
}

void PreencherDevedor(TZOZuPIXDevedor& devedor, std::string_view nome, std::string_view cpfCnpj,
                      const std::string& semDocumento) {
  const std::string_view nomeLimpo = pixtext::TrimView(nome);
  // A blank name returns before the document is read, so the document is then ignored, even when
  // it is invalid.
  if (nomeLimpo.empty()) return;
  devedor.SetNome(nomeLimpo);
  const std::string digitos = pixtext::OnlyDigits(cpfCnpj);
  if (digitos.empty()) throw EZOZuPixException(semDocumento);
  // Fewer than 12 digits is taken as a CPF: "123.456.789-09" gives 11 digits and goes to SetCpf,
  // while 12 or more digits go to SetCnpj.
  if (digitos.size() < 12)
    devedor.SetCpf(digitos);
  else
    devedor.SetCnpj(digitos);
}

}  // namespace norvex::pix
