// Prints of different orders run at the same time against one database: each
// prints exactly its own document, and every batch stamp lands on the batches
// of the orders of the document that wrote it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host_run.h"

namespace {

using host_test::Host;
using host_test::HostProcess;

struct Document {
  const char* orders;
  const char* number;
};

std::vector<std::string> PrintArgs(const std::string& database, const Document& document) {
  return {"print",        "ex_impressao_certificado_sanitario_quindar",
          "--db",         database,
          "--orders",     document.orders,
          "--today",      "2025-03-05",
          "--doc-number", document.number};
}

// Order, document number and batch count of every stamped batch.
std::string Stamps(const std::string& database) {
  return Host({"sql", "--db", database,
               "SELECT IP.SEQUENCIAL_PEDIDO, LE.NUMERO_DOCUMENTO, COUNT(*)"
               " FROM NORVA_VEN.ITEM_PEDIDO IP, NORVA_VEN.ITEM_PEDIDO_LOTE IPL,"
               " NORVA_PCP.LOTE_ENTRADA LE"
               " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"
               " AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"
               " AND LE.NUMERO_DOCUMENTO IS NOT NULL"
               " GROUP BY IP.SEQUENCIAL_PEDIDO, LE.NUMERO_DOCUMENTO ORDER BY 1, 2"})
      .out;
}

TEST(ConcurrentPrints, EachPrintsAndStampsItsOwnOrders) {
  database_test::ScratchDir scratch;
  const std::string alone = scratch.File("alone.db");
  const std::string shared = scratch.File("shared.db");
  ASSERT_EQ(Host({"init-db", "--sample", alone}).status, 0);
  ASSERT_EQ(Host({"init-db", "--sample", shared}).status, 0);
  const Document documents[] = {{"1001,1002", "11"}, {"1003,1004", "22"}};

  std::string expected[2];
  for (int d = 0; d < 2; ++d) {
    const host_test::HostRun run = Host(PrintArgs(alone, documents[d]));
    ASSERT_EQ(run.status, 0) << run.err;
    expected[d] = run.out;
  }
  ASSERT_NE(expected[0], expected[1]);
  const std::string stamps = Stamps(alone);
  ASSERT_NE(stamps.find("1001\t11\t"), std::string::npos) << stamps;
  ASSERT_NE(stamps.find("1003\t22\t"), std::string::npos) << stamps;

  // Rounds of four prints at once, two of each document.
  for (int round = 0; round < 10; ++round) {
    std::vector<std::unique_ptr<HostProcess>> prints;
    for (int copy = 0; copy < 4; ++copy)
      prints.push_back(std::make_unique<HostProcess>(PrintArgs(shared, documents[copy % 2])));
    for (int copy = 0; copy < 4; ++copy) {
      SCOPED_TRACE("round " + std::to_string(round) + ", print " + std::to_string(copy));
      const host_test::HostRun run = prints[copy]->Wait();
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, expected[copy % 2]);
    }
  }
  EXPECT_EQ(Stamps(shared), stamps);
}

}  // namespace
