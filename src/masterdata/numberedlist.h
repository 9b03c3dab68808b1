#pragma once
// The editors of a list numbered 1, 2, 3 ... (the maker names, the non-taxable items): one
// table, its rows in a grid, the current row's number in a label and its fields in boxes.
// 新規作成 numbers a row after the last one, ｷｬﾝｾﾙ reads the table afresh.
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QGridLayout>
#include <QString>

namespace masterdata {

class NumberedListForm : public vb::Form {
    Q_OBJECT
public:
    void Form_Load() override;
    // A row added or changed and not stored is stored or dropped as the user answers.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdExit_Click() { Unload(); }

    vb::Label* lblNo;
    vb::Frame* fra1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra2;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;

    db::Connection cn;
    db::Recordset rs;
    BrowseEdit* edit = nullptr;

protected:
    struct List {
        QString database;            // as Connection::Open takes it
        QString table;
        db::DataGrid* grid;
        QList<BoundBox> boxes;       // each with the caption shown before it
        QStringList captions;
        QList<int> columnTwips;
        qint64 lastNumber = 32767;   // the highest number a row can take
        QString limitMessage;        // said when the last row has it (empty: a message naming it)
        vb::Label* help;
    };
    NumberedListForm(const char* name, const QString& caption);
    // Lays the form out and wires it; the derived form calls it once its own controls exist.
    void setList(List list);

private:
    void readTable();
    void showState(EditState state);
    List m_list;
};

}  // namespace masterdata
