// The CSV tokenizer and line reader, as tables of lines.
#include "platform/vb/sjis.h"
#include "worklines/csvformat.h"

#include <gtest/gtest.h>

namespace {

using worklines::CsvTokenizer;
using worklines::splitCsvLine;

QString fields(int n)
{
    QStringList f;
    for (int i = 0; i < n; ++i) f << QString::number(i);
    return f.join(u',');
}

TEST(CsvTokenizer, SplitsLinesAsTheOldReaderDid)
{
    const struct {
        QString line;
        QStringList fields;
    } table[] = {
        {QStringLiteral("a,,\"b,c\" ,d "), {"a", "", "b,c", "d"}},  // the example line
        {QStringLiteral(""), {""}},
        {QStringLiteral(","), {"", ""}},
        {QStringLiteral("a,"), {"a", ""}},
        {QStringLiteral("  a  ,  b"), {"a", "b"}},                    // blanks around unquoted fields go
        {QStringLiteral("\" a b \",c"), {" a b ", "c"}},              // quoted blanks stay
        {QStringLiteral("\"x\"yz,w"), {"x", "w"}},                    // after the closing quote up to the comma: dropped
        {QStringLiteral("\"x\"\"y\",z"), {"x", "z"}},                 // a doubled quote ends the field
        {QStringLiteral("\"open, to the end"), {"open, to the end"}}, // no closing quote
        {QStringLiteral("\ta\t,b"), {"\ta\t", "b"}},                  // only blanks are skipped, not tabs
        {QStringLiteral("作業,ﾌｰﾄﾞ,\"$1.5\""), {"作業", "ﾌｰﾄﾞ", "$1.5"}},
        {QStringLiteral("a,\"\""), {"a", ""}},
        {QString::fromUtf16(u"a,\0,b", 5), {QStringLiteral("a"), QString(QChar(0)), QStringLiteral("b")}},  // no end mark
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.line.toStdString());
        EXPECT_EQ(splitCsvLine(t.line), std::optional<QStringList>(t.fields));
    }
    // The old calling convention: the end mark is the character with code 0.
    CsvTokenizer tok;
    const QString line = QStringLiteral("p,q");
    EXPECT_EQ(tok.GetStrItem(line, false), QStringLiteral("p"));
    EXPECT_EQ(tok.GetStrItem(line, true), QStringLiteral("q"));
    EXPECT_EQ(tok.GetStrItem(line, true), CsvTokenizer::endMark());
    EXPECT_EQ(tok.GetStrItem(line, true), CsvTokenizer::endMark());
    EXPECT_EQ(tok.GetStrItem(line, false), QStringLiteral("p"));
}

TEST(CsvTokenizer, TwoHundredFiftySixFieldsAtMost)
{
    ASSERT_TRUE(splitCsvLine(fields(256)).has_value());
    EXPECT_EQ(splitCsvLine(fields(256))->size(), 256);
    EXPECT_FALSE(splitCsvLine(fields(257)).has_value());
    EXPECT_FALSE(splitCsvLine(fields(256) + u',').has_value());  // a final comma makes the 257th
}

TEST(CsvReader, LinesBecomeRecordsAndBadLinesAreNamed)
{
    const QString vehicle = QStringLiteral("ﾄﾖﾀ,ﾌﾟﾘｳｽ,x,y,1800,G,2ZR,AT,前部");
    const QStringList lines = {
        vehicle,                                                            // 1: vehicle only
        vehicle + QStringLiteral(",作業,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着,$1.5"),               // 2
        vehicle + QStringLiteral(",部品,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ,52119-47905,2,12000"),  // 3
        vehicle + QStringLiteral(",作業,,ｸﾘｰﾆﾝｸﾞ,abc"),                      // 4: index no number
        fields(257),                                                       // 5: too many fields
        vehicle + QStringLiteral(",部品,,ｸﾘｯﾌﾟ,90467,x,120"),                // 6: quantity no number
        vehicle + QStringLiteral(",部品,,ｸﾘｯﾌﾟ,90467,8,1.2.3"),              // 7: price no number
        QString(),                                                          // 8: empty line
        vehicle + QStringLiteral(",その他,,諸費用,ABC,1,500"),               // 9: another type
        QStringLiteral("ﾆｯｻﾝ,ﾉｰﾄ,,,,,,,,作業,,ｼｰﾙ,\"$0.1\""),               // 10
    };
    const auto c = worklines::parseCsvLines(lines);
    ASSERT_EQ(c.records.size(), 4u);
    EXPECT_EQ(c.records[0].lineNumber, 2);
    EXPECT_EQ(c.records[0].type, QStringLiteral("作業"));
    EXPECT_EQ(c.records[0].name, QStringLiteral("ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着"));
    EXPECT_EQ(c.records[0].index, QStringLiteral("1.5"));
    EXPECT_TRUE(c.records[0].partNumber.isEmpty());
    EXPECT_EQ(c.records[1].partNumber, QStringLiteral("52119-47905"));
    EXPECT_EQ(c.records[1].quantity, QStringLiteral("2"));
    EXPECT_EQ(c.records[1].unitPrice, QStringLiteral("12000"));
    EXPECT_TRUE(c.records[1].index.isEmpty());
    EXPECT_EQ(c.records[2].type, QStringLiteral("その他"));
    EXPECT_TRUE(c.records[2].partNumber.isEmpty());
    EXPECT_EQ(c.records[3].index, QStringLiteral("0.1"));
    ASSERT_EQ(c.problems.size(), 4u);
    EXPECT_EQ(c.problems[0].lineNumber, 4);
    EXPECT_EQ(c.problems[0].text, QStringLiteral("指数が数字ではありません"));
    EXPECT_EQ(c.problems[1].lineNumber, 5);
    EXPECT_EQ(c.problems[1].text, QStringLiteral("項目バッファオーバー"));
    EXPECT_EQ(c.problems[2].text, QStringLiteral("個数が数字ではありません"));
    EXPECT_EQ(c.problems[3].text, QStringLiteral("単価が数字ではありません"));
    // The vehicle of the last line read.
    EXPECT_EQ(c.vehicle.size(), 9);
    EXPECT_EQ(c.vehicle[0], QStringLiteral("ﾆｯｻﾝ"));
    EXPECT_EQ(c.vehicle[1], QStringLiteral("ﾉｰﾄ"));
}

TEST(CsvReader, ShiftJisBytesWithAnyLineEnds)
{
    const QByteArray bytes = vb::toShiftJis(QStringLiteral(",,,,,,,,,作業,,ﾄﾞｱ,1\r\n,,,,,,,,,部品,,ﾄﾞｱ,67001,1,30000\n,,,,,,,,,作業,,ﾙｰﾌ,2\r\n"));
    const auto c = worklines::parseCsvBytes(bytes);
    ASSERT_EQ(c.records.size(), 3u);
    EXPECT_EQ(c.records[1].name, QStringLiteral("ﾄﾞｱ"));
    EXPECT_EQ(c.records[2].lineNumber, 3);
    EXPECT_TRUE(c.problems.empty());
    EXPECT_TRUE(worklines::parseCsvBytes(QByteArray()).records.empty());
}

// The code page is told from the bytes: UTF-8 with or without its byte-order mark, else
// Shift-JIS; bytes that are neither name their line and give nothing.
TEST(CsvReader, UnicodeOrShiftJisAndNothingElse)
{
    const QString line1 = QStringLiteral(",,,,,,,,,作業,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着,1.5");
    const QString line2 = QStringLiteral(",,,,,,,,,部品,,ヘッドランプ（右）～①,81130,1,30000");
    const QByteArray sjis = vb::toShiftJis(line1) + "\r\n" + vb::toShiftJis(line2) + "\r\n";
    const QByteArray utf8 = (line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n")).toUtf8();
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray ascii(",,,,,,,,,W,,Hood,1.5\r\n,,,,,,,,,P,,Clip,90467,8,120\n");
    const QString kanaText = QStringLiteral(",,,,,,,,,W,,ﾃｽ,1.5\r\n,,,,,,,,,P,,ﾐｽ,90467,8,120\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        bool utf8;
        int undecodableLine;
        QString secondName;
    } table[] = {
        {"Shift-JIS", sjis, false, 0, QStringLiteral("ヘッドランプ（右）～①")},
        {"UTF-8", utf8, true, 0, QStringLiteral("ヘッドランプ（右）～①")},
        {"UTF-8 with its mark", bom + utf8, true, 0, QStringLiteral("ヘッドランプ（右）～①")},
        {"ASCII", ascii, false, 0, QStringLiteral("Clip")},
        // Half-width katakana alone in Shift-JIS can be valid two-byte UTF-8: ﾃｽ is C3 BD, ﾐｽ D0 BD.
        {"Shift-JIS kana only", vb::toShiftJis(kanaText), false, 0, QStringLiteral("ﾐｽ")},
        {"UTF-8 kana only", kanaText.toUtf8(), true, 0, QStringLiteral("ﾐｽ")},
        {"a lead byte without its second byte on line 3", sjis + "\x82\r\n", false, 3, {}},
        {"a byte that is no character on line 2 after CR line ends", vb::toShiftJis(line1) + "\r,\xFF,\r", false, 2, {}},
        {"UTF-8 with its mark, broken on line 2", bom + line1.toUtf8() + "\n\xE3\x81\n", true, 2, {}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        const auto c = worklines::parseCsvBytes(t.bytes);
        EXPECT_EQ(c.utf8, t.utf8);
        EXPECT_EQ(c.undecodableLine, t.undecodableLine);
        if (t.undecodableLine) {
            EXPECT_TRUE(c.records.empty());
            EXPECT_TRUE(c.vehicle.isEmpty());
            continue;
        }
        ASSERT_EQ(c.records.size(), 2u);
        EXPECT_EQ(c.records[1].name, t.secondName);
        EXPECT_TRUE(c.problems.empty());
        EXPECT_FALSE(c.blank);
    }
    // Nothing but line breaks and blanks is an empty file.
    for (const QByteArray& empty : {QByteArray(), bom, QByteArray("\r\n  \r\n")}) EXPECT_TRUE(worklines::parseCsvBytes(empty).blank);
}

}  // namespace
