#pragma once
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The vehicle maker names ("メーカー名設定") that the customer register offers.
class frmNewMeka : public vb::Form {
    Q_OBJECT
public:
    frmNewMeka();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdExit_Click() { Unload(); }

    db::DataGrid* DGM;
    vb::Label* lblNo;
    vb::TextBox* txtM;
    vb::Frame* fra1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra2;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Label* lblHelp;

    db::Connection cnSetting;
    db::Recordset rsMeka;
    masterdata::BrowseEdit* edit;

private:
    void OpenSettingDB();
    void LoadMakerGrid();
    void showState(masterdata::EditState state);
};
