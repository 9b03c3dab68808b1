/*
 * Exercises the vehicle-choice dialog in its new-estimate and helper modes, together with the
 * shared catalogue connections it reads from. The fixture writes a standard maker and vehicle-type
 * set and shows the main form with a named document, so each test starts from a new estimate that
 * already has a file name. Tests drive the dialog by setting list indexes or clicking, then check
 * the global choice variables, which forms remain loaded and which boxes the message recorder
 * captured. The last test holds each database file from outside and checks that each held list
 * raises at most one message, and that the next access after release reads again.
 */
#include "core/connections.h"
#include "core/dlgCarType.h"
#include "core/dlgHajime.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "dbstates.h"
#include "platform/files/files.h"
#include "road_support.h"
#include "ui.h"
#include "workbook/estimatexls.h"

#include <QFile>
#include <functional>

namespace {

// In these tests the standard set gives two makers and two vehicle types, which the list counts
// below rely on.
class DlgCarTypeTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // Written after the base set-up so the catalogue file exists before any dialog reads its
        // lists.
        road::writeStandardCarSet();
        // A named state lets the tests show that closing or confirming the car dialog leaves the
        // document in place.
        gDocState = DocStateNamed;
        vb::form<frmMitumori>().Show();
    }
};

TEST_F(DlgCarTypeTest, ListsShowNamesAndOkWaitsForBothChoices)
{
    // The dialog is fetched after showAs so the checks read the instance that showAs displayed.
    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& d = vb::form<dlgCarType>();
    ASSERT_EQ(d.dlstCarSec->ListCount(), 2);
    EXPECT_EQ(d.dlstCarSec->List(0), QStringLiteral("トヨタ自動車"));
    EXPECT_EQ(d.dlstCarType->List(1), QStringLiteral("ワゴン"));
    // OK starts disabled because neither list has a selection in this showing.
    EXPECT_FALSE(d.OKButton->isEnabled());

    // Index 1 picks the second maker; the global database name and shown name update at once, but
    // OK still waits for a type.
    d.dlstCarSec->setListIndex(1);
    EXPECT_FALSE(d.OKButton->isEnabled());
    // The choice is stored at once; the label shows the database name, not the shown name.
    EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
    EXPECT_EQ(gMakerName, QStringLiteral("日産自動車"));
    EXPECT_EQ(d.lblM->Caption(), QStringLiteral("メーカー名は Nissan"));
    // Switching back to index 0 overwrites the stored maker, which is checked again after the type
    // is picked.
    d.dlstCarSec->setListIndex(0);
    EXPECT_FALSE(d.OKButton->isEnabled());

    // Only now, with a maker and a type both picked in this showing, is OK enabled.
    d.dlstCarType->setListIndex(1);
    EXPECT_TRUE(d.OKButton->isEnabled());
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
    EXPECT_EQ(gCarTypeName, QStringLiteral("ワゴン"));
    EXPECT_EQ(d.lblT->Caption(), QStringLiteral("車両タイプは Wagon"));
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));

    // OK closes the dialog without changing the document state.
    d.OKButton->click();
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(gDocState, DocStateNamed);
}

TEST_F(DlgCarTypeTest, OkNeedsBothChoicesInTheSameShowing)
{
    // A maker left in the global does not count; only selections made in the current showing
    // enable OK.
    gMakerDB = QStringLiteral("Toyota");  // chosen in an earlier showing
    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& d = vb::form<dlgCarType>();
    d.dlstCarType->setListIndex(0);
    EXPECT_FALSE(d.OKButton->isEnabled());
}

TEST_F(DlgCarTypeTest, NewRoadCloseBoxStepsBackToTheRateKeepingTheEstimate)
{
    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& d = vb::form<dlgCarType>();
    d.dlstCarSec->setListIndex(0);
    // In NewRoad mode the close box returns to the rate dialog rather than abandoning the
    // estimate.
    d.close();
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));  // what was clicked stays
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(vb::form<dlgRato>().mode(), RatoMode::NewRoad);
    EXPECT_TRUE(vb::form<dlgRato>().isVisible());
    EXPECT_EQ(gDocState, DocStateNamed);
}

TEST_F(DlgCarTypeTest, HelperCloseBoxJustReturns)
{
    // The hook answers the dialog while showAs is still running, so the checks after the call see
    // it already closed.
    auto hook = ui::whenShown<dlgCarType>([](dlgCarType& d) {
        EXPECT_TRUE(d.isShownModal());
        ui::closeBox(d);
    });
    dlgCarType::showAs(CarTypeMode::Helper);
    // Helper mode opens no follow-up dialog on close, unlike NewRoad, which reopens the rate
    // dialog.
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
    EXPECT_EQ(gDocState, DocStateNamed);
}

TEST_F(DlgCarTypeTest, MissingListsGiveEmptyListsAndNoWayToOk)
{
    // Connections are closed first so that removing the catalogue file is not blocked by an open
    // handle.
    closeSharedConnections();
    ASSERT_TRUE(QFile::remove(programPath(QStringLiteral("data/CarSet.db"))));
    // The queued OK answers the single error box that the dialog raises when it cannot read the
    // lists.
    msg.answer(vb::vbOK);
    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& d = vb::form<dlgCarType>();
    EXPECT_EQ(msg.last().title, QStringLiteral("車両選択"));
    // Both lists stay empty after the failed read, so no selection can enable OK.
    EXPECT_EQ(d.dlstCarSec->ListCount(), 0);
    EXPECT_EQ(d.dlstCarType->ListCount(), 0);
    EXPECT_FALSE(d.OKButton->isEnabled());
}

TEST_F(DlgCarTypeTest, OpenPartsDbWithoutAMakerAsksForOne)
{
    // The reply answers the prompt that OpenPartsDB shows when no maker is chosen, before it opens
    // the dialog in Helper mode.
    msg.answer(vb::vbOK);
    // Registered before the call, so the dialog is filled and confirmed from inside OpenPartsDB.
    vb::whenShown<dlgCarType>([](dlgCarType& d) {
        EXPECT_EQ(d.mode(), CarTypeMode::Helper);
        d.dlstCarSec->setListIndex(0);
        d.dlstCarType->setListIndex(0);
        d.OKButton->click();
    });
    OpenPartsDB();
    EXPECT_EQ(msg.last().text, QStringLiteral("部品データの選択条件がありません。条件を選択してください。"));
    // Style 0 is a plain box with only an OK button.
    EXPECT_EQ(msg.last().style, 0);
    EXPECT_EQ(msg.last().title, QStringLiteral("データを表示できません"));
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_FALSE(gCnParts.IsOpen());  // the next call opens the new maker's file
}

TEST_F(DlgCarTypeTest, OpenPartsDbOpensOnlyAListedMakersFile)
{
    // Each file is created only if it is absent, leaving an existing one untouched; one name is a
    // listed maker and the other is not in the maker list.
    for (const char* name : {"Toyota.db", "Outside.db"}) {
        QFile f(programPath(QStringLiteral("data/") + QString::fromLatin1(name)));
        if (!f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Removing the second maker's file gives a name that is listed but has nothing to open.
    QFile::remove(programPath(QStringLiteral("data/Nissan.db")));
    gMakerDB = QStringLiteral("Toyota");
    OpenPartsDB();
    EXPECT_TRUE(gCnParts.IsOpen());
    EXPECT_TRUE(gCnParts.FilePath().endsWith(QStringLiteral("/data/Toyota.db")));
    OpenPartsDB();  // a second call opens the same file again
    EXPECT_TRUE(gCnParts.IsOpen());

    // Each of these names leaves the connection closed: one unlisted, one a relative path that is
    // not a listed name, and one listed without a file.
    for (const char* bad : {"Outside", "../data/Toyota", "Nissan"}) {  // Nissan is listed but has no file
        gMakerDB = QString::fromLatin1(bad);
        OpenPartsDB();
        EXPECT_FALSE(gCnParts.IsOpen()) << bad;
    }
    // None of the refusals shows a box; the caller sees only a closed connection.
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(DlgCarTypeTest, SharedConnectionsOpenTheirFiles)
{
    OpenCarSetDB();
    EXPECT_TRUE(gCnCarSet.IsOpen());
    EXPECT_TRUE(gCnCarSet.HasTable(QStringLiteral("m_tcarsec")));
    OpenEasyDB();
    // The connection for this database is open exactly when its file exists.
    EXPECT_EQ(gCnEasy.IsOpen(), QFile::exists(programPath(QStringLiteral("data/ZadoRadivazi.db"))));
    EXPECT_EQ(MakerListing(QStringLiteral("Nissan")), Listing::Listed);
    // The maker lookup compares case-sensitively, and an empty name is not listed.
    EXPECT_EQ(MakerListing(QStringLiteral("nissan")), Listing::NotListed);
    EXPECT_EQ(MakerListing(QString()), Listing::NotListed);
    EXPECT_EQ(CarTypeListing(QStringLiteral("Sedan")), Listing::Listed);
    // A maker name is not accepted as a vehicle type, so each lookup checks only its own list.
    EXPECT_EQ(CarTypeListing(QStringLiteral("Toyota")), Listing::NotListed);
}

// A maker or vehicle-type list, or a parts catalogue, that another program holds: one message
// with the cause in the user's words, no list and no choice taken from it, and the next choice
// after the hold reads again.
TEST_F(DlgCarTypeTest, AHeldCatalogueIsNamedInUseAndReadAgainAfterTheHold)
{
    const ShortBusyWait quick;
    const QString inUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");
    const QString carSet = files::path(QStringLiteral("data/CarSet.db"));
    const QString toyota = files::path(QStringLiteral("data/Toyota.db"));
    // Each case gives the file that another connection holds, the title of the expected message,
    // the steps run while the file is held and the steps run after release.
    const struct {
        const char* name;
        QString held;
        const char* title;  // of the one message; none when the form that needs it reports
        std::function<void()> whileHeld;
        std::function<void()> afterwards;
    } cases[] = {
        {"the maker dialog on the new road", carSet, "車両選択",
         [] {
             // Typing a rate and clicking OK on the rate dialog leads into the car dialog, which
             // then tries to read the held file.
             dlgRato::showAs(RatoMode::NewRoad);
             ui::type(vb::form<dlgRato>().txtRato, QStringLiteral("8000"));
             ui::click(vb::form<dlgRato>().OKButton);
             auto& d = vb::form<dlgCarType>();
             ASSERT_TRUE(d.isVisible());
             EXPECT_EQ(d.dlstCarSec->ListCount(), 0);
             EXPECT_EQ(d.dlstCarType->ListCount(), 0);
             EXPECT_FALSE(d.OKButton->isEnabled());
         },
         [] {
             auto& d = vb::form<dlgCarType>();
             ui::tab(d.dlstCarSec);  // turning to a list reads both again
             EXPECT_EQ(d.dlstCarSec->ListCount(), 2);
             EXPECT_EQ(d.dlstCarType->ListCount(), 2);
             ui::closeBox(d);  // back to the rate as it was typed, and on again
             auto& rate = vb::form<dlgRato>();
             EXPECT_EQ(rate.txtRato->Text(), QStringLiteral("8000"));
             // The first option of the rate dialog is still selected after the round trip.
             EXPECT_TRUE(rate.opt1[0]->Value());
             ui::click(rate.OKButton);
             auto& again = vb::form<dlgCarType>();
             ui::clickRow(again.dlstCarSec, 1);
             ui::clickRow(again.dlstCarType, 0);
             ui::click(again.OKButton);
             EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
             // The rate typed before the hold survives the return to the rate dialog and the
             // second pass.
             EXPECT_EQ(gRato, 8000);
         }},
        {"a workbook opened", carSet, "ファイルを開く",
         [] {
             gDocState = DocStateNamed;
             gFileName = QStringLiteral("佐藤様261201.xlsx");
             gMakerDB = QStringLiteral("Toyota");
             gCarTable = QStringLiteral("Wagon");
             // Saving an estimate that names a maker and a type gives the open dialog a file to
             // load.
             ASSERT_TRUE(SaveEstimateXls());
             // The document is reset so that the choice checked afterwards comes from the workbook
             // that was just saved.
             resetDocumentForTesting();
             vb::form<frmMitumori>().Show();
             vb::form<dlgOpen>().Show();
             auto& open = vb::form<dlgOpen>();
             ui::clickRow(open.File1, 0);
             ui::click(open.OKButton);
             EXPECT_FALSE(vb::isLoaded<dlgCarType>());  // nothing says the choice is gone
             EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
             EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
             db::ReadFailure why;
             EXPECT_FALSE(OpenPartsDB(&why));  // the choice is checked again where it is used
             EXPECT_EQ(why.file, files::path(QStringLiteral("data/CarSet.db")));
         },
         [] { EXPECT_TRUE(OpenPartsDB()); }},
        {"the maker's parts catalogue", toyota, nullptr,
         [] {
             gMakerDB = QStringLiteral("Toyota");
             db::ReadFailure why;
             EXPECT_FALSE(OpenPartsDB(&why));
             EXPECT_FALSE(why.failed());  // the makers' list was read
             EXPECT_EQ(gCnParts.FilePath(), files::path(QStringLiteral("data/Toyota.db")));
             // The failure is recorded on the parts connection itself, with a reason that starts
             // with the in-use message.
             EXPECT_EQ(gCnParts.LastFailure(), db::Failure::InUse);
             EXPECT_TRUE(gCnParts.LastError().startsWith(QStringLiteral("ほかのプログラムがこのデータベースを使用中です。")));
         },
         [] { EXPECT_TRUE(OpenPartsDB()); }},
        {"the makers' list behind the parts catalogue", carSet, nullptr,
         [] {
             gMakerDB = QStringLiteral("Toyota");
             db::ReadFailure why;
             EXPECT_FALSE(OpenPartsDB(&why));
             // Each connection tells of its own file: the parts connection holds nothing of CarSet.db.
             EXPECT_EQ(why.file, files::path(QStringLiteral("data/CarSet.db")));
             EXPECT_EQ(why.error.failure, db::Failure::InUse);
             EXPECT_TRUE(why.error.reason.startsWith(QStringLiteral("ほかのプログラムがこのデータベースを使用中です。")));
             EXPECT_NE(gCnParts.FilePath(), files::path(QStringLiteral("data/CarSet.db")));
             EXPECT_EQ(gCnParts.LastFailure(), db::Failure::None);
         },
         [] { EXPECT_TRUE(OpenPartsDB()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from closed connections, no loaded forms and a fresh document, so forms
        // or handles from an earlier case cannot hold the file.
        closeSharedConnections();
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        gDocState = DocStateNamed;
        vb::form<frmMitumori>().Show();
        msg.clear();
        {
            // The hold lasts only for this block; leaving the block releases the file before the
            // afterwards steps run.
            HeldDatabase other(c.held);
            ASSERT_TRUE(other.holding());
            // A reply is queued only for cases that expect a message.
            if (c.title) msg.answer(vb::vbOK);
            c.whileHeld();
            if (c.title) {
                ASSERT_EQ(msg.boxes().size(), 1u);
                // The message begins with the held path, followed by the in-use reason on the next
                // line.
                EXPECT_TRUE(msg.last().text.startsWith(c.held + QStringLiteral(" を読み込めません。\r\n") + inUse))
                    << msg.last().text.toStdString();
                EXPECT_EQ(msg.last().title, QString::fromUtf8(c.title));
            } else {
                EXPECT_TRUE(msg.boxes().empty());
            }
        }
        c.afterwards();
        // Release adds no box: the count stays what it was while the file was held.
        EXPECT_EQ(msg.boxes().size(), c.title ? 1u : 0u);
    }
}

}  // namespace
