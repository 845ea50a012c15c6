/*
 * A 32-bit Windows point-of-sale host in miniature: loads Norvex.dll with
 * LoadLibrary, resolves the seven exports with GetProcAddress and calls them
 * the way a host does, checking what comes back.
 *
 * Usage: host_program <Norvex.dll> <http url> <https url> <CA file> <closed url>
 *   http url, https url  the relay echo server on loopback, which answers with
 *                        a JSON record of the request (see run_host_program.sh)
 *   CA file              PEM of the CA that signed the HTTPS server
 *   closed url           an address where nothing listens
 */
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

typedef int32_t(__cdecl* GetPixFn)(double, int32_t, int32_t, int32_t, const char*);
typedef int32_t(__cdecl* NoArgFn)(void);
typedef int32_t(__cdecl* SendFn)(const char*, const char*, const char*, char*, int32_t*);
typedef int32_t(__cdecl* TefCcrCdbFn)(double, const char*, const char*, char*, char*, char*, char*,
                                      char*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                      int32_t*);
typedef int32_t(__cdecl* TefAtivarFn)(const char*);
typedef int32_t(__cdecl* TefAdminFn)(const char**, char**, char**, int32_t*, int32_t*);

static int passed, failed;

static void check(int ok, const char* what, ...) {
  va_list args;
  va_start(args, what);
  if (ok) {
    passed++;
  } else {
    failed++;
    fputs("FAILED: ", stdout);
    vprintf(what, args);
    fputc('\n', stdout);
  }
  va_end(args);
}

static FARPROC resolve(HMODULE dll, const char* name) {
  FARPROC f = GetProcAddress(dll, name);
  check(f != NULL, "GetProcAddress(%s)", name);
  return f;
}

static SendFn send_fn;

enum { kBufferSize = 4096, kSentinel = 'X' };

/* One api_funcional_send call with a buffer of `capacity` characters; the
   bytes past the capacity keep the sentinel so overruns show. */
static int32_t relay(const char* url, const char* auth, const char* query, int32_t capacity,
                     char* buffer, int32_t* length) {
  memset(buffer, kSentinel, kBufferSize);
  *length = capacity;
  return send_fn(url, auth, query, buffer, length);
}

static int untouched_from(const char* buffer, int from) {
  for (int i = from; i < kBufferSize; i++)
    if (buffer[i] != kSentinel) return 0;
  return 1;
}

static void set_ca_file(const char* path) {
  static char setting[MAX_PATH + 32];
  snprintf(setting, sizeof setting, "NORVEX_CA_FILE=%s", path ? path : "");
  _putenv(setting);
}

/* Accented Portuguese text in Windows-1252: "Ação à vista: pão, café e maçã". */
static const char kQueryCp1252[] =
    "A\xE7\xE3o \xE0 vista: p\xE3o, caf\xE9 e ma\xE7\xE3";

static char url_buffer[1024];

static const char* with_status(const char* url, int status) {
  snprintf(url_buffer, sizeof url_buffer, "%s?status=%d", url, status);
  return url_buffer;
}

/* The echo server answers with a JSON record of the request it got; the
   library hands it over in the ANSI code page, accents included. */
static void check_echo(const char* what, const char* answer) {
  char body[512], bytes[64];
  snprintf(body, sizeof body, "\"body\":\"{\\\"query\\\": \\\"%s\\\" }\"", kQueryCp1252);
  snprintf(bytes, sizeof bytes, "\"body_bytes\":%u", (unsigned)(strlen(kQueryCp1252) + 14));
  check(strstr(answer, body) != NULL, "%s: the query comes back in Windows-1252: [%s]", what, answer);
  check(strstr(answer, bytes) != NULL, "%s: one byte per accented character: [%s]", what, answer);
  check(strstr(answer, "\"method\":\"POST\"") != NULL, "%s: POST: [%s]", what, answer);
  check(strstr(answer, "\"Content-Type\":\"application/json\"") != NULL, "%s: JSON content type: [%s]",
        what, answer);
}

static void test_relay(const char* http_url, const char* https_url, const char* ca_file,
                       const char* closed_url) {
  static char buffer[kBufferSize], first[kBufferSize];
  int32_t length;

  check(GetACP() == 1252, "process ANSI code page is 1252 (got %u)", GetACP());

  /* Whole answer, no authorization header. */
  check(relay(http_url, "", kQueryCp1252, kBufferSize - 1, buffer, &length) == 1, "http: result 1");
  check(length == (int32_t)strlen(buffer), "http: length %d for %u bytes", length, (unsigned)strlen(buffer));
  check_echo("http", buffer);
  check(strstr(buffer, "Authorization") == NULL, "http: no Authorization header: [%s]", buffer);
  strcpy(first, buffer);
  const int32_t full = (int32_t)strlen(first);

  check(relay(http_url, "Bearer abc", kQueryCp1252, kBufferSize - 1, buffer, &length) == 1, "auth: result 1");
  check(strstr(buffer, "\"Authorization\":\"Bearer abc\"") != NULL, "auth: header sent: [%s]", buffer);

  /* Length 0: the buffer stays untouched and the full length comes back. */
  check(relay(http_url, NULL, kQueryCp1252, 0, buffer, &length) == 1, "len 0: result 1");
  check(length == full, "len 0: length %d, expected %d", length, full);
  check(untouched_from(buffer, 0), "len 0: buffer untouched");

  /* Length 10: ten bytes and a NUL, nothing past them. */
  check(relay(http_url, "", kQueryCp1252, 10, buffer, &length) == 1, "len 10: result 1");
  check(length == full, "len 10: length %d, expected %d", length, full);
  check(memcmp(buffer, first, 10) == 0 && buffer[10] == '\0' && untouched_from(buffer, 11),
        "len 10: first ten bytes, a NUL, then untouched");

  /* An error status is an answer like any other. */
  check(relay(with_status(http_url, 500), "", kQueryCp1252, kBufferSize - 1, buffer, &length) == 1,
        "status 500: result 1");
  check_echo("status 500", buffer);

  /* HTTPS, peer checked against the test CA. */
  set_ca_file(ca_file);
  check(relay(https_url, "", kQueryCp1252, kBufferSize - 1, buffer, &length) == 1, "https: result 1");
  check_echo("https", buffer);

  /* Without the test CA the server is not trusted: failure, empty text. */
  set_ca_file(NULL);
  check(relay(https_url, "", "abc", kBufferSize - 1, buffer, &length) == 0, "https untrusted: result 0");
  check(length == 0 && buffer[0] == '\0', "https untrusted: empty answer (length %d)", length);

  /* Nothing listening, and a null URL: failure, empty text, no crash. */
  check(relay(closed_url, "", "abc", kBufferSize - 1, buffer, &length) == 0, "closed port: result 0");
  check(length == 0 && buffer[0] == '\0', "closed port: empty answer (length %d)", length);
  check(relay(NULL, NULL, NULL, kBufferSize - 1, buffer, &length) == 0, "null url: result 0");
}

/* The windows run on the headless renderer here (no display, no script), in
   a till without settings: get_pix finds no provider and fails; activation
   and administration report 1 whatever happens, as the host expects; a cash
   sale never reaches TEF and is approved with nothing to copy out. */
static void test_window_exports(HMODULE dll) {
  GetPixFn get_pix = (GetPixFn)resolve(dll, "get_pix");
  NoArgFn config_pix = (NoArgFn)resolve(dll, "config_pix");
  TefCcrCdbFn tef_ccr_cdb = (TefCcrCdbFn)resolve(dll, "tef_ccr_cdb");
  TefAtivarFn tef_ativar = (TefAtivarFn)resolve(dll, "tef_ativar");
  TefAdminFn tef_admin = (TefAdminFn)resolve(dll, "tef_admin");
  NoArgFn tef_config = (NoArgFn)resolve(dll, "tef_config");
  if (!get_pix || !config_pix || !tef_ccr_cdb || !tef_ativar || !tef_admin || !tef_config) return;

  check(get_pix(12.34, 5, 0, 77, "?") == 0, "get_pix without settings returns 0");
  const int32_t config = config_pix();
  check(config == 0 || config == 1, "config_pix comes back (%d)", config);
  check(tef_ativar("") == 1, "tef_ativar returns 1");
  const int32_t tefConfig = tef_config();
  check(tefConfig == 0 || tefConfig == 1, "tef_config comes back (%d)", tefConfig);

  char via1[16] = "via1", via2[16] = "via2", nsu[16] = "nsu", rede[16] = "rede", cnpj[16] = "cnpj";
  int32_t l1 = 15, l2 = 15, ln = 15, lr = 15, lc = 15, centavos = -7;
  check(tef_ccr_cdb(10.0, "01", "", via1, via2, nsu, rede, cnpj, &l1, &l2, &ln, &lr, &lc, &centavos) == 1,
        "a cash sale through tef_ccr_cdb returns 1");
  check(nsu[0] == '\0' && rede[0] == '\0' && cnpj[0] == '\0' && centavos == 0,
        "a cash sale has no NSU, network, acquirer or card amount");
  check(l1 <= 15 && l2 <= 15 && ln <= 15 && lr <= 15 && lc <= 15, "tef_ccr_cdb stays within the lengths given");

  const char* parametro = "adm";
  char* p1 = via1;
  char* p2 = via2;
  l1 = l2 = 15;
  check(tef_admin(&parametro, &p1, &p2, &l1, &l2) == 1, "tef_admin returns 1");
  check(strcmp(parametro, "adm") == 0 && p1 == via1 && p2 == via2 && l1 <= 15 && l2 <= 15,
        "tef_admin keeps its pointers and stays within the lengths given");
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s <Norvex.dll> <http url> <https url> <CA file> <closed url>\n", argv[0]);
    return 2;
  }
  HMODULE dll = LoadLibraryA(argv[1]);
  check(dll != NULL, "LoadLibrary(%s): error %lu", argv[1], GetLastError());
  if (dll) {
    send_fn = (SendFn)resolve(dll, "api_funcional_send");
    if (send_fn) test_relay(argv[2], argv[3], argv[4], argv[5]);
    test_window_exports(dll);
    check(FreeLibrary(dll) != 0, "FreeLibrary");
  }
  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
