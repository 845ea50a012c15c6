/*
 * Translates the client's standard charge, Pix and refund operations into the payments API. The
 * construction hooks rewrite the HTTP method and turn each answer into the standard record, while
 * the Ajustar* overrides reshape path, query and body. AjustarCorpo records the operation in
 * fOperacaoAtual; for a payments-path POST, ConfigurarHeaders turns that record into an
 * idempotency key, which is confirmed on success. Each payment and refund request and answer
 * record is cleared before it is refilled and stays readable until the next one or Clear.
 */
#include "pix/client/psp/psp_mercadopago.h"

#include "pix/client/core/endpoints.h"
#include "pix/client/psp/mercadopago_conversion.h"
#include "pix/client/psp/provider_hosts.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/codepage.h"

namespace norvex {
namespace {

constexpr char kCaminhoPagamentos[] = "/v1/payments";

bool EhPagamento(const std::string& endPoint) { return endPoint == "/cob" || endPoint == "/pix"; }

bool EhRespostaDeSucesso(int code) { return code == 200 || code == 201 || code == 202; }

void SubstituirTudo(std::string& texto, std::string_view de, std::string_view para) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not rescanned.
  for (std::size_t pos = texto.find(de); pos != std::string::npos; pos = texto.find(de, pos + para.size()))
    texto.replace(pos, de.size(), para);
}

}  // namespace

TZOZuPSPMercadoPago::TZOZuPSPMercadoPago(std::string name) : TZOZuPSP(std::move(name)) {
  // Payment ids are numeric: they pass as txids and end-to-end ids unchecked.
  fpIsBacen = false;
  // Routes the base's endpoint hook to this adapter, where the standard method is changed into the
  // payments API's method.
  fpQuandoAcessarEndPoint = [this](const std::string& e, std::string& url, std::string& method) {
    QuandoAcessarEndPoint(e, url, method);
  };
  // Routes the answer hook here, where success answers become standard records and failures fill
  // fResponseError.
  fpQuandoReceberRespostaEndPoint = [this](const std::string& e, const std::string& url, const std::string& method,
                                           int& code, std::string& resposta) {
    QuandoReceberRespostaEndPoint(e, url, method, code, resposta);
  };
}

std::string TZOZuPSPMercadoPago::ObterURLAmbiente(TZOZuPixCDAmbiente) {
  // The environment argument is ignored.
  return ProviderHost(PixProvider::MercadoPago, "api");
}

std::string TZOZuPSPMercadoPago::ObterCaminhoEndPoint(const std::string&, const std::string& EndPoint) {
  // Any endpoint other than "/cob" or "/pix" gets an empty path.
  return EhPagamento(EndPoint) ? kCaminhoPagamentos : "";
}

void TZOZuPSPMercadoPago::AjustarParametrosCaminho(const std::string& Method, const std::string& EndPoint) {
  std::vector<std::string>& caminho = URLPathParams();
  // Here Method is still the standard method; QuandoAcessarEndPoint maps PUT and PATCH to the
  // API's methods.
  if (Method == "PUT" && EndPoint == "/cob") {
    // A creation with a txid: the provider chooses the payment id.
    caminho.clear();
  } else if (Method == "PUT" && EndPoint == "/pix") {
    // A refund request: the payment id, then "refunds".
    if (caminho.size() > 1) caminho.resize(1);
    caminho.push_back("refunds");
  } else if (Method == "GET") {
    for (std::string& parte : caminho)
      if (parte == "devolucao") parte = "refunds";
    // With more than one query parameter the GET is a list query, sent to the search path;
    // RespostaPadrao makes the same choice.
    if (URLQueryParams().Count() > 1) caminho.push_back("search");
  }
}

void TZOZuPSPMercadoPago::AjustarParametrosConsulta(const std::string& Method, const std::string& EndPoint) {
  TZOZuQueryParams& consulta = URLQueryParams();
  // The Count check also guarantees the two lines copied below exist.
  if (Method != "GET" || EndPoint != "/cob" || consulta.Count() <= 1) return;
  // The charge list: only the period ("inicio" and "fim", the first two) travels.
  std::vector<std::string> periodo(consulta.Lines().begin(), consulta.Lines().begin() + 2);
  consulta.Clear();
  consulta.Add("sort=date_created");
  consulta.Add("criteria=asc");
  // For example, with three query lines "inicio=…", "fim=…" and a third, the query becomes sort,
  // criteria, "begin_date=…" and "end_date=…", and the third line is dropped.
  for (std::string& linha : periodo) {
    SubstituirTudo(linha, "inicio", "begin_date");
    SubstituirTudo(linha, "fim", "end_date");
    consulta.Add(linha);
  }
}

void TZOZuPSPMercadoPago::LimparRegistrosDePagamento() {
  fPagamentoGerado.Clear();
  fPagamentoSolicitado.Clear();
  fPagamentoAtualizado.Clear();
  fPagamentosConsultados.Clear();
}

void TZOZuPSPMercadoPago::AjustarCorpo(const std::string& Method, const std::string& EndPoint, std::string& ABody) {
  // Method, endpoint, path and body of the standard request together identify the operation, so a
  // repeat of the same request yields the same text and thus the same idempotency key.
  fOperacaoAtual = Method + " " + EndPoint;
  for (const std::string& parte : URLPathParams()) fOperacaoAtual += "/" + parte;
  fOperacaoAtual += "\n" + ABody;
  if (Method == "PUT" && EndPoint == "/pix") {
    fReembolsoGerado.Clear();
    fReembolsoSolicitado.Clear();
    // The refund body carries only the amount.
    fReembolsoSolicitado.amount = epPix().DevolucaoSolicitada.valor;
    ABody = fReembolsoSolicitado.AsJSON();
  } else if ((Method == "PUT" || Method == "POST") && EndPoint == "/cob") {
    LimparRegistrosDePagamento();
    mercadopago::PreencherPagamentoSolicitado(epCob().CobSolicitada, Now(), fPagamentoSolicitado);
    ABody = fPagamentoSolicitado.AsJSON();
  } else if (Method == "PATCH" && EndPoint == "/cob") {
    LimparRegistrosDePagamento();
    const TZOZuPIXCobRevisada& revisada = epCob().CobRevisada;
    fPagamentoAtualizado.status = mercadopago::StatusPagamento(revisada.status);
    fPagamentoAtualizado.transaction_amount = revisada.valor.original;
    ABody = fPagamentoAtualizado.AsJSON();
  }
}

void TZOZuPSPMercadoPago::ConfigurarHeaders(const std::string& Method, const std::string& AURL) {
  TZOZuPSP::ConfigurarHeaders(Method, AURL);
  // Creations and refunds: the same request keeps its key until it succeeds,
  // so one repeated after a lost answer is not paid or refunded twice.
  if (Method == "POST" && AURL.find(kCaminhoPagamentos) != std::string::npos) {
    // Without a recorded operation, a fresh random key is used that is never reused.
    const std::string chave =
        fOperacaoAtual.empty() ? FormatarComoGUID(NovoTxIdAleatorio()) : fChaves.ChavePara(fOperacaoAtual);
    Http().Headers.push_back("X-Idempotency-Key: " + chave);
  }
}

void TZOZuPSPMercadoPago::QuandoAcessarEndPoint(const std::string& AEndPoint, std::string&, std::string& AMethod) {
  if (!EhPagamento(AEndPoint)) return;
  // Only payment endpoints are remapped: a standard PUT creates with POST, and a PATCH revision
  // updates with PUT.
  if (AMethod == "PUT")
    AMethod = "POST";
  else if (AMethod == "PATCH")
    AMethod = "PUT";
}

void TZOZuPSPMercadoPago::QuandoReceberRespostaEndPoint(const std::string& AEndPoint, const std::string& AURL,
                                                        const std::string& AMethod, int& AResultCode,
                                                        std::string& RespostaHttp) {
  if (EhRespostaDeSucesso(AResultCode)) {
    // Confirming ends reuse of this operation's key, so a later identical request is treated as a
    // new payment.
    if (AMethod == "POST" && !fOperacaoAtual.empty()) fChaves.Confirmar(fOperacaoAtual);
    RespostaHttp = RespostaPadrao(AEndPoint, AURL, AMethod, AResultCode, RespostaHttp);
  } else {
    fResponseError.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
  }
}

std::string TZOZuPSPMercadoPago::RespostaPadrao(const std::string& AEndPoint, const std::string& AURL,
                                                const std::string& AMethod, int& AResultCode,
                                                const std::string& RespostaHttp) {
  const std::string resposta = text::Utf8OrCp1252ToUtf8(RespostaHttp);
  if (AEndPoint == "/cob") {
    if (AMethod == "POST") {
      fPagamentoGerado.SetAsJSON(resposta);
      TZOZuPIXCobGerada gerada;
      mercadopago::PagamentoParaCobGerada(fPagamentoGerado, gerada);
      // The code is normalised so the base sees the creation code whichever success code the
      // provider sent.
      AResultCode = 201;  // 200 and 202 also mean created
      return gerada.AsJSON();
    }
    if (AMethod == "PUT") {
      fPagamentoGerado.SetAsJSON(resposta);
      TZOZuPIXCobRevisada revisada;
      revisada.status = mercadopago::StatusCobranca(fPagamentoGerado.status);
      revisada.valor.original = fPagamentoGerado.transaction_amount;
      return revisada.AsJSON();
    }
    // Fewer than two query parameters means a single-payment read rather than the period search.
    if (AMethod == "GET" && URLQueryParams().Count() < 2) {
      fPagamentoGerado.SetAsJSON(resposta);
      TZOZuPIXCobCompleta completa;
      mercadopago::PagamentoParaCobCompleta(fPagamentoGerado, completa);
      return completa.AsJSON();
    }
    if (AMethod == "GET") {
      fPagamentosConsultados.SetAsJSON(resposta);
      TZOZuPIXCobsConsultadas lista;
      for (std::size_t i = 0; i < fPagamentosConsultados.results.Count(); ++i)
        mercadopago::PagamentoParaCobCompleta(fPagamentosConsultados.results.Items(i), lista.cobs.New());
      return lista.AsJSON();
    }
  } else if (AEndPoint == "/pix") {
    // Checked before the method, so both the refund request and a refund query read a refund
    // record.
    if (AURL.find("/refunds") != std::string::npos) {
      fReembolsoGerado.SetAsJSON(resposta);
      TZOZuPIXDevolucao devolucao;
      mercadopago::ReembolsoParaDevolucao(fReembolsoGerado, devolucao);
      return devolucao.AsJSON();
    }
    if (AMethod == "GET") {
      fPagamentoGerado.SetAsJSON(resposta);
      TZOZuPIX pix;
      mercadopago::PagamentoParaPix(fPagamentoGerado, pix);
      return pix.AsJSON();
    }
  }
  // Any other endpoint or method passes through with the original bytes, not the converted text.
  return RespostaHttp;
}

void TZOZuPSPMercadoPago::TratarRetornoComErro(int ResultCode, const std::string& RespostaHttp,
                                               TZOZuPIXProblema& Problema) {
  RegistrarLog("TratarRetornoComErro( " + std::to_string(ResultCode) + " )", 3);
  // A rejected token marks the client as unauthenticated.
  if (ResultCode == 401) fpAutenticado = false;
  Problema.Clear();
  if (pixtext::TrimView(RespostaHttp).empty()) {
    PreencherProblemaHTTP(Problema);
    return;
  }
  try {
    fResponseError.SetAsJSON(text::Utf8OrCp1252ToUtf8(RespostaHttp));
  } catch (const EZOZuPixException&) {
    // A body that is not the provider's error record leaves Problema empty rather than raising.
    return;  // not the provider's error record: the problem stays empty
  }
  Problema.title = fResponseError.error;
  Problema.status = fResponseError.status;
  Problema.detail = fResponseError.message;
}

void TZOZuPSPMercadoPago::Clear() {
  // The base is cleared first, then this adapter's own request and answer records.
  TZOZuPSP::Clear();
  LimparRegistrosDePagamento();
  fReembolsoSolicitado.Clear();
  fReembolsoGerado.Clear();
  fResponseError.Clear();
}

}  // namespace norvex
