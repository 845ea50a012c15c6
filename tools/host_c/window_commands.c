/*
 * Runs the payment exports from command-line arguments. Numbers are parsed strictly, and each text
 * output gets a zeroed buffer whose length slot holds the capacity on entry and whatever the
 * export writes back; output_show prints that length and the text converted for the terminal.
 * report prints the export's result but always returns 0, so these commands exit with 0 whatever
 * the export answered, 2 on bad arguments and 3 when a buffer cannot be allocated.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ansi_text.h"
#include "commands.h"

/* The whole text must be used up, so "1.5x" and "" fail; strtod does allow leading white space. */
static int parse_double(const char* text, double* out) {
  char* end = NULL;
  *out = strtod(text, &end);
  return end != text && *end == '\0';
}

/* Shares parse_capacity's range of ±1000000000; the fallback never applies, since argv entries
   within argc are not NULL. */
static int parse_int(const char* text, int32_t* out) {
  int value;
  if (!parse_capacity(text, 0, &value)) return 0;
  *out = value;
  return 1;
}

/* An output buffer the export may fill, with its in/out length. */
typedef struct Output {
  const char* name;
  char* buffer;
  int32_t length;
} Output;

static int output_init(Output* o, const char* name, int capacity) {
  o->name = name;
  o->length = capacity;
  /* calloc zeroes all capacity+1 bytes, so the buffer is an empty string even if the export writes
     nothing; a capacity of zero or less still gets one byte. */
  o->buffer = calloc((size_t)(capacity > 0 ? capacity : 0) + 1, 1);
  return o->buffer != NULL;
}

static void output_show(const Output* o) {
  printf("%s (%d): ", o->name, o->length);
  print_ansi(stdout, o->buffer);
  printf("\n");
}

static int report(const char* call, int32_t result) {
  printf("%s -> %d\n", call, result);
  return 0;
}

int cmd_pix(const NorvexExports* e, int argc, char** argv) {
  double value;
  int32_t psp, sale;
  if (argc != 4 || !parse_double(argv[0], &value) || !parse_int(argv[1], &psp) || !parse_int(argv[2], &sale)) {
    fputs("usage: host_c pix VALUE PSP SALE PORT\n", stderr);
    return 2;
  }
  /* The third argument of get_pix is always passed as 0. */
  return report("get_pix", e->get_pix(value, psp, 0, sale, argv[3]));
}

int cmd_config_pix(const NorvexExports* e) { return report("config_pix", e->config_pix()); }

int cmd_tef_sale(const NorvexExports* e, int argc, char** argv) {
  double value;
  int capacity;
  if (argc < 3 || argc > 4 || !parse_double(argv[0], &value) ||
      !parse_capacity(argc == 4 ? argv[3] : NULL, 4096, &capacity)) {
    fputs("usage: host_c tef-sale VALUE KIND PARAM [CAPACITY]\n", stderr);
    return 2;
  }
  Output out[5];
  const char* names[5] = {"comprovante1aVia", "comprovante2aVia", "nsu", "rede", "cnpjCredenciadora"};
  int ok = 1;
  /* ok sits on the right of &&, so every output_init runs; each buffer is then either allocated or
     NULL, and the free loop below handles both. */
  for (int i = 0; i < 5; ++i) ok = output_init(&out[i], names[i], capacity) && ok;
  /* Stays -1 unless the export writes the amount. */
  int32_t cents = -1;
  if (ok) {
    const int32_t result =
        e->tef_ccr_cdb(value, argv[1], argv[2], out[0].buffer, out[1].buffer, out[2].buffer, out[3].buffer,
                       out[4].buffer, &out[0].length, &out[1].length, &out[2].length, &out[3].length,
                       &out[4].length, &cents);
    report("tef_ccr_cdb", result);
    if (result == 1) {
      for (int i = 0; i < 5; ++i) output_show(&out[i]);
      printf("valorCentavos: %d\n", cents);
    }
  }
  for (int i = 0; i < 5; ++i) free(out[i].buffer);
  return ok ? 0 : 3;
}

int cmd_tef_activate(const NorvexExports* e, int argc, char** argv) {
  if (argc != 1) {
    fputs("usage: host_c tef-activate PARAM\n", stderr);
    return 2;
  }
  return report("tef_ativar", e->tef_ativar(argv[0]));
}

int cmd_tef_admin(const NorvexExports* e, int argc, char** argv) {
  int capacity;
  if (argc < 1 || argc > 2 || !parse_capacity(argc == 2 ? argv[1] : NULL, 4096, &capacity)) {
    fputs("usage: host_c tef-admin PARAM [CAPACITY]\n", stderr);
    return 2;
  }
  Output first, second;
  /* The bitwise & runs both output_init calls even when the first one fails, so both buffers are
     set and can be freed below. */
  const int ok = output_init(&first, "comprovante1aVia", capacity) & output_init(&second, "comprovante2aVia", capacity);
  if (ok) {
    const char* param = argv[0];
    const int32_t result = e->tef_admin(&param, &first.buffer, &second.buffer, &first.length, &second.length);
    report("tef_admin", result);
    if (result == 1) {
      output_show(&first);
      output_show(&second);
    }
  }
  free(first.buffer);
  free(second.buffer);
  return ok ? 0 : 3;
}

int cmd_tef_config(const NorvexExports* e) { return report("tef_config", e->tef_config()); }

int cmd_exports(const NorvexExports* e) {
  const struct {
    const char* name;
    int present;
  } list[] = {{"get_pix", e->get_pix != NULL},
              {"config_pix", e->config_pix != NULL},
              {"api_funcional_send", e->api_funcional_send != NULL},
              {"tef_ccr_cdb", e->tef_ccr_cdb != NULL},
              {"tef_ativar", e->tef_ativar != NULL},
              {"tef_admin", e->tef_admin != NULL},
              {"tef_config", e->tef_config != NULL}};
  /* When reached through main every pointer is set, because norvex_load fails on any missing
     export. */
  int missing = 0;
  for (size_t i = 0; i < sizeof list / sizeof list[0]; ++i) {
    printf("%-20s %s\n", list[i].name, list[i].present ? "resolvida" : "AUSENTE");
    missing += !list[i].present;
  }
  return missing ? 1 : 0;
}
