#pragma once
// Scripted scenarios of the stand-in PayGo Web library. The scenario of a
// transaction is read when it starts: the environment variable
// NORVEX_PGWEB_CENARIO, else the first line of "cenario.txt" in the library's
// working directory, else "credito".
//
//   credito        menu (financing) + typed field (service fee), approved, no confirmation
//   debito         card read and PIN on the PIN pad, card removal, approved with the full
//                  card number among the results, needs confirmation
//   autorizador    one call with three requests: the network menu (values equal to
//                  their texts; skipped when PWINFO_AUTHSYST came with the transaction),
//                  a product menu of 40 entries and the instalment count, typed with a
//                  prompt of 84 characters filling its array, lengths 1..2 and values
//                  2..12; approved, needs confirmation
//   negada         declined by the host (PWRET_FROMHOST, "TRANSACAO NEGADA")
//   cancelar       a menu the operator is expected to cancel
//   confirmacao    approved at once, needs confirmation
//   pendente       the host reports a pending transaction (PWRET_FROMHOSTPENDTRN)
//   administrativa administrative operation with a receipt, needs confirmation
//   qrcode         wallet payment showing a QR code, approved
//   erro           library error with a PWINFO_RESULTMSG text
//   lixo           malformed data: a record count beyond the array, texts without
//                  terminator, bytes outside Windows-1252, overlong values
//
// Every record offered to PW_iExecTransac is zero-filled first. Each approval
// gets its own references, counted in the working directory across processes
// ("sequencia.txt"): the n-th (from 0) has NSU (PWINFO_AUTEXTREF) 654321 + n,
// request number 000123 + n and local reference "LOC" + (123 + n).
//
// Approved transactions and pending ones the host reported are remembered in
// "a_confirmar.txt"; PW_iConfirmation of a transaction it does not know, or
// of one already confirmed or undone, answers PWRET_INVALIDTRN.
//
// The first approved transaction asks for an idle call NORVEX_PGWEB_IDLE_SEGUNDOS
// seconds later (negative: already due; 300 when not set); later ones repeat
// that time until PW_iIdleProc comes, which asks for the next in 300 seconds
// and takes NORVEX_PGWEB_IDLE_DURACAO_MS milliseconds (0 when not set).
//
// What the library receives is written to its working directory:
// "terceira_perna.txt" (one line per accepted PW_iConfirmation: status;reqnum;
// locref;extref;virtmerch;authsyst), "terceira_perna_recusada.txt" (the same
// for those answered PWRET_INVALIDTRN), "parametros.txt" (PW_iAddParam of the
// current transaction, info=value), "idle.txt" (one line per PW_iIdleProc,
// "PW_iIdleProc" or, when a transaction was under way, "PW_iIdleProc durante
// transacao") and "sobreposicao.txt" (one line, the function's name, per call
// that entered the library while another call was still inside it).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/tef/pgweb/registro.h"

namespace norvex::sim::pgweb {

// One PIN pad event: the code PW_iPPEventLoop returns and its display text.
struct EventoPinPad {
  std::int16_t ret;
  std::string texto;
};

struct Transacao {
  std::string cenario;
  std::uint8_t operacao = 0;
  int passo = 0;
  std::map<std::uint16_t, std::string> parametros;
  std::map<std::uint16_t, std::string> resultados;
  std::vector<EventoPinPad> eventos;
  bool lixo = false;  // results are handed over without a terminator
  int sequencia = 0;  // approvals before this transaction
  bool aprovada = false;
};

// "YYMMDDhhmmss" `segundos` from now, as PWINFO_IDLEPROCTIME gives it.
std::string MomentoIdle(long segundos);

// Runs one PW_iExecTransac step of the transaction's scenario.
std::int16_t ExecutarPasso(Transacao& t, PW_GetData* registros, std::int16_t* quantidade);

}  // namespace norvex::sim::pgweb
