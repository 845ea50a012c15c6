/*
 * Implements the receiver's normalising setters, the two-way link between a TZOZuPixCD and its
 * PSP, the log, and BR Code generation. SetPSP, PSPDestruido and the destructor keep fPSP and the
 * PSP's fPixCD pointing at each other or cleared. Each generator logs its call and checks its
 * input. It joins every problem into one CR LF separated message, which RegistrarEDisparar logs
 * and throws. Otherwise it fills a fresh QR object and logs the resulting string.
 */
#include "pix/client/core/pix_cd.h"

#include "pix/client/brcode/accent_cleanup.h"
#include "pix/client/brcode/pix_qrcode.h"
#include "pix/client/core/pix_exceptions.h"
#include "pix/client/core/psp.h"
#include "pix/client/schemas/pix_helpers.h"
#include "pix/client/schemas/pix_text.h"
#include "platform/time/format_settings.h"
#include "platform/validators/validators.h"

namespace norvex {
namespace {

std::string PlainAmount(Currency value) {
  // Forces '.' as decimal separator so logged amounts do not follow FormatSettings defaults.
  FormatSettings fs;
  fs.DecimalSeparator = '.';
  return CurrencyToStr(value, fs);
}

}  // namespace

const char* AmbienteName(TZOZuPixCDAmbiente ambiente) {
  switch (ambiente) {
    case TZOZuPixCDAmbiente::ambProducao:
      return "ambProducao";
    case TZOZuPixCDAmbiente::ambPreProducao:
      return "ambPreProducao";
    case TZOZuPixCDAmbiente::ambTeste:
      break;
  }
  // ambTeste and any value outside the listed cases both give "ambTeste".
  return "ambTeste";
}

void TZOZuPixRecebedor::SetNome(std::string_view value) {
  // The cut to 25 characters comes before accents are removed.
  fNome = RemoverAcentosBRCode(pixtext::CutChars(pixtext::TrimView(value), 25));
}

void TZOZuPixRecebedor::SetCidade(std::string_view value) {
  fCidade = RemoverAcentosBRCode(pixtext::CutChars(pixtext::TrimView(value), 15));
}

void TZOZuPixRecebedor::SetUF(std::string_view value) {
  const std::string uf = pixtext::Trim(value);
  // An empty code is stored unchecked; on a bad code the throw comes first, so fUF keeps its old
  // value.
  if (!uf.empty()) {
    const std::string problem = ValidarUF(uf);
    if (!problem.empty()) throw EZOZuPixException(problem);
  }
  fUF = uf;
}

void TZOZuPixRecebedor::SetCEP(std::string_view value) { fCEP = pixtext::OnlyDigits(value); }

void TZOZuPixRecebedor::SetCodCategoriaComerciante(int value) {
  // 0 means no code; 99 and 10000 throw, 100 and 9999 are kept.
  if (value != 0 && (value < 100 || value > 9999)) throw EZOZuPixException("MCC fora da Faixa, 0100-9999");
  fCodCategoriaComerciante = value;
}

void TZOZuPixRecebedor::Clear() { *this = {}; }

TZOZuPixCD::TZOZuPixCD(std::string name) : Name(std::move(name)) {}

TZOZuPixCD::~TZOZuPixCD() {
  // Cleared only when the PSP still points here, so a PSP already linked to another client is left
  // alone.
  if (fPSP && fPSP->fPixCD == this) fPSP->fPixCD = nullptr;
}

void TZOZuPixCD::SetArqLOG(std::string value) {
  fArqLOG = std::move(value);
  fLogFile.SetPath(fArqLOG);
}

void TZOZuPixCD::SetPSP(TZOZuPSP* value) {
  // Assigning the same PSP again logs nothing and changes nothing.
  if (value == fPSP) return;
  RegistrarLog(value ? "Atribuindo PSP: " + value->ClassName() + ", Nome: " + value->Name
                     : std::string("Atribuindo PSP: Nil"));
  TZOZuPSP* old = fPSP;
  fPSP = value;
  // Kept for the removal message, which comes from the PSP's base destructor
  // when its own class is already gone.
  fPSPClassName = value ? value->ClassName() : std::string();
  // The old PSP is unlinked before SetZOZuPixCD points the new one back at this client.
  if (old && old->fPixCD == this) old->fPixCD = nullptr;
  if (value) value->SetZOZuPixCD(this);
}

void TZOZuPixCD::PSPDestruido(TZOZuPSP* psp) {
  // Only the current PSP clears fPSP; a destroyed PSP that was already replaced is ignored.
  if (psp != fPSP) return;
  RegistrarLog("Removendo PSP: " + fPSPClassName + ", Nome: " + psp->Name);
  fPSP = nullptr;
}

void TZOZuPixCD::RegistrarLog(std::string_view ALinha) {
  bool tratado = false;
  const std::string line(ALinha);
  if (QuandoGravarLog) {
    try {
      QuandoGravarLog(line, tratado);
    } catch (...) {
      // A failing log handler must not stop the operation being logged.
    }
  }
  // Written to the file only when no handler claimed the line and a log path is set; with neither,
  // the line is dropped.
  if (!tratado && !fArqLOG.empty()) fLogFile.Append(TimestampedLine(line));
}

void TZOZuPixCD::LogException(const std::exception& e) {
  RegistrarLog(std::string(PixExceptionClassName(e)) + ": " + e.what());
}

void TZOZuPixCD::CheckReceiver(std::string& problems) const {
  if (fRecebedor.Nome().empty()) problems += "Nome do Recebedor não informado\r\n";
  if (fRecebedor.Cidade().empty()) problems += "Cidade do Recebedor não informada\r\n";
}

std::string TZOZuPixCD::GerarQRCodeEstatico(Currency Valor, std::string_view infoAdicional, std::string_view TxId) {
  // Without a PSP there is no key to use; the error is logged, then thrown.
  if (!fPSP) RegistrarEDisparar(EZOZuPixException("Componente ZOZuPSP não atribuido"));
  return GerarQRCodeEstatico(fPSP->ChavePIX(), Valor, infoAdicional, TxId);
}

std::string TZOZuPixCD::GerarQRCodeEstatico(std::string_view ChavePix, Currency Valor, std::string_view infoAdicional,
                                            std::string_view TxId) {
  RegistrarLog("GerarQRCodeEstatico( " + PlainAmount(Valor) + ", " + std::string(ChavePix) + ", " +
               std::string(infoAdicional) + ", " + std::string(TxId) + " )");
  std::string problems;
  CheckReceiver(problems);
  // Problems are gathered before throwing so one exception lists all of them.
  if (ChavePix.empty()) problems += "Chave Pix não informada\r\n";
  if (IdentificarTipoChave(ChavePix) == TZOZuPIXTipoChave::tchNenhuma) problems += "Chave Pix inválida\r\n";
  if (!problems.empty()) RegistrarEDisparar(EZOZuPixException(problems));

  TZOZuPIXQRCodeEstatico qr;
  qr.Clear();
  qr.SetMerchantName(fRecebedor.Nome());
  qr.SetMerchantCity(fRecebedor.Cidade());
  qr.SetPostalCode(fRecebedor.CEP());
  qr.SetPixKey(ChavePix);
  qr.SetTransactionAmount(Valor);
  qr.SetAdditionalInfo(infoAdicional);
  qr.SetTxId(TxId);
  std::string result = qr.AsString();
  RegistrarLog("   " + result);
  return result;
}

std::string TZOZuPixCD::GerarQRCodeDinamico(std::string_view Location, std::string_view TxID, Currency Valor) {
  std::string line = "GerarQRCodeDinamico( " + std::string(Location);
  if (!TxID.empty()) line += ", " + std::string(TxID);
  if (Valor > Currency()) line += ", " + PlainAmount(Valor);
  RegistrarLog(line + " )");
  std::string problems;
  CheckReceiver(problems);
  // Only the receiver is checked; Location and TxID reach the QR object as given.
  if (!problems.empty()) RegistrarEDisparar(EZOZuPixException(problems));

  TZOZuPIXQRCodeDinamico qr;
  qr.Clear();
  qr.SetMerchantName(fRecebedor.Nome());
  qr.SetMerchantCity(fRecebedor.Cidade());
  qr.SetPostalCode(fRecebedor.CEP());
  qr.SetURL(Location);
  if (!TxID.empty()) qr.SetTxId(TxID);
  // A zero amount leaves the amount field out of the code; the log line above shows Valor only
  // when it is positive.
  if (Valor != Currency()) qr.SetTransactionAmount(Valor);
  std::string result = qr.AsString();
  RegistrarLog("   " + result);
  return result;
}

}  // namespace norvex
