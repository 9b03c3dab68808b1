#include "workbook/estimateflags.h"

#include "platform/forms/msgbox.h"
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
    static MV kindsOnly;  // only the variables' places are looked at
    for (const FixedCell& cell : fixedCells()) {
        const VarRef ref = cell.var(kindsOnly);
        if (const auto* p = std::get_if<T*>(&ref); p && *p == &(kindsOnly.*var)) return cell;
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

}  // namespace

std::vector<UnsetFlag> unsetBesideData(const ModuleVariables& doc)
{
    std::vector<UnsetFlag> out;
    for (const document::EnteredFlag& f : document::enteredFlags()) {
        if (doc.*(f.flag) || !document::holdsGated(doc, f)) continue;
        const FixedCell& cell = cellOf(f.flag);
        out.push_back({&f, sheetwords::cellNamed(cell.what, cell.sheet, cell.row, cell.col) + vb::vbCrLf + u'\u3000' +
                               QStringLiteral("TRUE ではありませんが、") + heldWords(f, doc, everyCell) + QStringLiteral(" があります")});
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
    for (const UnsetFlag& u : unset) doc.*(u.flag->flag) = true;
}

}  // namespace estimateflags
