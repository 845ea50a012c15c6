#pragma once
// TZOZuTEFResp: the result of one TEF operation.
//
// Its raw form is `Conteudo`, the key/value file the backend fills from its
// library and the TEF component keeps on disk while the transaction waits
// for its confirmation. Every other field is derived from `Conteudo` by
// `ConteudoToProperty`, which each backend's response class overrides; the
// reserved items 899-nnn are read by `ProcessarTipoInterno`:
//
//   899-001 confirmation already sent ("S"/"N")  CNFEnviado
//   899-100 "CRT", "CNC" or "ADM"                 Header
//   899-101 integer                               ID
//   899-102 sale identifier                       DocumentoVinculado
//   899-103 amount; every occurrence is added     ValorTotal
//   899-104 network name                          Rede
//   899-500 / 899-501 integers                    IdPagamento / IdRespostaFiscal
//   899-502 / 899-503                             SerialPOS / Estabelecimento
//
// Fields without a setter rule are public members (in CamposResposta); the
// read-only ones and those whose setter does more have accessors. `Header` and
// `ID` change only through their items: write 899-100 / 899-101 into
// Conteudo and hand that line to ProcessarTipoInterno.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/informacao/informacao.h"
#include "platform/time/datetime.h"
#include "tef/client/tef_arquivo.h"
#include "tef/client/tef_enums.h"
#include "tef/client/tef_linha.h"
#include "tef/client/tef_resp_itens.h"

namespace norvex::tef {

// The plain fields of a response. The defaults are what `Clear` restores:
// empty texts, zero numbers, amounts and dates, false flags, a blank
// `TipoPessoa`, `parcNenhum` and `opOutras`.
struct CamposResposta {
  std::string DocumentoVinculado;  // sale identifier the transaction belongs to
  double ValorTotal = 0;           // reais
  double ValorOriginal = 0;        // amount first requested
  double Saque = 0;                // cash-back
  double Desconto = 0;             // discount granted by the network
  double TaxaServico = 0;
  std::int32_t Moeda = 0;       // currency code
  std::string CMC7;             // cheque CMC-7 line
  char TipoPessoa = ' ';        // person type of the cheque holder, blank when not given
  std::string DocumentoPessoa;  // CPF/CNPJ
  TDateTime DataCheque = 0;
  std::string Rede;             // authorising network (acquirer) name
  std::string NSU;              // host sequence number
  std::string Finalizacao;      // reference the backend needs to confirm or undo
  std::string StatusTransacao;  // backend status code
  std::int32_t TipoTransacao = 0;
  std::string CodigoAutorizacaoTransacao;
  std::int64_t NumeroLoteTransacao = 0;
  TDateTime DataHoraTransacaoHost = 0;
  TDateTime DataHoraTransacaoLocal = 0;
  std::int32_t TipoParcelamento = 0;
  std::int32_t QtdParcelas = 0;
  TDateTime DataPreDatado = 0;
  std::string NSUTransacaoCancelada;
  TDateTime DataHoraTransacaoCancelada = 0;
  std::int32_t QtdLinhasComprovante = 0;  // the larger of the two receipt copies
  std::string TextoEspecialOperador;      // also the error text of a failed operation
  std::string TextoEspecialCliente;
  std::string Autenticacao;
  std::string Banco;
  std::string Agencia;
  std::string AgenciaDC;
  std::string Conta;
  std::string ContaDC;
  std::string Cheque;
  std::string ChequeDC;
  std::string NomeAdministradora;  // card administrator / brand
  TDateTime DataHoraTransacaoComprovante = 0;
  std::string Trailer;
  std::string BIN;
  std::string CodigoBandeiraPadrao;
  std::string CodigoOperadoraCelular;
  std::string NomeOperadoraCelular;
  std::string NumeroRecargaCelular;
  double ValorRecargaCelular = 0;
  std::string ArqRespPendente;
  bool Confirmar = false;  // must be confirmed (or undone) later
  bool ViaClienteReduzida = false;
  TDateTime DataVencimento = 0;
  std::string Instituicao;
  std::string ModalidadePagto;
  std::string ModalidadePagtoDescrita;
  std::string ModalidadePagtoExtenso;
  std::string CodigoRedeAutorizada;
  bool Debito = false;
  bool Credito = false;
  bool Voucher = false;
  bool Digitado = false;  // card number typed
  TZOZuTEFRespParceladoPor ParceladoPor = TZOZuTEFRespParceladoPor::parcNenhum;
  double ValorEntradaCDC = 0;
  TDateTime DataEntradaCDC = 0;
  TZOZuTEFRespTipoOperacao TipoOperacao = TZOZuTEFRespTipoOperacao::opOutras;
  std::int32_t IdPagamento = 0;
  std::int32_t IdRespostaFiscal = 0;
  std::string SerialPOS;
  std::string Estabelecimento;
  std::string QRCode;  // wallet payment QR data
  std::string IdCarteiraDigital;
  std::string NomeCarteiraDigital;
  std::string CodigoPSP;
  std::string NSU_TEF;  // the TEF server's own sequence number
  bool Sucesso = false;

  bool operator==(const CamposResposta&) const = default;
};

class TZOZuTEFResp : public CamposResposta {
 public:
  TZOZuTEFResp() = default;
  virtual ~TZOZuTEFResp() = default;
  // Responses are copied with Assign, which also re-derives the fields.
  TZOZuTEFResp(const TZOZuTEFResp&) = delete;
  TZOZuTEFResp& operator=(const TZOZuTEFResp&) = delete;
  // Comparing only the plain fields of two responses is never what is meant.
  bool operator==(const TZOZuTEFResp&) const = delete;

  // Equals Sucesso.
  virtual bool TransacaoAprovada() const;
  // Deep copy of every field, the lists, the receipts and Conteudo; then
  // ConteudoToProperty.
  virtual void Assign(const TZOZuTEFResp& Source);
  // Fills the fields from Conteudo. Nothing here; backends override it and
  // hand every 899-nnn line to ProcessarTipoInterno.
  virtual void ConteudoToProperty();
  // Applies one reserved 899-nnn line (table above); other lines are ignored.
  virtual void ProcessarTipoInterno(const TZOZuTEFLinha& ALinha);
  virtual void Clear();

  // Clear, load Conteudo from the file, ConteudoToProperty. A missing file
  // throws EZOZuTEFArquivo.
  void LeArquivo(const std::string& NomeArquivo);
  TZOZuInformacao LeInformacao(std::int32_t Identificacao, std::int16_t Sequencia) const;

  // Read-only properties: the objects are this response's own; their content
  // is filled by the backends.
  TZOZuTEFArquivo& Conteudo() { return conteudo_; }
  const TZOZuTEFArquivo& Conteudo() const { return conteudo_; }
  const std::string& Header() const { return header_; }
  std::int32_t ID() const { return id_; }
  TZOZuTEFRespCBs& CorrespBancarios() { return correspBancarios_; }
  const TZOZuTEFRespCBs& CorrespBancarios() const { return correspBancarios_; }
  std::vector<TZOZuTEFRespParcela>& Parcelas() { return parcelas_; }
  const std::vector<TZOZuTEFRespParcela>& Parcelas() const { return parcelas_; }
  // Customer copy.
  std::vector<std::string>& ImagemComprovante1aVia() { return comprovante1aVia_; }
  const std::vector<std::string>& ImagemComprovante1aVia() const { return comprovante1aVia_; }
  // Merchant copy.
  std::vector<std::string>& ImagemComprovante2aVia() { return comprovante2aVia_; }
  const std::vector<std::string>& ImagemComprovante2aVia() const { return comprovante2aVia_; }
  TZOZuTEFRespNFCeSAT& NFCeSAT() { return nfceSat_; }
  const TZOZuTEFRespNFCeSAT& NFCeSAT() const { return nfceSat_; }

  // File that holds this response; blanks around the name are dropped.
  const std::string& ArqBackup() const { return arqBackup_; }
  void SetArqBackup(const std::string& value);

  // The confirmation has been sent; setting it also writes 899-001 as "S" or
  // "N" into Conteudo.
  bool CNFEnviado() const { return cnfEnviado_; }
  void SetCNFEnviado(bool value);

 private:
  TZOZuTEFArquivo conteudo_;
  std::string header_;
  std::int32_t id_ = 0;
  TZOZuTEFRespCBs correspBancarios_;
  std::vector<TZOZuTEFRespParcela> parcelas_;
  std::vector<std::string> comprovante1aVia_;
  std::vector<std::string> comprovante2aVia_;
  TZOZuTEFRespNFCeSAT nfceSat_;
  std::string arqBackup_;
  bool cnfEnviado_ = false;
};

// The response class of a backend: creates an empty response of that class.
// The TEF component creates every response through it.
using TZOZuTEFRespClass = std::function<std::unique_ptr<TZOZuTEFResp>()>;

template <typename Resp>
TZOZuTEFRespClass ClasseDeResposta() {
  return [] { return std::make_unique<Resp>(); };
}

}  // namespace norvex::tef
