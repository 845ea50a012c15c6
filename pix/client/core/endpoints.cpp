/*
 * Issues the Pix API calls for /pix, /cob and /cobv through a PSP object that supplies the HTTP
 * client, the URL path and query parameters, and the error handling. Each call logs its arguments,
 * and most of them check required parameters. Each then clears the endpoint's records, prepares
 * HTTP, pushes path parts and query parameters, and for writes places a request record's JSON in
 * the body. Run then sends the request. The answer record is filled only when the status code is
 * the expected one. Otherwise the PSP turns the error into fProblema and the call returns false.
 */
#include "pix/client/core/endpoints.h"

#include "pix/client/core/psp.h"
#include "pix/client/schemas/pix_formats.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/text/codepage.h"
#include "platform/validators/validators.h"

namespace norvex {
namespace {

std::string LogDate(TDateTime value) { return FormatDateTime("dd/mm/yyyy hh:nn:ss", value); }
std::string LogBool(bool value) { return value ? "True" : "False"; }

}  // namespace

// The null check must come before psp->Http(). fHTTP points into the PSP, so the PSP has to
// outlive this endpoint.
TZOZuPixEndPoint::TZOZuPixEndPoint(TZOZuPSP* psp, std::string endPoint)
    : fPSP(psp), fHTTP(nullptr), fpEndPoint(std::move(endPoint)) {
  if (!psp) throw EZOZuPixException("Componente ZOZuPSP não atribuido");
  fHTTP = &psp->Http();
}

void TZOZuPixEndPoint::Log(const std::string& line) const { fPSP->RegistrarLog(line, 2); }

// For the name "txid" the message reads "Parâmetros txid inválido ou não informado".
void TZOZuPixEndPoint::RaiseMissing(const char* name) const {
  throw EZOZuPixException(std::string("Parâmetros ") + name + " inválido ou não informado");
}

// Every write calls this before Clear, because Clear empties the request record. For
// CobSolicitada, an unfilled record raises "Objeto CobSolicitada não preenchido".
std::string TZOZuPixEndPoint::BodyOf(const TZOZuPIXSchema& record, const char* recordName) const {
  std::string body = pixtext::Trim(record.AsJSON());
  // An empty record writes a bare "{}": nothing to send either.
  if (body.empty() || body == "{}") throw EZOZuPixException(std::string("Objeto ") + recordName + " não preenchido");
  return body;
}

// The PSP receives the method, the endpoint and the body before the body is moved into the HTTP
// document.
void TZOZuPixEndPoint::SetBody(const std::string& method, std::string body) {
  fPSP->AjustarCorpo(method, fpEndPoint, body);
  // The wire carries JSON as UTF-8, the text model of the whole library.
  fHTTP->Document = std::move(body);
  fHTTP->MimeType = "application/json";
}

// The PSP call fills code and response for the given method and this endpoint's path.
bool TZOZuPixEndPoint::Run(const Request& request, TZOZuPIXSchema& answer) {
  int code = 0;
  std::string response;
  fPSP->AcessarEndPointRenovandoToken(request.method, fpEndPoint, code, response);
  // Only the exact expected code counts: a PUT that gets 200 where 201 is expected takes the error
  // path. The response is passed through Utf8OrCp1252ToUtf8 before the answer record reads it.
  if (code == request.successCode) {
    answer.SetAsJSON(text::Utf8OrCp1252ToUtf8(response));
    return true;
  }
  // On failure Run leaves the answer record untouched, and the PSP writes its account of the error
  // into fProblema.
  fPSP->TratarRetornoComErro(code, response, fProblema);
  return false;
}

void TZOZuPixEndPoint::AddPeriod(TDateTime inicio, TDateTime fim) {
  TZOZuQueryParams& q = fPSP->URLQueryParams();
  q.SetValues("inicio", pixformat::DateTimeWithZoneToText(inicio, 0));
  q.SetValues("fim", pixformat::DateTimeWithZoneToText(fim, 0));
}

// Only the digits count. "123.456.789-09" gives 11 digits, so it is validated and sent as cpf;
// more than 11 digits go as cnpj. A text with no digits adds nothing, and a non-empty validator
// message is raised.
void TZOZuPixEndPoint::AddDocument(const std::string& cpfCnpj) {
  const std::string digits = pixtext::OnlyDigits(cpfCnpj);
  if (digits.empty()) return;
  const bool cnpj = digits.size() > 11;
  const std::string problem = cnpj ? ValidarCNPJ(digits) : ValidarCPF(digits);
  if (!problem.empty()) throw EZOZuPixException(problem);
  fPSP->URLQueryParams().SetValues(cnpj ? "cnpj" : "cpf", digits);
}

// A value of zero or less leaves its paging parameter out of the query.
void TZOZuPixEndPoint::AddPaging(int pagAtual, int itensPorPagina) {
  if (pagAtual > 0) fPSP->URLQueryParams().SetValues("paginacao.paginaAtual", std::to_string(pagAtual));
  if (itensPorPagina > 0) fPSP->URLQueryParams().SetValues("paginacao.itensPorPagina", std::to_string(itensPorPagina));
}

// ---- /pix ------------------------------------------------------------------

TZOZuPixEndPointPix::TZOZuPixEndPointPix(TZOZuPSP* psp) : TZOZuPixEndPoint(psp, "/pix") {}

void TZOZuPixEndPointPix::Clear() {
  TZOZuPixEndPoint::Clear();
  PixConsultados.Clear();
  Pix.Clear();
  Devolucao.Clear();
  DevolucaoSolicitada.Clear();
}

bool TZOZuPixEndPointPix::ConsultarPix(std::string e2eid) {
  Log("ConsultarPix( " + e2eid + " )");
  if (pixtext::TrimView(e2eid).empty()) RaiseMissing("e2eid");
  // The end-to-end id format is checked only for Bacen. Other PSPs get the id as given once it is
  // known not to be blank.
  if (fPSP->IsBacen()) {
    const std::string problem = ConferirEndToEndId(e2eid);
    if (!problem.empty()) throw EZOZuPixException(problem);
  }
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(e2eid);
  return Run({"GET", 200}, Pix);
}

bool TZOZuPixEndPointPix::ConsultarPixRecebidos(TDateTime Inicio, TDateTime Fim, std::string TxId,
                                                std::string CpfCnpj, int PagAtual, int ItensPorPagina) {
  Log("ConsultarPixRecebidos( " + LogDate(Inicio) + ", " + LogDate(Fim) + ", " + TxId + ", " + CpfCnpj + ", " +
      std::to_string(PagAtual) + ", " + std::to_string(ItensPorPagina) + " )");
  Clear();
  fPSP->PrepararHTTP();
  AddPeriod(Inicio, Fim);
  const std::string txid = pixtext::Trim(TxId);
  // A txid that is not blank also sends txIdPresente=true. The trimmed text is sent, unlike the
  // untrimmed ids pushed as path parts.
  if (!txid.empty()) {
    fPSP->URLQueryParams().SetValues("txid", txid);
    fPSP->URLQueryParams().SetValues("txIdPresente", "true");
  }
  AddDocument(CpfCnpj);
  AddPaging(PagAtual, ItensPorPagina);
  return Run({"GET", 200}, PixConsultados);
}

bool TZOZuPixEndPointPix::SolicitarDevolucaoPix(std::string e2eid, std::string idDevolucao) {
  Log("SolicitarDevolucaoPix( " + e2eid + ", " + idDevolucao + " )");
  if (pixtext::TrimView(e2eid).empty()) RaiseMissing("e2eid");
  // Only Bacen requires idDevolucao; with other PSPs it is pushed as the last path part even when
  // blank.
  if (fPSP->IsBacen() && pixtext::TrimView(idDevolucao).empty()) RaiseMissing("idDevolucao");
  std::string body = BodyOf(DevolucaoSolicitada, "DevolucaoSolicitada");
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(e2eid);
  fPSP->URLPathParams().push_back("devolucao");
  fPSP->URLPathParams().push_back(idDevolucao);
  SetBody("PUT", std::move(body));
  Clear();
  return Run({"PUT", 201}, Devolucao);
}

bool TZOZuPixEndPointPix::ConsultarDevolucaoPix(std::string e2eid, std::string idDevolucao) {
  Log("ConsultarDevolucaoPix( " + e2eid + ", " + idDevolucao + " )");
  if (pixtext::TrimView(e2eid).empty()) RaiseMissing("e2eid");
  if (pixtext::TrimView(idDevolucao).empty()) RaiseMissing("idDevolucao");
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(e2eid);
  fPSP->URLPathParams().push_back("devolucao");
  fPSP->URLPathParams().push_back(idDevolucao);
  return Run({"GET", 200}, Devolucao);
}

// ---- /cob ------------------------------------------------------------------

TZOZuPixEndPointCob::TZOZuPixEndPointCob(TZOZuPSP* psp) : TZOZuPixEndPoint(psp, "/cob") {
  // The Bacen flag is copied into every cob record once, at construction.
  const bool bacen = psp->IsBacen();
  CobsConsultadas.IsBacen = bacen;
  CobSolicitada.IsBacen = bacen;
  CobGerada.IsBacen = bacen;
  CobRevisada.IsBacen = bacen;
  CobCompleta.IsBacen = bacen;
}

void TZOZuPixEndPointCob::Clear() {
  TZOZuPixEndPoint::Clear();
  CobsConsultadas.Clear();
  CobSolicitada.Clear();
  CobGerada.Clear();
  CobRevisada.Clear();
  CobCompleta.Clear();
}

bool TZOZuPixEndPointCob::CriarCobrancaImediata(std::string TxId) {
  Log("CriarCobrancaImediata( " + TxId + " )");
  std::string body = BodyOf(CobSolicitada, "CobSolicitada");
  fPSP->PrepararHTTP();
  // An empty TxId posts to /cob, and any other TxId is PUT to /cob/<TxId>. Both expect 201. TxId
  // is not trimmed, so a text of blanks takes the PUT path.
  const std::string method = TxId.empty() ? "POST" : "PUT";
  if (!TxId.empty()) fPSP->URLPathParams().push_back(TxId);
  SetBody(method, std::move(body));
  Clear();
  return Run({method, 201}, CobGerada);
}

// A revision expects 200 and its answer fills CobGerada, the same record that creation fills.
bool TZOZuPixEndPointCob::RevisarCobrancaImediata(std::string TxId) {
  Log("RevisarCobrancaImediata( " + TxId + " )");
  if (pixtext::TrimView(TxId).empty()) RaiseMissing("txid");
  std::string body = BodyOf(CobRevisada, "CobRevisada");
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(TxId);
  SetBody("PATCH", std::move(body));
  Clear();
  return Run({"PATCH", 200}, CobGerada);
}

bool TZOZuPixEndPointCob::ConsultarCobrancaImediata(std::string TxId, int Revisao) {
  Log("ConsultarCobrancaImediata( " + TxId + ", " + std::to_string(Revisao) + " )");
  if (pixtext::TrimView(TxId).empty()) RaiseMissing("txid");
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(TxId);
  // A revision of 0 leaves the revisao parameter out, and any other value is sent as given,
  // negatives included.
  if (Revisao != 0) fPSP->URLQueryParams().SetValues("revisao", std::to_string(Revisao));
  return Run({"GET", 200}, CobCompleta);
}

bool TZOZuPixEndPointCob::ConsultarCobrancas(TDateTime Inicio, TDateTime Fim, std::string CpfCnpj,
                                             bool LocationPresente, TZOZuPIXStatusCobranca AStatus, int PagAtual,
                                             int ItensPorPagina) {
  Log("ConsultarCobrancas( " + LogDate(Inicio) + ", " + LogDate(Fim) + ", " + CpfCnpj + ", " +
      LogBool(LocationPresente) + ", " + std::string(EnumToText(AStatus)) + ", " + std::to_string(PagAtual) + ", " +
      std::to_string(ItensPorPagina) + " )");
  Clear();
  fPSP->PrepararHTTP();
  AddPeriod(Inicio, Fim);
  AddDocument(CpfCnpj);
  // locationPresente is always sent, as true or false, while status is sent only when it is not
  // stcNENHUM.
  fPSP->URLQueryParams().SetValues("locationPresente", LocationPresente ? "true" : "false");
  if (AStatus != TZOZuPIXStatusCobranca::stcNENHUM)
    fPSP->URLQueryParams().SetValues("status", std::string(EnumToText(AStatus)));
  AddPaging(PagAtual, ItensPorPagina);
  return Run({"GET", 200}, CobsConsultadas);
}

// ---- /cobv -----------------------------------------------------------------

TZOZuPixEndPointCobV::TZOZuPixEndPointCobV(TZOZuPSP* psp) : TZOZuPixEndPoint(psp, "/cobv") {}

void TZOZuPixEndPointCobV::Clear() {
  TZOZuPixEndPoint::Clear();
  CobsVConsultadas.Clear();
  CobVSolicitada.Clear();
  CobVGerada.Clear();
  CobVRevisada.Clear();
  CobVCompleta.Clear();
}

// Unlike the immediate charge, a charge with due date always needs a txid and always uses PUT,
// expecting 201.
bool TZOZuPixEndPointCobV::CriarCobranca(std::string TxId) {
  Log("CriarCobrancaVencimento( " + TxId + " )");
  if (pixtext::TrimView(TxId).empty()) RaiseMissing("txid");
  std::string body = BodyOf(CobVSolicitada, "CobVSolicitada");
  // Clear runs here before the HTTP setup rather than after SetBody, which is safe because BodyOf
  // has already copied the request record.
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(TxId);
  SetBody("PUT", std::move(body));
  return Run({"PUT", 201}, CobVGerada);
}

// A revision expects 200 and its answer fills CobVGerada, as creation does.
bool TZOZuPixEndPointCobV::RevisarCobranca(std::string TxId) {
  Log("RevisarCobranca(" + TxId + ")");
  if (pixtext::TrimView(TxId).empty()) RaiseMissing("txid");
  std::string body = BodyOf(CobVRevisada, "CobVRevisada");
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(TxId);
  SetBody("PATCH", std::move(body));
  return Run({"PATCH", 200}, CobVGerada);
}

bool TZOZuPixEndPointCobV::ConsultarCobranca(std::string TxId, int Revisao) {
  Log("ConsultarCobrancaVencimento( " + TxId + ", " + std::to_string(Revisao) + " )");
  if (pixtext::TrimView(TxId).empty()) RaiseMissing("txid");
  Clear();
  fPSP->PrepararHTTP();
  fPSP->URLPathParams().push_back(TxId);
  if (Revisao != 0) fPSP->URLQueryParams().SetValues("revisao", std::to_string(Revisao));
  return Run({"GET", 200}, CobVCompleta);
}

// Builds the same query as the /cob listing, and its answer fills CobsVConsultadas.
bool TZOZuPixEndPointCobV::ConsultarCobrancas(TDateTime aInicio, TDateTime aFim, std::string aCpfCnpj,
                                              bool aLocationPresente, TZOZuPIXStatusCobranca aStatus, int aPagAtual,
                                              int aItensPorPagina) {
  Log("ConsultarCobrancas(" + LogDate(aInicio) + ", " + LogDate(aFim) + ", " + aCpfCnpj + ", " +
      LogBool(aLocationPresente) + ", " + std::string(EnumToText(aStatus)) + ", " + std::to_string(aPagAtual) + ", " +
      std::to_string(aItensPorPagina) + ")");
  Clear();
  fPSP->PrepararHTTP();
  AddPeriod(aInicio, aFim);
  AddDocument(aCpfCnpj);
  fPSP->URLQueryParams().SetValues("locationPresente", aLocationPresente ? "true" : "false");
  if (aStatus != TZOZuPIXStatusCobranca::stcNENHUM)
    fPSP->URLQueryParams().SetValues("status", std::string(EnumToText(aStatus)));
  AddPaging(aPagAtual, aItensPorPagina);
  return Run({"GET", 200}, CobsVConsultadas);
}

}  // namespace norvex
