#pragma once
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

// The painting part names by category ("塗装部品名編集") that the painting editor offers.
class frmPaintName : public vb::Form {
    Q_OBJECT
public:
    frmPaintName();
    void Form_Load() override;
    // A row added or changed and not stored is stored or dropped as the user answers.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void HFlgKubun_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdExit_Click() { Unload(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    vb::FlexGrid* HFlgKubun;
    db::DataGrid* DGPBuhin;
    vb::Frame* Fra1;
    vb::Label* lblPCode;
    vb::Label* lblKCode;
    vb::Label* lblNo;
    vb::TextBox* txtBName;
    vb::Frame* fra2;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra3;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Label* lblHelp;

    db::Connection cnPart;
    db::Recordset rsKubun;
    db::Recordset rsPaint;
    masterdata::BrowseEdit* edit;
    // The chosen category's code; -1 until one is chosen.
    int mKCode = -1;

private:
    void OpenPartDB();
    void LoadKubunGrid();
    void OpenPaintTable();
    // The chosen category's names, read afresh, its last one current.
    void ShowCategoryNames();
    void showState(masterdata::EditState state);
};
