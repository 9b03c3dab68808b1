#pragma once
// A data grid over a recordset: one column per field (headed by the field name), one row per
// row of the recordset's set (filter and sort applied). Choosing a row makes it the recordset's
// current row; moving the recordset selects its row in the grid.
//
//     DG1->setDataSource(&rsNaiban);
//     DG1->setColumnTwips(0, 300);        // widths in twips (15 per pixel at 96 dpi); 0 hides
//     DG1->setColumnLocked(0, true);      // a read-only column
//     DG1->setAllowUpdate(true);          // cells accept typing (AllowAddNew, AllowDelete alike)
//     DG1->Refresh();
//
// Typing into a cell puts the value into the row's edit buffer; it is stored when the
// recordset's row is stored (Update, or moving to another row). With AllowAddNew a last empty
// row starts a new row when typed into; with AllowDelete the Delete key deletes the current row.
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <QVector>

namespace db {

class Recordset;

// A Qt model of a recordset's rows, for grids and other views.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    void setRecordset(Recordset* rs);
    Recordset* recordset() const { return m_rs; }

    void setAllowUpdate(bool on);
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowAddNew(bool on);
    bool allowAddNew() const { return m_allowAddNew; }
    void setColumnLocked(int column, bool locked);
    bool columnLocked(int column) const;

    // The row of the model that shows a new row being added (the last one), or -1.
    int newRowIndex() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Re-reads everything from the recordset.
    void reload();
    int rowsToShow(bool& addLine, bool& newRow) const;

private:
    QPointer<Recordset> m_rs;
    bool m_allowUpdate = false;
    bool m_allowAddNew = false;
    QVector<bool> m_locked;
    int m_rows = 0;
    int m_columns = 0;
    bool m_showAddRow = false;
    bool m_showNewRow = false;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(Recordset* rs);
    Recordset* DataSource() const;
    RecordsetModel* recordsetModel() const { return m_model; }

    // Column width in twips (15 twips a pixel at 96 dpi); 0 hides the column.
    void setColumnTwips(int column, int twips);
    int columnTwips(int column) const;
    void setColumnLocked(int column, bool locked);

    void setAllowUpdate(bool on);
    bool AllowUpdate() const;
    void setAllowAddNew(bool on);
    bool AllowAddNew() const;
    void setAllowDelete(bool on);
    bool AllowDelete() const { return m_allowDelete; }

    // Shows the recordset's rows again and selects its current row.
    void Refresh();
    // Row (0-based in the set) and column of the current cell; -1 when none.
    int Row() const;
    int Col() const;
    QString Text() const;   // text of the current cell

    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);

signals:
    void Click();
    void DblClick();
    void RowColChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void followRecordset();
    void selectionMoved(const QModelIndex& current, const QModelIndex& previous);

    RecordsetModel* m_model;
    bool m_allowDelete = false;
    bool m_syncing = false;
    QVector<int> m_twips;
};

}  // namespace db
