// The rate, maker and date dialogs under a person's hands: the mouse alone, the keyboard alone.
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/vb/dates.h"
#include "road_support.h"
#include "ui.h"

namespace {

class InputSmokeTest : public RoadTest {
protected:
    // Writes the standard car set that the maker lists read, and shows the main form with a named
    // document, so each dialog below opens over a document.
    void SetUp() override
    {
        RoadTest::SetUp();
        road::writeStandardCarSet();
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田261214.xlsx");
        vb::form<frmMitumori>().Show();
    }
};

TEST_F(InputSmokeTest, MakerDialogIsFinishedWithTheMouse)
{
    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& d = vb::form<dlgCarType>();
    // Opening chooses nothing.
    EXPECT_EQ(d.lblM->Caption(), QString());
    // The OK button stays disabled until a maker and a type are chosen.
    EXPECT_FALSE(ui::child(&d, QStringLiteral("OKButton"))->isEnabled());

    // In the standard car set, row 1 of the maker list is Nissan and row 0 of the type list is
    // Sedan.
    ui::clickRow(ui::child<db::DataList>(&d, QStringLiteral("dlstCarSec")), 1);
    EXPECT_EQ(d.lblM->Caption(), QStringLiteral("メーカー名は Nissan"));
    ui::clickRow(ui::child<db::DataList>(&d, QStringLiteral("dlstCarType")), 0);
    EXPECT_EQ(d.lblT->Caption(), QStringLiteral("車両タイプは Sedan"));
    ui::click(ui::child(&d, QStringLiteral("OKButton")));

    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
    EXPECT_EQ(gMakerName, QStringLiteral("日産自動車"));
    EXPECT_EQ(gCarTable, QStringLiteral("Sedan"));
    EXPECT_EQ(gCarTypeName, QStringLiteral("セダン"));
}

TEST_F(InputSmokeTest, RateAndMakerDialogsAreFinishedWithTheKeyboard)
{
    dlgRato::showAs(RatoMode::NewRoad);
    auto& r = vb::form<dlgRato>();
    ASSERT_EQ(ui::focused(), r.txtRato);
    // After the rate, one Down in the first group and two Downs in the second end on opt1[1] and
    // opt2[2], which the checks below read as gRoundPos 1 and gRoundMode 3.
    ui::type(r.txtRato, QStringLiteral("8000"));
    // Tab enters each option group at its chosen option; the arrows move the choice.
    ui::tab(r.txtRato);
    ASSERT_EQ(ui::focused(), r.opt1[0]);
    ui::key(r.opt1[0], Qt::Key_Down);
    ASSERT_EQ(ui::focused(), r.opt1[1]);
    ui::tab(r.opt1[1]);
    ASSERT_EQ(ui::focused(), r.opt2[0]);
    ui::key(r.opt2[0], Qt::Key_Down);
    ui::key(r.opt2[1], Qt::Key_Down);
    ui::tab(r.opt2[2]);
    ASSERT_EQ(ui::focused(), r.OKButton);
    ui::enter(r.OKButton);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(gRato, 8000);
    EXPECT_EQ(gRoundPos, 1);
    EXPECT_EQ(gRoundMode, 3);

    // The maker dialog follows: Tab into a list chooses nothing, Space and the arrows choose.
    ASSERT_TRUE(vb::isLoaded<dlgCarType>());
    auto& d = vb::form<dlgCarType>();
    ASSERT_EQ(ui::focused(), d.dlstCarSec);
    EXPECT_EQ(d.lblM->Caption(), QString());
    // Space chooses the row the list is on, which is the first maker, Toyota.
    ui::key(d.dlstCarSec, Qt::Key_Space);
    EXPECT_EQ(d.lblM->Caption(), QStringLiteral("メーカー名は Toyota"));
    ui::tab(d.dlstCarSec);
    ASSERT_EQ(ui::focused(), d.dlstCarType);
    EXPECT_EQ(d.lblT->Caption(), QString());
    ui::key(d.dlstCarType, Qt::Key_Space);
    // Space chooses the first type, and Down moves the choice to the next one, Wagon.
    ui::key(d.dlstCarType, Qt::Key_Down);
    ui::tab(d.dlstCarType);
    ASSERT_EQ(ui::focused(), d.OKButton);
    ui::enter(d.OKButton);
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
}

TEST_F(InputSmokeTest, LeavingTheDateDialogDoesNotCheckTheTypedDate)
{
    // A fixed today keeps the date dialog's behaviour the same on every run.
    vb::setTodayForTesting(QDate(2026, 12, 14));
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        gDocState = DocStateNamed;
        dlgDay::showAs(DayMode::NewRoad);
        auto& d = vb::form<dlgDay>();
        ui::click(d.Ck1);
        ui::type(d.txtHiduke, QStringLiteral("99999999"));
        ASSERT_EQ(d.txtHiduke->Text(), QStringLiteral("99999999"));
        // The loop runs once with the close box and once with Escape, and each way of leaving must
        // skip the date check.
        if (closeBox) ui::closeBox(d);
        else ui::escape(d.txtHiduke);
        // No "1999/01/01 のように" box (the scripted boxes fail on one), the dialog is gone.
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        EXPECT_TRUE(vb::isLoaded<dlgHajime>());
        // The follow-up dialog is unloaded, so the next loop pass opens the date dialog over the
        // same state.
        vb::unloadForm<dlgHajime>();
        processEvents();
    }
}

}  // namespace
