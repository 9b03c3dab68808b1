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
    EXPECT_EQ(c.records[0].index, QStringLiteral("1.50"));
    EXPECT_TRUE(c.records[0].partNumber.isEmpty());
    EXPECT_EQ(c.records[1].partNumber, QStringLiteral("52119-47905"));
    EXPECT_EQ(c.records[1].quantity, QStringLiteral("2"));
    EXPECT_EQ(c.records[1].unitPrice, QStringLiteral("12000"));
    EXPECT_TRUE(c.records[1].index.isEmpty());
    EXPECT_EQ(c.records[2].type, QStringLiteral("その他"));
    EXPECT_TRUE(c.records[2].partNumber.isEmpty());
    EXPECT_EQ(c.records[3].index, QStringLiteral("0.10"));
    ASSERT_EQ(c.problems.size(), 4u);
    EXPECT_EQ(c.problems[0].lineNumber, 4);
    EXPECT_EQ(c.problems[0].text, QStringLiteral("4 行目の指数が数字ではありません"));
    EXPECT_EQ(c.problems[1].lineNumber, 5);
    EXPECT_EQ(c.problems[1].text, QStringLiteral("5 行目の項目が多すぎます（項目バッファオーバー）"));
    EXPECT_EQ(c.problems[2].text, QStringLiteral("6 行目の個数が数字ではありません"));
    EXPECT_EQ(c.problems[3].text, QStringLiteral("7 行目の単価が数字ではありません"));
    EXPECT_EQ(c.linesRead, 5);  // the four records and the vehicle-only line; not the empty one
    // The vehicle of the last line read.
    EXPECT_EQ(c.vehicle.size(), 9);
    EXPECT_EQ(c.vehicle[0], QStringLiteral("ﾆｯｻﾝ"));
    EXPECT_EQ(c.vehicle[1], QStringLiteral("ﾉｰﾄ"));
}

// Every number of a line is taken as the line holds it, before it is priced: the index to two
// decimals as the index box takes a typed one, the quantity as the number it counts as, the unit
// price in whole yen as it is counted; what a line cannot hold is refused, naming line and field.
TEST(CsvReader, NumbersAreTakenAsALineHoldsThem)
{
    const struct {
        const char* type;
        const char* field12;
        const char* quantity;
        const char* price;
        const char* index;  // as taken, or the refusal after "1 行目の"
        const char* takenQuantity;
        const char* takenPrice;
    } table[] = {
        {"作業", "1.255", "", "", "1.26", "", ""},
        {"作業", "$1.5", "", "", "1.50", "", ""},
        {"作業", "$$0.125$", "", "", "0.13", "", ""},
        {"作業", " 2 ", "", "", "2.00", "", ""},
        {"作業", "1e1", "", "", "10.00", "", ""},
        {"作業", "-0.001", "", "", "0.00", "", ""},
        {"作業", "99999.99", "", "", "99999.99", "", ""},
        {"作業", "99999.995", "", "", "指数が大きすぎます", "", ""},
        {"作業", "-9999.99", "", "", "-9999.99", "", ""},
        {"作業", "-10000", "", "", "指数が大きすぎます", "", ""},
        {"作業", "1,5", "", "", "15.00", "", ""},
        {"部品", "P-1", "1.50", "12000", "", "1.5", "12000"},
        {"部品", "P-1", "1,000", "12,000", "", "1000", "12000"},
        {"部品", "P-1", "１", "1234.5", "", "1", "1234"},
        {"部品", "P-1", "2", "1235.5", "", "2", "1236"},
        {"部品", "P-1", "-0", "-500", "", "0", "-500"},
        {"部品", "P-1", "32767", "2147483647", "", "32767", "2147483647"},
        {"部品", "P-1", "32768", "1", "個数が大きすぎます", "", ""},
        {"部品", "P-1", "-32768", "1", "個数が大きすぎます", "", ""},
        {"部品", "P-1", "1", "2147483648", "単価が大きすぎます", "", ""},
        {"部品", "P-1", "1", "1e20", "単価が大きすぎます", "", ""},
        {"部品", "1.255", "", "", "", "", ""},  // a part number is no index
    };
    for (const auto& t : table) {
        SCOPED_TRACE(std::string(t.field12) + " " + t.quantity + " " + t.price);
        const QString line = QStringLiteral(",,,,,,,,,%1,,名,\"%2\",\"%3\",\"%4\"")
                                 .arg(QString::fromUtf8(t.type), QString::fromUtf8(t.field12), QString::fromUtf8(t.quantity),
                                      QString::fromUtf8(t.price));
        const auto c = worklines::parseCsvLines({line});
        const QString index = QString::fromUtf8(t.index);
        if (index.endsWith(QStringLiteral("すぎます"))) {
            EXPECT_TRUE(c.records.empty());
            ASSERT_EQ(c.problems.size(), 1u);
            EXPECT_EQ(c.problems[0].text, QStringLiteral("1 行目の") + index);
            continue;
        }
        ASSERT_EQ(c.records.size(), 1u);
        EXPECT_TRUE(c.problems.empty());
        EXPECT_EQ(c.records[0].index, index);
        EXPECT_EQ(c.records[0].quantity, QString::fromUtf8(t.takenQuantity));
        EXPECT_EQ(c.records[0].unitPrice, QString::fromUtf8(t.takenPrice));
    }
}

// A record is one line: a quote that does not close on its line (a line break inside a quoted
// field) leaves out the line and the lines up to the one where the quote closes, whole; a quote
// that closes nowhere leaves out its own line only.
TEST(CsvReader, AQuoteThatDoesNotCloseOnItsLineLeavesOutTheWholeRecord)
{
    const QString car = QStringLiteral("ﾄﾖﾀ,ﾌﾟﾘｳｽ,,,1800,S,2ZR,CVT,前部");
    const QString good = car + QStringLiteral(",作業,,ﾄﾞｱ,1");
    const struct {
        const char* name;
        QStringList lines;
        QList<int> records;  // the lines taken
        int first;           // the first line left out
        int count;           // and how many
        QString problem;
    } table[] = {
        {"a break inside a part's name",
         {good, car + QStringLiteral(",部品,,\"改行"), QStringLiteral("入り\",P-9,1,100"), good},
         {1, 4}, 2, 2,
         QStringLiteral("2 行目の引用符が閉じていません（項目の中の改行は読めません。3 行目まで読み込んでいません）")},
        {"two breaks",
         {car + QStringLiteral(",作業,,\"一"), QStringLiteral("二"), QStringLiteral("三\",1"), good},
         {4}, 1, 3,
         QStringLiteral("1 行目の引用符が閉じていません（項目の中の改行は読めません。3 行目まで読み込んでいません）")},
        {"the closing line opens another",
         {car + QStringLiteral(",作業,,\"a"), QStringLiteral("b\",\"c"), QStringLiteral("d\",1"), good},
         {4}, 1, 3,
         QStringLiteral("1 行目の引用符が閉じていません（項目の中の改行は読めません。3 行目まで読み込んでいません）")},
        {"a quote that closes nowhere", {good, car + QStringLiteral(",作業,,\"ﾄﾞｱ,1"), good, good}, {1, 3, 4}, 2, 1,
         QStringLiteral("2 行目の引用符が閉じていません")},
        {"quotes inside an unquoted field are characters", {car + QStringLiteral(",作業,,5\"ﾄﾞｱ,1"), good}, {1, 2}, 0, 0, {}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        const auto c = worklines::parseCsvLines(t.lines);
        QList<int> taken;
        for (const auto& r : c.records) taken << r.lineNumber;
        EXPECT_EQ(taken, t.records);
        EXPECT_EQ(c.linesRead, t.records.size());
        if (t.problem.isEmpty()) {
            EXPECT_TRUE(c.problems.empty());
            continue;
        }
        ASSERT_EQ(c.problems.size(), 1u);
        EXPECT_EQ(c.problems[0].lineNumber, t.first);
        EXPECT_EQ(c.problems[0].lines, t.count);
        EXPECT_EQ(c.problems[0].text, t.problem);
        EXPECT_EQ(c.vehicle.value(0), QStringLiteral("ﾄﾖﾀ"));  // nothing of a line left out is taken
    }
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
