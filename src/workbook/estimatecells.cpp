#include "workbook/estimatecells.h"

#include "core/documentlines.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace estimatecells {

namespace {

using MV = ModuleVariables;

constexpr Range kAmountRange{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// Labour rates, as the rate dialog takes them.
constexpr Range kRateRange{0, 32767};

FixedCell text(const char* sheet, int row, int col, QString MV::*m, const char* what, Figure figure = Figure::None,
               TextForm form = TextForm::Plain)
{
    return {sheet, row, col, form, false, [m](MV& v) -> VarRef { return &(v.*m); }, QString::fromUtf8(what), figure, {}};
}
FixedCell int16(const char* sheet, int row, int col, int16_t MV::*m, const char* what, std::optional<Range> range = {})
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }, QString::fromUtf8(what), Figure::None, range};
}
// Every 32-bit variable of the document is an amount.
FixedCell int32(const char* sheet, int row, int col, int32_t MV::*m, const char* what)
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }, QString::fromUtf8(what), Figure::None,
            kAmountRange};
}
FixedCell boolean(const char* sheet, int row, int col, bool MV::*m, const char* what)
{
    return {sheet, row, col, TextForm::Plain, false, [m](MV& v) -> VarRef { return &(v.*m); }, QString::fromUtf8(what), Figure::None, {}};
}
// A row of a string array, element k in column k + 1, each called prefix + its name.
template <size_t N>
void textRow(std::vector<FixedCell>& out, const char* sheet, int row, std::array<QString, N> MV::*m, const char* prefix,
             const std::array<const char*, N>& names)
{
    for (size_t k = 0; k < N; ++k)
        out.push_back({sheet, row, static_cast<int>(k) + 1, TextForm::Plain, false, [m, k](MV& v) -> VarRef { return &(v.*m)[k]; },
                       QString::fromUtf8(prefix) + QString::fromUtf8(names[k]), Figure::None, {}});
}
// A row of a string array whose elements are called by their numbers.
template <size_t N>
void numberedRow(std::vector<FixedCell>& out, const char* sheet, int row, std::array<QString, N> MV::*m, const char* what)
{
    for (size_t k = 0; k < N; ++k)
        out.push_back({sheet, row, static_cast<int>(k) + 1, TextForm::Plain, false, [m, k](MV& v) -> VarRef { return &(v.*m)[k]; },
                       QStringLiteral("%1（項目 %2）").arg(QString::fromUtf8(what)).arg(k + 1), Figure::None, {}});
}

FixedCell* cellAt(std::vector<FixedCell>& cells, const char* sheet, int row, int col)
{
    for (FixedCell& c : cells)
        if (c.row == row && c.col == col && std::string(c.sheet) == sheet) return &c;
    return nullptr;
}

std::vector<FixedCell> buildFixedCells()
{
    std::vector<FixedCell> c;
    // "D" row 1
    c.push_back(text("D", 1, 1, &MV::gDenpyoNo, "伝票番号"));
    c.push_back(text("D", 1, 2, &MV::gKSyo, "敬称"));
    c.push_back(text("D", 1, 3, &MV::gHdai, "表題"));
    c.push_back(text("D", 1, 4, &MV::gBun1, "文言（1 行目）"));
    c.push_back(text("D", 1, 5, &MV::gBun2, "文言（2 行目）"));
    c.push_back(text("D", 1, 6, &MV::gKBun, "金額の見出し"));
    c.push_back(text("D", 1, 7, &MV::gNebikiRitu, "値引き率", Figure::Percent));
    c.push_back(text("D", 1, 8, &MV::gNebiki, "値引き額", Figure::Amount));
    c.push_back(text("D", 1, 9, &MV::gAzukari, "預かり金額", Figure::Amount));
    c.push_back(text("D", 1, 10, &MV::gDenpyoSerial, "伝票の連番"));
    c.push_back(text("D", 1, 11, &MV::gDenpyoDay, "連番の日付"));
    c.push_back(boolean("D", 1, 12, &MV::gDayForKokyaku, "入庫日の入力の印"));
    c.push_back(text("D", 1, 14, &MV::gDenpyoDate, "伝票日付"));
    c.push_back(int16("D", 1, 15, &MV::gRato, "レーバーレート", kRateRange));
    c.push_back(int16("D", 1, 16, &MV::gPaintRato, "塗装のレーバーレート", kRateRange));
    c.push_back(text("D", 1, 17, &MV::gMemo, "メモ"));
    c.push_back(int16("D", 1, 18, &MV::gPrintPages, "印刷する枚数"));
    c.push_back(text("D", 1, 19, &MV::gSyasyu, "車種区分"));
    // "D" row 2 (F2, the consumption tax, is written apart; G2 is never written)
    c.push_back(int16("D", 2, 1, &MV::gWorkRows, "作業明細の行数", Range{0, document::kMaxWorkLines}));
    c.push_back(int32("D", 2, 2, &MV::gKoutinSum, "作業の工賃計"));
    c.push_back(int32("D", 2, 3, &MV::gBuhinSum, "作業の部品計"));
    c.push_back(int32("D", 2, 4, &MV::gWorkSubTotal, "作業の小計"));
    c.push_back(boolean("D", 2, 5, &MV::gBookFlag, "ブックの印"));
    c.push_back(int16("D", 2, 8, &MV::gSagyoKubun, "簡易修理の作業区分"));
    c.push_back(int16("D", 2, 9, &MV::gSyaryoA, "車両区分 A"));
    c.push_back(int16("D", 2, 10, &MV::gSyaryoB, "車両区分 B"));
    c.push_back(int16("D", 2, 11, &MV::gColorKubun, "カラー区分"));
    c.push_back(text("D", 2, 12, &MV::gMakerDB, "メーカーのデータベース名"));
    c.push_back(text("D", 2, 13, &MV::gMakerName, "メーカー名"));
    c.push_back(text("D", 2, 14, &MV::gCarTable, "車種のテーブル名"));
    c.push_back(text("D", 2, 15, &MV::gCarTypeName, "車種名"));
    // the rounding rule as the rate dialog sets it
    c.push_back(int16("D", 2, 16, &MV::gRoundPos, "端数処理の位", Range{0, 2}));
    c.push_back(int16("D", 2, 17, &MV::gRoundMode, "端数処理の方法", Range{0, 3}));
    // rows 3 to 5: company profile, customer, vehicle
    textRow<14>(c, "D", 3, &MV::gKData, "会社情報の",
                {"番号", "コメント", "会社名", "住所", "電話番号", "FAX 番号", "銀行名", "支店名", "支店番号", "口座種別", "口座番号",
                 "消費税率", "口座名義", "口座の印刷"});
    cellAt(c, "D", 3, 11)->textFormat = true;  // the bank account number keeps its digits
    FixedCell& taxRate = *cellAt(c, "D", 3, 12);
    taxRate.what = QStringLiteral("消費税率");
    taxRate.figure = Figure::Percent;
    textRow<18>(c, "D", 4, &MV::gKokyaku, "顧客の",
                {"番号", "車両番号", "氏名", "住所（1 行目）", "住所（2 行目）", "電話番号", "FAX 番号", "携帯電話", "会社名",
                 "会社の住所（1 行目）", "会社の住所（2 行目）", "会社の電話番号", "会社の FAX 番号", "会社の携帯電話", "宛名の区分", "メモ",
                 "会社の郵便番号", "郵便番号"});
    textRow<19>(c, "D", 5, &MV::gHeader, "車両の",
                {"番号", "顧客番号", "入庫日", "メーカー", "車名", "型式", "車台番号", "登録番号", "初度登録年", "型式指定番号",
                 "類別区分番号", "原動機", "走行距離", "カラー番号", "塗料の種類", "高機能塗料", "備考", "項目 18", "車検満了日"});
    cellAt(c, "D", 5, 10)->form = TextForm::Code5;
    // row 8: the non-taxable count, flag and total
    c.push_back(int16("D", 8, 12, &MV::gHikazeiRows, "非課税明細の行数", Range{0, document::kMaxHikazeiLines}));
    c.push_back(boolean("D", 8, 13, &MV::gHikazeiSet, "非課税項目の入力の印"));
    c.push_back(int32("D", 8, 14, &MV::gHikazeiSum, "非課税項目の小計"));

    // "P"
    c.push_back(boolean("P", 1, 2, &MV::gBumpaSet, "バンパの入力の印"));
    c.push_back(int32("P", 1, 3, &MV::gBumpaSum, "バンパの金額"));
    numberedRow(c, "P", 2, &MV::gBumpaParams, "バンパの設定");
    c.push_back(boolean("P", 3, 2, &MV::gFukaSet, "付加指数の入力の印"));
    c.push_back(int32("P", 3, 3, &MV::gFukaSum, "付加指数の金額"));
    for (int r = 0; r <= 5; ++r)
        for (int k = 0; k <= 4; ++k)
            c.push_back({"P", 4 + r, k + 1, TextForm::Plain, false, [r, k](MV& v) -> VarRef { return ArrayCell{&v.gFuka, r, k}; },
                         QStringLiteral("付加指数（%1 行 %2 列）").arg(r + 1).arg(k + 1), Figure::None, {}});
    c.push_back(int32("P", 10, 2, &MV::gKasanSum, "塗装の加算額"));
    c.push_back(text("P", 10, 5, &MV::gKoukinoKiso, "高機能塗料の基本指数", Figure::Decimal));
    c.push_back(text("P", 10, 7, &MV::gKoukinoZairyo, "高機能塗料の材料指数", Figure::Decimal));
    numberedRow(c, "P", 11, &MV::gPaintSettings, "塗装の設定");
    c.push_back(int16("P", 12, 2, &MV::gPaintRows, "塗装明細の行数", Range{0, document::kMaxPaintLines}));
    c.push_back(int32("P", 12, 3, &MV::gPaintKoutinSum, "塗装の工賃計"));
    c.push_back(int32("P", 12, 4, &MV::gPaintZairyoSum, "塗装の材料費"));
    c.push_back(int32("P", 12, 5, &MV::gPaintSubTotal, "塗装の小計"));
    c.push_back(text("P", 12, 6, &MV::gZairyoKeisu, "材料費の係数", Figure::Decimal));
    c.push_back(boolean("P", 12, 7, &MV::gPaintEntered, "塗装の入力の印"));
    c.push_back(text("P", 12, 8, &MV::gRoofKind, "ルーフの区分"));
    numberedRow(c, "P", 16, &MV::gPaintSettings, "塗装の設定");
    // The switches and amounts of the painting editor and its dialogs that the painting totals
    // are made from, named as the forms show them; an amount is one as its label shows it.
    const auto shownAmount = [&](int row, int col, const char* what) {
        FixedCell& cell = *cellAt(c, "P", row, col);
        cell.what = QString::fromUtf8(what);
        cell.form = TextForm::Amount;
        cell.figure = Figure::Amount;
    };
    for (int row : {11, 16}) {
        cellAt(c, "P", row, 1)->what = QStringLiteral("塗装作成の低隠蔽性塗料");
        cellAt(c, "P", row, 2)->what = QStringLiteral("塗装作成の2ｺｰﾄｿﾘｯﾄﾞ塗装");
        shownAmount(row, 6, "塗装作成の基礎加算指数の金額");
        shownAmount(row, 8, "塗装作成の低隠蔽性塗料加算指数の金額");
        shownAmount(row, 10, "塗装作成の2ｺｰﾄｿﾘｯﾄﾞ加算指数の金額");
        shownAmount(row, 11, "塗装作成の付加指数の金額");
    }
    cellAt(c, "P", 2, 6)->what = QStringLiteral("バンパー塗装のFrバンパー");
    shownAmount(2, 12, "バンパー塗装のFrバンパーの金額");
    cellAt(c, "P", 2, 19)->what = QStringLiteral("バンパー塗装のRrバンパー");
    shownAmount(2, 25, "バンパー塗装のRrバンパーの金額");
    shownAmount(4, 5, "塗装付加指数の2ﾄｰﾝ色の金額");
    shownAmount(5, 4, "塗装付加指数のドアサッシュの金額");
    shownAmount(6, 4, "塗装付加指数のボデーストライプの金額");
    shownAmount(7, 4, "塗装付加指数のボデーシーリングの金額");
    shownAmount(8, 4, "塗装付加指数の防錆ワックスの金額");
    cellAt(c, "P", 9, 2)->what = QStringLiteral("塗装付加指数のブース加算");
    shownAmount(9, 4, "塗装付加指数のブース加算の金額");
    return c;
}

}  // namespace

const std::vector<FixedCell>& fixedCells()
{
    static const std::vector<FixedCell> cells = buildFixedCells();
    return cells;
}

const FixedCell* fixedCellAt(const char* sheet, int row, int col)
{
    for (const FixedCell& c : fixedCells())
        if (c.row == row && c.col == col && c.sheet[0] == sheet[0]) return &c;
    return nullptr;
}

const std::vector<ConstantCell>& constantCells()
{
    static const std::vector<ConstantCell> cells = {
        {"P", 1, 1, "バンパ"},          {"P", 3, 1, "付加指数"},         {"P", 10, 1, "基礎加算指数"},
        {"P", 10, 4, "高機能基本指数"}, {"P", 10, 6, "高機能材料指数"}, {"P", 12, 1, "塗装作業内容"},
    };
    return cells;
}

QString LineBlock::fieldName(int line, int field) const
{
    return QStringLiteral("%1 %2 行目の%3").arg(QString::fromUtf8(lineWhat)).arg(line + 1).arg(QString::fromUtf8(fieldList[size_t(field)].name));
}

namespace {
constexpr LineField text(const char* name) { return {TextForm::Plain, Figure::None, name}; }
constexpr LineField amount(const char* name) { return {TextForm::Amount, Figure::Amount, name}; }
constexpr LineField index(const char* name) { return {TextForm::Index, Figure::Index, name}; }
}  // namespace

const LineBlock& workBlock()
{
    // Field 10 is a labour typed in by hand, kept as its plain digits.
    static const LineBlock b{"D", 6, 1, 11, &MV::gWorkLines, &MV::gWorkRows, true,
                             {text("番号"), text("部位"), text("部品名"), text("部品番号"), text("作業"), index("指数"), amount("工賃"),
                              amount("部品単価"), {TextForm::Plain, Figure::Decimal, "個数"}, amount("部品計"),
                              {TextForm::Plain, Figure::Amount, "入力した工賃"}},
                             2, 1, document::kMaxWorkLines, "作業明細", "作業", 6};
    return b;
}

const LineBlock& hikazeiBlock()
{
    static const LineBlock b{"D", 10, 12, 3, &MV::gHikazei, &MV::gHikazeiRows, false, {text("番号"), text("項目"), amount("金額")},
                             8, 12, document::kMaxHikazeiLines, "非課税明細", "非課税項目", 6};
    return b;
}

const LineBlock& paintBlock()
{
    // Field 9 marks a material typed in by hand, which the painting editor keeps as it stands.
    static const LineBlock b{"P", 18, 1, 10, &MV::gPaintLines, &MV::gPaintRows, false,
                             {text("番号"), text("部位"), text("部品名"), text("部品"), text("範囲"), index("指数"), amount("入力した工賃"),
                              amount("工賃"), amount("材料費"), text("材料費の入力の印")},
                             12, 2, document::kMaxPaintLines, "塗装明細", "塗装", 13};
    return b;
}

std::vector<const LineBlock*> lineBlocks() { return {&workBlock(), &hikazeiBlock(), &paintBlock()}; }

bool isFixedCell(const char* sheet, int row, int col)
{
    const auto same = [&](const char* other) { return std::string(sheet) == other; };
    if (same("D") && row == kTaxRow && col == kTaxCol) return true;
    for (const ConstantCell& c : constantCells())
        if (c.row == row && c.col == col && same(c.sheet)) return true;
    for (const FixedCell& c : fixedCells())
        if (c.row == row && c.col == col && same(c.sheet)) return true;
    return false;
}

bool countFits(const LineBlock& block, int n) { return n >= 0 && n <= block.maxCount; }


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

std::optional<QString> readText(const sheet::CellValue& v, bool dateFormatted, TextForm form)
{
    using T = sheet::CellValue::Type;
    switch (v.type) {
    case T::Empty: return QString();
    case T::Error:
    case T::Unknown: return std::nullopt;
    case T::Boolean: return v.boolean ? QStringLiteral("True") : QStringLiteral("False");
    case T::Number:
        // The cell's number format is only how a spreadsheet shows the number; a date is the
        // exception, since the spreadsheet hands it over as a date.
        if (form == TextForm::Plain && dateFormatted)
            if (const auto d = dateText(v.number)) return d;
        return fromNumber(v.number, form);
    case T::Text: return fromText(v.text, form);
    }
    return std::nullopt;
}


bool emptyValue(const sheet::CellValue& v)
{
    return v.type == sheet::CellValue::Type::Empty || (v.type == sheet::CellValue::Type::Text && v.text.isEmpty());
}

ModuleVariables& variableKinds()
{
    static ModuleVariables kinds;
    return kinds;
}

namespace {

// A whole figure kept as typed text: the text when it is a plain whole number of that value
// ("12,000"), else its digits.
QString wholeText(qint64 value, const QString& typed)
{
    if (!typed.contains(u'.'))
        if (const auto n = plainNumber(typed); n && n->value == static_cast<double>(value)) return typed;
    return QString::number(value);
}

// The figure a value gives, in the field's text form.
// The number a figure's value gives: whatever the cell's number format shows, the figure is the
// number. nullopt for none, or one beyond what the figure takes.
std::optional<double> figureNumber(const sheet::CellValue& v, Figure figure)
{
    using T = sheet::CellValue::Type;
    std::optional<double> n;
    if (v.type == T::Number) n = v.number;
    else if (v.type == T::Text) n = vb::parseNumber(v.text);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > static_cast<double>(kAmountRange.max) + 0.5) return std::nullopt;
    if (figure == Figure::Amount || figure == Figure::Percent) {
        const double whole = vb::roundHalfEven(*n);
        const Range range = figure == Figure::Amount ? kAmountRange : Range{0, 100};
        if (whole < static_cast<double>(range.min) || whole > static_cast<double>(range.max)) return std::nullopt;
        return whole;
    }
    return n;
}

std::optional<QString> takeFigure(const sheet::CellValue& v, TextForm form, Figure figure)
{
    using T = sheet::CellValue::Type;
    if (emptyValue(v)) return QString();
    const auto n = figureNumber(v, figure);
    if (!n) return std::nullopt;
    const QString typed = v.type == T::Text ? v.text : QString();
    switch (figure) {
    case Figure::Amount:
    case Figure::Percent: {
        const auto w = static_cast<qint64>(*n);
        return form == TextForm::Amount ? vb::amountText(w) : wholeText(w, typed);
    }
    case Figure::Index: return vb::indexText(*n);
    case Figure::Decimal: return !typed.isEmpty() && plainNumber(typed) ? typed : vb::numberText(*n);
    case Figure::None: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> readFigure(const sheet::CellValue& v, bool dateFormatted, TextForm form, Figure figure)
{
    if (figure == Figure::None) return readText(v, dateFormatted, form);
    return takeFigure(v, form, figure);
}

bool readable(const sheet::CellValue& v, TextForm form, Figure figure)
{
    using T = sheet::CellValue::Type;
    if (figure != Figure::None) return emptyValue(v) || figureNumber(v, figure).has_value();
    if (form == TextForm::Plain) return v.type != T::Error && v.type != T::Unknown;
    return readText(v, false, form).has_value();
}


bool isFigure(const QString& text, Figure figure)
{
    return figure == Figure::None || takeFigure(sheet::CellValue::ofText(text), TextForm::Plain, figure).has_value();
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
    case T::Error:
    case T::Unknown: return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<qint64> readWhole(const sheet::CellValue& v, Range range)
{
    if (v.type == sheet::CellValue::Type::Boolean) return std::nullopt;
    const auto n = numericValue(v);
    if (!n || !std::isfinite(*n)) return std::nullopt;
    const double whole = vb::roundHalfEven(*n);
    if (whole < static_cast<double>(range.min) || whole > static_cast<double>(range.max)) return std::nullopt;
    return static_cast<qint64>(whole);
}

std::optional<int> readCount(const sheet::CellValue& v, int max)
{
    using T = sheet::CellValue::Type;
    if (v.type == T::Boolean) return std::nullopt;
    const auto n = numericValue(v);
    if (!n || *n != std::floor(*n) || *n < 0 || *n > max) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int> readCount(const sheet::Worksheet& ws, int row, int col, int max) { return readCount(ws.value(row, col), max); }

std::optional<int16_t> readInt16(const sheet::CellValue& v)
{
    const auto n = numericValue(v);
    return n ? vb::CInt(*n) : std::nullopt;
}

std::optional<bool> readBoolean(const sheet::CellValue& v)
{
    using T = sheet::CellValue::Type;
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
    case T::Error:
    case T::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

QString takesOf(Figure figure)
{
    switch (figure) {
    case Figure::None: return QStringLiteral("文字");
    case Figure::Amount: return QStringLiteral("金額");
    case Figure::Index:
    case Figure::Decimal: return QStringLiteral("数");
    case Figure::Percent: return QStringLiteral("0 から 100 までの数");
    }
    return {};
}

QString takesOf(const FixedCell& cell)
{
    if (cell.range) {
        if (cell.range->min == kAmountRange.min && cell.range->max == kAmountRange.max) return takesOf(Figure::Amount);
        return QStringLiteral("%1 から %2 までの整数").arg(cell.range->min).arg(cell.range->max);
    }
    return std::visit(
        [&](auto&& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int16_t*>) return QStringLiteral("-32768 から 32767 までの整数");
            else if constexpr (std::is_same_v<V, bool*>) return QStringLiteral("TRUE か FALSE");
            else return takesOf(cell.figure);
        },
        cell.var(variableKinds()));
}


}  // namespace estimatecells
