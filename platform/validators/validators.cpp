/*
 * Checks Brazilian identifiers and contact fields by rule alone. CPF and CNPJ are checked by
 * length, character set and two modulo-11 check digits, e-mail by a plain local@domain grammar,
 * and UF by lookup in a fixed list. The small character predicates and CheckDigit serve the public
 * functions, which share no state.
 */
#include "platform/validators/validators.h"

#include <algorithm>
#include <array>

namespace norvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperAlnum(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); }
bool IsLetterOrDigit(char c) { return IsUpperAlnum(c) || (c >= 'a' && c <= 'z'); }

// On empty text all_of calls nothing, so front() is never read; each caller checks the length
// before this anyway.
bool AllSame(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c == text.front(); });
}

// Modulo-11 check digit of the first `count` characters, each worth its code
// minus '0', with the weights given: the rule of CPF and of both CNPJ forms.
int CheckDigit(std::string_view text, const int* weights, std::size_t count) {
  int sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += (text[i] - '0') * weights[i];
  // For example, a sum of 299 leaves 2, giving 11 - 2 = 9, while a sum of 298 leaves 1, which
  // gives 0.
  int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

bool IsEmailLocalChar(char c) {
  static constexpr std::string_view kExtra = ".!#$%&'*+/=?^_`{|}~-";
  return IsLetterOrDigit(c) || kExtra.find(c) != std::string_view::npos;
}

bool IsValidDomain(std::string_view domain) {
  // At least one dot is required, so a bare host name such as "localhost" fails.
  if (domain.empty() || domain.find('.') == std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= domain.size()) {
    std::size_t end = domain.find('.', start);
    if (end == std::string_view::npos) end = domain.size();
    std::string_view label = domain.substr(start, end - start);
    // An empty label comes from two dots in a row or a dot at either end, as in "a..com" or
    // "mail.com.".
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
      return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; }))
      return false;
    if (end == domain.size()) {  // top-level domain: letters only, two or more
      return label.size() >= 2 &&
             std::all_of(label.begin(), label.end(), [](char c) { return !IsDigit(c) && c != '-'; });
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string ValidarCPF(std::string_view cpf) {
  if (cpf.size() != 11 || !std::all_of(cpf.begin(), cpf.end(), IsDigit))
    return "CPF deve conter 11 dígitos";
  static constexpr int kFirst[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSecond[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  // Numbers of one repeated digit are refused first, even though their check digits work out (all
  // ones gives 1 and 1).
  if (AllSame(cpf) || CheckDigit(cpf, kFirst, 9) != cpf[9] - '0' ||
      CheckDigit(cpf, kSecond, 10) != cpf[10] - '0')
    return "CPF inválido: " + std::string(cpf);
  return {};
}

std::string ValidarCNPJ(std::string_view cnpj) {
  // Letters count as their code minus '0' in CheckDigit, so 'A' weighs 17; only the last two
  // places must be digits.
  if (cnpj.size() != 14 || !std::all_of(cnpj.begin(), cnpj.begin() + 12, IsUpperAlnum) ||
      !IsDigit(cnpj[12]) || !IsDigit(cnpj[13]))
    return "CNPJ deve conter 14 caracteres: 12 letras maiúsculas ou dígitos e 2 dígitos verificadores";
  static constexpr int kFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  if (AllSame(cnpj) || CheckDigit(cnpj, kFirst, 12) != cnpj[12] - '0' ||
      CheckDigit(cnpj, kSecond, 13) != cnpj[13] - '0')
    return "CNPJ inválido: " + std::string(cnpj);
  return {};
}

std::string ValidarEmail(std::string_view email) {
  std::size_t at = email.find('@');
  // Requires exactly one '@', with 1 to 64 characters before it and the whole address at most 77
  // characters.
  bool ok = email.size() <= 77 && at != std::string_view::npos && at > 0 && at <= 64 &&
            email.find('@', at + 1) == std::string_view::npos;
  if (ok) {
    std::string_view local = email.substr(0, at);
    // at > 0 above guarantees a non-empty local part, so front() and back() read real characters.
    ok = std::all_of(local.begin(), local.end(), IsEmailLocalChar) && local.front() != '.' &&
         local.back() != '.' && local.find("..") == std::string_view::npos &&
         IsValidDomain(email.substr(at + 1));
  }
  return ok ? std::string() : "E-mail inválido: " + std::string(email);
}

std::string ValidarUF(std::string_view uf) {
  static constexpr std::array<std::string_view, 27> kUFs = {
      "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
      "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  // The match is exact and case-sensitive, so "sp" or " SP" is refused.
  if (std::find(kUFs.begin(), kUFs.end(), uf) != kUFs.end()) return {};
  return "UF inválida: " + std::string(uf);
}

}  // namespace norvex
