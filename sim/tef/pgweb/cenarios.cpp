#include "sim/tef/pgweb/cenarios.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "tef/client/pgweb_codigos.h"

namespace norvex::sim::pgweb {

using namespace norvex::tef::pgweb;  // the library's identifiers

namespace {

// A text of the record: a text as long as the array fills it without a
// terminator (the record is zero-filled, so shorter ones are terminated).
template <std::size_t N>
void Copiar(char (&destino)[N], const std::string& texto) {
  // With N = 4, "ABCD" fills all four bytes unterminated, while "AB" leaves the last two bytes at
  // the zero the caller cleared.
  std::memcpy(destino, texto.data(), std::min(texto.size(), N));
}

// Sets only record i's identifier, data type and prompt, and returns the record so the caller can
// add options or limits; every other field keeps what was there, zero after the caller's clearing.
PW_GetData& Novo(PW_GetData* registros, int i, std::uint16_t info, std::uint8_t tipo,
                 const std::string& prompt) {
  PW_GetData& r = registros[i];
  r.wIdentificador = info;
  r.bTipoDeDado = tipo;
  Copiar(r.szPrompt, prompt);
  return r;
}

// Seconds until the library wants its idle call: NORVEX_PGWEB_IDLE_SEGUNDOS
// (negative = already due), else 300.
long SegundosAteIdle() {
  const char* env = std::getenv("NORVEX_PGWEB_IDLE_SEGUNDOS");
  // An unset or empty variable gives the default.
  if (env == nullptr || *env == '\0') return 300;
  char* fim = nullptr;
  const long segundos = std::strtol(env, &fim, 10);
  // strtol must consume the whole text: "-5" gives -5, already due, while "12x" stops at the "x"
  // and falls back to 300.
  return *fim == '\0' ? segundos : 300;
}

std::string Comprovante(const std::string& rede, const std::string& nsu,
                        const std::string& centavos) {
  const long valor = std::strtol(centavos.c_str(), nullptr, 10);
  char linhaValor[48];
  // The amount is in cents, split into reais and centavos, so "1234" prints "VALOR: R$ 12,34" and
  // "5" prints "VALOR: R$ 0,05"; a text with no leading digits gives 0.
  std::snprintf(linhaValor, sizeof linhaValor, "VALOR: R$ %ld,%02ld\r\n", valor / 100, valor % 100);
  return "      COMPROVANTE DE TESTE\r\nREDE: " + rede + "   NSU: " + nsu + "\r\n" + linhaValor;
}

// Six digits, zero-padded.
std::string SeisDigitos(int numero) {
  char texto[16];
  std::snprintf(texto, sizeof texto, "%06d", numero);
  return texto;
}

// Marks the transaction approved and fills its results. The network, total, fiscal reference and
// financing type the client passed through PW_iAddParam are echoed, and the rest is fixed.
// References grow with t.sequencia: with sequencia 2 the NSU is 654323, the request number 000125
// and the local reference LOC125. Results already present are overwritten or kept, never cleared.
void Aprovar(Transacao& t, const std::string& cnfReq) {
  auto& r = t.resultados;
  auto param = [&](std::uint16_t info, const char* padrao) {
    const auto it = t.parametros.find(info);
    return it != t.parametros.end() ? it->second : std::string(padrao);
  };
  // Read by the export after this step to advance the approval count and record the references for
  // confirmation.
  t.aprovada = true;
  const std::string nsu = std::to_string(654321 + t.sequencia);
  const std::string rede = param(PWINFO_AUTHSYST, "REDE");
  r[PWINFO_RESULTMSG] = "TRANSACAO APROVADA";
  r[PWINFO_CNFREQ] = cnfReq;
  r[PWINFO_REQNUM] = SeisDigitos(123 + t.sequencia);
  r[PWINFO_AUTLOCREF] = "LOC" + std::to_string(123 + t.sequencia);
  r[PWINFO_AUTEXTREF] = nsu;
  r[PWINFO_VIRTMERCH] = "VM01";
  r[PWINFO_AUTHSYST] = rede;
  r[PWINFO_AUTHCODE] = "A1B2C3";
  r[PWINFO_TOTAMNT] = param(PWINFO_TOTAMNT, "1234");
  r[PWINFO_CURRENCY] = "986";
  r[PWINFO_FISCALREF] = param(PWINFO_FISCALREF, "");
  r[PWINFO_CARDTYPE] = "1";
  r[PWINFO_FINTYPE] = param(PWINFO_FINTYPE, "1");
  r[PWINFO_DATETIME] = "20240315101112";
  r[PWINFO_CARDNAMESTD] = "VISA";
  r[PWINFO_CARDPARCPAN] = "411111******1111";
  // Built after the total is stored, so the receipt shows the same amount as PWINFO_TOTAMNT, e.g.
  // the default 1234 as R$ 12,34.
  const std::string comprovante = Comprovante(rede, nsu, r[PWINFO_TOTAMNT]);
  r[PWINFO_RCPTFULL] = comprovante;
  r[PWINFO_RCPTCHOLDER] = comprovante;
  r[PWINFO_RCPTMERCH] = comprovante;
  // The export keeps this time only for the first approval after PW_iInit and replaces it with the
  // remembered one afterwards.
  r[PWINFO_IDLEPROCTIME] = MomentoIdle(SegundosAteIdle());
}

// The network menu, the 40 products and the instalment count.
std::int16_t PedirAutorizadorProdutoParcelas(Transacao& t, PW_GetData* registros,
                                             std::int16_t* quantidade) {
  // n is both the index of the next record and, at the end, the count. It ends at 3 with the
  // network menu, or at 2 when PWINFO_AUTHSYST was passed, which moves the product menu to record
  // 0.
  int n = 0;
  if (t.parametros.count(PWINFO_AUTHSYST) == 0) {
    PW_GetData& rede = Novo(registros, n++, PWINFO_AUTHSYST, PWDAT_MENU, "SELECIONE A REDE");
    const char* const redes[] = {"REDE", "CIELO", "GETNET", "STONE"};
    for (const char* nome : redes) {
      // Each network name is both the shown text and the returned value; bNumOpcoesMenu serves as
      // the running index and ends at 4.
      Copiar(rede.vszTextoMenu[rede.bNumOpcoesMenu], nome);
      Copiar(rede.vszValorMenu[rede.bNumOpcoesMenu], nome);
      ++rede.bNumOpcoesMenu;
    }
    rede.bTeclasDeAtalho = 1;
  }
  PW_GetData& produto = Novo(registros, n++, 42 /* PWINFO_PRODUCTNAME */, PWDAT_MENU,
                             "SELECIONE O PRODUTO");
  // Names run "PRODUTO 01", "PRODUTO 02" and onward, one per menu entry, each used as both text
  // and value.
  for (std::size_t i = 0; i < kOpcoesMenu; ++i) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "PRODUTO %02zu", i + 1);
    Copiar(produto.vszTextoMenu[i], nome);
    Copiar(produto.vszValorMenu[i], nome);
  }
  produto.bNumOpcoesMenu = static_cast<Byte>(kOpcoesMenu);
  produto.bItemInicial = 0;
  PW_GetData& parcelas = Novo(registros, n++, PWINFO_INSTALLMENTS, PWDAT_TYPED,
                              "INFORME O NUMERO DE PARCELAS DA VENDA NO CARTAO DE CREDITO "
                              "(DE 2 A 12) E TECLE ENTRA");
  // The answer must be 1 to 2 digits and 2 to 12 in value, with 2 offered as the starting value.
  parcelas.bTiposEntradaPermitidos = PWTYP_Numerico;
  parcelas.bTamanhoMinimo = 1;
  parcelas.bTamanhoMaximo = 2;
  parcelas.ulValorMinimo = 2;
  parcelas.ulValorMaximo = 12;
  Copiar(parcelas.szValorInicial, "2");
  Copiar(parcelas.szMsgDadoMaior, "NUMERO DE PARCELAS ACIMA DO PERMITIDO");
  Copiar(parcelas.szMsgDadoMenor, "NUMERO DE PARCELAS ABAIXO DO PERMITIDO");
  *quantidade = static_cast<std::int16_t>(n);
  return PWRET_MOREDATA;
}

}  // namespace

// Adds segundos to the current time before formatting, so a negative value gives a moment already
// past. The twelve digits plus terminator fit texto, and localtime_r/localtime_s fill a local tm.
std::string MomentoIdle(long segundos) {
  const std::time_t t = std::time(nullptr) + segundos;
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  char texto[16];
  std::strftime(texto, sizeof texto, "%y%m%d%H%M%S", &tm);
  return texto;
}

std::int16_t ExecutarPasso(Transacao& t, PW_GetData* registros, std::int16_t* quantidade) {
  const std::string& c = t.cenario;
  // Post-increment: the counter advances on every call, including those that return a final code,
  // so scenarios that ignore passo give the same answer while it grows.
  const int passo = t.passo++;
  // Reports the records Novo already filled and asks the client for more data.
  const auto pedir = [&](int n) {
    *quantidade = static_cast<std::int16_t>(n);
    return PWRET_MOREDATA;
  };
  // The version query is answered before any scenario, whatever its name.
  if (t.operacao == PWOPER_VERSION) {
    t.resultados[PWINFO_RESULTMSG] = "0004.0000.0090.0000";
    return PWRET_OK;
  }
  // Step 0 asks for two records; any later step falls through to the approval at the end with
  // CNFREQ "0".
  if (c == "credito" && passo == 0) {
    PW_GetData& menu = Novo(registros, 0, PWINFO_FINTYPE, PWDAT_MENU, "FORMA DE PAGAMENTO");
    menu.bNumOpcoesMenu = 2;
    Copiar(menu.vszTextoMenu[0], "A VISTA");
    Copiar(menu.vszValorMenu[0], "1");
    Copiar(menu.vszTextoMenu[1], "PARCELADO LOJA");
    Copiar(menu.vszValorMenu[1], "4");
    PW_GetData& taxa = Novo(registros, 1, PWINFO_TIPAMOUNT, PWDAT_TYPED, "TAXA DE SERVICO");
    taxa.bTiposEntradaPermitidos = PWTYP_Numerico;
    taxa.bTamanhoMinimo = 1;
    taxa.bTamanhoMaximo = 8;
    taxa.ulValorMaximo = 100000;
    Copiar(taxa.szMsgDadoMaior, "TAXA MUITO ALTA");
    return pedir(2);
  }
  if (c == "autorizador") {
    // Step 0 asks for up to three records, and every later call approves with financing type 4.
    if (passo == 0) return PedirAutorizadorProdutoParcelas(t, registros, quantidade);
    t.parametros[PWINFO_FINTYPE] = "4";
    Aprovar(t, "1");
    // operator[] yields an empty text, and adds the entry, when no instalment count was passed.
    t.resultados[PWINFO_INSTALLMENTS] = t.parametros[PWINFO_INSTALLMENTS];
    return PWRET_OK;
  }
  if (c == "debito") {
    // Step 0 returns PWRET_NOTHING without records, which keeps the transaction under way. Steps 1
    // to 3 ask for the card, the PIN and the card removal, one record each, and step 4 onward
    // approves.
    switch (passo) {
      case 0: return PWRET_NOTHING;
      case 1: {
        PW_GetData& cartao = Novo(registros, 0, PWINFO_CARDFULLPAN, PWDAT_CARDINF, "PASSE O CARTAO");
        cartao.ulTipoEntradaCartao = 2;
        return pedir(1);
      }
      case 2: Novo(registros, 0, 0, PWDAT_PPENCPIN, "SENHA"); return pedir(1);
      case 3: Novo(registros, 0, 0, PWDAT_PPREMCRD, ""); return pedir(1);
      default:
        Aprovar(t, "1");
        // Set after Aprovar so the debit card type replaces the one it stored.
        t.resultados[PWINFO_CARDTYPE] = "2";
        t.resultados[PWINFO_CARDFULLPAN] = "5555666677778884";  // read from the card
        return PWRET_OK;
    }
  }
  if (c == "cancelar") {
    // Every step returns this same menu; the cancellation text is placed in the results beforehand
    // so it is readable whatever the client answers.
    PW_GetData& menu = Novo(registros, 0, PWINFO_CARDTYPE, PWDAT_MENU, "TIPO DE CARTAO");
    menu.bNumOpcoesMenu = 2;
    Copiar(menu.vszTextoMenu[0], "CREDITO");
    Copiar(menu.vszValorMenu[0], "1");
    Copiar(menu.vszTextoMenu[1], "DEBITO");
    Copiar(menu.vszValorMenu[1], "2");
    t.resultados[PWINFO_CNCDSPMSG] = "OPERACAO CANCELADA";
    return pedir(1);
  }
  // This scenario and the next two answer the same way on every call, regardless of the step.
  if (c == "negada") {
    t.resultados[PWINFO_RESULTMSG] = "TRANSACAO NEGADA";
    t.resultados[PWINFO_CNFREQ] = "0";
    return PWRET_FROMHOST;
  }
  if (c == "erro") {
    t.resultados[PWINFO_RESULTMSG] = "FALHA NA CONEXAO COM O SERVIDOR";
    return PWRET_HOSTCONNERR;
  }
  if (c == "pendente") {
    t.resultados[PWINFO_RESULTMSG] = "EXISTE TRANSACAO PENDENTE";
    // These PND references are what the export records for a later PW_iConfirmation.
    t.resultados[PWINFO_PNDREQNUM] = "000099";
    t.resultados[PWINFO_PNDAUTLOCREF] = "LOC099";
    t.resultados[PWINFO_PNDAUTEXTREF] = "999999";
    t.resultados[PWINFO_PNDVIRTMERCH] = "VM01";
    t.resultados[PWINFO_PNDAUTHSYST] = "REDE";
    return PWRET_FROMHOSTPENDTRN;
  }
  // Step 0 puts the QR text in the results before asking the client to show it; later steps
  // approve with CNFREQ "0".
  if (c == "qrcode" && passo == 0) {
    t.resultados[PWINFO_AUTHPOSQRCODE] = "00020101021226PIXDEMO6304ABCD";
    Novo(registros, 0, 32535 /* PWINFO_DSPCHECKOUT1 */, PWDAT_DSPQRCODE, "LEIA O QR CODE");
    return pedir(1);
  }
  if (c == "lixo" && passo == 0) {
    PW_GetData& menu = Novo(registros, 0, PWINFO_CARDTYPE, PWDAT_MENU, "");
    std::memset(menu.szPrompt, 'P', sizeof menu.szPrompt);  // no terminator
    menu.bNumOpcoesMenu = 255;
    std::memset(menu.vszTextoMenu, 0x81, sizeof menu.vszTextoMenu);
    std::memset(menu.vszValorMenu, '7', sizeof menu.vszValorMenu);
    // Fills every other slot as an empty record. PW_iExecTransac refuses arrays shorter than
    // kMaxRegistros, so these writes stay inside the caller's records.
    for (int i = 1; i < kMaxRegistros; ++i) Novo(registros, i, 0, 0, "");
    *quantidade = 50;  // more than the room the caller gave
    return PWRET_MOREDATA;
  }
  // confirmacao, administrativa, and the last step of credito, qrcode and lixo.
  Aprovar(t, c == "credito" || c == "qrcode" ? "0" : "1");
  if (c == "administrativa") {
    t.resultados[PWINFO_RESULTMSG] = "OPERACAO REALIZADA";
    t.resultados[PWINFO_RCPTPRN] = "2";
    // Without the merchant receipt, PW_iGetResult answers PWRET_NODATA for it.
    t.resultados.erase(PWINFO_RCPTMERCH);
  }
  if (c == "qrcode") t.resultados[PWINFO_AUTHPOSQRCODE] = "00020101021226PIXDEMO6304ABCD";
  if (c == "lixo") {
    // Makes PW_iGetResult hand over values that do not fit by truncating them without a
    // terminator, instead of reporting PWRET_BUFOVFLW.
    t.lixo = true;
    t.resultados[PWINFO_RESULTMSG] = std::string("APROVADA \x81\x8D\x8F\x90\x9D \xC7", 16);
    // A value larger than common result buffers, so that truncation is exercised.
    t.resultados[PWINFO_RCPTMERCH] = std::string(20000, 'X');
    t.resultados[PWINFO_INSTALLMENTS] = "2147483647";
  }
  return PWRET_OK;
}

}  // namespace norvex::sim::pgweb
