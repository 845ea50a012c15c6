// Argument and record checks of the endpoint operations: they raise before
// anything is sent (the PSP points at an address nothing listens on).
#include <gtest/gtest.h>

#include <functional>

#include "pix/client/core/endpoints.h"
#include "pix/client/core/psp.h"
#include "platform/time/datetime.h"

namespace norvex {
namespace {

// Points the PSP at a loopback port and replaces transmission with a counter that always fails,
// returning code 0 and an empty answer, so any request that got through shows up in envios.
class NowherePSP : public TZOZuPSP {
 public:
  int envios = 0;
  std::string ObterURLAmbiente(TZOZuPixCDAmbiente) override { return "https://127.0.0.1:1"; }
  bool TransmitirHttp(const std::string&, const std::string&, int& code, std::string& resposta) override {
    ++envios;
    code = 0;
    resposta.clear();
    return false;
  }
};

// A null message accepts any EZOZuPixException text; only the raise itself and the absence of a
// send are checked.
struct CheckCase {
  const char* name;
  std::function<void(TZOZuPSP&)> call;
  const char* message;
};

TEST(EndpointChecks, MissingArgumentsAndEmptyRecordsRaiseBeforeSending) {
  const CheckCase cases[] = {
      {"ConsultarPix", [](TZOZuPSP& p) { p.epPix().ConsultarPix("  "); }, "Parâmetros e2eid inválido ou não informado"},
      {"ConsultarPix bacen", [](TZOZuPSP& p) { p.epPix().ConsultarPix("E123"); }, nullptr},
      {"SolicitarDevolucaoPix id", [](TZOZuPSP& p) { p.epPix().SolicitarDevolucaoPix("E1", " "); },
       "Parâmetros idDevolucao inválido ou não informado"},
      {"SolicitarDevolucaoPix body", [](TZOZuPSP& p) { p.epPix().SolicitarDevolucaoPix("E1", "D1"); },
       "Objeto DevolucaoSolicitada não preenchido"},
      {"ConsultarDevolucaoPix", [](TZOZuPSP& p) { p.epPix().ConsultarDevolucaoPix("", "D1"); },
       "Parâmetros e2eid inválido ou não informado"},
      {"CriarCobrancaImediata", [](TZOZuPSP& p) { p.epCob().CriarCobrancaImediata(""); },
       "Objeto CobSolicitada não preenchido"},
      {"RevisarCobrancaImediata", [](TZOZuPSP& p) { p.epCob().RevisarCobrancaImediata(" "); },
       "Parâmetros txid inválido ou não informado"},
      {"ConsultarCobrancaImediata", [](TZOZuPSP& p) { p.epCob().ConsultarCobrancaImediata(""); },
       "Parâmetros txid inválido ou não informado"},
      {"CriarCobranca cobv", [](TZOZuPSP& p) { p.epCobV().CriarCobranca(""); },
       "Parâmetros txid inválido ou não informado"},
      {"RevisarCobranca cobv", [](TZOZuPSP& p) { p.epCobV().RevisarCobranca("TX1"); },
       "Objeto CobVRevisada não preenchido"},
  };
  // A fresh TZOZuPixCD and PSP for each case keep envios at zero and carry nothing over from
  // earlier cases.
  for (const auto& c : cases) {
    TZOZuPixCD cd;
    NowherePSP psp;
    psp.SetZOZuPixCD(&cd);
    try {
      c.call(psp);
      // This line is reached only when the call returned normally.
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const EZOZuPixException& e) {
      if (c.message) {
        EXPECT_STREQ(e.what(), c.message) << c.name;
      }
    }
    EXPECT_EQ(psp.envios, 0) << c.name;
  }
}

TEST(EndpointChecks, InvalidDocumentRaisesAfterPreparing) {
  TZOZuPixCD cd;
  NowherePSP psp;
  psp.SetZOZuPixCD(&cd);
  EXPECT_THROW(psp.epPix().ConsultarPixRecebidos(Now() - 1, Now(), "", "111.111.111-12"), EZOZuPixException);
  // The document check comes after authentication but still before any send.
  EXPECT_TRUE(psp.Autenticado());  // authentication ran first
  EXPECT_EQ(psp.envios, 0);
}

TEST(EndpointChecks, RequestRecordsAreEmptiedByEveryCall) {
  TZOZuPixCD cd;
  NowherePSP psp;
  psp.SetZOZuPixCD(&cd);
  psp.epCob().CobSolicitada.valor.original = Currency::FromDouble(10);
  // With the record filled, the checks pass and one send is made; it fails, so the call returns
  // false.
  EXPECT_FALSE(psp.epCob().CriarCobrancaImediata(""));
  // The request record is emptied even though the send failed, so repeating the call without
  // refilling it raises the "not filled" check.
  EXPECT_TRUE(psp.epCob().CobSolicitada.IsEmpty());
  EXPECT_EQ(psp.envios, 1);
  EXPECT_THROW(psp.epCob().CriarCobrancaImediata(""), EZOZuPixException);
}

// Constructing an endpoint with a null PSP raises.
TEST(EndpointChecks, EndpointNeedsAPSP) { EXPECT_THROW(TZOZuPixEndPointCob(nullptr), EZOZuPixException); }

}  // namespace
}  // namespace norvex
