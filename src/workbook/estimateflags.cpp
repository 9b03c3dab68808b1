#include "workbook/estimateflags.h"

#include "painting/paintpricing.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "workbook/estimatecells.h"
#include "workbook/sheetwords.h"

#include <QStringList>
#include <variant>

namespace estimateflags {

using namespace estimatecells;
using MV = ModuleVariables;

namespace {

// The fixed cell that holds a variable of the document.
template <class T>
const FixedCell& cellOf(T MV::*var)
{
    MV& kinds = variableKinds();
    for (const FixedCell& cell : fixedCells()) {
        const VarRef ref = cell.var(kinds);
        if (const auto* p = std::get_if<T*>(&ref); p && *p == &(kinds.*var)) return cell;
    }
    Q_UNREACHABLE();
}

// A count of lines as the user calls them: "非課税明細 2 行".
QString countWords(int16_t MV::*count, int16_t n)
{
    for (const LineBlock* b : lineBlocks())
        if (b->count == count) return QStringLiteral("%1 %2 行").arg(QString::fromUtf8(b->what)).arg(n);
    return cellOf(count).what + u' ' + QString::number(n);
}

// What doc holds of what f gates, in the user's words: the lines, and the first amount held,
// which says enough (the painting subtotal holds the others).
QString heldWords(const document::EnteredFlag& f, const ModuleVariables& doc, const std::function<bool(const FixedCell&)>& known)
{
    QStringList held;
    for (auto count : f.counts)
        if (doc.*count > 0 && known(cellOf(count))) held << countWords(count, doc.*count);
    for (auto amount : f.amounts)
        if (doc.*amount != 0 && known(cellOf(amount))) {
            held << cellOf(amount).what + u' ' + sheetwords::amountWords(doc.*amount);
            break;
        }
    return held.join(QStringLiteral("、"));
}

bool everyCell(const FixedCell&) { return true; }

// A check box of the painting editor or a dialog of it, stored "1" when ticked, and the amount
// its form counts only while it is ticked.
struct Check {
    const FixedCell& box;
    const FixedCell& amount;
    std::function<QString(const MV&)> state;
    std::function<QString(const MV&)> held;
    std::function<void(MV&)> tick;
};
const std::vector<Check>& checks()
{
    const auto at = [](int row, int col) -> const FixedCell& { return *fixedCellAt("P", row, col); };
    const auto setting = [](size_t k) { return [k](const MV& d) { return d.gPaintSettings[k]; }; };
    const auto bumper = [](size_t k) { return [k](const MV& d) { return d.gBumpaParams[k]; }; };
    static const std::vector<Check> boxes = {
        {at(16, 2), at(16, 10), setting(1), setting(9), [](MV& d) { d.gPaintSettings[1] = QStringLiteral("1"); }},
        {at(16, 1), at(16, 8), setting(0), setting(7), [](MV& d) { d.gPaintSettings[0] = QStringLiteral("1"); }},
        {at(9, 2), at(9, 4), [](const MV& d) { return d.gFuka.at(5, 1); }, [](const MV& d) { return d.gFuka.at(5, 3); },
         [](MV& d) { d.gFuka.set(5, 1, QStringLiteral("1")); }},
        {at(2, 6), at(2, 12), bumper(5), bumper(11), [](MV& d) { d.gBumpaParams[5] = QStringLiteral("1"); }},
        {at(2, 19), at(2, 25), bumper(18), bumper(24), [](MV& d) { d.gBumpaParams[18] = QStringLiteral("1"); }},
    };
    return boxes;
}

// "バンパの入力の印（シート「P」のセル B1）", a line break, "　TRUE ではありませんが、バンパの金額
// 16,400 があります".
QString namedOn(const FixedCell& cell, const QString& notSet, const QString& held)
{
    return sheetwords::cellNamed(cell.what, cell.sheet, cell.row, cell.col) + vb::vbCrLf + u'\u3000' + notSet + held +
           QStringLiteral(" があります");
}

}  // namespace

std::vector<UnsetFlag> unsetBesideData(const ModuleVariables& doc)
{
    std::vector<UnsetFlag> out;
    for (const document::EnteredFlag& f : document::enteredFlags()) {
        if (doc.*(f.flag) || !document::holdsGated(doc, f)) continue;
        const auto flag = f.flag;
        out.push_back({false, [flag](MV& d) { d.*flag = true; }, namedOn(cellOf(f.flag), QStringLiteral("TRUE ではありませんが、"), heldWords(f, doc, everyCell))});
    }
    for (const Check& c : checks()) {
        const qint64 amount = painting::captionAmount(c.held(doc)).value_or(0);
        if (vb::CInt(c.state(doc)) == std::optional<int16_t>(1) || amount == 0) continue;
        out.push_back({true, c.tick, namedOn(c.box, QStringLiteral("1（チェックあり）ではありませんが、"), c.amount.what + u' ' + sheetwords::amountWords(amount))});
    }
    return out;
}

QString heldBeside(const FixedCell& cell, const ModuleVariables& doc, const std::function<bool(const FixedCell&)>& known)
{
    for (const document::EnteredFlag& f : document::enteredFlags())
        if (&cellOf(f.flag) == &cell) return heldWords(f, doc, known);
    return {};
}

void setFlags(ModuleVariables& doc, const std::vector<UnsetFlag>& unset)
{
    for (const UnsetFlag& u : unset) u.set(doc);
}

}  // namespace estimateflags
