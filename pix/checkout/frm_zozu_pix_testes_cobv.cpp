// The "/cobv" tools: creating, consulting, listing and cancelling due-date
// charges.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/frm_zozu_pix_testes_campos.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/psp_matera.h"
#include "pix/client/schemas/cobv_records.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Entries "position - description" for positions 0..ultima, the first selected.
void PreencherModalidades(TComboBox& lista, int ultima, std::string (*descricao)(int)) {
  // Each entry's position equals its number, so "2 - ..." sits at index 2. With ultima 2 the list
  // holds three entries, 0 to 2.
  for (int i = 0; i <= ultima; ++i) lista.Items().Add(std::to_string(i) + " - " + descricao(i));
  lista.SetItemIndex(0);
}

// ItemIndex is -1 when nothing is selected, and this maps it to 0. The position is cast straight
// to the modality enums, so list order must follow their numbering.
int Posicao(const TComboBox& lista) { return std::max(0, lista.ItemIndex()); }

}  // namespace

// Builds the four pages of pgCobV (create, consult, list and cancel), then sets defaults and wires
// the buttons. The creation page has no result area and instead holds a result panel under its
// inputs.
void TPixTestes::CriarPaginasCobV() {
  TForm& f = fJanela;
  {
    PaginaFerramenta p(f, *pgCobV, "tsCobVCriar", "Criar Cobrança Vencimento");
    dtCobVVencimento = p.Campo<TDateTimePicker>("dtCobVVencimento", "Vencimento", 120);
    seCobVDiasPagar = p.Campo<TSpinEdit>("seCobVDiasPagar", "Dias para Pagar", 80);
    edtCobVValor = p.Campo<TEdit>("edtCobVValor", "Valor", 120);
    cbxCobVMultaModalidade = p.Campo<TComboBox>("cbxCobVMultaModalidade", "Multa", 230);
    // At column 190 + 236 = 426 the value box starts 6 px right of the 230-wide combo on the row
    // just added.
    edtCobVMultaValor = p.AoLado<TEdit>("edtCobVMultaValor", PaginaFerramenta::kColunaCampo + 236, 64);
    cbxCobVJurosModalidade = p.Campo<TComboBox>("cbxCobVJurosModalidade", "Juros", 230);
    edtCobVJurosValor = p.AoLado<TEdit>("edtCobVJurosValor", PaginaFerramenta::kColunaCampo + 236, 64);
    cbxCobVDescontoModalidade = p.Campo<TComboBox>("cbxCobVDescontoModalidade", "Desconto", 230);
    edtCobVDescontoValor = p.AoLado<TEdit>("edtCobVDescontoValor", PaginaFerramenta::kColunaCampo + 236, 64);
    edtCobVCompradorNome = p.Campo<TEdit>("edtCobVCompradorNome", "Nome do Comprador");
    edtCobVCompradorDoc = p.Campo<TEdit>("edtCobVCompradorDoc", "CPF/CNPJ do Comprador", 180);
    btCriarCobV = p.Botao("btCriarCobV", "Criar");
    p.Fechar();
    // The QR code and its copy-and-paste text, shown after a creation.
    auto* resultado = f.Create<TPanel>("pCobVResultado", p.Folha());
    // The result panel is client-aligned, so it fills the space under the top-aligned input panel
    // that Fechar sized.
    resultado->SetAlign(TAlign::alClient);
    resultado->SetCaption("");
    imgCobVQRCode = f.Create<TImage>("imgCobVQRCode", resultado);
    imgCobVQRCode->SetBounds(8, 8, 200, 200);
    imgCobVQRCode->Stretch = true;
    imgCobVQRCode->Proportional = true;
    imgCobVQRCode->Center = true;
    lCobVCopiaECola = f.Create<TLabel>("lCobVCopiaECola", resultado);
    lCobVCopiaECola->SetCaption("Copia e Cola");
    lCobVCopiaECola->SetBounds(8, 216, 200, 20);
    edtCobVCopiaECola = f.Create<TEdit>("edtCobVCopiaECola", resultado);
    edtCobVCopiaECola->SetBounds(8, 238, 460, 24);
    edtCobVCopiaECola->ReadOnly = true;
    btCobVCopiaECola = f.Create<TButton>("btCobVCopiaECola", resultado);
    btCobVCopiaECola->SetCaption("Copiar");
    btCobVCopiaECola->SetBounds(474, 236, 90, 28);
  }
  {
    PaginaFerramenta p(f, *pgCobV, "tsCobVConsultar", "Consultar Cobrança Vencto");
    edtCobVConsultarTxID = p.Campo<TEdit>("edtCobVConsultarTxID", "TxID");
    seCobVConsultarRevisao = p.Campo<TSpinEdit>("seCobVConsultarRevisao", "Revisão", 80);
    btCobVConsultar = p.Botao("btCobVConsultar", "Consultar");
    mCobVConsultar = p.AreaResultado("mCobVConsultar");
  }
  {
    PaginaFerramenta p(f, *pgCobV, "tsCobVConsultarLista", "Consultar Cobranças");
    // The list page's inputs come from the shared helper; their pointers are copied into this
    // form's members.
    CamposListaCobrancas campos = CriarCamposListaCobrancas(p, "CobVConsultarLista");
    dtCobVConsultarListaInicio = campos.inicio;
    dtCobVConsultarListaFim = campos.fim;
    edtCobVConsultarListaCPFCNPJ = campos.cpfCnpj;
    cbxCobVConsultarListaStatus = campos.status;
    seCobVConsultarListaPagina = campos.pagina;
    seCobVConsultarListaItensPagina = campos.itensPagina;
    chCobVConsultarListaComLocation = campos.comLocation;
    btCobVConsultarLista = p.Botao("btCobVConsultarLista", "Consultar");
    mCobVConsultarLista = p.AreaResultado("mCobVConsultarLista");
  }
  {
    PaginaFerramenta p(f, *pgCobV, "tsCobVCancelar", "Cancelar Cobrança");
    edtCobVCancelarTxID = p.Campo<TEdit>("edtCobVCancelarTxID", "TxID");
    btCobVCancelar = p.Botao("btCobVCancelar", "Cancelar");
    mCobVCancelar = p.AreaResultado("mCobVCancelar");
  }

  // 168 * 3600 seconds is seven days after now.
  dtCobVVencimento->SetDateTime(IncSecond(Now(), 168 * 3600));
  seCobVDiasPagar->MaxValue = 9999;
  seCobVDiasPagar->SetValue(7);
  edtCobVValor->SetText("0,50");
  // Positions 0..2, 0..8 and 0..6 give 3, 9 and 7 entries for fine, interest and discount.
  PreencherModalidades(*cbxCobVMultaModalidade, 2, DescricaoModalidadeValor);
  PreencherModalidades(*cbxCobVJurosModalidade, 8, DescricaoModalidadeJuros);
  PreencherModalidades(*cbxCobVDescontoModalidade, 6, DescricaoModalidadeDesconto);
  for (TEdit* valor : {edtCobVMultaValor, edtCobVJurosValor, edtCobVDescontoValor}) valor->SetText("0,00");
  edtCobVCompradorNome->SetText("Consumidor Exemplo");
  edtCobVCompradorDoc->SetText("123.456.789-09");
  seCobVConsultarRevisao->MaxValue = 9999;
  // The QR code and its text stay hidden until a creation succeeds.
  MostrarCopiaEColaCobV(false);

  btCriarCobV->OnClick = [this](TObject*) { btCriarCobVClick(); };
  btCobVCopiaECola->OnClick = [this](TObject*) { btCobVCopiaEColaClick(); };
  btCobVConsultar->OnClick = [this](TObject*) { btCobVConsultarClick(); };
  btCobVConsultarLista->OnClick = [this](TObject*) { btCobVConsultarListaClick(); };
  btCobVCancelar->OnClick = [this](TObject*) { btCobVCancelarClick(); };
}

void TPixTestes::MostrarCopiaEColaCobV(bool visivel) {
  for (TControl* c : std::initializer_list<TControl*>{imgCobVQRCode, lCobVCopiaECola, edtCobVCopiaECola,
                                                       btCobVCopiaECola})
    c->SetVisible(visivel);
}

void TPixTestes::btCriarCobVClick() {
  // The page has no result area: its failures go to the immediate charge's.
  TMemo& area = *mCriarCobrancaImediata;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPSP& psp = PSP();
  TZOZuPixEndPointCobV& ep = psp.epCobV();
  TZOZuPIXCobVSolicitada& cob = ep.CobVSolicitada;
  // CobVSolicitada belongs to the endpoint and is reused on every click. Clearing it keeps an
  // earlier request's fields, such as fixed-date discounts, from carrying over.
  cob.Clear();
  cob.SetChave(psp.ChavePIX());
  const TDateTime vencimento = dtCobVVencimento->DateTime();
  cob.calendario.SetDataDeVencimento(vencimento);
  cob.calendario.validadeAposVencimento = seCobVDiasPagar->Value();
  PreencherDevedor(cob.devedor, edtCobVCompradorNome->Text(), edtCobVCompradorDoc->Text(),
                   "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
  // The check compares addresses, so only that configured PSP instance gets the placeholder
  // address fields.
  if (&psp == &Configuracao().Matera()) {
    // Matera refuses a due-date charge whose debtor has no address.
    cob.devedor.SetUf("SP");
    cob.devedor.SetCep("99999999");
    cob.devedor.SetCidade("Cidade");
    cob.devedor.SetLogradouro("Nome da Rua");
  }
  // Each amount that does not parse is sent as 0.
  cob.valor.original = ValorDigitado(*edtCobVValor);
  cob.valor.multa.modalidade = static_cast<TZOZuPIXValoresModalidade>(Posicao(*cbxCobVMultaModalidade));
  cob.valor.multa.valorPerc = ValorDigitado(*edtCobVMultaValor);
  cob.valor.juros.modalidade = static_cast<TZOZuPIXJurosModalidade>(Posicao(*cbxCobVJurosModalidade));
  cob.valor.juros.valorPerc = ValorDigitado(*edtCobVJurosValor);
  const int desconto = Posicao(*cbxCobVDescontoModalidade);
  cob.valor.desconto.modalidade = static_cast<TZOZuPIXDescontoModalidade>(desconto);
  // Positions 1 and 2 send one fixed-date discount dated on the due date and holding the typed
  // value. Any other position puts the typed value in valorPerc. Example: position 3 leaves
  // descontosDataFixa empty.
  if (desconto == 1 || desconto == 2) {
    TZOZuPIXDescontoDataFixa& dataFixa = cob.valor.desconto.descontosDataFixa.New();
    dataFixa.SetData(vencimento);
    dataFixa.valorPerc = ValorDigitado(*edtCobVDescontoValor);
  } else {
    cob.valor.desconto.valorPerc = ValorDigitado(*edtCobVDescontoValor);
  }

  // A fresh random txid is used each time, so every press creates a separate charge.
  const bool sucesso = ep.CriarCobranca(NovoTxIdAleatorio());
  // On failure the controls are hidden, so a previous charge's QR code is not shown beside the
  // error.
  MostrarCopiaEColaCobV(sucesso);
  if (!sucesso) {
    // On success nothing is written to the shared area, which PrepararFerramenta has already
    // emptied.
    area.Lines().SetText(ep.Problema().AsJSON());
    return;
  }
  std::string texto = pixtext::Trim(ep.CobVGerada.pixCopiaECola);
  // When the answer has no copy-and-paste text, one is built from the charge's location with an
  // empty second argument and a zero amount.
  if (texto.empty()) texto = Configuracao().PixCD().GerarQRCodeDinamico(ep.CobVGerada.loc.location, {}, Currency());
  PintarQrCode(*imgCobVQRCode, texto);
  edtCobVCopiaECola->SetText(texto);
}

// The copied text is trimmed, matching what was painted as the QR code.
void TPixTestes::btCobVCopiaEColaClick() { Dialogs().SetClipboardText(pixtext::Trim(edtCobVCopiaECola->Text())); }

void TPixTestes::btCobVConsultarClick() {
  TMemo& area = *mCobVConsultar;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCobV& ep = PSP().epCobV();
  // The revision spin starts at its default value and is passed along with the txid as typed.
  MostrarResultado(area, ep.ConsultarCobranca(edtCobVConsultarTxID->Text(), seCobVConsultarRevisao->Value()),
                   ep.CobVCompleta, ep.Problema());
}

void TPixTestes::btCobVConsultarListaClick() {
  TMemo& area = *mCobVConsultarLista;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCobV& ep = PSP().epCobV();
  // Dates cover whole days from the start day's first millisecond to the end day's last. The
  // CPF/CNPJ is reduced to its digits.
  const bool sucesso = ep.ConsultarCobrancas(
      InicioDoDia(*dtCobVConsultarListaInicio), FimDoDia(*dtCobVConsultarListaFim),
      pixtext::OnlyDigits(edtCobVConsultarListaCPFCNPJ->Text()), chCobVConsultarListaComLocation->Checked(),
      StatusSelecionado(*cbxCobVConsultarListaStatus), seCobVConsultarListaPagina->Value(),
      seCobVConsultarListaItensPagina->Value());
  if (!MostrarResultado(area, sucesso, ep.CobsVConsultadas, ep.Problema())) return;
  // The count is appended after the list JSON that MostrarResultado wrote.
  const std::size_t quantidade = ep.CobsVConsultadas.cobs.Count();
  area.Lines().Add("");
  area.Lines().Add("Encontrado: " + std::to_string(quantidade) + ", Cobranças");
  for (std::size_t i = 0; i < quantidade; ++i) area.Lines().Add("");
}

void TPixTestes::btCobVCancelarClick() {
  TMemo& area = *mCobVCancelar;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCobV& ep = PSP().epCobV();
  // The revision record is cleared and only its status is set, so the cancellation carries the
  // status change alone.
  ep.CobVRevisada.Clear();
  ep.CobVRevisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  // On success the area shows the endpoint's CobVGerada record.
  MostrarResultado(area, ep.RevisarCobranca(edtCobVCancelarTxID->Text()), ep.CobVGerada, ep.Problema());
}

}  // namespace norvex::pix
