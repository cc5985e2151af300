#pragma once

// Every statement the payment-order windows send, as the lines each query or
// update object holds (blanks, comments and quoted column titles included),
// and one builder for each text that the windows compose from values: the
// searches and the lookup conditions. Callers assign the lines to a query's
// SQL (Atribui) and bind the parameters by name; the builders take numbers
// only, so no typed text can reach a statement. Pure data and functions:
// no state, safe from any thread.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/string_list.h"

namespace payment_orders {

// The lines of a statement.
using TLinhas = std::span<const char* const>;
using TSentenca = std::vector<std::string>;

// Replaces the statement of a query (or update object) by the lines.
void Atribui(rtl::TStringList& sql, TLinhas linhas);
void Atribui(rtl::TStringList& sql, const TSentenca& linhas);
// The text a query sends for the lines (each line ended by CR LF).
std::string Texto(TLinhas linhas);
std::string Texto(const TSentenca& linhas);

// A number as the windows write it into a composed statement: the shortest
// decimal text that reads back as the same value, with "." as decimal point
// and no grouping ("1", "12.5", "-3").
std::string NumeroSql(double valor);

// A single-value lookup: BuscaValor / BuscaRegistro of `coluna` in `tabela`
// by `chave`.
struct TBusca {
  const char* tabela;
  const char* coluna;
  const char* chave;
};

// ---- The sequences of the keys ----
inline constexpr const char* kSqOrdemPagamento = "NORVA_FIN.SQ_ORDEM_PAGAMENTO";
inline constexpr const char* kSqOrdemPagamentoItem = "NORVA_FIN.SQ_ORDEM_PAGAMENTO_ITEM";
inline constexpr const char* kSqOrdemPagamentoMovimento = "NORVA_FIN.SQ_ORDEM_PAGAMENTO_MOVIMENTO";

// ---- MainTable: the orders of one company (:CODIGO_EMPRESA), newest first,
// with their linked total, free balance and movement totals ----
inline constexpr const char* kMainTable[] = {
    "SELECT TMP.*",
    "      ,TMP.VALOR - TMP.VALOR_VINCULADO VALOR_SALDO",
    "  FROM (SELECT OP.ID_ORDEM_PAGAMENTO",
    "              ,OP.CODIGO_EMPRESA",
    "              ,OP.DATA",
    "              ,OP.NUMERO_ORDEM_PAGAMENTO",
    "              ,OP.CODIGO_BANCO",
    "              ,OP.CODIGO_INDICE",
    "              ,NVL(OP.VALOR, 0) VALOR",
    "              ,B.NOME DESCRICAO_BANCO",
    "              ,I.CIFRA",
    "              ,I.CIFRA || ' - ' || I.DESCRICAO DESCRICAO_INDICE",
    "              ,NVL((SELECT SUM(NVL(OPI.VALOR_VINCULADO, 0)) FROM "
    "NORVA_FIN.ORDEM_PAGAMENTO_ITEM OPI WHERE OPI.ID_ORDEM_PAGAMENTO = OP.ID_ORDEM_PAGAMENTO), 0) "
    "VALOR_VINCULADO",
    "              ,NVL(PE.VALIDA_PRE_PAGTO_FATURAMENTO, 0) VALIDA_PRE_PAGTO_FATURAMENTO",
    "",
    "              ,OP.SEQUENCIAL_CONTA_CORRENTE",
    "              ,CC.NOME NOME_CONTA_CORRENTE",
    "              ,CC.NUMERO_CONTA",
    "              ,CC.CODIGO_INDICE  CODIGO_INDICE_CONTA",
    "              ,ICC.CIFRA || ' - ' || ICC.DESCRICAO DESCRICAO_INDICE_CONTA",
    "              ,ICC.CIFRA CIFRA_MOEDA",
    "              ,NVL((SELECT SUM(OPM.VALOR)",
    "                 FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO OPM,",
    "                      NORVA_FIN.HISTORICO_BANCARIO HB,",
    "                      NORVA_FIN.ESPECIE_MOVIMENTO EM",
    "                WHERE OPM.CODIGO_HISTORICO   = HB.CODIGO_HISTORICO_BANCARIO",
    "                  AND HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO",
    "                  AND OPM.ID_ORDEM_PAGAMENTO = OP.ID_ORDEM_PAGAMENTO",
    "                  AND EM.TIPO = 'C'",
    "               ),0) TOTAL_MOVIMENTOS_CREDITOS",
    "               ,NVL((SELECT SUM(OPM.VALOR)",
    "                 FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO OPM,",
    "                      NORVA_FIN.HISTORICO_BANCARIO HB,",
    "                      NORVA_FIN.ESPECIE_MOVIMENTO EM",
    "                WHERE OPM.CODIGO_HISTORICO   = HB.CODIGO_HISTORICO_BANCARIO",
    "                  AND HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO",
    "                  AND OPM.ID_ORDEM_PAGAMENTO = OP.ID_ORDEM_PAGAMENTO",
    "                  AND EM.TIPO = 'D'",
    "               ),0) TOTAL_MOVIMENTOS_DEBITOS",
    "          FROM NORVA_FIN.ORDEM_PAGAMENTO OP",
    "              ,NORVA_FIN.BANCO           B",
    "              ,NORVA_FIN.INDICE          I",
    "              ,NORVA_FIS.EMPRESA         E",
    "              ,NORVA_VEN.PARAMETRO_EXPORTACAO PE",
    "              ,NORVA_FIN.CONTA_CORRENTE CC",
    "              ,NORVA_FIN.INDICE ICC",
    "         WHERE ICC.CODIGO_INDICE(+)            = CC.CODIGO_INDICE",
    "           AND CC.SEQUENCIAL_CONTA_CORRENTE(+) = OP.SEQUENCIAL_CONTA_CORRENTE",
    "           AND B.CODIGO_BANCO(+)               = OP.CODIGO_BANCO",
    "           AND I.CODIGO_INDICE(+)              = OP.CODIGO_INDICE",
    "           AND OP.CODIGO_EMPRESA               = E.CODIGO_EMPRESA",
    "           AND PE.CODIGO_EMPRESA(+)            = E.CODIGO_EMPRESA",
    "           AND E.CODIGO_EMPRESA                = :CODIGO_EMPRESA) TMP",
    " ORDER BY TMP.DATA DESC",
    "",
};
inline constexpr const char* kMainTableModify[] = {
    "update NORVA_FIN.ORDEM_PAGAMENTO",
    "set",
    "  ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO,",
    "  DATA = :DATA,",
    "  NUMERO_ORDEM_PAGAMENTO = :NUMERO_ORDEM_PAGAMENTO,",
    "  CODIGO_BANCO = :CODIGO_BANCO,",
    "  CODIGO_INDICE = :CODIGO_INDICE,",
    "  VALOR = :VALOR,",
    "  CODIGO_EMPRESA = :CODIGO_EMPRESA,",
    "  SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE",
    "where",
    "  ID_ORDEM_PAGAMENTO = :OLD_ID_ORDEM_PAGAMENTO",
};
inline constexpr const char* kMainTableInsert[] = {
    "insert into norva_fin.ordem_pagamento",
    "  (ID_ORDEM_PAGAMENTO, DATA, NUMERO_ORDEM_PAGAMENTO, CODIGO_BANCO, CODIGO_INDICE, ",
    "   VALOR, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE)",
    "values",
    "  (:ID_ORDEM_PAGAMENTO, :DATA, :NUMERO_ORDEM_PAGAMENTO, :CODIGO_BANCO, ",
    "   :CODIGO_INDICE, :VALOR, :CODIGO_EMPRESA, :SEQUENCIAL_CONTA_CORRENTE)",
};
inline constexpr const char* kMainTableDelete[] = {
    "delete from norva_fin.ordem_pagamento",
    "where",
    "  ID_ORDEM_PAGAMENTO = :OLD_ID_ORDEM_PAGAMENTO",
};

// ---- Q_Empresa: the companies the user may see, without the branches that
// are not affiliated ----
inline constexpr const char* kEmpresa[] = {
    "select * from(",
    "select codigo_empresa,",
    "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social",
    "from norva_fis.empresa",
    "where norva.permissao_empresa(empresa.codigo_empresa) = 1",
    "  and codigo_empresa not in ( select codigo_empresa_filial",
    "                                from norva_fis.filial",
    "                               where codigo_empresa <> codigo_empresa_filial",
    "                                 and coligada = 0)",
    ")order by razao_social",
};

// ---- Q_OrdemPagamentoItem: the items of one order (:ID_ORDEM_PAGAMENTO) ----
inline constexpr const char* kOrdemPagamentoItem[] = {
    "SELECT OPI.ID_ORDEM_PAGAMENTO_ITEM,",
    "       OPI.ID_ORDEM_PAGAMENTO,",
    "       OPI.ID_ORDEM_VENDA,",
    "       OPI.ID_INVOICE,",
    "       OPI.VALOR_VINCULADO,",
    "       OPI.TIPO,",
    "       DECODE(OPI.TIPO, 'A', 'Adiantamento', 'Saldo') DESCRICAO_TIPO,",
    "       I.NUMERO_INVOICE,",
    "       OV.DESCRICAO DESCRICAO_ORDEM_VENDA,",
    "       SUM(OPI.VALOR_VINCULADO) OVER() TOTAL_VALOR_VINCULADO",
    "  FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM OPI,",
    "       NORVA_VEN.INVOICE              I,",
    "       NORVA_VEN.ORDEM_VENDA          OV",
    " WHERE OPI.ID_INVOICE = I.ID_INVOICE(+)",
    "   AND OPI.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+)",
    "   AND OPI.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO",
};
inline constexpr const char* kOrdemPagamentoItemModify[] = {
    "update norva_fin.ordem_pagamento_item",
    "set",
    "  ID_ORDEM_PAGAMENTO_ITEM = :ID_ORDEM_PAGAMENTO_ITEM,",
    "  ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO,",
    "  ID_ORDEM_VENDA = :ID_ORDEM_VENDA,",
    "  ID_INVOICE = :ID_INVOICE,",
    "  VALOR_VINCULADO = :VALOR_VINCULADO,",
    "  TIPO = :TIPO",
    "where",
    "  ID_ORDEM_PAGAMENTO_ITEM = :OLD_ID_ORDEM_PAGAMENTO_ITEM",
};
inline constexpr const char* kOrdemPagamentoItemInsert[] = {
    "insert into norva_fin.ordem_pagamento_item",
    "  (ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO, ID_ORDEM_VENDA, ID_INVOICE, ",
    "   VALOR_VINCULADO, TIPO)",
    "values",
    "  (:ID_ORDEM_PAGAMENTO_ITEM, :ID_ORDEM_PAGAMENTO, :ID_ORDEM_VENDA, :ID_INVOICE, ",
    "   :VALOR_VINCULADO, :TIPO)",
};
inline constexpr const char* kOrdemPagamentoItemDelete[] = {
    "delete from norva_fin.ordem_pagamento_item",
    "where",
    "  ID_ORDEM_PAGAMENTO_ITEM = :OLD_ID_ORDEM_PAGAMENTO_ITEM",
};

// ---- Q_OrdemPagamentoMovimento: the movements of one order
// (:ID_ORDEM_PAGAMENTO) ----
inline constexpr const char* kOrdemPagamentoMovimento[] = {
    "SELECT OPM.ID_ORDEM_PAGAMENTO_MOVIMENTO,",
    "       OPM.ID_ORDEM_PAGAMENTO,",
    "       OPM.ID_ORDEM_VENDA,",
    "       OPM.ID_INVOICE,",
    "       OPM.CODIGO_CONTA_CONTABIL,",
    "       OPM.SEQUENCIAL_MOVIMENTO_BANCARIO,",
    "       OPM.CODIGO_HISTORICO,",
    "       OPM.VALOR,",
    "       OPM.TIPO,",
    "       OPM.DATA,",
    "       DECODE(OPM.TIPO, 'D', 'Despesa', 'Movimento Bancário') DESCRICAO_TIPO,",
    "       I.NUMERO_INVOICE,",
    "       OV.DESCRICAO DESCRICAO_ORDEM_VENDA,",
    "       H.DESCRICAO DESCRICAO_HISTORICO,",
    "       CC.DESCRICAO DESCRICAO_CONTA_CONTABIL,",
    "       CC.CONTA,",
    "       OV.CODIGO_MOEDA,",
    "       INDICE.DESCRICAO DESCRICAO_MOEDA,",
    "       SUM(OPM.VALOR) OVER() TOTAL_VALOR,",
    "       INDICE.CIFRA CIFRA_MOEDA ,",
    "       DECODE(EM.TIPO,'D','DEB','C','CRE','') DESC_TIPO_ESPECIE",
    "  FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO OPM,",
    "       NORVA_VEN.INVOICE              I,",
    "       NORVA_VEN.ORDEM_VENDA          OV,",
    "       NORVA_FIN.HISTORICO_BANCARIO   H,",
    "       NORVA_FIS.CONTA_CONTABIL       CC,",
    "       NORVA_FIN.INDICE               INDICE,",
    "       NORVA_FIN.ESPECIE_MOVIMENTO    EM",
    " WHERE INDICE.CODIGO_INDICE(+)     = OV.CODIGO_MOEDA",
    "   AND OPM.CODIGO_CONTA_CONTABIL   = CC.CODIGO_CONTA_CONTABIL(+)",
    "   AND OPM.CODIGO_HISTORICO        = H.CODIGO_HISTORICO_BANCARIO(+)",
    "   AND H.CODIGO_ESPECIE_MOVIMENTO  = EM.CODIGO_ESPECIE_MOVIMENTO(+)",
    "   AND OPM.ID_INVOICE              = I.ID_INVOICE(+)",
    "   AND OPM.ID_ORDEM_VENDA          = OV.ID_ORDEM_VENDA(+)",
    "   AND OPM.ID_ORDEM_PAGAMENTO      = :ID_ORDEM_PAGAMENTO",
};
inline constexpr const char* kOrdemPagamentoMovimentoModify[] = {
    "UPDATE NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO",
    "   SET ID_ORDEM_PAGAMENTO_MOVIMENTO  = :ID_ORDEM_PAGAMENTO_MOVIMENTO,",
    "       ID_ORDEM_PAGAMENTO            = :ID_ORDEM_PAGAMENTO,",
    "       ID_ORDEM_VENDA                = :ID_ORDEM_VENDA,",
    "       ID_INVOICE                    = :ID_INVOICE,",
    "       CODIGO_CONTA_CONTABIL         = :CODIGO_CONTA_CONTABIL,",
    "       SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO,",
    "       CODIGO_HISTORICO              = :CODIGO_HISTORICO,",
    "       DATA                          = :DATA,",
    "       VALOR                         = :VALOR,",
    "       TIPO                          = :TIPO",
    " WHERE ID_ORDEM_PAGAMENTO_MOVIMENTO  = :OLD_ID_ORDEM_PAGAMENTO_MOVIMENTO",
    "",
};
inline constexpr const char* kOrdemPagamentoMovimentoInsert[] = {
    "INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO",
    "  (ID_ORDEM_PAGAMENTO_MOVIMENTO,",
    "   ID_ORDEM_PAGAMENTO,",
    "   ID_ORDEM_VENDA,",
    "   ID_INVOICE,",
    "   CODIGO_CONTA_CONTABIL,",
    "   SEQUENCIAL_MOVIMENTO_BANCARIO,",
    "   CODIGO_HISTORICO,",
    "   DATA,",
    "   VALOR,",
    "   TIPO)",
    "VALUES",
    "  (:ID_ORDEM_PAGAMENTO_MOVIMENTO,",
    "   :ID_ORDEM_PAGAMENTO,",
    "   :ID_ORDEM_VENDA,",
    "   :ID_INVOICE,",
    "   :CODIGO_CONTA_CONTABIL,",
    "   :SEQUENCIAL_MOVIMENTO_BANCARIO,",
    "   :CODIGO_HISTORICO,",
    "   :DATA,",
    "   :VALOR,",
    "   :TIPO)",
};
inline constexpr const char* kOrdemPagamentoMovimentoDelete[] = {
    "DELETE NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO",
    " WHERE ID_ORDEM_PAGAMENTO_MOVIMENTO = :OLD_ID_ORDEM_PAGAMENTO_MOVIMENTO",
    "",
};

// ---- Q_ValidaOrdemVenda: production and shipping state of an advance-paid
// sales order (:id_ordem_venda, :id_invoice) ----
inline constexpr const char* kValidaOrdemVenda[] = {
    "select sum( t.quantidade ) quantidade ,",
    "       sum((select distinct 1 possui_container_liberado",
    "         from norva_ven.container c ,",
    "              norva_ven.invoice i",
    "         where c.id_invoice     = i.id_invoice",
    "           and i.id_ordem_venda = :id_ordem_venda",
    "          and c.data_liberacao_expedicao is not null ) )  LIBERADA_EXPEDICAO",
    "  from(",
    "select 1 quantidade",
    "  from norva_ven.ordem_venda ov  ,",
    "       norva_fin.ordem_pagamento_item oci ,",
    "       norva_ven.parametro_exportacao pe ,",
    "       norva_pcp.item_tabela_pcp it",
    " where oci.id_ordem_venda(+)    = ov.id_ordem_venda",
    "   and pe.codigo_empresa        = ov.codigo_empresa",
    "   AND nvl(ov.PRE_PAGAMENTO, 'P' ) = 'P'",
    "   and ov.id_ordem_venda        = :id_ordem_venda",
    "   and it.id_ordem_venda        = ov.id_ordem_venda",
    " union all",
    "select  1 quantidade",
    "  from norva_ven.ordem_venda ov  ,",
    "       norva_ven.invoice i ,",
    "       norva_fin.ordem_pagamento_item oci ,",
    "       norva_ven.parametro_exportacao pe  ,",
    "       norva_pcp.item_tabela_pcp it",
    " where i.id_ordem_venda         = ov.id_ordem_venda",
    "   and oci.id_invoice(+)        = i.id_invoice",
    "   and pe.codigo_empresa        = ov.codigo_empresa",
    "   AND nvl(ov.PRE_PAGAMENTO, 'P' ) = 'P'",
    "   and i.id_invoice              = :id_invoice",
    "   and it.id_ordem_venda        = ov.id_ordem_venda",
    "   )   t",
};

// ---- Q_ContratoCambioVinculados: exchange contracts of one item
// (:ID_ORDEM_PAGAMENTO_ITEM) ----
inline constexpr const char* kContratoCambioVinculados[] = {
    "SELECT CC.DATA_CONTRATO,",
    "       CC.CODIGO_BANCO,",
    "       B.NOME DESCRICAO_BANCO,",
    "       CC.NUMERO_CONTRATO,",
    "       DECODE(CC.OPERACAO, 'P','Pronto', 'C', 'ACC', 'E', 'ACE') DESCRICAO_OPERACAO,",
    "       OPC.VALOR_VINCULADO,",
    "       CC.OBSERVACAO",
    "  FROM NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO OPC,",
    "       NORVA_FIN.CONTRATO_CAMBIO CC,",
    "       NORVA_FIN.BANCO B",
    " WHERE B.CODIGO_BANCO = CC.CODIGO_BANCO",
    "   AND CC.ID_CONTRATO_CAMBIO = OPC.ID_CONTRATO_CAMBIO",
    "   AND OPC.ID_ORDEM_PAGAMENTO_ITEM = :ID_ORDEM_PAGAMENTO_ITEM",
};

// ---- Database routines ----
// The pre-payment rule of a sales order (:ID_ORDEM_VENDA).
inline constexpr const char* kPrePagamento =
    "SELECT NORVA_VEN.PKG_ORDEM_VENDA.VALIDA_PRE_PAGTO_FATURAMENTO(:ID_ORDEM_VENDA) "
    "VALIDA_PRE_PAGTO_FATURAMENTO FROM DUAL";
// The settlement of an item's titles, and its removal.
inline constexpr const char* kGeraLiquidacaoTitulos[] = {
    "BEGIN ",
    "   norva_fin.pkg_ordem_pagamento_item.gera_liquidacao_titulos(:id_ordem_pagamento_item,  ",
    "                                                              :id_ordem_pagamento,       ",
    "                                                              :id_ordem_venda,           ",
    "                                                              :id_invoice,               ",
    "                                                              :codigo_empresa,           ",
    "                                                              :data_liquidacao,          ",
    "                                                              :valor_liquidacao);        ",
    "  COMMIT; ",
    "END; ",
};
inline constexpr const char* kExcluiLiquidacaoTitulos[] = {
    "BEGIN ",
    "  norva_fin.pkg_ordem_pagamento_item.exclui_liquidacao_titulos(:id_ordem_pagamento_item);  ",
    "  COMMIT; ",
    "END; ",
};

// A block's lines without its "  COMMIT; " line: the block then runs inside
// the caller's transaction, which commits or rolls back all of it.
TSentenca SemCommit(TLinhas bloco);

// ---- Order editor ----
// Financial control of the list's company (:CODIGO_EMPRESA).
inline constexpr const char* kControleFinanceiro[] = {
    "SELECT NVL(ATIVA_CONTROLE_FINANCEIRO_OP,0) ATIVA_CONTROLE_FINANCEIRO_OP",
    "  FROM NORVA_VEN.PARAMETRO_EXPORTACAO P",
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
};
inline constexpr const char* kUtilizaEmpresaLocal[] = {
    "SELECT UTILIZA_EMPRESA_LOCAL  ",
    "  FROM NORVA.CONFIG_NORVA C   ",
};
// The linked total of an order (:ID_ORDEM_PAGAMENTO).
inline constexpr const char* kTotalVinculado[] = {
    "SELECT SUM(OPI.VALOR_VINCULADO) VALOR_TOTAL_VINCULADO ",
    "  FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM OPI ",
    " WHERE OPI.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO",
};
// The movements of one kind (:TIPO 'C' or 'D') of an order.
inline constexpr const char* kTotalMovimentos[] = {
    "SELECT NVL(SUM(OPM.VALOR),0) VALOR_TOTAL                         ",
    "  FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO OPM,                  ",
    "       NORVA_FIN.HISTORICO_BANCARIO HB,                          ",
    "       NORVA_FIN.ESPECIE_MOVIMENTO EM                            ",
    " WHERE OPM.CODIGO_HISTORICO   = HB.CODIGO_HISTORICO_BANCARIO     ",
    "   AND HB.CODIGO_ESPECIE_MOVIMENTO = EM.CODIGO_ESPECIE_MOVIMENTO ",
    "   AND OPM.ID_ORDEM_PAGAMENTO = :ID_ORDEM_PAGAMENTO              ",
    "   AND EM.TIPO                = :TIPO                            ",
};

// Bank and currency: searches and lookups.
inline constexpr const char* kPesquisaBanco =
    "SELECT B.CODIGO_BANCO \"Código\",        B.NOME \"Descrição\"   FROM NORVA_FIN.BANCO B  ORDER "
    "BY B.NOME ASC";
inline constexpr const char* kPesquisaMoeda =
    "SELECT I.CODIGO_INDICE \"Código\",        I.CIFRA \"Cifra\",        I.DESCRICAO \"Descrição\" "
    "  FROM NORVA_FIN.INDICE I  ORDER BY I.DESCRICAO ASC";
inline constexpr TBusca kBuscaBanco = {"NORVA_FIN.BANCO", "NOME", "CODIGO_BANCO"};
inline constexpr TBusca kBuscaMoeda = {"NORVA_FIN.INDICE", "CIFRA || ' - ' || DESCRICAO",
                                       "CODIGO_INDICE"};
// The symbol of a currency (the account currency's CIFRA_MOEDA).
inline constexpr TBusca kBuscaCifraMoeda = {"NORVA_FIN.INDICE", "CIFRA", "CODIGO_INDICE"};

// Current accounts. The count of the accounts with a number (:CONTA, text)
// at the order's bank (:CODIGO_BANCO); with `empresaLocal`, restricted to the
// order's company and the companies it is a branch of (:CODIGO_EMPRESA).
TSentenca QuantidadeContaCorrente(bool empresaLocal);
// The same accounts' SEQUENCIAL_CONTA_CORRENTE, NOME and CODIGO_INDICE.
TSentenca ContaCorrentePorNumero(bool empresaLocal);
// The account search of F_PesquisaGlobal (:CODIGO_BANCO, :WORDSEARCH and,
// with `empresaLocal`, :CODIGO_EMPRESA); column 5 is the account's key.
TSentenca PesquisaContaCorrente(bool empresaLocal);
// An account chosen in the search, by its key.
inline constexpr const char* kContaCorrenteTabela = "norva_fin.conta_corrente";
inline constexpr const char* kContaCorrenteColunas[] = {"NUMERO_CONTA", "nome", "codigo_indice"};
inline constexpr const char* kContaCorrenteChave = "sequencial_conta_corrente";

// ---- Items and movements ----
// The sales order of an item or movement: BuscaRegistro of its description,
// currency and currency text, with the condition below.
inline constexpr TBusca kBuscaOrdemVenda = {
    "NORVA_VEN.ORDEM_VENDA OV, NORVA_FIN.INDICE I",
    "OV.DESCRICAO, OV.CODIGO_MOEDA, I.CIFRA || '-' || I.DESCRICAO DESCRICAO_INDICE",
    "ID_ORDEM_VENDA"};
// The condition: category 'C', of the list's company or one of its branches;
// with a currency (the movement editor), also in that currency.
std::string CondicaoOrdemVenda(double empresa);
std::string CondicaoOrdemVenda(double empresa, double moeda);
// The sales-order search: category 'C' in the order's currency, of the
// list's company or its branches.
std::string PesquisaOrdemVenda(double moeda, double empresa);

// Invoices: the number by key, optionally of one sales order; the sales
// order of an invoice; the description of a sales order.
inline constexpr TBusca kBuscaInvoice = {"NORVA_VEN.INVOICE", "NUMERO_INVOICE", "ID_INVOICE"};
inline constexpr TBusca kBuscaOrdemVendaDaInvoice = {"NORVA_VEN.INVOICE", "ID_ORDEM_VENDA",
                                                     "ID_INVOICE"};
inline constexpr TBusca kBuscaDescricaoOrdemVenda = {"NORVA_VEN.ORDEM_VENDA", "DESCRICAO",
                                                     "ID_ORDEM_VENDA"};
std::string CondicaoInvoice(double ordemVenda);
// The invoice search of one sales order.
std::string PesquisaInvoice(double ordemVenda);
// Invoiced containers of a sales order (:ID_ORDEM_VENDA), of one invoice or,
// with :ID_INVOICE 0, of any.
inline constexpr const char* kContainerFaturado[] = {
    "SELECT COUNT(1) FATURADO FROM NORVA_VEN.INVOICE I, NORVA_VEN.CONTAINER C ",
    " WHERE C.ID_INVOICE     = I.ID_INVOICE   ",
    "   AND I.ID_INVOICE     = DECODE(:ID_INVOICE,0,I.ID_INVOICE,:ID_INVOICE) ",
    "   AND I.ID_ORDEM_VENDA = :ID_ORDEM_VENDA",
    "   AND C.SITUACAO       = 'F'",
};

// Bank histories: the search (with `restrito`, only histories of kind 'C'
// or 'D') and the description and kind of one (:codigo_historico_bancario).
std::string PesquisaHistorico(bool restrito);
inline constexpr const char* kHistorico[] = {
    " SELECT h.Descricao                                                         ",
    "       , e.tipo                                                             ",
    "       , DECODE(E.TIPO,'D','DEB','C','CRE','') DESC_TIPO_ESPECIE  ",
    "   FROM norva_fin.historico_bancario h                                      ",
    "       ,norva_fin.especie_movimento e                                       ",
    "  WHERE h.codigo_especie_movimento = e.codigo_especie_movimento (+)         ",
    "    AND h.codigo_historico_bancario  = :codigo_historico_bancario           ",
};

// Ledger accounts of a head company: the search, and the code and
// description of an account number (:CONTA, :MATRIZ).
std::string PesquisaContaContabil(double matriz);
inline constexpr const char* kBuscaContaContabil =
    "SELECT CODIGO_CONTA_CONTABIL, DESCRICAO FROM NORVA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA "
    "AND CODIGO_EMPRESA = :MATRIZ";

}  // namespace payment_orders
