#pragma once
// Types of the TEF API component: its enumerations (with the name tables the
// log lines print), the field prompt handed to the operator, the terminal,
// merchant and application data blocks, and the component's exception.
#include <cstdint>
#include <string>
#include <string_view>

#include "tef/client/tef_enums.h"
#include "tef/client/tef_exceptions.h"

namespace norvex::tef {

// clang-format off
// Operation in progress.
#define NORVEX_TEF_API_METODO(X) \
  X(tefmtdNenhuma) X(tefmtdPagamento) X(tefmtdCancelamento) X(tefmtdAdministrativa)
NORVEX_TEF_ENUM(TZOZuTEFAPIMetodo, NORVEX_TEF_API_METODO)

// Backend (property Modelo).
#define NORVEX_TEF_API_TIPO(X) X(tefApiNenhum) X(tefApiPayGoWeb) X(tefApiCliSiTEF)
NORVEX_TEF_ENUM(TZOZuTEFAPITipo, NORVEX_TEF_API_TIPO)

#define NORVEX_TEF_API_EXIBICAO_QRCODE(X) \
  X(qrapiNaoSuportado) X(qrapiAuto) X(qrapiExibirPinPad) X(qrapiExibirAplicacao)
NORVEX_TEF_ENUM(TZOZuTEFAPIExibicaoQRCode, NORVEX_TEF_API_EXIBICAO_QRCODE)

// What the backend is waiting for.
#define NORVEX_TEF_API_OPERACAO_API(X) \
  X(opapiFluxoAPI) X(opapiAguardaUsuario) X(opapiPinPad) X(opapiPinPadLerCartao) \
  X(opapiPinPadDigitacao) X(opapiRemoveCartao) X(opapiLeituraQRCode)
NORVEX_TEF_ENUM(TZOZuTEFAPIOperacaoAPI, NORVEX_TEF_API_OPERACAO_API)

// Where a message goes.
#define NORVEX_TEF_API_TELA(X) X(telaTodas) X(telaOperador) X(telaCliente)
NORVEX_TEF_ENUM(TZOZuTEFAPITela, NORVEX_TEF_API_TELA)

#define NORVEX_TEF_API_TIPOS_ENTRADA(X) \
  X(tedApenasLeitura) X(tedTodos) X(tedNumerico) X(tedAlfabetico) X(tedAlfaNum)
NORVEX_TEF_ENUM(TZOZuTEFAPITiposEntrada, NORVEX_TEF_API_TIPOS_ENTRADA)

#define NORVEX_TEF_API_VALIDACAO_DADO(X) \
  X(valdNenhuma) X(valdNaoVazio) X(valdDigMod10) X(valdCPF) X(valdCNPJ) X(valdCPFouCNPJ) \
  X(valdMesAno) X(valdDiaMesAno) X(valdDuplaDigitacao) X(valdSenhaGerente) \
  X(valdSenhaLojista) X(valdSenhaTecnica)
NORVEX_TEF_ENUM(TZOZuTEFAPIValidacaoDado, NORVEX_TEF_API_VALIDACAO_DADO)

#define NORVEX_TEF_API_TIPO_BARRAS(X) X(tbQualquer) X(tbDigitado) X(tbLeitor)
NORVEX_TEF_ENUM(TZOZuTEFAPITipoBarras, NORVEX_TEF_API_TIPO_BARRAS)

// Data read on the PIN pad ("Red" = typed again for confirmation).
#define NORVEX_TEF_API_DADO_PINPAD(X) \
  X(dpDDD) X(dpRedDDD) X(dpFone) X(dpRedFone) X(dpDDDeFone) X(dpRedDDDeFone) X(dpCPF) \
  X(dpRedCPF) X(dpRG) X(dpRedRG) X(dp4UltDigitos) X(dpCodSeguranca) X(dpCNPJ) X(dpRedCNPJ)
NORVEX_TEF_ENUM(TZOZuTEFAPIDadoPinPad, NORVEX_TEF_API_DADO_PINPAD)
// clang-format on

// Errors of the TEF API component.
class EZOZuTEFAPIErro : public EZOZuTEFErro {
 public:
  using EZOZuTEFErro::EZOZuTEFErro;
};

// A field the operator is asked to type (QuandoPerguntarCampo).
struct TZOZuTEFAPIDefinicaoCampo {
  std::string TituloPergunta;
  std::string MascaraDeCaptura;
  TZOZuTEFAPITiposEntrada TipoDeEntrada = TZOZuTEFAPITiposEntrada::tedTodos;
  std::int32_t TamanhoMinimo = 0;
  std::int32_t TamanhoMaximo = 0;
  std::uint32_t ValorMinimo = 0;
  std::uint32_t ValorMaximo = 0;
  bool OcultarDadosDigitados = false;  // mask the echo (passwords)
  TZOZuTEFAPIValidacaoDado ValidacaoDado = TZOZuTEFAPIValidacaoDado::valdNenhuma;
  std::string ValorInicial;
  std::string MsgErroDeValidacao;
  std::string MsgErroDadoMaior;
  std::string MsgErroDadoMenor;
  std::string MsgConfirmacaoDuplaDigitacao;
  TZOZuTEFAPITipoBarras TipoEntradaCodigoBarras = TZOZuTEFAPITipoBarras::tbQualquer;
  std::int32_t TipoCampo = 0;  // the backend's own field identifier
};

// The point-of-sale application. The three names are trimmed and cut to 128
// characters when set.
class TZOZuTEFAPIDadosAutomacao {
 public:
  const std::string& NomeSoftwareHouse() const { return nomeSoftwareHouse_; }
  void SetNomeSoftwareHouse(std::string_view valor);
  const std::string& NomeAplicacao() const { return nomeAplicacao_; }
  void SetNomeAplicacao(std::string_view valor);
  const std::string& VersaoAplicacao() const { return versaoAplicacao_; }
  void SetVersaoAplicacao(std::string_view valor);

  std::string CNPJSoftwareHouse;
  bool SuportaSaque = false;
  bool SuportaDesconto = false;
  bool ImprimeViaClienteReduzida = false;
  bool SuportaViasDiferenciadas = true;
  bool UtilizaSaldoTotalVoucher = false;
  std::int32_t MoedaISO4217 = 986;
  bool AutoAtendimento = false;

  void Clear() { *this = TZOZuTEFAPIDadosAutomacao(); }
  void Assign(const TZOZuTEFAPIDadosAutomacao& origem) { *this = origem; }

 private:
  std::string nomeSoftwareHouse_;
  std::string nomeAplicacao_;
  std::string versaoAplicacao_;
};

// The merchant; the company name is trimmed when set.
class TZOZuTEFAPIDadosEstabelecimento {
 public:
  const std::string& RazaoSocial() const { return razaoSocial_; }
  void SetRazaoSocial(std::string_view valor);

  std::string CNPJ;

  void Clear() { *this = TZOZuTEFAPIDadosEstabelecimento(); }
  void Assign(const TZOZuTEFAPIDadosEstabelecimento& origem) { *this = origem; }

 private:
  std::string razaoSocial_;
};

struct TZOZuTEFAPIDadosTerminal {
  std::string CodEmpresa;
  std::string CodFilial;
  std::string CodTerminal;
  std::string EnderecoServidor;  // "address:port"
  std::string Operador;
  std::string PortaPinPad;

  void Clear() { *this = TZOZuTEFAPIDadosTerminal(); }
  void Assign(const TZOZuTEFAPIDadosTerminal& origem) { *this = origem; }
};

}  // namespace norvex::tef
