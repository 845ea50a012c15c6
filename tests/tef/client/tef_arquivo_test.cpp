/*
 * Tests the key-value store behind the TEF exchange files. In memory it keeps one line per key,
 * sorted by key text in byte order. Writing an empty value deletes a key, and reading a missing
 * key gives an empty value. GravarArquivo, CriarArquivo and LeArquivo move those lines to and from
 * files of CR LF-ended lines. The file tests also check that a failed or refused write leaves the
 * disk untouched, that files are private to their owner on POSIX, and that a key repeated in a
 * file resolves to the line written last.
 */
#include "tef/client/tef_arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "platform/time/format_settings.h"
#include "tef/client/clisitef_resp.h"
#include "tef/client/tef_exceptions.h"
#include "temp_dir.h"

namespace norvex::tef {
namespace {

using Lines = std::vector<std::string>;

// Reads the whole file as raw bytes, so CR LF pairs and escape sequences are compared exactly as
// they were written; a file that cannot be opened yields an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes bytes with no newline translation, which lets tests build files GravarArquivo would never
// produce, such as LF-only endings or a repeated key.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Keys sort as text, not as numbers. "100-000" comes before "1234-007" because '0' is below '2' at
// the second character, and "1234-007" comes before "899-001" because '1' is below '8'. Uppercase
// "ZZZ" precedes "aaa" in byte order. Linha(i) indexes that sorted order, so index 2 is the 1234
// line, and index 6, one past the last, throws.
TEST(TefArquivo, KeepsLinesSortedByTextInByteOrder) {
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(899, 1, "S");
  arq.GravaInformacao(5, 7, "b");
  arq.GravaInformacao(1234, 7, "c");
  arq.GravaInformacao(100, 0, "d");
  arq.GravaInformacao("ZZZ", "e");
  arq.GravaInformacao("aaa", "f");
  EXPECT_EQ(arq.Conteudo(), (Lines{"005-007 = b", "100-000 = d", "1234-007 = c", "899-001 = S",
                                   "ZZZ = e", "aaa = f"}));
  EXPECT_EQ(arq.Count(), 6u);
  EXPECT_EQ(arq.Linha(2).Identificacao(), 1234);
  EXPECT_THROW(arq.Linha(6), std::out_of_range);
}

// The text key "005-007" is the same key the numbers 5 and 7 format to, so all three writes land
// on one line and the last value wins.
TEST(TefArquivo, WritingAKeyAgainReplacesItsLine) {
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(5, 7, "primeiro");
  arq.GravaInformacao(5, 7, "segundo");
  arq.GravaInformacao("005-007", "terceiro");
  EXPECT_EQ(arq.Conteudo(), (Lines{"005-007 = terceiro"}));
  EXPECT_EQ(arq.LeInformacao(5, 7).AsString(), "terceiro");
}

// Each variant of GravaInformacao, writing `value` at 005-007.
using Writer = std::function<void(TZOZuTEFArquivo&, const std::string& value)>;

// The parameter is one GravaInformacao overload, so every rule in the test below is checked for
// each way of writing.
class EveryWriteVariant : public ::testing::TestWithParam<Writer> {};

// Writes at 005-007 beside a neighbour at 005-008, then deletes it by writing an empty value. The
// neighbour must survive, and a second delete must neither throw nor change the count.
TEST_P(EveryWriteVariant, EmptyValueDeletesTheKeyOnly) {
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(5, 8, "vizinho");
  GetParam()(arq, "valor");
  EXPECT_EQ(arq.LeInformacao(5, 7).AsString(), "valor");
  GetParam()(arq, "");
  EXPECT_EQ(arq.AchaLinha(5, 7), -1);
  EXPECT_EQ(arq.Conteudo(), (Lines{"005-008 = vizinho"}));
  GetParam()(arq, "");  // deleting a missing key is harmless
  EXPECT_EQ(arq.Count(), 1u);
}

// The four writers cover every pairing of key form (numbers or the text "005-007") with value form
// (plain string or TZOZuInformacao).
INSTANTIATE_TEST_SUITE_P(Variants, EveryWriteVariant,
                         ::testing::Values(Writer([](TZOZuTEFArquivo& a, const std::string& v) {
                                             a.GravaInformacao(5, 7, v);
                                           }),
                                           Writer([](TZOZuTEFArquivo& a, const std::string& v) {
                                             a.GravaInformacao(5, 7, TZOZuInformacao(v));
                                           }),
                                           Writer([](TZOZuTEFArquivo& a, const std::string& v) {
                                             a.GravaInformacao("005-007", v);
                                           }),
                                           Writer([](TZOZuTEFArquivo& a, const std::string& v) {
                                             a.GravaInformacao("005-007", TZOZuInformacao(v));
                                           })));

// A missing key reads as an empty TZOZuInformacao, as an empty line and as index -1, never as an
// exception. AchaLinha gives the position in sorted order, which is 0 for the single line here.
TEST(TefArquivo, MissingKeysReadEmpty) {
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(5, 7, "x");
  EXPECT_TRUE(arq.LeInformacao(5, 8).IsEmpty());
  EXPECT_EQ(arq.LeLinha(5, 8).Chave(), "");
  EXPECT_EQ(arq.AchaLinha(5, 8), -1);
  EXPECT_EQ(arq.AchaLinha(5, 7), 0);
  // Numbers without a written form are simply not there.
  EXPECT_EQ(arq.AchaLinha(-5, 7), -1);
  // The same numbers that make GravaInformacao throw (see the next test) only make lookups return
  // -1 or an empty value.
  EXPECT_EQ(arq.AchaLinha(5, 1000), -1);
  EXPECT_TRUE(arq.LeInformacao(5, -7).IsEmpty());
  // A key that is only a prefix of another is not that key.
  arq.GravaInformacao("005-00", "y");
  // "005-00" sorts right before "005-007" and shares its start, so the lookup must match the whole
  // key and 5,7 still reads "x".
  EXPECT_EQ(arq.LeInformacao(5, 7).AsString(), "x");
}

// Both keys would parse back as something else. A sequence of 1000 does not fit three characters,
// and a key holding " = " would split at its first " = ". Each refused write throws EZOZuTEFErro
// and adds no line.
TEST(TefArquivo, RefusesToWriteAKeyThatCannotBeReadBack) {
  TZOZuTEFArquivo arq;
  EXPECT_THROW(arq.GravaInformacao(5, 1000, "x"), EZOZuTEFErro);
  EXPECT_THROW(arq.GravaInformacao("a = b", "x"), EZOZuTEFErro);
  EXPECT_EQ(arq.Count(), 0u);
}

// Path names a file inside the test's temporary folder dir_. Some tests count the entries in dir_
// to show that no stray file was left.
class TefArquivoFile : public testing::TempDirTest {};

// The receipt mixes an escape control byte, CR LF breaks, backslashes that look like escapes, a
// quote, a tab, DEL and non-ASCII text. Stored with SetAsBinary, it must come back byte for byte
// from AsBinary after a round trip through the file.
TEST_F(TefArquivoFile, WriteThenReadGivesTheSameContent) {
  const std::string receipt =
      "\x1B@     COMPROVANTE TEF\r\nCRÉDITO À VISTA  R$ 10,00\r\n"
      "C:\\tef\\x41 \"ok\"\ttab\nfim\x7F€";
  TZOZuTEFArquivo arq;
  TZOZuInformacao via;
  via.SetAsBinary(receipt);
  arq.GravaInformacao(121, 0, via);
  arq.GravaInformacao(131, 0, "Administradora Ação");  // plain accented text
  arq.GravaInformacao(899, 103, "1000");
  arq.GravaInformacao(899, 102, "VENDA 42");
  arq.GravaInformacao("ExtraKey", "sem números");

  const std::string path = Path("ZOZu_000.tef");
  arq.GravarArquivo(path, true);
  TZOZuTEFArquivo lido;
  lido.GravaInformacao(1, 1, "previous content is dropped");
  // LeArquivo replaces the content rather than merging into it; the 001-001 line written
  // beforehand must be gone for the comparison below to hold.
  lido.LeArquivo(path);

  EXPECT_EQ(lido.Conteudo(), arq.Conteudo());
  EXPECT_EQ(lido.LeInformacao(121, 0).AsBinary(), receipt);
  EXPECT_EQ(lido.LeInformacao(131, 0).AsString(), "Administradora Ação");

  // On disk: ANSI bytes, one line per item, each ended by CR LF, and no other
  // control byte (the receipt's line breaks are escaped).
  const std::string bytes = ReadBytes(path);
  // Plain accented text is written as single bytes, unescaped. The binary receipt's CR LF and
  // accented letters become \xHH escapes instead.
  EXPECT_NE(bytes.find("Administradora A\xE7\xE3o\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\\x0D\\x0ACR\\xC9DITO \\xC0 VISTA"), std::string::npos);
  // A backslash in binary data is escaped too, so the literal "\x41" typed in the receipt cannot
  // be taken for an escape when it is read back.
  EXPECT_NE(bytes.find("C:\\x5Ctef\\x5Cx41"), std::string::npos);
  // Walks every byte. Each LF must follow a CR, each CR must precede an LF, and every other byte
  // must be 32 or more, so counting LFs counts lines.
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\n') {
      ++lines;
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r');
    } else if (b == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
    } else {
      EXPECT_GE(b, 32u) << "at " << i;
    }
  }
  EXPECT_EQ(lines, arq.Count());
  // The final line is terminated as well, not merely separated from the one before it.
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

// The file mixes LF and CR LF endings, has a blank line and no final newline, and holds 899-103
// twice. Reading must sort the lines, drop the blank one and keep the lower 899-103 line. The
// single-byte accented letter reads back as the accented text in the expectation.
TEST_F(TefArquivoFile, ReadsLfOrCrLfSortsAndSkipsEmptyLines) {
  const std::string path = Path("manual.tef");
  WriteBytes(path,
             "899-103 = 250\n\n005-007 = CR\xC9"
             "DITO\r\n100-000 = a\r\n899-103 = 1000");
  TZOZuTEFArquivo arq;
  arq.LeArquivo(path);
  // A repeated key keeps the line written last (lower in the file).
  EXPECT_EQ(arq.Conteudo(), (Lines{"005-007 = CRÉDITO", "100-000 = a", "899-103 = 1000"}));
  // Writing the key afterwards leaves exactly one 899-103 line, so no hidden duplicate remains
  // from the file.
  arq.GravaInformacao(899, 103, "5");
  EXPECT_EQ(arq.Conteudo(), (Lines{"005-007 = CRÉDITO", "100-000 = a", "899-103 = 5"}));
}

// No lines means no bytes at all, not even a CR LF, and reading such a file gives an empty store
// without error.
TEST_F(TefArquivoFile, EmptyContentWritesAnEmptyFile) {
  const std::string path = Path("vazio.tef");
  TZOZuTEFArquivo().GravarArquivo(path, false);
  EXPECT_EQ(ReadBytes(path), "");
  TZOZuTEFArquivo arq;
  arq.LeArquivo(path);
  EXPECT_EQ(arq.Count(), 0u);
}

// The message names the path. The store is also cleared although the read fails, so the earlier
// 005-007 line does not survive.
TEST_F(TefArquivoFile, MissingFileRaisesWithItsName) {
  const std::string path = Path("nao_existe.tef");
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(5, 7, "x");
  try {
    arq.LeArquivo(path);
    FAIL() << "no exception";
  } catch (const EZOZuTEFArquivo& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + path + " não encontrado");
  }
  EXPECT_EQ(arq.Count(), 0u);
}

// 250 'r' characters plus ".tef" make 254 characters.
TEST_F(TefArquivoFile, FailedWriteLeavesThePreviousFileIntact) {
  // The longest name the folder takes: the temporary file beside it cannot be
  // created, so the write fails before anything is replaced.
  const std::string path = Path(std::string(250, 'r') + ".tef");
  TZOZuTEFArquivo antigo;
  antigo.GravaInformacao(899, 1, "N");
  WriteBytes(path, "899-001 = N\r\n");

  TZOZuTEFArquivo novo;
  novo.GravaInformacao(899, 1, "S");
  try {
    novo.GravarArquivo(path, true);
    FAIL() << "no exception";
  } catch (const EZOZuTEFArquivo& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(path), "899-001 = N\r\n");
  // Only the original file remains, so the failed write left no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            1);
}

// Each GravarArquivo writes the whole current content, so the 899-100 item emptied in memory also
// disappears from disk.
TEST_F(TefArquivoFile, RewritingReplacesTheWholeFile) {
  const std::string path = Path("ZOZu_001.tef");
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(899, 1, "N");
  arq.GravaInformacao(899, 100, "CRT");
  arq.GravarArquivo(path, false);
  arq.GravaInformacao(899, 100, "");
  arq.GravaInformacao(899, 1, "S");
  arq.GravarArquivo(path, false);
  EXPECT_EQ(ReadBytes(path), "899-001 = S\r\n");
}

// A key written twice in a file (appended to by a tool or by hand; we never
// write one twice): the line written last, the lower one, is the key's value,
// and every way of reading the file sees that same value.
TEST_F(TefArquivoFile, RepeatedKeyReadsTheLineWrittenLastThroughEveryAccessor) {
  // Each case is an item that also fills a response field: NSU, DocumentoVinculado, ValorTotal or
  // QtdParcelas. The value `first` sits above an unrelated 100-000 line and `last` sits below it.
  struct Case {
    std::int32_t id;
    std::int16_t seq;
    const char* first;
    const char* last;
    // The response field made of the item.
    std::function<std::string(const TZOZuTEFResp&)> field;
  };
  // FormatFloat with default FormatSettings gives the comma style ("2,50") that asField maps
  // amounts to, for comparison with ValorTotal.
  const auto decimal = [](double v) { return FormatFloat("0.00", v, FormatSettings{}); };
  // In each case the value written last is not the first in text order.
  const Case cases[] = {
      {134, 0, "111", "222", [](const TZOZuTEFResp& r) { return r.NSU; }},
      {899, 102, "VENDA1", "VENDA9", [](const TZOZuTEFResp& r) { return r.DocumentoVinculado; }},
      {899, 103, "1000", "250", [&](const TZOZuTEFResp& r) { return decimal(r.ValorTotal); }},
      {505, 0, "10", "2", [](const TZOZuTEFResp& r) { return std::to_string(r.QtdParcelas); }},
  };
  // The response holds amount items as hundredths: "250" shows as 2,50 and "1000" as 10,00. Any
  // value not listed here is expected in its field unchanged.
  const std::map<std::string, std::string> asField = {
      {"250", "2,50"}, {"1000", "10,00"}};
  for (const Case& c : cases) {
    const std::string key = TZOZuTEFLinha::FormatarChave(c.id, c.seq);
    SCOPED_TRACE(key);
    const std::string path = Path("ZOZu_001.tef");
    WriteBytes(path, key + " = " + c.first + "\r\n100-000 = entre\r\n" + key + " = " + c.last +
                         "\r\n");
    const std::string expected = c.last;

    TZOZuTEFArquivo arq;
    arq.LeArquivo(path);
    EXPECT_EQ(arq.LeInformacao(c.id, c.seq).AsString(), expected);
    EXPECT_EQ(arq.LeLinha(c.id, c.seq).Informacao().AsString(), expected);
    // AchaLinha by numbers and by text key must agree, and Linha at that index must carry the same
    // last value.
    const int numeric = arq.AchaLinha(c.id, c.seq);
    ASSERT_GE(numeric, 0);
    EXPECT_EQ(arq.AchaLinha(key), numeric);
    EXPECT_EQ(arq.Linha(static_cast<std::size_t>(numeric)).Informacao().AsString(), expected);
    // Counts the lines carrying the key; the store must have collapsed the duplicate to exactly
    // one.
    int lines = 0;
    for (std::size_t i = 0; i < arq.Count(); ++i) {
      if (arq.Linha(i).Chave() == key) {
        ++lines;
        EXPECT_EQ(arq.Linha(i).Informacao().AsString(), expected);
      }
    }
    EXPECT_EQ(lines, 1);

    // TZOZuTEFRespCliSiTef loads the same file itself and must reach the same value, both through
    // LeInformacao and through the derived field.
    TZOZuTEFRespCliSiTef resp;
    resp.LeArquivo(path);
    EXPECT_EQ(resp.LeInformacao(c.id, c.seq).AsString(), expected);
    const auto shown = asField.find(expected);
    EXPECT_EQ(c.field(resp), shown != asField.end() ? shown->second : expected);

    // Written back, the file holds the one value.
    arq.GravarArquivo(path, false);
    EXPECT_EQ(ReadBytes(path), "100-000 = entre\r\n" + key + " = " + expected + "\r\n");
  }
}

#ifndef _WIN32  // file modes are POSIX's; Windows files take their folder's rights
// With umask(0), a file created with the common 0666 mode would stay 0666, so reading 0600 shows
// the mode is set by the code, not left to the umask.
TEST_F(TefArquivoFile, FilesAreTheOwnersOnlyWhateverTheUmask) {
  const mode_t before = ::umask(0);
  const std::string path = Path("ZOZu_000.tef");
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(134, 0, "123456");
  arq.GravarArquivo(path, false);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A file made readable by others is made private when it is rewritten.
  ::chmod(path.c_str(), 0644);
  arq.GravarArquivo(path, false);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const std::string created = Path("ZOZu_001.tef");
  // CriarArquivo is held to the same owner-only mode as GravarArquivo.
  ASSERT_TRUE(arq.CriarArquivo(created, false));
  ASSERT_EQ(::stat(created.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ::umask(before);
}
#endif

// CriarArquivo returns false and leaves the file untouched when the name exists, and returns true
// when it makes a new file. The two entries counted at the end are the hand-written file and the
// new one.
TEST_F(TefArquivoFile, CreatingNeverWritesOverAnExistingFile) {
  const std::string path = Path("ZOZu_000.tef");
  WriteBytes(path, "134-000 = DELE\r\n");
  TZOZuTEFArquivo arq;
  arq.GravaInformacao(134, 0, "MEU");
  EXPECT_FALSE(arq.CriarArquivo(path, true));
  EXPECT_EQ(ReadBytes(path), "134-000 = DELE\r\n");
  EXPECT_TRUE(arq.CriarArquivo(Path("ZOZu_001.tef"), true));
  EXPECT_EQ(ReadBytes(Path("ZOZu_001.tef")), "134-000 = MEU\r\n");
  // Nothing else is left in the folder (no temporary).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                          std::filesystem::directory_iterator()),
            2);
}

// One byte past kTamanhoMaximo is refused with the read-failure message, even though the file
// starts with a valid line.
TEST_F(TefArquivoFile, AFileTooLargeToBeAResponseIsNotRead) {
  // A sparse file: no disk space used.
  const std::string path = Path("ZOZu_002.tef");
  WriteBytes(path, "134-000 = 1\r\n");
  std::filesystem::resize_file(path, TZOZuTEFArquivo::kTamanhoMaximo + 1);
  TZOZuTEFArquivo arq;
  try {
    arq.LeArquivo(path);
    FAIL() << "no exception";
  } catch (const EZOZuTEFArquivo& e) {
    EXPECT_EQ(std::string(e.what()), "Arquivo: " + path + " não pôde ser lido");
  }
}

}  // namespace
}  // namespace norvex::tef
