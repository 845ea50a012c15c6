#pragma once
// Masking of secrets (tokens, passwords, keys) before they reach a log line
// or a screen.
#include <string>
#include <string_view>

namespace norvex {

// Secrets of 16 characters or more keep their first 4 and last 2 characters
// ("abcd****yz"), enough to tell two tokens apart; shorter ones, which such a
// hint would give away, become "****". Empty stays empty (shows "not set").
// Counts UTF-8 characters, never splitting one.
std::string MaskSecret(std::string_view secret);

}  // namespace norvex
