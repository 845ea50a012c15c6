#pragma once
// The operation in progress at the TEF window: its number, start time and
// status, the sale amounts and the payments made for it, each with the TEF
// data that identifies it. The sale writes itself to an INI file on every
// status change and reads itself back to continue the operation numbering.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/currency.h"
#include "platform/time/datetime.h"
#include "tef/client/tef_enums.h"

namespace norvex::tef {

// The file stores the position, so the order is part of the file format.
// NomeEnum gives the names the window's log prints.
#define NORVEX_TEF_STATUS_VENDA(X) \
  X(stsLivre) X(stsIniciada) X(stsEmPagamento) X(stsCancelada) X(stsAguardandoTEF) X(stsOperacaoTEF) X(stsFinalizada)
NORVEX_TEF_ENUM(TStatusVenda, NORVEX_TEF_STATUS_VENDA)

class TPagamento {
 public:
  TPagamento() { Clear(); }
  void Clear();

  std::string TipoPagamento;  // payment-kind code, see DescricaoTipoPagamento
  Currency ValorPago;
  TDateTime Hora = 0;         // when the payment was added
  std::string NSU;
  std::string Rede;           // TEF network (acquirer) name
  std::string RedeCNPJ;
  double Acrescimo = 0;
  double Desconto = 0;
  double Saque = 0;
  bool Confirmada = false;    // the TEF transaction was confirmed
  bool Cancelada = false;
};

// The description of a payment-kind code ("03" -> "Cartão de Crédito"), or
// "" for a code outside the table.
std::string DescricaoTipoPagamento(std::string_view codigo);
// The payment-kind codes of the table, in table order ("01", "02", ..., "99").
std::vector<std::string> CodigosTiposPagamento();

// Owns its payments, indexed from 0 in insertion order. Indexes out of range
// throw std::out_of_range.
class TListaPagamentos {
 public:
  // A cleared payment added now (Hora is the current local time), appended.
  TPagamento& New();
  void Add(std::unique_ptr<TPagamento> pagamento);
  void Insert(std::size_t index, std::unique_ptr<TPagamento> pagamento);
  // Replaces (and destroys) the payment at `index`.
  void SetObject(std::size_t index, std::unique_ptr<TPagamento> pagamento);
  TPagamento& GetObject(std::size_t index) { return *items_.at(index); }
  const TPagamento& GetObject(std::size_t index) const { return *items_.at(index); }
  void Delete(std::size_t index);
  void Clear() { items_.clear(); }
  std::size_t Count() const { return items_.size(); }

  // Sum of ValorPago of the payments not cancelled, rounded to two decimals
  // (half to even).
  double TotalPago() const;

  // The first payment, in list order, with exactly this network and NSU and
  // this amount once converted to four decimals; nullptr when there is none.
  TPagamento* AcharPagamento(std::string_view rede, std::string_view nsu, double valor);
  // Mark the payment found as above; false, changing nothing, when none is.
  bool ConfirmarPagamento(std::string_view rede, std::string_view nsu, double valor);
  bool CancelarPagamento(std::string_view rede, std::string_view nsu, double valor);

 private:
  static std::unique_ptr<TPagamento> Checked(std::unique_ptr<TPagamento> pagamento);

  std::vector<std::unique_ptr<TPagamento>> items_;
};

class TVenda {
 public:
  explicit TVenda(std::filesystem::path arquivo);

  const std::filesystem::path& Arquivo() const { return arquivo_; }

  void Clear();
  // Replaces the whole file with the sale. Throws std::system_error when the
  // file cannot be written; the file then keeps its previous content.
  void Gravar() const;
  // Clears the sale and reads the file; what is missing or unreadable takes
  // its default (a missing file gives a cleared sale started now).
  void Ler();

  std::int32_t NumOperacao = 0;
  TDateTime DHInicio = 0;
  TStatusVenda Status = TStatusVenda::stsLivre;
  Currency ValorInicial;
  Currency TotalDesconto;
  Currency TotalAcrescimo;
  TListaPagamentos Pagamentos;

  // Computed on demand from the values above.
  Currency TotalVenda() const { return ValorInicial - TotalDesconto + TotalAcrescimo; }
  Currency TotalPago() const;
  // Negative while an amount is still due; four decimals, since TotalPago is
  // already rounded to two.
  Currency Troco() const { return TotalPago() - TotalVenda(); }

 private:
  std::filesystem::path arquivo_;
};

}  // namespace norvex::tef
