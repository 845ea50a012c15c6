#pragma once
// The field checks of the settings page. Each sets the error mark of its
// field (visible: the field is wrong) and returns whether it marked it.
#include <string>
#include <string_view>

#include "pix/checkout/pix_configuracao_pagina.h"
#include "pix/checkout/pix_settings_campos.h"

namespace norvex::pix {

// Marked below 5 characters once trimmed.
bool VerificarNomeRecebedor(TPixConfiguracaoControles& c);
// Lays a text longer than 5 characters into "*****-***" (digits only, caret
// at the end); marked below 9 characters; the lookup button shows exactly
// when the CEP is not marked.
bool VerificarCEP(TPixConfiguracaoControles& c);
// Marked when no PSP is selected.
bool VerificarPSPAtual(TPixConfiguracaoControles& c);
// Selects the detected key type; marked when not empty and of no type.
bool VerificarChavePix(TPixConfiguracaoControles& c, std::string_view secao);
// Itaú's client id or secret: marked when not a random Pix key.
bool VerificarCredencialItau(TPixConfiguracaoControles& c, std::string_view chave);

// A file name resolved as the checks and the adapters see it: trimmed, and
// relative to the host program's folder when it has no folder part.
std::string ResolverNomeArquivo(std::string_view nome);
// "OK", "Arquivo não especificado", "Arquivo não encontrado" or the
// loader's message. `senha` is used for a PFX.
std::string ConferirArquivo(std::string_view nome, VerificacaoArquivo tipo, std::string_view senha);
// Runs the file check of one field: message label and mark.
bool VerificarArquivo(TPixConfiguracaoControles& c, const SecaoPSP& secao, const CampoPSP& campo);

// Banco do Brasil page: certificates only for API version 2 (index 1).
void AtualizarPaginaBancoDoBrasil(TPixConfiguracaoControles& c);
// Environment changed by the operator: Itaú files only in production; the
// Sicoob sandbox token only outside production.
void AmbienteAlterado(TPixConfiguracaoControles& c);

// Every check, with the full re-check's Itaú rule (files enabled in every
// environment other than ambTeste).
void VerificarTodosCampos(TPixConfiguracaoControles& c);

}  // namespace norvex::pix
