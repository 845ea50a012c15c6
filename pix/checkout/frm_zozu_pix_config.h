#pragma once
// The Pix window. In sale mode (`get_pix`) it creates an immediate charge at
// the selected PSP (or a payment at Mercado Pago for PSP indices 9 and 14),
// shows the amount, the QR code and the copy-and-paste text, polls the charge
// every 5 s and, once paid, writes the receipt file and closes with the sale
// paid. In configuration mode (`config_pix`) it shows the settings, the log
// and a payment-flow page that runs the same charge cycle on test items; a
// paid test charge leaves the window open, to be refunded or followed by a
// new one.
//
// A charge the window leaves unpaid (ESC, the polling limit, a PSP that stops
// answering) is polled once more, so a late payment still counts, and is
// otherwise removed at the PSP, so it cannot be paid afterwards.
#include <memory>
#include <string>

#include "pix/checkout/acoes_qrcode_pix_perifericos.h"
#include "pix/checkout/frm_zozu_pix_certificados.h"
#include "pix/checkout/fluxo_pagto_dados.h"
#include "pix/checkout/pix_configuracao.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace norvex::pix {

class TPixTestes;

// What the export hands the window (the call state it reads).
struct ChamadaPix {
  std::string Opcao;  // "venda": a sale; anything else: the settings
  double Valor = 0;   // reais
  int IndicePSP = 0;
  int NumeroVenda = 0;
  std::string Parametro;  // the PIN pad's serial port, "?" for none
};

class TfrmZOZuPixConfig : public ui::TForm {
 public:
  static constexpr int kIntervaloConsultaMs = 5000;
  // Polls the timer makes after the one right after creation: 361 (~30 min).
  static constexpr int kMaxConsultas = 360;
  // Failed polls in a row (network, PSP errors, expired tokens) after which
  // the window stops waiting: one minute without an answer.
  static constexpr int kMaxFalhasSeguidas = 12;

  explicit TfrmZOZuPixConfig(ChamadaPix chamada,
                             std::unique_ptr<AcoesQrCodePix> acoes = AcoesQrCodePixPerifericos());
  ~TfrmZOZuPixConfig() override;

  // True once a poll found a charge paid.
  bool ResultadoDll() const { return fResultado; }
  bool ModoVenda() const { return fChamada.Opcao == "venda"; }
  const TFluxoPagtoDados& FluxoDados() const { return fFluxoDados; }
  TPixConfiguracao& Configuracao() { return *fConfiguracao; }
  TPixCertificados& Certificados() { return *fCertificados; }
  // Consecutive failed polls so far.
  int FalhasSeguidas() const { return fFalhasSeguidas; }

  // Operations of the charge cycle.
  void GerarCobrancaPix();
  void ConsultarCobrancaPix();
  void AtualizarStatusFluxo(TZOZuPIXStatusCobranca cobranca, TZOZuPIXStatusDevolucao devolucao);
  void ExibirStatus(const std::string& texto, ui::TColor cor);
  void ReiniciarFluxo();
  void AtualizarTotal();
  void RegistrarLog(const std::string& linha);

  // Sale panel.
  ui::TPanel* pVenda;
  ui::TLabel* lblEsc;
  ui::TLabel* lblValorPixTitulo;
  ui::TLabel* lblValorPix;
  ui::TImage* imgQRCode;
  ui::TButton* btCopiarChave;
  ui::TButton* btImprimirQrCode;
  ui::TButton* btEnviarPinPad;
  ui::TEdit* edtQRCodeCopiaCola;
  ui::TPanel* pnStatus;
  ui::TProgressBar* pbConsultas;
  ui::TLabel* lblRodape;

  // Configuration mode: the main pages.
  ui::TPageControl* pgPrincipal;
  ui::TTabSheet* tsConfiguracao;
  ui::TTabSheet* tsTestes;
  ui::TTabSheet* tsFluxoPagto;
  // "Testes": the back-office tool pages go into pgTestes (hidden while it
  // has none); the log area lies to their right.
  ui::TPageControl* pgTestes;
  ui::TPanel* pLog;
  ui::TMemo* mLog;
  ui::TButton* btLimparLog;

  // "Fluxo de Pagamento".
  ui::TPanel* pFluxo;
  ui::TGroupBox* gbCliente;
  ui::TEdit* edtClienteNome;
  ui::TEdit* edtClienteDoc;
  ui::TGroupBox* gbItens;
  ui::TEdit* edtItemEAN;
  ui::TEdit* edtItemDescricao;
  ui::TEdit* edtItemValor;
  ui::TButton* btIncluirItem;
  ui::TButton* btExcluirItem;
  ui::TStringGrid* gdItens;
  ui::TLabel* lblFluxoTotal;
  ui::TGroupBox* gbFluxoStatus;
  ui::TPanel* pnFluxoStatus;
  ui::TImage* imgFluxoQRCode;
  ui::TButton* btFluxoPagar;
  ui::TButton* btFluxoCancelarCobranca;
  ui::TButton* btFluxoEstornarPagto;
  ui::TButton* btFluxoNovaVenda;

  ui::TTimer* TmrParaGerarQrCodeAposShow;
  ui::TTimer* tmConsultarPagto;
  ui::TTimer* tmConsultarDevolucao;

 private:
  // Layout (frm_zozu_pix_config_layout.cpp).
  void CriarPainelVenda();
  void CriarPaginas();
  void CriarPaginaTestes();
  void CriarPaginaFluxo();

  // Life cycle and keys (frm_zozu_pix_config.cpp).
  void DisporParaOModo();
  void FormShow();
  void FormKeyDown(ui::Word& key);
  void TratarErro(const std::exception& erro);

  // Charge cycle (frm_zozu_pix_cobranca.cpp).
  bool MercadoPagoDireto() const;
  bool GerarPeloMercadoPago();
  void GerarPeloPSP();
  void MostrarCobrancaGerada(const std::string& qrCode, const std::string& status);
  void PintarQrCode(const std::string& texto);
  bool ConsultarMercadoPago(TZOZuPIXStatusCobranca& status);
  bool ConsultarPSP(TZOZuPIXStatusCobranca& status);
  void RegistrarFalhaDeConsulta(const std::string& motivo, bool definitiva);
  void FinalizarPago();
  void GravarComprovantePix();
  void tmConsultarPagtoTimer();
  bool AguardandoPagamento() const;
  bool Pago() const;
  // Polls once more and, unless the charge turned out paid, removes it at
  // the PSP (best effort, logged). True when it was paid after all.
  bool EncerrarCobrancaPendente(const std::string& motivo);
  void RemoverCobranca(const std::string& motivo);
  void btCopiarChaveClick();
  void btImprimirQrCodeClick();
  void btEnviarPinPadClick();
  void MostrarStatusPinPad(const std::string& status);

  // Payment-flow page (frm_zozu_pix_fluxo.cpp).
  void btIncluirItemClick();
  void btExcluirItemClick();
  void btFluxoCancelarCobrancaClick();
  void btFluxoEstornarPagtoClick();
  void ConsultarDevolucao();
  void tmConsultarDevolucaoTimer();
  void PreencherGradeItens();
  void AtualizarBotoesFluxo();

  ChamadaPix fChamada;
  std::unique_ptr<AcoesQrCodePix> fAcoes;
  std::unique_ptr<TPixConfiguracao> fConfiguracao;
  std::unique_ptr<TPixTestes> fTestes;  // the "Testes" tools
  std::unique_ptr<TPixCertificados> fCertificados;
  TFluxoPagtoDados fFluxoDados;
  bool fResultado = false;
  int fFalhasSeguidas = 0;
  bool fCobrancaEncerrada = false;  // removed, or its removal was tried
  bool fConsultaDefinitiva = false;  // polling stopped on a definite failure
  // Mercado Pago direct: what the approved payment said, for the receipt.
  std::string fMPDataAprovacao, fMPPagador, fMPTransacao, fMPBancoId, fMPCollectorId;
};

}  // namespace norvex::pix
