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

}  // namespace

std::vector<UnsetFlag> unsetBesideData(const ModuleVariables& doc)
{
    std::vector<UnsetFlag> out;
    for (const document::EnteredFlag& f : document::enteredFlags()) {
        if (doc.*(f.flag) || !document::holdsGated(doc, f)) continue;
        QStringList held;
        for (auto count : f.counts)
            if (doc.*count > 0) held << countWords(count, doc.*count);
        // The first amount held says enough: the painting subtotal holds the others.
        for (auto amount : f.amounts)
            if (doc.*amount != 0) {
                held << cellOf(amount).what + u' ' + sheetwords::amountWords(doc.*amount);
                break;
            }
        const FixedCell& cell = cellOf(f.flag);
        out.push_back({&f, sheetwords::cellNamed(cell.what, cell.sheet, cell.row, cell.col) + vb::vbCrLf + u'\u3000' +
                               QStringLiteral("TRUE ではありませんが、") + held.join(QStringLiteral("、")) + QStringLiteral(" があります")});
    }
    return out;
}

void setFlags(ModuleVariables& doc, const std::vector<UnsetFlag>& unset)
{
    for (const UnsetFlag& u : unset) doc.*(u.flag->flag) = true;
}

}  // namespace estimateflags
