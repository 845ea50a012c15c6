// Payment simulations in the test environments of Banco do Brasil,
// PagSeguro and PixPDV, and the link to Matera's payment page.
#include "pix/checkout/frm_zozu_pix_config.h"
#include "pix/checkout/frm_zozu_pix_testes.h"
#include "pix/checkout/frm_zozu_pix_testes_ferramenta.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/psp/psp_banco_do_brasil.h"
#include "pix/client/psp/psp_pixpdv.h"
#include "pix/client/psp/standard_adapters.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/ui/dialogs.h"

namespace norvex::pix {

using namespace norvex::ui;

namespace {

// Runs a simulation call with the checkout's polling switched off, so that
// no poll interleaves with it; an error it raises ends up in the area.
void SimularSemConsultas(TTimer& consultas, TMemo& area, const std::function<void()>& chamada) {
  // The timer's state is saved so it is put back as found: a timer already off stays off after the
  // simulation.
  const bool consultando = consultas.Enabled();
  consultas.SetEnabled(false);
  try {
    chamada();
  } catch (const std::exception& erro) {
    // An error deriving from std::exception becomes one more line in the area, after whatever the
    // call had written before failing.
    area.Lines().Add(erro.what());
  }
  consultas.SetEnabled(consultando);
}

void ExigirAmbienteDeTestes(TPixConfiguracao& configuracao, const char* mensagem) {
  // Thrown before any request is sent. Each caller passes its own message, which is why the PixPDV
  // text differs from the other two.
  if (configuracao.PixCD().Ambiente != TZOZuPixCDAmbiente::ambTeste) throw EZOZuPixException(mensagem);
}

}  // namespace

// Three tabs are built through PaginaFerramenta, each with an input, a Pagar button and a result
// area. A fourth tab, Matera, holds only a clickable label. The click handlers are wired only
// after every control exists.
void TPixTestes::CriarPaginasSimulacao() {
  TForm& f = fJanela;
  {
    PaginaFerramenta p(f, *pgSimularPagamento, "tsBBSimulaPagamento", "Banco do Brasil");
    edtBBSimulaPagamento_pixCopiaECola =
        p.Campo<TEdit>("edtBBSimulaPagamento_pixCopiaECola", "Pix Copia E Cola  (QRCode Dinâmico)", 380);
    btBBSimulaPagamento_Executar = p.Botao("btBBSimulaPagamento_Executar", "Pagar");
    mBBSimulaPagamento = p.AreaResultado("mBBSimulaPagamento");
  }
  {
    PaginaFerramenta p(f, *pgSimularPagamento, "tsPagSeguro", "PagSeguro");
    edtPagSeguroTxID = p.Campo<TEdit>("edtPagSeguroTxID", "txID");
    edtPagSeguroTokenPay = p.Campo<TEdit>("edtPagSeguroTokenPay", "Token Pay (Gerado no Portal PagSeguro)");
    btPagSeguroPagar = p.Botao("btPagSeguroPagar", "Pagar");
    mPagSeguro = p.AreaResultado("mPagSeguro");
  }
  {
    PaginaFerramenta p(f, *pgSimularPagamento, "tsPixPDV", "PIXPDV");
    edtPixPDVQRCodeID = p.Campo<TEdit>("edtPixPDVQRCodeID", "QRCode ID");
    btPixPDVSimularPagto = p.Botao("btPixPDVSimularPagto", "Pagar");
    mPixPDV = p.AreaResultado("mPixPDV");
  }
  {
    auto* folha = f.Create<TTabSheet>("tsMatera", pgSimularPagamento);
    folha->SetCaption("Matera");
    lbMateraSimularPagamento = f.Create<TLabel>("lbMateraSimularPagamento", folha);
    lbMateraSimularPagamento->SetCaption("Clique aqui para efetuar o pagamento da cobrança!");
    lbMateraSimularPagamento->SetBounds(16, 16, 420, 22);
    lbMateraSimularPagamento->SetFont({.Name = {}, .Size = 0, .Bold = false, .Color = clHighlight});
    lbMateraSimularPagamento->Hint = "Abre a página de pagamento do ambiente de testes da Matera";
  }

  btBBSimulaPagamento_Executar->OnClick = [this](TObject*) { btBBSimulaPagamento_ExecutarClick(); };
  btPagSeguroPagar->OnClick = [this](TObject*) { btPagSeguroPagarClick(); };
  btPixPDVSimularPagto->OnClick = [this](TObject*) { btPixPDVSimularPagtoClick(); };
  lbMateraSimularPagamento->OnClick = [this](TObject*) { lbMateraSimularPagamentoClick(); };
}

void TPixTestes::btBBSimulaPagamento_ExecutarClick() {
  TMemo& area = *mBBSimulaPagamento;
  // The checks run in order: PrepararFerramenta (returning quietly on false), then the selected
  // PSP must be this very object (compared by address), then the test environment. The last two
  // throw instead of writing to the area.
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPSPBancoDoBrasil& bb = Configuracao().BancoDoBrasil();
  if (Configuracao().PSPSelecionado() != &bb)
    throw EZOZuPixException("PSP Configurado, não é Banco do Brasil");
  ExigirAmbienteDeTestes(Configuracao(), "Função só disponível em ambiente de Testes");
  SimularSemConsultas(*fJanela.tmConsultarPagto, area, [&] {
    int code = 0;
    std::string texto;
    bb.SimularPagamentoPIX(edtBBSimulaPagamento_pixCopiaECola->Text(), code, texto);
    // The area gets the HTTP status of the exchange, a blank line and the text the call filled in.
    area.Lines().Add("Result Code: " + std::to_string(bb.Http().ResultCode));
    area.Lines().Add("");
    area.Lines().Add(texto);
  });
}

void TPixTestes::btPagSeguroPagarClick() {
  TMemo& area = *mPagSeguro;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPSPPagSeguro& pagSeguro = Configuracao().PagSeguro();
  if (Configuracao().PSPSelecionado() != &pagSeguro) throw EZOZuPixException("PSP Configurado não é PagSeguro");
  ExigirAmbienteDeTestes(Configuracao(), "Função só disponível em ambiente de Testes");
  // A token made only of blanks is refused here, but the field's text is stored untrimmed below.
  if (pixtext::TrimView(edtPagSeguroTokenPay->Text()).empty())
    throw EZOZuPixException("Token Pay para simulação de pagamento não foi informado");
  SimularSemConsultas(*fJanela.tmConsultarPagto, area, [&] {
    // The token is set on the configuration's PagSeguro object, so it stays there after the
    // simulation.
    pagSeguro.TokenPay = edtPagSeguroTokenPay->Text();
    pagSeguro.SimularPagamentoPIX(edtPagSeguroTxID->Text());
    area.Lines().Add("Result Code: " + std::to_string(pagSeguro.Http().ResultCode));
  });
}

void TPixTestes::btPixPDVSimularPagtoClick() {
  TMemo& area = *mPixPDV;
  if (!PrepararFerramenta(Configuracao(), area)) return;
  TZOZuPSPPixPDV& pixPDV = Configuracao().PixPDV();
  if (Configuracao().PSPSelecionado() != &pixPDV) throw EZOZuPixException("PSP Configurado não é PIXPDV");
  // Unlike the other checks, an empty QRCode ID shows a dialog and returns focus to the field
  // instead of throwing. This happens before the environment check.
  if (pixtext::TrimView(edtPixPDVQRCodeID->Text()).empty()) {
    MessageDlg("Preencha a QRCode_ID para Simular o Pagamento", TMsgDlgType::mtError, mbOKOnly);
    edtPixPDVQRCodeID->SetFocus();
    return;
  }
  ExigirAmbienteDeTestes(Configuracao(), "Função disponível apenas em ambiente de Testes");
  SimularSemConsultas(*fJanela.tmConsultarPagto, area, [&] {
    pixPDV.PostQrSimulaPagar(edtPixPDVQRCodeID->Text());
    area.Lines().Add("Result Code: " + std::to_string(pixPDV.Http().ResultCode));
    area.Lines().Add(pixPDV.Http().ResultString);
  });
}

void TPixTestes::lbMateraSimularPagamentoClick() {
  // The page's address comes from the provider host table. An empty one is reported as an error
  // instead of asking the system to open nothing.
  const std::string pagina = ProviderHost(PixProvider::Matera, "simulacao-pagamento");
  if (pagina.empty())
    throw EZOZuPixException("Endereço da página de simulação de pagamento da Matera não configurado");
  if (!Dialogs().OpenDocument(pagina)) throw EZOZuPixException("Não foi possível abrir a página " + pagina);
}

}  // namespace norvex::pix
