#pragma once

#include <string>
#include <string_view>

// What host and plug-in share: the statements of the certificate windows'
// queries, as the host's windows define them. The library reads their rows
// and fields by name; the host owns the texts. All read the orders listed
// under key 0 of NORVA.CLAUSULA_IN.
namespace host::statements {

// One row per product group over the boxes (incoming batches) of the invoices
// in situation 'G' or 'I' of the selected orders. QUANTIDADE counts the boxes,
// PESO sums their weights; NOTAS is the lowest invoice of the selection or the
// lowest and the highest joined by " a "; CONSIGNATARIO and DESTINO turn into
// 'DIVERSOS' when the group spans several; NUMERO_LACRE is the parameter
// P_NUMERO_LACRE.
inline constexpr const char* kRelatorio = R"(SELECT TMP.*
     , DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS
     , DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO
     , DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO
     , COUNT(*) OVER() QTDE_ITEM_NOTA
  FROM (
       SELECT PROD.DESCRICAO_FATURAMENTO DESCRICAO
            , PROD.ESPECIE_VOLUME NATUREZA_VOLUME
            , PROD.EMBALAGEM
            , COUNT(LOTE.ID_LOTE_ENTRADA) QUANTIDADE
            , COUNT(LOTE.ID_LOTE_ENTRADA) NUMERO_VOLUMES
            , SUM(LOTE.PESO) PESO
            , MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI
            , MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM
            , MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI
            , MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM
            , MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI
            , MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM
            , EMPRESA.RAZAO_SOCIAL REMETENTE
            , EMPRESA.RAZAO_SOCIAL EMBARCADOR
            , EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE
            , EMPRESA.ESTABELECIMENTO_ORIGEM
            , EMPRESA.NOME_FANTASIA
            , MAX(NVL(NOTA.MARCA, EMPRESA.NOME_FANTASIA)) MARCA
            , PROD.SIF
            , EMPRESA.SIF SIF_EMPRESA
            , :P_NUMERO_LACRE NUMERO_LACRE
            , SUBSTR(NORVA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: '||ROMANEIO.PLACA_VEICULO MEIO_TRANSPORTE
            , ROMANEIO.PLACA_VEICULO
            , ROMANEIO.PLACA_VEICULO||'/'||ROMANEIO.PLACA_CARRETA PLACAS
            , EMPRESA.CIDADE
            , EMPRESA.CODIGO_EMPRESA
            , TRUNC(NOTA.DATA_EMISSAO) DATA_EMISSAO
            , PED.OBSERVACAO_CERTIFICADO
            , TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE
            , MIN(PED.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO
            , MIN(PROD.SEQUENCIAL_PRODUTO) SEQUENCIAL_PRODUTO
            , 'PRODUÇÃO: '||TO_CHAR(MIN(LOTE.DATA_PRODUCAO), 'DD/MM/YYYY')||' A '||TO_CHAR(MAX(LOTE.DATA_PRODUCAO), 'DD/MM/YYYY')
              ||' VALIDADE: '||TO_CHAR(MIN(LOTE.DATA_VALIDADE), 'DD/MM/YYYY')||' A '||TO_CHAR(MAX(LOTE.DATA_VALIDADE), 'DD/MM/YYYY') PRODUCAO_VALIDADE_PRODUTO
         FROM NORVA_MAT.NOTA_SAIDA NOTA
            , NORVA_VEN.PEDIDO PED
            , NORVA_VEN.ITEM_PEDIDO ITEM
            , NORVA_VEN.ITEM_PEDIDO_LOTE IPL
            , NORVA_PCP.LOTE_ENTRADA LOTE
            , NORVA_VEN.PRODUTO PROD
            , NORVA_FIN.CLIENTE
            , NORVA_FIS.EMPRESA
            , NORVA_VEN.ROMANEIO
        WHERE NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
          AND ITEM.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
          AND IPL.SEQUENCIAL_ITEM_PEDIDO = ITEM.SEQUENCIAL_ITEM_PEDIDO
          AND LOTE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
          AND PROD.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO
          AND CLIENTE.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE
          AND EMPRESA.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA
          AND ROMANEIO.SEQUENCIAL_ROMANEIO = NOTA.SEQUENCIAL_ROMANEIO
          AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0)
          AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')
        GROUP BY PROD.DESCRICAO_FATURAMENTO
               , PROD.ESPECIE_VOLUME
               , PROD.EMBALAGEM
               , PROD.SIF
               , EMPRESA.CODIGO_EMPRESA
               , EMPRESA.RAZAO_SOCIAL
               , EMPRESA.CIDADE
               , EMPRESA.UF
               , EMPRESA.ESTABELECIMENTO_ORIGEM
               , EMPRESA.NOME_FANTASIA
               , EMPRESA.SIF
               , ROMANEIO.SEQUENCIAL_ROMANEIO
               , ROMANEIO.CODIGO_VEICULO
               , ROMANEIO.PLACA_VEICULO
               , ROMANEIO.PLACA_CARRETA
               , ROMANEIO.DATA_SAIDA
               , TRUNC(NOTA.DATA_EMISSAO)
               , PED.OBSERVACAO_CERTIFICADO
       ) TMP
 ORDER BY DESCRICAO)";

// Q_Relatorio with one row per order and product group, for the full-page
// layouts, which stamp the batches of each row's order: kRelatorio grouped
// also by the order and sorted by it after the description.
inline std::string RelatorioPorPedido() {
  constexpr std::string_view kFim = "\n       ) TMP\n ORDER BY DESCRICAO";
  std::string texto = kRelatorio;
  texto.replace(texto.size() - kFim.size(), kFim.size(),
                "\n               , PED.SEQUENCIAL_PEDIDO"
                "\n       ) TMP\n ORDER BY DESCRICAO, SEQUENCIAL_PEDIDO");
  return texto;
}

// The issuing company.
inline constexpr const char* kEmpresa = R"(SELECT EMPRESA.CODIGO_EMPRESA
     , EMPRESA.RAZAO_SOCIAL NOME_EMPRESA
     , EMPRESA.NOME_FANTASIA
     , EMPRESA.CIDADE
     , EMPRESA.UF
     , EMPRESA.CIDADE||' - '||EMPRESA.UF DESCRICAO_CIDADE
     , EMPRESA.SIF
  FROM NORVA_FIS.EMPRESA EMPRESA
 WHERE EMPRESA.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Certificate printing settings of the company.
inline constexpr const char* kVerificaImprimeDados = R"(SELECT IMPRIME_DADOS_CERTIFICADO
     , CODIGO_EMPRESA
     , SOMA_FRETE_NOTA
  FROM NORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The distinct plant inspection numbers of the boxes of the selected orders.
inline constexpr const char* kSIF = R"(SELECT DISTINCT LOTE.CODIGO_SIF SIF
  FROM NORVA_PCP.LOTE_ENTRADA LOTE
     , NORVA_VEN.ITEM_PEDIDO_LOTE IPL
     , NORVA_VEN.ITEM_PEDIDO ITEM
 WHERE LOTE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE
   AND IPL.SEQUENCIAL_ITEM_PEDIDO = ITEM.SEQUENCIAL_ITEM_PEDIDO
   AND ITEM.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0)
 ORDER BY 1)";

// The orders of the loading lists of the selected orders; the order grid
// marks the selected ones.
inline constexpr const char* kPedidos = R"(SELECT PED.SEQUENCIAL_PEDIDO
     , PED.NUMERO_PEDIDO
     , PED.DATA_PEDIDO
     , CLIENTE.RAZAO_SOCIAL CLIENTE
     , PED.OBSERVACAO_CERTIFICADO
  FROM NORVA_VEN.PEDIDO PED
     , NORVA_FIN.CLIENTE
 WHERE CLIENTE.CODIGO_CLIENTE = PED.CODIGO_CLIENTE
   AND (PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0)
        OR PED.SEQUENCIAL_ROMANEIO IN (SELECT P.SEQUENCIAL_ROMANEIO
                                         FROM NORVA_VEN.PEDIDO P
                                        WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0)))
 ORDER BY PED.SEQUENCIAL_PEDIDO)";

// The rows typed in the standalone window, with the product's certificate
// description.
inline constexpr const char* kCertificadoAvulsa = R"(SELECT TMP.SEQUENCIAL
     , DECODE(C.DESCRICAO, NULL, NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) DESCRICAO
     , TMP.PESO
     , TMP.VOLUME
     , TMP.NATUREZA
  FROM NORVA_VEN.TEMP_CERTIFICADO_AVULSA TMP
     , NORVA_VEN.PRODUTO PROD
     , NORVA_VEN.COMPOSICAO_CERTIFICADO C
 WHERE PROD.SEQUENCIAL_PRODUTO = TMP.SEQUENCIAL_PRODUTO
   AND PROD.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)
 ORDER BY TMP.SEQUENCIAL)";

}  // namespace host::statements
