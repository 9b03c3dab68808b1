#pragma once
// The CSV file of work and parts lines: Shift-JIS text (UTF-8 is read too, see decodeCsvBytes),
// CR LF, no heading line, fields split by commas with optional double quotes (no escaping), at
// most 256 fields a line. Fields 0 to 8
// describe the vehicle, 9 is the line type ("作業" or "部品"), 11 the name, 12 the labour index
// ("$" ignored) or the part number, 13 the quantity, 14 the unit price.
//
// Everything here only reads text; it shows nothing and prices nothing, so it can be fed any
// bytes at all.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace worklines {

constexpr int kCsvMaxFields = 256;
// A line file bigger than this is no line file (a full document's lines take a few kilobytes).
constexpr qint64 kCsvMaxBytes = 2 * 1024 * 1024;

// The old tokenizer: each call gives the next field of the line, or a string holding the one
// character with code 0 when the line has no further field. With continueLine false it starts
// at the beginning of the line.
//  - blanks (code 32 only) before a field are skipped, trailing blanks of an unquoted field
//    dropped;
//  - a field starting with a double quote runs to the next double quote (a doubled quote ends
//    it; no closing quote: the rest of the line); what follows it up to the next comma is
//    dropped; blanks inside the quotes stay;
//  - a line with n commas gives n + 1 fields; an empty line one empty field.
class CsvTokenizer {
public:
    QString GetStrItem(const QString& line, bool continueLine);
    static QString endMark() { return QString(QChar(0)); }
    // The same, telling the end apart from a field that holds the character with code 0.
    std::optional<QString> next(const QString& line, bool continueLine);
    // Whether the line ended inside a quoted field (its quote did not close on the line).
    bool openQuote() const { return m_openQuote; }

private:
    qsizetype m_pos = 1;  // 1-based, as the old code counted
    qsizetype m_len = 0;
    bool m_openQuote = false;
};

// The fields of a line; nullopt when it has more than maxFields. openQuote, when given, tells
// whether the line ended inside a quoted field.
std::optional<QStringList> splitCsvLine(const QString& line, int maxFields = kCsvMaxFields, bool* openQuote = nullptr);

// One line of the file that can become a line of the estimate. Its numbers are taken as the
// line holds them, so that what the preview shows is what is priced, saved and printed.
struct CsvRecord {
    int lineNumber = 0;  // 1-based line of the file
    QString type;        // field 9
    QString name;        // field 11
    QString partNumber;  // field 12 of a "部品" line
    QString index;       // field 12 of a "作業" line without "$", to two decimals ("1.50")
    QString quantity;    // field 13, as the number it counts as ("1.5"; "1,000" is "1000")
    QString unitPrice;   // field 14, in whole yen (halves to even, as it is counted)
};

struct CsvProblem {
    int lineNumber = 0;  // the first line of the file left out
    int lines = 1;       // how many lines it stands for (a record broken over lines)
    QString text;        // "n 行目の…"
};

struct CsvContent {
    QStringList vehicle;              // fields 0 to 8 of the last line read
    std::vector<CsvRecord> records;   // lines with a line type (ten fields or more), in order
    std::vector<CsvProblem> problems; // lines left out, and why
    int linesRead = 0;                // lines taken: the records and the vehicle-only lines
    bool blank = true;                // no line holds anything but blanks
    // The first line (1-based) whose bytes are no text of the file's code page; nothing at all
    // is read from such a file. 0 when the whole file was read.
    int undecodableLine = 0;
    bool utf8 = false;                // read as UTF-8 rather than Shift-JIS
};

// Reads the lines of a file. A line with fewer than ten fields only carries vehicle data. Left
// out, and named in the problems, is a line whose quote does not close on it (with the lines it
// runs on to, up to the one where the quote closes: a record is one line), a line with more than
// 256 fields, and a line whose index, quantity or unit price is no number or beyond what a line
// holds (linepricing.h). Nothing of a line left out is taken, its vehicle data neither.
CsvContent parseCsvLines(const QStringList& lines);

// The text of a line file's bytes. Spreadsheets and editors write UTF-8 as often as Shift-JIS:
// a file that starts with UTF-8's byte-order mark, or that is valid UTF-8 and holds three-byte
// sequences (as Japanese text in UTF-8 does), is UTF-8; any other file is Shift-JIS (half-width
// katakana alone can be valid two-byte UTF-8 by chance). Nothing is guessed or substituted: a file that is no text of its code page
// gives the first line that is not.
struct CsvText {
    QString text;
    bool utf8 = false;
    int undecodableLine = 0;  // 1-based; 0 when the whole file was decoded
};
CsvText decodeCsvBytes(const QByteArray& bytes);

// The lines of a file's bytes (decodeCsvBytes; CR LF, CR or LF end a line).
CsvContent parseCsvBytes(const QByteArray& bytes);

}  // namespace worklines
