// A sales ledger of the old program (<year>年度売上表.xls) is carried on in an .xlsx copy that
// LibreOffice makes once, so the year's sales and counters stay in one workbook.
#include "sales_support.h"
#include "officelock.h"

#include "platform/files/files.h"
#include "platform/print/office.h"
#include "workbook/dlgOpenXls.h"

#include <QSysInfo>
#include <optional>
#include <QDir>
#include <QTemporaryDir>
#include <map>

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

    // The old program's 2026 ledger with two sales of March, as change leaves it; made once for
    // each kind, LibreOffice takes its time.
    void makeOldLedger(const QString& kind = QString(), const std::function<void(const QString& xlsx)>& change = {})
    {
        static std::map<QString, QByteArray> made;
        QByteArray& xls = made[kind];
        if (xls.isEmpty()) {
            QFile::remove(sales::workbookPath(2026));
            QFile::remove(sales::oldWorkbookPath(2026));
            post(QDate(2026, 3, 20));
            post(QDate(2026, 3, 21));
            vb::FormRegistry::instance().resetForTesting();
            processEvents();
            if (change) change(sales::workbookPath(2026));
            xls = asXls(sales::workbookPath(2026));
            ASSERT_FALSE(xls.isEmpty());
            ASSERT_TRUE(QFile::remove(sales::workbookPath(2026)));
        }
        writeOldLedger(xls);
    }

    // What the year's first posting says once it carried the old ledger on.
    static QString carriedOn()
    {
        return QStringLiteral("「2026年度売上表.xls」を .xlsx に変換し、\r\n「2026年度売上表.xlsx」に売上を計上しました。\r\n"
                              "2026 年の売上は、これから「2026年度売上表.xlsx」に入ります。\r\n「2026年度売上表.xls」はそのまま残りますが、\r\n"
                              "今回からの売上は入りません。\r\n売上表を開くときは「2026年度売上表.xlsx」を選んでください。");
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

// The year's first posting carries the old ledger on in an .xlsx and says once which file holds
// the year's sales from then on; the focus goes back to the sales button.
TEST_F(OldLedgerTest, TheYearsFirstPostingGoesOnInACopyOfTheOldLedger)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldLedger();
    const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));

    msg.answer(vb::vbOK);
    post(QDate(2026, 3, 22));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, carriedOn());
    EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbInformation);
    EXPECT_EQ(msg.last().title, QStringLiteral("売上計上"));
    processEvents();
    EXPECT_EQ(ui::focused(), mainForm().cmdUriage);
    msg.clear();
    post(QDate(2026, 3, 23));  // into the copy, not converted again, and not said again
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    EXPECT_EQ(xlspath::carriedOnIn(sales::oldWorkbookPath(2026)), sales::workbookPath(2026));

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
    msg.answer(vb::vbOK);
    post(QDate(2026, 3, 22));
    ASSERT_EQ(msg.boxes().size(), 2u);
    EXPECT_EQ(msg.boxes()[0].text, officelock::leftBehindQuestion(QStringLiteral("2026年度売上表.xls"), QStringLiteral("売上計上を続けますか？")));
    EXPECT_EQ(msg.boxes()[1].text, carriedOn());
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
    // open in a LibreOffice of this user on this computer
    std::optional<officelock::ProcessTable> running;
    const std::string openHere = ("「2026年度売上表.xls」は\r\nLibreOffice で開かれています。\r\n開いている人：佐藤 一郎（コンピューター：" +
                                  QSysInfo::machineHostName().toStdString() +
                                  "）\r\n開いた日時：2026/12/15 10:05\r\n売上表を保存して閉じてから、\r\nもう一度OKをクリックしてください。");
    const Case cases[] = {
        {"open in LibreOffice",
         [&] {
             officelock::write(sales::oldWorkbookPath(2026));
             running.emplace().addUsersOffice();
         },
         openHere.c_str()},
        {"no LibreOffice to convert it", [] { office::setProgram(files::path(QStringLiteral("no/soffice"))); },
         "「2026年度売上表.xls」を .xlsx に変換できませんでした。\r\n元のファイルはそのまま残っています。売上は計上されていません。\r\n"
         "LibreOffice がインストールされていないため、起動できません。"},
        {"no ledger (an estimate)", [] { writeOldLedger(asXls(files::path(QStringLiteral("temp/newfile.xlsx")))); },
         "売上は計上されていません。\r\n売上表のシートは 14 枚必要ですが、7 枚しかありません。月の名前のシートもないため、売上表ではないようです。\r\n"
         "売上表でないファイルなら、名前を変えるか別のフォルダーに移してください。次の計上で新しい売上表が作られます。\r\n"
         "売上表なら、足りないシートを入れて 14 枚にしてください（1 番目から 12 番目が各月、14 番目が件数のシートです）。\r\n"
         "「2026年度売上表.xls」を直して保存してから、もう一度OKをクリックしてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeOldLedger();
        c.spoil();
        const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));
        msg.clear();
        postAndExpectReport(QString::fromUtf8(c.report));
        office::setProgram(QString());
        running.reset();
        QFile::remove(lock);
        EXPECT_EQ(fileBytes(sales::oldWorkbookPath(2026)), old);
        EXPECT_EQ(ledgers(), QStringList{QStringLiteral("2026年度売上表.xls")});
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
    }
}

// An old ledger of another template is taken by position: months named "1月分", a year sheet
// "集計", the counters on "Sheet14". One whose sheets are out of place is refused in one go,
// the sheet named with where it goes, and both files are left as they were.
TEST_F(OldLedgerTest, AnOldLedgerIsTakenByThePositionsOfItsSheets)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldLedger(QStringLiteral("another template"), [](const QString& xlsx) {
        salestest::rearrangeSheets(xlsx, [](QStringList& e) {
            for (int k = 0; k < 12; ++k) salestest::rename(e, k, QStringLiteral("%1月分").arg(k + 1));
            salestest::rename(e, 12, QStringLiteral("集計"));
            salestest::rename(e, 13, QStringLiteral("Sheet14"));
        });
    });
    msg.answer(vb::vbOK);
    post(QDate(2026, 3, 22));
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, carriedOn());
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(3)->name(), QStringLiteral("3月分"));
    EXPECT_EQ(wb->sheet(14)->value(1, 3), CellValue::ofNumber(3));
    EXPECT_EQ(wb->sheet(3)->value(6, 1), CellValue::ofNumber(3));
    wb.reset();

    ASSERT_TRUE(QFile::remove(sales::workbookPath(2026)));
    vb::FormRegistry::instance().resetForTesting();
    makeOldLedger(QStringLiteral("months swapped"), [](const QString& xlsx) {
        salestest::rearrangeSheets(xlsx, [](QStringList& e) {
            for (int k = 0; k < 12; ++k) salestest::rename(e, k, QStringLiteral("%1月分").arg(k + 1));
            e.swapItemsAt(3, 4);
        });
    });
    const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));
    msg.clear();
    postAndExpectReport(QStringLiteral("「2026年度売上表.xls」を .xlsx に変換できませんでした。\r\n元のファイルはそのまま残っています。売上は計上されていません。\r\n"
                                       "シート「4月分」が 5 番目にあります。4 番目に移してください。\r\n"
                                       "「2026年度売上表.xls」を直して保存してから、もう一度OKをクリックしてください。"));
    EXPECT_EQ(fileBytes(sales::oldWorkbookPath(2026)), old);
    EXPECT_EQ(ledgers(), QStringList{QStringLiteral("2026年度売上表.xls")});
}

// A posting that fails after the old ledger was carried on leaves no copy behind: the old ledger
// is named as the one to put right, and the next posting carries it on anew and says so.
TEST_F(OldLedgerTest, APostingThatFailsAfterTheConversionLeavesNoCopy)
{
    if (!office::available()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; no .xls can be made or converted";
    makeOldLedger(QStringLiteral("a row typed in"), [](const QString& xlsx) {
        auto wb = sheet::Workbook::open(xlsx);
        ASSERT_TRUE(wb);
        ASSERT_TRUE(wb->sheet(3)->putText(6, 2, QStringLiteral("手書きの売上")));
        ASSERT_TRUE(wb->saveAs(xlsx));
    });
    const QByteArray old = fileBytes(sales::oldWorkbookPath(2026));
    postAndExpectReport(QStringLiteral("「2026年度売上表.xls」に直すところがあるため、\r\n売上は計上されていません。\r\n"
                                       "シート「3月」の 6 行目（B6「手書きの売上」）は\r\n売上ではありませんが、\r\n"
                                       "次の売上が入る行にあります。\r\nこの行を別のシートに移してください。"));
    EXPECT_EQ(fileBytes(sales::oldWorkbookPath(2026)), old);
    EXPECT_EQ(ledgers(), QStringList{QStringLiteral("2026年度売上表.xls")});
}

}  // namespace
