/*
 * Turns a numeric PIN pad status into readable text. The table pairs each known device or driver
 * code with its description. StatusDescription looks a code up there, then falls back to a range
 * rule and then to a default, and StatusText puts the formatted number in front.
 */
#include "platform/pinpad/abecs_status.h"

#include <cstdio>

namespace norvex::abecs {

namespace {

struct StatusName {
  int code;
  const char* text;
};

// Device codes 0 to 102 and the negative driver codes share one table, and no code appears twice,
// so the first match is the only one.
constexpr StatusName kStatuses[] = {
    {0, "ST_OK Sucesso"},
    {3, "ST_NOSEC Comunicacao segura nao estabelecida"},
    {4, "ST_F1 Tecla F1 pressionada"},
    {5, "ST_F2 Tecla F2 pressionada"},
    {6, "ST_F3 Tecla F3 pressionada"},
    {7, "ST_F4 Tecla F4 pressionada"},
    {8, "ST_BACKSP Tecla de limpeza pressionada"},
    {9, "ST_ERRPKTSEC Erro no pacote seguro"},
    {10, "ST_INVCALL Chamada invalida ou comando desconhecido"},
    {11, "ST_INVPARM Parametro invalido"},
    {12, "ST_TIMEOUT Tempo esgotado"},
    {13, "ST_CANCEL Operacao cancelada pelo portador"},
    {19, "ST_MANDAT Parametro obrigatorio ausente"},
    {20, "ST_TABVERDIF Versao das tabelas diferente"},
    {21, "ST_TABERR Erro nas tabelas"},
    {40, "ST_INTERR Erro interno do PIN pad"},
    {41, "ST_MCDATAERR Erro na leitura da tarja"},
    {42, "ST_ERRKEY Erro de chave"},
    {43, "ST_NOCARD Cartao ausente"},
    {44, "ST_PINBUSY PIN pad ocupado"},
    {45, "ST_RSPOVRFL Resposta muito grande"},
    {46, "ST_ERRCRYPT Erro de criptografia"},
    {47, "ST_SECURITY Parada de seguranca"},
    {100, "ST_MFNFOUND Arquivo multimidia nao encontrado"},
    {101, "ST_MFERRFMT Formato multimidia nao suportado ou imagem maior que o display"},
    {102, "ST_MFERR Erro na carga do arquivo multimidia"},
    {ST_NOTOPEN, "PIN pad nao ativado"},
    {ST_COMMERR, "Falha de comunicacao com o PIN pad"},
    {ST_RSPTIMEOUT, "PIN pad nao respondeu no tempo"},
    {ST_RSPERR, "Resposta invalida do PIN pad"},
    {ST_NOSUPPORT, "PIN pad nao suporta a operacao"},
};

}  // namespace

std::string StatusDescription(int code) {
  for (const StatusName& s : kStatuses)
    if (s.code == code) return s.text;
  // Checked after the table, so the range text covers only codes without a name of their own.
  if (code >= 60 && code <= 87) return "Erro de cartao, EMV ou sem contato";
  return "SEM DESCRICAO";
}

std::string StatusText(int code) {
  char number[16];
  // Non-negative codes are zero-padded to three digits (12 gives "STAT: 012 ST_TIMEOUT Tempo
  // esgotado"), and negative ones print as they are ("-3"). The 16 bytes hold any int.
  std::snprintf(number, sizeof number, code >= 0 ? "%03d" : "%d", code);
  return std::string("STAT: ") + number + " " + StatusDescription(code);
}

}  // namespace norvex::abecs
