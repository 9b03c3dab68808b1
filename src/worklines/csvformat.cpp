#include "worklines/csvformat.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/sjis.h"
#include "worklines/linepricing.h"

#include <algorithm>
#include <limits>

namespace worklines {

QString CsvTokenizer::GetStrItem(const QString& line, bool continueLine)
{
    return next(line, continueLine).value_or(endMark());
}

std::optional<QString> CsvTokenizer::next(const QString& line, bool continueLine)
{
    if (!continueLine) {
        m_pos = 1;
        m_len = line.size();
        m_openQuote = false;
    }
    while (m_pos <= m_len && line.at(m_pos - 1) == u' ') ++m_pos;
    if (m_pos > m_len + 1) return std::nullopt;
    if (m_pos == m_len + 1) {
        ++m_pos;
        return QString();
    }
    const QChar c = line.at(m_pos - 1);
    if (c == u',') {
        ++m_pos;
        return QString();
    }
    QString value;
    if (c == u'"') {
        const qsizetype start = m_pos;  // 0-based index of the first character after the quote
        const qsizetype close = line.indexOf(u'"', start);
        if (close < 0) {
            value = line.mid(start);
            m_pos = m_len + 2;
            m_openQuote = true;
            return value;
        }
        value = line.mid(start, close - start);
        const qsizetype comma = line.indexOf(u',', close + 1);
        m_pos = comma < 0 ? m_len + 2 : comma + 2;
        return value;
    }
    const qsizetype comma = line.indexOf(u',', m_pos - 1);
    const qsizetype end = comma < 0 ? m_len : comma;
    value = line.mid(m_pos - 1, end - (m_pos - 1));
    qsizetype keep = value.size();
    while (keep > 0 && value.at(keep - 1) == u' ') --keep;
    value.truncate(keep);
    m_pos = comma < 0 ? m_len + 2 : comma + 2;
    return value;
}

std::optional<QStringList> splitCsvLine(const QString& line, int maxFields, bool* openQuote)
{
    CsvTokenizer t;
    QStringList fields;
    // A field holding only the character with code 0 is a field, not the end of the line.
    for (auto item = t.next(line, false); item; item = t.next(line, true)) {
        if (fields.size() >= maxFields) return std::nullopt;
        fields << *item;
    }
    if (openQuote) *openQuote = t.openQuote();
    return fields;
}

namespace {

constexpr int kAnyFields = std::numeric_limits<int>::max();

// Whether a line that starts inside a quoted field leaves a quote open at its end: the field
// runs to the line's first quote, what follows it up to the next comma is dropped, and the rest
// is read as a line is.
bool staysOpen(const QString& line)
{
    const qsizetype close = line.indexOf(u'"');
    if (close < 0) return true;
    const qsizetype comma = line.indexOf(u',', close + 1);
    if (comma < 0) return false;
    bool open = false;
    splitCsvLine(line.mid(comma + 1), kAnyFields, &open);
    return open;
}

// A number field of a line as the line holds it, or why it cannot hold it (empty text: an
// empty field).
struct Taken {
    QString text;
    QString problem;
};

// The index: "$" left out, taken to two decimals as the index box takes a typed one.
Taken takeIndex(const QString& field)
{
    QString index = field;
    index.remove(u'$');
    if (index.trimmed().isEmpty()) return {};
    const auto x = vb::parseNumber(index);
    if (!x) return {{}, QStringLiteral("指数が数字ではありません")};
    const QString shown = vb::Format(*x, QStringLiteral("0.00"));
    const double held = vb::parseNumber(shown).value_or(0.0);
    if (held > kMaxIndex || held < kMinIndex) return {{}, QStringLiteral("指数が大きすぎます")};
    return {shown, {}};
}

// The quantity, as the number it counts as.
Taken takeQuantity(const QString& field)
{
    if (field.isEmpty()) return {};
    const auto x = vb::parseNumber(field);
    if (!x) return {{}, QStringLiteral("個数が数字ではありません")};
    if (*x > kMaxQuantity || *x < -kMaxQuantity) return {{}, QStringLiteral("個数が大きすぎます")};
    return {vb::numberText(*x == 0.0 ? 0.0 : *x), {}};
}

// The unit price, in whole yen as it is counted.
Taken takeUnitPrice(const QString& field)
{
    if (field.isEmpty()) return {};
    const auto x = vb::parseNumber(field);
    if (!x) return {{}, QStringLiteral("単価が数字ではありません")};
    const auto yen = vb::CLng(*x);
    if (!yen) return {{}, QStringLiteral("単価が大きすぎます")};
    return {QString::number(*yen), {}};
}

// Fields 0 to 8 of a line, the vehicle data.
QStringList vehicleOf(const QStringList& fields)
{
    QStringList v = fields.mid(0, 9);
    while (v.size() < 9) v << QString();
    return v;
}

QString lineProblem(int lineNumber, const QString& what) { return QStringLiteral("%1 行目の").arg(lineNumber) + what; }

}  // namespace

CsvContent parseCsvLines(const QStringList& lines)
{
    CsvContent out;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        const bool blank = lines.at(i).trimmed().isEmpty();
        if (!blank) out.blank = false;
        bool open = false;
        const QStringList fields = *splitCsvLine(lines.at(i), kAnyFields, &open);
        if (open) {
            // A line break inside quotes (a spreadsheet writes a cell's line break so): the record
            // runs on to the line where the quote closes, and none of it is read.
            int last = i;
            for (int k = i + 1; k < lines.size(); ++k)
                if (!staysOpen(lines.at(k))) {
                    last = k;
                    break;
                }
            QString text = lineProblem(lineNumber, QStringLiteral("引用符が閉じていません"));
            if (last > i) text += QStringLiteral("（項目の中の改行は読めません。%1 行目まで読み込んでいません）").arg(last + 1);
            out.problems.push_back({lineNumber, last - i + 1, text});
            i = last;
            continue;
        }
        if (fields.size() > kCsvMaxFields) {
            out.problems.push_back({lineNumber, 1, lineProblem(lineNumber, QStringLiteral("項目が多すぎます（項目バッファオーバー）"))});
            continue;
        }
        if (fields.size() < 10) {  // vehicle data only
            out.vehicle = vehicleOf(fields);
            if (!blank) ++out.linesRead;
            continue;
        }

        CsvRecord r;
        r.lineNumber = lineNumber;
        r.type = fields.at(9);
        r.name = fields.value(11);
        const QString field12 = fields.value(12);
        const Taken index = r.type == QStringLiteral("作業") ? takeIndex(field12) : Taken{};
        const Taken quantity = takeQuantity(fields.value(13));
        const Taken price = takeUnitPrice(fields.value(14));
        if (r.type == QStringLiteral("部品")) r.partNumber = field12;
        const QString problem = !index.problem.isEmpty() ? index.problem : !quantity.problem.isEmpty() ? quantity.problem : price.problem;
        if (!problem.isEmpty()) {
            out.problems.push_back({lineNumber, 1, lineProblem(lineNumber, problem)});
            continue;
        }
        r.index = index.text;
        r.quantity = quantity.text;
        r.unitPrice = price.text;
        out.vehicle = vehicleOf(fields);
        out.records.push_back(r);
        ++out.linesRead;
    }
    return out;
}

namespace {

// The 1-based line of the byte at offset: CR LF, CR or LF end a line. Neither code page uses the
// bytes of CR and LF inside a character, so counting bytes counts lines.
int lineAt(const QByteArray& bytes, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < offset && bytes[i + 1] == '\n') ++i;
        if (bytes[i] == '\r' || bytes[i] == '\n') ++line;
    }
    return line;
}

// Japanese text in UTF-8 is made of three-byte sequences (kana and kanji alike). Shift-JIS
// half-width katakana alone can pass for two-byte UTF-8 (ﾐｽ, D0 BD, reads as "н"), so only a
// lead byte of three bytes marks a file as UTF-8; decoding it strictly checks the rest.
bool holdsThreeByteSequence(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xE0 && b <= 0xEF;
    });
}

}  // namespace

CsvText decodeCsvBytes(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    CsvText out;
    qsizetype bad = 0;
    if (bytes.startsWith(bom)) {
        out.utf8 = true;
        const QByteArray rest = bytes.mid(bom.size());
        if (const auto text = vb::decodeStrict(rest, vb::CodePage::Utf8, &bad)) out.text = *text;
        else out.undecodableLine = lineAt(rest, bad);
        return out;
    }
    if (holdsThreeByteSequence(bytes)) {
        if (const auto text = vb::decodeStrict(bytes, vb::CodePage::Utf8)) {
            out.utf8 = true;
            out.text = *text;
            return out;
        }
    }
    if (const auto text = vb::decodeStrict(bytes, vb::CodePage::ShiftJis, &bad)) out.text = *text;
    else out.undecodableLine = lineAt(bytes, bad);
    return out;
}

CsvContent parseCsvBytes(const QByteArray& bytes)
{
    const CsvText text = decodeCsvBytes(bytes);
    CsvContent out;
    if (!text.undecodableLine) out = parseCsvLines(vb::splitLines(text.text));
    out.undecodableLine = text.undecodableLine;
    out.utf8 = text.utf8;
    return out;
}

}  // namespace worklines
