/*
 * Converts between standard Pix charges and Matera's QR-code and transaction records. Both request
 * builders start with PreencherComum, which fills the amount, currency, key, image settings and
 * one recipient, and then add the immediate or the due-date details. QRCodeParaCobGerada reads
 * back the debtor that PreencherQRCodeImediato stores in the first additional-information entry,
 * so the two must agree on that entry. Helpers move identifiers between hyphenated GUIDs and
 * hyphen-free txids and map statuses both ways.
 */
#include "pix/client/psp/matera_conversion.h"

#include <charconv>
#include <cstdint>

#include "pix/client/schemas/pix_text.h"

namespace norvex::matera {
namespace {

using MS = TMateraTransactionStatus;
using SC = TZOZuPIXStatusCobranca;

constexpr char kMoeda[] = "BRL";
constexpr char kTipoTransacao[] = "InstantPayment";

template <typename E>
std::int64_t Posicao(E value) {
  // Gives the enumerator's underlying value, as written into the modality fields.
  return static_cast<std::int64_t>(value);
}

// What both kinds of charge request share: amounts, identifiers, the key,
// the image and the single recipient.
void PreencherComum(const TZOZuPIXCobBase& cob, Currency original, const Recebedor& recebedor,
                    const std::string& externalIdentifier, TMateraQRCodeRequest& qr) {
  // The same original amount goes to the total and to the single recipient.
  qr.totalAmount = original;
  qr.currency = kMoeda;
  qr.externalIdentifier = externalIdentifier;
  qr.paymentInfo.transactionType = kTipoTransacao;
  TMateraInstantPayment& pagamento = qr.paymentInfo.instantPayment;
  pagamento.alias = cob.chave();
  TMateraQRCodeSpecification& imagem = pagamento.qrCodeImageGenerationSpecification;
  imagem.errorCorrectionLevel = "M";
  imagem.imageWidth = 400;
  imagem.generateImageRendering = false;
  // When qr starts with no recipients, this is the recipient that PreencherQRCodeVencimento later
  // reads as Items(0).
  TMateraRecipient& destino = qr.recipients.New();
  destino.account.accountId = recebedor.accountId;
  destino.amount = original;
  destino.currency = kMoeda;
  destino.recipientComment = cob.solicitacaoPagador();
  destino.mediatorFee = recebedor.mediatorFee;
}

template <typename Modalidade>
void PreencherCalculo(const TZOZuPIXModalidadeValorBase<Modalidade>& origem, TMateraValueCalculation& destino) {
  destino.valuePerc = origem.valorPerc;
  destino.modality = Posicao(origem.modalidade);
}

void PreencherDescontos(const TZOZuPIXDesconto& desconto, TMateraDiscountsCalculation& destino) {
  // A non-zero unique value wins, and the fixed-date list is then not sent. With neither,
  // discounts stay untouched.
  if (desconto.valorPerc != Currency()) {
    destino.uniqueDiscount.uniqueValuePercDiscount = desconto.valorPerc;
    destino.uniqueDiscount.modality = Posicao(desconto.modalidade);
    return;
  }
  if (desconto.descontosDataFixa.Count() == 0) return;
  TMateraFixedDateDiscountList& lista = destino.fixedDateDiscountList;
  lista.modality = Posicao(desconto.modalidade);
  for (std::size_t i = 0; i < desconto.descontosDataFixa.Count(); ++i) {
    const TZOZuPIXDescontoDataFixa& origem = desconto.descontosDataFixa.Items(i);
    TMateraFixedDateDiscount& item = lista.fixedDateDiscounts.New();
    item.date = origem.data();
    item.valuePerc = origem.valorPerc;
  }
}

const std::string& CpfOuCnpj(const TZOZuPIXDevedor& devedor) {
  // A debtor with neither document gives the empty CNPJ.
  return devedor.cpf().empty() ? devedor.cnpj() : devedor.cpf();
}

}  // namespace

std::string FormaGUID(std::string_view id) {
  std::string guid(id);
  if (guid.find('-') != std::string::npos) return guid;
  // From the last position down, so the earlier positions stay valid.
  for (std::size_t pos : {20u, 16u, 12u, 8u})
    if (pos < guid.size()) guid.insert(pos, 1, '-');
  // A 32-character id comes out 8-4-4-4-12. A 10-character id gets only the hyphen after its 8th
  // character, because positions not inside the text are skipped.
  return guid;
}

std::string SemHifens(std::string_view id) {
  std::string out;
  for (char c : id)
    if (c != '-') out += c;
  return out;
}

// TenThousandths is the amount times 10000, and integer division truncates: 10.99 is 109900,
// giving "10", and -10.99 gives "-10".
std::string ParteInteira(Currency valor) { return std::to_string(valor.TenThousandths() / 10000); }

TZOZuPIXStatusCobranca StatusCobranca(TMateraTransactionStatus status) {
  switch (status) {
    case MS::mtsNone:  // a transaction Matera has not given a status yet is still payable
    case MS::mtsCreated:
    case MS::mtsCanceling:
    case MS::mtsPartial:
      return SC::stcATIVA;
    case MS::mtsApproved:
      return SC::stcCONCLUIDA;
    case MS::mtsCanceled:
      return SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    case MS::mtsRejected:
    case MS::mtsExpired:
      return SC::stcREMOVIDA_PELO_PSP;
    // Any other value, including one outside the list, maps to stcNENHUM.
    default:
      return SC::stcNENHUM;
  }
}

std::string StatusMatera(TZOZuPIXStatusCobranca status) {
  switch (status) {
    case SC::stcATIVA:
      return "CREATED";
    case SC::stcCONCLUIDA:
      return "APPROVED";
    case SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
      return "CANCELED";
    case SC::stcREMOVIDA_PELO_PSP:
      return "EXPIRED";
    case SC::stcNENHUM:
      break;
  }
  return {};
}

TDateTime HorarioDoTimestamp(std::string_view milissegundos) {
  const std::string_view texto = pixtext::TrimView(milissegundos);
  std::int64_t valor = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  // Blanks around the number are trimmed first. An empty text, any other non-digit or an
  // overflowing number falls back to 0, that is 1970-01-01 00:00.
  if (erro != std::errc() || fim != texto.data() + texto.size()) valor = 0;
  // Integer division drops the milliseconds: "1500" gives 00:00:01.
  return IncSecond(EncodeDate(1970, 1, 1), valor / 1000);
}

void PreencherQRCodeImediato(const TZOZuPIXCobSolicitada& cob, const Recebedor& recebedor,
                             const std::string& externalIdentifier, TMateraQRCodeRequest& qr) {
  PreencherComum(cob, cob.valor.original, recebedor, externalIdentifier, qr);
  TMateraInstantPayment& pagamento = qr.paymentInfo.instantPayment;
  pagamento.expiration = cob.calendario.expiracao;
  // The debtor travels as the one entry shown to the payer.
  TMateraAdditionalInformation& info = pagamento.additionalInformation.New();
  // Without a name, a hidden "Type" entry takes the slot, and QRCodeParaCobGerada, seeing
  // showToPayer false, reads no debtor from it.
  if (!cob.devedor.nome().empty()) {
    info.name = cob.devedor.nome();
    info.content = CpfOuCnpj(cob.devedor);
    info.showToPayer = true;
  } else {
    info.name = "Type";
    info.content = kTipoTransacao;
    info.showToPayer = false;
  }
}

void PreencherQRCodeVencimento(const TZOZuPIXCobVSolicitada& cob, const Recebedor& recebedor,
                               const std::string& externalIdentifier, TMateraQRCodeRequest& qr) {
  PreencherComum(cob, cob.valor.original, recebedor, externalIdentifier, qr);
  TMateraInstantPayment& pagamento = qr.paymentInfo.instantPayment;
  // Expiration is 0 here; the due date and the days after it go in billingDueDate instead.
  pagamento.expiration = 0;
  pagamento.dynamicQRCodeType = TMateraDynamicQRCodeType::mqtBillingDueDate;

  TMateraBillingDueDate& vencimento = pagamento.billingDueDate;
  vencimento.dueDate = cob.calendario.dataDeVencimento();
  vencimento.daysAfterDueDate = cob.calendario.validadeAposVencimento;
  TMateraQRCodeDynamicPayerInformationComplete& pagador = vencimento.payerInformation;
  pagador.name = cob.devedor.nome();
  pagador.cpfCnpj = CpfOuCnpj(cob.devedor);
  pagador.email = cob.devedor.email();
  pagador.addressing.city = cob.devedor.cidade();
  pagador.addressing.uf = cob.devedor.uf();
  pagador.addressing.cep = cob.devedor.cep();
  pagador.addressing.street = cob.devedor.logradouro();
  // Fines, reduction and interests each copy a percentage and a modality; discounts follow
  // PreencherDescontos' own rules.
  PreencherCalculo(cob.valor.multa, vencimento.fines);
  PreencherCalculo(cob.valor.abatimento, vencimento.reduction);
  PreencherCalculo(cob.valor.juros, vencimento.interests);
  PreencherDescontos(cob.valor.desconto, vencimento.discounts);

  TMateraRecipient& destino = qr.recipients.Items(0);
  // A blank payer request text is replaced with "Solicitacao".
  if (pixtext::TrimView(destino.recipientComment).empty()) destino.recipientComment = "Solicitacao";
  for (std::size_t i = 0; i < cob.infoAdicionais.Count(); ++i) {
    const TZOZuPIXInfoAdicional& origem = cob.infoAdicionais.Items(i);
    // Each additional info is shown to the payer. QRCodeParaCobGerada does not read these back,
    // since the request type is mqtBillingDueDate.
    TMateraAdditionalInformation& info = pagamento.additionalInformation.New();
    info.name = origem.nome();
    info.content = origem.valor();
    info.showToPayer = true;
  }
}

void QRCodeParaCobGerada(const TMateraQRCodeResponse& resposta, const TMateraQRCodeRequest& pedido,
                         TZOZuPIXCobGerada& cob) {
  cob.Clear();
  cob.calendario.criacao = resposta.transactionDate;
  // The txid is Matera's GUID without hyphens; FormaGUID restores the 8-4-4-4-12 form.
  cob.SetTxId(SemHifens(resposta.transactionId));
  cob.status = StatusCobranca(resposta.financialStatement.status);
  cob.pixCopiaECola = resposta.instantPayment.textContent;
  cob.valor.original = resposta.totalAmount;
  const TMateraInstantPayment& pagamento = pedido.paymentInfo.instantPayment;
  cob.SetChave(pagamento.alias);
  // Only an immediate request's first entry can hold the debtor. A due-date request, or one
  // without entries, stops here.
  if (pagamento.dynamicQRCodeType != TMateraDynamicQRCodeType::mqtNone ||
      pagamento.additionalInformation.Count() == 0)
    return;
  const TMateraAdditionalInformation& devedor = pagamento.additionalInformation.Items(0);
  if (!devedor.showToPayer) return;
  cob.devedor.SetNome(devedor.name);
  // Fewer than 12 characters is taken as a CPF (11 digits), otherwise as a CNPJ.
  if (pixtext::CharCount(devedor.content) < 12)
    cob.devedor.SetCpf(devedor.content);
  else
    cob.devedor.SetCnpj(devedor.content);
}

void TransacaoParaCobCompleta(const TMateraTransactionResponse& transacao, TZOZuPIXCobCompleta& cob) {
  cob.Clear();
  cob.calendario.criacao = transacao.transactionDate;
  // The expiration is set to a fixed 3600, not read from the transaction.
  cob.calendario.expiracao = 3600;
  cob.valor.original = transacao.totalAmount;
  cob.SetTxId(SemHifens(transacao.transactionId));
  cob.status = StatusCobranca(transacao.transactionStatus);
  // These three fields become additional infos in this order, even when empty.
  const std::pair<const char*, const std::string*> infos[] = {{"accountId", &transacao.accountId},
                                                              {"accountHolderId", &transacao.accountHolderId},
                                                              {"transactionType", &transacao.transactionType}};
  for (const auto& [nome, valor] : infos) {
    TZOZuPIXInfoAdicional& info = cob.infoAdicionais.New();
    info.SetNome(nome);
    info.SetValor(*valor);
  }
  const TMateraPaymentReceivedArray& recebidos = transacao.instantPayment.paymentReceived;
  // Each received payment becomes one Pix, with its millisecond timestamp converted by
  // HorarioDoTimestamp.
  for (std::size_t i = 0; i < recebidos.Count(); ++i) {
    const TMateraPaymentReceived& recebido = recebidos.Items(i);
    TZOZuPIX& pix = cob.pix.New();
    pix.valor = recebido.receivedAmount;
    pix.SetEndToEndId(recebido.endToEndId);
    pix.SetInfoPagador(recebido.sender.name);
    pix.horario = HorarioDoTimestamp(recebido.transactionTimestamp);
  }
}

}  // namespace norvex::matera
