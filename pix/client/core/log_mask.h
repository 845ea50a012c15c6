#pragma once
// What the PSP log shows of secrets: header values that carry credentials
// and query values that carry access keys are masked (platform MaskSecret).
#include <string>
#include <string_view>
#include <vector>

namespace norvex {

// Header lines joined by CR LF, with the values of credential headers
// (Authorization, Proxy-Authorization, x-sandbox-token) masked; the scheme
// word of an Authorization value ("Bearer", "Basic") stays readable.
std::string HeadersParaLog(const std::vector<std::string>& lines);
// The URL with the values of access-key query parameters masked.
std::string URLParaLog(std::string_view url);
// A token request or answer body: never shown.
std::string CorpoSigilosoParaLog(std::string_view body);

}  // namespace norvex
