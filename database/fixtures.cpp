/*
 * Inserts test rows through an engine session, one statement per row with named binds. AddOrder is
 * the longest path: it adds the loading list (ROMANEIO) only when its number is new, then the
 * order and its outgoing invoice. For each item it then adds the order item, its batch, one entry
 * lot per box and the invoice item. SetBillingMethod replaces the configuration row, and
 * NoteInconsistency goes through a package procedure instead of a direct insert.
 */
#include "database/fixtures.h"

#include <cstdint>

namespace database::fixtures {

namespace {

using rtl::Variant;

// An absent optional is stored as NULL rather than as an empty string.
Variant Text(const std::optional<std::string>& value) {
  return value ? Variant(*value) : Variant::Null();
}

// A zero TDateTime means "unset" and is stored as NULL.
Variant Date(rtl::TDateTime value) {
  return value == 0 ? Variant::Null() : Variant::FromDateTime(value);
}

}  // namespace

void AddRow(db::engine::Session& session, const std::string& table, const Row& row) {
  std::string columns;
  std::string values;
  db::engine::RoutineContext::Binds binds;
  for (size_t i = 0; i < row.size(); ++i) {
    // Binds are numbered from 1: a row {{"A", 1}, {"B", 2}} gives "INSERT INTO T (A, B) VALUES
    // (:V1, :V2)".
    const std::string bind = "V" + std::to_string(i + 1);
    columns += (i ? ", " : "") + row[i].first;
    values += (i ? ", :" : ":") + bind;
    binds.emplace_back(bind, row[i].second);
  }
  session.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")", binds);
}

void AddCompany(db::engine::Session& session, const Company& c) {
  session.Execute(
      "INSERT INTO NORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CIDADE, UF, "
      "ENDERECO, NUMERO, SIF, ESTABELECIMENTO_ORIGEM) "
      "VALUES (:CODIGO, :RAZAO, :FANTASIA, :CIDADE, :UF, :ENDERECO, :NUMERO, :SIF, :ORIGEM)",
      {{"CODIGO", c.codigo},
       {"RAZAO", c.razao_social},
       {"FANTASIA", c.nome_fantasia},
       {"CIDADE", c.cidade},
       {"UF", c.uf},
       {"ENDERECO", c.endereco},
       {"NUMERO", c.numero},
       {"SIF", c.sif},
       {"ORIGEM", c.estabelecimento_origem}});
}

void AddBranch(db::engine::Session& session, int company, int branch, int coligada) {
  session.Execute(
      "INSERT INTO NORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) "
      "VALUES (:EMPRESA, :FILIAL, :COLIGADA)",
      {{"EMPRESA", company}, {"FILIAL", branch}, {"COLIGADA", coligada}});
}

void AddClient(db::engine::Session& session, const Client& c) {
  session.Execute(
      "INSERT INTO NORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF, ENDERECO, NUMERO) "
      "VALUES (:CODIGO, :RAZAO, :CIDADE, :UF, :ENDERECO, :NUMERO)",
      {{"CODIGO", c.codigo},
       {"RAZAO", c.razao_social},
       {"CIDADE", c.cidade},
       {"UF", c.uf},
       {"ENDERECO", c.endereco},
       {"NUMERO", c.numero}});
}

void AddProduct(db::engine::Session& session, const Product& p) {
  session.Execute(
      "INSERT INTO NORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
      "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL, SIF) "
      "VALUES (:SEQ, :CODIGO, :FATURAMENTO, :CERTIFICADO, :ESPECIE, :COMESTIVEL, :SIF)",
      {{"SEQ", p.sequencial},
       {"CODIGO", p.codigo},
       {"FATURAMENTO", p.descricao_faturamento},
       {"CERTIFICADO", Text(p.descricao_certificado)},
       {"ESPECIE", p.especie_volume},
       {"COMESTIVEL", p.comestivel},
       {"SIF", p.sif}});
}

void AddOrder(db::engine::Session& session, const Order& o) {
  // Several orders may share a loading list; it is inserted only for the first, with a fixed plate
  // and seal number.
  Variant romaneios =
      session.QueryValue("SELECT COUNT(1) FROM NORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :1",
                         {{"1", o.romaneio}});
  if (romaneios.AsInteger() == 0) {
    session.Execute(
        "INSERT INTO NORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, "
        "NUMERO_LACRE, DATA_SAIDA) VALUES (:ROMANEIO, :EMPRESA, 'FRG2C45', '0045871', :SAIDA)",
        {{"ROMANEIO", o.romaneio},
         {"EMPRESA", o.company},
         {"SAIDA", Variant::FromDateTime(o.data_emissao)}});
  }
  // The order's sequence is bound to both SEQUENCIAL_PEDIDO and NUMERO_PEDIDO.
  session.Execute(
      "INSERT INTO NORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
      "CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, DATA_PEDIDO, SITUACAO, OBSERVACAO_CERTIFICADO) "
      "VALUES (:PEDIDO, :PEDIDO, :EMPRESA, :CLIENTE, :ROMANEIO, :DATA, 'F', :OBS)",
      {{"PEDIDO", o.sequencial},
       {"EMPRESA", o.company},
       {"CLIENTE", o.client},
       {"ROMANEIO", o.romaneio},
       {"DATA", Variant::FromDateTime(o.data_emissao)},
       {"OBS", Text(o.observacao_certificado)}});
  // The invoice number fills both SEQUENCIAL_NOTA_SAIDA and NOTA_SAIDA, with series '1'.
  session.Execute(
      "INSERT INTO NORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, "
      "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, DATA_EMISSAO) "
      "VALUES (:NOTA, :NOTA, '1', :EMPRESA, :CLIENTE, :PEDIDO, :ROMANEIO, :SITUACAO, :EMISSAO)",
      {{"NOTA", o.nota},
       {"EMPRESA", o.company},
       {"CLIENTE", o.client},
       {"PEDIDO", o.sequencial},
       {"ROMANEIO", o.romaneio},
       {"SITUACAO", o.situacao_nota},
       {"EMISSAO", Variant::FromDateTime(o.data_emissao)}});
  for (const Item& item : o.itens) {
    // Weight is the sum of the boxes and quantity is their count: caixas {10.5, 21} gives PESO
    // 31.5 and QUANTIDADE 2; with no boxes both are 0 and no lot rows are written.
    double peso = 0;
    for (double caixa : item.caixas) peso += caixa;
    const int quantidade = static_cast<int>(item.caixas.size());
    session.Execute(
        "INSERT INTO NORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:ITEM, :PEDIDO, :PRODUTO, :QTDE, :PESO)",
        {{"ITEM", item.sequencial},
         {"PEDIDO", o.sequencial},
         {"PRODUTO", item.produto},
         {"QTDE", quantidade},
         {"PESO", peso}});
    // The batch id equals the item sequence, so each item has exactly one batch.
    session.Execute(
        "INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "QUANTIDADE, PESO) VALUES (:ITEM, :ITEM, :QTDE, :PESO)",
        {{"ITEM", item.sequencial}, {"QTDE", quantidade}, {"PESO", peso}});
    for (int box = 0; box < quantidade; ++box) {
      // Lot ids are item * 1000 + box + 1, so item 7 box 0 gives 7001; the 64-bit product avoids
      // int overflow, and ids stay distinct while an item has fewer than 1000 boxes.
      session.Execute(
          "INSERT INTO NORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF, "
          "PESO, DATA_PRODUCAO, DATA_VALIDADE) VALUES (:ID, :ITEM, :SIF, :PESO, :PRODUCAO, "
          ":VALIDADE)",
          {{"ID", Variant::FromInt64(int64_t{item.sequencial} * 1000 + box + 1)},
           {"ITEM", item.sequencial},
           {"SIF", item.codigo_sif},
           {"PESO", item.caixas[box]},
           {"PRODUCAO", Date(item.data_producao)},
           {"VALIDADE", Date(item.data_validade)}});
    }
    // The invoice item reuses the item sequence as its key, so each order item maps to one invoice
    // item.
    session.Execute(
        "INSERT INTO NORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (:ITEM, :NOTA, :PRODUTO, :QTDE, :PESO)",
        {{"ITEM", item.sequencial},
         {"NOTA", o.nota},
         {"PRODUTO", item.produto},
         {"QTDE", quantidade},
         {"PESO", peso}});
  }
}

void SetBillingMethod(db::engine::Session& session, const std::string& calculo_faturamento) {
  // Deleting first leaves exactly one configuration row.
  session.Execute("DELETE FROM NORVA.CONFIG_NORVA");
  session.Execute("INSERT INTO NORVA.CONFIG_NORVA (CALCULO_FATURAMENTO) VALUES (:1)",
                  {{"1", calculo_faturamento}});
}

void AddSessionRow(db::engine::Session& session, const std::string& name,
                   const std::string& c_value, double n_value) {
  session.Execute(
      "INSERT INTO NORVA.NORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALUE, :N)",
      {{"NAME", name}, {"VALUE", c_value}, {"N", n_value}});
}

void NoteInconsistency(db::engine::Session& session, int company, rtl::TDateTime data, int chave,
                       const std::string& especie, const std::string& documento,
                       const std::string& descricao) {
  // The procedure is called through an anonymous PL/SQL block with named binds.
  session.Execute(
      "BEGIN NORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(:EMPRESA, :DATA, "
      ":CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO); END;",
      {{"EMPRESA", company},
       {"DATA", Variant::FromDateTime(data)},
       {"CHAVE", chave},
       {"ESPECIE", especie},
       {"DOCUMENTO", documento},
       {"DESCRICAO", descricao}});
}

}  // namespace database::fixtures
