// libFuzzer target: the company file temp/kdata.txt as the main form reads it (ReadKData) and
// the company profile dialog writes it back (WriteKData). Line k+1 becomes gKData(k); a line
// the file lacks leaves its element as it was; what was read and is written reads back the same.
//   build-fuzz/fuzz_kdata -max_total_time=1200 -timeout=25 corpus/kdata
#include "core/kdata.h"
#include "platform/vb/sjis.h"
#include "program.h"

#include <cstddef>
#include <cstdint>

namespace {

QString before(int k) { return QStringLiteral("前の値%1").arg(k); }

// A substitute of the decoder stands for bytes the code page has no character for.
bool holdsSubstitute(const QString& value) { return value.contains(QChar(0xFFFD)) || value.contains(QChar(0x1A)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!fuzz::putFile(QStringLiteral("temp/kdata.txt"), bytes)) fuzz::fail("the company file could not be written");
    for (int k = 0; k < 14; ++k) gKData[k] = before(k);
    ReadKData();

    const int lines = static_cast<int>(vb::splitLines(vb::fromShiftJis(bytes)).size());
    for (int k = 0; k < 14; ++k) {
        const QString& v = gKData[k];
        if (k >= lines && v != before(k)) fuzz::fail("a line the file lacks changed its element");
        if (v.contains(u'\r') || v.contains(u'\n')) fuzz::fail("an element holds a line break");
    }

    const auto read = gKData;
    if (!WriteKData()) fuzz::fail("the company file could not be written back");
    for (int k = 0; k < 14; ++k) gKData[k] = before(k);
    ReadKData();
    for (int k = 0; k < 14; ++k)
        if (!holdsSubstitute(read[k]) && gKData[k] != read[k]) fuzz::fail("a value does not survive writing and reading again");
    return 0;
}
