#pragma once
// Reading the data sheets of an estimate workbook into the document and, when they cannot be
// read as the program wrote them, telling the user everything that is wrong at once with steps
// that were tried on a copy first, so that each one named lets the file open.
#include "core/document.h"
#include "workbook/cellgrid.h"
#include "workbook/estimatecells.h"

#include <QString>
#include <vector>

namespace estimatecells {

struct DataSheets {
    CellGrid d;
    CellGrid p;
    CellGrid& of(const char* sheet) { return sheet[0] == 'D' ? d : p; }
    const CellGrid& of(const char* sheet) const { return sheet[0] == 'D' ? d : p; }
};

// Reads both sheets into doc and gives "" when every cell reads as its variable takes it,
// every cell the program always writes and a figure depends on holds something, and every block
// of lines stands where its count says. A line total left empty is read as nothing held: its cell
// goes into emptyTotals, so that the user is asked about it rather than it being taken as 0.
// Otherwise doc is not to be taken, and what is given is for the user. Rows or columns taken
// out are said as such, whatever else is wrong, with the ways that work (undoing, the backup).
// Else every fault of both sheets, then the steps that were carried out on a copy with nothing
// standing in for what the user types (rows or columns put in deleted, counts, notes cleared,
// the values the file tells) and let it read with no question and its own totals, each value to
// type named with what it takes as a form shows it; or, where no such steps exist or could be
// tried, why and the ways that work. It ends with "もう一度開いてください。".
QString readSheets(const DataSheets& sheets, ModuleVariables& doc, std::vector<CellRef>* emptyTotals = nullptr);

// The ways on that work whatever was changed in the file by hand: undoing it in the spreadsheet
// program, or the backup; it ends with "もう一度開いてください。".
const QString& undoingOrTheBackup();

}  // namespace estimatecells
