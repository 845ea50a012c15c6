// The stand-in receipt printer as a program, for the demo and for trying the
// printer settings by hand:
//   norvex_posprinter_standin [--porta N] [--conexoes N] [--segundos S]
//                             [--transcricao arquivo] [--png arquivo]
// It prints "ouvindo TCP:127.0.0.1:N" once it listens, then waits for N
// connections to end (1 by default, at most S seconds, 300 by default),
// writes the transcript and the roll image, and shows the transcript.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "sim/posprinter/impressora_simulada.h"

int main(int argc, char** argv) {
  int porta = 0, conexoes = 1, segundos = 300;
  std::string transcricao, png;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opcao = argv[i], valor = argv[i + 1];
    if (opcao == "--porta") porta = std::stoi(valor);
    else if (opcao == "--conexoes") conexoes = std::stoi(valor);
    else if (opcao == "--segundos") segundos = std::stoi(valor);
    else if (opcao == "--transcricao") transcricao = valor;
    else if (opcao == "--png") png = valor;
    else {
      std::cerr << "opção desconhecida: " << opcao << "\n";
      return 2;
    }
  }
  try {
    norvex::sim::ImpressoraSimulada impressora(porta);
    std::cout << "ouvindo " << impressora.Endereco() << std::endl;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (impressora.ConexoesEncerradas() < conexoes && std::chrono::steady_clock::now() < limite) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string texto = impressora.Transcricao();
    if (!transcricao.empty()) std::ofstream(transcricao, std::ios::binary) << texto;
    if (!png.empty() && !impressora.Bytes().empty()) norvex::SavePng(impressora.Rolo(), png);
    std::cout << texto;
    return impressora.ConexoesEncerradas() >= conexoes ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
