/*
 * Keeps the TEF responses of the current sale as copies in memory. Each copy can be backed by a
 * numbered ZOZu_NNN.tef file in the working directory. Adding a response ignores a repeated Rede
 * and NSU, and only writes to disk what must be confirmed or has a receipt. Marking the
 * confirmation (third leg) rewrites the file. Clearing keeps responses that still await it, and
 * loading at start rebuilds the list from the files in name order.
 */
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

// Builds the path from the bytes as UTF-8 through u8string, so non-ASCII folder names are not read
// in the narrow system encoding; TextoDe converts back the same way.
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

// Setting the same identifier is a no-op. A new one clears the list first when enabled, and that
// clearing still keeps responses awaiting confirmation.
void TZOZuTEFAPIRespostas::SetIdentificadorTransacao(const std::string& valor) {
  if (valor == identificador_) return;
  if (limparPorTransacao_) LimparRespostasTEF();
  identificador_ = valor;
}

// Deduplicates only when Rede and NSU are both non-blank, and an incoming empty Finalizacao
// matches any stored one. The existing entry is returned unchanged, not updated.
int TZOZuTEFAPIRespostas::AdicionarRespostaTEF(const TZOZuTEFResp& ATEFResp) {
  if (!Trim(ATEFResp.Rede).empty() && !Trim(ATEFResp.NSU).empty()) {
    const int existente = AcharTransacao(ATEFResp.Rede, ATEFResp.NSU, ATEFResp.Finalizacao);
    if (existente >= 0) return existente;
  }
  // The stored copy comes from the response-class factory, so it has the backend's response type
  // and is independent of the caller's object.
  auto copia = respClass_();
  copia->Assign(ATEFResp);
  const int indice = static_cast<int>(lista_.Add(std::move(copia)));
  if (gravarRespostas_) GravarRespostaTEF(indice, true);
  return indice;
}

void TZOZuTEFAPIRespostas::SalvarRespostasTEF() {
  for (int i = 0; i < Count(); ++i) GravarRespostaTEF(i, true);
}

bool TZOZuTEFAPIRespostas::AguardaTerceiraPerna(const TZOZuTEFResp& resp) {
  return resp.Confirmar && !resp.CNFEnviado();
}

void TZOZuTEFAPIRespostas::LimparRespostasTEF() {
  int i = 0;
  // The index advances only past a kept response; after a deletion, the next response has shifted
  // into position i.
  while (i < Count()) {
    const TZOZuTEFResp& resp = Items(i);
    if (!AguardaTerceiraPerna(resp)) {
      ApagarRespostaTEF(i);
      continue;
    }
    Log(Formatar("Resposta TEF pendente mantida até a confirmação ou o desfazimento: "
                 "Rede: %s NSU: %s %s",
                 {resp.Rede, resp.NSU, resp.ArqBackup()}));
    ++i;
  }
}

void TZOZuTEFAPIRespostas::ApagarRespostaTEF(int AIndex) {
  // Out-of-range indices are ignored, including -1 from IndiceDe for a response not in the list; a
  // failed file removal is ignored too.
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
  // A response with nothing to confirm and no receipt image is never written to disk.
  if (!resp.Confirmar && resp.ImagemComprovante1aVia().empty() &&
      resp.ImagemComprovante2aVia().empty()) {
    return;
  }
  GarantirDiretorio();
  const std::string nome = resp.ArqBackup();
  if (nome.empty()) {
    // A response not in the list gets its first candidate name from Count(); with three items it
    // starts at ZOZu_003.tef.
    const int indice = IndiceDe(resp);
    CriarArquivo(resp, indice >= 0 ? indice : Count());
    return;
  }
  std::error_code ignorado;
  // Without permission to overwrite, an existing file is left as it is.
  if (permiteSobrescrever || !std::filesystem::exists(CaminhoDe(nome), ignorado)) {
    resp.Conteudo().GravarArquivo(nome, true);
  }
}

void TZOZuTEFAPIRespostas::CriarArquivo(TZOZuTEFResp& resp, int indice) {
  // After a deletion the indices shift, and another process may keep its
  // responses in the same folder: a name is only ever taken when it is free,
  // atomically, so no kept response is written over.
  for (;; ++indice) {
    const std::string nome = NomeArquivo(indice);
    std::error_code ignorado;
    // With files ZOZu_000 and ZOZu_002 left after ZOZu_001 was deleted, index 2 is skipped as in
    // use and ZOZu_003.tef is tried. A false from CriarArquivo also moves on to the next number.
    if (NomeEmUso(nome) || std::filesystem::exists(CaminhoDe(nome), ignorado)) continue;
    if (resp.Conteudo().CriarArquivo(nome, true)) {
      resp.SetArqBackup(nome);
      return;
    }
  }
}

bool TZOZuTEFAPIRespostas::NomeEmUso(const std::string& nome) const {
  for (int i = 0; i < Count(); ++i) {
    if (Items(i).ArqBackup() == nome) return true;
  }
  return false;
}

void TZOZuTEFAPIRespostas::CarregarRespostasDoDiretorioTrabalho() {
  GarantirDiretorio();
  // Clears only the list in memory; the files stay on disk and are read back below.
  lista_.Clear();
  std::vector<std::filesystem::path> arquivos;
  std::error_code erro;
  for (const auto& entrada : std::filesystem::directory_iterator(CaminhoDe(diretorioTrabalho_), erro)) {
    const std::string nome = TextoDe(entrada.path().filename());
    // Names must be longer than the 9 characters of a bare "ZOZu_" plus ".tef".
    if (nome.size() > 9 && nome.starts_with("ZOZu_") && nome.ends_with(".tef") &&
        !entrada.is_directory(erro)) {
      arquivos.push_back(entrada.path());
    }
  }
  // Sorting by path keeps the zero-padded numbers in creation order, 000 before 001.
  std::sort(arquivos.begin(), arquivos.end());
  for (const auto& arquivo : arquivos) {
    auto resp = respClass_();
    const std::string nome = TextoDe(arquivo);
    try {
      resp->LeArquivo(nome);
    } catch (const std::exception& e) {
      Log(Formatar("Resposta TEF não carregada, será lida de novo na próxima vez: %s", {e.what()}));
      // The unreadable file stays on disk and is not added to the list.
      continue;
    }
    resp->SetArqBackup(nome);
    // Assigned directly rather than through SetIdentificadorTransacao, so loading never clears the
    // list; the identifier ends as that of the last file loaded.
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
  // Looks up by identity first, then by key, so a copy outside the list, such as
  // UltimaRespostaTEF, is marked along with the stored entry. Rewriting the file keeps the mark
  // after a restart, where AguardaTerceiraPerna then returns false.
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
  // %03d pads to three digits, so index 7 gives ZOZu_007.tef; larger indices simply get more
  // digits.
  std::snprintf(numero, sizeof numero, "%03d", index);
  return diretorioTrabalho_ + "ZOZu_" + numero + ".tef";
}

void TZOZuTEFAPIRespostas::GarantirDiretorio() const {
  std::error_code erro;
  const auto dir = CaminhoDe(diretorioTrabalho_);
  // Creation errors are ignored; only the is_directory check that follows decides whether
  // EZOZuTEFAPIErro is raised.
  std::filesystem::create_directories(dir, erro);
  if (!std::filesystem::is_directory(dir, erro)) {
    throw EZOZuTEFAPIErro(Formatar("Diretorio %s não existe", {diretorioTrabalho_}));
  }
}

void TZOZuTEFAPIRespostas::Log(const std::string& linha) const {
  // Lines are dropped when no QuandoGravarLog callback is set.
  if (QuandoGravarLog) QuandoGravarLog(linha);
}

// Compares addresses, so an equal copy that the list does not hold yields -1.
int TZOZuTEFAPIRespostas::IndiceDe(const TZOZuTEFResp& resp) const {
  for (int i = 0; i < Count(); ++i) {
    if (&Items(i) == &resp) return i;
  }
  return -1;
}

}  // namespace norvex::tef
