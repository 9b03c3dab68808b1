/*
 * Builds the Japanese wording for messages about workbook problems: amounts, a named cell, runs of
 * row numbers, a bulleted list and why a cell's value is not what was expected; each function
 * stands alone and callers join the pieces.
 */
#include "workbook/sheetwords.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace sheetwords {

// Zero is written as "0" itself rather than through vb::amountText.
QString amountWords(qint64 amount) { return amount == 0 ? QStringLiteral("0") : vb::amountText(amount); }

QString cellNamed(const QString& what, const char* sheet, int row, int col)
{
    return what + QStringLiteral("（シート「") + QLatin1String(sheet) + QStringLiteral("」のセル ") + sheet::cellAddress(row, col) +
           QStringLiteral("）");
}

QString rowsWords(const std::vector<int>& rows)
{
    QStringList runs;
    // Folds consecutive rows into runs, so {4, 5, 6, 9} gives "4 行目から 6 行目、9 行目"; rows out of
    // order or repeated start new runs.
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        runs << (j == i ? QStringLiteral("%1 行目").arg(rows[i]) : QStringLiteral("%1 行目から %2 行目").arg(rows[i]).arg(rows[j]));
        i = j + 1;
    }
    // With seven runs, the first five stay and "ほか 2 か所" counts the rest.
    if (runs.size() > 5) {
        const qsizetype more = runs.size() - 5;
        runs = runs.mid(0, 5);
        runs << QStringLiteral("ほか %1 か所").arg(more);
    }
    return runs.join(QStringLiteral("、"));
}

QString listedLines(const QStringList& items, qsizetype most)
{
    QString text;
    // Each item opens its own CRLF line with a bullet, so non-empty text starts with a line break.
    for (qsizetype i = 0; i < items.size() && i < most; ++i) text += QStringLiteral("\r\n・") + items[i];
    if (items.size() > most) text += QStringLiteral("\r\nほかに %1 か所").arg(items.size() - most);
    return text;
}

// Returns a tail to follow the cell's name, opening with "：" or "が"; what names the kind of value
// wanted.
QString valueProblem(const sheet::CellValue& v, bool formula, const QString& what)
{
    using T = sheet::CellValue::Type;
    // Latin letters and digits stand apart from the kana around them.
    const auto latin = [](QChar c) { return c.unicode() < 0x80; };
    QString takes = what;
    if (!takes.isEmpty() && latin(takes.front())) takes.prepend(u' ');
    if (!takes.isEmpty() && latin(takes.back())) takes.append(u' ');
    switch (v.type) {
    // For a formula cell, empty means no stored result rather than an empty cell.
    case T::Empty: return formula ? QStringLiteral("：式の結果が保存されていません") : QStringLiteral("が空です");
    case T::Unknown: return formula ? QStringLiteral("：式の結果が保存されていません") : QStringLiteral("：値が壊れています");
    case T::Error: return QStringLiteral("：エラー値「%1」です").arg(v.text);
    case T::Boolean: return QStringLiteral("：%1 は%2ではありません").arg(v.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), takes);
    case T::Number: return QStringLiteral("：%1 は%2ではありません").arg(vb::numberText(v.number), takes);
    case T::Text:
        if (v.text.isEmpty()) return QStringLiteral("が空です");
        return QStringLiteral("：「%1」は%2ではありません").arg(v.text, takes);
    }
    return {};
}

}  // namespace sheetwords
