// The PayGo networks table: the built-in rows, a "RedesPayGo.txt" beside the
// program replacing them, and how rows are read and looked up.
#include "tef/client/pgweb_redes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "temp_dir.h"

namespace norvex::tef {
namespace {

// Each test gets its own temporary directory. Whether the table ends up with the built-in rows or
// with a file's rows depends only on whether the test wrote "RedesPayGo.txt" there before calling
// Carregar.
class TabelaRedesTest : public testing::TempDirTest {
 protected:
  // FileName has to be set before Load, because Load reads it to decide where the rows come from.
  // The table is returned by value, so each call yields an independent table.
  TZOZuTEFPayGoTabelaRedes Carregar(const std::string& arquivo) {
    TZOZuTEFPayGoTabelaRedes tabela;
    tabela.FileName = arquivo;
    tabela.Load();
    return tabela;
  }
};

// No file was written at this path, so Load falls back to the built-in rows. That gives 86 rows,
// and 47 of them carry a Web name within codes 0 to 108.
TEST_F(TabelaRedesTest, TabelaEmbutidaQuandoNaoHaArquivo) {
  const auto tabela = Carregar(Path("RedesPayGo.txt"));
  EXPECT_EQ(tabela.Count(), 86u);
  int comNomeWeb = 0;
  // Find returns nullptr for a code with no row, so gaps in the range are skipped rather than
  // counted.
  for (int codigo = 0; codigo <= 108; ++codigo) {
    const auto* rede = tabela.Find(codigo);
    if (rede != nullptr && !rede->NomePGWeb.empty()) ++comNomeWeb;
  }
  EXPECT_EQ(comNomeWeb, 47);

  struct Linha {
    const char* nome;
    std::int32_t codigo;
    std::int32_t sat;
    const char* cnpj;
  };
  // Each row is looked up by Web name. Find on its code must then return the very same pointer, so
  // both lookups reach one stored row. A trailing blank in a CNPJ is kept as written. Where two
  // rows share a Web name, FindPGWeb returns the one with the lower code.
  for (const Linha& l : {Linha{"CIELO", 44, 12, "01.027.058/0001-91"},
                         Linha{"REDE", 52, 25, "01.425.787/0001-04"},
                         Linha{"SAFRA", 66, 5, "58.160.789/0001-28"},
                         Linha{"TKTCAR", 21, 32, "47.866.934/0001-74"},
                         Linha{"GETNET", 64, 999, "10.440.482/0001-54"},
                         Linha{"DEMO", 100, 999, ""},
                         Linha{"IZPAY", 90, 999, "24.734.420/0001-60 "},  // its blank is kept
                         Linha{"ALELO", 95, 999, "04.740.876/0001-25"},   // first of two rows
                         Linha{"C6PIX", 108, 999, "31.872.495/0001-72"}}) {
    SCOPED_TRACE(l.nome);
    const auto* rede = tabela.FindPGWeb(l.nome);
    ASSERT_NE(rede, nullptr);
    EXPECT_EQ(rede->Codigo, l.codigo);
    EXPECT_EQ(rede->CodSATCFe, l.sat);
    EXPECT_EQ(rede->CNPJ, l.cnpj);
    EXPECT_EQ(tabela.Find(l.codigo), rede);
  }
  // Code 107 is the second row carrying that shared Web name, and FindPGWeb never returns it.
  ASSERT_NE(tabela.Find(107), nullptr);
  EXPECT_EQ(tabela.Find(107)->NomePGWeb, "ALELO");
  EXPECT_EQ(tabela.Find(107)->CodSATCFe, 999);
}

// Name lookup trims blanks and ignores case, so " Cielo " finds code 44. A prefix such as "CIEL"
// does not match. An empty or all-blank name matches nothing, even though rows with empty Web
// names exist.
TEST_F(TabelaRedesTest, BuscaPorNomeIgnoraCaixaBrancosELinhasSemNome) {
  const auto tabela = Carregar(Path("RedesPayGo.txt"));
  ASSERT_NE(tabela.FindPGWeb("cielo"), nullptr);
  EXPECT_EQ(tabela.FindPGWeb(" Cielo ")->Codigo, 44);
  EXPECT_EQ(tabela.FindPGWeb(""), nullptr);
  EXPECT_EQ(tabela.FindPGWeb("   "), nullptr);
  EXPECT_EQ(tabela.FindPGWeb("CIEL"), nullptr);
  EXPECT_EQ(tabela.FindPGWeb("INEXISTENTE"), nullptr);
  // Code 0 exists but has no Web name.
  ASSERT_NE(tabela.Find(0), nullptr);
  EXPECT_TRUE(tabela.Find(0)->NomePGWeb.empty());
  // Codes inside and past the table's range can be absent: 2 and 109 both give nullptr.
  EXPECT_EQ(tabela.Find(2), nullptr);
  EXPECT_EQ(tabela.Find(109), nullptr);
}

// A file at FileName replaces the built-in rows entirely rather than adding to them, so only its 3
// rows exist.
TEST_F(TabelaRedesTest, ArquivoAoLadoDoProgramaSubstituiATabela) {
  const std::string arquivo = Path("RedesPayGo.txt");
  {
    std::ofstream out(arquivo, std::ios::binary);
    // The '#' header line is skipped and CRLF endings are accepted. "017" parses as 17. Rows 500
    // and 502 share the name "NOVA", and lookup yields 500, the first.
    out << "#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ\r\n"
        << "500|IPNOME|NOVA|017|11.222.333/0001-81\r\n"
        << "501||CONCEI\xC7\xC3O||\r\n"  // Windows-1252, as the file is written
        << "502||NOVA|018|99.999.999/0001-99\r\n";
  }
  const auto tabela = Carregar(arquivo);
  EXPECT_EQ(tabela.Count(), 3u);
  EXPECT_EQ(tabela.FindPGWeb("CIELO"), nullptr);
  const auto* nova = tabela.FindPGWeb("NOVA");
  ASSERT_NE(nova, nullptr);
  EXPECT_EQ(nova->Codigo, 500);
  EXPECT_EQ(nova->NomeTrad, "IPNOME");
  EXPECT_EQ(nova->CodSATCFe, 17);
  EXPECT_EQ(nova->CNPJ, "11.222.333/0001-81");
  ASSERT_NE(tabela.Find(501), nullptr);
  // The file's Windows-1252 bytes come back as UTF-8 text.
  EXPECT_EQ(tabela.Find(501)->NomePGWeb, "CONCEIÇÃO");
}

// Comment and blank lines are skipped, as are lines whose code is missing or not a number. Codes
// and names are trimmed, but the CNPJ keeps its blanks. A missing or non-numeric SAT field becomes
// 999, while " 003 " becomes 3. Short lines are kept with their remaining fields empty. Rows 7, 8,
// 9 and 10 make the count of 4.
TEST_F(TabelaRedesTest, LinhasDoTexto) {
  TZOZuTEFPayGoTabelaRedes tabela;
  tabela.LoadFromText(
      "# comentario|1|X|2|3\n"
      "\n"
      "ABC|IP|LETRAS||\n"           // code not a number: skipped
      "|IP|SEMCODIGO||\n"           // no code: skipped
      " 7 | NOME IP | WEB7 | 4x | 12.345.678/0001-95  \n"
      "8||WEB8\n"                   // missing fields
      "9\n"
      "10||WEB10| 003 |\r\n");
  EXPECT_EQ(tabela.Count(), 4u);
  const auto* sete = tabela.Find(7);
  ASSERT_NE(sete, nullptr);
  EXPECT_EQ(sete->NomeTrad, "NOME IP");
  EXPECT_EQ(sete->NomePGWeb, "WEB7");
  EXPECT_EQ(sete->CodSATCFe, 999);  // not a number
  EXPECT_EQ(sete->CNPJ, " 12.345.678/0001-95  ");
  ASSERT_NE(tabela.Find(8), nullptr);
  EXPECT_EQ(tabela.Find(8)->CodSATCFe, 999);
  EXPECT_EQ(tabela.Find(8)->CNPJ, "");
  ASSERT_NE(tabela.Find(9), nullptr);
  EXPECT_TRUE(tabela.Find(9)->NomePGWeb.empty());
  ASSERT_NE(tabela.Find(10), nullptr);
  EXPECT_EQ(tabela.Find(10)->CodSATCFe, 3);
  EXPECT_EQ(tabela.FindPGWeb("LETRAS"), nullptr);
  EXPECT_EQ(tabela.FindPGWeb("SEMCODIGO"), nullptr);

  // Loading again replaces the rows.
  tabela.LoadFromText("1||UM||\n");
  // A second LoadFromText clears the previous rows first.
  EXPECT_EQ(tabela.Count(), 1u);
  EXPECT_EQ(tabela.Find(7), nullptr);
}

// Compartilhada returns the same object on every call, already named and pointed at
// "RedesPayGo.txt", with rows loaded.
TEST(TabelaRedesCompartilhadaTest, CarregadaUmaVezNoPrimeiroUso) {
  auto& tabela = TZOZuTEFPayGoTabelaRedes::Compartilhada();
  EXPECT_EQ(&tabela, &TZOZuTEFPayGoTabelaRedes::Compartilhada());
  EXPECT_EQ(tabela.ResourceName, "RedesPayGo");
  EXPECT_TRUE(tabela.FileName.ends_with("RedesPayGo.txt"));
  EXPECT_NE(tabela.FindPGWeb("CIELO"), nullptr);
}

}  // namespace
}  // namespace norvex::tef
