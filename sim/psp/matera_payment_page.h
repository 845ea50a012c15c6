#pragma once
// The payment page of Matera's test environment as the sandbox plays it:
// GET /matera/simulacao-pagamento shows a form where the operator pastes a
// charge's copy-and-paste code; POSTing it pays that charge.
#include <httplib.h>

namespace norvex::sim {

class SandboxStore;

// True when the request was for the page (and has been answered).
bool AtenderPaginaPagamentoMatera(const httplib::Request& req, httplib::Response& res, SandboxStore& store);

}  // namespace norvex::sim
