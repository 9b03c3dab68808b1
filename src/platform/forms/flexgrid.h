#pragma once
// A read-only text grid addressed like the old flexible grid: rows and columns counted from 0
// including the fixed (heading) rows and columns, cells read and written with TextMatrix, sizes
// in twips (15 twips per pixel at 96 dpi), the current cell as Row/Col.
//
//     auto* grid = new vb::FlexGrid(this);
//     grid->setCols(3);
//     grid->setRows(10);                       // heading row 0 + 9 body rows
//     grid->setFixedCols(0);
//     grid->setFormatString(QStringLiteral("No|品名|金額"));
//     grid->setColWidth(1, 3000);              // twips
//     grid->setTextMatrix(1, 1, QStringLiteral("車検代行"));
//     connect(grid, &vb::FlexGrid::DblClick, this, [this] { ... grid->Row() ... });
//
// The first fixed row is shown as the grid's column heading (it stays in view when the body
// scrolls); further fixed rows and the fixed columns are body cells painted as headings.
// Reading or writing a cell outside the grid does nothing and reads "", where the old code's
// statement failed and was skipped. A column of width 0 is hidden.
#include "platform/forms/controls.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QTableWidget;

namespace vb {

enum FlexAlignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // numbers right, other text left
};

enum FlexSelectionMode { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };

enum FlexSort {
    flexSortNone = 0,
    flexSortGenericAscending = 1,   // numbers as numbers, other text as text
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,   // every key as a number (text counts 0)
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};

// The user moves the current cell within the body; fixed rows and columns are headings (a click on
// one makes its row or column current at the first body cell). Code may set any cell current.
class FlexGrid : public QWidget, public FocusSupport {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;

    explicit FlexGrid(QWidget* parent = nullptr);

    // --- size --------------------------------------------------------------------------
    int Rows() const;
    void setRows(int rows);  // new rows are empty; cells of removed rows are gone
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // --- cells -------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Text of the current cell.
    QString Text() const { return TextMatrix(Row(), Col()); }
    void setText(const QString& text) { setTextMatrix(Row(), Col(), text); }
    // Heading captions of row 0 and the column alignments from "cap0|cap1|..."; a caption
    // may start with "<" (left), "^" (centre) or ">" (right) for its column. Columns are added
    // when the string names more than the grid has.
    void setFormatString(const QString& format);
    QString FormatString() const { return m_formatString; }
    // Every cell emptied, headings included (sizes stay).
    void Clear();
    // A row whose cells are the tab-separated parts of item, inserted at index (appended when
    // index is -1 or past the end).
    void AddItem(const QString& item, int index = -1);
    // Removes a row; the last body row cannot be removed (false), as the old grid refused it.
    bool RemoveItem(int index);
    // Reorders the body rows firstRow..lastRow by the text of keyCol (stable).
    void Sort(int firstRow, int lastRow, int keyCol, int setting = flexSortGenericAscending);

    // --- current cell and mouse ----------------------------------------------------------
    int Row() const;
    void setRow(int row);
    // No body row is current or shows as picked (a list filled anew, a pick used up).
    void clearPick();
    int Col() const;
    void setCol(int col);
    int MouseRow() const { return m_mouseRow; }  // cell under the last mouse press
    int MouseCol() const { return m_mouseCol; }
    int TopRow() const;
    void setTopRow(int row);

    // --- layout and look (twips) ---------------------------------------------------------
    // The width the program gave the column (0 when hidden).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);  // 0 hides the column
    // This column takes the room the others leave when the grid is wider than its columns
    // (-1: none). ColWidth still reports the width it was given.
    void setStretchColumn(int col);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Every row, also rows added later.
    void setAllRowHeights(int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Alignment of one cell (-1: the column's).
    void setCellAlignment(int row, int col, int alignment);
    void setCellBold(int row, int col, bool bold);
    void setCellForeColor(int row, int col, const QColor& color);
    int SelectionMode() const { return m_selectionMode; }
    void setSelectionMode(int mode);
    // Paint updates off while filling a large grid, as the old Redraw property.
    bool Redraw() const;
    void setRedraw(bool on);
    void Refresh();

    // The table that shows the grid (styling, tests).
    QTableWidget* table() const { return m_table; }

    void SetFocus() { vb::SetFocus(this); }
    void emitGotFocus() override { emit GotFocus(); }
    void emitLostFocus() override { emit LostFocus(); }

signals:
    void Click();
    void DblClick();
    void RowColChange();
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlexGridDelegate;
    int headerRows() const { return m_fixedRows > 0 ? 1 : 0; }
    bool inRange(int row, int col) const;
    int cellAlignment(int row, int col) const;
    bool isFixedCell(int row, int col) const;
    struct CellStyle {
        int alignment = -1;
        bool bold = false;
        QColor color;
    };
    CellStyle cellStyle(int row, int col) const;
    void setCellStyle(int row, int col, const CellStyle& style);
    void applyColumnCount(int cols);
    void currentCellMoved(int row, int col, int oldRow, int oldCol);
    void layoutColumns();

    QTableWidget* m_table;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_selectionMode = flexSelectionFree;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_movingByCode = false;
    int m_defaultRowTwips = 0;  // 0: the table's own default
    int m_stretchCol = -1;
    std::vector<int> m_colWidths;      // twips, per column
    std::vector<int> m_colAlignments;  // per column
    QString m_formatString;
};

}  // namespace vb
