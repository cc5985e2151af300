#pragma once

#include <cstdint>
#include <string>

#include "print/rdprint.h"

// The host's certificate windows, declared once for the host and the library:
// the host creates them and hands a print entry point the address of its
// window variable; the layouts reach the very components and fields of that
// object.
namespace host {

class TF_CertificadoInspecao {
 public:
  TF_CertificadoInspecao() = default;
  TF_CertificadoInspecao(const TF_CertificadoInspecao&) = delete;
  TF_CertificadoInspecao& operator=(const TF_CertificadoInspecao&) = delete;

  // The printer pack of the window: one open report, page counter and output
  // for both components.
  print::TPrinterPack Impressoras;
  print::TRDprint RDprint1{Impressoras, "RDprint1",
                           {44, 136, print::TLPP::Seis, print::TFonteTamanho::S17cpp,
                            print::TAcentuacao::SemAcento, print::clBlack}};
  print::TRDprint RDprint2{Impressoras, "RDprint2",
                           {50, 92, print::TLPP::Seis, print::TFonteTamanho::S10cpp,
                            print::TAcentuacao::Transliterate, print::clBlack}};

  // Print state of the window.
  int32_t FNumeroCertificadoGuia = 0;
  int32_t FQuantidadePedidos = 0;
  int32_t FVarianteLayout = 0;
  int32_t FDeslocamentoColuna = 0;
  std::string FConsignatarioPrimeiraLinha;
  std::string FDestinoPrimeiraLinha;
  double FQuantidadeAcumulada = 0;
  double FPesoAcumulado = 0;
  std::string FConsignatarioInicial;
  std::string FDestinoInicial;
  std::string FConsignatarioAtual;
  std::string FDestinoAtual;
  bool FImprimeDiversos = false;
  bool FDiversosVerificado = false;
  double FTotalQuantidade = 0;
  double FTotalPeso = 0;

  // Routines of the window that the library provides.
  void VerificaDiversos();
  std::string RemoveQuebraLinha(const std::string& Texto);
};

// A print entry point of the certificate window.
using TEntradaImpressao = void(TF_CertificadoInspecao** F_CertificadoInspecao);

}  // namespace host
