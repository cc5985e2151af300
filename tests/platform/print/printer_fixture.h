/*
 * One TPrinterPack is shared by two TRDprint components with different page settings. For the
 * fixture's lifetime, every error dialog is captured into dialogs, and the destructor restores the
 * handler that was set before.
 */
#pragma once

#include <string>
#include <vector>

#include "print/rdprint.h"

// The two printer components of the certificate window over one pack, with
// the error dialog captured.
struct PrinterFixture {
  print::TPrinterPack pack;
  // The settings are page lines, columns, lines per inch, default font size, accent handling and
  // colour. With them, RDprint1 refuses columns past 136 and RDprint2 refuses columns past 92.
  print::TRDprint RDprint1{pack,
                           "RDprint1",
                           {44, 136, print::TLPP::Seis, print::TFonteTamanho::S17cpp,
                            print::TAcentuacao::SemAcento, print::clBlack}};
  print::TRDprint RDprint2{pack,
                           "RDprint2",
                           {50, 92, print::TLPP::Seis, print::TFonteTamanho::S10cpp,
                            print::TAcentuacao::Transliterate, print::clBlack}};
  std::vector<std::string> dialogs;
  print::ErrorDialog previous;

  PrinterFixture() {
    previous =
        print::SetErrorDialog([this](const std::string& message) { dialogs.push_back(message); });
  }
  ~PrinterFixture() { print::SetErrorDialog(std::move(previous)); }
};
