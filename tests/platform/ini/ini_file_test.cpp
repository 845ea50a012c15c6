/*
 * Tests IniFile, which reads and writes named values in sections of an INI file, against real
 * files in a temporary folder. The fixture writes raw bytes with Put and reads them back with
 * Bytes, so each test can seed a file exactly as another program would leave it and then compare
 * the rewritten bytes verbatim. The tests fix the lookup rules (case-insensitive names, trimming,
 * quote stripping), how a rewrite keeps unrelated lines, the CP1252 and BOM-marked UTF-8
 * encodings, number and locale formats, and the difference between immediate writes and batches
 * opened with BeginUpdate and flushed by UpdateFile or destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <vector>

#include "platform/file/atomic_file.h"
#include "platform/ini/ini_file.h"
#include "tests/platform/file/disk_full.h"
#include "tests/platform/file/temp_folder.h"

namespace norvex {
namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // Every test uses this one file name, and the lock-file names expected further down are derived
  // from it.
  std::filesystem::path File() const { return folder_.Path() / "config.ini"; }
  // Seeds the file with exact bytes without going through IniFile, so tests can use LF line ends,
  // odd spacing or raw CP1252 that IniFile itself would never write.
  void Put(std::string_view bytes) { WriteFileAtomically(File(), bytes, false); }
  // Gives "<missing>" instead of failing when the file is absent, so a comparison with expected
  // content fails readably.
  std::string Bytes() const { return ReadFileBytes(File()).value_or("<missing>"); }

  test::TempFolder folder_;
  // Default-constructed settings; the float and date tests expect comma decimals and
  // day/month/year dates from them.
  const FormatSettings brazil_;
};

// Reads on an absent file return each caller default, and erasing, deleting or UpdateFile with
// nothing written must not create an empty file.
TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreated) {
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("S", "K", 42), 42);
  EXPECT_TRUE(ini.ReadBool("S", "K", true));
  EXPECT_EQ(ini.ReadFloat("S", "K", 1.5, brazil_), 1.5);
  EXPECT_EQ(ini.ReadDateTime("S", "K", 7.0, brazil_), 7.0);
  EXPECT_FALSE(ini.SectionExists("S"));
  EXPECT_FALSE(ini.ValueExists("S", "K"));
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_TRUE(ini.ReadSection("S").empty());
  ini.EraseSection("S");
  ini.DeleteKey("S", "K");
  ini.UpdateFile();
  EXPECT_FALSE(std::filesystem::exists(File()));
}

// Lookup ignores case, but a write to an existing key keeps the section and key spelling already
// in the file rather than the spelling passed in.
TEST_F(IniFileTest, NamesAreCaseInsensitiveAndKeepTheirSpelling) {
  Put("[Geral]\r\nChave=valor\r\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("GERAL", "chave", ""), "valor");
  EXPECT_TRUE(ini.SectionExists("geral"));
  EXPECT_TRUE(ini.ValueExists("gErAl", "CHAVE"));
  ini.WriteString("geral", "CHAVE", "novo");
  EXPECT_EQ(Bytes(), "[Geral]\r\nChave=novo\r\n");
}

struct ValueCase {
  std::string raw;       // text after '=' in the file
  std::string expected;  // what ReadString gives
};

class IniValues : public IniFileTest, public ::testing::WithParamInterface<ValueCase> {};

// Each row writes one raw value after "K=" and checks what ReadString returns; the raw text goes
// into the failure message so the failing row can be identified.
TEST_P(IniValues, AreTrimmedAndUnquotedLikeWindows) {
  Put("[S]\r\nK=" + GetParam().raw + "\r\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", "<default>"), GetParam().expected) << GetParam().raw;
}

// Spaces and tabs around the value are trimmed first, then one pair of matching double or single
// quotes is removed, keeping inner spaces; a lone or unmatched quote stays. For example " \"a\"b\"
// " trims to "\"a\"b\"", whose outer quotes match, giving a\"b. Only the first '=' separates key
// from value, and ';' after '=' is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Table, IniValues,
    ::testing::Values(ValueCase{"abc", "abc"}, ValueCase{"  abc \t", "abc"},
                      ValueCase{"\"  abc \"", "  abc "}, ValueCase{"'x y'", "x y"},
                      ValueCase{" \"a\"b\" ", "a\"b"}, ValueCase{"\"abc", "\"abc"},
                      ValueCase{"\"abc'", "\"abc'"}, ValueCase{"\"\"", ""},
                      ValueCase{"\"", "\""}, ValueCase{"a=b", "a=b"},
                      ValueCase{"", ""},  // present but empty: not the default
                      ValueCase{"; not a comment", "; not a comment"}));

// Spaces around a key name and inside the brackets of a section header are dropped, so "[ S ]" is
// listed as "S".
TEST_F(IniFileTest, KeyNamesAreTrimmed) {
  Put("[ S ]\n  K  = v\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"S"});
}

// Only the lines that change are touched: comments, blank lines, a line without '=' and an entry
// before any section survive verbatim, while every line end becomes CR LF on rewrite.
TEST_F(IniFileTest, RewriteKeepsCommentsUnknownLinesAndOrder) {
  Put("; cabe\xE7" "alho\n"
      "orphan=before any section\n"
      "\n"
      "[B]\n"
      "z = 1\n"
      "not an entry\n"
      "a=2\n"
      "; fim de B\n"
      "\n"
      "[A]\n"
      "k=v\n");
  IniFile ini(File());
  ini.WriteString("b", "A", "3");      // existing key: rewritten in place
  ini.WriteString("B", "new", "4");    // new key: after the last entry of B
  ini.WriteString("C", "x", "5");      // new section: at the end
  // The new key lands after B's last entry "a=3", so it comes before B's trailing comment; a new
  // section gets one blank line before its header.
  EXPECT_EQ(Bytes(),
            "; cabe\xE7" "alho\r\n"
            "orphan=before any section\r\n"
            "\r\n"
            "[B]\r\n"
            "z = 1\r\n"
            "not an entry\r\n"
            "a=3\r\n"
            "new=4\r\n"
            "; fim de B\r\n"
            "\r\n"
            "[A]\r\n"
            "k=v\r\n"
            "\r\n"
            "[C]\r\n"
            "x=5\r\n");
  // An entry before the first header belongs to no section: it is neither found in the section
  // after it nor under an empty section name.
  EXPECT_FALSE(ini.ValueExists("B", "orphan"));
  EXPECT_EQ(ini.ReadString("", "orphan", "none"), "none");
}

// The first write creates the file with no blank line before its first header, and the second
// write joins the section the first one made.
TEST_F(IniFileTest, FirstWriteCreatesTheFile) {
  IniFile ini(File());
  ini.WriteString("Sec", "Key", "value");
  ini.WriteInteger("Sec", "Num", -12);
  EXPECT_EQ(Bytes(), "[Sec]\r\nKey=value\r\nNum=-12\r\n");
}

// CR and LF inside a value are each replaced by one space, so "\r\n" becomes two spaces, and the
// value stays on one line instead of producing extra keys.
TEST_F(IniFileTest, ValuesAreOneLine) {
  IniFile ini(File());
  ini.WriteString("S", "K", "linha 1\r\nlinha 2\nfim");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "linha 1  linha 2 fim");
  EXPECT_EQ(ini.ReadSection("S"), std::vector<std::string>{"K"});
}

// Files without a BOM hold CP1252 while the API speaks UTF-8: a character outside the code page is
// written as one '?', six here for six letters, and a raw CP1252 file written by another program
// reads back as UTF-8.
TEST_F(IniFileTest, TextIsCp1252OnDisk) {
  IniFile ini(File());
  ini.WriteString("Recebedor", "Nome", "José Ação €");
  ini.WriteString("Recebedor", "Outro", "Ελλάδα");  // not in the code page
  EXPECT_EQ(Bytes(), "[Recebedor]\r\nNome=Jos\xE9 A\xE7\xE3o \x80\r\nOutro=??????\r\n");
  EXPECT_EQ(IniFile(File()).ReadString("recebedor", "nome", ""), "José Ação €");

  Put("[Se\xE7\xE3o]\nCidade=S\xE3o Paulo\n");  // as a Windows program writes it
  IniFile fresh(File());
  EXPECT_EQ(fresh.ReadString("Seção", "Cidade", ""), "São Paulo");
  EXPECT_EQ(fresh.ReadSections(), std::vector<std::string>{"Seção"});
}

// A file that starts with the UTF-8 BOM keeps it and stays UTF-8 after a rewrite, so new text is
// stored as UTF-8 bytes, not converted to CP1252.
TEST_F(IniFileTest, Utf8FileWithBomStaysUtf8) {
  Put("\xEF\xBB\xBF[S]\nNome=Jos\xC3\xA9\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "Nome", ""), "José");
  ini.WriteString("S", "Cidade", "São Paulo");
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF[S]\r\nNome=Jos\xC3\xA9\r\nCidade=S\xC3\xA3o Paulo\r\n");
}

// ReadInteger trims spaces and accepts decimal, '$' hex and '0x' hex, but gives the default for
// trailing junk or an empty value. ReadBool is true for any nonzero number and gives the default
// for non-numeric text such as "true"; each bool check runs with both defaults to prove the stored
// value, not the default, decided it.
TEST_F(IniFileTest, IntegersAndBooleans) {
  Put("[N]\nplain= 42 \nhex=$10\nchex=0x1F\nbad=12a\nempty=\nzero=0\ntwo=2\nneg=-1\nword=true\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadInteger("N", "plain", -1), 42);
  EXPECT_EQ(ini.ReadInteger("N", "hex", -1), 16);
  EXPECT_EQ(ini.ReadInteger("N", "chex", -1), 31);
  EXPECT_EQ(ini.ReadInteger("N", "bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("N", "empty", -1), -1);
  for (bool def : {false, true}) {
    EXPECT_FALSE(ini.ReadBool("N", "zero", def));
    EXPECT_TRUE(ini.ReadBool("N", "two", def));
    EXPECT_TRUE(ini.ReadBool("N", "neg", def));
    EXPECT_EQ(ini.ReadBool("N", "word", def), def);
    EXPECT_EQ(ini.ReadBool("N", "empty", def), def);
  }
  ini.WriteBool("N", "on", true);
  ini.WriteBool("N", "off", false);
  // WriteBool stores 1 and 0; the search only requires the two lines to follow each other after
  // earlier content.
  EXPECT_NE(Bytes().find("\r\non=1\r\noff=0\r\n"), std::string::npos);
}

// Floats and dates take their text format from the FormatSettings passed in: comma decimals and
// day/month/year with 24-hour time for the settings used here.
TEST_F(IniFileTest, FloatsAndDatesUseTheLocaleFormat) {
  IniFile ini(File());
  ini.WriteFloat("V", "Valor", 1234.5, brazil_);
  ini.WriteDateTime("V", "Quando", EncodeDateTime(2020, 9, 9, 20, 15, 30, 0), brazil_);
  ini.WriteDate("V", "Dia", EncodeDate(2024, 2, 29), brazil_);
  EXPECT_EQ(Bytes(), "[V]\r\nValor=1234,5\r\nQuando=09/09/2020 20:15:30\r\nDia=29/02/2024\r\n");
  EXPECT_EQ(ini.ReadFloat("V", "Valor", 0, brazil_), 1234.5);
  EXPECT_EQ(ini.ReadDateTime("V", "Quando", 0, brazil_), EncodeDateTime(2020, 9, 9, 20, 15, 30, 0));
  // ReadDate drops the time part of a stored date-time, and ReadDateTime accepts a date-only value
  // as that day at midnight.
  EXPECT_EQ(ini.ReadDate("V", "Quando", 0, brazil_), EncodeDate(2020, 9, 9));
  EXPECT_EQ(ini.ReadDateTime("V", "Dia", 0, brazil_), EncodeDate(2024, 2, 29));

  // Text in another format, such as a dot decimal or a year-first date, does not parse and gives
  // the default; the same object sees the new content because reads pick up changes to the file.
  Put("[V]\nponto=1.5\nlixo=abc\ndata=2020-09-09\n");
  EXPECT_EQ(ini.ReadFloat("V", "ponto", -1, brazil_), -1);
  EXPECT_EQ(ini.ReadFloat("V", "lixo", -1, brazil_), -1);
  EXPECT_EQ(ini.ReadDateTime("V", "data", -1, brazil_), -1);
}

// Sections and keys are listed in first-seen order without case-insensitive duplicates: a repeated
// section header adds no entry and its keys are not merged, and for a duplicate key in one section
// the first is both listed and read.
TEST_F(IniFileTest, ListsSectionsAndKeysInFileOrder) {
  Put("[Z]\nb=1\na=2\nB=3\n[y]\n[z]\nc=4\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Z", "y"}));
  EXPECT_EQ(ini.ReadSection("z"), (std::vector<std::string>{"b", "a"}));  // first [Z] only
  EXPECT_EQ(ini.ReadString("Z", "B", ""), "1");                         // first one wins
  EXPECT_TRUE(ini.ReadSection("y").empty());
}

// DeleteKey removes only the matching entry line and does nothing for a missing key; EraseSection
// removes the header with every line up to the next header, comments included.
TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  Put("[A]\na=1\n; coment\xE1rio de A\n[B]\nb=2\nc=3\n");
  IniFile ini(File());
  ini.DeleteKey("b", "B");
  ini.DeleteKey("B", "missing");
  EXPECT_EQ(Bytes(), "[A]\r\na=1\r\n; coment\xE1rio de A\r\n[B]\r\nc=3\r\n");
  ini.EraseSection("a");
  EXPECT_EQ(Bytes(), "[B]\r\nc=3\r\n");
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(ini.ReadString("B", "c", ""), "3");
}

// Each read must notice changes to the file; the equal-size values written back to back mean a
// reader that judged freshness by file size or a coarse timestamp would fail here.
TEST_F(IniFileTest, SeesChangesMadeByOthers) {
  IniFile reader(File());
  IniFile writer(File());
  EXPECT_EQ(reader.ReadString("S", "K", "none"), "none");
  for (const char* value : {"v1", "v2", "v3"}) {  // same size, written back to back
    writer.WriteString("S", "K", value);
    EXPECT_EQ(reader.ReadString("S", "K", ""), value);
  }
  // A write from the reader keeps what the other object wrote.
  reader.WriteString("S", "Other", "x");
  EXPECT_EQ(Bytes(), "[S]\r\nK=v3\r\nOther=x\r\n");
  // After the file is deleted, reads fall back to defaults rather than serving the last content
  // seen.
  std::filesystem::remove(File());
  EXPECT_EQ(reader.ReadString("S", "K", "gone"), "gone");
}

// A write that cannot reach the disk throws std::system_error and leaves both the old file and the
// in-memory view as they were.
TEST_F(IniFileTest, FailedWriteKeepsFileAndCache) {
  IniFile nowhere(folder_.Path() / "missing" / "x.ini");
  EXPECT_THROW(nowhere.WriteString("S", "K", "new"), std::system_error);
  EXPECT_EQ(nowhere.ReadString("S", "K", "default"), "default");

#ifndef _WIN32
  Put("[S]\nK=old\n");
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
  {
    test::DiskFullAfter full(8);
    EXPECT_THROW(ini.WriteString("S", "K", "a value too long for the disk"), std::system_error);
  }
  // The original bytes, LF line ends included, show that the failed write replaced nothing.
  EXPECT_EQ(Bytes(), "[S]\nK=old\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "old");  // the cache did not keep the lost write
  // No temporary copy left behind; the empty lock file stays.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{".config.ini.lock", "config.ini"}));
#endif
}

// Between BeginUpdate and UpdateFile writes stay in memory, reads include them, and UpdateFile
// writes them in one go; afterwards each write goes to disk at once again. UpdateFile with nothing
// pending leaves the file untouched, even its LF line ends.
TEST_F(IniFileTest, BatchWritesOnceOnUpdateFile) {
  Put("[S]\nK=old\n");
  IniFile ini(File());
  ini.UpdateFile();  // nothing pending: no write
  EXPECT_EQ(Bytes(), "[S]\nK=old\n");

  ini.BeginUpdate();
  ini.WriteString("S", "K", "new");
  ini.WriteInteger("T", "N", 7);
  ini.DeleteKey("S", "missing");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "new");  // reads see pending changes
  EXPECT_EQ(Bytes(), "[S]\nK=old\n");             // the disk does not yet
  ini.UpdateFile();
  EXPECT_EQ(Bytes(), "[S]\r\nK=new\r\n\r\n[T]\r\nN=7\r\n");

  ini.WriteString("S", "K", "again");  // immediate once more
  EXPECT_EQ(Bytes(), "[S]\r\nK=again\r\n\r\n[T]\r\nN=7\r\n");
}

// A pending batch moves with the object: the moved-to object keeps batching and writes both
// changes when destroyed, while the moved-from object must not write anything of its own.
TEST_F(IniFileTest, PendingBatchIsWrittenOnDestructionAndSurvivesAMove) {
  {
    IniFile first(File());
    first.BeginUpdate();
    first.WriteString("S", "K", "v");
    IniFile second(std::move(first));
    EXPECT_FALSE(std::filesystem::exists(File()));
    second.WriteString("S", "L", "w");
  }
  EXPECT_EQ(Bytes(), "[S]\r\nK=v\r\nL=w\r\n");
}

// A batch is applied as edits to the file's content at flush time, not to a snapshot taken at
// BeginUpdate: keys written meanwhile by another object survive, C goes after them, and erasing T
// removes a section that did not exist when the batch began.
TEST_F(IniFileTest, BatchGoesOntoTheFileAsItIsWhenWritten) {
  Put("[S]\nA=old\n");
  IniFile batch(File());
  IniFile other(File());
  batch.BeginUpdate();
  batch.WriteString("S", "A", "1");
  other.WriteString("S", "B", "2");  // after the batch began
  other.WriteString("T", "X", "x");
  batch.WriteString("S", "C", "3");
  batch.EraseSection("T");
  batch.UpdateFile();
  // The trailing blank line is the separator that was added before [T]; erasing T leaves it in
  // place.
  EXPECT_EQ(Bytes(), "[S]\r\nA=1\r\nB=2\r\nC=3\r\n\r\n");
  // The other object sees C because reads reload a file that has changed.
  EXPECT_EQ(other.ReadString("S", "C", ""), "3");
}

// A leftover lock file with content does not get in the way: its bytes are neither changed nor
// read as INI data.
TEST_F(IniFileTest, LockFileLeftBesideItChangesNothing) {
  Put("[S]\r\nK=v\r\n");
  WriteFileAtomically(folder_.Path() / ".config.ini.lock", "restos de outra versao", false);
  IniFile ini(File());
  EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
  ini.WriteString("S", "L", "w");
  EXPECT_EQ(Bytes(), "[S]\r\nK=v\r\nL=w\r\n");
  EXPECT_EQ(ReadFileBytes(folder_.Path() / ".config.ini.lock"), "restos de outra versao");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"S"});
}

// A failed UpdateFile keeps the batch pending, so once the folder exists a second UpdateFile
// writes it.
TEST_F(IniFileTest, FailedUpdateFileKeepsChangesPending) {
  IniFile ini(folder_.Path() / "later" / "x.ini");
  ini.BeginUpdate();
  ini.WriteString("S", "K", "v");
  EXPECT_THROW(ini.UpdateFile(), std::system_error);
  EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
  std::filesystem::create_directory(folder_.Path() / "later");
  ini.UpdateFile();
  EXPECT_EQ(ReadFileBytes(folder_.Path() / "later" / "x.ini"), "[S]\r\nK=v\r\n");
}

}  // namespace
}  // namespace norvex
