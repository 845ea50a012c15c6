#pragma once
// The stand-in receipt printer on the network: a raw TCP listener on the
// loopback address (port 9100 of a real printer; any free port by default)
// feeding everything it receives to an ESC/POS decoder.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "sim/posprinter/escpos_decoder.h"

namespace norvex::sim {

class ImpressoraSimulada {
 public:
  // Listens on 127.0.0.1:porta (0: a free port). Throws std::runtime_error
  // when the port cannot be taken.
  explicit ImpressoraSimulada(int porta = 0);
  ~ImpressoraSimulada();
  ImpressoraSimulada(const ImpressoraSimulada&) = delete;
  ImpressoraSimulada& operator=(const ImpressoraSimulada&) = delete;

  int Porta() const { return porta_; }
  std::string Endereco() const { return "TCP:127.0.0.1:" + std::to_string(porta_); }

  std::string Transcricao() const;
  std::string Bytes() const;
  Bitmap Rolo() const;
  int ConexoesEncerradas() const { return encerradas_; }

 private:
  void Atender();

  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> parar_{false};
  std::atomic<int> encerradas_{0};
  mutable std::mutex mutex_;
  DecodificadorEscPos decodificador_;
  std::string bytes_;
  std::thread thread_;
};

}  // namespace norvex::sim
