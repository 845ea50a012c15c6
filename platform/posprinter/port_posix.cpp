// Ports on Linux: files and devices, serial lines (termios), raw TCP and the
// CUPS spooler through its "lp" client.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/posprinter/port.h"
#include "platform/posprinter/pos_printer.h"

extern char** environ;

namespace norvex::posprinter {
namespace {

constexpr int kPrazoEscritaMs = 10000;  // a printer that takes longer is stuck
constexpr int kPrazoConexaoMs = 5000;

std::string Erro(const std::string& quando) { return quando + ": " + std::strerror(errno); }

// SIGPIPE blocked on this thread while writing to a peer that may be gone
// (a printer that drops the connection, a spooler client that exits): the
// write then fails with EPIPE instead of ending the host. The host's own
// signal settings are left alone.
class SemSigpipe {
 public:
  SemSigpipe() {
    sigset_t so;
    sigemptyset(&so);
    sigaddset(&so, SIGPIPE);
    sigpending(&pendente_);
    pthread_sigmask(SIG_BLOCK, &so, &anterior_);
  }
  ~SemSigpipe() {
    // Consume a SIGPIPE raised here, unless one was already pending before.
    if (!sigismember(&pendente_, SIGPIPE)) {
      sigset_t so;
      sigemptyset(&so);
      sigaddset(&so, SIGPIPE);
      const timespec zero{0, 0};
      while (sigtimedwait(&so, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &anterior_, nullptr);
  }

 private:
  sigset_t anterior_, pendente_;
};

// Writes everything to a descriptor, waiting at most kPrazoEscritaMs for the
// device to take each part (a printer out of paper holds CTS or its window).
void EscreverTudo(int fd, std::string_view bytes) {
  SemSigpipe semSigpipe;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) throw EPosPrinter(Erro("Falha ao enviar dados para a impressora"));
    pollfd p{fd, POLLOUT, 0};
    const int r = ::poll(&p, 1, kPrazoEscritaMs);
    if (r == 0) throw EPosPrinter("A impressora não recebeu os dados em 10 segundos (desligada, sem papel ou fora de linha?)");
    if (r < 0 && errno != EINTR) throw EPosPrinter(Erro("Falha ao enviar dados para a impressora"));
  }
}

class FdPort : public PortWriter {
 public:
  explicit FdPort(int fd) : fd_(fd) {}
  ~FdPort() override { ::close(fd_); }
  void Write(std::string_view bytes) override { EscreverTudo(fd_, bytes); }

 private:
  int fd_;
};

speed_t Velocidade(int baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: throw EPosPrinter("Velocidade não suportada pela porta serial: " + std::to_string(baud));
  }
}

void ConfigurarSerial(int fd, const TZOZuSerialConfig& c) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) throw EPosPrinter(Erro("Falha ao ler a configuração da porta serial"));
  ::cfmakeraw(&t);
  const speed_t v = Velocidade(c.Baud());
  ::cfsetispeed(&t, v);
  ::cfsetospeed(&t, v);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kBits[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= kBits[c.DataBits() - 5] | CLOCAL | CREAD;
  switch (c.Paridade()) {
    case TSerialParidade::pNone: break;
    case TSerialParidade::pOdd: t.c_cflag |= PARENB | PARODD; break;
    case TSerialParidade::pEven: t.c_cflag |= PARENB; break;
    case TSerialParidade::pMark:
    case TSerialParidade::pSpace:
      throw EPosPrinter("Paridade Mark/Space não é suportada pelas portas seriais deste sistema");
  }
  // termios has no 1.5 stop bits: the line uses 2, which a receiver set to 1.5 accepts.
  if (c.StopBits() != TSerialStopBits::s1) t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (c.HandShake() == TSerialHandShake::hsRTS_CTS) t.c_cflag |= CRTSCTS;
  if (c.HandShake() == TSerialHandShake::hsXON_XOFF) t.c_iflag |= IXON | IXOFF;
  if (c.HandShake() == TSerialHandShake::hsDTR_DSR) {
    throw EPosPrinter("Controle de fluxo DTR/DSR não é suportado pelas portas seriais deste sistema");
  }
  if (::tcsetattr(fd, TCSANOW, &t) != 0) throw EPosPrinter(Erro("Falha ao configurar a porta serial"));
}

// "COM3" means the third serial port, /dev/ttyS2, so settings files move
// between systems.
std::string CaminhoSerial(const std::string& nome) {
  if (nome.size() > 3 && (nome[0] == 'C' || nome[0] == 'c')) return "/dev/ttyS" + std::to_string(std::stoi(nome.substr(3)) - 1);
  return nome;
}

std::unique_ptr<PortWriter> AbrirArquivoOuSerial(const std::string& caminho, const TZOZuSerialConfig& serial) {
  const int fd = ::open(caminho.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) throw EPosPrinter(Erro("Falha ao abrir a porta da impressora " + caminho));
  auto port = std::make_unique<FdPort>(fd);
  if (::isatty(fd)) ConfigurarSerial(fd, serial);
  return port;
}

std::unique_ptr<PortWriter> AbrirTcp(const std::string& host, int porta) {
  addrinfo dica{};
  dica.ai_family = AF_UNSPEC;
  dica.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(porta).c_str(), &dica, &lista) != 0 || !lista) {
    throw EPosPrinter("Impressora não encontrada na rede: " + host);
  }
  std::string falha = "Falha ao conectar à impressora " + host + ":" + std::to_string(porta);
  for (addrinfo* a = lista; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int erro = ETIMEDOUT;
      socklen_t len = sizeof erro;
      if (::poll(&p, 1, kPrazoConexaoMs) == 1) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &len);
      errno = erro;
    } else {
      errno = 0;
    }
    if (errno == 0) {
      ::freeaddrinfo(lista);
      return std::make_unique<FdPort>(fd);
    }
    falha = Erro("Falha ao conectar à impressora " + host + ":" + std::to_string(porta));
    ::close(fd);
  }
  ::freeaddrinfo(lista);
  throw EPosPrinter(falha);
}

// Finds a program on PATH; empty when absent.
std::string Programa(const char* nome) {
  const char* path = std::getenv("PATH");
  std::string_view resto = path ? path : "/usr/bin:/bin";
  while (!resto.empty()) {
    const auto sep = resto.find(':');
    const std::filesystem::path candidato = std::filesystem::path(std::string(resto.substr(0, sep))) / nome;
    if (::access(candidato.c_str(), X_OK) == 0) return candidato.string();
    if (sep == std::string_view::npos) break;
    resto.remove_prefix(sep + 1);
  }
  return {};
}

// Waits for a child for at most kPrazoEscritaMs; a child still running then is killed.
bool Aguardar(pid_t pid, int& status) {
  for (int ms = 0; ms < static_cast<int>(kPrazoEscritaMs); ms += 20) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    ::poll(nullptr, 0, 20);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

// Each print is one spooler job handed to "lp -o raw". The reset sent on
// activation waits for the first print so it does not make a job of its own.
class SpoolerPort : public PortWriter {
 public:
  SpoolerPort(std::string lp, std::string fila, std::string host)
      : lp_(std::move(lp)), fila_(std::move(fila)), host_(std::move(host)) {}
  void Write(std::string_view bytes) override {
    dados_.append(bytes);
    if (std::exchange(primeiro_, false)) return;
    Enviar();
  }

 private:
  void Enviar() {
    if (dados_.empty()) return;
    std::vector<std::string> args{lp_, "-s", "-o", "raw", "-d", fila_};
    if (!host_.empty()) args.insert(args.begin() + 1, {"-h", host_});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) throw EPosPrinter(Erro("Falha ao criar o trabalho de impressão"));
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, tubo[0], 0);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, lp_.c_str(), &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    ::close(tubo[0]);
    if (r != 0) {
      ::close(tubo[1]);
      throw EPosPrinter("Falha ao executar o cliente do spooler (lp)");
    }
    std::string falha;
    try {
      ::fcntl(tubo[1], F_SETFL, O_NONBLOCK);  // our end only: the wait for lp stays bounded
      EscreverTudo(tubo[1], dados_);
    } catch (const EPosPrinter& e) {
      falha = e.what();
    }
    ::close(tubo[1]);
    int status = 0;
    if (!Aguardar(pid, status)) falha = "O spooler não respondeu em 10 segundos (fila " + fila_ + ")";
    dados_.clear();
    if (!falha.empty()) throw EPosPrinter(falha);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw EPosPrinter("O spooler recusou o trabalho para a fila " + fila_ + (host_.empty() ? "" : " em " + host_));
    }
  }

  std::string lp_, fila_, host_;
  std::string dados_;
  bool primeiro_ = true;
};

std::unique_ptr<PortWriter> AbrirSpooler(const std::string& fila, const std::string& host) {
  std::string lp = Programa("lp");
  if (lp.empty()) throw EPosPrinter("Spooler de impressão (CUPS) não instalado: a fila " + fila + " não pode ser usada");
  return std::make_unique<SpoolerPort>(std::move(lp), fila, host);
}


// The spooler's queue names ("lpstat -e"), empty without CUPS. Bounded: a
// spooler that does not answer in 5 seconds lists nothing.
std::vector<std::string> FilasDoSpooler() {
  std::string lpstat = Programa("lpstat");
  if (lpstat.empty()) return {};
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, tubo[1], 1);
  std::string arg0 = lpstat, arg1 = "-e";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int r = ::posix_spawn(&pid, lpstat.c_str(), &acoes, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&acoes);
  ::close(tubo[1]);
  std::string saida;
  if (r == 0) {
    char buf[4096];
    pollfd p{tubo[0], POLLIN, 0};
    while (::poll(&p, 1, 5000) == 1) {
      const ssize_t n = ::read(tubo[0], buf, sizeof buf);
      if (n <= 0) break;
      saida.append(buf, static_cast<std::size_t>(n));
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  ::close(tubo[0]);
  std::vector<std::string> filas;
  std::size_t pos = 0;
  while (pos < saida.size()) {
    const auto fim = std::min(saida.find('\n', pos), saida.size());
    const std::string nome = saida.substr(pos, fim - pos);
    if (!nome.empty()) filas.push_back(nome);
    pos = fim + 1;
  }
  std::sort(filas.begin(), filas.end());
  return filas;
}

}  // namespace

std::unique_ptr<PortWriter> AbrirPorta(const EnderecoPorta& e, const TZOZuSerialConfig& serial) {
  switch (e.Tipo) {
    case TipoPorta::Tcp: return AbrirTcp(e.Host, e.PortaTcp);
    case TipoPorta::Spooler: return AbrirSpooler(e.Caminho, {});
    // A shared printer on Linux is the queue of that name on the host's CUPS.
    case TipoPorta::Compartilhada: return AbrirSpooler(e.Caminho, e.Host);
    case TipoPorta::Serial: return AbrirArquivoOuSerial(CaminhoSerial(e.Caminho), serial);
    case TipoPorta::Arquivo: break;
  }
  return AbrirArquivoOuSerial(e.Caminho, serial);
}

std::vector<std::string> ListarPortas(std::size_t maximo) {
  std::vector<std::string> portas;
  std::error_code ec;
  for (const char* prefixo : {"ttyS", "ttyUSB", "ttyACM"}) {
    std::vector<std::string> achadas;
    for (const auto& e : std::filesystem::directory_iterator("/dev", ec)) {
      if (e.path().filename().string().rfind(prefixo, 0) == 0) achadas.push_back(e.path().string());
    }
    std::sort(achadas.begin(), achadas.end());
    for (auto& p : achadas) {
      if (portas.size() < maximo) portas.push_back(std::move(p));
    }
  }
  std::vector<std::string> usb;
  for (const auto& e : std::filesystem::directory_iterator("/dev/usb", ec)) {
    if (e.path().filename().string().rfind("lp", 0) == 0) usb.push_back(e.path().string());
  }
  std::sort(usb.begin(), usb.end());
  portas.insert(portas.end(), usb.begin(), usb.end());
  for (const auto& fila : FilasDoSpooler()) portas.push_back("RAW:" + fila);
  return portas;
}

}  // namespace norvex::posprinter
