// The driver's answers to the library's data requests (PWRET_MOREDATA):
// menus, typed fields, card reading, PIN pad commands and QR codes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/log/secret_mask.h"
#include "tef/client/pgweb_api.h"
#include "tef/client/pgweb_api_detail.h"
#include "tef/client/pgweb_nomes.h"
#include "tef/client/tef_texto.h"

namespace norvex::tef {

using namespace pgweb;

namespace {

// A text of the record, read within its array: a full one has no terminator.
template <std::size_t N>
std::string Texto(const char (&campo)[N]) {
  // Trimmed, so blanks that pad the fixed arrays never reach the application or the exact match of
  // menu values in RespostaAutomatica.
  return Trim(DaBiblioteca(campo, N));
}

// Uint32 has 8 bytes on 64-bit Linux; the field definition keeps 32 bits.
std::uint32_t Limite(Uint32 valor) {
  // Saturates instead of wrapping: 5000000000 becomes 4294967295, where a narrowing cast alone
  // would give 705032704. Where Uint32 is already 32 bits, min changes nothing.
  return static_cast<std::uint32_t>(std::min<Uint32>(valor, UINT32_MAX));
}

// Builds the definition handed to OnObtemCampo from a library request. One-byte flags count as
// true only when exactly 1, numeric limits go through Limite, and out-of-range codes are clamped.
TZOZuTEFPGWebAPIDefinicaoCampo DefinicaoDoRegistro(const PW_GetData& r) {
  TZOZuTEFPGWebAPIDefinicaoCampo d;
  d.Identificador = r.wIdentificador;
  d.Titulo = Texto(r.szPrompt);
  d.MascaraDeCaptura = Texto(r.szMascaraDeCaptura);
  // Entry types above 7 are clamped to 7; for example, 9 gives PWTYP_AlfaNumEsp.
  d.TiposEntradaPermitidos = std::min<std::uint8_t>(r.bTiposEntradaPermitidos, 7);
  d.TamanhoMinimo = r.bTamanhoMinimo;
  d.TamanhoMaximo = r.bTamanhoMaximo;
  d.ValorMinimo = Limite(r.ulValorMinimo);
  d.ValorMaximo = Limite(r.ulValorMaximo);
  d.OcultarDadosDigitados = r.bOcultarDadosDigitados == 1;
  // An unknown validation such as 9 becomes PWVAL_Nenhuma. This also keeps the library from
  // setting the driver's own codes 100 and 101.
  d.ValidacaoDado = r.bValidacaoDado > PWVAL_DuplaDigitacao ? PWVAL_Nenhuma : r.bValidacaoDado;
  d.AceitaNulo = r.bAceitaNulo == 1;
  d.ValorInicial = Texto(r.szValorInicial);
  d.bTeclasDeAtalho = r.bTeclasDeAtalho == 1;
  d.MsgValidacao = Texto(r.szMsgValidacao);
  d.MsgConfirmacao = Texto(r.szMsgConfirmacao);
  d.MsgDadoMaior = Texto(r.szMsgDadoMaior);
  d.MsgDadoMenor = Texto(r.szMsgDadoMenor);
  d.TipoEntradaCodigoBarras = r.bTipoEntradaCodigoBarras;
  d.OmiteMsgAlerta = r.bOmiteMsgAlerta == 1;
  // Manager and technical user items are always password fields: hidden, accepting any character,
  // and given a default title when the library sends no prompt. The validation code marks which
  // password is being asked for.
  if (r.wIdentificador == PWINFO_AUTHMNGTUSER || r.wIdentificador == PWINFO_AUTHTECHUSER) {
    const bool gerente = r.wIdentificador == PWINFO_AUTHMNGTUSER;
    d.ValidacaoDado = gerente ? kValidacaoSenhaGerente : kValidacaoSenhaTecnica;
    d.TiposEntradaPermitidos = PWTYP_AlfaNumEsp;
    d.OcultarDadosDigitados = true;
    if (d.Titulo.empty()) {
      d.Titulo = gerente ? "INFORME A SENHA DO GERENTE" : "INFORME A SENHA TÉCNICA";
    }
  }
  return d;
}

// Decides whether ObterCampo masks the typed answer in the log; any one of the four conditions is
// enough.
bool Sigiloso(const TZOZuTEFPGWebAPIDefinicaoCampo& d) {
  return d.OcultarDadosDigitados || d.ValidacaoDado == kValidacaoSenhaGerente ||
         d.ValidacaoDado == kValidacaoSenhaTecnica || ItemSecreto(d.Identificador);
}

// Caps the library's option count so that loops over vszTextoMenu and vszValorMenu stay within
// kMaxOpcoesMenu entries.
std::size_t OpcoesMenu(const PW_GetData& r) {
  return std::min<std::size_t>(r.bNumOpcoesMenu, kMaxOpcoesMenu);
}

}  // namespace

// Logs every field of one request record; menu entries are limited by OpcoesMenu, and indice is
// the record's position in the batch.
void TZOZuTEFPGWebAPI::LogarRegistro(const PW_GetData& r, int indice) {
  const auto campo = [this](const char* nome, const std::string& valor) {
    GravarLog(std::string("  ") + nome + ": " + valor, true);
  };
  const auto numero = [&](const char* nome, std::uint64_t valor) {
    campo(nome, std::to_string(valor));
  };
  GravarLog(" PW_GetData: " + std::to_string(indice));
  campo("wIdentificador", NomePWINFO(r.wIdentificador));
  campo("bTipoDeDado", NomePWDAT(r.bTipoDeDado));
  campo("szPrompt", Texto(r.szPrompt));
  numero("bNumOpcoesMenu", r.bNumOpcoesMenu);
  campo("szMascaraDeCaptura", Texto(r.szMascaraDeCaptura));
  campo("bTiposEntradaPermitidos", NomePWTYP(r.bTiposEntradaPermitidos));
  numero("bTamanhoMinimo", r.bTamanhoMinimo);
  numero("bTamanhoMaximo", r.bTamanhoMaximo);
  numero("ulValorMinimo", r.ulValorMinimo);
  numero("ulValorMaximo", r.ulValorMaximo);
  numero("bOcultarDadosDigitados", r.bOcultarDadosDigitados);
  campo("bValidacaoDado", NomePWVAL(r.bValidacaoDado));
  numero("bAceitaNulo", r.bAceitaNulo);
  campo("szValorInicial", Texto(r.szValorInicial));
  numero("bTeclasDeAtalho", r.bTeclasDeAtalho);
  campo("szMsgValidacao", Texto(r.szMsgValidacao));
  campo("szMsgConfirmacao", Texto(r.szMsgConfirmacao));
  campo("szMsgDadoMaior", Texto(r.szMsgDadoMaior));
  campo("szMsgDadoMenor", Texto(r.szMsgDadoMenor));
  numero("bCapturarDataVencCartao", r.bCapturarDataVencCartao);
  numero("ulTipoEntradaCartao", r.ulTipoEntradaCartao);
  numero("bItemInicial", r.bItemInicial);
  numero("bNumeroCapturas", r.bNumeroCapturas);
  campo("szMsgPrevia", Texto(r.szMsgPrevia));
  numero("bTipoEntradaCodigoBarras", r.bTipoEntradaCodigoBarras);
  numero("bOmiteMsgAlerta", r.bOmiteMsgAlerta);
  numero("bIniciaPelaEsquerda", r.bIniciaPelaEsquerda);
  numero("bNotificarCancelamento", r.bNotificarCancelamento);
  numero("bAlinhaPelaDireita", r.bAlinhaPelaDireita);
  for (std::size_t n = 0; n < OpcoesMenu(r); ++n) {
    GravarLog("  vszTextoMenu_" + std::to_string(n) + ": " + Texto(r.vszTextoMenu[n]), true);
    GravarLog("  vszValorMenu_" + std::to_string(n) + ": " + Texto(r.vszValorMenu[n]), true);
  }
}

// Answers a batch of records in order and stops at the first one that does not end with PWRET_OK,
// returning that code. Records settled by RespostaAutomatica skip the preliminary message and the
// user entirely.
std::int16_t TZOZuTEFPGWebAPI::ObterDados(PW_GetData* registros, int quantidade) {
  GravarLog("TZOZuTEFPGWebAPI.ObterDados( " + std::to_string(quantidade) + " )");
  std::int16_t ret = PWRET_OK;
  for (int i = 0; i < quantidade && ret == PWRET_OK; ++i) {
    const PW_GetData& registro = registros[i];
    LogarRegistro(registro, i);
    if (RespostaAutomatica(registro)) continue;
    const std::string previa = Texto(registro.szMsgPrevia);
    if (!previa.empty()) ExibirMensagem(previa, TZOZuTEFPGWebAPITerminalMensagem::tmOperador, 5000);
    // A capture count of 0 still means one capture. A count of 3 gives up to three calls to
    // TratarRegistro, fewer if one of them fails.
    const int vezes = std::max<int>(registro.bNumeroCapturas, 1);
    for (int n = 0; n < vezes && ret == PWRET_OK; ++n) {
      // The record's position is passed on because PIN pad commands take it as the index of the
      // capture.
      ret = TratarRegistro(registro, static_cast<std::uint16_t>(i));
    }
  }
  return ret;
}

// Returns true when the value comes from configuration instead of the user. A ParametrosAdicionais
// line keyed by the item number takes precedence, then the driver's own settings; an empty value
// leaves the request to the user.
bool TZOZuTEFPGWebAPI::RespostaAutomatica(const PW_GetData& r) {
  if (r.bTipoDeDado != PWDAT_MENU && r.bTipoDeDado != PWDAT_TYPED &&
      r.bTipoDeDado != PWDAT_USERAUTH) {
    return false;
  }
  std::string valor;
  const int linha = ParametrosAdicionais.IndexOfName(std::to_string(r.wIdentificador));
  if (linha >= 0) {
    const std::string& texto = ParametrosAdicionais.Linha(static_cast<std::size_t>(linha));
    const auto igual = texto.find('=');
    if (igual == std::string::npos) {
      Erro(Formatar("ParametrosAdicionais: Valor %s é inválido para %s",
                    {texto, NomePWINFO(r.wIdentificador)}));
    }
    valor = texto.substr(igual + 1);
  } else {
    switch (r.wIdentificador) {
      case PWINFO_POSID: valor = pontoCaptura_; break;
      case PWINFO_DESTTCPIP:
        if (!enderecoIP_.empty()) {
          // The default port is stored back in portaTCP_, so later requests reuse it; an address A
          // becomes A:17502.
          if (portaTCP_.empty()) portaTCP_ = "17502";
          valor = enderecoIP_ + ":" + portaTCP_;
        }
        break;
      case PWINFO_MERCHCNPJCPF: valor = SoNumeros(cnpjEstabelecimento_); break;
      case PWINFO_MERCHNAMEPDC: valor = nomeEstabelecimento_; break;
      // A negative PortaPinPad means no PIN pad: -1 answers USINGPINPAD with 0 and PPCOMMPORT with
      // -1. Both values are never empty, so these two items are always answered automatically.
      case PWINFO_USINGPINPAD: valor = PortaPinPad >= 0 ? "1" : "0"; break;
      case PWINFO_PPCOMMPORT: valor = std::to_string(PortaPinPad); break;
      default: break;
    }
  }
  if (valor.empty()) return false;
  GravarLog("  ParametrosAdicionais");
  // For a menu, the configured value must exactly match one option's trimmed value; otherwise it
  // is reported through Erro.
  if (r.bTipoDeDado == PWDAT_MENU) {
    bool encontrado = false;
    for (std::size_t n = 0; n < OpcoesMenu(r) && !encontrado; ++n) {
      encontrado = Texto(r.vszValorMenu[n]) == valor;
    }
    if (!encontrado) {
      Erro(Formatar("ParametrosAdicionais: Valor %s é inválido para %s",
                    {valor, NomePWINFO(r.wIdentificador)}));
    }
  }
  AdicionarParametro(r.wIdentificador, valor);
  return true;
}

// Handles one request by its kind. Menus and typed fields go through the application callbacks,
// PIN pad kinds go through ComandoPinPad, and QR and checkout kinds wait on OnAguardaPinPad; each
// answer is stored with AdicionarParametro.
std::int16_t TZOZuTEFPGWebAPI::TratarRegistro(const PW_GetData& r, std::uint16_t indice) {
  using Op = TZOZuTEFPGWebAPIOperacaoPinPad;
  switch (r.bTipoDeDado) {
    case PWDAT_MENU: {
      const std::string titulo = Texto(r.szPrompt);
      std::vector<std::string> opcoes;
      for (std::size_t n = 0; n < OpcoesMenu(r); ++n) {
        std::string texto = Texto(r.vszTextoMenu[n]);
        // Shortcut numbering starts at 1 on screen, while the index returned in item stays
        // zero-based.
        if (r.bTeclasDeAtalho == 1) texto = std::to_string(n + 1) + " - " + texto;
        opcoes.push_back(texto);
      }
      std::int32_t item = r.bItemInicial;
      bool cancelado = false;
      GravarLog("  OnExibeMenu( " + titulo + " )");
      OnExibeMenu(titulo, opcoes, item, cancelado);
      GravarLog("    Resposta: " + std::to_string(item) + ", Cancelado: " + SimNao(cancelado));
      // item is a zero-based position among the shown options. With 3 options, a 3 or a -1 is
      // treated as a cancel, just like the cancel flag.
      if (cancelado || item < 0 || item >= static_cast<std::int32_t>(opcoes.size())) {
        return PWRET_CANCEL;
      }
      // The value sent comes from the option's value array, not its display text.
      AdicionarParametro(r.wIdentificador, Texto(r.vszValorMenu[item]));
      return PWRET_OK;
    }
    case PWDAT_TYPED:
    case PWDAT_USERAUTH: {
      auto resposta = ObterCampo(DefinicaoDoRegistro(r));
      if (!resposta) return PWRET_CANCEL;
      // Typed CNPJ/CPF answers are reduced to digits, the same as the configured value.
      if (r.wIdentificador == PWINFO_MERCHCNPJCPF) *resposta = SoNumeros(*resposta);
      AdicionarParametro(r.wIdentificador, *resposta);
      return PWRET_OK;
    }
    case PWDAT_CARDINF: return CapturarCartao(r, indice);
    case PWDAT_BARCODE: {
      auto resposta = ObterCampo(DefinicaoDoRegistro(r));
      if (!resposta) return PWRET_CANCEL;
      AdicionarParametro(PWINFO_BARCODE, *resposta);
      AdicionarParametro(PWINFO_BARCODENTMODE, std::to_string(r.bTipoEntradaCodigoBarras));
      return PWRET_OK;
    }
    case PWDAT_PPENTRY: return ComandoPinPad(Op::ppGetData, indice);
    case PWDAT_PPENCPIN: return ComandoPinPad(Op::ppGetPIN, indice);
    case PWDAT_CARDOFF: return ComandoPinPad(Op::ppGoOnChip, indice);
    case PWDAT_CARDONL: return ComandoPinPad(Op::ppFinishChip, indice);
    case PWDAT_PPCONF: return ComandoPinPad(Op::ppConfirmData, indice);
    case PWDAT_PPGENCMD: return ComandoPinPad(Op::ppGenericCMD, indice);
    case PWDAT_PPDATAPOSCNF: return ComandoPinPad(Op::ppDataConfirmation, indice);
    case PWDAT_TSTKEY: return ComandoPinPad(Op::ppTestKey, indice);
    case PWDAT_PPREMCRD:
      // The removal message is shown once after a PIN pad command has set pinPadUsado_. The flag
      // is then cleared, so the next removal request does not repeat the message.
      if (pinPadUsado_) {
        ExibirMensagem("REMOVER O CARTAO", TZOZuTEFPGWebAPITerminalMensagem::tmTodas, -1);
        pinPadUsado_ = false;
      }
      return ComandoPinPad(Op::ppRemoveCard, indice);
    case PWDAT_DSPQRCODE: {
      const std::string qr = ObterInfo(PWINFO_AUTHPOSQRCODE);
      // Comparing with ultimoQRCode_ keeps a repeated request for the same code from drawing it
      // again; in either case the checkout wait follows.
      if (qr != ultimoQRCode_) {
        ultimoQRCode_ = qr;
        qrCodeExibido_ = true;
        ExibirQRCode(qr);
      }
      return AguardarCheckout(r);
    }
    case PWDAT_DSPCHECKOUT: return AguardarCheckout(r);
    // Kind 0 asks for nothing and is accepted as answered.
    case 0: return PWRET_OK;
    default:
      Erro(Formatar("Não sei tratar Tipo de Dado: %d", {std::to_string(r.bTipoDeDado)}));
  }
}

// Shows the prompt to the customer and lets the application cancel once. A cancel aborts the PIN
// pad and returns PWRET_CANCEL; otherwise the item is answered with an empty value.
std::int16_t TZOZuTEFPGWebAPI::AguardarCheckout(const PW_GetData& r) {
  ExibirMensagem(Texto(r.szPrompt), TZOZuTEFPGWebAPITerminalMensagem::tmCliente, -1);
  bool cancelar = false;
  GravarLog("  OnAguardaPinPad( " + std::string(NomeEnum(TZOZuTEFPGWebAPIOperacaoPinPad::ppLerQRCode)) + " )");
  OnAguardaPinPad(TZOZuTEFPGWebAPIOperacaoPinPad::ppLerQRCode, cancelar);
  GravarLog("    Cancelado: " + SimNao(cancelar));
  if (cancelar) return AbortarTransacao();
  AdicionarParametro(r.wIdentificador, "");
  return PWRET_OK;
}

// Card entry mode 1 means typing only. Otherwise the PIN pad reads the card, and typing follows a
// PWRET_FALLBACK, or a cancel when the mode is not 2 and
// PerguntarCartaoDigitadoAposCancelarLeitura is set.
std::int16_t TZOZuTEFPGWebAPI::CapturarCartao(const PW_GetData& r, std::uint16_t indice) {
  const auto digitar = [&]() -> std::int16_t {
    TZOZuTEFPGWebAPIDefinicaoCampo definicao = DefinicaoDoRegistro(r);
    definicao.Identificador = PWINFO_CARDFULLPAN;
    // A read-only definition would not let the number be typed, so it is opened to digits.
    if (definicao.TiposEntradaPermitidos == PWTYP_ReadOnly) {
      definicao.TiposEntradaPermitidos = PWTYP_Numerico;
    }
    auto numero = ObterCampo(definicao);
    if (!numero) return PWRET_CANCEL;
    AdicionarParametro(PWINFO_CARDFULLPAN, *numero);
    // The expiry date is asked for only when the record's flag is 0, as MM/YY in the mask @@/@@
    // with PWVAL_MMAA validation.
    if (r.bCapturarDataVencCartao == 0) {
      TZOZuTEFPGWebAPIDefinicaoCampo vencimento;
      vencimento.Identificador = PWINFO_CARDEXPDATE;
      vencimento.Titulo = "VENCIMENTO CARTAO";
      vencimento.MascaraDeCaptura = "@@/@@";
      vencimento.TiposEntradaPermitidos = PWTYP_Numerico;
      vencimento.ValidacaoDado = PWVAL_MMAA;
      auto data = ObterCampo(vencimento);
      if (!data) return PWRET_CANCEL;
      AdicionarParametro(PWINFO_CARDEXPDATE, *data);
    }
    return PWRET_OK;
  };
  if (r.ulTipoEntradaCartao == 1) return digitar();
  const std::int16_t ret = ComandoPinPad(TZOZuTEFPGWebAPIOperacaoPinPad::ppGetCard, indice);
  const bool digitarAgora =
      ret == PWRET_FALLBACK || (r.ulTipoEntradaCartao != 2 &&
                                PerguntarCartaoDigitadoAposCancelarLeitura && ret == PWRET_CANCEL);
  return digitarAgora ? digitar() : ret;
}

// Asks the application until it marks the answer valid or cancelled, or until the driver's own
// check passes. An error is shown to the operator unless OmiteMsgAlerta is set, and then the field
// is asked again.
std::optional<std::string> TZOZuTEFPGWebAPI::ObterCampo(const TZOZuTEFPGWebAPIDefinicaoCampo& origem) {
  TZOZuTEFPGWebAPIDefinicaoCampo definicao = origem;
  const bool sigiloso = Sigiloso(definicao);
  std::string resposta = definicao.ValorInicial;
  std::optional<std::string> primeira;  // double typing
  bool cancelado = false;
  while (true) {
    bool validado = false;
    cancelado = false;
    GravarLog("  OnObtemCampo");
    OnObtemCampo(definicao, resposta, validado, cancelado);
    GravarLog("    Resposta: " + (sigiloso ? MaskSecret(resposta) : resposta) +
              ", Valido: " + SimNao(validado) + ", Cancelado: " + SimNao(cancelado));
    if (validado || cancelado) break;
    // Trimming happens only when the driver validates; an answer the callback marks valid is
    // returned exactly as typed.
    resposta = Trim(resposta);
    std::string erro;
    // The first typing is kept, and the title switches to MsgConfirmacao. Typing 1234 then 1243
    // shows the mismatch message and restarts from the original title; typing 1234 then 1234
    // returns 1234.
    if (definicao.ValidacaoDado == PWVAL_DuplaDigitacao) {
      if (!primeira) {
        primeira = resposta;
        definicao.Titulo = definicao.MsgConfirmacao;
        resposta = definicao.ValorInicial;
        continue;
      }
      if (resposta != *primeira) {
        erro = definicao.MsgValidacao.empty() ? std::string("Os valores digitados não conferem")
                                              : definicao.MsgValidacao;
        // Start over: both typings are asked again.
        primeira.reset();
        definicao.Titulo = origem.Titulo;
        resposta = definicao.ValorInicial;
      }
    } else {
      erro = ValidarRespostaCampo(resposta, definicao);
    }
    if (erro.empty()) break;
    if (!definicao.OmiteMsgAlerta) {
      ExibirMensagem(erro, TZOZuTEFPGWebAPITerminalMensagem::tmOperador, 5000);
    }
  }
  if (cancelado) return std::nullopt;
  return resposta;
}

std::int16_t TZOZuTEFPGWebAPI::ComandoPinPad(TZOZuTEFPGWebAPIOperacaoPinPad operacao,
                                            std::uint16_t indice) {
  using Op = TZOZuTEFPGWebAPIOperacaoPinPad;
  const Funcoes& f = Biblioteca();
  // Set before the call so that a later PWDAT_PPREMCRD request shows the card removal message.
  pinPadUsado_ = true;
  FnPW_iPPIndice* comIndice = nullptr;
  const char* nome = "";
  switch (operacao) {
    case Op::ppGetCard: comIndice = f.PW_iPPGetCard; nome = "PW_iPPGetCard"; break;
    case Op::ppGetPIN: comIndice = f.PW_iPPGetPIN; nome = "PW_iPPGetPIN"; break;
    case Op::ppGetData: comIndice = f.PW_iPPGetData; nome = "PW_iPPGetData"; break;
    case Op::ppGoOnChip: comIndice = f.PW_iPPGoOnChip; nome = "PW_iPPGoOnChip"; break;
    case Op::ppFinishChip: comIndice = f.PW_iPPFinishChip; nome = "PW_iPPFinishChip"; break;
    case Op::ppConfirmData: comIndice = f.PW_iPPConfirmData; nome = "PW_iPPConfirmData"; break;
    case Op::ppGenericCMD: comIndice = f.PW_iPPGenericCMD; nome = "PW_iPPGenericCMD"; break;
    case Op::ppDataConfirmation:
      comIndice = f.PW_iPPDataConfirmation;
      nome = "PW_iPPDataConfirmation";
      break;
    case Op::ppTestKey: comIndice = f.PW_iPPTestKey; nome = "PW_iPPTestKey"; break;
    case Op::ppRemoveCard: break;
    default: Erro(kMsgNoMandatory);
  }
  std::int16_t ret = PWRET_CANCEL;
  // Removal takes no index. When the operation's function pointer is null, nothing is called and
  // ret keeps PWRET_CANCEL.
  if (operacao == Op::ppRemoveCard) {
    GravarLog("PW_iPPRemoveCard");
    ret = NaBiblioteca([&] { return f.PW_iPPRemoveCard(); });
  } else if (comIndice != nullptr) {
    GravarLog(std::string(nome) + "( " + std::to_string(indice) + " )");
    ret = NaBiblioteca([&] { return comIndice(indice); });
  } else {
    GravarLog(std::string("     Função não requerida: ") + nome + " não encontrada");
  }
  GravarLog("  " + NomePWRET(ret));
  // PWRET_INVPARAM here means the index does not belong to a request of this kind.
  if (ret == PWRET_INVPARAM) {
    Erro("O valor de uiIndex informado não corresponde a uma captura de dados deste tipo.");
  }
  if (ret == PWRET_DLLNOTINIT) Erro(kMsgDllNotInit);
  if (ret != PWRET_OK) ErroRetorno(ret);
  // The command's final result is whatever the event loop returns.
  return LoopEventosPinPad(operacao);
}

// Polls the library until a final code (OK, CANCEL, TIMEOUT or FALLBACK) arrives and returns it.
// Between polls the application may cancel through OnAguardaPinPad, which aborts the PIN pad and
// yields PWRET_CANCEL.
std::int16_t TZOZuTEFPGWebAPI::LoopEventosPinPad(TZOZuTEFPGWebAPIOperacaoPinPad operacao) {
  const Funcoes& f = Biblioteca();
  // The byte beyond what the library may write stays zero. The buffer is cleared before each poll
  // so that a shorter message does not keep the tail of an earlier one.
  std::vector<char> buffer(kTamBufferPinPad + 1, '\0');
  bool cancelar = false;
  while (!cancelar) {
    std::fill(buffer.begin(), buffer.end(), '\0');
    GravarLog("PW_iPPEventLoop");
    const std::int16_t ret =
        NaBiblioteca([&] { return f.PW_iPPEventLoop(buffer.data(), kTamBufferPinPad); });
    GravarLog("  " + NomePWRET(ret));
    switch (ret) {
      case PWRET_OK:
      case PWRET_CANCEL:
      case PWRET_TIMEOUT:
      case PWRET_FALLBACK: return ret;
      case PWRET_DISPLAY:
        ExibirMensagem(DaBiblioteca(buffer.data(), kTamBufferPinPad),
                       TZOZuTEFPGWebAPITerminalMensagem::tmTodas, -1);
        break;
      // No event yet, so the loop waits 300 ms before the next poll.
      case PWRET_NOTHING: std::this_thread::sleep_for(std::chrono::milliseconds(300)); break;
      case PWRET_INVCALL: Erro("Não há captura de dados no PIN-pad em curso.");
      case PWRET_DLLNOTINIT: Erro(kMsgDllNotInit);
      case PWRET_PPCOMERR: Erro(kMsgPPComErr);
      default: ErroRetorno(ret);
    }
    GravarLog("  OnAguardaPinPad( " + std::string(NomeEnum(operacao)) + " )");
    OnAguardaPinPad(operacao, cancelar);
    GravarLog("    Cancelado: " + SimNao(cancelar));
  }
  return AbortarTransacao();
}

// After a successful abort, returns PWRET_CANCEL so callers can pass it straight up through
// ObterDados.
std::int16_t TZOZuTEFPGWebAPI::AbortarTransacao() {
  const Funcoes& f = Biblioteca();
  GravarLog("PW_iPPAbort");
  const std::int16_t ret = NaBiblioteca([&] { return f.PW_iPPAbort(); });
  GravarLog("  " + NomePWRET(ret));
  if (ret == PWRET_DLLNOTINIT) Erro(kMsgDllNotInit);
  if (ret == PWRET_PPCOMERR) Erro(kMsgPPComErr);
  if (ret != PWRET_OK) ErroRetorno(ret);
  return PWRET_CANCEL;
}

}  // namespace norvex::tef
