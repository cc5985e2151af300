// The statements the Tornel and Kalmora layouts install on the window's item
// query, and the refill of the selection they read.
#include "printing/mid_size/tornel_queries.h"

#include <iterator>
#include <string_view>

#include "core/database_helpers.h"
#include "db/dataset.h"

namespace printing::pagina_media {

namespace {

// The item rows per invoice and product, one text line each.
const char* const kLinhasPorNota[] = {
    " SELECT TMP.*",
    "      , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') "
    "CONSIGNATARIO",
    "      , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    "      , DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') "
    "ENDERECO_DESTINO",
    " FROM (",
    "       SELECT",
    "              "
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), "
    "C.DESCRICAO) DESCRICAO",
    "            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    "            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    "            , EMPRESA.CIDADE",
    "            , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL REMETENTE",
    "            , MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    "            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    "            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    "            , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "            , EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    "            , SUBSTR(NORVA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' "
    "PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE",
    "            , ROMANEIO.PLACA_VEICULO",
    "            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    "            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    "            , MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    "            , MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    "            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    "            , ROMANEIO.NUMERO_LACRE",
    "            , NOTA.NOTA_SAIDA NOTAS",
    "            , DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * "
    "NVL(C.QUANTIDADE,0)) QUANTIDADE",
    "            , DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
    "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100)) PESO",
    "            , COUNT(*) OVER() QUANTIDADE_TOTAL",
    "            , SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), "
    "(SUM(ITEM.PESO) * NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    "            , NOTA.DATA_EMISSAO",
    "            , PROD.SIF",
    "            , PROD.CODIGO_PRODUTO",
    "            , PED.SEQUENCIAL_PEDIDO",
    "         FROM NORVA_MAT.NOTA_SAIDA NOTA",
    "            , NORVA_FIN.CLIENTE",
    "            , NORVA_FIS.EMPRESA",
    "            , NORVA_VEN.ROMANEIO",
    "            , NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM",
    "            , NORVA_VEN.PRODUTO PROD",
    "            , NORVA_VEN.PEDIDO PED",
    "            , NORVA_VEN.COMPOSICAO_CERTIFICADO C",
    "        WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "          AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "          AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "          AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "          AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "          AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)",
    "          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "        GROUP BY PROD.DESCRICAO_CERTIFICADO",
    "               , PROD.DESCRICAO_FATURAMENTO",
    "               , PROD.ESPECIE_VOLUME",
    "               , PROD.CODIGO_PRODUTO",
    "               , EMPRESA.CIDADE||' - '||EMPRESA.UF",
    "               , EMPRESA.CIDADE",
    "               , EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , EMPRESA.ESTABELECIMENTO_ORIGEM",
    "               , EMPRESA.RAZAO_SOCIAL",
    "               , ROMANEIO.NUMERO_LACRE",
    "               , ROMANEIO.DATA_SAIDA",
    "               , ROMANEIO.CODIGO_VEICULO",
    "               , ROMANEIO.PLACA_VEICULO",
    "               , NOTA.DATA_EMISSAO",
    "               , NOTA.NOTA_SAIDA",
    "               , PED.SEQUENCIAL_PEDIDO",
    "               , PROD.SIF",
    "               , C.QUANTIDADE",
    "               , C.PERCENTUAL",
    "               , C.DESCRICAO",
    "       ) TMP",
    " ORDER BY NOTAS, CODIGO_PRODUTO",
};

// A line of the statement per invoice without its leading blanks.
std::string_view A(int linha) {
  // The line number is 1-based, so A(1) reads kLinhasPorNota[0] and returns "SELECT TMP.*" without
  // its leading blank; the caller must pass 1 to the array's size, and the line must hold a
  // character other than a blank.
  std::string_view texto = kLinhasPorNota[linha - 1];
  texto.remove_prefix(texto.find_first_not_of(' '));
  return texto;
}

// One piece of the Tornel guide's statement: MontaGuiaTornel writes `brancos` blanks and then
// `texto`, with no line break, so these blanks are all that separate one piece from the previous
// one.
struct TTrecho {
  int brancos;
  std::string_view texto;
};

// The Tornel guide's rows per product over every invoice of the selection,
// one single text: each piece follows the blanks before it.
const TTrecho kTrechosGuiaTornel[] = {
    {0, A(1)},
    {6, ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS"},
    {6, A(2)},
    {6, A(3)},
    {6, A(4)},
    {3, A(5)},
    {11, A(6)},
    {16, A(7)},
    {16, A(8)},
    {16, A(9)},
    {16, A(10)},
    {16, A(11)},
    {16, A(12)},
    {16, A(13)},
    {16, A(14)},
    {16, A(15)},
    {16, A(16)},
    {16, A(17)},
    {16, A(18)},
    {16, A(19)},
    {16, A(20)},
    {16, A(21)},
    {16, A(22)},
    {16, A(23)},
    {16, A(24)},
    {16, A(25)},
    {16, ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI"},
    {16, ", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM"},
    {16, A(27)},
    {16, A(28)},
    {16, A(29)},
    {16, A(30)},
    {16, A(31)},
    {16, ", EMPRESA.SIF"},
    {16, ", PROD.SEQUENCIAL_PRODUTO"},
    {16, A(34)},
    {16, A(33)},
    {13, A(35)},
    {16, A(36)},
    {16, A(37)},
    {16, A(38)},
    {16, A(39)},
    {16, A(40)},
    {16, A(41)},
    {16, A(42)},
    {12, A(43)},
    {14, A(44)},
    {14, A(45)},
    {14, A(46)},
    {14, A(47)},
    {14, A(48)},
    {14, A(49)},
    {14, A(50)},
    {14, A(51)},
    {14, A(52)},
    {12, A(53)},
    {18, A(54)},
    {19, A(55)},
    {19, ", PROD.SEQUENCIAL_PRODUTO"},
    {19, A(56)},
    {19, A(57)},
    {19, A(58)},
    {19, A(59)},
    {19, A(60)},
    {19, A(61)},
    {19, A(60)},
    {19, A(63)},
    {19, A(64)},
    {19, A(65)},
    {19, A(66)},
    {19, A(67)},
    {19, A(69)},
    {19, ", EMPRESA.SIF"},
    {19, A(71)},
    {19, A(72)},
    {19, A(73)},
    {11, ") TMP ORDER BY CODIGO_PRODUTO"},
};

// One string per array entry, in the same order, so index i holds the statement's line i + 1 as A
// counts them.
std::vector<std::string> MontaLinhasPorNota() {
  return {std::begin(kLinhasPorNota), std::end(kLinhasPorNota)};
}

// The same statement with two more outputs: the count of item rows for each invoice and the
// order's certificate observation, which is also added to the GROUP BY list.
std::vector<std::string> MontaLinhasComObservacao() {
  std::vector<std::string> linhas = MontaLinhasPorNota();
  // From the last change to the first, so that the line numbers hold.
  linhas.insert(linhas.begin() + 69, "               , PED.OBSERVACAO_CERTIFICADO ");
  linhas[58] = "               , EMPRESA.ENDERECO||' ' ||EMPRESA.NUMERO";
  linhas.insert(linhas.begin() + 34, "            , PED.OBSERVACAO_CERTIFICADO ");
  linhas.insert(linhas.begin() + 4, "      , COUNT(1) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA");
  return linhas;
}

// Builds one text with no line breaks. For example, the piece {6, A(2)} adds six blanks and then
// the CONSIGNATARIO DECODE line. The inner NOTAS column is replaced by NOTA_INI and NOTA_FIM, the
// lowest and highest invoice number over all rows, so the outer NOTAS shows a single number or
// "ini a fim".
std::string MontaGuiaTornel() {
  std::string texto;
  for (const TTrecho& trecho : kTrechosGuiaTornel) {
    // brancos is never negative in the table, so the cast to size_t cannot wrap.
    texto.append(static_cast<size_t>(trecho.brancos), ' ');
    texto.append(trecho.texto);
  }
  return texto;
}

}  // namespace

// Built on the first call and kept for the rest of the program, so every caller gets the same
// vector, and the returned reference does not dangle.
const std::vector<std::string>& InstrucaoPorNota() {
  static const std::vector<std::string> linhas = MontaLinhasPorNota();
  return linhas;
}

// Built once, like InstrucaoPorNota, but from the extended line list of MontaLinhasComObservacao.
const std::vector<std::string>& InstrucaoPorNotaComObservacao() {
  static const std::vector<std::string> linhas = MontaLinhasComObservacao();
  return linhas;
}

// The text is assembled only once, however many times the Tornel guide is reloaded.
const std::string& InstrucaoGuiaTornel() {
  static const std::string texto = MontaGuiaTornel();
  return texto;
}

// Replaces the query's statement line by line and opens it, so the rows can be read as soon as
// this returns. Unlike RecarregaRelatorioGuiaTransitoTornel, it does not close the query first.
void InstalaInstrucao(db::TQuery& consulta, const std::vector<std::string>& linhas) {
  consulta.SQL().Clear();
  for (const std::string& linha : linhas) consulta.SQL().Add(linha);
  consulta.Open();
}

void RecarregaRelatorioGuiaTransitoTornel(db::TQuery& Q_Relatorio) {
  // The query is closed before its statement is changed. The whole guide statement then goes in as
  // a single SQL item.
  Q_Relatorio.Close();
  Q_Relatorio.SQL().Clear();
  Q_Relatorio.SQL().Add(InstrucaoGuiaTornel());
  Q_Relatorio.Open();
}

// Fills clause key 0, which the statements read through "CLAUSULA_IN WHERE CHAVE=0", with the
// SEQUENCIAL_PEDIDO of each row selected in DBGrid2.
void RecarregaSelecaoPedidos(host::TF_CertificadoInspecao& janela) {
  // The key is cleared before anything else. With no row selected, the function returns with the
  // key cleared, and the orders query's position is left as it was.
  core::LimpaClausulaIn(0);
  db::TQuery& pedidos = janela.Q_Pedidos;
  const std::vector<db::TBookmark> marcados = janela.DBGrid2->SelectedRows().List();
  if (marcados.empty()) return;
  // The current row is saved because visiting each selected row moves the orders query's cursor.
  const db::TBookmark onde = pedidos.GetBookmark();
  try {
    // Each bookmark is visited in the order of the grid's selection list, and one value is written
    // per row. A failing write leaves the values written so far in the key.
    for (const db::TBookmark marcado : marcados) {
      pedidos.GotoBookmark(marcado);
      core::GravaClausulaIn(0, rtl::Variant(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
    }
  } catch (...) {
    // On any exception, the cursor goes back to the saved row if that bookmark still holds, and
    // the exception is rethrown unchanged.
    if (pedidos.BookmarkValid(onde)) pedidos.GotoBookmark(onde);
    throw;
  }
  // After a normal pass, the user's row is current again, under the same validity check as the
  // exception path.
  if (pedidos.BookmarkValid(onde)) pedidos.GotoBookmark(onde);
}

}  // namespace printing::pagina_media
