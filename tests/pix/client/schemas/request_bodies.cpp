// Prints request bodies built by the records, one per line as
// "<schema name> <json>", for checking against the official Pix API description.
#include <iostream>

#include "pix/client/schemas/cobv_records.h"

namespace {

using namespace norvex;

// Turns a decimal amount into Currency, for example 123.45 for the charge value.
Currency Reais(double value) { return Currency::FromDouble(value); }

// Each record gives one line: the schema name, one space, then the AsJSON text, so every line can
// be checked against the schema it names.
void Print(const char* schema, const TZOZuPIXSchema& record) {
  std::cout << schema << ' ' << record.AsJSON() << '\n';
}

// Builds four immediate-charge bodies. The first is in Bacen mode with a CPF debtor, an e-mail key
// and one extra field. The second has an amount that may be changed, an alphanumeric CNPJ and a
// location. The third is a withdrawal through an agent, and the fourth is a revision that only
// changes status.
void ImmediateCharges() {
  TZOZuPIXCobSolicitada cob;
  // With IsBacen set, the setters apply their stricter checks and throw on values they refuse,
  // instead of storing them.
  cob.IsBacen = true;
  cob.calendario.expiracao = 3600;
  cob.devedor.SetCpf("123.456.789-09");
  cob.devedor.SetNome("Francisco da Silva");
  cob.valor.original = Reais(123.45);
  cob.SetChave("fulano@exemplo.com.br");
  cob.SetSolicitacaoPagador("Serviço realizado.");
  auto& info = cob.infoAdicionais.New();
  info.SetNome("Campo 1");
  info.SetValor("Informação Adicional1 do PSP-Recebedor");
  Print("CobSolicitada", cob);

  TZOZuPIXCobSolicitada alteravel;
  alteravel.SetChave("12ABC34501DE35");
  alteravel.calendario.expiracao = 86400;
  alteravel.devedor.SetCnpj("12.ABC.345/01DE-35");
  alteravel.devedor.SetNome("Empresa");
  alteravel.valor.original = Reais(10);
  alteravel.valor.modalidadeAlteracao = true;
  alteravel.loc.id = 789;
  alteravel.loc.tipoCob = TZOZuPIXTipoCobranca::tcoCob;
  Print("CobSolicitada", alteravel);

  TZOZuPIXCobSolicitada saque;
  saque.SetChave("+5511987654321");
  saque.calendario.expiracao = 600;
  // The withdrawal sits under valor.retirada, and its saque block is written only because an agent
  // modality is set.
  saque.valor.retirada.saque.valor = Reais(5);
  saque.valor.retirada.saque.modalidadeAgente = TZOZuPIXModalidadeAgente::maAGPSS;
  saque.valor.retirada.saque.SetPrestadorDoServicoDeSaque(12345678);
  Print("CobSolicitada", saque);

  TZOZuPIXCobRevisada revisada;
  revisada.status = TZOZuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  Print("CobRevisada", revisada);
}

// Builds two due-date charge bodies. One has a fine, interest and two fixed-date discounts; the
// other has an abatement and a percentage discount per business day.
void DueDateCharges() {
  TZOZuPIXCobVSolicitada cobv;
  cobv.SetChave("5f84a4c5-c5cb-4599-9f13-7eb4d419dacc");
  cobv.calendario.SetDataDeVencimento(EncodeDate(2020, 12, 31));
  cobv.calendario.validadeAposVencimento = 30;
  cobv.devedor.SetCpf("12345678909");
  cobv.devedor.SetNome("Francisco da Silva");
  cobv.devedor.SetEmail("francisco@exemplo.com");
  cobv.devedor.SetLogradouro("Rua 15 num 1200");
  cobv.devedor.SetCidade("Uberlândia");
  cobv.devedor.SetUf("mg");
  cobv.devedor.SetCep("38400000");
  cobv.valor.original = Reais(123.45);
  cobv.valor.multa.modalidade = TZOZuPIXValoresModalidade::pvmPercentual;
  cobv.valor.multa.valorPerc = Reais(15);
  cobv.valor.juros.modalidade = TZOZuPIXJurosModalidade::pjmPercentualMesDiasCorridos;
  cobv.valor.juros.valorPerc = Reais(2);
  cobv.valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmValorFixo;
  // Each discount is worth 30 minus its day, so 10 on 20 November and 5 on 25 November.
  for (int day : {20, 25}) {
    auto& fixo = cobv.valor.desconto.descontosDataFixa.New();
    fixo.SetData(EncodeDate(2020, 11, day));
    fixo.valorPerc = Reais(30 - day);
  }
  cobv.SetSolicitacaoPagador("Cobrança dos serviços prestados.");
  Print("CobVSolicitada", cobv);

  TZOZuPIXCobVSolicitada porDia;
  porDia.SetChave("11222333000181");
  porDia.calendario.SetDataDeVencimento(EncodeDate(2021, 3, 1));
  porDia.devedor.SetCnpj("11.222.333/0001-81");
  porDia.devedor.SetNome("Empresa Ltda");
  porDia.valor.original = Reais(50);
  porDia.valor.abatimento.modalidade = TZOZuPIXValoresModalidade::pvmValorFixo;
  porDia.valor.abatimento.valorPerc = Reais(5);
  porDia.valor.desconto.modalidade = TZOZuPIXDescontoModalidade::pdmPercentualDiaUtil;
  porDia.valor.desconto.valorPerc = Reais(0.5);
  Print("CobVSolicitada", porDia);
}

void Refunds() {
  // The same refund is printed twice, before and after its nature and description are set, so the
  // two lines show what those setters add.
  TZOZuPIXDevolucaoSolicitada devolucao;
  devolucao.valor = Reais(7.89);
  Print("DevolucaoSolicitada", devolucao);
  devolucao.natureza = TZOZuPIXNaturezaDevolucao::ndRETIRADA;
  devolucao.SetDescricao("Devolução do troco");
  Print("DevolucaoSolicitada", devolucao);
}

}  // namespace

// Runs the groups in a fixed order, so the printed lines keep a stable sequence. Nothing here
// checks the output; it is left to whoever compares the lines.
int main() {
  ImmediateCharges();
  DueDateCharges();
  Refunds();
  return 0;
}
