/*
 * Builds the Pix receipt lines and writes them to disk. The shop copy and the customer copy share
 * one layout and are separated by a full-cut tag. The file is written as ANSI text with CR LF line
 * ends.
 */
#include "pix/checkout/comprovante_pix.h"

#include <algorithm>

#include "platform/file/atomic_file.h"
#include "platform/text/codepage.h"

namespace norvex::pix {
namespace {

void AdicionarVia(std::vector<std::string>& linhas, const DadosComprovantePix& d) {
  linhas.push_back(d.RazaoSocial);
  linhas.push_back("CNPJ: " + d.CNPJ);
  linhas.push_back("<n><ce>PAGAMENTO QR CODE PIX</ce></n>");
  linhas.push_back(d.DataPagamento);
  // The payer line and the bank-id line appear only when DetalhesMercadoPago is set.
  if (d.DetalhesMercadoPago) linhas.push_back(d.NomePagador);
  linhas.push_back("<ad><n>Valor do PIX " + d.ValorTexto + "</n></ad>");
  linhas.push_back("</linha_simples>");
  if (d.DetalhesMercadoPago)
    linhas.push_back("Banco ID: " + d.BancoId + "<ad>Collector ID: " + d.CollectorId + "</ad>");
  linhas.push_back("TxId: " + d.TxId + " - " + std::to_string(d.NumeroVenda));
  linhas.push_back("</linha_simples>");
}

}  // namespace

std::vector<std::string> LinhasComprovantePix(const DadosComprovantePix& dados) {
  std::vector<std::string> linhas{"<n>VIA ESTABELECIMENTO</n>"};
  AdicionarVia(linhas, dados);
  linhas.push_back("</corte_total>");
  linhas.push_back("<n>VIA CLIENTE</n>");
  AdicionarVia(linhas, dados);
  return linhas;
}

std::filesystem::path CaminhoComprovantePix(const std::filesystem::path& pasta, int numeroVenda) {
  return pasta / "tmp" / ("PIX_" + std::to_string(numeroVenda) + ".txt");
}

void GravarArquivoComprovantePix(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas) {
  std::string texto;
  // Each line is converted to ANSI on its own, and then its CR LF is added.
  for (const std::string& linha : linhas) texto.append(text::Utf8ToAnsi(linha)).append("\r\n");
  std::filesystem::create_directories(arquivo.parent_path());
  WriteFileAtomically(arquivo, texto, true);
}

std::string TextoDataComprovante(TDateTime quando, const FormatSettings& fs) {
  // Formatted with '/' first, then every '/' is replaced; with a '.' separator this reads
  // yyyy.mm.dd hhnnss, and the time part keeps no separators.
  std::string texto = FormatDateTime("yyyy/mm/dd hhnnss", quando);
  std::replace(texto.begin(), texto.end(), '/', fs.DateSeparator);
  return texto;
}

}  // namespace norvex::pix
