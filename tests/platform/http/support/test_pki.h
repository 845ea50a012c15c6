#pragma once
// Certificates made at test time: a CA the tests trust, server certificates
// it signs, a client certificate in every format the HTTP client accepts, and
// an unrelated CA. All files live in a temporary folder removed at exit.
#include <filesystem>
#include <string>

namespace norvex::testing {

struct TestPki {
  std::filesystem::path dir;
  std::filesystem::path caFile;       // PEM of the trusted CA
  std::filesystem::path otherCaFile;  // PEM of a CA that signed nothing here
  // For 127.0.0.1 and localhost.
  std::filesystem::path serverCertFile, serverKeyFile;
  // Valid chain, but for example.invalid only.
  std::filesystem::path wrongNameCertFile, wrongNameKeyFile;
  // Client certificate signed by the CA, with its key in several forms.
  std::filesystem::path clientCertPem, clientKeyPem, clientKeyEncryptedPem;
  std::filesystem::path clientCertDer, clientKeyDer;
  std::filesystem::path clientPfx;  // protected with `password`
  std::string password = "senha-de-teste";

  // Made on first use, shared by the whole test program.
  static const TestPki& Shared();
};

std::string ReadBinaryFile(const std::filesystem::path& path);

}  // namespace norvex::testing
