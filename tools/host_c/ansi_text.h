/* Showing the host's ANSI (Windows-1252) texts on a UTF-8 terminal, and
   masking secrets before they are shown. */
#ifndef NORVEX_HOST_C_ANSI_TEXT_H
#define NORVEX_HOST_C_ANSI_TEXT_H

#include <stdio.h>

/* Writes Windows-1252 bytes as UTF-8 (on Windows the console takes them as they are). */
void print_ansi(FILE* out, const char* text);

/* "abcd****yz" for secrets of 16 characters or more, "****" for shorter
   ones, "(vazia)" for none. */
void print_masked(FILE* out, const char* secret);

#endif
