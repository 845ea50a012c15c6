/*
 * Builds the plain-text operation receipt of a sale for a printer with a given number of columns.
 * All amounts go through one shared Brazilian number format. The column helpers measure text in
 * code points, so accented words are laid out by characters, not bytes. TextoComprovanteOperacao
 * collects the lines in order (header, totals, payments, closing tags) and joins them with LF.
 */
#include "tef/checkout/comprovante_operacao.h"

#include <cstdio>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/time/datetime.h"
#include "platform/time/format_settings.h"

namespace norvex::tef {
namespace {

// Counts decoded code points, so "OPERAÇÃO" is 8 wide although it takes 10 bytes in UTF-8.
int Largura(std::string_view texto) { return static_cast<int>(text::DecodeUtf8(texto).size()); }

const FormatSettings& FormatoBrasileiro() {
  // Built once on the first call and then shared; '.' groups thousands and ',' marks decimals, so
  // 1234.5 formats as "1.234,50".
  static const FormatSettings fs = [] {
    FormatSettings f;
    f.DecimalSeparator = ',';
    f.ThousandSeparator = '.';
    return f;
  }();
  return fs;
}

// The tags surround only the value; the label stays plain.
std::string Negrito(std::string_view rotulo, const std::string& valor) {
  return std::string(rotulo) + "<n>" + valor + "</n>";
}

}  // namespace

std::string ValorBrasileiro(double valor) { return FormatFloat(",0.00", valor, FormatoBrasileiro()); }
std::string ValorBrasileiro(Currency valor) { return ValorBrasileiro(valor.ToDouble()); }

std::string CentralizarPreenchendo(std::string_view texto, int colunas, char preenchimento) {
  // Example: " Pagamentos " is 12 wide, so in 40 columns sobra is 28 and each side gets 14 fill
  // characters; with a sobra of 29 the right side gets 15.
  const int sobra = colunas - Largura(texto);
  if (sobra <= 0) return std::string(texto);
  const int esquerda = sobra / 2;
  return std::string(static_cast<std::size_t>(esquerda), preenchimento) + std::string(texto) +
         std::string(static_cast<std::size_t>(sobra - esquerda), preenchimento);
}

std::string EspalharColunas(std::string_view texto, int colunas) {
  std::vector<std::string_view> campos;
  // Splits at every '|': a text without one is a single field, and a trailing '|' adds an empty
  // last field.
  for (std::size_t inicio = 0;;) {
    const std::size_t barra = texto.find('|', inicio);
    campos.push_back(texto.substr(inicio, barra == std::string_view::npos ? barra : barra - inicio));
    if (barra == std::string_view::npos) break;
    inicio = barra + 1;
  }
  int ocupado = 0;
  for (std::string_view campo : campos) ocupado += Largura(campo);
  const int vaos = static_cast<int>(campos.size()) - 1;
  // A single field is left-aligned and padded with blanks to the full width.
  if (vaos == 0) {
    std::string linha(campos[0]);
    return linha + std::string(static_cast<std::size_t>(std::max(0, colunas - ocupado)), ' ');
  }
  // Each gap gets at least one blank even when the fields overflow. Example: fields of widths 1, 2
  // and 1 in 9 columns leave 5 blanks for 2 gaps, so the first gap gets 3 and the second 2.
  const int brancos = std::max(vaos, colunas - ocupado);
  std::string linha;
  for (int i = 0; i <= vaos; ++i) {
    linha += campos[static_cast<std::size_t>(i)];
    // The blanks that do not divide evenly go to the first gaps.
    if (i < vaos) linha += std::string(static_cast<std::size_t>(brancos / vaos + (i < brancos % vaos ? 1 : 0)), ' ');
  }
  return linha;
}

std::string TextoComprovanteOperacao(const TVenda& venda, int colunas) {
  char numero[16];
  // Zero-padded to six digits, so operation 42 prints as "000042".
  std::snprintf(numero, sizeof numero, "%06d", static_cast<int>(venda.NumOperacao));
  std::vector<std::string> linhas{
      CentralizarPreenchendo(" COMPROVANTE DE OPERAÇÃO ", colunas, '-'),
      Negrito("Número: ", numero),
      Negrito("Data/Hora: ", FormatDateTime("dd/mm/yyyy hh:nn:ss", venda.DHInicio)),
      "</linha_simples>",
      "",
      Negrito("Valor Inicial...: ", ValorBrasileiro(venda.ValorInicial)),
      Negrito("Total Descontos.: ", ValorBrasileiro(venda.TotalDesconto)),
      Negrito("Total Acréscimos: ", ValorBrasileiro(venda.TotalAcrescimo)),
      "</linha_simples>",
      Negrito("VALOR FINAL.....: ", ValorBrasileiro(venda.TotalVenda())),
      "",
      CentralizarPreenchendo(" Pagamentos ", colunas, '-')};
  for (std::size_t i = 0; i < venda.Pagamentos.Count(); ++i) {
    const TPagamento& p = venda.Pagamentos.GetObject(i);
    // Cancelled payments are left out of the payment list.
    if (p.Cancelada) continue;
    linhas.push_back(EspalharColunas(p.TipoPagamento + " - " + DescricaoTipoPagamento(p.TipoPagamento) + "|" +
                                         ValorBrasileiro(p.ValorPago) + "|" + p.Rede,
                                     colunas));
  }
  linhas.push_back("</linha_simples>");
  linhas.push_back(Negrito("Total Pago......: ", ValorBrasileiro(venda.TotalPago())));
  // The change line appears only when the change is positive.
  if (venda.Troco() > Currency()) linhas.push_back(Negrito("Troco...........: ", ValorBrasileiro(venda.Troco())));
  linhas.push_back("</linha_dupla>");
  linhas.push_back("</corte>");
  std::string texto;
  // Every line, including the last, ends in LF.
  for (const std::string& linha : linhas) texto += linha + "\n";
  return texto;
}

}  // namespace norvex::tef
