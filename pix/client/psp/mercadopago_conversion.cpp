/*
 * Converts between Mercado Pago payments and refunds and the standard Pix charges, Pix and
 * refunds. PreencherCobGerada builds the charge part shared by the generated and the complete
 * charge. It only sets fields, so each public converter clears its target first. A payment counts
 * as paid when approved or refunded, and only then does it yield a Pix with its refunds. Provider
 * times carry a bias in minutes, which EmUTC applies before durations are measured.
 */
#include "pix/client/psp/mercadopago_conversion.h"

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_formats.h"

namespace norvex::mercadopago {
namespace {

using PS = TMercadoPagoPaymentStatus;
using SC = TZOZuPIXStatusCobranca;

// Minutes to add to the UTC-04:00 wall clock to reach UTC.
constexpr int kBiasProvedor = 4 * 60;

// Adds the bias as seconds: 11:00 with bias 240 becomes 15:00. A time from an unknown zone is
// returned as it is.
TDateTime EmUTC(TDateTime valor, int bias) {
  return bias == kPixZonaDesconhecida ? valor : IncSecond(valor, static_cast<std::int64_t>(bias) * 60);
}

bool FoiPago(TMercadoPagoPaymentStatus status) { return status == PS::mpsApproved || status == PS::mpsRefunded; }

void PreencherCobGerada(const TMercadoPagoPayment& pagamento, TZOZuPIXCobGerada& cob) {
  cob.calendario.criacao = pagamento.date_created;
  cob.calendario.criacao_Bias = pagamento.date_created_Bias;
  // The expiration is the seconds between both instants in UTC. For example, created 10:00 with
  // bias 180 (13:00) and expiring 10:30 with bias 240 (14:30) give 5400. A zero instant leaves the
  // field as Clear set it.
  if (pagamento.date_created != 0 && pagamento.date_of_expiration != 0)
    cob.calendario.expiracao = static_cast<int>(
        SecondsBetween(EmUTC(pagamento.date_of_expiration, pagamento.date_of_expiration_Bias),
                       EmUTC(pagamento.date_created, pagamento.date_created_Bias)));
  cob.SetTxId(pagamento.id);
  cob.status = StatusCobranca(pagamento.status);
  cob.pixCopiaECola = pagamento.point_of_interaction.transaction_data.qr_code;
  cob.valor.original = pagamento.transaction_amount;
  // The location type is set to tcoCob whatever the payment.
  cob.loc.tipoCob = TZOZuPIXTipoCobranca::tcoCob;
  if (auto location = LocationDoCopiaECola(cob.pixCopiaECola)) {  // else not a BR Code: no location
    cob.location = *location;
    cob.loc.location = *location;
  }
}

// The paid payment as a Pix with its refunds.
void PreencherPixPago(const TMercadoPagoPayment& pagamento, TZOZuPIX& pix) {
  pix.SetTxid(pagamento.id);
  pix.valor = pagamento.transaction_amount;
  for (std::size_t i = 0; i < pagamento.refunds.Count(); ++i) {
    const TMercadoPagoRefund& reembolso = pagamento.refunds.Items(i);
    TZOZuPIXDevolucao& devolucao = pix.devolucoes.New();
    // The numeric refund id becomes its decimal text.
    devolucao.SetId(std::to_string(reembolso.id));
    devolucao.valor = reembolso.amount;
    devolucao.status = StatusDevolucao(reembolso.status);
  }
}

}  // namespace

TZOZuPIXStatusCobranca StatusCobranca(TMercadoPagoPaymentStatus status) {
  switch (status) {
    case PS::mpsPending:
    case PS::mpsAuthorized:
    case PS::mpsInProcess:
    case PS::mpsInMediation:
      return SC::stcATIVA;
    case PS::mpsApproved:
      return SC::stcCONCLUIDA;
    case PS::mpsRejected:
      return SC::stcREMOVIDA_PELO_PSP;
    case PS::mpsCancelled:
    case PS::mpsRefunded:
      return SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    // No status and a chargeback have no charge status, so they give stcNENHUM.
    case PS::mpsNone:
    case PS::mpsChargedBack:
      break;
  }
  return SC::stcNENHUM;
}

TZOZuPIXStatusDevolucao StatusDevolucao(TMercadoPagoRefundStatus status) {
  using RS = TMercadoPagoRefundStatus;
  using SD = TZOZuPIXStatusDevolucao;
  switch (status) {
    case RS::mrsApproved:
      return SD::stdDEVOLVIDO;
    case RS::mrsInProcess:
      return SD::stdEM_PROCESSAMENTO;
    case RS::mrsRejected:
    case RS::mrsCancelled:
      return SD::stdNAO_REALIZADO;
    // An authorized refund, like one with no status, gives stdNENHUM.
    case RS::mrsNone:
    case RS::mrsAuthorized:
      break;
  }
  return SD::stdNENHUM;
}

TMercadoPagoPaymentStatus StatusPagamento(TZOZuPIXStatusCobranca status) {
  switch (status) {
    case SC::stcATIVA:
      return PS::mpsPending;
    case SC::stcCONCLUIDA:
      return PS::mpsApproved;
    case SC::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
    // Both kinds of removal are asked for as cancelled payments.
    case SC::stcREMOVIDA_PELO_PSP:
      return PS::mpsCancelled;
    case SC::stcNENHUM:
      break;
  }
  return PS::mpsNone;
}

std::string ExpiracaoPagamento(TDateTime agora, int segundos) {
  // For example, agora plus segundos that converts to 15:00 UTC is shifted back 240 minutes to
  // 11:00 and written with the -04:00 offset.
  const TDateTime utc = LocalToUtc(IncSecond(agora, segundos));
  return DateTimeToIso8601(IncSecond(utc, -kBiasProvedor * 60), kBiasProvedor, true);
}

void PreencherPagamentoSolicitado(const TZOZuPIXCobSolicitada& cob, TDateTime agora,
                                  TMercadoPagoPaymentRequest& pagamento) {
  pagamento.Clear();
  pagamento.transaction_amount = cob.valor.original;
  // A charge without a validity keeps the provider's default; "now + 0"
  // would ask for a payment that expires as it is created.
  if (cob.calendario.expiracao > 0) pagamento.date_of_expiration = ExpiracaoPagamento(agora, cob.calendario.expiracao);
  pagamento.payer.email = kEmailPagador;
  pagamento.payer.first_name = cob.devedor.nome();
  auto& identificacao = pagamento.payer.identification;
  // A CPF wins over a CNPJ. With neither, the identification stays as Clear left it.
  if (!cob.devedor.cpf().empty()) {
    identificacao.type = TMercadoPagoPayerIdentificationType::mitCPF;
    identificacao.number = cob.devedor.cpf();
  } else if (!cob.devedor.cnpj().empty()) {
    identificacao.type = TMercadoPagoPayerIdentificationType::mitCNPJ;
    identificacao.number = cob.devedor.cnpj();
  }
  pagamento.SetPaymentMethodId("pix");
}

void PagamentoParaCobGerada(const TMercadoPagoPayment& pagamento, TZOZuPIXCobGerada& cob) {
  cob.Clear();
  PreencherCobGerada(pagamento, cob);
}

void PagamentoParaCobCompleta(const TMercadoPagoPayment& pagamento, TZOZuPIXCobCompleta& cob) {
  cob.Clear();
  PreencherCobGerada(pagamento, cob);
  // A refunded payment still yields its Pix and refunds, even though its charge status reads as
  // removed by the receiving user.
  if (FoiPago(pagamento.status)) PreencherPixPago(pagamento, cob.pix.New());
}

void PagamentoParaPix(const TMercadoPagoPayment& pagamento, TZOZuPIX& pix) {
  pix.Clear();
  // An unpaid payment leaves pix as Clear made it.
  if (FoiPago(pagamento.status)) PreencherPixPago(pagamento, pix);
}

void ReembolsoParaDevolucao(const TMercadoPagoRefund& reembolso, TZOZuPIXDevolucao& devolucao) {
  devolucao.Clear();
  devolucao.SetId(std::to_string(reembolso.id));
  devolucao.valor = reembolso.amount;
  // The request time keeps the provider's bias as given, without conversion to UTC.
  devolucao.horario.solicitacao = reembolso.date_created;
  devolucao.horario.solicitacao_Bias = reembolso.date_created_Bias;
  devolucao.status = StatusDevolucao(reembolso.status);
}

}  // namespace norvex::mercadopago
