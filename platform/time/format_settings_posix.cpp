// On Linux the library always uses the Brazilian formats its files are written in.
#include "platform/time/format_settings.h"

namespace norvex {

const FormatSettings& DefaultFormatSettings() {
  static const FormatSettings settings;
  return settings;
}

}  // namespace norvex
