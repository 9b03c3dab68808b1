#include "workbook/cellgrid.h"

#include <algorithm>

namespace estimatecells {

CellGrid::CellGrid(const sheet::Worksheet& ws)
{
    for (const auto& [row, col] : ws.cells()) {
        Cell c{ws.value(row, col), ws.hasFormula(row, col), false};
        if (c.value.isEmpty() && !c.formula) continue;
        c.dateFormatted = c.value.type == sheet::CellValue::Type::Number && ws.isDateFormatted(row, col);
        cells_.emplace_hint(cells_.end(), std::make_pair(row, col), std::move(c));
    }
}

sheet::CellValue CellGrid::value(int row, int col) const
{
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? sheet::CellValue() : it->second.value;
}

bool CellGrid::hasFormula(int row, int col) const
{
    const auto it = cells_.find({row, col});
    return it != cells_.end() && it->second.formula;
}

bool CellGrid::isDateFormatted(int row, int col) const
{
    const auto it = cells_.find({row, col});
    return it != cells_.end() && it->second.dateFormatted;
}

bool CellGrid::holds(int row, int col) const { return cells_.count({row, col}) > 0; }

std::vector<int> CellGrid::rowsWithValues(int fromRow, int firstCol, int lastCol) const
{
    std::vector<int> out;
    for (auto it = cells_.lower_bound({fromRow, 0}); it != cells_.end(); ++it) {
        const auto [row, col] = it->first;
        if (col < firstCol || col > lastCol || (!out.empty() && out.back() == row)) continue;
        out.push_back(row);
    }
    return out;
}

bool CellGrid::rowEmpty(int row) const
{
    const auto it = cells_.lower_bound({row, 0});
    return it == cells_.end() || it->first.first != row;
}

bool CellGrid::columnEmpty(int col) const
{
    return std::none_of(cells_.begin(), cells_.end(), [col](const auto& c) { return c.first.second == col; });
}

int CellGrid::lastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

int CellGrid::lastColumn() const
{
    int last = 0;
    for (const auto& c : cells_) last = std::max(last, c.first.second);
    return last;
}

void CellGrid::put(int row, int col, const sheet::CellValue& value)
{
    if (value.isEmpty()) {
        clear(row, col);
        return;
    }
    cells_[{row, col}] = Cell{value, false, false};
}

void CellGrid::clear(int row, int col) { cells_.erase({row, col}); }

namespace {
template <typename Move>
std::map<std::pair<int, int>, CellGrid::Cell> moved(const std::map<std::pair<int, int>, CellGrid::Cell>& cells, Move move)
{
    std::map<std::pair<int, int>, CellGrid::Cell> out;
    for (const auto& [at, cell] : cells)
        if (const auto to = move(at.first, at.second); to.first > 0 && to.second > 0) out.emplace(to, cell);
    return out;
}
}  // namespace

void CellGrid::deleteRows(int first, int count)
{
    cells_ = moved(cells_, [&](int r, int c) -> std::pair<int, int> {
        if (r < first) return {r, c};
        if (r < first + count) return {0, 0};
        return {r - count, c};
    });
}

void CellGrid::insertRows(int first, int count)
{
    cells_ = moved(cells_, [&](int r, int c) -> std::pair<int, int> { return {r < first ? r : r + count, c}; });
}

void CellGrid::deleteColumns(int first, int count)
{
    cells_ = moved(cells_, [&](int r, int c) -> std::pair<int, int> {
        if (c < first) return {r, c};
        if (c < first + count) return {0, 0};
        return {r, c - count};
    });
}

void CellGrid::insertColumns(int first, int count)
{
    cells_ = moved(cells_, [&](int r, int c) -> std::pair<int, int> { return {r, c < first ? c : c + count}; });
}

}  // namespace estimatecells
