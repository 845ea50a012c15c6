// BR Code and Pix record throughput. Each group has a reference measured in
// the same run (the bare CRC, the bare JSON parse and dump) so that results
// read as ratios on any machine; items_per_second is operations per second.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "pix/client/brcode/crc16.h"
#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/schemas/cob_records.h"
#include "tests/pix/client/schemas/sample_charges.h"

namespace {

using namespace norvex;

constexpr const char* kDynamicPayload =
    "00020101021226720014br.gov.bcb.pix2550bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441"
    "5204000053039865406123.455802BR5913Fulano de Tal6008BRASILIA62190515RP12345678-2019630445C8";

void FillDynamic(TZOZuPIXQRCodeDinamico& code) {
  code.Clear();
  code.SetMerchantName("Fulano de Tal");
  code.SetMerchantCity("BRASILIA");
  code.SetURL("https://bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441");
  code.SetTransactionAmount(Currency::FromDouble(123.45));
}

void BM_Reference_CRC16(benchmark::State& state) {
  std::string payload(kDynamicPayload);
  for (auto _ : state) benchmark::DoNotOptimize(CalcularCRC16BRCode(payload));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Reference_CRC16);

void BM_BRCode_DynamicBuild(benchmark::State& state) {
  TZOZuPIXQRCodeDinamico code;
  FillDynamic(code);
  for (auto _ : state) benchmark::DoNotOptimize(code.AsString());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BRCode_DynamicBuild);

void BM_BRCode_DynamicFillAndBuild(benchmark::State& state) {
  TZOZuPIXQRCodeDinamico code;
  for (auto _ : state) {
    FillDynamic(code);
    benchmark::DoNotOptimize(code.AsString());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BRCode_DynamicFillAndBuild);

// The dynamic code a sale shows, built from nothing each time: a new code
// object, its fields, the payload. bench/run.sh measures pix-utils on the
// same code beside it (createDynamicPix(...).toBRCode()).
constexpr const char* kFreshName = "Fulano de Tal";
constexpr const char* kFreshCity = "BRASILIA";
constexpr const char* kFreshUrl = "bx.com.br/pix/8b3da2f3-9a41-40d1-a91a-bd93113bd441";

void BM_BRCode_FreshDynamicBuild(benchmark::State& state) {
  for (auto _ : state) {
    TZOZuPIXQRCodeDinamico code;
    code.SetMerchantName(kFreshName);
    code.SetMerchantCity(kFreshCity);
    code.SetURL(kFreshUrl);
    benchmark::DoNotOptimize(code.AsString());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BRCode_FreshDynamicBuild);

// Reading a dynamic code into a new code object (pix-utils: parsePix).
void BM_BRCode_FreshDynamicParse(benchmark::State& state) {
  for (auto _ : state) {
    TZOZuPIXQRCodeDinamico code;
    code.SetAsString(kDynamicPayload);
    benchmark::DoNotOptimize(code.TransactionAmount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BRCode_FreshDynamicParse);

void BM_BRCode_DynamicParse(benchmark::State& state) {
  TZOZuPIXQRCodeDinamico code;
  for (auto _ : state) {
    code.SetAsString(kDynamicPayload);
    benchmark::DoNotOptimize(code.TransactionAmount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BRCode_DynamicParse);

void BM_Reference_JsonParseDump(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(nlohmann::ordered_json::parse(testdata::kCobCompleta).dump());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Reference_JsonParseDump);

void BM_Charge_Read(benchmark::State& state) {
  TZOZuPIXCobCompleta cob;
  for (auto _ : state) {
    cob.SetAsJSON(testdata::kCobCompleta);
    benchmark::DoNotOptimize(cob.status);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Charge_Read);

void BM_Charge_Write(benchmark::State& state) {
  TZOZuPIXCobCompleta cob;
  cob.SetAsJSON(testdata::kCobCompleta);
  for (auto _ : state) benchmark::DoNotOptimize(cob.AsJSON());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Charge_Write);

// JSON text to record to JSON text: a complete charge with two Pix and a refund.
void BM_Charge_RoundTrip(benchmark::State& state) {
  TZOZuPIXCobCompleta cob;
  for (auto _ : state) {
    cob.SetAsJSON(testdata::kCobCompleta);
    benchmark::DoNotOptimize(cob.AsJSON());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Charge_RoundTrip);

}  // namespace
