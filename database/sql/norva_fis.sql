-- Schema NORVA_FIS: companies and branches.

CREATE TABLE NORVA_FIS.EMPRESA (
  CODIGO_EMPRESA          NUMBER(5) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL            VARCHAR2(100) NOT NULL,
  NOME_FANTASIA           VARCHAR2(60),
  ENDERECO                VARCHAR2(100),
  NUMERO                  VARCHAR2(10),
  BAIRRO                  VARCHAR2(60),
  CIDADE                  VARCHAR2(60),
  UF                      CHAR(2),
  CEP                     VARCHAR2(9),
  CNPJ                    VARCHAR2(18),
  INSCRICAO_ESTADUAL      VARCHAR2(20),
  SIF                     NUMBER(6),
  ESTABELECIMENTO_ORIGEM  VARCHAR2(100),
  LOGOTIPO                BLOB
);

-- A branch row ties a company (CODIGO_EMPRESA_FILIAL) to the company it
-- belongs to (CODIGO_EMPRESA). COLIGADA 1 marks an affiliated company.
CREATE TABLE NORVA_FIS.FILIAL (
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  CODIGO_EMPRESA_FILIAL  NUMBER(5) NOT NULL,
  COLIGADA               NUMBER(1) DEFAULT 0,
  PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL)
);


-- Ledger accounts of a head company; CONTA is the number users type,
-- CODIGO_CONTA_CONTABIL the internal code that movements keep.
CREATE TABLE NORVA_FIS.CONTA_CONTABIL (
  CODIGO_CONTA_CONTABIL  NUMBER(10) NOT NULL PRIMARY KEY,
  CONTA                  NUMBER(12),
  DESCRICAO              VARCHAR2(100),
  CLASSIFICACAO          VARCHAR2(30),
  CODIGO_EMPRESA         NUMBER(5)
);
CREATE INDEX NORVA_FIS.CONTA_CONTABIL_CONTA ON CONTA_CONTABIL (CONTA, CODIGO_EMPRESA);
