#pragma once
// Records nested in a TEF response: the card data for the fiscal document,
// the instalments and the bank correspondent titles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/time/datetime.h"

namespace norvex::tef {

// Card data the fiscal document (NFC-e / SAT) asks for.
struct TZOZuTEFRespNFCeSAT {
  std::string CodCredenciadora;
  std::string CNPJCredenciadora;  // the acquirer's CNPJ
  std::string Bandeira;
  std::string Autorizacao;
  std::string DonoCartao;
  std::string DataExpiracao;
  std::string UltimosQuatroDigitos;

  bool operator==(const TZOZuTEFRespNFCeSAT&) const = default;
};

struct TZOZuTEFRespParcela {
  TDateTime Vencimento = 0;
  double Valor = 0;
  std::string NSUParcela;

  bool operator==(const TZOZuTEFRespParcela&) const = default;
};

// One bank correspondent title (a bill paid at the point of sale).
struct TZOZuTEFRespCB {
  double Acrescimo = 0;
  double Desconto = 0;
  double ValorOriginal = 0;
  double ValorPago = 0;
  TDateTime DataVencimento = 0;
  TDateTime DataPagamento = 0;
  std::string Documento;
  std::string NSUCancelamento;
  std::string NSUTransacaoCB;
  std::int32_t TipoDocumento = 0;

  bool operator==(const TZOZuTEFRespCB&) const = default;
};

// The titles of one response with their totals.
struct TZOZuTEFRespCBs {
  std::vector<TZOZuTEFRespCB> Itens;
  double TotalTitulos = 0;
  double TotalTitulosNaoPago = 0;

  std::size_t Count() const { return Itens.size(); }
  void Clear() { *this = TZOZuTEFRespCBs(); }

  bool operator==(const TZOZuTEFRespCBs&) const = default;
};

}  // namespace norvex::tef
