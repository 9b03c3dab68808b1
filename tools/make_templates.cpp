// Generates the workbook templates at build time:
//   newfile.xlsx  the estimate template: hidden data sheets "D" and "P" that the program fills,
//                 and the print sheets, which draw everything they show from D and P by formulas
//   Profits.xlsx  the annual sales ledger: twelve month sheets, the year sheet, the counters
// Usage: make_templates <output folder>
#include <xlsxwriter.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kFont = "Noto Sans CJK JP";

// Line layout of the print sheets, shared with the print dialog's page count: page 1 holds the
// first 24 work lines, every further page 41; eleven pages hold the 394 lines the editor allows.
constexpr int kFirstPageLines = 24;
constexpr int kPageLines = 41;
constexpr int kMainPages = 11;
// Painting detail: 43 lines on page 1, the rest (up to 91) on page 2.
constexpr int kPaintFirstPageLines = 43;
constexpr int kPaintSecondPageLines = 48;

// Printed at 75 %: the columns fit A4 whatever font stands in for the workbook's default font
// (column widths count its characters), and each page's rows fill at most 1040 pt of the
// 1045 pt the margins leave at that scale.
constexpr int kPrintScale = 75;
constexpr double kMainLineHeight = 18;       // page 1, below the totals
constexpr double kMainNextLineHeight = 21.5;  // the further pages
constexpr double kPaintLineHeight = 19.5;
// Text of the lines, totals and vehicle; headings are larger.
constexpr double kBodySize = 10;

// ---------------------------------------------------------------------------------------------
// Formats

struct Style {
    double size = 11;
    bool bold = false;
    int align = LXW_ALIGN_LEFT;
    const char* num = nullptr;
    int border = 0;         // box border
    int bottom = 0;         // bottom border only
    int top = 0;
    bool shade = false;
    bool shrink = false;
    bool wrap = false;
    int indent = 0;
    bool valignTop = false;

    std::string key() const
    {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%g|%d|%d|%s|%d|%d|%d|%d|%d|%d|%d|%d", size, bold, align, num ? num : "", border, bottom, top, shade,
                      shrink, wrap, indent, valignTop);
        return buf;
    }
};

class Formats {
public:
    explicit Formats(lxw_workbook* wb) : m_wb(wb) {}
    lxw_format* get(const Style& s)
    {
        auto it = m_cache.find(s.key());
        if (it != m_cache.end()) return it->second;
        lxw_format* f = workbook_add_format(m_wb);
        format_set_font_name(f, kFont);
        format_set_font_size(f, s.size);
        if (s.bold) format_set_bold(f);
        format_set_align(f, static_cast<uint8_t>(s.align));
        format_set_align(f, s.valignTop ? LXW_ALIGN_VERTICAL_TOP : LXW_ALIGN_VERTICAL_CENTER);
        if (s.indent) format_set_indent(f, static_cast<uint8_t>(s.indent));
        if (s.num) format_set_num_format(f, s.num);
        if (s.border) format_set_border(f, static_cast<uint8_t>(s.border));
        if (s.bottom) format_set_bottom(f, static_cast<uint8_t>(s.bottom));
        if (s.top) format_set_top(f, static_cast<uint8_t>(s.top));
        if (s.shade) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0xE8E8E8);
        }
        if (s.shrink) format_set_shrink(f);
        if (s.wrap) format_set_text_wrap(f);
        m_cache[s.key()] = f;
        return f;
    }

private:
    lxw_workbook* m_wb;
    std::map<std::string, lxw_format*> m_cache;
};

// Amounts show with separators and nothing for zero, so empty data cells stay blank.
const char* const kAmount = "#,##0;-#,##0;";
const char* const kIndex = "0.00;-0.00;";
const char* const kYen = "\xC2\xA5#,##0-;-\xC2\xA5#,##0-;\xC2\xA5" "0-";

// ---------------------------------------------------------------------------------------------
// Formula pieces. Data cells hold text or numbers as the program wrote them; an empty cell
// must show as a blank, never as 0.

std::string ref(const char* sheetName, const std::string& cell) { return std::string(sheetName) + "!" + cell; }
std::string cellName(int row1, int col1)
{
    std::string c;
    int n = col1;
    while (n > 0) {
        c.insert(c.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return c + std::to_string(row1);
}
std::string D(const std::string& cell) { return ref("D", cell); }
std::string P(const std::string& cell) { return ref("P", cell); }
// The value as text ("" for an empty cell).
std::string txt(const std::string& r) { return r + "&\"\""; }
// The value as a number: numbers as they are, numeric text read, anything else 0.
std::string num(const std::string& r) { return "IF(ISNUMBER(" + r + ")," + r + ",IFERROR(VALUE(" + r + "),0))"; }
// "" when the cell is empty, else prefix & text.
std::string opt(const std::string& r, const std::string& prefix, const std::string& suffix = "")
{
    return "IF(" + txt(r) + "=\"\",\"\",\"" + prefix + "\"&" + txt(r) + "&\"" + suffix + "\")";
}

// The totals, as the main form computes them from the document.
std::string workSubTotal() { return num(D("D2")); }
std::string paintSubTotal() { return num(P("E12")); }
std::string grandTotal() { return "(" + workSubTotal() + "+" + paintSubTotal() + ")"; }
std::string discount() { return num(D("H1")); }
std::string afterDiscount() { return "(" + grandTotal() + "-" + discount() + ")"; }
std::string tax() { return num(D("F2")); }
std::string withTax() { return "(" + afterDiscount() + "+" + tax() + ")"; }
std::string nonTaxable() { return num(D("N8")); }
std::string deposit() { return num(D("I1")); }
std::string toPay() { return "(" + withTax() + "+" + nonTaxable() + "-" + deposit() + ")"; }

// Addressee: the company when the addressee kind is "1", else the person.
std::string toCompany() { return "(" + txt(D("O4")) + "=\"1\")"; }

// ---------------------------------------------------------------------------------------------

class Sheet {
public:
    Sheet(lxw_worksheet* ws, Formats& f) : ws(ws), fm(f) {}
    void formula(int r, int c1, int c2, const std::string& f, const Style& s)
    {
        lxw_format* fmt = fm.get(s);
        if (c2 > c1) worksheet_merge_range(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), static_cast<lxw_row_t>(r),
                                           static_cast<lxw_col_t>(c2), "", fmt);
        worksheet_write_formula(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), ("=" + f).c_str(), fmt);
    }
    void text(int r, int c1, int c2, const std::string& t, const Style& s)
    {
        lxw_format* fmt = fm.get(s);
        if (c2 > c1) worksheet_merge_range(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), static_cast<lxw_row_t>(r),
                                           static_cast<lxw_col_t>(c2), t.c_str(), fmt);
        else worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), t.c_str(), fmt);
    }
    void height(int r, double h)
    {
        worksheet_set_row(ws, static_cast<lxw_row_t>(r), h, nullptr);
        heights[r] = h;
    }
    double rowHeight(int r) const
    {
        auto it = heights.find(r);
        return it == heights.end() ? 15.0 : it->second;
    }
    lxw_worksheet* ws;
    std::map<int, double> heights;
    Formats& fm;
};

// Fails when a page's rows would not fit the printable height, which would move lines onto
// the next page and break the page table.
bool pagesFit(const Sheet& s, int lastRow, const std::vector<lxw_row_t>& breaks, int scale)
{
    const double printable = (842.0 - (0.4 + 0.4) * 72.0) * 100.0 / scale - 5.0;
    double used = 0;
    size_t next = 0;
    for (int r = 0; r <= lastRow; ++r) {
        if (next < breaks.size() && static_cast<int>(breaks[next]) == r) {
            used = 0;
            ++next;
        }
        used += s.rowHeight(r);
        if (used > printable) {
            std::fprintf(stderr, "page overflows at row %d (%.1f pt of %.1f)\n", r + 1, used, printable);
            return false;
        }
    }
    return true;
}

bool g_layoutOk = true;

void pageSetup(Sheet& s, int lastRow, int lastCol, const std::vector<lxw_row_t>& breaks, int scale)
{
    lxw_worksheet* ws = s.ws;
    if (!pagesFit(s, lastRow, breaks, scale)) g_layoutOk = false;
    worksheet_set_paper(ws, 9);  // A4
    worksheet_set_portrait(ws);
    worksheet_set_margins(ws, 0.5, 0.4, 0.4, 0.4);
    worksheet_set_print_scale(ws, static_cast<uint16_t>(scale));
    worksheet_center_horizontally(ws);
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
    worksheet_print_area(ws, 0, 0, static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastCol));
    std::vector<lxw_row_t> b = breaks;
    b.push_back(0);
    worksheet_set_h_pagebreaks(ws, b.data());
}

// ---------------------------------------------------------------------------------------------
// Main estimate sheets

struct LineColumn {
    const char* heading;
    double width;
    int dataCol;  // 1-based column of the line block in D (or P)
    enum Kind { Text, Number, Index, Amount } kind;
};

void headingRow(Sheet& s, int r, const std::vector<LineColumn>& cols)
{
    Style h;
    h.align = LXW_ALIGN_CENTER;
    h.border = LXW_BORDER_THIN;
    h.shade = true;
    h.bold = true;
    h.shrink = true;
    h.size = kBodySize;
    for (size_t c = 0; c < cols.size(); ++c) s.text(r, static_cast<int>(c), static_cast<int>(c), cols[c].heading, h);
    s.height(r, 20);
}

void lineRow(Sheet& s, int r, int dataRow, const char* dataSheet, const std::vector<LineColumn>& cols, double h)
{
    for (size_t c = 0; c < cols.size(); ++c) {
        const LineColumn& lc = cols[c];
        const std::string src = ref(dataSheet, cellName(dataRow, lc.dataCol));
        Style st;
        st.size = kBodySize;
        st.border = LXW_BORDER_THIN;
        st.shrink = true;
        std::string f;
        switch (lc.kind) {
        case LineColumn::Text: f = txt(src); break;
        case LineColumn::Number:
            st.align = LXW_ALIGN_RIGHT;
            f = txt(src);
            break;
        case LineColumn::Index:
            st.align = LXW_ALIGN_RIGHT;
            st.num = kIndex;
            f = "IF(" + txt(src) + "=\"\",\"\"," + num(src) + ")";
            break;
        case LineColumn::Amount:
            st.align = LXW_ALIGN_RIGHT;
            st.num = kAmount;
            f = num(src);
            break;
        }
        if (c == 0) st.align = LXW_ALIGN_CENTER;
        s.formula(r, static_cast<int>(c), static_cast<int>(c), f, st);
    }
    s.height(r, h);
}

// The slip number with the nine digits the main form shows (a leading zero comes back).
std::string slipNumber() { return "IF(ISNUMBER(" + D("A1") + "),TEXT(" + D("A1") + ",\"000000000\")," + txt(D("A1")) + ")"; }
// The addressee with the honorific: the company or the person, by the addressee kind.
std::string addressee() { return "IF(" + toCompany() + "," + txt(D("I4")) + "," + txt(D("C4")) + ")&\"　\"&" + txt(D("B1")); }
// Pages the lines fill, as the print dialog counts them: the main sheets from the work-line
// count (24 lines on page 1, 41 on each further page, 11 pages at most), the painting detail
// from the painting-line count (43 lines on page 1).
std::string mainPageCount()
{
    const std::string n = num(D("A2"));
    return "IF(" + n + "<25,1,MIN(" + std::to_string(kMainPages) + ",1+ROUNDUP((" + n + "-24)/41,0)))";
}
std::string paintPageCount() { return "IF(" + num(P("B12")) + "<44,1,2)"; }
// "No. 261214003　　2 / 3 頁"; on a document of one page only the number.
std::string slipAndPage(int page, const std::string& pageCount)
{
    const std::string p = std::to_string(page);
    std::string f = "\"No. \"&" + slipNumber();
    if (page == 1) return f + "&IF(" + pageCount + ">1,\"　　1 / \"&" + pageCount + "&\" 頁\",\"\")";
    return f + "&\"　　" + p + " / \"&MAX(" + p + "," + pageCount + ")&\" 頁\"";
}

// Page 1: the whole document at a glance (every figure and name the main form shows), then the
// first 24 work lines; every further page: slip number, page and 41 more lines.
void buildMainSheet(lxw_worksheet* ws, Formats& fm, bool withIndex, bool companyCopy)
{
    Sheet s(ws, fm);
    std::vector<LineColumn> cols;
    if (withIndex) {
        cols = {{"No", 4, 1, LineColumn::Text},          {"部位", 9, 2, LineColumn::Text},       {"作業部位・部品名", 20, 3, LineColumn::Text},
                {"部品番号", 13, 4, LineColumn::Text},   {"作業", 6.5, 5, LineColumn::Text},    {"指数", 5.5, 6, LineColumn::Index},
                {"工賃", 9.5, 7, LineColumn::Amount},    {"部品単価", 9.5, 8, LineColumn::Amount}, {"個数", 4.5, 9, LineColumn::Number},
                {"部品計", 11, 10, LineColumn::Amount}};
    } else {
        cols = {{"No", 4, 1, LineColumn::Text},          {"部位", 10, 2, LineColumn::Text},      {"作業部位・部品名", 23, 3, LineColumn::Text},
                {"部品番号", 14, 4, LineColumn::Text},   {"作業", 7.5, 5, LineColumn::Text},    {"工賃", 10, 7, LineColumn::Amount},
                {"部品単価", 10, 8, LineColumn::Amount}, {"個数", 4.5, 9, LineColumn::Number},  {"部品計", 11, 10, LineColumn::Amount}};
    }
    const int last = static_cast<int>(cols.size()) - 1;
    for (size_t c = 0; c < cols.size(); ++c) worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), cols[c].width, nullptr);

    // Two halves: the customer on the left (A..D), the shop on the right (E..last). In the
    // totals the right half is a label (E..rightLabel) and a value.
    const int L1 = 3, R0 = 4, R1 = last;
    const int rightLabel = withIndex ? 6 : 5;
    Style plain;
    plain.size = kBodySize;
    plain.shrink = true;
    Style right = plain;
    right.align = LXW_ALIGN_RIGHT;
    // The shop's block keeps a gap to whatever stands left of it.
    Style shopLine = plain;
    shopLine.indent = 2;

    // ---- header
    Style title;
    title.size = 24;
    title.bold = true;
    title.align = LXW_ALIGN_CENTER;
    s.formula(0, 0, last, txt(D("C1")) + (companyCopy ? "&\"（控）\"" : ""), title);
    s.height(0, 34);

    const std::string customerCompany = "IF(AND(NOT(" + toCompany() + ")," + txt(D("I4")) + "<>\"\")," + txt(D("I4")) + ",\"\")";
    s.formula(1, 0, L1, customerCompany, plain);
    s.formula(1, R0, R1, slipAndPage(1, mainPageCount()), right);
    Style name = plain;
    name.size = 16;
    name.bold = true;
    name.bottom = LXW_BORDER_THIN;
    s.formula(2, 0, L1, addressee(), name);
    s.formula(2, R0, R1, txt(D("N1")), right);
    s.height(2, 26);
    const std::string address = "IF(" + toCompany() + "," + opt(D("Q4"), "〒", "　") + "&" + txt(D("J4")) + "&" + opt(D("K4"), " ") + "," +
                                opt(D("R4"), "〒", "　") + "&" + txt(D("D4")) + "&" + opt(D("E4"), " ") + ")";
    s.formula(3, 0, L1, address, plain);
    s.formula(3, R0, R1, txt(D("B3")), shopLine);
    s.formula(4, 0, L1, "IF(" + toCompany() + "," + opt(D("L4"), "TEL ") + "," + opt(D("F4"), "TEL ") + ")", plain);
    Style shop = shopLine;
    shop.size = 14;
    shop.bold = true;
    s.formula(4, R0, R1, txt(D("C3")), shop);
    s.height(4, 22);
    s.formula(5, 0, L1, txt(D("D1")), plain);
    s.formula(5, R0, R1, txt(D("D3")), shopLine);
    s.formula(6, 0, L1, txt(D("E1")), plain);
    s.formula(6, R0, R1, opt(D("E3"), "TEL ") + "&" + opt(D("F3"), "　FAX "), shopLine);
    // The amount to be paid, under its heading.
    Style heading = plain;
    heading.size = 14;
    heading.bold = true;
    heading.bottom = LXW_BORDER_DOUBLE;
    s.formula(7, 0, 1, txt(D("F1")), heading);
    Style big = heading;
    big.size = 20;
    big.align = LXW_ALIGN_RIGHT;
    big.num = kYen;
    s.formula(7, 2, L1, toPay(), big);
    s.height(7, 32);
    // The bank account as the main form shows it; the account holder only when the company
    // profile says to print it.
    const std::string branchNo = "IF(ISNUMBER(" + D("I3") + "),TEXT(" + D("I3") + ",\"000\")," + txt(D("I3")) + ")";
    s.formula(7, R0, R1, opt(D("G3"), "お振込先　") + "&" + opt(D("H3"), "　") + "&IF(" + branchNo + "=\"\",\"\",\"（店番 \"&" + branchNo + "&\"）\")", shopLine);
    s.formula(8, R0, R1, txt(D("J3")) + "&" + opt(D("K3"), "　") , shopLine);
    const std::string printHolder = "(" + txt(D("N3")) + "=\"1\")";
    s.formula(9, R0, R1, "IF(AND(" + printHolder + "," + txt(D("M3")) + "<>\"\"),\"口座名　\"&" + txt(D("M3")) + ",\"\")", shopLine);
    for (int r : {1, 3, 5, 6, 8, 9}) s.height(r, 17);
    s.height(10, 5);

    // ---- vehicle
    Style label;
    label.size = kBodySize;
    label.shade = true;
    label.border = LXW_BORDER_THIN;
    label.align = LXW_ALIGN_CENTER;
    label.shrink = true;
    Style value;
    value.size = kBodySize;
    value.border = LXW_BORDER_THIN;
    value.shrink = true;
    value.indent = 1;
    auto pair = [&](int r, bool leftSide, const std::string& caption, const std::string& f, const Style& v) {
        if (leftSide) {
            s.text(r, 0, 1, caption, label);
            s.formula(r, 2, L1, f, v);
        } else {
            s.text(r, R0, R0 + 1, caption, label);
            s.formula(r, R0 + 2, R1, f, v);
        }
    };
    pair(11, true, "車名", txt(D("D5")) + "&" + opt(D("E5"), " "), value);
    pair(11, false, "登録番号", txt(D("H5")), value);
    pair(12, true, "型式・車台番号", "IF(" + txt(D("F5")) + "=\"\"," + txt(D("G5")) + "," + txt(D("F5")) + "&\"-\"&" + txt(D("G5")) + ")", value);
    pair(12, false, "初度登録", txt(D("I5")), value);
    pair(13, true, "型式指定・類別区分",
         "IF(ISNUMBER(" + D("J5") + "),TEXT(" + D("J5") + ",\"00000\")," + txt(D("J5")) + ")&IF(" + txt(D("K5")) + "=\"\",\"\",\" / \"&IF(ISNUMBER(" +
             D("K5") + "),TEXT(" + D("K5") + ",\"0000\")," + txt(D("K5")) + "))",
         value);
    pair(13, false, "走行距離", opt(D("M5"), "", " km"), value);
    pair(14, true, "カラー番号・塗色", txt(D("N5")) + "&" + opt(D("O5"), " "), value);
    pair(14, false, "エンジン型式", txt(D("L5")), value);
    pair(15, true, "入庫日", txt(D("C5")), value);
    pair(15, false, "車検満了日", txt(D("S5")), value);
    for (int r = 11; r <= 15; ++r) s.height(r, 17);
    s.height(16, 5);

    // ---- totals: work (A), painting (B) and the non-taxable items on the left; the way to the
    // amount to be paid and the memo on the right
    Style amount = value;
    amount.align = LXW_ALIGN_RIGHT;
    amount.num = kAmount;
    amount.indent = 0;
    Style group = label;
    group.bold = true;
    Style item = label;
    item.align = LXW_ALIGN_LEFT;
    item.indent = 1;
    const int top = 17;
    auto groupLabel = [&](int r1, int r2, const char* caption) {
        worksheet_merge_range(ws, static_cast<lxw_row_t>(r1), 0, static_cast<lxw_row_t>(r2), 1, caption, fm.get(group));
    };
    auto leftLine = [&](int r, const std::string& caption, const std::string& f, const Style& v) {
        s.text(r, 2, 2, caption, item);
        s.formula(r, L1, L1, f, v);
    };
    Style subtotal = amount;
    subtotal.bold = true;
    groupLabel(top, top + 2, "作業 (A)");
    leftLine(top, "工賃計", num(D("B2")), amount);
    leftLine(top + 1, "部品計", num(D("C2")), amount);
    leftLine(top + 2, "小計 (A)", workSubTotal(), subtotal);
    groupLabel(top + 3, top + 6, "塗装 (B)");
    leftLine(top + 3, "塗装工賃計", num(P("C12")) + "+" + num(P("B10")), amount);
    leftLine(top + 4, "塗装材料費", num(P("D12")), amount);
    leftLine(top + 5, "バンパー塗装", num(P("C1")), amount);
    leftLine(top + 6, "小計 (B)", paintSubTotal(), subtotal);
    groupLabel(top + 7, top + 15, "非課税");
    Style itemName = value;
    for (int k = 0; k < 9; ++k) {
        const int r = top + 7 + k;
        s.formula(r, 2, 2, txt(D(cellName(10 + k, 13))), itemName);
        s.formula(r, L1, L1, "IF(" + txt(D(cellName(10 + k, 14))) + "=\"\",\"\"," + num(D(cellName(10 + k, 14))) + ")", amount);
    }

    auto rightLine = [&](int r, const std::string& captionFormula, const std::string& f, const Style& l, const Style& v) {
        s.formula(r, R0, rightLabel, captionFormula, l);
        s.formula(r, rightLabel + 1, R1, f, v);
    };
    auto quoted = [](const char* t) { return std::string("\"") + t + "\""; };
    const std::string rate = txt(D("G1"));
    const std::string taxRate = txt(D("L3"));
    Style sumLabel = item;
    rightLine(top, quoted("合計金額 (A+B)"), grandTotal(), sumLabel, amount);
    rightLine(top + 1, "\"値引き\"&IF(OR(" + rate + "=\"\"," + rate + "=\"0\"),\"\",\"（\"&" + rate + "&\"%）\")",
              "IF(" + discount() + "=0,\"\",-" + discount() + ")", sumLabel, amount);
    rightLine(top + 2, quoted("値引き後小計"), "IF(" + discount() + "=0,\"\"," + afterDiscount() + ")", sumLabel, amount);
    rightLine(top + 3, "\"消費税\"&IF(" + taxRate + "=\"\",\"\",\"（\"&" + taxRate + "&\"%）\")", tax(), sumLabel, amount);
    rightLine(top + 4, quoted("税込み金額"), withTax(), sumLabel, subtotal);
    rightLine(top + 5, quoted("非課税金額"), nonTaxable(), sumLabel, amount);
    rightLine(top + 6, quoted("合計金額"), "(" + withTax() + "+" + nonTaxable() + ")", sumLabel, subtotal);
    rightLine(top + 7, quoted("預かり金額"), "IF(" + deposit() + "=0,\"\",-" + deposit() + ")", sumLabel, amount);
    Style payLabel = sumLabel;
    payLabel.bold = true;
    Style pay = subtotal;
    pay.size = 13;
    rightLine(top + 8, quoted("総合計金額"), toPay(), payLabel, pay);
    s.text(top + 9, R0, R1, "備考", item);
    Style memo = value;
    memo.wrap = true;
    memo.shrink = false;
    memo.valignTop = true;
    worksheet_merge_range(ws, static_cast<lxw_row_t>(top + 10), static_cast<lxw_col_t>(R0), static_cast<lxw_row_t>(top + 15),
                          static_cast<lxw_col_t>(R1), "", fm.get(memo));
    worksheet_write_formula(ws, static_cast<lxw_row_t>(top + 10), static_cast<lxw_col_t>(R0), ("=" + txt(D("Q1"))).c_str(), fm.get(memo));
    for (int r = top; r <= top + 15; ++r) s.height(r, 16);
    s.height(top + 8, 20);
    s.height(top + 16, 5);

    // ---- work lines, page by page
    std::vector<lxw_row_t> breaks;
    int r = top + 17;
    headingRow(s, r++, cols);
    int line = 1;
    for (; line <= kFirstPageLines; ++line) lineRow(s, r++, 5 + line, "D", cols, kMainLineHeight);
    for (int page = 2; page <= kMainPages; ++page) {
        breaks.push_back(static_cast<lxw_row_t>(r));
        Style cont = plain;
        cont.size = 13;
        cont.bold = true;
        s.formula(r, 0, L1, txt(D("C1")) + "&\"（続き）　\"&" + addressee(), cont);
        s.formula(r, R0, R1, slipAndPage(page, mainPageCount()), right);
        s.height(r++, 26);
        headingRow(s, r++, cols);
        for (int k = 0; k < kPageLines; ++k, ++line) lineRow(s, r++, 5 + line, "D", cols, kMainNextLineHeight);
    }
    pageSetup(s, r - 1, last, breaks, kPrintScale);
}

// ---------------------------------------------------------------------------------------------
// Painting detail sheets

void buildPaintSheet(lxw_worksheet* ws, Formats& fm, bool withIndex)
{
    Sheet s(ws, fm);
    std::vector<LineColumn> cols;
    if (withIndex) {
        cols = {{"番号", 4.5, 1, LineColumn::Text},    {"部位", 11, 2, LineColumn::Text},      {"部品名", 22, 3, LineColumn::Text},
                {"部品", 7, 4, LineColumn::Text},      {"範囲", 6, 5, LineColumn::Text},       {"指数", 6.5, 6, LineColumn::Index},
                {"工賃", 9.5, 7, LineColumn::Amount},  {"工賃計", 10.5, 8, LineColumn::Amount}, {"材料費", 10.5, 9, LineColumn::Amount}};
    } else {
        cols = {{"番号", 4.5, 1, LineColumn::Text},    {"部位", 12, 2, LineColumn::Text},      {"部品名", 24, 3, LineColumn::Text},
                {"部品", 8, 4, LineColumn::Text},      {"範囲", 6, 5, LineColumn::Text},       {"工賃", 10, 7, LineColumn::Amount},
                {"工賃計", 11, 8, LineColumn::Amount}, {"材料費", 11, 9, LineColumn::Amount}};
    }
    const int last = static_cast<int>(cols.size()) - 1;
    for (size_t c = 0; c < cols.size(); ++c) worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), cols[c].width, nullptr);
    const int R0 = 4, R1 = last;
    Style plain;
    plain.size = kBodySize;
    plain.shrink = true;
    Style right = plain;
    right.align = LXW_ALIGN_RIGHT;
    Style title;
    title.size = 22;
    title.bold = true;
    title.align = LXW_ALIGN_CENTER;
    s.text(0, 0, last, "塗装明細書", title);
    s.height(0, 36);
    Style name = plain;
    name.size = 14;
    name.bold = true;
    name.bottom = LXW_BORDER_THIN;
    s.formula(1, 0, 3, addressee(), name);
    s.formula(1, R0, R1, slipAndPage(1, paintPageCount()), right);
    s.height(1, 22);
    s.formula(2, 0, 3, "\"車名　\"&" + txt(D("D5")) + "&" + opt(D("E5"), " "), plain);
    s.formula(2, R0, R1, txt(D("N1")), right);
    s.formula(3, 0, 3, opt(D("N5"), "カラー番号 ") + "&" + opt(D("O5"), "　塗色 ") + "&" + opt(D("P5"), "　高機能塗装 "), plain);
    s.formula(3, R0, R1, txt(D("C3")), right);
    s.height(2, 19);
    s.height(3, 19);
    s.height(4, 6);
    Style label;
    label.size = kBodySize;
    label.shade = true;
    label.border = LXW_BORDER_THIN;
    label.align = LXW_ALIGN_CENTER;
    Style amount;
    amount.size = kBodySize;
    amount.border = LXW_BORDER_THIN;
    amount.align = LXW_ALIGN_RIGHT;
    amount.num = kAmount;
    Style total = amount;
    total.bold = true;
    s.text(5, 0, 1, "塗装工賃計", label);
    s.formula(5, 2, 3, num(P("C12")) + "+" + num(P("B10")), amount);
    s.text(5, R0, R0 + 1, "塗装材料費", label);
    s.formula(5, R0 + 2, R1, num(P("D12")), amount);
    s.text(6, 0, 1, "バンパー塗装", label);
    s.formula(6, 2, 3, num(P("C1")), amount);
    s.text(6, R0, R0 + 1, "塗装小計(B)", label);
    s.formula(6, R0 + 2, R1, paintSubTotal(), total);
    s.height(5, 20);
    s.height(6, 20);
    s.height(7, 6);

    std::vector<lxw_row_t> breaks;
    int r = 8;
    headingRow(s, r++, cols);
    int line = 1;
    for (; line <= kPaintFirstPageLines; ++line) lineRow(s, r++, 17 + line, "P", cols, kPaintLineHeight);
    breaks.push_back(static_cast<lxw_row_t>(r));
    Style cont = plain;
    cont.size = 14;
    cont.bold = true;
    s.formula(r, 0, 3, "\"塗装明細書（続き）　\"&" + addressee(), cont);
    s.formula(r, R0, R1, slipAndPage(2, paintPageCount()), right);
    s.height(r++, 26);
    headingRow(s, r++, cols);
    for (int k = 0; k < kPaintSecondPageLines; ++k, ++line) lineRow(s, r++, 17 + line, "P", cols, kPaintLineHeight);
    pageSetup(s, r - 1, last, breaks, kPrintScale);
}

// ---------------------------------------------------------------------------------------------

bool makeEstimateTemplate(const std::string& path)
{
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) return false;
    Formats fm(wb);
    char title[] = "見積書";
    char comments[] = "Mivorex estimate template";
    lxw_doc_properties props = {};
    props.title = title;
    props.comments = comments;
    workbook_set_properties(wb, &props);

    lxw_worksheet* d = workbook_add_worksheet(wb, "D");
    lxw_worksheet* p = workbook_add_worksheet(wb, "P");
    lxw_worksheet* mainA = workbook_add_worksheet(wb, "PrintMainA");
    lxw_worksheet* mainB = workbook_add_worksheet(wb, "PrintMain B");
    lxw_worksheet* sub = workbook_add_worksheet(wb, "PrintSub");
    lxw_worksheet* paintA = workbook_add_worksheet(wb, "PaintA");
    lxw_worksheet* paintB = workbook_add_worksheet(wb, "PaintB");
    buildMainSheet(mainA, fm, true, false);
    buildMainSheet(mainB, fm, false, false);
    buildMainSheet(sub, fm, true, true);
    buildPaintSheet(paintA, fm, true);
    buildPaintSheet(paintB, fm, false);
    worksheet_activate(mainB);
    worksheet_set_first_sheet(mainA);
    worksheet_hide(d);
    worksheet_hide(p);
    return workbook_close(wb) == LXW_NO_ERROR && g_layoutOk;
}

// The annual sales ledger. The program writes one row per sale into the month sheets (positions
// 1 to 12) from row 4, columns A to H and K to Y, counts the sales of month m in row 1, column m
// of the counter sheet (position 14) and puts the year's title into its A2; rows 1 to 3 of the
// month sheets and everything else are the template's. Each formula carries the result it has
// in the empty template, so nothing shows a stale value before the spreadsheet recalculates.
namespace salesbook {

constexpr int kFirstSaleRow = 3;  // 0-based: row 4
constexpr int kLastSaleRow = 32766;  // 0-based: row 32767, the last row a 16-bit counter reaches
const char* const kCounterSheet = "件数";
const char* const kAmount = "#,###";
const char* const kTotal = "#,##0";

struct Column {
    const char* heading;
    double width;
    enum Kind { Number, Text, Date, Amount, Unused } kind;
};

// Columns A to Y of a month sheet.
const Column kColumns[] = {
    {"No.", 5, Column::Number},          {"顧客名", 18, Column::Text},      {"登録番号", 16, Column::Text},
    {"車名", 12, Column::Text},          {"型式・車台番号", 18, Column::Text}, {"入庫日", 10.5, Column::Date},
    {"出庫日", 10.5, Column::Date},      {"売上日", 10.5, Column::Date},    {"", 2, Column::Unused},
    {"", 2, Column::Unused},             {"部品代", 10, Column::Amount},    {"工賃", 10, Column::Amount},
    {"作業小計(A)", 11, Column::Amount}, {"塗装費用", 10, Column::Amount},  {"材料費", 10, Column::Amount},
    {"塗装小計(B)", 11, Column::Amount}, {"合計", 11, Column::Amount},      {"値引き", 9, Column::Amount},
    {"値引き後計", 11, Column::Amount},  {"消費税", 9, Column::Amount},     {"税込み合計", 11, Column::Amount},
    {"非課税金額", 10, Column::Amount},  {"預かり金", 9, Column::Amount},   {"請求金額", 11, Column::Amount},
    {"備考", 16, Column::Text},
};
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);
constexpr int kFirstAmount = 10;  // K
constexpr int kLastAmount = 23;   // X

std::string letters(int col0) { const std::string c = cellName(1, col0 + 1); return c.substr(0, c.size() - 1); }
std::string monthSheetName(int m) { return std::to_string(m) + "月"; }
std::string quoted(const std::string& sheet) { return "'" + sheet + "'!"; }
std::string titleFormula(const std::string& suffix)
{
    return "IF(" + quoted(kCounterSheet) + "A2=\"\",\"売上表\"," + quoted(kCounterSheet) + "A2)&\"　" + suffix + "\"";
}

void formulaNum(lxw_worksheet* ws, int r, int c, const std::string& f, lxw_format* fmt, double value = 0)
{
    worksheet_write_formula_num(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), ("=" + f).c_str(), fmt, value);
}

// A text formula over a merged range, with the text it shows in the empty template.
void formulaText(lxw_worksheet* ws, int r, int c1, int c2, const std::string& f, lxw_format* fmt, const std::string& value)
{
    if (c2 > c1)
        worksheet_merge_range(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), static_cast<lxw_row_t>(r),
                              static_cast<lxw_col_t>(c2), "", fmt);
    worksheet_write_formula_str(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c1), ("=" + f).c_str(), fmt, value.c_str());
}

void buildMonthSheet(lxw_worksheet* ws, Formats& fm, int m, const Style& titleStyle, const Style& head)
{
    Sheet s(ws, fm);
    formulaText(ws, 0, 0, 4, titleFormula(monthSheetName(m) + "分"), fm.get(titleStyle), "売上表　" + monthSheetName(m) + "分");
    s.height(0, 24);

    // Row 2: the month's number of sales and the totals of every amount column.
    Style total;
    total.bold = true;
    total.num = kTotal;
    total.border = LXW_BORDER_THIN;
    total.align = LXW_ALIGN_RIGHT;
    Style count = total;
    count.num = "0\"件\"";
    count.align = LXW_ALIGN_CENTER;
    Style totalHead = head;
    totalHead.align = LXW_ALIGN_RIGHT;
    const std::string rows = std::to_string(kFirstSaleRow + 1) + ":";
    const std::string last = std::to_string(kLastSaleRow + 1);
    formulaNum(ws, 1, 0, "COUNT(A" + rows + "A" + last + ")", fm.get(count));
    s.text(1, 1, 7, "月合計", totalHead);
    for (int c = kFirstAmount; c <= kLastAmount; ++c)
        formulaNum(ws, 1, c, "SUM(" + letters(c) + rows + letters(c) + last + ")", fm.get(total));
    s.height(1, 20);

    // Row 3: headings; the columns carry the formats of the values the program writes.
    Style number;
    number.align = LXW_ALIGN_CENTER;
    number.num = "0";
    Style text;
    text.num = "@";
    Style date;
    date.num = "yyyy/m/d";
    date.align = LXW_ALIGN_CENTER;
    Style amount;
    amount.num = kAmount;
    amount.align = LXW_ALIGN_RIGHT;
    for (int c = 0; c < kColumnCount; ++c) {
        const Column& col = kColumns[c];
        lxw_format* colFormat = nullptr;
        switch (col.kind) {
        case Column::Number: colFormat = fm.get(number); break;
        case Column::Text: colFormat = fm.get(text); break;
        case Column::Date: colFormat = fm.get(date); break;
        case Column::Amount: colFormat = fm.get(amount); break;
        case Column::Unused: break;
        }
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), col.width, colFormat);
        s.text(2, c, c, col.heading, head);
    }
    s.height(2, 30);
    worksheet_freeze_panes(ws, kFirstSaleRow, 2);
    worksheet_set_paper(ws, 9);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_repeat_rows(ws, 2, 2);
}

void buildYearSheet(lxw_worksheet* ws, Formats& fm, const Style& titleStyle, const Style& head)
{
    Sheet s(ws, fm);
    formulaText(ws, 0, 0, 6, titleFormula("年間集計"), fm.get(titleStyle), "売上表　年間集計");
    s.height(0, 24);
    Style sum;
    sum.num = kTotal;
    sum.border = LXW_BORDER_THIN;
    sum.align = LXW_ALIGN_RIGHT;
    Style total = sum;
    total.bold = true;
    // One row per month: the number of sales and the month sheet's totals.
    s.text(2, 0, 0, "月", head);
    s.text(2, 1, 1, "件数", head);
    worksheet_set_column(ws, 0, 1, 7, nullptr);
    const int amounts = kLastAmount - kFirstAmount + 1;
    for (int i = 0; i < amounts; ++i) {
        s.text(2, i + 2, i + 2, kColumns[kFirstAmount + i].heading, head);
        worksheet_set_column(ws, static_cast<lxw_col_t>(i + 2), static_cast<lxw_col_t>(i + 2), 12, nullptr);
    }
    s.height(2, 30);
    for (int m = 1; m <= 12; ++m) {
        const int r = 2 + m;
        s.text(r, 0, 0, monthSheetName(m), head);
        formulaNum(ws, r, 1, "N(" + quoted(kCounterSheet) + cellName(1, m) + ")", fm.get(sum));
        for (int i = 0; i < amounts; ++i)
            formulaNum(ws, r, i + 2, quoted(monthSheetName(m)) + cellName(2, kFirstAmount + i + 1), fm.get(sum));
    }
    s.text(15, 0, 0, "合計", head);
    for (int c = 1; c < 2 + amounts; ++c) formulaNum(ws, 15, c, "SUM(" + letters(c) + "4:" + letters(c) + "15)", fm.get(total));
    worksheet_set_paper(ws, 9);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 1);
}

void buildCounterSheet(lxw_worksheet* ws, Formats& fm, const Style& head)
{
    // Row 1: the number of sales posted in each month (A to L); A2: the year's title.
    Sheet s(ws, fm);
    Style plain;
    for (int m = 0; m < 12; ++m) {
        worksheet_write_number(ws, 0, static_cast<lxw_col_t>(m), 0, nullptr);
        s.text(2, m, m, monthSheetName(m + 1), head);
    }
    s.text(4, 0, 11, "1行目は各月（1月～12月）の売上件数、A2は年度の表題です。売上計上のたびにプログラムが書き込みます。", plain);
}

}  // namespace salesbook

bool makeSalesTemplate(const std::string& path)
{
    using namespace salesbook;
    lxw_workbook* wb = workbook_new(path.c_str());
    if (!wb) return false;
    Formats fm(wb);
    Style titleStyle;
    titleStyle.size = 14;
    titleStyle.bold = true;
    Style head;
    head.bold = true;
    head.border = LXW_BORDER_THIN;
    head.shade = true;
    head.align = LXW_ALIGN_CENTER;
    head.wrap = true;

    std::vector<lxw_worksheet*> months;
    for (int m = 1; m <= 12; ++m) months.push_back(workbook_add_worksheet(wb, monthSheetName(m).c_str()));
    lxw_worksheet* year = workbook_add_worksheet(wb, "年間集計");
    lxw_worksheet* counters = workbook_add_worksheet(wb, kCounterSheet);
    for (int m = 1; m <= 12; ++m) buildMonthSheet(months[static_cast<size_t>(m - 1)], fm, m, titleStyle, head);
    buildYearSheet(year, fm, titleStyle, head);
    buildCounterSheet(counters, fm, head);
    worksheet_activate(months[0]);
    return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (!makeEstimateTemplate(dir + "/newfile.xlsx")) {
        std::fprintf(stderr, "cannot write %s/newfile.xlsx\n", dir.c_str());
        return 1;
    }
    if (!makeSalesTemplate(dir + "/Profits.xlsx")) {
        std::fprintf(stderr, "cannot write %s/Profits.xlsx\n", dir.c_str());
        return 1;
    }
    return 0;
}
