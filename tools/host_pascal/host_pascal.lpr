{ host_pascal LIBRARY URL UNREACHABLE_URL

  A point-of-sale host in Free Pascal. Loads the library, resolves its seven
  exports and checks api_funcional_send the way such hosts call it: a buffer
  of a fixed size, the in/out length, and the returned length telling when the
  answer was cut. URL must answer the same body to the same request every
  time (the relay echo server does); UNREACHABLE_URL must refuse connections.
  Exits with 0 when every check passes. }
program host_pascal;

{$mode objfpc}{$H+}

uses
  SysUtils, NorvexHost;

const
  Guarda = #$5A;
  BytesDeGuarda = 64;
  Consulta = 'consulta do pascal';

var
  Norvex: TNorvex;
  Falhas: Integer = 0;
  Url, UrlInacessivel: AnsiString;

procedure Conferir(Ok: Boolean; const Oque: string);
begin
  if Ok then
    WriteLn('ok    ', Oque)
  else
  begin
    WriteLn('FALHA ', Oque);
    Inc(Falhas);
  end;
end;

type
  { One call with a buffer for Capacidade characters plus the NUL, followed by
    guard bytes; everything starts filled with Guarda. }
  TChamada = record
    Resultado: LongInt;
    Tamanho: LongInt;
    Buffer: AnsiString;
  end;

function Chamar(const Destino: AnsiString; Capacidade: LongInt): TChamada;
var
  Espaco: LongInt;
begin
  Espaco := BytesDeGuarda;
  if Capacidade > 0 then
    Inc(Espaco, Capacidade + 1);
  Result.Buffer := StringOfChar(Guarda, Espaco);
  Result.Tamanho := Capacidade;
  Result.Resultado := Norvex.api_funcional_send(PAnsiChar(Destino), '', Consulta,
    PAnsiChar(Result.Buffer), @Result.Tamanho);
end;

function IntactoDesde(const C: TChamada; Posicao: LongInt): Boolean;
var
  I: LongInt;
begin
  for I := Posicao + 1 to Length(C.Buffer) do
    if C.Buffer[I] <> Guarda then
      Exit(False);
  Result := True;
end;

procedure ConferirRelay;
var
  Sonda, Inteira, C: TChamada;
  Total, Capacidade: LongInt;
  Texto: AnsiString;
  Capacidades: array[0..2] of LongInt;
begin
  Sonda := Chamar(Url, 0);
  Total := Sonda.Tamanho;
  Conferir(Sonda.Resultado = 1, 'capacidade 0: resultado 1');
  Conferir(Total > 1, 'capacidade 0: tamanho inteiro devolvido (' + IntToStr(Total) + ')');
  Conferir(IntactoDesde(Sonda, 0), 'capacidade 0: buffer não tocado');
  if Falhas > 0 then
    Exit;

  Inteira := Chamar(Url, 4 * Total);
  Texto := StrPas(PAnsiChar(Inteira.Buffer));
  Conferir((Inteira.Resultado = 1) and (Inteira.Tamanho = Total), 'buffer grande: resultado 1 e tamanho inteiro');
  Conferir(Length(Texto) = Total, 'buffer grande: texto inteiro');
  Conferir(Pos('"body":"{\"query\": \"' + Consulta + '\" }"', Texto) > 0, 'buffer grande: corpo enviado ecoado');
  Conferir(IntactoDesde(Inteira, Total + 1), 'buffer grande: nada escrito depois do NUL');

  Capacidades[0] := Total;
  Capacidades[1] := Total div 3;
  Capacidades[2] := 1;
  for Capacidade in Capacidades do
  begin
    C := Chamar(Url, Capacidade);
    Conferir((C.Resultado = 1) and (C.Tamanho = Total),
      Format('capacidade %d: resultado 1 e tamanho %d', [Capacidade, Total]));
    Conferir(Copy(C.Buffer, 1, Capacidade) = Copy(Texto, 1, Capacidade),
      Format('capacidade %d: início do texto', [Capacidade]));
    Conferir(C.Buffer[Capacidade + 1] = #0, Format('capacidade %d: NUL depois do último byte', [Capacidade]));
    Conferir(IntactoDesde(C, Capacidade + 1), Format('capacidade %d: nada escrito depois do NUL', [Capacidade]));
  end;
end;

procedure ConferirFalha;
var
  C: TChamada;
begin
  C := Chamar(UrlInacessivel, 16);
  Conferir(C.Resultado = 0, 'endereço inacessível: resultado 0');
  Conferir((C.Tamanho = 0) and (C.Buffer[1] = #0), 'endereço inacessível: texto vazio');
  Conferir(IntactoDesde(C, 1), 'endereço inacessível: nada escrito depois do NUL');
end;

var
  Erro: string;
begin
  if ParamCount <> 3 then
  begin
    WriteLn(StdErr, 'usage: host_pascal LIBRARY URL UNREACHABLE_URL');
    Halt(2);
  end;
  Url := ParamStr(2);
  UrlInacessivel := ParamStr(3);
  if not CarregarNorvex(ParamStr(1), Norvex, Erro) then
  begin
    WriteLn(StdErr, 'host_pascal: ', Erro);
    Halt(3);
  end;
  WriteLn('ok    sete exports resolvidas em ', ParamStr(1));
  ConferirRelay;
  ConferirFalha;
  DescarregarNorvex(Norvex);
  WriteLn('host_pascal: ', Falhas, ' falha(s)');
  if Falhas > 0 then
    Halt(1);
end.
