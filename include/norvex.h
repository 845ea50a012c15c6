/*
 * Norvex: Pix and TEF payments for point-of-sale hosts.
 *
 * The seven functions a host calls. Every function is synchronous, uses the C
 * calling convention and returns a 32-bit integer. Texts are NUL-terminated in
 * the system ANSI code page (Windows-1252 on Linux); a null text reads as empty.
 *
 * Text results use caller buffers with an in/out length: on entry the length is
 * the number of characters the buffer can take (the buffer has room for one
 * more byte, the NUL); on return it holds the full length of the text, which
 * is larger than the capacity when the text was cut. A length of 0 or less
 * leaves the buffer untouched; a null buffer or length pointer is skipped.
 */
#ifndef NORVEX_H
#define NORVEX_H

#include <stdint.h>

#if defined(_WIN32)
#define NORVEX_CALL __cdecl
#if defined(NORVEX_BUILDING_LIBRARY)
#define NORVEX_API __declspec(dllexport)
#else
#define NORVEX_API __declspec(dllimport)
#endif
#else
#define NORVEX_CALL
#if defined(NORVEX_BUILDING_LIBRARY)
#define NORVEX_API __attribute__((visibility("default")))
#else
#define NORVEX_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Pix sale. Returns 1 when the charge was paid, else 0. */
NORVEX_API int32_t NORVEX_CALL get_pix(double valor, int32_t indicePSP, int32_t naoUsado,
                                       int32_t numeroVenda, const char* portaPinPad);

/* Pix settings window. Returns 1. */
NORVEX_API int32_t NORVEX_CALL config_pix(void);

/* Posts {"query": "<consulta>" } to url and copies the reply body out.
   Returns 1 when an answer arrived (whatever its HTTP status), 0 when the
   request could not be made (the output is then empty). */
NORVEX_API int32_t NORVEX_CALL api_funcional_send(const char* url, const char* autorizacao,
                                                  const char* consulta, char* resposta,
                                                  int32_t* tamanhoResposta);

/* TEF card sale. Returns 1 when approved; only then are the outputs written. */
NORVEX_API int32_t NORVEX_CALL tef_ccr_cdb(double valor, const char* formaPagamento,
                                           const char* parametro, char* comprovante1aVia,
                                           char* comprovante2aVia, char* nsu, char* rede,
                                           char* cnpjCredenciadora, int32_t* tamanho1aVia,
                                           int32_t* tamanho2aVia, int32_t* tamanhoNsu,
                                           int32_t* tamanhoRede, int32_t* tamanhoCnpj,
                                           int32_t* valorCentavos);

/* TEF activation. Returns 1 once the window has run. */
NORVEX_API int32_t NORVEX_CALL tef_ativar(const char* parametro);

/* TEF administrative operation. Arguments 1 to 3 point at the text parameter
   and at the two receipt buffers; they are read, never written. Returns 1 when
   the operation completed. */
NORVEX_API int32_t NORVEX_CALL tef_admin(const char** parametro, char** comprovante1aVia,
                                         char** comprovante2aVia, int32_t* tamanho1aVia,
                                         int32_t* tamanho2aVia);

/* TEF settings window. Returns 1 once the window has run. */
NORVEX_API int32_t NORVEX_CALL tef_config(void);

#ifdef __cplusplus
}
#endif

#endif /* NORVEX_H */
