// Checks of typed answers (ValidarRespostaCampo).
#include <algorithm>

#include "platform/time/datetime.h"
#include "platform/time/format_settings.h"
#include "platform/validators/validators.h"
#include "tef/client/pgweb_api.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace {

// Luhn: the last digit is the check digit of the ones before it.
bool Modulo10Valido(const std::string& digitos) {
  if (digitos.size() < 2) return false;
  int soma = 0;
  bool dobrar = true;
  // Starts at the second-to-last digit and doubles every other digit moving left. For
  // "79927398713" the sum is 67, and (10 - 7) % 10 = 3 matches the last digit.
  for (std::size_t i = digitos.size() - 1; i-- > 0;) {
    int d = digitos[i] - '0';
    if (dobrar) {
      d *= 2;
      if (d > 9) d -= 9;
    }
    soma += d;
    dobrar = !dobrar;
  }
  return (10 - soma % 10) % 10 == digitos.back() - '0';
}

// The current year with its last two digits set to zero, so a two-digit year yy becomes that
// century plus yy.
int Seculo() { return CurrentYear() / 100 * 100; }

bool DataValida(int dia, const std::string& mmaa) {
  TDateTime ignorado;
  // Callers pass exactly four digits, month then year. A month of 13, or day 31 in month 04, makes
  // TryEncodeDate fail.
  const int mes = std::stoi(mmaa.substr(0, 2));
  const int ano = Seculo() + std::stoi(mmaa.substr(2, 2));
  return TryEncodeDate(ano, mes, dia, ignorado);
}

// A failed check must never pass for a valid one because the library sent
// no text.
std::string OuPadrao(const std::string& mensagem, const char* padrao) {
  const std::string texto = Trim(mensagem);
  return texto.empty() ? std::string(padrao) : texto;
}

}  // namespace

std::string TZOZuTEFPGWebAPI::ValidarRespostaCampo(
    std::string& AResposta, const TZOZuTEFPGWebAPIDefinicaoCampo& ADefinicaoCampo) {
  const std::uint8_t validacao = ADefinicaoCampo.ValidacaoDado;
  bool valido = true;
  switch (validacao) {
    case PWVAL_Modulo10:
      // For the four checked kinds, the answer is rewritten to digits only, so the caller gets
      // back the cleaned value.
      AResposta = SoNumeros(AResposta);
      valido = Modulo10Valido(AResposta);
      break;
    case PWVAL_CPF_CNPJ:
      AResposta = SoNumeros(AResposta);
      // Accepted when either check returns no message, so one answer may pass as a CPF or as a
      // CNPJ.
      valido = ValidarCPF(AResposta).empty() || ValidarCNPJ(AResposta).empty();
      break;
    case PWVAL_MMAA:
      AResposta = SoNumeros(AResposta);
      // A month-year answer is checked as the first day of that month.
      valido = AResposta.size() == 4 && DataValida(1, AResposta);
      break;
    case PWVAL_DDMMAA:
      AResposta = SoNumeros(AResposta);
      valido = AResposta.size() == 6 && DataValida(std::stoi(AResposta.substr(0, 2)),
                                                   AResposta.substr(2));
      break;
    default:
      if (validacao == PWVAL_NaoVazio && AResposta.empty()) valido = false;
      if (valido && ADefinicaoCampo.TiposEntradaPermitidos == PWTYP_Numerico) {
        // A non-numeric answer becomes -1, so it fails any positive minimum. A limit of 0 or less
        // is not checked.
        const std::int64_t numero = StrToInt64Def(AResposta, -1);
        if (ADefinicaoCampo.ValorMaximo > 0 && numero > ADefinicaoCampo.ValorMaximo) {
          // Range failures return their own messages at once and skip MsgValidacao.
          return OuPadrao(ADefinicaoCampo.MsgDadoMaior, "Valor acima do permitido");
        }
        if (ADefinicaoCampo.ValorMinimo > 0 && numero < ADefinicaoCampo.ValorMinimo) {
          return OuPadrao(ADefinicaoCampo.MsgDadoMenor, "Valor abaixo do permitido");
        }
      }
      break;
  }
  return valido ? std::string() : OuPadrao(ADefinicaoCampo.MsgValidacao, "Dado inválido");
}

}  // namespace norvex::tef
