/*
 * Implements the due-date charge (cobv) records, plus three lookups that turn a modality position
 * into Portuguese description text. Dates given through the setters are cut to whole days, and
 * several JSON writers leave out fields still at zero. Composite records forward Clear, IsEmpty,
 * Assign and the JSON read and write to their parts in a fixed order, base class first, and each
 * reader visits the parts in the same order as its writer. The requested and revised charges can
 * also be filled from an INI section; the revised one sets its status after the shared loader
 * runs.
 */
#include "pix/client/schemas/cobv_records.h"

#include <array>
#include <cmath>

#include "pix/client/schemas/ini_source.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {

using namespace pixformat;
using pixschema::Raise;

namespace {

// Returns texts[position] for positions 1 to N-1 and texts[0] for anything else, so 0, negatives
// and too-large positions all give the first text. With N = 3, position 3 fails the < N test and
// yields "Nenhum".
template <std::size_t N>
std::string Describe(const std::array<const char*, N>& texts, int position) {
  return std::string(position >= 1 && static_cast<std::size_t>(position) < N ? texts[position] : texts[0]);
}

// std::trunc drops the fractional part, which holds the time of day: 45000.75 becomes 45000.
// Negative values are cut toward zero.
TDateTime DatePart(TDateTime value) { return std::trunc(value); }

// A plain static_cast; no range check is made on the position.
template <typename E>
E FromPosition(int position) {
  return static_cast<E>(position);
}

}  // namespace

std::string DescricaoModalidadeValor(int position) {
  static constexpr std::array<const char*, 3> kTexts = {"Nenhum", "Valor Fixo", "Percentual"};
  return Describe(kTexts, position);
}

// Nine texts: position 0, and anything outside 1 to 8, gives the no-interest text.
std::string DescricaoModalidadeJuros(int position) {
  static constexpr std::array<const char*, 9> kTexts = {
      "Nenhum juros aplicado",
      "Valor (dias corridos)",
      "Percentual ao dia (dias corridos)",
      "Percentual ao mês (dias corridos)",
      "Percentual ao ano (dias corridos)",
      "Valor (dias úteis)",
      "Percentual ao dia (dias úteis)",
      "Percentual ao mês (dias úteis)",
      "Percentual ao ano (dias úteis)"};
  return Describe(kTexts, position);
}

// Seven texts, with positions 1 to 6 for the discount kinds.
std::string DescricaoModalidadeDesconto(int position) {
  static constexpr std::array<const char*, 7> kTexts = {
      "Nenhum desconto aplicado",
      "Valor Fixo até a data informada",
      "Percentual até a data informada",
      "Valor por antecipação dia corrido",
      "Valor por antecipação dia útil",
      "Percentual por antecipação dia corrido",
      "Percentual por antecipação dia útil"};
  return Describe(kTexts, position);
}

// ---- TZOZuPIXCalendarioCobVBase

void TZOZuPIXCalendarioCobVBase::Clear() {
  fcriacao = fdataDeVencimento = 0;
  criacao_Bias = validadeAposVencimento = 0;
}

bool TZOZuPIXCalendarioCobVBase::IsEmpty() const {
  return fcriacao == 0 && criacao_Bias == 0 && fdataDeVencimento == 0 && validadeAposVencimento == 0;
}

void TZOZuPIXCalendarioCobVBase::Assign(const TZOZuPIXCalendarioCobVBase& source) {
  fcriacao = source.fcriacao;
  criacao_Bias = source.criacao_Bias;
  fdataDeVencimento = source.fdataDeVencimento;
  validadeAposVencimento = source.validadeAposVencimento;
}

// Only the date is kept: a creation time of 45000.5 is stored as 45000, while criacao_Bias is left
// as it was.
void TZOZuPIXCalendarioCobVBase::SetCriacao(TDateTime value) { fcriacao = DatePart(value); }

void TZOZuPIXCalendarioCobVBase::SetDataDeVencimento(TDateTime value) { fdataDeVencimento = DatePart(value); }

void TZOZuPIXCalendarioCobVBase::DoWriteToJSon(json::ObjectRef target) const {
  // Creation and due date are written only when positive, but validadeAposVencimento is written
  // whenever it is zero or more, so a cleared calendar still yields validadeAposVencimento 0.
  if (fcriacao > 0) AddDateTimeWithZone(target, "criacao", fcriacao, criacao_Bias);
  if (fdataDeVencimento > 0) target.AddString("dataDeVencimento", DateToText(fdataDeVencimento));
  if (validadeAposVencimento >= 0) target.AddInteger("validadeAposVencimento", validadeAposVencimento);
}

void TZOZuPIXCalendarioCobVBase::DoReadFromJSon(json::ObjectView source) {
  // The reader assigns the fields directly instead of going through SetCriacao and
  // SetDataDeVencimento, so a creation time read here keeps its time of day.
  ReadDateTimeWithZone(source, "criacao", fcriacao, criacao_Bias);
  fdataDeVencimento = TextToDate(source.GetString("dataDeVencimento"));
  validadeAposVencimento = source.GetInteger("validadeAposVencimento");
}

// ---- TZOZuPIXModalidadeValorBase

template <typename Modalidade>
void TZOZuPIXModalidadeValorBase<Modalidade>::DoWriteToJSon(json::ObjectRef target) const {
  // A modality equal to the value-initialized enum is left out, and so is a valorPerc of zero or
  // less; zero and negative amounts are treated alike.
  if (modalidade != Modalidade{}) target.AddInteger("modalidade", static_cast<int>(modalidade));
  if (valorPerc > Currency()) AddAmount(target, "valorPerc", valorPerc);
}

template <typename Modalidade>
void TZOZuPIXModalidadeValorBase<Modalidade>::DoReadFromJSon(json::ObjectView source) {
  modalidade = FromPosition<Modalidade>(source.GetInteger("modalidade"));
  valorPerc = ReadCurrency(source, "valorPerc");
}

// The member templates are defined only in this file, so these explicit instantiations are what
// other files link against for the two modality types; a new modality type needs a line here.
template class TZOZuPIXModalidadeValorBase<TZOZuPIXValoresModalidade>;
template class TZOZuPIXModalidadeValorBase<TZOZuPIXJurosModalidade>;

// ---- TZOZuPIXDescontoDataFixa

void TZOZuPIXDescontoDataFixa::Clear() {
  fdata = 0;
  valorPerc = Currency();
}

void TZOZuPIXDescontoDataFixa::Assign(const TZOZuPIXDescontoDataFixa& source) {
  fdata = source.fdata;
  valorPerc = source.valorPerc;
}

// Copies only when source is a TZOZuPIXDescontoDataFixa or a subclass of it; any other schema
// leaves this record unchanged without error.
void TZOZuPIXDescontoDataFixa::AssignSchema(const TZOZuPIXSchema& source) {
  if (auto* same = dynamic_cast<const TZOZuPIXDescontoDataFixa*>(&source)) Assign(*same);
}

// Date only, as with the calendar setters.
void TZOZuPIXDescontoDataFixa::SetData(TDateTime value) { fdata = DatePart(value); }

void TZOZuPIXDescontoDataFixa::DoWriteToJSon(json::ObjectRef target) const {
  // Both fields are written every time, even when the date or the amount is zero.
  target.AddString("data", DateToText(fdata));
  AddAmount(target, "valorPerc", valorPerc);
}

void TZOZuPIXDescontoDataFixa::DoReadFromJSon(json::ObjectView source) {
  fdata = TextToDate(source.GetString("data"));
  valorPerc = ReadCurrency(source, "valorPerc");
}

// ---- TZOZuPIXDesconto

namespace {
// Positions 1 and 2 discount up to fixed dates; beyond them, per day of anticipation.
bool IsPerDay(TZOZuPIXDescontoModalidade modalidade) { return static_cast<int>(modalidade) > 2; }
}  // namespace

void TZOZuPIXDesconto::Clear() {
  modalidade = TZOZuPIXDescontoModalidade::pdmNenhum;
  valorPerc = Currency();
  descontosDataFixa.Clear();
}

// Checks the fixed-date list as well as the modality and the amount, so a leftover fixed-date
// entry makes the discount non-empty.
bool TZOZuPIXDesconto::IsEmpty() const {
  return modalidade == TZOZuPIXDescontoModalidade::pdmNenhum && valorPerc == Currency() &&
         descontosDataFixa.IsEmpty();
}

void TZOZuPIXDesconto::Assign(const TZOZuPIXDesconto& source) {
  modalidade = source.modalidade;
  valorPerc = source.valorPerc;
  descontosDataFixa.Assign(source.descontosDataFixa);
}

// Only the modality decides: a discount with pdmNenhum but a filled amount or fixed-date list
// reports nothing to write.
bool TZOZuPIXDesconto::HasContentToWrite() const {
  return modalidade != TZOZuPIXDescontoModalidade::pdmNenhum;
}

void TZOZuPIXDesconto::DoWriteToJSon(json::ObjectRef target) const {
  // The modality is always written, then exactly one of the two value forms: positions 3 to 6
  // write valorPerc, and positions 0 to 2 write the fixed-date list. With modality 4 a filled
  // fixed-date list is not written; with modality 1 valorPerc is not.
  target.AddInteger("modalidade", static_cast<int>(modalidade));
  if (IsPerDay(modalidade))
    AddAmount(target, "valorPerc", valorPerc);
  else
    descontosDataFixa.WriteToJSon(target);
}

void TZOZuPIXDesconto::DoReadFromJSon(json::ObjectView source) {
  // The modality must be read first because it chooses which part is read; this method leaves the
  // part that is not chosen untouched.
  modalidade = FromPosition<TZOZuPIXDescontoModalidade>(source.GetInteger("modalidade"));
  if (IsPerDay(modalidade))
    valorPerc = ReadCurrency(source, "valorPerc");
  else
    descontosDataFixa.ReadFromJSon(source);
}

// ---- TZOZuPIXCobVValor

void TZOZuPIXCobVValor::Clear() {
  original = Currency();
  abatimento.Clear();
  multa.Clear();
  juros.Clear();
  desconto.Clear();
}

bool TZOZuPIXCobVValor::IsEmpty() const {
  return original == Currency() && abatimento.IsEmpty() && multa.IsEmpty() && juros.IsEmpty() &&
         desconto.IsEmpty();
}

void TZOZuPIXCobVValor::Assign(const TZOZuPIXCobVValor& source) {
  original = source.original;
  abatimento.Assign(source.abatimento);
  multa.Assign(source.multa);
  juros.Assign(source.juros);
  desconto.Assign(source.desconto);
}

void TZOZuPIXCobVValor::DoWriteToJSon(json::ObjectRef target) const {
  // original is written even when zero. The parts follow in the order abatimento, desconto, juros,
  // multa, which the reader repeats.
  AddAmount(target, "original", original);
  abatimento.WriteToJSon(target);
  desconto.WriteToJSon(target);
  juros.WriteToJSon(target);
  multa.WriteToJSon(target);
}

void TZOZuPIXCobVValor::DoReadFromJSon(json::ObjectView source) {
  original = ReadCurrency(source, "original");
  abatimento.ReadFromJSon(source);
  desconto.ReadFromJSon(source);
  juros.ReadFromJSon(source);
  multa.ReadFromJSon(source);
}

// ---- TZOZuPIXCobVSolicitada

void TZOZuPIXCobVSolicitada::Clear() {
  // Base first, then each part, in the same order that Assign and the JSON methods use.
  TZOZuPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  loc.Clear();
  valor.Clear();
}

bool TZOZuPIXCobVSolicitada::IsEmpty() const {
  return TZOZuPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() &&
         loc.IsEmpty() && valor.IsEmpty();
}

void TZOZuPIXCobVSolicitada::Assign(const TZOZuPIXCobVSolicitada& source) {
  TZOZuPIXCobBaseCopiaCola::Assign(source);
  calendario.Assign(source.calendario);
  devedor.Assign(source.devedor);
  loc.Assign(source.loc);
  valor.Assign(source.valor);
}

bool TZOZuPIXCobVSolicitada::LoadFromIni(std::string_view ini) {
  // The INI text goes to PixIniSource, and the shared loader reads its File(); the result is false
  // whatever the content.
  PixIniSource source(ini);
  LoadSectionFromIni(source.File(), "CobVSolicitada");
  return false;
}

void TZOZuPIXCobVSolicitada::LoadSectionFromIni(const IniFile& file, std::string_view section) {
  // Clear comes first so that fields no INI key fills, such as the location and the copy-and-paste
  // text, do not keep values from before the load.
  Clear();
  SetChave(file.ReadString(section, "chave", ""));
  SetSolicitacaoPagador(file.ReadString(section, "solicitacaoPagador", ""));
  // ReadDateTime may give a full time, but SetCriacao keeps only the date; the bias comes from its
  // own key, criacaoBias.
  calendario.SetCriacao(file.ReadDateTime(section, "criacao", 0));
  calendario.criacao_Bias = file.ReadInteger(section, "criacaoBias", 0);
  calendario.SetDataDeVencimento(file.ReadDateTime(section, "dataDeVencimento", 0));
  calendario.validadeAposVencimento = file.ReadInteger(section, "validadeAposVencimento", 0);
  // INI amounts are read as floating values and turned into Currency through FromDouble.
  valor.original = Currency::FromDouble(file.ReadFloat(section, "valorOriginal", 0));
  // Modalities are stored as integer positions in the INI, with 0 as the fallback argument, and
  // are cast without a check.
  valor.multa.modalidade = FromPosition<TZOZuPIXValoresModalidade>(file.ReadInteger(section, "multaModalidade", 0));
  valor.juros.modalidade = FromPosition<TZOZuPIXJurosModalidade>(file.ReadInteger(section, "jurosModalidade", 0));
  valor.abatimento.modalidade =
      FromPosition<TZOZuPIXValoresModalidade>(file.ReadInteger(section, "abatimentoModalidade", 0));
  valor.desconto.modalidade =
      FromPosition<TZOZuPIXDescontoModalidade>(file.ReadInteger(section, "descontoModalidade", 0));
  valor.multa.valorPerc = Currency::FromDouble(file.ReadFloat(section, "multaValorPercentual", 0));
  valor.juros.valorPerc = Currency::FromDouble(file.ReadFloat(section, "jurosValorPercentual", 0));
  valor.abatimento.valorPerc = Currency::FromDouble(file.ReadFloat(section, "abatimentoValorPercentual", 0));
  valor.desconto.valorPerc = Currency::FromDouble(file.ReadFloat(section, "descontoValorPercentual", 0));
  // CPF, CNPJ and name go through the setters, so their checks apply, while the calendar counts
  // and modalities are assigned straight to the fields.
  devedor.SetCpf(file.ReadString(section, "devedorCPF", ""));
  devedor.SetCnpj(file.ReadString(section, "devedorCNPJ", ""));
  devedor.SetNome(file.ReadString(section, "devedorNome", ""));
  // The additional information comes from its numbered sections, not from the section named here.
  LoadInfoAdicionaisFromIni(file);
}

void TZOZuPIXCobVSolicitada::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobBaseCopiaCola::DoWriteToJSon(target);
  calendario.WriteToJSon(target);
  devedor.WriteToJSon(target);
  loc.WriteToJSon(target);
  valor.WriteToJSon(target);
}

void TZOZuPIXCobVSolicitada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobBaseCopiaCola::DoReadFromJSon(source);
  calendario.ReadFromJSon(source);
  devedor.ReadFromJSon(source);
  loc.ReadFromJSon(source);
  valor.ReadFromJSon(source);
}

// ---- TZOZuPIXCobVRevisada

void TZOZuPIXCobVRevisada::Clear() {
  TZOZuPIXCobVSolicitada::Clear();
  status = TZOZuPIXStatusCobranca::stcNENHUM;
}

bool TZOZuPIXCobVRevisada::IsEmpty() const {
  return TZOZuPIXCobVSolicitada::IsEmpty() && status == TZOZuPIXStatusCobranca::stcNENHUM;
}

void TZOZuPIXCobVRevisada::Assign(const TZOZuPIXCobVRevisada& source) {
  TZOZuPIXCobVSolicitada::Assign(source);
  status = source.status;
}

bool TZOZuPIXCobVRevisada::LoadFromIni(std::string_view ini) {
  PixIniSource source(ini);
  constexpr std::string_view kSection = "CobVRevisada";
  LoadSectionFromIni(source.File(), kSection);
  // Set after LoadSectionFromIni, whose first step is Clear, so that the clearing cannot undo it.
  status = PositionToEnum<TZOZuPIXStatusCobranca>(source.File().ReadInteger(kSection, "status", 0));
  return false;
}

void TZOZuPIXCobVRevisada::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobVSolicitada::DoWriteToJSon(target);
  // Unlike the generated charge, which always writes its status, the revised charge leaves the key
  // out when EnumToText gives empty text.
  AddTextIfNotEmpty(target, "status", EnumToText(status));
}

void TZOZuPIXCobVRevisada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobVSolicitada::DoReadFromJSon(source);
  status = TextToEnum<TZOZuPIXStatusCobranca>(source.GetString("status"));
}

// ---- TZOZuPIXCobVGerada

void TZOZuPIXCobVGerada::Clear() {
  TZOZuPIXCobBaseCopiaCola::Clear();
  calendario.Clear();
  devedor.Clear();
  recebedor.Clear();
  loc.Clear();
  valor.Clear();
  ftxId.clear();
  frevisao = 0;
  status = TZOZuPIXStatusCobranca::stcNENHUM;
}

bool TZOZuPIXCobVGerada::IsEmpty() const {
  return TZOZuPIXCobBaseCopiaCola::IsEmpty() && calendario.IsEmpty() && devedor.IsEmpty() &&
         recebedor.IsEmpty() && loc.IsEmpty() && valor.IsEmpty() && ftxId.empty() && frevisao == 0 &&
         status == TZOZuPIXStatusCobranca::stcNENHUM;
}

void TZOZuPIXCobVGerada::Assign(const TZOZuPIXCobVGerada& source) {
  TZOZuPIXCobBaseCopiaCola::Assign(source);
  calendario.Assign(source.calendario);
  devedor.Assign(source.devedor);
  recebedor.Assign(source.recebedor);
  loc.Assign(source.loc);
  valor.Assign(source.valor);
  ftxId = source.ftxId;
  frevisao = source.frevisao;
  status = source.status;
}

void TZOZuPIXCobVGerada::SetTxId(std::string_view value) {
  std::string txid = pixtext::Trim(value);
  // Validation runs only for non-empty text when IsBacen is set; the ConferirTxId result goes to
  // Raise, and an empty txid is stored with no check.
  if (!txid.empty() && IsBacen) Raise(ConferirTxId(txid, 35, 26));
  ftxId = std::move(txid);
}

// -3 stores 0, and 5 stores 5.
void TZOZuPIXCobVGerada::SetRevisao(int value) { frevisao = value < 0 ? 0 : value; }

void TZOZuPIXCobVGerada::DoWriteToJSon(json::ObjectRef target) const {
  TZOZuPIXCobBaseCopiaCola::DoWriteToJSon(target);
  calendario.WriteToJSon(target);
  devedor.WriteToJSon(target);
  recebedor.WriteToJSon(target);
  loc.WriteToJSon(target);
  valor.WriteToJSon(target);
  // txid, revisao and status are always written, even when empty, zero or stcNENHUM.
  target.AddString("txid", ftxId);
  target.AddInteger("revisao", frevisao);
  target.AddString("status", EnumToText(status));
}

void TZOZuPIXCobVGerada::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobBaseCopiaCola::DoReadFromJSon(source);
  calendario.ReadFromJSon(source);
  devedor.ReadFromJSon(source);
  recebedor.ReadFromJSon(source);
  loc.ReadFromJSon(source);
  valor.ReadFromJSon(source);
  // Assigned directly, not through SetTxId or SetRevisao, so a txid read here is neither trimmed
  // nor checked, and a negative revisao is kept.
  ftxId = source.GetString("txid");
  frevisao = source.GetInteger("revisao");
  status = TextToEnum<TZOZuPIXStatusCobranca>(source.GetString("status"));
}

// ---- TZOZuPIXCobVCompleta

void TZOZuPIXCobVCompleta::Clear() {
  TZOZuPIXCobVGerada::Clear();
  pix.Clear();
}

bool TZOZuPIXCobVCompleta::IsEmpty() const { return TZOZuPIXCobVGerada::IsEmpty() && pix.IsEmpty(); }

void TZOZuPIXCobVCompleta::Assign(const TZOZuPIXCobVCompleta& source) {
  TZOZuPIXCobVGerada::Assign(source);
  pix.Assign(source.pix);
}

void TZOZuPIXCobVCompleta::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only from a TZOZuPIXCobVCompleta or a subclass of it; other schemas are ignored.
  if (auto* same = dynamic_cast<const TZOZuPIXCobVCompleta*>(&source)) Assign(*same);
}

void TZOZuPIXCobVCompleta::DoWriteToJSon(json::ObjectRef target) const {
  // The generated fields are written first and the pix list last; the reader uses the same order.
  TZOZuPIXCobVGerada::DoWriteToJSon(target);
  pix.WriteToJSon(target);
}

void TZOZuPIXCobVCompleta::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXCobVGerada::DoReadFromJSon(source);
  pix.ReadFromJSon(source);
}

// ---- TZOZuPIXCobsVConsultadas

void TZOZuPIXCobsVConsultadas::Clear() {
  parametros.Clear();
  cobs.Clear();
}

void TZOZuPIXCobsVConsultadas::Assign(const TZOZuPIXCobsVConsultadas& source) {
  parametros.Assign(source.parametros);
  cobs.Assign(source.cobs);
}

void TZOZuPIXCobsVConsultadas::DoWriteToJSon(json::ObjectRef target) const {
  parametros.WriteToJSon(target);
  cobs.WriteToJSon(target);
}

void TZOZuPIXCobsVConsultadas::DoReadFromJSon(json::ObjectView source) {
  parametros.ReadFromJSon(source);
  cobs.ReadFromJSon(source);
}

}  // namespace norvex
