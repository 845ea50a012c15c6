/*
 * Formats and parses the Pix window's amounts. The grid and extra-information functions build
 * their own FormatSettings, so their separators do not follow the locale. TextoValorPix alone uses
 * the default settings, so the operator sees local separators.
 */
#include "pix/checkout/texto_valor_pix.h"

#include "platform/time/format_settings.h"

namespace norvex::pix {

std::string TextoValorPix(double valor) { return FormatFloat("R$ #,##0.00", valor, DefaultFormatSettings()); }

std::string TextoValorItem(double valor) {
  FormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  return FormatFloat("#,##0.00", valor, fs);
}

double ValorDoTextoDoItem(std::string_view texto) {
  std::string semMilhar;
  for (char c : texto)
    if (c != '.') semMilhar += c;
  FormatSettings fs;
  fs.DecimalSeparator = ',';
  double valor = 0;
  // Every dot is dropped before parsing, wherever it appears, so "10.5" reads as 105. A text that
  // still fails to parse, such as "abc", yields 1 rather than 0.
  return TryStrToFloat(semMilhar, valor, fs) ? valor : 1;
}

std::string TextoDecimalComPonto(double valor) {
  FormatSettings fs;
  fs.DecimalSeparator = '.';
  return FloatToStr(valor, fs);
}

}  // namespace norvex::pix
