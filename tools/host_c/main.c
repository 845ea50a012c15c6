/* A point-of-sale host in C: loads the Norvex library by path, resolves its
   seven exports and calls them from the command line. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "commands.h"
#include "library_loader.h"

static void usage(FILE* out) {
  fputs("usage: host_c [--lib PATH] COMMAND ARGS...\n"
        "  exports                              list the resolved exports\n"
        "  relay URL AUTH QUERY [CAPACITY]      api_funcional_send, shows the answer\n"
        "  check-relay URL [AUTH [QUERY]]       copy-out checks at several capacities\n"
        "  check-failure URL                    an unreachable URL gives 0 and \"\"\n"
        "  pix VALUE PSP SALE PORT              get_pix\n"
        "  config-pix                           config_pix\n"
        "  tef-sale VALUE KIND PARAM [CAPACITY] tef_ccr_cdb\n"
        "  tef-activate PARAM                   tef_ativar\n"
        "  tef-admin PARAM [CAPACITY]           tef_admin\n"
        "  tef-config                           tef_config\n"
        "PATH defaults to the library next to this program. Texts are passed as\n"
        "given (the library reads them in the ANSI code page).\n",
        out);
}

/* A NULL text counts as absent. Otherwise the whole text must be a base-ten number within
   ±1000000000, so it fits in int; e.g. "-5" passes, while "12x" and "" are rejected and leave *out
   unchanged. */
int parse_capacity(const char* text, int fallback, int* out) {
  if (!text) {
    *out = fallback;
    return 1;
  }
  char* end = NULL;
  const long value = strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < -1000000000L || value > 1000000000L) return 0;
  *out = (int)value;
  return 1;
}

/* argc and argv hold only the arguments after the command name. An unknown command exits with 2,
   the same code as bad usage. */
static int run(const NorvexExports* e, const char* command, int argc, char** argv) {
  if (strcmp(command, "exports") == 0) return cmd_exports(e);
  if (strcmp(command, "relay") == 0) return cmd_relay(e, argc, argv);
  if (strcmp(command, "check-relay") == 0) return cmd_check_relay(e, argc, argv);
  if (strcmp(command, "check-failure") == 0) return cmd_check_failure(e, argc, argv);
  if (strcmp(command, "pix") == 0) return cmd_pix(e, argc, argv);
  if (strcmp(command, "config-pix") == 0) return cmd_config_pix(e);
  if (strcmp(command, "tef-sale") == 0) return cmd_tef_sale(e, argc, argv);
  if (strcmp(command, "tef-activate") == 0) return cmd_tef_activate(e, argc, argv);
  if (strcmp(command, "tef-admin") == 0) return cmd_tef_admin(e, argc, argv);
  if (strcmp(command, "tef-config") == 0) return cmd_tef_config(e);
  fprintf(stderr, "host_c: unknown command '%s'\n", command);
  usage(stderr);
  return 2;
}

int main(int argc, char** argv) {
  char path[4096];
  int first = 1;
  /* --lib needs a following path and moves the command to argv[3]; without it the command is
     argv[1] and the library is looked up next to the program. */
  if (argc > 2 && strcmp(argv[1], "--lib") == 0) {
    snprintf(path, sizeof path, "%s", argv[2]);
    first = 3;
  } else if (!library_default_path(path, sizeof path)) {
    fputs("host_c: cannot tell where this program is; use --lib PATH\n", stderr);
    return 2;
  }
  /* Having no command after the options is a usage error. */
  if (first >= argc) {
    usage(argc > 1 && strcmp(argv[1], "--help") == 0 ? stdout : stderr);
    return 2;
  }

  NorvexExports exports;
  char error[512] = "";
  /* Exit codes: 2 for usage, 3 when the library or any of its exports cannot be loaded, otherwise
     the command's own code. */
  if (!norvex_load(path, &exports, error, sizeof error)) {
    fprintf(stderr, "host_c: cannot load %s: %s\n", path, error);
    return 3;
  }
  printf("biblioteca: %s\n", path);
  /* The library stays loaded for the whole command and is unloaded only after run returns. */
  const int code = run(&exports, argv[first], argc - first - 1, argv + first + 1);
  norvex_unload(&exports);
  return code;
}
