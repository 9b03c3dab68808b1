// Writes the seed corpora: seeds/part/ (one file per part of the base workbook, its first byte
// choosing the part) and seeds/file/ (the base workbook, and each workbook named on the command
// line, such as the built templates, repacked without compression so that mutations reach the
// XML), and seeds/sjis/ (company-file-like texts).
//   make_seeds <out folder> [workbook.xlsx ...]
#include "base_workbook.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/sjis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

bool storeParts(const QString& path, const fuzz::Parts& parts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_seeds <out folder> [workbook.xlsx ...]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"part", "file", "sjis"}) out.mkpath(QString::fromLatin1(sub));

    const fuzz::Parts base = fuzz::baseWorkbook();
    for (int i = 0; i < fuzz::kReplaceableParts; ++i) {
        QByteArray seed(1, static_cast<char>(i));
        seed += QByteArray::fromStdString(base[static_cast<size_t>(i)].second);
        writeFile(out.filePath(QStringLiteral("part/base-%1").arg(i)), seed);
    }
    storeParts(out.filePath(QStringLiteral("file/base.xlsx")), base);

    for (int a = 2; a < argc; ++a) {
        const QString path = QString::fromLocal8Bit(argv[a]);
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
    writeFile(out.filePath(QStringLiteral("sjis/mixed.txt")), vb::toShiftJis(QStringLiteral("一行目")) + "\n" +
                                                                   vb::toShiftJis(QStringLiteral("二行目")) + "\r" + "\x82\xa0\x81");
    return 0;
}
