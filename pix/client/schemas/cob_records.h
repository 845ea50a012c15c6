/*
 * Declares the immediate-charge records as subclasses of TZOZuPIXSchema, each overriding Clear,
 * IsEmpty, Assign and the protected DoWriteToJSon/DoReadFromJSon pair. Shared storage lives in
 * protected base classes for the calendar, the debtor/receiver and the location. Each shape
 * re-exposes only the members it uses through using-declarations, so one set of fields and JSON
 * code serves several shapes. The charge shapes nest by inheritance: the requested charge extends
 * the common base and the revised charge extends the requested one. The generated charge extends
 * the base with the copy-and-paste text, and the complete charge adds the Pix list.
 * TZOZuPIXCobsConsultadas pairs the query parameters with a list of complete charges.
 */
#pragma once
// Records of the immediate charge (cob): calendar, debtor and receiver,
// location, additional information, value with withdrawal, the charge in its
// four shapes and the answer of the charge list.
#include <cstdint>
#include <string>
#include <string_view>

#include "pix/client/schemas/pix_records.h"

namespace norvex {

// Only declared here: IniFile is used solely through const references in the INI loaders, so this
// header does not need its full definition.
class IniFile;

// Calendar storage shared by the charge shapes; its fields are protected, and each subclass below
// chooses with using-declarations which of them callers may touch.
class TZOZuPIXCalendarioCobBase : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCalendarioCobBase(std::string objectName = "calendario")
      : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCalendarioCobBase& source);

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

  // The time zone bias is kept as a separate int next to each TDateTime, so any code that copies
  // or resets a time must handle its bias as well.
  TDateTime criacao = 0;
  int criacao_Bias = 0;
  TDateTime apresentacao = 0;
  int apresentacao_Bias = 0;
  int expiracao = 0;  // seconds
};

// Requested shape: of the calendar fields only the expiration is public, so a caller building a
// request cannot set the creation or presentation time.
class TZOZuPIXCalendarioCobSolicitada : public TZOZuPIXCalendarioCobBase {
 public:
  using TZOZuPIXCalendarioCobBase::TZOZuPIXCalendarioCobBase;
  using TZOZuPIXCalendarioCobBase::expiracao;
};

// Generated shape: adds the creation time and its bias to the expiration; apresentacao is exposed
// by neither of the two shapes.
class TZOZuPIXCalendarioCobGerada : public TZOZuPIXCalendarioCobBase {
 public:
  using TZOZuPIXCalendarioCobBase::TZOZuPIXCalendarioCobBase;
  using TZOZuPIXCalendarioCobBase::criacao;
  using TZOZuPIXCalendarioCobBase::criacao_Bias;
  using TZOZuPIXCalendarioCobBase::expiracao;
};

// Debtor and receiver data: all of them read and write the same nine keys.
class TZOZuPIXDevedorRecebedorBase : public TZOZuPIXSchema {
 public:
  using TZOZuPIXSchema::TZOZuPIXSchema;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXDevedorRecebedorBase& source);

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

  const std::string& cnpj() const { return fcnpj; }
  // Digits and capital letters only; when any remain, a valid CNPJ.
  void SetCnpj(std::string_view value);
  const std::string& cpf() const { return fcpf; }
  void SetCpf(std::string_view value);  // digits only; when any remain, a valid CPF
  const std::string& nome() const { return fnome; }
  void SetNome(std::string_view value);  // cut to 200 characters
  const std::string& nomeFantasia() const { return fnomeFantasia; }
  void SetNomeFantasia(std::string_view value);
  const std::string& email() const { return femail; }
  void SetEmail(std::string_view value);  // trimmed; when not empty, a valid address
  const std::string& logradouro() const { return flogradouro; }
  void SetLogradouro(std::string_view value);
  const std::string& cidade() const { return fcidade; }
  void SetCidade(std::string_view value);
  const std::string& cep() const { return fcep; }
  // Digits only; when not empty, padded on the left with "0" or cut to 8.
  void SetCep(std::string_view value);
  const std::string& uf() const { return fuf; }
  void SetUf(std::string_view value);  // trimmed, upper case; when not empty, a state code

  // Single storage for every debtor and receiver variant; the setters above apply the checks noted
  // beside them, so code that assigns these fields directly bypasses those checks.
  std::string fcnpj, fcpf, fnome, fnomeFantasia, femail, flogradouro, fcidade, fcep, fuf;
};

// Plain debtor: exposes only the identity trio of CNPJ, CPF and name.
class TZOZuPIXDevedor : public TZOZuPIXDevedorRecebedorBase {
 public:
  explicit TZOZuPIXDevedor(std::string objectName = "devedor")
      : TZOZuPIXDevedorRecebedorBase(std::move(objectName)) {}
  using TZOZuPIXDevedorRecebedorBase::cnpj;
  using TZOZuPIXDevedorRecebedorBase::SetCnpj;
  using TZOZuPIXDevedorRecebedorBase::cpf;
  using TZOZuPIXDevedorRecebedorBase::SetCpf;
  using TZOZuPIXDevedorRecebedorBase::nome;
  using TZOZuPIXDevedorRecebedorBase::SetNome;
};

// Inherits TZOZuPIXDevedor's constructor, so its default object name is also "devedor"; it adds
// e-mail and the address fields.
class TZOZuPIXDadosDevedor : public TZOZuPIXDevedor {
 public:
  using TZOZuPIXDevedor::TZOZuPIXDevedor;
  using TZOZuPIXDevedorRecebedorBase::email;
  using TZOZuPIXDevedorRecebedorBase::SetEmail;
  using TZOZuPIXDevedorRecebedorBase::logradouro;
  using TZOZuPIXDevedorRecebedorBase::SetLogradouro;
  using TZOZuPIXDevedorRecebedorBase::cidade;
  using TZOZuPIXDevedorRecebedorBase::SetCidade;
  using TZOZuPIXDevedorRecebedorBase::uf;
  using TZOZuPIXDevedorRecebedorBase::SetUf;
  using TZOZuPIXDevedorRecebedorBase::cep;
  using TZOZuPIXDevedorRecebedorBase::SetCep;
};

// Derives from TZOZuPIXDevedor, so it keeps CNPJ, CPF and name, changes the default object name to
// "recebedor" and adds trade name and address; unlike TZOZuPIXDadosDevedor it does not expose
// e-mail.
class TZOZuPIXDadosRecebedor : public TZOZuPIXDevedor {
 public:
  explicit TZOZuPIXDadosRecebedor(std::string objectName = "recebedor")
      : TZOZuPIXDevedor(std::move(objectName)) {}
  using TZOZuPIXDevedorRecebedorBase::nomeFantasia;
  using TZOZuPIXDevedorRecebedorBase::SetNomeFantasia;
  using TZOZuPIXDevedorRecebedorBase::logradouro;
  using TZOZuPIXDevedorRecebedorBase::SetLogradouro;
  using TZOZuPIXDevedorRecebedorBase::cidade;
  using TZOZuPIXDevedorRecebedorBase::SetCidade;
  using TZOZuPIXDevedorRecebedorBase::uf;
  using TZOZuPIXDevedorRecebedorBase::SetUf;
  using TZOZuPIXDevedorRecebedorBase::cep;
  using TZOZuPIXDevedorRecebedorBase::SetCep;
};

// Location storage; the subclasses expose id, charge type and location text, while the creation
// time and txid are only readable through TZOZuPIXLocationCompleta's accessors.
class TZOZuPIXLocationBase : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXLocationBase(std::string objectName = "loc") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXLocationBase& source);

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

  std::int64_t id = 0;
  TZOZuPIXTipoCobranca tipoCob = TZOZuPIXTipoCobranca::tcoNenhuma;
  TDateTime fcriacao = 0;
  int fcriacao_Bias = 0;
  std::string ftxId;
  std::string location;
};

// Shape used inside a requested charge: only the id and the charge type can be set.
class TZOZuPIXLocationCobSolicitada : public TZOZuPIXLocationBase {
 public:
  using TZOZuPIXLocationBase::TZOZuPIXLocationBase;
  using TZOZuPIXLocationBase::id;
  using TZOZuPIXLocationBase::tipoCob;
};

// Full shape: id, type and location text are public fields, the txid has a setter, and the
// creation time and its bias are read-only.
class TZOZuPIXLocationCompleta : public TZOZuPIXLocationBase {
 public:
  using TZOZuPIXLocationBase::TZOZuPIXLocationBase;
  using TZOZuPIXLocationBase::id;
  using TZOZuPIXLocationBase::tipoCob;
  using TZOZuPIXLocationBase::location;
  const std::string& txId() const { return ftxId; }
  // Trimmed; 26 to 35 letters or digits when IsBacen.
  void SetTxId(std::string_view value);
  TDateTime criacao() const { return fcriacao; }
  int criacao_Bias() const { return fcriacao_Bias; }
};

// One name/value pair of additional information; its default object name is empty. AssignSchema is
// overridden, so a copy can also be made through a plain TZOZuPIXSchema reference.
class TZOZuPIXInfoAdicional : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXInfoAdicional(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  // Empty only when both name and value are empty; one filled field is enough to count as content.
  bool IsEmpty() const override { return fnome.empty() && fvalor.empty(); }
  void Assign(const TZOZuPIXInfoAdicional& source);
  void AssignSchema(const TZOZuPIXSchema& source) override;

  const std::string& nome() const { return fnome; }
  void SetNome(std::string_view value);  // trimmed, cut to 50 characters
  const std::string& valor() const { return fvalor; }
  void SetValor(std::string_view value);  // cut to 200 characters

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string fnome;
  std::string fvalor;
};

// At most 50 elements.
class TZOZuPIXInfoAdicionalArray : public TZOZuPIXSchemaList<TZOZuPIXInfoAdicional> {
 public:
  // Passes the cap of 50, and the message used when it is reached, to TZOZuPIXSchemaList.
  explicit TZOZuPIXInfoAdicionalArray(std::string arrayName = "infoAdicionais")
      : TZOZuPIXSchemaList(std::move(arrayName), 50, "Limite de infoAdicionais atingido (50)") {}
  // First element whose name matches without regard to case, or null.
  const TZOZuPIXInfoAdicional* Find(std::string_view nome) const;
};

// Withdrawal ("saque") or change ("troco"); only one of them is written.
class TZOZuPIXRetirada : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXRetirada(std::string objectName = "retirada") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  // Empty only when both parts are empty.
  bool IsEmpty() const override { return saque.IsEmpty() && troco.IsEmpty(); }
  void Assign(const TZOZuPIXRetirada& source);

  // Both parts are the same type and take the same second key, so one provider key name serves
  // whichever part is in use.
  TZOZuPIXSaqueTroco saque{"saque", "prestadorDoServicoDeSaque"};
  TZOZuPIXSaqueTroco troco{"troco", "prestadorDoServicoDeSaque"};

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Value of an immediate charge: the original amount, the modalidadeAlteracao flag and the
// withdrawal/change part.
class TZOZuPIXCobValor : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCobValor(std::string objectName = "valor") : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  // The flag alone does not count.
  bool IsEmpty() const override { return original == Currency() && retirada.IsEmpty(); }
  void Assign(const TZOZuPIXCobValor& source);

  // A default-constructed Currency is the empty amount that IsEmpty compares against.
  Currency original;
  bool modalidadeAlteracao = false;
  TZOZuPIXRetirada retirada;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// What every charge has: the receiver's key, the request to the payer and the additional information.
class TZOZuPIXCobBase : public TZOZuPIXSchema {
 public:
  using TZOZuPIXSchema::TZOZuPIXSchema;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobBase& source);
  // Fills the record from INI content or an INI file; always returns false.
  virtual bool LoadFromIni(std::string_view ini);

  const std::string& chave() const { return fchave; }
  // Must be a Pix key (or empty); stored as given.
  void SetChave(std::string_view value);
  const std::string& solicitacaoPagador() const { return fsolicitacaoPagador; }
  void SetSolicitacaoPagador(std::string_view value);  // cut to 140 characters
  // Public, and capped at 50 entries by its own type.
  TZOZuPIXInfoAdicionalArray infoAdicionais;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
  // Reads the sections "infoAdicionais001", "infoAdicionais002", ... in order.
  void LoadInfoAdicionaisFromIni(const IniFile& file);

  std::string fchave;
  std::string fsolicitacaoPagador;
};

// Requested charge: adds a calendar with the expiration only, a plain debtor, a location with id
// and type, and the value; it has no copy-and-paste text, txid or status.
class TZOZuPIXCobSolicitada : public TZOZuPIXCobBase {
 public:
  explicit TZOZuPIXCobSolicitada(std::string objectName = {}) : TZOZuPIXCobBase(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobSolicitada& source);
  // Section "CobSolicitada".
  bool LoadFromIni(std::string_view ini) override;

  TZOZuPIXCalendarioCobSolicitada calendario;
  TZOZuPIXDevedor devedor;
  TZOZuPIXLocationCobSolicitada loc;
  TZOZuPIXCobValor valor;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
  // It is protected and takes the section name, so TZOZuPIXCobRevisada can load the same keys from
  // its own section.
  void LoadSectionFromIni(const IniFile& file, std::string_view section);
};

class TZOZuPIXCobRevisada : public TZOZuPIXCobSolicitada {
 public:
  using TZOZuPIXCobSolicitada::TZOZuPIXCobSolicitada;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobRevisada& source);
  // Section "CobRevisada".
  bool LoadFromIni(std::string_view ini) override;

  // stcNENHUM is the default before any status is set.
  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcNENHUM;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Common base plus the copy-and-paste text; the generated and complete charges build on it, while
// the requested charge does not.
class TZOZuPIXCobBaseCopiaCola : public TZOZuPIXCobBase {
 public:
  using TZOZuPIXCobBase::TZOZuPIXCobBase;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobBaseCopiaCola& source);

  std::string pixCopiaECola;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Generated charge: it does not derive from TZOZuPIXCobSolicitada, so it repeats calendar, debtor,
// location and value, using the richer calendar and location shapes. It also adds txid, revision,
// location text and status.
class TZOZuPIXCobGerada : public TZOZuPIXCobBaseCopiaCola {
 public:
  explicit TZOZuPIXCobGerada(std::string objectName = {}) : TZOZuPIXCobBaseCopiaCola(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobGerada& source);

  TZOZuPIXCalendarioCobGerada calendario;
  TZOZuPIXDevedor devedor;
  TZOZuPIXLocationCompleta loc;
  TZOZuPIXCobValor valor;
  const std::string& txId() const { return ftxId; }
  // Trimmed; 26 to 35 letters or digits when IsBacen.
  void SetTxId(std::string_view value);
  int revisao() const { return frevisao; }
  void SetRevisao(int value);  // a negative value stores 0
  // A string of its own, separate from loc.location.
  std::string location;
  TZOZuPIXStatusCobranca status = TZOZuPIXStatusCobranca::stcNENHUM;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;

 private:
  std::string ftxId;
  int frevisao = 0;
};

// Complete charge: the generated charge plus the list of Pix records held in pix.
class TZOZuPIXCobCompleta : public TZOZuPIXCobGerada {
 public:
  using TZOZuPIXCobGerada::TZOZuPIXCobGerada;
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXCobCompleta& source);
  // Overridden so a complete charge can be copied through a TZOZuPIXSchema reference.
  void AssignSchema(const TZOZuPIXSchema& source) override;

  TZOZuPIXArray pix;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Unlike TZOZuPIXInfoAdicionalArray, it passes no cap or message, leaving the list base's
// defaults.
class TZOZuPIXCobCompletaArray : public TZOZuPIXSchemaList<TZOZuPIXCobCompleta> {
 public:
  explicit TZOZuPIXCobCompletaArray(std::string arrayName = "cobs")
      : TZOZuPIXSchemaList(std::move(arrayName)) {}
};

// Query parameters of the charge list: the common base plus a flag for whether a location is
// present and a status filter text.
class TZOZuPIXParametrosConsultaCob : public TZOZuPIXParametrosConsultaBase {
 public:
  explicit TZOZuPIXParametrosConsultaCob(std::string objectName = "parametros")
      : TZOZuPIXParametrosConsultaBase(std::move(objectName)) {}
  void Clear() override;
  bool IsEmpty() const override;
  void Assign(const TZOZuPIXParametrosConsultaCob& source);

  bool locationPresente = false;
  std::string status;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

// Answer of the charge list.
class TZOZuPIXCobsConsultadas : public TZOZuPIXSchema {
 public:
  explicit TZOZuPIXCobsConsultadas(std::string objectName = {}) : TZOZuPIXSchema(std::move(objectName)) {}
  void Clear() override;
  // Empty only when both the parameters and the list are empty.
  bool IsEmpty() const override { return parametros.IsEmpty() && cobs.IsEmpty(); }
  void Assign(const TZOZuPIXCobsConsultadas& source);

  TZOZuPIXParametrosConsultaCob parametros;
  TZOZuPIXCobCompletaArray cobs;

 protected:
  void DoWriteToJSon(json::ObjectRef target) const override;
  void DoReadFromJSon(json::ObjectView source) override;
};

}  // namespace norvex
