#pragma once
// The three resources of the Pix API, each run through its PSP's pipeline:
// received Pix and refunds, immediate charges, due-date charges.
#include <string>

#include "pix/client/schemas/cob_records.h"
#include "pix/client/schemas/cobv_records.h"
#include "pix/client/schemas/pix_records.h"
#include "platform/time/datetime.h"

namespace norvex {

class TZOZuPSP;
class TZOZuHttpSend;

class TZOZuPixEndPoint {
 public:
  TZOZuPixEndPoint(TZOZuPSP* psp, std::string endPoint);
  virtual ~TZOZuPixEndPoint() = default;
  TZOZuPixEndPoint(const TZOZuPixEndPoint&) = delete;
  TZOZuPixEndPoint& operator=(const TZOZuPixEndPoint&) = delete;

  TZOZuPIXProblema& Problema() { return fProblema; }
  const std::string& EndPoint() const { return fpEndPoint; }
  virtual void Clear() { fProblema.Clear(); }

 protected:
  struct Request {
    std::string method;
    int successCode = 200;
  };
  void Log(const std::string& line) const;
  [[noreturn]] void RaiseMissing(const char* name) const;
  // The request record's JSON, trimmed; raises when it is empty.
  std::string BodyOf(const TZOZuPIXSchema& record, const char* recordName) const;
  // Body into the document (after AjustarCorpo), as JSON.
  void SetBody(const std::string& method, std::string body);
  // Sends and reads: true on the success code with the answer in `answer`,
  // else the problem record is filled. A request whose token the PSP refuses
  // is sent once more with a new token.
  bool Run(const Request& request, TZOZuPIXSchema& answer);
  void AddPeriod(TDateTime inicio, TDateTime fim);
  // "cnpj" or "cpf" from the digits of `cpfCnpj`, checked.
  void AddDocument(const std::string& cpfCnpj);
  void AddPaging(int pagAtual, int itensPorPagina);

  TZOZuPSP* fPSP;
  TZOZuHttpSend* fHTTP;
  TZOZuPIXProblema fProblema;
  std::string fpEndPoint;
};

// The operations take their identifiers by value: a caller may pass a field
// of the endpoint's own records, which every operation empties.
class TZOZuPixEndPointPix : public TZOZuPixEndPoint {
 public:
  explicit TZOZuPixEndPointPix(TZOZuPSP* psp);
  void Clear() override;

  TZOZuPIXConsultados PixConsultados;
  TZOZuPIX Pix;
  TZOZuPIXDevolucao Devolucao;
  TZOZuPIXDevolucaoSolicitada DevolucaoSolicitada;

  bool ConsultarPix(std::string e2eid);
  bool ConsultarPixRecebidos(TDateTime Inicio, TDateTime Fim, std::string TxId = {},
                             std::string CpfCnpj = {}, int PagAtual = 0, int ItensPorPagina = 100);
  bool SolicitarDevolucaoPix(std::string e2eid, std::string idDevolucao);
  bool ConsultarDevolucaoPix(std::string e2eid, std::string idDevolucao);
};

class TZOZuPixEndPointCob : public TZOZuPixEndPoint {
 public:
  explicit TZOZuPixEndPointCob(TZOZuPSP* psp);
  void Clear() override;

  TZOZuPIXCobsConsultadas CobsConsultadas;
  TZOZuPIXCobSolicitada CobSolicitada;
  TZOZuPIXCobGerada CobGerada;
  TZOZuPIXCobRevisada CobRevisada;
  TZOZuPIXCobCompleta CobCompleta;

  bool CriarCobrancaImediata(std::string TxId = {});
  bool RevisarCobrancaImediata(std::string TxId);
  bool ConsultarCobrancaImediata(std::string TxId, int Revisao = 0);
  bool ConsultarCobrancas(TDateTime Inicio, TDateTime Fim, std::string CpfCnpj = {},
                          bool LocationPresente = false,
                          TZOZuPIXStatusCobranca AStatus = TZOZuPIXStatusCobranca::stcNENHUM, int PagAtual = 0,
                          int ItensPorPagina = 100);
};

class TZOZuPixEndPointCobV : public TZOZuPixEndPoint {
 public:
  explicit TZOZuPixEndPointCobV(TZOZuPSP* psp);
  void Clear() override;

  TZOZuPIXCobsVConsultadas CobsVConsultadas;
  TZOZuPIXCobVSolicitada CobVSolicitada;
  TZOZuPIXCobVGerada CobVGerada;
  TZOZuPIXCobVRevisada CobVRevisada;
  TZOZuPIXCobVCompleta CobVCompleta;

  bool CriarCobranca(std::string TxId);
  bool RevisarCobranca(std::string TxId);
  bool ConsultarCobranca(std::string TxId, int Revisao = 0);
  bool ConsultarCobrancas(TDateTime aInicio, TDateTime aFim, std::string aCpfCnpj = {},
                          bool aLocationPresente = false,
                          TZOZuPIXStatusCobranca aStatus = TZOZuPIXStatusCobranca::stcNENHUM, int aPagAtual = 0,
                          int aItensPorPagina = 100);
};

}  // namespace norvex
