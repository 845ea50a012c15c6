#include "tef/client/tef_api_respostas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "tef/client/tef_api_tipos.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {
namespace {

std::filesystem::path CaminhoDe(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextoDe(const std::filesystem::path& caminho) {
  const auto u8 = caminho.u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

TZOZuTEFAPIRespostas::TZOZuTEFAPIRespostas(TZOZuTEFRespClass TEFRespClass,
                                           bool LimparRespostasPorTransacao, bool GravarRespostas,
                                           std::string DiretorioTrabalho)
    : respClass_(std::move(TEFRespClass)),
      limparPorTransacao_(LimparRespostasPorTransacao),
      gravarRespostas_(GravarRespostas),
      diretorioTrabalho_(std::move(DiretorioTrabalho)) {}

void TZOZuTEFAPIRespostas::SetIdentificadorTransacao(const std::string& valor) {
  if (valor == identificador_) return;
  if (limparPorTransacao_) LimparRespostasTEF();
  identificador_ = valor;
}

int TZOZuTEFAPIRespostas::AdicionarRespostaTEF(const TZOZuTEFResp& ATEFResp) {
  if (!Trim(ATEFResp.Rede).empty() && !Trim(ATEFResp.NSU).empty()) {
    const int existente = AcharTransacao(ATEFResp.Rede, ATEFResp.NSU, ATEFResp.Finalizacao);
    if (existente >= 0) return existente;
  }
  auto copia = respClass_();
  copia->Assign(ATEFResp);
  const int indice = static_cast<int>(lista_.Add(std::move(copia)));
  if (gravarRespostas_) GravarRespostaTEF(indice, true);
  return indice;
}

void TZOZuTEFAPIRespostas::SalvarRespostasTEF() {
  for (int i = 0; i < Count(); ++i) GravarRespostaTEF(i, true);
}

void TZOZuTEFAPIRespostas::LimparRespostasTEF() {
  while (Count() > 0) ApagarRespostaTEF(0);
}

void TZOZuTEFAPIRespostas::ApagarRespostaTEF(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  const std::string arquivo = Items(AIndex).ArqBackup();
  if (!arquivo.empty()) {
    std::error_code ignorado;
    std::filesystem::remove(CaminhoDe(arquivo), ignorado);
  }
  lista_.Delete(static_cast<std::size_t>(AIndex));
}

void TZOZuTEFAPIRespostas::ApagarRespostaTEF(const TZOZuTEFResp& ATEFResp) {
  ApagarRespostaTEF(IndiceDe(ATEFResp));
}

void TZOZuTEFAPIRespostas::GravarRespostaTEF(int AIndex, bool permiteSobrescrever) {
  GravarRespostaTEF(Items(AIndex), permiteSobrescrever);
}

void TZOZuTEFAPIRespostas::GravarRespostaTEF(TZOZuTEFResp& resp, bool permiteSobrescrever) {
  if (!resp.Confirmar && resp.ImagemComprovante1aVia().empty() &&
      resp.ImagemComprovante2aVia().empty()) {
    return;
  }
  GarantirDiretorio();
  std::string nome = resp.ArqBackup();
  if (nome.empty()) nome = NomeLivre(IndiceDe(resp) >= 0 ? IndiceDe(resp) : Count());
  std::error_code ignorado;
  if (permiteSobrescrever || !std::filesystem::exists(CaminhoDe(nome), ignorado)) {
    resp.SetArqBackup(nome);
    resp.Conteudo().GravarArquivo(nome, true);
  }
}

void TZOZuTEFAPIRespostas::CarregarRespostasDoDiretorioTrabalho() {
  GarantirDiretorio();
  lista_.Clear();
  std::vector<std::filesystem::path> arquivos;
  std::error_code erro;
  for (const auto& entrada : std::filesystem::directory_iterator(CaminhoDe(diretorioTrabalho_), erro)) {
    const std::string nome = TextoDe(entrada.path().filename());
    if (nome.size() > 9 && nome.starts_with("ZOZu_") && nome.ends_with(".tef") &&
        entrada.is_regular_file(erro)) {
      arquivos.push_back(entrada.path());
    }
  }
  std::sort(arquivos.begin(), arquivos.end());
  for (const auto& arquivo : arquivos) {
    auto resp = respClass_();
    const std::string nome = TextoDe(arquivo);
    resp->LeArquivo(nome);
    resp->SetArqBackup(nome);
    identificador_ = resp->DocumentoVinculado;
    lista_.Add(std::move(resp));
  }
}

int TZOZuTEFAPIRespostas::AcharTransacao(const std::string& Rede, const std::string& NSU,
                                         const std::string& CodigoFinalizacao) const {
  for (int i = 0; i < Count(); ++i) {
    const TZOZuTEFResp& r = Items(i);
    if (r.Rede == Rede && r.NSU == NSU &&
        (CodigoFinalizacao.empty() || r.Finalizacao == CodigoFinalizacao)) {
      return i;
    }
  }
  return -1;
}

void TZOZuTEFAPIRespostas::AtualizarTransacaoComTerceiraPerna(const std::string& Rede,
                                                              const std::string& NSU,
                                                              const std::string& CodigoFinalizacao) {
  const int indice = AcharTransacao(Rede, NSU, CodigoFinalizacao);
  if (indice >= 0) AtualizarTransacaoComTerceiraPerna(Items(indice));
}

void TZOZuTEFAPIRespostas::AtualizarTransacaoComTerceiraPerna(TZOZuTEFResp& ATEFResp) {
  int indice = IndiceDe(ATEFResp);
  if (indice < 0) indice = AcharTransacao(ATEFResp.Rede, ATEFResp.NSU, ATEFResp.Finalizacao);
  if (indice < 0) return;
  ATEFResp.SetCNFEnviado(true);
  TZOZuTEFResp& entrada = Items(indice);
  entrada.SetCNFEnviado(true);
  if (!entrada.ArqBackup().empty()) entrada.Conteudo().GravarArquivo(entrada.ArqBackup(), true);
}

TZOZuTEFResp& TZOZuTEFAPIRespostas::Items(int index) const {
  return lista_.Objects(static_cast<std::size_t>(index));
}

std::string TZOZuTEFAPIRespostas::NomeArquivo(int index) const {
  char numero[16];
  std::snprintf(numero, sizeof numero, "%03d", index);
  return diretorioTrabalho_ + "ZOZu_" + numero + ".tef";
}

void TZOZuTEFAPIRespostas::GarantirDiretorio() const {
  std::error_code erro;
  const auto dir = CaminhoDe(diretorioTrabalho_);
  std::filesystem::create_directories(dir, erro);
  if (!std::filesystem::is_directory(dir, erro)) {
    throw EZOZuTEFAPIErro(Formatar("Diretorio %s não existe", {diretorioTrabalho_}));
  }
}

std::string TZOZuTEFAPIRespostas::NomeLivre(int indice) const {
  // After a deletion the indices shift, so the name of an index may already
  // hold another kept response: never write over it.
  for (;; ++indice) {
    const std::string nome = NomeArquivo(indice);
    bool usado = false;
    for (int i = 0; i < Count() && !usado; ++i) usado = Items(i).ArqBackup() == nome;
    std::error_code ignorado;
    if (!usado && !std::filesystem::exists(CaminhoDe(nome), ignorado)) return nome;
  }
}

int TZOZuTEFAPIRespostas::IndiceDe(const TZOZuTEFResp& resp) const {
  for (int i = 0; i < Count(); ++i) {
    if (&Items(i) == &resp) return i;
  }
  return -1;
}

}  // namespace norvex::tef
