#include "platform/posprinter/port.h"

#include <cctype>
#include <charconv>

#include "platform/posprinter/pos_printer.h"
#include "platform/text/text_ops.h"

namespace norvex::posprinter {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && text::SameTextIgnoringCase(s.substr(0, prefix.size()), prefix);
}

bool IsComName(std::string_view s) {
  if (!StartsWithNoCase(s, "COM") || s.size() < 4) return false;
  for (char c : s.substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Host names and queue names end up as one argument of a system call or of
// the spooler's client: only the characters such names use are accepted.
bool NomeSeguro(std::string_view nome) {
  if (nome.empty() || nome.front() == '-') return false;
  for (char c : nome) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return false;
  }
  return true;
}

// Queue and share names may hold spaces (Windows printer names do); they never
// go through a shell, so only control characters and a leading '-' (an
// option to the spooler's client) are refused.
bool NomeFilaSeguro(std::string_view nome) {
  if (nome.empty() || nome.front() == '-' || nome.front() == ' ') return false;
  for (char c : nome) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == '/') return false;
  }
  return true;
}

}  // namespace

EnderecoPorta InterpretarPorta(std::string_view porta) {
  EnderecoPorta e;
  if (StartsWithNoCase(porta, "TCP:")) {
    e.Tipo = TipoPorta::Tcp;
    std::string_view resto = porta.substr(4);
    const auto colon = resto.rfind(':');
    if (colon != std::string_view::npos) {
      const std::string_view num = resto.substr(colon + 1);
      int p = 0;
      auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), p);
      if (ec != std::errc() || end != num.data() + num.size() || p < 1 || p > 65535) {
        throw EPosPrinter("Porta TCP inválida: " + std::string(porta));
      }
      e.PortaTcp = p;
      resto = resto.substr(0, colon);
    }
    if (!NomeSeguro(resto)) throw EPosPrinter("Endereço de impressora inválido: " + std::string(porta));
    e.Host = std::string(resto);
  } else if (StartsWithNoCase(porta, "RAW:")) {
    e.Tipo = TipoPorta::Spooler;
    e.Caminho = std::string(porta.substr(4));
    if (!NomeFilaSeguro(e.Caminho)) throw EPosPrinter("Fila de impressão inválida: " + std::string(porta));
  } else if (porta.size() > 2 && porta[0] == '\\' && porta[1] == '\\') {
    e.Tipo = TipoPorta::Compartilhada;
    const std::string_view resto = porta.substr(2);
    const auto sep = resto.find('\\');
    if (sep == std::string_view::npos || !NomeSeguro(resto.substr(0, sep)) ||
        !NomeFilaSeguro(resto.substr(sep + 1))) {
      throw EPosPrinter("Impressora compartilhada inválida (use \\\\computador\\impressora): " + std::string(porta));
    }
    e.Host = std::string(resto.substr(0, sep));
    e.Caminho = std::string(resto.substr(sep + 1));
  } else if (IsComName(porta) || StartsWithNoCase(porta, "/DEV/TTY")) {
    e.Tipo = TipoPorta::Serial;
    e.Caminho = std::string(porta);
  } else {
    e.Caminho = std::string(porta);
  }
  return e;
}

}  // namespace norvex::posprinter
