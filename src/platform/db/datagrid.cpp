/*
 * Shows a Recordset in a QTableView. RecordsetModel maps the recordset's rows to model rows and
 * adds at the end either the row being added (while the recordset adds new) or an empty add line
 * (while adding is allowed); it turns the recordset's insert, remove, change and reset signals
 * into the smallest model notifications that keep its row count right. DataGrid keeps the view's
 * current row and the recordset's current row in step both ways: followRecordset moves the
 * selection when the recordset moves, selectionMoved moves the recordset when the user moves, and
 * m_syncing stops each from starting the other. Column widths are kept in twips and applied again
 * after each model reset.
 */
#include "platform/db/datagrid.h"

#include "platform/db/recordset.h"

#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace db {

// ---------------------------------------------------------------------------------------------
// RecordsetModel

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Signals of the previous recordset are dropped first. Each handler below recounts with rowsToShow
// and falls back to a full reload whenever the change is not the single row it can describe.
void RecordsetModel::setRecordset(Recordset* rs)
{
    if (m_rs) disconnect(m_rs, nullptr, this, nullptr);
    m_rs = rs;
    if (rs) {
        connect(rs, &Recordset::rowsReset, this, &RecordsetModel::reload);
        connect(rs, &Recordset::rowInserted, this, [this](int row) {
            bool add = false, isNew = false;
            const int count = rowsToShow(add, isNew);
            // Example: 3 records and the add line show 4 rows; a record inserted at 1 makes 5, so
            // one row is inserted there. A row past the end cannot be the new one and reloads.
            if (count == m_rows + 1 && row <= m_rows) {
                beginInsertRows(QModelIndex(), row, row);
                m_rows = count;
                m_showAddRow = add;
                m_showNewRow = isNew;
                endInsertRows();
            } else if (count == m_rows) {
                m_showAddRow = add;
                m_showNewRow = isNew;
                if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns > 0 ? m_columns - 1 : 0));
            } else {
                reload();
            }
        });
        connect(rs, &Recordset::rowRemoved, this, [this](int row) {
            bool add = false, isNew = false;
            const int count = rowsToShow(add, isNew);
            if (count == m_rows - 1 && row >= 0 && row < m_rows) {
                // m_removing is true only for the removal (the rollback restores it), so the
                // current-row change the view makes while the row goes is not taken as a user
                // move.
                QScopedValueRollback<bool> removing(m_removing, true);
                beginRemoveRows(QModelIndex(), row, row);
                m_rows = count;
                m_showAddRow = add;
                m_showNewRow = isNew;
                endRemoveRows();
            } else if (count == m_rows) {
                m_showAddRow = add;
                m_showNewRow = isNew;
                if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns > 0 ? m_columns - 1 : 0));
            } else {
                reload();
            }
        });
        connect(rs, &Recordset::rowChanged, this, [this](int row) {
            bool add = false, isNew = false;
            const int count = rowsToShow(add, isNew);
            // Any other change of count reloads instead, and the row's cells are repainted only
            // when no reload happened.
            if (count == m_rows + 1) {
                // a new row was stored: the add line comes back below it
                beginInsertRows(QModelIndex(), m_rows, m_rows);
                m_rows = count;
                m_showAddRow = add;
                m_showNewRow = isNew;
                endInsertRows();
            } else if (count != m_rows) {
                reload();
                return;
            }
            if (row >= 0 && row < m_rows && m_columns > 0) emit dataChanged(index(row, 0), index(row, m_columns - 1));
        });
        // A destroyed recordset leaves the model showing no rows and no columns.
        connect(rs, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows = 0;
            m_columns = 0;
            endResetModel();
        });
    }
    reload();
}

// The add line needs an open recordset and never shows with a row being added. Example: 5 records
// while adding new give 6 rows, row 5 the new one.
void RecordsetModel::reload()
{
    beginResetModel();
    m_showNewRow = m_rs && m_rs->IsAddingNew();
    m_showAddRow = m_allowAddNew && m_rs && m_rs->IsOpen() && !m_showNewRow;
    m_rows = m_rs && m_rs->IsOpen() ? m_rs->RecordCount() + (m_showNewRow ? 1 : 0) + (m_showAddRow ? 1 : 0) : 0;
    m_columns = m_rs && m_rs->IsOpen() ? m_rs->FieldCount() : 0;
    endResetModel();
}

void RecordsetModel::setAllowUpdate(bool on) { m_allowUpdate = on; }

// The add line appears or goes, so the rows are reloaded; setAllowUpdate changes only flags and
// needs no reload.
void RecordsetModel::setAllowAddNew(bool on)
{
    if (m_allowAddNew == on) return;
    m_allowAddNew = on;
    reload();
}

// Columns past the list are unlocked; the list grows as columns are locked.
void RecordsetModel::setColumnLocked(int column, bool locked)
{
    if (column < 0) return;
    if (m_locked.size() <= column) m_locked.resize(column + 1, false);
    m_locked[column] = locked;
}

bool RecordsetModel::columnLocked(int column) const { return m_locked.value(column, false); }

// Captions set before the columns exist are kept and used once they do; a header repaint is asked
// only for a column already shown.
void RecordsetModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0) return;
    while (m_captions.size() <= column) m_captions << QString();
    if (m_captions[column] == caption) return;
    m_captions[column] = caption;
    if (column < m_columns) emit headerDataChanged(Qt::Horizontal, column, column);
}

QString RecordsetModel::columnCaption(int column) const { return m_captions.value(column); }

// The row being added follows the records: with 5 records it is row 5; -1 while none is being
// added.
int RecordsetModel::newRowIndex() const { return m_showNewRow && m_rs ? m_rs->RecordCount() : -1; }

int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!m_rs || !index.isValid() || index.row() >= m_rows) return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    // Every other row, the row being added included, takes its text from the recordset.
    if (m_showAddRow && index.row() == m_rows - 1) return QVariant();  // the empty add line
    return m_rs->RowText(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) {
        const QString caption = m_captions.value(section);
        if (!caption.isEmpty()) return caption;
        return m_rs ? m_rs->FieldName(section) : QString();
    }
    // Only the add line has a row heading.
    if (m_showAddRow && section == m_rows - 1) return QStringLiteral("*");
    return QVariant();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool addLine = m_showAddRow && index.row() == m_rows - 1;
    const bool newLine = m_showNewRow && index.row() == newRowIndex();
    // The add line and the row being added are editable with AllowAddNew or AllowUpdate, stored
    // rows only with AllowUpdate; a locked column or read-only recordset is never editable.
    const bool editable = addLine || newLine ? m_allowAddNew || m_allowUpdate : m_allowUpdate;
    if (editable && !columnLocked(index.column()) && m_rs && !m_rs->IsReadOnly()) f |= Qt::ItemIsEditable;
    return f;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_rs || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int row = index.row();
    // Typing into the add line starts AddNew only for a non-empty value.
    if (m_showAddRow && row == m_rows - 1) {
        if (value.toString().isEmpty()) return false;
        if (!m_rs->AddNew()) return false;
    } else if (!(m_showNewRow && row == newRowIndex())) {
        // A stored row is made current first; positions count from 1, so row 2 is position 3. An
        // unchanged text counts as accepted without a write.
        if (m_rs->CurrentIndex() != row && !m_rs->SetAbsolutePosition(row + 1)) return false;
        if (m_rs->RowText(row, index.column()) == value.toString()) return true;
    }
    if (m_rs->SetValue(index.column(), value)) return true;
    // A value SetValue refuses is reported so the grid can tell the user.
    emit valueRefused(row, index.column(), value.toString());
    return false;
}

// ---------------------------------------------------------------------------------------------
// DataGridHeader

DataGridHeader::DataGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

// Height kept free above the headings for the caption bar.
void DataGridHeader::setTopBand(int height)
{
    if (m_band == height) return;
    m_band = height;
    updateGeometry();
    viewport()->update();
}

QSize DataGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The header grows by the band, so the band sits inside its own geometry.
    size.rheight() += m_band;
    return size;
}

void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // the band above the headings is covered by the grid's caption bar
    QHeaderView::paintSection(painter, rect.adjusted(0, m_band, 0, 0), logicalIndex);
}

// ---------------------------------------------------------------------------------------------
// DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), m_model(new RecordsetModel(this)), m_caption(new QLabel(this))
{
    setHorizontalHeader(new DataGridHeader(this));
    setModel(m_model);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Dark);
    m_caption->setForegroundRole(QPalette::BrightText);
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->hide();
    setTabKeyNavigation(false);  // Tab leaves the grid; arrows move between cells
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key typed on a cell starts editing it.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::selectionMoved);
    // QTableView::clicked fires only on a cell, so Click is not raised for empty space.
    connect(this, &QTableView::clicked, this, [this] { emit Click(); });
    // queued: a message box over a cell that is still closing its editor would commit it again
    connect(m_model, &RecordsetModel::valueRefused, this, &DataGrid::ValueRefused, Qt::QueuedConnection);
    // After a reset, stored widths and hidden columns are applied again and the selection follows
    // the recordset's current row.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < m_twips.size(); ++c)
            if (m_twips[c] >= 0) setColumnTwips(c, m_twips[c]);
        followRecordset();
    });
}

// The grid itself listens only to currentChanged; the old source's connections to the grid are
// dropped first.
void DataGrid::setDataSource(Recordset* rs)
{
    if (Recordset* old = m_model->recordset()) disconnect(old, nullptr, this, nullptr);
    m_model->setRecordset(rs);
    if (rs) connect(rs, &Recordset::currentChanged, this, &DataGrid::followRecordset);
    followRecordset();
}

Recordset* DataGrid::DataSource() const { return m_model->recordset(); }

// 15 twips per pixel, to the nearest pixel: 22 twips give 1, 23 give 2.
int DataGrid::twipsToPixels(int twips) { return (twips + 7) / 15; }
int DataGrid::pixelsToTwips(int pixels) { return pixels * 15; }

// A width is stored even for a column not there yet (-1 marks no width), and the reset handler
// applies it later; zero or less hides the column.
void DataGrid::setColumnTwips(int column, int twips)
{
    if (column < 0) return;
    if (m_twips.size() <= column) m_twips.resize(column + 1, -1);
    m_twips[column] = twips;
    if (column >= m_model->columnCount()) return;
    if (twips <= 0) {
        setColumnHidden(column, true);
    } else {
        setColumnHidden(column, false);
        setColumnWidth(column, twipsToPixels(twips));
    }
}

int DataGrid::columnTwips(int column) const
{
    // Read from the view, so it may differ from what was set: 100 twips show as 7 pixels and read
    // back as 105.
    if (isColumnHidden(column)) return 0;
    return pixelsToTwips(columnWidth(column));
}

void DataGrid::setColumnLocked(int column, bool locked) { m_model->setColumnLocked(column, locked); }

void DataGrid::setCaption(const QString& caption)
{
    // An empty caption hides the bar and removes the band; otherwise the band is the label's
    // height plus 4.
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    auto* header = static_cast<DataGridHeader*>(horizontalHeader());
    header->setTopBand(caption.isEmpty() ? 0 : m_caption->sizeHint().height() + 4);
    updateGeometries();
}

QString DataGrid::Caption() const { return m_caption->text(); }

void DataGrid::setColumnCaption(int column, const QString& caption) { m_model->setColumnCaption(column, caption); }

QString DataGrid::ColumnCaption(int column) const
{
    // The field's name when no caption was set.
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void DataGrid::setColumnCaptions(const QStringList& captions)
{
    for (int c = 0; c < captions.size(); ++c) setColumnCaption(c, captions.at(c));
}

void DataGrid::updateGeometries()
{
    // Each layout pass places the caption bar again.
    QTableView::updateGeometries();
    placeCaption();
}

// The caption bar spans the whole grid above the headings, over the band the header leaves.
void DataGrid::placeCaption()
{
    // Nothing to place while hidden; raise keeps the bar above the header's band.
    if (!m_caption->isVisibleTo(this)) return;
    const auto* header = static_cast<DataGridHeader*>(horizontalHeader());
    const QRect inside = contentsRect();
    m_caption->setGeometry(inside.left(), header->geometry().top(), inside.width(), header->topBand());
    m_caption->raise();
}

void DataGrid::setAllowUpdate(bool on) { m_model->setAllowUpdate(on); }
bool DataGrid::AllowUpdate() const { return m_model->allowUpdate(); }
void DataGrid::setAllowAddNew(bool on) { m_model->setAllowAddNew(on); }
bool DataGrid::AllowAddNew() const { return m_model->allowAddNew(); }
void DataGrid::setAllowDelete(bool on) { m_allowDelete = on; }

void DataGrid::Refresh()
{
    // Reloads the model from the recordset, then selects its current row again.
    m_model->reload();
    followRecordset();
    viewport()->update();
}

// True when no editor was open or its value was accepted. The watch connection is direct, so the
// refusal raised inside commitData is caught here, while the queued ValueRefused reaches users
// later.
bool DataGrid::commitEdit()
{
    if (state() != QAbstractItemView::EditingState) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    bool refused = false;
    const QMetaObject::Connection watch =
        connect(m_model, &RecordsetModel::valueRefused, this, [&refused] { refused = true; });
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    disconnect(watch);
    return !refused;
}

// -1 while no cell is current.
int DataGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
int DataGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

QString DataGrid::Text() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? m_model->data(i).toString() : QString();
}

void DataGrid::followRecordset()
{
    Recordset* rs = m_model->recordset();
    if (!rs) return;
    int row = rs->CurrentIndex();
    // While a row is being added the grid follows that row, not the recordset's index.
    if (rs->IsAddingNew()) row = m_model->newRowIndex();
    QScopedValueRollback<bool> guard(m_syncing, true);
    // A row outside the model clears the selection but leaves the current index as it was.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // The column is kept, so only the row changes.
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = m_model->index(row, qMax(0, col));
    // When the current cell is already right but its row lost its selection, only the selection is
    // restored.
    if (currentIndex() != target)
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else if (!selectionModel()->isRowSelected(row, QModelIndex()))
        selectionModel()->select(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::selectionMoved(const QModelIndex& current, const QModelIndex& previous)
{
    // Moves from followRecordset or from a row removal are not user moves.
    if (m_syncing || m_model->removingRow()) return;
    Recordset* rs = m_model->recordset();
    if (rs && current.isValid() && current.row() != previous.row()) {
        const int row = current.row();
        // Only a change of row moves the recordset, and only onto a stored row it is not on; the
        // row being added and the add line (at or past RecordCount) leave it where it is.
        if (row != m_model->newRowIndex() && row < rs->RecordCount() && rs->CurrentIndex() != row) {
            if (!rs->SetAbsolutePosition(row + 1)) {
                followRecordset();  // the row could not be left (its changes were refused)
                reportRowRefused(rs->LastError());
                return;
            }
        }
    }
    // Raised for every move the grid keeps, column changes included.
    emit RowColChange();
}

// Queued: a message box in the middle of the click or key that moved would see the view
// finish that move under it; and one move that tries several times is told once.
void DataGrid::reportRowRefused(const QString& reason)
{
    // Refusals that come before the queued call runs are dropped, so the first reason is the one
    // shown.
    if (m_rowRefusalQueued) return;
    m_rowRefusalQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, reason] {
            m_rowRefusalQueued = false;
            followRecordset();  // the row the user aimed at is not the one kept
            emit RowRefused(reason);
        },
        Qt::QueuedConnection);
}

void DataGrid::keyPressEvent(QKeyEvent* e)
{
    // Delete with AllowDelete outside editing deletes the current record; the key is swallowed
    // even when nothing is deleted, so the view does not act on it.
    if (e->key() == Qt::Key_Delete && m_allowDelete && state() != QAbstractItemView::EditingState) {
        Recordset* rs = m_model->recordset();
        if (rs && rs->HasCurrent()) {
            // stay on a row: the one that followed the deleted one, or the new last one
            if (rs->Delete()) {
                // Example: deleting the last of 3 records runs past the end, so MoveLast goes to
                // the new last one.
                rs->MoveNext();
                if (rs->Eof()) rs->MoveLast();
            }
        }
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The base runs first, so the DoubleClicked edit trigger has already opened the cell when
    // DblClick handlers run.
    QTableView::mouseDoubleClickEvent(e);
    emit DblClick();
}

// Rows the grid shows: the recordset's rows, a row being added, and the empty add line.
int RecordsetModel::rowsToShow(bool& addLine, bool& newRow) const
{
    // Fills both flags for the caller. Example: 4 records, adding allowed, none being added give 5
    // rows with the add line last.
    newRow = m_rs && m_rs->IsAddingNew();
    addLine = m_allowAddNew && m_rs && !newRow;
    return m_rs ? m_rs->RecordCount() + (newRow ? 1 : 0) + (addLine ? 1 : 0) : 0;
}

}  // namespace db
