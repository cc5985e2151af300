#pragma once

// Small fixtures for tests: rows written through the engine's translator
// into a database that has the schema (database::CreateMemoryDatabase()).
// Apart from the demo's sample data: a test states every row it relies on.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/session.h"
#include "rtl/datetime.h"

namespace database::fixtures {

// One row of a table: INSERT INTO table (columns) VALUES (binds), each value
// bound with its own kind (a Null variant writes NULL).
using Row = std::vector<std::pair<std::string, rtl::Variant>>;
void AddRow(db::engine::Session& session, const std::string& table, const Row& row);

struct Company {
  int codigo = 1;
  std::string razao_social = "Frigorífico Sanitário Ltda";
  std::string nome_fantasia = "Sanitário";
  std::string cidade = "Varmonte";
  std::string uf = "SP";
  std::string endereco = "Rodovia SP-310, Km 152";
  std::string numero = "s/n";
  int sif = 3360;
  std::string estabelecimento_origem = "S.I.F. 3360";
};
void AddCompany(db::engine::Session& session, const Company& company);
// A branch row: `branch` belongs to `company`.
void AddBranch(db::engine::Session& session, int company, int branch, int coligada = 0);

struct Client {
  int codigo = 10;
  std::string razao_social = "Mercado São João Ltda";
  std::string cidade = "Campinas";
  std::string uf = "SP";
  std::string endereco = "Rua das Acácias";
  std::string numero = "45";
};
void AddClient(db::engine::Session& session, const Client& client);

struct Product {
  int sequencial = 1;
  int codigo = 1010;
  std::string descricao_faturamento = "Picanha bovina resfriada";
  std::optional<std::string> descricao_certificado;
  std::string especie_volume = "CAIXA";
  int comestivel = 1;
  int sif = 3360;
};
void AddProduct(db::engine::Session& session, const Product& product);

// One order item with its boxes: each box is one incoming batch of the
// given weight and inspection number, under one item batch.
struct Item {
  int sequencial = 1;  // SEQUENCIAL_ITEM_PEDIDO (also its item batch's id)
  int produto = 1;
  std::vector<double> caixas = {20.0};  // weight of each box
  std::string codigo_sif = "3360";
  rtl::TDateTime data_producao = 0;  // 0: none
  rtl::TDateTime data_validade = 0;
};

// An order of `company` for `client`, shipped on loading list `romaneio`
// and invoiced by invoice `nota` (situation 'I') with one invoice item per
// order item. Creates the loading list when it does not exist.
struct Order {
  int sequencial = 1001;
  int company = 1;
  int client = 10;
  int romaneio = 1;
  int nota = 120;
  std::string situacao_nota = "I";
  rtl::TDateTime data_emissao = 45356.0;  // 2024-03-05
  std::optional<std::string> observacao_certificado = std::nullopt;
  std::vector<Item> itens;
};
void AddOrder(db::engine::Session& session, const Order& order);

// The single row of NORVA.CONFIG_NORVA, replaced.
void SetBillingMethod(db::engine::Session& session, const std::string& calculo_faturamento);
// A row of NORVA.NORVA_SESSION of this session.
void AddSessionRow(db::engine::Session& session, const std::string& name,
                   const std::string& c_value, double n_value);
// Notes an accounting inconsistency in the session, as a failed posting does.
void NoteInconsistency(db::engine::Session& session, int company, rtl::TDateTime data, int chave,
                       const std::string& especie, const std::string& documento,
                       const std::string& descricao);

}  // namespace database::fixtures
