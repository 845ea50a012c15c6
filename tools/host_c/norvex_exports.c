#include "norvex_exports.h"

#include <stdio.h>
#include <string.h>

#include "library_loader.h"

/* The pointer types above must match the declarations hosts compile against.
   _Generic does not evaluate its operand, so nothing is linked. */
#define SAME_TYPE(fn, type) _Static_assert(_Generic(&fn, type: 1, default: 0), #fn " differs from norvex.h")
SAME_TYPE(get_pix, FnGetPix);
SAME_TYPE(config_pix, FnConfigPix);
SAME_TYPE(api_funcional_send, FnApiFuncionalSend);
SAME_TYPE(tef_ccr_cdb, FnTefCcrCdb);
SAME_TYPE(tef_ativar, FnTefAtivar);
SAME_TYPE(tef_admin, FnTefAdmin);
SAME_TYPE(tef_config, FnTefConfig);

/* dlsym and GetProcAddress hand out a data pointer; copying its bytes into
   the function pointer is the conversion POSIX prescribes. */
static int resolve(void* library, const char* name, void* slot, size_t slotSize, char* error, size_t errorSize) {
  void* symbol = library_symbol(library, name);
  if (!symbol || slotSize != sizeof symbol) {
    snprintf(error, errorSize, "export %s not found", name);
    return 0;
  }
  memcpy(slot, &symbol, sizeof symbol);
  return 1;
}

#define RESOLVE(member) \
  resolve(exports->library, #member, &exports->member, sizeof exports->member, error, errorSize)

int norvex_load(const char* path, NorvexExports* exports, char* error, size_t errorSize) {
  memset(exports, 0, sizeof *exports);
  exports->library = library_open(path, error, errorSize);
  if (!exports->library) return 0;
  if (RESOLVE(get_pix) && RESOLVE(config_pix) && RESOLVE(api_funcional_send) && RESOLVE(tef_ccr_cdb) &&
      RESOLVE(tef_ativar) && RESOLVE(tef_admin) && RESOLVE(tef_config)) {
    return 1;
  }
  norvex_unload(exports);
  return 0;
}

void norvex_unload(NorvexExports* exports) {
  if (exports->library) library_close(exports->library);
  memset(exports, 0, sizeof *exports);
}
