// The "/cob" tools: creating, consulting, listing and cancelling immediate
// charges.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/frm_zozu_pix_testes_campos.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/checkout/frm_zozu_pix_testes_listagens.h"
#include "pix/checkout/frm_zozu_pix_testes_mascara.h"
#include "pix/client/core/endpoints.h"
#include "pix/client/psp/psp_shipay.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Shipay needs an order reference and at least one item with each order.
void AcrescentarPedidoShipay(TZOZuPIXCobSolicitada& cob, const std::string& txid, Currency valor) {
  // order_ref is the TxId as typed, or a yymmddhhnnss timestamp when the TxId is blank. item_1 is
  // a fixed JSON item whose unit_price is the charge amount as Pix text, followed by the closing
  // brace.
  TZOZuPIXInfoAdicional& referencia = cob.infoAdicionais.New();
  referencia.SetNome("order_ref");
  referencia.SetValor(pixtext::TrimView(txid).empty() ? FormatDateTime("yymmddhhnnss", Now()) : txid);
  TZOZuPIXInfoAdicional& item = cob.infoAdicionais.New();
  item.SetNome("item_1");
  item.SetValor(
      R"({"ean": "0123456789012", "item_title": "produtos diversos","quantity": 1, "sku": "0001", "unit_price": )" +
      ValorPixComoTexto(valor) + " }");
}

}  // namespace

// Creates the four /cob tool pages, each in its own block with its own PaginaFerramenta, and
// stores their controls in this object's fields. Defaults and click handlers are set only after
// all the pages exist.
void TPixTestes::CriarPaginasCob() {
  TForm& f = fJanela;
  {
    PaginaFerramenta p(f, *pgCob, "tsCriarCobrancaImediata", "CriarCobrancaImediata");
    edtCriarCobrancaImediataTxId = p.Campo<TEdit>("edtCriarCobrancaImediataTxId", "TxId", 270);
    // The generate button sits at kColunaCampo + 274, 4 pixels past the 270-wide TxId field. The
    // checkbox further down sits 10 pixels past its 120-wide value field.
    sbCriarCobrancaImediata_GerarTxId = p.AoLado<TButton>(
        "sbCriarCobrancaImediata_GerarTxId", PaginaFerramenta::kColunaCampo + 274, 26);
    sbCriarCobrancaImediata_GerarTxId->SetCaption("+");
    sbCriarCobrancaImediata_GerarTxId->Hint = "Gerar um TxId aleatório";
    edtCriarCobrancaImediataSolicitacao =
        p.Campo<TEdit>("edtCriarCobrancaImediataSolicitacao", "Solicitação ao Pagador");
    edtCriarCobrancaImediataNomeDevedor = p.Campo<TEdit>("edtCriarCobrancaImediataNomeDevedor", "Nome do Devedor");
    edtCriarCobrancaImediataCPFCNPJ = p.Campo<TEdit>("edtCriarCobrancaImediataCPFCNPJ", "CPF/CNPJ do Devedor", 180);
    edtCriarCobrancaImediataValor = p.Campo<TEdit>("edtCriarCobrancaImediataValor", "Valor", 120);
    chCriarCobrancaImediataAlterarValor = p.AoLado<TCheckBox>(
        "chCriarCobrancaImediataAlterarValor", PaginaFerramenta::kColunaCampo + 130, 170);
    chCriarCobrancaImediataAlterarValor->SetCaption("Pode Alterar Valor");
    btCriarCobrancaImediata = p.Botao("btCriarCobrancaImediata", "Criar");
    mCriarCobrancaImediata =
        p.AreaResultado("mCriarCobrancaImediata", [this] { imgCriarCobrancaImediataQRCode->SetPicture({}); });
    imgCriarCobrancaImediataQRCode = p.ImagemQrCode("imgCriarCobrancaImediataQRCode", 180);
  }
  {
    PaginaFerramenta p(f, *pgCob, "tsConsultarCobrancaImediata", "ConsultarCobrancaImediata");
    edtConsultarCobrancaImediataTxId = p.Campo<TEdit>("edtConsultarCobrancaImediataTxId", "TxId");
    seConsultarCobrancaImediataRevisao = p.Campo<TSpinEdit>("seConsultarCobrancaImediataRevisao", "Revisão", 80);
    btConsultarCobrancaImediata = p.Botao("btConsultarCobrancaImediata", "Consultar");
    mConsultarCobrancaImediata = p.AreaResultado("mConsultarCobrancaImediata");
  }
  {
    PaginaFerramenta p(f, *pgCob, "tsConsultarCobrancas", "ConsultarCobrancas");
    // The suffix makes the shared filter rows' names match these fields.
    CamposListaCobrancas campos = CriarCamposListaCobrancas(p, "ConsultarCobrancas");
    dtConsultarCobrancasInicio = campos.inicio;
    dtConsultarCobrancasFim = campos.fim;
    edtConsultarCobrancasCPFCNPJ = campos.cpfCnpj;
    cbxConsultarCobrancasStatus = campos.status;
    seConsultarCobrancasPagina = campos.pagina;
    seConsultarCobrancasItensPagina = campos.itensPagina;
    chConsultarCobrancasComLocation = campos.comLocation;
    btConsultarCobrancas = p.Botao("btConsultarCobrancas", "Consultar");
    mConsultarCobrancas = p.AreaResultado("mConsultarCobrancas");
  }
  {
    PaginaFerramenta p(f, *pgCob, "tsCancelarCobranca", "CancelarCobranca");
    edtCancelarCobrancaTxID = p.Campo<TEdit>("edtCancelarCobrancaTxID", "TxID");
    btCancelarCobranca = p.Botao("btCancelarCobranca", "Cancelar");
    mCancelarCobranca = p.AreaResultado("mCancelarCobranca");
  }

  edtCriarCobrancaImediataValor->SetText("1,00");
  InstalarMascaraCpfCnpj(*edtCriarCobrancaImediataCPFCNPJ);
  // The document stays disabled until a non-blank debtor name is typed, in line with
  // PreencherDevedor, which ignores the document when the name is blank.
  edtCriarCobrancaImediataCPFCNPJ->SetEnabled(false);
  edtCriarCobrancaImediataNomeDevedor->OnChange = [this](TObject*) {
    edtCriarCobrancaImediataCPFCNPJ->SetEnabled(!pixtext::TrimView(edtCriarCobrancaImediataNomeDevedor->Text()).empty());
  };
  seConsultarCobrancaImediataRevisao->MaxValue = 9999;

  btCriarCobrancaImediata->OnClick = [this](TObject*) { btCriarCobrancaImediataClick(); };
  sbCriarCobrancaImediata_GerarTxId->OnClick = [this](TObject*) { sbCriarCobrancaImediata_GerarTxIdClick(); };
  btConsultarCobrancaImediata->OnClick = [this](TObject*) { btConsultarCobrancaImediataClick(); };
  btConsultarCobrancas->OnClick = [this](TObject*) { btConsultarCobrancasClick(); };
  btCancelarCobranca->OnClick = [this](TObject*) { btCancelarCobrancaClick(); };
}

void TPixTestes::sbCriarCobrancaImediata_GerarTxIdClick() { edtCriarCobrancaImediataTxId->SetText(NovoTxIdAleatorio()); }

// Does nothing when PrepararFerramenta refuses. Otherwise it rebuilds the request from scratch:
// Clear drops anything left from the previous creation before the key, expiry, request text,
// debtor and amount are set. PreencherDevedor throws when a name is given without any document
// digit.
void TPixTestes::btCriarCobrancaImediataClick() {
  TMemo& area = *mCriarCobrancaImediata;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPSP& psp = PSP();
  TZOZuPixEndPointCob& ep = psp.epCob();
  TZOZuPIXCobSolicitada& cob = ep.CobSolicitada;
  cob.Clear();
  cob.SetChave(psp.ChavePIX());
  cob.calendario.expiracao = Configuracao().ExpiracaoCobranca();
  cob.SetSolicitacaoPagador(edtCriarCobrancaImediataSolicitacao->Text());
  PreencherDevedor(cob.devedor, edtCriarCobrancaImediataNomeDevedor->Text(), edtCriarCobrancaImediataCPFCNPJ->Text(),
                   "Caso o Nome do Devedor seja Informado, e necessário informar CPF ou CNPJ");
  const Currency valor = ValorDigitado(*edtCriarCobrancaImediataValor);
  cob.valor.original = valor;
  cob.valor.modalidadeAlteracao = chCriarCobrancaImediataAlterarValor->Checked();
  const std::string txid = edtCriarCobrancaImediataTxId->Text();
  // Compared by address: the order fields are added only when the selected adapter is the very
  // object returned by Shipay().
  if (&psp == &Configuracao().Shipay()) AcrescentarPedidoShipay(cob, txid, valor);

  // A blank or whitespace-only TxId is sent as an empty string rather than as spaces.
  const bool sucesso = ep.CriarCobrancaImediata(pixtext::TrimView(txid).empty() ? std::string() : txid);
  if (!MostrarResultado(area, sucesso, ep.CobGerada, ep.Problema())) return;
  ListarCobranca(area.Lines(), "  CobGerada", ep.CobGerada);
  // When the response has no copy-and-paste text, a dynamic BR Code is built from the charge
  // location, with an empty second argument and a zero amount. Either text is drawn as a QR code
  // and printed under the listing.
  std::string texto = pixtext::Trim(ep.CobGerada.pixCopiaECola);
  if (texto.empty()) texto = Configuracao().PixCD().GerarQRCodeDinamico(ep.CobGerada.location, {}, Currency());
  PintarQrCode(*imgCriarCobrancaImediataQRCode, texto);
  area.Lines().Add("");
  area.Lines().Add("- pixCopiaECola -");
  area.Lines().Add(texto);
}

void TPixTestes::btConsultarCobrancaImediataClick() {
  TMemo& area = *mConsultarCobrancaImediata;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCob& ep = PSP().epCob();
  // The TxId is sent exactly as typed, without trimming, together with the revision number.
  const bool sucesso = ep.ConsultarCobrancaImediata(edtConsultarCobrancaImediataTxId->Text(),
                                                    seConsultarCobrancaImediataRevisao->Value());
  if (MostrarResultado(area, sucesso, ep.CobCompleta, ep.Problema()))
    ListarCobranca(area.Lines(), "  Cobranca", ep.CobCompleta);
}

void TPixTestes::btConsultarCobrancasClick() {
  TMemo& area = *mConsultarCobrancas;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCob& ep = PSP().epCob();
  // The pickers are widened to the start of the first day and the end of the last one, so the
  // defaults (both today) cover the whole of today. Only the digits of the masked document are
  // sent.
  const bool sucesso = ep.ConsultarCobrancas(
      InicioDoDia(*dtConsultarCobrancasInicio), FimDoDia(*dtConsultarCobrancasFim),
      pixtext::OnlyDigits(edtConsultarCobrancasCPFCNPJ->Text()), chConsultarCobrancasComLocation->Checked(),
      StatusSelecionado(*cbxConsultarCobrancasStatus), seConsultarCobrancasPagina->Value(),
      seConsultarCobrancasItensPagina->Value());
  if (!MostrarResultado(area, sucesso, ep.CobsConsultadas, ep.Problema())) return;
  const TZOZuPIXCobCompletaArray& cobs = ep.CobsConsultadas.cobs;
  area.Lines().Add("");
  area.Lines().Add("Encontrado: " + std::to_string(cobs.Count()) + ", Cobranças");
  // Each charge is listed under a zero-based label (Cob[0], Cob[1], …) with a blank line before
  // it.
  for (std::size_t i = 0; i < cobs.Count(); ++i) {
    area.Lines().Add("");
    ListarCobranca(area.Lines(), "  Cob[" + std::to_string(i) + "]", cobs.Items(i));
  }
}

void TPixTestes::btCancelarCobrancaClick() {
  TMemo& area = *mCancelarCobranca;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPixEndPointCob& ep = PSP().epCob();
  // The same cancellation as the payment flow: a revision whose only field is the
  // removed-by-receiver status. The outcome is read from CobGerada.
  ep.CobRevisada.Clear();
  ep.CobRevisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  if (MostrarResultado(area, ep.RevisarCobrancaImediata(edtCancelarCobrancaTxID->Text()), ep.CobGerada,
                       ep.Problema()))
    ListarCobranca(area.Lines(), "  Cobrança", ep.CobGerada);
}

}  // namespace norvex::pix
