/*
 * Implements the Pix records that the client sends and receives as JSON: a transfer with its
 * amount components and refunds, refund requests, withdrawal and change details, problem reports
 * with violations, paging, and query parameters. Each record implements Clear, IsEmpty and Assign
 * field by field, and moves its fields through DoWriteToJSon and DoReadFromJSon. Nested records
 * are handled by calling the child's own WriteToJSon or ReadFromJSon. Setters trim, cut or
 * validate before storing, and Raise turns a non-empty validation message into EZOZuPixException.
 * The JSON readers store received values directly, without those checks.
 */
#include "pix/client/schemas/pix_records.h"

#include <cstdio>

#include "pix/client/schemas/ini_source.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/validators/validators.h"

namespace norvex {

using namespace pixformat;

namespace pixschema {
// Validators return an empty string on success, so an empty message throws nothing.
void Raise(const std::string& message) {
  if (!message.empty()) throw EZOZuPixException(message);
}
}  // namespace pixschema

using pixschema::Raise;

namespace {
// Marks a TZOZuPIXSaqueTroco amount as absent. DoWriteToJSon writes valor only when it is zero or
// more.
constexpr Currency kNoAmount = Currency::FromTenThousandths(-10000);  // -1.0000

int ParseIspb(std::string_view text) {
  text = pixtext::TrimView(text);
  // Returns -1 for anything other than a run of at most nine digits. Nine digits stay below the
  // int limit, so std::stoi cannot overflow.
  if (!pixtext::AllAsciiDigits(text) || text.size() > 9) return -1;
  return std::stoi(std::string(text));
}
}  // namespace

// ---- TZOZuPIXSaqueTroco

TZOZuPIXSaqueTroco::TZOZuPIXSaqueTroco(std::string objectName, std::string providerKey)
    : TZOZuPIXSchema(std::move(objectName)), fProviderKey(std::move(providerKey)) {
  // Clear sets the -1 markers, so a new record writes neither valor nor the provider key until
  // they are set.
  Clear();
}

void TZOZuPIXSaqueTroco::Clear() {
  valor = kNoAmount;
  modalidadeAlteracao = false;
  modalidadeAgente = TZOZuPIXModalidadeAgente::maNENHUM;
  fprestadorDoServicoDeSaque = -1;
}

void TZOZuPIXSaqueTroco::Assign(const TZOZuPIXSaqueTroco& source) {
  valor = source.valor;
  modalidadeAlteracao = source.modalidadeAlteracao;
  modalidadeAgente = source.modalidadeAgente;
  fprestadorDoServicoDeSaque = source.fprestadorDoServicoDeSaque;
}

void TZOZuPIXSaqueTroco::SetPrestadorDoServicoDeSaque(int ispb) {
  // The ISPB is checked before it is stored, so a rejected value leaves the previous one in place.
  Raise(ConferirCodigoISPB(ispb));
  fprestadorDoServicoDeSaque = ispb;
}

void TZOZuPIXSaqueTroco::DoWriteToJSon(json::ObjectRef target) const {
  if (valor >= Currency()) AddAmount(target, "valor", valor);
  target.AddInteger("modalidadeAlteracao", modalidadeAlteracao ? 1 : 0);
  AddTextIfNotEmpty(target, "modalidadeAgente", EnumToText(modalidadeAgente));
  // A value of -1 means no provider. The ISPB is written as eight zero-padded digits under the key
  // given to the constructor: 360305 becomes "00360305".
  if (fprestadorDoServicoDeSaque >= 0) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08d", fprestadorDoServicoDeSaque);
    target.AddString(fProviderKey, buffer);
  }
}

void TZOZuPIXSaqueTroco::DoReadFromJSon(json::ObjectView source) {
  valor = ReadAmountText(source, "valor");
  // The flag is written as 1 or 0, and on reading any value other than 1 counts as false.
  modalidadeAlteracao = source.GetInteger("modalidadeAlteracao") == 1;
  modalidadeAgente = TextToEnum<TZOZuPIXModalidadeAgente>(source.GetString("modalidadeAgente"));
  // A provider text that is not digits becomes -1 again.
  fprestadorDoServicoDeSaque = ParseIspb(source.GetString(fProviderKey));
}

// ---- TZOZuPIXValor

void TZOZuPIXValor::DoWriteToJSon(json::ObjectRef target) const { AddAmount(target, "valor", valor); }

// Read as lenient text, so "10,50" and "10.50" both give 10.5. The writer always sends valor with
// two decimals.
void TZOZuPIXValor::DoReadFromJSon(json::ObjectView source) { valor = ReadAmountText(source, "valor"); }

// ---- TZOZuPIXComponentesValor

TZOZuPIXComponentesValor::TZOZuPIXComponentesValor(std::string objectName)
    : TZOZuPIXSchema(std::move(objectName)) {}

void TZOZuPIXComponentesValor::Clear() {
  original.Clear();
  saque.Clear();
  troco.Clear();
  juros.Clear();
  multa.Clear();
  abatimento.Clear();
  desconto.Clear();
}

bool TZOZuPIXComponentesValor::IsEmpty() const {
  return original.IsEmpty() && saque.IsEmpty() && troco.IsEmpty() && juros.IsEmpty() &&
         multa.IsEmpty() && abatimento.IsEmpty() && desconto.IsEmpty();
}

void TZOZuPIXComponentesValor::Assign(const TZOZuPIXComponentesValor& source) {
  original.Assign(source.original);
  saque.Assign(source.saque);
  troco.Assign(source.troco);
  juros.Assign(source.juros);
  multa.Assign(source.multa);
  abatimento.Assign(source.abatimento);
  desconto.Assign(source.desconto);
}

void TZOZuPIXComponentesValor::DoWriteToJSon(json::ObjectRef target) const {
  original.WriteToJSon(target);
  saque.WriteToJSon(target);
  troco.WriteToJSon(target);
  juros.WriteToJSon(target);
  multa.WriteToJSon(target);
  abatimento.WriteToJSon(target);
  desconto.WriteToJSon(target);
}

void TZOZuPIXComponentesValor::DoReadFromJSon(json::ObjectView source) {
  // Some providers send "original" as a bare amount instead of an object.
  if (source.IsObject("original"))
    original.ReadFromJSon(source);
  else
    original.valor = ReadCurrency(source, "original");
  saque.ReadFromJSon(source);
  troco.ReadFromJSon(source);
  juros.ReadFromJSon(source);
  multa.ReadFromJSon(source);
  abatimento.ReadFromJSon(source);
  desconto.ReadFromJSon(source);
}

// ---- TZOZuPIXHorario

void TZOZuPIXHorario::Clear() {
  // A zero time with bias 0 is the empty state that IsEmpty tests for.
  solicitacao = liquidacao = 0;
  solicitacao_Bias = liquidacao_Bias = 0;
}

bool TZOZuPIXHorario::IsEmpty() const {
  return solicitacao == 0 && liquidacao == 0 && solicitacao_Bias == 0 && liquidacao_Bias == 0;
}

void TZOZuPIXHorario::Assign(const TZOZuPIXHorario& source) {
  solicitacao = source.solicitacao;
  solicitacao_Bias = source.solicitacao_Bias;
  liquidacao = source.liquidacao;
  liquidacao_Bias = source.liquidacao_Bias;
}

void TZOZuPIXHorario::DoWriteToJSon(json::ObjectRef target) const {
  // Both times are always written, even when they are 0.
  AddDateTimeWithZone(target, "solicitacao", solicitacao, solicitacao_Bias);
  AddDateTimeWithZone(target, "liquidacao", liquidacao, liquidacao_Bias);
}

void TZOZuPIXHorario::DoReadFromJSon(json::ObjectView source) {
  // A missing or empty time keeps the value the record held before the read.
  ReadDateTimeWithZone(source, "solicitacao", solicitacao, solicitacao_Bias);
  ReadDateTimeWithZone(source, "liquidacao", liquidacao, liquidacao_Bias);
}

// ---- TZOZuPIXDevolucaoSolicitada

void TZOZuPIXDevolucaoSolicitada::Clear() {
  valor = Currency();
  natureza = TZOZuPIXNaturezaDevolucao::ndNENHUMA;
  fdescricao.clear();
}

bool TZOZuPIXDevolucaoSolicitada::IsEmpty() const {
  return valor == Currency() && natureza == TZOZuPIXNaturezaDevolucao::ndNENHUMA && fdescricao.empty();
}

void TZOZuPIXDevolucaoSolicitada::Assign(const TZOZuPIXDevolucaoSolicitada& source) {
  valor = source.valor;
  natureza = source.natureza;
  fdescricao = source.fdescricao;
}

void TZOZuPIXDevolucaoSolicitada::SetDescricao(std::string_view value) {
  // Longer text is cut to 140 characters, not rejected.
  fdescricao = pixtext::CutChars(value, 140);
}

bool TZOZuPIXDevolucaoSolicitada::LoadFromIni(std::string_view ini) {
  PixIniSource source(ini);
  const IniFile& file = source.File();
  constexpr std::string_view kSection = "DevolucaoSolicitada";
  // Clear comes first, so a key missing from the INI text leaves the cleared value.
  // naturezaDevolucao is a position: 0 gives ndNENHUMA, 1 ndORIGINAL, 2 ndRETIRADA, and any other
  // number ndNENHUMA.
  Clear();
  fdescricao = file.ReadString(kSection, "descricao", "");
  natureza = PositionToEnum<TZOZuPIXNaturezaDevolucao>(file.ReadInteger(kSection, "naturezaDevolucao", 0));
  valor = Currency::FromDouble(file.ReadFloat(kSection, "valor", 0));
  return false;
}

void TZOZuPIXDevolucaoSolicitada::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "descricao", fdescricao);
  AddTextIfNotEmpty(target, "natureza", EnumToText(natureza));
  // A zero amount is left out, which matches IsEmpty treating zero as no amount.
  if (valor != Currency()) AddAmount(target, "valor", valor);
}

void TZOZuPIXDevolucaoSolicitada::DoReadFromJSon(json::ObjectView source) {
  fdescricao = source.GetString("descricao");
  natureza = TextToEnum<TZOZuPIXNaturezaDevolucao>(source.GetString("natureza"));
  // valor must be a JSON number or numeric text here, and an unreadable one raises
  // EZOZuPixException. This differs from the lenient text reading of TZOZuPIXValor.
  valor = ReadCurrency(source, "valor");
}

// ---- TZOZuPIXDevolucao

void TZOZuPIXDevolucao::Clear() {
  // The base part is cleared first, then the fields this class adds.
  TZOZuPIXDevolucaoSolicitada::Clear();
  fid.clear();
  rtrId.clear();
  horario.Clear();
  status = TZOZuPIXStatusDevolucao::stdNENHUM;
  fmotivo.clear();
}

bool TZOZuPIXDevolucao::IsEmpty() const {
  return TZOZuPIXDevolucaoSolicitada::IsEmpty() && fid.empty() && rtrId.empty() && horario.IsEmpty() &&
         status == TZOZuPIXStatusDevolucao::stdNENHUM && fmotivo.empty();
}

void TZOZuPIXDevolucao::Assign(const TZOZuPIXDevolucao& source) {
  TZOZuPIXDevolucaoSolicitada::Assign(source);
  fid = source.fid;
  rtrId = source.rtrId;
  horario.Assign(source.horario);
  status = source.status;
  fmotivo = source.fmotivo;
}

void TZOZuPIXDevolucao::AssignSchema(const TZOZuPIXSchema& source) {
  // A source of any other type leaves this record unchanged.
  if (auto* same = dynamic_cast<const TZOZuPIXDevolucao*>(&source)) Assign(*same);
}

void TZOZuPIXDevolucao::SetId(std::string_view value) {
  std::string id = pixtext::Trim(value);
  // An empty id is stored without a check. With IsBacen set, a non-empty id must have 1 to 35
  // letters or digits, and a rejected one leaves fid unchanged.
  if (!id.empty() && IsBacen) Raise(ConferirTxId(id, 35, 1));
  fid = std::move(id);
}

void TZOZuPIXDevolucao::SetMotivo(std::string_view value) { fmotivo = pixtext::CutChars(value, 140); }

void TZOZuPIXDevolucao::DoWriteToJSon(json::ObjectRef target) const {
  // The base fields come first, then id, motivo, rtrId and status, each left out when empty.
  TZOZuPIXDevolucaoSolicitada::DoWriteToJSon(target);
  AddTextIfNotEmpty(target, "id", fid);
  AddTextIfNotEmpty(target, "motivo", fmotivo);
  AddTextIfNotEmpty(target, "rtrId", rtrId);
  AddTextIfNotEmpty(target, "status", EnumToText(status));
  horario.WriteToJSon(target);
}

void TZOZuPIXDevolucao::DoReadFromJSon(json::ObjectView source) {
  TZOZuPIXDevolucaoSolicitada::DoReadFromJSon(source);
  // Values are taken as received; the setters' 140-character cut and id check are not applied.
  fid = source.GetString("id");
  fmotivo = source.GetString("motivo");
  rtrId = source.GetString("rtrId");
  status = TextToEnum<TZOZuPIXStatusDevolucao>(source.GetString("status"));
  horario.ReadFromJSon(source);
}

// ---- TZOZuPIX

void TZOZuPIX::Clear() {
  fendToEndId.clear();
  ftxid.clear();
  valor = Currency();
  componentesValor.Clear();
  fchave.clear();
  horario = 0;
  horario_Bias = 0;
  finfoPagador.clear();
  devolucoes.Clear();
}

bool TZOZuPIX::IsEmpty() const {
  return fendToEndId.empty() && ftxid.empty() && valor == Currency() && componentesValor.IsEmpty() &&
         fchave.empty() && horario == 0 && horario_Bias == 0 && finfoPagador.empty() &&
         devolucoes.IsEmpty();
}

void TZOZuPIX::Assign(const TZOZuPIX& source) {
  fendToEndId = source.fendToEndId;
  ftxid = source.ftxid;
  valor = source.valor;
  componentesValor.Assign(source.componentesValor);
  fchave = source.fchave;
  horario = source.horario;
  horario_Bias = source.horario_Bias;
  finfoPagador = source.finfoPagador;
  devolucoes.Assign(source.devolucoes);
}

void TZOZuPIX::AssignSchema(const TZOZuPIXSchema& source) {
  if (auto* same = dynamic_cast<const TZOZuPIX*>(&source)) Assign(*same);
}

void TZOZuPIX::SetEndToEndId(std::string_view value) {
  // The check runs only when the value changes and IsBacen is set, so assigning the current id
  // again never raises.
  if (value != fendToEndId && IsBacen) Raise(ConferirEndToEndId(value));
  fendToEndId = value;
}

void TZOZuPIX::SetTxid(std::string_view value) {
  // The literal "***" clears the txid without any check. Any other value is trimmed and, with
  // IsBacen set, must have 26 to 35 letters or digits.
  if (value == "***") {
    ftxid.clear();
    return;
  }
  std::string id = pixtext::Trim(value);
  if (!id.empty() && IsBacen) Raise(ConferirTxId(id, 35, 26));
  ftxid = std::move(id);
}

void TZOZuPIX::SetChave(std::string_view value) {
  // The check runs even without IsBacen: a non-empty new key must be a CPF, CNPJ, phone, e-mail or
  // random key. The value is stored untrimmed.
  if (value != fchave && !value.empty()) Raise(ConferirChave(value));
  fchave = value;
}

void TZOZuPIX::SetInfoPagador(std::string_view value) { finfoPagador = pixtext::CutChars(value, 140); }

void TZOZuPIX::DoWriteToJSon(json::ObjectRef target) const {
  // endToEndId, valor, horario and infoPagador are always written, even when empty or zero. txid
  // and chave are left out when empty.
  target.AddString("endToEndId", fendToEndId);
  AddTextIfNotEmpty(target, "txid", ftxid);
  AddAmount(target, "valor", valor);
  componentesValor.WriteToJSon(target);
  AddTextIfNotEmpty(target, "chave", fchave);
  AddDateTimeWithZone(target, "horario", horario, horario_Bias);
  target.AddString("infoPagador", finfoPagador);
  devolucoes.WriteToJSon(target);
}

void TZOZuPIX::DoReadFromJSon(json::ObjectView source) {
  fendToEndId = source.GetString("endToEndId");
  ftxid = source.GetString("txid");
  // valor is read strictly and raises EZOZuPixException on a non-numeric value. All fields are
  // stored directly, bypassing the setters' checks.
  valor = ReadCurrency(source, "valor");
  fchave = source.GetString("chave");
  ReadDateTimeWithZone(source, "horario", horario, horario_Bias);
  finfoPagador = source.GetString("infoPagador");
  devolucoes.ReadFromJSon(source);
  componentesValor.ReadFromJSon(source);
}

// ---- TZOZuPIXViolacao

void TZOZuPIXViolacao::Clear() {
  razao.clear();
  propriedade.clear();
  valor.clear();
}

void TZOZuPIXViolacao::Assign(const TZOZuPIXViolacao& source) {
  razao = source.razao;
  propriedade = source.propriedade;
  valor = source.valor;
}

void TZOZuPIXViolacao::AssignSchema(const TZOZuPIXSchema& source) {
  if (auto* same = dynamic_cast<const TZOZuPIXViolacao*>(&source)) Assign(*same);
}

void TZOZuPIXViolacao::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "razao", razao);
  AddTextIfNotEmpty(target, "propriedade", propriedade);
  AddTextIfNotEmpty(target, "valor", valor);
}

void TZOZuPIXViolacao::DoReadFromJSon(json::ObjectView source) {
  razao = source.GetString("razao");
  propriedade = source.GetString("propriedade");
  valor = source.GetString("valor");
}

// ---- TZOZuPIXProblema

void TZOZuPIXProblema::Clear() {
  type_uri.clear();
  title.clear();
  status = 0;
  detail.clear();
  correlationId.clear();
  violacoes.Clear();
}

bool TZOZuPIXProblema::IsEmpty() const {
  return type_uri.empty() && title.empty() && status == 0 && detail.empty() &&
         correlationId.empty() && violacoes.IsEmpty();
}

void TZOZuPIXProblema::Assign(const TZOZuPIXProblema& source) {
  type_uri = source.type_uri;
  title = source.title;
  status = source.status;
  detail = source.detail;
  correlationId = source.correlationId;
  violacoes.Assign(source.violacoes);
}

void TZOZuPIXProblema::DoWriteToJSon(json::ObjectRef target) const {
  // The JSON key "type" is stored in type_uri. type, title and status are always written, while
  // detail and correlationId are written only when not empty.
  target.AddString("type", type_uri);
  target.AddString("title", title);
  target.AddInteger("status", status);
  AddTextIfNotEmpty(target, "detail", detail);
  AddTextIfNotEmpty(target, "correlationId", correlationId);
  violacoes.WriteToJSon(target);
}

void TZOZuPIXProblema::DoReadFromJSon(json::ObjectView source) {
  type_uri = source.GetString("type");
  title = source.GetString("title");
  status = source.GetInteger("status");
  detail = source.GetString("detail");
  correlationId = source.GetString("correlationId");
  violacoes.ReadFromJSon(source);
}

// ---- TZOZuPIXPaginacao

void TZOZuPIXPaginacao::Clear() {
  itensPorPagina = paginaAtual = quantidadeDePaginas = quantidadeTotalDeItens = 0;
}

bool TZOZuPIXPaginacao::IsEmpty() const {
  return itensPorPagina == 0 && paginaAtual == 0 && quantidadeDePaginas == 0 &&
         quantidadeTotalDeItens == 0;
}

void TZOZuPIXPaginacao::Assign(const TZOZuPIXPaginacao& source) {
  itensPorPagina = source.itensPorPagina;
  paginaAtual = source.paginaAtual;
  quantidadeDePaginas = source.quantidadeDePaginas;
  quantidadeTotalDeItens = source.quantidadeTotalDeItens;
}

void TZOZuPIXPaginacao::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("itensPorPagina", itensPorPagina);
  target.AddInteger("paginaAtual", paginaAtual);
  target.AddInteger("quantidadeDePaginas", quantidadeDePaginas);
  target.AddInteger("quantidadeTotalDeItens", quantidadeTotalDeItens);
}

void TZOZuPIXPaginacao::DoReadFromJSon(json::ObjectView source) {
  itensPorPagina = source.GetInteger("itensPorPagina");
  paginaAtual = source.GetInteger("paginaAtual");
  quantidadeDePaginas = source.GetInteger("quantidadeDePaginas");
  quantidadeTotalDeItens = source.GetInteger("quantidadeTotalDeItens");
}

// ---- TZOZuPIXParametrosConsultaBase

void TZOZuPIXParametrosConsultaBase::SetCpf(std::string_view value) {
  // Formatting is stripped before the check, so a CPF written with points and a hyphen is stored
  // as its 11 digits. A value with no digits clears fcpf without raising.
  std::string digits = pixtext::OnlyDigits(value);
  if (!digits.empty()) Raise(ValidarCPF(digits));
  fcpf = std::move(digits);
}

void TZOZuPIXParametrosConsultaBase::SetCnpj(std::string_view value) {
  // Keeps what CnpjCharacters returns and validates it with ValidarCNPJ. An empty result clears
  // fcnpj without a check.
  std::string cnpj = pixtext::CnpjCharacters(value);
  if (!cnpj.empty()) Raise(ValidarCNPJ(cnpj));
  fcnpj = std::move(cnpj);
}

void TZOZuPIXParametrosConsultaBase::ClearBase() {
  inicio = fim = 0;
  fcpf.clear();
  fcnpj.clear();
  paginacao.Clear();
}

void TZOZuPIXParametrosConsultaBase::AssignBase(const TZOZuPIXParametrosConsultaBase& source) {
  inicio = source.inicio;
  fim = source.fim;
  fcpf = source.fcpf;
  fcnpj = source.fcnpj;
  paginacao.Assign(source.paginacao);
}

void TZOZuPIXParametrosConsultaBase::AddPeriodDate(json::ObjectRef target, std::string_view key,
                                                   TDateTime value) {
  // A period date is written in UTC form, with bias 0 and ending in "Z". Zero or a negative value
  // writes an empty string instead of leaving the key out.
  target.AddString(key, value > 0 ? DateTimeWithZoneToText(value, 0) : std::string());
}

TDateTime TZOZuPIXParametrosConsultaBase::ReadPeriodDate(json::ObjectView source, std::string_view key) {
  TDateTime value = 0;
  int bias = 0;
  // The zone of the received text is discarded, and a missing value gives 0.
  ReadDateTimeWithZone(source, key, value, bias);
  return value;
}

// ---- TZOZuPIXParametrosConsultaPix

void TZOZuPIXParametrosConsultaPix::Clear() {
  // ClearBase resets the shared period, cpf, cnpj and paginacao; then the txid and the flags are
  // reset.
  ClearBase();
  ftxid.clear();
  txIdPresente = devolucaoPresente = false;
}

void TZOZuPIXParametrosConsultaPix::Assign(const TZOZuPIXParametrosConsultaPix& source) {
  AssignBase(source);
  ftxid = source.ftxid;
  txIdPresente = source.txIdPresente;
  devolucaoPresente = source.devolucaoPresente;
}

void TZOZuPIXParametrosConsultaPix::SetTxid(std::string_view value) {
  std::string id = pixtext::Trim(value);
  // Here, with IsBacen set, any txid of 1 to 35 letters or digits passes, whereas
  // TZOZuPIX::SetTxid needs at least 26.
  if (!id.empty() && IsBacen) Raise(ConferirTxId(id, 35, 1));
  ftxid = std::move(id);
}

void TZOZuPIXParametrosConsultaPix::DoWriteToJSon(json::ObjectRef target) const {
  AddPeriodDate(target, "inicio", inicio);
  AddPeriodDate(target, "fim", fim);
  AddTextIfNotEmpty(target, "txid", ftxid);
  // Both flags are always written, including when false.
  target.AddBoolean("txIdPresente", txIdPresente);
  target.AddBoolean("devolucaoPresente", devolucaoPresente);
  AddTextIfNotEmpty(target, "cpf", fcpf);
  AddTextIfNotEmpty(target, "cnpj", fcnpj);
  paginacao.WriteToJSon(target);
}

void TZOZuPIXParametrosConsultaPix::DoReadFromJSon(json::ObjectView source) {
  inicio = ReadPeriodDate(source, "inicio");
  fim = ReadPeriodDate(source, "fim");
  // Read directly, so txid, cpf and cnpj skip the trimming and checks of their setters.
  ftxid = source.GetString("txid");
  txIdPresente = source.GetBoolean("txIdPresente");
  devolucaoPresente = source.GetBoolean("devolucaoPresente");
  fcpf = source.GetString("cpf");
  fcnpj = source.GetString("cnpj");
  paginacao.ReadFromJSon(source);
}

// ---- TZOZuPIXConsultados

void TZOZuPIXConsultados::Clear() {
  parametros.Clear();
  pix.Clear();
}

void TZOZuPIXConsultados::Assign(const TZOZuPIXConsultados& source) {
  parametros.Assign(source.parametros);
  pix.Assign(source.pix);
}

void TZOZuPIXConsultados::DoWriteToJSon(json::ObjectRef target) const {
  // The query parameters are written before the results and are read in the same order.
  parametros.WriteToJSon(target);
  pix.WriteToJSon(target);
}

void TZOZuPIXConsultados::DoReadFromJSon(json::ObjectView source) {
  parametros.ReadFromJSon(source);
  pix.ReadFromJSon(source);
}

}  // namespace norvex
