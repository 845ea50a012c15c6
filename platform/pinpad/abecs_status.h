#pragma once
// Status codes: the PIN pad's RSP_STAT values (000 to 102) and the driver's
// own, negative, for what the device cannot report (port closed, no answer).
#include <string>

namespace norvex::abecs {

inline constexpr int ST_OK = 0;
inline constexpr int ST_INVCALL = 10;
inline constexpr int ST_INVPARM = 11;
inline constexpr int ST_MANDAT = 19;
inline constexpr int ST_INTERR = 40;
inline constexpr int ST_MFNFOUND = 100;
inline constexpr int ST_MFERRFMT = 101;
inline constexpr int ST_MFERR = 102;

// Driver-side codes.
inline constexpr int ST_NOTOPEN = -1;     // the port is not open
inline constexpr int ST_COMMERR = -2;     // no ACK/NAK, the port failed or every attempt was refused
inline constexpr int ST_RSPTIMEOUT = -3;  // ACK came, the response did not
inline constexpr int ST_RSPERR = -4;      // a response that does not fit the command
inline constexpr int ST_NOSUPPORT = -5;   // the device lacks what the operation needs

// "SEM DESCRICAO" for codes with no name.
std::string StatusDescription(int code);
// "STAT: " + the code (three digits, or the negative driver code) + " " + description.
std::string StatusText(int code);

}  // namespace norvex::abecs
