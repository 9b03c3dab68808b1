#include "platform/sheet/workbook.h"

#include "platform/files/files.h"
#include "platform/vb/messagetext.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <vector>

namespace sheet {

namespace {

struct ZipPackage;

constexpr int kMaxRow = kMaxRows;
constexpr int kMaxCol = kMaxColumns;

// A part's own declaration is not kept: a part written again gets ours, in the encoding it is
// written in.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

const char* const kSstContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
const char* const kSstRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";

// Namespaces by URI; the strict variants of the format name the same things.
const char* const kMainNs[] = {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", "http://purl.oclc.org/ooxml/spreadsheetml/main"};
const char* const kDocRelNs[] = {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                 "http://purl.oclc.org/ooxml/officeDocument/relationships"};
const char* const kPackageRelNs[] = {"http://schemas.openxmlformats.org/package/2006/relationships"};
const char* const kContentTypesNs[] = {"http://schemas.openxmlformats.org/package/2006/content-types"};

bool validCell(int row, int col) { return row >= 1 && row <= kMaxRow && col >= 1 && col <= kMaxCol; }

bool endsWith(const char* s, const char* suffix)
{
    const size_t a = std::strlen(s), b = std::strlen(suffix);
    return a >= b && std::strcmp(s + a - b, suffix) == 0;
}

template <size_t N>
bool oneOf(const char* uri, const char* const (&uris)[N])
{
    for (const char* u : uris)
        if (std::strcmp(uri, u) == 0) return true;
    return false;
}

// Element names of one XML part, qualified with the prefix its root element binds to the
// namespace we read (<x:row> where the root is <x:worksheet xmlns:x="...main">), and the name
// of the relationship id attribute (r:id, or whatever prefix the part binds to that namespace).
class Names {
public:
    // False when the root element is not in one of the namespaces (a root without any
    // namespace is taken as it is, as lenient readers do).
    template <size_t N>
    bool bind(const pugi::xml_node& root, const char* const (&uris)[N])
    {
        m_prefix.clear();
        m_cache.clear();
        m_relId = "r:id";
        if (!root) return false;
        const char* name = root.name();
        const char* colon = std::strchr(name, ':');
        const std::string prefix = colon ? std::string(name, static_cast<size_t>(colon - name)) : std::string();
        const std::string decl = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
        const pugi::xml_attribute a = root.attribute(decl.c_str());
        if (!a) {
            if (!prefix.empty()) return false;
        } else if (!oneOf(a.value(), uris)) {
            return false;
        }
        if (!prefix.empty()) m_prefix = prefix + ':';
        for (pugi::xml_attribute x : root.attributes())
            if (std::strncmp(x.name(), "xmlns:", 6) == 0 && oneOf(x.value(), kDocRelNs)) {
                m_relId = std::string(x.name() + 6) + ":id";
                break;
            }
        return true;
    }
    const char* operator()(const char* local) const
    {
        if (m_prefix.empty()) return local;
        auto it = m_cache.find(local);
        if (it == m_cache.end()) it = m_cache.emplace(local, m_prefix + local).first;
        return it->second.c_str();
    }
    const char* relId() const { return m_relId.c_str(); }

private:
    std::string m_prefix;
    std::string m_relId = "r:id";
    mutable std::map<std::string, std::string> m_cache;
};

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

// "A1" style address into buf, for attribute values; the cell must be valid.
struct Address {
    char text[16];
    Address(int row, int col)
    {
        char letters[4];
        int n = 0;
        for (int c = col; c > 0 && n < 3; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
        char* p = text;
        while (n > 0) *p++ = letters[--n];
        p = std::to_chars(p, text + sizeof text - 1, row).ptr;
        *p = 0;
    }
};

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
    const auto plain = [&] {
        for (int i = 0; i < text.size(); ++i) {
            const ushort u = text[i].unicode();
            if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF || u == u'_') return false;
        }
        return true;
    };
    if (plain()) return text;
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
QString itemText(const pugi::xml_node& item, const Names& n)
{
    QString text;
    const char* t = n("t");
    const char* r = n("r");
    for (pugi::xml_node ch : item.children()) {
        if (std::strcmp(ch.name(), t) == 0) text += fromUtf8(ch.child_value());
        else if (std::strcmp(ch.name(), r) == 0) text += fromUtf8(ch.child(t).child_value());
    }
    return unescapeXString(text);
}

void setItemText(pugi::xml_node item, const QString& text, const Names& n)
{
    pugi::xml_node t = item.append_child(n("t"));
    const QString escaped = escapeXString(text);
    if (!escaped.isEmpty() && (escaped.front().isSpace() || escaped.back().isSpace() || escaped.contains(u'\n')))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(escaped.toUtf8().constData());
}

// The shortest text that reads back as the number.
struct NumberText {
    char text[32];
    explicit NumberText(double v) { *std::to_chars(text, text + sizeof text - 1, v).ptr = 0; }
};

// Appends what pugixml writes to a buffer.
class ByteWriter : public pugi::xml_writer {
public:
    explicit ByteWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

// The text of the document. It is written into a buffer kept from the last call and then copied
// once into a part of its size, so that a big sheet is not grown step by step into fresh memory.
// A part begins with our declaration, its only one: the library is never left to add its own.
QByteArray serialize(const pugi::xml_document& doc)
{
    thread_local std::string buffer;
    constexpr size_t kKeptBytes = 4 * 1024 * 1024;  // a bigger one is not kept
    buffer.clear();
    const unsigned flags = pugi::format_raw | pugi::format_no_declaration;
    buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    ByteWriter writer(buffer);
    doc.save(writer, "", flags, pugi::encoding_utf8);
    QByteArray out(buffer.data(), static_cast<qsizetype>(buffer.size()));
    if (buffer.capacity() > kKeptBytes) std::string().swap(buffer);
    return out;
}

// --- parts as a zip entry holds them

// Raw deflate with libzip's own settings.
bool deflatePart(const QByteArray& data, QByteArray& out, quint32& crc, int level = 6)
{
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    out.resize(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(data.size()))));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int r = deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    if (r != Z_STREAM_END) {
        out.clear();
        return false;
    }
    crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
    return true;
}

// Start tags in an XML text: the number of elements a parse would make, counted before the
// parse so that a part made of millions of tiny elements is refused without building them.
qint64 elementCount(const QByteArray& data)
{
    qint64 n = 0;
    const char* p = data.constData();
    const char* end = p + data.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p))))) {
        ++p;
        if (p < end && *p != '/' && *p != '?' && *p != '!') ++n;
    }
    return n;
}

bool parse(pugi::xml_document& doc, const QByteArray& data, QString* why = nullptr)
{
    if (elementCount(data) > kMaxElements) {
        if (why) *why = QStringLiteral("XML の要素が多すぎます（%1 個まで）").arg(kMaxElements);
        return false;
    }
    const pugi::xml_parse_result r = doc.load_buffer(data.constData(), static_cast<size_t>(data.size()), kParseFlags, pugi::encoding_utf8);
    // a part that is no well-formed XML is damaged; where it breaks says more than the parser's words
    if (!r && why) *why = QStringLiteral("XML が壊れています（%1 バイト目）").arg(r.offset + 1);
    return static_cast<bool>(r);
}

// An XML declaration ("<?xml version=...?>") at `at`: where it ends, or -1 when there is none.
qsizetype declarationEnd(const QByteArray& data, qsizetype at)
{
    if (!QByteArrayView(data).sliced(at).startsWith("<?xml")) return -1;
    const qsizetype after = at + 5;
    if (after >= data.size() || !std::isspace(static_cast<unsigned char>(data[after]))) return -1;
    const qsizetype close = data.indexOf("?>", after);
    return close < 0 ? -1 : close + 2;
}

qsizetype skipBom(const QByteArray& data) { return data.startsWith("\xEF\xBB\xBF") ? 3 : 0; }

// What the parser lets through of a part this program wrote, and other readers refuse: the part
// begins with its one declaration (serialize() always writes one), and no second follows it.
// "" when it does.
QString declarationProblem(const QByteArray& data)
{
    const qsizetype first = declarationEnd(data, skipBom(data));
    if (first < 0) return QStringLiteral("XML の宣言（<?xml …?>）が先頭にありません");
    qsizetype at = first;
    while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    if (declarationEnd(data, at) >= 0) return QStringLiteral("XML の宣言（<?xml …?>）が二つあります");
    return {};
}

// Whether a part this program wrote is a well-formed XML text as any reader takes it: "" when
// it is, else why not.
QString xmlProblem(const QByteArray& data)
{
    pugi::xml_document doc;
    QString why;
    if (!parse(doc, data, &why)) return why;
    return declarationProblem(data);
}

// A part that begins with more than one declaration (as an earlier version of this program wrote
// them) without the ones after the first; the part as it is otherwise.
QByteArray withOneDeclaration(const QByteArray& data)
{
    const qsizetype first = declarationEnd(data, skipBom(data));
    if (first < 0) return data;
    qsizetype at = first;
    while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    const qsizetype second = declarationEnd(data, at);
    if (second < 0) return data;
    QByteArray out = data;
    out.remove(first, second - first);
    return withOneDeclaration(out);
}

// Parts that hold XML text, by their name.
bool isXmlPartName(const QString& name) { return name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive) || name.endsWith(QStringLiteral(".rels"), Qt::CaseInsensitive); }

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

// Built-in date and time formats, the Japanese ones (27 to 36, 50 to 58) included.
bool isBuiltinDateFormat(int id) { return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58); }

// A format code shows a date or time when its first section, without quoted text, escaped
// characters, colours and the word General, has a date or time letter (era letters included).
bool isDateCode(const QString& code)
{
    const QString first = code.section(u';', 0, 0);
    QString bare;
    for (int i = 0; i < first.size(); ++i) {
        const QChar c = first[i];
        if (c == u'"') {
            const int close = first.indexOf(u'"', i + 1);
            if (close < 0) break;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const int close = first.indexOf(u']', i + 1);
            if (close < 0) break;
            const QString inside = first.mid(i + 1, close - i - 1).toLower();
            if (inside == QStringLiteral("h") || inside == QStringLiteral("hh") || inside == QStringLiteral("m") ||
                inside == QStringLiteral("mm") || inside == QStringLiteral("s") || inside == QStringLiteral("ss"))
                bare += u'h';
            i = close;
        } else {
            bare += c.toLower();
        }
    }
    bare.remove(QStringLiteral("general"));
    for (int i = 0; i < bare.size(); ++i) {
        const QChar c = bare[i];
        if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's' || c == u'g') return true;
        if (c == u'e' && !(i + 1 < bare.size() && (bare[i + 1] == u'+' || bare[i + 1] == u'-'))) return true;
    }
    return false;
}

// --- formulas shared by several cells

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\'; }

// "$A$1", "B7": a cell reference with its absolute marks; false when the text is none.
struct RefPart {
    bool absCol = false, absRow = false;
    int col = 0, row = 0;  // 0 when the part has no column or no row ("A" of "A:C", "3" of "3:5")
};

bool parseRefPart(const QString& t, RefPart& out, bool wantCol, bool wantRow)
{
    int i = 0;
    RefPart r;
    if (wantCol) {
        if (i < t.size() && t[i] == u'$') r.absCol = true, ++i;
        const int start = i;
        while (i < t.size() && i - start < 4 && t[i].isLetter() && t[i].unicode() < 128) r.col = r.col * 26 + (t[i].toUpper().unicode() - 'A' + 1), ++i;
        if (i == start || i - start > 3 || r.col > kMaxCol) return false;
    }
    if (wantRow) {
        if (i < t.size() && t[i] == u'$') r.absRow = true, ++i;
        const int start = i;
        while (i < t.size() && i - start < 8 && t[i].isDigit() && t[i].unicode() < 128) r.row = r.row * 10 + (t[i].unicode() - '0'), ++i;
        if (i == start || r.row < 1 || r.row > kMaxRow) return false;
    }
    if (i != t.size()) return false;
    out = r;
    return true;
}

// The part moved by (dr, dc); an empty text when it falls off the sheet.
QString shiftedPart(const RefPart& r, int dr, int dc)
{
    QString out;
    if (r.col) {
        const int c = r.absCol ? r.col : r.col + dc;
        if (c < 1 || c > kMaxCol) return {};
        out += (r.absCol ? QStringLiteral("$") : QString()) + columnName(c);
    }
    if (r.row) {
        const int row = r.absRow ? r.row : r.row + dr;
        if (row < 1 || row > kMaxRow) return {};
        out += (r.absRow ? QStringLiteral("$") : QString()) + QString::number(row);
    }
    return out;
}

}  // namespace

// The formula of a cell dr rows and dc columns away from the cell that holds it, as a spreadsheet
// copies it: relative references move, absolute ones stay, and a reference moved off the sheet
// becomes #REF!. Strings, quoted sheet names, bracketed parts, function and defined names are
// left alone.
QString shiftFormula(const QString& formula, int dr, int dc)
{
    QString out;
    out.reserve(formula.size() + 8);
    const int n = static_cast<int>(formula.size());
    auto isTokenChar = [](QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'$' || c == u'_' || c == u'.'); };
    int i = 0;
    while (i < n) {
        const QChar c = formula[i];
        if (c == u'"' || c == u'\'') {
            // a string or a quoted sheet name; the quote doubled stands for itself
            int j = i + 1;
            while (j < n) {
                if (formula[j] == c) {
                    if (j + 1 < n && formula[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += formula.mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'[') {
            int depth = 0, j = i;
            for (; j < n; ++j) {
                if (formula[j] == u'[') ++depth;
                else if (formula[j] == u']' && --depth == 0) break;
            }
            out += formula.mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (!isTokenChar(c) || (i > 0 && isNameChar(formula[i - 1]))) {
            out += c;
            ++i;
            continue;
        }
        int j = i;
        while (j < n && isTokenChar(formula[j])) ++j;
        const QString token = formula.mid(i, j - i);
        const QChar next = j < n ? formula[j] : QChar();
        RefPart a, b;
        if (next == u'(' || next == u'!' || (j < n && isNameChar(next))) {
            out += token;  // a function, a sheet name, part of a longer name
        } else if (parseRefPart(token, a, true, true)) {
            const QString s = shiftedPart(a, dr, dc);
            out += s.isEmpty() ? QStringLiteral("#REF!") : s;
        } else if (next == u':' && (parseRefPart(token, a, true, false) || parseRefPart(token, a, false, true))) {
            // a whole-column or whole-row range: "A:C", "$3:5"
            const bool cols = a.col != 0;
            int k = j + 1;
            while (k < n && isTokenChar(formula[k])) ++k;
            const QString second = formula.mid(j + 1, k - j - 1);
            if (parseRefPart(second, b, cols, !cols) && (k >= n || !isNameChar(formula[k]))) {
                const QString s1 = shiftedPart(a, dr, dc), s2 = shiftedPart(b, dr, dc);
                out += (s1.isEmpty() || s2.isEmpty()) ? QStringLiteral("#REF!") : s1 + u':' + s2;
                j = k;
            } else {
                out += token;
            }
        } else {
            out += token;
        }
        i = j;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------

struct Workbook::Impl {
    struct Part {
        QString name;
        QByteArray data;
        bool removed = false;
        // The data deflated as a zip entry holds it, and its checksum, kept from the file read
        // or the last save so that saving again copies it instead of compressing it again;
        // empty once the data changes.
        QByteArray deflated;
        quint32 crc = 0;
        // A sheet known to hold no cached formula results: saving need not parse it for them.
        bool noCachedResults = false;
        // Made or changed by this program, not copied as read: what a save checks it wrote well.
        bool fresh = false;
    };
    QString path;
    std::vector<Part> parts;  // in package order
    QString error;
    bool notAsWritten = false;  // the last save's file did not read back as written

    QString workbookPart;
    pugi::xml_document workbookXml;
    Names wbNames;
    pugi::xml_document workbookRels;
    Names relNames;
    pugi::xml_document contentTypes;
    Names ctNames;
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
    Names sstNames;
    bool sstLoaded = false;
    bool sstDirty = false;
    std::vector<QString> sst;
    QHash<QString, int> sstIndex;  // built when the first string is written
    bool sstIndexed = false;

    // styles
    QString stylesPart;
    pugi::xml_document stylesXml;
    Names styleNames;
    bool stylesLoaded = false;
    bool stylesDirty = false;
    std::map<std::pair<int, int>, int> xfWithFormat;  // (xf, numFmtId) -> xf
    // What formatCode(), numFmtId() and xfFormatId() would find by walking the styles, kept
    // while cells are written; built from the styles on first use and kept up to date by the
    // two functions that add to them.
    struct StyleIndex {
        bool built = false;
        std::vector<pugi::xml_node> xfs;  // <xf> of <cellXfs>, in order
        std::vector<int> xfFormat;        // and their numFmtId
        QHash<QString, int> idOfCode;     // the first <numFmt> with that code
        QHash<int, QString> codeOfId;     // the first <numFmt> with that id
        QHash<QString, int> builtinId;    // the built-in format of a code, -1 for none
        int maxCustomId = 163;
        // The code numFmtId() was asked for last and its id: the cells of a column of lines
        // mostly get the format of the cell before them.
        QString lastCode;
        int lastId = -1;
    };
    StyleIndex styleIndex;
    StyleIndex& indexedStyles();

    QString calcChainPart;

    Part* findPart(const QString& name)
    {
        for (auto& p : parts)
            if (!p.removed && p.name == name) return &p;
        return nullptr;
    }
    void setPart(const QString& name, const QByteArray& data)
    {
        if (Part* p = findPart(name)) {
            if (p->data == data) return;
            p->data = data;
            p->deflated.clear();
            p->noCachedResults = false;
            p->fresh = true;
        } else {
            parts.push_back({name, data, false, {}, 0, false, true});
        }
    }

    static std::unique_ptr<Workbook> read(zip_t* z, const QString& path, QString* error);
    std::unique_ptr<Workbook> copy() const;
    void prepareForCopies();
    // Templates opened with openTemplate(), as prepared for their copies.
    struct KeptTemplate {
        QByteArray file;
        std::unique_ptr<Workbook> prepared;
    };
    static std::vector<KeptTemplate>& keptTemplates();
    // The part of a kept template stored with exactly these deflated bytes, size and checksum.
    static const Part* keptPart(const zip_stat_t& st, const QByteArray& deflated);
    bool loadSharedStrings();
    int sharedString(const QString& text);
    bool ensureSharedStrings();
    bool loadStyles();
    int numFmtId(const QString& code);
    int lookUpNumFmtId(const QString& code);
    QString formatCode(int id);
    int xfWith(int xf, int fmtId);
    int xfFormatId(int xf);
    int sheetIndex(const QString& name) const;
    Worksheet* loadSheet(SheetEntry& e);
    void flush();
    bool package(ZipPackage& out, QString& why);
    // Why the file written at `written` does not hold what this workbook meant to save ("" when
    // it does): read back with this reader, every part as meant and every XML part written here
    // well-formed, the sheets in their order, each cell written into them with its value.
    QString readBackProblem(const QString& written);
    // Writes chunks, the whole file of this workbook, under path by the checked write-then-rename,
    // read back as readBackProblem() reads it.
    bool writeChecked(const QString& path, const files::Chunks& chunks, QString& why);
};

struct Worksheet::Impl {
    Workbook::Impl* book = nullptr;
    QString name;
    QString part;
    pugi::xml_document xml;
    Names n;
    pugi::xml_node sheetData;
    std::map<int, pugi::xml_node> rows;
    bool dirty = false;
    // False when the part read had no formula: cells written here never get one, so there
    // are no cached results to strip.
    bool mayHaveFormulas = true;
    // The cell found last: cells are mostly read left to right, so the next search in the row
    // goes on from there. Cells keep their place and column once the sheet is indexed.
    mutable struct {
        int row = 0;
        int col = 0;
        pugi::xml_node node;
    } lastFound;
    // The cell written last: its number format, set right after its value, needs no search.
    // Cells are never removed from an indexed sheet, so the node stays valid until index().
    struct {
        int row = 0;
        int col = 0;
        pugi::xml_node node;
    } lastWritten;
    // The cells written since the sheet was read, for the check of what a save wrote.
    std::set<std::pair<int, int>> written;
    // The <col> elements that give their columns a style, for the style of new cells; read on
    // the first new cell, as nothing here changes them.
    std::vector<pugi::xml_node> styledColumns;
    bool columnsRead = false;

    pugi::xml_node findCell(int row, int col) const;
    // The cell, made (empty, with the row's or column's style) when there is none; *made tells
    // which, so that a new cell is not emptied again.
    pugi::xml_node cellForWrite(int row, int col, bool* made = nullptr);
    bool index(QString& why);
    void resetCell(pugi::xml_node c);
    // The cell as a value of a kind is written into it: emptied unless just made.
    pugi::xml_node cellForValue(int row, int col);
    bool applyNumberFormat(pugi::xml_node c, const QString& code);
    void unshareFormula(pugi::xml_node c);
    pugi::xml_node sharedMaster(const char* si) const;
    void stripCachedResults();
    void updateDimension();
};

// ---------------------------------------------------------------------------------------------
// Worksheet

bool Worksheet::Impl::index(QString& why)
{
    rows.clear();
    // Nodes kept from before may be gone: the caches start again.
    lastFound = {};
    lastWritten = {};
    styledColumns.clear();
    columnsRead = false;
    const char* ROW = n("row");
    const char* C = n("c");
    // First only count, so that a sheet beyond the limits is refused before anything is built.
    {
        int lastRow = 0;
        qint64 cells = 0;
        for (pugi::xml_node r = sheetData.child(ROW); r; r = r.next_sibling(ROW)) {
            int rn = r.attribute("r").as_int(0);
            if (rn <= lastRow) rn = lastRow + 1;  // rows may leave their number implicit
            if (rn > kMaxRow) {
                why = QStringLiteral("行が多すぎます（%1 行まで）").arg(kMaxRow);
                return false;
            }
            int lastCol = 0;
            for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
                int cr = 0, cc = 0;
                if (!parseRef(c.attribute("r").value(), cr, cc) || cr != rn || cc <= lastCol) cc = lastCol + 1;
                if (cc > kMaxCol) {
                    why = QStringLiteral("%1 行目の列が多すぎます（%2 列まで）").arg(rn).arg(kMaxCol);
                    return false;
                }
                lastCol = cc;
                if (++cells > kMaxCells) {
                    why = QStringLiteral("セルが多すぎます（%1 個まで）").arg(kMaxCells);
                    return false;
                }
            }
            lastRow = rn;
        }
    }
    // Then every row and cell gets its number written out, and the rows their index.
    int lastRow = 0;
    for (pugi::xml_node r = sheetData.child(ROW); r; r = r.next_sibling(ROW)) {
        int rn = r.attribute("r").as_int(0);
        if (rn <= lastRow) rn = lastRow + 1;
        if (r.attribute("r").as_int(0) != rn) {
            if (!r.attribute("r")) r.append_attribute("r");
            r.attribute("r") = rn;
        }
        int lastCol = 0;
        for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
            int cr = 0, cc = 0;
            if (!parseRef(c.attribute("r").value(), cr, cc) || cr != rn || cc <= lastCol) {
                cc = lastCol + 1;
                if (!c.attribute("r")) c.append_attribute("r");
                c.attribute("r") = Address(rn, cc).text;
            }
            lastCol = cc;
        }
        rows.emplace_hint(rows.end(), rn, r);
        lastRow = rn;
    }
    return true;
}

namespace {
// The last cell of a row, when the row ends in one; cells are kept in column order, so a cell
// beyond it is not in the row, and one written after it needs no search.
struct LastCell {
    pugi::xml_node node;
    int col = 0;  // 0: no cell at the end of the row
};
LastCell lastCell(const pugi::xml_node& row, const char* C)
{
    pugi::xml_node last = row.last_child();
    int r = 0, c = 0;
    if (!last || std::strcmp(last.name(), C) != 0 || !parseRef(last.attribute("r").value(), r, c)) return {};
    return {last, c};
}
}  // namespace

pugi::xml_node Worksheet::Impl::findCell(int row, int col) const
{
    const char* C = n("c");
    auto scan = [&](pugi::xml_node from) -> pugi::xml_node {
        for (pugi::xml_node c = from; c; c = c.next_sibling(C)) {
            int cr = 0, cc = 0;
            parseRef(c.attribute("r").value(), cr, cc);
            if (cc == col) {
                lastFound = {row, col, c};
                return c;
            }
            if (cc > col) break;
        }
        return {};
    };
    if (lastFound.row == row && lastFound.node) {
        if (lastFound.col == col) return lastFound.node;
        if (lastFound.col < col) return scan(lastFound.node.next_sibling(C));
    }
    auto it = rows.find(row);
    if (it == rows.end()) return {};
    const LastCell last = lastCell(it->second, C);
    if (last.col == col) return last.node;
    if (last.col && last.col < col) return {};
    return scan(it->second.child(C));
}

pugi::xml_node Worksheet::Impl::cellForWrite(int row, int col, bool* made)
{
    if (made) *made = false;
    if (lastWritten.node && lastWritten.row == row && lastWritten.col == col) {
        dirty = true;
        return lastWritten.node;
    }
    if (!validCell(row, col) || !sheetData) return {};
    written.emplace(row, col);
    const char* C = n("c");
    pugi::xml_node r;
    auto it = rows.lower_bound(row);
    if (it != rows.end() && it->first == row) {
        r = it->second;
    } else {
        r = it == rows.end() ? sheetData.append_child(n("row")) : sheetData.insert_child_before(n("row"), it->second);
        r.append_attribute("r") = row;
        rows[row] = r;
    }
    r.remove_attribute("spans");  // a hint only; it would no longer be right
    pugi::xml_node before;
    // Cells are kept in column order and mostly written left to right: a cell after the row's
    // last one needs no search.
    dirty = true;
    const LastCell last = lastCell(r, C);
    if (last.col == col) {
        lastWritten = {row, col, last.node};
        return last.node;
    }
    for (pugi::xml_node c = last.col && last.col < col ? pugi::xml_node() : r.child(C); c; c = c.next_sibling(C)) {
        int cr = 0, cc = 0;
        parseRef(c.attribute("r").value(), cr, cc);
        if (cc == col) {
            lastWritten = {row, col, c};
            return c;
        }
        if (cc > col) {
            before = c;
            break;
        }
    }
    pugi::xml_node c = before ? r.insert_child_before(C, before) : r.append_child(C);
    c.append_attribute("r") = Address(row, col).text;
    // A new cell takes the row's or else the column's style, as a typed value would.
    if (r.attribute("customFormat").as_bool() && r.attribute("s").as_int(0) > 0) {
        c.append_attribute("s") = r.attribute("s").value();
    } else {
        if (!columnsRead) {
            columnsRead = true;
            const char* COL = n("col");
            for (pugi::xml_node k = xml.document_element().child(n("cols")).child(COL); k; k = k.next_sibling(COL))
                if (k.attribute("style").as_int(0) > 0) styledColumns.push_back(k);
        }
        for (const pugi::xml_node& k : styledColumns)
            if (k.attribute("min").as_int() <= col && col <= k.attribute("max").as_int()) c.append_attribute("s") = k.attribute("style").value();
    }
    if (made) *made = true;
    lastWritten = {row, col, c};
    return c;
}

pugi::xml_node Worksheet::Impl::cellForValue(int row, int col)
{
    bool made = false;
    pugi::xml_node c = cellForWrite(row, col, &made);
    if (c && !made) resetCell(c);
    return c;
}

// The master of a group of cells sharing one formula: the cell whose <f t="shared" si=...>
// carries the formula text.
pugi::xml_node Worksheet::Impl::sharedMaster(const char* si) const
{
    const char* C = n("c");
    const char* F = n("f");
    for (const auto& [rn, r] : rows) {
        (void)rn;
        for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
            pugi::xml_node f = c.child(F);
            if (f && std::strcmp(f.attribute("t").value(), "shared") == 0 && std::strcmp(f.attribute("si").value(), si) == 0 &&
                *f.child_value())
                return c;
        }
    }
    return {};
}

// Before the master of a shared formula loses its formula, every other cell of the group gets
// the formula written out as its own; otherwise they would point at nothing.
void Worksheet::Impl::unshareFormula(pugi::xml_node master)
{
    const char* F = n("f");
    pugi::xml_node mf = master.child(F);
    if (!mf || std::strcmp(mf.attribute("t").value(), "shared") != 0 || !*mf.child_value()) return;
    const std::string si = mf.attribute("si").value();
    const QString text = fromUtf8(mf.child_value());
    int mr = 0, mc = 0;
    if (!parseRef(master.attribute("r").value(), mr, mc)) return;
    const char* C = n("c");
    for (const auto& [rn, r] : rows) {
        for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
            if (c == master) continue;
            pugi::xml_node f = c.child(F);
            if (!f || std::strcmp(f.attribute("t").value(), "shared") != 0 || si != f.attribute("si").value()) continue;
            int cr = 0, cc = 0;
            if (!parseRef(c.attribute("r").value(), cr, cc)) continue;
            f.remove_attribute("t");
            f.remove_attribute("si");
            f.remove_attribute("ref");
            f.text().set(toStd(shiftFormula(text, rn - mr, cc - mc)).c_str());
            dirty = true;
        }
    }
}

void Worksheet::Impl::resetCell(pugi::xml_node c)
{
    unshareFormula(c);
    while (pugi::xml_node ch = c.first_child()) c.remove_child(ch);
    c.remove_attribute("t");
    c.remove_attribute("cm");
    c.remove_attribute("vm");
}

void Worksheet::Impl::stripCachedResults()
{
    if (!mayHaveFormulas) return;
    const char* C = n("c");
    const char* F = n("f");
    const char* V = n("v");
    for (auto& [rn, r] : rows) {
        (void)rn;
        for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
            if (!c.child(F)) continue;
            c.remove_child(V);
            c.remove_attribute("t");
            dirty = true;
        }
    }
}

void Worksheet::Impl::updateDimension()
{
    pugi::xml_node dim = xml.document_element().child(n("dimension"));
    if (!dim) return;
    const char* C = n("c");
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    auto take = [&](int rn, int cc) {
        if (!minRow || rn < minRow) minRow = rn;
        if (rn > maxRow) maxRow = rn;
        if (!minCol || cc < minCol) minCol = cc;
        if (cc > maxCol) maxCol = cc;
    };
    for (auto& [rn, r] : rows) {
        // A row's cells stand in column order: its first and last cell are its extent.
        int cr = 0, first = 0;
        const LastCell last = lastCell(r, C);
        if (last.col && parseRef(r.child(C).attribute("r").value(), cr, first)) {
            take(rn, first);
            take(rn, last.col);
            continue;
        }
        for (pugi::xml_node c = r.child(C); c; c = c.next_sibling(C)) {
            int cc = 0;
            if (parseRef(c.attribute("r").value(), cr, cc)) take(rn, cc);
        }
    }
    std::string ref = "A1";
    if (minRow) {
        ref = Address(minRow, minCol).text;
        if (maxRow != minRow || maxCol != minCol) ref += std::string(":") + Address(maxRow, maxCol).text;
    }
    dim.attribute("ref") = ref.c_str();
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
    if (std::strcmp(t, "inlineStr") == 0) return CellValue::ofText(itemText(c.child(d->n("is")), d->n));
    pugi::xml_node v = c.child(d->n("v"));
    // A formula whose result was not stored has a value nobody knows until it is computed.
    if (!v) return c.child(d->n("f")) ? CellValue::unknown() : CellValue{};
    const char* text = v.child_value();
    if (std::strcmp(t, "s") == 0) {
        if (!d->book->loadSharedStrings()) return CellValue::unknown();
        bool ok = false;
        const int idx = QByteArrayView(text).trimmed().toInt(&ok);
        if (!ok || idx < 0 || idx >= static_cast<int>(d->book->sst.size())) return CellValue::unknown();
        return CellValue::ofText(d->book->sst[static_cast<size_t>(idx)]);
    }
    if (std::strcmp(t, "str") == 0) return CellValue::ofText(unescapeXString(fromUtf8(text)));
    if (std::strcmp(t, "b") == 0) {
        const QByteArrayView b = QByteArrayView(text).trimmed();
        return CellValue::ofBoolean(b == "1" || b == "true");
    }
    if (std::strcmp(t, "e") == 0) return CellValue::ofError(fromUtf8(text));
    if (std::strcmp(t, "d") == 0) {
        const QDateTime dt = QDateTime::fromString(fromUtf8(text), Qt::ISODate);
        if (!dt.isValid()) return CellValue::ofError(QStringLiteral("#VALUE!"));
        const double days = static_cast<double>(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
        return CellValue::ofNumber(days);
    }
    const QByteArrayView digits = QByteArrayView(text).trimmed();
    if (digits.isEmpty()) return c.child(d->n("f")) ? CellValue::unknown() : CellValue{};
    bool ok = false;
    const double num = digits.toDouble(&ok);
    if (!ok || !std::isfinite(num)) return CellValue::unknown();
    return CellValue::ofNumber(num);
}

bool Worksheet::hasFormula(int row, int col) const
{
    if (!validCell(row, col)) return false;
    return static_cast<bool>(d->findCell(row, col).child(d->n("f")));
}

QString Worksheet::formula(int row, int col) const
{
    if (!validCell(row, col)) return {};
    pugi::xml_node f = d->findCell(row, col).child(d->n("f"));
    if (!f) return {};
    if (*f.child_value() || std::strcmp(f.attribute("t").value(), "shared") != 0) return fromUtf8(f.child_value());
    pugi::xml_node master = d->sharedMaster(f.attribute("si").value());
    int mr = 0, mc = 0;
    if (!master || !parseRef(master.attribute("r").value(), mr, mc)) return {};
    return shiftFormula(fromUtf8(master.child(d->n("f")).child_value()), row - mr, col - mc);
}

namespace {
int cellStyle(const Worksheet::Impl& d, int row, int col)
{
    pugi::xml_node c = d.findCell(row, col);
    if (c) return c.attribute("s").as_int(0);
    auto it = d.rows.find(row);
    if (it != d.rows.end() && it->second.attribute("customFormat").as_bool()) return it->second.attribute("s").as_int(0);
    return 0;
}
}  // namespace

QString Worksheet::numberFormat(int row, int col) const
{
    if (!validCell(row, col) || !d->book->loadStyles()) return QStringLiteral("General");
    return d->book->formatCode(d->book->xfFormatId(cellStyle(*d, row, col)));
}

bool Worksheet::isDateFormatted(int row, int col) const
{
    if (!validCell(row, col) || !d->book->loadStyles()) return false;
    const int id = d->book->xfFormatId(cellStyle(*d, row, col));
    return isBuiltinDateFormat(id) || (id >= 164 && isDateCode(d->book->formatCode(id)));
}

bool Worksheet::putText(int row, int col, const QString& text)
{
    if (!d->book->ensureSharedStrings()) return false;
    pugi::xml_node c = d->cellForValue(row, col);
    if (!c) return false;
    c.append_attribute("t") = "s";
    c.append_child(d->n("v")).text().set(d->book->sharedString(text));
    return true;
}

bool Worksheet::putNumber(int row, int col, double value)
{
    if (!std::isfinite(value)) return false;
    pugi::xml_node c = d->cellForValue(row, col);
    if (!c) return false;
    c.append_child(d->n("v")).text().set(NumberText(value).text);
    return true;
}

bool Worksheet::putNumber(int row, int col, double value, const QString& format, bool keepFormat)
{
    if (!putNumber(row, col, value)) return false;
    if (!d->book->loadStyles()) return false;
    pugi::xml_node c = d->cellForWrite(row, col);  // the cell just written
    if (keepFormat && d->book->formatCode(d->book->xfFormatId(c.attribute("s").as_int(0))) != QStringLiteral("General")) return true;
    return d->applyNumberFormat(c, format);
}

bool Worksheet::putBoolean(int row, int col, bool value)
{
    pugi::xml_node c = d->cellForValue(row, col);
    if (!c) return false;
    c.append_attribute("t") = "b";
    c.append_child(d->n("v")).text().set(value ? "1" : "0");
    return true;
}

bool Worksheet::putDate(int row, int col, const QDate& date)
{
    if (!date.isValid()) return false;
    return putNumber(row, col, static_cast<double>(QDate(1899, 12, 30).daysTo(date)), QStringLiteral("yyyy/m/d"), true);
}

bool Worksheet::clear(int row, int col)
{
    if (!validCell(row, col)) return false;
    pugi::xml_node c = d->findCell(row, col);
    if (!c) return true;
    d->resetCell(c);
    d->dirty = true;
    d->written.emplace(row, col);
    return true;
}

bool Worksheet::setNumberFormat(int row, int col, const QString& code)
{
    if (!d->book->loadStyles()) return false;
    pugi::xml_node c = d->cellForWrite(row, col);
    if (!c) return false;
    return d->applyNumberFormat(c, code);
}

bool Worksheet::Impl::applyNumberFormat(pugi::xml_node c, const QString& code)
{
    const int id = book->numFmtId(code);
    if (id < 0) return false;
    const int xf = book->xfWith(c.attribute("s").as_int(0), id);
    if (xf < 0) return false;
    if (xf == 0) c.remove_attribute("s");
    else {
        if (!c.attribute("s")) c.append_attribute("s");
        c.attribute("s") = xf;
    }
    return true;
}

int Worksheet::lastRow() const { return d->rows.empty() ? 0 : d->rows.rbegin()->first; }

std::vector<std::pair<int, int>> Worksheet::cells() const
{
    std::vector<std::pair<int, int>> out;
    const char* C = d->n("c");
    for (const auto& [row, node] : d->rows)
        for (pugi::xml_node c = node.child(C); c; c = c.next_sibling(C)) {
            int cr = 0, cc = 0;
            // Every cell carries its address once the sheet is indexed.
            if (parseRef(c.attribute("r").value(), cr, cc) && cr == row) out.emplace_back(row, cc);
        }
    return out;
}

std::vector<int> Worksheet::rowsWithValues(int fromRow, int firstCol, int lastCol) const
{
    std::vector<int> out;
    for (auto it = d->rows.lower_bound(fromRow); it != d->rows.end(); ++it)
        for (int c = firstCol; c <= lastCol; ++c)
            if (!value(it->first, c).isEmpty() || hasFormula(it->first, c)) {
                out.push_back(it->first);
                break;
            }
    return out;
}

std::vector<int> Worksheet::rowBreaks() const
{
    std::vector<int> out;
    const char* BRK = d->n("brk");
    for (pugi::xml_node b = d->xml.document_element().child(d->n("rowBreaks")).child(BRK); b; b = b.next_sibling(BRK)) {
        const int id = b.attribute("id").as_int(0);
        if (id >= 1 && id < kMaxRow) out.push_back(id);
        if (out.size() > static_cast<size_t>(kMaxRow)) break;
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Workbook internals

bool Workbook::Impl::loadSharedStrings()
{
    if (sstLoaded) return static_cast<bool>(sstXml.document_element()) || sstPart.isEmpty();
    sstLoaded = true;
    if (sstPart.isEmpty()) return true;
    Part* p = findPart(sstPart);
    if (!p || !parse(sstXml, p->data) || !sstNames.bind(sstXml.document_element(), kMainNs)) {
        sstXml.reset();
        return false;
    }
    const char* SI = sstNames("si");
    for (pugi::xml_node si = sstXml.document_element().child(SI); si; si = si.next_sibling(SI)) {
        sst.push_back(itemText(si, sstNames));
    }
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
    pugi::xml_node root = sstXml.append_child("sst");
    root.append_attribute("xmlns") = kMainNs[0];
    root.append_attribute("uniqueCount") = 0;
    sstNames.bind(root, kMainNs);
    sstPart = name;
    pugi::xml_node rels = workbookRels.document_element();
    const char* REL = relNames("Relationship");
    int maxId = 0;
    for (pugi::xml_node r = rels.child(REL); r; r = r.next_sibling(REL)) {
        const QString id = fromUtf8(r.attribute("Id").value());
        if (id.startsWith(QStringLiteral("rId"))) maxId = std::max(maxId, id.mid(3).toInt());
    }
    pugi::xml_node rel = rels.append_child(REL);
    rel.append_attribute("Id") = toStd(QStringLiteral("rId%1").arg(maxId + 1)).c_str();
    rel.append_attribute("Type") = kSstRelType;
    rel.append_attribute("Target") = "sharedStrings.xml";
    workbookRelsDirty = true;
    pugi::xml_node ov = contentTypes.document_element().append_child(ctNames("Override"));
    ov.append_attribute("PartName") = toStd(QStringLiteral("/") + name).c_str();
    ov.append_attribute("ContentType") = kSstContentType;
    contentTypesDirty = true;
    sstDirty = true;
    return true;
}

int Workbook::Impl::sharedString(const QString& text)
{
    if (!sstIndexed) {
        sstIndexed = true;
        sstIndex.reserve(static_cast<qsizetype>(sst.size()));
        for (size_t i = 0; i < sst.size(); ++i)
            if (!sstIndex.contains(sst[i])) sstIndex.insert(sst[i], static_cast<int>(i));
    }
    auto it = sstIndex.constFind(text);
    if (it != sstIndex.constEnd()) return *it;
    pugi::xml_node root = sstXml.document_element();
    setItemText(root.append_child(sstNames("si")), text, sstNames);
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
    if (!p || !parse(stylesXml, p->data) || !styleNames.bind(stylesXml.document_element(), kMainNs)) {
        stylesXml.reset();
        return false;
    }
    return true;
}

Workbook::Impl::StyleIndex& Workbook::Impl::indexedStyles()
{
    StyleIndex& x = styleIndex;
    if (x.built) return x;
    x = StyleIndex();
    x.built = true;
    pugi::xml_node root = stylesXml.document_element();
    const char* NF = styleNames("numFmt");
    for (pugi::xml_node f = root.child(styleNames("numFmts")).child(NF); f; f = f.next_sibling(NF)) {
        const QString code = fromUtf8(f.attribute("formatCode").value());
        if (!x.idOfCode.contains(code)) x.idOfCode.insert(code, f.attribute("numFmtId").as_int());
        const int id = f.attribute("numFmtId").as_int(-1);
        if (!x.codeOfId.contains(id)) x.codeOfId.insert(id, code);
        x.maxCustomId = std::max(x.maxCustomId, f.attribute("numFmtId").as_int());
    }
    const char* XF = styleNames("xf");
    for (pugi::xml_node n = root.child(styleNames("cellXfs")).child(XF); n; n = n.next_sibling(XF)) {
        x.xfs.push_back(n);
        x.xfFormat.push_back(n.attribute("numFmtId").as_int(0));
    }
    return x;
}

QString Workbook::Impl::formatCode(int id)
{
    const StyleIndex& x = indexedStyles();
    auto custom = x.codeOfId.constFind(id);
    if (custom != x.codeOfId.constEnd()) return *custom;
    auto it = builtinFormats().find(id);
    return it != builtinFormats().end() ? it->second : QStringLiteral("General");
}

int Workbook::Impl::numFmtId(const QString& code)
{
    StyleIndex& x = indexedStyles();
    if (x.lastId >= 0 && code == x.lastCode) return x.lastId;
    const int id = lookUpNumFmtId(code);
    if (id >= 0) {
        x.lastCode = code;
        x.lastId = id;
    }
    return id;
}

// The id of the format with this code: a custom one of the workbook's, a built-in one, or else
// a custom one added now.
int Workbook::Impl::lookUpNumFmtId(const QString& code)
{
    StyleIndex& x = indexedStyles();
    auto custom = x.idOfCode.constFind(code);
    if (custom != x.idOfCode.constEnd()) return *custom;
    auto known = x.builtinId.constFind(code);
    if (known == x.builtinId.constEnd()) {
        int found = -1;
        for (const auto& [id, c] : builtinFormats())
            if (c.compare(code, Qt::CaseInsensitive) == 0 && (id == 0 || c == code)) {
                found = id;
                break;
            }
        known = x.builtinId.insert(code, found);
    }
    if (*known >= 0) return *known;
    const int maxId = x.maxCustomId;
    if (maxId >= 0x7FFFFFFF - 1) return -1;
    pugi::xml_node root = stylesXml.document_element();
    const char* NF = styleNames("numFmt");
    pugi::xml_node fmts = root.child(styleNames("numFmts"));
    if (!fmts) fmts = root.prepend_child(styleNames("numFmts"));
    pugi::xml_node f = fmts.append_child(NF);
    f.append_attribute("numFmtId") = maxId + 1;
    f.append_attribute("formatCode") = code.toUtf8().constData();
    if (!fmts.attribute("count")) fmts.append_attribute("count");
    fmts.attribute("count") = static_cast<int>(std::distance(fmts.children(NF).begin(), fmts.children(NF).end()));
    stylesDirty = true;
    x.idOfCode.insert(code, maxId + 1);
    if (!x.codeOfId.contains(maxId + 1)) x.codeOfId.insert(maxId + 1, code);
    x.maxCustomId = maxId + 1;
    return maxId + 1;
}

int Workbook::Impl::xfFormatId(int xf)
{
    if (xf < 0) return 0;
    const StyleIndex& x = indexedStyles();
    return xf < static_cast<int>(x.xfFormat.size()) ? x.xfFormat[static_cast<size_t>(xf)] : 0;
}

int Workbook::Impl::xfWith(int xf, int fmtId)
{
    if (xf < 0) xf = 0;
    if (xfFormatId(xf) == fmtId) return xf;
    auto key = std::make_pair(xf, fmtId);
    auto it = xfWithFormat.find(key);
    if (it != xfWithFormat.end()) return it->second;
    const char* XF = styleNames("xf");
    pugi::xml_node xfs = stylesXml.document_element().child(styleNames("cellXfs"));
    if (!xfs) return -1;
    StyleIndex& x = indexedStyles();
    const int count = static_cast<int>(x.xfs.size());
    const pugi::xml_node base = xf < count ? x.xfs[static_cast<size_t>(xf)] : pugi::xml_node();
    pugi::xml_node nx = base ? xfs.append_copy(base) : xfs.append_child(XF);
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
    x.xfs.push_back(nx);
    x.xfFormat.push_back(fmtId);
    xfWithFormat[key] = count;
    return count;
}

int Workbook::Impl::sheetIndex(const QString& name) const
{
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].name == name) return static_cast<int>(i);
    return -1;
}

Worksheet* Workbook::Impl::loadSheet(SheetEntry& e)
{
    if (e.ws) return e.ws.get();
    auto fail = [&](const QString& why) -> Worksheet* {
        error = QStringLiteral("シート「%1」を読み込めません：%2").arg(e.name, why);
        return nullptr;
    };
    Part* p = findPart(e.part);
    if (!p) return fail(QStringLiteral("ファイルの中にありません"));
    auto impl = std::make_unique<Worksheet::Impl>();
    QString why;
    if (!parse(impl->xml, p->data, &why)) return fail(why);
    if (!impl->n.bind(impl->xml.document_element(), kMainNs)) return fail(QStringLiteral("ワークシートではありません"));
    impl->sheetData = impl->xml.document_element().child(impl->n("sheetData"));
    if (!impl->sheetData) return fail(QStringLiteral("セルの部分がありません"));
    impl->book = this;
    impl->name = e.name;
    impl->part = e.part;
    impl->mayHaveFormulas = p->data.contains("<f") || p->data.contains(":f");
    if (!impl->index(why)) return fail(why);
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
            if (!p || p->noCachedResults || !(p->data.contains("<f") || p->data.contains(":f"))) continue;
            if (!loadSheet(e)) continue;
        }
        e.ws->d->stripCachedResults();
        if (e.ws->d->dirty) {
            e.ws->d->updateDimension();
            setPart(e.part, serialize(e.ws->d->xml));
            e.ws->d->dirty = false;
        }
        if (Part* p = findPart(e.part)) p->noCachedResults = true;
    }
    // The calculation chain would name cells that may no longer hold formulas; it is rebuilt.
    if (!calcChainPart.isEmpty()) {
        if (Part* p = findPart(calcChainPart)) p->removed = true;
        pugi::xml_node rels = workbookRels.document_element();
        const char* REL = relNames("Relationship");
        for (pugi::xml_node r = rels.child(REL); r;) {
            pugi::xml_node next = r.next_sibling(REL);
            if (endsWith(r.attribute("Type").value(), "/calcChain")) rels.remove_child(r);
            r = next;
        }
        pugi::xml_node types = contentTypes.document_element();
        const char* OV = ctNames("Override");
        for (pugi::xml_node o = types.child(OV); o;) {
            pugi::xml_node next = o.next_sibling(OV);
            if (fromUtf8(o.attribute("PartName").value()) == QStringLiteral("/") + calcChainPart) types.remove_child(o);
            o = next;
        }
        calcChainPart.clear();
        workbookRelsDirty = contentTypesDirty = true;
    }
    // Ask for a full recalculation on load.
    pugi::xml_node wb = workbookXml.document_element();
    pugi::xml_node calc = wb.child(wbNames("calcPr"));
    if (!calc) {
        static const char* const before[] = {"oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr", "smartTagTypes",
                                             "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};
        pugi::xml_node next;
        for (pugi::xml_node n = wb.first_child(); n && !next; n = n.next_sibling())
            for (const char* b : before)
                if (std::strcmp(n.name(), wbNames(b)) == 0) next = n;
        calc = next ? wb.insert_child_before(wbNames("calcPr"), next) : wb.append_child(wbNames("calcPr"));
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

namespace {
QString megabytes(qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); }

// Why libzip could not read a package or a part of it, in the user's words.
QString zipErrorText(int zipError)
{
    switch (zipError) {
    case ZIP_ER_OPEN:
    case ZIP_ER_READ: return QStringLiteral("ファイルを読み取れません。読み取りの権限を確かめてください");
    case ZIP_ER_MEMORY: return QStringLiteral("メモリが足りません");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("パスワードで保護されたファイルは読めません");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("読めない形式で圧縮されています");
    default: return QStringLiteral("ファイルが途中で切れているか、壊れています");
    }
}

// Why a file is no package at all; head is its first bytes. A workbook is a zip package, which
// starts with "PK\3\4" and keeps its table of contents at the end: one that starts so but
// cannot be opened was cut short (a copy or save that stopped half-way) or damaged.
QString unopenablePackage(int zipError, const QByteArray& head)
{
    if (zipError == ZIP_ER_NOZIP || zipError == ZIP_ER_INCONS || zipError == ZIP_ER_EOF) {
        if (head.isEmpty()) return QStringLiteral("ファイルが空です（0 バイト）。保存が途中で止まったファイルかもしれません");
        if (!head.startsWith("PK\x03\x04")) return QStringLiteral("ブックのファイル（.xlsx）ではありません");
    }
    return zipErrorText(zipError);
}

QByteArray fileHead(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}
}  // namespace

namespace {
// The deflated bytes of an entry, or nothing when they cannot be had.
QByteArray deflatedBytes(zip_t* z, zip_uint64_t index, const zip_stat_t& st)
{
    const zip_uint64_t needed = ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    if ((st.valid & needed) != needed || st.comp_method != ZIP_CM_DEFLATE || st.size == 0 || st.comp_size == 0 ||
        st.comp_size > static_cast<zip_uint64_t>(kMaxPartBytes))
        return {};
    zip_file_t* f = zip_fopen_index(z, index, ZIP_FL_COMPRESSED);
    if (!f) return {};
    QByteArray raw(static_cast<qsizetype>(st.comp_size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(f, raw.data(), st.comp_size);
    char extra = 0;
    const zip_int64_t more = zip_fread(f, &extra, 1);
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(st.comp_size) || more != 0) return {};
    return raw;
}
}  // namespace

std::vector<Workbook::Impl::KeptTemplate>& Workbook::Impl::keptTemplates()
{
    static std::vector<KeptTemplate> kept;
    return kept;
}

const Workbook::Impl::Part* Workbook::Impl::keptPart(const zip_stat_t& st, const QByteArray& deflated)
{
    if (deflated.isEmpty()) return nullptr;
    for (const KeptTemplate& k : keptTemplates())
        for (const Part& p : k.prepared->d->parts)
            if (!p.removed && p.crc == static_cast<quint32>(st.crc) && static_cast<zip_uint64_t>(p.data.size()) == st.size &&
                p.deflated == deflated)
                return &p;
    return nullptr;
}

std::unique_ptr<Workbook> Workbook::Impl::read(zip_t* z, const QString& path, QString* error)
{
    auto fail = [&](const QString& why) -> std::unique_ptr<Workbook> {
        zip_discard(z);
        if (error) *error = why;
        return nullptr;
    };
    std::unique_ptr<Workbook> wb(new Workbook());
    wb->d->path = path;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n > kMaxParts) return fail(QStringLiteral("ファイルの中の部分が多すぎます（%1 個、%2 個まで）").arg(n).arg(kMaxParts));
    // Sizes are checked before anything is unpacked: a small file can unpack to gigabytes.
    std::vector<zip_stat_t> entries(static_cast<size_t>(std::max<zip_int64_t>(n, 0)));
    qint64 total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t& st = entries[static_cast<size_t>(i)];
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return fail(QStringLiteral("ファイルが壊れています（%1 番目の部分）").arg(i + 1));
        if (st.size > static_cast<zip_uint64_t>(kMaxPartBytes))
            return fail(QStringLiteral("「%1」は展開すると %2 MB になり、ブックの一部分として読める大きさ（%3 MB）を超えています")
                            .arg(QString::fromUtf8(st.name), megabytes(static_cast<qint64>(std::min<zip_uint64_t>(st.size, 1ULL << 50))),
                                 megabytes(kMaxPartBytes)));
        total += static_cast<qint64>(st.size);
        if (total > kMaxPackageBytes)
            return fail(QStringLiteral("展開すると %1 MB を超え、ブックとして読める大きさを超えています").arg(megabytes(kMaxPackageBytes)));
    }
    QSet<QString> names;
    for (zip_int64_t i = 0; i < n; ++i) {
        const zip_stat_t& st = entries[static_cast<size_t>(i)];
        Impl::Part part;
        part.name = QString::fromUtf8(st.name);
        // A second entry of a name is no part of the workbook: the first is the one read.
        if (names.contains(part.name)) continue;
        names.insert(part.name);
        if (part.name.endsWith(u'/')) {
            wb->d->parts.push_back(part);
            continue;
        }
        // A part stored exactly as a template's (a saved workbook's print sheets) can only
        // unpack to that part's data: it is taken without unpacking it again.
        const QByteArray deflated = deflatedBytes(z, static_cast<zip_uint64_t>(i), st);
        if (const Impl::Part* kept = keptPart(st, deflated)) {
            part.data = kept->data;
            part.deflated = kept->deflated;
            part.crc = kept->crc;
            wb->d->parts.push_back(std::move(part));
            continue;
        }
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f)
            return fail(QStringLiteral("「%1」を読み取れません（%2）").arg(part.name, zipErrorText(zip_error_code_zip(zip_get_error(z)))));
        part.data.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t got = st.size ? zip_fread(f, part.data.data(), st.size) : 0;
        char extra = 0;
        const zip_int64_t more = zip_fread(f, &extra, 1);  // data beyond the stated size, or a bad checksum
        zip_fclose(f);
        if (got != static_cast<zip_int64_t>(st.size) || more != 0)
            return fail(QStringLiteral("「%1」を読み取れません（壊れています）").arg(part.name));
        if (!deflated.isEmpty()) {
            part.deflated = deflated;
            part.crc = static_cast<quint32>(st.crc);
        }
        wb->d->parts.push_back(std::move(part));
    }
    zip_discard(z);

    Impl& d = *wb->d;
    // A part an earlier version of this program gave two declarations is read, and saved again,
    // with its first one only: other readers refuse the file as it is.
    for (Impl::Part& p : d.parts) {
        if (!isXmlPartName(p.name)) continue;
        QByteArray mended = withOneDeclaration(p.data);
        if (mended.size() == p.data.size()) continue;
        p.data = std::move(mended);
        p.deflated.clear();
        p.crc = 0;
    }
    auto refuse = [&](const QString& why) -> std::unique_ptr<Workbook> {
        if (error) *error = why;
        return nullptr;
    };
    Impl::Part* ct = d.findPart(QStringLiteral("[Content_Types].xml"));
    if (!ct || !parse(d.contentTypes, ct->data) || !d.ctNames.bind(d.contentTypes.document_element(), kContentTypesNs))
        return refuse(QStringLiteral("ブックの構成（[Content_Types].xml）がないか、読めません"));

    d.workbookPart = QStringLiteral("xl/workbook.xml");
    pugi::xml_document rootRels;
    Names rootNames;
    if (Impl::Part* rr = d.findPart(QStringLiteral("_rels/.rels"));
        rr && parse(rootRels, rr->data) && rootNames.bind(rootRels.document_element(), kPackageRelNs)) {
        const char* REL = rootNames("Relationship");
        for (pugi::xml_node r = rootRels.document_element().child(REL); r; r = r.next_sibling(REL))
            if (endsWith(r.attribute("Type").value(), "/officeDocument"))
                d.workbookPart = resolveTarget(QString(), fromUtf8(r.attribute("Target").value()));
    }
    QString why;
    Impl::Part* wbp = d.findPart(d.workbookPart);
    if (!wbp) return refuse(QStringLiteral("ブック本体（%1）がありません").arg(d.workbookPart));
    if (!parse(d.workbookXml, wbp->data, &why)) return refuse(QStringLiteral("ブック本体を読めません：%1").arg(why));
    if (!d.wbNames.bind(d.workbookXml.document_element(), kMainNs)) return refuse(QStringLiteral("ブック本体がスプレッドシートのものではありません"));
    Impl::Part* relp = d.findPart(relsPathOf(d.workbookPart));
    if (!relp || !parse(d.workbookRels, relp->data) || !d.relNames.bind(d.workbookRels.document_element(), kPackageRelNs))
        return refuse(QStringLiteral("ブックの関連付け（%1）がないか、読めません").arg(relsPathOf(d.workbookPart)));

    const QString folder = folderOf(d.workbookPart);
    std::map<QString, QString> targets;
    const char* REL = d.relNames("Relationship");
    for (pugi::xml_node r = d.workbookRels.document_element().child(REL); r; r = r.next_sibling(REL)) {
        const QString target = resolveTarget(folder, fromUtf8(r.attribute("Target").value()));
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0) continue;
        targets[fromUtf8(r.attribute("Id").value())] = target;
        const char* type = r.attribute("Type").value();
        if (endsWith(type, "/sharedStrings")) d.sstPart = target;
        else if (endsWith(type, "/styles")) d.stylesPart = target;
        else if (endsWith(type, "/calcChain")) d.calcChainPart = target;
    }
    const char* SHEET = d.wbNames("sheet");
    for (pugi::xml_node s = d.workbookXml.document_element().child(d.wbNames("sheets")).child(SHEET); s; s = s.next_sibling(SHEET)) {
        Impl::SheetEntry e;
        e.name = fromUtf8(s.attribute("name").value());
        e.node = s;
        auto it = targets.find(fromUtf8(s.attribute(d.wbNames.relId()).value()));
        if (it != targets.end()) e.part = it->second;
        d.sheets.push_back(std::move(e));
    }
    if (d.sheets.empty()) return refuse(QStringLiteral("シートが一つもありません"));
    // Two sheets of one content: a write into one would be lost in the other.
    QHash<QString, QString> sheetOfPart;
    for (const Impl::SheetEntry& e : d.sheets) {
        if (e.part.isEmpty()) continue;
        if (const auto other = sheetOfPart.constFind(e.part); other != sheetOfPart.constEnd())
            return refuse(QStringLiteral("シート「%1」と「%2」が同じ中身を指しています。LibreOffice で開いて .xlsx で保存し直してください").arg(*other, e.name));
        sheetOfPart.insert(e.part, e.name);
    }
    return wb;
}

// A workbook as it stands after its last save (or as read): parts, the workbook's own XML, the
// string table and the styles. Sheets are parsed again from their parts when they are taken.
std::unique_ptr<Workbook> Workbook::Impl::copy() const
{
    std::unique_ptr<Workbook> wb(new Workbook());
    Impl& d = *wb->d;
    d.path = path;
    d.parts = parts;
    d.workbookPart = workbookPart;
    d.workbookXml.reset(workbookXml);
    d.wbNames = wbNames;
    d.workbookRels.reset(workbookRels);
    d.relNames = relNames;
    d.contentTypes.reset(contentTypes);
    d.ctNames = ctNames;
    d.contentTypesDirty = contentTypesDirty;
    d.workbookRelsDirty = workbookRelsDirty;
    // The <sheet> elements of the copy, in the order of the original's.
    std::vector<pugi::xml_node> nodes, copies;
    const char* SHEET = wbNames("sheet");
    for (pugi::xml_node s = workbookXml.document_element().child(wbNames("sheets")).child(SHEET); s; s = s.next_sibling(SHEET)) nodes.push_back(s);
    for (pugi::xml_node s = d.workbookXml.document_element().child(wbNames("sheets")).child(SHEET); s; s = s.next_sibling(SHEET)) copies.push_back(s);
    for (const SheetEntry& e : sheets) {
        SheetEntry c;
        c.name = e.name;
        c.part = e.part;
        const auto at = std::find(nodes.begin(), nodes.end(), e.node);
        if (at != nodes.end()) c.node = copies[static_cast<size_t>(at - nodes.begin())];
        d.sheets.push_back(std::move(c));
    }
    d.sstPart = sstPart;
    d.sstXml.reset(sstXml);
    d.sstNames = sstNames;
    d.sstLoaded = sstLoaded;
    d.sstDirty = sstDirty;
    d.sst = sst;
    d.sstIndex = sstIndex;
    d.sstIndexed = sstIndexed;
    d.stylesPart = stylesPart;
    d.stylesXml.reset(stylesXml);
    d.styleNames = styleNames;
    d.stylesLoaded = stylesLoaded;
    d.stylesDirty = stylesDirty;
    d.xfWithFormat = xfWithFormat;
    d.calcChainPart = calcChainPart;
    return wb;
}

// Does once what every save of a copy would do again: cached results stripped, every part
// deflated. The parsed sheets are dropped; copies parse their own.
void Workbook::Impl::prepareForCopies()
{
    flush();
    for (Part& p : parts)
        if (!p.removed && !p.data.isEmpty() && p.deflated.isEmpty()) deflatePart(p.data, p.deflated, p.crc);
    for (SheetEntry& e : sheets) e.ws.reset();
    error.clear();
}

std::unique_ptr<Workbook> Workbook::openTemplate(const QString& path, QString* error)
{
    std::vector<Impl::KeptTemplate>& kept = Impl::keptTemplates();
    constexpr size_t kKept = 2;  // the estimate template and the sales template

    const QFileInfo fi(path);
    if (!fi.isFile() || fi.size() > kMaxPackageBytes) return open(path, error);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return open(path, error);
    const QByteArray file = f.readAll();
    if (f.error() != QFileDevice::NoError) return open(path, error);
    f.close();

    auto it = std::find_if(kept.begin(), kept.end(), [&](const Impl::KeptTemplate& k) { return k.file == file; });
    if (it == kept.end()) {
        std::unique_ptr<Workbook> wb = fromData(file);
        if (!wb) return open(path, error);  // refused the same way, with the same reason
        wb->d->prepareForCopies();
        if (kept.size() >= kKept) kept.erase(kept.begin());
        kept.push_back({file, std::move(wb)});
        it = kept.end() - 1;
    }
    std::unique_ptr<Workbook> copy = it->prepared->d->copy();
    copy->d->path = path;
    return copy;
}

std::unique_ptr<Workbook> Workbook::open(const QString& path, QString* error)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        if (error) *error = QStringLiteral("ファイルがありません：%1").arg(path);
        return nullptr;
    }
    int zerr = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &zerr);
    if (!z) {
        if (error) *error = unopenablePackage(zerr, fileHead(path));
        return nullptr;
    }
    return Impl::read(z, path, error);
}

std::unique_ptr<Workbook> Workbook::fromData(const QByteArray& data, QString* error)
{
    // libzip takes no bytes for an empty package; a file it takes for no package at all.
    if (data.isEmpty()) {
        if (error) *error = unopenablePackage(ZIP_ER_NOZIP, data);
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* src = zip_source_buffer_create(data.constData(), static_cast<zip_uint64_t>(data.size()), 0, &ze);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!z) {
        if (src) zip_source_free(src);
        if (error) *error = unopenablePackage(zip_error_code_zip(&ze), data.left(4));
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    return Impl::read(z, QString(), error);
}

QString Workbook::errorString() const { return d->error; }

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
    const int i = d->sheetIndex(name);
    if (i < 0) {
        d->error = QStringLiteral("シート「%1」がありません").arg(name);
        return nullptr;
    }
    return d->loadSheet(d->sheets[static_cast<size_t>(i)]);
}

Worksheet* Workbook::sheet(int position)
{
    if (position < 1 || position > sheetCount()) {
        d->error = QStringLiteral("%1 番目のシートはありません").arg(position);
        return nullptr;
    }
    return d->loadSheet(d->sheets[static_cast<size_t>(position - 1)]);
}

bool Workbook::isSheetHidden(const QString& name) const
{
    const int i = d->sheetIndex(name);
    if (i < 0) return false;
    const char* state = d->sheets[static_cast<size_t>(i)].node.attribute("state").value();
    return std::strcmp(state, "") != 0 && std::strcmp(state, "visible") != 0;
}

QString Workbook::printArea(const QString& sheetName) const
{
    const int index = d->sheetIndex(sheetName);
    if (index < 0) return {};
    const char* DN = d->wbNames("definedName");
    for (pugi::xml_node n = d->workbookXml.document_element().child(d->wbNames("definedNames")).child(DN); n; n = n.next_sibling(DN))
        if (std::strcmp(n.attribute("name").value(), "_xlnm.Print_Area") == 0 && n.attribute("localSheetId").as_int(-1) == index)
            return fromUtf8(n.child_value());
    return {};
}

bool Workbook::removePrintArea(const QString& sheetName)
{
    const int index = d->sheetIndex(sheetName);
    if (index < 0) return false;
    const char* DN = d->wbNames("definedName");
    pugi::xml_node names = d->workbookXml.document_element().child(d->wbNames("definedNames"));
    for (pugi::xml_node n = names.child(DN); n;) {
        pugi::xml_node next = n.next_sibling(DN);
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
    const int index = d->sheetIndex(name);
    if (index < 0) return false;
    pugi::xml_node s = d->sheets[static_cast<size_t>(index)].node;
    if (hidden) {
        if (!s.attribute("state")) s.append_attribute("state");
        s.attribute("state") = "hidden";
    } else {
        s.remove_attribute("state");
    }
    // The sheet shown on opening must be a visible one. Tab numbers come from the file: any
    // outside the sheet list counts as no sheet.
    const int count = static_cast<int>(d->sheets.size());
    int firstVisible = -1;
    for (int i = 0; i < count && firstVisible < 0; ++i)
        if (!isSheetHidden(d->sheets[static_cast<size_t>(i)].name)) firstVisible = i;
    pugi::xml_node view = d->workbookXml.document_element().child(d->wbNames("bookViews")).child(d->wbNames("workbookView"));
    if (view && firstVisible >= 0) {
        const int active = view.attribute("activeTab").as_int(0);
        if (active < 0 || active >= count || isSheetHidden(d->sheets[static_cast<size_t>(active)].name)) {
            if (!view.attribute("activeTab")) view.append_attribute("activeTab");
            view.attribute("activeTab") = firstVisible;
        }
        if (view.attribute("firstSheet")) view.attribute("firstSheet") = firstVisible;
        // Only the active sheet stays selected.
        const int activeNow = view.attribute("activeTab").as_int(0);
        for (int i = 0; i < count; ++i) {
            Worksheet* ws = d->loadSheet(d->sheets[static_cast<size_t>(i)]);
            if (!ws) continue;
            const Names& n = ws->d->n;
            pugi::xml_node sv = ws->d->xml.document_element().child(n("sheetViews")).child(n("sheetView"));
            if (!sv) continue;
            const bool selected = i == activeNow;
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

namespace {

// Parts a save writes anew up to this size are stored as they are: packing them took longer
// than writing the bytes it saved. A larger one is deflated at zlib's fastest level, so that a
// workbook that grows does not take much more room on disk.
constexpr qsizetype kStoredUpTo = 1024 * 1024;

// One entry of the package as it is written: its bytes as they are stored and what the local
// header and the central directory say of them.
struct ZipEntry {
    QByteArray name;  // UTF-8
    const char* bytes = nullptr;
    quint32 stored = 0;  // bytes in the file
    quint32 size = 0;    // bytes unpacked
    quint32 crc = 0;
    quint16 method = 0;  // 0 stored, 8 deflated
    bool folder = false;
    quint32 offset = 0;  // of the local header
};

char* put16(char* at, quint32 v)
{
    at[0] = static_cast<char>(v & 0xff);
    at[1] = static_cast<char>((v >> 8) & 0xff);
    return at + 2;
}

char* put32(char* at, quint32 v)
{
    put16(at, v & 0xffff);
    return put16(at + 2, v >> 16);
}

// The time of the entries, in the DOS form zip keeps it (local time, from 1980).
std::pair<quint16, quint16> dosTime(time_t now)
{
    struct tm t {};
    if (!localtime_r(&now, &t) || t.tm_year < 80) return {0, (1 << 5) | 1};
    return {static_cast<quint16>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)),
            static_cast<quint16>((std::min(t.tm_year - 80, 127) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday)};
}

// The zip file of the entries as the chunks it is written from, in order: the headers made
// here, the parts' bytes where they are, so that a save writes them out without copying them
// together first.
struct ZipPackage {
    QByteArray heads;  // local headers, then the central directory
    files::Chunks chunks;
    qint64 size = 0;
};

// Local headers with the sizes and checksums known beforehand (no data descriptors), then the
// central directory. False when the package is beyond what a plain zip holds.
bool zipPackage(std::vector<ZipEntry>& entries, time_t now, ZipPackage& out)
{
    constexpr quint32 kLocal = 30, kCentral = 46, kEnd = 22;
    qint64 heads = kEnd, total = kEnd;
    for (const ZipEntry& e : entries) {
        heads += kLocal + kCentral + 2 * e.name.size();
        total += kLocal + kCentral + 2 * e.name.size() + e.stored;
    }
    if (entries.size() > 0xffff || total > 0xffffffffLL) return false;
    const std::pair<quint16, quint16> stamp = dosTime(now);
    const quint16 time = stamp.first, date = stamp.second;
    out.heads = QByteArray(static_cast<qsizetype>(heads), Qt::Uninitialized);
    out.chunks.clear();
    out.chunks.reserve(2 * entries.size() + 1);
    out.size = total;
    char* const start = out.heads.data();
    char* at = start;
    auto header = [&](char* p, const ZipEntry& e) {
        // A name outside ASCII is flagged as UTF-8.
        const bool utf8 = std::any_of(e.name.begin(), e.name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        p = put16(p, e.method == 8 ? 20 : 10);  // version needed to extract
        p = put16(p, utf8 ? 0x0800 : 0);
        p = put16(p, e.method);
        p = put16(p, time);
        p = put16(p, date);
        p = put32(p, e.crc);
        p = put32(p, e.stored);
        p = put32(p, e.size);
        p = put16(p, static_cast<quint32>(e.name.size()));
        return put16(p, 0);  // no extra field
    };
    quint32 offset = 0;  // in the file
    for (ZipEntry& e : entries) {
        e.offset = offset;
        char* const head = at;
        at = header(put32(at, 0x04034b50), e);
        std::memcpy(at, e.name.constData(), static_cast<size_t>(e.name.size()));
        at += e.name.size();
        out.chunks.emplace_back(head, static_cast<size_t>(at - head));
        if (e.stored) out.chunks.emplace_back(e.bytes, e.stored);
        offset += static_cast<quint32>(at - head) + e.stored;
    }
    char* const central = at;
    for (const ZipEntry& e : entries) {
        at = put32(at, 0x02014b50);
        at = put16(at, (3 << 8) | 63);  // made on Unix, zip 6.3
        at = header(at, e);
        at = put16(at, 0);  // no comment
        at = put16(at, 0);  // disk
        at = put16(at, 0);  // internal attributes
        at = put32(at, e.folder ? (040755u << 16) | 0x10 : 0100644u << 16);
        at = put32(at, e.offset);
        std::memcpy(at, e.name.constData(), static_cast<size_t>(e.name.size()));
        at += e.name.size();
    }
    const quint32 centralSize = static_cast<quint32>(at - central);
    at = put32(at, 0x06054b50);
    at = put16(at, 0);
    at = put16(at, 0);
    at = put16(at, static_cast<quint32>(entries.size()));
    at = put16(at, static_cast<quint32>(entries.size()));
    at = put32(at, centralSize);
    at = put32(at, offset);
    at = put16(at, 0);
    out.chunks.emplace_back(central, static_cast<size_t>(at - central));
    Q_ASSERT(at == start + heads);
    return true;
}

}  // namespace

// The package of the workbook as it is now, for toData() and saveAs(); false (and why) when it
// cannot be made.
bool Workbook::Impl::package(ZipPackage& out, QString& why)
{
    flush();
    std::vector<ZipEntry> entries;
    entries.reserve(parts.size());
    QHash<QByteArray, size_t> byName;
    for (auto& p : parts) {
        if (p.removed) continue;
        ZipEntry e;
        e.name = p.name.toUtf8();
        if (e.name.isEmpty() || e.name.size() > 0xffff) {
            why = QStringLiteral("ブックの中の「%1」という名前では保存できません。LibreOffice で開いて .xlsx で保存し直してください").arg(p.name);
            return false;
        }
        if (static_cast<qint64>(p.data.size()) > 0xffffffffLL) {
            why = QStringLiteral("ブックの中の「%1」が大きすぎて保存できません（4 GB まで）。不要なシートや行を消してください").arg(p.name);
            return false;
        }
        if (p.name.endsWith(u'/')) {
            e.folder = true;
        } else if (!p.data.isEmpty()) {
            e.size = static_cast<quint32>(p.data.size());
            if (p.deflated.isEmpty() && p.data.size() <= kStoredUpTo) {
                e.bytes = p.data.constData();
                e.stored = e.size;
                e.crc = static_cast<quint32>(crc32(0, reinterpret_cast<const Bytef*>(e.bytes), e.size));
            } else {
                // Deflated once, and kept: the parts a save did not change are copied as they are.
                if (p.deflated.isEmpty() && !deflatePart(p.data, p.deflated, p.crc, Z_BEST_SPEED)) {
                    why = QStringLiteral("メモリが足りません。ほかのプログラムを閉じてから、") + vb::saveAgainStep();
                    return false;
                }
                e.bytes = p.deflated.constData();
                e.stored = static_cast<quint32>(p.deflated.size());
                e.crc = p.crc;
                e.method = 8;
            }
        }
        // One entry a name: the part that is read and written under it, the first (read()
        // keeps no other).
        if (byName.contains(e.name)) continue;
        byName.insert(e.name, entries.size());
        entries.push_back(std::move(e));
    }
    if (!zipPackage(entries, std::time(nullptr), out)) {
        why = QStringLiteral("ブックが大きすぎて保存できません（4 GB まで）。不要なシートや行を消してください");
        return false;
    }
    return true;
}

QByteArray Workbook::toData(QString* error)
{
    ZipPackage package;
    QString why;
    if (!d->package(package, why)) {
        d->error = why;
        if (error) *error = why;
        return {};
    }
    QByteArray out(static_cast<qsizetype>(package.size), Qt::Uninitialized);
    char* at = out.data();
    for (const auto& [bytes, size] : package.chunks) {
        std::memcpy(at, bytes, size);
        at += size;
    }
    return out;
}

bool Workbook::saveAs(const QString& path, QString* error)
{
    d->notAsWritten = false;
    QString why;
    ZipPackage package;
    const bool ok = d->package(package, why) && d->writeChecked(path, package.chunks, why);
    if (!ok) {
        d->error = why;
        if (error) *error = why;
    }
    return ok;
}

bool Workbook::saveDataAs(const QByteArray& data, const QString& path, QString* error)
{
    QString why;
    const std::unique_ptr<Workbook> wb = fromData(data, &why);
    const bool ok = wb && wb->d->writeChecked(path, files::Chunks{{data.constData(), static_cast<size_t>(data.size())}}, why);
    if (!ok && error) *error = why;
    return ok;
}

bool Workbook::notAsWritten() const { return d->notAsWritten; }

bool Workbook::Impl::writeChecked(const QString& path, const files::Chunks& chunks, QString& why)
{
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        why = QStringLiteral("保存先のフォルダー %1 がありません。フォルダーを確かめてください").arg(folder);
        return false;
    }
    if (target.isDir()) {
        why = QStringLiteral("%1 と同じ名前のフォルダーがあります。そのフォルダーの名前を変えるか、移してください").arg(path);
        return false;
    }
    // Every write and the flush to disk must succeed, and the file must read back as meant,
    // before it may take the old one's place.
    const bool replacing = QFileInfo::exists(path);
    const files::ReadBack readBack = [&](const QString& written) {
        const QString problem = readBackProblem(written);
        notAsWritten = !problem.isEmpty();
        if (problem.isEmpty()) return problem;
        // The disk or what lies between lost or changed what was written: the same save may go
        // through another time, or the disk or the folder is at fault. Where it differed names
        // a part or a cell of the package, for whoever looks into it: behind the lead.
        return vb::withLibraryText(
            QStringLiteral("書き込んだブックを読み直して確かめたところ、書いたとおりに読み取れませんでした。") + vb::vbCrLf +
                (replacing ? QStringLiteral("元のファイルはそのまま残っています。") : QStringLiteral("ファイルは作られていません。")) +
                vb::vbCrLf +
                QStringLiteral("もう一度やり直してください。同じことが起きるなら、ディスクの空きと、保存先のフォルダーに書き込めるかを確かめてください。"),
            problem);
    };
    return files::writeFileAtomic(path, chunks, &why, files::Sync::ToDisk, readBack);
}

QString Workbook::Impl::readBackProblem(const QString& written)
{
    QString why;
    const std::unique_ptr<Workbook> back = Workbook::open(written, &why);
    if (!back) return why;
    // Part names are unique (read() keeps the first of a name).
    std::map<QString, const Part*> meant, got;
    for (const Part& p : parts)
        if (!p.removed) meant.emplace(p.name, &p);
    for (const Part& p : back->d->parts)
        if (!p.removed) got.emplace(p.name, &p);
    // The sheets read here are parsed below, as they are read back.
    std::set<QString> sheetParts;
    for (const SheetEntry& e : sheets)
        if (e.ws) sheetParts.insert(e.part);
    for (const auto& [name, p] : meant) {
        if (p->fresh && isXmlPartName(name) && !sheetParts.count(name))
            if (const QString x = xmlProblem(p->data); !x.isEmpty()) return QStringLiteral("「%1」は %2").arg(name, x);
        const auto it = got.find(name);
        if (it == got.end()) return QStringLiteral("「%1」がありません").arg(name);
        if (it->second->data != p->data) return QStringLiteral("「%1」が書いた内容と違います").arg(name);
    }
    if (got.size() != meant.size()) return QStringLiteral("書いていない部分があります");
    if (back->sheetCount() != static_cast<int>(sheets.size())) return QStringLiteral("シートの数が違います");
    for (size_t i = 0; i < sheets.size(); ++i) {
        const SheetEntry& e = sheets[i];
        if (back->d->sheets[i].name != e.name) return QStringLiteral("%1 番目のシートが「%2」ではありません").arg(i + 1).arg(e.name);
        // A sheet not read here is as it was read, byte for byte (above): one that could not be
        // read then is no fault of this save.
        if (!e.ws) continue;
        const Worksheet* ws = back->sheet(static_cast<int>(i) + 1);
        if (!ws) return back->errorString();
        if (const Part* p = findPart(e.part); p && p->fresh)
            if (const QString x = declarationProblem(p->data); !x.isEmpty()) return QStringLiteral("「%1」は %2").arg(e.part, x);
        for (const auto& [row, col] : e.ws->d->written)
            if (ws->value(row, col) != e.ws->value(row, col))
                return QStringLiteral("シート「%1」の %2 が書いた値と違います").arg(e.name, cellAddress(row, col));
    }
    return {};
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
