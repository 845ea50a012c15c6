// The TEF window's settings: "TefConfig.ini" in the process's current
// directory, read into the configuration controls and written back from them;
// the controls applied to the TEF component and to the receipt printer; the
// printer's port list, serial settings and test page.
#include <algorithm>
#include <filesystem>

#include "platform/env/user_environment.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/dialogs.h"
#include "tef/checkout/frm_configura_serial.h"
#include "tef/checkout/frm_tef_config.h"

namespace norvex::tef {

using namespace norvex::ui;

namespace {

// Column ruler for the printer test: 80 characters, with a '+' at every fifth column and the tens
// digit at every tenth. A line cut to 40 columns therefore ends in '4' and shows where the paper
// wraps.
constexpr const char* kRegua = "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";

// An index outside the list keeps the default selection.
void LerIndice(TComboBox& combo, const IniFile& ini, const char* secao, const char* chave, int padrao) {
  // The stored value is used only when it is a valid position. With the 5 QR code items, a stored
  // 7, or a -1 saved from an empty selection, falls back to padrao.
  const int indice = ini.ReadInteger(secao, chave, padrao);
  combo.SetItemIndex(indice >= 0 && indice < combo.Items().Count() ? indice : padrao);
}

// The control's current text is the default, so a missing key keeps whatever CriarEdit or an
// earlier read put there.
void LerTexto(TEdit& edit, const IniFile& ini, const char* secao, const char* chave) {
  edit.SetText(ini.ReadString(secao, chave, edit.Text()));
}

// Turns a combo's selection into an enum by position, so the item list must be in the enum's
// order. No selection (-1) is clamped to 0, the enum's first value.
template <class Enum>
Enum Ordinal(const TComboBox& combo) {
  return static_cast<Enum>(std::max(combo.ItemIndex(), 0));
}

}  // namespace

// Resolved on each call from the working directory at that moment. btAbrirLogClick, by contrast,
// puts a bare log name under DiretorioPrograma().
std::filesystem::path TfrmTefConfig::NomeArquivoConfiguracao() const {
  return std::filesystem::current_path() / "TefConfig.ini";
}

// Fills the controls and nothing else: the TEF component and the printer see nothing until
// ConfigurarTEF or ConfigurarPosPrinter runs. The one exception is ParamsString, which goes
// straight to the printer's device. Apart from the port, each default matches the state
// CriarPaginaConfiguracao gives the same control, so a missing file leaves the window as built.
void TfrmTefConfig::LerConfiguracao() {
  Log("- LerConfiguracao");
  const IniFile ini(NomeArquivoConfiguracao());
  LerIndice(*cbxGP, ini, "TEF", "GP", 0);
  LerIndice(*cbxQRCode, ini, "TEF", "QRCode", 1);
  edLog->SetText(ini.ReadString("TEF", "Log", ""));
  LerIndice(*cbxImpressaoViaCliente, ini, "TEF", "ImpressaoViaCliente", 0);
  LerIndice(*cbxTransacaoPendente, ini, "TEF", "TransacaoPendente", 0);
  LerIndice(*cbxTransacaoPendenteInicializacao, ini, "TEF", "TransacaoPendenteInicializacao", 1);
  cbAutoAtendimento->SetChecked(ini.ReadBool("TEF", "AutoAtendimento", false));
  cbImprimirViaReduzida->SetChecked(ini.ReadBool("TEF", "ImprimirViaReduzida", false));
  cbConfirmarAutomaticamente->SetChecked(ini.ReadBool("TEF", "ConfirmarAutomaticamente", true));
  cbSuportaDesconto->SetChecked(ini.ReadBool("TEF", "SuportaDesconto", true));
  cbSuportaSaque->SetChecked(ini.ReadBool("TEF", "SuportaSaque", true));

  LerTexto(*edRazaoSocialSwHouse, ini, "SwHouse", "RazaoSocial");
  LerTexto(*edCNPJSwHouse, ini, "SwHouse", "CNPJ");
  LerTexto(*edNomeAplicacao, ini, "Aplicacao", "Nome");
  LerTexto(*edVersaoAplicacao, ini, "Aplicacao", "Versao");
  LerTexto(*edRazaoSocialEstabelecimento, ini, "Estabelecimento", "RazaoSocial");
  LerTexto(*edCNPJEstabelecimento, ini, "Estabelecimento", "CNPJ");

  LerIndice(*cbxModeloPosPrinter, ini, "PosPrinter", "Modelo", 1);
  // A missing port falls back to the port the printer object already holds.
  cbxPorta->SetText(ini.ReadString("PosPrinter", "Porta", fImpressora->Porta()));
  LerIndice(*cbxPagCodigo, ini, "PosPrinter", "PaginaDeCodigo", 2);
  fImpressora->Device().SetParamsString(ini.ReadString("PosPrinter", "ParamsString", ""));
  seColunas->SetValue(ini.ReadInteger("PosPrinter", "Colunas", 40));
  seEspLinhas->SetValue(ini.ReadInteger("PosPrinter", "EspacoLinhas", fImpressora->EspacoEntreLinhas()));
  seLinhasPular->SetValue(ini.ReadInteger("PosPrinter", "LinhasEntreCupons", fImpressora->LinhasEntreCupons()));
}

// Writes every setting from the controls, whether or not it has been applied. Item indices go out
// raw, so an empty selection is stored as -1 and LerIndice reads it back as the default.
// cbSimularErroNoDoctoFiscal is not among the keys.
void TfrmTefConfig::GravarConfiguracao() {
  Log("- GravarConfiguracao");
  IniFile ini(NomeArquivoConfiguracao());
  ini.BeginUpdate();
  ini.WriteInteger("TEF", "GP", cbxGP->ItemIndex());
  ini.WriteInteger("TEF", "QRCode", cbxQRCode->ItemIndex());
  ini.WriteString("TEF", "Log", edLog->Text());
  ini.WriteInteger("TEF", "ImpressaoViaCliente", cbxImpressaoViaCliente->ItemIndex());
  ini.WriteInteger("TEF", "TransacaoPendente", cbxTransacaoPendente->ItemIndex());
  ini.WriteInteger("TEF", "TransacaoPendenteInicializacao", cbxTransacaoPendenteInicializacao->ItemIndex());
  ini.WriteBool("TEF", "AutoAtendimento", cbAutoAtendimento->Checked());
  ini.WriteBool("TEF", "ImprimirViaReduzida", cbImprimirViaReduzida->Checked());
  ini.WriteBool("TEF", "ConfirmarAutomaticamente", cbConfirmarAutomaticamente->Checked());
  ini.WriteBool("TEF", "SuportaDesconto", cbSuportaDesconto->Checked());
  ini.WriteBool("TEF", "SuportaSaque", cbSuportaSaque->Checked());
  ini.WriteString("SwHouse", "RazaoSocial", edRazaoSocialSwHouse->Text());
  ini.WriteString("SwHouse", "CNPJ", edCNPJSwHouse->Text());
  ini.WriteString("Aplicacao", "Nome", edNomeAplicacao->Text());
  ini.WriteString("Aplicacao", "Versao", edVersaoAplicacao->Text());
  ini.WriteString("Estabelecimento", "RazaoSocial", edRazaoSocialEstabelecimento->Text());
  ini.WriteString("Estabelecimento", "CNPJ", edCNPJEstabelecimento->Text());
  ini.WriteInteger("PosPrinter", "Modelo", cbxModeloPosPrinter->ItemIndex());
  ini.WriteString("PosPrinter", "Porta", cbxPorta->Text());
  ini.WriteInteger("PosPrinter", "PaginaDeCodigo", cbxPagCodigo->ItemIndex());
  // Taken from the printer's device rather than from a control, because btSerialClick and
  // LerConfiguracao keep the serial parameters there.
  ini.WriteString("PosPrinter", "ParamsString", fImpressora->Device().ParamsString());
  ini.WriteInteger("PosPrinter", "Colunas", seColunas->Value());
  ini.WriteInteger("PosPrinter", "EspacoLinhas", seEspLinhas->Value());
  ini.WriteInteger("PosPrinter", "LinhasEntreCupons", seLinhasPular->Value());
  // Every key must be written between BeginUpdate and this call.
  ini.UpdateFile();
}

// Copies the current controls, not the file, into the TEF component, so edits that were never
// saved still take effect.
void TfrmTefConfig::ConfigurarTEF() {
  Log("- ConfigurarTEF");
  TZOZuTEFAPI& tef = *fTEF;
  // cbxGP lists kNomesTZOZuTEFAPITipo in order, so its index is the TZOZuTEFAPITipo value.
  tef.SetModelo(Ordinal<TZOZuTEFAPITipo>(*cbxGP));
  tef.ArqLOG = edLog->Text();
  tef.SetTratamentoTransacaoPendente(Ordinal<TZOZuTEFTratamentoTransacaoPendente>(*cbxTransacaoPendente));
  tef.SetTratamentoTransacaoInicializacao(
      Ordinal<TZOZuTEFTratamentoTransacaoInicializacao>(*cbxTransacaoPendenteInicializacao));
  TZOZuTEFAPIDadosAutomacao& automacao = tef.DadosAutomacao;
  automacao.AutoAtendimento = cbAutoAtendimento->Checked();
  automacao.ImprimeViaClienteReduzida = cbImprimirViaReduzida->Checked();
  automacao.SuportaDesconto = cbSuportaDesconto->Checked();
  automacao.SuportaSaque = cbSuportaSaque->Checked();
  automacao.SetNomeSoftwareHouse(edRazaoSocialSwHouse->Text());
  automacao.CNPJSoftwareHouse = edCNPJSwHouse->Text();
  automacao.SetNomeAplicacao(edNomeAplicacao->Text());
  automacao.SetVersaoAplicacao(edVersaoAplicacao->Text());
  // The check box is kept in the file only: a transaction the window does
  // not confirm at once would be left for the operator to remember.
  tef.ConfirmarTransacaoAutomaticamente = true;
  tef.DadosEstabelecimento.SetRazaoSocial(edRazaoSocialEstabelecimento->Text());
  tef.DadosEstabelecimento.CNPJ = edCNPJEstabelecimento->Text();
  // QR code items map by position: 0 is not supported, 2 shows on the PIN pad, 3 and 4 both go to
  // the application display, and 1 or no selection (-1) falls to automatic.
  switch (cbxQRCode->ItemIndex()) {
    case 0: tef.ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiNaoSuportado; break;
    case 2: tef.ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiExibirPinPad; break;
    case 3:
    case 4: tef.ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiExibirAplicacao; break;
    default: tef.ExibicaoQRCode = TZOZuTEFAPIExibicaoQRCode::qrapiAuto; break;
  }
}

// Applies model, code page, port, columns and spacing after turning the printer off, and leaves it
// off; AtivarPosPrinter switches it on afterwards.
void TfrmTefConfig::ConfigurarPosPrinter() {
  Log("- ConfigurarPosPrinter");
  posprinter::TZOZuPosPrinter& impressora = *fImpressora;
  impressora.Desativar();
  impressora.SetModelo(Ordinal<posprinter::TZOZuPosPrinterModelo>(*cbxModeloPosPrinter));
  impressora.SetPaginaDeCodigo(Ordinal<posprinter::TZOZuPosPaginaCodigo>(*cbxPagCodigo));
  impressora.SetPorta(cbxPorta->Text());
  impressora.SetColunasFonteNormal(seColunas->Value());
  impressora.SetLinhasEntreCupons(seLinhasPular->Value());
  impressora.SetEspacoEntreLinhas(seEspLinhas->Value());
}

// Exceptions from configuring or activating propagate to the caller. btTestarPosPrinterClick
// reports them, Ativar logs them and carries on, and TentarNaImpressora offers a retry.
void TfrmTefConfig::AtivarPosPrinter() {
  Log("- AtivarPosPrinter");
  ConfigurarPosPrinter();
  fImpressora->Ativar();
}

// Rebuilds the port list from the ports the printer class detects, plus sample entries for a
// network printer, a shared printer and a file. The typed text is saved first and restored at the
// end, so a search does not lose the current port.
void TfrmTefConfig::btProcuraPortasClick() {
  const std::string atual = cbxPorta->Text();
  TStrings& portas = cbxPorta->Items();
  portas.Clear();
  for (std::string& porta : posprinter::TZOZuPosPrinter::PortasDisponiveis()) portas.Add(std::move(porta));
  portas.Add("TCP:192.168.0.31:9100");
  portas.Add("\\\\localhost\\Epson");
  portas.Add("c:\\temp\\ecf.txt");
  cbxPorta->SetText(atual);
}

// Edits the serial parameters in a dialog seeded from the printer's device and the typed port, or
// from the device's own port when the field is empty. Cancelling changes nothing. On OK the port
// goes to the combo and the parameters to the device; neither reaches the file until
// GravarConfiguracao.
void TfrmTefConfig::btSerialClick() {
  Log("- btSerialClick");
  TfrConfiguraSerial dialogo(this);
  dialogo.Device().SetParamsString(fImpressora->Device().ParamsString());
  dialogo.Device().SetPorta(cbxPorta->Text().empty() ? fImpressora->Device().Porta() : cbxPorta->Text());
  if (dialogo.ShowModal() != mrOk) return;
  cbxPorta->SetText(dialogo.Device().Porta());
  fImpressora->Device().SetParamsString(dialogo.Device().ParamsString());
}

// Activates the printer with the current controls, then prints each font's column count with a
// ruler cut to it, followed by the text styles and accented letters. Print failures are handled
// inside ImprimirTexto; this catch reports activation failures and anything else thrown as
// std::exception.
void TfrmTefConfig::btTestarPosPrinterClick() {
  Log("- btTestarPosPrinterClick");
  try {
    AtivarPosPrinter();
    const posprinter::TZOZuPosPrinter& impressora = *fImpressora;
    // With 40 columns the ruler is its first 40 characters, ending in '4'; any count above 80
    // yields the whole ruler.
    const auto regua = [](int colunas) { return std::string(kRegua).substr(0, static_cast<std::size_t>(colunas)); };
    const std::string texto =
        "</zera>\n</linha_dupla>\nFONTE NORMAL: " + std::to_string(impressora.ColunasFonteNormal()) + " Colunas\n" +
        regua(impressora.ColunasFonteNormal()) + "\n<e>EXPANDIDO: " +
        std::to_string(impressora.ColunasFonteExpandida()) + " Colunas\n" + regua(impressora.ColunasFonteExpandida()) +
        "\n</e><c>CONDENSADO: " + std::to_string(impressora.ColunasFonteCondensada()) + " Colunas\n" +
        regua(impressora.ColunasFonteCondensada()) +
        "\n</c><n>FONTE NEGRITO</N>\n<in>FONTE INVERTIDA</in>\n<S>FONTE SUBLINHADA</s>\n<i>FONTE ITALICO</i>\n"
        "FONTE NORMAL\n\nTESTE DE ACENTOS. ÁÉÍÓÚáéíóú\n\n</corte_total>\n";
    // Checked before printing; ImprimirTexto still sends the text to paper only while the printer
    // is active.
    cbEnviarImpressora->SetChecked(true);
    ImprimirTexto(texto);
  } catch (const std::exception& erro) {
    MessageDlg(std::string("Falha ao ativar a Impressora\r\n") + erro.what(), TMsgDlgType::mtError, mbOKOnly);
  }
}

// Saves the file, restarts TEF with the current controls and runs the communication test. A failed
// test shows the operator text of the last response, or nothing when that text is empty. The sale
// status returns to stsLivre afterwards unless something other than a std::exception escapes.
void TfrmTefConfig::btTestarTEFClick() {
  GravarConfiguracao();
  // Computed before the try so the failure message can name the backend.
  const std::string backend(NomeEnum(Ordinal<TZOZuTEFAPITipo>(*cbxGP)));
  Log("- btTestarTEFClick: " + backend);
  try {
    // A backend changed since the last test must be applied from scratch.
    if (fTEF->Inicializado()) fTEF->DesInicializar();
    AtivarTEF();
    if (fTEF->EfetuarAdministrativa(TZOZuTEFOperacao::tefopTesteComunicacao, "")) {
      MessageDlg("TEF " + backend + " ATIVO", TMsgDlgType::mtInformation, mbOKOnly);
    } else if (const std::string& texto = fTEF->UltimaRespostaTEF().TextoEspecialOperador; !texto.empty()) {
      MessageDlg(texto, TMsgDlgType::mtError, mbOKOnly);
    }
  } catch (const std::exception& erro) {
    MessageDlg("Falha ao ativar TEF " + backend + "\r\n" + erro.what(), TMsgDlgType::mtError, mbOKOnly);
  }
  SetStatusVenda(TStatusVenda::stsLivre);
}

// A name containing either separator is opened as written. A bare name such as "tef.log" is taken
// from the program's directory, which may differ from the current directory that holds
// TefConfig.ini.
void TfrmTefConfig::btAbrirLogClick() {
  const std::string nome = edLog->Text();
  const bool comPasta = nome.find('\\') != std::string::npos || nome.find('/') != std::string::npos;
  Dialogs().OpenDocument(comPasta ? nome : DiretorioPrograma() + nome);
}

void TfrmTefConfig::AbrirSiteFabricante() {
  // When no browser opens the address, a warning shows it so the operator can still reach it.
  const std::string endereco = std::string("https://") + kSiteFabricante;
  if (!Dialogs().OpenDocument(endereco))
    MessageDlg("Não foi possível abrir o navegador.\r\nEndereço: " + endereco, TMsgDlgType::mtWarning, mbOKOnly);
}

}  // namespace norvex::tef
