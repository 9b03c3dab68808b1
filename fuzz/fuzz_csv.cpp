// libFuzzer target: the CSV line file of the work-line editor, from its bytes (Shift-JIS,
// any line ends) through the tokenizer to the records and the lines left out.
//   build-fuzz/fuzz_csv -max_total_time=600 corpus/csv
// A seed worth starting from is a line such as:
//   ﾄﾖﾀ,ﾌﾟﾘｳｽ,,,1800,S,2ZR,AT,前部,作業,,"ﾌﾛﾝﾄ, ﾊﾞﾝﾊﾟｰ",$1.5,2,12000
#include "worklines/csvformat.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The whole file: every line is either taken, left out with a reason, or vehicle data only.
    const worklines::CsvContent c = worklines::parseCsvBytes(bytes);
    int last = 0;
    for (const auto& r : c.records) {
        check(r.lineNumber > last);
        last = r.lineNumber;
        check(r.type == QStringLiteral("作業") || r.index.isEmpty());
    }
    for (const auto& p : c.problems) check(p.lineNumber >= 1 && !p.text.isEmpty());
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
