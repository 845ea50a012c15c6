/*
 * Builds TEF components on the PayGo Web backend that load the library from
 * NORVEX_PGWEB_STANDIN_DIR, and records every callback they make into the fixture's fields so
 * tests can check what the operator was shown and asked. A test picks a script with Cenario, which
 * sets NORVEX_PGWEB_CENARIO before the library runs. It queues the operator's answers in
 * respostasMenu and respostasCampo, calls Pagar, and then reads back with Linhas the files the
 * library wrote under DirPGWeb. SetUp moves XDG_CONFIG_HOME into the temp folder, and TearDown
 * fails the test if sobreposicao.txt appeared.
 */
#pragma once
// A TEF component on the PayGo Web backend, driving the stand-in library
// loaded by path, with the operator's answers given by script.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tef/client/pgweb_backend.h"
#include "tef/client/tef_api.h"
#include "temp_dir.h"

namespace norvex::tef::testing {

class PayGoWebTest : public TempDirTest {
 protected:
  // The base SetUp runs first so that Path() already resolves inside the fresh temp folder.
  // PathPGWebLib is cleared so that each test starts without it set.
  void SetUp() override {
    TempDirTest::SetUp();
    // The driver persists user variables: keep them inside the test folder.
    ::setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    ::unsetenv("PathPGWebLib");
  }
  // The scenario variable is cleared so the next test does not inherit it. The base TearDown runs
  // last, after the overlap check has looked in the folder.
  void TearDown() override {
    ::unsetenv("NORVEX_PGWEB_CENARIO");
    // The stand-in notes every call that entered it while another was inside.
    EXPECT_FALSE(std::filesystem::exists(DirPGWeb() + "/sobreposicao.txt"))
        << "the library was entered from two threads at once";
    TempDirTest::TearDown();
  }

  // DirTEF ends in a slash because callers append file names directly, as in DirTEF() +
  // "ZOZu_000.tef". DirPGWeb has no trailing slash, so callers add "/" themselves.
  std::string DirTEF() const { return Path("tef") + "/"; }
  std::string DirPGWeb() const { return DirTEF() + "PGWeb"; }

  // A configured component (not yet initialised).
  std::unique_ptr<TZOZuTEFAPI> NovoComponente(
      TZOZuTEFTratamentoTransacaoPendente pendente = TZOZuTEFTratamentoTransacaoPendente::tefpenConfirmar) {
    auto api = std::make_unique<TZOZuTEFAPI>();
    // SetModelo comes first because the static_cast below assumes TEF() already returns the PayGo
    // Web backend.
    api->SetModelo(TZOZuTEFAPITipo::tefApiPayGoWeb);
    api->SetDiretorioTrabalho(DirTEF());
    api->SetTratamentoTransacaoPendente(pendente);
    api->DadosAutomacao.SetNomeAplicacao("Norvex Teste");
    api->DadosAutomacao.SetVersaoAplicacao("1.0");
    api->DadosAutomacao.SetNomeSoftwareHouse("Norvex");
    auto& backend = static_cast<TZOZuTEFAPIClassPayGoWeb&>(api->TEF());
    backend.TEFPayGoAPI().SetPathLib(NORVEX_PGWEB_STANDIN_DIR "/");
    // Every log line is kept, and the bool is left untouched.
    api->QuandoGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
    api->QuandoFinalizarOperacao = [this](TZOZuTEFResp&) { ++operacoesFinalizadas; };
    api->QuandoExibirMensagem = [this](const std::string& m, TZOZuTEFAPITela, std::int32_t) {
      mensagens.push_back(m);
    };
    api->QuandoPerguntarMenu = [this](const std::string&, const std::vector<std::string>& opcoes,
                                      std::int32_t& item) {
      menus.push_back(opcoes);
      // Each menu takes the next queued answer, front first. An empty queue answers -1, which the
      // tests use as the operator cancelling.
      item = respostasMenu.empty() ? -1 : respostasMenu.front();
      if (!respostasMenu.empty()) respostasMenu.pop_front();
    };
    api->QuandoPerguntarCampo = [this](const TZOZuTEFAPIDefinicaoCampo& d, std::string& resposta,
                                       bool&, bool& cancelado) {
      campos.push_back(d);
      // With no scripted answer left, the field is cancelled instead of answered.
      if (respostasCampo.empty()) {
        cancelado = true;
        return;
      }
      resposta = respostasCampo.front();
      respostasCampo.pop_front();
    };
    api->QuandoExibirQRCode = [this](const std::string& dados) { qrcodes.push_back(dados); };
    return api;
  }

  void Cenario(const std::string& nome) { ::setenv("NORVEX_PGWEB_CENARIO", nome.c_str(), 1); }

  // A missing file gives an empty vector because getline fails at once. Tests rely on this to mean
  // "nothing written".
  std::vector<std::string> Linhas(const std::string& arquivo) const {
    std::vector<std::string> linhas;
    std::ifstream in(DirPGWeb() + "/" + arquivo);
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    return linhas;
  }
  std::vector<std::string> TerceirasPernas() const { return Linhas("terceira_perna.txt"); }

  // Every payment is by card, with credit as the only card type and an undefined financing mode.
  // Only the id and the amount vary, and they default to VENDA1 and 12.34.
  bool Pagar(TZOZuTEFAPI& api, const std::string& id = "VENDA1", double valor = 12.34) {
    return api.EfetuarPagamento(id, Currency::FromDouble(valor),
                                TZOZuTEFModalidadePagamento::tefmpCartao,
                                {TZOZuTEFTipoCartao::teftcCredito},
                                TZOZuTEFModalidadeFinanciamento::tefmfNaoDefinido, 0, 0);
  }

  // These fields are filled by the callbacks NovoComponente installs and accumulate across every
  // component a test creates. Loops therefore clear what they check per case.
  std::vector<std::string> log;
  std::vector<std::string> mensagens;
  std::vector<std::vector<std::string>> menus;
  std::vector<TZOZuTEFAPIDefinicaoCampo> campos;
  std::vector<std::string> qrcodes;
  // Each queue gives one answer per prompt, consumed front first.
  std::deque<std::int32_t> respostasMenu;
  std::deque<std::string> respostasCampo;
  // It counts every operation the component closes, including payments that threw.
  int operacoesFinalizadas = 0;
};

}  // namespace norvex::tef::testing
