/* Implements the library loader with dlopen and dlsym, and finds the default library in the
   directory of the executable named by /proc/self/exe. */
#define _POSIX_C_SOURCE 200809L
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "library_loader.h"

void* library_open(const char* path, char* error, size_t errorSize) {
  /* RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails here
     rather than at a later call. */
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) snprintf(error, errorSize, "%s", dlerror());
  return library;
}

void* library_symbol(void* library, const char* name) { return dlsym(library, name); }

void library_close(void* library) { dlclose(library); }

int library_default_path(char* path, size_t size) {
  static const char kName[] = "libnorvex.so";
  char self[4096];
  /* readlink does not add a NUL, so one byte is kept free for it. */
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 0;
  self[n] = '\0';
  char* slash = strrchr(self, '/');
  if (!slash) return 0;
  slash[1] = '\0';
  return snprintf(path, size, "%s%s", self, kName) < (int)size;
}
