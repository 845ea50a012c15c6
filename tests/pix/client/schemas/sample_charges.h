/*
 * Holds one fixed JSON response, shared by tests that need to parse a full charge with many nested
 * records. It covers the extra-info list, calendar, debtor, location, revision and status, and
 * gives the two payments different shapes, so one string exercises most record readers.
 */
#pragma once
// A complete immediate charge as a PSP answers it: two Pix, one with a refund.
namespace norvex::testdata {

// Being inline constexpr, every test that includes this header shares one definition. Times mix Z
// and -03:00 offsets, and the second payment has an empty infoPagador and a componentesValor
// block, so a round trip checks zone handling and empty fields together.
inline constexpr const char* kCobCompleta =
    R"({"chave":"123e4567-e12b-12d1-a456-426655440000","solicitacaoPagador":"Informe o pedido",)"
    R"("infoAdicionais":[{"nome":"Campo 1","valor":"Informação 1"},{"nome":"Campo 2","valor":"Informação 2"}],)"
    R"("pixCopiaECola":"00020101021226830014BR.GOV.BCB.PIX2561qrcodespix.example.com/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca255204000053039865406123.455802BR5905Teste6008BRASILIA62070503***63041D3D",)"
    R"("calendario":{"criacao":"2020-09-09T20:15:00.358-03:00","expiracao":3600},)"
    R"("devedor":{"cnpj":"12345678000195","nome":"Empresa de Serviços SA"},)"
    R"("loc":{"id":789,"tipoCob":"cob","criacao":"2020-09-09T20:15:00.358Z","location":"pix.example.com/qr/v2/9d36b84f"},)"
    R"("valor":{"original":"123.45"},"txid":"7978c0c97ea847e78e8849634473c1f1","revisao":1,)"
    R"("location":"pix.example.com/qr/v2/9d36b84f","status":"CONCLUIDA",)"
    R"("pix":[{"endToEndId":"E12345678202009091221abcdef12345","txid":"7978c0c97ea847e78e8849634473c1f1",)"
    R"("valor":"100.00","chave":"123e4567-e12b-12d1-a456-426655440000","horario":"2020-09-09T20:16:00.000Z",)"
    R"("infoPagador":"0123456789","devolucoes":[{"valor":"10.00","id":"123ABC","rtrId":"D12345678202009091000abcde123456",)"
    R"("status":"DEVOLVIDO","horario":{"solicitacao":"2020-09-09T20:20:00.000Z","liquidacao":"2020-09-09T20:20:01.000Z"}}]},)"
    R"({"endToEndId":"E12345678202009091221ghijk78901234","txid":"7978c0c97ea847e78e8849634473c1f1",)"
    R"("valor":"23.45","componentesValor":{"original":{"valor":"23.45"}},)"
    R"("chave":"123e4567-e12b-12d1-a456-426655440000","horario":"2020-09-09T20:18:00.250-03:00","infoPagador":""}]})";

}  // namespace norvex::testdata
