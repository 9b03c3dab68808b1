/*
 * Checks the Shift JIS line helpers: lines written with CRLF endings read back as the same list,
 * including vendor symbols, half-width kana and an empty line. Reading a missing file gives no
 * value, and reading also splits on a bare LF or a bare CR.
 */
#include "platform/vb/sjis.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ShiftJis, RoundTripWithVendorCharactersAndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kdata.txt"));
    const QStringList lines = {QStringLiteral("㈱山田自動車"), QStringLiteral("①～③"), QString(), QStringLiteral("007"),
                               QStringLiteral("ﾊﾝｶｸ and ASCII")};
    ASSERT_TRUE(vb::writeShiftJisLines(path, lines));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.startsWith(QByteArray("\x87\x8a", 2)));  // ㈱ in code page 932
    // Five lines give five CRLF pairs, so the last line is terminated too, and the empty third
    // line still takes one pair.
    EXPECT_EQ(raw.count("\r\n"), 5);
    EXPECT_EQ(vb::readShiftJisLines(path).value_or(QStringList()), lines);
}

TEST(ShiftJis, MissingFileAndBareLineEnds)
{
    QTemporaryDir dir;
    EXPECT_FALSE(vb::readShiftJisLines(dir.filePath(QStringLiteral("none.txt"))).has_value());
    const QString path = dir.filePath(QStringLiteral("lf.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file ends without any line end, so the last line "c" must still be read.
    f.write("a\nb\rc");
    f.close();
    EXPECT_EQ(vb::readShiftJisLines(path).value_or(QStringList()), (QStringList{"a", "b", "c"}));
}
