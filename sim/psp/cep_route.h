#pragma once
// The public CEP service as the sandbox plays it, for the settings page's
// postal-code lookup: GET /viacep/<role>/ws/<cep>/json/.
#include <httplib.h>

namespace norvex::sim {

// True when the request was for the CEP service (and has been answered).
bool AtenderCep(const httplib::Request& req, httplib::Response& res);

}  // namespace norvex::sim
