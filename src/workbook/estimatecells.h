#pragma once
// The cell map of the estimate workbook: which variable of the document lives in which cell of
// the data sheets "D" and "P", how it is written and how it is read back. Saving, loading and
// their tests all walk these tables, and every workbook ever stored depends on the addresses.
#include "core/document.h"
#include "platform/sheet/workbook.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace estimatecells {

// Text forms re-applied when a String variable is read back.
enum class TextForm {
    Plain,   // as text; a number gives its plain decimal text, a date-formatted one its date text
    Index,   // "0.00"
    Amount,  // "#,###" (0 gives "")
    Code5,   // "00000"
};

// The figure a field holds. Loading takes it to the precision and within the range the program
// shows and counts it with; a cell that gives no such figure cannot be read. An empty cell holds
// no figure and reads as empty text.
enum class Figure {
    None,     // text
    Amount,   // whole yen within a 32-bit amount: a fraction to whole yen, halves to even
    Index,    // a number to two decimals ("0.00"), within an amount
    Decimal,  // a number (a quantity, a coefficient), within an amount
    Percent,  // a whole percent from 0 to 100: a fraction to whole, halves to even
};

// The values a whole-number variable takes.
struct Range {
    qint64 min;
    qint64 max;
};

// One cell of a fixed-size string array (gFuka).
struct ArrayCell {
    vb::StrArray2D* array;
    int row;
    int col;
};
using VarRef = std::variant<QString*, int16_t*, int32_t*, bool*, ArrayCell>;

struct FixedCell {
    const char* sheet;  // "D" or "P"
    int row;
    int col;
    TextForm form = TextForm::Plain;
    bool textFormat = false;  // set to text format "@" before it is written
    std::function<VarRef(ModuleVariables&)> var;
    QString what;                  // what the user calls it: "レーバーレート"
    Figure figure = Figure::None;  // the figure a text variable holds
    std::optional<Range> range;    // the values a whole-number variable takes
};

// Fixed cells in the order they are written; when two cells hold the same variable, the later
// one decides on load (row 16 of "P" over row 11).
const std::vector<FixedCell>& fixedCells();
// The fixed cell at a place of a data sheet, or nullptr.
const FixedCell* fixedCellAt(const char* sheet, int row, int col);
// A document kept only to tell the variables of the fixed cells apart: what FixedCell::var gives
// in it says which variable a cell holds and of what kind, never a value.
ModuleVariables& variableKinds();

struct ConstantCell {
    const char* sheet;
    int row;
    int col;
    const char* text;
};
// Labels written into "P" and never read.
const std::vector<ConstantCell>& constantCells();

// Consumption tax: "D" F2, written from the main form's label, never read.
constexpr int kTaxRow = 2;
constexpr int kTaxCol = 6;

// A field of a line: its text form, the figure it holds and what the user calls it.
struct LineField {
    TextForm form;
    Figure figure;
    const char* name;  // "工賃"
};

struct LineBlock {
    const char* sheet;
    int firstRow;  // line i is in row firstRow + i
    int firstCol;  // field j is in column firstCol + j
    int fields;    // fields written and read
    vb::StrArray2D ModuleVariables::*lines;
    int16_t ModuleVariables::*count;
    bool readsEmptyLastLine;  // loading reads lines 0 to n (else 0 to n - 1)
    std::vector<LineField> fieldList;
    // The cell of the count (also a fixed cell), the most lines a document holds (what the
    // editors keep), and what the lines are called in a message.
    int countRow;
    int countCol;
    int maxCount;
    const char* what;       // "作業明細"
    const char* lineWhat;   // "作業": line 2's labour is "作業 2 行目の工賃"
    // The rows from here down, in the block's columns, hold its lines and nothing else but
    // fixed cells.
    int bandFirstRow;

    TextForm form(int field) const { return fieldList[static_cast<size_t>(field)].form; }
    Figure figure(int field) const { return fieldList[static_cast<size_t>(field)].figure; }
    // What the user calls a field of line i (0-based).
    QString fieldName(int line, int field) const;
};
const LineBlock& workBlock();
const LineBlock& hikazeiBlock();
const LineBlock& paintBlock();
std::vector<const LineBlock*> lineBlocks();

// Whether the cell is one of the fixed cells, the labels or the consumption tax: written by
// saving, whatever the lines.
bool isFixedCell(const char* sheet, int row, int col);

// Whether a block may hold n lines. Saving refuses what loading would refuse: one limit each.
bool countFits(const LineBlock& block, int n);


// A cell of the data sheets.
struct CellRef {
    const char* sheet;
    int row;
    int col;
};


// A plain decimal number (digit grouping and decimals allowed, no leading zeros, at most 15
// digits) and the number format that shows it exactly as typed ("General", "0.00", "#,##0").
struct PlainNumber {
    double value;
    QString format;
};
std::optional<PlainNumber> plainNumber(const QString& text);

// The number a String variable is stored as in a field of this form, with its format; nullopt
// when it is stored as text (see putString).
std::optional<PlainNumber> storedNumber(const QString& text, TextForm form);

// Writes one String variable into a cell. A text is stored as a number, as a spreadsheet takes
// typed input, only when reading the number back into a field of this form gives what reading
// the text would give ("12,000" is a number in an amount field, but text in a plain one, which
// reads a number back as its plain decimal text); anything else is stored as text, so no text
// turns into a date or loses a character. A number in a plain field always gets its own number
// format, so no format of the template (a date) changes how it reads back; in a field with a
// text form the template's format is kept, the form deciding how it reads back.
bool putString(sheet::Worksheet& ws, int row, int col, const QString& text, TextForm form = TextForm::Plain);

// Conversions on load of a cell's value (a number shown in a date format is dateFormatted);
// nullopt leaves the variable as it was.
std::optional<QString> readText(const sheet::CellValue& v, bool dateFormatted, TextForm form);
// A text field that holds a figure: empty, or the figure in the field's text form; nullopt when
// the value gives no such figure. Figure::None reads as readText does.
std::optional<QString> readFigure(const sheet::CellValue& v, bool dateFormatted, TextForm form, Figure figure);
// An emptied cell, or one holding an empty text.
bool emptyValue(const sheet::CellValue& v);
// Whether readFigure gives something, without making the text.
bool readable(const sheet::CellValue& v, TextForm form, Figure figure);
// A whole number within the range: a fraction to whole, halves to even, an empty cell 0;
// nullopt for anything else (a Boolean too).
std::optional<qint64> readWhole(const sheet::CellValue& v, Range range);
// A count as a whole number from 0 to max, an empty cell being 0; nullopt for anything else.
std::optional<int> readCount(const sheet::CellValue& v, int max);
std::optional<int16_t> readInt16(const sheet::CellValue& v);
std::optional<bool> readBoolean(const sheet::CellValue& v);

// The same for a cell of a worksheet.
std::optional<int> readCount(const sheet::Worksheet& ws, int row, int col, int max);

// Whether a text of the document reads back as the figure (saving writes nothing loading refuses).
bool isFigure(const QString& text, Figure figure);

// What a cell takes, in the user's words: "0 から 32767 までの整数", "金額", "数".
QString takesOf(const FixedCell& cell);
QString takesOf(Figure figure);

}  // namespace estimatecells
