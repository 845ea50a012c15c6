/*
 * Holds the PIX charge records and their parts (calendar, debtor/receiver, location, extra info,
 * withdrawal, value), plus charge query parameters and results, with their JSON and ini mapping.
 * Every type has `Clear`, `Assign` and paired `DoWriteToJSon`/`DoReadFromJSon`, and most also have
 * `IsEmpty`; a derived record runs its base's version and then handles its own fields. Setters
 * trim, cut or pad text and pass validation results to `Raise`, but JSON reads assign fields
 * directly without those setters. Writers mostly leave out zero or empty fields, so a cleared
 * record adds little or nothing.
 */
#include "pix/client/schemas/cob_records.h"

#include <cstdio>

#include "pix/client/schemas/ini_source.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/validators/validators.h"

namespace norvex {

using namespace pixformat;
using pixschema::Raise;

// ---- TZOZuPIXCalendarioCobBase

void TZOZuPIXCalendarioCobBase::Clear() {
  // Biases are reset together with their dates, so a leftover offset cannot attach to a later
  // date.
  criacao = apresentacao = 0;
  criacao_Bias = apresentacao_Bias = 0;
  expiracao = 0;
}

bool TZOZuPIXCalendarioCobBase::IsEmpty() const {
  return criacao == 0 && criacao_Bias == 0 && apresentacao == 0 && apresentacao_Bias == 0 &&
         expiracao == 0;
}

void TZOZuPIXCalendarioCobBase::Assign(const TZOZuPIXCalendarioCobBase& source) {
  criacao = source.criacao;
  criacao_Bias = source.criacao_Bias;
  apresentacao = source.apresentacao;
  apresentacao_Bias = source.apresentacao_Bias;
  expiracao = source.expiracao;
}

// A zero date or a zero expiracao is left out, and each date is written together with its own zone
// bias.
void TZOZuPIXCalendarioCobBase::DoWriteToJSon(json::ObjectRef target) const {
  if (criacao != 0) AddDateTimeWithZone(target, "criacao", criacao, criacao_Bias);
  if (apresentacao != 0) AddDateTimeWithZone(target, "apresentacao", apresentacao, apresentacao_Bias);
  if (expiracao != 0) target.AddInteger("expiracao", expiracao);
}

void TZOZuPIXCalendarioCobBase::DoReadFromJSon(json::ObjectView source) {
  ReadDateTimeWithZone(source, "criacao", criacao, criacao_Bias);
  ReadDateTimeWithZone(source, "apresentacao", apresentacao, apresentacao_Bias);
  expiracao = source.GetInteger("expiracao");
}

// ---- TZOZuPIXDevedorRecebedorBase

void TZOZuPIXDevedorRecebedorBase::Clear() {
  // Clears all nine text fields through pointers in a single loop.
  for (std::string* field : {&fcnpj, &fcpf, &fnome, &fnomeFantasia, &femail, &flogradouro, &fcidade, &fcep, &fuf})
    field->clear();
}

bool TZOZuPIXDevedorRecebedorBase::IsEmpty() const {
  return fcnpj.empty() && fcpf.empty() && fnome.empty() && fnomeFantasia.empty() && femail.empty() &&
         flogradouro.empty() && fcidade.empty() && fcep.empty() && fuf.empty();
}

void TZOZuPIXDevedorRecebedorBase::Assign(const TZOZuPIXDevedorRecebedorBase& source) {
  fcnpj = source.fcnpj;
  fcpf = source.fcpf;
  fnome = source.fnome;
  fnomeFantasia = source.fnomeFantasia;
  femail = source.femail;
  flogradouro = source.flogradouro;
  fcidade = source.fcidade;
  fcep = source.fcep;
  fuf = source.fuf;
}

// Empty fields are omitted rather than written as empty strings.
void TZOZuPIXDevedorRecebedorBase::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "cnpj", fcnpj);
  AddTextIfNotEmpty(target, "cpf", fcpf);
  AddTextIfNotEmpty(target, "nome", fnome);
  AddTextIfNotEmpty(target, "nomeFantasia", fnomeFantasia);
  AddTextIfNotEmpty(target, "email", femail);
  AddTextIfNotEmpty(target, "logradouro", flogradouro);
  AddTextIfNotEmpty(target, "cidade", fcidade);
  AddTextIfNotEmpty(target, "cep", fcep);
  AddTextIfNotEmpty(target, "uf", fuf);
}

// Values go straight into the fields, skipping the setters' trimming, padding and validation.
void TZOZuPIXDevedorRecebedorBase::DoReadFromJSon(json::ObjectView source) {
  fcnpj = source.GetString("cnpj");
  fcpf = source.GetString("cpf");
  fnome = source.GetString("nome");
  fnomeFantasia = source.GetString("nomeFantasia");
  femail = source.GetString("email");
  flogradouro = source.GetString("logradouro");
  fcidade = source.GetString("cidade");
  fcep = source.GetString("cep");
  fuf = source.GetString("uf");
}

// Keeps only the characters `CnpjCharacters` allows; empty input clears the field without
// validation, and otherwise the validation result goes to `Raise` before the field is stored.
void TZOZuPIXDevedorRecebedorBase::SetCnpj(std::string_view value) {
  std::string cnpj = pixtext::CnpjCharacters(value);
  if (!cnpj.empty()) Raise(ValidarCNPJ(cnpj));
  fcnpj = std::move(cnpj);
}

void TZOZuPIXDevedorRecebedorBase::SetCpf(std::string_view value) {
  // Formatting is stripped before validation, e.g. "123.456.789-09" is checked and stored as
  // "12345678909".
  std::string digits = pixtext::OnlyDigits(value);
  if (!digits.empty()) Raise(ValidarCPF(digits));
  fcpf = std::move(digits);
}

// Names longer than 200 characters are cut, not rejected.
void TZOZuPIXDevedorRecebedorBase::SetNome(std::string_view value) { fnome = pixtext::CutChars(value, 200); }

void TZOZuPIXDevedorRecebedorBase::SetNomeFantasia(std::string_view value) {
  fnomeFantasia = pixtext::CutChars(value, 200);
}

void TZOZuPIXDevedorRecebedorBase::SetEmail(std::string_view value) {
  // Trimmed before validation, so surrounding spaces alone cannot make an address fail.
  std::string email = pixtext::Trim(value);
  if (!email.empty()) Raise(ValidarEmail(email));
  femail = std::move(email);
}

void TZOZuPIXDevedorRecebedorBase::SetLogradouro(std::string_view value) {
  flogradouro = pixtext::CutChars(value, 200);
}

void TZOZuPIXDevedorRecebedorBase::SetCidade(std::string_view value) { fcidade = pixtext::CutChars(value, 200); }

// Always eight digits or empty: "1234-5" becomes "00012345" by left zero-padding, and "123456789"
// is cut to "12345678".
void TZOZuPIXDevedorRecebedorBase::SetCep(std::string_view value) {
  std::string digits = pixtext::OnlyDigits(value);
  if (digits.size() > 8) digits.resize(8);
  if (!digits.empty() && digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  fcep = std::move(digits);
}

void TZOZuPIXDevedorRecebedorBase::SetUf(std::string_view value) {
  // " sp " is trimmed and upper-cased to "SP" before validation.
  std::string uf = pixtext::UpperAscii(pixtext::TrimView(value));
  if (!uf.empty()) Raise(ValidarUF(uf));
  fuf = std::move(uf);
}

// ---- TZOZuPIXLocationBase

void TZOZuPIXLocationBase::Clear() {
  id = 0;
  tipoCob = TZOZuPIXTipoCobranca::tcoNenhuma;
  fcriacao = 0;
  fcriacao_Bias = 0;
  ftxId.clear();
  location.clear();
}

bool TZOZuPIXLocationBase::IsEmpty() const {
  return id == 0 && tipoCob == TZOZuPIXTipoCobranca::tcoNenhuma && fcriacao == 0 && fcriacao_Bias == 0 &&
         ftxId.empty() && location.empty();
}

void TZOZuPIXLocationBase::Assign(const TZOZuPIXLocationBase& source) {
  id = source.id;
  tipoCob = source.tipoCob;
  fcriacao = source.fcriacao;
  fcriacao_Bias = source.fcriacao_Bias;
  ftxId = source.ftxId;
  location = source.location;
}

// Zero id, empty type text, a creation date that is not positive, and an empty txid or location
// are all left out.
void TZOZuPIXLocationBase::DoWriteToJSon(json::ObjectRef target) const {
  if (id != 0) target.AddInteger("id", id);
  AddTextIfNotEmpty(target, "tipoCob", EnumToText(tipoCob));
  if (fcriacao > 0) AddDateTimeWithZone(target, "criacao", fcriacao, fcriacao_Bias);
  AddTextIfNotEmpty(target, "txid", ftxId);
  AddTextIfNotEmpty(target, "location", location);
}

void TZOZuPIXLocationBase::DoReadFromJSon(json::ObjectView source) {
  id = source.GetInt64("id");
  tipoCob = TextToEnum<TZOZuPIXTipoCobranca>(source.GetString("tipoCob"));
  ReadDateTimeWithZone(source, "criacao", fcriacao, fcriacao_Bias);
  ftxId = source.GetString("txid");
  location = source.GetString("location");
}

// Trimmed; non-empty values are checked with `ConferirTxId` using 35 and 26 only when `IsBacen` is
// set, otherwise they are stored as given.
void TZOZuPIXLocationCompleta::SetTxId(std::string_view value) {
  std::string txid = pixtext::Trim(value);
  if (!txid.empty() && IsBacen) Raise(ConferirTxId(txid, 35, 26));
  ftxId = std::move(txid);
}

// ---- TZOZuPIXInfoAdicional

void TZOZuPIXInfoAdicional::Clear() {
  fnome.clear();
  fvalor.clear();
}

void TZOZuPIXInfoAdicional::Assign(const TZOZuPIXInfoAdicional& source) {
  fnome = source.fnome;
  fvalor = source.fvalor;
}

void TZOZuPIXInfoAdicional::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only when the source is this type or derived from it; any other schema leaves this
  // object unchanged.
  if (auto* same = dynamic_cast<const TZOZuPIXInfoAdicional*>(&source)) Assign(*same);
}

void TZOZuPIXInfoAdicional::SetNome(std::string_view value) {
  // Trimmed and then cut to 50 characters, while the value is cut to 200 without trimming.
  fnome = pixtext::CutChars(pixtext::TrimView(value), 50);
}

void TZOZuPIXInfoAdicional::SetValor(std::string_view value) { fvalor = pixtext::CutChars(value, 200); }

void TZOZuPIXInfoAdicional::DoWriteToJSon(json::ObjectRef target) const {
  // Both keys are always written, even when empty.
  target.AddString("nome", fnome);
  target.AddString("valor", fvalor);
}

void TZOZuPIXInfoAdicional::DoReadFromJSon(json::ObjectView source) {
  fnome = source.GetString("nome");
  fvalor = source.GetString("valor");
}

// Returns the first item whose name matches ignoring case, or nullptr when none does; the pointer
// refers into the array.
const TZOZuPIXInfoAdicional* TZOZuPIXInfoAdicionalArray::Find(std::string_view nome) const {
  for (std::size_t i = 0; i < Count(); ++i)
    if (pixtext::SameTextIgnoringCase(Items(i).nome(), nome)) return &Items(i);
  return nullptr;
}

// ---- TZOZuPIXRetirada

void TZOZuPIXRetirada::Clear() {
  saque.Clear();
  troco.Clear();
}

void TZOZuPIXRetirada::Assign(const TZOZuPIXRetirada& source) {
  saque.Assign(source.saque);
  troco.Assign(source.troco);
}

void TZOZuPIXRetirada::DoWriteToJSon(json::ObjectRef target) const {
  // Only one of the two parts is written: saque whenever it has content, otherwise troco.
  if (!saque.IsEmpty())
    saque.WriteToJSon(target);
  else
    troco.WriteToJSon(target);
}

void TZOZuPIXRetirada::DoReadFromJSon(json::ObjectView source) {
  // Both parts read from the same object, so each picks up only its own keys.
  saque.ReadFromJSon(source);
  troco.ReadFromJSon(source);
}

// ---- TZOZuPIXCobValor

void TZOZuPIXCobValor::Clear() {
  original = Currency();
  modalidadeAlteracao = false;
  retirada.Clear();
}

void TZOZuPIXCobValor::Assign(const TZOZuPIXCobValor& source) {
  original = source.original;
  modalidadeAlteracao = source.modalidadeAlteracao;
  retirada.Assign(source.retirada);
}

void TZOZuPIXCobValor::DoWriteToJSon(json::ObjectRef target) const {
  AddAmount(target, "original", original);
  // The flag is written as 1 only when true and read back as true only for exactly 1.
  if (modalidadeAlteracao) target.AddInteger("modalidadeAlteracao", 1);
  retirada.WriteToJSon(target);
}

void TZOZuPIXCobValor::DoReadFromJSon(json::ObjectView source) {
  original = ReadCurrency(source, "original");
  modalidadeAlteracao = source.GetInteger("modalidadeAlteracao") == 1;
  retirada.ReadFromJSon(source);
}

// ---- TZOZuPIXCobBase

void TZOZuPIXCobBase::Clear() {
  fchave.clear();
  fsolicitacaoPagador.clear();
  infoAdicionais.Clear();
}

bool TZOZuPIXCobBase::IsEmpty() const {
  return fchave.empty() && fsolicitacaoPagador.empty() && infoAdicionais.IsEmpty();
}

void TZOZuPIXCobBase::Assign(const TZOZuPIXCobBase& source) {
  fchave = source.fchave;
  fsolicitacaoPagador = source.fsolicitacaoPagador;
  infoAdicionais.Assign(source.infoAdicionais);
}

// The base loads nothing from ini text and reports false.
bool TZOZuPIXCobBase::LoadFromIni(std::string_view) { return false; }

void TZOZuPIXCobBase::SetChave(std::string_view value) {
  // Validation runs only when the key changes to a non-empty value; setting the same key again
  // skips it, and an empty value clears it unchecked.
  if (value != fchave && !value.empty()) Raise(ConferirChave(value));
  fchave = value;
}

void TZOZuPIXCobBase::SetSolicitacaoPagador(std::string_view value) {
  // Payer requests longer than 140 characters are cut.
  fsolicitacaoPagador = pixtext::CutChars(value, 140);
}

void TZOZuPIXCobBase::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "chave", fchave);
  AddTextIfNotEmpty(target, "solicitacaoPagador", fsolicitacaoPagador);
  infoAdicionais.WriteToJSon(target);
}

void TZOZuPIXCobBase::DoReadFromJSon(json::ObjectView source) {
  fchave = source.GetString("chave");
  fsolicitacaoPagador = source.GetString("solicitacaoPagador");
  infoAdicionais.ReadFromJSon(source);
}

void TZOZuPIXCobBase::LoadInfoAdicionaisFromIni(const IniFile& file) {
  // Reads sections "infoAdicionais001", "infoAdicionais002", and so on, up to 999, stopping at the
  // first missing number: with 001, 002 and 004 present, only two items are added.
  for (int counter = 1; counter <= 999; ++counter) {
    char section[32];
    std::snprintf(section, sizeof section, "infoAdicionais%03d", counter);
    if (!file.SectionExists(section)) break;
    // Appends to the list already there; `LoadSectionFromIni` clears first so a reload does not
    // duplicate items.
    TZOZuPIXInfoAdicional& info = infoAdicionais.New();
    info.SetNome(file.ReadString(section, "nome", ""));
    info.SetValor(file.ReadString(section, "valor", ""));
  }
}

// ---- TZOZuPIXCobSolicitada

void TZOZuPIXCobSolicitada::Clear() {
  TZOZuPIXCobBase::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
}

bool TZOZuPIXCobSolicitada::IsEmpty() const {
  return TZOZuPIXCobBase::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() && loc.IsEmpty() &&
         valor.IsEmpty();
}

void TZOZuPIXCobSolicitada::Assign(const TZOZuPIXCobSolicitada& source) {
  TZOZuPIXCobBase::Assign(source);
  calendario.Assign(source.calendario);
  devedor.Assign(source.devedor);
  loc.Assign(source.loc);
  valor.Assign(source.valor);
}

bool TZOZuPIXCobSolicitada::LoadFromIni(std::string_view ini) {
  PixIniSource source(ini);
  LoadSectionFromIni(source.File(), "CobSolicitada");
  // Returns false whatever was loaded.
  return false;
}

void TZOZuPIXCobSolicitada::LoadSectionFromIni(const IniFile& file, std::string_view section) {
  // Clears first so fields absent from the section do not keep earlier values.
  Clear();
  // Key and payer request are assigned directly, bypassing the key check and the 140-character cut
  // of their setters.
  fchave = file.ReadString(section, "chave", "");
  fsolicitacaoPagador = file.ReadString(section, "solicitacaoPagador", "");
  // A missing expiracao defaults to 3600.
  calendario.expiracao = file.ReadInteger(section, "expiracao", 3600);
  valor.original = Currency::FromDouble(file.ReadFloat(section, "valorOriginal", 0));
  valor.modalidadeAlteracao = file.ReadBool(section, "modalidadeAlteracao", false);
  // Both CPF and CNPJ go through their setters, so either can be rejected during loading.
  devedor.SetCpf(file.ReadString(section, "devedorCPF", ""));
  devedor.SetCnpj(file.ReadString(section, "devedorCNPJ", ""));
  devedor.SetNome(file.ReadString(section, "devedorNome", ""));
  LoadInfoAdicionaisFromIni(file);
}

void TZOZuPIXCobSolicitada::DoWriteToJSon(json::ObjectRef target) const {
  // Parts are written before the base fields, while reading starts with the base.
  calendario.WriteToJSon(target);
  devedor.WriteToJSon(target);
  loc.WriteToJSon(target);
  valor.WriteToJSon(target);
  TZOZuPIXCobBase::DoWriteToJSon(target);
}

void TZOZuPIXCobSolicitada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobBase::DoReadFromJSon(source);
  calendario.ReadFromJSon(source);
  devedor.ReadFromJSon(source);
  loc.ReadFromJSon(source);
  valor.ReadFromJSon(source);
}

// ---- TZOZuPIXCobRevisada

void TZOZuPIXCobRevisada::Clear() {
  TZOZuPIXCobSolicitada::Clear();
  // Resets the status on top of everything the requested charge clears.
  status = TZOZuPIXStatusCobranca::stcNENHUM;
}

bool TZOZuPIXCobRevisada::IsEmpty() const {
  return TZOZuPIXCobSolicitada::IsEmpty() && status == TZOZuPIXStatusCobranca::stcNENHUM;
}

void TZOZuPIXCobRevisada::Assign(const TZOZuPIXCobRevisada& source) {
  TZOZuPIXCobSolicitada::Assign(source);
  status = source.status;
}

bool TZOZuPIXCobRevisada::LoadFromIni(std::string_view ini) {
  PixIniSource source(ini);
  constexpr std::string_view kSection = "CobRevisada";
  LoadSectionFromIni(source.File(), kSection);
  // The status is read as an enum position, with a default of 0, not as the text used in JSON.
  status = PositionToEnum<TZOZuPIXStatusCobranca>(source.File().ReadInteger(kSection, "status", 0));
  return false;
}

void TZOZuPIXCobRevisada::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobSolicitada::DoWriteToJSon(target);
  AddTextIfNotEmpty(target, "status", EnumToText(status));
}

void TZOZuPIXCobRevisada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobSolicitada::DoReadFromJSon(source);
  status = TextToEnum<TZOZuPIXStatusCobranca>(source.GetString("status"));
}

// ---- TZOZuPIXCobBaseCopiaCola

void TZOZuPIXCobBaseCopiaCola::Clear() {
  TZOZuPIXCobBase::Clear();
  // The copy-and-paste text is cleared along with the base key, request and extra info.
  pixCopiaECola.clear();
}

bool TZOZuPIXCobBaseCopiaCola::IsEmpty() const { return TZOZuPIXCobBase::IsEmpty() && pixCopiaECola.empty(); }

void TZOZuPIXCobBaseCopiaCola::Assign(const TZOZuPIXCobBaseCopiaCola& source) {
  TZOZuPIXCobBase::Assign(source);
  pixCopiaECola = source.pixCopiaECola;
}

void TZOZuPIXCobBaseCopiaCola::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobBase::DoWriteToJSon(target);
  AddTextIfNotEmpty(target, "pixCopiaECola", pixCopiaECola);
}

void TZOZuPIXCobBaseCopiaCola::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobBase::DoReadFromJSon(source);
  pixCopiaECola = source.GetString("pixCopiaECola");
}

// ---- TZOZuPIXCobGerada

void TZOZuPIXCobGerada::Clear() {
  TZOZuPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
  ftxId.clear();
  frevisao = 0;
  location.clear();
  status = TZOZuPIXStatusCobranca::stcNENHUM;
}

bool TZOZuPIXCobGerada::IsEmpty() const {
  return TZOZuPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() &&
         loc.IsEmpty() && valor.IsEmpty() && ftxId.empty() && frevisao == 0 && location.empty() &&
         status == TZOZuPIXStatusCobranca::stcNENHUM;
}

void TZOZuPIXCobGerada::Assign(const TZOZuPIXCobGerada& source) {
  TZOZuPIXCobBaseCopiaCola::Assign(source);
  calendario.Assign(source.calendario);
  devedor.Assign(source.devedor);
  loc.Assign(source.loc);
  valor.Assign(source.valor);
  ftxId = source.ftxId;
  frevisao = source.frevisao;
  location = source.location;
  status = source.status;
}

void TZOZuPIXCobGerada::SetTxId(std::string_view value) {
  std::string txid = pixtext::Trim(value);
  // Same trim-and-check rule as the location txid: checked with 35 and 26 only when `IsBacen` is
  // set and the value is not empty.
  if (!txid.empty() && IsBacen) Raise(ConferirTxId(txid, 35, 26));
  ftxId = std::move(txid);
}

// Negative revisions are stored as 0, e.g. -3 becomes 0.
void TZOZuPIXCobGerada::SetRevisao(int value) { frevisao = value < 0 ? 0 : value; }

void TZOZuPIXCobGerada::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobBaseCopiaCola::DoWriteToJSon(target);
  calendario.WriteToJSon(target);
  devedor.WriteToJSon(target);
  loc.WriteToJSon(target);
  valor.WriteToJSon(target);
  AddTextIfNotEmpty(target, "txid", ftxId);
  // A revision of 0 is omitted from the JSON.
  if (frevisao != 0) target.AddInteger("revisao", frevisao);
  AddTextIfNotEmpty(target, "location", location);
  AddTextIfNotEmpty(target, "status", EnumToText(status));
}

void TZOZuPIXCobGerada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobBaseCopiaCola::DoReadFromJSon(source);
  calendario.ReadFromJSon(source);
  devedor.ReadFromJSon(source);
  loc.ReadFromJSon(source);
  valor.ReadFromJSon(source);
  ftxId = source.GetString("txid");
  frevisao = source.GetInteger("revisao");
  location = source.GetString("location");
  status = TextToEnum<TZOZuPIXStatusCobranca>(source.GetString("status"));
}

// ---- TZOZuPIXCobCompleta

void TZOZuPIXCobCompleta::Clear() {
  TZOZuPIXCobGerada::Clear();
  pix.Clear();
}

bool TZOZuPIXCobCompleta::IsEmpty() const { return TZOZuPIXCobGerada::IsEmpty() && pix.IsEmpty(); }

void TZOZuPIXCobCompleta::Assign(const TZOZuPIXCobCompleta& source) {
  TZOZuPIXCobGerada::Assign(source);
  pix.Assign(source.pix);
}

void TZOZuPIXCobCompleta::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only from a source of this type or a derived one; other schemas are ignored.
  if (auto* same = dynamic_cast<const TZOZuPIXCobCompleta*>(&source)) Assign(*same);
}

void TZOZuPIXCobCompleta::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobGerada::DoWriteToJSon(target);
  pix.WriteToJSon(target);
}

void TZOZuPIXCobCompleta::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobGerada::DoReadFromJSon(source);
  pix.ReadFromJSon(source);
}

// ---- TZOZuPIXParametrosConsultaCob

void TZOZuPIXParametrosConsultaCob::Clear() {
  ClearBase();
  locationPresente = false;
  status.clear();
}

bool TZOZuPIXParametrosConsultaCob::IsEmpty() const {
  // `locationPresente` is not checked, so parameters with only that flag set still count as empty.
  return inicio == 0 && fim == 0 && fcpf.empty() && fcnpj.empty() && status.empty() && paginacao.IsEmpty();
}

void TZOZuPIXParametrosConsultaCob::Assign(const TZOZuPIXParametrosConsultaCob& source) {
  AssignBase(source);
  locationPresente = source.locationPresente;
  status = source.status;
}

void TZOZuPIXParametrosConsultaCob::DoWriteToJSon(json::ObjectRef target) const {
  AddPeriodDate(target, "inicio", inicio);
  AddPeriodDate(target, "fim", fim);
  AddTextIfNotEmpty(target, "cpf", fcpf);
  AddTextIfNotEmpty(target, "cnpj", fcnpj);
  // The flag and the status are always written, even as false or an empty string.
  target.AddBoolean("locationPresente", locationPresente);
  target.AddString("status", status);
  paginacao.WriteToJSon(target);
}

void TZOZuPIXParametrosConsultaCob::DoReadFromJSon(json::ObjectView source) {
  inicio = ReadPeriodDate(source, "inicio");
  fim = ReadPeriodDate(source, "fim");
  fcpf = source.GetString("cpf");
  fcnpj = source.GetString("cnpj");
  locationPresente = source.GetBoolean("locationPresente");
  status = source.GetString("status");
  paginacao.ReadFromJSon(source);
}

// ---- TZOZuPIXCobsConsultadas

void TZOZuPIXCobsConsultadas::Clear() {
  // Clears the query parameters and the list of returned charges together.
  parametros.Clear();
  cobs.Clear();
}

void TZOZuPIXCobsConsultadas::Assign(const TZOZuPIXCobsConsultadas& source) {
  parametros.Assign(source.parametros);
  cobs.Assign(source.cobs);
}

void TZOZuPIXCobsConsultadas::DoWriteToJSon(json::ObjectRef target) const {
  // The parameters and the charge list are written into the same object.
  parametros.WriteToJSon(target);
  cobs.WriteToJSon(target);
}

void TZOZuPIXCobsConsultadas::DoReadFromJSon(json::ObjectView source) {
  parametros.ReadFromJSon(source);
  cobs.ReadFromJSon(source);
}

}  // namespace norvex
