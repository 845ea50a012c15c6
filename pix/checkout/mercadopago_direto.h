#pragma once
// A Pix payment made straight at Mercado Pago's payments API, for the Pix
// window when Mercado Pago is the merchant's provider: create the payment,
// then poll it. Plain functions with no state between calls; each call opens
// and closes its own connection.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/time/datetime.h"

namespace norvex::mercadopago {

// Where the payments API is reached. The default is the provider's
// production address (redirected by NORVEX_PSP_SANDBOX like every provider).
struct Conexao {
  std::string baseUrl;
  std::string caFile;  // PEM bundle to trust; empty: the system's store
};
Conexao ConexaoPadrao();

// Body of the payment request: the payer, "pix" as the method, the amount in
// reais rounded to centavos and an expiry 600 s after `criacao` (local time,
// written with the machine's UTC offset). `tipoDocumento` 0 is a CPF, 1 a
// CNPJ. Empty when the request cannot be written (an amount that is not a
// number).
std::string CorpoPagamentoPix(const std::string& descricao, const std::string& email, const std::string& nome,
                              double valor, TDateTime criacao, const std::string& sobrenome,
                              std::uint8_t tipoDocumento, const std::string& documento);

struct PagamentoPixCriado {
  std::string id;            // the provider's payment id
  std::string qrCodeBase64;  // QR code image
  std::string qrCode;        // copy-and-paste text
  std::string erro;          // "Erro 401: " CR LF + answer, for an error status
};

// True when the provider accepted the payment and its answer held the id and
// both QR code members. A refusal fills `erro`; a failed exchange or an
// incomplete answer gives false with `erro` empty.
bool CriarPagamentoPix(const std::string& descricao, const std::string& email, const std::string& nome, double valor,
                       TDateTime criacao, const std::string& sobrenome, std::uint8_t tipoDocumento,
                       const std::string& documento, const std::string& accessToken, PagamentoPixCriado& criado,
                       const Conexao& conexao = ConexaoPadrao());

struct PagamentoPixConsultado {
  std::string statusDetail;
  // "PAGO", "PENDENTE", "CANCELADO", or the provider's status as it came.
  std::string status;
  // Read only for an approved payment, each when present.
  std::string dateApproved;
  std::string payerLongName;
  std::string transactionAmount;
  std::string bankTransferId;
  std::string transactionId;
  std::string collectorId;
  std::string erro;  // for an error status; `status` then stays empty
};

// Thrown when the query could not be made or its answer lacks "status" or
// "status_detail"; the caller keeps polling.
class EConsultaMercadoPago : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void ConsultarPagamentoPix(const std::string& id, const std::string& accessToken, PagamentoPixConsultado& consulta,
                           const Conexao& conexao = ConexaoPadrao());

// Cancels a payment that is still pending (PUT with status "cancelled"), so
// it can no longer be paid. True when the provider accepted; otherwise `erro`
// says why (the error text of an error status, or the failed exchange).
bool CancelarPagamentoPix(const std::string& id, const std::string& accessToken, std::string& erro,
                          const Conexao& conexao = ConexaoPadrao());

}  // namespace norvex::mercadopago
