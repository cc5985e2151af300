-- Schema NORVA: product settings, the selection table and the session hand-over.

-- One row of product settings; the library reads it column by column.
CREATE TABLE NORVA.CONFIG_NORVA (
  CALCULO_FATURAMENTO    VARCHAR2(30),
  UTILIZA_EMPRESA_LOCAL  NUMBER(1)
);

-- Selection lists: a caller fills the rows of one key so that a query
-- elsewhere can read the selection with an IN clause.
CREATE TABLE NORVA.CLAUSULA_IN (
  CHAVE     NUMBER(10) NOT NULL,
  NUMERO    NUMBER,
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
);
CREATE INDEX NORVA.CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

-- The companies the connected user may work with (NORVA.PERMISSAO_EMPRESA).
CREATE TABLE NORVA.EMPRESA_PERMITIDA (
  CODIGO_EMPRESA  NUMBER(5) NOT NULL PRIMARY KEY
);
