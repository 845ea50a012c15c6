/*
 * Provides a gtest fixture that builds a TZOZuTEFAPI on the CliSiTef backend, loading the library
 * from the NORVEX_CLISITEF_STANDIN_DIR folder. Every operator callback is routed into recorded
 * vectors, and menus and fields are answered from scripted queues. SetUp points the library at a
 * per-test call log through environment variables, and Cenario selects its scenario. Registro
 * parses that log, one pipe-separated call per line. Tests fill respostasMenu and respostasCampo
 * before an operation, then inspect mensagens, menus, campos and the log.
 */
#pragma once
// A TEF component on the CliSiTef backend, driving the stand-in library
// loaded by path, with the operator's answers given by script. The stand-in
// writes every call it gets to a file the tests read (Registro).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "tef/client/clisitef_backend.h"
#include "tef/client/tef_api.h"
#include "temp_dir.h"

namespace norvex::tef::testing {

// One call the stand-in library got: its name and arguments.
using Chamada = std::vector<std::string>;

class CliSiTefTest : public TempDirTest {
 protected:
  // The log path is set fresh and the scenario and configure-return variables are cleared, so no
  // value set by an earlier test reaches this one.
  void SetUp() override {
    TempDirTest::SetUp();
    ::setenv("NORVEX_CLISITEF_REGISTRO", Path("registro.txt").c_str(), 1);
    ::unsetenv("NORVEX_CLISITEF_CENARIO");
    ::unsetenv("NORVEX_CLISITEF_RETORNO_CONFIGURA");
    ::unsetenv("NORVEX_CLISITEF_APROVACOES");  // each test starts with the scenarios' NSUs
  }
  void TearDown() override {
    ::unsetenv("NORVEX_CLISITEF_REGISTRO");
    ::unsetenv("NORVEX_CLISITEF_CENARIO");
    ::unsetenv("NORVEX_CLISITEF_RETORNO_CONFIGURA");
    TempDirTest::TearDown();
  }

  // The trailing slash is kept because callers append file names directly, as in DirTEF() +
  // "ZOZu_000.tef".
  std::string DirTEF() const { return Path("tef") + "/"; }

  // A configured component (not yet initialised).
  std::unique_ptr<TZOZuTEFAPI> NovoComponente(
      TZOZuTEFTratamentoTransacaoPendente pendente = TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar) {
    // The component is left uninitialised, so tests can still change DadosTerminal or backend
    // fields before calling Inicializar.
    auto api = std::make_unique<TZOZuTEFAPI>();
    api->SetModelo(TZOZuTEFAPITipo::tefApiCliSiTEF);
    api->SetDiretorioTrabalho(DirTEF());
    api->SetTratamentoTransacaoPendente(pendente);
    api->DadosTerminal.Operador = "CAIXA1";
    Backend(*api).SetPathDLL(NORVEX_CLISITEF_STANDIN_DIR);
    api->QuandoGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
    api->QuandoFinalizarOperacao = [this](TZOZuTEFResp&) { ++operacoesFinalizadas; };
    api->QuandoExibirMensagem = [this](const std::string& m, TZOZuTEFAPITela tela, std::int32_t ms) {
      mensagens.push_back({m, tela, ms});
    };
    api->QuandoPerguntarMenu = [this](const std::string& titulo,
                                      const std::vector<std::string>& opcoes, std::int32_t& item) {
      menus.push_back({titulo, opcoes});
      // A menu gets -1 and a field gets "-1" once its queue is empty.
      item = respostasMenu.empty() ? -1 : respostasMenu.front();
      if (!respostasMenu.empty()) respostasMenu.pop_front();
    };
    api->QuandoPerguntarCampo = [this](const TZOZuTEFAPIDefinicaoCampo& d, std::string& resposta,
                                       bool&, bool&) {
      // The field's preset answer is recorded before it is overwritten, which lets tests check
      // what the component offered.
      campos.push_back({d, resposta});
      resposta = respostasCampo.empty() ? "-1" : respostasCampo.front();
      if (!respostasCampo.empty()) respostasCampo.pop_front();
    };
    return api;
  }

  // The static_cast relies on the model being set to tefApiCliSiTEF, which NovoComponente does.
  static TZOZuTEFAPIClassCliSiTef& Backend(TZOZuTEFAPI& api) {
    return static_cast<TZOZuTEFAPIClassCliSiTef&>(api.TEF());
  }

  void Cenario(const std::string& nome) { ::setenv("NORVEX_CLISITEF_CENARIO", nome.c_str(), 1); }

  // The calls of that name, in order.
  std::vector<Chamada> Registro(const std::string& nome) const {
    std::vector<Chamada> chamadas;
    std::ifstream in(Path("registro.txt"));
    for (std::string linha; std::getline(in, linha);) {
      Chamada campos;
      std::size_t inicio = 0;
      while (true) {
        const std::size_t fim = linha.find('|', inicio);
        campos.push_back(linha.substr(inicio, fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + 1;
      }
      if (campos[0] == nome) chamadas.push_back(campos);
    }
    return chamadas;
  }

  // By default this pays 100.0 by credit card for "VENDA1", with no financing mode and parcelas 0.
  bool Pagar(TZOZuTEFAPI& api, const std::string& id = "VENDA1", double valor = 100.0,
             TZOZuTEFTiposCartao cartoes = {TZOZuTEFTipoCartao::teftcCredito},
             std::uint8_t parcelas = 0) {
    return api.EfetuarPagamento(id, Currency::FromDouble(valor),
                                TZOZuTEFModalidadePagamento::tefmpCartao, cartoes,
                                TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, parcelas, 0);
  }

  struct Mensagem {
    std::string texto;
    TZOZuTEFAPITela tela;
    std::int32_t ms;
  };
  struct Menu {
    std::string titulo;
    std::vector<std::string> opcoes;
  };
  struct Campo {
    TZOZuTEFAPIDefinicaoCampo definicao;
    std::string respostaInicial;
  };

  std::vector<std::string> log;
  std::vector<Mensagem> mensagens;
  std::vector<Menu> menus;
  std::vector<Campo> campos;
  std::deque<std::int32_t> respostasMenu;
  std::deque<std::string> respostasCampo;
  int operacoesFinalizadas = 0;
};

}  // namespace norvex::tef::testing
