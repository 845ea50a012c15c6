#pragma once
// Brazilian document and contact checks. Each returns an empty text when the
// value passes, or a Portuguese message saying why it does not.
#include <string>
#include <string_view>

namespace norvex {

// 11 digits with valid check digits; numbers of one repeated digit are refused.
std::string ValidarCPF(std::string_view cpf);
// 14 characters: the classic all-digit CNPJ, or the alphanumeric form (12
// characters 0-9/A-Z followed by two check digits, each character weighing
// its ASCII code minus 48). Upper case only, as the Pix API writes it.
std::string ValidarCNPJ(std::string_view cnpj);
// A plain address: local@domain, at most 77 characters (the DICT limit).
std::string ValidarEmail(std::string_view email);
// One of the 27 federative units, upper case ("SP", "DF", ...).
std::string ValidarUF(std::string_view uf);

}  // namespace norvex
