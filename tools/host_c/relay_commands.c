/*
 * Exercises the copy-out protocol of api_funcional_send. The caller passes a buffer and, through
 * the length pointer, its capacity; each call here surrounds the buffer with guard bytes so that
 * any write past the allowed area shows up. call_relay makes one call, untouched_from checks the
 * guard pattern, and expect prints one line per check and counts misses in the file-level failures
 * counter, which each check command resets. check-relay first learns the full text length with a
 * zero-capacity probe, then compares calls at larger, equal, smaller and negative capacities, and
 * one with no length pointer, against it.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ansi_text.h"
#include "commands.h"

/* Every byte of a call's buffer starts as this marker, so a byte still equal to it was not written
   by the export. */
#define GUARD ((char)0x5A)
#define GUARD_BYTES 64

/* One call of api_funcional_send with a buffer of `capacity` characters, one
   NUL byte and guard bytes after them, all filled with GUARD beforehand. */
typedef struct RelayCall {
  int32_t result;
  int32_t length;
  char* buffer;
  size_t size;
} RelayCall;

static RelayCall call_relay(const NorvexExports* e, const char* url, const char* auth, const char* query,
                            int32_t capacity, int passLength) {
  RelayCall c;
  /* A capacity c gives c+1 bytes for the text and its NUL, plus the guard tail; a capacity of zero
     or below gives only the 64 guard bytes. E.g. 20 gives 85 bytes and -5 gives 64. */
  c.size = (capacity > 0 ? (size_t)capacity + 1 : 0) + GUARD_BYTES;
  c.buffer = malloc(c.size);
  if (!c.buffer) {
    fputs("host_c: out of memory\n", stderr);
    exit(3);
  }
  memset(c.buffer, GUARD, c.size);
  c.length = capacity;
  /* With passLength 0 the export gets a NULL length pointer, and length keeps the capacity it was
     set to. */
  c.result = e->api_funcional_send(url, auth, query, c.buffer, passLength ? &c.length : NULL);
  return c;
}

static int untouched_from(const RelayCall* c, size_t from) {
  for (size_t i = from; i < c->size; ++i) {
    if (c->buffer[i] != GUARD) return 0;
  }
  return 1;
}

static int failures;

static void expect(int ok, const char* what, int32_t capacity) {
  printf("%s capacidade %d: %s\n", ok ? "ok  " : "FALHA", capacity, what);
  if (!ok) ++failures;
}

int cmd_relay(const NorvexExports* e, int argc, char** argv) {
  int capacity;
  if (argc < 3 || argc > 4 || !parse_capacity(argc == 4 ? argv[3] : NULL, 4096, &capacity)) {
    fputs("usage: host_c relay URL AUTH QUERY [CAPACITY]\n", stderr);
    return 2;
  }
  printf("api_funcional_send(url=\"");
  print_ansi(stdout, argv[0]);
  printf("\", autorizacao=");
  print_masked(stdout, argv[1]);
  printf(", consulta=\"");
  print_ansi(stdout, argv[2]);
  printf("\", resposta=buffer[%d + 1], tamanhoResposta=%d)\n", capacity > 0 ? capacity : 0, capacity);

  RelayCall c = call_relay(e, argv[0], argv[1], argv[2], capacity, 1);
  printf("resultado: %d\n", c.result);
  /* A length above the capacity means the export reported the full size but copied only part of
     the text. */
  printf("tamanhoResposta: %d%s\n", c.length, c.length > capacity ? " (texto cortado)" : "");
  if (capacity > 0) {
    printf("resposta: ");
    print_ansi(stdout, c.buffer);
    printf("\n");
  } else {
    printf("resposta: (buffer não tocado: %s)\n", untouched_from(&c, 0) ? "sim" : "NÃO");
  }
  free(c.buffer);
  return c.result == 1 ? 0 : 1;
}

int cmd_check_relay(const NorvexExports* e, int argc, char** argv) {
  if (argc < 1 || argc > 3) {
    fputs("usage: host_c check-relay URL [AUTH [QUERY]]\n", stderr);
    return 2;
  }
  const char* url = argv[0];
  const char* auth = argc > 1 ? argv[1] : "";
  const char* query = argc > 2 ? argv[2] : "verificacao";
  failures = 0;

  RelayCall probe = call_relay(e, url, auth, query, 0, 1);
  const int32_t full = probe.length;
  expect(probe.result == 1, "resultado 1", 0);
  expect(full > 1, "tamanho do texto inteiro devolvido", 0);
  expect(untouched_from(&probe, 0), "buffer não tocado", 0);
  free(probe.buffer);
  /* Every later call is sized from full, so the run stops here when the probe failed. */
  if (failures) return 1;

  /* The 100 extra characters leave room past the text; e.g. full 40 gives capacity 140, with the
     NUL expected at index 40 and guard bytes from index 41 on. */
  RelayCall whole = call_relay(e, url, auth, query, full + 100, 1);
  expect(whole.result == 1 && whole.length == full, "resultado 1 e tamanho inteiro", full + 100);
  expect(whole.buffer[full] == '\0' && strlen(whole.buffer) == (size_t)full, "texto inteiro e NUL", full + 100);
  expect(untouched_from(&whole, (size_t)full + 1), "nada escrito depois do NUL", full + 100);

  const int32_t capacities[] = {full, full / 2, 1};
  for (size_t i = 0; i < sizeof capacities / sizeof capacities[0]; ++i) {
    const int32_t cap = capacities[i];
    RelayCall c = call_relay(e, url, auth, query, cap, 1);
    expect(c.result == 1 && c.length == full, "resultado 1 e tamanho inteiro", cap);
    /* Each cut answer must match the start of the whole answer up to cap, with a NUL at cap; e.g.
       cap 20 compares 20 bytes and checks index 20. */
    expect(memcmp(c.buffer, whole.buffer, (size_t)cap) == 0 && c.buffer[cap] == '\0',
           "início do texto e NUL na capacidade", cap);
    expect(untouched_from(&c, (size_t)cap + 1), "nada escrito depois do NUL", cap);
    free(c.buffer);
  }

  RelayCall negative = call_relay(e, url, auth, query, -5, 1);
  expect(negative.result == 1 && negative.length == full && untouched_from(&negative, 0),
         "capacidade negativa: buffer não tocado, tamanho inteiro", -5);
  free(negative.buffer);

  RelayCall noLength = call_relay(e, url, auth, query, 16, 0);
  expect(noLength.result == 1 && untouched_from(&noLength, 0), "sem ponteiro de tamanho: nada escrito", 16);
  free(noLength.buffer);

  free(whole.buffer);
  printf("check-relay: %d falha(s)\n", failures);
  return failures ? 1 : 0;
}

int cmd_check_failure(const NorvexExports* e, int argc, char** argv) {
  if (argc != 1) {
    fputs("usage: host_c check-failure URL\n", stderr);
    return 2;
  }
  failures = 0;
  RelayCall c = call_relay(e, argv[0], "", "x", 16, 1);
  expect(c.result == 0, "resultado 0", 16);
  expect(c.length == 0 && c.buffer[0] == '\0', "texto vazio", 16);
  /* Only byte 0 may change: the export writes the empty text's NUL and nothing after it. */
  expect(untouched_from(&c, 1), "nada escrito depois do NUL", 16);
  free(c.buffer);

  RelayCall none = call_relay(e, argv[0], "", "x", 0, 1);
  expect(none.result == 0 && none.length == 0 && untouched_from(&none, 0), "resultado 0, buffer não tocado", 0);
  free(none.buffer);
  printf("check-failure: %d falha(s)\n", failures);
  return failures ? 1 : 0;
}
