/*
 * Keeps a response as a vector of "key = value" lines sorted in byte order, so every lookup and
 * removal is a binary search for the key's prefix. The GravaInformacao overloads build a
 * TZOZuTEFLinha, which validates the key, drop the key's old lines and insert the new one in
 * order. GravarArquivo and CriarArquivo hand ANSI text with CR LF endings to the platform's atomic
 * writers and wrap their system errors in EZOZuTEFArquivo. LeArquivo reads the bytes back, keeps
 * one line per key and sorts again.
 */
#include "tef/client/tef_arquivo.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/file/atomic_file.h"
#include "platform/text/codepage.h"
#include "tef/client/tef_exceptions.h"

namespace norvex::tef {
namespace {

// Builds the path from char8_t so the std::string is read as UTF-8 rather than in the platform's
// narrow encoding.
std::filesystem::path CaminhoDe(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PrefixoDaChave(std::string_view chave) { return std::string(chave) + " = "; }

// The numeric key, or "" when those numbers have no written form.
std::string ChaveNumerica(std::int32_t Identificacao, std::int16_t Sequencia) {
  // Same range FormatarChave accepts; checking it here lets lookups and removals of an unwritable
  // key answer "absent" instead of throwing.
  if (Identificacao < 0 || Sequencia < 0 || Sequencia > 999) return {};
  return TZOZuTEFLinha::FormatarChave(Identificacao, Sequencia);
}

}  // namespace

void TZOZuTEFArquivo::GravaInformacao(std::int32_t Identificacao, std::int16_t Sequencia,
                                      std::string_view Informacao) {
  GravaInformacao(Identificacao, Sequencia, TZOZuInformacao(std::string(Informacao)));
}

void TZOZuTEFArquivo::GravaInformacao(std::int32_t Identificacao, std::int16_t Sequencia,
                                      const TZOZuInformacao& Informacao) {
  if (Informacao.IsEmpty()) {
    const std::string chave = ChaveNumerica(Identificacao, Sequencia);
    if (!chave.empty()) Remove(chave);
    return;
  }
  // Built before Remove, so a key that throws leaves the lines untouched.
  const TZOZuTEFLinha linha(Identificacao, Sequencia, Informacao);
  Remove(linha.Chave());
  Insere(linha.Linha());
}

void TZOZuTEFArquivo::GravaInformacao(std::string_view Chave, std::string_view Informacao) {
  GravaInformacao(Chave, TZOZuInformacao(std::string(Informacao)));
}

void TZOZuTEFArquivo::GravaInformacao(std::string_view Chave, const TZOZuInformacao& Informacao) {
  if (Informacao.IsEmpty()) {
    Remove(Chave);
    return;
  }
  const TZOZuTEFLinha linha(std::string(Chave), Informacao);
  Remove(linha.Chave());
  Insere(linha.Linha());
}

TZOZuInformacao TZOZuTEFArquivo::LeInformacao(std::int32_t Identificacao,
                                              std::int16_t Sequencia) const {
  return LeLinha(Identificacao, Sequencia).Informacao();
}

TZOZuTEFLinha TZOZuTEFArquivo::LeLinha(std::int32_t Identificacao, std::int16_t Sequencia) const {
  const int index = AchaLinha(Identificacao, Sequencia);
  return index < 0 ? TZOZuTEFLinha() : Linha(static_cast<std::size_t>(index));
}

int TZOZuTEFArquivo::AchaLinha(std::int32_t Identificacao, std::int16_t Sequencia) const {
  const std::string chave = ChaveNumerica(Identificacao, Sequencia);
  return chave.empty() ? -1 : AchaLinha(chave);
}

// Every line of a key starts with the key and " = ", and no other line does,
// so in the sorted list they sit together from the first line not below that
// prefix.
int TZOZuTEFArquivo::AchaLinha(std::string_view Chave) const {
  const std::string prefixo = PrefixoDaChave(Chave);
  // With lines "005-007 = 1234" and "005-008 = 9", the prefix "005-007 = " sorts just below the
  // first, so lower_bound lands on it; for "005-009 = " it lands at the end and -1 follows.
  const auto it = std::lower_bound(linhas_.begin(), linhas_.end(), prefixo);
  if (it == linhas_.end() || !it->starts_with(prefixo)) return -1;
  return static_cast<int>(it - linhas_.begin());
}

void TZOZuTEFArquivo::Remove(std::string_view chave) {
  const std::string prefixo = PrefixoDaChave(chave);
  const auto first = std::lower_bound(linhas_.begin(), linhas_.end(), prefixo);
  // The key's run ends at the first line without the prefix; an absent key gives an empty range
  // and nothing is erased.
  const auto last = std::find_if(
      first, linhas_.end(), [&](const std::string& linha) { return !linha.starts_with(prefixo); });
  linhas_.erase(first, last);
}

void TZOZuTEFArquivo::Insere(std::string linha) {
  const auto pos = std::upper_bound(linhas_.begin(), linhas_.end(), linha);
  linhas_.insert(pos, std::move(linha));
}

TZOZuTEFLinha TZOZuTEFArquivo::Linha(std::size_t index) const {
  return TZOZuTEFLinha::Parse(linhas_.at(index));
}

std::string TZOZuTEFArquivo::Texto() const {
  std::string texto;
  for (const std::string& linha : linhas_) {
    texto += linha;
    texto += "\r\n";
  }
  // Lines are held as UTF-8 and converted to the ANSI code page only here, as one block.
  return text::Utf8ToAnsi(texto);
}

void TZOZuTEFArquivo::GravarArquivo(const std::string& NomeArquivo, bool DoFlushToDisk) const {
  try {
    WriteFileAtomically(CaminhoDe(NomeArquivo), Texto(), DoFlushToDisk, FileAccess::OwnerOnly);
  } catch (const std::system_error& e) {
    throw EZOZuTEFArquivo("Erro ao gravar o arquivo: " + NomeArquivo + " (" + e.what() + ")");
  }
}

bool TZOZuTEFArquivo::CriarArquivo(const std::string& NomeArquivo, bool DoFlushToDisk) const {
  try {
    // Returns the writer's result, false when the name already exists; other failures still throw.
    return CreateFileAtomically(CaminhoDe(NomeArquivo), Texto(), DoFlushToDisk,
                                FileAccess::OwnerOnly);
  } catch (const std::system_error& e) {
    throw EZOZuTEFArquivo("Erro ao gravar o arquivo: " + NomeArquivo + " (" + e.what() + ")");
  }
}

void TZOZuTEFArquivo::LeArquivo(const std::string& NomeArquivo) {
  // Cleared first, so a throw below leaves an empty object rather than the previous file's lines.
  Clear();
  const std::filesystem::path caminho = CaminhoDe(NomeArquivo);
  const std::optional<std::string> bytes = ReadFileBytes(caminho, kTamanhoMaximo);
  if (!bytes) {
    std::error_code erro;
    // The error_code overload never throws: a failed check counts as absent and gives "não
    // encontrado".
    const bool existe = std::filesystem::exists(caminho, erro);
    throw EZOZuTEFArquivo("Arquivo: " + NomeArquivo +
                          (existe ? " não pôde ser lido" : " não encontrado"));
  }

  const std::string texto = text::AnsiToUtf8(*bytes);
  std::vector<std::string> lidas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string_view linha(texto.data() + inicio, fim - inicio);
    if (linha.ends_with('\r')) linha.remove_suffix(1);
    // Blank lines are dropped and never reach the sort.
    if (!linha.empty()) lidas.emplace_back(linha);
    inicio = fim + 1;
  }
  // From the bottom up: the first line of a key met is the one written last.
  std::set<std::string> chaves;
  for (auto it = lidas.rbegin(); it != lidas.rend(); ++it) {
    const std::string chave = TZOZuTEFLinha::Parse(*it).Chave();
    // Lines with no key are all kept; for a keyed line, set::insert fails on a key already met
    // lower down, so only the last-written copy survives.
    if (chave.empty() || chaves.insert(chave).second) linhas_.push_back(std::move(*it));
  }
  // Sorting afterwards restores the byte order the binary searches rely on, whatever order the
  // file had.
  std::stable_sort(linhas_.begin(), linhas_.end());
}

}  // namespace norvex::tef
