#include "worklines/csvformat.h"

#include "platform/vb/convert.h"
#include "platform/vb/sjis.h"

#include <algorithm>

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

std::optional<QStringList> splitCsvLine(const QString& line, int maxFields)
{
    CsvTokenizer t;
    QStringList fields;
    // A field holding only the character with code 0 is a field, not the end of the line.
    for (auto item = t.next(line, false); item; item = t.next(line, true)) {
        if (fields.size() >= maxFields) return std::nullopt;
        fields << *item;
    }
    return fields;
}

namespace {

bool isNumberOrEmpty(const QString& text) { return text.isEmpty() || vb::parseNumber(text).has_value(); }

}  // namespace

CsvContent parseCsvLines(const QStringList& lines)
{
    CsvContent out;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        if (!lines.at(i).trimmed().isEmpty()) out.blank = false;
        const auto fields = splitCsvLine(lines.at(i));
        if (!fields) {
            out.problems.push_back({lineNumber, QStringLiteral("項目バッファオーバー")});
            continue;
        }
        out.vehicle = fields->mid(0, 9);
        while (out.vehicle.size() < 9) out.vehicle << QString();
        if (fields->size() < 10) continue;  // vehicle data only

        CsvRecord r;
        r.lineNumber = lineNumber;
        r.type = fields->at(9);
        r.name = fields->value(11);
        const QString field12 = fields->value(12);
        r.quantity = fields->value(13);
        r.unitPrice = fields->value(14);
        if (r.type == QStringLiteral("作業")) {
            QString index = field12;
            index.remove(u'$');
            if (!index.trimmed().isEmpty()) {
                const auto x = vb::parseNumber(index);
                if (!x) {
                    out.problems.push_back({lineNumber, QStringLiteral("指数が数字ではありません")});
                    continue;
                }
                r.index = vb::numberText(*x);
            }
        } else if (r.type == QStringLiteral("部品")) {
            r.partNumber = field12;
        }
        if (!isNumberOrEmpty(r.quantity)) {
            out.problems.push_back({lineNumber, QStringLiteral("個数が数字ではありません")});
            continue;
        }
        if (!isNumberOrEmpty(r.unitPrice)) {
            out.problems.push_back({lineNumber, QStringLiteral("単価が数字ではありません")});
            continue;
        }
        out.records.push_back(r);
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
