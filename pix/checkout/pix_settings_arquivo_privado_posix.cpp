/*
 * Creates the file with mode 0600 only when it does not already exist, relying on O_EXCL for
 * atomicity.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "pix/checkout/pix_settings_arquivo_privado.h"

namespace norvex::pix {

void CriarArquivoPrivado(const std::string& arquivo) {
  const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  // EEXIST means the file is already there, which is accepted unchanged. Any other failure throws
  // with errno.
  if (errno != EEXIST) throw std::system_error(errno, std::generic_category(), "create " + arquivo);
}

}  // namespace norvex::pix
