{ An independent reader and writer of Vexmar's binary schema stream, built on Free
  Pascal's own component streaming (classes unit). It declares the same component
  classes with the same published properties. Texts are UnicodeString so that every
  string form of the stream (Latin-1 bytes, UTF-8, UTF-16) is held without loss; the
  dump is written in UTF-8.
    vexmarfpc dump ARQUIVO.vxd SAIDA.txt   canonical dump of every property value
    vexmarfpc copy ARQUIVO.vxd SAIDA.vxd   reads the stream and writes it again }
program vexmarfpc;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils, TypInfo;

type
  TColor = type Integer;
  TCursor = type Integer;
  TFontStyle = (fsBold, fsItalic, fsUnderline, fsStrikeOut);
  TFontStyles = set of TFontStyle;

  TFonte = class(TPersistent)
  private
    FColor: TColor;
    FHeight: Integer;
    FName: UnicodeString;
    FStyle: TFontStyles;
  published
    property Color: TColor read FColor write FColor;
    property Height: Integer read FHeight write FHeight;
    property Name: UnicodeString read FName write FName;
    property Style: TFontStyles read FStyle write FStyle;
  end;

  TBase = class(TComponent)
  private
    FLeft, FTop, FWidth, FHeight, FOID: Integer;
    FCursor: TCursor;
    FFont: TFonte;
    FVisible: Boolean;
    FNome, FObservacoes, FDicionario, FAOcultos, FFuturo: UnicodeString;
    FFontColor: TColor;
    FFontStyles: TFontStyles;
    procedure SetFont(V: TFonte);
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property Left: Integer read FLeft write FLeft;
    property Top: Integer read FTop write FTop;
    property Width: Integer read FWidth write FWidth;
    property Height: Integer read FHeight write FHeight;
    property Cursor: TCursor read FCursor write FCursor;
    property Font: TFonte read FFont write SetFont;
    property Visible: Boolean read FVisible write FVisible default True;
    property Nome: UnicodeString read FNome write FNome;
    property OID: Integer read FOID write FOID;
    property Observacoes: UnicodeString read FObservacoes write FObservacoes;
    property Dicionario: UnicodeString read FDicionario write FDicionario;
    property FontColor: TColor read FFontColor write FFontColor;
    property FontStyles: TFontStyles read FFontStyles write FFontStyles;
    property _AOcultos: UnicodeString read FAOcultos write FAOcultos;
    property Futuro: UnicodeString read FFuturo write FFuturo;
  end;

  TBaseTexto = class(TBase)
  private
    FTamAuto: Boolean;
    FCor: TColor;
    FTipo, FTextAlin: Integer;
  published
    property TamAuto: Boolean read FTamAuto write FTamAuto;
    property Cor: TColor read FCor write FCor;
    property Tipo: Integer read FTipo write FTipo;
    property TextAlin: Integer read FTextAlin write FTextAlin;
  end;
  TTexto = class(TBaseTexto);
  TCardinalidade = class(TBaseTexto)
  private
    FCardinalidade: Integer;
    FFixa: Boolean;
    FComando: UnicodeString;
  published
    property Cardinalidade: Integer read FCardinalidade write FCardinalidade;
    property Fixa: Boolean read FFixa write FFixa;
    property _Comando: UnicodeString read FComando write FComando;
  end;

  TBaseEntidade = class(TBase)
  private
    FAutoRelacao: Integer;
  published
    property _AutoRelacao: Integer read FAutoRelacao write FAutoRelacao;
  end;
  TEntidade = class(TBaseEntidade)
  private
    FOrigem: Integer;
    FOrigens: UnicodeString;
  published
    property _Origem: Integer read FOrigem write FOrigem;
    property _Origens: UnicodeString read FOrigens write FOrigens;
  end;
  TEntidadeAssoss = class(TBaseEntidade)
  private
    FChild: Integer;
  published
    property _ChildRelacao: Integer read FChild write FChild;
  end;

  TBaseRelacao = class(TBase);
  TMaxRelacao = class(TBaseRelacao)
  private
    FSeta: Integer;
  published
    property SetaDirecao: Integer read FSeta write FSeta;
  end;
  TRelacao = class(TMaxRelacao);
  TChildRelacao = class(TMaxRelacao);
  TAutoRelacao = class(TBaseRelacao);
  TLigaTabela = class(TBaseRelacao);

  TEspecializacao = class(TBase)
  private
    FTipo, FEntBase: Integer;
    FParcial: Boolean;
  published
    property Tipo: Integer read FTipo write FTipo;
    property Parcial: Boolean read FParcial write FParcial;
    property _EntBase: Integer read FEntBase write FEntBase;
  end;

  TAtributo = class(TBase)
  private
    FIdentificador, FMultivalorado, FTamAuto: Boolean;
    FMinCard, FMaxCard, FAltura, FDesvio, FForca, FDono: Integer;
    FTipoDoValor: UnicodeString;
  published
    property Identificador: Boolean read FIdentificador write FIdentificador;
    property Multivalorado: Boolean read FMultivalorado write FMultivalorado;
    property MinCard: Integer read FMinCard write FMinCard;
    property MaxCard: Integer read FMaxCard write FMaxCard;
    property TipoDoValor: UnicodeString read FTipoDoValor write FTipoDoValor;
    property Altura: Integer read FAltura write FAltura;
    property TamAuto: Boolean read FTamAuto write FTamAuto;
    property Desvio: Integer read FDesvio write FDesvio;
    property ForcaOrientacao: Integer read FForca write FForca;
    property _Dono: Integer read FDono write FDono;
  end;
  TBarraDeAtributos = class(TBase)
  private
    FDono: Integer;
  published
    property _Dono: Integer read FDono write FDono;
  end;

  TTabela = class(TBase)
  private
    FColor: TColor;
    FCampos, FComplemento: UnicodeString;
    FOrdem: Integer;
  published
    property Color: TColor read FColor write FColor;
    property _Campos: UnicodeString read FCampos write FCampos;
    property Complemento: UnicodeString read FComplemento write FComplemento;
    property cOrdem: Integer read FOrdem write FOrdem;
  end;
  TCampo = class(TBase)
  private
    FComplemento, FTipo: UnicodeString;
    FSeparador, FIsKey, FIsFKey: Boolean;
    FDono, FTabOri, FCampoOri, FUpdate, FDelete: Integer;
  published
    property Complemento: UnicodeString read FComplemento write FComplemento;
    property ApenasSeparador: Boolean read FSeparador write FSeparador;
    property IsKey: Boolean read FIsKey write FIsKey;
    property IsFKey: Boolean read FIsFKey write FIsFKey;
    property Tipo: UnicodeString read FTipo write FTipo;
    property _Dono: Integer read FDono write FDono;
    property _TabOri: Integer read FTabOri write FTabOri;
    property _CampoOri: Integer read FCampoOri write FCampoOri;
    property ddlOnUpdate: Integer read FUpdate write FUpdate;
    property ddlOnDelete: Integer read FDelete write FDelete;
  end;

  TModelo = class(TComponent)
  private
    FTipoDeModelo: Integer;
    FFont: TFonte;
    FAutor, FObservacao: UnicodeString;
    FItens: array of UnicodeString; { Campo1, Campo2, Grupo of each item, in order }
    FTextos: array[0..6] of UnicodeString;
    FBools: array[0..2] of Boolean;
    FExtensoes: array of UnicodeString; { name, value of each template extension }
    procedure SetFont(V: TFonte);
    procedure LeTemplate(Reader: TReader);
    procedure EscreveTemplate(Writer: TWriter);
    procedure LeExtensoes(Reader: TReader);
    procedure EscreveExtensoes(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
    procedure GetChildren(Proc: TGetChildProc; Root: TComponent); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property TipoDeModelo: Integer read FTipoDeModelo write FTipoDeModelo;
    property Font: TFonte read FFont write SetFont;
    property Autor: UnicodeString read FAutor write FAutor;
    property Observacao: UnicodeString read FObservacao write FObservacao;
  end;

const
  Cores: array[0..18] of TIdentMapEntry = (
    (Value: $000000; Name: 'clBlack'), (Value: $000080; Name: 'clMaroon'),
    (Value: $008000; Name: 'clGreen'), (Value: $008080; Name: 'clOlive'),
    (Value: $800000; Name: 'clNavy'), (Value: $800080; Name: 'clPurple'),
    (Value: $808000; Name: 'clTeal'), (Value: $808080; Name: 'clGray'),
    (Value: $C0C0C0; Name: 'clSilver'), (Value: $0000FF; Name: 'clRed'),
    (Value: $00FF00; Name: 'clLime'), (Value: $00FFFF; Name: 'clYellow'),
    (Value: $FF0000; Name: 'clBlue'), (Value: $FF00FF; Name: 'clFuchsia'),
    (Value: $FFFF00; Name: 'clAqua'), (Value: $FFFFFF; Name: 'clWhite'),
    (Value: Integer($FF00000F); Name: 'clBtnFace'), (Value: Integer($FF000005); Name: 'clWindow'),
    (Value: Integer($FF000008); Name: 'clWindowText'));
  Cursores: array[0..1] of TIdentMapEntry = (
    (Value: 0; Name: 'crDefault'), (Value: -21; Name: 'crHandPoint'));

function ColorToIdent(Int: LongInt; var Ident: string): Boolean;
begin
  Result := IntToIdent(Int, Ident, Cores);
end;

function IdentToColor(const Ident: string; var Int: LongInt): Boolean;
begin
  Result := IdentToInt(Ident, Int, Cores);
end;

function CursorToIdent(Int: LongInt; var Ident: string): Boolean;
begin
  Result := IntToIdent(Int, Ident, Cursores);
end;

function IdentToCursor(const Ident: string; var Int: LongInt): Boolean;
begin
  Result := IdentToInt(Ident, Int, Cursores);
end;

constructor TBase.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FFont := TFonte.Create;
  FVisible := True;
end;

destructor TBase.Destroy;
begin
  FFont.Free;
  inherited Destroy;
end;

procedure TBase.SetFont(V: TFonte);
begin
  FFont.Color := V.Color; FFont.Height := V.Height; FFont.Name := V.Name; FFont.Style := V.Style;
end;

constructor TModelo.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FFont := TFonte.Create;
end;

destructor TModelo.Destroy;
begin
  FFont.Free;
  inherited Destroy;
end;

procedure TModelo.SetFont(V: TFonte);
begin
  FFont.Color := V.Color; FFont.Height := V.Height; FFont.Name := V.Name; FFont.Style := V.Style;
end;

procedure TModelo.LeTemplate(Reader: TReader);
var
  n, i: Integer;
begin
  n := Reader.ReadInteger;
  Reader.ReadListBegin;
  SetLength(FItens, n * 3);
  for i := 0 to n * 3 - 1 do
    FItens[i] := Reader.ReadUnicodeString;
  for i := 0 to 4 do
    FTextos[i] := Reader.ReadUnicodeString;
  for i := 0 to 2 do
    FBools[i] := Reader.ReadBoolean;
  FTextos[5] := Reader.ReadUnicodeString;
  FTextos[6] := Reader.ReadUnicodeString;
  Reader.ReadListEnd;
end;

procedure TModelo.EscreveTemplate(Writer: TWriter);
var
  i: Integer;
begin
  Writer.WriteInteger(Length(FItens) div 3);
  Writer.WriteListBegin;
  for i := 0 to High(FItens) do
    Writer.WriteUnicodeString(FItens[i]);
  for i := 0 to 4 do
    Writer.WriteUnicodeString(FTextos[i]);
  for i := 0 to 2 do
    Writer.WriteBoolean(FBools[i]);
  Writer.WriteUnicodeString(FTextos[5]);
  Writer.WriteUnicodeString(FTextos[6]);
  Writer.WriteListEnd;
end;

procedure TModelo.LeExtensoes(Reader: TReader);
begin
  SetLength(FExtensoes, 0);
  Reader.ReadListBegin;
  while not Reader.EndOfList do
  begin
    SetLength(FExtensoes, Length(FExtensoes) + 1);
    FExtensoes[High(FExtensoes)] := Reader.ReadUnicodeString;
  end;
  Reader.ReadListEnd;
end;

procedure TModelo.EscreveExtensoes(Writer: TWriter);
var
  i: Integer;
begin
  Writer.WriteListBegin;
  for i := 0 to High(FExtensoes) do
    Writer.WriteUnicodeString(FExtensoes[i]);
  Writer.WriteListEnd;
end;

procedure TModelo.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Template', @LeTemplate, @EscreveTemplate, Length(FItens) > 0);
  Filer.DefineProperty('TemplateExtensoes', @LeExtensoes, @EscreveExtensoes, Length(FExtensoes) > 0);
end;

procedure TModelo.GetChildren(Proc: TGetChildProc; Root: TComponent);
var
  i: Integer;
begin
  for i := 0 to ComponentCount - 1 do
    Proc(Components[i]);
end;

{ ---- canonical dump: per component, its class, then "Name=value" lines sorted ---- }

procedure Propriedades(Obj: TObject; const Prefixo: string; Linhas: TStringList);
var
  Lista: PPropList;
  n, i: Integer;
  P: PPropInfo;
  Nome, Ident, Valor: string;
begin
  n := GetPropList(Obj, Lista);
  try
    for i := 0 to n - 1 do
    begin
      P := Lista^[i];
      Nome := Prefixo + P^.Name;
      if (Nome = 'Name') or (Nome = 'Tag') then
        Continue;
      case P^.PropType^.Kind of
        tkInteger:
          if P^.PropType^.Name = 'TCursor' then
          begin
            if not CursorToIdent(GetOrdProp(Obj, P), Ident) then
              Ident := IntToStr(GetOrdProp(Obj, P));
            Valor := Ident;
          end
          else
            Valor := IntToStr(GetOrdProp(Obj, P));
        tkBool:
          if GetOrdProp(Obj, P) <> 0 then Valor := 'True' else Valor := 'False';
        tkSet: Valor := GetSetProp(Obj, P, True);
        tkUString: Valor := UTF8Encode(GetUnicodeStrProp(Obj, P));
        tkClass:
          begin
            Propriedades(GetObjectProp(Obj, P), Nome + '.', Linhas);
            Continue;
          end;
      else
        Valor := '?';
      end;
      Valor := StringReplace(StringReplace(Valor, #13, '\r', [rfReplaceAll]), #10, '\n', [rfReplaceAll]);
      Linhas.Add(Nome + '=' + Valor);
    end;
  finally
    FreeMem(Lista);
  end;
end;

procedure Despeja(M: TModelo; Saida: TStream);
var
  Linhas, Bloco: TStringList;
  i: Integer;
  Texto: string;
begin
  Linhas := TStringList.Create;
  Bloco := TStringList.Create;
  try
    Bloco.Sorted := False;
    Propriedades(M, '', Bloco);
    if Length(M.FItens) > 0 then
    begin
      Bloco.Add('Template.Itens=' + IntToStr(Length(M.FItens) div 3));
      for i := 0 to Length(M.FItens) div 3 - 1 do
        Bloco.Add(Format('Template.Item%.4d=', [i]) + UTF8Encode(M.FItens[3 * i]) + '|'
          + UTF8Encode(M.FItens[3 * i + 1]) + '|' + UTF8Encode(M.FItens[3 * i + 2]));
      for i := 0 to 6 do
        Bloco.Add(Format('Template.Texto%d=', [i]) + UTF8Encode(M.FTextos[i]));
      for i := 0 to 2 do
        Bloco.Add(Format('Template.Booleano%d=%s', [i, BoolToStr(M.FBools[i], 'True', 'False')]));
    end;
    for i := 0 to Length(M.FExtensoes) div 2 - 1 do
      Bloco.Add('TemplateExtensoes.' + UTF8Encode(M.FExtensoes[2 * i]) + '=' + UTF8Encode(M.FExtensoes[2 * i + 1]));
    Bloco.Sort;
    Linhas.Add('TModelo');
    Linhas.AddStrings(Bloco);
    for i := 0 to M.ComponentCount - 1 do
    begin
      Bloco.Clear;
      Propriedades(M.Components[i], '', Bloco);
      Bloco.Sort;
      Linhas.Add(M.Components[i].ClassName);
      Linhas.AddStrings(Bloco);
    end;
    Texto := '';
    for i := 0 to Linhas.Count - 1 do
      Texto := Texto + Linhas[i] + #10;
    if Length(Texto) > 0 then
      Saida.WriteBuffer(Texto[1], Length(Texto));
  finally
    Bloco.Free;
    Linhas.Free;
  end;
end;

var
  Entrada, Saida: TFileStream;
  M: TModelo;
  Cabecalho: array[0..5] of Byte;
begin
  RegisterIntegerConsts(TypeInfo(TColor), @IdentToColor, @ColorToIdent);
  RegisterIntegerConsts(TypeInfo(TCursor), @IdentToCursor, @CursorToIdent);
  RegisterClasses([TTexto, TCardinalidade, TEntidade, TEntidadeAssoss, TRelacao, TChildRelacao,
    TAutoRelacao, TLigaTabela, TEspecializacao, TAtributo, TBarraDeAtributos, TTabela, TCampo]);
  if ParamCount <> 3 then
  begin
    WriteLn(StdErr, 'uso: vexmarfpc dump|copy ENTRADA SAIDA');
    Halt(2);
  end;
  M := TModelo.Create(nil);
  Entrada := TFileStream.Create(ParamStr(2), fmOpenRead);
  try
    Entrada.ReadBuffer(Cabecalho, 6);
    Entrada.ReadComponent(M);
  finally
    Entrada.Free;
  end;
  Saida := TFileStream.Create(ParamStr(3), fmCreate);
  try
    if ParamStr(1) = 'dump' then
      Despeja(M, Saida)
    else
    begin
      Saida.WriteBuffer(Cabecalho, 6);
      Saida.WriteComponent(M);
    end;
  finally
    Saida.Free;
  end;
  M.Free;
end.
