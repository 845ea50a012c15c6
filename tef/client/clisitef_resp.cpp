/*
 * Turns the items the CliSiTef library returned, kept in Conteudo by field type and sequence, into
 * the fields of the response. ConteudoToProperty resets the accumulated fields, passes every line
 * through ConverterItem, then derives the receipt line count, Confirmar and Sucesso. Amounts are
 * read with ValorCliSiTef. Repeatable items are read per sequence with LeInformacao. Item 607
 * makes AdicionarTitulo gather the bank-payment items of its sequence. MontarParcelas runs last
 * because it needs ValorTotal, QtdParcelas, NSU and DataHoraTransacaoHost already set.
 */
#include "tef/client/clisitef_resp.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/time/format_settings.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

// Items are stored with control and 8-bit bytes escaped.
std::string Texto(const TZOZuInformacao& info) { return info.AsBinary(); }

}  // namespace

double ValorCliSiTef(const std::string& texto) {
  std::string numero = Trim(texto);
  // Only a comma marks Brazilian format, where points are thousands separators. "1.234,56" becomes
  // "1234,56", then "1234.56". "12.34" has no comma and is parsed as written.
  if (numero.find(',') != std::string::npos) {
    numero.erase(std::remove(numero.begin(), numero.end(), '.'), numero.end());
    std::replace(numero.begin(), numero.end(), ',', '.');
  }
  FormatSettings ponto;
  ponto.DecimalSeparator = '.';
  return StrToFloatDef(numero, 0, ponto);
}

namespace {

// Splits at CR, LF or a CRLF pair, with a pair counting as one break. "a\r\n\r\nb" gives "a", "",
// "b". A trailing break adds no empty last line, and empty text gives no lines.
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", inicio);
    if (fim == std::string::npos) fim = texto.size();
    linhas.push_back(texto.substr(inicio, fim - inicio));
    if (fim + 1 < texto.size() && texto[fim] == '\r' && texto[fim + 1] == '\n') ++fim;
    inicio = fim + 1;
  }
  return linhas;
}

// Rounding to centavos, half to even (ABNT).
double ArredondarCentavos(double valor) {
  // The caller's rounding mode is saved and restored, so only this computation uses ties to even.
  // For example, 0.125 becomes 12.5 centavos, which rounds to 12, giving 0.12.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double centavos = std::nearbyint(valor * 100.0);
  std::fesetround(modo);
  return centavos / 100.0;
}

}  // namespace

bool TZOZuTEFRespCliSiTef::TipoRepetivel(std::int32_t TipoCampo) {
  return TipoCampo == 141 || TipoCampo == 142 || (TipoCampo >= 600 && TipoCampo <= 607) ||
         (TipoCampo >= 611 && TipoCampo <= 624);
}

void TZOZuTEFRespCliSiTef::ConteudoToProperty() {
  // Only these fields are reset. Any other field keeps its earlier value unless an item in
  // Conteudo overwrites it.
  ValorTotal = 0;
  ImagemComprovante1aVia().clear();
  ImagemComprovante2aVia().clear();
  Debito = Credito = Voucher = Digitado = false;

  for (std::size_t i = 0; i < Conteudo().Count(); ++i) ConverterItem(Conteudo().Linha(i));

  QtdLinhasComprovante = static_cast<std::int32_t>(
      std::max(ImagemComprovante1aVia().size(), ImagemComprovante2aVia().size()));
  // A response counts as successful when it has an NSU or receipt lines. It needs confirmation
  // only when there are receipt lines.
  Confirmar = QtdLinhasComprovante > 0;
  Sucesso = !NSU_TEF.empty() || QtdLinhasComprovante > 0;
  MontarParcelas();
}

void TZOZuTEFRespCliSiTef::ConverterItem(const TZOZuTEFLinha& linha) {
  const TZOZuInformacao& info = linha.Informacao();
  const std::string texto = Texto(info);
  TZOZuTEFRespNFCeSAT& sat = NFCeSAT();
  switch (linha.Identificacao()) {
    case 29: Digitado = texto == "True"; break;
    case 100: {
      ModalidadePagto = texto;
      // The first two characters give the card kind and the next two the financing. For example,
      // "0203" gives Credito, parcADM and opParcelado. Text shorter than four characters leaves
      // the financing empty, giving parcNenhum and opOutras.
      const std::string cartao = texto.substr(0, 2);
      Debito = cartao == "01";
      Credito = cartao == "02";
      Voucher = cartao == "03";
      const std::string financiamento = texto.size() >= 4 ? texto.substr(2, 2) : "";
      ParceladoPor = financiamento == "02"   ? TZOZuTEFRespParceladoPor::parcLoja
                     : financiamento == "03" ? TZOZuTEFRespParceladoPor::parcADM
                                             : TZOZuTEFRespParceladoPor::parcNenhum;
      TipoOperacao = financiamento == "00"   ? TZOZuTEFRespTipoOperacao::opAvista
                     : financiamento == "01" ? TZOZuTEFRespTipoOperacao::opPreDatado
                     : financiamento == "02" || financiamento == "03"
                         ? TZOZuTEFRespTipoOperacao::opParcelado
                         : TZOZuTEFRespTipoOperacao::opOutras;
      break;
    }
    case 101: ModalidadePagtoExtenso = texto; break;
    case 102: ModalidadePagtoDescrita = texto; break;
    case 105:
      DataHoraTransacaoComprovante = info.AsTimeStamp();
      DataHoraTransacaoHost = DataHoraTransacaoComprovante;
      DataHoraTransacaoLocal = DataHoraTransacaoComprovante;
      break;
    case 106: IdCarteiraDigital = texto; break;
    case 107: NomeCarteiraDigital = texto; break;
    case 120: Autenticacao = texto; break;
    case 121: ImagemComprovante1aVia() = Linhas(texto); break;
    case 122: ImagemComprovante2aVia() = Linhas(texto); break;
    case 123: TipoTransacao = info.AsInteger(); break;
    case 130:
      Saque = ValorCliSiTef(texto);
      // ValorTotal is built only from withdrawal (130, added) and discount (4029, subtracted), in
      // whatever order the items appear.
      ValorTotal += Saque;
      break;
    case 131: Instituicao = texto; break;
    case 132: CodigoBandeiraPadrao = texto; break;
    case 133: NSU_TEF = texto; break;
    case 134: NSU = texto; break;
    case 135: CodigoAutorizacaoTransacao = texto; break;
    case 136: BIN = texto; break;
    case 139: ValorEntradaCDC = ValorCliSiTef(texto); break;
    case 140: DataEntradaCDC = info.AsDate(); break;
    case 156: Rede = texto; break;
    case 157: Estabelecimento = texto; break;
    case 158: CodigoRedeAutorizada = texto; break;
    case 161: IdPagamento = info.AsInteger(); break;
    // A value of 0 gives 'J'. Any other value, including unreadable text, gives 'F'.
    case 501: TipoPessoa = info.AsInteger() == 0 ? 'J' : 'F'; break;
    case 502: DocumentoPessoa = texto; break;
    case 504: TaxaServico = ValorCliSiTef(texto); break;
    case 505:
    case 511: QtdParcelas = info.AsInteger(); break;
    case 506: DataPreDatado = info.AsDate(); break;
    case 515: DataHoraTransacaoCancelada = info.AsDate(); break;
    case 516: NSUTransacaoCancelada = texto; break;
    case 527: DataVencimento = info.AsDate(); break;
    case 584: QRCode = texto; break;
    case 589: CodigoOperadoraCelular = texto; break;
    case 590: NomeOperadoraCelular = texto; break;
    case 591: ValorRecargaCelular = ValorCliSiTef(texto); break;
    case 592: NumeroRecargaCelular = texto; break;
    case 607: {
      const std::int32_t titulo = info.AsInteger();
      // Sequence 1 starts the list again, so a second conversion of the same content does not
      // duplicate titles.
      if (titulo == 1) CorrespBancarios().Clear();
      if (titulo >= 1 && titulo <= 999) AdicionarTitulo(static_cast<std::int16_t>(titulo));
      break;
    }
    case 609: CorrespBancarios().TotalTitulos = ValorCliSiTef(texto); break;
    case 610: CorrespBancarios().TotalTitulosNaoPago = ValorCliSiTef(texto); break;
    case 613:
      CMC7 = texto;
      // Takes characters 20 to 25 of CMC7. substr shortens the result when the text ends before
      // character 26.
      Cheque = texto.size() > 20 ? texto.substr(20, 6) : std::string();
      break;
    case 626: Banco = texto; break;
    case 627: Agencia = texto; break;
    case 628: AgenciaDC = texto; break;
    case 629: Conta = texto; break;
    case 630: ContaDC = texto; break;
    case 950: sat.CNPJCredenciadora = texto; break;
    case 951: sat.Bandeira = texto; break;
    case 952: sat.Autorizacao = texto; break;
    case 953: sat.CodCredenciadora = texto; break;
    case 1002: sat.DataExpiracao = texto; break;
    case 1003: sat.DonoCartao = texto; break;
    case 1190: sat.UltimosQuatroDigitos = texto; break;
    case 4029:
      Desconto = ValorCliSiTef(texto);
      ValorTotal -= Desconto;
      break;
    case 4153: CodigoPSP = texto; break;
    // Types not handled here go to the base class's handling.
    default: ProcessarTipoInterno(linha); break;
  }
}

void TZOZuTEFRespCliSiTef::AdicionarTitulo(std::int16_t sequencia) {
  // Every item is read at the title's own sequence, the same one the 607 item carries.
  const auto item = [&](std::int32_t id) { return LeInformacao(id, sequencia); };
  TZOZuTEFRespCB titulo;
  titulo.DataVencimento = item(600).AsDate();
  titulo.ValorPago = ValorCliSiTef(Texto(item(601)));
  titulo.ValorOriginal = ValorCliSiTef(Texto(item(602)));
  titulo.Acrescimo = ValorCliSiTef(Texto(item(603)));
  titulo.Desconto = ValorCliSiTef(Texto(item(604)));
  titulo.DataPagamento = item(605).AsDate();
  titulo.Documento = Texto(item(611));
  titulo.TipoDocumento = item(612).AsInteger();
  titulo.NSUTransacaoCB = Texto(item(623));
  titulo.NSUCancelamento = Texto(item(624));
  CorrespBancarios().Itens.push_back(std::move(titulo));
}

void TZOZuTEFRespCliSiTef::MontarParcelas() {
  Parcelas().clear();
  // Zero or negative QtdParcelas leaves the list empty.
  if (QtdParcelas <= 0) return;
  const double regular = ArredondarCentavos(ValorTotal / QtdParcelas);
  // Bad data must not make a list of millions of instalments.
  const std::int16_t quantidade = static_cast<std::int16_t>(std::min(QtdParcelas, 999));
  double dados = 0;
  for (std::int16_t n = 1; n <= quantidade; ++n) {
    TZOZuTEFRespParcela parcela;
    if (n == 1) {
      parcela.Vencimento = LeInformacao(140, 1).AsDate();
      parcela.Valor = ValorCliSiTef(Texto(LeInformacao(524, 1)));
    } else {
      // A later instalment's date is item 140 at its sequence plus the day count of item 508. The
      // first one uses 140/1 and its amount from 524 instead of 525.
      parcela.Vencimento = LeInformacao(140, n).AsDate() + LeInformacao(508, n).AsInteger();
      parcela.Valor = ValorCliSiTef(Texto(LeInformacao(525, n)));
    }
    parcela.NSUParcela = NSU;
    // Without a date, each instalment falls due 30 days per step after the host date. Instalment 2
    // gets host date + 60.
    if (parcela.Vencimento <= 0) parcela.Vencimento = DataHoraTransacaoHost + 30.0 * n;
    if (parcela.Valor <= 0) {
      // Without an amount, each instalment gets the rounded equal share and the last takes the
      // remainder. A total of 100 over 3 gives 33.33, 33.33 and 33.34. The last is computed as 100
      // - 66.66 = 33.34, rounded.
      parcela.Valor = n == quantidade ? ArredondarCentavos(ValorTotal - dados) : regular;
    }
    dados += parcela.Valor;
    Parcelas().push_back(std::move(parcela));
  }
}

}  // namespace norvex::tef
