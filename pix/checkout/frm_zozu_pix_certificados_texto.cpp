/*
 * Helpers shared by the certificate and key tools that turn text into the CRLF form the tools show
 * and store, write and read credential files in the ANSI code page, and check whether files exist.
 * They also shorten a picked path to a bare name when the file sits right in the program's folder.
 * Two further helpers shape provider data: one splits the "Secret" line out of a certificate
 * answer, and one builds the Sicredi request's common name from the receiver's name. The functions
 * keep no shared state, so they can be called in any order.
 */
#include "pix/checkout/frm_zozu_pix_certificados_texto.h"

#include <filesystem>

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/file/atomic_file.h"
#include "platform/text/codepage.h"

namespace norvex::pix {

std::string ComFimDeLinhaCRLF(std::string_view texto) {
  std::string saida;
  // Reserves room for one added CR per 32 input characters.
  saida.reserve(texto.size() + texto.size() / 32);
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      saida += "\r\n";
      // A CR followed by an LF counts as one line end. For example, "a\rb\nc\r\n" becomes
      // "a\r\nb\r\nc\r\n".
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else if (texto[i] == '\n') {
      saida += "\r\n";
    } else {
      saida += texto[i];
    }
  }
  return saida;
}

void GravarArquivoCredencial(const std::string& arquivo, std::string_view texto) {
  // The text is converted to the ANSI code page before the write. Any failure propagates from
  // WriteFileAtomically.
  WriteFileAtomically(std::filesystem::u8path(arquivo), text::Utf8ToAnsi(texto), true, FileAccess::OwnerOnly);
}

std::optional<std::string> LerArquivoTexto(const std::string& arquivo) {
  // A limit of 1 << 20 bytes is passed to ReadFileBytes. When that read gives nullopt, nullopt is
  // returned.
  const std::optional<std::string> bytes = ReadFileBytes(std::filesystem::u8path(arquivo), 1 << 20);
  if (!bytes) return std::nullopt;
  return text::AnsiToUtf8(*bytes);
}

bool ArquivoExiste(const std::string& arquivo) {
  std::error_code erro;
  // The error_code overload makes missing or inaccessible paths give false instead of throwing.
  // Directories also give false.
  return !arquivo.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(arquivo), erro);
}

std::string NomeArquivoEscolhido(std::string_view caminho, std::string_view diretorioPrograma) {
  const std::string aparado = pixtext::Trim(caminho);
  // With no program folder, or a path no longer than the folder, the trimmed path comes back
  // whole.
  if (diretorioPrograma.empty() || aparado.size() <= diretorioPrograma.size()) return aparado;
  // Compares only the prefix. With folder "C:\App\", "C:\App\a.pfx" gives "a.pfx". With folder
  // "C:\App", the remainder "\a.pfx" holds a separator, so the whole path is kept.
  const std::string_view pasta(aparado.data(), diretorioPrograma.size());
#ifdef _WIN32
  const bool mesmaPasta = pixtext::SameTextIgnoringCase(pasta, diretorioPrograma);
#else
  const bool mesmaPasta = pasta == diretorioPrograma;
#endif
  const std::string nome = aparado.substr(diretorioPrograma.size());
  // Only a file right in the folder is kept bare: a bare name is looked for
  // there, so one in a sub-folder keeps its whole path.
  const bool direto = nome.find_first_of("/\\") == std::string::npos;
  return mesmaPasta && direto ? nome : aparado;
}

RespostaCertificado SepararSegredo(std::string_view resposta) {
  RespostaCertificado r;
  std::size_t inicio = 0;
  while (inicio < resposta.size()) {
    std::size_t fim = resposta.find('\n', inicio);
    fim = fim == std::string_view::npos ? resposta.size() : fim + 1;
    const std::string_view linha = resposta.substr(inicio, fim - inicio);
    // Only the first "Secret" line is taken out, and later ones stay in the certificate. A
    // matching line with no ":" gives an empty segredo, not nullopt. Every other line keeps its
    // own "\n".
    if (!r.segredo && linha.find("Secret") != std::string_view::npos) {
      const std::size_t doisPontos = linha.find(':');
      r.segredo = doisPontos == std::string_view::npos ? std::string() : pixtext::Trim(linha.substr(doisPontos + 1));
    } else {
      r.certificado.append(linha);
    }
    inicio = fim;
  }
  return r;
}

std::string NomeComumCSRSicredi(std::string_view nomeRecebedor) {
  std::string nome = "api-pix-";
  // Keeps only ASCII letters and digits after accent removal. For example, "Café & Cia" gives
  // "api-pix-CafeCia".
  for (const char ch : RemoverAcentosBRCode(nomeRecebedor))
    if (pixtext::IsAsciiAlnum(ch)) nome += ch;
  return nome;
}

}  // namespace norvex::pix
