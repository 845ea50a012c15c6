/*
 * Base behaviour of a TEF response. Clear resets every field, LeArquivo loads Conteudo from a file
 * and then re-derives the fields, and Assign deep-copies another response before re-deriving.
 * ProcessarTipoInterno maps the reserved 899 items onto fields. ConteudoToProperty is empty here,
 * so derived fields change only where a subclass override runs it.
 */
#include "tef/client/tef_resp.h"

#include "platform/text/text_ops.h"

namespace norvex::tef {

bool TZOZuTEFResp::TransacaoAprovada() const { return Sucesso; }

void TZOZuTEFResp::Assign(const TZOZuTEFResp& Source) {
  // Self-assignment returns at once instead of copying members onto themselves and re-deriving.
  if (&Source == this) return;
  // Copies all plain CamposResposta fields in one sliced assignment; the private members follow
  // one by one.
  static_cast<CamposResposta&>(*this) = Source;
  conteudo_ = Source.conteudo_;
  header_ = Source.header_;
  id_ = Source.id_;
  correspBancarios_ = Source.correspBancarios_;
  parcelas_ = Source.parcelas_;
  comprovante1aVia_ = Source.comprovante1aVia_;
  comprovante2aVia_ = Source.comprovante2aVia_;
  nfceSat_ = Source.nfceSat_;
  arqBackup_ = Source.arqBackup_;
  cnfEnviado_ = Source.cnfEnviado_;
  // Runs after the copy, so a subclass override may replace field values that were just copied
  // with values re-derived from the copied Conteudo.
  ConteudoToProperty();
}

void TZOZuTEFResp::ConteudoToProperty() {}

void TZOZuTEFResp::ProcessarTipoInterno(const TZOZuTEFLinha& ALinha) {
  if (ALinha.Identificacao() != 899) return;
  const TZOZuInformacao& info = ALinha.Informacao();
  switch (ALinha.Sequencia()) {
    case 1:
      // Only the field: the line it comes from is already in Conteudo.
      cnfEnviado_ = text::UpperAscii(text::Trim(info.AsString())) == "S";
      break;
    case 100:
      header_ = info.AsString();
      break;
    case 101:
      id_ = info.AsInteger();
      break;
    case 102:
      DocumentoVinculado = info.AsString();
      break;
    case 103:
      // Adds instead of assigning: 899-103 lines of 10.5 and 4.5 raise ValorTotal by 15 over what
      // it held, and nothing here resets it.
      ValorTotal += info.AsFloat();
      break;
    case 104:
      Rede = info.AsString();
      break;
    case 500:
      IdPagamento = info.AsInteger();
      break;
    case 501:
      IdRespostaFiscal = info.AsInteger();
      break;
    case 502:
      SerialPOS = info.AsString();
      break;
    case 503:
      Estabelecimento = info.AsString();
      break;
    default:
      break;
  }
}

void TZOZuTEFResp::Clear() {
  static_cast<CamposResposta&>(*this) = CamposResposta();
  conteudo_.Clear();
  header_.clear();
  id_ = 0;
  correspBancarios_.Clear();
  parcelas_.clear();
  comprovante1aVia_.clear();
  comprovante2aVia_.clear();
  nfceSat_ = TZOZuTEFRespNFCeSAT();
  arqBackup_.clear();
  cnfEnviado_ = false;
}

void TZOZuTEFResp::LeArquivo(const std::string& NomeArquivo) {
  // Clearing first means no field or list from a previous response survives the load.
  Clear();
  conteudo_.LeArquivo(NomeArquivo);
  ConteudoToProperty();
}

TZOZuInformacao TZOZuTEFResp::LeInformacao(std::int32_t Identificacao,
                                           std::int16_t Sequencia) const {
  return conteudo_.LeInformacao(Identificacao, Sequencia);
}

void TZOZuTEFResp::SetArqBackup(const std::string& value) {
  arqBackup_ = text::Trim(value);
}

void TZOZuTEFResp::SetCNFEnviado(bool value) {
  cnfEnviado_ = value;
  // Keeps the field and item 899-001 of Conteudo in step, so Conteudo reloaded through
  // ConteudoToProperty reports the same state.
  conteudo_.GravaInformacao(899, 1, value ? "S" : "N");
}

}  // namespace norvex::tef
