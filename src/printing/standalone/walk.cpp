/*
 * Prints one standalone document page by page from a single Estado: first the item rows of
 * Q_Certificado_Avulsa, then an asterisk closing line, then the observation in 126-character
 * slices followed by X filler, then the footer. Every step measures its room with Ocupadas, so the
 * item limit and the observation limit are both compared against lines counted from the document's
 * first item line. Before the final footer, a page ends only through QuebraPagina. QuebraPagina
 * prints the footer with the page's weight and volume sums, then zeroes those sums. Contexto
 * supplies the footer table with those sums, the window's edits and Q_Empresa.
 */
#include "printing/standalone/walk.h"

#include "printing/item_line.h"
#include "printing/text.h"
#include "rtl/datetime.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace printing::avulso {

namespace {

std::string Ou(const char* texto) { return texto ? texto : ""; }

struct Estado {
  JanelaAvulsa& janela;
  const DocumentoAvulso& documento;
  int linha = 0;
  double peso = 0;
  double volumes = 0;
  int linha_ultimo_item = 0;  // 0 before the first row
};

void Imprime(Estado& estado, int linha, int coluna, const std::string& texto,
             print::TFonteEstilo estilo = kEstiloCorpo) {
  Poe(estado.janela.RDprint1, linha, coluna, texto, estilo);
}

int Ocupadas(const Estado& estado) { return estado.linha - estado.documento.primeira_linha; }

void ImprimeRodape(Estado& estado) {
  const Contexto contexto{.janela = estado.janela, .peso = estado.peso, .volumes = estado.volumes};
  ImprimeTabela(Destino{estado.janela.RDprint1}, estado.documento.rodape, contexto);
}

// Closes a page: its footer block, the mark after the rows when the
// document has one, a new page with totals of 0.
void QuebraPagina(Estado& estado, bool com_continua) {
  // The footer goes out before the totals are zeroed, so it shows the sums of the page being
  // closed.
  ImprimeRodape(estado);
  estado.linha = estado.documento.primeira_linha;
  // Without any item row there is no line to put the mark on.
  if (com_continua && estado.documento.continua && estado.linha_ultimo_item > 0)
    Imprime(estado, estado.linha_ultimo_item, kColunaContinua, "CONTINUA...");
  estado.janela.RDprint1.Novapagina();
  estado.peso = 0;
  estado.volumes = 0;
}

void ImprimeItem(Estado& estado) {
  const DocumentoAvulso& documento = estado.documento;
  db::TQuery& itens = estado.janela.Q_Certificado_Avulsa;
  ImprimeLinhaItem(estado.janela.RDprint1, estado.linha, documento.item, itens);
  estado.volumes += itens.FieldByName("VOLUME").AsFloat();
  estado.peso += itens.FieldByName("PESO").AsFloat();
  itens.Next();
  estado.linha_ultimo_item = estado.linha;
  ++estado.linha;
}

}  // namespace

std::optional<std::string> Contexto::Texto(const ElementoCertificado& elemento) const {
  using certificado::Dado;
  const certificado::Fonte& fonte = elemento.fonte;
  // An edit of the certificate window has no text here.
  const auto edit = [&](certificado::Edit e) {
    return e.avulso ? (janela.*e.avulso)->Text() : std::string();
  };
  switch (fonte.dado) {
    case Dado::Edit:
      return edit(fonte.edit);
    case Dado::DuasEdits:
      // For example, Edit6 "12", the separator " / " and Edit14 "B" give "12 / B"; a null
      // separator adds nothing.
      return edit(fonte.edit) + Ou(fonte.texto) + edit(fonte.edit2);
    case Dado::Empresa:
      return janela.Q_Empresa.FieldByName(fonte.coluna).AsString() + Ou(fonte.sufixo);
    default:
      // Every other source goes to the shared handler with the page weight, the page volumes and
      // today's date.
      return certificado::TextoSemJanela(elemento, peso, volumes, rtl::Date());
  }
}

void ImprimeDocumentoAvulso(JanelaAvulsa** janela_host, const DocumentoAvulso& documento) {
  Estado estado{.janela = **janela_host, .documento = documento};
  JanelaAvulsa& janela = estado.janela;
  const int primeira = documento.primeira_linha;
  const int linhas_itens = documento.linhas_itens;
  const int linhas_observacao = documento.linhas_observacao;

  estado.linha = primeira;
  janela.Q_Certificado_Avulsa.First();
  const std::string memo = rtl::Trim(janela.Memo1->Text());
  // The prefix is added only to a non-empty memo, so an empty memo leaves the whole area to the X
  // filler.
  std::string observacao = memo.empty() ? memo : Ou(documento.prefixo_observacao) + memo;

  while (!janela.Q_Certificado_Avulsa.Eof()) {
    if (Ocupadas(estado) == linhas_itens) QuebraPagina(estado, false);
    ImprimeItem(estado);
  }

  if (!documento.fecha_so_com_memo || janela.Memo1->Lines().Count() > 0 ||
      Ocupadas(estado) < linhas_itens) {
    if (Ocupadas(estado) == linhas_itens) QuebraPagina(estado, true);
    // Only a page with rows on it gets the asterisks; with no items, or right after the break
    // above, linha equals primeira.
    if (estado.linha != primeira) {
      Imprime(estado, estado.linha, documento.coluna_fechamento,
              RepeteCaractere(U'*', documento.largura_fechamento), kEstiloData);
      ++estado.linha;
    }
  }

  // A typed observation that finds the area full goes to a page of its own
  // rather than being dropped.
  if (!observacao.empty() && Ocupadas(estado) >= linhas_observacao) QuebraPagina(estado, true);
  if (Ocupadas(estado) < linhas_observacao) {
    // Leftover text keeps the loop going, and once it is used up, lines of 126 X fill the rest of
    // the area. For example, 300 characters print as 126, then 126, then 48 plus 78 X, followed by
    // X lines.
    while (!observacao.empty() || Ocupadas(estado) < linhas_observacao) {
      if (Ocupadas(estado) == linhas_observacao) QuebraPagina(estado, true);
      const int tamanho = static_cast<int>(rtl::Length(observacao));
      if (tamanho < kLarguraObservacao)
        observacao += RepeteTexto("X", kLarguraObservacao - tamanho);
      const std::string linha = rtl::Substr(observacao, 0, kLarguraObservacao);
      Imprime(estado, estado.linha, documento.coluna_observacao,
              janela.RemoveQuebraLinha(rtl::Trim(linha)));
      observacao = rtl::Substr(observacao, kLarguraObservacao);
      ++estado.linha;
    }
  }

  ImprimeRodape(estado);
}

}  // namespace printing::avulso
