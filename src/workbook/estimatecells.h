#pragma once
// The cell map of the estimate workbook: which variable of the document lives in which cell of
// the data sheets "D" and "P", how it is written and how it is read back. Saving, loading and
// their tests all walk these tables, and every workbook ever stored depends on the addresses.
#include "core/document.h"
#include "platform/sheet/workbook.h"

#include <QString>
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
};

// Fixed cells in the order they are written; when two cells hold the same variable, the later
// one decides on load (row 16 of "P" over row 11).
const std::vector<FixedCell>& fixedCells();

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

struct LineBlock {
    const char* sheet;
    int firstRow;  // line i is in row firstRow + i
    int firstCol;  // field j is in column firstCol + j
    int fields;    // fields written and read
    vb::StrArray2D ModuleVariables::*lines;
    int16_t ModuleVariables::*count;
    bool readsEmptyLastLine;  // loading reads lines 0 to n (else 0 to n - 1)
    std::function<TextForm(int field)> form;
    // The cell of the count (also a fixed cell), the most lines a document holds (what the
    // editors keep), and what the lines are called in a message.
    int countRow;
    int countCol;
    int maxCount;
    const char* what;
};
const LineBlock& workBlock();
const LineBlock& hikazeiBlock();
const LineBlock& paintBlock();
std::vector<const LineBlock*> lineBlocks();

// Whether a block may hold n lines. Saving refuses what loading would refuse: one limit each.
bool countFits(const LineBlock& block, int n);

// A cell of the data sheets.
struct CellRef {
    const char* sheet;
    int row;
    int col;
};

// A total the lines determine. When its cell cannot be read, loading computes it again from the
// lines (and the figures it is built from) by the rules the editors price with, rather than
// keeping a value that was never read.
struct LineTotal {
    CellRef cell;
    const char* name;              // what the user calls it: "作業の工賃計"
    const LineBlock* block;        // the lines it sums
    std::vector<int> fields;       // the fields of those lines it is taken from
    std::vector<CellRef> inputs;   // the other cells it is computed from
    int32_t ModuleVariables::*var;
    // nullopt when the total would be beyond an amount.
    std::function<std::optional<int32_t>(const ModuleVariables&)> compute;
};
const std::vector<LineTotal>& lineTotals();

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

// A count as a whole number from 0 to max, an empty cell being 0; nullopt for anything else.
std::optional<int> readCount(const sheet::Worksheet& ws, int row, int col, int max);

// Conversions on load; nullopt leaves the variable as it was.
std::optional<QString> readText(const sheet::Worksheet& ws, int row, int col, TextForm form);
std::optional<int16_t> readInt16(const sheet::Worksheet& ws, int row, int col);
std::optional<int32_t> readInt32(const sheet::Worksheet& ws, int row, int col);
std::optional<bool> readBoolean(const sheet::Worksheet& ws, int row, int col);

}  // namespace estimatecells
