#pragma once
// TZOZuTEFAPIRespostas: the responses the TEF component keeps, each in its own
// file "ZOZu_" + three-digit list index + ".tef" inside the working directory
// while it waits for its confirmation, so that it survives a crash.
#include <cstdint>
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
  // A new identifier first deletes every kept response (with its file) when
  // the store was created with LimparRespostasPorTransacao.
  void SetIdentificadorTransacao(const std::string& valor);

  // Index of the entry; an approved response already kept (same network,
  // NSU and finalisation) is not added twice.
  int AdicionarRespostaTEF(const TZOZuTEFResp& ATEFResp);
  void SalvarRespostasTEF();
  void LimparRespostasTEF();
  void ApagarRespostaTEF(int AIndex);
  void ApagarRespostaTEF(const TZOZuTEFResp& ATEFResp);
  void GravarRespostaTEF(int AIndex, bool permiteSobrescrever = true);
  void GravarRespostaTEF(TZOZuTEFResp& ATEFResp, bool permiteSobrescrever = true);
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
  std::string NomeLivre(int indice) const;

  TZOZuTEFRespClass respClass_;
  bool limparPorTransacao_;
  bool gravarRespostas_;
  std::string diretorioTrabalho_;
  std::string identificador_;
  TZOZuTEFRespostas lista_;
};

}  // namespace norvex::tef
