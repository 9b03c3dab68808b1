// Every row a month's counter counts holds a sale, and nothing stands below them: a ledger whose
// rows were deleted, put in or emptied by hand, or whose counter was changed, is refused before
// anything is written, and the steps the refusal gives, carried out on the file as written,
// let the next sale land right after the last one and the year's count come out right.
#include "sales_support.h"
#include "../workbook/workbook_support.h"

#include "platform/print/office.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

using sheet::CellValue;

namespace {

constexpr int kSummary = 14;
constexpr int kYearSheet = 13;

void clearRow(sheet::Worksheet& ws, int row)
{
    for (int col = 1; col <= 30; ++col) ws.clear(row, col);
}

// The rows a message names: "5 行目", "4 行目から 5 行目", several joined by "、".
std::vector<int> rowsNamed(const QString& words)
{
    std::vector<int> rows;
    static const QRegularExpression run(QStringLiteral("(\\d+) ?行目(?:から ?(\\d+) ?行目)?"));
    for (auto it = run.globalMatch(words); it.hasNext();) {
        const auto m = it.next();
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        for (int row = from; row <= to; ++row) rows.push_back(row);
    }
    return rows;
}

// The message as one text, without the breaks the box puts in.
QString unbroken(const QString& text) { return QString(text).remove(QStringLiteral("\r\n")); }

// The steps of a refusal carried out on the ledger exactly as written: the empty rows it names
// deleted, the counter cell it names set to the number it gives. With notASale the rows it
// names as not counted are taken for rows that are no sale, and moved off the sheet as told.
void followSteps(const QString& message, int year, int month, bool notASale = false)
{
    auto wb = sheet::Workbook::open(sales::workbookPath(year));
    ASSERT_TRUE(wb);
    sheet::Worksheet& ws = *wb->sheet(month);
    const QString text = unbroken(message);
    if (notASale) {
        static const QRegularExpression uncounted(QStringLiteral("。([^。]*?) ?が計上済みの売上なら"));
        static const QRegularExpression moveThem(QStringLiteral("売上でない行（小計など）なら、別のシートに移してください。"));
        const auto m = uncounted.match(text);
        ASSERT_TRUE(m.hasMatch() && moveThem.match(text).hasMatch()) << text.toStdString();
        for (int row : rowsNamed(m.captured(1))) clearRow(ws, row);
    } else {
        static const QRegularExpression blankRows(QStringLiteral("の ?([^。]*?) ?は、売上の(?:上に入った|間にある)空の行です。この行を削除"));
        static const QRegularExpression blankRowsNamed(QStringLiteral("空の行（([^）]*)）を削除"));
        std::vector<int> blanks;
        for (const QRegularExpression* re : {&blankRows, &blankRowsNamed})
            if (const auto m = re->match(text); m.hasMatch()) blanks = rowsNamed(m.captured(1));
        // deleted from the bottom up, so that the rows named stay where they were said to be
        std::sort(blanks.rbegin(), blanks.rend());
        for (int row : blanks) EXPECT_TRUE(wbtest::shift(ws, wbtest::Along::Rows, row, -1));
        static const QRegularExpression counter(QStringLiteral("([A-L]1) ?を、? ?(?:売上の行の数の ?)?(\\d+) ?に"));
        const auto m = counter.match(text);
        if (m.hasMatch()) {
            EXPECT_EQ(m.captured(1), sheet::cellAddress(1, month));
            wb->sheet(kSummary)->putNumber(1, month, m.captured(2).toInt());
        }
        ASSERT_TRUE(!blanks.empty() || m.hasMatch()) << "no step in: " << text.toStdString();
    }
    ASSERT_TRUE(wb->saveAs(sales::workbookPath(year)));
}

class LedgerRowsTest : public SalesTest {
protected:
    // Posts on a date through the dialog with the customer's name typed; the refusal is taken
    // and the dialog, which keeps what was typed, cancelled. The refusal's text.
    QString refusedPosting(const QDate& salesDate)
    {
        msg.clear();
        msg.answer(vb::vbOK);
        bool stayed = false;
        postFromMainForm([&](dlgUriage& d) {
            d.DTProfits->setValue(salesDate);
            ui::type(d.txtKName, QStringLiteral("追記"));
            ui::click(d.OKButton);
            stayed = vb::isLoaded<dlgUriage>() && d.isVisible() && d.isEnabled() && d.txtKName->Text().endsWith(QStringLiteral("追記"));
            ui::click(d.CancelButton);
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(msg.boxes().size(), 1u);
        if (msg.boxes().empty()) return {};
        EXPECT_EQ(msg.last().title, QStringLiteral("売上計上"));
        EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbExclamation);
        return msg.last().text;
    }

    static void editLedger(int year, const std::function<void(sheet::Workbook&)>& edit)
    {
        auto wb = ledger(year);
        ASSERT_TRUE(wb);
        edit(*wb);
        ASSERT_TRUE(wb->saveAs(sales::workbookPath(year)));
    }
};

// The whole box of a ledger refused for its rows.
QString refusal(const QString& steps)
{
    return QStringLiteral("「2026年度売上表.xlsx」に直すところがあるため、\r\n売上は計上されていません。\r\n") + steps +
           QStringLiteral("\r\n直して保存してから、\r\nもう一度OKをクリックしてください。");
}

struct RowsCase {
    const char* name;
    std::vector<QDate> posted;  // the sales in the ledger before the edit
    std::function<void(sheet::Workbook&)> edit;
    QDate next;                 // the sale posted into the edited ledger
    const char* steps;          // what the refusal says
    bool notASale;              // the uncounted rows are taken for no sale
    int row;                    // where the next sale lands once the steps are carried out
};

TEST_F(LedgerRowsTest, RowsOutOfStepWithTheCounterAreRefusedAndTheStepsWork)
{
    const QDate march(2026, 3, 15);
    const QDate december(2026, 12, 10);
    const RowsCase cases[] = {
        {"a sale posted twice, the second row deleted", {march, march},
         [](sheet::Workbook& wb) { EXPECT_TRUE(wbtest::shift(*wb.sheet(3), wbtest::Along::Rows, 5, -1)); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 2 件なので、\r\n4 行目から 5 行目が売上のはずです。\r\n"
         "5 行目が空です。\r\nC1 を、売上の行の数の 1 にしてください。",
         false, 5},
        {"two blank rows put in above December's sale", {december},
         [](sheet::Workbook& wb) { EXPECT_TRUE(wbtest::shift(*wb.sheet(12), wbtest::Along::Rows, 4, 2)); }, december,
         "シート「12月」の売上の行が、件数と合いません。\r\nシート「件数」の L1（12月の件数）が 1 件なので、\r\n4 行目が売上のはずです。\r\n"
         "4 行目が空です。6 行目にはデータがありますが、\r\n件数に入っていません。\r\nシート「12月」の 4 行目から 5 行目は、\r\n"
         "売上の上に入った空の行です。\r\nこの行を削除してください。", false, 5},
        {"the counter raised by hand", {march},
         [](sheet::Workbook& wb) { wb.sheet(kSummary)->putNumber(1, 3, 3); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目から 6 行目が空です。\r\nC1 を、売上の行の数の 1 にしてください。", false, 5},
        {"the counter lowered by hand", {march, march, march},
         [](sheet::Workbook& wb) { wb.sheet(kSummary)->putNumber(1, 3, 1); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 1 件なので、\r\n4 行目が売上のはずです。\r\n"
         "5 行目から 6 行目にはデータがありますが、\r\n件数に入っていません。\r\n5 行目から 6 行目が計上済みの売上なら、\r\n"
         "C1 を 3 に直してください。\r\n売上でない行（小計など）なら、\r\n別のシートに移してください。", false, 7},
        {"a blank row put in among the sales", {march, march, march},
         [](sheet::Workbook& wb) { EXPECT_TRUE(wbtest::shift(*wb.sheet(3), wbtest::Along::Rows, 5, 1)); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目が空です。7 行目にはデータがありますが、\r\n件数に入っていません。\r\nシート「3月」の 5 行目は、\r\n"
         "売上の間にある空の行です。\r\nこの行を削除してください。", false, 7},
        {"a sale emptied in place", {march, march, march},
         [](sheet::Workbook& wb) { clearRow(*wb.sheet(3), 5); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目が空です。\r\nシート「3月」の 5 行目は、\r\n売上の間にある空の行です。\r\nこの行を削除して、C1 を 2 にしてください。", false, 6},
        {"a note below the sales", {march, march},
         [](sheet::Workbook& wb) { wb.sheet(3)->putText(20, 2, QStringLiteral("メモ：来月請求")); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 2 件なので、\r\n4 行目から 5 行目が売上のはずです。\r\n"
         "20 行目にはデータがありますが、\r\n件数に入っていません。\r\n20 行目が計上済みの売上なら、\r\n空の行（6 行目から 19 行目）を削除して、\r\n"
         "C1 を 3 に直してください。\r\n売上でない行（小計など）なら、\r\n別のシートに移してください。", true, 6},
        {"a counter that is no count, a blank row among the sales", {march, march},
         [](sheet::Workbook& wb) {
             wb.sheet(kSummary)->putText(1, 3, QStringLiteral("二件"));
             EXPECT_TRUE(wbtest::shift(*wb.sheet(3), wbtest::Along::Rows, 5, 1));
         },
         march, "シート「件数」の C1（3月の件数）が「二件」で、\r\n0 から 32763 までの件数ではありません。\r\nシート「3月」の 5 行目は、\r\n"
         "売上の間にある空の行です。\r\nこの行を削除して、C1 を 2 にしてください。", false, 6},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        QFile::remove(sales::workbookPath(2026));
        for (const QDate& d : c.posted) post(d);
        ASSERT_TRUE(msg.boxes().empty());
        editLedger(2026, c.edit);
        const QByteArray before = fileBytes(sales::workbookPath(2026));

        const QString said = refusedPosting(c.next);
        EXPECT_EQ(said, refusal(QString::fromUtf8(c.steps)));
        EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);  // nothing written

        followSteps(said, 2026, c.next.month(), c.notASale);
        // The sale lands right after the last one, numbered and counted as the sale it is, and
        // so does the one after it.
        const int m = c.next.month();
        for (int row : {c.row, c.row + 1}) {
            msg.clear();
            vb::FormRegistry::instance().resetForTesting();
            post(c.next);
            EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
            auto wb = ledger(2026);
            ASSERT_TRUE(wb);
            sheet::Worksheet* ws = wb->sheet(m);
            EXPECT_EQ(ws->value(row, 1), CellValue::ofNumber(row - 3));
            EXPECT_EQ(ws->value(row, 8), CellValue::ofNumber(vb::dateSerial(c.next)));
            EXPECT_EQ(wb->sheet(kSummary)->value(1, m), CellValue::ofNumber(row - 3));
            std::vector<int> salesRows(static_cast<size_t>(row - 3));
            std::iota(salesRows.begin(), salesRows.end(), 4);
            EXPECT_EQ(ws->rowsWithValues(4, 1, 25), salesRows);
        }
        const int sales = c.row + 1 - 3;
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        // The year's sheet counts the month by its counter: worked out by LibreOffice, it
        // counts the sales the month holds.
        EXPECT_EQ(wb->sheet(kYearSheet)->formula(3 + m, 2), QStringLiteral("N('件数'!%1)").arg(sheet::cellAddress(1, m)));
        if (!office::available()) {
            std::printf("LibreOffice (soffice) is not installed; the year's count is not worked out: %s\n", c.name);
            continue;
        }
        QTemporaryDir out;
        const office::Result made = office::convert({sales::workbookPath(2026)}, QStringLiteral("xlsx"), out.path());
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        auto computed = sheet::Workbook::open(made.outputs.front());
        ASSERT_TRUE(computed);
        EXPECT_EQ(computed->sheet(kYearSheet)->value(3 + m, 2), CellValue::ofNumber(sales));  // the month's row
        EXPECT_EQ(computed->sheet(kYearSheet)->value(16, 2), CellValue::ofNumber(sales));     // 合計
        EXPECT_EQ(computed->sheet(m)->value(2, 1), CellValue::ofNumber(sales));               // the month's own count
    }
}

}  // namespace
