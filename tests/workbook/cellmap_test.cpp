// The cell addresses of the data sheets are a contract with every workbook already stored.
// The round-trip tests walk the cell map itself, so they cannot see a variable moved to another
// cell; this table spells each address out on its own and checks the saved file against it.
#include "apptest.h"

#include "core/document.h"
#include "platform/sheet/workbook.h"
#include "workbook/estimatecells.h"
#include "workbook/estimatexls.h"

#include <QMap>
#include <QSet>
#include <functional>

using sheet::CellValue;

namespace {

struct Pin {
    const char* sheet;
    int row;
    int col;
    char kind;  // 't' text, 'i' 16-bit, 'l' 32-bit, 'b' Boolean
    std::function<void(ModuleVariables&, const QString&, int)> set;
};

#define TXT(s, r, c, var) Pin{s, r, c, 't', [](ModuleVariables& v, const QString& t, int) { v.var = t; }}
#define I16(s, r, c, var) Pin{s, r, c, 'i', [](ModuleVariables& v, const QString&, int n) { v.var = static_cast<int16_t>(n); }}
#define I32(s, r, c, var) Pin{s, r, c, 'l', [](ModuleVariables& v, const QString&, int n) { v.var = 100000 + n; }}
#define BLN(s, r, c, var) Pin{s, r, c, 'b', [](ModuleVariables& v, const QString&, int) { v.var = true; }}

std::vector<Pin> pins()
{
    std::vector<Pin> p = {
        TXT("D", 1, 1, gDenpyoNo),      TXT("D", 1, 2, gKSyo),         TXT("D", 1, 3, gHdai),
        TXT("D", 1, 4, gBun1),          TXT("D", 1, 5, gBun2),         TXT("D", 1, 6, gKBun),
        TXT("D", 1, 7, gNebikiRitu),    TXT("D", 1, 8, gNebiki),       TXT("D", 1, 9, gAzukari),
        TXT("D", 1, 10, gDenpyoSerial), TXT("D", 1, 11, gDenpyoDay),   BLN("D", 1, 12, gDayForKokyaku),
        TXT("D", 1, 14, gDenpyoDate),   I16("D", 1, 15, gRato),        I16("D", 1, 16, gPaintRato),
        TXT("D", 1, 17, gMemo),         I16("D", 1, 18, gPrintPages),  TXT("D", 1, 19, gSyasyu),
        I16("D", 2, 1, gWorkRows),      I32("D", 2, 2, gKoutinSum),    I32("D", 2, 3, gBuhinSum),
        I32("D", 2, 4, gWorkSubTotal),  BLN("D", 2, 5, gBookFlag),     I16("D", 2, 8, gSagyoKubun),
        I16("D", 2, 9, gSyaryoA),       I16("D", 2, 10, gSyaryoB),     I16("D", 2, 11, gColorKubun),
        TXT("D", 2, 12, gMakerDB),      TXT("D", 2, 13, gMakerName),   TXT("D", 2, 14, gCarTable),
        TXT("D", 2, 15, gCarTypeName),  I16("D", 2, 16, gRoundPos),    I16("D", 2, 17, gRoundMode),
        I16("D", 8, 12, gHikazeiRows),  BLN("D", 8, 13, gHikazeiSet),  I32("D", 8, 14, gHikazeiSum),
        BLN("P", 1, 2, gBumpaSet),      I32("P", 1, 3, gBumpaSum),     BLN("P", 3, 2, gFukaSet),
        I32("P", 3, 3, gFukaSum),       I32("P", 10, 2, gKasanSum),    TXT("P", 10, 5, gKoukinoKiso),
        TXT("P", 10, 7, gKoukinoZairyo), I16("P", 12, 2, gPaintRows),  I32("P", 12, 3, gPaintKoutinSum),
        I32("P", 12, 4, gPaintZairyoSum), I32("P", 12, 5, gPaintSubTotal), TXT("P", 12, 6, gZairyoKeisu),
        BLN("P", 12, 7, gPaintEntered), TXT("P", 12, 8, gRoofKind),
    };
    auto row = [&p](const char* sheet, int r, int count, std::function<QString&(ModuleVariables&, int)> element) {
        for (int k = 0; k < count; ++k)
            p.push_back({sheet, r, k + 1, 't', [element, k](ModuleVariables& v, const QString& t, int) { element(v, k) = t; }});
    };
    row("D", 3, 14, [](ModuleVariables& v, int k) -> QString& { return v.gKData[size_t(k)]; });
    row("D", 4, 18, [](ModuleVariables& v, int k) -> QString& { return v.gKokyaku[size_t(k)]; });
    row("D", 5, 19, [](ModuleVariables& v, int k) -> QString& { return v.gHeader[size_t(k)]; });
    row("P", 2, 31, [](ModuleVariables& v, int k) -> QString& { return v.gBumpaParams[size_t(k)]; });
    for (int r = 0; r <= 5; ++r)
        for (int c = 0; c <= 4; ++c)
            p.push_back({"P", 4 + r, c + 1, 't', [r, c](ModuleVariables& v, const QString& t, int) { v.gFuka.set(r, c, t); }});
    return p;
}

#undef TXT
#undef I16
#undef I32
#undef BLN

}  // namespace

class CellMapTest : public AppTest {};

TEST_F(CellMapTest, EveryVariableIsSavedInItsOwnCellAndNothingElseIsWritten)
{
    const std::vector<Pin> table = pins();
    ModuleVariables& doc = moduleVariables();
    // The line counts are 0, the rounding rule, the material coefficient and the tax rate are
    // what the totals can be worked out from (saving refuses more); the other figures are 100 + i.
    const auto address = [](const Pin& pin) { return QString::fromLatin1(pin.sheet) + u'!' + sheet::cellAddress(pin.row, pin.col); };
    const auto number = [&](const Pin& pin, size_t i) {
        const QString cell = address(pin);
        // no line array is dimensioned: no lines to count
        if (cell == QStringLiteral("D!A2") || cell == QStringLiteral("D!L8") || cell == QStringLiteral("P!B12")) return 0;
        if (cell == QStringLiteral("D!P2")) return 1;
        if (cell == QStringLiteral("D!Q2")) return 2;
        return 100 + int(i);
    };
    // A cell that holds a figure gets one typed with grouping or a leading zero, or decimals a
    // number would not show ("1.50"): a whole figure goes in as the number it is, any other as text.
    using estimatecells::Figure;
    const auto figure = [](const char* sheet, int row, int col) {
        const auto* cell = estimatecells::fixedCellAt(sheet, row, col);
        return cell ? cell->figure : Figure::None;
    };
    const auto text = [&](const Pin& pin, size_t i) {
        if (address(pin) == QStringLiteral("D!L3")) return QStringLiteral("10");  // the tax rate
        switch (figure(pin.sheet, pin.row, pin.col)) {
        case Figure::None: break;
        case Figure::Percent: return QStringLiteral("050");
        case Figure::Amount: return QStringLiteral("1,234");
        case Figure::Index:
        case Figure::Decimal: return QStringLiteral("1.50");
        }
        return QStringLiteral("値%1").arg(i);
    };
    for (size_t i = 0; i < table.size(); ++i) table[i].set(doc, text(table[i], i), number(table[i], i));
    // The painting settings live in row 11 and again in row 16; their amounts are amounts.
    const auto setting = [&](int k) {
        return figure("P", 16, k + 1) == Figure::Amount ? QStringLiteral("1,234") : QStringLiteral("塗装%1").arg(k);
    };
    for (size_t k = 0; k < doc.gPaintSettings.size(); ++k) doc.gPaintSettings[k] = setting(int(k));

    gFileName = QStringLiteral("cellmap.xlsx");
    gEditMode = true;
    ASSERT_TRUE(SaveEstimateXls());
    auto wb = sheet::Workbook::open(EstimateWorkbookPath());
    ASSERT_TRUE(wb);

    QSet<QString> expectedCells;
    auto key = [](const char* s, int r, int c) { return QString::fromLatin1(s) + u'!' + sheet::cellAddress(r, c); };
    for (size_t i = 0; i < table.size(); ++i) {
        const Pin& pin = table[i];
        CellValue want;
        switch (pin.kind) {
        case 't': {
            // the tax rate, the discount rate and the amounts are written as the numbers they are
            const QMap<QString, double> wholeFigures = {{QStringLiteral("D!L3"), 10}, {QStringLiteral("D!G1"), 50}};
            if (wholeFigures.contains(address(pin))) want = CellValue::ofNumber(wholeFigures.value(address(pin)));
            else if (figure(pin.sheet, pin.row, pin.col) == Figure::Amount) want = CellValue::ofNumber(1234);
            else want = CellValue::ofText(text(pin, i));
            break;
        }
        case 'i': want = CellValue::ofNumber(number(pin, i)); break;
        case 'l': want = CellValue::ofNumber(100000 + 100 + double(i)); break;
        case 'b': want = CellValue::ofBoolean(true); break;
        }
        EXPECT_EQ(wb->sheet(QString::fromLatin1(pin.sheet))->value(pin.row, pin.col), want) << key(pin.sheet, pin.row, pin.col).toStdString();
        expectedCells << key(pin.sheet, pin.row, pin.col);
    }
    for (int k = 0; k < 11; ++k)
        for (int r : {11, 16}) {
            const QString written = setting(k);
            EXPECT_EQ(wb->sheet(QStringLiteral("P"))->value(r, k + 1),
                      written == QStringLiteral("1,234") ? CellValue::ofNumber(1234) : CellValue::ofText(written))
                << "P!" << sheet::cellAddress(r, k + 1).toStdString();
            expectedCells << key("P", r, k + 1);
        }
    // F2 (consumption tax) and the six labels of "P".
    expectedCells << key("D", 2, 6);
    const std::vector<std::tuple<int, int, const char*>> labels = {{1, 1, "バンパ"},           {3, 1, "付加指数"},
                                                                   {10, 1, "基礎加算指数"},    {10, 4, "高機能基本指数"},
                                                                   {10, 6, "高機能材料指数"}, {12, 1, "塗装作業内容"}};
    for (const auto& [r, c, text] : labels) {
        EXPECT_EQ(wb->sheet(QStringLiteral("P"))->value(r, c), CellValue::ofText(QString::fromUtf8(text)));
        expectedCells << key("P", r, c);
    }

    // No line array is dimensioned, so nothing else of "D" or "P" may hold a value.
    for (const char* s : {"D", "P"}) {
        sheet::Worksheet* ws = wb->sheet(QString::fromLatin1(s));
        for (int r = 1; r <= ws->lastRow(); ++r)
            for (int c = 1; c <= 40; ++c)
                if (!ws->value(r, c).isEmpty()) {
                    EXPECT_TRUE(expectedCells.contains(key(s, r, c))) << key(s, r, c).toStdString();
                }
    }
}
