#pragma once
// Test helper: decodes the QR codes of a PNG file with zbarimg (zbar-tools)
// and returns the texts it found, one per symbol, exactly as read (a byte-order
// mark in the symbol stays, so a check of the text sees it).
#include <cstdio>
#include <string>
#include <vector>

namespace norvex::testing {

inline std::vector<std::string> ZbarDecode(const std::string& pngPath) {
  const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + pngPath + "' 2>/dev/null";
  std::vector<std::string> texts;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return texts;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    if (!line.empty()) texts.push_back(line);
    start = end + 1;
  }
  return texts;
}

}  // namespace norvex::testing
