#pragma once
#include <string>

namespace norvex::pix {

// Creates the file empty and readable only by its owner when it does not
// exist yet (POSIX; on Windows the folder's permissions apply), so that the
// writes that replace it keep those permissions. Throws std::system_error.
void CriarArquivoPrivado(const std::string& arquivo);

}  // namespace norvex::pix
