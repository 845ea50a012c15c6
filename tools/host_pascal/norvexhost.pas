{ The seven Norvex exports as a Delphi or Lazarus point-of-sale host declares
  them: cdecl procedural types, resolved at run time with LoadLibrary and
  GetProcAddress. }
unit NorvexHost;

{$mode objfpc}{$H+}

interface

uses
  dynlibs;

type
  PPAnsiChar = ^PAnsiChar;

  TGetPix = function(Valor: Double; IndicePSP, NaoUsado, NumeroVenda: LongInt;
    PortaPinPad: PAnsiChar): LongInt; cdecl;
  TConfigPix = function: LongInt; cdecl;
  TApiFuncionalSend = function(Url, Autorizacao, Consulta: PAnsiChar; Resposta: PAnsiChar;
    TamanhoResposta: PLongInt): LongInt; cdecl;
  TTefCcrCdb = function(Valor: Double; FormaPagamento, Parametro: PAnsiChar;
    Comprovante1aVia, Comprovante2aVia, Nsu, Rede, CnpjCredenciadora: PAnsiChar;
    Tamanho1aVia, Tamanho2aVia, TamanhoNsu, TamanhoRede, TamanhoCnpj,
    ValorCentavos: PLongInt): LongInt; cdecl;
  TTefAtivar = function(Parametro: PAnsiChar): LongInt; cdecl;
  TTefAdmin = function(Parametro: PPAnsiChar; Comprovante1aVia, Comprovante2aVia: PPAnsiChar;
    Tamanho1aVia, Tamanho2aVia: PLongInt): LongInt; cdecl;
  TTefConfig = function: LongInt; cdecl;

  TNorvex = record
    Handle: TLibHandle;
    get_pix: TGetPix;
    config_pix: TConfigPix;
    api_funcional_send: TApiFuncionalSend;
    tef_ccr_cdb: TTefCcrCdb;
    tef_ativar: TTefAtivar;
    tef_admin: TTefAdmin;
    tef_config: TTefConfig;
  end;

{ Loads the library and resolves every export; returns False and the reason
  when the library or any export is missing. }
function CarregarNorvex(const Caminho: string; out Norvex: TNorvex; out Erro: string): Boolean;
procedure DescarregarNorvex(var Norvex: TNorvex);

implementation

function CarregarNorvex(const Caminho: string; out Norvex: TNorvex; out Erro: string): Boolean;

  function Resolver(const Nome: string): Pointer;
  begin
    Result := GetProcAddress(Norvex.Handle, Nome);
    if (Result = nil) and (Erro = '') then
      Erro := 'export ' + Nome + ' ausente';
  end;

begin
  Erro := '';
  FillChar(Norvex, SizeOf(Norvex), 0);
  Norvex.Handle := LoadLibrary(Caminho);
  if Norvex.Handle = NilHandle then
  begin
    Erro := 'LoadLibrary falhou: ' + GetLoadErrorStr;
    Exit(False);
  end;
  Pointer(Norvex.get_pix) := Resolver('get_pix');
  Pointer(Norvex.config_pix) := Resolver('config_pix');
  Pointer(Norvex.api_funcional_send) := Resolver('api_funcional_send');
  Pointer(Norvex.tef_ccr_cdb) := Resolver('tef_ccr_cdb');
  Pointer(Norvex.tef_ativar) := Resolver('tef_ativar');
  Pointer(Norvex.tef_admin) := Resolver('tef_admin');
  Pointer(Norvex.tef_config) := Resolver('tef_config');
  Result := Erro = '';
  if not Result then
    DescarregarNorvex(Norvex);
end;

procedure DescarregarNorvex(var Norvex: TNorvex);
begin
  if Norvex.Handle <> NilHandle then
    FreeLibrary(Norvex.Handle);
  FillChar(Norvex, SizeOf(Norvex), 0);
end;

end.
