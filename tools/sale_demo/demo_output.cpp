#include "demo_output.h"

#include "platform/qrcode/qr_code.h"
#include "platform/time/format_settings.h"

namespace norvex::demo {

std::string AmountText(double reais) { return FormatFloat("R$ #,##0.00", reais, DefaultFormatSettings()); }

std::string AmountText(Currency value) { return AmountText(value.ToDouble()); }

void PrintTitle(std::ostream& out, std::string_view title) { out << "\n== " << title << " ==\n"; }

std::vector<std::string> QrCodeLines(std::string_view text) {
  // The same encoding the sale windows paint; a wider quiet zone because the
  // terminal around it is usually dark.
  const Bitmap code = QrCodeBitmap(text, {.QuietZone = 2, .ModuleSize = 1});
  std::vector<std::string> lines = HalfBlockLines(code);
  for (std::string& line : lines) line = "\x1b[30;107m" + line + "\x1b[0m";
  return lines;
}

std::string AsLines(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      out += '\n';
    }
  }
  return out;
}

}  // namespace norvex::demo
