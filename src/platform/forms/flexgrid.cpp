/*
 * Presents a QTableWidget as a grid of rows and columns addressed from 0, with sizes in twips. The
 * first headerRows() grid rows are held as texts of the horizontal header, and grid row r is table
 * row r - headerRows(). So every method converts between grid rows and table rows, and fixed rows
 * below the header are ordinary table rows. FlexGridDelegate paints fixed cells as headings and
 * reads each cell's alignment, bold and colour from item data roles. Column widths are stored in
 * twips in m_colWidths and turned into pixels, and one stretch column can take the viewport's
 * spare width. m_movingByCode tells moves made by code apart from the user's, so only user moves
 * onto a fixed cell are sent back to the body.
 */
#include "platform/forms/flexgrid.h"

#include "platform/vb/convert.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace vb {

namespace {

// Per-cell style roles on table items. A missing value means the column's alignment, normal weight
// and the palette's text colour.
constexpr int kAlignRole = Qt::UserRole + 1;
constexpr int kBoldRole = Qt::UserRole + 2;
constexpr int kColorRole = Qt::UserRole + 3;
// Width given to each new column and used by setColWidth for a negative width.
constexpr int kDefaultColTwips = 960;

// Rounds to the nearest pixel, halves away from zero; a width of 1.5 pixels' worth of twips gives
// 2 pixels.
int toPixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(FlexGrid::kTwipsPerPixel))); }

// Values without their own case, including flexAlignLeftCenter, give left and vertically centred.
Qt::Alignment qtAlignment(int flex, const QString& text)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    switch (flex) {
    case flexAlignLeftTop: v = Qt::AlignTop; break;
    case flexAlignLeftBottom: v = Qt::AlignBottom; break;
    case flexAlignCenterTop: h = Qt::AlignHCenter; v = Qt::AlignTop; break;
    case flexAlignCenterCenter: h = Qt::AlignHCenter; break;
    case flexAlignCenterBottom: h = Qt::AlignHCenter; v = Qt::AlignBottom; break;
    case flexAlignRightTop: h = Qt::AlignRight; v = Qt::AlignTop; break;
    case flexAlignRightCenter: h = Qt::AlignRight; break;
    case flexAlignRightBottom: h = Qt::AlignRight; v = Qt::AlignBottom; break;
    // General alignment depends on the text: a cell that vb::IsNumeric accepts, such as "12.5",
    // goes right, and "abc" goes left.
    case flexAlignGeneral: h = vb::IsNumeric(text) ? Qt::AlignRight : Qt::AlignLeft; break;
    default: break;
    }
    return h | v;
}

}  // namespace

// Paints the cells: alignment by cell or column, fixed cells as headings, bold and colour.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    // The table is the delegate's parent, so the delegate is deleted with the table.
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid->table()), m_grid(grid) {}

protected:
    // index.row() is a table row, so headerRows() is added to get the grid row that the fixed-cell
    // and alignment checks expect.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + m_grid->headerRows();
        const int col = index.column();
        option->displayAlignment = qtAlignment(m_grid->cellAlignment(row, col), option->text);
        if (index.data(kBoldRole).toBool()) option->font.setBold(true);
        const QVariant color = index.data(kColorRole);
        if (color.isValid()) option->palette.setColor(QPalette::Text, color.value<QColor>());
        if (m_grid->isFixedCell(row, col)) {
            option->backgroundBrush = option->palette.button();
            // Clearing the selected state keeps a fixed cell from ever looking chosen, even when a
            // row or column selection covers it.
            option->state &= ~QStyle::State_Selected;
        }
    }

private:
    // Used for the grid's alignment and fixed-cell rules while painting.
    FlexGrid* m_grid;
};

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Focus given to the grid goes to the table, so keys reach the cells.
    setFocusProxy(m_table);

    // Tab leaves the grid for the next control, as the old grid did; arrows move between cells.
    m_table->setTabKeyNavigation(false);
    // Cells are never edited in place; text changes only through setTextMatrix and AddItem.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setCornerButtonEnabled(false);
    m_table->verticalHeader()->hide();
    // Row numbers are hidden. A minimum of 1 pixel with fixed resizing lets setRowHeight set small
    // heights and stops the user dragging rows.
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Header clicks neither select nor sort, so the header behaves only as fixed heading cells.
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_table->setItemDelegate(new FlexGridDelegate(this));
    // The viewport filter catches resizes, for the stretch column, and mouse presses, to record
    // the cell under the pointer.
    m_table->viewport()->installEventFilter(this);

    connect(m_table, &QTableWidget::cellClicked, this, [this] { emit Click(); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { emit DblClick(); });
    // Every change of current cell goes through currentCellMoved, which keeps the user off fixed
    // cells and runs RowColChange.
    connect(m_table, &QTableWidget::currentCellChanged, this, &FlexGrid::currentCellMoved);

    // The old grid's defaults: 2 rows, 2 columns, one fixed row and one fixed column.
    setCols(2);
    setRows(2);
}

// Checks grid coordinates, header rows included, against the grid's full size.
bool FlexGrid::inRange(int row, int col) const { return row >= 0 && col >= 0 && row < Rows() && col < Cols(); }

// A cell is fixed when it lies in one of the first m_fixedRows rows or the first m_fixedCols
// columns.
bool FlexGrid::isFixedCell(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

// A cell's own alignment wins, then its column's; header rows have no items, so they always take
// the column's, and a column without an entry is general.
int FlexGrid::cellAlignment(int row, int col) const
{
    if (row >= headerRows()) {
        if (const QTableWidgetItem* it = m_table->item(row - headerRows(), col)) {
            const QVariant a = it->data(kAlignRole);
            if (a.isValid()) return a.toInt();
        }
    }
    if (col >= 0 && col < static_cast<int>(m_colAlignments.size())) return m_colAlignments[col];
    return flexAlignGeneral;
}

// --- size

int FlexGrid::Rows() const { return m_table->rowCount() + headerRows(); }

// The count includes header rows: 5 rows with one header row gives 4 table rows. A count below the
// fixed or header rows is ignored.
void FlexGrid::setRows(int rows)
{
    if (rows < m_fixedRows || rows < headerRows()) return;
    m_table->setRowCount(rows - headerRows());
    // A default height from setAllRowHeights is applied again to every table row, old and new.
    if (m_defaultRowTwips > 0)
        for (int r = 0; r < m_table->rowCount(); ++r) m_table->setRowHeight(r, toPixels(m_defaultRowTwips));
}

int FlexGrid::Cols() const { return m_table->columnCount(); }

// Each new column gets an empty header item, so heading code can use horizontalHeaderItem(c)
// without a null check. resize keeps existing widths and alignments and fills new entries with
// defaults.
void FlexGrid::applyColumnCount(int cols)
{
    const int old = m_table->columnCount();
    m_table->setColumnCount(cols);
    m_colWidths.resize(static_cast<size_t>(cols), kDefaultColTwips);
    m_colAlignments.resize(static_cast<size_t>(cols), flexAlignGeneral);
    for (int c = old; c < cols; ++c) {
        if (!m_table->horizontalHeaderItem(c)) m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
        m_table->setColumnWidth(c, toPixels(kDefaultColTwips));
    }
}

void FlexGrid::setCols(int cols)
{
    // A grid keeps at least one column and never fewer columns than are fixed.
    if (cols < 1 || cols < m_fixedCols) return;
    applyColumnCount(cols);
}

// The count must lie between 0 and Rows(). Only a change between no header row and one header row
// moves text; Rows() stays the same either way.
void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > Rows()) return;
    const int oldHeader = headerRows();
    m_fixedRows = rows;
    const int newHeader = headerRows();
    // Moving table row 0 into the header keeps its texts; item styles are not carried over.
    if (oldHeader == 0 && newHeader == 1) {
        // body row 0 becomes the heading
        for (int c = 0; c < Cols(); ++c) {
            const QTableWidgetItem* it = m_table->item(0, c);
            m_table->horizontalHeaderItem(c)->setText(it ? it->text() : QString());
        }
        m_table->removeRow(0);
    } else if (oldHeader == 1 && newHeader == 0) {
        // The new table row 0 takes the header texts and the header is emptied, so the same texts
        // stay at grid row 0.
        m_table->insertRow(0);
        for (int c = 0; c < Cols(); ++c) {
            m_table->setItem(0, c, new QTableWidgetItem(m_table->horizontalHeaderItem(c)->text()));
            m_table->horizontalHeaderItem(c)->setText(QString());
        }
    }
    m_table->horizontalHeader()->setVisible(newHeader == 1);
    m_table->viewport()->update();
}

void FlexGrid::setFixedCols(int cols)
{
    // Only the painting changes; the delegate and currentCellMoved read m_fixedCols each time.
    if (cols < 0 || cols > Cols()) return;
    m_fixedCols = cols;
    m_table->viewport()->update();
}

// --- cells

QString FlexGrid::TextMatrix(int row, int col) const
{
    // Out-of-range cells and cells without an item read as an empty text.
    if (!inRange(row, col)) return QString();
    if (row < headerRows()) return m_table->horizontalHeaderItem(col)->text();
    const QTableWidgetItem* it = m_table->item(row - headerRows(), col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inRange(row, col)) return;
    if (row < headerRows()) {
        m_table->horizontalHeaderItem(col)->setText(text);
        return;
    }
    QTableWidgetItem* it = m_table->item(row - headerRows(), col);
    if (!it) {
        // Writing an empty text to a cell without an item creates no item.
        if (text.isEmpty()) return;
        it = new QTableWidgetItem(text);
        // New items can be selected but not edited.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row - headerRows(), col, it);
        return;
    }
    it->setText(text);
}

// "<Name|^Qty|>Price" makes at least 3 columns, aligns them left, centre and right, and, when
// there are fixed rows, writes "Name", "Qty" and "Price" into row 0. A caption without a marker
// leaves the column's alignment as it was.
void FlexGrid::setFormatString(const QString& format)
{
    m_formatString = format;
    const QStringList parts = format.split(u'|');
    if (parts.size() > Cols()) setCols(static_cast<int>(parts.size()));
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts[c];
        if (!caption.isEmpty()) {
            const QChar first = caption.front();
            if (first == u'<' || first == u'^' || first == u'>') {
                setColAlignment(c, first == u'<' ? flexAlignLeftCenter
                                   : first == u'^' ? flexAlignCenterCenter
                                                   : flexAlignRightCenter);
                caption.remove(0, 1);
            }
        }
        if (m_fixedRows > 0) setTextMatrix(0, c, caption);
    }
}

// Only texts are emptied. Items, their styles, the row and column counts and the fixed counts all
// stay.
void FlexGrid::Clear()
{
    for (int c = 0; c < Cols(); ++c)
        if (QTableWidgetItem* h = m_table->horizontalHeaderItem(c)) h->setText(QString());
    for (int r = 0; r < m_table->rowCount(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (QTableWidgetItem* it = m_table->item(r, c)) it->setText(QString());
}

// A negative or too large index appends; an index inside the header moves to the first row below
// it.
void FlexGrid::AddItem(const QString& item, int index)
{
    if (index < 0 || index > Rows()) index = Rows();
    if (index < headerRows()) index = headerRows();
    const int qRow = index - headerRows();
    m_table->insertRow(qRow);
    if (m_defaultRowTwips > 0) m_table->setRowHeight(qRow, toPixels(m_defaultRowTwips));
    // Parts are split at tabs, and parts beyond the last column are dropped: "a\tb\tc" in a
    // two-column grid writes "a" and "b".
    const QStringList parts = item.split(u'\t');
    for (int c = 0; c < parts.size() && c < Cols(); ++c) setTextMatrix(index, c, parts[c]);
}

// Header and fixed rows cannot be removed, and neither can the last non-fixed row: with 2 rows and
// 1 fixed row the call returns false.
bool FlexGrid::RemoveItem(int index)
{
    if (index < headerRows() || index >= Rows() || index < m_fixedRows) return false;
    if (Rows() - m_fixedRows <= 1) return false;
    m_table->removeRow(index - headerRows());
    return true;
}

void FlexGrid::Sort(int firstRow, int lastRow, int keyCol, int setting)
{
    if (setting == flexSortNone) return;
    // The range is clamped to the rows below the fixed and header rows and to the last row; fewer
    // than two rows sorts nothing.
    firstRow = std::max(firstRow, std::max(m_fixedRows, headerRows()));
    lastRow = std::min(lastRow, Rows() - 1);
    if (firstRow >= lastRow || keyCol < 0 || keyCol >= Cols()) return;

    const int n = lastRow - firstRow + 1;
    std::vector<QString> keys(static_cast<size_t>(n));
    // Keys are read once, and a permutation of row offsets is sorted instead of the rows
    // themselves.
    for (int i = 0; i < n; ++i) keys[i] = TextMatrix(firstRow + i, keyCol);
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);

    const bool descending = setting == flexSortGenericDescending || setting == flexSortNumericDescending ||
                            setting == flexSortStringNoCaseDescending || setting == flexSortStringDescending;
    auto less = [&](int a, int b) {
        const QString& ka = keys[a];
        const QString& kb = keys[b];
        int cmp = 0;
        switch (setting) {
        case flexSortNumericAscending:
        case flexSortNumericDescending: {
            // In numeric sorts a text that does not parse counts as 0.
            const double va = vb::parseNumber(ka).value_or(0.0);
            const double vb_ = vb::parseNumber(kb).value_or(0.0);
            cmp = va < vb_ ? -1 : va > vb_ ? 1 : 0;
            break;
        }
        case flexSortStringNoCaseAscending:
        case flexSortStringNoCaseDescending: cmp = QString::compare(ka, kb, Qt::CaseInsensitive); break;
        case flexSortStringAscending:
        case flexSortStringDescending: cmp = QString::compare(ka, kb, Qt::CaseSensitive); break;
        default: {
            // generic: numbers as numbers and before text
            const auto na = vb::parseNumber(ka);
            const auto nb = vb::parseNumber(kb);
            // In generic sorts numbers come before text, and texts compare without regard to case:
            // "10", "9", "b", "A" ascending gives 9, 10, A, b.
            if (na && nb) cmp = *na < *nb ? -1 : *na > *nb ? 1 : 0;
            else if (na) cmp = -1;
            else if (nb) cmp = 1;
            else cmp = QString::compare(ka, kb, Qt::CaseInsensitive);
            break;
        }
        }
        // Descending swaps the comparison, so in generic sorts text then comes before numbers.
        return descending ? cmp > 0 : cmp < 0;
    };
    // A stable sort keeps rows with equal keys in their old order.
    std::stable_sort(order.begin(), order.end(), less);

    // Take the rows' items out, then put them back in the new order.
    const int cols = Cols();
    // takeItem removes items without deleting them, so they can be put back. Every cell in the
    // range is empty before the second loop, and a cell without an item stays empty.
    std::vector<std::vector<QTableWidgetItem*>> items(static_cast<size_t>(n));
    std::vector<int> heights(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int qRow = firstRow + i - headerRows();
        heights[i] = m_table->rowHeight(qRow);
        items[i].resize(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) items[i][c] = m_table->takeItem(qRow, c);
    }
    for (int i = 0; i < n; ++i) {
        const int qRow = firstRow + i - headerRows();
        // Row heights move with their rows.
        m_table->setRowHeight(qRow, heights[order[i]]);
        for (int c = 0; c < cols; ++c)
            if (items[order[i]][c]) m_table->setItem(qRow, c, items[order[i]][c]);
    }
}

// --- current cell

void FlexGrid::currentCellMoved(int row, int col, int oldRow, int oldCol)
{
    // A call for the cell that is already current does nothing.
    if (row == oldRow && col == oldCol) return;
    // Only moves by the user are redirected; setRow, setCol and clearPick set m_movingByCode and
    // may land on a fixed cell.
    if (row >= 0 && col >= 0 && !m_movingByCode && isFixedCell(row + headerRows(), col)) {
        // A click or an arrow key reached a heading: the nearest body cell becomes current.
        const int bodyRow = std::max(row, m_fixedRows - headerRows());
        const int bodyCol = std::max(col, m_fixedCols);
        if (bodyRow < m_table->rowCount() && bodyCol < m_table->columnCount()) {
            // This setCurrentCell calls this handler again for a body cell, which runs
            // RowColChange, so the return below keeps it from running twice.
            m_table->setCurrentCell(bodyRow, bodyCol);
        } else if (oldRow >= 0 && oldCol >= 0) {
            // With no body cell to go to, the move is undone.
            m_table->setCurrentCell(oldRow, oldCol);
        }
        return;
    }
    // A current index cleared to row -1 runs no RowColChange.
    if (row >= 0) emit RowColChange();
}

int FlexGrid::Row() const
{
    const int r = m_table->currentRow();
    // With no current cell, this reports the first non-fixed row, but never more than the last
    // row.
    return r < 0 ? std::min(m_fixedRows, Rows() - 1) : r + headerRows();
}

void FlexGrid::setRow(int row)
{
    if (row < headerRows() || row >= Rows()) return;
    // Keeps the current column; with none it takes the first non-fixed column, never more than the
    // last one and never below 0.
    const int col = std::max(0, m_table->currentColumn() < 0 ? std::min(m_fixedCols, Cols() - 1) : m_table->currentColumn());
    // The rollback restores m_movingByCode when the function returns; RowColChange still runs for
    // the new row.
    QScopedValueRollback<bool> byCode(m_movingByCode, true);
    m_table->setCurrentCell(row - headerRows(), col);
}

void FlexGrid::clearPick()
{
    QScopedValueRollback<bool> byCode(m_movingByCode, true);
    m_table->clearSelection();
    // With the current item cleared, Row and Col report their fallbacks and the handler runs no
    // RowColChange.
    m_table->setCurrentItem(nullptr);
}

int FlexGrid::Col() const
{
    const int c = m_table->currentColumn();
    return c < 0 ? std::min(m_fixedCols, Cols() - 1) : c;
}

void FlexGrid::setCol(int col)
{
    // A column can be made current only while the table has at least one row.
    if (col < 0 || col >= Cols() || m_table->rowCount() == 0) return;
    const int row = m_table->currentRow() < 0 ? std::max(0, std::min(m_fixedRows, Rows() - 1) - headerRows())
                                               : m_table->currentRow();
    QScopedValueRollback<bool> byCode(m_movingByCode, true);
    m_table->setCurrentCell(row, col);
}

int FlexGrid::TopRow() const
{
    // rowAt(0) is the table row at the top of the viewport; an empty table gives -1, counted as 0.
    const int r = m_table->rowAt(0);
    return (r < 0 ? 0 : r) + headerRows();
}

void FlexGrid::setTopRow(int row)
{
    if (row < headerRows() || row >= Rows()) return;
    const QTableWidgetItem* it = m_table->item(row - headerRows(), 0);
    // Without an item in column 0, the vertical scroll bar is set to the table row index instead.
    if (it) m_table->scrollToItem(it, QAbstractItemView::PositionAtTop);
    else m_table->verticalScrollBar()->setValue(row - headerRows());
}

// --- layout and look

int FlexGrid::ColWidth(int col) const
{
    // A hidden column reports 0; otherwise the stored twips, not the painted width, so a stretched
    // column reports its set width.
    if (col < 0 || col >= Cols()) return 0;
    if (m_table->isColumnHidden(col)) return 0;
    return m_colWidths[col];
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols()) return;
    // A negative width restores the default, and 0 hides the column but keeps 0 as its stored
    // width.
    if (twips < 0) twips = kDefaultColTwips;
    m_colWidths[col] = twips;
    if (twips == 0) {
        m_table->setColumnHidden(col, true);
        return;
    }
    m_table->setColumnHidden(col, false);
    // A visible column is at least 1 pixel wide.
    m_table->setColumnWidth(col, std::max(1, toPixels(twips)));
    if (col == m_stretchCol || m_stretchCol >= 0) layoutColumns();
}

// A negative or out-of-range column turns stretching off, since layoutColumns then does nothing.
void FlexGrid::setStretchColumn(int col)
{
    m_stretchCol = col;
    layoutColumns();
}

// Runs after width changes and viewport resizes; it does nothing when the stretch column is out of
// range or hidden.
void FlexGrid::layoutColumns()
{
    if (m_stretchCol < 0 || m_stretchCol >= Cols() || m_table->isColumnHidden(m_stretchCol)) return;
    int used = 0;
    for (int c = 0; c < Cols(); ++c)
        if (!m_table->isColumnHidden(c)) used += toPixels(m_colWidths[c]);
    const int extra = m_table->viewport()->width() - used;
    // The stretch column takes the viewport's spare width but never gets narrower than its set
    // width. With a viewport of 500 pixels and visible widths of 100, 150 and 120 pixels, where
    // the stretch column is the 150, it becomes 150 + 130 = 280.
    m_table->setColumnWidth(m_stretchCol, std::max(1, toPixels(m_colWidths[m_stretchCol]) + std::max(0, extra)));
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= Rows()) return 0;
    // A header row reports the header's height; pixels are turned back into twips.
    if (row < headerRows()) return m_table->horizontalHeader()->height() * kTwipsPerPixel;
    return m_table->rowHeight(row - headerRows()) * kTwipsPerPixel;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= Rows() || twips < 0) return;
    // never lower than one line of the grid's font, so no caption is cut off
    const int px = std::max(toPixels(twips), m_table->fontMetrics().height() + 2);
    // The header also keeps at least its own size hint.
    if (row < headerRows()) m_table->horizontalHeader()->setFixedHeight(std::max(px, m_table->horizontalHeader()->sizeHint().height()));
    else m_table->setRowHeight(row - headerRows(), px);
}

void FlexGrid::setAllRowHeights(int twips)
{
    if (twips <= 0) return;
    const int px = std::max(toPixels(twips), m_table->fontMetrics().height() + 2);
    // The clamped pixel height is stored back in twips, so rows later added by setRows and AddItem
    // get the same pixel height.
    m_defaultRowTwips = px * kTwipsPerPixel;
    m_table->verticalHeader()->setDefaultSectionSize(px);
    // Every grid row, header included, goes through setRowHeight with the same twips.
    for (int r = 0; r < Rows(); ++r) setRowHeight(r, twips);
}

int FlexGrid::ColAlignment(int col) const
{
    // A column outside the grid reads as general.
    if (col < 0 || col >= static_cast<int>(m_colAlignments.size())) return flexAlignGeneral;
    return m_colAlignments[col];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= Cols()) return;
    m_colAlignments[col] = alignment;
    m_table->viewport()->update();
}

// Header rows and cells outside the grid give a default-constructed CellStyle; a cell without an
// item gives the default too.
FlexGrid::CellStyle FlexGrid::cellStyle(int row, int col) const
{
    CellStyle s;
    if (row < headerRows() || !inRange(row, col)) return s;
    if (const QTableWidgetItem* it = m_table->item(row - headerRows(), col)) {
        const QVariant a = it->data(kAlignRole);
        if (a.isValid()) s.alignment = a.toInt();
        s.bold = it->data(kBoldRole).toBool();
        const QVariant c = it->data(kColorRole);
        if (c.isValid()) s.color = c.value<QColor>();
    }
    return s;
}

void FlexGrid::setCellStyle(int row, int col, const CellStyle& style)
{
    if (!inRange(row, col)) return;
    if (row < headerRows()) {
        QTableWidgetItem* h = m_table->horizontalHeaderItem(col);
        // For a heading, alignment is applied only when it is 0 or more and colour only when
        // valid, while bold is always set.
        if (style.alignment >= 0) h->setTextAlignment(qtAlignment(style.alignment, h->text()));
        QFont f = h->font();
        f.setBold(style.bold);
        h->setFont(f);
        if (style.color.isValid()) h->setForeground(style.color);
        return;
    }
    QTableWidgetItem* it = m_table->item(row - headerRows(), col);
    // A style on an empty cell creates an empty, non-editable item to hold it.
    if (!it) {
        it = new QTableWidgetItem(QString());
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row - headerRows(), col, it);
    }
    // Each default value (negative alignment, not bold, invalid colour) removes its role, so the
    // cell falls back to the column alignment and the palette.
    it->setData(kAlignRole, style.alignment >= 0 ? QVariant(style.alignment) : QVariant());
    it->setData(kBoldRole, style.bold ? QVariant(true) : QVariant());
    it->setData(kColorRole, style.color.isValid() ? QVariant(style.color) : QVariant());
}

void FlexGrid::setCellAlignment(int row, int col, int alignment)
{
    // Read, change one attribute, write back, so the cell's other two style attributes stay.
    CellStyle s = cellStyle(row, col);
    s.alignment = alignment;
    setCellStyle(row, col, s);
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    CellStyle s = cellStyle(row, col);
    s.bold = bold;
    setCellStyle(row, col, s);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    CellStyle s = cellStyle(row, col);
    s.color = color;
    setCellStyle(row, col, s);
}

void FlexGrid::setSelectionMode(int mode)
{
    m_selectionMode = mode;
    // Values other than by-row and by-column select single cells.
    m_table->setSelectionBehavior(mode == flexSelectionByRow      ? QAbstractItemView::SelectRows
                                  : mode == flexSelectionByColumn ? QAbstractItemView::SelectColumns
                                                                  : QAbstractItemView::SelectItems);
}

bool FlexGrid::Redraw() const { return m_table->updatesEnabled(); }

// While updates are off the table does not repaint, so many cell changes appear at once when they
// are turned back on.
void FlexGrid::setRedraw(bool on) { m_table->setUpdatesEnabled(on); }

// Only repaints; the table's content and layout are not rebuilt.
void FlexGrid::Refresh() { m_table->viewport()->update(); }

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        // A viewport resize gives the stretch column its new spare width.
        layoutColumns();
    } else if (watched == m_table->viewport() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* e = static_cast<QMouseEvent*>(event);
        // A press or double-click on a cell records its grid row and column; a press outside every
        // cell keeps the last ones recorded.
        const QModelIndex index = m_table->indexAt(e->position().toPoint());
        if (index.isValid()) {
            m_mouseRow = index.row() + headerRows();
            m_mouseCol = index.column();
        }
    }
    // The event always goes on to the table, which still does its own click and selection
    // handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vb
