// A stand-in plug-in for the host's tests: the life-cycle exports record their
// calls, and two print entry points print a short document from the host's
// certificate windows, as the layouts do.
#include <string>

#include "exports/exports.h"
#include "host_interface/certificate_window.h"
#include "rtl/format.h"
#include "rtl/text.h"

namespace {

// A function-local static, so the log exists on first use whatever the order of static
// initialization; Note appends to it and norva_test_calls hands out its c_str(), which stays valid
// only until the next Note changes the string.
std::string& Calls() {
  static std::string calls;
  return calls;
}

// The separator goes only between entries, so DBSync(null) followed by LibExit logs
// "DBSync(null);LibExit", with no leading ";".
void Note(const std::string& call) {
  if (!Calls().empty()) Calls() += ";";
  Calls() += call;
}

// Every print goes through IMPF with the default colour constant; the style is 64 unless a caller
// passes another, as the title does with 16.
void Imprime(print::TRDprint& printer, int linha, int coluna, const std::string& texto,
             print::TFonteEstilo estilo = 64) {
  printer.IMPF(linha, coluna, texto, estilo, print::kCorPadrao);
}

}  // namespace

NORVA_EXPORT void DBSync(void*, void* handle, void*) {
  // Only whether the second argument is null is recorded; the other two are ignored.
  Note(handle ? "DBSync(handle)" : "DBSync(null)");
}

NORVA_EXPORT void LibExit() { Note("LibExit"); }

// Items of Q_Relatorio with their totals, the consignee and the observation;
// nothing to print ends with the silent abort.
NORVA_EXPORT void ex_impressao_certificado_teste(
    host::TF_CertificadoInspecao** F_CertificadoInspecao) {
  // The call is logged before anything can abort, so the host's tests see it even when nothing is
  // printed.
  Note("ex_impressao_certificado_teste");
  host::TF_CertificadoInspecao& window = **F_CertificadoInspecao;
  print::TRDprint& printer = window.RDprint1;
  db::TQuery& itens = window.Q_Relatorio;
  // The abort needs an active query that is empty; an inactive query skips it, prints no item rows
  // and prints a total of 0.000.
  if (itens.Active() && itens.IsEmpty()) rtl::Abort();
  Imprime(printer, 2, 40, window.AdrockRadioGroup1->Items()[window.AdrockRadioGroup1->ItemIndex()],
          16);
  Imprime(printer, 2, 100, "Nº " + std::to_string(window.FNumeroCertificadoGuia));
  int linha = 5;
  double peso = 0;
  if (itens.Active()) itens.First();
  // Active is tested on every pass, so an inactive query never reaches First, Eof or the field
  // reads.
  for (; itens.Active() && !itens.Eof(); itens.Next()) {
    Imprime(printer, linha, 5, itens.FieldByName("DESCRICAO").AsString());
    Imprime(printer, linha, 60, rtl::FormatFloat(",0", itens.FieldByName("QUANTIDADE").AsFloat()));
    Imprime(printer, linha, 70,
            rtl::PadLeft(rtl::FormatFloat(",0.000", itens.FieldByName("PESO").AsFloat()), 12));
    Imprime(printer, linha, 85, itens.FieldByName("NATUREZA_VOLUME").AsString());
    // The raw PESO values are summed, not the formatted text; weights of 1.5 and 2.25 give a total
    // printed as "3.750".
    peso += itens.FieldByName("PESO").AsFloat();
    ++linha;
  }
  Imprime(printer, linha, 70, rtl::PadLeft(rtl::FormatFloat(",0.000", peso), 12));
  if (itens.Active()) {
    // The loop left the query at Eof, so it is rewound and the consignee, destination, notes and
    // seal all come from the first item.
    itens.First();
    Imprime(printer, 20, 5, "Consignatário: " + itens.FieldByName("CONSIGNATARIO").AsString());
    Imprime(printer, 21, 5, "Destino: " + itens.FieldByName("DESTINO").AsString());
    Imprime(printer, 22, 5,
            "Notas: " + itens.FieldByName("NOTAS").AsString() +
                "  Lacre: " + itens.FieldByName("NUMERO_LACRE").AsString());
    Imprime(printer, 23, 5, "Empresa: " + window.Q_Empresa.FieldByName("NOME_EMPRESA").AsString());
  }
  for (int i = 0; i < window.Memo1->Lines().Count(); ++i)
    Imprime(printer, 25 + i, 5, window.Memo1->Lines()[i]);
  Imprime(printer, 30, 5,
          "Pedidos: " + std::to_string(window.FQuantidadePedidos) +
              ", marcados: " + std::to_string(window.DBGrid2->SelectedRows().Count()) +
              ", diversos verificado: " + (window.FDiversosVerificado ? "sim" : "não") +
              ", variante: " + std::to_string(window.FVarianteLayout));
  Imprime(printer, 31, 5,
          "Transferência: " + std::string(window.CheckBox2->Checked() ? "sim " : "não ") +
              window.edtMarca->Text() + " / " + window.edObsGeral->Text());
  Imprime(printer, 32, 5,
          "Totais: " + rtl::FormatFloat("0.00", window.FTotalQuantidade) + " / " +
              rtl::FormatFloat("0.000", window.FTotalPeso) + ", data " +
              rtl::FormatDateTime("dd/mm/yyyy", rtl::Date()));
  Imprime(printer, 5, 137, "fora");  // refused: beyond the 136 columns
  printer.Novapagina();
  Imprime(printer, 1, 5, rtl::Repeat("X", 10));
  window.FDiversosVerificado = true;
}

// The typed rows of the standalone window.
NORVA_EXPORT void ex_impressao_certificado_avulso_teste(
    host::TF_CertificadoInspecaoAvulsa** F_CertificadoInspecaoAvulsa) {
  Note("ex_impressao_certificado_avulso_teste");
  host::TF_CertificadoInspecaoAvulsa& window = **F_CertificadoInspecaoAvulsa;
  int linha = 11;
  for (window.Q_Certificado_Avulsa.First(); !window.Q_Certificado_Avulsa.Eof();
       window.Q_Certificado_Avulsa.Next())
    Imprime(window.RDprint1, linha++, 9,
            window.Q_Certificado_Avulsa.FieldByName("DESCRICAO").AsString());
  Imprime(window.RDprint1, 24, 22, window.Edit8->Text());
  Imprime(window.RDprint1, 39, 72, window.Q_Empresa.FieldByName("DESCRICAO_CIDADE").AsString());
}

// The calls made so far, joined by ";".
NORVA_EXPORT const char* norva_test_calls() { return Calls().c_str(); }
