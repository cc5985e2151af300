#pragma once

// The full-page layouts: certificates and transit guides that compose the
// whole page on the host window's RDprint1 (item lines, observation lines,
// filler lines of "x" and the footer block at every page break and at the
// end) and stamp the incoming batches of the printed orders.
//
// One walk serves every layout: a layout is a constant record
// (TLayoutPaginaInteira) with one footer table per page geometry, and its
// entry point runs ImprimePaginaInteira on it. What only some layouts do is
// a field of the record.
//
// Requires: the window prepared by the host (report open on RDprint1,
// Q_Relatorio open on its first row, Q_Empresa and Q_Verifica_Imprime_Dados
// open, the selection under key 0 of NORVA.CLAUSULA_IN) and the connection
// "Data_Base". Single-threaded: the host's user-interface thread, inside the
// print call.
#include <span>
#include <vector>

#include "host_interface/certificate_window.h"
#include "print/rdprint.h"
#include "printing/certificate_footer.h"
#include "rtl/string_list.h"

namespace printing::pagina_inteira {

// The elements of the footer block. Their texts and conditions are the
// certificate window's footer rules (printing/certificate_footer.h); a
// geometry gives each one's line and column, and the footer-table interpreter
// (printing/footer_table.h) prints them.
enum class TElementoRodape {
  Notas,
  Serie,
  PesoPagina,
  QuantidadePagina,
  Graus,
  PontoEmbarque,
  Remetente,
  Marca,
  Consignatario,
  Origem,
  Embarcador,
  Transporte,
  Destino,
  HoraLacre,
  NumeroLacre,
  Vias,
  Cidade,
  Dia,
  Mes,
  Ano,
};

// Where a footer block is printed.
enum class TSitioRodape {
  QuebraPagina,   // the item area is full and a row opens the next page
  PaginaEstouro,  // the last-page loop starts an overflow page
  Fim,            // the last footer of the document
};

struct TPosicaoRodape {
  TElementoRodape Elemento;
  int Linha;
  int Coluna;  // before the layout's column shift
};

// A column that holds only at one site of the footer.
struct TColunaNoSitio {
  enum class TCondicao {
    Sempre,
    ValorSemEdicao,           // the value does not come from the element's edit
    ImprimeDadosCertificado,  // IMPRIME_DADOS_CERTIFICADO is 1
  };
  TSitioRodape Sitio;
  TElementoRodape Elemento;
  int Coluna;
  TCondicao Condicao = TCondicao::Sempre;
};

// The date of the date line.
enum class TRegraData {
  Emissao,             // the issue date
  ImprimeDadosOuHoje,  // the issue date when IMPRIME_DADOS_CERTIFICADO is 1, else today
};

struct TTabelaRodape {
  std::span<const TPosicaoRodape> Posicoes{};
  std::span<const TColunaNoSitio> ColunasNoSitio{};
  // Indexed by TSitioRodape.
  TRegraData Data[3] = {TRegraData::Emissao, TRegraData::Emissao, TRegraData::Emissao};
};

// Page settings a layout gives RDprint1, in the order it writes them.
struct TAjusteImpressora {
  enum class TPropriedade { Linhas, Colunas, LinhasPorPolegada, FonteTamanho };
  TPropriedade Propriedade;
  int Valor;  // lines, columns, or the print::TLPP / print::TFonteTamanho value
};

// When the page settings are written.
enum class TMomentoAjuste {
  Nenhum,
  NaEntrada,        // before the edible check, kept when it aborts
  AposVerificacao,  // right after the edible check found a row
};

// The shipper a company code of row 1 imposes in one geometry.
struct TEmbarcadorPorEmpresa {
  int CodigoEmpresa;
  const char* Embarcador;
};

struct TGeometria {
  int PrimeiraLinha = 0;  // first item line
  int LinhasItens = 0;    // item lines per page
  // Item line columns, before the layout's column shift.
  int ColunaDescricao = 8;
  int ColunaPeso = 0;
  int ColunaQuantidade = 0;
  int ColunaNatureza = 0;
  // The footer block of this geometry, with its date rule.
  TTabelaRodape Rodape{};
  // Shippers fixed by CODIGO_EMPRESA of row 1; beat edit_embarcador.
  std::span<const TEmbarcadorPorEmpresa> EmbarcadorPorEmpresa{};
};

// Issue date when edit_data_emissao holds none.
enum class TDataEmissaoPadrao { DataEmissaoLinha1, Hoje };
// When the batches are stamped.
enum class TModoCarimbo { PorLinha, UmaVezAntesDaPrimeiraLinha };
// The observation of the last page.
enum class TObservacaoFinal {
  TextoInicial,        // the start text again
  RefeitaUltimaLinha,  // rebuilt from Memo1 and the current (last) row
};
// How Memo1's text joins the order's observation.
enum class TJuncaoMemo { Aparada, ComoDigitada };
// When a row opens a new page.
enum class TRegraQuebra {
  ContagemEArea,  // rows + observation lines beyond the area, and the area full
  AreaCheia,      // the current line reached the end of the area
};

struct TLayoutPaginaInteira {
  TMomentoAjuste MomentoAjuste = TMomentoAjuste::Nenhum;
  std::span<const TAjusteImpressora> Ajustes{};
  TGeometria Comestivel;
  TGeometria NaoComestivel;
  int DeslocamentoColuna = 0;   // added to every column printed
  int LarguraObservacao = 120;  // observation line and filler width
  TDataEmissaoPadrao DataEmissaoPadrao = TDataEmissaoPadrao::DataEmissaoLinha1;
  TModoCarimbo Carimbo = TModoCarimbo::PorLinha;
  // Change-request tags, each with its trailing blank, or "".
  const char* EtiquetaVerificacao = "";  // the edible check's SELECT
  const char* EtiquetaFor = "";          // the stamp block's FOR line
  const char* EtiquetaUpdate = "";       // the stamp block's UPDATE line
  TObservacaoFinal ObservacaoFinal = TObservacaoFinal::TextoInicial;
  TJuncaoMemo JuncaoMemo = TJuncaoMemo::Aparada;
  TRegraQuebra Quebra = TRegraQuebra::ContagemEArea;
  // Sources that differ by layout.
  const char* CampoPlaca = "PLACAS";     // transport: "ROD: " and this field
  bool OrigemComEdtSIF = true;           // origin falls back to "SIF - " + EdtSIF
  const char* RemetenteFixo = nullptr;   // sender when CheckBox2 is not checked
  int CorteConsignatario = 0;            // characters kept of the consignee (0: all)
  const char* HoraLacreVazia = nullptr;  // printed for a seal time of 0
  const char* FormatoAno = "YYYY";
};

// The walk: prints the whole document of `layout` on the window's RDprint1.
// Ends normally after the last footer, or with the silent abort after "Não há
// produtos para imprimir!"; database errors pass up unchanged.
void ImprimePaginaInteira(host::TF_CertificadoInspecao& F, const TLayoutPaginaInteira& layout);
// The same on the window the host's variable holds, as the entry points run it.
inline void ImprimePaginaInteira(host::TF_CertificadoInspecao** janela,
                                 const TLayoutPaginaInteira& layout) {
  ImprimePaginaInteira(**janela, layout);
}

// The footer table of one geometry of `layout`, as the footer-table
// interpreter reads it: every element at its line and column (before the
// column shift), with the layout's source variants, and, where a column
// depends on the footer's site, one element per site.
std::vector<certificado::ElementoCertificado> TabelaRodape(const TLayoutPaginaInteira& layout,
                                                           const TGeometria& geometria);

// The statements of the walk, line by line: the edible check (parameter
// SEQUENCIAL_PEDIDO) and the stamp block (SEQUENCIAL_PEDIDO,
// SEQUENCIAL_PRODUTO, TIPO_DOCUMENTO, NUMERO_DOCUMENTO), with the layout's tags.
rtl::TStringList ComandoVerificacaoComestivel(const TLayoutPaginaInteira& layout);
rtl::TStringList ComandoCarimbo(const TLayoutPaginaInteira& layout);

// The records themselves, for tests and benchmarks; the entry table
// (exports.cpp) names each one and declares it itself, so that a layout
// needs no line here to be printed.
extern const TLayoutPaginaInteira kCertificadoSanitarioZelvane;
extern const TLayoutPaginaInteira kCertificadoSanitarioZelvanePonteva;
extern const TLayoutPaginaInteira kCertificadoSanitarioZelvaneMorcal;
extern const TLayoutPaginaInteira kCertificadoSanitarioZelvaneArvel;
extern const TLayoutPaginaInteira kCertificadoSanitarioYamber;
extern const TLayoutPaginaInteira kCertificadoSanitarioPelvora;
extern const TLayoutPaginaInteira kGuiaTransitoBerlum;
extern const TLayoutPaginaInteira kGuiaTransitoZelvane;
extern const TLayoutPaginaInteira kGuiaTransitoZelvanePonteva;
extern const TLayoutPaginaInteira kGuiaTransitoZelvaneArvel;

}  // namespace printing::pagina_inteira
