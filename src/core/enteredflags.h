#pragma once
// The four entered flags (gPaintEntered, gFukaSet, gBumpaSet, gHikazeiSet) tell an editor to
// restore its inputs from the document when it opens. Each gates counts and amounts of the
// document: an editor that opened empty beside them would drop them at its next OK. The editors
// and the workbook loader read a flag against what it gates through this one table.
#include "core/document.h"

#include <cstdint>
#include <vector>

namespace document {

struct EnteredFlag {
    bool ModuleVariables::*flag;
    std::vector<int16_t ModuleVariables::*> counts;   // lines its editor restores
    std::vector<int32_t ModuleVariables::*> amounts;  // amounts its editor restores, the one that holds the others first
};
const std::vector<EnteredFlag>& enteredFlags();

// Whether doc holds a count or an amount the flag gates.
bool holdsGated(const ModuleVariables& doc, const EnteredFlag& f);

// Whether the flag's editor restores the document when it opens: the flag is set, or the
// document holds something it gates (which an empty editor would drop).
bool entered(bool ModuleVariables::*flag);

}  // namespace document
