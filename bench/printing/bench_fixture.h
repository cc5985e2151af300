#pragma once

// What the printing benchmarks share: one connection "Data_Base" over an
// in-memory database that the benchmark fills, a certificate window as the
// host builds it, one document printed as the host prints it, and the walk
// that a layout's limit makes over its item query.
//
// Requires: benchmarks of one binary fill the one database with rows that do
// not collide; single-threaded.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <span>
#include <string>

#include "core/database_helpers.h"
#include "database/database.h"
#include "db/database.h"
#include "db/query.h"
#include "engine/session.h"
#include "host_interface/certificate_window.h"
#include "rtl/format_settings.h"
#include "ui/component.h"

namespace printing_bench {

// The connection "Data_Base" over an in-memory database with the default
// catalog: one for the whole binary, opened on first use.
class Banco {
 public:
  Banco() {
    rtl::InitFormatSettings();
    database::RegisterDefaultCatalog();
    db::SetEngineOpener([](const db::EngineLogin&) { return database::CreateMemoryDatabase(); });
    connection_.SetDatabaseName(core::kNomeConexao);
    connection_.SetParams(rtl::TStringList{"DATABASE NAME=:memory:"});
    connection_.Open();
  }
  ~Banco() {
    connection_.Close();
    db::SetEngineOpener(nullptr);
  }
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  db::engine::Session& Sessao() { return *db::engine::AsEngineSession(&connection_.Engine()); }

 private:
  db::TDatabase connection_;
};

// The binary's database session.
inline db::engine::Session& Sessao() {
  static Banco banco;
  return banco.Sessao();
}

using Preenchimento = void (*)(db::engine::Session&);
// Fills the binary's database with a benchmark's rows the first time they
// are asked for.
inline void Prepara(Preenchimento preenche) {
  static std::set<Preenchimento> feitos;
  if (feitos.insert(preenche).second) preenche(Sessao());
}

using Janela = std::unique_ptr<host::TF_CertificadoInspecao, ui::TComponentFree>;

// A certificate window as the host creates it, its queries closed.
inline Janela NovaJanela() {
  Janela janela(new host::TF_CertificadoInspecao(nullptr));
  janela->AfterConstruction();
  return janela;
}

// One document as the host prints it: the report opened on `impressora`, the
// layout (what prints one document given the address of a window variable)
// called, the report closed. A host window prints one document, so the
// pack's log starts empty again.
template <class Layout>
void ImprimeDocumento(host::TF_CertificadoInspecao& janela, print::TRDprint& impressora,
                      const Layout& layout) {
  impressora.Abrir();
  host::TF_CertificadoInspecao* variavel = &janela;
  layout(&variavel);
  benchmark::DoNotOptimize(janela.Impressoras.PageCount());
  impressora.Fechar();
  janela.Impressoras.ClearLog();
}

// The benchmark loop of a layout: every iteration runs `antes` (what the host
// prepares before each document) and prints one document; the counter
// "pages" gives the pages of the last.
template <class Layout, class Antes>
void ImprimeDocumentos(benchmark::State& state, host::TF_CertificadoInspecao& janela,
                       print::TRDprint& impressora, const Layout& layout, Antes antes) {
  int paginas = 0;
  for (auto _ : state) {
    antes();
    ImprimeDocumento(janela, impressora, layout);
    paginas = janela.Impressoras.PageCount();
  }
  state.counters["pages"] = paginas;
}

// What a limit reads of its item query: the item line's texts and numbers
// on every row, the footer's columns on the last row of every page, and,
// after each move, the consignee and destination and one configuration read,
// as the DIVERSOS check after every row does.
struct Leitura {
  std::span<const char* const> textos;
  std::span<const char* const> numeros;
  std::span<const char* const> rodape;
  int linhas_por_pagina = 10;
};

// The item line's columns of most layouts.
inline constexpr const char* kTextosDoItem[] = {"DESCRICAO", "NATUREZA_VOLUME"};
inline constexpr const char* kNumerosDoItem[] = {"PESO", "QUANTIDADE"};

// Walks the open query from its current row to its end as `leitura` says.
inline void PercorreItens(db::TQuery& itens, const Leitura& leitura) {
  double soma = 0;
  size_t texto = 0;
  int linha = 0;
  while (!itens.Eof()) {
    for (const char* coluna : leitura.textos) texto += itens.FieldByName(coluna).AsString().size();
    for (const char* coluna : leitura.numeros) soma += itens.FieldByName(coluna).AsFloat();
    if (++linha % leitura.linhas_por_pagina == 0)
      for (const char* coluna : leitura.rodape)
        texto += itens.FieldByName(coluna).AsString().size();
    itens.Next();
    texto += itens.FieldByName("CONSIGNATARIO").AsString().size();
    texto += itens.FieldByName("DESTINO").AsString().size();
    benchmark::DoNotOptimize(core::LeConfiguracao("calculo_faturamento"));
  }
  benchmark::DoNotOptimize(soma);
  benchmark::DoNotOptimize(texto);
}

}  // namespace printing_bench
