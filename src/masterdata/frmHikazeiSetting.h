#pragma once
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The non-taxable items ("非課税設定") with their usual amounts, numbered up to 99, that the
// non-taxable items dialog offers.
class frmHikazeiSetting : public vb::Form {
    Q_OBJECT
public:
    frmHikazeiSetting();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdExit_Click() { Unload(); }

    db::DataGrid* DGH;
    vb::Label* lblNo;
    vb::TextBox* txtH;
    vb::TextBox* txtHzSum;
    vb::Frame* fra1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra2;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Label* Label1;

    db::Connection cnHikazei;
    db::Recordset rsHikazei;
    masterdata::BrowseEdit* edit;

private:
    void OpenHikazeiDB();
    void LoadHikazeiGrid();
    void showState(masterdata::EditState state);
};
