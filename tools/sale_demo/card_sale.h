#pragma once
// A credit card sale through the TEF component on the PayGo Web backend,
// driving the PayGo Web library (the stand-in one in the demo) loaded by
// path. The operator's menus and fields are answered automatically, and every
// prompt and answer is printed.
#include <filesystem>
#include <ostream>
#include <string>

namespace norvex::demo {

struct CardSaleSettings {
  // Folder (or file) of the PayGo Web library; empty: the driver's own search.
  std::string libraryPath;
  std::filesystem::path workDir;  // TEF working folder (kept responses, library data)
  std::filesystem::path logFile;
};

// Throws SaleError when the sale is declined or cannot be confirmed; the TEF
// component's own exceptions pass through.
void RunCardSale(const CardSaleSettings& settings, std::ostream& out);

}  // namespace norvex::demo
