// Posting a sale from the main form into the year's sales workbook.
#include "sales_support.h"
#include "../workbook/workbook_support.h"
#include "officelock.h"
#include "smalldisk.h"

#include "core/dlgWait.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <vector>

using sheet::CellValue;

namespace {

// One sale to post and the row of its month sheet where it is expected to land.
struct Posting {
    QDate salesDate;
    int row;  // the row of the month sheet the sale goes to; its number is row - 3
};

// A named run of postings, made against workbooks made anew for that run.
struct PostingCase {
    const char* name;
    std::vector<Posting> postings;
};

class PostingTest : public SalesTest {};

TEST_F(PostingTest, EachSaleGoesToItsYearMonthAndNextRow)
{
    // Each month sheet's sales start on row 4, so the first sale of a month is number 1 (4 - 3);
    // the year-end case shows each year has its own workbook, each starting again at row 4.
    const PostingCase cases[] = {
        {"first of the year, from the template", {{QDate(2026, 5, 15), 4}}},
        {"second in the same month", {{QDate(2026, 5, 15), 4}, {QDate(2026, 5, 20), 5}}},
        {"31 December and 1 January", {{QDate(2026, 12, 31), 4}, {QDate(2027, 1, 1), 4}}},
        {"each month counts its own", {{QDate(2026, 5, 1), 4}, {QDate(2026, 6, 1), 4}, {QDate(2026, 5, 2), 5}}},
    };
    // The template's bytes are kept to prove at the end that posting never writes it; the
    // assertion guards against comparing two empty reads.
    const QByteArray templateBefore = fileBytes(sales::templatePath());
    ASSERT_FALSE(templateBefore.isEmpty());
    for (const PostingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both years' workbooks are deleted, so each case begins with the ledger made from the
        // template.
        for (int year : {2026, 2027}) QFile::remove(sales::workbookPath(year));
        for (const Posting& p : c.postings) {
            post(p.salesDate);
            // After posting, the dialog is no longer loaded.
            EXPECT_FALSE(vb::isLoaded<dlgUriage>());
            // The globals follow the year and month of the sale just posted.
            EXPECT_EQ(gUriageYear, p.salesDate.year());
            EXPECT_EQ(gUriageMonth, p.salesDate.month());
            auto wb = ledger(p.salesDate.year());
            ASSERT_TRUE(wb) << sales::workbookPath(p.salesDate.year()).toStdString();
            EXPECT_EQ(QFileInfo(wb->path()).fileName(), QStringLiteral("%1年度売上表.xlsx").arg(p.salesDate.year()));
            const int m = p.salesDate.month();
            // Sheets are taken by position: sheet m is month m.
            sheet::Worksheet* ws = wb->sheet(m);
            // Column 1 holds the sale's number within its month, row - 3, e.g. 2 on row 5.
            EXPECT_EQ(ws->value(p.row, 1), CellValue::ofNumber(p.row - 3));
            // Column 8 holds the sales date as a spreadsheet serial, formatted as a date.
            EXPECT_EQ(ws->value(p.row, 8), CellValue::ofNumber(vb::dateSerial(p.salesDate)));
            EXPECT_EQ(ws->numberFormat(p.row, 8), QStringLiteral("yyyy/m/d"));
            // Nothing is written past the sale's row.
            EXPECT_TRUE(ws->value(p.row + 1, 1).isEmpty());
            // On sheet 14, row 1 column m holds the month's count, equal to the newest sale's
            // number; row 2 column 1 holds the title with the year.
            sheet::Worksheet* summary = wb->sheet(14);
            EXPECT_EQ(summary->value(1, m), CellValue::ofNumber(p.row - 3));
            EXPECT_EQ(summary->value(2, 1), CellValue::ofText(QStringLiteral("%1年度売上表").arg(p.salesDate.year())));
        }
        // every month of each year counts exactly its own sales
        for (int year : {2026, 2027}) {
            auto wb = ledger(year);
            // A year that no posting of this case touched has no workbook and is skipped.
            if (!wb) continue;
            for (int m = 1; m <= 12; ++m) {
                // How many postings of the case fall in this year and month; in the last case May
                // gives 2, June 1, and every other month 0.
                const auto n = std::count_if(c.postings.begin(), c.postings.end(), [&](const Posting& p) {
                    return p.salesDate.year() == year && p.salesDate.month() == m;
                });
                EXPECT_EQ(wb->sheet(14)->value(1, m), CellValue::ofNumber(static_cast<double>(n))) << year << "/" << m;
                // The month sheet's last used row is 3 + n, so a month with no sale ends at row 3.
                EXPECT_EQ(wb->sheet(m)->lastRow(), 3 + n) << year << "/" << m;
            }
        }
    }
    // the template is never written
    EXPECT_EQ(fileBytes(sales::templatePath()), templateBefore);
    // msg records every message box; none was shown through all the cases.
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(PostingTest, TheRowHoldsTheDialogAndTheDocument)
{
    // A discount of "1,000" with no rate; it is expected back as 1000 in column 18.
    gNebiki = QStringLiteral("1,000");
    gNebikiRitu = QString();
    auto& main = mainForm();
    // The captions are read before posting, so the row can be compared against what the main form
    // showed.
    const QString nsum = main.lblNGo->Caption();
    const QString tax = main.lblSZei->Caption();
    const QString withTax = main.lblZkomi->Caption();
    const QString billed = main.lblSeikyu->Caption();
    ASSERT_FALSE(billed.isEmpty());
    // The callback runs while the dialog is open: it sets three dates, replaces the name and
    // clicks OK.
    postFromMainForm([](dlgUriage& d) {
        d.DTProfits->setValue(QDate(2026, 3, 20));
        d.DTPin->setValue(QDate(2026, 3, 2));
        d.DTPout->setValue(QDate(2026, 3, 18));
        ui::focus(d.txtKName);
        // Control+A selects the existing text so that typing replaces it.
        ui::key(d.txtKName, Qt::Key_A, Qt::ControlModifier);
        ui::type(d.txtKName, QStringLiteral("山田太郎様"));
        ui::click(d.OKButton);
    });
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    sheet::Worksheet* ws = wb->sheet(3);
    // Turns integer amounts into numeric cells.
    auto number = [](qint64 v) { return CellValue::ofNumber(static_cast<double>(v)); };
    // Row 4 is the first sale of March. Columns 3 to 5 are not set in the callback. Sums: column
    // 13 is 52260 + 37600 = 89860, column 16 is 64400 + 15120 = 79520, and column 17 is their
    // total, 169380.
    const std::vector<std::pair<int, CellValue>> expected = {
        {1, number(1)},
        {2, CellValue::ofText(QStringLiteral("山田太郎様"))},
        {3, CellValue::ofText(QStringLiteral("練馬 330 さ 12-34"))},
        {4, CellValue::ofText(QStringLiteral("ﾌﾟﾘｳｽ"))},
        {5, CellValue::ofText(QStringLiteral("DAA-ZVW30-1234567"))},
        {6, number(static_cast<qint64>(vb::dateSerial(QDate(2026, 3, 2))))},
        {7, number(static_cast<qint64>(vb::dateSerial(QDate(2026, 3, 18))))},
        {8, number(static_cast<qint64>(vb::dateSerial(QDate(2026, 3, 20))))},
        {9, CellValue::empty()},
        {10, CellValue::empty()},
        {11, number(52260)},
        {12, number(37600)},
        {13, number(89860)},
        {14, number(50400 + 6000 + 8000)},
        {15, number(15120)},
        {16, number(79520)},
        {17, number(89860 + 79520)},
        {18, number(1000)},
        {19, number(sales::captionAmount(nsum))},
        {20, number(sales::captionAmount(tax))},
        {21, number(sales::captionAmount(withTax))},
        {22, number(3000)},
        {23, number(10000)},
        {24, number(sales::captionAmount(billed))},
        {25, CellValue::empty()},
    };
    for (const auto& [col, value] : expected) EXPECT_EQ(ws->value(4, col), value) << sheet::cellAddress(4, col).toStdString();
    // The caption total is 169380 minus the 1000 discount, 168380.
    EXPECT_EQ(sales::captionAmount(nsum), 89860 + 79520 - 1000);
    // The three dates carry a date format and column 11 a thousands format.
    for (int col : {6, 7, 8}) EXPECT_EQ(ws->numberFormat(4, col), QStringLiteral("yyyy/m/d"));
    EXPECT_EQ(ws->numberFormat(4, 11), QStringLiteral("#,###"));
    // the month's totals are formulas over the rows, not values written
    EXPECT_TRUE(ws->hasFormula(2, 11));
}

TEST_F(PostingTest, DiscountRateAndTaxTexts)
{
    // Each case sets the rate and discount globals, forces the dialog's tax caption, and gives the
    // expected columns 18, 19, 20 and 25.
    struct Case {
        const char* rate;        // gNebikiRitu
        const char* discount;    // gNebiki, as entered
        const char* taxCaption;  // the consumption tax the dialog shows
        double columnR;
        double columnS;
        double columnT;
        CellValue columnY;
    };
    // The same total as in the previous test, 169380.
    const qint64 total = 89860 + 79520;
    // With a 5 rate, 169380 × 0.05 = 8469 exactly; column 20 is the tax caption read as a number,
    // so "12,345" gives 12345; only a rate writes the text of column 25.
    const Case cases[] = {
        // without a discount the total after discount is the total
        {"", "", "", 0, total, 0, CellValue::empty()},
        {"5", "", "12,345", 8469, total - 8469, 12345, CellValue::ofText(QStringLiteral("値引率は5%"))},
        {"", "500", "1,234,567", 500, total - 500, 1234567, CellValue::empty()},
    };
    // The workbook is not removed between cases, so each post adds the next March row: 4, 5, then
    // 6.
    int row = 4;
    for (const Case& c : cases) {
        // The trace label joins rate and discount, e.g. "5/".
        SCOPED_TRACE(c.rate + std::string("/") + c.discount);
        // The form registry is reset before the globals are changed for the next post.
        vb::FormRegistry::instance().resetForTesting();
        gNebikiRitu = QString::fromUtf8(c.rate);
        gNebiki = QString::fromUtf8(c.discount);
        postFromMainForm([&c](dlgUriage& d) {
            // the dialog shows the main form's tax; here it is given outright
            d.lblSZei->setCaption(QString::fromUtf8(c.taxCaption));
            ui::click(d.OKButton);
        });
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        sheet::Worksheet* ws = wb->sheet(3);
        EXPECT_EQ(ws->value(row, 18), CellValue::ofNumber(c.columnR));
        EXPECT_EQ(ws->value(row, 19), CellValue::ofNumber(c.columnS));
        EXPECT_EQ(ws->value(row, 20), CellValue::ofNumber(c.columnT));
        EXPECT_EQ(ws->value(row, 25), c.columnY);
        ++row;
    }
}

// Commas are dropped and a minus sign is kept; blanks, non-numbers and an eleven-digit figure all
// give 0.
TEST_F(PostingTest, CaptionAmounts)
{
    const std::pair<const char*, qint64> cases[] = {
        {"", 0}, {"  ", 0}, {"0", 0}, {"12,345", 12345}, {"1,234,567", 1234567}, {"-500", -500}, {"abc", 0}, {"99999999999", 0},
    };
    for (const auto& [caption, value] : cases) EXPECT_EQ(sales::captionAmount(QString::fromUtf8(caption)), value) << caption;
}

// --- what cannot be written is reported, and the dialog stays with its inputs

class PostingFailureTest : public SalesTest {
protected:
    // The year's ledger made anew, with one sale of March, and nothing said yet.
    void ledgerWithOneSale()
    {
        // Earlier boxes are cleared so each case counts only its own.
        msg.clear();
        // With the file gone, post makes the ledger anew, so March's count is 1 afterwards.
        QFile::remove(sales::workbookPath(2026));
        post(QDate(2026, 3, 15));
    }
};

TEST_F(PostingFailureTest, AWorkbookOpenInLibreOfficeIsNotWrittenBehindItsBack)
{
    // The first post creates the year's workbook.
    post(QDate(2026, 3, 15));
    const QString path = sales::workbookPath(2026);
    const QByteArray before = fileBytes(path);
    // open in a LibreOffice of this user on this computer
    const QString here = QSysInfo::machineHostName();
    // The lock file names this host, and the process table lists an office-suite process of this
    // user, so the lock counts as in use.
    officelock::write(path, here);
    officelock::ProcessTable table;
    table.addUsersOffice();
    // The lock sits beside the workbook, named ".~lock." plus the file name plus "#".
    EXPECT_EQ(QFileInfo(files::lockFilePath(path)).fileName(), QStringLiteral(".~lock.2026年度売上表.xlsx#"));
    // The report names who opened the ledger, on which computer and since when; the file must stay
    // byte for byte as it was.
    postAndExpectReport(QStringLiteral("LibreOffice で開かれています。\r\n開いている人：佐藤 一郎（コンピューター：") + here +
                        QStringLiteral("）\r\n開いた日時：2026/12/15 10:05"));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(msg.last().style, vb::vbExclamation);

    // closed in LibreOffice: the next OK posts
    msg.clear();
    // With the lock gone, the next post succeeds and March's count becomes 2.
    ASSERT_TRUE(QFile::remove(files::lockFilePath(path)));
    post(QDate(2026, 3, 15));
    auto wb = ledger(2026);
    EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(2));
}

// A lock that names this computer while no LibreOffice of this user runs here was left by one
// that was killed: the clerk is asked whether to remove it, and on はい the sale is posted. The
// lock of another computer may be someone's, or one switched off with the ledger open: who and
// since when, and what taking it over risks; はい takes it over, いいえ leaves it and says so. A
// LibreOffice of this user running here has the ledger open: who and since when.
TEST_F(PostingFailureTest, ALockLeftBehindIsRemovedOnTheClerksWord)
{
    const QString here = QSysInfo::machineHostName();
    // An empty host name would make every variant below meaningless.
    ASSERT_FALSE(here.isEmpty());
    // The same computer written another way: the short name when the host name has a domain,
    // otherwise with ".local" added; it is uppercased below, so the lock must match regardless of
    // domain and case.
    const QString withDomain = here.contains(u'.') ? here.section(u'.', 0, 0) : here + QStringLiteral(".local");
    // The question texts come from the helpers the posting code shares; only the refusal is
    // spelled out in full.
    const auto question = [](const QString& host) {
        return officelock::leftBehindQuestion(QStringLiteral("2026年度売上表.xlsx"), QStringLiteral("売上計上を続けますか？"), host);
    };
    const auto takeOver = [](const QString& host) {
        return officelock::takeOverQuestion(QStringLiteral("2026年度売上表.xlsx"), QStringLiteral("売上計上を続けますか？"), host);
    };
    const auto refusal = [](const QString& host) {
        return QStringLiteral("「2026年度売上表.xlsx」は\r\nLibreOffice で開かれています。\r\n開いている人：佐藤 一郎（コンピューター：") + host +
               QStringLiteral("）\r\n開いた日時：2026/12/15 10:05\r\n売上表を保存して閉じてから、\r\nもう一度OKをクリックしてください。");
    };
    // Each case: the host written in the lock, the processes to fake, the reply queued for the
    // box, the expected last box text and style, and whether the sale is posted.
    const struct {
        const char* name;
        QString host;
        std::function<void(officelock::ProcessTable&)> running;
        int answer;
        QString box;
        int style;
        bool posted;
    } cases[] = {
        {"this computer, はい", here, {}, vb::vbYes, question(here), vb::vbYesNo | vb::vbQuestion, true},
        {"this computer, いいえ", here, {}, vb::vbNo, question(here), vb::vbYesNo | vb::vbQuestion, false},
        {"this computer by another form of its name", withDomain.toUpper(), {}, vb::vbYes, question(withDomain.toUpper()),
         vb::vbYesNo | vb::vbQuestion, true},
        {"the program's own LibreOffice runs", here, [](officelock::ProcessTable& t) { t.addProgramsOffice(); }, vb::vbYes, question(here),
         vb::vbYesNo | vb::vbQuestion, true},
        {"another computer, はい", QStringLiteral("office-pc"), {}, vb::vbYes, takeOver(QStringLiteral("office-pc")),
         vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, true},
        {"another computer, いいえ", QStringLiteral("office-pc"), {}, vb::vbNo, refusal(QStringLiteral("office-pc")), vb::vbOKOnly | vb::vbExclamation,
         false},
        {"a LibreOffice of this user runs here", here, [](officelock::ProcessTable& t) { t.addUsersOffice(); }, vb::vbOK, refusal(here),
         vb::vbOKOnly | vb::vbExclamation, false},
    };
    const QString path = sales::workbookPath(2026);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A ledger made anew with one March sale before each case.
        ledgerWithOneSale();
        const QByteArray before = fileBytes(path);
        officelock::write(path, c.host);
        officelock::ProcessTable table;
        // An empty function fakes no process, so a lock naming this computer counts as left
        // behind.
        if (c.running) c.running(table);
        // Queues the reply to the next box.
        msg.answer(c.answer);
        // another computer's lock kept: then the refusal
        const bool keptAndRefused = c.host == QStringLiteral("office-pc") && c.answer == vb::vbNo;
        if (keptAndRefused) msg.answer(vb::vbOK);
        bool stayed = false;
        // After OK the dialog is still loaded, visible and enabled only if the sale was refused;
        // Cancel then closes it so the helper can return.
        postFromMainForm([&](dlgUriage& d) {
            ui::click(d.OKButton);
            stayed = vb::isLoaded<dlgUriage>() && d.isVisible() && d.isEnabled();
            if (stayed) ui::click(d.CancelButton);
        });
        ASSERT_EQ(msg.boxes().size(), keptAndRefused ? 2u : 1u);
        if (keptAndRefused) {
            EXPECT_EQ(msg.boxes().front().text, takeOver(c.host));
        }
        EXPECT_EQ(msg.last().text, c.box);
        EXPECT_EQ(msg.last().style, c.style);
        EXPECT_EQ(msg.last().title, QStringLiteral("売上計上"));
        EXPECT_EQ(stayed, !c.posted);
        // The lock is left exactly when nothing was posted.
        EXPECT_EQ(QFileInfo::exists(files::lockFilePath(path)), !c.posted);
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        // A count of 2 means the second March sale landed; 1 means the ledger kept only the first.
        EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(c.posted ? 2 : 1));
        if (!c.posted) {
            EXPECT_EQ(fileBytes(path), before);
        }
        // The lock is removed so the next case starts without one.
        QFile::remove(files::lockFilePath(path));
    }
}

// A template file that is not a workbook is reported, and no year's workbook is made from it.
TEST_F(PostingFailureTest, AnUnreadableTemplateIsReported)
{
    QFile::remove(sales::templatePath());
    QFile t(sales::templatePath());
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("not a workbook");
    t.close();
    postAndExpectReport(QStringLiteral("売上は計上されていません"));
    EXPECT_FALSE(QFileInfo::exists(sales::workbookPath(2026)));
}

// With the template missing, posting still succeeds and the template exists again afterwards.
TEST_F(PostingFailureTest, AMissingTemplateIsPutBack)
{
    ASSERT_TRUE(QFile::remove(sales::templatePath()));
    post(QDate(2026, 3, 15));
    EXPECT_TRUE(QFileInfo::exists(sales::templatePath()));
    EXPECT_TRUE(ledger(2026));
}

TEST_F(PostingFailureTest, AnUnwritableWorkbookIsReportedAndKept)
{
    post(QDate(2026, 3, 15));
    const QString path = sales::workbookPath(2026);
    const QByteArray before = fileBytes(path);
    // The workbook must exceed 4096 bytes for the limit below to block saving it.
    ASSERT_GT(before.size(), 4096);
    {
        // No file of more than 4 KB can be written now, whatever rights the test has.
        FileSizeLimit limit(4096);
        postAndExpectReport(QStringLiteral("書き込めませんでした"));
    }
    EXPECT_EQ(fileBytes(path), before);
    // Only the workbook is left in the home folder: no temporary or lock file with .xlsx in its
    // name, hidden ones included.
    const QStringList left = QDir(home.path()).entryList({QStringLiteral("*.xlsx*")}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QFileInfo(path).fileName()});
}

// A disk that is full is said with the step the dialog has: space made, and OK clicked again in
// the dialog that stayed, posts the sale.
TEST_F(PostingFailureTest, AFullDiskIsSaidWithTheDialogsOKAndThatPosts)
{
    // Unavailable skips the test, Done returns at once; otherwise the test goes on with the small
    // disk.
    const SmallDisk disk = runOnSmallDisk(4096);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    ASSERT_TRUE(programFolderOn(disk));
    post(QDate(2026, 3, 15));
    // The first post must succeed while there is still room.
    ASSERT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    const QByteArray before = fileBytes(sales::workbookPath(2026));
    // Once the disk is full, the next save fails.
    ASSERT_TRUE(fillDisk(disk.folder));

    // Queues OK for the full-disk box.
    msg.answer(vb::vbOK);
    bool stayed = false, posted = false;
    QByteArray kept;
    postFromMainForm([&](dlgUriage& d) {
        // Appended text that the dialog must still hold after the failed OK.
        ui::type(d.txtKName, QStringLiteral("追記"));
        ui::click(d.OKButton);
        stayed = vb::isLoaded<dlgUriage>() && d.isVisible() && d.isEnabled() && d.txtKName->Text().endsWith(QStringLiteral("追記"));
        // Read while the dialog is still open, to prove the failed save left the file as it was.
        kept = fileBytes(sales::workbookPath(2026));
        // as the message says: space made, then the button it names clicked again
        EXPECT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
        // Takes from the message's last sentence the caption of the button it names; the visible,
        // enabled button of the dialog with that caption is clicked.
        static const QRegularExpression again(QStringLiteral("もう一度(\\S+)をクリックしてください。$"));
        const auto named = again.match(msg.boxes().empty() ? QString() : msg.last().text);
        vb::CommandButton* button = nullptr;
        for (auto* b : d.findChildren<vb::CommandButton*>())
            if (named.hasMatch() && b->Caption() == named.captured(1) && b->isVisible() && b->isEnabled()) button = b;
        // With no such button a failure is recorded and Cancel is clicked, so the dialog closes
        // and the helper can return.
        if (!button) {
            ADD_FAILURE() << "no button of the dialog named in: " << (msg.boxes().empty() ? std::string() : msg.last().text.toStdString());
            button = d.CancelButton;
        }
        ui::click(button);
        // Posted when the second click closed the dialog.
        posted = !vb::isLoaded<dlgUriage>();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(posted);
    // Only the full-disk box: the second OK raised none.
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("売上表 ") + sales::workbookPath(2026) +
                                   QStringLiteral("に書き込めませんでした。\r\n売上は計上されていません。\r\n"
                                                  "ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度OKをクリックしてください。"));
    EXPECT_EQ(kept, before);
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(2));
    // B5 of the March sheet holds the name with the appended text; row 5 because row 4 is the
    // first sale.
    EXPECT_EQ(wb->sheet(3)->value(5, 2), CellValue::ofText(QStringLiteral("山田 太郎追記")));
}

// A ledger replaces the old one only once it was read back as written: a name no file can carry
// (half of a character) would come back as another, so the old ledger stays and the clerk is told.
TEST_F(PostingFailureTest, ALedgerThatDoesNotReadBackAsWrittenKeepsTheOldOne)
{
    post(QDate(2026, 3, 15));
    const QByteArray before = fileBytes(sales::workbookPath(2026));
    // A lone high surrogate cannot be stored as written, so the text read back at B5 differs.
    gKokyaku[2] = QStringLiteral("山田") + QChar(0xD800);
    vb::FormRegistry::instance().resetForTesting();
    postAndExpectReport(QStringLiteral("売上表 ") + sales::workbookPath(2026) +
                        QStringLiteral("に書き込めませんでした。\r\n売上は計上されていません。\r\n"
                                       "書き込んだブックを読み直して確かめたところ、書いたとおりに読み取れませんでした。\r\n"
                                       "元のファイルはそのまま残っています。\r\n"
                                       "もう一度やり直してください。同じことが起きるなら、ディスクの空きと、"
                                       "保存先のフォルダーに書き込めるかを確かめてください。\r\n"
                                       "詳細：シート「3月」の B5 が書いた値と違います"));
    // Five line breaks, i.e. six lines in the box.
    EXPECT_EQ(msg.last().text.count(u'\n'), 5);
    EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);
    // No temporary workbook is left beside the ledger.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.xlsx*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("2026年度売上表.xlsx")});
}

// The whole box of a ledger the clerk must put right first: the file, the steps, the way on.
QString refusal(const QString& steps)
{
    // Wraps the steps in the fixed opening and closing of the box.
    return QStringLiteral("「2026年度売上表.xlsx」に直すところがあるため、\r\n売上は計上されていません。\r\n") + steps +
           QStringLiteral("\r\n直して保存してから、\r\nもう一度OKをクリックしてください。");
}

// A counter that is no count, or a row the counter does not know of: the sheet and the cell are
// named by their names, with the step that lets the sale post. Nothing is written.
TEST_F(PostingFailureTest, ACounterThatDoesNotMatchItsRowsIsNamedWithAWayOn)
{
    // The March counter is C1 of sheet 件数, with one sale on row 4; text values are quoted, numbers
    // are set off by spaces.
    const auto counterSaid = [](const char* value) {
        return QStringLiteral("シート「件数」の C1（3月の件数）が") + QString::fromUtf8(value) +
               QStringLiteral("で、\r\n0 から 32763 までの件数ではありません。\r\nシート「3月」の売上は 4 行目から 1 行あります。\r\nC1 を 1 にしてください。");
    };
    struct Case {
        const char* name;
        std::function<void(sheet::Workbook&)> spoil;
        QString steps;
    };
    // A text, -1, 32764 (one past the 32763 allowed), and a 小計 label on row 5, the row the next
    // sale would take.
    const Case cases[] = {
        {"a counter that is no whole number", [](sheet::Workbook& wb) { wb.sheet(14)->putText(1, 3, QStringLiteral("三件")); },
         counterSaid("「三件」")},
        {"a negative counter", [](sheet::Workbook& wb) { wb.sheet(14)->putNumber(1, 3, -1); }, counterSaid(" -1 ")},
        {"a counter past the last row", [](sheet::Workbook& wb) { wb.sheet(14)->putNumber(1, 3, 32764); }, counterSaid(" 32764 ")},
        {"a subtotal row at the next posting row", [](sheet::Workbook& wb) { wb.sheet(3)->putText(5, 2, QStringLiteral("小計")); },
         // no sale, and never offered as one
         QStringLiteral("シート「3月」の 5 行目（B5「小計」）は売上ではありませんが、\r\n次の売上が入る行にあります。\r\n"
                        "この行を別のシートに移してください。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledgerWithOneSale();
        {
            auto wb = ledger(2026);
            ASSERT_TRUE(wb);
            c.spoil(*wb);
            ASSERT_TRUE(wb->saveAs(sales::workbookPath(2026)));
        }
        const QByteArray before = fileBytes(sales::workbookPath(2026));
        postAndExpectReport(refusal(c.steps));
        EXPECT_EQ(msg.last().text, refusal(c.steps));
        EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);
    }
}

// The sheets are taken by position: a sheet a person moved, or one missing, is named with where
// it goes, and nothing is written.
TEST_F(PostingFailureTest, ALedgerWithASheetOutOfPlaceIsNotWritten)
{
    // e.g. move(13, 0) puts 件数 first; removeAt(5) drops 6月, leaving 7月 sixth and thirteen sheets.
    const struct {
        const char* name;
        std::function<void(QStringList&)> change;
        const char* steps;
    } cases[] = {
        {"件数 moved to the front", [](QStringList& e) { e.move(13, 0); }, "シート「件数」が 1 番目にあります。\r\n14 番目に移してください。"},
        {"12月 moved to the end", [](QStringList& e) { e.move(11, 13); }, "シート「12月」が 14 番目にあります。\r\n12 番目に移してください。"},
        {"6月 deleted", [](QStringList& e) { e.removeAt(5); },
         "売上表のシートは 14 枚必要ですが、\r\n13 枚しかありません。\r\n6 番目のシートが「7月」で、\r\n6月のシートがありません。\r\n"
         "「5月」の次に 6月のシートを入れてください。"},
        {"a month named sheet at 13", [](QStringList& e) { e.move(11, 12); }, "シート「12月」が 13 番目にあります。\r\n12 番目に移してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ledgerWithOneSale();
        // Applies the change to the saved workbook's sheets.
        salestest::rearrangeSheets(sales::workbookPath(2026), c.change);
        const QByteArray before = fileBytes(sales::workbookPath(2026));
        postAndExpectReport(refusal(QString::fromUtf8(c.steps)));
        EXPECT_EQ(msg.last().text, refusal(QString::fromUtf8(c.steps)));
        EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);
    }
}

// Sheets whose names say nothing of a month are taken by their position, as are months named
// another way: the sale goes to the third sheet and the counter of the fourteenth.
TEST_F(PostingFailureTest, SheetsNamedOtherwiseAreTakenByPosition)
{
    // Only names change, never positions; afterwards March's count must be 2 and row 5 of the
    // third sheet must hold sale number 2.
    const struct {
        const char* name;
        std::function<void(QStringList&)> change;
    } cases[] = {
        {"another template's names", [](QStringList& e) {
             // k = 0 gives 1月分, k = 11 gives 12月分.
             for (int k = 0; k < 12; ++k) salestest::rename(e, k, QStringLiteral("%1月分").arg(k + 1));
             salestest::rename(e, 12, QStringLiteral("集計"));
             salestest::rename(e, 13, QStringLiteral("Sheet14"));
         }},
        {"full-width digits and a year", [](QStringList& e) {
             salestest::rename(e, 2, QStringLiteral("３月"));
             salestest::rename(e, 3, QStringLiteral("2026年4月"));
         }},
        {"numbers alone and spreadsheet names", [](QStringList& e) {
             for (int k = 0; k < 12; ++k) salestest::rename(e, k, QString::number(k + 1));
             salestest::rename(e, 12, QStringLiteral("Sheet13"));
             salestest::rename(e, 13, QStringLiteral("Sheet14"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ledgerWithOneSale();
        salestest::rearrangeSheets(sales::workbookPath(2026), c.change);
        post(QDate(2026, 3, 16));
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(2));
        EXPECT_EQ(wb->sheet(3)->value(5, 1), CellValue::ofNumber(2));
    }
}

// The place a sheet's name gives it.
TEST(SheetOrder, ANamePlacesASheetOnlyWhenItSaysAMonth)
{
    // Month forms with kanji numerals, full-width or padded digits, a space, or a year or era
    // prefix give 1 to 12; 年間集計 gives 13 and 件数 14; every other name gives 0, including 13月, 13, 0
    // and a name with a year but no month.
    const std::pair<const char*, int> cases[] = {
        {"1月", 1},     {"12月", 12},      {"1月分", 1},   {"１２月分", 12}, {"2026年3月", 3}, {"令和8年10月度", 10},
        {"03月", 3},    {"3 月", 3},       {"三月", 3},    {"十一月", 11},   {"十二月分", 12}, {"7", 7},
        {"年間集計", 13}, {"件数", 14},     {"集計", 0},    {"Sheet14", 0},   {"Sheet3", 0},    {"13月", 0},
        {"20月", 0},    {"2026年度", 0},   {"売上3", 0},   {"0", 0},         {"13", 0},        {"", 0},
    };
    for (const auto& [name, place] : cases) EXPECT_EQ(sales::sheetNamePlace(QString::fromUtf8(name)), place) << name;
}

// What is out of place among the sheets, the one that was moved named.
TEST(SheetOrder, TheSheetOutOfPlaceIsNamed)
{
    QStringList inOrder;
    // The standard names of positions 1 to 14.
    for (int p = 1; p <= 14; ++p) inOrder << sales::sheetName(p);
    EXPECT_EQ(inOrder.join(u' '), QStringLiteral("1月 2月 3月 4月 5月 6月 7月 8月 9月 10月 11月 12月 年間集計 件数"));
    // A copy of the standard names with one change applied.
    const auto with = [&](const std::function<void(QStringList&)>& change) {
        QStringList names = inOrder;
        change(names);
        return names;
    };
    QStringList other;  // another template's names
    for (int p = 1; p <= 12; ++p) other << QStringLiteral("%1月分").arg(p);
    other << QStringLiteral("集計") << QStringLiteral("Sheet14");
    // An empty problem means the order is acceptable: extra sheets after the fourteenth,
    // full-width months, another thirteenth name. These texts differ from the box texts in the
    // posting tests only in line breaks.
    const std::pair<QStringList, const char*> cases[] = {
        {inOrder, ""},
        {other, ""},
        {with([](QStringList& n) { n << QStringLiteral("メモ"); }), ""},
        {with([](QStringList& n) { n[2] = QStringLiteral("３月"); }), ""},
        {with([](QStringList& n) { n[12] = QStringLiteral("集計"); }), ""},
        {with([](QStringList& n) { n.move(13, 0); }), "シート「件数」が 1 番目にあります。14 番目に移してください。"},
        {with([](QStringList& n) { n.move(0, 5); }), "シート「1月」が 6 番目にあります。1 番目に移してください。"},
        {with([](QStringList& n) { n.prepend(QStringLiteral("メモ")); }),
         "シート「メモ」が 1 番目にあります。1 番目から 12 番目は月のシートです。「メモ」は 14 番目より後ろに移してください。"},
        {with([](QStringList& n) { n.insert(12, QStringLiteral("メモ")); }),
         "シート「メモ」が 13 番目にあります。1 番目から 12 番目は月のシートです。「メモ」は 14 番目より後ろに移してください。"},
        {with([](QStringList& n) { n.removeAt(5); }),
         "売上表のシートは 14 枚必要ですが、13 枚しかありません。\r\n6 番目のシートが「7月」で、6月のシートがありません。「5月」の次に 6月のシートを入れてください。"},
        {with([](QStringList& n) { n.removeLast(); }),
         "売上表のシートは 14 枚必要ですが、13 枚しかありません。\r\n14 番目（件数）のシートがありません。「年間集計」の次にシートを入れ、その 1 行目に各月の件数を入れてください。"},
        {QStringList(other.mid(0, 11)),
         "売上表のシートは 14 枚必要ですが、11 枚しかありません。\r\n12月のシートがありません。「11月分」の次に 12月のシートを入れてください。"},
        {with([](QStringList& n) { n.move(13, 0); n.removeAt(1); }),
         "売上表のシートは 14 枚必要ですが、13 枚しかありません。\r\nシート「件数」が 1 番目にあります。14 番目に移してください。"},
        {with([](QStringList& n) { n[5] = QStringLiteral("7月分"); }),
         "シート「7月分」は 6 番目にありますが、名前が 7月を指しています（7月のシートは「7月」です）。名前を直すか、14 番目より後ろに移してください。"},
        {with([](QStringList& n) { n[12] = QStringLiteral("12月(2)"); }),
         "シート「12月(2)」は 13 番目にありますが、名前が 12月を指しています（12月のシートは「12月」です）。名前を直すか、14 番目より後ろに移してください。"},
        {with([](QStringList& n) { n << QStringLiteral("3月 (2)"); }), ""},
        {with([](QStringList& n) { n.swapItemsAt(12, 13); }), "シート「年間集計」が 14 番目にあります。13 番目に移してください。"},
        {QStringList{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("PrintMainA")},
         "売上表のシートは 14 枚必要ですが、3 枚しかありません。月の名前のシートもないため、売上表ではないようです。\r\n"
         "売上表でないファイルなら、名前を変えるか別のフォルダーに移してください。次の計上で新しい売上表が作られます。\r\n"
         "売上表なら、足りないシートを入れて 14 枚にしてください（1 番目から 12 番目が各月、14 番目が件数のシートです）。"},
    };
    // The names are joined into the failure message.
    for (const auto& [names, problem] : cases) EXPECT_EQ(sales::sheetOrderProblem(names), QString::fromUtf8(problem)) << names.join(u' ').toStdString();
}

TEST_F(PostingFailureTest, AWorkbookThatIsNoLedgerIsReported)
{
    // a workbook of the year that is something else (the estimate template here)
    ASSERT_TRUE(QFile::copy(programPath(QStringLiteral("temp/newfile.xlsx")), sales::workbookPath(2026)));
    // The copied workbook has seven sheets and no month names.
    const QByteArray before = fileBytes(sales::workbookPath(2026));
    postAndExpectReport(QStringLiteral("7 枚しかありません。月の名前のシートもないため、\r\n売上表ではないようです。\r\n売上表でないファイルなら、\r\n"
                                       "名前を変えるか別のフォルダーに移してください。\r\n次の計上で新しい売上表が作られます。"));
    EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);
}

// A document whose subtotals each fit but whose totals do not (read from elsewhere) is not
// posted: the row would not agree with itself. The dialog stays for Cancel.
TEST_F(PostingTest, ADocumentWhoseTotalsDoNotFitIsNotPosted)
{
    // Case 1: 2147478900 + 2147467336 = 4294946236, past 2147483647 though each part fits. Case 2:
    // the sum 2100000000 fits, but the 10 rate adds 210000000 for 2310000000, which does not.
    const struct {
        const char* name;
        int32_t work;
        int32_t paint;
        const char* taxRate;
        const char* figure;
        const char* total;  // 合計 as the dialog shows it
    } cases[] = {
        {"the sum of the subtotals", 2147478900, 2147467336, "10", "合計金額(A+B)", ""},
        {"the tax-included amount", 2000000000, 100000000, "10", "税込み金額", "2,100,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        msg.clear();
        gWorkSubTotal = c.work;
        gPaintSubTotal = c.paint;
        // The tax rate text for this case.
        gKData[11] = QString::fromUtf8(c.taxRate);
        msg.answer(vb::vbOK);
        bool stayed = false;
        postFromMainForm([&](dlgUriage& d) {
            // The total shows empty when the sum itself does not fit, and shows the sum when only
            // the tax-included amount does not.
            EXPECT_EQ(d.lblGoukei->Caption(), QString::fromUtf8(c.total));
            ui::click(d.OKButton);
            // The dialog must stay open and enabled after OK; Cancel then closes it.
            stayed = vb::isLoaded<dlgUriage>() && d.isEnabled();
            ui::click(d.CancelButton);
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QString::fromUtf8(c.figure) + QStringLiteral("が大きすぎます。\r\n売上は計上できません。"
                                                                                 "見積の明細と値引き、非課税項目、預かり金額を確かめてください。"));
        EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
        // No workbook is created.
        EXPECT_FALSE(QFileInfo::exists(sales::workbookPath(2026)));
    }
}

// --- the dialog's buttons

TEST_F(PostingTest, CancelAndTheCloseBoxPostNothing)
{
    // Marker values; after the three exits below they must be unchanged.
    gUriageYear = 1999;
    gUriageMonth = 7;
    // Three ways out: Cancel, the close box, and Escape in the name box; none of them posts.
    postFromMainForm([](dlgUriage& d) {
        // A date in 2025, so a 2025 workbook would show if Cancel posted.
        d.DTProfits->setValue(QDate(2025, 12, 31));
        ui::click(d.CancelButton);
    });
    postFromMainForm([](dlgUriage& d) {
        d.DTProfits->setValue(QDate(2025, 12, 31));
        ui::closeBox(d);
    });
    postFromMainForm([](dlgUriage& d) { ui::escape(d.txtKName); });
    EXPECT_FALSE(vb::isLoaded<dlgUriage>());
    EXPECT_EQ(gUriageYear, 1999);
    EXPECT_EQ(gUriageMonth, 7);
    EXPECT_FALSE(QFileInfo::exists(sales::workbookPath(2025)));
    EXPECT_FALSE(QFileInfo::exists(sales::workbookPath(2026)));
}

}  // namespace
