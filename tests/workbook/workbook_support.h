#pragma once
// Documents for the workbook tests: every variable of the cell map set, the largest sizes the
// editors allow, and a comparison that names every variable that differs.
#include "core/document.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/convert.h"
#include "workbook/estimatecells.h"
#include "workbook/estimatefigures.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>
#include <zip.h>

namespace wbtest {

// Texts that a spreadsheet likes to turn into something else.
inline const QStringList& trickyTexts()
{
    static const QStringList t = {
        QStringLiteral("007"),         QStringLiteral("0123"),          QStringLiteral("0312345678"),
        QStringLiteral("12,000"),      QStringLiteral("1.50"),          QStringLiteral("-5"),
        QStringLiteral("2026/12/01"),  QStringLiteral("12/1"),          QStringLiteral("令和8年12月14日"),
        QStringLiteral(" 前後に空白 "), QStringLiteral("改行\r\nあり"),   QStringLiteral("=SUM(A1)"),
        QStringLiteral("TRUE"),        QStringLiteral("1e5"),           QStringLiteral("_x000D_"),
        QStringLiteral("12000"),       QStringLiteral("0.5"),           QStringLiteral("１２３"),
        QStringLiteral("1,234,567.80"), QStringLiteral("ﾊﾞﾝﾊﾟｰ"),        QStringLiteral("1,00"),
        QStringLiteral("+5"),          QStringLiteral("5%"),            QStringLiteral("12345678901234567"),
        QStringLiteral("\tタブ"),       QStringLiteral("  "),            QStringLiteral("00000"),
        QStringLiteral("-0"),          QStringLiteral(".5"),            QStringLiteral("1."),
    };
    return t;
}

// Every variable of the fixed cells gets a value of its own, a figure within what it takes.
inline void fillFixedCells(ModuleVariables& doc)
{
    using estimatecells::Figure;
    int n = 0;
    for (const auto& cell : estimatecells::fixedCells()) {
        ++n;
        const auto inRange = [&](qint64 value) {
            if (!cell.range || (value >= cell.range->min && value <= cell.range->max)) return value;
            return cell.range->min + n % (cell.range->max - cell.range->min + 1);
        };
        std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, QString*>) {
                    if (cell.form == estimatecells::TextForm::Code5) *v = QStringLiteral("01234");
                    else if (cell.figure == Figure::Amount) *v = QStringLiteral("%1,%2").arg(n).arg(n % 1000, 3, 10, QLatin1Char('0'));
                    else if (cell.figure == Figure::Percent) *v = QString::number(n % 101);
                    else if (cell.figure != Figure::None) *v = QStringLiteral("%1.50").arg(n % 3);
                    else if (n % 3 == 0) *v = trickyTexts()[(n / 3) % trickyTexts().size()];
                    else *v = QStringLiteral("値%1_%2").arg(n).arg(QLatin1String(cell.sheet));
                } else if constexpr (std::is_same_v<V, int16_t*>) {
                    *v = static_cast<int16_t>(inRange(n % 5 == 0 ? -100 - n : 100 + n));
                } else if constexpr (std::is_same_v<V, int32_t*>) {
                    *v = n % 4 == 0 ? -123456 - n : 1000000 + n * 7;
                } else if constexpr (std::is_same_v<V, bool*>) {
                    *v = true;
                } else {
                    v.array->set(v.row, v.col, n % 2 ? trickyTexts()[n % trickyTexts().size()] : QStringLiteral("付加%1").arg(n));
                }
            },
            cell.var(doc));
    }
    // Row 11 and row 16 of "P" hold the same settings.
    for (size_t k = 0; k < doc.gPaintSettings.size(); ++k)
        if (doc.gPaintSettings[k].isEmpty()) doc.gPaintSettings[k] = QStringLiteral("s%1").arg(k);
}

// Line amounts and totals as the editors leave them: what their lines give.
inline void settleTotals(ModuleVariables& doc) { estimatefigures::settleFromLines(doc, nullptr, nullptr); }

inline QString amount(int i) { return i % 5 == 0 ? QString() : QString::number(1000 + i * 37).insert(QString::number(1000 + i * 37).size() - 3, u','); }

// Lines as the editors leave them: lines 0 to n - 1 filled, line n empty, the editor's entered
// flag set when it stored lines (the totals are left; settleTotals makes them the lines').
inline void fillLines(ModuleVariables& doc, int work, int paint, int hikazei)
{
    doc.gPaintEntered = doc.gPaintEntered || paint > 0;
    doc.gHikazeiSet = doc.gHikazeiSet || hikazei > 0;
    doc.gWorkRows = static_cast<int16_t>(work);
    doc.gWorkLines.redim(work, 10);
    for (int i = 0; i < work; ++i) {
        doc.gWorkLines.set(i, 0, QString::number(i + 1));
        doc.gWorkLines.set(i, 1, i % 2 ? QStringLiteral("フロント") : QStringLiteral("リヤ"));
        doc.gWorkLines.set(i, 2, QStringLiteral("部品%1").arg(i + 1));
        doc.gWorkLines.set(i, 3, i % 3 ? QStringLiteral("52119-%1").arg(i, 5, 10, QLatin1Char('0')) : QStringLiteral("0%1").arg(i));
        doc.gWorkLines.set(i, 4, i % 2 ? QStringLiteral("取替") : QStringLiteral("脱着"));
        doc.gWorkLines.set(i, 5, i % 4 ? QStringLiteral("%1.%2").arg(i % 9).arg(i % 100, 2, 10, QLatin1Char('0')) : QString());
        doc.gWorkLines.set(i, 6, amount(i));
        doc.gWorkLines.set(i, 7, amount(i + 1));
        doc.gWorkLines.set(i, 8, QString::number(1 + i % 3));
        doc.gWorkLines.set(i, 9, amount(i + 2));
        doc.gWorkLines.set(i, 10, i % 7 ? QString() : QStringLiteral("1"));
    }
    doc.gPaintRows = static_cast<int16_t>(paint);
    doc.gPaintLines.redim(paint, 9);
    for (int i = 0; i < paint; ++i) {
        doc.gPaintLines.set(i, 0, QString::number(i + 1));
        doc.gPaintLines.set(i, 1, QStringLiteral("ボディ"));
        doc.gPaintLines.set(i, 2, QStringLiteral("ﾄﾞｱ%1").arg(i + 1));
        doc.gPaintLines.set(i, 3, i % 2 ? QStringLiteral("新品") : QStringLiteral("修正"));
        doc.gPaintLines.set(i, 4, i % 3 ? QStringLiteral("1/1") : QStringLiteral("1/2"));
        doc.gPaintLines.set(i, 5, QStringLiteral("%1.50").arg(i % 4));
        doc.gPaintLines.set(i, 6, i % 6 ? QString() : amount(i + 3));
        doc.gPaintLines.set(i, 7, amount(i + 4));
        doc.gPaintLines.set(i, 8, amount(i + 6));
        doc.gPaintLines.set(i, 9, i % 2 ? QStringLiteral("1") : QString());
    }
    doc.gHikazeiRows = static_cast<int16_t>(hikazei);
    doc.gHikazei.redim(hikazei, 2);
    for (int i = 0; i < hikazei; ++i) {
        doc.gHikazei.set(i, 0, QString::number(i + 1));
        doc.gHikazei.set(i, 1, QStringLiteral("自賠責保険料%1").arg(i + 1));
        doc.gHikazei.set(i, 2, amount(i + 8));
    }
}

// Names of the variables (by cell) that differ between two documents, lines included.
inline QStringList differences(ModuleVariables& a, ModuleVariables& b)
{
    QStringList out;
    for (const auto& cell : estimatecells::fixedCells()) {
        const auto va = cell.var(a);
        const auto vb_ = cell.var(b);
        // A whole figure in a plain field comes back as the number it is, without the grouping or
        // leading zero it was typed with ("1,234" as "1234").
        const bool wholeFigure = cell.form == estimatecells::TextForm::Plain &&
                                 (cell.figure == estimatecells::Figure::Amount || cell.figure == estimatecells::Figure::Percent);
        bool same = std::visit(
            [&](auto&& x) -> bool {
                using V = std::decay_t<decltype(x)>;
                const V& y = std::get<V>(vb_);
                if constexpr (std::is_same_v<V, estimatecells::ArrayCell>) return x.array->at(x.row, x.col) == y.array->at(y.row, y.col);
                else if constexpr (std::is_same_v<V, QString*>)
                    return *x == *y || (wholeFigure && vb::parseNumber(*x) && vb::parseNumber(*x) == vb::parseNumber(*y));
                else return *x == *y;
            },
            va);
        if (!same) out << QStringLiteral("%1!%2").arg(QLatin1String(cell.sheet), sheet::cellAddress(cell.row, cell.col));
    }
    for (const auto* blk : estimatecells::lineBlocks()) {
        const vb::StrArray2D& la = a.*(blk->lines);
        const vb::StrArray2D& lb = b.*(blk->lines);
        if (la.ubound1() != lb.ubound1()) {
            out << QStringLiteral("%1 lines: %2 against %3").arg(QLatin1String(blk->sheet)).arg(la.ubound1()).arg(lb.ubound1());
            continue;
        }
        for (int i = 0; i <= la.ubound1(); ++i)
            for (int j = 0; j < blk->fields; ++j)
                if (la.at(i, j) != lb.at(i, j))
                    out << QStringLiteral("%1!%2 (%3 against %4)")
                               .arg(QLatin1String(blk->sheet), sheet::cellAddress(blk->firstRow + i, blk->firstCol + j), la.at(i, j), lb.at(i, j));
    }
    return out;
}

// Puts a value of any kind into a cell; an empty one empties it.
inline bool putValue(sheet::Worksheet& ws, int row, int col, const sheet::CellValue& v)
{
    using T = sheet::CellValue::Type;
    switch (v.type) {
    case T::Text: return ws.putText(row, col, v.text);
    case T::Number: return ws.putNumber(row, col, v.number);
    case T::Boolean: return ws.putBoolean(row, col, v.boolean);
    default: return ws.clear(row, col);
    }
}

// Rows or columns put into or taken out of a sheet, as a spreadsheet program does: every row
// (column) from `at` on moves by `by`; a negative `by` removes those at `at`. False when a cell
// could not be written.
enum class Along { Rows, Columns };
inline bool shift(sheet::Worksheet& ws, Along along, int at, int by)
{
    const bool rows = along == Along::Rows;
    const int last = rows ? ws.lastRow() : 40;
    const int across = rows ? 40 : ws.lastRow();
    bool ok = true;
    const auto move = [&](int from, int to) {
        for (int k = 1; k <= across; ++k) {
            const sheet::CellValue v = from >= 1 && from <= last ? (rows ? ws.value(from, k) : ws.value(k, from)) : sheet::CellValue();
            ok = (rows ? putValue(ws, to, k, v) : putValue(ws, k, to, v)) && ok;
        }
    };
    if (by > 0)
        for (int i = last; i >= at; --i) move(i, i + by);
    else
        for (int i = at; i <= last; ++i) move(i - by, i);
    for (int k = 0; k < std::abs(by); ++k) move(0, by > 0 ? at + k : last - k);
    return ok;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Writes a workbook file from its parts (name, XML).
inline bool writePackage(const QString& path, const std::vector<std::pair<std::string, std::string>>& parts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Replaces one part of a workbook file, compressed as a workbook's parts are.
inline bool replacePart(const QString& path, const QString& part, const QByteArray& data)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    if (!z) return false;
    const zip_int64_t idx = zip_name_locate(z, part.toUtf8().constData(), 0);
    void* copy = std::malloc(static_cast<size_t>(data.size()));
    std::memcpy(copy, data.constData(), static_cast<size_t>(data.size()));
    zip_source_t* src = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(data.size()), 1);
    if (idx < 0 || !src || zip_file_replace(z, static_cast<zip_uint64_t>(idx), src, 0) < 0) {
        if (src) zip_source_free(src);
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

// A formula put into a cell of a sheet part of a workbook file (the cell must be there) as a
// spreadsheet program leaves it: with the result it stored ("" for none, as in a workbook saved
// before it was computed), a text result when textResult.
inline bool putFormulaInPart(const QString& path, const QString& part, int row, int col, const QString& formula,
                             const QString& result = QString(), bool textResult = false)
{
    auto wb = sheet::Workbook::open(path);
    if (!wb) return false;
    QString xml = QString::fromUtf8(wb->partData(part));
    wb.reset();
    const QString ref = sheet::cellAddress(row, col);
    const QRegularExpression cell(QStringLiteral(R"(<c r="%1"([^>]*?)(/>|>.*?</c>))").arg(ref));
    const QRegularExpressionMatch m = cell.match(xml);
    if (!m.hasMatch()) return false;
    QString attributes = m.captured(1);
    attributes.remove(QRegularExpression(QStringLiteral(R"( t="[^"]*")")));
    if (textResult) attributes += QStringLiteral(R"( t="str")");
    QString made = QStringLiteral(R"(<c r="%1"%2><f>%3</f>)").arg(ref, attributes, formula.toHtmlEscaped());
    if (!result.isEmpty()) made += QStringLiteral("<v>%1</v>").arg(result.toHtmlEscaped());
    made += QStringLiteral("</c>");
    xml.replace(m.capturedStart(), m.capturedLength(), made);
    return replacePart(path, part, xml.toUtf8());
}

// putFormulaInPart on an estimate: sheet "D" is the template's first sheet part, "P" its second.
inline bool putFormula(const QString& path, const char* sheetName, int row, int col, const QString& formula,
                       const QString& result = QString(), bool textResult = false)
{
    return putFormulaInPart(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetName[0] == 'D' ? 1 : 2), row, col, formula, result,
                            textResult);
}

}  // namespace wbtest
