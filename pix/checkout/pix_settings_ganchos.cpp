/*
 * Rewrites a Banco do Brasil Pix response in place. The body is parsed, the payer's document and
 * name are appended to infoPagador of each Pix, and the document is serialised back into the same
 * string the adapter then reads.
 */
#include "pix/checkout/pix_settings_ganchos.h"

#include "platform/json/json.h"

namespace norvex::pix {
namespace {

void AcrescentarPagador(json::ObjectRef pix) {
  const json::ObjectView leitura = pix.View();
  if (!leitura.IsObject("pagador")) return;
  const json::ObjectView pagador = leitura.GetObject("pagador");
  // The cpf and cnpj are joined with no separator between them. For example, infoPagador "Venda
  // 12", cpf "12345678900", cnpj empty and nome "Ana" give "Venda 12 12345678900 - Ana".
  pix.AddString("infoPagador", leitura.GetString("infoPagador") + " " + pagador.GetString("cpf") +
                                   pagador.GetString("cnpj") + " - " + pagador.GetString("nome"));
}

}  // namespace

void RespostaHttpBancoDoBrasil(const std::string& AURL, const std::string& AMethod, const std::vector<std::string>&,
                               int& AResultCode, std::string& RespostaHttp) {
  if (AMethod != "GET" || AResultCode != 200 || AURL.find("/pix") == std::string::npos) return;
  try {
    json::Document doc = json::Document::Parse(RespostaHttp);
    json::ObjectRef raiz = doc.Root();
    // A list response carries its Pix under a non-empty "pix" array. Otherwise the root object
    // itself is treated as one Pix.
    if (raiz.View().GetArray("pix").Size() > 0) {
      json::ArrayRef lista = raiz.ArrayAt("pix");
      for (std::size_t i = 0; i < lista.Size(); ++i)
        if (auto pix = lista.ObjectAt(i)) AcrescentarPagador(*pix);
    } else {
      AcrescentarPagador(raiz);
    }
    // This line is reached only when parsing succeeded, so a body that throws keeps its original
    // text.
    RespostaHttp = doc.Dump();
  } catch (const json::JsonError&) {
    // Not a JSON object: the adapter reads it as it came.
  }
}

}  // namespace norvex::pix
