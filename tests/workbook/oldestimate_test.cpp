// Estimates of the old program (.xls) opened from the open dialog, and what killed saves leave.
#include "apptest.h"
#include "smalldisk.h"
#include "steps.h"
#include "ui.h"
#include "workbook_support.h"

#include "core/connections.h"
#include "core/dlgHajime.h"
#include "core/dlgOpen.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/print/office.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <utime.h>

namespace {

QString mitsumori(const QString& name = QString()) { return files::path(QStringLiteral("Mitsumori/") + name); }

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so dot-prefixed leftovers such as lock or
    // temporary files appear in the folder checks. Sorting makes the result comparable with a
    // QStringList literal whatever order the directory returns.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

class OldEstimateTest : public AppTest {
protected:
    void TearDown() override
    {
        // This runs even when a test stops early through ASSERT or GTEST_SKIP, so connections are
        // closed on every path before AppTest's own teardown.
        closeSharedConnections();
        AppTest::TearDown();
    }

    // A saved estimate made into an .xls by LibreOffice, as the old program's files are; made
    // once, since LibreOffice takes its time.
    void makeOldEstimate(const QString& xlsName)
    {
        // The static buffer outlives each test, so the save and conversion run only on the first
        // call in a run. Later calls just write the cached bytes under the requested name. If an
        // ASSERT fails before the buffer is filled, it stays empty and the next call tries again.
        static QByteArray xls;
        if (xls.isEmpty()) {
            // These globals describe the estimate that SaveEstimateXls writes. The first test
            // expects the same values back after opening the .xls.
            gFileName = QStringLiteral("元.xlsx");
            gEditMode = true;
            gDenpyoNo = QStringLiteral("261214007");
            gDenpyoDate = QStringLiteral("令和8年12月14日");
            gKSyo = QStringLiteral("様");
            gHdai = QStringLiteral("御見積書");
            gKokyaku[2] = QStringLiteral("山田太郎");
            gRato = 7200;
            gMakerDB = QStringLiteral("Toyota");
            gMakerName = QStringLiteral("トヨタ");
            gCarTable = QStringLiteral("Sedan");
            gCarTypeName = QStringLiteral("セダン");
            // The three filled lines are what the first test later finds as gWorkRows == 3, with
            // 部品3 at row index 2.
            wbtest::fillLines(moduleVariables(), 3, 1, 1);
            wbtest::settleTotals(moduleVariables());
            ASSERT_TRUE(SaveEstimateXls());
            QTemporaryDir out;
            // Converts the saved .xlsx to .xls in a temporary folder. Only the first output's
            // bytes are kept, and the folder goes when out leaves scope.
            const office::Result made = office::convert({mitsumori(gFileName)}, QStringLiteral("xls"), out.path());
            ASSERT_TRUE(made.ok) << made.error.toStdString();
            xls = wbtest::fileBytes(made.outputs.front());
            // The source .xlsx is removed so the Mitsumori folder holds only what each test
            // writes. Forms and document are then reset, which later checks such as gHdai being
            // empty depend on.
            ASSERT_TRUE(QFile::remove(mitsumori(gFileName)));
            vb::FormRegistry::instance().resetForTesting();
            resetDocumentForTesting();
        }
        ASSERT_TRUE(wbtest::writeBytes(mitsumori(xlsName), xls));
    }

    // The start dialog's edit button has just been pressed.
    static dlgOpen& editRoad()
    {
        // The main form is shown before the open dialog, as on the start dialog's edit path. The
        // loaded dialog is returned for pickAndOk.
        vb::form<frmMitumori>().Show();
        vb::form<dlgOpen>().Show();
        return vb::form<dlgOpen>();
    }

    // A click on the row of the list, then on OK, as a person picks a file.
    static void pickAndOk(dlgOpen& d, const QString& name)
    {
        // The row is found by exact text, clicked, and checked as current. A missing or doubled
        // listing therefore fails here instead of clicking OK with nothing chosen.
        auto* list = ui::child<vb::ListBox>(&d, QStringLiteral("File1"));
        ASSERT_TRUE(list);
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name.toStdString() << " is not listed";
        ui::clickRow(list, list->row(items.front()));
        ASSERT_EQ(list->currentItem(), items.front());
        ui::click(ui::child(&d, QStringLiteral("OKButton")));
    }

    static bool officeAvailable() { return office::available(); }
};

TEST_F(OldEstimateTest, AnXlsIsOpenedThroughAnXlsxCopyAndItselfLeftAlone)
{
    if (!officeAvailable()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldEstimate(QStringLiteral("旧見積.xls"));
    const QByteArray xls = wbtest::fileBytes(mitsumori(QStringLiteral("旧見積.xls")));

    auto& d = editRoad();
    pickAndOk(d, QStringLiteral("旧見積.xls"));
    // The plain conversion path must show no message box. The streamed text reports the last box
    // only if one appeared.
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    EXPECT_TRUE(gEditMode);
    // The document takes the name of the .xlsx copy beside the .xls, so later saves go to that
    // copy.
    EXPECT_EQ(gFileName, QStringLiteral("旧見積.xlsx"));
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214007"));
    EXPECT_EQ(gDenpyoDate, QStringLiteral("令和8年12月14日"));
    EXPECT_EQ(gKokyaku[2], QStringLiteral("山田太郎"));
    EXPECT_EQ(gRato, 7200);
    EXPECT_EQ(gWorkRows, 3);
    EXPECT_EQ(gWorkLines.at(2, 2), QStringLiteral("部品3"));
    EXPECT_EQ(gCarTable, QStringLiteral("Sedan"));
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
    // the .xls as it was, the copy beside it, nothing else (no lock or temporary files)
    EXPECT_EQ(wbtest::fileBytes(mitsumori(QStringLiteral("旧見積.xls"))), xls);
    // The exact listing catches any lock or temporary file the conversion left behind.
    EXPECT_EQ(filesIn(mitsumori()), (QStringList{QStringLiteral("旧見積.xls"), QStringLiteral("旧見積.xlsx")}));
    // saving writes the copy, never the .xls
    gDocState = DocStateNamed;
    ASSERT_TRUE(SaveEstimateXls());
    EXPECT_EQ(wbtest::fileBytes(mitsumori(QStringLiteral("旧見積.xls"))), xls);
}

TEST_F(OldEstimateTest, AnExistingCopyIsOpenedAsItIsOnlyWhenTheUserSaysSo)
{
    if (!officeAvailable()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made";
    makeOldEstimate(QStringLiteral("旧見積.xls"));
    // the copy made earlier, and changed since
    gFileName = QStringLiteral("旧見積.xlsx");
    gEditMode = true;
    gHdai = QStringLiteral("変更後の見積書");
    gMakerDB = QStringLiteral("Toyota");
    gCarTable = QStringLiteral("Sedan");
    ASSERT_TRUE(SaveEstimateXls());
    // Clears the globals the save used, so the No answer below can be checked by gHdai staying
    // empty.
    vb::FormRegistry::instance().resetForTesting();
    resetDocumentForTesting();
    const QByteArray copy = wbtest::fileBytes(mitsumori(QStringLiteral("旧見積.xlsx")));
    auto& d = editRoad();
    EXPECT_EQ(d.File1->findItems(QStringLiteral("旧見積.xlsx"), Qt::MatchExactly).size(), 1);

    // Answers are queued before the click. No declines the existing copy, leaving nothing loaded
    // and the dialog still shown.
    msg.answer(vb::vbNo);
    pickAndOk(d, QStringLiteral("旧見積.xls"));
    EXPECT_EQ(msg.last().text, QStringLiteral("「旧見積.xls」を変換したファイル「旧見積.xlsx」が既にあります。\r\n「旧見積.xlsx」を開きますか？"));
    EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_FALSE(gEditMode);
    EXPECT_TRUE(gHdai.isEmpty());
    EXPECT_TRUE(d.isVisible());

    // Yes opens the copy as it stands. The changed heading comes back and the copy's bytes are
    // unchanged, so it was neither converted again nor rewritten. Two boxes in all, one per pick.
    msg.answer(vb::vbYes);
    pickAndOk(d, QStringLiteral("旧見積.xls"));
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("旧見積.xlsx"));
    EXPECT_EQ(gHdai, QStringLiteral("変更後の見積書"));  // the copy, not the .xls again
    EXPECT_EQ(wbtest::fileBytes(mitsumori(QStringLiteral("旧見積.xlsx"))), copy);
    EXPECT_EQ(msg.boxes().size(), 2u);
}

// A conversion whose copy cannot be written on a full disk names the open dialog's step, which
// stays with nothing chosen: space made, the file chosen and OK clicked again open it.
TEST_F(OldEstimateTest, AConversionOnAFullDiskOpensByTheStepTheMessageNames)
{
    if (!officeAvailable()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    // Unavailable skips the test, and Done ends this call with no checks. In any other state, the
    // rest of the test runs with the program folder on the 4096 small disk.
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    makeOldEstimate(QStringLiteral("旧見積.xls"));
    auto& d = editRoad();
    // The disk is filled after the .xls is written and the dialog shown, so only the conversion's
    // copy meets the full disk.
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    pickAndOk(d, QStringLiteral("旧見積.xls"));
    ASSERT_EQ(msg.boxes().size(), 1u);
    const QString said = msg.last().text;
    EXPECT_EQ(said, QStringLiteral("「旧見積.xls」を .xlsx に変換できませんでした。\r\n元のファイルはそのまま残っています。\r\n"
                                   "ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、「旧見積.xls」を選んで、もう一度OKをクリックしてください。"));
    EXPECT_TRUE(d.isVisible());
    // Nothing stays selected after the failure, which is why the message has to tell the user to
    // choose the file again.
    EXPECT_TRUE(d.File1->selectedItems().isEmpty());
    EXPECT_FALSE(gEditMode);

    // followed: space made, the file it names chosen, the button it names clicked
    ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
    // The two captures take the file name and the button caption from the message's last sentence,
    // so the retry follows the message's own words. For the text above they are 旧見積.xls and OK.
    static const QRegularExpression step(QStringLiteral("、「([^」]+)」を選んで、もう一度(\\S+)をクリックしてください。$"));
    const auto named = step.match(said);
    ASSERT_TRUE(named.hasMatch()) << said.toStdString();
    const auto items = d.File1->findItems(named.captured(1), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << named.captured(1).toStdString() << " is not listed";
    ui::clickRow(d.File1, d.File1->row(items.front()));
    // The button is looked up by the caption the message named; a null result means the message
    // names a button the dialog does not show.
    vb::CommandButton* button = steps::shownButton(d, named.captured(2));
    ASSERT_TRUE(button) << "no button " << named.captured(2).toStdString();
    ui::click(button);
    // Still one box, so the retry opened the file without another message.
    EXPECT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("旧見積.xlsx"));
    EXPECT_EQ(gKokyaku[2], QStringLiteral("山田太郎"));
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
}

TEST_F(OldEstimateTest, AFailedConversionIsReportedAndLeavesNothingBehind)
{
    struct Case {
        const char* what;
        bool needsOffice;
        const char* reason;
    };
    // The first case needs no converter: the program path is pointed at a file that does not
    // exist. The second needs a real converter that cannot make an estimate of the file. reason is
    // a fragment the message must contain.
    const Case cases[] = {
        {"no LibreOffice", false, "起動できません"},
        {"a file LibreOffice cannot make an estimate of", true, "残っています。\r\n見積書のファイルではありません"},
    };
    // Writes bytes that are not a workbook, so every conversion attempt fails on the same file.
    wbtest::writeBytes(mitsumori(QStringLiteral("壊れた.xls")), QByteArray("\xD0\xCF\x11\xE0 not really a workbook", 29));
    const QByteArray before = wbtest::fileBytes(mitsumori(QStringLiteral("壊れた.xls")));
    for (const Case& c : cases) {
        if (c.needsOffice && !officeAvailable()) {
            std::printf("skipped \"%s\": LibreOffice (soffice) is not installed\n", c.what);
            continue;
        }
        // office::setProgram is redirected only for the case without a converter. It is cleared
        // right after the pick, so later cases and tests use the default program even if a check
        // below fails.
        if (!c.needsOffice) office::setProgram(home.path() + QStringLiteral("/no/soffice"));
        auto& d = editRoad();
        // Set before the pick, so the check below shows that a failed conversion keeps the
        // previous document name.
        gFileName = QStringLiteral("前の.xlsx");
        msg.answer(vb::vbOK);
        pickAndOk(d, QStringLiteral("壊れた.xls"));
        office::setProgram(QString());
        ASSERT_FALSE(msg.boxes().empty()) << c.what;
        EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("「壊れた.xls」を .xlsx に変換できませんでした。\r\n元のファイルはそのまま残っています。")))
            << msg.last().text.toStdString();
        EXPECT_TRUE(msg.last().text.contains(QString::fromUtf8(c.reason))) << c.what << ": " << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().style, vb::vbExclamation);
        EXPECT_FALSE(gEditMode);
        EXPECT_EQ(gFileName, QStringLiteral("前の.xlsx"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
        // Only the .xls remains: no partial .xlsx, lock or temporary file.
        EXPECT_EQ(filesIn(mitsumori()), QStringList{QStringLiteral("壊れた.xls")});
        EXPECT_EQ(wbtest::fileBytes(mitsumori(QStringLiteral("壊れた.xls"))), before);
        // Forms are reset between cases so editRoad shows fresh ones.
        vb::FormRegistry::instance().resetForTesting();
    }
}

TEST_F(OldEstimateTest, TheStartRemovesWhatKilledSavesLeftAndNothingElse)
{
    // Both stale names have the form .~mivorex.<name>.xlsx.<suffix>. The kept list holds
    // look-alikes with other prefixes or suffix placement, plus one fresh file in the stale form.
    const QStringList stale = {QStringLiteral(".~mivorex.山田261214.xlsx.1a2b3c"), QStringLiteral(".~mivorex.old.xlsx.AbC123")};
    // the shop's own names, whatever they look like, and earlier versions' hidden copies
    const QStringList kept = {QStringLiteral("山田261214.xlsx"), QStringLiteral("見積.xls"), QStringLiteral(".hidden"),
                              QStringLiteral("notes.tmp.txt"), QStringLiteral("見積.xlsx.tmp.AbC123"),
                              QStringLiteral(".山田261214.xlsx.tmp.1a2b3c4d"), QStringLiteral(".old.xlsx.0badf00d.tmp"),
                              QStringLiteral(".~mivorex.fresh.xlsx.999999")};
    for (const QString& name : stale + kept) ASSERT_TRUE(wbtest::writeBytes(mitsumori(name), "x"));
    // left by an earlier run: an hour old; the fresh one is written after the start
    for (const QString& name : stale + kept) {
        if (name.contains(QStringLiteral("fresh"))) continue;
        const QByteArray p = QFile::encodeName(mitsumori(name));
        struct utimbuf t = {time(nullptr) - 3600, time(nullptr) - 3600};
        ASSERT_EQ(::utime(p.constData(), &t), 0);
    }
    struct utimbuf future = {time(nullptr) + 60, time(nullptr) + 60};
    ASSERT_EQ(::utime(QFile::encodeName(mitsumori(QStringLiteral(".~mivorex.fresh.xlsx.999999"))).constData(), &future), 0);

    // After the start step, the listing must equal kept exactly: the two old files of the stale
    // form are gone, and the fresh one of that form remains.
    ASSERT_TRUE(setupProgramFolder());
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(filesIn(mitsumori()), expected);
}

}  // namespace
