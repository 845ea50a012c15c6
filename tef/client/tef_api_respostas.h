#pragma once
// TZOZuTEFAPIRespostas: the responses the TEF component keeps, each in its own
// file "ZOZu_" + three-digit list index + ".tef" inside the working directory
// while it waits for its confirmation, so that it survives a crash.
//
// Several processes may keep responses in the same folder: a new file name is
// taken exclusively, so one never overwrites another's response.
//
// A kept response that still needs its third leg (Confirmar and not
// CNFEnviado) is never deleted without one: clearing the store (a new sale
// identifier, LimparRespostasTEF) leaves it in the store and on disk until it
// is confirmed or undone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tef/client/tef_resp.h"
#include "tef/client/tef_respostas.h"

namespace norvex::tef {

class TZOZuTEFAPIRespostas {
 public:
  TZOZuTEFAPIRespostas(TZOZuTEFRespClass TEFRespClass, bool LimparRespostasPorTransacao,
                       bool GravarRespostas, std::string DiretorioTrabalho);

  const std::string& DiretorioTrabalho() const { return diretorioTrabalho_; }
  bool GravarRespostas() const { return gravarRespostas_; }
  bool LimparRespostasPorTransacao() const { return limparPorTransacao_; }

  const std::string& IdentificadorTransacao() const { return identificador_; }
  // A new identifier first clears the store (LimparRespostasTEF) when it was
  // created with LimparRespostasPorTransacao.
  void SetIdentificadorTransacao(const std::string& valor);

  // Where the store reports what it skipped or kept; may be empty.
  std::function<void(const std::string& linha)> QuandoGravarLog;

  // Confirmar set and the third leg not yet sent.
  static bool AguardaTerceiraPerna(const TZOZuTEFResp& resp);

  // Index of the entry; an approved response already kept (same network,
  // NSU and finalisation) is not added twice.
  int AdicionarRespostaTEF(const TZOZuTEFResp& ATEFResp);
  void SalvarRespostasTEF();
  // Deletes every entry (with its file) except those still waiting for their
  // third leg.
  void LimparRespostasTEF();
  void ApagarRespostaTEF(int AIndex);
  void ApagarRespostaTEF(const TZOZuTEFResp& ATEFResp);
  void GravarRespostaTEF(int AIndex, bool permiteSobrescrever = true);
  void GravarRespostaTEF(TZOZuTEFResp& ATEFResp, bool permiteSobrescrever = true);
  // Loads every response file of the folder. A file that cannot be read (no
  // permission, locked by another program) is skipped with a log line and
  // left on disk, so the next load tries it again.
  void CarregarRespostasDoDiretorioTrabalho();
  int AcharTransacao(const std::string& Rede, const std::string& NSU,
                     const std::string& CodigoFinalizacao = "") const;
  // Marks the kept entry as confirmed (899-001 = "S") and rewrites its file.
  void AtualizarTransacaoComTerceiraPerna(const std::string& Rede, const std::string& NSU,
                                          const std::string& CodigoFinalizacao);
  void AtualizarTransacaoComTerceiraPerna(TZOZuTEFResp& ATEFResp);

  TZOZuTEFResp& Items(int index) const;
  int Count() const { return static_cast<int>(lista_.Count()); }

  // "ZOZu_007.tef" inside the working directory.
  std::string NomeArquivo(int index) const;

 private:
  void GarantirDiretorio() const;
  int IndiceDe(const TZOZuTEFResp& resp) const;
  // Writes a response that has no file yet under the first free name from
  // its index on, taking the name exclusively.
  void CriarArquivo(TZOZuTEFResp& resp, int indice);
  bool NomeEmUso(const std::string& nome) const;
  void Log(const std::string& linha) const;

  TZOZuTEFRespClass respClass_;
  bool limparPorTransacao_;
  bool gravarRespostas_;
  std::string diretorioTrabalho_;
  std::string identificador_;
  TZOZuTEFRespostas lista_;
};

}  // namespace norvex::tef
