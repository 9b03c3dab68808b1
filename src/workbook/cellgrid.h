#pragma once
// The cells of a data sheet as a file holds them: what the estimate loader reads, and what a
// repair is tried on before it is offered to the user (rows or columns taken away, a cell put
// right), without touching the file.
#include "platform/sheet/workbook.h"

#include <utility>
#include <vector>

namespace estimatecells {

class CellGrid {
public:
    struct Cell {
        sheet::CellValue value;
        bool formula = false;
        bool dateFormatted = false;
    };

    CellGrid() = default;
    // Every cell of the sheet that holds a value or a formula.
    explicit CellGrid(const sheet::Worksheet& ws);

    sheet::CellValue value(int row, int col) const;
    bool hasFormula(int row, int col) const;
    bool isDateFormatted(int row, int col) const;
    // A value or a formula.
    bool holds(int row, int col) const;

    // The rows from fromRow down that hold something in a column from firstCol to lastCol,
    // ascending.
    std::vector<int> rowsWithValues(int fromRow, int firstCol, int lastCol) const;
    // Whether nothing is held in the row, or the column, anywhere.
    bool rowEmpty(int row) const;
    bool columnEmpty(int col) const;
    int lastRow() const;
    int lastColumn() const;
    size_t size() const { return cells_.size(); }

    void put(int row, int col, const sheet::CellValue& value);
    void clear(int row, int col);
    // As a spreadsheet program does with whole rows and columns: the cells below (right of)
    // them move up (left) or down (right).
    void deleteRows(int first, int count);
    void insertRows(int first, int count);
    void deleteColumns(int first, int count);
    void insertColumns(int first, int count);

private:
    using Entry = std::pair<std::pair<int, int>, Cell>;
    // sorted by row, then column: moving whole rows or columns keeps the order
    std::vector<Entry> cells_;
    std::vector<Entry>::const_iterator find(int row, int col) const;
    // Rows (or columns) from first on move by count, those first to first + count - 1 taken
    // away when they are removed.
    void move(bool rows, int first, int count, bool remove);
};

}  // namespace estimatecells
