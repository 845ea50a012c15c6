/*
 * Turns Pix, refund and charge records into text lines through Listagem, which joins a fixed
 * prefix, a field path and a formatted value. ListarPix nests ListarDevolucao for each refund.
 * ListarCobranca nests ListarPix for each received Pix when the charge is a complete one. Amounts
 * are formatted with fixed separators rather than the machine's.
 */
#include "pix/checkout/frm_zozu_pix_testes_listagens.h"

#include "pix/client/schemas/pix_enums.h"
#include "platform/time/format_settings.h"

namespace norvex::pix {

namespace {

// The dumps read the same whatever the machine's locale.
const FormatSettings& FormatoListagem() {
  static const FormatSettings formato{.DecimalSeparator = ',', .ThousandSeparator = '.'};
  return formato;
}

// Each line is prefix, then path, then ": ", then value. Example: prefix "  Devolucao", path
// ".valor" and 12.5 give "  Devolucao.valor: 12,50".
class Listagem {
 public:
  Listagem(ui::TStrings& linhas, std::string prefixo) : linhas_(linhas), prefixo_(std::move(prefixo)) {}
  void Linha(const std::string& caminho, const std::string& valor) { linhas_.Add(prefixo_ + caminho + ": " + valor); }
  void Valor(const std::string& caminho, Currency valor) { Linha(caminho, TextoValorListagem(valor)); }
  void DataHora(const std::string& caminho, TDateTime valor) { Linha(caminho, TextoDataHoraListagem(valor)); }
  void Inteiro(const std::string& caminho, long long valor) { Linha(caminho, std::to_string(valor)); }
  // Booleans are written as the words True and False, not as 1 or 0.
  void Logico(const std::string& caminho, bool valor) { Linha(caminho, valor ? "True" : "False"); }
  template <typename E>
  void Enumerado(const std::string& caminho, E valor) { Linha(caminho, std::string(EnumToText(valor))); }

 private:
  ui::TStrings& linhas_;
  std::string prefixo_;
};

void ListarSaqueTroco(Listagem& l, const std::string& caminho, const TZOZuPIXSaqueTroco& st) {
  l.Valor(caminho + ".valor", st.valor);
  l.Logico(caminho + ".modalidadeAlteracao", st.modalidadeAlteracao);
  l.Enumerado(caminho + ".modalidadeAgente", st.modalidadeAgente);
  // The four fields of a withdrawal or change record share the caller's path, as in
  // ".valor.retirada.saque.valor".
  l.Inteiro(caminho + ".prestadorDoServicoDeSaque", st.prestadorDoServicoDeSaque());
}

// A withdrawal or change amount the record holds (a cleared one is -1).
bool TemValor(const TZOZuPIXSaqueTroco& st) { return st.valor != Currency() && st.valor > Currency(); }

}  // namespace

// The "#,##0.00" pattern always shows two decimals. Example: 0.5 gives "0,50".
std::string TextoValorListagem(Currency valor) { return FormatFloat("#,##0.00", valor.ToDouble(), FormatoListagem()); }

std::string TextoDataHoraListagem(TDateTime valor) {
  // A zero date-time still gets its line, with nothing after ": ".
  return valor == 0 ? std::string() : FormatDateTime("dd/mm/yyyy hh:nn:ss", valor);
}

void ListarPix(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIX& pix) {
  Listagem l(linhas, prefixo);
  l.Linha(".endToEndId", pix.endToEndId());
  l.Linha(".TxId", pix.txid());
  l.Valor(".valor", pix.valor);
  const TZOZuPIXComponentesValor& c = pix.componentesValor;
  // The breakdown is listed only when the record holds one. Its original amount is always written;
  // the other parts are written only when above zero.
  if (!c.IsEmpty()) {
    l.Valor(".componentesValor.original.valor", c.original.valor);
    const auto seMaiorQueZero = [&](const std::string& caminho, Currency valor) {
      if (valor > Currency()) l.Valor(".componentesValor." + caminho + ".valor", valor);
    };
    seMaiorQueZero("saque", c.saque.valor);
    seMaiorQueZero("troco", c.troco.valor);
    seMaiorQueZero("juros", c.juros.valor);
    seMaiorQueZero("multa", c.multa.valor);
    seMaiorQueZero("abatimento", c.abatimento.valor);
    seMaiorQueZero("desconto", c.desconto.valor);
  }
  l.Linha(".chave", pix.chave());
  l.DataHora(".horario", pix.horario);
  l.Linha(".infoPagador", pix.infoPagador());
  // The refund count comes first. Each refund is then listed under a path that extends this Pix's
  // prefix, as in "  Pix.devolucoes[0].valor".
  l.Inteiro(".devolucoes", static_cast<long long>(pix.devolucoes.Count()));
  for (std::size_t i = 0; i < pix.devolucoes.Count(); ++i)
    ListarDevolucao(linhas, prefixo + ".devolucoes[" + std::to_string(i) + "]", pix.devolucoes.Items(i));
}

void ListarDevolucao(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIXDevolucao& devolucao) {
  Listagem l(linhas, prefixo);
  l.Valor(".valor", devolucao.valor);
  l.Enumerado(".natureza", devolucao.natureza);
  l.Linha(".descricao", devolucao.descricao());
  l.Linha(".id", devolucao.id());
  l.Linha(".rtrId", devolucao.rtrId);
  l.DataHora(".horario.solicitacao", devolucao.horario.solicitacao);
  l.DataHora(".horario.liquidacao", devolucao.horario.liquidacao);
  l.Enumerado(".status", devolucao.status);
  l.Linha(".motivo", devolucao.motivo());
}

void ListarCobranca(ui::TStrings& linhas, const std::string& prefixo, const TZOZuPIXCobGerada& cobranca) {
  Listagem l(linhas, prefixo);
  l.DataHora(".calendario.criacao", cobranca.calendario.criacao);
  l.Inteiro(".calendario.expiracao", cobranca.calendario.expiracao);
  l.Linha(".txId", cobranca.txId());
  l.Inteiro(".revisao", cobranca.revisao());
  // The debtor is listed only when it has a name. The CPF is preferred, and the CNPJ line is
  // written whenever the CPF is empty, even if the CNPJ is empty too.
  if (!cobranca.devedor.nome().empty()) {
    l.Linha(".devedor.nome", cobranca.devedor.nome());
    if (!cobranca.devedor.cpf().empty())
      l.Linha(".devedor.cpf", cobranca.devedor.cpf());
    else
      l.Linha(".devedor.cnpj", cobranca.devedor.cnpj());
  }
  l.Inteiro(".loc.id", cobranca.loc.id);
  l.Linha(".loc.txId", cobranca.loc.txId());
  l.Linha(".loc.location", cobranca.loc.location);
  l.DataHora(".loc.criacao", cobranca.loc.criacao());
  l.Linha(".location", cobranca.location);
  l.Enumerado(".status", cobranca.status);
  l.Valor(".valor.original", cobranca.valor.original);
  l.Logico(".valor.modalidadeAlteracao", cobranca.valor.modalidadeAlteracao);
  // A cleared withdrawal or change fails TemValor and is left out.
  if (TemValor(cobranca.valor.retirada.saque))
    ListarSaqueTroco(l, ".valor.retirada.saque", cobranca.valor.retirada.saque);
  if (TemValor(cobranca.valor.retirada.troco))
    ListarSaqueTroco(l, ".valor.retirada.troco", cobranca.valor.retirada.troco);
  if (!cobranca.pixCopiaECola.empty()) l.Linha(".pixCopiaECola", cobranca.pixCopiaECola);
  // Only a complete charge carries received Pix. Each one gets two extra leading spaces, so prefix
  // "Cob" gives "  Cob.Pix[0]".
  if (const auto* completa = dynamic_cast<const TZOZuPIXCobCompleta*>(&cobranca))
    for (std::size_t i = 0; i < completa->pix.Count(); ++i)
      ListarPix(linhas, "  " + prefixo + ".Pix[" + std::to_string(i) + "]", completa->pix.Items(i));
}

}  // namespace norvex::pix
