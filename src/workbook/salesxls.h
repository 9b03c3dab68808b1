#pragma once
// The annual sales workbook: one workbook per year ("<year>年度売上表.xlsx" in the program
// folder, made from temp/Profits.xlsx), one month sheet per month at positions 1 to 12 ("1月"
// to "12月" in the template), one row per sale from row 4, "年間集計" at 13, and the summary
// sheet ("件数") at position 14 whose row 1 counts the sales of each month. Sheets are taken by
// position. The month counters are the only state the program reads back.
#include <QDate>
#include <QString>
#include <cstdint>

// One sale as it is written into the month sheet, columns A to Y.
struct SaleRow {
    QString customer;      // B
    QString registration;  // C
    QString carName;       // D
    QString modelChassis;  // E
    QDate dateIn;          // F
    QDate dateOut;         // G
    QDate salesDate;       // H
    qint64 parts = 0;          // K
    qint64 labour = 0;         // L
    qint64 workSubTotal = 0;   // M
    qint64 paint = 0;          // N: painting labour, bumper and base addition
    qint64 material = 0;       // O
    qint64 paintSubTotal = 0;  // P
    qint64 total = 0;          // Q
    QString discount;          // R, as entered
    qint64 afterDiscount = 0;  // S
    qint64 tax = 0;            // T
    qint64 withTax = 0;        // U
    qint64 nonTaxable = 0;     // V
    QString deposit;           // W, as entered
    qint64 billed = 0;         // X
    QString discountRate;      // Y: "値引率は<rate>%" when not empty
};

namespace sales {

constexpr int kMonthSheets = 12;
constexpr int kYearSheet = 13;  // the template's own, never written
constexpr int kSummarySheet = 14;
constexpr int kFirstSaleRow = 4;
constexpr int kLastColumn = 25;  // Y
// The counter stays a 16-bit number and the row it gives within 32767.
constexpr int kMaxCounter = 32763;

// The name of the sheet at a position (1 to 14) in the template: "1月" to "12月", "年間集計",
// "件数".
QString sheetName(int position);
// The place a sheet's name gives it: the month it says (1 to 12: "3月", "3月分", "３月",
// "2026年3月", "三月", "3"), 13 or 14 for the template's names of those places; 0 for a name
// that says nothing of a place ("集計", "Sheet14").
int sheetNamePlace(const QString& name);
// The sheets are taken by position, whatever their names: a person who moves one in a
// spreadsheet would have sales posted into another month. What shows a sheet out of its place (a
// name that gives another place than its position, fewer than 14 sheets), naming the sheet and
// saying where it goes or what is missing, one sentence a line; "" when nothing does.
QString sheetOrderProblem(const QStringList& names);

// "2026年度売上表.xlsx"
QString workbookName(int year);
// The workbook of a year in the program folder.
QString workbookPath(int year);
QString templatePath();
// The old program's ledger of a year ("2026年度売上表.xls"), which the year's first posting
// carries on in an .xlsx copy.
QString oldWorkbookPath(int year);

// Refused: the workbook holds what the clerk must put right first (sheets out of place, a
// counter that is no count, rows out of step with their counter); why says what and how.
enum class PostStatus { Posted, OpenElsewhere, NotConverted, Refused, Failed };
struct PostResult {
    PostStatus status = PostStatus::Failed;
    QString workbook;       // the year's workbook (OpenElsewhere, NotConverted, Refused: the one concerned)
    QString why;            // what went wrong
    int row = 0;            // the row written
    QString convertedFrom;  // the old program's ledger this posting carried on in the workbook
};

// Appends one sale to the year's workbook (made from the template on the year's first sale, or
// converted from the old program's ledger of the year when there is one) and counts it. Nothing
// is written when the workbook is open in LibreOffice, is no sales workbook, has its sheets out
// of order or its counter does not match its rows, nor when an old ledger cannot be converted;
// the workbook is replaced only by a complete new file.
PostResult postSale(const SaleRow& sale, int year, int month);

// The amount a caption shows in "#,###": separators accepted, empty (zero) or no number gives 0.
qint64 captionAmount(const QString& caption);

}  // namespace sales

// Posts the document as the sales posting dialog shows it, into the year and month of
// gUriageYear and gUriageMonth. On success the dialog is unloaded; a failure is reported and
// the dialog stays open, so nothing is lost. True when the sale was written.
bool PostUriageXls();
