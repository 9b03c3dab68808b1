// LibreOffice itself opens a posted sales workbook, started as the sales workbook dialog starts
// it, and reads the sale and the totals worked out from it.
#include "sales_support.h"

#include "core/dlgHajime.h"
#include "platform/files/files.h"
#include "workbook/dlgOpenXls.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QStringList csvLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// The line of a sheet's CSV export that starts with the given cells.
QString lineStarting(const QStringList& lines, const QString& start)
{
    for (const QString& l : lines)
        if (l.startsWith(start)) return l;
    return {};
}

class LibreOfficeSalesTest : public SalesTest {};

TEST_F(LibreOfficeSalesTest, LibreOfficeReadsThePostedRowsAndTheirTotals)
{
    if (QStandardPaths::findExecutable(xlspath::kDefaultProgram).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; the posted workbook is not opened in it";

    post(QDate(2026, 3, 20));
    gNebiki = QStringLiteral("1,000");
    vb::FormRegistry::instance().resetForTesting();
    post(QDate(2026, 3, 25));
    ASSERT_TRUE(ledger(2026));

    // The sales workbook dialog hands the workbook to the spreadsheet program.
    std::vector<std::pair<QString, QStringList>> started;
    xlspath::setProcessStarter([&](const QString& program, const QStringList& args) {
        started.emplace_back(program, args);
        return true;
    });
    auto& start = vb::form<dlgHajime>();
    start.Show();
    ui::click(start.cmdXls);
    auto& d = vb::form<dlgOpenXls>();
    int row = -1;
    for (int i = 0; i < d.File1->ListCount(); ++i)
        if (d.File1->List(i) == QStringLiteral("2026年度売上表.xlsx")) row = i;
    ASSERT_GE(row, 0);
    ui::doubleClickRow(d.File1, row);
    xlspath::setProcessStarter(nullptr);
    ASSERT_EQ(started.size(), 1u);

    // The same program and argument, run headless with a profile of its own (default settings)
    // and told to export every sheet as CSV, the cells as shown. The template goes along: it
    // must not show stale results either.
    QTemporaryDir profile;
    QTemporaryDir out;
    QStringList args = {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                        QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"),
                        QStringLiteral("--outdir"), out.path()};
    args += started[0].second;
    args << sales::templatePath();
    QProcess office;
    office.start(started[0].first, args);
    ASSERT_TRUE(office.waitForFinished(180000)) << "LibreOffice did not finish";
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();

    const QStringList march = csvLines(out.path() + QStringLiteral("/2026年度売上表-3月.csv"));
    ASSERT_FALSE(march.isEmpty()) << QDir(out.path()).entryList().join(u' ').toStdString();
    EXPECT_EQ(march.value(0).section(u',', 0, 0), QStringLiteral("2026年度売上表　3月分"));
    const QString first = lineStarting(march, QStringLiteral("1,山田 太郎,練馬 330 さ 12-34,ﾌﾟﾘｳｽ,DAA-ZVW30-1234567,2026/3/1,2026/3/15,2026/3/20,"));
    EXPECT_FALSE(first.isEmpty()) << march.join(u'\n').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral(",\"52,260\",\"37,600\",\"89,860\",\"64,400\",\"15,120\",\"79,520\",\"169,380\",,\"169,380\",")))
        << first.toStdString();
    const QString second = lineStarting(march, QStringLiteral("2,山田 太郎,"));
    EXPECT_TRUE(second.contains(QStringLiteral(",\"169,380\",\"1,000\",\"168,380\","))) << second.toStdString();
    // the month's totals row: two sales, worked out by LibreOffice
    const QString totals = march.value(1);
    EXPECT_TRUE(totals.startsWith(QStringLiteral("2件,月合計,"))) << totals.toStdString();
    EXPECT_TRUE(totals.contains(QStringLiteral(",\"104,520\",\"75,200\",\"179,720\",\"128,800\",\"30,240\",\"159,040\",\"338,760\",\"1,000\",\"337,760\",")))
        << totals.toStdString();

    const QStringList year = csvLines(out.path() + QStringLiteral("/2026年度売上表-年間集計.csv"));
    const QString marchRow = lineStarting(year, QStringLiteral("3月,"));
    EXPECT_TRUE(marchRow.startsWith(QStringLiteral("3月,2,\"104,520\","))) << marchRow.toStdString();
    const QString yearTotal = lineStarting(year, QStringLiteral("合計,"));
    EXPECT_TRUE(yearTotal.startsWith(QStringLiteral("合計,2,\"104,520\","))) << yearTotal.toStdString();

    // the template as generated: its empty totals and titles, no stale value
    const QStringList empty = csvLines(out.path() + QStringLiteral("/Profits-3月.csv"));
    EXPECT_EQ(empty.value(0).section(u',', 0, 0), QStringLiteral("売上表　3月分"));
    EXPECT_TRUE(empty.value(1).startsWith(QStringLiteral("0件,月合計,"))) << empty.value(1).toStdString();
}

}  // namespace

namespace {

// A workbook the user has saved in LibreOffice takes the next sale after the last one.
TEST_F(LibreOfficeSalesTest, AWorkbookSavedByLibreOfficeTakesTheNextSale)
{
    if (QStandardPaths::findExecutable(xlspath::kDefaultProgram).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; no workbook saved by it";
    post(QDate(2026, 3, 20));
    post(QDate(2026, 3, 21));
    QTemporaryDir profile;
    QTemporaryDir out;
    QProcess office;
    office.start(xlspath::kDefaultProgram,
                 {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"), QStringLiteral("--norestore"),
                  QStringLiteral("--convert-to"), QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral("--outdir"), out.path(),
                  sales::workbookPath(2026)});
    ASSERT_TRUE(office.waitForFinished(180000));
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
    const QString saved = out.path() + QStringLiteral("/2026年度売上表.xlsx");
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(QFile::remove(sales::workbookPath(2026)));
    ASSERT_TRUE(QFile::copy(saved, sales::workbookPath(2026)));

    post(QDate(2026, 3, 22));
    EXPECT_TRUE(msg.boxes().empty());
    auto wb = ledger(2026);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheet(14)->value(1, 3), sheet::CellValue::ofNumber(3));
    EXPECT_EQ(wb->sheet(3)->value(6, 1), sheet::CellValue::ofNumber(3));
    EXPECT_EQ(wb->sheet(3)->value(5, 2), sheet::CellValue::ofText(QStringLiteral("山田 太郎")));
    EXPECT_EQ(wb->sheet(3)->value(6, 8), sheet::CellValue::ofNumber(vb::dateSerial(QDate(2026, 3, 22))));
    EXPECT_TRUE(wb->sheet(3)->hasFormula(2, 11));
}

}  // namespace
