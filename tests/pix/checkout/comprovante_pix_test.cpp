// The receipt file of a paid Pix sale: its lines for each kind of provider,
// its path, and the file as the host reads it (ANSI, CR LF, "tmp" created).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "pix/checkout/comprovante_pix.h"
#include "platform/file/atomic_file.h"

namespace norvex::pix {
namespace {

DadosComprovantePix Dados(bool mercadoPago) {
  DadosComprovantePix d;
  d.RazaoSocial = "Padaria Exemplo Ltda";
  d.CNPJ = "12.345.678/0001-95";
  d.DataPagamento = "2026/12/13 101500";
  d.ValorTexto = "R$ 10,50";
  d.TxId = "abc123";
  d.NumeroVenda = 42;
  d.DetalhesMercadoPago = mercadoPago;
  d.NomePagador = "Maria Souza";
  d.BancoId = "B1";
  d.CollectorId = "C9";
  return d;
}

TEST(ComprovantePix, LinesOfBothCopies) {
  struct Case {
    const char* name;
    bool mercadoPago;
    std::vector<std::string> via;  // lines 2 to 11 of a copy
  };
  const std::vector<Case> cases = {
      {"a PSP",
       false,
       {"Padaria Exemplo Ltda", "CNPJ: 12.345.678/0001-95", "<n><ce>PAGAMENTO QR CODE PIX</ce></n>",
        "2026/12/13 101500", "<ad><n>Valor do PIX R$ 10,50</n></ad>", "</linha_simples>", "TxId: abc123 - 42",
        "</linha_simples>"}},
      {"Mercado Pago with index 9",
       true,
       {"Padaria Exemplo Ltda", "CNPJ: 12.345.678/0001-95", "<n><ce>PAGAMENTO QR CODE PIX</ce></n>",
        "2026/12/13 101500", "Maria Souza", "<ad><n>Valor do PIX R$ 10,50</n></ad>", "</linha_simples>",
        "Banco ID: B1<ad>Collector ID: C9</ad>", "TxId: abc123 - 42", "</linha_simples>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> expected{"<n>VIA ESTABELECIMENTO</n>"};
    expected.insert(expected.end(), c.via.begin(), c.via.end());
    expected.push_back("</corte_total>");
    expected.push_back("<n>VIA CLIENTE</n>");
    expected.insert(expected.end(), c.via.begin(), c.via.end());
    EXPECT_EQ(LinhasComprovantePix(Dados(c.mercadoPago)), expected);
  }
}

TEST(ComprovantePix, PathUsesThePlatformSeparator) {
  const std::filesystem::path pasta = std::filesystem::path("loja") / "caixa";
  EXPECT_EQ(CaminhoComprovantePix(pasta, 7), pasta / "tmp" / "PIX_7.txt");
  const std::string separador = std::filesystem::path(std::string(1, '/')).make_preferred().string();
  EXPECT_EQ(CaminhoComprovantePix(pasta, 7).string(),
            "loja" + separador + "caixa" + separador + "tmp" + separador + "PIX_7.txt");
}

TEST(ComprovantePix, FileIsWrittenInAnsiWithCrLfAndItsFolderCreated) {
  const auto pasta =
      std::filesystem::temp_directory_path() / ("norvex-comprovante-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(pasta);
  const std::filesystem::path arquivo = CaminhoComprovantePix(pasta, 3);
  ASSERT_FALSE(std::filesystem::exists(arquivo.parent_path()));
  GravarArquivoComprovantePix(arquivo, {"Padaria São João", "linha 2"});
  const auto bytes = ReadFileBytes(arquivo);
  std::filesystem::remove_all(pasta);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, "Padaria S\xE3o Jo\xE3o\r\nlinha 2\r\n");
}

TEST(ComprovantePix, DateTextUsesTheLocaleDateSeparator) {
  FormatSettings fs;
  fs.DateSeparator = '-';
  const TDateTime quando = EncodeDateTime(2026, 12, 13, 9, 5, 7, 0);
  EXPECT_EQ(TextoDataComprovante(quando, fs), "2026-12-13 090507");
  fs.DateSeparator = '/';
  EXPECT_EQ(TextoDataComprovante(quando, fs), "2026/12/13 090507");
}

}  // namespace
}  // namespace norvex::pix
