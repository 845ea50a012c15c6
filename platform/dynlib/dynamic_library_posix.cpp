/*
 * POSIX side of DynamicLibrary, built on dlopen, dlsym and dlclose, with dlerror text as the
 * error.
 */
#include <dlfcn.h>

#include "platform/dynlib/dynamic_library.h"

namespace norvex {

void* DynamicLibrary::OpenHandle(const std::filesystem::path& pathOrName, std::string& error) {
  // RTLD_NOW makes an unresolved symbol fail the load instead of a later call; RTLD_LOCAL keeps
  // this library's symbols from resolving other libraries.
  void* handle = ::dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* message = ::dlerror();
    error = message != nullptr ? message : "cannot load " + pathOrName.string();
  } else {
    error.clear();
  }
  return handle;
}

void* DynamicLibrary::FindSymbol(void* handle, const char* name, std::string& error) {
  ::dlerror();  // clear any earlier message
  void* symbol = ::dlsym(handle, name);
  if (symbol == nullptr) {
    const char* message = ::dlerror();
    error = message != nullptr ? message : std::string("symbol not found: ") + name;
  }
  return symbol;
}

void DynamicLibrary::CloseLibrary(void* handle) { ::dlclose(handle); }

}  // namespace norvex
