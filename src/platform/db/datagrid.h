#pragma once
// A data grid over a recordset: one column per field (headed by the field name, or by the
// heading the form gives), one row per row of the recordset's set (filter and sort applied), and
// a caption bar above the headings when the form gives a caption. Choosing a row makes it the recordset's
// current row; moving the recordset selects its row in the grid.
//
//     DG1->setDataSource(&rsNaiban);
//     DG1->setColumnTwips(0, 300);        // widths in twips (15 per pixel at 96 dpi); 0 hides
//     DG1->setColumnLocked(0, true);      // a read-only column
//     DG1->setAllowUpdate(true);          // cells accept typing (AllowAddNew, AllowDelete alike)
//     DG1->setCaption(QStringLiteral("顧客情報（KNo）"));
//     DG1->setColumnCaptions({QStringLiteral("KNo"), QStringLiteral("SNo"), QStringLiteral("会社名")});
//     DG1->Refresh();
//
// Typing into a cell puts the value into the row's edit buffer; it is stored when the
// recordset's row is stored (Update, or moving to another row). A value the recordset refuses
// leaves the cell as it was and is told by ValueRefused; a row whose changes the database
// refuses cannot be left, keeps them and is told by RowRefused. With AllowAddNew a last empty
// row starts a new row when typed into; with AllowDelete the Delete key deletes the current row.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVector>

class QLabel;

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
    // The heading of a column; an empty heading (or none given) shows the field name.
    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;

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
    // True while a row the recordset removed leaves the model: the view then moves its current
    // cell by itself, which is no choice of the user's.
    bool removingRow() const { return m_removing; }

signals:
    // The recordset refused what was typed into a cell (text in a number column); the cell
    // shows its value as before.
    void valueRefused(int row, int column, const QString& text);

private:
    QPointer<Recordset> m_rs;
    bool m_allowUpdate = false;
    bool m_allowAddNew = false;
    QVector<bool> m_locked;
    QStringList m_captions;
    int m_rows = 0;
    int m_columns = 0;
    bool m_showAddRow = false;
    bool m_showNewRow = false;
    bool m_removing = false;
};

// The column headings, with room above them for the grid's caption bar.
class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit DataGridHeader(QWidget* parent = nullptr);
    void setTopBand(int height);
    int topBand() const { return m_band; }
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    int m_band = 0;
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

    // The caption bar above the column headings (none while empty), and the headings themselves.
    void setCaption(const QString& caption);
    QString Caption() const;
    void setColumnCaption(int column, const QString& caption);
    QString ColumnCaption(int column) const;   // as shown: the given heading or the field name
    void setColumnCaptions(const QStringList& captions);

    void setAllowUpdate(bool on);
    bool AllowUpdate() const;
    void setAllowAddNew(bool on);
    bool AllowAddNew() const;
    void setAllowDelete(bool on);
    bool AllowDelete() const { return m_allowDelete; }

    // Shows the recordset's rows again and selects its current row.
    void Refresh();
    // Hands a cell still being typed into over to its row, as leaving the cell does; false when
    // the recordset refused the value (ValueRefused then tells the form).
    bool commitEdit();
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
    // What was typed into a cell was refused (see RecordsetModel::valueRefused); sent once the
    // cell's editor has closed, so that the form can say why.
    void ValueRefused(int row, int column, const QString& text);
    // Leaving the current row failed: its changes could not be stored, for the reason given
    // (dberror.h); the row stays current with them. Sent once the user's move has ended, once
    // for it.
    void RowRefused(const QString& reason);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void updateGeometries() override;

private:
    void placeCaption();
    void followRecordset();
    void selectionMoved(const QModelIndex& current, const QModelIndex& previous);
    void reportRowRefused(const QString& reason);

    RecordsetModel* m_model;
    QLabel* m_caption;
    bool m_allowDelete = false;
    bool m_syncing = false;
    bool m_rowRefusalQueued = false;
    QVector<int> m_twips;
};

}  // namespace db
