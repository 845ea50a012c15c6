// Ports on Windows: files, COM ports, shared printers (\\host\printer opened
// as a file, as Windows allows), raw TCP and the spooler's RAW data type.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <winspool.h>

#include <algorithm>

#include "platform/posprinter/port.h"
#include "platform/posprinter/pos_printer.h"

namespace norvex::posprinter {
namespace {

// Used both as the COM port's total write timeout and as the socket's SO_SNDTIMEO, so each write
// gives up after 10 seconds, as the error texts say.
constexpr DWORD kPrazoEscritaMs = 10000;
// Turned into whole seconds for select: 5000 gives 5 s and 0 µs.
constexpr int kPrazoConexaoMs = 5000;

// Converts UTF-8 to UTF-16 in two passes: the first call only measures, the second fills a string
// of that size. Empty input returns early and skips both calls.
std::wstring Largo(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

// With length -1 the count includes the terminating null, so the string gets n - 1 characters:
// L"COM1" gives n = 5 and a 4-character result. A failed or empty conversion gives an empty
// string.
std::string Estreito(const wchar_t* w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

// Reads GetLastError when the message is built, so callers use it right after the failing call.
std::string Erro(const std::string& quando) { return quando + " (erro " + std::to_string(GetLastError()) + ")"; }

// Owns the handle and closes it when destroyed. Used for files, COM ports and shared printers.
class HandlePort : public PortWriter {
 public:
  explicit HandlePort(HANDLE h) : h_(h) {}
  ~HandlePort() override { CloseHandle(h_); }
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD escritos = 0;
      if (!WriteFile(h_, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr)) {
        throw EPosPrinter(Erro("Falha ao enviar dados para a impressora"));
      }
      // A call that succeeds but writes nothing is taken as the port's write timeout expiring. A
      // partial count just loops for the rest.
      if (escritos == 0) {
        throw EPosPrinter("A impressora não recebeu os dados em 10 segundos (desligada, sem papel ou fora de linha?)");
      }
      bytes.remove_prefix(escritos);
    }
  }

 private:
  HANDLE h_;
};

// Starts from the port's current DCB, so fields not set here keep the driver's values.
void ConfigurarSerial(HANDLE h, const TZOZuSerialConfig& c) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(h, &dcb)) throw EPosPrinter(Erro("Falha ao ler a configuração da porta serial"));
  dcb.BaudRate = static_cast<DWORD>(c.Baud());
  dcb.ByteSize = static_cast<BYTE>(c.DataBits());
  dcb.Parity = static_cast<BYTE>(c.Paridade());  // same order as NOPARITY..SPACEPARITY
  dcb.fParity = c.Paridade() != TSerialParidade::pNone;
  dcb.StopBits = static_cast<BYTE>(c.StopBits());  // ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
  dcb.fOutxCtsFlow = c.HandShake() == TSerialHandShake::hsRTS_CTS;
  // RTS and DTR stay asserted unless the matching hardware handshake is chosen, in which case the
  // driver drives them.
  dcb.fRtsControl = c.HandShake() == TSerialHandShake::hsRTS_CTS ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  dcb.fOutxDsrFlow = c.HandShake() == TSerialHandShake::hsDTR_DSR;
  dcb.fDtrControl = c.HandShake() == TSerialHandShake::hsDTR_DSR ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
  dcb.fOutX = dcb.fInX = c.HandShake() == TSerialHandShake::hsXON_XOFF;
  if (!SetCommState(h, &dcb)) throw EPosPrinter(Erro("Falha ao configurar a porta serial"));
  // Only the constant is set: with a zero multiplier each WriteFile is capped at 10 s whatever its
  // length.
  COMMTIMEOUTS t{};
  t.WriteTotalTimeoutConstant = kPrazoEscritaMs;
  SetCommTimeouts(h, &t);
}

// Chooses how AbrirArquivo opens the name: a file is created or appended to, a serial port gets
// the device prefix and line settings, a device is opened as it is.
enum class Destino { Arquivo, Serial, Dispositivo };

std::unique_ptr<PortWriter> AbrirArquivo(const std::string& caminho, Destino destino, const TZOZuSerialConfig& config) {
  const bool serial = destino == Destino::Serial;
  // COM10 and above only open through the device namespace.
  const std::wstring nome = Largo(serial ? "\\\\.\\" + caminho : caminho);
  // A file is created or appended to; a port or a shared printer must exist.
  const bool arquivo = destino == Destino::Arquivo;
  // Files use FILE_APPEND_DATA with OPEN_ALWAYS and let others read them. Ports and shared
  // printers are opened exclusively and must already exist.
  HANDLE h = CreateFileW(nome.c_str(), arquivo ? FILE_APPEND_DATA : GENERIC_WRITE, arquivo ? FILE_SHARE_READ : 0,
                         nullptr, arquivo ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw EPosPrinter(Erro("Falha ao abrir a porta da impressora " + caminho));
  // Wrapped before configuring, so the handle is closed if ConfigurarSerial throws.
  auto port = std::make_unique<HandlePort>(h);
  if (serial) ConfigurarSerial(h, config);
  return port;
}

// Each instance balances the one WSAStartup done by the AbrirTcp call that made it: its destructor
// calls WSACleanup.
class SocketPort : public PortWriter {
 public:
  explicit SocketPort(SOCKET s) : s_(s) {}
  ~SocketPort() override {
    closesocket(s_);
    WSACleanup();
  }
  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // Chunks are capped at 65536 so the length fits send's int. A send blocked past SO_SNDTIMEO
      // returns an error and throws.
      const int n = send(s_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 65536)), 0);
      if (n <= 0) throw EPosPrinter("Falha ao enviar dados para a impressora (erro " + std::to_string(WSAGetLastError()) + ")");
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

 private:
  SOCKET s_;
};

// Tries each resolved address in turn. Every path that throws calls WSACleanup first; on success
// that duty passes to SocketPort.
std::unique_ptr<PortWriter> AbrirTcp(const std::string& host, int porta) {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) throw EPosPrinter("Falha ao iniciar a rede do Windows");
  addrinfo dica{};
  dica.ai_family = AF_UNSPEC;
  dica.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(porta).c_str(), &dica, &lista) != 0 || !lista) {
    WSACleanup();
    throw EPosPrinter("Impressora não encontrada na rede: " + host);
  }
  for (addrinfo* a = lista; a; a = a->ai_next) {
    SOCKET s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (s == INVALID_SOCKET) continue;
    u_long naoBloqueia = 1;
    ioctlsocket(s, FIONBIO, &naoBloqueia);
    // The result is ignored because a non-blocking connect normally returns at once. select below
    // reports the outcome.
    connect(s, a->ai_addr, static_cast<int>(a->ai_addrlen));
    fd_set escrita, erro;
    FD_ZERO(&escrita);
    FD_ZERO(&erro);
    FD_SET(s, &escrita);
    FD_SET(s, &erro);
    timeval prazo{kPrazoConexaoMs / 1000, 0};
    // Connected only when the socket is writable. An error or a timeout closes it and moves on to
    // the next address.
    if (select(0, nullptr, &escrita, &erro, &prazo) == 1 && FD_ISSET(s, &escrita)) {
      // Back to blocking mode, so Write waits for send, bounded by SO_SNDTIMEO.
      naoBloqueia = 0;
      ioctlsocket(s, FIONBIO, &naoBloqueia);
      const DWORD prazoEnvio = kPrazoEscritaMs;
      setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&prazoEnvio), sizeof prazoEnvio);
      freeaddrinfo(lista);
      return std::make_unique<SocketPort>(s);
    }
    closesocket(s);
  }
  freeaddrinfo(lista);
  WSACleanup();
  throw EPosPrinter("Falha ao conectar à impressora " + host + ":" + std::to_string(porta));
}

// One spooler document per activation, in the RAW data type so the printer
// gets our bytes untouched.
class SpoolerPort : public PortWriter {
 public:
  // Opens the queue and starts a RAW document and page. If StartDocPrinterW fails, the printer
  // handle is closed here because a throwing constructor gets no destructor.
  explicit SpoolerPort(const std::string& fila) {
    std::wstring nome = Largo(fila);
    if (!OpenPrinterW(nome.data(), &h_, nullptr)) throw EPosPrinter(Erro("Impressora não encontrada no spooler: " + fila));
    // Writable arrays because DOC_INFO_1W holds non-const pointers.
    wchar_t documento[] = L"Norvex", tipo[] = L"RAW";
    DOC_INFO_1W info{documento, nullptr, tipo};
    if (!StartDocPrinterW(h_, 1, reinterpret_cast<LPBYTE>(&info))) {
      ClosePrinter(h_);
      throw EPosPrinter(Erro("O spooler recusou o trabalho para " + fila));
    }
    StartPagePrinter(h_);
  }
  // Ends the page and document, so every Write made while the port lives becomes one spooler
  // document.
  ~SpoolerPort() override {
    EndPagePrinter(h_);
    EndDocPrinter(h_);
    ClosePrinter(h_);
  }
  // Sends the whole buffer in one call. A short count is treated as failure, with no retry.
  void Write(std::string_view bytes) override {
    DWORD escritos = 0;
    if (!WritePrinter(h_, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()), &escritos) ||
        escritos != bytes.size()) {
      throw EPosPrinter(Erro("Falha ao enviar dados para a impressora"));
    }
  }

 private:
  HANDLE h_ = nullptr;
};

}  // namespace

std::unique_ptr<PortWriter> AbrirPorta(const EnderecoPorta& e, const TZOZuSerialConfig& serial) {
  switch (e.Tipo) {
    case TipoPorta::Tcp: return AbrirTcp(e.Host, e.PortaTcp);
    case TipoPorta::Spooler: return std::make_unique<SpoolerPort>(e.Caminho);
    case TipoPorta::Compartilhada:
      // The share is rebuilt as a UNC path and opened like a device: it must exist and is held
      // exclusively.
      return AbrirArquivo("\\\\" + e.Host + "\\" + e.Caminho, Destino::Dispositivo, serial);
    case TipoPorta::Serial: return AbrirArquivo(e.Caminho, Destino::Serial, serial);
    case TipoPorta::Arquivo: break;
  }
  return AbrirArquivo(e.Caminho, Destino::Arquivo, serial);
}

// COM1 to COM256 are probed with QueryDosDeviceW, which succeeds only for defined device names.
// maximo limits these ports only, not the printers after them.
std::vector<std::string> ListarPortas(std::size_t maximo) {
  std::vector<std::string> portas;
  wchar_t alvo[512];
  for (int i = 1; i <= 256 && portas.size() < maximo; ++i) {
    const std::wstring nome = L"COM" + std::to_wstring(i);
    if (QueryDosDeviceW(nome.c_str(), alvo, 512)) portas.push_back("COM" + std::to_string(i));
  }
  DWORD bytes = 0, quantas = 0;
  // The first call passes no buffer and only reports the size needed, which the second call then
  // fills.
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &bytes, &quantas);
  std::vector<BYTE> buffer(bytes);
  if (bytes && EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), bytes, &bytes,
                             &quantas)) {
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    std::vector<std::string> usb, filas;
    for (DWORD i = 0; i < quantas; ++i) {
      const std::string porta = info[i].pPortName ? Estreito(info[i].pPortName) : "";
      (porta.rfind("USB", 0) == 0 ? usb : filas).push_back("RAW:" + Estreito(info[i].pPrinterName));
    }
    portas.insert(portas.end(), usb.begin(), usb.end());
    portas.insert(portas.end(), filas.begin(), filas.end());
  }
  return portas;
}

}  // namespace norvex::posprinter
