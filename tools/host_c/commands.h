/* The host program's subcommands. Each returns the process exit code. */
#ifndef NORVEX_HOST_C_COMMANDS_H
#define NORVEX_HOST_C_COMMANDS_H

#include "norvex_exports.h"

int cmd_exports(const NorvexExports* e);

/* relay URL AUTH QUERY [CAPACITY] */
int cmd_relay(const NorvexExports* e, int argc, char** argv);
/* check-relay URL [AUTH [QUERY]]: the copy-out protocol at several
   capacities against a server that answers the same body every time, whose
   characters all exist in the ANSI code page. */
int cmd_check_relay(const NorvexExports* e, int argc, char** argv);
/* check-failure URL: a URL that cannot be reached gives 0 and an empty text. */
int cmd_check_failure(const NorvexExports* e, int argc, char** argv);

/* pix VALUE PSP SALE PORT | config-pix | tef-sale VALUE KIND PARAM [CAPACITY]
   | tef-activate PARAM | tef-admin PARAM [CAPACITY] | tef-config */
int cmd_pix(const NorvexExports* e, int argc, char** argv);
int cmd_config_pix(const NorvexExports* e);
int cmd_tef_sale(const NorvexExports* e, int argc, char** argv);
int cmd_tef_activate(const NorvexExports* e, int argc, char** argv);
int cmd_tef_admin(const NorvexExports* e, int argc, char** argv);
int cmd_tef_config(const NorvexExports* e);

/* Capacity argument: a whole number (negative allowed); `fallback` when absent. */
int parse_capacity(const char* text, int fallback, int* out);

#endif
