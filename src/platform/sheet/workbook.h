#pragma once
// A small engine for .xlsx workbooks: open a file, take sheets by name or 1-based position,
// read and write typed cell values, set a cell's number format, save the whole workbook under a
// path. Every part of the file that is not touched (styles, print setup, other sheets, formulas,
// defined names, themes) is carried over unchanged. Formula cells lose their cached results on
// save and the workbook asks for a full recalculation when it is opened, so a spreadsheet
// program shows values computed from the cells as saved.
//
// Every file is treated as hostile: names are matched by namespace, not by prefix; each index
// taken from the file is checked; the sizes below bound what one file can make us hold.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sheet {

// What a real workbook can hold, and more is refused: the unpacked size of one part and of the
// whole package, the number of parts, the XML elements of one part, and per sheet the rows,
// columns and cells of the format.
constexpr qint64 kMaxPartBytes = 32LL * 1024 * 1024;
constexpr qint64 kMaxPackageBytes = 128LL * 1024 * 1024;
constexpr int kMaxParts = 10000;
constexpr qint64 kMaxElements = 2500000;
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qint64 kMaxCells = 1000000;

struct CellValue {
    // Unknown: the cell holds something whose value the file does not give, a formula without
    // its stored result or a stored value that is malformed; it is not empty.
    enum class Type { Empty, Number, Text, Boolean, Error, Unknown };
    Type type = Type::Empty;
    double number = 0.0;
    QString text;  // Text, and the error code of an Error ("#DIV/0!")
    bool boolean = false;

    static CellValue empty() { return {}; }
    static CellValue ofNumber(double v) { return {Type::Number, v, {}, false}; }
    static CellValue ofText(const QString& t) { return {Type::Text, 0.0, t, false}; }
    static CellValue ofBoolean(bool b) { return {Type::Boolean, 0.0, {}, b}; }
    static CellValue ofError(const QString& code) { return {Type::Error, 0.0, code, false}; }
    static CellValue unknown() { return {Type::Unknown, 0.0, {}, false}; }

    bool isEmpty() const { return type == Type::Empty; }
    bool operator==(const CellValue& o) const = default;
};

class Workbook;

// One sheet of an open workbook; owned by the workbook and valid while it is open.
// Rows and columns count from 1; an address outside the sheet (row 1 to 1048576, column 1 to
// 16384) reads as empty and refuses writes.
class Worksheet {
public:
    ~Worksheet();
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    QString name() const;

    // A formula cell gives the result stored with it; without one its value is unknown.
    CellValue value(int row, int col) const;
    bool hasFormula(int row, int col) const;
    // Without the leading "="; a cell that shares another's formula gets it as seen from here.
    QString formula(int row, int col) const;
    // The number format code of the cell ("General", "0.00", "@", ...).
    QString numberFormat(int row, int col) const;
    // True when the cell's number format shows a date or a time.
    bool isDateFormatted(int row, int col) const;

    // Writing a value replaces whatever the cell held (a formula too) and keeps its style. The
    // cells that shared a replaced formula keep it as formulas of their own.
    bool putText(int row, int col, const QString& text);  // always a text cell
    bool putNumber(int row, int col, double value);
    // putNumber, with the cell shown in format ("0.00", "#,##0"); with keepFormat a cell whose
    // number format is other than "General" keeps it.
    bool putNumber(int row, int col, double value, const QString& format, bool keepFormat = false);
    bool putInt16(int row, int col, int16_t value) { return putNumber(row, col, value); }
    bool putInt32(int row, int col, int32_t value) { return putNumber(row, col, value); }
    bool putBoolean(int row, int col, bool value);
    // A date is a day number; a cell still in the general format gets the format "yyyy/m/d".
    bool putDate(int row, int col, const QDate& date);
    bool clear(int row, int col);

    bool setNumberFormat(int row, int col, const QString& code);
    bool setTextFormat(int row, int col) { return setNumberFormat(row, col, QStringLiteral("@")); }

    // Highest row that holds a cell (0 when the sheet has none).
    int lastRow() const;
    // Every cell the sheet holds (with a value, a formula or only a style), by row and column.
    std::vector<std::pair<int, int>> cells() const;
    // The rows from fromRow down that hold a value or a formula in a column from firstCol to
    // lastCol, ascending; only the rows the sheet has are looked at.
    std::vector<int> rowsWithValues(int fromRow, int firstCol, int lastCol) const;

    // Manual page breaks: the last row of each page but the last, ascending.
    std::vector<int> rowBreaks() const;

    struct Impl;

private:
    friend class Workbook;
    explicit Worksheet(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

class Workbook {
public:
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Reads the whole file into memory; nullptr (and a reason in error) when it is missing or
    // no readable workbook.
    static std::unique_ptr<Workbook> open(const QString& path, QString* error = nullptr);
    // The same from the bytes of a file.
    static std::unique_ptr<Workbook> fromData(const QByteArray& data, QString* error = nullptr);
    // open() for a file that is opened again and again to be filled and saved under another
    // name (a template): what was read and prepared of it is kept for the run, so while the
    // file's bytes stay the same each later call only copies that. Saving the workbook it gives
    // writes what saving open()'s would.
    static std::unique_ptr<Workbook> openTemplate(const QString& path, QString* error = nullptr);

    // Why the last sheet() gave nullptr or the last save failed.
    QString errorString() const;

    QString path() const;
    int sheetCount() const;
    QStringList sheetNames() const;  // in workbook order
    // nullptr when there is no such sheet or it cannot be read (errorString() says why).
    Worksheet* sheet(const QString& name);
    Worksheet* sheet(int position);  // 1-based, hidden sheets counted

    bool isSheetHidden(const QString& name) const;
    // The print area of a sheet as written in the file ("'PrintMain B'!$A$1:$H$479"), or "".
    QString printArea(const QString& sheetName) const;
    bool removePrintArea(const QString& sheetName);

    // Leaves one sheet to be printed: every other sheet hidden and without its print area (a
    // spreadsheet program prints a hidden sheet that has one). For a copy that is only printed.
    bool keepOnlySheetForPrinting(const QString& sheetName);
    bool setSheetHidden(const QString& name, bool hidden);

    // Writes the whole workbook under path: a temporary file in the target folder
    // (files::writeFileAtomic's ".~mivorex.<name>.XXXXXX"), renamed over the target only when
    // every write and the flush to disk succeeded and the file, read back from the disk with this
    // reader, holds what was meant (every part as written, each XML part written here
    // well-formed with one declaration at most, the sheets in their order, every cell written
    // with its value); a failure removes it, leaves any existing file as it was, and says why
    // and that. The workbook stays open and can be saved again.
    bool saveAs(const QString& path, QString* error = nullptr);
    // Writes the bytes of a whole workbook as another program made them under path, the same way
    // and with the same check as saveAs; false (and why) when they are no workbook or the check
    // or the write failed.
    static bool saveDataAs(const QByteArray& data, const QString& path, QString* error = nullptr);
    // Whether the last saveAs failed because the file it wrote did not read back as meant. Its
    // error then says so, that the old file stayed or none was made, what to do (the same save
    // once more, then the disk's free space and the folder) and, behind the lead of a
    // library's words (詳細：), the part or cell where it differed.
    bool notAsWritten() const;
    // The bytes saveAs would write; empty (and a reason) on failure.
    QByteArray toData(QString* error = nullptr);

    // Raw bytes of a part of the package as it would be saved now ("xl/workbook.xml"); empty
    // when there is no such part. For checks of the file's structure.
    QByteArray partData(const QString& partName);
    QStringList partNames() const;

    struct Impl;

private:
    Workbook();
    std::unique_ptr<Impl> d;
};

// The formula of a cell moved dr rows and dc columns, as a spreadsheet copies it: relative
// references move, absolute ones stay, one moved off the sheet becomes #REF!.
QString shiftFormula(const QString& formula, int dr, int dc);

// "A1" style address of a cell.
QString cellAddress(int row, int col);
QString columnName(int col);

}  // namespace sheet
