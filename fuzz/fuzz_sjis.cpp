// Shift-JIS line files (the company file and other texts) as they come from disk.
#include "platform/vb/sjis.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString scratchFile()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/fuzz_sjis_%1.txt").arg(::getpid());
    return path;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QFile f(scratchFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
    f.close();

    const auto lines = vb::readShiftJisLines(scratchFile());
    if (!lines) fail("an existing file was not read");
    // Every byte gives a character (an unmapped one a substitute), so text never vanishes.
    if (!bytes.isEmpty() && vb::fromShiftJis(bytes).isEmpty()) fail("bytes decoded to nothing");
    for (const QString& line : *lines) {
        if (line.contains(u'\r') || line.contains(u'\n')) fail("a line holds a line break");
        // What was read and is written again reads back the same, unless it held characters
        // the code page cannot carry (the decoder's substitutes).
        if (line.contains(QChar(0xFFFD)) || line.contains(QChar(0x1A))) continue;
        if (vb::fromShiftJis(vb::toShiftJis(line)) != line) fail("a line does not survive writing and reading again");
    }
    return 0;
}
