/*
 * Declares the PixPDV records as schema classes, each pairing public data fields with Clear,
 * IsEmpty, Assign and protected JSON read and write overrides. A constructor's default object name
 * sets where the record sits in the JSON: a named object for answers and nested parts, and an
 * empty name for top-level requests and list items. Item lists derive from TZOZuPIXSchemaList with
 * an array name, and the item types override AssignSchema so that a copy through a TZOZuPIXSchema
 * reference reaches the typed Assign. Two enum tables map the status and date-filter values to
 * their wire texts.
 */
#pragma once
// The JSON records of the PixPDV API: the two QR requests (dynamic QR and QR
// charge with due date, with payer, interest, fine and discount) and the
// answers (QR created, status, refund, summary, balance, withdrawal,
// statement, token status, error). Answers carry their content under "data",
// errors under "error"; requests are written at the top level of the body.
// Amounts travel as JSON numbers; dates written here are "dd/mm/yyyy".
#include <string>

#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/pix_enums.h"
#include "pix/client/schemas/pix_schema.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// This is an X-macro: each entry pairs an enumerator with the wire text that EnumToText and
// TextToEnum use. The empty text of pqsNone stands for "no status", and a new status needs only
// one more X entry here.
#define NORVEX_PIXPDV_QR_STATUS(X)                                                                        \
  X(pqsNone, "") X(pqsApproved, "APPROVED") X(pqsCreated, "CREATED") X(pqsRefunded, "REFUNDED")          \
  X(pqsRejected, "REJECTED") X(pqsCanceling, "CANCELING") X(pqsCanceled, "CANCELED")                     \
  X(pqsPartial, "PARTIAL") X(pqsExpired, "EXPIRED") X(pqsTimeOut, "TIMEOUT")                              \
  X(pqsOverFilled, "OVERFILLED") X(pqsUnfinished, "UNFINISHED") X(pqsError, "ERROR")                      \
  X(pqsFatalError, "FATAL_ERROR") X(pqsAuthorized, "AUTHORIZED") X(pqsCaptured, "CAPTURED")
NORVEX_PIX_ENUM(TPixPDVQrStatusTipo, NORVEX_PIXPDV_QR_STATUS)

// Which date of the QR codes the summary filters on.
#define NORVEX_PIXPDV_TIPO_DATA(X) \
  X(tpdtEmissao, "emissao") X(tpdtRecebimento, "recebimento") X(tpdtVencimento, "vencimento")
NORVEX_PIX_ENUM(TZOZuPSPPIXPDVTipoData, NORVEX_PIXPDV_TIPO_DATA)

class TPixPDVError : public TZOZuPIXSchema {
 public:
  // A zero code with an empty description counts as no error.
  explicit TPixPDVError(std::string objectName = "error") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVError& source);

  int code = 0;
  std::string description;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVStatusTokenDados : public TZOZuPIXSchema {
 public:
  explicit TPixPDVStatusTokenDados(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVStatusTokenDados& source);

  std::string cnpj, nome, fantasia;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrDinamico : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrDinamico(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrDinamico& source);

  Currency valor;
  // minutos is sent only when positive.
  int minutos = 0;  // validity
  std::string mensagem;
  bool imagem = false;  // ask for the QR image too

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// The payer of a QR charge, under PixPDV's own keys.
class TPixPDVPagador : public TZOZuPIXDevedorRecebedorBase {
 public:
  // Takes the generic payer fields from the base class and adds bairro and telefone. The
  // using-declarations below make the inherited members and their setters public here.
  explicit TPixPDVPagador(std::string objectName = "pagador")
      : TZOZuPIXDevedorRecebedorBase(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVPagador& source);

  using TZOZuPIXDevedorRecebedorBase::cnpj;
  using TZOZuPIXDevedorRecebedorBase::SetCnpj;
  using TZOZuPIXDevedorRecebedorBase::cpf;
  using TZOZuPIXDevedorRecebedorBase::SetCpf;
  using TZOZuPIXDevedorRecebedorBase::nome;
  using TZOZuPIXDevedorRecebedorBase::SetNome;
  using TZOZuPIXDevedorRecebedorBase::nomeFantasia;
  using TZOZuPIXDevedorRecebedorBase::SetNomeFantasia;
  using TZOZuPIXDevedorRecebedorBase::email;
  using TZOZuPIXDevedorRecebedorBase::SetEmail;
  using TZOZuPIXDevedorRecebedorBase::logradouro;
  using TZOZuPIXDevedorRecebedorBase::SetLogradouro;
  using TZOZuPIXDevedorRecebedorBase::cidade;
  using TZOZuPIXDevedorRecebedorBase::SetCidade;
  using TZOZuPIXDevedorRecebedorBase::cep;
  using TZOZuPIXDevedorRecebedorBase::SetCep;
  using TZOZuPIXDevedorRecebedorBase::uf;
  using TZOZuPIXDevedorRecebedorBase::SetUf;

  // Written alongside the inherited address fields, under the keys "bairro" and "telefone".
  std::string bairro;
  std::string telefone;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Interest or fine: a modality (0: none) and an amount or percentage.
class TPixPDVModalidadeValor : public TZOZuPIXSchema {
 public:
  using TZOZuPIXSchema::TZOZuPIXSchema;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVModalidadeValor& source);

  int modalidade = 0;
  Currency valor;

 protected:
  // An interest or fine counts as present only with a modality set; an amount with modality 0 does
  // not count.
  bool HasContentToWrite() const override { return modalidade != 0; }
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Interest and fine differ only in their default object name.
class TPixPDVJuros : public TPixPDVModalidadeValor {
 public:
  explicit TPixPDVJuros(std::string objectName = "juros") : TPixPDVModalidadeValor(std::move(objectName)) {}
};

class TPixPDVMulta : public TPixPDVModalidadeValor {
 public:
  explicit TPixPDVMulta(std::string objectName = "multa") : TPixPDVModalidadeValor(std::move(objectName)) {}
};

class TPixPDVDescontoDataFixa : public TZOZuPIXSchema {
 public:
  // Has no name because it is used as an item of the "descontoDataFixa" array.
  explicit TPixPDVDescontoDataFixa(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVDescontoDataFixa& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  TDateTime data = 0;
  Currency valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Only the first entry of this list ever reaches a request body.
class TPixPDVDescontosDataFixa : public TZOZuPIXSchemaList<TPixPDVDescontoDataFixa> {
 public:
  explicit TPixPDVDescontosDataFixa(std::string arrayName = "descontoDataFixa")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// Modalities 1 and 2 give the discount up to a date: the date and the value
// sent are those of the first fixed-date entry. Other modalities send the
// discount's own value.
class TPixPDVDesconto : public TZOZuPIXSchema {
 public:
  explicit TPixPDVDesconto(std::string objectName = "desconto") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVDesconto& source);

  // True only for modalities 1 and 2, the ones that carry a date.
  static bool ModalidadeComData(int modalidade) { return modalidade == 1 || modalidade == 2; }
  // The value the body carries (see above).
  Currency ValorEnviado() const;

  // valor holds the amount read from answers, and it is the fallback when the first fixed-date
  // entry has no value.
  int modalidade = 0;
  Currency valor;
  TPixPDVDescontosDataFixa descontosDataFixa;

 protected:
  // Like interest and fine, the discount counts as present only with a non-zero modality.
  bool HasContentToWrite() const override { return modalidade != 0; }
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrCobranca : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrCobranca(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrCobranca& source);

  std::string documento;
  // expira is sent only when positive, and vencimento only when non-zero.
  int expira = 0;
  bool imagem = false;
  std::string mensagem;
  Currency valor;
  TDateTime vencimento = 0;
  // Nested records, each under its own object name. The payer object is created in the body even
  // when it is empty.
  TPixPDVPagador pagador;
  TPixPDVJuros juros;
  TPixPDVMulta multa;
  TPixPDVDesconto desconto;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrGerado : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrGerado(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrGerado& source);

  std::string qrcodeId;
  std::string qrcode;        // copy-and-paste code
  std::string qrcodeBase64;  // QR image
  std::string url;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrStatusSender : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrStatusSender(std::string objectName = "sender") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrStatusSender& source);

  // cpf_cnpj stays a single text here, unlike the payer, which splits its document by digit count.
  std::string nome;
  std::string cpf_cnpj;
  // Read from ISO 8601 or from Brazilian text, and written back in ISO form without a zone.
  TDateTime data = 0;
  Currency valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrStatus : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrStatus(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrStatus& source);

  // pqsNone is both the cleared state and the value that omits the status key.
  TPixPDVQrStatusTipo status = TPixPDVQrStatusTipo::pqsNone;
  std::string endToEndId;
  std::string identificadorId;
  // Read and written under "sender" inside the status data.
  TPixPDVQrStatusSender sender;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVQrRefund : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrRefund(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override { refundId.clear(); }
  bool IsEmpty() const override { return refundId.empty(); }
  void Assign(const TPixPDVQrRefund& source) { refundId = source.refundId; }

  std::string refundId;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// An item of the summary: "expirou" belongs to expired QR codes only; the
// message, the ids and the sender to approved ones only.
class TPixPDVQrResumoItem : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrResumoItem(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVQrResumoItem& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  TPixPDVQrStatusTipo status = TPixPDVQrStatusTipo::pqsNone;
  std::string transacaoId;
  std::string transacaoTipo;
  // Set only for EXPIRED items.
  TDateTime expirou = 0;
  std::string mensagem;
  std::string endToEndId;
  std::string identificadorId;
  TPixPDVQrStatusSender sender;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Summary items are held in the "resumo" array inside the answer's data object.
class TPixPDVQrResumoItens : public TZOZuPIXSchemaList<TPixPDVQrResumoItem> {
 public:
  explicit TPixPDVQrResumoItens(std::string arrayName = "resumo") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TPixPDVQrResumo : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrResumo(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  // The summary passes every operation to its item list.
  void Clear() override { resumo.Clear(); }
  bool IsEmpty() const override { return resumo.IsEmpty(); }
  void Assign(const TPixPDVQrResumo& source) { resumo.Assign(source.resumo); }

  TPixPDVQrResumoItens resumo;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override { resumo.WriteToJSon(target); }
  void DoReadFromJSon(json::ObjectView source) override { resumo.ReadFromJSon(source); }
};

// The payment simulation's answer has no content of its own.
class TPixPDVQrSimulaPagar : public TZOZuPIXSchema {
 public:
  explicit TPixPDVQrSimulaPagar(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  // There is nothing to clear, so IsEmpty is always true.
  void Clear() override {}
  bool IsEmpty() const override { return true; }
  void Assign(const TPixPDVQrSimulaPagar&) {}

 protected:
  void DoWriteToJSon(json::ObjectRef) const override {}
  void DoReadFromJSon(json::ObjectView) override {}
};

class TPixPDVSaldo : public TZOZuPIXSchema {
 public:
  explicit TPixPDVSaldo(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVSaldo& source);

  // All three amounts are always written, zero included.
  Currency total, disponivel, bloqueado;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVRetirada : public TZOZuPIXSchema {
 public:
  explicit TPixPDVRetirada(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVRetirada& source);

  // These texts are handled through the RetiradaCampos table in the source, except in Assign,
  // which copies each one by name.
  std::string transacaoId, endToEndId, pspId, pspNome, agencia, conta, contaNome, contaTipo;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVExtratoItem : public TZOZuPIXSchema {
 public:
  explicit TPixPDVExtratoItem(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TPixPDVExtratoItem& source);
  // Copies only when the source is another statement item.
  void AssignSchema(const TZOZuPIXSchema& source) override;

  std::string transacaoId;
  std::string transacaoTipo;
  std::string descricao;
  // A date-time, unlike the charge's plain dates.
  TDateTime data = 0;
  Currency valor;
  std::string tipo;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TPixPDVExtratoItens : public TZOZuPIXSchemaList<TPixPDVExtratoItem> {
 public:
  // Statement items are held in the "extrato" array inside the answer's data object.
  explicit TPixPDVExtratoItens(std::string arrayName = "extrato") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TPixPDVExtrato : public TZOZuPIXSchema {
 public:
  explicit TPixPDVExtrato(std::string objectName = "data") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override { extrato.Clear(); }
  bool IsEmpty() const override { return extrato.IsEmpty(); }
  void Assign(const TPixPDVExtrato& source) { extrato.Assign(source.extrato); }

  TPixPDVExtratoItens extrato;

 protected:
  // Reading and writing go straight to the item list, which uses its own array key.
  void DoWriteToJSon(json::ObjectRef target) const override { extrato.WriteToJSon(target); }
  void DoReadFromJSon(json::ObjectView source) override { extrato.ReadFromJSon(source); }
};

}  // namespace norvex
