/*
 * Turns the PayGo Web result items held in Conteudo into the fields of the response.
 * ConteudoToProperty first resets the fields that items only set or add to, then passes every line
 * through ConverterItem. After that it builds the receipts and the instalment list from items read
 * again by number, and last it works out success and the operator text. The receipt and instalment
 * steps run after the loop because they rely on fields the loop fills, such as ValorTotal, NSU and
 * DataHoraTransacaoLocal. Network name, CNPJ and SAT code for the NFCe/SAT block come from the
 * shared networks table.
 */
#include "tef/client/pgweb_resp.h"

#include <cfenv>
#include <cmath>
#include <algorithm>
#include <cstdio>

#include "tef/client/pgweb_capture.h"
#include "tef/client/pgweb_redes.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace {

// Values of the items are kept with their 8-bit bytes escaped ("\xHH").
std::string Texto(const TZOZuInformacao& info) { return info.AsBinary(); }

// Splits on '\n' and drops one trailing '\r' from each line. A final newline adds no empty line,
// while an inner blank line is kept: "A\n\nB\n" gives "A", "", "B".
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    linhas.push_back(std::move(linha));
    inicio = fim + 1;
  }
  return linhas;
}

// Keeps at most the last four characters: "123456" gives "3456", and "12" stays "12".
std::string UltimosQuatro(const std::string& texto) {
  return texto.size() > 4 ? texto.substr(texto.size() - 4) : texto;
}

// Rounding to centavos, half to even (ABNT).
double ArredondarCentavos(double valor) {
  // The caller's rounding mode is saved and restored, so only this division is affected. In
  // FE_TONEAREST, nearbyint rounds halves to even: 0.125 becomes 12.5 centavos, which gives 12, so
  // the result is 0.12.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double centavos = std::nearbyint(valor * 100.0);
  std::fesetround(modo);
  return centavos / 100.0;
}

}  // namespace

void TZOZuTEFRespPayGoWeb::ConteudoToProperty() {
  // The flags, TaxaServico and DataHoraTransacaoCancelada are reset because ConverterItem only
  // sets them when their item is present, and it adds to the last two with +=.
  ImagemComprovante1aVia().clear();
  ImagemComprovante2aVia().clear();
  Debito = Credito = Voucher = Digitado = false;
  TaxaServico = 0;
  DataHoraTransacaoCancelada = 0;

  // Items are handled in the order Conteudo holds them, and later items may overwrite fields set
  // by earlier ones.
  for (std::size_t i = 0; i < Conteudo().Count(); ++i) ConverterItem(Conteudo().Linha(i));

  MontarComprovantes();
  MontarParcelas();
  // PWINFO_INSTALLMDATE fills DataPreDatado for any financing type. It is kept only for post-dated
  // operations.
  if (TipoOperacao != TZOZuTEFRespTipoOperacao::opPreDatado) DataPreDatado = 0;
  // Runs after the loop, so a QR code forces confirmation whatever PWINFO_CNFREQ said and wherever
  // it stood.
  if (!QRCode.empty()) Confirmar = true;

  const TZOZuTEFLinha ret = Conteudo().LeLinha(PWINFO_RET, 0);
  // A response without its result item is no success.
  Sucesso = !ret.Chave().empty() && Trim(ret.Informacao().AsString()) == "0";
  // The result message is used by default. On failure the cancellation display message replaces it
  // when it is not blank, and one leading '\r' is removed before the text is stored.
  std::string texto = Texto(LeInformacao(PWINFO_RESULTMSG, 0));
  if (!Sucesso) {
    const std::string cancelamento = Texto(LeInformacao(PWINFO_CNCDSPMSG, 0));
    if (!Trim(cancelamento).empty()) texto = cancelamento;
  }
  if (!texto.empty() && texto.front() == '\r') texto.erase(0, 1);
  TextoEspecialOperador = texto.empty() ? "TRANSACAO FINALIZADA" : texto;
}

void TZOZuTEFRespPayGoWeb::ConverterItem(const TZOZuTEFLinha& linha) {
  const TZOZuInformacao& info = linha.Informacao();
  const std::string texto = Texto(info);
  TZOZuTEFRespNFCeSAT& sat = NFCeSAT();
  switch (linha.Identificacao()) {
    case 17: SerialPOS = texto; break;
    case PWINFO_TOTAMNT: ValorTotal = info.AsFloat(); break;
    case PWINFO_CURRENCY: {
      const std::int32_t moeda = info.AsInteger();
      // 840 maps to 1, 978 to 2 and 986 to 0. Any other code keeps only its low byte, so 1000
      // gives 232.
      Moeda = moeda == 840 ? 1 : moeda == 978 ? 2 : moeda == 986 ? 0 : (moeda & 0xFF);
      break;
    }
    case PWINFO_FISCALREF: DocumentoVinculado = texto; break;
    case PWINFO_CARDTYPE: {
      const std::int32_t tipo = info.AsInteger();
      // Only the values 1, 2 and 4 set a flag. Any other value leaves all three false.
      Credito = tipo == 1;
      Debito = tipo == 2;
      Voucher = tipo == 4;
      break;
    }
    case PWINFO_DATETIME: DataHoraTransacaoLocal = info.AsTimeStamp(); break;
    case PWINFO_REQNUM:
      NumeroLoteTransacao = info.AsInt64();
      NSU_TEF = texto;
      break;
    case PWINFO_AUTHSYST:
      Rede = texto;
      if (!Trim(Rede).empty()) {
        // A Web name found in the shared table always replaces the acquirer CNPJ and code. The
        // brand is filled only when it is still empty.
        if (const auto* rede = TZOZuTEFPayGoTabelaRedes::Compartilhada().FindPGWeb(Rede)) {
          if (sat.Bandeira.empty()) sat.Bandeira = rede->NomePGWeb;
          sat.CNPJCredenciadora = rede->CNPJ;
          char codigo[16];
          // The SAT code is zero-padded to three digits: 5 gives "005", and a row without a code
          // gives "999".
          std::snprintf(codigo, sizeof codigo, "%03d", rede->CodSATCFe);
          sat.CodCredenciadora = codigo;
        }
      }
      break;
    case PWINFO_VIRTMERCH: Estabelecimento = texto; break;
    case PWINFO_FINTYPE:
      // 2 and 4 mean instalments split by the administrator or by the store, 8 means post-dated
      // and 16 means other. Every other value, including 0, counts as a single payment.
      switch (info.AsInteger()) {
        case 2:
          ParceladoPor = TZOZuTEFRespParceladoPor::parcADM;
          TipoOperacao = TZOZuTEFRespTipoOperacao::opParcelado;
          break;
        case 4:
          ParceladoPor = TZOZuTEFRespParceladoPor::parcLoja;
          TipoOperacao = TZOZuTEFRespTipoOperacao::opParcelado;
          break;
        case 8:
          ParceladoPor = TZOZuTEFRespParceladoPor::parcNenhum;
          TipoOperacao = TZOZuTEFRespTipoOperacao::opPreDatado;
          break;
        case 16:
          ParceladoPor = TZOZuTEFRespParceladoPor::parcNenhum;
          TipoOperacao = TZOZuTEFRespTipoOperacao::opOutras;
          break;
        default:
          ParceladoPor = TZOZuTEFRespParceladoPor::parcNenhum;
          TipoOperacao = TZOZuTEFRespTipoOperacao::opAvista;
          break;
      }
      break;
    case PWINFO_INSTALLMDATE: DataPreDatado = info.AsDate(); break;
    case PWINFO_CNFREQ: Confirmar = Trim(texto) == "1"; break;
    case PWINFO_AUTLOCREF: Finalizacao = texto; break;
    case PWINFO_AUTEXTREF:
      NSU = texto;
      CodigoPSP = texto;
      sat.Autorizacao = texto;
      break;
    case PWINFO_AUTHCODE: CodigoAutorizacaoTransacao = texto; break;
    case PWINFO_AUTDATETIME: DataHoraTransacaoHost = info.AsTimeStamp(); break;
    case PWINFO_DISCOUNTAMT: Desconto = info.AsFloat(); break;
    case PWINFO_CASHBACKAMT: Saque = info.AsFloat(); break;
    // Like PWINFO_AUTHSYST, this fills the brand only when it is empty. Since PWINFO_CARDNAMESTD
    // always overwrites it, a non-empty standard card name wins in whatever order the three items
    // come.
    case PWINFO_CARDNAME:
      CodigoBandeiraPadrao = texto;
      if (sat.Bandeira.empty()) sat.Bandeira = texto;
      break;
    case PWINFO_BOARDINGTAX:
    // Boarding tax and tip both add to TaxaServico, which starts from 0 in ConteudoToProperty.
    case PWINFO_TIPAMOUNT: TaxaServico += info.AsFloat(); break;
    // The original date and the original time are added together, so the full timestamp comes out
    // the same in either order.
    case PWINFO_TRNORIGDATE: DataHoraTransacaoCancelada += info.AsDate(); break;
    case PWINFO_TRNORIGNSU: NSUTransacaoCancelada = texto; break;
    case PWINFO_TRNORIGAMNT: ValorOriginal = info.AsFloat(); break;
    case PWINFO_TRNORIGTIME: DataHoraTransacaoCancelada += info.AsTime(); break;
    case PWINFO_CARDENTMODE: {
      const std::int32_t modo = info.AsInteger();
      // Only entry modes 1 and 256 count as typed.
      Digitado = modo == 1 || modo == 256;
      break;
    }
    case PWINFO_CARDFULLPAN:
    // Either full PAN item always sets the last four digits. PWINFO_CARDPARCPAN below only fills
    // them when they are still empty.
    case PWINFO_DEFAULTCARDPARCPAN:
      BIN = texto;
      sat.UltimosQuatroDigitos = UltimosQuatro(texto);
      break;
    case PWINFO_CARDEXPDATE: sat.DataExpiracao = texto; break;
    case PWINFO_CARDNAMESTD:
      NomeAdministradora = texto;
      sat.Bandeira = texto;
      break;
    case PWINFO_CARDPARCPAN:
      if (sat.UltimosQuatroDigitos.empty()) sat.UltimosQuatroDigitos = UltimosQuatro(texto);
      break;
    case PWINFO_CHOLDERNAME: sat.DonoCartao = texto; break;
    case PWINFO_AUTHPOSQRCODE: QRCode = texto; break;
    case PWINFO_DATETIMERCPT: DataHoraTransacaoComprovante = info.AsTimeStamp(); break;
    // Every item number not listed here goes to ProcessarTipoInterno.
    default: ProcessarTipoInterno(linha); break;
  }
}

void TZOZuTEFRespPayGoWeb::MontarComprovantes() {
  const auto item = [this](std::uint16_t info) { return Texto(LeInformacao(info, 0)); };
  std::string modo = Trim(item(PWINFO_RCPTPRN));
  // A blank print mode is treated as "3", so both copies are wanted.
  if (modo.empty()) modo.assign(1, '3');
  const std::string lojista = item(PWINFO_RCPTMERCH);
  const std::string completo = item(PWINFO_RCPTFULL);
  const bool querCliente = modo == "1" || modo == "3";
  // Any non-blank merchant receipt makes the merchant copy wanted, whatever the mode says.
  const bool querLojista = modo == "2" || modo == "3" || !Trim(lojista).empty();

  if (querLojista) {
    // The merchant copy falls back to the full receipt. If both are empty, the image stays
    // cleared.
    const std::string via = !Trim(lojista).empty() ? lojista : completo;
    if (!via.empty()) ImagemComprovante2aVia() = Linhas(via);
  }
  if (querCliente) {
    const std::string reduzida = item(PWINFO_RCPTCHSHORT);
    const std::string normal = item(PWINFO_RCPTCHOLDER);
    // The client copy tries the preferred version first (short or normal, by ViaClienteReduzida),
    // then the other one, then the full receipt.
    std::string via = ViaClienteReduzida ? reduzida : normal;
    if (Trim(via).empty()) via = ViaClienteReduzida ? normal : reduzida;
    if (Trim(via).empty()) via = completo;
    if (!via.empty()) ImagemComprovante1aVia() = Linhas(via);
  }
  // Holds the line count of the longer of the two copies.
  QtdLinhasComprovante = static_cast<std::int32_t>(
      std::max(ImagemComprovante1aVia().size(), ImagemComprovante2aVia().size()));
}

void TZOZuTEFRespPayGoWeb::MontarParcelas() {
  Parcelas().clear();
  // No instalment item, or a count of zero or less, leaves the list empty.
  QtdParcelas = LeInformacao(PWINFO_INSTALLMENTS, 0).AsInteger();
  if (QtdParcelas <= 0) return;
  TDateTime vencimento = LeInformacao(PWINFO_INSTALLMDATE, 0).AsDate();
  if (vencimento == 0) vencimento = DateOf(DataHoraTransacaoLocal) + 30;
  double regular = LeInformacao(PWINFO_INSTALLMAMNT, 0).AsFloat();
  // Missing amounts are derived. With ValorTotal 100 and 3 instalments the regular amount is 33.33
  // and the first defaults to it. After two instalments 33.34 remains, and that becomes the last
  // one.
  if (regular == 0) regular = ArredondarCentavos(ValorTotal / QtdParcelas);
  double primeira = LeInformacao(PWINFO_INSTALLM1AMT, 0).AsFloat();
  if (primeira == 0) primeira = regular;
  double restante = ValorTotal;
  // Bad data must not make a list of millions of instalments.
  const std::int32_t quantidade = std::min(QtdParcelas, 999);
  // With one instalment, i == 0 is checked first, so it takes the first amount and not the
  // remainder. QtdParcelas keeps the count that was read even when the list stops at 999.
  for (std::int32_t i = 0; i < quantidade; ++i) {
    TZOZuTEFRespParcela parcela;
    parcela.Vencimento = vencimento;
    if (i == 0) {
      parcela.Valor = primeira;
    } else if (i == quantidade - 1) {
      parcela.Valor = ArredondarCentavos(restante);
    } else {
      parcela.Valor = regular;
    }
    restante -= parcela.Valor;
    parcela.NSUParcela = NSU;
    Parcelas().push_back(parcela);
    // Each instalment falls due 30 days after the one before, starting from the given date or from
    // the transaction day plus 30.
    vencimento += 30;
  }
}

}  // namespace norvex::tef
