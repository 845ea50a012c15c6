#pragma once
// Name tables of the PayGo Web identifiers, as the driver's log lines print
// them. A number without a name prints as the family prefix followed by the
// number in decimal ("PWINFO_4", "PWRET_-1").
#include <cstdint>
#include <string>

namespace norvex::tef::pgweb {

std::string NomePWINFO(std::uint16_t valor);
std::string NomePWOPER(std::uint8_t valor);
std::string NomePWRET(std::int16_t valor);
std::string NomePWCNF(std::uint32_t valor);
std::string NomePWDAT(std::uint8_t valor);
std::string NomePWVAL(std::uint8_t valor);
std::string NomePWTYP(std::uint8_t valor);
std::string NomePWDPIN(std::uint16_t valor);

// True when the item has a name of its own in the table; only such items are
// collected from a finished transaction.
bool PWINFONomeado(std::uint16_t valor);

}  // namespace norvex::tef::pgweb
