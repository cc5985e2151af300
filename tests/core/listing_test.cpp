// The printed listing of a list window's grid and the list's print.
#include "core/listing.h"

#include <gtest/gtest.h>

#include "i18n/lang.h"
#include "windows_test_support.h"

namespace core {
namespace {

using core_test::TListaTeste;
using core_test::WindowsTest;
using report::TAlignment;

// One printed column: its heading and where and how its data text prints.
struct Coluna {
  // Heading text. It must match the detail text printed below it.
  std::string titulo;
  // Position and width in report units. They must be the same for the heading and the detail text.
  double left, width;
  // Taken from the heading label.
  TAlignment alinhamento;
  // Defaulted so that vectors of columns compare member by member in EXPECT_EQ.
  bool operator==(const Coluna&) const = default;
};

// A list window shown on the test application, and a listing created without an owner. The listing
// is freed explicitly, before the window and before the report capture is cleared.
class Listing : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    lista_ = ui::CreateForm<TListaTeste>(app_.get());
    lista_->Show();
    listagem_ = new TF_Listagem5(nullptr);
  }
  void TearDown() override {
    listagem_->Free();
    lista_->Free();
    report::ClearCapture();
    WindowsTest::TearDown();
  }
  // Pairs heading and detail printables by index. It checks that each pair shares left and width
  // and that headings are bold, then returns the heading's caption, left, width and alignment.
  std::vector<Coluna> Colunas() const {
    std::vector<Coluna> colunas;
    const auto& rotulos = listagem_->ColumnHeaderBand1->Printables();
    const auto& textos = listagem_->DetailBand1->Printables();
    EXPECT_EQ(rotulos.size(), textos.size());
    for (size_t i = 0; i < rotulos.size() && i < textos.size(); ++i) {
      const auto* rotulo = static_cast<const report::TQRLabel*>(rotulos[i]);
      EXPECT_EQ(rotulo->Left(), textos[i]->Left());
      EXPECT_EQ(rotulo->Width(), textos[i]->Width());
      EXPECT_TRUE(rotulo->Font().Bold);
      colunas.push_back({rotulo->Caption(), rotulo->Left(), rotulo->Width(), rotulo->Alignment()});
    }
    return colunas;
  }
  bool Paisagem() const {
    return listagem_->Orientation() == report::TPrinterOrientation::poLandscape;
  }
  TListaTeste* lista_ = nullptr;
  TF_Listagem5* listagem_ = nullptr;
};

// Column 2 is hidden, so three columns print. Each column starts 10 after the previous one ends:
// 10 + 64 + 10 gives 84, and 84 + 64 + 10 gives 158. A portrait band is 718 wide.
TEST_F(Listing, APlainGridPrintsEveryColumnPortraitTextLeftAligned) {
  lista_->DBGrid1->Columns(2)->SetVisible(false);
  listagem_->CriaRelatorio(*lista_->DBGrid1);
  EXPECT_FALSE(Paisagem());
  EXPECT_EQ(listagem_->DetailBand1->Width(), 718);
  EXPECT_EQ(Colunas(), (std::vector<Coluna>{{"Código", 10, 64, TAlignment::taRightJustify},
                                            {"Nome", 84, 64, TAlignment::taLeftJustify},
                                            {"Cidade", 158, 64, TAlignment::taLeftJustify}}));
  EXPECT_EQ(listagem_->DataSet(), &lista_->MainTable);
}

// Trace of the column definitions: the first column spans 10 to 718 and stays portrait. The second
// would end at 928, so the page turns to landscape with width 1046. The third, starting at 938
// with width 200, would end at 1138 and is dropped. The fourth, at width 108, ends at exactly
// 1046.
TEST_F(Listing, TheLandscapeSwitchHappensOnceAndColumnsThatDoNotFitAreDropped) {
  grid::TcxGridDBTableView vista;
  vista.DataController().SetDataSource(&lista_->DS_MainTable);
  struct Def {
    const char* campo;
    int largura;
    bool visivel;
  };
  // 10 + 708 reaches 718 exactly: still portrait. The next one turns the page;
  // a too wide one is dropped and a narrower one after it ends at 1046.
  for (const Def& d : {Def{"CODIGO_CLIENTE", 708, true}, Def{"RAZAO_SOCIAL", 200, false},
                       Def{"CIDADE", 200, true}, Def{"CIDADE", 108, true}}) {
    auto* coluna = vista.CreateColumn();
    coluna->SetCaption(d.campo);
    coluna->DataBinding.FieldName = d.campo;
    coluna->SetWidth(d.largura);
    coluna->SetVisible(d.visivel);
  }
  // Positions of the date and page labels before the report is built. The landscape switch moves
  // them right by 1046 - 718 = 328.
  const double data = listagem_->QRLabel5->Left();
  const double pagina = listagem_->QRLabel6->Left();
  listagem_->CriaRelatorio(vista);
  EXPECT_TRUE(Paisagem());
  EXPECT_EQ(listagem_->DetailBand1->Width(), 1046);
  // From a view a text column is right-aligned too; the hidden one prints.
  EXPECT_EQ(Colunas(), (std::vector<Coluna>{{"CODIGO_CLIENTE", 10, 708, TAlignment::taRightJustify},
                                            {"RAZAO_SOCIAL", 728, 200, TAlignment::taRightJustify},
                                            {"CIDADE", 938, 108, TAlignment::taRightJustify}}));
  EXPECT_EQ(listagem_->QRLabel5->Left(), data + 328);
  // The system data fields move by the same 328 as the labels beside them.
  EXPECT_EQ(listagem_->QRSysData1->Left(), 451 + 328);
  EXPECT_EQ(listagem_->QRLabel6->Left(), pagina + 328);
  EXPECT_EQ(listagem_->QRSysData2->Left(), 670 + 328);
}

TEST_F(Listing, ABandedViewPrintsOnlyItsVisibleColumns) {
  grid::TcxGridDBBandedTableView vista;
  vista.DataController().SetDataSource(&lista_->DS_MainTable);
  vista.AddBand("Clientes", 300);
  vista.CreateBandedColumn(0, "Código", "CODIGO_CLIENTE", 60);
  vista.CreateBandedColumn(0, "Nome", "RAZAO_SOCIAL", 150)->SetVisible(false);
  vista.CreateBandedColumn(0, "Cidade", "CIDADE", 90);
  listagem_->CriaRelatorio(vista);
  EXPECT_EQ(Colunas(), (std::vector<Coluna>{{"Código", 10, 60, TAlignment::taRightJustify},
                                            {"Cidade", 80, 90, TAlignment::taRightJustify}}));
  // Without a data set nothing is added.
  const ui::TOwned<TF_Listagem5> vazia(new TF_Listagem5(nullptr));
  grid::TcxGridDBTableView sem_dados;
  sem_dados.CreateColumn();
  vazia->CriaRelatorio(sem_dados);
  // A view with no data set adds no printables at all.
  EXPECT_TRUE(vazia->DetailBand1->Printables().empty());
}

// Ctrl+P on the grid previews the listing on screen. The title changes with the dispatcher's
// active language. The logo is read from the database exactly once per print.
TEST_F(Listing, ThePrintButtonPreviewsTheTitledListingAndReadsTheLogoOnce) {
  i18n::TsiLangDispatcher dispatcher;
  lista_->siLang_F_EntryGrid5->SetLangDispatcher(&dispatcher);
  struct Case {
    int idioma;
    const char* titulo;
  };
  for (const Case& c :
       {Case{i18n::kPortuguese, "Listagem Clientes"}, Case{i18n::kSpanish, "ListadoClientes"},
        Case{i18n::kEnglish, "ReportClientes"}}) {
    dispatcher.SetActiveLanguage(c.idioma);
    report::ClearCapture();
    connection_->ClearStatementLog();
    ui::Driver().PressKey(*lista_->DBGrid1, 'P', ui::ssCtrl);
    ASSERT_EQ(report::Capture().size(), 1U) << (errors_.empty() ? "" : errors_[0]);
    const report::TRenderedReport& r = report::Capture()[0];
    EXPECT_EQ(r.device, "Screen");
    ASSERT_FALSE(r.pages.empty());
    EXPECT_NE(r.Dump().find(c.titulo), std::string::npos) << r.Dump();
    EXPECT_NE(r.Dump().find("Mercado São João"), std::string::npos);
    int logo = 0;
    for (const std::string& s : Statements()) logo += s.find("LOGOTIPO") != std::string::npos;
    EXPECT_EQ(logo, 1);
  }
  // Detaches the local dispatcher before it goes out of scope.
  lista_->siLang_F_EntryGrid5->SetLangDispatcher(nullptr);
  // No grid or view set: nothing happens.
  lista_->Grid = nullptr;
  report::ClearCapture();
  ui::Driver().PressKey(*lista_->DBGrid1, 'P', ui::ssCtrl);
  EXPECT_TRUE(report::Capture().empty());
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace core
