// The "/pix" tools: a received Pix, the list of received Pix, a refund and
// its consultation.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/checkout/frm_zozu_pix_testes_listagens.h"
#include "pix/checkout/frm_zozu_pix_testes_mascara.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex::pix {

using namespace norvex::ui;

// Builds the four pages of pgPix: one Pix by e2eid, received Pix by period, requesting a refund
// and consulting one. It then sets defaults and wires each button to its handler.
void TPixTestes::CriarPaginasPix() {
  TForm& f = fJanela;
  {
    PaginaFerramenta p(f, *pgPix, "tsConsultarPix", "ConsultarPix");
    edtConsultarPixE2eid = p.Campo<TEdit>("edtConsultarPixE2eid", "e2eid");
    btConsultarPix = p.Botao("btConsultarPix", "Consultar");
    mConsultarPix = p.AreaResultado("mConsultarPix");
  }
  {
    PaginaFerramenta p(f, *pgPix, "tsConsultarPixRecebidos", "ConsultarPixRecebidos");
    dtConsultarPixRecebidosInicio = p.Campo<TDateTimePicker>("dtConsultarPixRecebidosInicio", "Início", 120);
    dtConsultarPixRecebidosFim = p.Campo<TDateTimePicker>("dtConsultarPixRecebidosFim", "Fim", 120);
    edtConsultarPixRecebidosTxId = p.Campo<TEdit>("edtConsultarPixRecebidosTxId", "TxId");
    edtConsultarPixRecebidosCPFCNPJ = p.Campo<TEdit>("edtConsultarPixRecebidosCPFCNPJ", "CPF/CNPJ", 180);
    seConsultarPixRecebidosPagina = p.Campo<TSpinEdit>("seConsultarPixRecebidosPagina", "Página", 80);
    seConsultarPixRecebidosItensPagina =
        p.Campo<TSpinEdit>("seConsultarPixRecebidosItensPagina", "Itens por Página", 80);
    btConsultarPixRecebidos = p.Botao("btConsultarPixRecebidos", "Consultar");
    mConsultarPixRecebidos = p.AreaResultado("mConsultarPixRecebidos");
  }
  {
    PaginaFerramenta p(f, *pgPix, "tsSolicitarDevolucaoPix", "SolicitarDevolucaoPix");
    edtSolicitarDevolucaoPixE2eid = p.Campo<TEdit>("edtSolicitarDevolucaoPixE2eid", "e2eid");
    edtSolicitarDevolucaoPixId = p.Campo<TEdit>("edtSolicitarDevolucaoPixId", "Id da Devolução");
    edtSolicitarDevolucaoPixValor = p.Campo<TEdit>("edtSolicitarDevolucaoPixValor", "Valor", 120);
    cbxSolicitarDevolucaoPixNatureza = p.Campo<TComboBox>("cbxSolicitarDevolucaoPixNatureza", "Natureza", 180);
    edtSolicitarDevolucaoPixDescricao = p.Campo<TEdit>("edtSolicitarDevolucaoPixDescricao", "Descrição");
    btSolicitarDevolucaoPix = p.Botao("btSolicitarDevolucaoPix", "Solicitar");
    mSolicitarDevolucaoPix = p.AreaResultado("mSolicitarDevolucaoPix");
  }
  {
    PaginaFerramenta p(f, *pgPix, "tsConsultarDevolucaoPix", "ConsultarDevolucaoPix");
    edtConsultarDevolucaoPixE2eid = p.Campo<TEdit>("edtConsultarDevolucaoPixE2eid", "e2eid");
    edtConsultarDevolucaoPixId = p.Campo<TEdit>("edtConsultarDevolucaoPixId", "Id da Devolução");
    btConsultarDevolucaoPix = p.Botao("btConsultarDevolucaoPix", "Consultar");
    mConsultarDevolucaoPix = p.AreaResultado("mConsultarDevolucaoPix");
  }

  // Both dates default to today, which InicioDoDia and FimDoDia widen to the whole day.
  dtConsultarPixRecebidosInicio->SetDateTime(Today());
  dtConsultarPixRecebidosFim->SetDateTime(Today());
  // The mask adds punctuation while typing; the handler strips it again with OnlyDigits before
  // querying.
  InstalarMascaraCpfCnpj(*edtConsultarPixRecebidosCPFCNPJ);
  // The Pix API counts pages from 0: the first page is the one to show first.
  seConsultarPixRecebidosPagina->MaxValue = 9999;
  seConsultarPixRecebidosPagina->SetValue(0);
  // Items per page are capped at 100, with 10 shown by default.
  seConsultarPixRecebidosItensPagina->MaxValue = 100;
  seConsultarPixRecebidosItensPagina->SetValue(10);
  edtSolicitarDevolucaoPixValor->SetText("0,00");
  // The names are added in enum order, and the handler casts the selected index back to the enum,
  // so this order must match the enum values. Index 1 selects ndORIGINAL.
  for (auto natureza : {TZOZuPIXNaturezaDevolucao::ndNENHUMA, TZOZuPIXNaturezaDevolucao::ndORIGINAL,
                        TZOZuPIXNaturezaDevolucao::ndRETIRADA})
    cbxSolicitarDevolucaoPixNatureza->Items().Add(std::string(EnumName(natureza)));
  cbxSolicitarDevolucaoPixNatureza->SetItemIndex(1);

  btConsultarPix->OnClick = [this](TObject*) { btConsultarPixClick(); };
  btConsultarPixRecebidos->OnClick = [this](TObject*) { btConsultarPixRecebidosClick(); };
  btSolicitarDevolucaoPix->OnClick = [this](TObject*) { btSolicitarDevolucaoPixClick(); };
  btConsultarDevolucaoPix->OnClick = [this](TObject*) { btConsultarDevolucaoPixClick(); };
}

void TPixTestes::btConsultarPixClick() {
  if (!PrepararFerramenta(Configuracao(), *mConsultarPix)) return;
  TZOZuPixEndPointPix& ep = PSP().epPix();
  // On success the JSON is followed by a field-by-field listing whose lines start with "  Pix".
  if (MostrarResultado(*mConsultarPix, ep.ConsultarPix(edtConsultarPixE2eid->Text()), ep.Pix, ep.Problema()))
    ListarPix(mConsultarPix->Lines(), "  Pix", ep.Pix);
}

void TPixTestes::btConsultarPixRecebidosClick() {
  TMemo& area = *mConsultarPixRecebidos;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointPix& ep = PSP().epPix();
  // An empty txid or CPF/CNPJ field is passed on as an empty string.
  const bool sucesso = ep.ConsultarPixRecebidos(
      InicioDoDia(*dtConsultarPixRecebidosInicio), FimDoDia(*dtConsultarPixRecebidosFim),
      edtConsultarPixRecebidosTxId->Text(), pixtext::OnlyDigits(edtConsultarPixRecebidosCPFCNPJ->Text()),
      seConsultarPixRecebidosPagina->Value(), seConsultarPixRecebidosItensPagina->Value());
  if (!MostrarResultado(area, sucesso, ep.PixConsultados, ep.Problema())) return;
  const TZOZuPIXArray& lista = ep.PixConsultados.pix;
  // A blank line and the count come first. Each Pix is then preceded by a blank line and listed
  // under "  Pix[i]", as in "  Pix[0].valor: 1.234,50".
  area.Lines().Add("");
  area.Lines().Add("Encontrado: " + std::to_string(lista.Count()) + ", documentos PIX");
  for (std::size_t i = 0; i < lista.Count(); ++i) {
    area.Lines().Add("");
    ListarPix(area.Lines(), "  Pix[" + std::to_string(i) + "]", lista.Items(i));
  }
}

void TPixTestes::btSolicitarDevolucaoPixClick() {
  TMemo& area = *mSolicitarDevolucaoPix;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  // The refund's id stays in its field: pressing "Solicitar" again after an
  // answer that was lost sends the same id (and, at Mercado Pago, the same
  // idempotency key), which the PSP never carries out twice.
  if (pixtext::TrimView(edtSolicitarDevolucaoPixId->Text()).empty())
    edtSolicitarDevolucaoPixId->SetText(NovoTxIdAleatorio());
  TZOZuPixEndPointPix& ep = PSP().epPix();
  // DevolucaoSolicitada is reused across clicks and is cleared before it is filled.
  ep.DevolucaoSolicitada.Clear();
  ep.DevolucaoSolicitada.valor = ValorDigitado(*edtSolicitarDevolucaoPixValor);
  // With no selection the index -1 is clamped to 0, which is ndNENHUMA.
  ep.DevolucaoSolicitada.natureza =
      static_cast<TZOZuPIXNaturezaDevolucao>(std::max(0, cbxSolicitarDevolucaoPixNatureza->ItemIndex()));
  ep.DevolucaoSolicitada.SetDescricao(edtSolicitarDevolucaoPixDescricao->Text());
  // The refund id sent is the field's text, which may be the random id just written into it.
  const bool sucesso =
      ep.SolicitarDevolucaoPix(edtSolicitarDevolucaoPixE2eid->Text(), edtSolicitarDevolucaoPixId->Text());
  if (MostrarResultado(area, sucesso, ep.Devolucao, ep.Problema()))
    ListarDevolucao(area.Lines(), "  Devolucao", ep.Devolucao);
}

void TPixTestes::btConsultarDevolucaoPixClick() {
  TMemo& area = *mConsultarDevolucaoPix;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointPix& ep = PSP().epPix();
  const bool sucesso =
      ep.ConsultarDevolucaoPix(edtConsultarDevolucaoPixE2eid->Text(), edtConsultarDevolucaoPixId->Text());
  // The consultation fills the same Devolucao record as the request and lists it with the same
  // prefix.
  if (MostrarResultado(area, sucesso, ep.Devolucao, ep.Problema()))
    ListarDevolucao(area.Lines(), "  Devolucao", ep.Devolucao);
}

}  // namespace norvex::pix
