#pragma once
// The raw customer table view: both tables of the customer database in two grids, customers
// above and vehicles below, edited in place; Delete removes the selected row, Escape takes back
// the changes of a row not yet stored.
#include "platform/db/datacontrol.h"
#include "platform/db/datagrid.h"
#include "platform/db/dberror.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QRect>

// Where the controls go on a form of outer width W and height H, all in twips.
struct KokyakuSettLayout {
    QRect customers;
    QRect vehicles;
    QRect exitButton;
    QRect label;
};
KokyakuSettLayout kokyakuSettLayout(double formWidthTwips, double formHeightTwips);

class frmKokyakuSett : public vb::Form {
    Q_OBJECT
public:
    frmKokyakuSett();

    void Form_Load() override;
    // A row's change still pending is stored, as leaving the row would store it; one the
    // database refuses keeps the window open unless the clerk drops it.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;
    void BindCustomerTables();
    void cmdExit_Click();

    // Benchmarks compare with the view as it was, every row of both tables read before the
    // grids show; the program never sets it.
    static inline bool readAllRowsFirst = false;

    db::DataControl* adoKokyaku;
    db::DataControl* adoS;
    db::DataGrid* DGK1;
    db::DataGrid* DGS1;
    vb::Label* Label1;
    vb::CommandButton* cmdExit;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void readTables();
    bool refuseCustomerDelete();
    void reportRefusedValue(db::DataGrid* grid, int row, int column, const QString& text);
    void reportRefusedRow(const QString& reason, db::Failure failure);
    bool cancelRowChanges(db::DataGrid* grid);
    bool storeRowOnClose(db::DataGrid* grid);
    bool m_deleting = false;
};
