// Each port kind that runs on this machine: a file, TCP to the stand-in
// printer, a serial line through a pseudo-terminal pair, and the spooler
// failing cleanly when CUPS is not installed.
#include "platform/posprinter/port.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/posprinter/pos_printer.h"
#include "sim/posprinter/impressora_simulada.h"

namespace norvex::posprinter {
namespace {

namespace fs = std::filesystem;

// The expected parse of one port string; PortaTcp is 9100 in every row, including the non-TCP
// kinds.
struct CasoEndereco {
  const char* porta;
  TipoPorta tipo;
  const char* caminho;
  const char* host;
  int portaTcp;
};

TEST(Portas, InterpretaCadaForma) {
  const CasoEndereco casos[] = {
      {"TCP:192.168.0.31:9100", TipoPorta::Tcp, "", "192.168.0.31", 9100},
      {"tcp:impressora.local", TipoPorta::Tcp, "", "impressora.local", 9100},
      {"RAW:recibos", TipoPorta::Spooler, "recibos", "", 9100},
      {"RAW:EPSON TM-T20 Receipt", TipoPorta::Spooler, "EPSON TM-T20 Receipt", "", 9100},
      {"\\\\localhost\\Epson", TipoPorta::Compartilhada, "Epson", "localhost", 9100},
      {"COM3", TipoPorta::Serial, "COM3", "", 9100},
      {"/dev/ttyUSB0", TipoPorta::Serial, "/dev/ttyUSB0", "", 9100},
      {"c:\\temp\\ecf.txt", TipoPorta::Arquivo, "c:\\temp\\ecf.txt", "", 9100},
      {"/dev/usb/lp0", TipoPorta::Arquivo, "/dev/usb/lp0", "", 9100},
  };
  // The TCP prefix matches in any case, with port 9100 when none is given. RAW names a spooler
  // queue with its spaces kept, and a \\host\name path is a shared printer. COM3 and /dev/ttyUSB0
  // are serial, while /dev/usb/lp0 and a Windows-style path are files.
  for (const auto& c : casos) {
    const EnderecoPorta e = InterpretarPorta(c.porta);
    EXPECT_EQ(e.Tipo, c.tipo) << c.porta;
    EXPECT_EQ(e.Caminho, c.caminho) << c.porta;
    EXPECT_EQ(e.Host, c.host) << c.porta;
    EXPECT_EQ(e.PortaTcp, c.portaTcp) << c.porta;
  }
}

TEST(Portas, RecusaEnderecosQueNaoSaoNomes) {
  const std::pair<const char*, const char*> casos[] = {
      {"TCP:host:99999", "Porta TCP inválida"},
      {"TCP:host;rm -rf:9100", "Endereço de impressora inválido"},
      {"TCP:-oProxy:9100", "Endereço de impressora inválido"},
      {"RAW:-oDebug", "Fila de impressão inválida"},
      {"RAW:", "Fila de impressão inválida"},
      {"\\\\host", "Impressora compartilhada inválida"},
      {"\\\\ho st\\Epson", "Impressora compartilhada inválida"},
  };
  // Each refused form must name its field in the message. The refused forms are a port over 65535,
  // a host with characters a name cannot hold or starting with '-', a queue that is empty or
  // starts with '-', and a share without a printer or with a space in the host.
  for (const auto& [porta, erro] : casos) {
    try {
      InterpretarPorta(porta);
      ADD_FAILURE() << porta;
    } catch (const EPosPrinter& e) {
      EXPECT_NE(std::string(e.what()).find(erro), std::string::npos) << porta << ": " << e.what();
    }
  }
}

// Each test gets a fresh printer object, and files go in a directory named by the process id.
class Impressao : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("norvex_posprinter_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  TZOZuPosPrinter impressora_;
};

std::string Ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(Impressao, ArquivoRecebeOsBytesDoModeloEmCadaAtivacao) {
  // Blanks around the path are trimmed. The file is appended to on each activation, so the init
  // bytes appear once per Ativar.
  impressora_.SetPorta("  " + (dir_ / "cupom.prn").string() + " ");
  impressora_.Ativar();
  impressora_.Imprimir("<n>Olá</n>");
  impressora_.CortarPapel();
  impressora_.Desativar();
  impressora_.Ativar();  // appended, not overwritten
  impressora_.AbrirGaveta();
  impressora_.Desativar();
  // The expected 34 bytes are given with an explicit length because they hold NUL bytes; á leaves
  // as 0xA0 under the code page the init selects.
  EXPECT_EQ(Ler(dir_ / "cupom.prn"), std::string("\x1B@\x1Bt\x02\x1B\x33\x32\x1B" "E\x01" "Ol\xA0\x1B" "E\0\n\x1DV\0"
                                                  "\x1B@\x1Bt\x02\x1B\x33\x32\x1Bp\0\x32\xFA", 34));
}

TEST_F(Impressao, PortaVaziaOuInativaFalhaEmPortugues) {
  impressora_.SetPorta("   ");
  // The inner try checks the exact message and rethrows, so EXPECT_THROW still sees the exception
  // type.
  EXPECT_THROW(
      try { impressora_.Ativar(); } catch (const EPosPrinter& e) {
        EXPECT_STREQ(e.what(), "Porta não definida");
        throw;
      },
      EPosPrinter);
  EXPECT_THROW(impressora_.Imprimir("x"), EPosPrinter);
  impressora_.SetPorta((dir_ / "nao" / "existe" / "cupom.prn").string());
  // A path inside a missing directory fails at Ativar, and the printer stays inactive.
  EXPECT_THROW(impressora_.Ativar(), EPosPrinter);
  EXPECT_FALSE(impressora_.Ativo());
}

TEST_F(Impressao, TcpChegaAImpressoraSimulada) {
  sim::ImpressoraSimulada simulada;
  impressora_.SetPorta(simulada.Endereco());
  impressora_.Ativar();
  impressora_.Imprimir("</ce><e>TESTE</e>\n");
  impressora_.CortarPapel(true);
  impressora_.Desativar();
  // The simulator's transcript is read only after it has seen the connection close; this waits up
  // to 100 times 50 ms, about 5 s.
  for (int i = 0; i < 100 && simulada.ConexoesEncerradas() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // CortarPapel(true) gives a partial cut; the centre and expanded tags show as [centro] and
  // {expandido}.
  EXPECT_EQ(simulada.Transcricao(),
            "== inicializa ==\n== pagina de codigo 2 (CP850) ==\n== espaco entre linhas 50 ==\n[centro] {expandido}TESTE{/expandido}\n"
            "== corte parcial ==\n");
}

TEST_F(Impressao, TcpSemImpressoraFalhaSemTravar) {
  int livre;
  {
    sim::ImpressoraSimulada simulada;
    livre = simulada.Porta();
  }  // closed again: nobody listens there now
  // The port came from a simulator that has since closed, so nothing listens there. The connect
  // must fail with host and port in the message rather than hang.
  impressora_.SetPorta("TCP:127.0.0.1:" + std::to_string(livre));
  try {
    impressora_.Ativar();
    ADD_FAILURE() << "conectou";
  } catch (const EPosPrinter& e) {
    EXPECT_NE(std::string(e.what()).find("Falha ao conectar à impressora 127.0.0.1:" + std::to_string(livre)),
              std::string::npos)
        << e.what();
  }
}

TEST_F(Impressao, SerialPorUmParDePseudoTerminais) {
  int mestre = -1, escravo = -1;
  char nome[256];
  // openpty fills nome with the slave's path; the printer opens it by that name while the test
  // reads from the master side.
  ASSERT_EQ(::openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
  impressora_.SetPorta(nome);
  // The text model sends no init bytes, so only the printed text should reach the master.
  impressora_.SetModelo(TZOZuPosPrinterModelo::ppTexto);
  // A pseudo-terminal keeps speed, stop bits and flow control; it always
  // frames 8 bits without parity, so those two are not checked here.
  impressora_.Device().SetParamsString("BAUD=19200 DATA=8 PARITY=N STOP=2 HANDSHAKE=XON/XOFF");
  impressora_.Ativar();
  termios t{};
  // Settings are checked on the slave descriptor, which refers to the terminal the printer
  // configured.
  ASSERT_EQ(::tcgetattr(escravo, &t), 0);
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B19200));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_TRUE(t.c_iflag & IXON);
  impressora_.Imprimir("SERIAL OK\n");
  std::string lido;
  char buf[256];
  pollfd p{mestre, POLLIN, 0};
  // Reads until the text is seen, or until 2 s pass with no data.
  while (lido.find("SERIAL OK\n") == std::string::npos && ::poll(&p, 1, 2000) == 1) {
    const ssize_t n = ::read(mestre, buf, sizeof buf);
    if (n <= 0) break;
    lido.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(lido, "SERIAL OK\n");
  impressora_.Desativar();
  ::close(escravo);
  ::close(mestre);
}

TEST_F(Impressao, SerialComFluxoQueOSistemaNaoTemFalhaAoAtivar) {
  int mestre = -1, escravo = -1;
  char nome[256];
  ASSERT_EQ(::openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
  impressora_.SetPorta(nome);
  // DTR/DSR flow control is not available on this system's terminal, so Ativar must fail naming it
  // and leave the printer inactive.
  impressora_.Device().SetHandShake(TSerialHandShake::hsDTR_DSR);
  try {
    impressora_.Ativar();
    ADD_FAILURE() << "ativou";
  } catch (const EPosPrinter& e) {
    EXPECT_NE(std::string(e.what()).find("DTR/DSR"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(impressora_.Ativo());
  ::close(escravo);
  ::close(mestre);
}

TEST_F(Impressao, SpoolerSemCupsFalhaComMensagemClara) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", dir_.c_str(), 1);  // no lp here, as on a machine without CUPS
  // With PATH pointing at the empty test directory no lp is found, and both the queue form and the
  // share form must mention CUPS.
  for (const char* porta : {"RAW:recibos", "\\\\caixa2\\Epson"}) {
    impressora_.SetPorta(porta);
    try {
      impressora_.Ativar();
      ADD_FAILURE() << porta;
    } catch (const EPosPrinter& e) {
      EXPECT_NE(std::string(e.what()).find("CUPS"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(impressora_.Ativo());
  }
  // Without a spooler client, ListarPortas must list no RAW: queues.
  for (const std::string& p : ListarPortas(64)) EXPECT_NE(p.rfind("RAW:", 0), 0u) << "no spooler, no queues: " << p;
  ::setenv("PATH", path.c_str(), 1);
}

// The spooler's client as CUPS documents it ("lp [-h server] -d queue -o raw",
// data on standard input), played by a script that keeps what it was given.
TEST_F(Impressao, SpoolerRecebeCadaImpressaoComoUmTrabalhoRaw) {
  const fs::path lp = dir_ / "lp";
  {
    std::ofstream script(lp);
    // The script logs its arguments, appends stdin to dados, and exits nonzero when the queue is
    // recusa. The queue is $5 without -h, and $7 when -h and the host come first.
    script << "#!/bin/sh\necho \"$@\" >> '" << (dir_ / "args").string() << "'\ncat >> '"
           << (dir_ / "dados").string() << "'\n[ \"$5\" != recusa ] && [ \"$7\" != recusa ]\n";
  }
  // owner_all makes the script executable so it can run as lp.
  fs::permissions(lp, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  impressora_.SetModelo(TZOZuPosPrinterModelo::ppTexto);
  impressora_.SetPorta("RAW:recibos");
  // PATH now starts with the test directory, so this lp is the one run. Each Imprimir becomes one
  // lp job, giving one args line per print.
  impressora_.Ativar();
  impressora_.Imprimir("UM\n");
  impressora_.Imprimir("DOIS\n");
  impressora_.Desativar();
  // A share path becomes -h with the host and -d with the printer name.
  impressora_.SetPorta("\\\\caixa2\\Epson");
  impressora_.Ativar();
  impressora_.Imprimir("TRES\n");
  impressora_.Desativar();
  impressora_.SetPorta("RAW:recusa");
  impressora_.Ativar();
  try {
    // The refused job's data still reaches dados because the script reads before failing; the
    // error names the queue.
    impressora_.Imprimir("QUATRO\n");
    ADD_FAILURE() << "impresso numa fila que recusou";
  } catch (const EPosPrinter& e) {
    EXPECT_STREQ(e.what(), "O spooler recusou o trabalho para a fila recusa");
  }
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(Ler(dir_ / "args"),
            "-s -o raw -d recibos\n-s -o raw -d recibos\n-h caixa2 -s -o raw -d Epson\n-s -o raw -d recusa\n");
  EXPECT_EQ(Ler(dir_ / "dados"), "UM\nDOIS\nTRES\nQUATRO\n");
}

// A spooler client that exits without reading: the print fails in Portuguese
// and the host process lives on (no SIGPIPE).
TEST_F(Impressao, SpoolerQueNaoLeOsDadosFalhaSemDerrubarOHost) {
  const fs::path lp = dir_ / "lp";
  // Exits without reading stdin, so the write meets a closed pipe.
  std::ofstream(lp) << "#!/bin/sh\nexit 0\n";
  fs::permissions(lp, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  impressora_.SetModelo(TZOZuPosPrinterModelo::ppTexto);
  impressora_.SetPorta("RAW:recibos");
  impressora_.Ativar();
  try {
    // One megabyte, well over a pipe's buffer, so the write cannot finish before lp exits.
    impressora_.Imprimir(std::string(1 << 20, 'x') + "\n");
    ADD_FAILURE() << "um megabyte entregue a quem não leu";
  } catch (const EPosPrinter& e) {
    EXPECT_NE(std::string(e.what()).find("Falha ao enviar dados para a impressora"), std::string::npos) << e.what();
  }
  ::setenv("PATH", path.c_str(), 1);
}

// The port list: serial ports, USB printers, then the spooler's queues as
// "lpstat -e" names them (CUPS's listing, played here by a script).
TEST_F(Impressao, ListaDePortasTerminaComAsFilasDoSpooler) {
  const fs::path lpstat = dir_ / "lpstat";
  // lpstat -e prints recibos before cozinha, and the test expects both last, with cozinha before
  // recibos.
  std::ofstream(lpstat) << "#!/bin/sh\n[ \"$1\" = -e ] && printf 'recibos\\ncozinha\\n'\n";
  fs::permissions(lpstat, fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  const std::vector<std::string> portas = TZOZuPosPrinter::PortasDisponiveis();
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_GE(portas.size(), 2u);
  EXPECT_EQ(portas[portas.size() - 2], "RAW:cozinha");
  EXPECT_EQ(portas.back(), "RAW:recibos");
  // Every entry before the two queues must be a /dev/ path.
  for (std::size_t i = 0; i + 2 < portas.size(); ++i) {
    EXPECT_EQ(portas[i].rfind("/dev/", 0), 0u) << portas[i];
  }
}

}  // namespace
}  // namespace norvex::posprinter
