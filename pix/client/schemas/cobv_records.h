/*
 * Declares the request and response records of the due-date charge, each a TZOZuPIXSchema that
 * overrides Clear, IsEmpty, Assign and the protected JSON write and read hooks. The calendar keeps
 * every field protected in one base, and the requested and generated calendars publish different
 * subsets of it through using-declarations. The charge comes in four shapes: requested, revised
 * (adds a status), generated (adds receiver, full location, txId and revision) and complete (adds
 * the pix array). Requested and generated are siblings under TZOZuPIXCobBaseCopiaCola. The list
 * answer pairs the query parameters with an array of complete charges.
 */
#pragma once
// Records of the due-date charge (cobv): calendar with due date, fine,
// interest, rebate and discounts, the charge in its shapes and the list answer.
#include <string>
#include <string_view>

#include "pix/client/schemas/cob_records.h"

namespace norvex {

// Texts for showing a modality (given by its position) to the operator.
std::string DescricaoModalidadeValor(int position);
std::string DescricaoModalidadeJuros(int position);
std::string DescricaoModalidadeDesconto(int position);

class TZOZuPIXCobVSolicitada;

// Default JSON name is "calendario". Derived classes choose which protected accessors become
// public, so a requested calendar cannot set a creation date through its public interface.
class TZOZuPIXCalendarioCobVBase : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCalendarioCobVBase(std::string objectName = "calendario")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCalendarioCobVBase& source);

 protected:
  // The friendship lets that class call SetCriacao on its calendario even though
  // TZOZuPIXCalendarioCobVSolicitada does not publish it.
  friend class TZOZuPIXCobVSolicitada;  // fills the creation date from settings
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

  TDateTime criacao() const { return fcriacao; }
  void SetCriacao(TDateTime value);  // keeps the date part only
  TDateTime dataDeVencimento() const { return fdataDeVencimento; }
  void SetDataDeVencimento(TDateTime value);  // keeps the date part only

  int criacao_Bias = 0;
  int validadeAposVencimento = 0;  // days

 private:
  TDateTime fcriacao = 0;
  TDateTime fdataDeVencimento = 0;
};

// Publishes only the due date and the days of validity after it; the creation date and
// criacao_Bias stay protected.
class TZOZuPIXCalendarioCobVSolicitada : public TZOZuPIXCalendarioCobVBase {
 public:
  using TZOZuPIXCalendarioCobVBase::TZOZuPIXCalendarioCobVBase;
  using TZOZuPIXCalendarioCobVBase::dataDeVencimento;
  using TZOZuPIXCalendarioCobVBase::SetDataDeVencimento;
  using TZOZuPIXCalendarioCobVBase::validadeAposVencimento;
};

// Adds the creation date and criacao_Bias to what the requested calendar publishes.
class TZOZuPIXCalendarioCobVGerada : public TZOZuPIXCalendarioCobVSolicitada {
 public:
  using TZOZuPIXCalendarioCobVSolicitada::TZOZuPIXCalendarioCobVSolicitada;
  using TZOZuPIXCalendarioCobVBase::criacao;
  using TZOZuPIXCalendarioCobVBase::SetCriacao;
  using TZOZuPIXCalendarioCobVBase::criacao_Bias;
};

// A modality (sent as its position) and an amount or percentage.
template <typename Modalidade>
class TZOZuPIXModalidadeValorBase : public TZOZuPIXSchema {
 public:
  using TZOZuPIXSchema::TZOZuPIXSchema;
  void Clear() override {
    modalidade = Modalidade{};
    valorPerc = Currency();
  }
  // Both fields must be at their cleared values: a set modality with a zero amount, or a zero
  // modality with 1.50, each counts as not empty.
  bool IsEmpty() const override { return modalidade == Modalidade{} && valorPerc == Currency(); }
  void Assign(const TZOZuPIXModalidadeValorBase& source) {
    modalidade = source.modalidade;
    valorPerc = source.valorPerc;
  }

  // Value-initialized, which is the same value Clear restores and IsEmpty tests against.
  Modalidade modalidade{};
  Currency valorPerc;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Fine ("multa") or rebate ("abatimento").
class TZOZuPIXModalidadeValor : public TZOZuPIXModalidadeValorBase<TZOZuPIXValoresModalidade> {
 public:
  using TZOZuPIXModalidadeValorBase::TZOZuPIXModalidadeValorBase;
};

// Differs from TZOZuPIXModalidadeValor only in the modality type and the default object name;
// multa and abatimento get their names where TZOZuPIXCobVValor declares them.
class TZOZuPIXJuros : public TZOZuPIXModalidadeValorBase<TZOZuPIXJurosModalidade> {
 public:
  explicit TZOZuPIXJuros(std::string objectName = "juros")
      : TZOZuPIXModalidadeValorBase(std::move(objectName)) {}
};

class TZOZuPIXDescontoDataFixa : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXDescontoDataFixa(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  // Empty unless both the date and the amount are set.
  bool IsEmpty() const override { return fdata == 0 || valorPerc == Currency(); }
  void Assign(const TZOZuPIXDescontoDataFixa& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  TDateTime data() const { return fdata; }
  void SetData(TDateTime value);  // keeps the date part only
  Currency valorPerc;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  // Zero means no date, which IsEmpty treats as empty even when valorPerc is set.
  TDateTime fdata = 0;
};

// At most 3 elements.
class TZOZuPIXDescontosDataFixa : public TZOZuPIXSchemaList<TZOZuPIXDescontoDataFixa> {
 public:
  // Passes the limit of 3 and the text for reaching it to TZOZuPIXSchemaList; "descontoDataFixa"
  // is the JSON array name.
  explicit TZOZuPIXDescontosDataFixa(std::string arrayName = "descontoDataFixa")
      : TZOZuPIXSchemaList(std::move(arrayName), 3, "Limite de descontoDataFixa atingido (3)") {}
};

// Holds both payload shapes; which one applies depends on the modality's position, as the field
// comments below note.
class TZOZuPIXDesconto : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXDesconto(std::string objectName = "desconto") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXDesconto& source);

  TZOZuPIXDescontoModalidade modalidade = TZOZuPIXDescontoModalidade::pdmNenhum;
  Currency valorPerc;  // per-day modalities (position 3 and beyond)
  TZOZuPIXDescontosDataFixa descontosDataFixa;  // fixed-date modalities (1 and 2)

 protected:
  // Without a modality nothing is written, whatever the other fields hold.
  bool HasContentToWrite() const override;
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Groups the original amount with four sub-records, each written under its own object name.
class TZOZuPIXCobVValor : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCobVValor(std::string objectName = "valor") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobVValor& source);

  Currency original;
  // The name is passed here because both members share one type and must be told apart in JSON.
  TZOZuPIXModalidadeValor abatimento{"abatimento"};
  TZOZuPIXModalidadeValor multa{"multa"};
  TZOZuPIXJuros juros;
  TZOZuPIXDesconto desconto;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Requested charge made of calendar, debtor, location and value; this class sets the calendar's
// creation date through the calendar's friendship.
class TZOZuPIXCobVSolicitada : public TZOZuPIXCobBaseCopiaCola {
 public:
  explicit TZOZuPIXCobVSolicitada(std::string objectName = {})
      : TZOZuPIXCobBaseCopiaCola(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobVSolicitada& source);
  // Section "CobVSolicitada".
  bool LoadFromIni(std::string_view ini) override;

  TZOZuPIXCalendarioCobVSolicitada calendario;
  TZOZuPIXDadosDevedor devedor;
  TZOZuPIXLocationCobSolicitada loc;
  TZOZuPIXCobVValor valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
  // Reads one section from an already opened IniFile; the section name is passed in rather than
  // fixed.
  void LoadSectionFromIni(const IniFile& file, std::string_view section);
};

// Adds only the charge status, which starts at stcNENHUM; its INI section differs from the
// requested charge's.
class TZOZuPIXCobVRevisada : public TZOZuPIXCobVSolicitada {
 public:
  using TZOZuPIXCobVSolicitada::TZOZuPIXCobVSolicitada;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobVRevisada& source);
  // Section "CobVRevisada".
  bool LoadFromIni(std::string_view ini) override;

  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcNENHUM;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Derives from TZOZuPIXCobBaseCopiaCola rather than from the requested charge, so its Assign
// accepts only generated charges and its calendar publishes the creation date.
class TZOZuPIXCobVGerada : public TZOZuPIXCobBaseCopiaCola {
 public:
  explicit TZOZuPIXCobVGerada(std::string objectName = {}) : TZOZuPIXCobBaseCopiaCola(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobVGerada& source);

  TZOZuPIXCalendarioCobVGerada calendario;
  TZOZuPIXDadosDevedor devedor;
  TZOZuPIXDadosRecebedor recebedor;
  TZOZuPIXLocationCompleta loc;
  TZOZuPIXCobVValor valor;
  const std::string& txId() const { return ftxId; }
  // Trimmed; 26 to 35 letters or digits when IsBacen.
  void SetTxId(std::string_view value);
  int revisao() const { return frevisao; }
  void SetRevisao(int value);  // a negative value stores 0
  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcNENHUM;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string ftxId;
  int frevisao = 0;
};

// Adds the pix array to the generated charge and overrides the generic AssignSchema besides the
// typed Assign.
class TZOZuPIXCobVCompleta : public TZOZuPIXCobVGerada {
 public:
  using TZOZuPIXCobVGerada::TZOZuPIXCobVGerada;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobVCompleta& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  TZOZuPIXArray pix;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// No limit is passed, unlike the fixed-date discount list; the JSON array name is "cobs".
class TZOZuPIXCobVCompletaArray : public TZOZuPIXSchemaList<TZOZuPIXCobVCompleta> {
 public:
  explicit TZOZuPIXCobVCompletaArray(std::string arrayName = "cobs")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TZOZuPIXCobsVConsultadas : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCobsVConsultadas(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override { return parametros.IsEmpty() && cobs.IsEmpty(); }
  void Assign(const TZOZuPIXCobsVConsultadas& source);

  TZOZuPIXParametrosConsultaCob parametros;
  TZOZuPIXCobVCompletaArray cobs;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

}  // namespace norvex
