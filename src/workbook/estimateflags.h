#pragma once
// The entered flags of an opened estimate read against what they gate. A flag the program writes
// is set whenever its editor has stored anything; one that is not set beside lines or amounts it
// gates was set FALSE or emptied by hand, and would start its editor empty, whose next OK would
// drop them. Opening names each such flag in its question; はい sets them and keeps the data.
#include "core/document.h"
#include "core/enteredflags.h"
#include "workbook/estimatecells.h"

#include <QString>
#include <functional>
#include <vector>

namespace estimateflags {

struct UnsetFlag {
    const document::EnteredFlag* flag;
    // For the question: the flag's cell and what it gates, "バンパの入力の印（シート「P」のセル
    // B1）", a line break, "　TRUE ではありませんが、バンパの金額 16,400 があります".
    QString words;
};

// The flags of doc that are not set beside a count or an amount they gate.
std::vector<UnsetFlag> unsetBesideData(const ModuleVariables& doc);

// Sets them, as their editors would have when they stored the data.
void setFlags(ModuleVariables& doc, const std::vector<UnsetFlag>& unset);

// What doc holds that the entered flag of this cell gates, in the user's words ("非課税明細 2 行、
// 非課税項目の小計 34,050"), of the figures whose cells could be read (known): the flag is then
// TRUE, as its editor left it. Empty for a cell of no entered flag, or when nothing known is held.
QString heldBeside(const estimatecells::FixedCell& cell, const ModuleVariables& doc,
                   const std::function<bool(const estimatecells::FixedCell&)>& known);

}  // namespace estimateflags
