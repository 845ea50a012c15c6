#include "sim/tef/clisitef/cenarios.h"

namespace norvex::sim::clisitef {
namespace {

Passo Mensagem(std::int32_t comando, std::string texto) { return {comando, 0, 0, 0, std::move(texto)}; }
Passo Item(std::int32_t tipoCampo, std::string valor) { return {0, tipoCampo, 0, 0, std::move(valor)}; }

// Field type 121 carries the customer's copy, and 122 the merchant's copy with a signature line.
std::vector<Passo> Comprovantes(const std::string& titulo) {
  return {Item(121, "  " + titulo + "\n    VIA DO CLIENTE\nVALOR APROVADO"),
          Item(122, "  " + titulo + "\n VIA DO ESTABELECIMENTO\nVALOR APROVADO\nASSINATURA")};
}

// The default scenario runs as follows. A menu takes a single-character choice, an instalment
// count takes 1 to 2 characters and a fee amount up to 12, and a yes/no question asks for
// confirmation. The approval data follows, reporting 3 instalments under field type 505.
Cenario Credito() {
  Cenario c;
  c.passos = {
      Mensagem(1, "AGUARDE@CONSULTANDO SITEF"),
      Mensagem(4, "FORMA DE PAGAMENTO"),
      {21, 0, 1, 1, "1:A Vista;2:Parcelado pelo Estabelecimento;3:Parcelado pela Administradora;"},
      {30, 505, 1, 2, "Numero de parcelas"},
      {34, 504, 1, 12, "Taxa de servico"},
      {20, 0, 1, 1, "Confirma a transacao?"},
      Mensagem(3, "TRANSACAO APROVADA"),
      Item(100, "0202"),
      Item(101, "CREDITO PARCELADO LOJA"),
      Item(105, kAgora),
      Item(131, "00005"),
      Item(132, "00002"),
      Item(133, "123456"),
      Item(134, "654321"),
      Item(135, "A1B2C3"),
      Item(156, "REDE"),
      Item(157, "1234567890"),
      Item(158, "00005"),
      Item(505, "3"),
      Item(950, "01425787000104"),
      Item(951, "02"),
      Item(952, "A1B2C3"),
      Item(953, "005"),
      Item(1190, "1234"),
  };
  for (Passo& p : Comprovantes("COMPROVANTE DE CREDITO")) c.passos.push_back(p);
  return c;
}

Cenario Negada() {
  Cenario c;
  c.passos = {Mensagem(1, "AGUARDE"), Item(133, "999888"), Mensagem(3, "TRANSACAO NEGADA")};
  // The NSU is handed over before the decline, and the function then ends with 51 instead of 0.
  c.retornoFinal = 51;
  return c;
}

// Nothing follows the menu and the end code stays 0, so the outcome rests on the operator stopping
// at the menu, which ends the function with -2.
Cenario Cancelar() {
  Cenario c;
  c.passos = {Mensagem(4, "FORMA DE PAGAMENTO"), {21, 0, 1, 1, "1:A Vista;2:Parcelado"}};
  return c;
}

Cenario Administrativa() {
  Cenario c;
  c.passos = {Mensagem(4, "FUNCOES ADMINISTRATIVAS"),
              {21, 0, 1, 1, "1:Reimpressao;2:Fechamento;3:Teste de comunicacao"},
              Mensagem(1, "PROCESSANDO"),
              Item(133, "777001"),
              Item(134, "777001"),
              Item(156, "SITEF"),
              Item(105, "20200101110000")};
  for (Passo& p : Comprovantes("FECHAMENTO")) c.passos.push_back(p);
  return c;
}

// The original transaction's NSU (1 to 12 characters) and date (exactly 8) are asked before the
// amount; the empty item of field type 110 marks the result as a cancellation.
Cenario Cancelamento() {
  Cenario c;
  c.passos = {{30, 516, 1, 12, "NSU da transacao original"},
              {30, 515, 8, 8, "Data da transacao (DDMMAAAA)"},
              {34, 146, 1, 12, "Valor da transacao"},
              Item(110, ""),
              Item(133, "888002"),
              Item(134, "888002"),
              Item(156, "REDE"),
              Item(516, "654321")};
  for (Passo& p : Comprovantes("CANCELAMENTO")) c.passos.push_back(p);
  return c;
}

Cenario Reimpressao() {
  Cenario c;
  c.passos = {Item(56, "")};
  for (Passo& p : Comprovantes("REIMPRESSAO")) c.passos.push_back(p);
  return c;
}

// Command 41 asks for a field of 4 to 8 characters with hidden echo.
Cenario Senha() {
  Cenario c;
  c.passos = {{41, 500, 4, 8, "Senha do supervisor"}, Item(133, "555003"), Item(156, "REDE")};
  for (Passo& p : Comprovantes("ESTORNO")) c.passos.push_back(p);
  return c;
}

// A password, then the instalments: what is typed after the password is kept
// (the library does not send the count back).
Cenario SenhaParcelas() {
  Cenario c;
  c.passos = {{41, 500, 4, 8, "Senha do supervisor"},
              {30, 505, 1, 2, "Numero de parcelas"},
              Item(100, "0202"),
              Item(133, "555010"),
              Item(134, "555010"),
              Item(156, "REDE"),
              Item(105, kAgora)};
  for (Passo& p : Comprovantes("CREDITO PARCELADO")) c.passos.push_back(p);
  return c;
}

// Approved at once, with receipts: for sales of several payments.
Cenario Aprovada() {
  Cenario c;
  c.passos = {Mensagem(1, "AGUARDE"),
              Item(100, "0200"),
              Item(105, kAgora),
              Item(133, "100001"),
              Item(134, "200001"),
              Item(156, "REDE"),
              Mensagem(3, "TRANSACAO APROVADA")};
  for (Passo& p : Comprovantes("COMPROVANTE")) c.passos.push_back(p);
  return c;
}

// Command 50 shows the code text, and the same text is handed back under field type 584.
Cenario QRCode() {
  Cenario c;
  c.passos = {{50, 0, 0, 0, "00020101021226QRCODEPIX"},
              Item(107, ""),
              Mensagem(3, "LEIA O QR CODE"),
              Mensagem(51, ""),
              Item(133, "666004"),
              Item(156, "PIX"),
              Item(584, "00020101021226QRCODEPIX")};
  for (Passo& p : Comprovantes("CARTEIRA DIGITAL")) c.passos.push_back(p);
  return c;
}

// There are no steps: the start itself returns -3, so nothing is ever played.
Cenario Recusada() {
  Cenario c;
  c.retornoInicio = -3;
  return c;
}

}  // namespace

Cenario CenarioPorNome(const std::string& nome) {
  if (nome == "negada") return Negada();
  if (nome == "cancelar") return Cancelar();
  if (nome == "administrativa") return Administrativa();
  if (nome == "cancelamento") return Cancelamento();
  if (nome == "reimpressao") return Reimpressao();
  if (nome == "senha") return Senha();
  if (nome == "senha_parcelas") return SenhaParcelas();
  if (nome == "aprovada") return Aprovada();
  if (nome == "qrcode") return QRCode();
  if (nome == "recusada") return Recusada();
  // Any name not matched above, an empty one included, gives the credito scenario.
  return Credito();
}

}  // namespace norvex::sim::clisitef
