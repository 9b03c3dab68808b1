// libFuzzer target: the CSV line file of the work-line editor, from its bytes (Shift-JIS or
// UTF-8, any line ends) through the tokenizer to the records and the lines left out.
//   build-fuzz/fuzz_csv -max_total_time=600 corpus/csv
// make_seeds writes line files such as this one, in Shift-JIS and in UTF-8, to seeds/csv:
//   ﾄﾖﾀ,ﾌﾟﾘｳｽ,,,1800,S,2ZR,AT,前部,作業,,"ﾌﾛﾝﾄ, ﾊﾞﾝﾊﾟｰ",$1.5,2,12000
#include "platform/vb/convert.h"
#include "worklines/csvformat.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Names the check that failed before the fuzzer keeps the input.
#define check(ok)                                                      \
    do {                                                               \
        if (!(ok)) {                                                   \
            std::fprintf(stderr, "check failed: %s\n", #ok);           \
            std::abort();                                              \
        }                                                              \
    } while (false)

// The bytes as UTF-8, a byte-order mark kept as the character it is; nullopt when they are not.
std::optional<QString> utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The whole file: every line is either taken, left out with a reason, or vehicle data only;
    // or, when its bytes are no text, nothing is read and the line that is not is named.
    const worklines::CsvContent c = worklines::parseCsvBytes(bytes);
    if (c.undecodableLine) {
        check(c.records.empty() && c.problems.empty() && c.vehicle.isEmpty());
        check(c.undecodableLine <= bytes.count('\r') + bytes.count('\n') + 1);
    }
    // Valid UTF-8 that is marked or holds a three-byte sequence (as Japanese text does) is read
    // as UTF-8, exactly, without its byte-order mark; without either it never is (two-byte
    // sequences alone may be Shift-JIS half-width kana).
    const bool threeBytes = std::any_of(bytes.begin(), bytes.end(), [](char b) {
        const auto u = static_cast<unsigned char>(b);
        return u >= 0xE0 && u <= 0xEF;
    });
    const bool marked = bytes.startsWith("\xEF\xBB\xBF");
    if (const auto text = utf8(marked ? bytes.mid(3) : bytes); text && (marked || threeBytes)) {
        check(c.utf8 && !c.undecodableLine);
        check(worklines::decodeCsvBytes(bytes).text == *text);
    }
    if (!marked && !threeBytes) check(!c.utf8);
    int last = 0;
    static const QRegularExpression indexForm(QStringLiteral("^-?[0-9]{1,5}\\.[0-9]{2}$"));
    for (const auto& r : c.records) {
        check(r.lineNumber > last);
        last = r.lineNumber;
        check(r.type == QStringLiteral("作業") || r.index.isEmpty());
        // the numbers as the line holds them: an index to two decimals, a unit price in yen
        check(r.index.isEmpty() || indexForm.match(r.index).hasMatch());
        check(r.quantity.isEmpty() || vb::parseNumber(r.quantity).has_value());
        check(r.unitPrice.isEmpty() || vb::CLng(r.unitPrice).has_value());
    }
    // Every line that is not blank is either read or left out, once.
    int counted = c.linesRead;
    for (const auto& p : c.problems) {
        check(p.lineNumber >= 1 && p.lines >= 1 && !p.text.isEmpty());
        counted += p.lines;
    }
    if (!c.undecodableLine) check(counted <= bytes.count('\r') + bytes.count('\n') + 1);
    check(c.vehicle.isEmpty() || c.vehicle.size() == 9);

    // One line as text: without quotes, n commas make n + 1 fields and no field holds a comma.
    const QString line = QString::fromUtf8(bytes).left(4096);
    const auto fields = worklines::splitCsvLine(line, 1 << 16);
    check(fields.has_value());
    if (!line.contains(u'"')) check(fields->size() == line.count(u',') + 1);
    for (const QString& f : *fields)
        if (!line.contains(u'"')) check(!f.contains(u','));
    // The limit of 256 fields holds.
    const auto limited = worklines::splitCsvLine(line);
    check(limited.has_value() == (fields->size() <= worklines::kCsvMaxFields));
    return 0;
}
