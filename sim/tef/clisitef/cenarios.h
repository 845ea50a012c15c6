#pragma once
// Scripted scenarios of the stand-in CliSiTef library. The scenario of a
// function is read when it starts, from the environment variable
// NORVEX_CLISITEF_CENARIO ("credito" when not set):
//
//   credito         message, title, menu (financing), instalments field,
//                   service fee amount field, yes/no question, approved with
//                   both receipts, NSU, network and acquirer data
//   negada          the library gives its NSU, then the authoriser declines (51)
//   cancelar        a menu the operator is expected to cancel
//   administrativa  menu of administrative functions, approved with receipts
//   cancelamento    original NSU and date asked as fields, amount field,
//                   approved, marked as a cancellation (field type 110)
//   reimpressao     approved reprint (field type 56) with receipts
//   senha           a hidden-echo field (password), then approved with receipts
//   senha_parcelas  a password (command 41), then the instalment count
//                   (command 30, field type 505), approved with receipts; the
//                   library does not send the count back
//   aprovada        approved at once with NSU, network and receipts
//   qrcode          a QR code shown, waited for and hidden, approved
//   recusada        the library refuses to start the function (-3)
//   pinpad_falha    the PIN pad functions fail
//
// The value kAgora of an item is replaced by the current local time
// ("YYYYMMDDHHNNSS") when the item is handed over.
//
// A "back" (continue flag 1) sends the command two steps earlier again; a
// stop (-1) ends the function with -2 (cancelled by the operator).
#include <cstdint>
#include <string>
#include <vector>

namespace norvex::sim::clisitef {

inline constexpr const char* kAgora = "<agora>";

// One command of the library's loop.
struct Passo {
  std::int32_t comando;
  std::int32_t tipoCampo;
  std::int16_t minimo;
  std::int16_t maximo;
  std::string texto;
};

struct Cenario {
  std::int32_t retornoInicio = 10000;  // of IniciaFuncaoSiTefInterativo
  std::vector<Passo> passos;
  std::int32_t retornoFinal = 0;  // when the steps are over
};

// The scenario by name; an unknown name gives "credito".
Cenario CenarioPorNome(const std::string& nome);

}  // namespace norvex::sim::clisitef
