#pragma once
// The Pix window's back-office tools, on its "Testes" page (configuration
// mode): one page per endpoint operation of the Pix client on the PSP the
// settings selected, the payment simulations of the providers' test
// environments, and the generation and analysis of BR Codes. Each tool page
// has its inputs, an action button, "Limpar" and a result area; errors the
// tools raise go to the window's error handler, which logs them.
//
// The window creates one object of this class after its settings page; the
// controls belong to the window, this object only wires and runs them.
#include <string>

#include "platform/ui/controls.h"

namespace norvex {
class TZOZuPSP;
}

namespace norvex::pix {

class TfrmZOZuPixConfig;
class TPixConfiguracao;

class TPixTestes {
 public:
  explicit TPixTestes(TfrmZOZuPixConfig& janela);
  TPixTestes(const TPixTestes&) = delete;
  TPixTestes& operator=(const TPixTestes&) = delete;

  // Page tree: "End Points" (/pix, /cob, /cobv, "Simular Pagamento") and "QRCode".
  ui::TPageControl* pgEndPoints;
  ui::TPageControl* pgPix;
  ui::TPageControl* pgCob;
  ui::TPageControl* pgCobV;
  ui::TPageControl* pgSimularPagamento;
  ui::TPageControl* pgQRCode;

  // /pix
  ui::TEdit* edtConsultarPixE2eid;
  ui::TButton* btConsultarPix;
  ui::TMemo* mConsultarPix;
  ui::TDateTimePicker* dtConsultarPixRecebidosInicio;
  ui::TDateTimePicker* dtConsultarPixRecebidosFim;
  ui::TEdit* edtConsultarPixRecebidosTxId;
  ui::TEdit* edtConsultarPixRecebidosCPFCNPJ;
  ui::TSpinEdit* seConsultarPixRecebidosPagina;
  ui::TSpinEdit* seConsultarPixRecebidosItensPagina;
  ui::TButton* btConsultarPixRecebidos;
  ui::TMemo* mConsultarPixRecebidos;
  ui::TEdit* edtSolicitarDevolucaoPixE2eid;
  ui::TEdit* edtSolicitarDevolucaoPixId;
  ui::TEdit* edtSolicitarDevolucaoPixValor;
  ui::TComboBox* cbxSolicitarDevolucaoPixNatureza;
  ui::TEdit* edtSolicitarDevolucaoPixDescricao;
  ui::TButton* btSolicitarDevolucaoPix;
  ui::TMemo* mSolicitarDevolucaoPix;
  ui::TEdit* edtConsultarDevolucaoPixE2eid;
  ui::TEdit* edtConsultarDevolucaoPixId;
  ui::TButton* btConsultarDevolucaoPix;
  ui::TMemo* mConsultarDevolucaoPix;

  // /cob
  ui::TEdit* edtCriarCobrancaImediataTxId;
  ui::TButton* sbCriarCobrancaImediata_GerarTxId;
  ui::TEdit* edtCriarCobrancaImediataSolicitacao;
  ui::TEdit* edtCriarCobrancaImediataNomeDevedor;
  ui::TEdit* edtCriarCobrancaImediataCPFCNPJ;
  ui::TEdit* edtCriarCobrancaImediataValor;
  ui::TCheckBox* chCriarCobrancaImediataAlterarValor;
  ui::TImage* imgCriarCobrancaImediataQRCode;
  ui::TButton* btCriarCobrancaImediata;
  ui::TMemo* mCriarCobrancaImediata;
  ui::TEdit* edtConsultarCobrancaImediataTxId;
  ui::TSpinEdit* seConsultarCobrancaImediataRevisao;
  ui::TButton* btConsultarCobrancaImediata;
  ui::TMemo* mConsultarCobrancaImediata;
  ui::TDateTimePicker* dtConsultarCobrancasInicio;
  ui::TDateTimePicker* dtConsultarCobrancasFim;
  ui::TEdit* edtConsultarCobrancasCPFCNPJ;
  ui::TComboBox* cbxConsultarCobrancasStatus;
  ui::TSpinEdit* seConsultarCobrancasPagina;
  ui::TSpinEdit* seConsultarCobrancasItensPagina;
  ui::TCheckBox* chConsultarCobrancasComLocation;
  ui::TButton* btConsultarCobrancas;
  ui::TMemo* mConsultarCobrancas;
  ui::TEdit* edtCancelarCobrancaTxID;
  ui::TButton* btCancelarCobranca;
  ui::TMemo* mCancelarCobranca;

  // /cobv (the creation page writes its failures to mCriarCobrancaImediata)
  ui::TDateTimePicker* dtCobVVencimento;
  ui::TSpinEdit* seCobVDiasPagar;
  ui::TEdit* edtCobVValor;
  ui::TComboBox* cbxCobVMultaModalidade;
  ui::TEdit* edtCobVMultaValor;
  ui::TComboBox* cbxCobVJurosModalidade;
  ui::TEdit* edtCobVJurosValor;
  ui::TComboBox* cbxCobVDescontoModalidade;
  ui::TEdit* edtCobVDescontoValor;
  ui::TEdit* edtCobVCompradorNome;
  ui::TEdit* edtCobVCompradorDoc;
  ui::TButton* btCriarCobV;
  ui::TImage* imgCobVQRCode;
  ui::TLabel* lCobVCopiaECola;
  ui::TEdit* edtCobVCopiaECola;
  ui::TButton* btCobVCopiaECola;
  ui::TEdit* edtCobVConsultarTxID;
  ui::TSpinEdit* seCobVConsultarRevisao;
  ui::TButton* btCobVConsultar;
  ui::TMemo* mCobVConsultar;
  ui::TDateTimePicker* dtCobVConsultarListaInicio;
  ui::TDateTimePicker* dtCobVConsultarListaFim;
  ui::TEdit* edtCobVConsultarListaCPFCNPJ;
  ui::TComboBox* cbxCobVConsultarListaStatus;
  ui::TSpinEdit* seCobVConsultarListaPagina;
  ui::TSpinEdit* seCobVConsultarListaItensPagina;
  ui::TCheckBox* chCobVConsultarListaComLocation;
  ui::TButton* btCobVConsultarLista;
  ui::TMemo* mCobVConsultarLista;
  ui::TEdit* edtCobVCancelarTxID;
  ui::TButton* btCobVCancelar;
  ui::TMemo* mCobVCancelar;

  // "Simular Pagamento"
  ui::TEdit* edtBBSimulaPagamento_pixCopiaECola;
  ui::TButton* btBBSimulaPagamento_Executar;
  ui::TMemo* mBBSimulaPagamento;
  ui::TEdit* edtPagSeguroTxID;
  ui::TEdit* edtPagSeguroTokenPay;
  ui::TButton* btPagSeguroPagar;
  ui::TMemo* mPagSeguro;
  ui::TEdit* edtPixPDVQRCodeID;
  ui::TButton* btPixPDVSimularPagto;
  ui::TMemo* mPixPDV;
  ui::TLabel* lbMateraSimularPagamento;

  // "QRCode"
  ui::TEdit* edtQREValor;
  ui::TEdit* edtQRETxId;
  ui::TEdit* edtQREInfoAdicional;
  ui::TButton* btQREGerar;
  ui::TButton* btQREAnalisar;
  ui::TButton* btQREColar;
  ui::TMemo* mQRE;
  ui::TImage* imgQRE;
  ui::TEdit* edtQRDLocation;
  ui::TEdit* edtQRDTxID;
  ui::TButton* btQRDGerar;
  ui::TButton* btQRDAnalisar;
  ui::TButton* btQRDColar;
  ui::TMemo* mQRD;
  ui::TImage* imgQRD;

 private:
  // Pages (one file per family).
  void CriarPaginasPix();
  void CriarPaginasCob();
  void CriarPaginasCobV();
  void CriarPaginasSimulacao();
  void CriarPaginasQRCode();

  // /pix
  void btConsultarPixClick();
  void btConsultarPixRecebidosClick();
  void btSolicitarDevolucaoPixClick();
  void btConsultarDevolucaoPixClick();
  // /cob
  void btCriarCobrancaImediataClick();
  void sbCriarCobrancaImediata_GerarTxIdClick();
  void btConsultarCobrancaImediataClick();
  void btConsultarCobrancasClick();
  void btCancelarCobrancaClick();
  // /cobv
  void btCriarCobVClick();
  void btCobVConsultarClick();
  void btCobVConsultarListaClick();
  void btCobVCancelarClick();
  void btCobVCopiaEColaClick();
  void MostrarCopiaEColaCobV(bool visivel);
  // Simulations
  void btBBSimulaPagamento_ExecutarClick();
  void btPagSeguroPagarClick();
  void btPixPDVSimularPagtoClick();
  void lbMateraSimularPagamentoClick();
  // BR Codes
  void btQREGerarClick();
  void btQRDGerarClick();
  void btQREAnalisarClick();
  void btQRDAnalisarClick();
  void LimparQRE();
  void LimparQRD();
  void AtualizarBotaoAnalisarQRE();

  // The settings' selected adapter; raises when none is.
  TZOZuPSP& PSP() const;
  TPixConfiguracao& Configuracao() const;
  void RegistrarLog(const std::string& linha) const;
  // A QR image of the text, with the white border a camera needs.
  static void PintarQrCode(ui::TImage& imagem, const std::string& texto);

  TfrmZOZuPixConfig& fJanela;
};

}  // namespace norvex::pix
