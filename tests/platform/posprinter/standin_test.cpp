// A sale receipt through the printer component to the stand-in printer on
// TCP: the transcript of what it prints, the accents on every code page, and
// the QR code on the paper roll read back by a real decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "pix/client/brcode/crc16.h"
#include "platform/posprinter/pos_printer.h"
#include "sim/posprinter/impressora_simulada.h"
#include "tests/platform/qrcode/zbar_decode.h"

namespace norvex::posprinter {
namespace {

using P = TZOZuPosPaginaCodigo;

std::string BrCode() {
  const std::string semCrc =
      "00020101021226850014br.gov.bcb.pix2563qrcodes.exemplo.com.br/v2/cobv/9d36b84fc70b478fb95c12729b90ca25"
      "52040000530398654041.005802BR5913LOJA EXEMPLO6009SAO PAULO62070503***6304";
  return semCrc + CalcularCRC16BRCode(semCrc);
}

// Prints on a stand-in printer and returns it once the connection is over.
std::string Imprimir(sim::ImpressoraSimulada& simulada, P pagina, const std::string& texto, int colunas = 48) {
  TZOZuPosPrinter impressora;
  impressora.SetPorta(simulada.Endereco());
  impressora.SetPaginaDeCodigo(pagina);
  impressora.SetColunasFonteNormal(colunas);
  impressora.SetEspacoEntreLinhas(0);
  impressora.SetLinhasEntreCupons(1);
  impressora.Ativar();
  impressora.Imprimir(texto);
  impressora.Desativar();
  for (int i = 0; i < 100 && simulada.ConexoesEncerradas() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return simulada.Transcricao();
}

const char kCupom[] =
    "</zera></ce><e>LOJA EXEMPLO</e>\n"
    "</ae>COMPROVANTE DE OPERAÇÃO\n"
    "Número: <n>000042</n>\n"
    "</linha_simples>"
    "<c>1 x CAFÉ COM PÃO           R$ 1,00</c>\n"
    "</linha_dupla>"
    "</ad>VALOR FINAL: <n>R$ 1,00</n>\n"
    "<ce><qrcode_largura>6</qrcode_largura><qrcode>%s</qrcode></ce>\n"
    "<in>OBRIGADO</in> <S>volte</s> <i>sempre</i>\n"
    "</lf></corte_total></abre_gaveta>";

std::string Cupom() {
  std::string s = kCupom;
  return s.replace(s.find("%s"), 2, BrCode());
}

TEST(ImpressoraSimulada, TranscricaoDeUmCupomDeVenda) {
  sim::ImpressoraSimulada simulada;
  const std::string esperado =
      "== inicializa ==\n"
      "== pagina de codigo 2 (CP850) ==\n"
      "== inicializa ==\n"
      "== pagina de codigo 2 (CP850) ==\n"
      "[centro] {expandido}LOJA EXEMPLO{/expandido}\n"
      "COMPROVANTE DE OPERAÇÃO\n"
      "Número: {negrito}000042{/negrito}\n" +
      std::string(48, '-') + "\n"
      "{condensado}1 x CAFÉ COM PÃO           R$ 1,00{/condensado}\n" +
      std::string(48, '=') + "\n"
      "[direita] VALOR FINAL: {negrito}R$ 1,00{/negrito}\n"
      "== qrcode modelo 2 modulo 6 erro L: " + BrCode() + " ==\n"
      "{invertido}OBRIGADO{/invertido} {sublinhado}volte{/sublinhado} sempre\n"
      "\n"
      "\n"
      "== corte total ==\n"
      "== gaveta pino 2 ==\n";
  EXPECT_EQ(Imprimir(simulada, P::pc850, Cupom()), esperado);
}

struct CasoAcento {
  P pagina;
  const char* impresso;  // as the stand-in reads the page's bytes
};

TEST(ImpressoraSimulada, AcentosEmCadaPagina) {
  const CasoAcento casos[] = {
      {P::pc437, "TESTE DE ACENTOS. AÉIOUáéíóú çao"},  // 437 has no Á Í Ó Ú ã
      {P::pc850, "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú ção"},
      {P::pc852, "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú çao"},  // 852 has no ã
      {P::pc860, "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú ção"},
      {P::pc1252, "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú ção"},
      {P::pcNone, "TESTE DE ACENTOS. AEIOUaeiou cao"},
  };
  for (const auto& c : casos) {
    sim::ImpressoraSimulada simulada;
    const std::string t = Imprimir(simulada, c.pagina, "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú ção\n");
    EXPECT_NE(t.find(std::string("\n") + c.impresso + "\n"), std::string::npos)
        << NomePaginaCodigo(c.pagina) << ":\n" << t;
  }
}

TEST(ImpressoraSimulada, QrCodeDoRoloLidoPeloZbar) {
  sim::ImpressoraSimulada simulada;
  Imprimir(simulada, P::pc850, Cupom());
  const auto png = std::filesystem::temp_directory_path() / ("norvex_rolo_" + std::to_string(simulada.Porta()) + ".png");
  SavePng(simulada.Rolo(), png.string());
  const auto textos = testing::ZbarDecode(png.string());
  std::filesystem::remove(png);
  ASSERT_EQ(textos.size(), 1u);
  EXPECT_EQ(textos[0], BrCode());
  // and it is a BR Code a banking app accepts: Pix payload with a matching CRC
  const std::string& lido = textos[0];
  EXPECT_EQ(lido.rfind("000201", 0), 0u);
  EXPECT_NE(lido.find("br.gov.bcb.pix"), std::string::npos);
  EXPECT_EQ(CalcularCRC16BRCode(lido.substr(0, lido.size() - 4)), lido.substr(lido.size() - 4));
}

// The page the settings window prints with "Testar", as it builds it.
TEST(ImpressoraSimulada, PaginaDeTesteComFontesEReguas) {
  const std::string regua = "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";
  const std::string pagina = "</zera>\n</linha_dupla>\nFONTE NORMAL: 48 Colunas\n" + regua.substr(0, 48) +
                             "\n<e>EXPANDIDO: 24 Colunas\n" + regua.substr(0, 24) + "\n</e><c>CONDENSADO: 64 Colunas\n" +
                             regua.substr(0, 64) +
                             "\n</c><n>FONTE NEGRITO</N>\n<in>FONTE INVERTIDA</in>\n<S>FONTE SUBLINHADA</s>\n"
                             "<i>FONTE ITALICO</i>\nFONTE NORMAL\n\nTESTE DE ACENTOS. ÁÉÍÓÚáéíóú\n\n</corte_total>";
  sim::ImpressoraSimulada simulada;
  const std::string t = Imprimir(simulada, P::pc850, pagina);
  const std::string esperado = "== pagina de codigo 2 (CP850) ==\n" + std::string(48, '=') + "\nFONTE NORMAL: 48 Colunas\n" + regua.substr(0, 48) +
                               "\n{expandido}EXPANDIDO: 24 Colunas{/expandido}\n{expandido}" + regua.substr(0, 24) +
                               "{/expandido}\n{condensado}CONDENSADO: 64 Colunas{/condensado}\n{condensado}" +
                               regua.substr(0, 64) +
                               "{/condensado}\n{negrito}FONTE NEGRITO{/negrito}\n{invertido}FONTE INVERTIDA{/invertido}\n"
                               "{sublinhado}FONTE SUBLINHADA{/sublinhado}\nFONTE ITALICO\nFONTE NORMAL\n\n"
                               "TESTE DE ACENTOS. ÁÉÍÓÚáéíóú\n\n\n== corte total ==\n";  // one fed before the cut
  EXPECT_NE(t.find(esperado), std::string::npos) << t;
}

// TCP delivers a receipt in pieces of any size: a command split between two
// pieces must decode as if it came whole.
TEST(ImpressoraSimulada, ComandosPartidosEntrePacotes) {
  sim::ImpressoraSimulada simulada;
  Imprimir(simulada, P::pc850, Cupom());
  const std::string bytes = simulada.Bytes();
  sim::DecodificadorEscPos aos_poucos;
  for (char c : bytes) aos_poucos.Receber(std::string_view(&c, 1));
  EXPECT_EQ(aos_poucos.Transcricao(), simulada.Transcricao());
}

}  // namespace
}  // namespace norvex::posprinter
