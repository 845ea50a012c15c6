/*
 * Defines the call state with its starting values: no result, empty texts, zeros, and no window
 * shown.
 */
#include "host/call_state.h"

namespace norvex::host {

bool ResultadoDll = false;
std::string OpcaoDll;
std::string ParametroDll;
std::string FormaPagamentoDll;
double ValorDll = 0.0;
std::int32_t IndicePSPDll = 0;
std::int32_t NumeroVendaDll = 0;

HostWindow* frmZOZuPixConfig = nullptr;
HostWindow* frmTefConfig = nullptr;

}  // namespace norvex::host
