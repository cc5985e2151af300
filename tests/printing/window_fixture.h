#pragma once

// A certificate window over the test connection "Data_Base", for the tests of
// the layouts and of the window's routines: pt-BR settings, a frozen clock
// (5 March 2025), an open report on RDprint1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/database_helpers.h"
#include "core_test_support.h"
#include "engine/session.h"
#include "host_interface/certificate_window.h"
#include "print/page_dump.h"
#include "rtl/datetime.h"
#include "ui/component.h"

namespace printing_test {

using host::TF_CertificadoInspecao;

inline rtl::TDateTime Hoje() { return rtl::EncodeDate(2025, 3, 5); }

// Quotes a text for a statement literal.
inline std::string Aspas(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

class JanelaTest : public core_test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    rtl::SetLocalClock([] { return Hoje(); });
    db::engine::SetEngineClock([] { return Hoje(); });
    janela_.reset(new TF_CertificadoInspecao(nullptr, core::kNomeConexao));
    janela_->AfterConstruction();
    janela_->RDprint1.Abrir();
  }
  void TearDown() override {
    janela_.reset();
    rtl::SetLocalClock(nullptr);
    db::engine::SetEngineClock(nullptr);
    DatabaseTest::TearDown();
  }

  TF_CertificadoInspecao& Janela() { return *janela_; }

  // Gives Q_Relatorio rows of its own: each row a list of COLUMN=value
  // literals ("CONSIGNATARIO='A'"), joined with UNION ALL, and opens it.
  void Relatorio(const std::vector<std::vector<std::string>>& linhas) {
    std::string texto;
    for (const auto& linha : linhas) {
      if (!texto.empty()) texto += " UNION ALL ";
      texto += "SELECT ";
      for (size_t i = 0; i < linha.size(); ++i) {
        const size_t igual = linha[i].find('=');
        texto += (i ? ", " : "") + linha[i].substr(igual + 1) + " " + linha[i].substr(0, igual);
      }
      texto += " FROM DUAL";
    }
    Janela().Q_Relatorio.Close();
    Janela().Q_Relatorio.SQL().SetText(texto);
    Janela().Q_Relatorio.Open();
    connection_->ClearStatementLog();
  }

  std::string Dump() { return print::DumpPages(Janela().Impressoras); }

  ui::TOwned<TF_CertificadoInspecao> janela_;
};

}  // namespace printing_test
