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
#include <map>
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

// The steps of a refusal carried out on the ledger exactly as written, as the clerk does them in
// the spreadsheet program: the cells it names given a number (the clerk's own figure, from
// `typed`), the rows it names moved to another sheet (taken off this one), the rows it names
// deleted, the counter cell it names set to the number it gives. `putIn`: the row the clerk put
// in, where the message leaves it to the clerk to tell.
void followSteps(const QString& message, int year, int month, const std::map<QString, double>& typed = {}, int putIn = 0)
{
    const QString text = unbroken(message);
    const QString head = QStringLiteral("売上は計上されていません。");
    const qsizetype from = text.indexOf(head) + head.size();
    const qsizetype to = text.lastIndexOf(QStringLiteral("直して保存してから、"));
    ASSERT_TRUE(from >= head.size() && to > from) << text.toStdString();
    const QStringList sentences = text.mid(from, to - from).split(u'。', Qt::SkipEmptyParts);
    QString step = sentences.last();
    // "この行": the rows the sentence before names
    const QString before = sentences.size() > 1 ? sentences[sentences.size() - 2] : QString();
    const auto rowsOf = [&](const QString& words) { return words == QStringLiteral("この行") ? rowsNamed(before) : rowsNamed(words); };

    std::vector<int> deleted, moved;
    static const QRegularExpression toldApart(QStringLiteral("見出しより上の 1 行目から (\\d+) 行目のうち、入れた (\\d+) 行を削除して"));
    if (const auto m = toldApart.match(step); m.hasMatch()) {
        EXPECT_TRUE(putIn >= 1 && putIn <= m.captured(1).toInt() && m.captured(2) == QStringLiteral("1")) << step.toStdString();
        deleted.push_back(putIn);
        step.remove(m.capturedStart(), m.capturedLength());
    }
    static const QRegularExpression moveAndDelete(QStringLiteral("(この行)を別のシートに移してから、削除して"));
    static const QRegularExpression moveOff(QStringLiteral("(この行|\\d+ 行目[^を]*)を別のシートに移して"));
    static const QRegularExpression remove(QStringLiteral("(この行|\\d+ 行目[^を]*)を削除して"));
    if (const auto m = moveAndDelete.match(step); m.hasMatch()) {
        moved = deleted = rowsOf(m.captured(1));
    } else {
        if (const auto m = moveOff.match(step); m.hasMatch()) moved = rowsOf(m.captured(1));
        if (const auto m = remove.match(step); m.hasMatch()) {
            const std::vector<int> rows = rowsOf(m.captured(1));
            deleted.insert(deleted.end(), rows.begin(), rows.end());
        }
    }
    static const QRegularExpression typeIn(QStringLiteral("([A-Z]+\\d+(?:、[A-Z]+\\d+)*) に数を入れて"));
    static const QRegularExpression typeInRows(QStringLiteral("(\\d+ 行目[^の]*)の、数でないセルに数を入れて"));
    static const QRegularExpression counter(QStringLiteral("([A-L]1) を、? ?(?:売上の行の数の ?)?(\\d+) ?にして"));
    const auto typeMatch = typeIn.match(step);
    const auto typeRowsMatch = typeInRows.match(step);
    const auto counterMatch = counter.match(step);
    ASSERT_TRUE(!deleted.empty() || !moved.empty() || typeMatch.hasMatch() || typeRowsMatch.hasMatch() || counterMatch.hasMatch())
        << "no step in: " << text.toStdString();
    {
        auto wb = sheet::Workbook::open(sales::workbookPath(year));
        ASSERT_TRUE(wb);
        sheet::Worksheet& ws = *wb->sheet(month);
        QStringList cells;  // where the clerk types a number
        if (typeMatch.hasMatch()) cells = typeMatch.captured(1).split(u'、');
        if (typeRowsMatch.hasMatch())
            for (int row : rowsNamed(typeRowsMatch.captured(1)))
                for (int col = 1; col <= 25; ++col)
                    if (ws.value(row, col).type == CellValue::Type::Text && typed.count(sheet::cellAddress(row, col)))
                        cells << sheet::cellAddress(row, col);
        for (const QString& cell : cells) {
            ASSERT_TRUE(typed.count(cell)) << "a number asked for in " << cell.toStdString();
            static const QRegularExpression address(QStringLiteral("([A-Z]+)(\\d+)"));
            const auto a = address.match(cell);
            int col = 0;
            for (const QChar c : a.captured(1)) col = col * 26 + (c.unicode() - 'A' + 1);
            ws.putNumber(a.captured(2).toInt(), col, typed.at(cell));
        }
        for (int row : moved) clearRow(ws, row);
        if (counterMatch.hasMatch()) {
            EXPECT_EQ(counterMatch.captured(1), sheet::cellAddress(1, month));
            wb->sheet(kSummary)->putNumber(1, month, counterMatch.captured(2).toInt());
        }
        ASSERT_TRUE(wb->saveAs(sales::workbookPath(year)));
    }
    // deleted from the bottom up, so that the rows named stay where they were said to be
    std::sort(deleted.rbegin(), deleted.rend());
    for (int row : deleted) salestest::moveRows(sales::workbookPath(year), month, row, -1);
}

// The whole box of a ledger refused for its rows.
QString refusal(const QString& steps)
{
    return QStringLiteral("「2026年度売上表.xlsx」に直すところがあるため、\r\n売上は計上されていません。\r\n") + steps +
           QStringLiteral("\r\n直して保存してから、\r\nもう一度OKをクリックしてください。");
}

constexpr qint64 kParts = 52260;  // of each sale posted

struct RowsCase {
    const char* name;
    std::vector<QDate> posted;  // the sales in the ledger before the edit
    std::function<void(const QString& path)> edit;
    QDate next;                 // the sale posted into the edited ledger
    QString steps;              // what the refusal says; none: the sale is posted without a word
    int row;                    // where the next sale lands once the steps are carried out
    std::vector<int> kept = {};           // rows that are no sale and stay where they are
    std::map<QString, double> typed = {};  // the numbers the clerk types where the steps ask
    int putIn = 0;                          // the row the clerk put in, where the steps ask which
    qint64 parts = 0;                       // the parts of the month's sales in all; 0: kParts each
};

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

    // The ledger of a year changed through the program's own reader and writer.
    static std::function<void(const QString&)> inLedger(const std::function<void(sheet::Workbook&)>& edit)
    {
        return [edit](const QString& path) {
            auto wb = sheet::Workbook::open(path);
            ASSERT_TRUE(wb);
            edit(*wb);
            ASSERT_TRUE(wb->saveAs(path));
        };
    }

    // Two sales posted on `next` land in `row` and the row after it, numbered and counted as the
    // sales they are, and nothing else of the month's rows changes but `kept` stays; worked out
    // by LibreOffice, the month's count and parts and the year's come to the sales the month
    // holds, `parts` yen of parts in all.
    void twoPostingsLandAt(const QDate& next, int row, const std::vector<int>& kept, qint64 parts)
    {
        const int m = next.month();
        for (int at : {row, row + 1}) {
            msg.clear();
            vb::FormRegistry::instance().resetForTesting();
            post(next);
            EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
            auto wb = ledger(2026);
            ASSERT_TRUE(wb);
            sheet::Worksheet* ws = wb->sheet(m);
            EXPECT_EQ(ws->value(at, 1), CellValue::ofNumber(at - 3));
            EXPECT_EQ(ws->value(at, 8), CellValue::ofNumber(vb::dateSerial(next)));
            EXPECT_EQ(wb->sheet(kSummary)->value(1, m), CellValue::ofNumber(at - 3));
            std::vector<int> rows(static_cast<size_t>(at - 3));
            std::iota(rows.begin(), rows.end(), 4);
            rows.insert(rows.end(), kept.begin(), kept.end());
            EXPECT_EQ(ws->rowsWithValues(4, 1, 25), rows);
        }
        const int sales = row + 1 - 3;
        auto wb = ledger(2026);
        ASSERT_TRUE(wb);
        // The year's sheet counts the month by its counter, and takes its amounts from the month's
        // totals: worked out by LibreOffice, it counts the sales the month holds.
        EXPECT_EQ(wb->sheet(kYearSheet)->formula(3 + m, 2), QStringLiteral("N('件数'!%1)").arg(sheet::cellAddress(1, m)));
        if (!office::available()) {
            std::printf("LibreOffice (soffice) is not installed; the year's count is not worked out\n");
            return;
        }
        QTemporaryDir out;
        const office::Result made = office::convert({sales::workbookPath(2026)}, QStringLiteral("xlsx"), out.path());
        ASSERT_TRUE(made.ok) << made.error.toStdString();
        auto computed = sheet::Workbook::open(made.outputs.front());
        ASSERT_TRUE(computed);
        const sheet::Worksheet& year = *computed->sheet(kYearSheet);
        int others = 0;  // the sales of the other months, each of kParts
        for (int month = 1; month <= 12; ++month)
            if (month != m) others += static_cast<int>(wb->sheet(kSummary)->value(1, month).number);
        EXPECT_EQ(year.value(3 + m, 2), CellValue::ofNumber(sales));           // the month's row
        EXPECT_EQ(year.value(16, 2), CellValue::ofNumber(sales + others));     // 合計
        EXPECT_EQ(computed->sheet(m)->value(2, 1), CellValue::ofNumber(sales));  // the month's own count
        EXPECT_EQ(year.value(3 + m, 3), CellValue::ofNumber(static_cast<double>(parts)));  // 部品代
        EXPECT_EQ(year.value(16, 3), CellValue::ofNumber(static_cast<double>(parts + others * kParts)));
        EXPECT_EQ(computed->sheet(m)->value(2, 11), CellValue::ofNumber(static_cast<double>(parts)));
    }

    // The ledger with the sales posted and then edited; the refusal the next posting gets, its
    // steps carried out, and the two postings after them.
    void run(const RowsCase& c)
    {
        SCOPED_TRACE(c.name);
        msg.clear();
        vb::FormRegistry::instance().resetForTesting();
        QFile::remove(sales::workbookPath(2026));
        for (const QDate& d : c.posted) post(d);
        ASSERT_TRUE(msg.boxes().empty());
        c.edit(sales::workbookPath(2026));
        if (!c.steps.isNull()) {
            const QByteArray before = fileBytes(sales::workbookPath(2026));
            const QString said = refusedPosting(c.next);
            EXPECT_EQ(said, refusal(c.steps));
            EXPECT_EQ(fileBytes(sales::workbookPath(2026)), before);  // nothing written
            followSteps(said, 2026, c.next.month(), c.typed, c.putIn);
        }
        const qint64 sales = c.row + 1 - 3;
        twoPostingsLandAt(c.next, c.row, c.kept, c.parts ? c.parts : sales * kParts);
    }
};



TEST_F(LedgerRowsTest, RowsOutOfStepWithTheCounterAreRefusedAndTheStepsWork)
{
    const QDate march(2026, 3, 15);
    const QDate december(2026, 12, 10);
    const RowsCase cases[] = {
        {"a sale posted twice, the second row deleted", {march, march},
         inLedger([](sheet::Workbook& wb) { EXPECT_TRUE(wbtest::shift(*wb.sheet(3), wbtest::Along::Rows, 5, -1)); }), march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 2 件なので、\r\n4 行目から 5 行目が売上のはずです。\r\n"
         "5 行目が空です。\r\nC1 を、売上の行の数の 1 にしてください。",
         5},
        {"two blank rows put in above December's sale", {december},
         [](const QString& path) { salestest::moveRows(path, 12, 4, 2); }, december,
         "シート「12月」の売上の行が、件数と合いません。\r\nシート「件数」の L1（12月の件数）が 1 件なので、\r\n4 行目が売上のはずです。\r\n"
         "4 行目が空です。6 行目にはデータがありますが、\r\n件数に入っていません。\r\nシート「12月」の 4 行目から 5 行目は、\r\n"
         "売上の上に入った空の行です。\r\nこの行を削除してください。", 5},
        {"the counter raised by hand", {march},
         inLedger([](sheet::Workbook& wb) { wb.sheet(kSummary)->putNumber(1, 3, 3); }), march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目から 6 行目が空です。\r\nC1 を、売上の行の数の 1 にしてください。", 5},
        // rows numbered and figured as the program writes a sale are sales, and offered as such
        {"the counter lowered by hand", {march, march, march},
         inLedger([](sheet::Workbook& wb) { wb.sheet(kSummary)->putNumber(1, 3, 1); }), march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 1 件なので、\r\n4 行目が売上のはずです。\r\n"
         "5 行目から 6 行目にはデータがありますが、\r\n件数に入っていません。\r\nC1 を、売上の行の数の 3 にしてください。", 7},
        {"a blank row put in among the sales", {march, march, march},
         [](const QString& path) { salestest::moveRows(path, 3, 5, 1); }, march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目が空です。7 行目にはデータがありますが、\r\n件数に入っていません。\r\nシート「3月」の 5 行目は、\r\n"
         "売上の間にある空の行です。\r\nこの行を削除してください。", 7},
        {"a sale emptied in place", {march, march, march},
         inLedger([](sheet::Workbook& wb) { clearRow(*wb.sheet(3), 5); }), march,
         "シート「3月」の売上の行が、件数と合いません。\r\nシート「件数」の C1（3月の件数）が 3 件なので、\r\n4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目が空です。\r\nシート「3月」の 5 行目は、\r\n売上の間にある空の行です。\r\nこの行を削除して、C1 を 2 にしてください。", 6},
        {"a counter that is no count, a blank row among the sales", {march, march},
         [](const QString& path) {
             inLedger([](sheet::Workbook& wb) { wb.sheet(kSummary)->putText(1, 3, QStringLiteral("二件")); })(path);
             salestest::moveRows(path, 3, 5, 1);
         },
         march, "シート「件数」の C1（3月の件数）が「二件」で、\r\n0 から 32763 までの件数ではありません。\r\nシート「3月」の 5 行目は、\r\n"
         "売上の間にある空の行です。\r\nこの行を削除して、C1 を 2 にしてください。", 6},
    };
    for (const RowsCase& c : cases) run(c);
}


// A row is counted or offered as a sale only when it is one as the program writes it: its number
// in A and its figures. Any other row is named with what it holds, and given the step that fits;
// headings moved down are rows put in above them. A text below the sales that no sum counts and
// no posting reaches stays where it is without a word.
TEST_F(LedgerRowsTest, ARowThatIsNoSaleIsNeverCountedNorOffered)
{
    const QDate december(2026, 12, 10);
    const std::vector<QDate> three = {december, december, december};
    const auto clerksSum = [](int row, int col, const char* formula, double result) {
        return [=](const QString& path) { ASSERT_TRUE(salestest::putFormula(path, 12, row, col, QString::fromUtf8(formula), result)); };
    };
    const auto typedIn = [](int row, int col, const char* text) {
        return inLedger([=](sheet::Workbook& wb) { ASSERT_TRUE(wb.sheet(12)->putText(row, col, QString::fromUtf8(text))); });
    };
    // December's headings moved down a row by a row put in at the top of the sheet, and the
    // counter's rows then.
    const QString headingMoved = QStringLiteral("シート「12月」の見出し（A4「No.」、\r\nB4「顧客名」ほか）が 4 行目にあります。\r\n"
                                                "見出しの上に 1 行入ったようです。\r\n");
    const QString headingDown = QStringLiteral("シート「12月」の売上の行が、件数と合いません。\r\nシート「件数」の L1（12月の件数）が 3 件なので、\r\n"
                                               "4 行目から 6 行目が売上のはずです。\r\n4 行目は売上ではありません。\r\n"
                                               "7 行目にはデータがありますが、\r\n件数に入っていません。\r\n") +
                                headingMoved;
    const RowsCase cases[] = {
        {"the clerk's sum of the parts below the sales", three, clerksSum(8, 11, "SUM(K4:K6)", 3 * kParts), december,
         "シート「12月」の 8 行目（K8「=SUM(K4:K6)」）は\r\n"
         "売上ではありませんが、月合計に数えられます。\r\n"
         "この行を別のシートに移してください。", 7},
        {"a note far below the sales", three, typedIn(40, 1, "月末締め"), december, QString(), 7, {40}},
        {"a note in another column below the sales", three, typedIn(20, 2, "メモ：来月請求"), december, QString(), 7, {20}},
        {"a row put in at the top of the sheet", three, [](const QString& path) { salestest::moveRows(path, 12, 1, 1); }, december,
         headingDown + "1 行目は、見出しの上に入った空の行です。\r\n"
         "この行を削除してください。", 7},
        {"a row put in at the top of the sheet, with the shop's name", three,
         [&](const QString& path) {
             salestest::moveRows(path, 12, 1, 1);
             typedIn(1, 1, "山田自動車")(path);
         },
         december, headingDown + "見出しより上の 1 行目から 3 行目のうち、\r\n"
         "入れた 1 行を削除してください。", 7, {}, {}, 1},
        {"a row put in at the top of a month with no sale yet", {QDate(2026, 3, 15)},
         [](const QString& path) { salestest::moveRows(path, 12, 1, 1); }, december, headingMoved + "1 行目は、見出しの上に入った空の行です。\r\n"
         "この行を削除してください。", 4},
        {"a single space where the next sale goes", three, typedIn(7, 2, " "), december, "シート「12月」の 7 行目（B7「 」（空白））は\r\n"
         "売上ではありませんが、\r\n"
         "次の売上が入る行にあります。\r\n"
         "この行を別のシートに移してください。", 7},
        {"a note put in among the sales", three,
         [&](const QString& path) {
             salestest::moveRows(path, 12, 5, 1);
             typedIn(5, 2, "ここから後半")(path);
         },
         december, "シート「12月」の売上の行が、件数と合いません。\r\n"
         "シート「件数」の L1（12月の件数）が 3 件なので、\r\n"
         "4 行目から 6 行目が売上のはずです。\r\n"
         "5 行目は売上ではありません。\r\n"
         "7 行目にはデータがありますが、\r\n"
         "件数に入っていません。\r\n"
         "シート「12月」の 5 行目（B5「ここから後半」）は\r\n"
         "売上ではありませんが、売上の間にあります。\r\n"
         "この行を別のシートに移してから、\r\n"
         "削除してください。", 7},
        {"a sale's parts made a formula", three, clerksSum(5, 11, "52260-1000", kParts - 1000), december, "シート「12月」の 5 行目は売上の番号（A5 2）がありますが、\r\n"
         "K5「=52260-1000」が式のため、\r\n"
         "売上として数えられません。\r\n"
         "K5 に数を入れてください。", 7, {},
         {{QStringLiteral("K5"), kParts - 1000}}, 0, 5 * kParts - 1000},
        {"every sale's parts and labour typed as texts", three,
         inLedger([](sheet::Workbook& wb) {
             for (int row = 4; row <= 6; ++row) {
                 ASSERT_TRUE(wb.sheet(12)->putText(row, 11, QStringLiteral("52,260円")));
                 ASSERT_TRUE(wb.sheet(12)->putText(row, 12, QStringLiteral("37,600円")));
             }
         }),
         december, "シート「12月」の 4 行目から 6 行目は売上の番号がありますが、\r\n"
         "K4「52,260円」が数でない、\r\n"
         "L4「37,600円」が数でないなどのため、\r\n"
         "売上として数えられません。\r\n"
         "4 行目から 6 行目の、\r\n"
         "数でないセルに数を入れてください。", 7, {},
         {{QStringLiteral("K4"), kParts}, {QStringLiteral("K5"), kParts}, {QStringLiteral("K6"), kParts},
          {QStringLiteral("L4"), 37600}, {QStringLiteral("L5"), 37600}, {QStringLiteral("L6"), 37600}}},
        {"a subtotal row right after the sales", three,
         [&](const QString& path) {
             typedIn(7, 2, "小計")(path);
             clerksSum(7, 11, "SUM(K4:K6)", 3 * kParts)(path);
         },
         december, "シート「12月」の 7 行目（K7「=SUM(K4:K6)」、\r\n"
         "B7「小計」）は売上ではありませんが、\r\n"
         "月合計に数えられます。\r\n"
         "この行を別のシートに移してください。", 7},
        {"a counter that is no count, and the clerk's sum", three,
         [&](const QString& path) {
             clerksSum(8, 11, "SUM(K4:K6)", 3 * kParts)(path);
             inLedger([](sheet::Workbook& wb) { wb.sheet(kSummary)->putText(1, 12, QStringLiteral("三件")); })(path);
         },
         december, "シート「件数」の L1（12月の件数）が「三件」で、\r\n"
         "0 から 32763 までの件数ではありません。\r\n"
         "シート「12月」の 8 行目（K8「=SUM(K4:K6)」）は\r\n"
         "売上ではありませんが、月合計に数えられます。\r\n"
         "この行を別のシートに移して、\r\n"
         "L1 を 3 にしてください。", 7},
    };
    for (const RowsCase& c : cases) run(c);
}

}  // namespace
