-- Sample data of the demo: a meat-packing company with a branch, its clients,
-- products, one week of orders shipped on two loading lists, their invoices
-- and the boxes (incoming batches) that fill them.
-- Dates are days since 1899-12-30: julianday(...) - 2415018.5.

INSERT INTO NORVA.CONFIG_NORVA (CALCULO_FATURAMENTO, UTILIZA_EMPRESA_LOCAL)
VALUES ('METODO_C', 0);

INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO,
                               BAIRRO, CIDADE, UF, CEP, CNPJ, INSCRICAO_ESTADUAL, SIF,
                               ESTABELECIMENTO_ORIGEM) VALUES
  (1, 'Frigorífico Sanitário Ltda', 'Sanitário', 'Rodovia SP-310, Km 152', 's/n',
   'Distrito Industrial', 'Varmonte', 'SP', '15990-000', '12.345.678/0001-90',
   '123.456.789.110', 3360, 'S.I.F. 3360'),
  (2, 'Frigorífico Sanitário Ltda - Filial Araçá', 'Sanitário Araçá', 'Avenida dos Pioneiros',
   '1200', 'Centro', 'Araçá do Sul', 'SP', '15800-000', '12.345.678/0002-71',
   '123.456.789.228', 4410, 'S.I.F. 4410');

INSERT INTO NORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (1, 2, 0);

INSERT INTO NORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA,
                                  DATA_FATURAMENTO) VALUES
  (1, 1, 0, NULL),
  (2, 0, 0, NULL);

INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO,
                               BAIRRO, CIDADE, UF, CNPJ) VALUES
  (10, 'Mercado São João Ltda', 'São João', 'Rua das Acácias', '45', 'Centro', 'Campinas',
   'SP', '23.456.789/0001-01'),
  (11, 'Açougue Boa Esperança Ltda', 'Boa Esperança', 'Avenida Paraná', '880', 'Água Verde',
   'Curitiba', 'PR', '34.567.890/0001-12'),
  (12, 'Comercial Três Irmãos de Alimentos S/A', 'Três Irmãos', 'Rua Goiás', '1500',
   'Funcionários', 'Belo Horizonte', 'MG', '45.678.901/0001-23');

INSERT INTO NORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES
  (7, 'Caminhão Baú Frigorífico Volvo FH 540', 'FRG2C45'),
  (8, 'Carreta Frigorífica Randon 3 eixos', 'FRG7J12');

INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO,
                               DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, EMBALAGEM, COMESTIVEL, SIF,
                               DIAS_VALIDADE) VALUES
  (1, 1010, 'Picanha bovina resfriada', 'CARNE BOVINA RESFRIADA - PICANHA', 'CAIXA',
   'Caixa de papelão 20 kg', 1, 3360, 30),
  (2, 1020, 'Costela bovina congelada', 'CARNE BOVINA CONGELADA - COSTELA', 'CAIXA',
   'Caixa de papelão 25 kg', 1, 3360, 365),
  (3, 1030, 'Coxão mole bovino resfriado', NULL, 'PEÇA', 'Embalagem a vácuo', 1, 3360, 45),
  (4, 1040, 'Kit feijoada suína congelada', NULL, 'CAIXA', 'Caixa de papelão 10 kg', 1, 3360,
   180),
  (5, 1090, 'Sebo bovino industrial', 'SEBO BOVINO - NÃO COMESTÍVEL', 'TAMBOR',
   'Tambor metálico 180 kg', 0, 3360, 90);

-- Order 1005 ships one box of each of twenty edible products (these sixteen and
-- the four edible ones above).
INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO,
                               DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, EMBALAGEM, COMESTIVEL, SIF,
                               DIAS_VALIDADE) VALUES
  (101, 2010, 'Alcatra bovina resfriada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (102, 2020, 'Maminha bovina resfriada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (103, 2030, 'Fraldinha bovina resfriada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (104, 2040, 'Contrafilé bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (105, 2050, 'Filé mignon bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (106, 2060, 'Cupim bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (107, 2070, 'Acém bovino congelado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (108, 2080, 'Paleta bovina congelada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (109, 2090, 'Músculo bovino congelado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (110, 2100, 'Patinho bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (111, 2110, 'Lagarto bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (112, 2120, 'Coxão duro bovino resfriado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (113, 2130, 'Fígado bovino congelado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (114, 2140, 'Língua bovina congelada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (115, 2150, 'Rabo bovino congelado', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30),
  (116, 2160, 'Bisteca suína resfriada', NULL, 'CAIXA', 'Caixa de papelão 20 kg', 1, 3360, 30);

-- The feijoada kit is certified as two volumes of pork cuts per box.
INSERT INTO NORVA_VEN.COMPOSICAO_CERTIFICADO (SEQUENCIAL_PRODUTO, DESCRICAO, QUANTIDADE,
                                              PERCENTUAL) VALUES
  (4, 'CARNE SUÍNA CONGELADA - CORTES PARA FEIJOADA', 2, NULL);

INSERT INTO NORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_VEICULO,
                                PLACA_VEICULO, PLACA_CARRETA, NOME_MOTORISTA, NUMERO_LACRE,
                                DATA_SAIDA) VALUES
  (1, 1, 7, 'FRG2C45', 'FRG7J12', 'José Aparecido da Silva', '0045871',
   julianday('2024-03-05 14:30:00') - 2415018.5),
  (2, 1, 7, 'FRG2C45', 'FRG7J12', 'João Batista Conceição', '0045902',
   julianday('2024-03-07 09:15:00') - 2415018.5);

INSERT INTO NORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,
                              SEQUENCIAL_ROMANEIO, DATA_PEDIDO, SITUACAO,
                              OBSERVACAO_CERTIFICADO) VALUES
  (1001, 5001, 1, 10, 1, julianday('2024-03-01') - 2415018.5, 'F',
   'Manter sob refrigeração entre 0 °C e 4 °C.'),
  (1002, 5002, 1, 11, 1, julianday('2024-03-02') - 2415018.5, 'F', NULL),
  (1003, 5003, 1, 12, 2, julianday('2024-03-04') - 2415018.5, 'F',
   'Produto congelado: transportar a -18 °C ou menos.'),
  (1004, 5004, 1, 12, 2, julianday('2024-03-04') - 2415018.5, 'F', NULL);

INSERT INTO NORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
                                   QUANTIDADE, PESO, PRECO_UNITARIO) VALUES
  (1, 1001, 1, 40, 800, 52.9),
  (2, 1001, 2, 20, 500, 21.5),
  (3, 1002, 3, 30, 412.35, 33.8),
  (4, 1002, 1, 10, 200, 52.9),
  (5, 1003, 4, 15, 150, 18.75),
  (6, 1003, 2, 12, 300, 21.5),
  (7, 1004, 5, 2, 360, 4.2);

INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE,
                                        PESO) VALUES
  (1, 1, 20, 400), (2, 1, 20, 400), (3, 2, 20, 500), (4, 3, 30, 412.35), (5, 4, 10, 200),
  (6, 5, 15, 150), (7, 6, 12, 300), (8, 7, 2, 360);

-- The loading lists of orders 1005 (company 1) and 1006 (the branch).
INSERT INTO NORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_VEICULO,
                                PLACA_VEICULO, PLACA_CARRETA, NOME_MOTORISTA, NUMERO_LACRE,
                                DATA_SAIDA) VALUES
  (3, 1, 7, 'FRG2C45', 'FRG7J12', 'Sebastião Araújo Neto', '0046110',
   julianday('2025-03-04 16:20:00') - 2415018.5),
  (4, 2, 7, 'FRG2C45', 'FRG7J12', 'Antônio Gonçalves', '0046125',
   julianday('2025-03-04 17:05:00') - 2415018.5);

INSERT INTO NORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,
                              SEQUENCIAL_ROMANEIO, DATA_PEDIDO, SITUACAO,
                              OBSERVACAO_CERTIFICADO) VALUES
  (1005, 5005, 1, 10, 3, julianday('2025-03-03') - 2415018.5, 'F',
   'Carga destinada ao mercado interno. Manter a temperatura da câmara entre 0 °C e 4 °C durante todo o transporte; não abrir o baú antes da inspeção sanitária no destino. Conferir o lacre ao descarregar.'),
  (1006, 5006, 2, 11, 4, julianday('2025-03-03') - 2415018.5, 'F', NULL);

INSERT INTO NORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
                                   QUANTIDADE, PESO, PRECO_UNITARIO)
SELECT 100 + n, 1005, CASE WHEN n <= 4 THEN n ELSE 96 + n END, 1, 18 + n % 7, 30
  FROM (WITH RECURSIVE item(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM item WHERE n < 20)
        SELECT n FROM item);
INSERT INTO NORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,
                                   QUANTIDADE, PESO, PRECO_UNITARIO) VALUES
  (121, 1006, 5, 3, 540, 4.2);

INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE,
                                        PESO)
SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, PESO
  FROM NORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (1005, 1006);

-- One incoming batch per box: the weights vary a little around the nominal
-- weight; production one to three days before the order. The costela of
-- batch 7 was produced by the branch (its own inspection number).
INSERT INTO NORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, PESO,
                                    DATA_PRODUCAO, DATA_VALIDADE)
WITH RECURSIVE caixa(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM caixa WHERE i < 40)
SELECT ipl.ID_ITEM_PEDIDO_LOTE * 1000 + caixa.i,
       ipl.ID_ITEM_PEDIDO_LOTE,
       CASE WHEN ipl.ID_ITEM_PEDIDO_LOTE = 7 OR p.CODIGO_EMPRESA = 2 THEN '4410' ELSE '3360' END,
       round(ipl.PESO / ipl.QUANTIDADE + ((caixa.i * 7) % 5 - 2) * 0.115 + caixa.i % 3 * 0.021, 3),
       p.DATA_PEDIDO - 1 - caixa.i % 3,
       p.DATA_PEDIDO - 1 - caixa.i % 3 + prod.DIAS_VALIDADE
  FROM NORVA_VEN.ITEM_PEDIDO_LOTE ipl
  JOIN NORVA_VEN.ITEM_PEDIDO ip ON ip.SEQUENCIAL_ITEM_PEDIDO = ipl.SEQUENCIAL_ITEM_PEDIDO
  JOIN NORVA_VEN.PEDIDO p ON p.SEQUENCIAL_PEDIDO = ip.SEQUENCIAL_PEDIDO
  JOIN NORVA_VEN.PRODUTO prod ON prod.SEQUENCIAL_PRODUTO = ip.SEQUENCIAL_PRODUTO
  JOIN caixa ON caixa.i <= ipl.QUANTIDADE;

-- The reserved and ordered weights are those of the boxes.
UPDATE NORVA_VEN.ITEM_PEDIDO_LOTE
   SET PESO = (SELECT round(sum(le.PESO), 3) FROM NORVA_PCP.LOTE_ENTRADA le
                WHERE le.ID_ITEM_PEDIDO_LOTE = ITEM_PEDIDO_LOTE.ID_ITEM_PEDIDO_LOTE);
UPDATE NORVA_VEN.ITEM_PEDIDO
   SET PESO = (SELECT round(sum(ipl.PESO), 3) FROM NORVA_VEN.ITEM_PEDIDO_LOTE ipl
                WHERE ipl.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO);

-- Invoice 119 was cancelled and reissued as 120.
INSERT INTO NORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA,
                                  CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO,
                                  SITUACAO, DATA_EMISSAO, MARCA, VALOR_FRETE) VALUES
  (1, 119, '1', 1, 10, 1001, 1, 'C', julianday('2024-03-05 09:58:00') - 2415018.5,
   'SANITÁRIO', 350),
  (2, 120, '1', 1, 10, 1001, 1, 'I', julianday('2024-03-05 10:12:00') - 2415018.5,
   'SANITÁRIO', 350),
  (3, 121, '1', 1, 11, 1002, 1, 'I', julianday('2024-03-05 10:40:00') - 2415018.5,
   'SANITÁRIO', 210),
  (4, 122, '1', 1, 12, 1003, 2, 'G', julianday('2024-03-07 08:05:00') - 2415018.5,
   'SANITÁRIO', 480),
  (5, 123, '1', 1, 12, 1004, 2, 'G', julianday('2024-03-07 08:06:00') - 2415018.5,
   NULL, 0);

INSERT INTO NORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA,
                                  CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO,
                                  SITUACAO, DATA_EMISSAO, MARCA, VALOR_FRETE) VALUES
  (6, 124, '1', 1, 10, 1005, 3, 'I', julianday('2025-03-04 11:30:00') - 2415018.5,
   'SANITÁRIO', 620),
  (7, 311, '1', 2, 11, 1006, 4, 'I', julianday('2025-03-04 12:10:00') - 2415018.5,
   'SANITÁRIO ARAÇÁ', 180);

-- Each invoice bills its order's items as they were boxed.
INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA,
                                          SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_TOTAL)
SELECT nota.SEQUENCIAL_NOTA_SAIDA * 100 + ip.SEQUENCIAL_ITEM_PEDIDO,
       nota.SEQUENCIAL_NOTA_SAIDA, ip.SEQUENCIAL_PRODUTO, ip.QUANTIDADE, ip.PESO,
       round(ip.PESO * ip.PRECO_UNITARIO, 2)
  FROM NORVA_MAT.NOTA_SAIDA nota
  JOIN NORVA_VEN.ITEM_PEDIDO ip ON ip.SEQUENCIAL_PEDIDO = nota.SEQUENCIAL_PEDIDO;

-- Rows typed in the standalone certificate window.
INSERT INTO NORVA_VEN.TEMP_CERTIFICADO_AVULSA (SEQUENCIAL, SEQUENCIAL_PRODUTO, VOLUME, PESO,
                                               NATUREZA) VALUES
  (1, 1, 25, 512.4, 'CAIXA'),
  (2, 3, 18, 247.75, 'PEÇA');

-- The sequences continue after the sample keys.
UPDATE NORVA_VEN.ENGINE_SEQUENCES SET NEXT_VALUE = CASE NAME
    WHEN 'SQ_PRODUTO' THEN (SELECT max(SEQUENCIAL_PRODUTO) + 1 FROM NORVA_VEN.PRODUTO)
    WHEN 'SQ_ROMANEIO' THEN (SELECT max(SEQUENCIAL_ROMANEIO) + 1 FROM NORVA_VEN.ROMANEIO)
    WHEN 'SQ_PEDIDO' THEN (SELECT max(SEQUENCIAL_PEDIDO) + 1 FROM NORVA_VEN.PEDIDO)
    WHEN 'SQ_ITEM_PEDIDO' THEN (SELECT max(SEQUENCIAL_ITEM_PEDIDO) + 1 FROM NORVA_VEN.ITEM_PEDIDO)
    WHEN 'SQ_ITEM_PEDIDO_LOTE' THEN
      (SELECT max(ID_ITEM_PEDIDO_LOTE) + 1 FROM NORVA_VEN.ITEM_PEDIDO_LOTE)
    WHEN 'SQ_ITEM_SAIDA_PRODUTO' THEN
      (SELECT max(SEQUENCIAL_ITEM_SAIDA) + 1 FROM NORVA_VEN.ITEM_SAIDA_PRODUTO)
    WHEN 'SQ_TEMP_CERTIFICADO_AVULSA' THEN
      (SELECT max(SEQUENCIAL) + 1 FROM NORVA_VEN.TEMP_CERTIFICADO_AVULSA)
    WHEN 'SQ_CERTIFICADO_GUIA' THEN 1501
    ELSE NEXT_VALUE END;
UPDATE NORVA_MAT.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(SEQUENCIAL_NOTA_SAIDA) + 1 FROM NORVA_MAT.NOTA_SAIDA)
 WHERE NAME = 'SQ_NOTA_SAIDA';
UPDATE NORVA_PCP.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(ID_LOTE_ENTRADA) + 1 FROM NORVA_PCP.LOTE_ENTRADA)
 WHERE NAME = 'SQ_LOTE_ENTRADA';
UPDATE NORVA_FIN.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(CODIGO_CLIENTE) + 1 FROM NORVA_FIN.CLIENTE)
 WHERE NAME = 'SQ_CLIENTE';

-- Payment orders. Company 1 controls its payment orders financially and
-- checks advance payment at invoicing; branch 2 is not affiliated, so the
-- company lists leave it out; the affiliated branch 3 keeps no financial
-- control but checks advance payment too. The user may work with all three.
INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO,
                               BAIRRO, CIDADE, UF, CEP, CNPJ, INSCRICAO_ESTADUAL, SIF,
                               ESTABELECIMENTO_ORIGEM) VALUES
  (3, 'Coligada Exportação São Brás Ltda', 'São Brás', 'Rua do Porto', '77', 'Cais',
   'Santos', 'SP', '11010-000', '12.345.678/0003-52', '123.456.789.336', NULL, NULL);

INSERT INTO NORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (1, 3, 1);

INSERT INTO NORVA.EMPRESA_PERMITIDA (CODIGO_EMPRESA) VALUES (1), (2), (3);

INSERT INTO NORVA_VEN.PARAMETRO_EXPORTACAO (CODIGO_EMPRESA, ATIVA_CONTROLE_FINANCEIRO_OP,
                                            VALIDA_PRE_PAGTO_FATURAMENTO) VALUES
  (1, 1, 1),
  (3, 0, 1);

INSERT INTO NORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES
  (1, 'Banco da Praça S.A.'),
  (2, 'Banco Câmbio e Exportação S.A.');

INSERT INTO NORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NOME) VALUES
  (10, 1, 'Agência Centro Varmonte'),
  (11, 1, 'Agência Porto de Santos'),
  (20, 2, 'Agência Câmbio São Paulo');

INSERT INTO NORVA_FIN.INDICE (CODIGO_INDICE, CIFRA, DESCRICAO) VALUES
  (1, 'R$', 'Real'),
  (2, 'US$', 'Dólar Americano'),
  (3, 'EUR', 'Euro');

-- Account number 123456 exists twice at bank 1 (companies 1 and 3); 555010
-- is in reais; 900012 exists only at bank 2; 777777 is closed.
INSERT INTO NORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME,
                                      CODIGO_INDICE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,
                                      ATIVA) VALUES
  (1, '123456', 'Exportação Dólar Sanitário', 2, 10, 1, 'S'),
  (2, '123456', 'Exportação Dólar São Brás', 2, 11, 3, 'S'),
  (3, '555010', 'Movimento Reais Sanitário', 1, 10, 1, 'S'),
  (4, '900012', 'Câmbio Euro Sanitário', 3, 20, 1, 'S'),
  (5, '777777', 'Conta Encerrada Sanitário', 2, 10, 1, 'N');

INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO (ID_ORDEM_PAGAMENTO, CODIGO_EMPRESA, DATA,
                                       NUMERO_ORDEM_PAGAMENTO, CODIGO_BANCO, CODIGO_INDICE,
                                       VALOR, SEQUENCIAL_CONTA_CORRENTE) VALUES
  (1, 1, julianday('2024-03-06') - 2415018.5, 1, 1, 2, 48500, 1),
  (2, 1, julianday('2024-03-08') - 2415018.5, 2, 2, 3, 12750.5, 4),
  (3, 3, julianday('2024-03-07') - 2415018.5, 3, 1, 2, 8000, NULL);

UPDATE NORVA_FIN.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(ID_ORDEM_PAGAMENTO) + 1 FROM NORVA_FIN.ORDEM_PAGAMENTO)
 WHERE NAME = 'SQ_ORDEM_PAGAMENTO';

-- Sales orders, invoices and containers that order items link to. Company
-- 1's export orders in euros: 7001 (advance-paid, under the pre-payment rule
-- of company 1) with an invoice that has an invoiced container; 7002 already
-- in production; 7003 of the affiliated branch 3, with an invoice whose only
-- container is not invoiced and one whose container is. 7004 is in reais,
-- 7005 of category 'D', 7006 of a company outside the group; 7008 of branch
-- 3 is in dollars and under the pre-payment rule.
INSERT INTO NORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_MOEDA, CATEGORIA,
                                   CODIGO_EMPRESA, PRE_PAGAMENTO) VALUES
  (7001, 'Exportação Cortes Bovinos Lisboa', 3, 'C', 1, NULL),
  (7002, 'Exportação Miúdos Roterdã', 3, 'C', 1, 'P'),
  (7003, 'Exportação Traseiro São Brás', 3, 'C', 3, 'N'),
  (7004, 'Mercado Interno Varmonte', 1, 'C', 1, 'P'),
  (7005, 'Amostras Sanitário', 3, 'D', 1, 'P'),
  (7006, 'Exportação de Outro Grupo', 3, 'C', 4, 'P'),
  (7008, 'Exportação Dianteiro Xangai', 2, 'C', 3, 'P');

INSERT INTO NORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA) VALUES
  (8001, 'INV-8001/24', 7001),
  (8002, 'INV-8002/24', 7002),
  (8003, 'INV-8003/24', 7003),
  (8004, 'INV-8004/24', 7003);

INSERT INTO NORVA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, SITUACAO, DATA_LIBERACAO_EXPEDICAO) VALUES
  (1, 8001, 'F', NULL),
  (2, 8002, 'F', julianday('2024-03-05') - 2415018.5),
  (3, 8003, 'A', NULL),
  (4, 8004, 'F', NULL);

INSERT INTO NORVA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_ORDEM_VENDA) VALUES (1, 7002);

INSERT INTO NORVA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, DATA_CONTRATO, CODIGO_BANCO,
                                       NUMERO_CONTRATO, OPERACAO, OBSERVACAO) VALUES
  (1, julianday('2024-02-28') - 2415018.5, 2, 'ACC-2024/0117', 'C',
   'Adiantamento sobre contrato de câmbio'),
  (2, julianday('2024-03-01') - 2415018.5, 1, 'ACE-2024/0033', 'E', 'Cambial entregue');

-- Order 2 (euros, financial control) links two settled items: 1 with an
-- exchange contract, 2 on the sales order in production. Order 3 of the
-- branch without control links item 3, with a contract, on a sales order
-- under the pre-payment rule.
INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO_ITEM (ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO,
                                            ID_ORDEM_VENDA, ID_INVOICE, VALOR_VINCULADO,
                                            TIPO) VALUES
  (1, 2, 7001, 8001, 2000, 'A'),
  (2, 2, 7002, NULL, 1500, 'A'),
  (3, 3, 7008, NULL, 2500, 'A');

INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO_CONTRATO (ID_ORDEM_PAGAMENTO_ITEM, ID_CONTRATO_CAMBIO,
                                                VALOR_VINCULADO) VALUES
  (1, 1, 2000),
  (3, 2, 2500);

INSERT INTO NORVA_FIN.LIQUIDACAO_TITULO (ID_ORDEM_PAGAMENTO_ITEM, ID_ORDEM_PAGAMENTO,
                                         ID_ORDEM_VENDA, ID_INVOICE, CODIGO_EMPRESA,
                                         DATA_LIQUIDACAO, VALOR_LIQUIDACAO) VALUES
  (1, 2, 7001, 8001, 1, julianday('2024-03-08') - 2415018.5, 2000),
  (2, 2, 7002, 0, 1, julianday('2024-03-08') - 2415018.5, 1500);

UPDATE NORVA_FIN.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(ID_ORDEM_PAGAMENTO_ITEM) + 1 FROM NORVA_FIN.ORDEM_PAGAMENTO_ITEM)
 WHERE NAME = 'SQ_ORDEM_PAGAMENTO_ITEM';

-- Bank histories and ledger accounts of the movements. A history's kind
-- makes its movements credits ('C') or debits ('D'); history 30 has no kind
-- and history 40 one of neither, so their movements count in no total. The
-- ledger accounts belong to the head company 1, which its branches use too;
-- account 11299 exists only under company 3.
INSERT INTO NORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES
  (1, 'C'),
  (2, 'D'),
  (3, 'X');

INSERT INTO NORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO,
                                          CODIGO_ESPECIE_MOVIMENTO) VALUES
  (10, 'Recebimento de câmbio exportação', 1),
  (20, 'Tarifa bancária de câmbio', 2),
  (30, 'Ajuste sem espécie', NULL),
  (40, 'Transferência de espécie não usual', 3);

INSERT INTO NORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CLASSIFICACAO,
                                      CODIGO_EMPRESA) VALUES
  (501, 11201, 'Bancos conta movimento câmbio', '1.1.2.01', 1),
  (502, 31101, 'Receita de exportação', '3.1.1.01', 1),
  (503, 41205, 'Despesas bancárias e tarifas', '4.1.2.05', 1),
  (504, 11299, 'Bancos da coligada São Brás', '1.1.2.99', 3);

-- Order 1 (dollars, financial control) has received a credit and paid a
-- bank fee on its sales order 7008.
INSERT INTO NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO (ID_ORDEM_PAGAMENTO_MOVIMENTO, ID_ORDEM_PAGAMENTO,
                                                 ID_ORDEM_VENDA, ID_INVOICE, CODIGO_CONTA_CONTABIL,
                                                 SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_HISTORICO,
                                                 DATA, VALOR, TIPO) VALUES
  (1, 1, 7008, NULL, 501, NULL, 10, julianday('2024-03-06') - 2415018.5, 20000, 'M'),
  (2, 1, 7008, NULL, 503, NULL, 20, julianday('2024-03-06') - 2415018.5, 350.75, 'M');

UPDATE NORVA_FIN.ENGINE_SEQUENCES
   SET NEXT_VALUE = (SELECT max(ID_ORDEM_PAGAMENTO_MOVIMENTO) + 1
                       FROM NORVA_FIN.ORDEM_PAGAMENTO_MOVIMENTO)
 WHERE NAME = 'SQ_ORDEM_PAGAMENTO_MOVIMENTO';
