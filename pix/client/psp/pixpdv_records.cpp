#include "pix/client/psp/pixpdv_records.h"

#include <array>
#include <utility>

#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_text.h"

namespace norvex {
namespace {

using pixformat::AddTextIfNotEmpty;
using pixformat::ReadCurrency;

// Amounts are written unconditionally, zero included. A caller that must leave a zero out tests it
// first, as the QR charge does with its valor.
void AddAmount(json::ObjectRef target, std::string_view key, Currency value) {
  target.AddNumber(key, value.ToDouble());
}

// Parses exactly count ASCII digits starting at pos into value. For example, "2024" at pos 6 of
// "12/03/2024" gives 2024. It fails when the range runs past the end of the text or holds a
// non-digit, and on failure value may hold a partial result.
bool ReadNumber(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!pixtext::IsAsciiDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// "dd/mm/yyyy", optionally followed by " hh:nn" or " hh:nn:ss"; 0 when malformed.
TDateTime BrazilianTextToDateTime(std::string_view text) {
  // Hour, minute and second start at 0, so "dd/mm/yyyy hh:nn" encodes zero seconds.
  int day, month, year, hour = 0, minute = 0, second = 0;
  TDateTime date = 0, time = 0;
  // The date part has a fixed width: separators at indexes 2 and 5, a two-digit day and month, and
  // a four-digit year. TryEncodeDate rejects impossible dates such as 31/02/2024, which gives 0.
  if (text.size() < 10 || text[2] != '/' || text[5] != '/' || !ReadNumber(text, 0, 2, day) ||
      !ReadNumber(text, 3, 2, month) || !ReadNumber(text, 6, 4, year) || !TryEncodeDate(year, month, day, date))
    return 0;
  // Exactly ten characters is a plain date at midnight.
  if (text.size() == 10) return date;
  // A time needs a space at index 10 and a colon at 13, so lengths 11 to 15 give 0. "12/03/2024
  // 08:05" (16 characters) reads as 08:05:00.
  if (text.size() < 16 || text[10] != ' ' || text[13] != ':' || !ReadNumber(text, 11, 2, hour) ||
      !ReadNumber(text, 14, 2, minute))
    return 0;
  // Past 16 characters, only the 19-character form with seconds is accepted. Lengths 17, 18 or 20
  // and over return 0 instead of ignoring the extra text.
  if (text.size() > 16 && (text.size() != 19 || text[16] != ':' || !ReadNumber(text, 17, 2, second))) return 0;
  // If TryEncodeTime rejects a part such as hour 24 or minute 60, the whole text yields 0, not
  // just the date.
  return TryEncodeTime(hour, minute, second, 0, time) ? date + time : 0;
}

// No zero check is made here; each caller skips a zero date before calling.
void AddDate(json::ObjectRef target, std::string_view key, TDateTime value) {
  target.AddString(key, FormatDateTime("dd/mm/yyyy", value));
}

TDateTime ReadDate(json::ObjectView source, std::string_view key) {
  // Surrounding spaces are trimmed first. DateOf drops any time part, so "12/03/2024 08:05" reads
  // as the date alone, and malformed text stays 0.
  return DateOf(BrazilianTextToDateTime(pixtext::TrimView(source.GetString(key))));
}

void AddDateTime(json::ObjectRef target, std::string_view key, TDateTime value) {
  // Zero means no date-time and leaves the key out. The written text carries no zone suffix.
  if (value != 0) target.AddString(key, FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", value));
}

// ISO 8601 (the time as written, its zone ignored) or "dd/mm/yyyy hh:nn:ss".
TDateTime ReadDateTime(json::ObjectView source, std::string_view key) {
  // The trimmed text is tried as ISO 8601 first. Only when that fails is the Brazilian form
  // parsed, and that parse also gives 0 on failure.
  const std::string text = pixtext::Trim(source.GetString(key));
  TDateTime value = 0;
  int bias = 0;
  if (Iso8601ToDateTime(text, value, bias)) return value;
  return BrazilianTextToDateTime(text);
}

}  // namespace

// ---- TPixPDVError

void TPixPDVError::Clear() {
  code = 0;
  description.clear();
}

bool TPixPDVError::IsEmpty() const { return code == 0 && description.empty(); }

void TPixPDVError::Assign(const TPixPDVError& source) {
  code = source.code;
  description = source.description;
}

void TPixPDVError::DoWriteToJSon(json::ObjectRef target) const {
  // Only a positive code is written; the description is written only when non-empty.
  if (code > 0) target.AddInteger("code", code);
  AddTextIfNotEmpty(target, "description", description);
}

void TPixPDVError::DoReadFromJSon(json::ObjectView source) {
  code = source.GetInteger("code");
  description = source.GetString("description");
}

// ---- TPixPDVStatusTokenDados

void TPixPDVStatusTokenDados::Clear() {
  cnpj.clear();
  nome.clear();
  fantasia.clear();
}

bool TPixPDVStatusTokenDados::IsEmpty() const { return cnpj.empty() && nome.empty() && fantasia.empty(); }

void TPixPDVStatusTokenDados::Assign(const TPixPDVStatusTokenDados& source) {
  cnpj = source.cnpj;
  nome = source.nome;
  fantasia = source.fantasia;
}

void TPixPDVStatusTokenDados::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "cnpj", cnpj);
  AddTextIfNotEmpty(target, "nome", nome);
  AddTextIfNotEmpty(target, "fantasia", fantasia);
}

void TPixPDVStatusTokenDados::DoReadFromJSon(json::ObjectView source) {
  cnpj = source.GetString("cnpj");
  nome = source.GetString("nome");
  fantasia = source.GetString("fantasia");
}

// ---- TPixPDVQrDinamico

void TPixPDVQrDinamico::Clear() {
  valor = Currency();
  minutos = 0;
  mensagem.clear();
  imagem = false;
}

bool TPixPDVQrDinamico::IsEmpty() const {
  return valor == Currency() && minutos == 0 && mensagem.empty() && !imagem;
}

void TPixPDVQrDinamico::Assign(const TPixPDVQrDinamico& source) {
  valor = source.valor;
  minutos = source.minutos;
  mensagem = source.mensagem;
  imagem = source.imagem;
}

void TPixPDVQrDinamico::DoWriteToJSon(json::ObjectRef target) const {
  // valor is always written, even when zero. The validity and message are optional, and imagem is
  // sent only when true.
  AddAmount(target, "valor", valor);
  if (minutos > 0) target.AddInteger("minutos", minutos);
  AddTextIfNotEmpty(target, "mensagem", mensagem);
  if (imagem) target.AddBoolean("imagem", true);
}

void TPixPDVQrDinamico::DoReadFromJSon(json::ObjectView source) {
  valor = ReadCurrency(source, "valor");
  minutos = source.GetInteger("minutos");
  mensagem = source.GetString("mensagem");
  imagem = source.GetBoolean("imagem");
}

// ---- TPixPDVPagador

void TPixPDVPagador::Clear() {
  // The base class clears the inherited payer fields; only bairro and telefone belong to this
  // class.
  TZOZuPIXDevedorRecebedorBase::Clear();
  bairro.clear();
  telefone.clear();
}

bool TPixPDVPagador::IsEmpty() const {
  return TZOZuPIXDevedorRecebedorBase::IsEmpty() && bairro.empty() && telefone.empty();
}

void TPixPDVPagador::Assign(const TPixPDVPagador& source) {
  TZOZuPIXDevedorRecebedorBase::Assign(source);
  bairro = source.bairro;
  telefone = source.telefone;
}

void TPixPDVPagador::DoWriteToJSon(json::ObjectRef target) const {
  // Writes the inherited fields under PixPDV's key names, for example logradouro as "endereco" and
  // uf as "estado".
  AddTextIfNotEmpty(target, "nome", fnome);
  AddTextIfNotEmpty(target, "fantasia", fnomeFantasia);
  // There is only one document key: a non-empty CNPJ is written in preference to the CPF.
  AddTextIfNotEmpty(target, "cpf_cnpj", fcnpj.empty() ? fcpf : fcnpj);
  AddTextIfNotEmpty(target, "endereco", flogradouro);
  AddTextIfNotEmpty(target, "bairro", bairro);
  AddTextIfNotEmpty(target, "cidade", fcidade);
  AddTextIfNotEmpty(target, "estado", fuf);
  AddTextIfNotEmpty(target, "cep", fcep);
  AddTextIfNotEmpty(target, "email", femail);
  AddTextIfNotEmpty(target, "telefone", telefone);
}

void TPixPDVPagador::DoReadFromJSon(json::ObjectView source) {
  fnome = source.GetString("nome");
  fnomeFantasia = source.GetString("fantasia");
  // One key for both documents: a CPF has 11 digits, a CNPJ 14 characters.
  std::string documento = source.GetString("cpf_cnpj");
  (pixtext::OnlyDigits(documento).size() == 11 ? fcpf : fcnpj) = std::move(documento);
  flogradouro = source.GetString("endereco");
  bairro = source.GetString("bairro");
  fcidade = source.GetString("cidade");
  fuf = source.GetString("estado");
  fcep = source.GetString("cep");
  femail = source.GetString("email");
  telefone = source.GetString("telefone");
}

// ---- TPixPDVModalidadeValor

void TPixPDVModalidadeValor::Clear() {
  modalidade = 0;
  valor = Currency();
}

bool TPixPDVModalidadeValor::IsEmpty() const { return modalidade == 0 && valor == Currency(); }

void TPixPDVModalidadeValor::Assign(const TPixPDVModalidadeValor& source) {
  modalidade = source.modalidade;
  valor = source.valor;
}

void TPixPDVModalidadeValor::DoWriteToJSon(json::ObjectRef target) const {
  // tipo is written even when 0. HasContentToWrite in the header reports content only for a
  // non-zero modality.
  target.AddInteger("tipo", modalidade);
  AddAmount(target, "valor", valor);
}

void TPixPDVModalidadeValor::DoReadFromJSon(json::ObjectView source) {
  modalidade = source.GetInteger("tipo");
  valor = ReadCurrency(source, "valor");
}

// ---- TPixPDVDescontoDataFixa

void TPixPDVDescontoDataFixa::Clear() {
  data = 0;
  valor = Currency();
}

bool TPixPDVDescontoDataFixa::IsEmpty() const { return data == 0 && valor == Currency(); }

void TPixPDVDescontoDataFixa::Assign(const TPixPDVDescontoDataFixa& source) {
  data = source.data;
  valor = source.valor;
}

void TPixPDVDescontoDataFixa::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only when source really is a fixed-date discount entry. Any other schema type leaves
  // this entry unchanged.
  if (const auto* same = dynamic_cast<const TPixPDVDescontoDataFixa*>(&source)) Assign(*same);
}

void TPixPDVDescontoDataFixa::DoWriteToJSon(json::ObjectRef target) const {
  // A zero date is left out, but the amount is always written.
  if (data != 0) AddDate(target, "data", data);
  AddAmount(target, "valor", valor);
}

void TPixPDVDescontoDataFixa::DoReadFromJSon(json::ObjectView source) {
  // ReadDate gives 0 for a missing or malformed date, which matches the "no date" value of Clear.
  data = ReadDate(source, "data");
  valor = ReadCurrency(source, "valor");
}

// ---- TPixPDVDesconto

void TPixPDVDesconto::Clear() {
  modalidade = 0;
  valor = Currency();
  descontosDataFixa.Clear();
}

bool TPixPDVDesconto::IsEmpty() const {
  return modalidade == 0 && valor == Currency() && descontosDataFixa.IsEmpty();
}

void TPixPDVDesconto::Assign(const TPixPDVDesconto& source) {
  modalidade = source.modalidade;
  valor = source.valor;
  descontosDataFixa.Assign(source.descontosDataFixa);
}

// Example: modality 2 with a first entry of 5.00 sends 5.00 whatever valor holds. Modality 3, or
// modality 1 with no entries or with a zero first value, sends valor.
Currency TPixPDVDesconto::ValorEnviado() const {
  // A discount read from an answer holds its value in `valor` only: without a
  // value in the first entry the discount's own value is sent.
  if (ModalidadeComData(modalidade) && descontosDataFixa.Count() > 0 &&
      descontosDataFixa.Items(0).valor != Currency())
    return descontosDataFixa.Items(0).valor;
  return valor;
}

void TPixPDVDesconto::DoWriteToJSon(json::ObjectRef target) const {
  target.AddInteger("tipo", modalidade);
  AddAmount(target, "valor", ValorEnviado());
  // The date is sent only for modalities 1 and 2, only from the first entry, and only when it is
  // non-zero. Later entries never reach the body.
  if (ModalidadeComData(modalidade) && descontosDataFixa.Count() > 0 && descontosDataFixa.Items(0).data != 0)
    AddDate(target, "data", descontosDataFixa.Items(0).data);
}

void TPixPDVDesconto::DoReadFromJSon(json::ObjectView source) {
  modalidade = source.GetInteger("tipo");
  valor = ReadCurrency(source, "valor");
  // For dated modalities, New() adds an entry that holds just the date, while the amount stays in
  // valor.
  if (ModalidadeComData(modalidade)) descontosDataFixa.New().data = ReadDate(source, "data");
}

// ---- TPixPDVQrCobranca

void TPixPDVQrCobranca::Clear() {
  documento.clear();
  expira = 0;
  imagem = false;
  mensagem.clear();
  valor = Currency();
  vencimento = 0;
  pagador.Clear();
  juros.Clear();
  multa.Clear();
  desconto.Clear();
}

bool TPixPDVQrCobranca::IsEmpty() const {
  return documento.empty() && expira == 0 && !imagem && mensagem.empty() && valor == Currency() &&
         vencimento == 0 && pagador.IsEmpty() && juros.IsEmpty() && multa.IsEmpty() && desconto.IsEmpty();
}

void TPixPDVQrCobranca::Assign(const TPixPDVQrCobranca& source) {
  documento = source.documento;
  expira = source.expira;
  imagem = source.imagem;
  mensagem = source.mensagem;
  valor = source.valor;
  vencimento = source.vencimento;
  pagador.Assign(source.pagador);
  juros.Assign(source.juros);
  multa.Assign(source.multa);
  desconto.Assign(source.desconto);
}

void TPixPDVQrCobranca::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "documento", documento);
  if (expira > 0) target.AddInteger("expira", expira);
  if (imagem) target.AddBoolean("imagem", true);
  AddTextIfNotEmpty(target, "mensagem", mensagem);
  // Unlike most amounts in these records, a zero or negative charge value leaves the key out.
  if (valor > Currency()) AddAmount(target, "valor", valor);
  if (vencimento != 0) AddDate(target, "vencimento", vencimento);
  target.ObjectAt(pagador.ObjectName());  // the payer object is sent even when empty
  // Each nested record writes itself under its own object name: "pagador", "juros", "multa" and
  // "desconto" by default.
  pagador.WriteToJSon(target);
  juros.WriteToJSon(target);
  multa.WriteToJSon(target);
  desconto.WriteToJSon(target);
}

void TPixPDVQrCobranca::DoReadFromJSon(json::ObjectView source) {
  documento = source.GetString("documento");
  expira = source.GetInteger("expira");
  imagem = source.GetBoolean("imagem");
  mensagem = source.GetString("mensagem");
  valor = ReadCurrency(source, "valor");
  vencimento = ReadDate(source, "vencimento");
  // The nested records read from their own keys within the same source object that holds the
  // charge's fields.
  pagador.ReadFromJSon(source);
  juros.ReadFromJSon(source);
  multa.ReadFromJSon(source);
  desconto.ReadFromJSon(source);
}

// ---- TPixPDVQrGerado

void TPixPDVQrGerado::Clear() {
  qrcodeId.clear();
  qrcode.clear();
  qrcodeBase64.clear();
  url.clear();
}

bool TPixPDVQrGerado::IsEmpty() const {
  return qrcodeId.empty() && qrcode.empty() && qrcodeBase64.empty() && url.empty();
}

void TPixPDVQrGerado::Assign(const TPixPDVQrGerado& source) {
  qrcodeId = source.qrcodeId;
  qrcode = source.qrcode;
  qrcodeBase64 = source.qrcodeBase64;
  url = source.url;
}

void TPixPDVQrGerado::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "qrcodeId", qrcodeId);
  AddTextIfNotEmpty(target, "qrcode", qrcode);
  AddTextIfNotEmpty(target, "qrcodeBase64", qrcodeBase64);
  AddTextIfNotEmpty(target, "url", url);
}

void TPixPDVQrGerado::DoReadFromJSon(json::ObjectView source) {
  qrcodeId = source.GetString("qrcodeId");
  qrcode = source.GetString("qrcode");
  qrcodeBase64 = source.GetString("qrcodeBase64");
  url = source.GetString("url");
}

// ---- TPixPDVQrStatusSender

void TPixPDVQrStatusSender::Clear() {
  nome.clear();
  cpf_cnpj.clear();
  data = 0;
  valor = Currency();
}

bool TPixPDVQrStatusSender::IsEmpty() const {
  return nome.empty() && cpf_cnpj.empty() && data == 0 && valor == Currency();
}

void TPixPDVQrStatusSender::Assign(const TPixPDVQrStatusSender& source) {
  nome = source.nome;
  cpf_cnpj = source.cpf_cnpj;
  data = source.data;
  valor = source.valor;
}

void TPixPDVQrStatusSender::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "nome", nome);
  AddTextIfNotEmpty(target, "cpf_cnpj", cpf_cnpj);
  // AddDateTime leaves out a zero date, while valor is always written.
  AddDateTime(target, "data", data);
  AddAmount(target, "valor", valor);
}

void TPixPDVQrStatusSender::DoReadFromJSon(json::ObjectView source) {
  nome = source.GetString("nome");
  cpf_cnpj = source.GetString("cpf_cnpj");
  // Accepts either ISO 8601 or the Brazilian text; any other form gives 0.
  data = ReadDateTime(source, "data");
  valor = ReadCurrency(source, "valor");
}

// ---- TPixPDVQrStatus

void TPixPDVQrStatus::Clear() {
  status = TPixPDVQrStatusTipo::pqsNone;
  endToEndId.clear();
  identificadorId.clear();
  sender.Clear();
}

bool TPixPDVQrStatus::IsEmpty() const {
  return status == TPixPDVQrStatusTipo::pqsNone && endToEndId.empty() && identificadorId.empty() &&
         sender.IsEmpty();
}

void TPixPDVQrStatus::Assign(const TPixPDVQrStatus& source) {
  status = source.status;
  endToEndId = source.endToEndId;
  identificadorId = source.identificadorId;
  sender.Assign(source.sender);
}

void TPixPDVQrStatus::DoWriteToJSon(json::ObjectRef target) const {
  // pqsNone maps to empty text, so a record without a status writes no status key.
  AddTextIfNotEmpty(target, "status", EnumToText(status));
  AddTextIfNotEmpty(target, "endToEndId", endToEndId);
  AddTextIfNotEmpty(target, "identificadorId", identificadorId);
  sender.WriteToJSon(target);
}

void TPixPDVQrStatus::DoReadFromJSon(json::ObjectView source) {
  // The status arrives as text and is mapped back through the table of the NORVEX_PIXPDV_QR_STATUS
  // macro.
  status = TextToEnum<TPixPDVQrStatusTipo>(source.GetString("status"));
  endToEndId = source.GetString("endToEndId");
  identificadorId = source.GetString("identificadorId");
  sender.ReadFromJSon(source);
}

// ---- TPixPDVQrRefund

void TPixPDVQrRefund::DoWriteToJSon(json::ObjectRef target) const { AddTextIfNotEmpty(target, "refundId", refundId); }

void TPixPDVQrRefund::DoReadFromJSon(json::ObjectView source) { refundId = source.GetString("refundId"); }

// ---- TPixPDVQrResumoItem

void TPixPDVQrResumoItem::Clear() {
  status = TPixPDVQrStatusTipo::pqsNone;
  transacaoId.clear();
  transacaoTipo.clear();
  expirou = 0;
  mensagem.clear();
  endToEndId.clear();
  identificadorId.clear();
  sender.Clear();
}

bool TPixPDVQrResumoItem::IsEmpty() const {
  return status == TPixPDVQrStatusTipo::pqsNone && transacaoId.empty() && transacaoTipo.empty() && expirou == 0 &&
         mensagem.empty() && endToEndId.empty() && identificadorId.empty() && sender.IsEmpty();
}

void TPixPDVQrResumoItem::Assign(const TPixPDVQrResumoItem& source) {
  status = source.status;
  transacaoId = source.transacaoId;
  transacaoTipo = source.transacaoTipo;
  expirou = source.expirou;
  mensagem = source.mensagem;
  endToEndId = source.endToEndId;
  identificadorId = source.identificadorId;
  sender.Assign(source.sender);
}

void TPixPDVQrResumoItem::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only from another summary item; any other schema type is ignored.
  if (const auto* same = dynamic_cast<const TPixPDVQrResumoItem*>(&source)) Assign(*same);
}

void TPixPDVQrResumoItem::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "status", EnumToText(status));
  AddTextIfNotEmpty(target, "transacaoId", transacaoId);
  AddTextIfNotEmpty(target, "transacaoTipo", transacaoTipo);
  // For EXPIRED, the record writes status, the transaction keys and expirou, then stops. For
  // APPROVED, it skips expirou and continues with the message, the ids and the sender. Any other
  // status writes only the first three keys.
  if (status == TPixPDVQrStatusTipo::pqsExpired) AddDateTime(target, "expirou", expirou);
  if (status != TPixPDVQrStatusTipo::pqsApproved) return;
  AddTextIfNotEmpty(target, "mensagem", mensagem);
  AddTextIfNotEmpty(target, "endToEndId", endToEndId);
  AddTextIfNotEmpty(target, "identificadorId", identificadorId);
  sender.WriteToJSon(target);
}

void TPixPDVQrResumoItem::DoReadFromJSon(json::ObjectView source) {
  status = TextToEnum<TPixPDVQrStatusTipo>(source.GetString("status"));
  transacaoId = source.GetString("transacaoId");
  transacaoTipo = source.GetString("transacaoTipo");
  // Reading mirrors writing. expirou is read only for expired items, and the message, ids and
  // sender only for approved ones.
  if (status == TPixPDVQrStatusTipo::pqsExpired) expirou = ReadDateTime(source, "expirou");
  if (status != TPixPDVQrStatusTipo::pqsApproved) return;
  mensagem = source.GetString("mensagem");
  endToEndId = source.GetString("endToEndId");
  identificadorId = source.GetString("identificadorId");
  sender.ReadFromJSon(source);
}

// ---- TPixPDVSaldo

void TPixPDVSaldo::Clear() { total = disponivel = bloqueado = Currency(); }

bool TPixPDVSaldo::IsEmpty() const {
  return total == Currency() && disponivel == Currency() && bloqueado == Currency();
}

void TPixPDVSaldo::Assign(const TPixPDVSaldo& source) {
  total = source.total;
  disponivel = source.disponivel;
  bloqueado = source.bloqueado;
}

void TPixPDVSaldo::DoWriteToJSon(json::ObjectRef target) const {
  // All three amounts are written even when zero.
  AddAmount(target, "total", total);
  AddAmount(target, "disponivel", disponivel);
  AddAmount(target, "bloqueado", bloqueado);
}

void TPixPDVSaldo::DoReadFromJSon(json::ObjectView source) {
  total = ReadCurrency(source, "total");
  disponivel = ReadCurrency(source, "disponivel");
  bloqueado = ReadCurrency(source, "bloqueado");
}

// ---- TPixPDVRetirada

namespace {

// Key and field of each text of a withdrawal, in writing order.
template <typename Record>
auto RetiradaCampos(Record& r) {
  // Each pair holds a JSON key and a pointer to the matching member. With a const record the
  // pointers are to const strings, so one table serves IsEmpty and DoWriteToJSon as well as Clear
  // and DoReadFromJSon. A new text field must be added here and also to Assign, which copies
  // members by name.
  return std::array{std::pair{"transacaoId", &r.transacaoId}, std::pair{"endToEndId", &r.endToEndId},
                    std::pair{"pspId", &r.pspId},             std::pair{"pspNome", &r.pspNome},
                    std::pair{"agencia", &r.agencia},         std::pair{"conta", &r.conta},
                    std::pair{"contaNome", &r.contaNome},     std::pair{"contaTipo", &r.contaTipo}};
}

}  // namespace

void TPixPDVRetirada::Clear() {
  for (auto [key, field] : RetiradaCampos(*this)) field->clear();
}

bool TPixPDVRetirada::IsEmpty() const {
  // Not empty as soon as any listed text is non-empty.
  for (auto [key, field] : RetiradaCampos(*this))
    if (!field->empty()) return false;
  return true;
}

void TPixPDVRetirada::Assign(const TPixPDVRetirada& source) {
  transacaoId = source.transacaoId;
  endToEndId = source.endToEndId;
  pspId = source.pspId;
  pspNome = source.pspNome;
  agencia = source.agencia;
  conta = source.conta;
  contaNome = source.contaNome;
  contaTipo = source.contaTipo;
}

void TPixPDVRetirada::DoWriteToJSon(json::ObjectRef target) const {
  // Keys are written in table order, and empty texts are skipped.
  for (auto [key, field] : RetiradaCampos(*this)) AddTextIfNotEmpty(target, key, *field);
}

void TPixPDVRetirada::DoReadFromJSon(json::ObjectView source) {
  // Every listed field is overwritten from its key in the source.
  for (auto [key, field] : RetiradaCampos(*this)) *field = source.GetString(key);
}

// ---- TPixPDVExtratoItem

void TPixPDVExtratoItem::Clear() {
  transacaoId.clear();
  transacaoTipo.clear();
  descricao.clear();
  data = 0;
  valor = Currency();
  tipo.clear();
}

bool TPixPDVExtratoItem::IsEmpty() const {
  return transacaoId.empty() && transacaoTipo.empty() && descricao.empty() && data == 0 && valor == Currency() &&
         tipo.empty();
}

void TPixPDVExtratoItem::Assign(const TPixPDVExtratoItem& source) {
  transacaoId = source.transacaoId;
  transacaoTipo = source.transacaoTipo;
  descricao = source.descricao;
  data = source.data;
  valor = source.valor;
  tipo = source.tipo;
}

void TPixPDVExtratoItem::AssignSchema(const TZOZuPIXSchema& source) {
  // Copies only from another statement item; other schema types leave this one unchanged.
  if (const auto* same = dynamic_cast<const TPixPDVExtratoItem*>(&source)) Assign(*same);
}

void TPixPDVExtratoItem::DoWriteToJSon(json::ObjectRef target) const {
  AddTextIfNotEmpty(target, "transacaoId", transacaoId);
  AddTextIfNotEmpty(target, "transacaoTipo", transacaoTipo);
  AddTextIfNotEmpty(target, "descricao", descricao);
  // A zero date leaves out "data", but the amount is always written.
  AddDateTime(target, "data", data);
  AddAmount(target, "valor", valor);
  AddTextIfNotEmpty(target, "tipo", tipo);
}

void TPixPDVExtratoItem::DoReadFromJSon(json::ObjectView source) {
  transacaoId = source.GetString("transacaoId");
  transacaoTipo = source.GetString("transacaoTipo");
  descricao = source.GetString("descricao");
  // Parsed from ISO 8601 first and then from the Brazilian form; a failure on both gives 0.
  data = ReadDateTime(source, "data");
  valor = ReadCurrency(source, "valor");
  tipo = source.GetString("tipo");
}

}  // namespace norvex
