// The customer road, start to finish: a new estimate, a new customer with a vehicle and a
// second vehicle in the register, that vehicle chosen for the estimate, the estimate saved and
// opened again.
#include "e2e_support.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "customers/frmKokyaku.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QFile>

namespace {

// Adds nothing to RoadFixture, so each test gets the fixture's fixed today and its restart that
// keeps only files.
class CustomerRoadTest : public RoadFixture {};

TEST_F(CustomerRoadTest, ANewCustomersSecondVehicleGoesIntoAnEstimateThatIsSavedAndReopened)
{
    // a new estimate through its dialogs
    ui::click(start().cmdSin);
    auto& fname = vb::form<dlgFname>();
    ui::type(fname.txtFname, QStringLiteral("新井様"));
    ui::click(fname.OKButton);
    ui::click(vb::form<dlgDay>().OKButton);
    auto& rato = vb::form<dlgRato>();
    ui::type(rato.txtRato, QStringLiteral("8000"));
    ui::click(rato.OKButton);
    auto& car = vb::form<dlgCarType>();
    ui::clickRow(car.dlstCarSec, 0);
    ui::clickRow(car.dlstCarType, 0);
    ui::click(car.OKButton);
    auto& main = vb::form<frmMitumori>();
    ASSERT_TRUE(main.isVisible());

    // the register: a new customer with a vehicle
    ui::click(main.cmdKDB);
    auto& k = vb::form<frmKokyaku>();
    ASSERT_TRUE(k.isVisible());
    // Opening the register hides the estimate form until a vehicle is chosen.
    EXPECT_FALSE(main.isVisible());
    ui::click(k.cmdNew);
    ui::type(k.txtNamae, QStringLiteral("新井　一郎"));
    ui::type(k.txtKaisyaN, QStringLiteral("新井板金"));
    ui::type(k.txtSyamei, QStringLiteral("ｱｸｱ"));
    ui::click(k.cmdOK);
    // The customer's number is read only once OK has put the register back in Browse mode.
    ASSERT_EQ(k.mode(), frmKokyaku::Mode::Browse);
    const QString kno = k.txtKNo->Text();

    // its second vehicle, dated by the date dialog
    ui::click(k.cmdSNew);
    ui::type(k.txtSyamei, QStringLiteral("ﾌﾟﾘｳｽ"));
    ui::chooseComboItem(k.cboMeka, 0);
    const QString maker = k.cboMeka->Text();
    ui::type(k.txtKatasiki, QStringLiteral("DAA-ZVW30"));
    ui::type(k.txtSyatai, QStringLiteral("ZVW30-1234567"));
    ui::type(k.txtSoukou, QStringLiteral("45000"));
    ui::type(k.txtKSitei, QStringLiteral("15412"));
    ui::type(k.txtRui, QStringLiteral("3"));
    // Focus leaves txtRui before the date box is double-clicked.
    ui::tab(k.txtRui);
    // The hook is kept in a named variable so it is still in place when the double-click on
    // txtNyuDay shows the date dialog, which it answers with cmdOk2.
    auto dated = ui::whenShown<dlgDay>([](dlgDay& d) { ui::click(d.cmdOk2); });
    ui::doubleClick(k.txtNyuDay);
    ui::click(k.cmdOkS);
    // Two vehicles: the one entered with the customer and this one.
    EXPECT_EQ(k.lbl1->Caption(), QStringLiteral("車輌データの台数は 2 台です。"));
    ASSERT_EQ(k.txtSyamei->Text(), QStringLiteral("ﾌﾟﾘｳｽ"));
    const QString sno = k.txtSNo->Text();

    // chosen for the estimate
    ui::click(k.cmdSelect);
    // Lets the register finish closing before its loaded state is checked.
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmKokyaku>());
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(main.txtName->Text(), QStringLiteral("新井　一郎"));
    EXPECT_EQ(main.txtKaisya->Text(), QStringLiteral("新井板金"));
    // The shown chassis is txtKatasiki and txtSyatai joined by a hyphen: "DAA-ZVW30" + "-" +
    // "ZVW30-1234567".
    EXPECT_EQ(main.txtSyatai->Text(), QStringLiteral("DAA-ZVW30-ZVW30-1234567"));
    EXPECT_EQ(main.txtKm->Text(), QStringLiteral("45000 km"));
    // The "3" typed into txtRui comes back zero-padded to four digits.
    EXPECT_EQ(main.txtRui->Text(), QStringLiteral("0003"));
    EXPECT_EQ(gHeader[2], QStringLiteral("令和8年12月14日"));

    // saved, and opened again in a fresh run
    ui::click(main.cmdSave);
    ASSERT_TRUE(QFile::exists(files::path(QStringLiteral("Mitsumori/新井様261214.xlsx"))));
    // Everything checked from here on is read back from the saved file.
    restart();

    ui::click(start().cmdHen);
    auto& open = vb::form<dlgOpen>();
    const int row = rowOf(open.File1, QStringLiteral("新井様261214.xlsx"));
    // rowOf gives -1 when the list lacks the file.
    ASSERT_GE(row, 0);
    ui::clickRow(open.File1, row);
    ui::click(open.OKButton);
    auto& reopened = vb::form<frmMitumori>();
    ASSERT_TRUE(reopened.isVisible());
    // kno and sno were read from the register before saving, so these show the customer and
    // vehicle numbers survive the round trip.
    EXPECT_EQ(gKokyaku[0], kno);
    EXPECT_EQ(gHeader[0], sno);
    EXPECT_EQ(gHeader[4], QStringLiteral("ﾌﾟﾘｳｽ"));
    EXPECT_EQ(reopened.txtName->Text(), QStringLiteral("新井　一郎"));
    // The maker was taken from the combo rather than written out, since item 0 depends on the
    // list's order.
    EXPECT_EQ(reopened.txtSname->Text(), maker + QStringLiteral(" ﾌﾟﾘｳｽ"));
    EXPECT_EQ(reopened.txtKm->Text(), QStringLiteral("45000 km"));
}

}  // namespace
