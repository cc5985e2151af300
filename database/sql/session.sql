-- Tables private to each engine session: every session sees only its own
-- rows, and the rows end with the session.

-- Hand-over rows the host writes for the library ("*BDE*" + parameter name).
CREATE TABLE NORVA.NORVA_SESSION (
  NAME     VARCHAR2(100) NOT NULL,
  C_VALUE  VARCHAR2(4000),
  N_VALUE  NUMBER
);

-- Inconsistencies of a failed online accounting posting, recorded by
-- NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA.
CREATE TABLE NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           NUMBER(12),
  ESPECIE         VARCHAR2(60),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
);
