/* Loading a shared library by path and looking up its symbols
   (dlopen on POSIX systems, LoadLibrary on Windows). */
#ifndef NORVEX_HOST_C_LIBRARY_LOADER_H
#define NORVEX_HOST_C_LIBRARY_LOADER_H

#include <stddef.h>

/* NULL on failure, with the reason in `error`. */
void* library_open(const char* path, char* error, size_t errorSize);
void* library_symbol(void* library, const char* name);
void library_close(void* library);

/* The library's usual file name next to the running program. Returns 0 when
   the program's own path cannot be found. */
int library_default_path(char* path, size_t size);

#endif
