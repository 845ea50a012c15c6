/*
 * Translates between Shipay's order records and the standard Pix charge, Pix and refund records,
 * in both directions. PedidoDaCobranca builds an order from a requested charge: it takes the
 * debtor, amount and key, then reads named entries of the charge's additional information.
 * CompletarReferencia and AdicionarItemPadrao can then finish that order. The provider's answers
 * return through PedidoCriadoParaCobGerada, PedidoParaCobCompleta and the list and refund
 * converters. These share the calendar filling, the two status switches and TxIdDoPedido, which
 * turns an order id into a charge txid.
 */
#include "pix/client/psp/shipay_conversion.h"

#include <utility>
#include <vector>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/json/json.h"
#include "platform/time/format_settings.h"

namespace norvex::shipay {
namespace {

using SS = TShipayOrderStatus;

// PreencherCalendario falls back to this when the provider sends no expiration, giving 60 * 60 =
// 3600 seconds after creation.
constexpr int kExpiracaoPadraoMinutos = 60;
// Five-digit SKU of the default item; AdicionarItemPadrao also builds that item's EAN from it.
constexpr char kSkuPadrao[] = "00001";

// The value of the first "name=value" line with that name (case ignored).
std::string ValorDaLinha(std::string_view texto, std::string_view nome) {
  std::size_t inicio = 0;
  // The loop runs while inicio <= size so that a last line with no line break is still read; after
  // it, inicio becomes size + 1 and the loop stops. CR and LF each end a line, so a CRLF pair
  // yields an empty line between them, which has no '=' and is skipped.
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    const std::string_view linha = texto.substr(inicio, fim - inicio);
    const std::size_t igual = linha.find('=');
    // Only the text before the first '=' is the name, so a value may itself contain '='; e.g.
    // "sku=A=1" searched for "SKU" gives "A=1".
    if (igual != std::string_view::npos && pixtext::SameTextIgnoringCase(linha.substr(0, igual), nome))
      return std::string(linha.substr(igual + 1));
    inicio = fim + 1;
  }
  // No matching line gives an empty string, which callers cannot tell apart from a line with an
  // empty value.
  return {};
}

std::string ValorInfo(const TZOZuPIXCobBase& cob, std::string_view nome) {
  const TZOZuPIXInfoAdicional* info = cob.infoAdicionais.Find(nome);
  // An absent entry reads as an empty string.
  return info ? info->valor() : std::string();
}

void AdicionarInfo(TZOZuPIXCobBase& cob, std::string_view nome, std::string_view valor) {
  // Always appends a new entry, even when one with the same name already exists.
  TZOZuPIXInfoAdicional& info = cob.infoAdicionais.New();
  info.SetNome(nome);
  info.SetValor(valor);
}

// Creation and expiration of the charge: an order without expiration lasts an hour.
void PreencherCalendario(TDateTime criacao, TDateTime expiracao, TZOZuPIXCalendarioCobGerada& calendario) {
  calendario.criacao = criacao;
  // A zero expiration means none was given: it becomes creation plus 3600 seconds.
  if (expiracao == 0) expiracao = IncSecond(criacao, kExpiracaoPadraoMinutos * 60);
  // The calendar holds the expiration as seconds after creation, not as a date; e.g. created at
  // 10:00:00 and expiring at 10:30:00 gives 1800.
  calendario.expiracao = static_cast<int>(SecondsBetween(expiracao, criacao));
}

void PreencherLocalizacao(TZOZuPIXCobGerada& cob) {
  // The location is parsed from the copy-and-paste text already in cob, so pixCopiaECola must be
  // set before this is called.
  const auto location = LocationDoCopiaECola(cob.pixCopiaECola);
  if (!location) return;  // not a BR Code: the charge simply has no location
  cob.location = *location;
  // Both location fields get the same value, and the loc entry is marked tcoCob.
  cob.loc.location = *location;
  cob.loc.tipoCob = TZOZuPIXTipoCobranca::tcoCob;
}

// A key the provider sent that is not a Pix key is left out.
template <typename R>
void DefinirChave(R& record, std::string_view chave) {
  // Only EZOZuPixException from SetChave is caught, which leaves the record's key unchanged; other
  // exceptions still propagate.
  try {
    record.SetChave(chave);
  } catch (const EZOZuPixException&) {
  }
}

}  // namespace

// Both pending forms map to active. Approved, refunded and refund-pending map to concluded.
// Cancelled and expired map to removed by the PSP. None and partial refund fall through to
// stcNENHUM. The switch lists every status, so a new status value belongs in this switch and in
// StatusDevolucao's.
TZOZuPIXStatusCobranca StatusCobranca(TShipayOrderStatus status) {
  using SC = TZOZuPIXStatusCobranca;
  switch (status) {
    case SS::spsPending:
    case SS::spsPendingV:
      return SC::stcATIVA;
    case SS::spsApproved:
    case SS::spsRefunded:
    case SS::spsRefundPending:
      return SC::stcCONCLUIDA;
    case SS::spsCancelled:
    case SS::spsExpired:
      return SC::stcREMOVIDA_PELO_PSP;
    case SS::spsNone:
    case SS::spsPartial_Refunded:
      break;
  }
  return SC::stcNENHUM;
}

// Approved means no refund was made, full or pending refunds read as returned, a partial refund as
// in processing; every other status gives stdNENHUM.
TZOZuPIXStatusDevolucao StatusDevolucao(TShipayOrderStatus status) {
  using SD = TZOZuPIXStatusDevolucao;
  switch (status) {
    case SS::spsApproved:
      return SD::stdNAO_REALIZADO;
    case SS::spsRefunded:
    case SS::spsRefundPending:
      return SD::stdDEVOLVIDO;
    case SS::spsPartial_Refunded:
      return SD::stdEM_PROCESSAMENTO;
    case SS::spsNone:
    case SS::spsPending:
    case SS::spsPendingV:
    case SS::spsCancelled:
    case SS::spsExpired:
      break;
  }
  return SD::stdNENHUM;
}

std::string TxIdDoPedido(std::string_view order_id) {
  std::string txid;
  // Only '-' is removed; other characters and letter case pass through unchanged, e.g. "ab-12-CD"
  // gives "ab12CD".
  for (char c : order_id)
    if (c != '-') txid += c;
  return txid;
}

char DigitoEAN13(std::string_view twelveDigits) {
  int soma = 0;
  // Weights alternate 1, 3, 1, 3 from the first character, and the check digit brings the sum up
  // to a multiple of 10; the outer % 10 turns a needed 10 into 0. Expects ASCII digits. E.g.
  // "200001000000": 2*1 + 1*3 = 5, so the digit is '5'.
  for (std::size_t i = 0; i < twelveDigits.size(); ++i) soma += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  return static_cast<char>('0' + (10 - soma % 10) % 10);
}

namespace {

// The buyer given as JSON in the "buyer" extra information. A document of
// zeros is how a sale says "no identified buyer": it is left out.
void CompradorDoJSON(std::string_view texto, TShipayBuyer& buyer) {
  json::Document doc;
  try {
    // A parse failure is rethrown as EZOZuPixException naming the "buyer" entry, the same
    // exception type the buyer setters throw.
    doc = json::Document::Parse(texto);
  } catch (const json::JsonError& e) {
    throw EZOZuPixException(std::string("Informação \"buyer\" inválida: ") + e.what());
  }
  const json::ObjectView origem = std::as_const(doc).Root();
  // Each field is set only when present and non-empty, so values already copied from the debtor
  // survive a partial JSON.
  if (const std::string nome = origem.GetString("name"); !nome.empty()) buyer.name = nome;
  const std::string documento = pixtext::OnlyDigits(origem.GetString("cpf_cnpj"));
  // A document made only of zeros, e.g. "000.000.000-00", has no non-zero digit and is skipped;
  // any other goes through SetCpf_cnpj and throws if invalid.
  if (documento.find_first_not_of('0') != std::string::npos) buyer.SetCpf_cnpj(documento);
  if (const std::string email = origem.GetString("email"); !email.empty()) buyer.SetEmail(email);
  if (const std::string fone = origem.GetString("phone"); !fone.empty()) buyer.phone = fone;
}

}  // namespace

void PedidoDaCobranca(const TZOZuPIXCobSolicitada& cob, TShipayOrder& order) {
  // Cleared first so nothing from an earlier use of order carries over.
  order.Clear();
  order.buyer.name = cob.devedor.nome();
  // The CNPJ is chosen when it is not blank, otherwise the CPF; SetCpf_cnpj throws if the chosen
  // document is invalid.
  order.buyer.SetCpf_cnpj(pixtext::TrimView(cob.devedor.cnpj()).empty() ? cob.devedor.cpf() : cob.devedor.cnpj());
  order.total = cob.valor.original;
  order.pix_dict_key = cob.chave();
  order.order_ref = ValorInfo(cob, "order_ref");
  order.SetWallet(ValorInfo(cob, "wallet"));
  // Items are read from item_1, item_2, ... and the loop stops at the first missing number, so
  // with item_1 and item_3 only item_1 is read.
  for (int n = 1;; ++n) {
    const TZOZuPIXInfoAdicional* info = cob.infoAdicionais.Find("item_" + std::to_string(n));
    if (!info) break;
    const std::string& linhas = info->valor();
    TShipayItem& item = order.items.New();
    item.ean = ValorDaLinha(linhas, "ean");
    item.item_title = ValorDaLinha(linhas, "item_title");
    // A missing or non-numeric quantity becomes 1; a unit_price that does not parse leaves the
    // item's own default.
    item.quantity = StrToIntDef(ValorDaLinha(linhas, "quantity"), 1);
    item.sku = ValorDaLinha(linhas, "sku");
    Currency preco;
    if (TryStrToCurrency(ValorDaLinha(linhas, "unit_price"), preco, DefaultFormatSettings())) item.unit_price = preco;
  }
  // The window's buyer and items come as JSON texts.
  if (const TZOZuPIXInfoAdicional* buyer = cob.infoAdicionais.Find("buyer")) CompradorDoJSON(buyer->valor(), order.buyer);
  // The "items" array fills the list only when no item_N entry did, so item_N entries win; the
  // text is wrapped as {"items": ...} because SetAsJSON reads an object.
  if (const TZOZuPIXInfoAdicional* items = cob.infoAdicionais.Find("items"); items && order.items.Count() == 0)
    order.items.SetAsJSON("{\"items\":" + items->valor() + "}");
}

void CompletarReferencia(TShipayOrder& order) {
  // The emptiness check uses the trimmed reference, but the untrimmed text is the one kept and
  // extended.
  if (pixtext::TrimView(order.order_ref).empty())
    throw EZOZuPixException("\"order_ref\" ou \"txid\" não informado");
  std::string minusculas = order.order_ref;
  for (char& c : minusculas)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // The test ignores ASCII case and looks anywhere in the text, so "ABC-ZOZU" stays as it is while
  // "abc" becomes "abc-zozu".
  if (minusculas.find("-zozu") == std::string::npos) order.order_ref += "-zozu";
}

void AdicionarItemPadrao(TShipayOrder& order) {
  if (order.items.Count() > 0) return;
  TShipayItem& item = order.items.New();
  item.sku = kSkuPadrao;
  // base is "2" + "00001" + "000000" = "200001000000", whose check digit is 5, giving the EAN
  // "2000010000005".
  const std::string base = std::string("2") + kSkuPadrao + "000000";
  item.ean = base + DigitoEAN13(base);
  item.item_title = "Item Vendido";
  item.quantity = 1;
  // One unit at the whole order total, so the item adds up to the total.
  item.unit_price = order.total;
}

void PedidoCriadoParaCobGerada(const TShipayOrderCreated& created, const TShipayOrder& order, TDateTime agora,
                               TZOZuPIXCobGerada& cob) {
  // Creation is the caller's agora, not a time from the provider; with no expiration date the
  // charge gets 3600 seconds.
  PreencherCalendario(agora, created.expiration_date, cob.calendario);
  cob.SetTxId(TxIdDoPedido(created.order_id));
  cob.status = StatusCobranca(created.status);
  cob.pixCopiaECola = created.qr_code_text;
  DefinirChave(cob, created.pix_dict_key);
  AdicionarInfo(cob, "order_id", created.order_id);
  AdicionarInfo(cob, "wallet", created.wallet);
  // Only the "pix" wallet records pix_psp and fills the location from the QR text.
  if (created.wallet == "pix") {
    AdicionarInfo(cob, "pix_psp", created.pix_psp);
    PreencherLocalizacao(cob);
  }
  cob.devedor.SetNome(order.buyer.name);
  // Eleven digits or fewer go to the CPF, more to the CNPJ; an empty document goes to SetCpf.
  if (order.buyer.cpf_cnpj().size() < 12)
    cob.devedor.SetCpf(order.buyer.cpf_cnpj());
  else
    cob.devedor.SetCnpj(order.buyer.cpf_cnpj());
  cob.valor.original = order.total;
  AdicionarInfo(cob, "order_ref", order.order_ref);
}

void PedidoParaCobCompleta(const TShipayOrderInfo& info, TZOZuPIXCobCompleta& cob) {
  PreencherCalendario(info.created_at, info.expiration_date, cob.calendario);
  cob.valor.original = info.total_order;
  cob.SetTxId(TxIdDoPedido(info.order_id));
  cob.status = StatusCobranca(info.status);
  AdicionarInfo(cob, "order_id", info.order_id);
  AdicionarInfo(cob, "wallet", info.wallet);
  // A wallet payment id means a payment exists: only then is a Pix entry added, with the order
  // total as its original value and paid_amount as what was received.
  if (!info.wallet_payment_id.empty()) AdicionarInfo(cob, "wallet_payment_id", info.wallet_payment_id);
  if (info.wallet == "pix") AdicionarInfo(cob, "pix_psp", info.pix_psp);
  if (info.wallet_payment_id.empty()) return;
  TZOZuPIX& pix = cob.pix.New();
  pix.SetEndToEndId(info.wallet_payment_id);
  pix.SetTxid(info.order_id);
  pix.componentesValor.original.valor = info.total_order;
  pix.valor = info.paid_amount;
  pix.horario = info.payment_date;
}

void ListaParaCobsConsultadas(const TShipayOrdersList& list, TZOZuPIXCobsConsultadas& cobs) {
  // One complete charge per list entry, in list order. Unlike PedidoParaCobCompleta, no Pix entry
  // is created; the payment id is kept only as additional information.
  for (std::size_t i = 0; i < list.data.Count(); ++i) {
    const TShipayOrderData& pedido = list.data.Items(i);
    TZOZuPIXCobCompleta& cob = cobs.cobs.New();
    PreencherCalendario(pedido.order_created_at, pedido.order_expiration_date, cob.calendario);
    cob.valor.original = pedido.total_order;
    cob.SetTxId(TxIdDoPedido(pedido.order_id));
    cob.status = StatusCobranca(pedido.status);
    AdicionarInfo(cob, "order_id", pedido.order_id);
    if (!pedido.wallet_payment_id.empty()) AdicionarInfo(cob, "wallet_payment_id", pedido.wallet_payment_id);
  }
}

void PedidoParaPix(const TShipayOrderInfo& info, TZOZuPIX& pix) {
  pix.SetEndToEndId(info.wallet_payment_id);
  pix.SetTxid(TxIdDoPedido(info.order_id));
  pix.valor = info.paid_amount;
  // A refund entry is added only for refunded or partially refunded orders. Its id is the order's
  // txid, so one call adds at most one refund.
  if (info.status != SS::spsRefunded && info.status != SS::spsPartial_Refunded) return;
  TZOZuPIXDevolucao& devolucao = pix.devolucoes.New();
  devolucao.SetId(TxIdDoPedido(info.order_id));
  devolucao.status = StatusDevolucao(info.status);
  devolucao.SetMotivo(info.message);
}

void ListaParaPixConsultados(const TShipayOrdersList& list, TZOZuPIXConsultados& consultados) {
  // Every listed order becomes a Pix whatever its status; the value is the order total, since a
  // list entry has no paid amount.
  for (std::size_t i = 0; i < list.data.Count(); ++i) {
    const TShipayOrderData& pedido = list.data.Items(i);
    TZOZuPIX& pix = consultados.pix.New();
    pix.SetEndToEndId(pedido.wallet_payment_id);
    pix.SetTxid(TxIdDoPedido(pedido.order_id));
    pix.valor = pedido.total_order;
    pix.horario = pedido.order_payment_date;
    pix.SetInfoPagador(pedido.customer_name);
  }
}

void PedidoParaDevolucao(const TShipayOrderInfo& info, TZOZuPIXDevolucao& devolucao) {
  // The same fields as the refund built in PedidoParaPix, but filled for any status; a non-refund
  // status gives stdNENHUM or stdNAO_REALIZADO.
  devolucao.SetId(TxIdDoPedido(info.order_id));
  devolucao.status = StatusDevolucao(info.status);
  devolucao.SetMotivo(info.message);
}

}  // namespace norvex::shipay
