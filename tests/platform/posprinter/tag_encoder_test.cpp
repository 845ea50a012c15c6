// The tag language in each model family's bytes, the code pages with
// Portuguese accents, and the column counts.
#include "platform/posprinter/tag_encoder.h"

#include <gtest/gtest.h>

#include "platform/posprinter/code_pages.h"

namespace norvex::posprinter {
namespace {

using M = TZOZuPosPrinterModelo;
using P = TZOZuPosPaginaCodigo;

// Turns bytes into a readable string for failure messages: bytes 0x20 to 0x7E stay as characters,
// and any other byte becomes "<XX>", so "A\x1B" prints as "A<1B>". The 4-byte buffer holds the
// longest form "<XX>" plus its terminator.
std::string Hex(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    char b[4];
    std::snprintf(b, sizeof b, c >= 0x20 && c < 0x7F ? "%c" : "<%02X>", c);
    out += b;
  }
  return out;
}

// One encoding case: a model, a tagged input and the exact bytes expected. linhasEntreCupons
// defaults to 0. The Epson cut case sets it to 2, and its expected output has two newlines before
// each cut.
struct CasoTag {
  const char* nome;
  M modelo;
  const char* entrada;
  std::string esperado;
  int linhasEntreCupons = 0;
};

class Tags : public ::testing::TestWithParam<CasoTag> {};

TEST_P(Tags, BytesDoModelo) {
  const CasoTag& c = GetParam();
  // The columns are normal 10, expanded 5 and condensed 13, which is why the Epson rules are 10
  // and 13 characters wide and why Bematech pads "AB" with (10−2)/2 = 4 spaces to centre it and
  // 10−2 = 8 to right-align it.
  ConfigCodificador config{c.modelo, P::pc850, 10, 5, 13, 0, c.linhasEntreCupons};
  CodificadorTags codificador(config);
  // Both sides go through Hex, so a mismatch shows control and zero bytes instead of unprintable
  // characters.
  EXPECT_EQ(Hex(codificador.Codificar(c.entrada)), Hex(c.esperado));
}

// Each case name becomes the test name, so names must be unique. The cases pin several behaviours.
// A closing tag matches its opener whatever its case, as "<n>A</N>" shows. Alignment set by
// "</ad>" stays in force: in TextoSemComandos the QR text "XY" is right-aligned with 8 spaces. An
// unknown tag like "<b>" prints as text, ESC and CR are dropped, and a tab becomes a space. A line
// holding only tags adds no empty line.
INSTANTIATE_TEST_SUITE_P(
    PorFamilia, Tags,
    ::testing::Values(
        CasoTag{"EpsonNegrito", M::ppEscPosEpson, "<n>A</N>\n", "\x1B\x45\x01" "A\x1B\x45" + std::string(1, '\0') + "\n"},
        CasoTag{"EpsonExpandido", M::ppEscPosEpson, "<e>A</e>\n", "\x1D!\x10" "A\x1D!" + std::string(1, '\0') + "\n"},
        CasoTag{"EpsonCondensado", M::ppEscPosEpson, "<c>A</c>\n", "\x1BM\x01" "A\x1BM" + std::string(1, '\0') + "\n"},
        CasoTag{"EpsonInvertido", M::ppEscPosEpson, "<in>A</in>\n", "\x1D" "B\x01" "A\x1D" "B" + std::string(1, '\0') + "\n"},
        CasoTag{"EpsonSublinhado", M::ppEscPosEpson, "<S>A</s>\n", "\x1B-\x01" "A\x1B-" + std::string(1, '\0') + "\n"},
        CasoTag{"EpsonSemItalico", M::ppEscPosEpson, "<i>A</i>\n", "A\n"},
        CasoTag{"EpsonCentroDireita", M::ppEscPosEpson, "</ce>A\n</ad>B\n</ae>C\n",
                "\x1B" "a\x01" "A\n\x1B" "a\x02" "B\n\x1B" "a" + std::string(1, '\0') + "C\n"},
        CasoTag{"EpsonBlocoCentrado", M::ppEscPosEpson, "<ce>A</ce>\nB\n",
                "\x1B" "a\x01" "A\n\x1B" "a" + std::string(1, '\0') + "B\n"},
        CasoTag{"EpsonCortes", M::ppEscPosEpson, "</corte_total></corte_parcial></corte>",
                "\n\n\x1DV" + std::string(1, '\0') + "\n\n\x1DV\x01\n\n\x1DV" + std::string(1, '\0'), 2},
        CasoTag{"EpsonGaveta", M::ppEscPosEpson, "</abre_gaveta>", std::string("\x1Bp\0\x32\xFA", 5)},
        CasoTag{"EpsonReguas", M::ppEscPosEpson, "</linha_simples></linha_dupla><c></linha_simples>",
                "----------\n==========\n\x1BM\x01-------------\n"},
        CasoTag{"EpsonQrCode", M::ppEscPosEpson,
                "</ce><qrcode_tipo>1</qrcode_tipo><qrcode_largura>6</qrcode_largura><qrcode_error>2</qrcode_error>"
                "<qrcode>AB</qrcode>",
                "\x1B" "a\x01" + std::string("\x1D(k\x04\0" "1A1\0", 9) + std::string("\x1D(k\x03\0" "1C\x06", 8) +
                    std::string("\x1D(k\x03\0" "1E2", 8) + std::string("\x1D(k\x05\0" "1P0AB", 10) +
                    std::string("\x1D(k\x03\0" "1Q0", 8)},
        CasoTag{"EpsonTagDesconhecidaETextoDeControle", M::ppEscPosEpson, "a<b>c\x1B@\td\r\n", "a<b>c@ d\n"},
        CasoTag{"TagNumaLinhaSoNaoDeixaLinhaVazia", M::ppEscPosEpson, "</linha_simples>\n<n></corte></n>\nA\n</lf>\n\n",
                "----------\n\x1B\x45\x01\x1DV" + std::string(1, '\0') + "\x1B\x45" + std::string(1, '\0') + "A\n\n\n\n"},
        CasoTag{"ZjiangSoCortaParcial", M::ppEscZJiang, "</corte_total>", "\x1DV\x01"},
        CasoTag{"DatecsComoEpson", M::ppEscDatecs, "<n>A</n>\n", "\x1B\x45\x01" "A\x1B\x45" + std::string(1, '\0') + "\n"},
        CasoTag{"VoxComoEpson", M::ppEscVox, "</corte_parcial>", "\x1DV\x01"},
        CasoTag{"BematechNegritoItalico", M::ppEscBematech, "<n>A</n><i>B</i>\n", "\x1B" "EA\x1B" "F\x1B" "4B\x1B" "5\n"},
        CasoTag{"BematechExpandidoCondensado", M::ppEscBematech, "<e>A</e><c>B</c>\n",
                "\x1BW\x01" "A\x1BW" + std::string(1, '\0') + "\x0F" "B\x1B\x0F\n"},
        CasoTag{"BematechCortes", M::ppEscBematech, "</corte_total></corte_parcial>", "\x1Bw\x1Bm"},
        CasoTag{"BematechCentraComEspacos", M::ppEscBematech, "</ce>AB\n</ad>AB\n", "    AB\n        AB\n"},
        CasoTag{"BematechQrComoTexto", M::ppEscBematech, "<qrcode>AB</qrcode>", "AB\n"},
        CasoTag{"DarumaControles", M::ppEscDaruma, "<n>A</n><e>B</e><c>C</c>\n", "\x11" "A\x13\x0E" "B\x14\x0F" "C\x12\n"},
        CasoTag{"DarumaSemCorteAlimenta", M::ppEscDaruma, "</corte_total>", "\n\n\n", 3},
        CasoTag{"StarCortaComEscD", M::ppEscPosStar, "</corte_total></corte_parcial>", "\x1B" "d\x02\x1B" "d\x03"},
        CasoTag{"StarSemCondensado", M::ppEscPosStar, "<c>A</c><in>B</in>\n", "A\x1B" "4B\x1B" "5\n"},
        CasoTag{"TextoSemComandos", M::ppTexto, "</zera><n>A</n>\n</ad>B\n<qrcode>XY</qrcode></corte_total>",
                "A\n         B\n        XY\n\n", 1},
        CasoTag{"ExternoComoTexto", M::ppExterno, "<e>A</e></abre_gaveta>\n", "A\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

// selecao is what Zera() must emit. texto is the page's encoding of the fixed sample, without the
// newline that the test appends.
struct CasoPagina {
  const char* nome;
  M modelo;
  P pagina;
  std::string selecao;  // bytes after the reset
  std::string texto;    // "Ação ÁÉÍÓÚ ãõçê" in the page
};

class Paginas : public ::testing::TestWithParam<CasoPagina> {};

// The sample has no final newline, yet Codificar must end it with one; the same holds for QR text
// in BematechQrComoTexto.
TEST_P(Paginas, SelecionaAPaginaEImprimeOsAcentos) {
  const CasoPagina& c = GetParam();
  CodificadorTags codificador({c.modelo, c.pagina, 48, 24, 64, 0, 0});
  EXPECT_EQ(Hex(codificador.Zera()), Hex(c.selecao));
  EXPECT_EQ(Hex(codificador.Codificar("Ação ÁÉÍÓÚ ãõçê")), Hex(c.texto + "\n"));
}

// Page cases append their page byte after kEscT. The UTF-8 and pcNone cases expect kReset alone,
// with no page selection.
const std::string kReset = "\x1B@";
const std::string kEscT = "\x1Bt";

// Some models replace the requested page. Bematech given pc1252 selects and encodes as 850, and
// Datecs given 850 falls back to 437's bytes. Daruma and pcNone strip accents to ASCII ("Ação" to
// "Acao"). ppTexto emits no selection but still encodes in the page.
INSTANTIATE_TEST_SUITE_P(
    ComAcentos, Paginas,
    ::testing::Values(
        CasoPagina{"Epson437", M::ppEscPosEpson, P::pc437, kReset + kEscT + std::string(1, '\0'),
                   "A\x87" "ao A\x90" "IOU ao\x87" "\x88"},
        CasoPagina{"Epson850", M::ppEscPosEpson, P::pc850, kReset + kEscT + "\x02",
                   "A\x87" "\xC6" "o \xB5" "\x90" "\xD6" "\xE0" "\xE9" " \xC6" "\xE4" "\x87" "\x88"},
        CasoPagina{"Epson852", M::ppEscPosEpson, P::pc852, kReset + kEscT + "\x12",
                   "A\x87" "ao \xB5" "\x90" "\xD6" "\xE0" "\xE9" " ao\x87" "e"},
        CasoPagina{"Epson860", M::ppEscPosEpson, P::pc860, kReset + kEscT + "\x03",
                   "A\x87" "\x84" "o \x86" "\x90" "\x8B" "\x9F" "\x96" " \x84" "\x94" "\x87" "\x88"},
        CasoPagina{"Epson1252", M::ppEscPosEpson, P::pc1252, kReset + kEscT + "\x10",
                   "A\xE7" "\xE3" "o \xC1" "\xC9" "\xCD" "\xD3" "\xDA" " \xE3" "\xF5" "\xE7" "\xEA"},
        CasoPagina{"EpsonUtf8SemSelecao", M::ppEscPosEpson, P::pcUTF8, kReset, "Ação ÁÉÍÓÚ ãõçê"},
        CasoPagina{"EpsonNenhumaSoAscii", M::ppEscPosEpson, P::pcNone, kReset, "Acao AEIOU aoce"},
        CasoPagina{"Bematech850", M::ppEscBematech, P::pc850,
                   std::string("\x1B" "F\x1BW\0\x1B\x0F\x1B-\0\x1B" "5\x1Bt\x02", 15),
                   "A\x87" "\xC6" "o \xB5" "\x90" "\xD6" "\xE0" "\xE9" " \xC6" "\xE4" "\x87" "\x88"},
        CasoPagina{"Bematech1252Usa850", M::ppEscBematech, P::pc1252,
                   std::string("\x1B" "F\x1BW\0\x1B\x0F\x1B-\0\x1B" "5\x1Bt\x02", 15),
                   "A\x87" "\xC6" "o \xB5" "\x90" "\xD6" "\xE0" "\xE9" " \xC6" "\xE4" "\x87" "\x88"},
        CasoPagina{"Bematech437", M::ppEscBematech, P::pc437,
                   std::string("\x1B" "F\x1BW\0\x1B\x0F\x1B-\0\x1B" "5\x1Bt\x03", 15),
                   "A\x87" "ao A\x90" "IOU ao\x87" "\x88"},
        CasoPagina{"Datecs850Usa437", M::ppEscDatecs, P::pc850, kReset + kEscT + std::string(1, '\0'),
                   "A\x87" "ao A\x90" "IOU ao\x87" "\x88"},
        CasoPagina{"DarumaSemPaginaSoAscii", M::ppEscDaruma, P::pc850, "\x13\x14\x12", "Acao AEIOU aoce"},
        CasoPagina{"Texto1252", M::ppTexto, P::pc1252, "",
                   "A\xE7" "\xE3" "o \xC1" "\xC9" "\xCD" "\xD3" "\xDA" " \xE3" "\xF5" "\xE7" "\xEA"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Each character outside the page becomes one "?" whatever its UTF-8 length: "€" and "→" are three
// bytes each and each gives a single "?".
TEST(CodePages, CaractereForaDaPaginaViraInterrogacao) {
  EXPECT_EQ(CodificarTexto("€ 5 → ok", P::pc437), "? 5 ? ok");
  EXPECT_EQ(CodificarTexto("€", P::pc1252), "\x80");
}

// The cases match expanded = normal / 2 and condensed = normal × 4 / 3 rounded down, with a floor
// of 1. For example 40 gives 20 and 53, and 1 gives 1 and 1 rather than 0.
TEST(Colunas, ExpandidaECondensadaSeguemANormal) {
  struct {
    int normal, expandida, condensada;
  } const casos[] = {{48, 24, 64}, {32, 16, 42}, {40, 20, 53}, {1, 1, 1}};
  for (const auto& c : casos) {
    TZOZuPosPrinter impressora;
    impressora.SetColunasFonteNormal(c.normal);
    EXPECT_EQ(impressora.ColunasFonteExpandida(), c.expandida) << c.normal;
    EXPECT_EQ(impressora.ColunasFonteCondensada(), c.condensada) << c.normal;
  }
}

// A rule spans the columns of the font active when it is drawn: 32 normal, 16 inside <e>, then 42
// after <c>, even though <c> is never closed.
TEST(Colunas, ReguaOcupaAsColunasDaFonteAtual) {
  CodificadorTags codificador({M::ppTexto, P::pc850, 32, 16, 42, 0, 0});
  EXPECT_EQ(codificador.Codificar("</linha_simples><e></linha_dupla></e><c></linha_simples>"),
            std::string(32, '-') + "\n" + std::string(16, '=') + "\n" + std::string(42, '-') + "\n");
}

}  // namespace
}  // namespace norvex::posprinter
