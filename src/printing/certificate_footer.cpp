/*
 * Turns certificate layout elements into printed text and decides from flag conditions whether
 * each one applies. Contexto::Vale tests a bitmask condition against the window's check box, edits
 * and current rows, and the billing method. Contexto::Texto builds an element's text from transfer
 * edits, typed edits, columns of Q_Relatorio's current row, Q_Empresa, the context's party strings
 * or a callback. Kinds that need no window fall through to TextoSemJanela. The remaining functions
 * print the SIF list of Q_SIF and build element tables for totals, date and city lines.
 */
#include "printing/certificate_footer.h"

#include "core/database_helpers.h"
#include "printing/billing.h"
#include "printing/text.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing::certificado {

namespace {

// Reads from whatever row Q_Relatorio is positioned on, so callers must move that query to the
// wanted record first.
std::string ColunaAtual(const Janela& janela, const char* coluna) {
  return janela.Q_Relatorio.FieldByName(coluna).AsString();
}

// Turns a null C string into an empty one, so optional element fields can be concatenated without
// checks.
std::string Ou(const char* texto) { return texto ? texto : ""; }

// An edit of the standalone window has no text here.
std::string TextoDoEdit(const Janela& janela, Edit edit) {
  return edit.certificado ? (janela.*edit.certificado)->Text() : std::string();
}

// A value outside the listed cases leaves the switch and yields an empty string.
std::string ValorDaParte(const Contexto& contexto, Parte parte) {
  switch (parte) {
    case Parte::Consignatario:
      return std::string(contexto.consignatario);
    case Parte::Remetente:
      return std::string(contexto.remetente);
    case Parte::Embarcador:
      return std::string(contexto.embarcador);
    case Parte::Destino:
      return std::string(contexto.destino);
  }
  return "";
}

// A non-empty ESTABELECIMENTO_ORIGEM wins; otherwise the prefix is joined to the SIF column, e.g.
// prefix "X - S.I.F " and SIF "123" give "X - S.I.F 123".
std::string OrigemDaConsulta(const Janela& janela, const std::string& prefixo) {
  const std::string origem = ColunaAtual(janela, "ESTABELECIMENTO_ORIGEM");
  if (!origem.empty()) return origem;
  return prefixo + ColunaAtual(janela, "SIF");
}

// Vale's HoraZero and HoraNaoZero flags compare this value with zero.
double HoraDoLacre(const Janela& janela) { return janela.AdrockDateTimeEdit3->Value(); }

}  // namespace

// Reopens Q_SIF so it reflects current data, prints the "S.I.F." label when coluna_rotulo is
// non-zero, then prints each row's SIF on the same line.
void ImprimeListaSIF(Janela& janela, int32_t& deslocamento, const ListaSIF& lista) {
  janela.Q_SIF.Close();
  janela.Q_SIF.Open();
  if (lista.coluna_rotulo)
    Poe(janela.RDprint1, lista.linha, ColunaDeslocada(deslocamento, lista.coluna_rotulo), "S.I.F.");
  // With no rows only the label is printed, and the caller's offset stays untouched.
  if (janela.Q_SIF.IsEmpty()) return;
  // The guard restores the caller's offset on every exit, exceptions included, so the shifting
  // below only affects columns within this list.
  struct Restaura {
    int32_t& valor;
    int32_t salvo;
    ~Restaura() { valor = salvo; }
  } restaura{deslocamento, deslocamento};
  janela.Q_SIF.First();
  while (!janela.Q_SIF.Eof()) {
    Poe(janela.RDprint1, lista.linha, ColunaDeslocada(deslocamento, lista.coluna),
        Ou(lista.prefixo) + janela.Q_SIF.FieldByName("SIF").AsString());
    // Each printed SIF advances the offset through ColunaDeslocada by 5, and the next row's column
    // is computed from that advanced offset.
    deslocamento = ColunaDeslocada(deslocamento, 5);
    janela.Q_SIF.Next();
  }
}

// Compares the current row's flag with exactly 1, so any other value, including NULL read as a
// float, means no.
bool ImprimeDadosCertificado(const Janela& janela) {
  return janela.Q_Verifica_Imprime_Dados.FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}

double ValorVias(const Janela& janela) { return core::ValorDoControle(janela.edVias); }

// Each flag set in the condition is a requirement, and all of them must hold. Setting both flags
// of an opposing pair, such as Comestivel and NaoComestivel, can never be satisfied. For example,
// Comestivel|HoraZero holds only for an edible context whose seal time is 0.
bool Contexto::Vale(Condicao condicao) const {
  if (condicao == Sempre) return true;
  if ((condicao & Comestivel) && !comestivel) return false;
  if ((condicao & NaoComestivel) && comestivel) return false;
  if ((condicao & ComTransferencia) && !janela.CheckBox2->Checked()) return false;
  if ((condicao & SemTransferencia) && janela.CheckBox2->Checked()) return false;
  if ((condicao & ViasPositivas) && !(ValorVias(janela) > 0)) return false;
  if ((condicao & HoraNaoZero) && HoraDoLacre(janela) == 0) return false;
  if ((condicao & HoraZero) && HoraDoLacre(janela) != 0) return false;
  if ((condicao & GrauInformado) && janela.edGrau1->Text() == "0") return false;
  // The edit is read only when one of the two flags asks about it.
  if (condicao & (ConsignatarioDigitado | ConsignatarioNaoDigitado)) {
    const bool digitado = !janela.edit_consignatario->Text().empty();
    if ((condicao & ConsignatarioDigitado) && !digitado) return false;
    if ((condicao & ConsignatarioNaoDigitado) && digitado) return false;
  }
  if (condicao & (DestinoDigitado | DestinoNaoDigitado)) {
    const bool digitado = !janela.edit_destino->Text().empty();
    if ((condicao & DestinoDigitado) && !digitado) return false;
    if ((condicao & DestinoNaoDigitado) && digitado) return false;
  }
  // A condition that names any sites holds only when the context's sitio bit is among them.
  if ((condicao & Sitios) && !(condicao & sitio)) return false;
  // The configuration is queried only when a method flag is set. If both MetodoC and ForaMetodoC
  // are set, the condition requires METODO_C.
  if ((condicao & (MetodoC | ForaMetodoC)) && printing::MetodoC() != ((condicao & MetodoC) != 0))
    return false;
  if ((condicao & (ComDados | SemDados)) &&
      ImprimeDadosCertificado(janela) != ((condicao & ComDados) != 0))
    return false;
  return true;
}

std::string Contexto::Campo(const char* coluna) const { return ColunaAtual(janela, coluna); }

// A null format acts as an empty one. Any kind not listed here yields nullopt.
std::optional<std::string> TextoSemJanela(const ElementoCertificado& elemento, double peso,
                                          double quantidade, rtl::TDateTime data) {
  const char* formato = elemento.formato ? elemento.formato : "";
  switch (elemento.fonte.dado) {
    case Dado::Literal:
      return Ou(elemento.fonte.texto);
    case Dado::Peso:
      return rtl::FormatFloat(formato, peso);
    case Dado::Quantidade:
      return rtl::FormatFloat(formato, quantidade);
    case Dado::Data:
      return rtl::FormatDateTime(formato, data);
    case Dado::Mes:
      return MesDaData(data);
    case Dado::AnoCurto: {
      TDataHora partes;
      DecodificaDataHora(partes, data);
      // Keeps the last two digits of the year, zero-padded, so a year ending in 5 prints "05".
      return rtl::FormatFloat("00", partes.Ano % 100);
    }
    default:
      return std::nullopt;
  }
}

// When CheckBox2 is checked and the source names a transfer edit, that edit comes first. nullopt
// means the element prints nothing.
std::optional<std::string> Contexto::Texto(const ElementoCertificado& elemento) const {
  const Fonte& fonte = elemento.fonte;
  if (fonte.transferencia && janela.CheckBox2->Checked()) {
    std::string texto = TextoDoEdit(janela, fonte.transferencia);
    // With so_digitada set and the transfer edit empty, the element falls back to its normal
    // source below.
    if (!fonte.so_digitada || !texto.empty()) return texto;
  }
  const char* formato = elemento.formato ? elemento.formato : "";
  switch (fonte.dado) {
    case Dado::Edit:
      return TextoDoEdit(janela, fonte.edit);
    case Dado::DuasEdits:
      return TextoDoEdit(janela, fonte.edit) + Ou(fonte.texto) + TextoDoEdit(janela, fonte.edit2);
    case Dado::Coluna:
      return Ou(fonte.texto) + ColunaAtual(janela, fonte.coluna) + Ou(fonte.sufixo);
    case Dado::DuasColunas:
      return ColunaAtual(janela, fonte.coluna) + Ou(fonte.texto) +
             ColunaAtual(janela, fonte.coluna2);
    case Dado::ColunaEParte:
      return ColunaAtual(janela, fonte.coluna) + Ou(fonte.texto) + ValorDaParte(*this, fonte.parte);
    case Dado::Empresa:
      return janela.Q_Empresa.FieldByName(fonte.coluna).AsString() + Ou(fonte.sufixo);
    case Dado::Override: {
      const std::string texto = TextoDoEdit(janela, fonte.edit);
      // Typed text overrides the column, and only an empty edit falls back to it.
      return texto.empty() ? ColunaAtual(janela, fonte.coluna) : texto;
    }
    case Dado::Parte:
      return ValorDaParte(*this, fonte.parte);
    case Dado::Origem:
      return OrigemDaConsulta(janela, ColunaAtual(janela, "MARCA") + " - S.I.F ");
    case Dado::OrigemMetodoC:
      if (!printing::MetodoC()) return std::nullopt;
      return OrigemDaConsulta(janela, ColunaAtual(janela, "MARCA") + " - S.I.F ");
    case Dado::OrigemSIF:
    case Dado::OrigemSIFDaLinha: {
      const std::string origem = ColunaAtual(janela, "ESTABELECIMENTO_ORIGEM");
      if (!origem.empty()) return origem;
      const std::string sif = janela.EdtSIF->Text();
      // Only OrigemSIF consults EdtSIF, and only when it is non-blank; the untrimmed text is
      // printed. OrigemSIFDaLinha always uses the row's SIF.
      if (fonte.dado == Dado::OrigemSIF && !rtl::Trim(sif).empty()) return "SIF - " + sif;
      return "SIF - " + ColunaAtual(janela, "SIF");
    }
    case Dado::OrigemFixa:
      return OrigemDaConsulta(janela, Ou(fonte.texto) + Ou(fonte.sufixo));
    case Dado::Consignatario: {
      const std::string texto = janela.edit_consignatario->Text();
      // A positive corte keeps the first corte characters through the 1-based rtl::Copy.
      if (!texto.empty()) return fonte.corte > 0 ? rtl::Copy(texto, 1, fonte.corte) : texto;
      return janela.FImprimeDiversos ? std::string("DIVERSOS") : std::string(consignatario);
    }
    case Dado::Destino: {
      const std::string texto = janela.edit_destino->Text();
      if (!texto.empty()) return texto;
      return janela.FImprimeDiversos ? std::string("DIVERSOS") : ColunaAtual(janela, "DESTINO");
    }
    case Dado::Diversos:
      if (janela.FImprimeDiversos) return std::string("DIVERSOS");
      return fonte.coluna ? ColunaAtual(janela, fonte.coluna) : ValorDaParte(*this, fonte.parte);
    case Dado::NotasDaPagina:
      // A set notas_anteriores replaces the row's NOTAS column.
      return notas_anteriores ? std::string(*notas_anteriores) : ColunaAtual(janela, "NOTAS");
    case Dado::Graus:
      return Ou(fonte.texto) + janela.edGrau1->Text() + " " + janela.edGrau2->Text();
    case Dado::Vias:
      return rtl::FormatFloat(formato, ValorVias(janela));
    case Dado::HoraLacre:
      return rtl::TimeToStr(HoraDoLacre(janela));
    case Dado::ObservacaoPedido: {
      const std::string texto = ColunaAtual(janela, "OBSERVACAO_CERTIFICADO");
      // The observation is cut into 82-character chunks, and corte 2 selects the second one
      // starting at character 83. A 100-character text gives characters 1–82 or 83–100. A blank
      // chunk prints nothing, and the chosen chunk is trimmed and passed through
      // RemoveQuebraLinha.
      if (rtl::Trim(texto).empty()) return std::nullopt;
      std::string linha = rtl::Copy(texto, 1, 82);
      if (fonte.corte == 2) {
        const std::string resto = rtl::Copy(texto, 83, static_cast<long long>(texto.size()));
        if (rtl::Trim(resto).empty()) return std::nullopt;
        linha = rtl::Copy(resto, 1, 82);
      }
      return janela.RemoveQuebraLinha(rtl::Trim(linha));
    }
    case Dado::Funcao:
      return fonte.funcao(*this);
    default:
      // Literal, weight, quantity, date, month and short year are resolved without the window.
      return TextoSemJanela(elemento, peso, quantidade, data);
  }
}

// Weight is right-aligned in 15 columns with ",0.000". Weight and quantity carry condicao_totais,
// while notes and series always print. The degree element is added only when totais.graus is
// non-zero.
Tabela LinhaTotais(Linha linha, const Totais& totais) {
  Tabela tabela{
      {.linha = linha, .coluna = totais.notas, .fonte = totais.fonte_notas},
      {.linha = linha, .coluna = totais.serie, .fonte = totais.fonte_serie},
      {.linha = linha,
       .coluna = totais.peso,
       .fonte = Peso(),
       .formato = ",0.000",
       .largura = Direita(15),
       .condicao = totais.condicao_totais},
      {.linha = linha,
       .coluna = totais.quantidade,
       .fonte = Quantidade(),
       .formato = totais.formato_quantidade,
       .largura = Direita(totais.largura_quantidade),
       .condicao = totais.condicao_totais},
  };
  if (totais.graus)
    tabela.push_back({.linha = linha, .coluna = totais.graus, .fonte = totais.fonte_graus});
  return tabela;
}

// Day and year both come from the date, through "DD" and formato_ano; the month comes from Mes.
// All three share one style.
Tabela LinhaData(Linha linha, int dia, int mes, int ano, const char* formato_ano,
                 print::TFonteEstilo estilo) {
  return {
      {.linha = linha, .coluna = dia, .fonte = Data(), .formato = "DD", .estilo = estilo},
      {.linha = linha, .coluna = mes, .fonte = Mes(), .estilo = estilo},
      {.linha = linha, .coluna = ano, .fonte = Data(), .formato = formato_ano, .estilo = estilo},
  };
}

// The CIDADE column, with "," passed to Coluna, is right-aligned in 24 columns in kEstiloData.
Tabela CidadeDaData(Linha linha, int coluna) {
  return {{.linha = linha,
           .coluna = coluna,
           .fonte = Coluna("CIDADE", nullptr, ","),
           .largura = Direita(24),
           .estilo = kEstiloData}};
}

// Copies the elements of each span, in the order given, into one table.
Tabela Junta(std::initializer_list<std::span<const ElementoCertificado>> partes) {
  Tabela tabela;
  for (std::span<const ElementoCertificado> parte : partes)
    tabela.insert(tabela.end(), parte.begin(), parte.end());
  return tabela;
}

}  // namespace printing::certificado
