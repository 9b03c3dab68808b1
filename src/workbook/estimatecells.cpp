#include "workbook/estimatecells.h"

#include "core/dlgHikazei.h"
#include "core/lineeditor.h"
#include "core/rounding.h"
#include "painting/paintpricing.h"
#include "worklines/linepricing.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include "platform/vb/dates.h"

#include <charconv>
#include <cmath>

namespace estimatecells {

namespace {

using MV = ModuleVariables;

FixedCell text(const char* sheet, int row, int col, QString MV::*m, TextForm form = TextForm::Plain)
{
    return {sheet, row, col, form, false, [m](MV& v) -> VarRef { return &(v.*m); }};
}
FixedCell int16(const char* sheet, int row, int col, int16_t MV::*m)
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }};
}
FixedCell int32(const char* sheet, int row, int col, int32_t MV::*m)
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }};
}
FixedCell boolean(const char* sheet, int row, int col, bool MV::*m)
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }};
}
template <size_t N>
void textRow(std::vector<FixedCell>& out, const char* sheet, int row, std::array<QString, N> MV::*m)
{
    for (size_t k = 0; k < N; ++k)
        out.push_back({sheet, row, static_cast<int>(k) + 1, TextForm::Plain, false, [m, k](MV& v) -> VarRef { return &(v.*m)[k]; }});
}

std::vector<FixedCell> buildFixedCells()
{
    std::vector<FixedCell> c;
    // "D" row 1
    c.push_back(text("D", 1, 1, &MV::gDenpyoNo));
    c.push_back(text("D", 1, 2, &MV::gKSyo));
    c.push_back(text("D", 1, 3, &MV::gHdai));
    c.push_back(text("D", 1, 4, &MV::gBun1));
    c.push_back(text("D", 1, 5, &MV::gBun2));
    c.push_back(text("D", 1, 6, &MV::gKBun));
    c.push_back(text("D", 1, 7, &MV::gNebikiRitu));
    c.push_back(text("D", 1, 8, &MV::gNebiki));
    c.push_back(text("D", 1, 9, &MV::gAzukari));
    c.push_back(text("D", 1, 10, &MV::gDenpyoSerial));
    c.push_back(text("D", 1, 11, &MV::gDenpyoDay));
    c.push_back(boolean("D", 1, 12, &MV::gDayForKokyaku));
    c.push_back(text("D", 1, 14, &MV::gDenpyoDate));
    c.push_back(int16("D", 1, 15, &MV::gRato));
    c.push_back(int16("D", 1, 16, &MV::gPaintRato));
    c.push_back(text("D", 1, 17, &MV::gMemo));
    c.push_back(int16("D", 1, 18, &MV::gPrintPages));
    c.push_back(text("D", 1, 19, &MV::gSyasyu));
    // "D" row 2 (F2, the consumption tax, is written apart; G2 is never written)
    c.push_back(int16("D", 2, 1, &MV::gWorkRows));
    c.push_back(int32("D", 2, 2, &MV::gKoutinSum));
    c.push_back(int32("D", 2, 3, &MV::gBuhinSum));
    c.push_back(int32("D", 2, 4, &MV::gWorkSubTotal));
    c.push_back(boolean("D", 2, 5, &MV::gBookFlag));
    c.push_back(int16("D", 2, 8, &MV::gSagyoKubun));
    c.push_back(int16("D", 2, 9, &MV::gSyaryoA));
    c.push_back(int16("D", 2, 10, &MV::gSyaryoB));
    c.push_back(int16("D", 2, 11, &MV::gColorKubun));
    c.push_back(text("D", 2, 12, &MV::gMakerDB));
    c.push_back(text("D", 2, 13, &MV::gMakerName));
    c.push_back(text("D", 2, 14, &MV::gCarTable));
    c.push_back(text("D", 2, 15, &MV::gCarTypeName));
    c.push_back(int16("D", 2, 16, &MV::gRoundPos));
    c.push_back(int16("D", 2, 17, &MV::gRoundMode));
    // rows 3 to 5: company profile, customer, vehicle
    textRow(c, "D", 3, &MV::gKData);
    for (auto& cell : c)
        if (cell.row == 3 && cell.col == 11) cell.textFormat = true;  // the bank account number keeps its digits
    textRow(c, "D", 4, &MV::gKokyaku);
    textRow(c, "D", 5, &MV::gHeader);
    for (auto& cell : c)
        if (cell.row == 5 && cell.col == 10 && std::string(cell.sheet) == "D") cell.form = TextForm::Code5;
    // row 8: the non-taxable count, flag and total
    c.push_back(int16("D", 8, 12, &MV::gHikazeiRows));
    c.push_back(boolean("D", 8, 13, &MV::gHikazeiSet));
    c.push_back(int32("D", 8, 14, &MV::gHikazeiSum));

    // "P"
    c.push_back(boolean("P", 1, 2, &MV::gBumpaSet));
    c.push_back(int32("P", 1, 3, &MV::gBumpaSum));
    textRow(c, "P", 2, &MV::gBumpaParams);
    c.push_back(boolean("P", 3, 2, &MV::gFukaSet));
    c.push_back(int32("P", 3, 3, &MV::gFukaSum));
    for (int r = 0; r <= 5; ++r)
        for (int k = 0; k <= 4; ++k)
            c.push_back({"P", 4 + r, k + 1, TextForm::Plain, false, [r, k](MV& v) -> VarRef { return ArrayCell{&v.gFuka, r, k}; }});
    c.push_back(int32("P", 10, 2, &MV::gKasanSum));
    c.push_back(text("P", 10, 5, &MV::gKoukinoKiso));
    c.push_back(text("P", 10, 7, &MV::gKoukinoZairyo));
    textRow(c, "P", 11, &MV::gPaintSettings);
    c.push_back(int16("P", 12, 2, &MV::gPaintRows));
    c.push_back(int32("P", 12, 3, &MV::gPaintKoutinSum));
    c.push_back(int32("P", 12, 4, &MV::gPaintZairyoSum));
    c.push_back(int32("P", 12, 5, &MV::gPaintSubTotal));
    c.push_back(text("P", 12, 6, &MV::gZairyoKeisu));
    c.push_back(boolean("P", 12, 7, &MV::gPaintEntered));
    c.push_back(text("P", 12, 8, &MV::gRoofKind));
    textRow(c, "P", 16, &MV::gPaintSettings);
    return c;
}

}  // namespace

const std::vector<FixedCell>& fixedCells()
{
    static const std::vector<FixedCell> cells = buildFixedCells();
    return cells;
}

const std::vector<ConstantCell>& constantCells()
{
    static const std::vector<ConstantCell> cells = {
        {"P", 1, 1, "バンパ"},          {"P", 3, 1, "付加指数"},         {"P", 10, 1, "基礎加算指数"},
        {"P", 10, 4, "高機能基本指数"}, {"P", 10, 6, "高機能材料指数"}, {"P", 12, 1, "塗装作業内容"},
    };
    return cells;
}

const LineBlock& workBlock()
{
    static const LineBlock b{"D", 6, 1, 11, &MV::gWorkLines, &MV::gWorkRows, true, [](int f) {
                                 if (f == 5) return TextForm::Index;
                                 if (f == 6 || f == 7 || f == 9) return TextForm::Amount;
                                 return TextForm::Plain;
                             }, 2, 1, worklines::kMaxWorkLines, "作業明細"};
    return b;
}

const LineBlock& hikazeiBlock()
{
    static const LineBlock b{"D", 10, 12, 3, &MV::gHikazei, &MV::gHikazeiRows, false,
                             [](int f) { return f == 2 ? TextForm::Amount : TextForm::Plain; }, 8, 12, dlgHikazei::kMaxRows, "非課税明細"};
    return b;
}

const LineBlock& paintBlock()
{
    // Field 9 marks a material typed in by hand, which the painting editor keeps as it stands.
    static const LineBlock b{"P", 18, 1, 10, &MV::gPaintLines, &MV::gPaintRows, false, [](int f) {
                                 if (f == 5) return TextForm::Index;
                                 if (f >= 6 && f <= 8) return TextForm::Amount;
                                 return TextForm::Plain;
                             }, 12, 2, painting::kMaxPaintLines, "塗装明細"};
    return b;
}

std::vector<const LineBlock*> lineBlocks() { return {&workBlock(), &hikazeiBlock(), &paintBlock()}; }

bool countFits(const LineBlock& block, int n) { return n >= 0 && n <= block.maxCount; }

namespace {

// The sum of the fields over the block's lines, each cell read as the editors' grids read it.
qint64 fieldSum(const MV& doc, const LineBlock& block, std::initializer_list<int> fields)
{
    const vb::StrArray2D& lines = doc.*(block.lines);
    const int n = std::min<int>(doc.*(block.count), lines.ubound1() + 1);
    qint64 sum = 0;
    for (int i = 0; i < n; ++i)
        for (int f : fields)
            if (const auto a = LineGrid::cellAmount(lines.at(i, f))) sum += *a;
    return sum;
}

std::optional<int32_t> asAmount(qint64 v)
{
    if (!painting::fitsAmount(v)) return std::nullopt;
    return static_cast<int32_t>(v);
}

// The work editor's sums: labour, parts, and both together, each within an amount.
std::optional<int32_t> workSum(const MV& doc, std::initializer_list<int> fields)
{
    const qint64 labour = fieldSum(doc, workBlock(), {6});
    const qint64 parts = fieldSum(doc, workBlock(), {9});
    if (!painting::fitsAmount(labour) || !painting::fitsAmount(parts) || !painting::fitsAmount(labour + parts)) return std::nullopt;
    return asAmount(fieldSum(doc, workBlock(), fields));
}

// The painting editor's material and subtotal from the lines' labour and the document's
// additions, bumper, coefficient and rounding rule.
std::optional<painting::PaintTotals> paintFigures(const MV& doc)
{
    return painting::paintTotals(fieldSum(doc, paintBlock(), {7}), doc.gKasanSum, doc.gBumpaSum, doc.gZairyoKeisu,
                                 doc.gRoundPos, doc.gRoundMode);
}

}  // namespace

const std::vector<LineTotal>& lineTotals()
{
    // base addition, bumper, material coefficient, rounding place and mode
    static const std::vector<CellRef> paintInputs = {{"P", 10, 2}, {"P", 1, 3}, {"P", 12, 6}, {"D", 2, 16}, {"D", 2, 17}};
    static const std::vector<LineTotal> totals = {
        {{"D", 2, 2}, "作業の工賃計", &workBlock(), {6, 9}, {}, &MV::gKoutinSum, [](const MV& d) { return workSum(d, {6}); }},
        {{"D", 2, 3}, "作業の部品計", &workBlock(), {6, 9}, {}, &MV::gBuhinSum, [](const MV& d) { return workSum(d, {9}); }},
        {{"D", 2, 4}, "作業の小計", &workBlock(), {6, 9}, {}, &MV::gWorkSubTotal, [](const MV& d) { return workSum(d, {6, 9}); }},
        {{"D", 8, 14}, "非課税項目の小計", &hikazeiBlock(), {2}, {}, &MV::gHikazeiSum,
         [](const MV& d) { return asAmount(fieldSum(d, hikazeiBlock(), {2})); }},
        {{"P", 12, 3}, "塗装の工賃計", &paintBlock(), {7}, {}, &MV::gPaintKoutinSum,
         [](const MV& d) { return asAmount(fieldSum(d, paintBlock(), {7})); }},
        {{"P", 12, 4}, "塗装の材料費", &paintBlock(), {7}, paintInputs, &MV::gPaintZairyoSum,
         [](const MV& d) -> std::optional<int32_t> {
             const auto f = paintFigures(d);
             if (!f) return std::nullopt;
             return f->material;
         }},
        {{"P", 12, 5}, "塗装の小計", &paintBlock(), {7}, paintInputs, &MV::gPaintSubTotal,
         [](const MV& d) -> std::optional<int32_t> {
             const auto f = paintFigures(d);
             if (!f) return std::nullopt;
             return f->subTotal;
         }},
    };
    return totals;
}

// ---------------------------------------------------------------------------------------------

namespace {
// The format that shows a plain number as typed: "General", "0.00", "#,##0", "#,##0.0" ...
QString plainFormat(bool grouped, int decimals)
{
    switch (decimals) {
    case 0: return grouped ? QStringLiteral("#,##0") : QStringLiteral("General");
    case 1: return grouped ? QStringLiteral("#,##0.0") : QStringLiteral("0.0");
    case 2: return grouped ? QStringLiteral("#,##0.00") : QStringLiteral("0.00");
    }
    return (grouped ? QStringLiteral("#,##0.") : QStringLiteral("0.")) + QString(decimals, u'0');
}
}  // namespace

std::optional<PlainNumber> plainNumber(const QString& text)
{
    // -?(0|[1-9][0-9]*|[1-9][0-9]{0,2}(,[0-9]{3})+)(\.[0-9]+)? read in one pass; most texts
    // (names) end at their first character.
    constexpr int kMaxDigits = 15;  // a spreadsheet keeps 15 significant digits
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    char plain[kMaxDigits + 2];  // the sign, digits and point, without the commas
    int len = 0, digits = 0;
    bool nonZero = false;
    qsizetype i = 0;
    const auto isDigit = [&](qsizetype k) { return k < n && s[k] >= u'0' && s[k] <= u'9'; };
    const auto take = [&] {
        if (++digits > kMaxDigits) return false;
        nonZero = nonZero || s[i] != u'0';
        plain[len++] = static_cast<char>(s[i++].unicode());
        return true;
    };
    if (i < n && s[i] == u'-') plain[len++] = '-', ++i;
    const qsizetype wholeStart = i;
    while (isDigit(i))
        if (!take()) return std::nullopt;
    const qsizetype lead = i - wholeStart;
    if (lead == 0) return std::nullopt;
    const bool grouped = i < n && s[i] == u',';
    if (grouped) {
        if (lead > 3 || s[wholeStart] == u'0') return std::nullopt;
        while (i < n && s[i] == u',') {
            ++i;
            for (int k = 0; k < 3; ++k)
                if (!isDigit(i) || !take()) return std::nullopt;
        }
    } else if (lead > 1 && s[wholeStart] == u'0') {
        return std::nullopt;
    }
    int decimals = 0;
    if (i < n && s[i] == u'.') {
        plain[len++] = '.';
        ++i;
        for (; isDigit(i); ++decimals)
            if (!take()) return std::nullopt;
        if (decimals == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    // A minus zero shows without its sign, so it is no number as typed. Any other text of at
    // most 15 digits reads back to itself: the nearest double to it, rounded again to 15
    // digits in its own format, gives those very digits.
    if (plain[0] == '-' && !nonZero) return std::nullopt;
    double value = 0;
    const auto read = std::from_chars(plain, plain + len, value);
    if (read.ec != std::errc() || read.ptr != plain + len) return std::nullopt;
    return PlainNumber{value, plainFormat(grouped, decimals)};
}

namespace {

QString pattern(TextForm form)
{
    switch (form) {
    case TextForm::Plain: break;
    case TextForm::Index: return QStringLiteral("0.00");
    case TextForm::Amount: return QStringLiteral("#,###");
    case TextForm::Code5: return QStringLiteral("00000");
    }
    return {};
}

// A date as the old program's text conversion gave it: "2026/12/14", with the time after it
// when there is one ("2026/12/14 9:05:00"), a time alone as "9:05:00".
std::optional<QString> dateText(double serial)
{
    if (serial < 0) return std::nullopt;
    double days = std::floor(serial);
    qint64 seconds = std::llround((serial - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds = 0;
    }
    const auto date = vb::dateFromSerial(days);
    if (!date) return std::nullopt;
    QString text;
    if (days != 0) text = vb::formatDate(*date, QStringLiteral("yyyy/mm/dd"));
    if (seconds != 0 || days == 0) {
        if (!text.isEmpty()) text += u' ';
        text += QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

// What a field of this form takes from a number, and from a text.
QString fromNumber(double value, TextForm form)
{
    const QString p = pattern(form);
    return p.isEmpty() ? vb::numberText(value) : vb::Format(value, p);
}

std::optional<QString> fromText(const QString& text, TextForm form)
{
    const QString p = pattern(form);
    return p.isEmpty() ? std::optional<QString>(text) : vb::Format(text, p);
}

}  // namespace

std::optional<PlainNumber> storedNumber(const QString& text, TextForm form)
{
    auto n = plainNumber(text);
    if (!n) return std::nullopt;
    // fromText(text, form) == fromNumber(value, form). A number pattern formats in both the
    // number the text reads as, and the text reads as this very number. A plain field reads a
    // number back as its plain decimal text, which the text of a whole number already is.
    const QString p = pattern(form);
    if (!p.isEmpty() && !vb::isDatePattern(p)) return n;
    if (p.isEmpty() && n->format == QStringLiteral("General")) return n;
    if (fromText(text, form) != fromNumber(n->value, form)) return std::nullopt;
    return n;
}

bool putString(sheet::Worksheet& ws, int row, int col, const QString& text, TextForm form)
{
    if (text.isEmpty()) return ws.clear(row, col);
    // A plain field's number gets its own format: a date or other format of the template would
    // change how it reads back. A field with a text form reads back through that form whatever
    // the format, so a format the template gives the cell is kept.
    if (const auto n = storedNumber(text, form)) return ws.putNumber(row, col, n->value, n->format, form != TextForm::Plain);
    return ws.putText(row, col, text);
}

std::optional<QString> readText(const sheet::Worksheet& ws, int row, int col, TextForm form)
{
    using T = sheet::CellValue::Type;
    const sheet::CellValue v = ws.value(row, col);
    switch (v.type) {
    case T::Empty: return QString();
    case T::Error: return std::nullopt;
    case T::Boolean: return v.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case T::Number:
        // The cell's number format is only how a spreadsheet shows the number; a date is the
        // exception, since the spreadsheet hands it over as a date.
        if (form == TextForm::Plain && ws.isDateFormatted(row, col))
            if (const auto d = dateText(v.number)) return d;
        return fromNumber(v.number, form);
    case T::Text: return fromText(v.text, form);
    }
    return std::nullopt;
}

namespace {
std::optional<double> numericValue(const sheet::CellValue& v)
{
    using T = sheet::CellValue::Type;
    switch (v.type) {
    case T::Empty: return 0.0;
    case T::Number: return v.number;
    case T::Boolean: return v.boolean ? -1.0 : 0.0;
    case T::Text: return vb::parseNumber(v.text);
    case T::Error: return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<int> readCount(const sheet::Worksheet& ws, int row, int col, int max)
{
    const sheet::CellValue v = ws.value(row, col);
    using T = sheet::CellValue::Type;
    if (v.type == T::Boolean) return std::nullopt;
    const auto n = numericValue(v);
    if (!n || *n != std::floor(*n) || *n < 0 || *n > max) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int16_t> readInt16(const sheet::Worksheet& ws, int row, int col)
{
    const auto n = numericValue(ws.value(row, col));
    return n ? vb::CInt(*n) : std::nullopt;
}

std::optional<int32_t> readInt32(const sheet::Worksheet& ws, int row, int col)
{
    const auto n = numericValue(ws.value(row, col));
    return n ? vb::CLng(*n) : std::nullopt;
}

std::optional<bool> readBoolean(const sheet::Worksheet& ws, int row, int col)
{
    using T = sheet::CellValue::Type;
    const sheet::CellValue v = ws.value(row, col);
    switch (v.type) {
    case T::Empty: return false;
    case T::Boolean: return v.boolean;
    case T::Number: return v.number != 0.0;
    case T::Text: {
        const QString t = v.text.trimmed();
        if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
        if (const auto n = vb::parseNumber(t)) return *n != 0.0;
        return std::nullopt;
    }
    case T::Error: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace estimatecells
