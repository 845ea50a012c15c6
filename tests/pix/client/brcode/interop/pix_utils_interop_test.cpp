// Interoperability with an independent BR Code library, pix-utils 2.8.2 (npm,
// run by node): codes we build are read back by pix-utils field for field,
// accented free text included, and codes pix-utils builds are read back by us
// and rebuilt byte for byte, apart from the two rules of our rebuild: a
// dynamic code gets its default element 01 = "12", and the merchant name and
// city lose trailing blanks. Both directions walk a generated table of codes
// (fixed seed, so every run checks the same codes).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/pix_helpers.h"
#include "platform/json/json.h"
#include "tests/platform/qrcode/brcode_check.h"

namespace norvex {
namespace {

// ---- the bridge to node ---------------------------------------------------------

std::string Env(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// Runs the bridge script with one JSON request per line; one answer per line.
std::vector<json::Document> Bridge(const std::string& action, const std::vector<std::string>& requests) {
  // Each action gets one temporary request file, and answers are matched to requests by line
  // order, so callers compare answers[i] with requests[i].
  const auto input = std::filesystem::temp_directory_path() / ("norvex-pix-utils-" + action + ".jsonl");
  {
    // The inner scope closes the stream, which flushes every request to disk before node reads the
    // file.
    std::ofstream out(input, std::ios::binary);
    for (const auto& r : requests) out << r << '\n';
  }
  // The folder interop/install_pix_utils.sh installs into.
  const std::string cache = Env("XDG_CACHE_HOME", Env("HOME", "/root") + "/.cache");
  // NORVEX_PIX_UTILS_DIR overrides the install folder; otherwise the folder sits under
  // XDG_CACHE_HOME, or under HOME/.cache when that variable is unset or empty.
  const std::string modules = Env("NORVEX_PIX_UTILS_DIR", cache + "/norvex/pix-utils-2.8.2") + "/node_modules";
  // Each path is wrapped in single quotes for the shell; the request file is fed on node's stdin
  // and node's stdout is read back.
  const std::string command = "NODE_PATH='" + modules + "' '" + Env("NORVEX_NODE", "node") + "' '" +
                              NORVEX_PIX_UTILS_BRIDGE + "' " + action + " < '" + input.string() + "'";
  std::string output;
  // If popen fails, the output stays empty and an empty vector comes back, which the tests detect
  // by comparing answer counts.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[8192];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  std::filesystem::remove(input);
  std::vector<json::Document> answers;
  std::size_t start = 0;
  // The output is split on newlines: blank lines are skipped and a last line without a newline is
  // still parsed, so "{a}\n\n{b}" gives two documents.
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    if (end > start) answers.push_back(json::Document::Parse(std::string_view(output).substr(start, end - start)));
    start = end + 1;
  }
  return answers;
}

// ---- the generated table ----------------------------------------------------------

class Sequence {
 public:
  // This is a 64-bit linear congruential step; shifting right by 33 returns the upper 31 bits of
  // the new state.
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // N is deduced from the array, so the index Next() % N always stays inside it.
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }

 private:
  // The fixed seed makes every run draw the same sequence; adding, removing or moving a draw
  // shifts every draw after it and so changes the table.
  std::uint64_t state_ = 20261213;
};

const char* const kNames[] = {"Padaria São João",  "Açougue Irmãos Ávila", "Mercearia Nº 1",  "Café & Cia",
                              "JOSÉ DA SILVA",     "Loja Ação Ltda",       "Farmácia Popular", "Bar do Zé",
                              "Ótica Visão Clara", "Sapataria Übel",       "Lanchonete Pão",   "Norvex Ltda"};
const char* const kCities[] = {"São Paulo", "Maceió", "Florianópolis", "Goiânia", "Belém",  "Brasília",
                               "Cuiabá",    "Rio",    "Ribeirão Preto", "Jaú",    "Itajaí", "Curitiba"};
const char* const kInfos[] = {"",           "balcão única 123", "Pedido nº 42", "Mesa 7 - atenção", "Caixa 3",
                              "Promoção ½", "pão de queijo",    "Açaí",         "Venda 1001"};
const char* const kKeys[] = {"12345678909", "11222333000181", "fulano@exemplo.com.br", "+5511999998888",
                             "123e4567-e12b-12d1-a456-426655440000"};
const char* const kUrls[] = {"qr.exemplo.com.br/v2/cobv/9d36b84fc70b478fb95c12729b90ca25",
                             "pix.banco.com.br/qr/v3/at/2b5e1c0a-7d1f-4c3e-9a55-0f2d7c6b4e11",
                             "api.psp.com/pix/loc/12345"};
// There are 62 characters; sizeof also counts the terminating NUL, which TxIdOf leaves out.
constexpr char kTxIdChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string TxIdOf(Sequence& seq, std::size_t length) {
  std::string txid;
  for (std::size_t i = 0; i < length; ++i) txid += kTxIdChars[seq.Next() % (sizeof kTxIdChars - 1)];
  return txid;
}

// Amounts are whole centavos in three sizes: case 1 up to 0.99, case 2 up to 999.99, the default
// up to 999999.99. For example, Next() % 100 == 42 gives 4200 ten-thousandths, which is 0.42. Case
// 0 keeps a default-constructed amount.
Currency AmountOf(Sequence& seq) {
  switch (seq.Next() % 4) {
    case 0: return Currency();
    case 1: return Currency::FromTenThousandths(static_cast<std::int64_t>(seq.Next() % 100) * 100);  // centavos
    case 2: return Currency::FromTenThousandths(static_cast<std::int64_t>(seq.Next() % 100000) * 100);
    default: return Currency::FromTenThousandths(static_cast<std::int64_t>(seq.Next() % 100000000) * 100);
  }
}

// Our table holds 600 codes, 200 dynamic and 400 static (chosen by i % 3); the pix-utils table
// holds 400, of which 100 are dynamic (chosen by i % 4).
constexpr std::size_t kOursCount = 600;
constexpr std::size_t kTheirsCount = 400;

// ---- our codes, read by pix-utils ---------------------------------------------------

struct OurCode {
  bool dynamic;
  bool accentedInfo;  // the additional information asked for was not ASCII
  std::string code, name, city, key, info, txid, url;
  Currency amount;
};

// A single Sequence drives the whole table, so each code depends on the exact order of the draws
// below.
std::vector<OurCode> BuildOurCodes() {
  Sequence seq;
  std::vector<OurCode> codes;
  for (std::size_t i = 0; i < kOursCount; ++i) {
    OurCode c{};
    // Every third code (i = 2, 5, 8, ...) is dynamic.
    c.dynamic = i % 3 == 2;
    const char* name = seq.Pick(kNames);
    const char* city = seq.Pick(kCities);
    const Currency amount = AmountOf(seq);
    const bool postalCode = seq.Next() % 2 == 0;
    if (c.dynamic) {
      TZOZuPIXQRCodeDinamico qr;
      qr.SetMerchantName(name);
      qr.SetMerchantCity(city);
      if (postalCode) qr.SetPostalCode("01310-100");
      qr.SetURL(std::string(seq.Next() % 2 ? "https://" : "") + seq.Pick(kUrls));
      // A dynamic txid, when one is set, is 26 to 35 characters long.
      if (seq.Next() % 2) qr.SetTxId(TxIdOf(seq, 26 + seq.Next() % 10));
      qr.SetTransactionAmount(amount);
      c.code = qr.AsString();
      // The expected fields are read back from the builder instead of being copied from the
      // inputs, so whatever the builder does to the text is what pix-utils must return.
      c.name = qr.MerchantName(), c.city = qr.MerchantCity(), c.url = qr.URL(), c.txid = qr.TxId();
      c.amount = qr.TransactionAmount();
    } else {
      TZOZuPIXQRCodeEstatico qr;
      qr.SetMerchantName(name);
      qr.SetMerchantCity(city);
      if (postalCode) qr.SetPostalCode("57020-050");
      qr.SetPixKey(seq.Pick(kKeys));
      const std::string info = seq.Pick(kInfos);
      qr.SetAdditionalInfo(info);
      // The flag is set when the requested info has any byte at or above 0x80, that is, a UTF-8
      // multibyte character.
      for (char ch : info) c.accentedInfo |= static_cast<unsigned char>(ch) >= 0x80;
      // Two draws in three give a random txid of 1 to 25 characters; the third gives "***".
      qr.SetTxId(seq.Next() % 3 ? TxIdOf(seq, 1 + seq.Next() % 25) : "***");
      qr.SetTransactionAmount(amount);
      c.code = qr.AsString();
      c.name = qr.MerchantName(), c.city = qr.MerchantCity(), c.key = qr.PixKey(), c.info = qr.AdditionalInfo();
      c.txid = qr.TxId(), c.amount = qr.TransactionAmount();
    }
    codes.push_back(std::move(c));
  }
  return codes;
}

// Builds a single-line JSON object of string members, one bridge request per call.
std::string JsonLine(const std::vector<std::pair<std::string, std::string>>& texts) {
  json::Document doc;
  for (const auto& [k, v] : texts) doc.Root().AddString(k, v);
  return doc.Dump();
}

TEST(PixUtilsInterop, CodesWeBuildAreReadByPixUtilsFieldForField) {
  const std::vector<OurCode> codes = BuildOurCodes();
  std::vector<std::string> requests;
  for (const auto& c : codes) requests.push_back(JsonLine({{"code", c.code}}));
  const auto answers = Bridge("parse", requests);
  // A missing or failing bridge gives fewer answers, so the test stops here before it indexes past
  // the end.
  ASSERT_EQ(answers.size(), codes.size()) << "pix-utils did not answer every code (is it installed?)";
  std::size_t accentedInfo = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const OurCode& c = codes[i];
    const json::ObjectView read = answers[i].Root();
    // Any failure below also prints the code under test.
    SCOPED_TRACE(c.code);
    ASSERT_EQ(read.GetString("error"), "");
    EXPECT_EQ(read.GetString("type"), c.dynamic ? "DYNAMIC" : "STATIC");
    EXPECT_EQ(read.GetString("merchantName"), c.name);
    EXPECT_EQ(read.GetString("merchantCity"), c.city);
    if (c.dynamic) {  // pix-utils reads no txid or amount from a dynamic code
      EXPECT_EQ(read.GetString("url"), c.url);
    } else {
      EXPECT_EQ(read.GetString("pixKey"), c.key);
      EXPECT_EQ(read.GetString("infoAdicional"), c.info);
      EXPECT_EQ(read.GetString("txid"), c.txid);
      std::string amount;
      read.GetNumberText("transactionAmount", amount);
      // The amount comes back as JSON number text and is compared as Currency via a double, so
      // "12.5" matches 12.50.
      EXPECT_EQ(Currency::FromDouble(std::stod(amount)), c.amount) << amount;
    }
    accentedInfo += c.accentedInfo;
  }
  // Makes sure the seed produced at least one accented info request; without one, the accented
  // path would go unchecked and the test would still pass.
  EXPECT_GT(accentedInfo, 0u) << "accented additional information was built (folded) and read";
}

// ---- pix-utils codes, read and rebuilt by us -----------------------------------------

// The pix-utils code as our rebuild must give it: element 01 = "12" added to
// a dynamic code without one, blanks trimmed from the name and city, lengths
// and CRC recomputed.
std::string ExpectedRebuild(const std::string& code, bool dynamic) {
  // Collects the top-level elements in order, with trailing blanks trimmed from 59 and 60 and the
  // CRC element 63 left out.
  std::vector<std::pair<int, std::string>> elements;
  testing::brcode_check::Walk(code, [&](int id, std::string_view value, std::size_t) {
    std::string v(value);
    if (id == 59 || id == 60)
      while (!v.empty() && v.back() == ' ') v.pop_back();
    if (id != 63) elements.emplace_back(id, v);
    return std::string();
  });
  // Element 01 is expected in second place; a dynamic code whose second element is anything else
  // gets {1, "12"} inserted right after its first element.
  if (dynamic && (elements.size() < 2 || elements[1].first != 1)) elements.insert(elements.begin() + 1, {1, "12"});
  std::string text;
  for (const auto& [id, value] : elements) {
    std::size_t chars = 0;
    // Lengths count UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are skipped, so
    // "São" (4 bytes) is written with length 03.
    for (char ch : value) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    char header[5];
    // Writes a two-digit id and a two-digit length; id 59 with "Bar do Zé" gives "5909". The four
    // digits plus the NUL fit in five bytes.
    std::snprintf(header, sizeof header, "%02d%02zu", id, chars);
    text += header + value;
  }
  // The CRC covers everything before it, including the "6304" header of its own element.
  text += "6304";
  return text + testing::brcode_check::Crc(text);
}

// There are three passes: pix-utils creates codes from the generated requests, pix-utils parses
// them as the reference, and our parsers read and rebuild each code.
TEST(PixUtilsInterop, CodesPixUtilsBuildsAreReadAndRebuiltByUs) {
  Sequence seq;
  std::vector<std::string> requests;
  std::vector<bool> dynamic;
  for (std::size_t i = 0; i < kTheirsCount; ++i) {
    json::Document doc;
    json::ObjectRef p = doc.Root();
    // Every fourth request (i = 3, 7, 11, ...) asks for a dynamic code.
    const bool isDynamic = i % 4 == 3;
    p.AddString("kind", isDynamic ? "dynamic" : "static");
    // Names and cities of up to 25 and 15 characters, some ending in a blank.
    p.AddString("merchantName", std::string(seq.Pick(kNames)) + (seq.Next() % 4 == 0 ? " " : ""));
    p.AddString("merchantCity", seq.Pick(kCities));
    if (isDynamic) {
      p.AddString("url", std::string(seq.Next() % 2 ? "https://" : "") + seq.Pick(kUrls));
      if (seq.Next() % 2) p.AddBoolean("oneTime", true);
    } else {
      p.AddString("pixKey", seq.Pick(kKeys));
      const char* info = seq.Pick(kInfos);
      // An empty info is left out of the request instead of being sent as "".
      if (*info) p.AddString("infoAdicional", info);
      if (seq.Next() % 2) p.AddString("txid", TxIdOf(seq, 1 + seq.Next() % 25));
      p.AddNumberText("transactionAmount", ValorPixComoTexto(AmountOf(seq)));
    }
    requests.push_back(doc.Dump());
    dynamic.push_back(isDynamic);
  }
  // Answers keep request order, so dynamic[i] still describes codes[i].
  const auto made = Bridge("create", requests);
  ASSERT_EQ(made.size(), requests.size()) << "pix-utils did not answer every request (is it installed?)";
  std::vector<std::string> codes, parseRequests;
  for (const auto& m : made) {
    ASSERT_EQ(m.Root().GetString("error"), "");
    codes.push_back(m.Root().GetString("code"));
    parseRequests.push_back(JsonLine({{"code", codes.back()}}));
  }
  const auto reference = Bridge("parse", parseRequests);  // how pix-utils itself reads them
  ASSERT_EQ(reference.size(), codes.size());

  std::size_t accented = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    const json::ObjectView ref = reference[i].Root();
    SCOPED_TRACE(code);
    ASSERT_EQ(ref.GetString("error"), "");
    std::string amountText;
    ref.GetNumberText("transactionAmount", amountText);
    // A code without an amount gives empty text, which is compared as a default-constructed
    // Currency.
    const Currency refAmount = amountText.empty() ? Currency() : Currency::FromDouble(std::stod(amountText));
    std::string rebuilt;
    if (dynamic[i]) {
      TZOZuPIXQRCodeDinamico qr;
      qr.SetAsString(code);  // a wrong CRC or structure would raise
      EXPECT_TRUE(qr.CRCConfere());
      EXPECT_EQ(qr.MerchantName(), ref.GetString("merchantName"));
      EXPECT_EQ(qr.MerchantCity(), ref.GetString("merchantCity"));
      EXPECT_EQ(qr.URL(), ref.GetString("url"));
      rebuilt = qr.AsString();
    } else {
      TZOZuPIXQRCodeEstatico qr;
      qr.SetAsString(code);
      EXPECT_TRUE(qr.CRCConfere());
      EXPECT_EQ(qr.MerchantName(), ref.GetString("merchantName"));
      EXPECT_EQ(qr.MerchantCity(), ref.GetString("merchantCity"));
      EXPECT_EQ(qr.PixKey(), ref.GetString("pixKey"));
      EXPECT_EQ(qr.AdditionalInfo(), ref.GetString("infoAdicional"));
      EXPECT_EQ(qr.TxId(), ref.GetString("txid"));
      EXPECT_EQ(qr.TransactionAmount(), refAmount);
      rebuilt = qr.AsString();
    }
    // The rebuild must equal the pix-utils code after only the changes ExpectedRebuild applies.
    EXPECT_EQ(rebuilt, ExpectedRebuild(code, dynamic[i]));
    EXPECT_TRUE(testing::IsValidBRCode(rebuilt));
    // Counts codes holding any non-ASCII byte, at most once per code.
    for (char ch : code) {
      if (static_cast<unsigned char>(ch) >= 0x80) {
        ++accented;
        break;
      }
    }
  }
  EXPECT_GT(accented, 0u) << "codes with accented text, lengths in characters, were read";
}

}  // namespace
}  // namespace norvex
