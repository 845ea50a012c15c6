/*
 * Serves one path as a Pix payment form. GET shows the empty form, POST looks up the charge behind
 * the pasted copy-and-paste code in the store and pays it, and any other method gets 405 with the
 * form. Every answer is the same HTML page; only a POST adds a notice.
 */
#include "sim/psp/matera_payment_page.h"

#include <string>

#include "sim/psp/sandbox_store.h"

namespace norvex::sim {

namespace {

constexpr char kCaminho[] = "/matera/simulacao-pagamento";

// Escapes the notice before it is placed in the page; single quotes are passed through unchanged.
std::string EscaparHtml(const std::string& texto) {
  std::string saida;
  for (char c : texto) {
    switch (c) {
      case '&': saida += "&amp;"; break;
      case '<': saida += "&lt;"; break;
      case '>': saida += "&gt;"; break;
      case '"': saida += "&quot;"; break;
      default: saida += c;
    }
  }
  return saida;
}

std::string Pagina(const std::string& aviso) {
  return "<!DOCTYPE html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><title>Simular pagamento Pix</title>"
         "</head><body><h1>Simular pagamento Pix</h1>" +
         (aviso.empty() ? std::string() : "<p><strong>" + EscaparHtml(aviso) + "</strong></p>") +
         "<form method=\"post\" action=\"" + kCaminho +
         "\"><label>Pix Copia e Cola<br><textarea name=\"pix\" rows=\"6\" cols=\"80\"></textarea></label><br>"
         "<button type=\"submit\">Pagar</button></form></body></html>";
}

}  // namespace

bool AtenderPaginaPagamentoMatera(const httplib::Request& req, httplib::Response& res, SandboxStore& store) {
  if (req.path != kCaminho) return false;
  if (req.method == "GET") {
    res.status = 200;
  } else if (req.method == "POST") {
    const auto txid = store.TxidOfCopyPaste(req.get_param_value("pix"));
    // The charge counts as paid only when the code maps to a txid and PayCharge returns true. Both
    // kinds of failure get 404 with the same notice.
    const bool pago = txid && store.PayCharge(*txid);
    res.status = pago ? 200 : 404;
    res.set_content(Pagina(pago ? "Pagamento efetuado com sucesso" : "Código Pix não encontrado ou já pago"),
                    "text/html; charset=utf-8");
    // Returns early so the plain form set below does not replace the page that carries the notice.
    return true;
  } else {
    res.status = 405;
    res.set_header("Allow", "GET, POST");
  }
  res.set_content(Pagina({}), "text/html; charset=utf-8");
  return true;
}

}  // namespace norvex::sim
