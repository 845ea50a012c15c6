#pragma once
// The call state: process-wide variables the exports write before opening a
// window and the windows read (and, for ResultadoDll, write). Not reentrant:
// the host calls the exports one at a time from its user-interface thread.
#include <cstdint>
#include <string>

namespace norvex::host {

class HostWindow;

extern bool ResultadoDll;
extern std::string OpcaoDll;
extern std::string ParametroDll;
extern std::string FormaPagamentoDll;
extern double ValorDll;
extern std::int32_t IndicePSPDll;
extern std::int32_t NumeroVendaDll;

// The window an export is showing, so that it can size and place itself;
// empty while no export shows one.
extern HostWindow* frmZOZuPixConfig;
extern HostWindow* frmTefConfig;

}  // namespace norvex::host
