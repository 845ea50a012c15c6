#pragma once
// The lumeno_psp.ini of a shop whose PSP is Inter (index 10) redirected to a
// PSP sandbox: receiver data that passes the checks, the sandbox's demo
// credentials and client certificate, and only its authority trusted.
#include <string>

namespace norvex::pix::testing {

inline constexpr int kIndiceInter = 10;

struct IniDoSandbox {
  std::string arquivoCA;
  std::string clientId;
  std::string clientSecret;
  std::string certificado;
  std::string chavePrivada;
  std::string arquivoLog;
};

inline std::string IniDaLojaNoSandbox(const IniDoSandbox& s) {
  return "[Recebedor]\r\nNome=Padaria Exemplo Ltda\r\nFantasia=Padaria Exemplo\r\nCNPJ=12.345.678/0001-95\r\n"
         "CEP=01310-100\r\nCidade=Sao Paulo\r\nUF=SP\r\n"
         "[PIX]\r\nPSP=" + std::to_string(kIndiceInter) + "\r\nAmbiente=0\r\nTimeOut=20000\r\nArquivoCA=" +
         s.arquivoCA + "\r\n[Log]\r\nArquivo=" + s.arquivoLog + "\r\nNivel=2\r\n" +
         "[Inter]\r\nChavePIX=pix@padaria-exemplo.com.br\r\nClientID=" + s.clientId + "\r\nClientSecret=" +
         s.clientSecret + "\r\nArqChavePrivada=" + s.chavePrivada + "\r\nArqCertificado=" + s.certificado + "\r\n";
}

}  // namespace norvex::pix::testing
