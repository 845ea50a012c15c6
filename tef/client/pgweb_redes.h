#pragma once
// The PayGo networks table: code, names, SAT code and CNPJ of each acquirer.
// Its text has lines "Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ";
// lines starting with "#" and lines whose code is not a number are skipped.
// It is read from FileName when that file exists, else from the table built
// into the library (ResourceName).
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace norvex::tef {

struct TZOZuTEFPayGoRede {
  std::int32_t Codigo = 0;
  std::string NomeTrad;
  std::string NomePGWeb;
  std::int32_t CodSATCFe = 999;  // 999 when not given
  std::string CNPJ;              // as written, not trimmed
};

class TZOZuTEFPayGoTabelaRedes {
 public:
  TZOZuTEFPayGoTabelaRedes();

  std::string FileName;      // default: host program's folder + "RedesPayGo.txt"
  std::string ResourceName;  // "RedesPayGo", the built-in table

  void Load();
  // Parses a table text (replacing the current rows).
  void LoadFromText(std::string_view texto);
  // nullptr when absent; the first row wins. FindPGWeb ignores rows without a
  // Web name and compares names without regard to case.
  const TZOZuTEFPayGoRede* Find(std::int32_t ACodigo) const;
  const TZOZuTEFPayGoRede* FindPGWeb(std::string_view ANomePGWeb) const;
  std::size_t Count() const { return redes_.size(); }

  // The instance shared by the whole library, loaded on first use.
  static TZOZuTEFPayGoTabelaRedes& Compartilhada();

 private:
  std::vector<TZOZuTEFPayGoRede> redes_;
};

}  // namespace norvex::tef
