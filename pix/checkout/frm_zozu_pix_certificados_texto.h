#pragma once
// Text and file helpers of the certificate and key tools: PEM text as the
// tools show and store it, the files they write, the Itaú answer's "Secret"
// line and the Sicredi request's common name.
#include <optional>
#include <string>
#include <string_view>

namespace norvex::pix {

// Every line end (CR LF, LF or CR) made CR LF.
std::string ComFimDeLinhaCRLF(std::string_view texto);

// Writes UTF-8 `texto` to `arquivo` in the ANSI code page, replacing the file
// at once (never half written) and readable only by its owner on POSIX: keys,
// requests and certificates are credentials. Throws std::system_error.
void GravarArquivoCredencial(const std::string& arquivo, std::string_view texto);
// The file's text (ANSI code page) as UTF-8; nullopt when it cannot be read.
std::optional<std::string> LerArquivoTexto(const std::string& arquivo);
bool ArquivoExiste(const std::string& arquivo);

// A picked path as the settings keep it: the bare file name when the file
// lies in the host program's folder, else the whole path (both trimmed).
std::string NomeArquivoEscolhido(std::string_view caminho, std::string_view diretorioPrograma);

// The provider's certificate answer split at its first line holding
// "Secret": the answer without that line, and the value after the line's
// first ":" (trimmed). `segredo` is nullopt when no line holds "Secret".
struct RespostaCertificado {
  std::string certificado;
  std::optional<std::string> segredo;
};
RespostaCertificado SepararSegredo(std::string_view resposta);

// "api-pix-" + the name without accents, keeping only A-Z, a-z and 0-9.
std::string NomeComumCSRSicredi(std::string_view nomeRecebedor);

}  // namespace norvex::pix
