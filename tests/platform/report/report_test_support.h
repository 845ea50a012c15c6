#pragma once
// Test helpers for drawn pages: a BR Code to put on them and the output of the
// tools that read them back (pdftotext, pdfinfo, pdftoppm).
#include <cstdio>
#include <string>

namespace norvex::testing {

// A dynamic BR Code with a space in the merchant's name (lines may break there).
inline const char kSampleBrCode[] =
    "00020101021226870014br.gov.bcb.pix2565qrcodes-h.example.com.br/v2/"
    "cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR5921EMPRESA "
    "DE TESTE LTDA6009SAO PAULO62070503***63047F6C";

// What a shell command prints on its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace norvex::testing
