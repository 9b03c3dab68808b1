/*
 * Keeps a sheet's held cells in a vector sorted by (row, column), where lookups use binary search.
 * The constructor copies each cell's value, formula flag and date-format flag from the worksheet,
 * sorts the cells and drops repeated positions. Queries use lower_bound. Edits keep the order by
 * inserting in place or by shifting whole rows or columns. A cell written by put carries neither a
 * formula nor a date format.
 */
#include "workbook/cellgrid.h"

#include <algorithm>

namespace estimatecells {

namespace {
using Key = std::pair<int, int>;
}

CellGrid::CellGrid(const sheet::Worksheet& ws)
{
    for (const auto& [row, col] : ws.cells()) {
        Cell c{ws.value(row, col), ws.hasFormula(row, col), false};
        // Cells with neither a value nor a formula are left out, so holds() is false for them.
        if (c.value.isEmpty() && !c.formula) continue;
        // Only a number counts as date formatted; text in a cell with a date format does not.
        c.dateFormatted = c.value.type == sheet::CellValue::Type::Number && ws.isDateFormatted(row, col);
        cells_.emplace_back(Key{row, col}, std::move(c));
    }
    // The engine lists cells in order; a file may not have them so.
    std::stable_sort(cells_.begin(), cells_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
    // The stable sort keeps the worksheet's order among cells at the same position, so unique
    // keeps the first one read and drops the rest.
    cells_.erase(std::unique(cells_.begin(), cells_.end(), [](const Entry& a, const Entry& b) { return a.first == b.first; }), cells_.end());
}

std::vector<CellGrid::Entry>::const_iterator CellGrid::find(int row, int col) const
{
    const Key key{row, col};
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), key, [](const Entry& e, const Key& k) { return e.first < k; });
    // lower_bound gives the first entry not below the key; it is the wanted cell only if its key
    // matches exactly.
    return it != cells_.end() && it->first == key ? it : cells_.end();
}

sheet::CellValue CellGrid::value(int row, int col) const
{
    const auto it = find(row, col);
    return it == cells_.end() ? sheet::CellValue() : it->second.value;
}

bool CellGrid::hasFormula(int row, int col) const
{
    const auto it = find(row, col);
    return it != cells_.end() && it->second.formula;
}

bool CellGrid::isDateFormatted(int row, int col) const
{
    const auto it = find(row, col);
    return it != cells_.end() && it->second.dateFormatted;
}

bool CellGrid::holds(int row, int col) const { return find(row, col) != cells_.end(); }

std::vector<int> CellGrid::rowsWithValues(int fromRow, int firstCol, int lastCol) const
{
    std::vector<int> out;
    // A row's cells are next to each other in the sorted vector, so checking the last row pushed
    // is enough to list each row once, in ascending order.
    auto it = std::lower_bound(cells_.begin(), cells_.end(), Key{fromRow, 0}, [](const Entry& e, const Key& k) { return e.first < k; });
    for (; it != cells_.end(); ++it) {
        const auto [row, col] = it->first;
        if (col < firstCol || col > lastCol || (!out.empty() && out.back() == row)) continue;
        out.push_back(row);
    }
    return out;
}

bool CellGrid::rowEmpty(int row) const
{
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), Key{row, 0}, [](const Entry& e, const Key& k) { return e.first < k; });
    // The first entry at or after (row, 0) belongs to the row only if the row holds a cell there.
    return it == cells_.end() || it->first.first != row;
}

bool CellGrid::columnEmpty(int col) const
{
    return std::none_of(cells_.begin(), cells_.end(), [col](const Entry& e) { return e.first.second == col; });
}

// The last sorted entry has the greatest row; an empty grid gives 0, as a grid holding only row 0
// does.
int CellGrid::lastRow() const { return cells_.empty() ? 0 : cells_.back().first.first; }

int CellGrid::lastColumn() const
{
    int last = 0;
    // Columns are sorted only within a row, so every entry is scanned.
    for (const Entry& e : cells_) last = std::max(last, e.first.second);
    return last;
}

void CellGrid::put(int row, int col, const sheet::CellValue& value)
{
    // An empty value removes the cell, so the grid never stores an empty cell.
    if (value.isEmpty()) {
        clear(row, col);
        return;
    }
    const Key key{row, col};
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), key, [](const Entry& e, const Key& k) { return e.first < k; });
    // A replaced cell loses its formula flag and its date-format flag.
    if (it != cells_.end() && it->first == key) it->second = Cell{value, false, false};
    else cells_.insert(it, Entry{key, Cell{value, false, false}});
}

void CellGrid::clear(int row, int col)
{
    const auto it = find(row, col);
    if (it != cells_.end()) cells_.erase(it);
}

void CellGrid::move(bool rows, int first, int count, bool remove)
{
    const auto at = [rows](Entry& e) -> int& { return rows ? e.first.first : e.first.second; };
    // For example, deleting rows with first 3 and count 2 drops rows 3 and 4, then row 5 becomes
    // row 3. Inserting with the same numbers moves row 3 to row 5. Every shifted entry moves by
    // the same amount, so the sort order holds.
    if (remove) std::erase_if(cells_, [&](Entry& e) { return at(e) >= first && at(e) < first + count; });
    // Whole rows or columns moving keep the order of the cells.
    for (Entry& e : cells_)
        if (at(e) >= first) at(e) += remove ? -count : count;
}

void CellGrid::deleteRows(int first, int count) { move(true, first, count, true); }
void CellGrid::insertRows(int first, int count) { move(true, first, count, false); }
void CellGrid::deleteColumns(int first, int count) { move(false, first, count, true); }
void CellGrid::insertColumns(int first, int count) { move(false, first, count, false); }

}  // namespace estimatecells
