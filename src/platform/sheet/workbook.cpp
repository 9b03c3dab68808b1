#include "platform/sheet/workbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace sheet {

namespace {

constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;
// A package bigger than this when unpacked is not a workbook of ours.
constexpr qint64 kMaxUnpacked = 512LL * 1024 * 1024;

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

const char* const kSstContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
const char* const kSstRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

bool validCell(int row, int col) { return row >= 1 && row <= kMaxRow && col >= 1 && col <= kMaxCol; }

bool endsWith(const char* s, const char* suffix)
{
    const size_t a = std::strlen(s), b = std::strlen(suffix);
    return a >= b && std::strcmp(s + a - b, suffix) == 0;
}

// "A1" -> (1, 1); false when it is no cell reference.
bool parseRef(const char* ref, int& row, int& col)
{
    int c = 0, r = 0;
    const char* p = ref;
    while (*p == '$') ++p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        c = c * 26 + ((*p & 0xDF) - 'A' + 1);
        if (c > kMaxCol) return false;
        ++p;
    }
    while (*p == '$') ++p;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > kMaxRow) return false;
        ++p;
    }
    if (*p != 0 || c == 0 || r == 0) return false;
    row = r;
    col = c;
    return true;
}

// Characters XML cannot carry (and CR, which readers turn into LF) travel as _xHHHH_, the way
// spreadsheet files escape them; a literal "_xHHHH_" in the text has its "_" escaped.
bool isHex4(const QString& s, int at)
{
    if (s.size() < at + 7) return false;
    if (s[at] != u'_' || s[at + 1] != u'x' || s[at + 6] != u'_') return false;
    for (int i = at + 2; i < at + 6; ++i) {
        const QChar c = s[i];
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    }
    return true;
}

QString escapeXString(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const ushort u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) {
            out += QStringLiteral("_x") + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper() + u'_';
        } else if (c == u'_' && isHex4(text, i)) {
            out += QStringLiteral("_x005F_");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeXString(const QString& text)
{
    if (!text.contains(QStringLiteral("_x"))) return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && isHex4(text, i)) {
            out += QChar(static_cast<ushort>(text.mid(i + 2, 4).toUInt(nullptr, 16)));
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString fromUtf8(const char* s) { return QString::fromUtf8(s); }

std::string toStd(const QString& s) { return s.toUtf8().toStdString(); }

// Text of a string item (<si> or <is>): its <t>, or the <t> of its runs; phonetic guides
// (<rPh>) are no part of the text.
QString itemText(const pugi::xml_node& item)
{
    QString text;
    for (pugi::xml_node n : item.children()) {
        if (std::strcmp(n.name(), "t") == 0) text += fromUtf8(n.child_value());
        else if (std::strcmp(n.name(), "r") == 0) text += fromUtf8(n.child("t").child_value());
    }
    return unescapeXString(text);
}

void setItemText(pugi::xml_node item, const QString& text)
{
    pugi::xml_node t = item.append_child("t");
    const QString escaped = escapeXString(text);
    if (!escaped.isEmpty() && (escaped.front().isSpace() || escaped.back().isSpace() || escaped.contains(u'\n')))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(toStd(escaped).c_str());
}

std::string numberString(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

QByteArray serialize(const pugi::xml_document& doc)
{
    std::ostringstream os;
    unsigned flags = pugi::format_raw;
    if (doc.first_child().type() == pugi::node_declaration) flags |= pugi::format_no_declaration;
    else os << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    doc.save(os, "", flags, pugi::encoding_utf8);
    const std::string s = os.str();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

bool parse(pugi::xml_document& doc, const QByteArray& data)
{
    return static_cast<bool>(doc.load_buffer(data.constData(), static_cast<size_t>(data.size()), kParseFlags, pugi::encoding_utf8));
}

// Part name from a relationship target, relative to the folder of the part that owns it.
QString resolveTarget(const QString& ownerFolder, const QString& target)
{
    if (target.startsWith(u'/')) return target.mid(1);
    return QDir::cleanPath(ownerFolder.isEmpty() ? target : ownerFolder + u'/' + target);
}

QString folderOf(const QString& part)
{
    const int slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

QString relsPathOf(const QString& part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

const std::map<int, QString>& builtinFormats()
{
    static const std::map<int, QString> m = {
        {0, QStringLiteral("General")},  {1, QStringLiteral("0")},          {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},    {4, QStringLiteral("#,##0.00")},   {9, QStringLiteral("0%")},
        {10, QStringLiteral("0.00%")},   {11, QStringLiteral("0.00E+00")},  {12, QStringLiteral("# ?/?")},
        {13, QStringLiteral("# ?\?/?\?")}, {14, QStringLiteral("m/d/yyyy")}, {15, QStringLiteral("d-mmm-yy")},
        {16, QStringLiteral("d-mmm")},   {17, QStringLiteral("mmm-yy")},    {18, QStringLiteral("h:mm AM/PM")},
        {19, QStringLiteral("h:mm:ss AM/PM")}, {20, QStringLiteral("h:mm")}, {21, QStringLiteral("h:mm:ss")},
        {22, QStringLiteral("m/d/yyyy h:mm")}, {37, QStringLiteral("#,##0 ;(#,##0)")},
        {38, QStringLiteral("#,##0 ;[Red](#,##0)")}, {39, QStringLiteral("#,##0.00;(#,##0.00)")},
        {40, QStringLiteral("#,##0.00;[Red](#,##0.00)")}, {45, QStringLiteral("mm:ss")},
        {46, QStringLiteral("[h]:mm:ss")}, {47, QStringLiteral("mmss.0")}, {48, QStringLiteral("##0.0E+0")},
        {49, QStringLiteral("@")},
    };
    return m;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Workbook::Impl {
    struct Part {
        QString name;
        QByteArray data;
        bool removed = false;
    };
    QString path;
    std::vector<Part> parts;  // in package order

    QString workbookPart;
    pugi::xml_document workbookXml;
    pugi::xml_document workbookRels;
    pugi::xml_document contentTypes;
    bool contentTypesDirty = false;
    bool workbookRelsDirty = false;

    struct SheetEntry {
        QString name;
        QString part;
        pugi::xml_node node;  // <sheet> in workbook.xml
        std::unique_ptr<Worksheet> ws;
    };
    std::vector<SheetEntry> sheets;

    // shared strings
    QString sstPart;
    pugi::xml_document sstXml;
    bool sstLoaded = false;
    bool sstDirty = false;
    std::vector<QString> sst;
    QHash<QString, int> sstIndex;

    // styles
    QString stylesPart;
    pugi::xml_document stylesXml;
    bool stylesLoaded = false;
    bool stylesDirty = false;
    std::map<std::pair<int, int>, int> xfWithFormat;  // (xf, numFmtId) -> xf

    QString calcChainPart;

    Part* findPart(const QString& name)
    {
        for (auto& p : parts)
            if (!p.removed && p.name == name) return &p;
        return nullptr;
    }
    void setPart(const QString& name, const QByteArray& data)
    {
        if (Part* p = findPart(name)) p->data = data;
        else parts.push_back({name, data, false});
    }

    bool loadSharedStrings();
    int sharedString(const QString& text);
    bool ensureSharedStrings();
    bool loadStyles();
    int numFmtId(const QString& code);
    QString formatCode(int id);
    int xfWith(int xf, int fmtId);
    int xfFormatId(int xf);
    Worksheet* loadSheet(SheetEntry& e);
    void flush();
};

struct Worksheet::Impl {
    Workbook::Impl* book = nullptr;
    QString name;
    QString part;
    pugi::xml_document xml;
    pugi::xml_node sheetData;
    std::map<int, pugi::xml_node> rows;
    bool dirty = false;

    pugi::xml_node findCell(int row, int col) const;
    pugi::xml_node cellForWrite(int row, int col);
    void index();
    void stripCachedResults();
    void updateDimension();
};

// ---------------------------------------------------------------------------------------------
// Worksheet

void Worksheet::Impl::index()
{
    rows.clear();
    int lastRow = 0;
    for (pugi::xml_node r = sheetData.child("row"); r; r = r.next_sibling("row")) {
        int rn = r.attribute("r").as_int(0);
        if (rn <= lastRow) rn = lastRow + 1;  // rows may leave their number implicit
        if (rn > kMaxRow) break;
        if (r.attribute("r").as_int(0) != rn) {
            if (!r.attribute("r")) r.append_attribute("r");
            r.attribute("r") = rn;
        }
        int lastCol = 0;
        for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c")) {
            int cr = 0, cc = 0;
            if (!parseRef(c.attribute("r").value(), cr, cc) || cr != rn || cc <= lastCol) {
                cc = lastCol + 1;
                if (!c.attribute("r")) c.append_attribute("r");
                c.attribute("r") = toStd(cellAddress(rn, cc)).c_str();
            }
            lastCol = cc;
        }
        rows[rn] = r;
        lastRow = rn;
    }
}

pugi::xml_node Worksheet::Impl::findCell(int row, int col) const
{
    auto it = rows.find(row);
    if (it == rows.end()) return {};
    for (pugi::xml_node c = it->second.child("c"); c; c = c.next_sibling("c")) {
        int cr = 0, cc = 0;
        parseRef(c.attribute("r").value(), cr, cc);
        if (cc == col) return c;
        if (cc > col) break;
    }
    return {};
}

pugi::xml_node Worksheet::Impl::cellForWrite(int row, int col)
{
    if (!validCell(row, col) || !sheetData) return {};
    pugi::xml_node r;
    auto it = rows.lower_bound(row);
    if (it != rows.end() && it->first == row) {
        r = it->second;
    } else {
        r = it == rows.end() ? sheetData.append_child("row") : sheetData.insert_child_before("row", it->second);
        r.append_attribute("r") = row;
        rows[row] = r;
    }
    r.remove_attribute("spans");  // a hint only; it would no longer be right
    pugi::xml_node before;
    for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c")) {
        int cr = 0, cc = 0;
        parseRef(c.attribute("r").value(), cr, cc);
        if (cc == col) {
            dirty = true;
            return c;
        }
        if (cc > col) {
            before = c;
            break;
        }
    }
    pugi::xml_node c = before ? r.insert_child_before("c", before) : r.append_child("c");
    c.append_attribute("r") = toStd(cellAddress(row, col)).c_str();
    // A new cell takes the row's or else the column's style, as a typed value would.
    if (r.attribute("customFormat").as_bool() && r.attribute("s").as_int(0) > 0) {
        c.append_attribute("s") = r.attribute("s").value();
    } else {
        for (pugi::xml_node k = xml.document_element().child("cols").child("col"); k; k = k.next_sibling("col"))
            if (k.attribute("min").as_int() <= col && col <= k.attribute("max").as_int() && k.attribute("style").as_int(0) > 0)
                c.append_attribute("s") = k.attribute("style").value();
    }
    dirty = true;
    return c;
}

static void resetCellContent(pugi::xml_node c)
{
    while (pugi::xml_node ch = c.first_child()) c.remove_child(ch);
    c.remove_attribute("t");
    c.remove_attribute("cm");
    c.remove_attribute("vm");
}

void Worksheet::Impl::stripCachedResults()
{
    for (auto& [rn, r] : rows) {
        (void)rn;
        for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c")) {
            if (!c.child("f")) continue;
            c.remove_child("v");
            c.remove_attribute("t");
            dirty = true;
        }
    }
}

void Worksheet::Impl::updateDimension()
{
    pugi::xml_node dim = xml.document_element().child("dimension");
    if (!dim) return;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    for (auto& [rn, r] : rows) {
        for (pugi::xml_node c = r.child("c"); c; c = c.next_sibling("c")) {
            int cr = 0, cc = 0;
            if (!parseRef(c.attribute("r").value(), cr, cc)) continue;
            if (!minRow || rn < minRow) minRow = rn;
            if (rn > maxRow) maxRow = rn;
            if (!minCol || cc < minCol) minCol = cc;
            if (cc > maxCol) maxCol = cc;
        }
    }
    QString ref = QStringLiteral("A1");
    if (minRow) {
        ref = cellAddress(minRow, minCol);
        if (maxRow != minRow || maxCol != minCol) ref += u':' + cellAddress(maxRow, maxCol);
    }
    dim.attribute("ref") = toStd(ref).c_str();
}

Worksheet::Worksheet(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Worksheet::~Worksheet() = default;

QString Worksheet::name() const { return d->name; }

CellValue Worksheet::value(int row, int col) const
{
    if (!validCell(row, col)) return {};
    pugi::xml_node c = d->findCell(row, col);
    if (!c) return {};
    const char* t = c.attribute("t").value();
    if (std::strcmp(t, "inlineStr") == 0) return CellValue::ofText(itemText(c.child("is")));
    pugi::xml_node v = c.child("v");
    if (!v) return {};
    const char* text = v.child_value();
    if (std::strcmp(t, "s") == 0) {
        if (!d->book->loadSharedStrings()) return {};
        bool ok = false;
        const int idx = QByteArray(text).trimmed().toInt(&ok);
        if (!ok || idx < 0 || idx >= static_cast<int>(d->book->sst.size())) return {};
        return CellValue::ofText(d->book->sst[static_cast<size_t>(idx)]);
    }
    if (std::strcmp(t, "str") == 0) return CellValue::ofText(unescapeXString(fromUtf8(text)));
    if (std::strcmp(t, "b") == 0) return CellValue::ofBoolean(QByteArray(text).trimmed() == "1" || QByteArray(text).trimmed() == "true");
    if (std::strcmp(t, "e") == 0) return CellValue::ofError(fromUtf8(text));
    if (std::strcmp(t, "d") == 0) {
        const QDateTime dt = QDateTime::fromString(fromUtf8(text), Qt::ISODate);
        if (!dt.isValid()) return CellValue::ofError(QStringLiteral("#VALUE!"));
        const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        return CellValue::ofNumber(days);
    }
    bool ok = false;
    const double num = QByteArray(text).trimmed().toDouble(&ok);
    if (!ok) return {};
    return CellValue::ofNumber(num);
}

bool Worksheet::hasFormula(int row, int col) const { return static_cast<bool>(d->findCell(row, col).child("f")); }

QString Worksheet::formula(int row, int col) const { return fromUtf8(d->findCell(row, col).child("f").child_value()); }

QString Worksheet::numberFormat(int row, int col) const
{
    pugi::xml_node c = d->findCell(row, col);
    int xf = c ? c.attribute("s").as_int(0) : 0;
    if (!c) {
        auto it = d->rows.find(row);
        if (it != d->rows.end() && it->second.attribute("customFormat").as_bool()) xf = it->second.attribute("s").as_int(0);
    }
    if (!d->book->loadStyles()) return QStringLiteral("General");
    return d->book->formatCode(d->book->xfFormatId(xf));
}

bool Worksheet::putText(int row, int col, const QString& text)
{
    if (!d->book->ensureSharedStrings()) return false;
    pugi::xml_node c = d->cellForWrite(row, col);
    if (!c) return false;
    resetCellContent(c);
    c.append_attribute("t") = "s";
    c.append_child("v").text().set(d->book->sharedString(text));
    return true;
}

bool Worksheet::putNumber(int row, int col, double value)
{
    if (!std::isfinite(value)) return false;
    pugi::xml_node c = d->cellForWrite(row, col);
    if (!c) return false;
    resetCellContent(c);
    c.append_child("v").text().set(numberString(value).c_str());
    return true;
}

bool Worksheet::putBoolean(int row, int col, bool value)
{
    pugi::xml_node c = d->cellForWrite(row, col);
    if (!c) return false;
    resetCellContent(c);
    c.append_attribute("t") = "b";
    c.append_child("v").text().set(value ? "1" : "0");
    return true;
}

bool Worksheet::putDate(int row, int col, const QDate& date)
{
    if (!date.isValid()) return false;
    if (!putNumber(row, col, static_cast<double>(QDate(1899, 12, 30).daysTo(date)))) return false;
    if (numberFormat(row, col) == QStringLiteral("General")) return setNumberFormat(row, col, QStringLiteral("yyyy/m/d"));
    return true;
}

bool Worksheet::clear(int row, int col)
{
    if (!validCell(row, col)) return false;
    pugi::xml_node c = d->findCell(row, col);
    if (!c) return true;
    resetCellContent(c);
    d->dirty = true;
    return true;
}

bool Worksheet::setNumberFormat(int row, int col, const QString& code)
{
    if (!d->book->loadStyles()) return false;
    pugi::xml_node c = d->cellForWrite(row, col);
    if (!c) return false;
    const int id = d->book->numFmtId(code);
    if (id < 0) return false;
    const int xf = d->book->xfWith(c.attribute("s").as_int(0), id);
    if (xf < 0) return false;
    if (xf == 0) c.remove_attribute("s");
    else {
        if (!c.attribute("s")) c.append_attribute("s");
        c.attribute("s") = xf;
    }
    return true;
}

int Worksheet::lastRow() const { return d->rows.empty() ? 0 : d->rows.rbegin()->first; }

std::vector<int> Worksheet::rowBreaks() const
{
    std::vector<int> out;
    for (pugi::xml_node b = d->xml.document_element().child("rowBreaks").child("brk"); b; b = b.next_sibling("brk"))
        out.push_back(b.attribute("id").as_int());
    std::sort(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Workbook internals

bool Workbook::Impl::loadSharedStrings()
{
    if (sstLoaded) return true;
    if (sstPart.isEmpty()) {
        sstLoaded = true;
        return true;
    }
    Part* p = findPart(sstPart);
    if (!p || !parse(sstXml, p->data)) return false;
    for (pugi::xml_node si = sstXml.document_element().child("si"); si; si = si.next_sibling("si")) {
        sst.push_back(itemText(si));
        if (!sstIndex.contains(sst.back())) sstIndex.insert(sst.back(), static_cast<int>(sst.size()) - 1);
    }
    sstLoaded = true;
    return true;
}

bool Workbook::Impl::ensureSharedStrings()
{
    if (!loadSharedStrings()) return false;
    if (sstXml.document_element()) return true;
    // A workbook without a string table gets one, beside the workbook part.
    const QString folder = folderOf(workbookPart);
    const QString name = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("sharedStrings.xml");
    if (findPart(name)) return false;
    pugi::xml_node decl = sstXml.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = sstXml.append_child("sst");
    root.append_attribute("xmlns") = kMainNs;
    root.append_attribute("uniqueCount") = 0;
    sstPart = name;
    pugi::xml_node rels = workbookRels.document_element();
    int maxId = 0;
    for (pugi::xml_node r = rels.child("Relationship"); r; r = r.next_sibling("Relationship")) {
        const QString id = fromUtf8(r.attribute("Id").value());
        if (id.startsWith(QStringLiteral("rId"))) maxId = std::max(maxId, id.mid(3).toInt());
    }
    pugi::xml_node rel = rels.append_child("Relationship");
    rel.append_attribute("Id") = toStd(QStringLiteral("rId%1").arg(maxId + 1)).c_str();
    rel.append_attribute("Type") = kSstRelType;
    rel.append_attribute("Target") = "sharedStrings.xml";
    workbookRelsDirty = true;
    pugi::xml_node ov = contentTypes.document_element().append_child("Override");
    ov.append_attribute("PartName") = toStd(QStringLiteral("/") + name).c_str();
    ov.append_attribute("ContentType") = kSstContentType;
    contentTypesDirty = true;
    sstDirty = true;
    return true;
}

int Workbook::Impl::sharedString(const QString& text)
{
    auto it = sstIndex.constFind(text);
    if (it != sstIndex.constEnd()) return *it;
    pugi::xml_node root = sstXml.document_element();
    setItemText(root.append_child("si"), text);
    sst.push_back(text);
    const int idx = static_cast<int>(sst.size()) - 1;
    sstIndex.insert(text, idx);
    root.remove_attribute("count");  // optional; the exact use count is not kept
    if (!root.attribute("uniqueCount")) root.append_attribute("uniqueCount");
    root.attribute("uniqueCount") = static_cast<int>(sst.size());
    sstDirty = true;
    return idx;
}

bool Workbook::Impl::loadStyles()
{
    if (stylesLoaded) return static_cast<bool>(stylesXml.document_element());
    stylesLoaded = true;
    if (stylesPart.isEmpty()) return false;
    Part* p = findPart(stylesPart);
    return p && parse(stylesXml, p->data);
}

QString Workbook::Impl::formatCode(int id)
{
    for (pugi::xml_node f = stylesXml.document_element().child("numFmts").child("numFmt"); f; f = f.next_sibling("numFmt"))
        if (f.attribute("numFmtId").as_int(-1) == id) return fromUtf8(f.attribute("formatCode").value());
    auto it = builtinFormats().find(id);
    return it != builtinFormats().end() ? it->second : QStringLiteral("General");
}

int Workbook::Impl::numFmtId(const QString& code)
{
    pugi::xml_node root = stylesXml.document_element();
    pugi::xml_node fmts = root.child("numFmts");
    int maxId = 163;
    for (pugi::xml_node f = fmts.child("numFmt"); f; f = f.next_sibling("numFmt")) {
        if (fromUtf8(f.attribute("formatCode").value()) == code) return f.attribute("numFmtId").as_int();
        maxId = std::max(maxId, f.attribute("numFmtId").as_int());
    }
    for (const auto& [id, c] : builtinFormats())
        if (c.compare(code, Qt::CaseInsensitive) == 0 && (id == 0 || c == code)) return id;
    if (!fmts) fmts = root.prepend_child("numFmts");
    pugi::xml_node f = fmts.append_child("numFmt");
    f.append_attribute("numFmtId") = maxId + 1;
    f.append_attribute("formatCode") = toStd(code).c_str();
    if (!fmts.attribute("count")) fmts.append_attribute("count");
    fmts.attribute("count") = static_cast<int>(std::distance(fmts.children("numFmt").begin(), fmts.children("numFmt").end()));
    stylesDirty = true;
    return maxId + 1;
}

int Workbook::Impl::xfFormatId(int xf)
{
    int i = 0;
    for (pugi::xml_node x = stylesXml.document_element().child("cellXfs").child("xf"); x; x = x.next_sibling("xf"), ++i)
        if (i == xf) return x.attribute("numFmtId").as_int(0);
    return 0;
}

int Workbook::Impl::xfWith(int xf, int fmtId)
{
    if (xfFormatId(xf) == fmtId) return xf;
    auto key = std::make_pair(xf, fmtId);
    auto it = xfWithFormat.find(key);
    if (it != xfWithFormat.end()) return it->second;
    pugi::xml_node xfs = stylesXml.document_element().child("cellXfs");
    if (!xfs) return -1;
    pugi::xml_node base;
    int count = 0;
    for (pugi::xml_node x = xfs.child("xf"); x; x = x.next_sibling("xf"), ++count)
        if (count == xf) base = x;
    pugi::xml_node nx = base ? xfs.append_copy(base) : xfs.append_child("xf");
    if (!base) {
        for (const char* a : {"fontId", "fillId", "borderId", "xfId"}) nx.append_attribute(a) = 0;
    }
    if (!nx.attribute("numFmtId")) nx.prepend_attribute("numFmtId");
    nx.attribute("numFmtId") = fmtId;
    if (!nx.attribute("applyNumberFormat")) nx.append_attribute("applyNumberFormat");
    nx.attribute("applyNumberFormat") = 1;
    if (!xfs.attribute("count")) xfs.append_attribute("count");
    xfs.attribute("count") = count + 1;
    stylesDirty = true;
    xfWithFormat[key] = count;
    return count;
}

Worksheet* Workbook::Impl::loadSheet(SheetEntry& e)
{
    if (e.ws) return e.ws.get();
    Part* p = findPart(e.part);
    if (!p) return nullptr;
    auto impl = std::make_unique<Worksheet::Impl>();
    if (!parse(impl->xml, p->data)) return nullptr;
    impl->sheetData = impl->xml.document_element().child("sheetData");
    if (!impl->sheetData) return nullptr;
    impl->book = this;
    impl->name = e.name;
    impl->part = e.part;
    impl->index();
    e.ws.reset(new Worksheet(std::move(impl)));
    return e.ws.get();
}

void Workbook::Impl::flush()
{
    // Formula results are recomputed by whoever opens the file: drop the cached ones, in the
    // sheets we did not touch as well, since they may depend on what we wrote.
    for (auto& e : sheets) {
        if (!e.ws) {
            Part* p = findPart(e.part);
            if (!p || !(p->data.contains("<f>") || p->data.contains("<f "))) continue;
            if (!loadSheet(e)) continue;
        }
        e.ws->d->stripCachedResults();
        if (e.ws->d->dirty) {
            e.ws->d->updateDimension();
            setPart(e.part, serialize(e.ws->d->xml));
            e.ws->d->dirty = false;
        }
    }
    // The calculation chain would name cells that may no longer hold formulas; it is rebuilt.
    if (!calcChainPart.isEmpty()) {
        if (Part* p = findPart(calcChainPart)) p->removed = true;
        pugi::xml_node rels = workbookRels.document_element();
        for (pugi::xml_node r = rels.child("Relationship"); r;) {
            pugi::xml_node next = r.next_sibling("Relationship");
            if (endsWith(r.attribute("Type").value(), "/calcChain")) rels.remove_child(r);
            r = next;
        }
        pugi::xml_node types = contentTypes.document_element();
        for (pugi::xml_node o = types.child("Override"); o;) {
            pugi::xml_node next = o.next_sibling("Override");
            if (fromUtf8(o.attribute("PartName").value()) == QStringLiteral("/") + calcChainPart) types.remove_child(o);
            o = next;
        }
        calcChainPart.clear();
        workbookRelsDirty = contentTypesDirty = true;
    }
    // Ask for a full recalculation on load.
    pugi::xml_node wb = workbookXml.document_element();
    pugi::xml_node calc = wb.child("calcPr");
    if (!calc) {
        static const char* const before[] = {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                             "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};
        pugi::xml_node next;
        for (pugi::xml_node n = wb.first_child(); n && !next; n = n.next_sibling())
            for (const char* b : before)
                if (std::strcmp(n.name(), b) == 0) next = n;
        calc = next ? wb.insert_child_before("calcPr", next) : wb.append_child("calcPr");
    }
    if (!calc.attribute("fullCalcOnLoad")) calc.append_attribute("fullCalcOnLoad");
    calc.attribute("fullCalcOnLoad") = "1";
    setPart(workbookPart, serialize(workbookXml));

    if (sstDirty) {
        setPart(sstPart, serialize(sstXml));
        sstDirty = false;
    }
    if (stylesDirty) {
        setPart(stylesPart, serialize(stylesXml));
        stylesDirty = false;
    }
    if (workbookRelsDirty) {
        setPart(relsPathOf(workbookPart), serialize(workbookRels));
        workbookRelsDirty = false;
    }
    if (contentTypesDirty) {
        setPart(QStringLiteral("[Content_Types].xml"), serialize(contentTypes));
        contentTypesDirty = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Workbook

Workbook::Workbook() : d(std::make_unique<Impl>()) {}
Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::unique_ptr<Workbook> {
        if (error) *error = why;
        return nullptr;
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("file not found: %1").arg(path));
    int zerr = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    if (!z) return fail(QStringLiteral("not a workbook file (zip error %1)").arg(zerr));
    std::unique_ptr<Workbook> wb(new Workbook());
    wb->d->path = path;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            zip_discard(z);
            return fail(QStringLiteral("damaged package entry %1").arg(i));
        }
        Impl::Part part;
        part.name = QString::fromUtf8(st.name);
        if (part.name.endsWith(u'/')) {
            wb->d->parts.push_back(part);
            continue;
        }
        total += static_cast<qint64>(st.size);
        if (total > kMaxUnpacked) {
            zip_discard(z);
            return fail(QStringLiteral("package too large"));
        }
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            zip_discard(z);
            return fail(QStringLiteral("cannot read %1").arg(part.name));
        }
        part.data.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t got = st.size ? zip_fread(f, part.data.data(), st.size) : 0;
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(st.size)) {
            zip_discard(z);
            return fail(QStringLiteral("cannot read %1").arg(part.name));
        }
        wb->d->parts.push_back(std::move(part));
    }
    zip_discard(z);

    Impl& d = *wb->d;
    Impl::Part* ct = d.findPart(QStringLiteral("[Content_Types].xml"));
    if (!ct || !parse(d.contentTypes, ct->data)) return fail(QStringLiteral("no content types"));

    d.workbookPart = QStringLiteral("xl/workbook.xml");
    pugi::xml_document rootRels;
    if (Impl::Part* rr = d.findPart(QStringLiteral("_rels/.rels")); rr && parse(rootRels, rr->data)) {
        for (pugi::xml_node r = rootRels.document_element().child("Relationship"); r; r = r.next_sibling("Relationship"))
            if (endsWith(r.attribute("Type").value(), "/officeDocument"))
                d.workbookPart = resolveTarget(QString(), fromUtf8(r.attribute("Target").value()));
    }
    Impl::Part* wbp = d.findPart(d.workbookPart);
    if (!wbp || !parse(d.workbookXml, wbp->data)) return fail(QStringLiteral("no workbook part"));
    Impl::Part* relp = d.findPart(relsPathOf(d.workbookPart));
    if (!relp || !parse(d.workbookRels, relp->data)) return fail(QStringLiteral("no workbook relationships"));

    const QString folder = folderOf(d.workbookPart);
    std::map<QString, QString> targets;
    for (pugi::xml_node r = d.workbookRels.document_element().child("Relationship"); r; r = r.next_sibling("Relationship")) {
        const QString target = resolveTarget(folder, fromUtf8(r.attribute("Target").value()));
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
        targets[fromUtf8(r.attribute("Id").value())] = target;
        const char* type = r.attribute("Type").value();
        if (endsWith(type, "/sharedStrings")) d.sstPart = target;
        else if (endsWith(type, "/styles")) d.stylesPart = target;
        else if (endsWith(type, "/calcChain")) d.calcChainPart = target;
    }
    for (pugi::xml_node s = d.workbookXml.document_element().child("sheets").child("sheet"); s; s = s.next_sibling("sheet")) {
        Impl::SheetEntry e;
        e.name = fromUtf8(s.attribute("name").value());
        e.node = s;
        auto it = targets.find(fromUtf8(s.attribute("r:id").value()));
        if (it != targets.end()) e.part = it->second;
        d.sheets.push_back(std::move(e));
    }
    if (d.sheets.empty()) return fail(QStringLiteral("the workbook has no sheets"));
    return wb;
}

QString Workbook::path() const { return d->path; }

int Workbook::sheetCount() const { return static_cast<int>(d->sheets.size()); }

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const auto& e : d->sheets) names << e.name;
    return names;
}

Worksheet* Workbook::sheet(const QString& name)
{
    for (auto& e : d->sheets)
        if (e.name == name) return d->loadSheet(e);
    return nullptr;
}

Worksheet* Workbook::sheet(int position)
{
    if (position < 1 || position > sheetCount()) return nullptr;
    return d->loadSheet(d->sheets[static_cast<size_t>(position - 1)]);
}

bool Workbook::isSheetHidden(const QString& name) const
{
    for (const auto& e : d->sheets)
        if (e.name == name) return std::strcmp(e.node.attribute("state").value(), "") != 0 && std::strcmp(e.node.attribute("state").value(), "visible") != 0;
    return false;
}

QString Workbook::printArea(const QString& sheetName) const
{
    int index = -1;
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name == sheetName) index = static_cast<int>(i);
    for (pugi::xml_node n = d->workbookXml.document_element().child("definedNames").child("definedName"); n; n = n.next_sibling("definedName"))
        if (std::strcmp(n.attribute("name").value(), "_xlnm.Print_Area") == 0 && n.attribute("localSheetId").as_int(-1) == index)
            return fromUtf8(n.child_value());
    return {};
}

bool Workbook::removePrintArea(const QString& sheetName)
{
    int index = -1;
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name == sheetName) index = static_cast<int>(i);
    if (index < 0) return false;
    pugi::xml_node names = d->workbookXml.document_element().child("definedNames");
    for (pugi::xml_node n = names.child("definedName"); n;) {
        pugi::xml_node next = n.next_sibling("definedName");
        if (std::strcmp(n.attribute("name").value(), "_xlnm.Print_Area") == 0 && n.attribute("localSheetId").as_int(-1) == index)
            names.remove_child(n);
        n = next;
    }
    if (names && !names.first_child()) d->workbookXml.document_element().remove_child(names);
    return true;
}

bool Workbook::keepOnlySheetForPrinting(const QString& sheetName)
{
    if (!sheet(sheetName)) return false;
    bool ok = setSheetHidden(sheetName, false);
    for (const QString& other : sheetNames()) {
        if (other == sheetName) continue;
        ok = setSheetHidden(other, true) && ok;
        ok = removePrintArea(other) && ok;
    }
    return ok;
}

bool Workbook::setSheetHidden(const QString& name, bool hidden)
{
    int index = -1;
    for (size_t i = 0; i < d->sheets.size(); ++i)
        if (d->sheets[i].name == name) index = static_cast<int>(i);
    if (index < 0) return false;
    pugi::xml_node s = d->sheets[static_cast<size_t>(index)].node;
    if (hidden) {
        if (!s.attribute("state")) s.append_attribute("state");
        s.attribute("state") = "hidden";
    } else {
        s.remove_attribute("state");
    }
    // The sheet shown on opening must be a visible one.
    int firstVisible = -1;
    for (size_t i = 0; i < d->sheets.size() && firstVisible < 0; ++i)
        if (!isSheetHidden(d->sheets[i].name)) firstVisible = static_cast<int>(i);
    pugi::xml_node view = d->workbookXml.document_element().child("bookViews").child("workbookView");
    if (view && firstVisible >= 0) {
        const int active = view.attribute("activeTab").as_int(0);
        if (active >= static_cast<int>(d->sheets.size()) || isSheetHidden(d->sheets[static_cast<size_t>(active)].name)) {
            if (!view.attribute("activeTab")) view.append_attribute("activeTab");
            view.attribute("activeTab") = firstVisible;
        }
        if (view.attribute("firstSheet")) view.attribute("firstSheet") = firstVisible;
        // Only the active sheet stays selected.
        const int activeNow = view.attribute("activeTab").as_int(0);
        for (size_t i = 0; i < d->sheets.size(); ++i) {
            Worksheet* ws = d->loadSheet(d->sheets[i]);
            if (!ws) continue;
            pugi::xml_node sv = ws->d->xml.document_element().child("sheetViews").child("sheetView");
            if (!sv) continue;
            const bool selected = static_cast<int>(i) == activeNow;
            if (sv.attribute("tabSelected").as_bool() != selected) {
                if (selected) {
                    if (!sv.attribute("tabSelected")) sv.append_attribute("tabSelected");
                    sv.attribute("tabSelected") = "1";
                } else {
                    sv.remove_attribute("tabSelected");
                }
                ws->d->dirty = true;
            }
        }
    }
    return true;
}

QByteArray Workbook::partData(const QString& partName)
{
    d->flush();
    Impl::Part* p = d->findPart(partName);
    return p ? p->data : QByteArray();
}

QStringList Workbook::partNames() const
{
    QStringList names;
    for (const auto& p : d->parts)
        if (!p.removed) names << p.name;
    return names;
}

bool Workbook::saveAs(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    d->flush();

    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) return fail(QStringLiteral("folder not found: %1").arg(folder));
    if (target.isDir()) return fail(QStringLiteral("a folder has that name: %1").arg(path));

    QString tmp;
    for (int i = 0; i < 100 && tmp.isEmpty(); ++i) {
        const QString candidate = QStringLiteral("%1/.%2.%3.tmp").arg(folder, target.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (!QFileInfo::exists(candidate)) tmp = candidate;
    }
    if (tmp.isEmpty()) return fail(QStringLiteral("no temporary file name in %1").arg(folder));
    const QByteArray tmpName = QFile::encodeName(tmp);

    int zerr = 0;
    zip_t* z = zip_open(tmpName.constData(), ZIP_CREATE | ZIP_EXCL, &zerr);
    if (!z) return fail(QStringLiteral("cannot create a file in %1 (zip error %2)").arg(folder).arg(zerr));
    auto abandon = [&](const QString& why) {
        zip_discard(z);
        QFile::remove(tmp);
        return fail(why);
    };
    for (const auto& p : d->parts) {
        if (p.removed) continue;
        const QByteArray name = p.name.toUtf8();
        if (p.name.endsWith(u'/')) {
            if (zip_dir_add(z, name.constData(), ZIP_FL_ENC_UTF_8) < 0) return abandon(QString::fromUtf8(zip_strerror(z)));
            continue;
        }
        zip_source_t* src = zip_source_buffer(z, p.data.constData(), static_cast<zip_uint64_t>(p.data.size()), 0);
        if (!src) return abandon(QString::fromUtf8(zip_strerror(z)));
        const zip_int64_t idx = zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            zip_source_free(src);
            return abandon(QString::fromUtf8(zip_strerror(z)));
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(z) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(z));
        return abandon(why);
    }
    // On disk before it takes the place of the old file.
    const int fd = ::open(tmpName.constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        QFile::remove(tmp);
        return fail(QStringLiteral("cannot write %1").arg(tmp));
    }
    ::close(fd);
    QFile::setPermissions(tmp, target.exists() ? QFile::permissions(path)
                                               : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (std::rename(tmpName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return fail(QStringLiteral("cannot replace %1").arg(path));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

QString columnName(int col)
{
    QString s;
    while (col > 0) {
        const int rem = (col - 1) % 26;
        s.prepend(QChar(u'A' + rem));
        col = (col - 1) / 26;
    }
    return s;
}

QString cellAddress(int row, int col) { return columnName(col) + QString::number(row); }

}  // namespace sheet
