#pragma once
// The receipt file of a paid Pix sale: two copies (the shop's and the
// customer's) in the receipt printer's tag language, one entry per line,
// written under "tmp" in the current directory for the host to print.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/time/datetime.h"
#include "platform/time/format_settings.h"

namespace norvex::pix {

struct DadosComprovantePix {
  std::string RazaoSocial;
  std::string CNPJ;
  std::string DataPagamento;
  std::string ValorTexto;  // "R$ 10,50"
  std::string TxId;
  int NumeroVenda = 0;
  // Mercado Pago direct with PSP index 9: the payer's name and the bank ids.
  bool DetalhesMercadoPago = false;
  std::string NomePagador;
  std::string BancoId;
  std::string CollectorId;
};

// The lines of both copies, without line ends.
std::vector<std::string> LinhasComprovantePix(const DadosComprovantePix& dados);

// "<pasta>/tmp/PIX_<venda>.txt" with the platform's separator.
std::filesystem::path CaminhoComprovantePix(const std::filesystem::path& pasta, int numeroVenda);

// Writes the lines in the ANSI code page, each ending with CR LF, creating
// the "tmp" folder when it is missing. Throws std::system_error when the
// file cannot be written.
void GravarArquivoComprovantePix(const std::filesystem::path& arquivo, const std::vector<std::string>& linhas);

// The payment time as the receipt shows it: "yyyy/mm/dd hhnnss" with the
// locale's date separator.
std::string TextoDataComprovante(TDateTime quando, const FormatSettings& fs);

}  // namespace norvex::pix
