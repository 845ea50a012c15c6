#pragma once
// Records of the received Pix, refunds, problem answers, paging and the Pix list.
#include <string>
#include <string_view>

#include "pix/client/schemas/pix_enums.h"
#include "pix/client/schemas/pix_schema.h"
#include "platform/time/currency.h"
#include "platform/time/datetime.h"

namespace norvex {

// Withdrawal ("saque") or change ("troco") part of a value. Written only
// while an agent modality is set.
class TZOZuPIXSaqueTroco : public TZOZuPIXSchema {
 public:
  TZOZuPIXSaqueTroco(std::string objectName, std::string providerKey);
  void Clear() override;
  bool IsEmpty() const override { return modalidadeAgente == TZOZuPIXModalidadeAgente::maNENHUM; }
  void Assign(const TZOZuPIXSaqueTroco& source);

  Currency valor;  // -1 when cleared; written when zero or greater
  bool modalidadeAlteracao = false;
  TZOZuPIXModalidadeAgente modalidadeAgente = TZOZuPIXModalidadeAgente::maNENHUM;
  int prestadorDoServicoDeSaque() const { return fprestadorDoServicoDeSaque; }
  // ISPB of the provider; -1 leaves it out.
  void SetPrestadorDoServicoDeSaque(int ispb);

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string fProviderKey;
  int fprestadorDoServicoDeSaque = -1;
};

class TZOZuPIXValor : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXValor(std::string objectName) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override { valor = Currency(); }
  bool IsEmpty() const override { return valor == Currency(); }
  void Assign(const TZOZuPIXValor& source) { valor = source.valor; }

  Currency valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TZOZuPIXComponentesValor : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXComponentesValor(std::string objectName = "componentesValor");
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXComponentesValor& source);

  TZOZuPIXValor original{"original"};
  TZOZuPIXSaqueTroco saque{"saque", "prestadorDeServicoDeSaque"};
  TZOZuPIXSaqueTroco troco{"troco", "prestadorDeServicoDeSaque"};
  TZOZuPIXValor juros{"juros"};
  TZOZuPIXValor multa{"multa"};
  TZOZuPIXValor abatimento{"abatimento"};
  TZOZuPIXValor desconto{"desconto"};

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TZOZuPIXHorario : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXHorario(std::string objectName = "horario") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXHorario& source);

  TDateTime solicitacao = 0;
  int solicitacao_Bias = 0;
  TDateTime liquidacao = 0;
  int liquidacao_Bias = 0;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// A refund as requested.
class TZOZuPIXDevolucaoSolicitada : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXDevolucaoSolicitada(std::string objectName = {})
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXDevolucaoSolicitada& source);
  // Section "DevolucaoSolicitada" of INI content or of an INI file; always false.
  bool LoadFromIni(std::string_view ini);

  Currency valor;
  TZOZuPIXNaturezaDevolucao natureza = TZOZuPIXNaturezaDevolucao::ndNENHUMA;
  const std::string& descricao() const { return fdescricao; }
  void SetDescricao(std::string_view value);  // cut to 140 characters

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string fdescricao;
};

class TZOZuPIXDevolucao : public TZOZuPIXDevolucaoSolicitada {
 public:
  explicit TZOZuPIXDevolucao(std::string objectName = {})
      : TZOZuPIXDevolucaoSolicitada(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXDevolucao& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  const std::string& id() const { return fid; }
  void SetId(std::string_view value);  // trimmed; 1 to 35 letters or digits when IsBacen
  std::string rtrId;
  TZOZuPIXHorario horario;
  TZOZuPIXStatusDevolucao status = TZOZuPIXStatusDevolucao::stdNENHUM;
  const std::string& motivo() const { return fmotivo; }
  void SetMotivo(std::string_view value);  // cut to 140 characters

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string fid;
  std::string fmotivo;
};

class TZOZuPIXDevolucoes : public TZOZuPIXSchemaList<TZOZuPIXDevolucao> {
 public:
  explicit TZOZuPIXDevolucoes(std::string arrayName = "devolucoes")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// A received Pix.
class TZOZuPIX : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIX(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIX& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  const std::string& endToEndId() const { return fendToEndId; }
  // Checked by ConferirEndToEndId when IsBacen; stored as given.
  void SetEndToEndId(std::string_view value);
  const std::string& txid() const { return ftxid; }
  // "***" clears it; otherwise trimmed, 26 to 35 letters or digits when IsBacen.
  void SetTxid(std::string_view value);
  Currency valor;
  TZOZuPIXComponentesValor componentesValor;
  const std::string& chave() const { return fchave; }
  // Must be a Pix key (or empty); stored as given.
  void SetChave(std::string_view value);
  TDateTime horario = 0;
  int horario_Bias = 0;
  const std::string& infoPagador() const { return finfoPagador; }
  void SetInfoPagador(std::string_view value);  // cut to 140 characters
  TZOZuPIXDevolucoes devolucoes;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string fendToEndId;
  std::string ftxid;
  std::string fchave;
  std::string finfoPagador;
};

class TZOZuPIXArray : public TZOZuPIXSchemaList<TZOZuPIX> {
 public:
  explicit TZOZuPIXArray(std::string arrayName = "pix") : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

class TZOZuPIXViolacao : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXViolacao(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override { return razao.empty() && propriedade.empty() && valor.empty(); }
  void Assign(const TZOZuPIXViolacao& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  std::string razao;
  std::string propriedade;
  std::string valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TZOZuPIXViolacoes : public TZOZuPIXSchemaList<TZOZuPIXViolacao> {
 public:
  explicit TZOZuPIXViolacoes(std::string arrayName = "violacoes")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// An error answer (RFC 7807 problem).
class TZOZuPIXProblema : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXProblema(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXProblema& source);

  std::string type_uri;
  std::string title;
  int status = 0;
  std::string detail;
  std::string correlationId;
  TZOZuPIXViolacoes violacoes;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

class TZOZuPIXPaginacao : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXPaginacao(std::string objectName = "paginacao") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXPaginacao& source);

  int itensPorPagina = 0;
  int paginaAtual = 0;
  int quantidadeDePaginas = 0;
  int quantidadeTotalDeItens = 0;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Document and period filters shared by the query parameters of the lists.
class TZOZuPIXParametrosConsultaBase : public TZOZuPIXSchema {
 public:
  using TZOZuPIXSchema::TZOZuPIXSchema;

  TDateTime inicio = 0;
  TDateTime fim = 0;
  const std::string& cpf() const { return fcpf; }
  // Digits only; when any remain they must be a valid CPF.
  void SetCpf(std::string_view value);
  const std::string& cnpj() const { return fcnpj; }
  // Digits and capital letters only (the alphanumeric CNPJ); when any remain
  // they must be a valid CNPJ.
  void SetCnpj(std::string_view value);
  TZOZuPIXPaginacao paginacao;

 protected:
  void ClearBase();
  void AssignBase(const TZOZuPIXParametrosConsultaBase& source);
  // "inicio" and "fim": the date-time as it is, ending in Z; "" when zero or less.
  static void AddPeriodDate(json::ObjectRef target, std::string_view key, TDateTime value);
  static TDateTime ReadPeriodDate(json::ObjectView source, std::string_view key);

  std::string fcpf;
  std::string fcnpj;
};

class TZOZuPIXParametrosConsultaPix : public TZOZuPIXParametrosConsultaBase {
 public:
  explicit TZOZuPIXParametrosConsultaPix(std::string objectName = "parametros")
      : TZOZuPIXParametrosConsultaBase(std::move(objectName)) {}
  void Clear() override;
  void Assign(const TZOZuPIXParametrosConsultaPix& source);

  const std::string& txid() const { return ftxid; }
  void SetTxid(std::string_view value);  // trimmed; 1 to 35 letters or digits when IsBacen
  bool txIdPresente = false;
  bool devolucaoPresente = false;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string ftxid;
};

// Answer of the Pix list.
class TZOZuPIXConsultados : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXConsultados(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  void Assign(const TZOZuPIXConsultados& source);

  TZOZuPIXParametrosConsultaPix parametros;
  TZOZuPIXArray pix;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

namespace pixschema {
// Setter check: raises EZOZuPixException with the message when it is not empty.
void Raise(const std::string& message);
}  // namespace pixschema

}  // namespace norvex
