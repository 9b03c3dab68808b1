/*
 * One table pairs each entered flag with the counts and amounts it gates. entered answers true
 * when the flag is set or, through holdsGated, when the document still holds one of those values.
 */
#include "core/enteredflags.h"

#include <algorithm>

namespace document {

using MV = ModuleVariables;

const std::vector<EnteredFlag>& enteredFlags()
{
    // The painting editor restores its lines and totals, and shows the bumper and additional-index
    // amounts among them.
    static const std::vector<EnteredFlag> flags = {
        {&MV::gHikazeiSet, {&MV::gHikazeiRows}, {&MV::gHikazeiSum}},
        {&MV::gBumpaSet, {}, {&MV::gBumpaSum}},
        {&MV::gFukaSet, {}, {&MV::gFukaSum}},
        {&MV::gPaintEntered,
         {&MV::gPaintRows},
         {&MV::gPaintSubTotal, &MV::gPaintKoutinSum, &MV::gPaintZairyoSum, &MV::gKasanSum, &MV::gBumpaSum, &MV::gFukaSum}},
    };
    return flags;
}

bool holdsGated(const ModuleVariables& doc, const EnteredFlag& f)
{
    // Counts must be above zero, while any amount other than zero counts, negatives included.
    return std::any_of(f.counts.begin(), f.counts.end(), [&](auto m) { return doc.*m > 0; }) ||
           std::any_of(f.amounts.begin(), f.amounts.end(), [&](auto m) { return doc.*m != 0; });
}

bool entered(bool ModuleVariables::*flag)
{
    const ModuleVariables& doc = moduleVariables();
    if (doc.*flag) return true;
    const auto& flags = enteredFlags();
    // A flag that is not in the table is answered by its own value alone.
    const auto f = std::find_if(flags.begin(), flags.end(), [&](const EnteredFlag& e) { return e.flag == flag; });
    return f != flags.end() && holdsGated(doc, *f);
}

}  // namespace document
