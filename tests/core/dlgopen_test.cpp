/*
 * Tests the open dialog, which lists the estimates folder and loads the chosen workbook into the
 * document. It refuses OK with nothing chosen and refuses the template's copy in any letter case.
 * A workbook that cannot be loaded keeps the list open with the document untouched, and cancel
 * returns to the start dialog. Loading a saved workbook restores the globals. It asks for the
 * maker when the workbook names none or one the lists lack, reports totals too large to show, and
 * asks what to do when the stored totals disagree with their lines. saveDocument writes through
 * the real workbook service and then resets every form and global, so that what the dialog opens
 * comes only from the file.
 */
#include "core/dlgCarType.h"
#include "core/dlgHajime.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "mitumori_support.h"
#include "platform/sheet/workbook.h"
#include "road_support.h"
#include "ui.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

class DlgOpenTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        // The standard car set supplies the maker and type lists that a loaded workbook's maker
        // and table are checked against (Toyota with Wagon, Nissan with Sedan).
        road::writeStandardCarSet();
    }
    void writeFile(const QString& name, const QByteArray& data = "not a workbook")
    {
        // Writes raw bytes, by default not a workbook, so loading such a file fails.
        QFile f(programPath(QStringLiteral("Mitsumori/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // The start dialog's edit button has just been pressed.
    static dlgOpen& editRoad()
    {
        // These flags are set so that tests can see whether an open restores them from the file or
        // a cancel leaves them as they were.
        gBumpaSet = gFukaSet = gHikazeiSet = gPaintEntered = true;
        vb::form<frmMitumori>().Show();
        vb::form<dlgOpen>().Show();
        return vb::form<dlgOpen>();
    }
    static bool select(dlgOpen& d, const QString& name)
    {
        // Matches the exact listed name and returns false when it is absent, so callers can assert
        // that the file is listed.
        for (int i = 0; i < d.File1->ListCount(); ++i)
            if (d.File1->List(i) == name) {
                d.File1->setListIndex(i);
                return true;
            }
        return false;
    }
    // Saves a small document through the workbook service, then starts a fresh run.
    static void saveDocument(const QString& fileName, const QString& maker, const QString& carTable)
    {
        gDocState = DocStateNamed;
        gFileName = fileName;
        gDenpyoNo = QStringLiteral("261214007");
        gDenpyoDate = QStringLiteral("令和8年12月14日");
        gKSyo = QStringLiteral("様");
        gHdai = QStringLiteral("御見積書");
        gRato = 7200;
        gPaintRato = 7200;
        gRoundPos = 1;
        gRoundMode = 3;
        gMakerDB = maker;
        gMakerName = maker.isEmpty() ? QString() : QStringLiteral("メーカー");
        gCarTable = carTable;
        gCarTypeName = carTable.isEmpty() ? QString() : QStringLiteral("タイプ");
        // The painting flag follows whether painting lines exist, so a document with no painting
        // lines is saved with it off.
        gPaintEntered = gPaintRows > 0;  // as the painting editor leaves it
        ASSERT_TRUE(SaveEstimateXls()) << "the workbook service could not save";
        // Clearing the forms and the document after the save means the later open can only get its
        // values from the file.
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
    }
};

TEST_F(DlgOpenTest, ListsTheWorkbooksOfTheEstimatesFolderOnly)
{
    writeFile(QStringLiteral("山田261201.xlsx"));
    writeFile(QStringLiteral("old.xls"));
    writeFile(QStringLiteral("memo.txt"));
    writeFile(QStringLiteral("newfile.xlsx"));
    // A directory named like a workbook, a text file and a workbook outside the folder are all
    // left out. Only .xlsx and .xls files directly in the folder are listed.
    ASSERT_TRUE(QDir().mkpath(programPath(QStringLiteral("Mitsumori/folder.xlsx"))));
    QFile outside(programPath(QStringLiteral("outside.xlsx")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    auto& d = editRoad();
    QStringList shown;
    for (int i = 0; i < d.File1->ListCount(); ++i) shown << d.File1->List(i);
    shown.sort();
    // .xls estimates of the old program are listed too (opened through a converted copy)
    EXPECT_EQ(shown, (QStringList{QStringLiteral("newfile.xlsx"), QStringLiteral("old.xls"), QStringLiteral("山田261201.xlsx")}));
}

TEST_F(DlgOpenTest, OkWithoutAChoiceAndTheTemplateCopyAreRefused)
{
    // the template's copy in any letter case
    const QString copies[] = {QStringLiteral("newfile.xlsx"), QStringLiteral("NewFile.xlsx"), QStringLiteral("NEWFILE.XLSX")};
    auto& d = editRoad();  // no workbook to choose
    msg.answer(vb::vbOK);
    d.OKButton->click();
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイルがありません。\r\n選択し直してください。"));
    EXPECT_EQ(msg.last().style, 48);
    EXPECT_EQ(msg.last().title, QStringLiteral("ファイルがありません"));
    // With no file listed, a double-click shows no second box.
    d.File1_DblClick();  // a double-click on no file does nothing
    EXPECT_EQ(msg.boxes().size(), 1u);
    for (const QString& name : copies) writeFile(name);
    // Files written after the dialog opened appear only once the list is refreshed.
    d.RefreshFileList();

    for (const QString& name : copies) {
        ASSERT_TRUE(select(d, name));
        for (bool byDoubleClick : {false, true}) {
            msg.answer(vb::vbOK);
            if (byDoubleClick) d.File1_DblClick();
            else d.OKButton->click();
            EXPECT_EQ(msg.last().text, QStringLiteral(" このファイルは変更できません。\r\n変更すると、正しく印刷できない場合があります。"));
            // Style 16 is the critical icon; the template's copy is refused both by OK and by a
            // double-click, and nothing is opened.
            EXPECT_EQ(msg.last().style, 16);
            EXPECT_EQ(msg.last().title, QStringLiteral("警告！"));
        }
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(gFileName, QString());
    EXPECT_FALSE(gEditMode);
}

TEST_F(DlgOpenTest, AWorkbookThatCannotBeLoadedLeavesEditModeOffAndTheListOpen)
{
    acceptAnyMessageBox();
    writeFile(QStringLiteral("壊れた.xlsx"));
    writeFile(QStringLiteral("空.xlsx"));
    gDenpyoNo = QStringLiteral("261201001");
    gFileName = QStringLiteral("before.xlsx");
    auto& d = editRoad();
    for (const QString& name : {QStringLiteral("壊れた.xlsx"), QStringLiteral("空.xlsx")}) {
        ASSERT_TRUE(select(d, name));
        d.OKButton->click();
        // lenientBoxes holds every box shown. None of them is the template warning, so a broken or
        // empty workbook is not mistaken for the template.
        for (const auto& b : lenientBoxes) EXPECT_FALSE(b.text.contains(QStringLiteral("このファイルは変更できません")));
        EXPECT_FALSE(gEditMode);
        // The previous name and slip number are kept, so a failed load overwrites nothing in the
        // document.
        EXPECT_EQ(gFileName, QStringLiteral("before.xlsx"));
        EXPECT_EQ(gDenpyoNo, QStringLiteral("261201001"));
        ASSERT_TRUE(vb::isLoaded<dlgOpen>());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(vb::isLoaded<dlgCarType>());
        EXPECT_FALSE(vb::isLoaded<dlgWait>());
    }
    // The list is still there to pick another one or to give up.
    d.CancelButton->click();
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
}

TEST_F(DlgOpenTest, CancelAndCloseBoxGoBackToTheStartWithEditModeOff)
{
    for (bool closeBox : {false, true}) {
        vb::FormRegistry::instance().resetForTesting();
        gEditMode = true;
        auto& d = editRoad();
        if (closeBox) d.close();
        else d.CancelButton->click();
        EXPECT_FALSE(gEditMode);
        // The flags set by editRoad are still set, so leaving the dialog resets edit mode only.
        EXPECT_TRUE(gPaintEntered && gFukaSet && gBumpaSet && gHikazeiSet);
        EXPECT_FALSE(vb::isLoaded<dlgOpen>());
        EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
        EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
    }
}

// The following need the workbook service's real save and load.
TEST_F(DlgOpenTest, OpeningASavedWorkbookFillsTheDocumentAndAsksForTheMakerWhenItNamesNone)
{
    // Saved without a maker or table, so opening it must ask through the car type dialog in helper
    // mode.
    saveDocument(QStringLiteral("佐藤261214.xlsx"), QString(), QString());
    auto& d = editRoad();
    ASSERT_TRUE(select(d, QStringLiteral("佐藤261214.xlsx")));
    bool asked = false;
    vb::whenShown<dlgCarType>([&](dlgCarType& c) {
        asked = true;
        EXPECT_EQ(c.mode(), CarTypeMode::Helper);
        EXPECT_TRUE(gEditMode);  // the document is loaded before the question
        // Choosing section 1, type 0 yields Nissan and Sedan, which are checked below.
        c.dlstCarSec->setListIndex(1);
        c.dlstCarType->setListIndex(0);
        c.OKButton->click();
    });
    d.File1_DblClick();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(gFileName, QStringLiteral("佐藤261214.xlsx"));
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214007"));
    EXPECT_EQ(gDenpyoDate, QStringLiteral("令和8年12月14日"));
    EXPECT_EQ(gKSyo, QStringLiteral("様"));
    EXPECT_EQ(gRato, 7200);
    EXPECT_EQ(gRoundMode, 3);
    EXPECT_FALSE(gPaintEntered);  // the flags come back as saved
    EXPECT_EQ(gMakerDB, QStringLiteral("Nissan"));
    EXPECT_EQ(gCarTable, QStringLiteral("Sedan"));
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
    EXPECT_FALSE(vb::isLoaded<dlgWait>());
    // The document state set before the save does not come back, because the open takes its values
    // from the file and not from that state.
    EXPECT_EQ(gDocState, DocStateNone);
}

TEST_F(DlgOpenTest, AWorkbookWhoseTotalsDoNotFitAnAmountIsOpenedWithAWord)
{
    // one work line and one painting line of typed labour, each within an amount; together
    // they are not
    gWorkRows = 1;
    gWorkLines.redim(1, 10);
    gWorkLines.set(0, 0, QStringLiteral("1"));
    gWorkLines.set(0, 6, QStringLiteral("2147478900"));
    gWorkLines.set(0, 10, QStringLiteral("2147478900"));
    gKoutinSum = gWorkSubTotal = 2'147'478'900;
    gPaintRows = 1;
    gPaintLines.redim(1, 9);
    gPaintLines.set(0, 0, QStringLiteral("1"));
    gPaintLines.set(0, 6, QStringLiteral("2,147,467,336"));
    gPaintLines.set(0, 7, QStringLiteral("2,147,467,336"));
    gPaintKoutinSum = gPaintSubTotal = 2'147'467'336;
    saveDocument(QStringLiteral("大型261214.xlsx"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    auto& d = editRoad();
    ASSERT_TRUE(select(d, QStringLiteral("大型261214.xlsx")));
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    EXPECT_TRUE(gEditMode);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("合計金額(A+B)が大きすぎます。\r\nこの見積の合計は表示できません。明細の金額を確かめてください。"));
    // The workbook still opens, with a single box, and the grand total label stays empty rather
    // than showing a wrapped figure.
    EXPECT_EQ(vb::form<frmMitumori>().lblGokei->Caption(), QString());
}

// A workbook changed in a spreadsheet program: a line's figure no longer gives the totals the
// file holds. Opening it names each figure the lines decide, with the file's figure and the
// lines', and the clerk chooses: はい opens it with the lines' figures, which the main form shows
// and the next save writes; いいえ leaves it unopened and the list open for another choice.
TEST_F(DlgOpenTest, TotalsThatAreNotWhatTheirLinesGiveAreAskedAbout)
{
    // Each case names the sheet cell to overwrite and its new figure, and the lines of the
    // question that must list it. It also gives a main form caption and its expected text after
    // はい, and the cell and value the next save must write.
    struct Case {
        const char* name;
        const char* sheet;
        int row, col;  // the line's figure changed
        double figure;
        const char* question;  // the figures named
        std::function<QString()> shown;
        const char* expected;
        const char* totalSheet;
        int totalRow, totalCol;  // a total as the next save writes it
        double saved;
    };
    const auto main = [] { return &vb::form<frmMitumori>(); };
    const Case cases[] = {
        {"parts of line 3 to 2,800", "D", 8, 10, 2800,
         "・作業 3 行目の部品計（シート「D」のセル J8）\r\n　単価 12,800 × 個数 1 = 12,800、ファイルでは 2,800\r\n",
         [main] { return main()->lblSkei->Caption(); }, "89,860", "D", 8, 10, 12800},
        {"unit price of line 1 to 2,000", "D", 6, 8, 2000,
         "・作業 1 行目の部品計（シート「D」のセル J6）\r\n　単価 2,000 × 個数 1 = 2,000、ファイルでは 38,500\r\n"
         "・作業の部品計（シート「D」のセル C2）\r\n　ファイル 52,260　明細から 15,760\r\n"
         "・作業の小計（シート「D」のセル D2）\r\n　ファイル 89,860　明細から 53,360\r\n",
         [main] { return main()->lblSkei->Caption(); }, "53,360", "D", 2, 4, 53360},
        {"the labour total typed over", "D", 2, 2, 20000,
         "・作業の工賃計（シート「D」のセル B2）\r\n　ファイル 20,000　明細から 37,600\r\n",
         [main] { return main()->lblKoutin->Caption(); }, "37,600", "D", 2, 2, 37600},
        // the material follows the labour by the editor's coefficient: 48,400 x 0.2589041
        {"labour of painting line 2 to 6,800", "P", 19, 8, 6800,
         "・塗装の工賃計（シート「P」のセル C12）\r\n　ファイル 50,400　明細から 40,400\r\n"
         "・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.2589041 ×（工賃計 40,400 + 加算額 8,000 + バンパ 0）= 12,531、ファイルでは 15,120\r\n"
         "・塗装の小計（シート「P」のセル E12）\r\n　工賃計 40,400 + 加算額 8,000 + バンパ 0 + 材料費 12,531 = 60,931、ファイルでは 73,520\r\n",
         [main] { return main()->lblPKei->Caption(); }, "60,931", "P", 12, 5, 60931},
        {"non-taxable item 2 to 6,400", "D", 11, 14, 6400,
         "・非課税項目の小計（シート「D」のセル N8）\r\n　ファイル 34,050　明細から 24,050\r\n",
         [main] { return main()->lblHZei->Caption(); }, "24,050", "D", 8, 14, 24050},
    };
    const QString name = QStringLiteral("山田様261214.xlsx");
    const QString path = programPath(QStringLiteral("Mitsumori/") + name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        // The sample document is saved with a listed maker and type and in edit mode, so the file
        // starts with consistent totals and opening it asks no maker question.
        mitumori::loadSampleDocument();
        gMakerDB = QStringLiteral("Toyota");
        gCarTable = QStringLiteral("Wagon");
        gEditMode = true;
        ASSERT_TRUE(SaveEstimateXls());
        {
            // One cell is changed through the sheet library, and the resulting bytes are kept to
            // prove that いいえ leaves the file byte for byte as it was.
            auto wb = sheet::Workbook::open(path);
            ASSERT_TRUE(wb);
            ASSERT_TRUE(wb->sheet(QString::fromLatin1(c.sheet))->putNumber(c.row, c.col, c.figure));
            ASSERT_TRUE(wb->saveAs(path));
        }
        QFile changedFile(path);
        ASSERT_TRUE(changedFile.open(QIODevice::ReadOnly));
        const QByteArray changed = changedFile.readAll();
        changedFile.close();
        const QString question = QStringLiteral("見積書「山田様261214.xlsx」の金額が、明細から計算した金額と合いません。\r\n") +
                                 QString::fromUtf8(c.question) +
                                 QStringLiteral("明細から計算し直して開きますか？\r\nはい：明細から計算し直して開く\r\n"
                                                "いいえ：開かない（ファイルは変わりません）");
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        auto& d = editRoad();
        ASSERT_TRUE(select(d, name));
        // いいえ: nothing is opened, the list stays for another choice
        msg.clear();
        msg.answer(vb::vbNo);
        ui::click(d.OKButton);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, question);
        // A Yes/No question with No as the default button, so pressing Enter alone does not open
        // the file.
        EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_TRUE(d.isVisible());
        // No work lines are loaded, so いいえ opened nothing.
        EXPECT_EQ(gWorkRows, 0);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), changed);
        }
        // はい: opened with the lines' figures
        ASSERT_TRUE(select(d, name));
        msg.clear();
        msg.answer(vb::vbYes);
        ui::click(d.OKButton);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, question);
        EXPECT_TRUE(gEditMode);
        EXPECT_EQ(c.shown(), QString::fromUtf8(c.expected));

        msg.clear();
        ui::click(main()->cmdSave);
        auto wb = sheet::Workbook::open(path);
        ASSERT_TRUE(wb);
        // Saving after はい writes the figure from the lines into the total's cell, replacing the
        // one the file held.
        EXPECT_EQ(wb->sheet(QString::fromLatin1(c.totalSheet))->value(c.totalRow, c.totalCol), sheet::CellValue::ofNumber(c.saved));
    }
}

TEST_F(DlgOpenTest, AWorkbookNamingAListedMakerAndTypeKeepsThem)
{
    saveDocument(QStringLiteral("佐藤261214.xlsx"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    auto& d = editRoad();
    ASSERT_TRUE(select(d, QStringLiteral("佐藤261214.xlsx")));
    d.OKButton->click();
    // A maker and type found in the lists are kept, so the car type dialog is never shown.
    EXPECT_FALSE(vb::isLoaded<dlgCarType>());
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gCarTable, QStringLiteral("Wagon"));
    EXPECT_TRUE(gEditMode);
}

TEST_F(DlgOpenTest, TheOnlyWorkbookIsChosenAndOpenedWithTheKeyboard)
{
    saveDocument(QStringLiteral("佐藤261214.xlsx"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    auto& d = editRoad();
    ASSERT_EQ(d.File1->ListCount(), 1);
    ASSERT_EQ(ui::focused(), d.File1);
    // The one listed workbook is focused and chosen as soon as the dialog opens, so Tab and Enter
    // open it without a click.
    EXPECT_EQ(d.File1->ListIndex(), 0);  // the workbook the focus marks is the one chosen
    ui::key(d.File1, Qt::Key_Down);      // nowhere to move: it stays chosen
    EXPECT_EQ(d.File1->ListIndex(), 0);
    ui::tab(d.File1);
    ASSERT_EQ(ui::focused(), d.OKButton);
    ui::enter(d.OKButton);
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
    EXPECT_EQ(gFileName, QStringLiteral("佐藤261214.xlsx"));
    EXPECT_TRUE(gEditMode);
}

// What the list shows chosen is chosen: the workbook the focus marks when the dialog opens, and
// where a key moves the mark; a choice taken back leaves nothing marked, and OK says so.
TEST_F(DlgOpenTest, TheWorkbookShownChosenIsTheOneOpened)
{
    saveDocument(QStringLiteral("佐藤261214.xlsx"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    saveDocument(QStringLiteral("田中261214.xlsx"), QStringLiteral("Toyota"), QStringLiteral("Wagon"));
    auto& d = editRoad();
    ASSERT_EQ(ui::focused(), d.File1);
    EXPECT_EQ(d.File1->currentRow(), 0);
    EXPECT_EQ(d.File1->FileName(), QStringLiteral("佐藤261214.xlsx"));
    ui::key(d.File1, Qt::Key_Down, Qt::ControlModifier);  // a key that moves the mark alone
    EXPECT_EQ(d.File1->currentRow(), 1);
    EXPECT_EQ(d.File1->FileName(), QStringLiteral("田中261214.xlsx"));
    // A Ctrl+click on the marked row takes the choice back: both the index and the current row
    // become −1, and OK then gives the no-file box.
    QTest::mouseClick(d.File1->viewport(), Qt::LeftButton, Qt::ControlModifier, d.File1->visualRect(d.File1->currentIndex()).center());
    EXPECT_EQ(d.File1->ListIndex(), -1);
    EXPECT_EQ(d.File1->currentRow(), -1);  // nothing looks chosen
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    EXPECT_EQ(msg.last().title, QStringLiteral("ファイルがありません"));
    ui::key(d.File1, Qt::Key_Up);
    EXPECT_EQ(d.File1->FileName(), QStringLiteral("佐藤261214.xlsx"));
    // Enter on the list opens the chosen workbook, the same as OK does.
    ui::enter(d.File1);
    EXPECT_FALSE(vb::isLoaded<dlgOpen>());
    EXPECT_EQ(gFileName, QStringLiteral("佐藤261214.xlsx"));
}

TEST_F(DlgOpenTest, AMakerOrTypeTheListsDoNotHoldIsNotUsed)
{
    // The cases are a maker that climbs out of the folder, a table its maker lacks, and a maker
    // missing from the list with no table. Each is cleared before the question is asked.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("../../etc/x"), QStringLiteral("Sedan")},
        {QStringLiteral("Toyota"), QStringLiteral("NoSuchTable")},
        {QStringLiteral("Honda"), QString()},
    };
    for (const auto& [maker, table] : cases) {
        SCOPED_TRACE(maker.toStdString() + " / " + table.toStdString());
        saveDocument(QStringLiteral("佐藤261214.xlsx"), maker, table);
        auto& d = editRoad();
        ASSERT_TRUE(select(d, QStringLiteral("佐藤261214.xlsx")));
        bool asked = false;
        vb::whenShown<dlgCarType>([&](dlgCarType& c) {
            asked = true;
            EXPECT_EQ(gMakerDB, QString());
            EXPECT_EQ(gCarTable, QString());
            // Closing the car type dialog without a choice keeps the workbook open with the maker
            // and type cleared. Neither the rate dialog nor the start dialog appears.
            c.close();  // closing without a choice leaves the document as it is
        });
        d.OKButton->click();
        EXPECT_TRUE(asked);
        EXPECT_EQ(gMakerDB, QString());
        EXPECT_EQ(gMakerName, QString());
        EXPECT_EQ(gCarTable, QString());
        EXPECT_EQ(gCarTypeName, QString());
        EXPECT_TRUE(gEditMode);
        EXPECT_EQ(gDenpyoNo, QStringLiteral("261214007"));
        EXPECT_FALSE(vb::isLoaded<dlgRato>());
        EXPECT_FALSE(vb::isLoaded<dlgHajime>());
        // The file is removed so that the next pass saves and lists only its own workbook.
        QFile::remove(programPath(QStringLiteral("Mitsumori/佐藤261214.xlsx")));
    }
}

}  // namespace
