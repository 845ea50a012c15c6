/*
 * Turns the host's single-byte ANSI texts into UTF-8 for a POSIX terminal and prints masked
 * secrets; on Windows print_ansi writes the bytes unchanged. On POSIX, bytes 0x80..0x9F go through
 * the kHigh table and every other byte is taken as the code point of the same value.
 */
#include "ansi_text.h"

#include <string.h>

#if !defined(_WIN32)
/* Windows-1252 0x80..0x9F; 0 where the code page assigns nothing (shown as
   the C1 control of the same value). */
static const unsigned short kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

/* Encodes only code points below 0x10000, which covers every value print_ansi passes; e.g. 0xE9
   gives 0xC3 0xA9, and 0x1234 gives 0xE1 0x88 0xB4. */
static void put_utf8(FILE* out, unsigned cp) {
  if (cp < 0x80) {
    fputc((int)cp, out);
  } else if (cp < 0x800) {
    fputc((int)(0xC0 | (cp >> 6)), out);
    fputc((int)(0x80 | (cp & 0x3F)), out);
  } else {
    fputc((int)(0xE0 | (cp >> 12)), out);
    fputc((int)(0x80 | ((cp >> 6) & 0x3F)), out);
    fputc((int)(0x80 | (cp & 0x3F)), out);
  }
}

void print_ansi(FILE* out, const char* text) {
  for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
    unsigned cp = *p;
    if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80]) cp = kHigh[cp - 0x80];
    put_utf8(out, cp);
  }
}
#else
void print_ansi(FILE* out, const char* text) { fputs(text, out); }
#endif

void print_masked(FILE* out, const char* secret) {
  const size_t n = secret ? strlen(secret) : 0;
  if (n == 0) {
    fputs("(vazia)", out);
  } else if (n < 16) {
    fputs("****", out);
  } else {
    /* With n = 20 this prints the first four characters, then ****, then the two characters
       starting at secret + 18. */
    fprintf(out, "%.4s****%s", secret, secret + n - 2);
  }
}
