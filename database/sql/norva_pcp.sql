-- Schema NORVA_PCP: production.

-- Incoming production batches. Printing a certificate or guide stamps the
-- batches of the printed orders with the document's type ('C' or 'G') and
-- number.
CREATE TABLE NORVA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(12) NOT NULL PRIMARY KEY,
  ID_ITEM_PEDIDO_LOTE  NUMBER(10),
  CODIGO_SIF           VARCHAR2(10),
  PESO                 NUMBER,
  DATA_PRODUCAO        DATE,
  DATA_VALIDADE        DATE,
  TIPO_DOCUMENTO       CHAR(1),
  NUMERO_DOCUMENTO     NUMBER(10)
);
CREATE INDEX NORVA_PCP.LOTE_ENTRADA_ITEM ON LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);

-- Production items planned for a sales order.
CREATE TABLE NORVA_PCP.ITEM_TABELA_PCP (
  ID_ITEM_TABELA_PCP  NUMBER(10),
  ID_ORDEM_VENDA      NUMBER(10)
);
CREATE INDEX NORVA_PCP.ITEM_TABELA_PCP_ORDEM_VENDA ON ITEM_TABELA_PCP (ID_ORDEM_VENDA);
