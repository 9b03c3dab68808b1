// Writes the seed corpora:
//  - seeds/part/: one file per part of the base workbook, its first byte choosing the part;
//  - seeds/file/: the base workbook and each workbook named on the command line, such as the
//    built templates, repacked without compression so that mutations reach the XML;
//  - seeds/estimate/: the estimate template as it is and an estimate with lines saved from it by
//    the program itself (when the template newfile.xlsx is named), repacked the same way;
//  - seeds/sjis/ and seeds/kdata/: company files (the shipped one when its kdata.txt is named,
//    installed as the program installs it: Shift-JIS, CR LF);
//  - seeds/csv/: CSV line files in Shift-JIS and in UTF-8.
//   make_seeds <out folder> [workbook.xlsx ...] [kdata.txt]
#include "base_workbook.h"
#include "core/document.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/sjis.h"
#include "program.h"
#include "workbook/estimatexls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Parts up to storedUpTo bytes are stored uncompressed, larger ones deflated, so that a big
// workbook stays within the length its target is run with.
bool storeParts(const QString& path, const fuzz::Parts& parts, size_t storedUpTo = SIZE_MAX)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), data.size() <= storedUpTo ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    return zip_close(z) == 0;
}

fuzz::Parts partsOf(const QString& path)
{
    fuzz::Parts parts;
    auto wb = sheet::Workbook::open(path);
    if (!wb) return parts;
    for (const QString& name : wb->partNames())
        if (!name.endsWith(u'/')) parts.push_back({name.toStdString(), wb->partData(name).toStdString()});
    return parts;
}

// Lines 0 to n - 1 of a line array with one empty line after them, as the editors store them;
// gives n.
int16_t putLines(vb::StrArray2D& lines, int lastField, const std::vector<QStringList>& rows)
{
    lines.redim(static_cast<int>(rows.size()), lastField);
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c <= lastField; ++c) lines.set(static_cast<int>(i), c, rows[i].value(c));
    return static_cast<int16_t>(rows.size());
}

// An estimate as a shop saves it: customer, vehicle, work, painting and non-taxable lines.
void sampleDocument()
{
    resetDocumentForTesting();
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("seed.xlsx");
    gDenpyoNo = QStringLiteral("261214003");
    gDenpyoDate = QStringLiteral("令和8年12月14日");
    gKokyaku[2] = QStringLiteral("山田 太郎");
    gKokyaku[8] = QStringLiteral("株式会社山田商事");
    gHeader[3] = QStringLiteral("ﾄﾖﾀ");
    gHeader[4] = QStringLiteral("ﾌﾟﾘｳｽ");
    gHeader[7] = QStringLiteral("練馬 330 さ 12-34");
    gWorkRows = putLines(gWorkLines, 10, {{"1", "フロント", "フロントバンパー", "52119-47905", "取替", "1.20", "9,600", "38,500", "1", "38,500"},
                                          {"2", "右側", "フロントフェンダー(右)", "", "板金", "2.50", "20,000", "", "", "", "20000"},
                                          {"3", "", "クリップ", "90467-10188", "", "", "", "120", "8", "960"}});
    gKoutinSum = 29600;
    gBuhinSum = 39460;
    gWorkSubTotal = 69060;
    gPaintRows = putLines(gPaintLines, 9, {{"1", "フロント", "フロントバンパー", "新品", "1/1", "2.80", "", "22,400", "6,720"},
                                           {"2", "右側", "フロントフェンダー(右)", "修正", "1/2", "1.40", "", "11,200", "3,360", "1"}});
    gPaintKoutinSum = 33600;
    gPaintZairyoSum = 10080;
    gPaintSubTotal = 43680;
    gHikazeiRows = putLines(gHikazei, 2, {{"1", "自賠責保険料 24ヶ月", "17,650"}});
    gHikazeiSum = 17650;
    // as the editors' OK leaves them
    gPaintEntered = true;
    gHikazeiSet = true;
    gNebiki = QStringLiteral("3380");
    gAzukari = QStringLiteral("50000");
    gMemo = QStringLiteral("代車あり（12/14〜12/20）。");
}

// The template as it is, and an estimate with lines saved from it by the program.
void estimateSeeds(const QDir& out, const QString& templatePath)
{
    fuzz::startProgram();
    QFile::remove(files::path(QStringLiteral("temp/newfile.xlsx")));
    if (!QFile::copy(templatePath, files::path(QStringLiteral("temp/newfile.xlsx")))) {
        std::fprintf(stderr, "cannot copy the template %s\n", qPrintable(templatePath));
        return;
    }
    // The print sheets are large and never read by the loader: deflated, out of the mutations' way.
    constexpr size_t kStored = 32 * 1024;
    storeParts(out.filePath(QStringLiteral("estimate/newfile.xlsx")), partsOf(templatePath), kStored);
    sampleDocument();
    if (!SaveEstimateXls()) {
        std::fprintf(stderr, "the sample estimate was not saved\n");
        return;
    }
    storeParts(out.filePath(QStringLiteral("estimate/lines.xlsx")), partsOf(EstimateWorkbookPath()), kStored);
}

// The shipped company file (kept as UTF-8 in the source), installed as Shift-JIS with CR LF.
void companyFileSeed(const QDir& out, const QString& source)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return;
    }
    const QStringList lines = vb::splitLines(QString::fromUtf8(f.readAll()));
    vb::writeShiftJisLines(out.filePath(QStringLiteral("kdata/kdata.txt")), lines);
}

void csvSeeds(const QDir& out)
{
    const QString vehicle = QStringLiteral("ﾄﾖﾀ,ﾌﾟﾘｳｽ,DAA-ZVW30,ZVW30-1234567,1800,S,2ZR,CVT,前部");
    const QStringList lines = {vehicle,
                               vehicle + QStringLiteral(",作業,,\"ﾌﾛﾝﾄ, ﾊﾞﾝﾊﾟｰ脱着\",$1.5"),
                               vehicle + QStringLiteral(",部品,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ,52119-47905,2,12000"),
                               vehicle + QStringLiteral(",その他,,諸費用,ABC,1,500")};
    QByteArray sjis;
    QByteArray utf8 = "\xEF\xBB\xBF";
    for (const QString& line : lines) {
        sjis += vb::toShiftJis(line) + "\r\n";
        utf8 += line.toUtf8() + "\r\n";
    }
    writeFile(out.filePath(QStringLiteral("csv/lines-sjis.csv")), sjis);
    writeFile(out.filePath(QStringLiteral("csv/lines-utf8.csv")), utf8);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds <out folder> [workbook.xlsx ...] [kdata.txt]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"part", "file", "sjis", "estimate", "kdata", "csv"}) out.mkpath(QString::fromLatin1(sub));

    const fuzz::Parts base = fuzz::baseWorkbook();
    for (int i = 0; i < fuzz::kReplaceableParts; ++i) {
        QByteArray seed(1, static_cast<char>(i));
        seed += QByteArray::fromStdString(base[static_cast<size_t>(i)].second);
        writeFile(out.filePath(QStringLiteral("part/base-%1").arg(i)), seed);
    }
    storeParts(out.filePath(QStringLiteral("file/base.xlsx")), base);

    for (int a = 2; a < argc; ++a) {
        const QString path = QString::fromLocal8Bit(argv[a]);
        if (QFileInfo(path).fileName() == QStringLiteral("kdata.txt")) {
            companyFileSeed(out, path);
            continue;
        }
        if (QFileInfo(path).fileName() == QStringLiteral("newfile.xlsx")) estimateSeeds(out, path);
        const fuzz::Parts parts = partsOf(path);
        if (parts.empty()) {
            std::fprintf(stderr, "not a workbook: %s\n", argv[a]);
            continue;
        }
        const QString stem = QFileInfo(path).completeBaseName();
        storeParts(out.filePath(QStringLiteral("file/%1.xlsx").arg(stem)), parts);
        // its sheets, strings and styles as part seeds, in the place of the base's
        const std::vector<std::pair<int, std::string>> places = {
            {2, "xl/workbook.xml"}, {4, "xl/worksheets/sheet1.xml"}, {5, "xl/sharedStrings.xml"}, {6, "xl/styles.xml"}};
        for (const auto& [slot, name] : places)
            for (const auto& [n, data] : parts)
                if (n == name) {
                    QByteArray seed(1, static_cast<char>(slot));
                    seed += QByteArray::fromStdString(data);
                    writeFile(out.filePath(QStringLiteral("part/%1-%2").arg(stem).arg(slot)), seed);
                }
    }

    const QStringList company = {QStringLiteral("株式会社　見本自動車"), QStringLiteral("〒123-4567"), QStringLiteral("東京都千代田区①丁目"),
                                 QStringLiteral("03-1234-5678"), QStringLiteral("ﾐﾎﾝｼﾞﾄﾞｳｼｬ"), QStringLiteral("～～＼￥")};
    QByteArray text;
    for (const QString& line : company) text += vb::toShiftJis(line) + "\r\n";
    writeFile(out.filePath(QStringLiteral("sjis/company.txt")), text);
    writeFile(out.filePath(QStringLiteral("kdata/company.txt")), text);
    writeFile(out.filePath(QStringLiteral("sjis/mixed.txt")), vb::toShiftJis(QStringLiteral("一行目")) + "\n" +
                                                                   vb::toShiftJis(QStringLiteral("二行目")) + "\r" + "\x82\xa0\x81");
    csvSeeds(out);
    return 0;
}
