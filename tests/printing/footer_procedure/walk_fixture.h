#pragma once

// Orders, products and boxes for the walk tests, and a window prepared as the
// host prepares it before a print call.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "database/fixtures.h"
#include "golden.h"
#include "print/page_dump.h"
#include "printing/footer_procedure/layouts.h"
#include "rtl/format.h"
#include "rtl/text.h"
#include "test_paths.h"
#include "window_fixture.h"

namespace printing_test {

using Layout = const printing::rodape_procedimento::Membro*;

class PercursoTest : public JanelaTest {
 protected:
  void SetUp() override {
    JanelaTest::SetUp();
    database::fixtures::AddCompany(Engine(), {});
    database::fixtures::AddClient(Engine(), {});
    database::fixtures::AddClient(
        Engine(), {.codigo = 11, .razao_social = "Açougue Não Fecha Ltda", .cidade = "Jundiaí"});
    database::fixtures::SetBillingMethod(Engine(), "METODO_A");
  }

  // The weight of box `caixa` of row `linha` (1-based): every row distinct.
  static double PesoCaixa(int linha, int caixa) { return 1000.0 * linha + 10 * caixa + 0.125; }

  // An order with `linhas` products of its own (one item row each, with
  // linha % 3 + 1 boxes), sorted by description in row order.
  void Pedido(int sequencial, int linhas, int comestivel = 1, int cliente = 10,
              const std::string& codigo_sif = "3360",
              std::optional<std::string> observacao = std::nullopt) {
    database::fixtures::Order pedido{.sequencial = sequencial,
                                     .client = cliente,
                                     .nota = sequencial,
                                     .observacao_certificado = observacao};
    for (int i = 1; i <= linhas; ++i) {
      const int produto = sequencial * 100 + i;
      char descricao[64];
      std::snprintf(descricao, sizeof descricao, "Produto Sanitário %d-%02d", sequencial, i);
      database::fixtures::AddProduct(Engine(), {.sequencial = produto,
                                                .codigo = produto,
                                                .descricao_faturamento = descricao,
                                                .comestivel = comestivel});
      database::fixtures::Item item{
          .sequencial = produto, .produto = produto, .caixas = {}, .codigo_sif = codigo_sif};
      for (int caixa = 1; caixa <= i % 3 + 1; ++caixa) item.caixas.push_back(PesoCaixa(i, caixa));
      pedido.itens.push_back(item);
    }
    database::fixtures::AddOrder(Engine(), pedido);
  }

  // Selects the orders and opens the window's queries, as the host does.
  void Abre(const std::vector<int>& pedidos) {
    Engine().Execute("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int pedido : pedidos)
      Engine().Execute("INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)",
                       {{"1", pedido}});
    auto& janela = Janela();
    janela.Q_Relatorio.Close();
    janela.Q_Relatorio.ParamByName("P_NUMERO_LACRE").SetAsString("0045871");
    janela.Q_Relatorio.Open();
    janela.Q_Empresa.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela.Q_Empresa.Open();
    janela.Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
    janela.Q_Verifica_Imprime_Dados.Open();
    janela.Q_SIF.Open();
    janela.Q_Pedidos.Open();
    janela.FQuantidadePedidos = static_cast<int32_t>(pedidos.size());
    // Outside 'METODO_C' the host gives the DIVERSOS references.
    const rtl::Variant metodo =
        Engine().QueryValue("SELECT CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA");
    if ((metodo.IsClear() || metodo.AsString() != "METODO_C") && !janela.Q_Relatorio.IsEmpty()) {
      janela.FConsignatarioInicial = janela.Q_Relatorio.FieldByName("CONSIGNATARIO").AsString();
      janela.FDestinoInicial = janela.Q_Relatorio.FieldByName("DESTINO").AsString();
    }
    janela.FNumeroCertificadoGuia = 1501;
    connection_->ClearStatementLog();
  }

  void Imprime(Layout layout) {
    host::TF_CertificadoInspecao* variavel = &Janela();
    printing::rodape_procedimento::ImprimeDocumento(&variavel, *layout);
  }

  // The text printed at a place, "" when nothing.
  std::string Em(int pagina, int linha, int coluna) {
    return Janela().Impressoras.TextAt(pagina, linha, coluna).value_or("");
  }

  // The weight total of rows first..last as the footers print it.
  static std::string Peso(int primeira, int ultima, int largura = 15) {
    double peso = 0;
    for (int i = primeira; i <= ultima; ++i)
      for (int caixa = 1; caixa <= i % 3 + 1; ++caixa) peso += PesoCaixa(i, caixa);
    return rtl::PadLeft(rtl::FormatFloat(",0.000", peso), static_cast<size_t>(largura));
  }
  static std::string Quantidade(int primeira, int ultima, int largura = 9) {
    double quantidade = 0;
    for (int i = primeira; i <= ultima; ++i) quantidade += i % 3 + 1;
    return rtl::PadLeft(rtl::FormatFloat(",0.000", quantidade), static_cast<size_t>(largura));
  }

  // Refused prints as "page:line:column".
  std::vector<std::string> Recusas() {
    std::vector<std::string> recusas;
    for (const auto& recusa : Janela().Impressoras.Refusals())
      recusas.push_back(std::to_string(recusa.page) + ":" + std::to_string(recusa.line) + ":" +
                        std::to_string(recusa.column));
    return recusas;
  }

  // Compares the page dump with tests/printing/footer_procedure/golden/<name>.txt
  // (NORVA_UPDATE_GOLDEN=1 rewrites it).
  void Golden(const std::string& nome) {
    const std::string dump = Dump();
    EXPECT_EQ(dump, golden::Text(test_paths::Source("tests/printing/footer_procedure/golden/" +
                                                    nome + ".txt"),
                                 dump))
        << nome;
  }
};

}  // namespace printing_test
