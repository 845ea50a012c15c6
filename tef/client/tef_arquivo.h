#pragma once
// TZOZuTEFArquivo: the key/value form of one TEF response, as kept in a
// ".tef" file while the transaction waits for its confirmation.
//
// The lines (see TZOZuTEFLinha) are kept sorted by their text in byte order,
// at most one line per key when written through GravaInformacao. The file is
// 8-bit text in the system ANSI code page, one line per item, each line ended
// by CR LF; reading also accepts LF alone. A value is one line: text that may
// hold line breaks (receipts) is written through TZOZuInformacao::SetAsBinary.
// The files hold card and transaction data: they are created readable by their
// owner only (0600 on POSIX).
//
// We never write a key twice (GravaInformacao replaces the line), so a file
// holding a key twice was appended to by someone else: the line written last
// (the lower one in the file) is the key's current value, and it is the only
// one LeArquivo keeps, so every accessor reads the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/informacao/informacao.h"
#include "tef/client/tef_linha.h"

namespace norvex::tef {

class TZOZuTEFArquivo {
 public:
  // Replaces the item with that key; an empty value only removes it.
  // Throws EZOZuTEFErro for a key that cannot be written (see TZOZuTEFLinha).
  void GravaInformacao(std::int32_t Identificacao, std::int16_t Sequencia,
                       std::string_view Informacao);
  void GravaInformacao(std::int32_t Identificacao, std::int16_t Sequencia,
                       const TZOZuInformacao& Informacao);
  void GravaInformacao(std::string_view Chave, std::string_view Informacao);
  void GravaInformacao(std::string_view Chave, const TZOZuInformacao& Informacao);

  // The value of the item, empty when there is none.
  TZOZuInformacao LeInformacao(std::int32_t Identificacao, std::int16_t Sequencia) const;
  // The line of the item; an empty line (no key, empty value) when there is none.
  TZOZuTEFLinha LeLinha(std::int32_t Identificacao, std::int16_t Sequencia) const;
  // Index of the line with that key in Conteudo, or -1.
  int AchaLinha(std::int32_t Identificacao, std::int16_t Sequencia) const;
  int AchaLinha(std::string_view Chave) const;

  // Writes every line atomically: a reader (or a crash) sees the old file or
  // the new one, never a mix. Throws EZOZuTEFArquivo when it cannot be written.
  void GravarArquivo(const std::string& NomeArquivo, bool DoFlushToDisk) const;
  // Writes the file only when there is none of that name, taking the name
  // exclusively (another process writing the same name at the same time never
  // overwrites it). False when the name is taken.
  bool CriarArquivo(const std::string& NomeArquivo, bool DoFlushToDisk) const;
  // Clears and loads the file. A missing file throws EZOZuTEFArquivo
  // "Arquivo: <name> não encontrado"; one that cannot be read (no permission,
  // locked, not a plain file, larger than kTamanhoMaximo) throws
  // EZOZuTEFArquivo "Arquivo: <name> não pôde ser lido".
  void LeArquivo(const std::string& NomeArquivo);

  // A response is a few kilobytes; a larger file is not one of ours.
  static constexpr std::uintmax_t kTamanhoMaximo = 4u << 20;

  void Clear() { linhas_.clear(); }
  std::size_t Count() const { return linhas_.size(); }
  // Throws std::out_of_range for an index not below Count().
  TZOZuTEFLinha Linha(std::size_t index) const;
  // The sorted lines (UTF-8).
  const std::vector<std::string>& Conteudo() const { return linhas_; }

 private:
  void Remove(std::string_view chave);
  void Insere(std::string linha);
  std::string Texto() const;

  std::vector<std::string> linhas_;
};

}  // namespace norvex::tef
