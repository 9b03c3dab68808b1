// A sales ledger of the old program (<year>年度売上表.xls) is carried on in an .xlsx copy that
// LibreOffice makes once, so the year's sales and counters stay in one workbook.
#include "sales_support.h"
#include "officelock.h"

#include "platform/files/files.h"
#include "platform/print/office.h"

#include <QDir>
#include <QTemporaryDir>

using sheet::CellValue;

namespace {

class OldLedgerTest : public SalesTest {
protected:
    // What LibreOffice makes of a workbook as an .xls, as the old program's files are.
    static QByteArray asXls(const QString& xlsx)
    {
        QTemporaryDir out;
        const office::Result made = office::convert({xlsx}, QStringLiteral("xls"), out.path());
        EXPECT_TRUE(made.ok) << made.error.toStdString();
        return made.ok ? fileBytes(made.outputs.front()) : QByteArray();
    }

    // The old program's 2026 ledger with two sales of March; made once, LibreOffice takes its time.
    void makeOldLedger()
    {
        static QByteArray xls;
        if (xls.isEmpty()) {
            post(QDate(2026, 3, 20));
            post(QDate(2026, 3, 21));
            vb::FormRegistry::instance().resetForTesting();
            processEvents();
            xls = asXls(sales::workbookPath(2026));
            ASSERT_FALSE(xls.isEmpty());
            ASSERT_TRUE(QFile::remove(sales::workbookPath(2026)));
        }
        writeOldLedger(xls);
    }

    static void writeOldLedger(const QByteArray& bytes)
    {
        QFile f(sales::oldWorkbookPath(2026));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QStringList ledgers()
    {
        return QDir(files::programFolder()).entryList({QStringLiteral("*年度売上表*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(OldLedgerTest, TheYearsFirstPostingGoesOnInACopyOfTheOldLedger)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldLedger();
    const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));

    post(QDate(2026, 3, 22));
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    post(QDate(2026, 3, 23));  // into the copy, not converted again
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();

    EXPECT_EQ(fileBytes(sales::oldWorkbookPath(2026)), old);
    EXPECT_EQ(ledgers(), (QStringList{QStringLiteral("2026年度売上表.xls"), QStringLiteral("2026年度売上表.xlsx")}));
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(4));
    for (int sale = 1; sale <= 4; ++sale) {
        SCOPED_TRACE(sale);
        const int row = sale + 3;
        EXPECT_EQ(wb->sheet(3)->value(row, 1), CellValue::ofNumber(sale));
        EXPECT_EQ(wb->sheet(3)->value(row, 2), CellValue::ofText(QStringLiteral("山田 太郎")));
        EXPECT_EQ(wb->sheet(3)->value(row, 8), CellValue::ofNumber(vb::dateSerial(QDate(2026, 3, 19 + sale))));
    }
    EXPECT_TRUE(wb->sheet(3)->value(8, 1).isEmpty());
}

// A lock a killed LibreOffice left on the old ledger is removed on the clerk's word, and the
// ledger is carried on with the sale.
TEST_F(OldLedgerTest, ALockLeftBehindOnTheOldLedgerIsRemovedAndTheSalePosted)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldLedger();
    officelock::write(sales::oldWorkbookPath(2026));
    officelock::ProcessTable noOffice;
    msg.clear();
    msg.answer(vb::vbYes);
    post(QDate(2026, 3, 22));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, officelock::leftBehindQuestion(QStringLiteral("2026年度売上表.xls"), QStringLiteral("売上計上を続けますか？")));
    EXPECT_EQ(ledgers(), (QStringList{QStringLiteral("2026年度売上表.xls"), QStringLiteral("2026年度売上表.xlsx")}));
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(3));
}

// Nothing is posted when the old ledger cannot be carried on; the dialog stays for another try
// and neither file changes.
TEST_F(OldLedgerTest, AnOldLedgerThatCannotBeConvertedPostsNothing)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made";
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* report;
    };
    const QString lock = files::lockFilePath(sales::oldWorkbookPath(2026));
    const Case cases[] = {
        {"open in LibreOffice", [&] { QFile(lock).open(QIODevice::WriteOnly); },
         "「2026年度売上表.xls」は\r\nLibreOffice で開かれています。\r\n誰がいつ開いたかは分かりません。\r\n売上表を保存して閉じてから、\r\n"
         "もう一度OKをクリックしてください。"},
        {"no LibreOffice to convert it", [] { office::setProgram(files::path(QStringLiteral("no/soffice"))); },
         "「2026年度売上表.xls」を .xlsx に変換できませんでした。\r\n元のファイルはそのまま残っています。売上は計上されていません。\r\n"
         "LibreOffice がインストールされていないため、起動できません。"},
        {"no ledger (an estimate)", [] { writeOldLedger(asXls(files::path(QStringLiteral("temp/newfile.xlsx")))); },
         "売上は計上されていません。\r\n売上表のシートが足りません（7 枚、14 枚必要です）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeOldLedger();
        c.spoil();
        const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));
        msg.clear();
        postAndExpectReport(QString::fromUtf8(c.report));
        office::setProgram(QString());
        QFile::remove(lock);
        EXPECT_EQ(fileBytes(sales::oldWorkbookPath(2026)), old);
        EXPECT_EQ(ledgers(), QStringList{QStringLiteral("2026年度売上表.xls")});
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
    }
}

}  // namespace
