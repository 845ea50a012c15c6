/*
 * Implements the library loader with LoadLibraryA and GetProcAddress, and takes the default
 * library from the directory of the running executable.
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "library_loader.h"

void* library_open(const char* path, char* error, size_t errorSize) {
  HMODULE library = LoadLibraryA(path);
  if (!library) snprintf(error, errorSize, "LoadLibrary failed (error %lu)", (unsigned long)GetLastError());
  return (void*)library;
}

void* library_symbol(void* library, const char* name) {
  return (void*)GetProcAddress((HMODULE)library, name);
}

void library_close(void* library) { FreeLibrary((HMODULE)library); }

int library_default_path(char* path, size_t size) {
  static const char kName[] = "Norvex.dll";
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(NULL, self, MAX_PATH);
  /* A return of MAX_PATH means the path was cut short, so it is treated like a failure. */
  if (n == 0 || n >= MAX_PATH) return 0;
  char* slash = strrchr(self, '\\');
  if (!slash) return 0;
  slash[1] = '\0';
  /* snprintf returns the full length it needed, so a result below size means the whole path fit. */
  return snprintf(path, size, "%s%s", self, kName) < (int)size;
}
