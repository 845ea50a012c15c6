/* The seven exports of the Norvex library, resolved at run time the way a
   point-of-sale host does it. */
#ifndef NORVEX_HOST_C_EXPORTS_H
#define NORVEX_HOST_C_EXPORTS_H

#include <stddef.h>

#include "norvex.h"

typedef int32_t(NORVEX_CALL* FnGetPix)(double, int32_t, int32_t, int32_t, const char*);
typedef int32_t(NORVEX_CALL* FnConfigPix)(void);
typedef int32_t(NORVEX_CALL* FnApiFuncionalSend)(const char*, const char*, const char*, char*, int32_t*);
typedef int32_t(NORVEX_CALL* FnTefCcrCdb)(double, const char*, const char*, char*, char*, char*, char*, char*,
                                          int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*);
typedef int32_t(NORVEX_CALL* FnTefAtivar)(const char*);
typedef int32_t(NORVEX_CALL* FnTefAdmin)(const char**, char**, char**, int32_t*, int32_t*);
typedef int32_t(NORVEX_CALL* FnTefConfig)(void);

typedef struct NorvexExports {
  void* library;
  FnGetPix get_pix;
  FnConfigPix config_pix;
  FnApiFuncionalSend api_funcional_send;
  FnTefCcrCdb tef_ccr_cdb;
  FnTefAtivar tef_ativar;
  FnTefAdmin tef_admin;
  FnTefConfig tef_config;
} NorvexExports;

/* Loads the library at `path` and resolves every export. Returns 0 and fills
   `error` when the library or any export is missing. */
int norvex_load(const char* path, NorvexExports* exports, char* error, size_t errorSize);
void norvex_unload(NorvexExports* exports);

#endif
