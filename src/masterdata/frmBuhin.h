#pragma once
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/datalist.h"
#include "platform/db/heldchanges.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The parts catalogue ("部品名編集"): first a maker and a vehicle type, then the part names of a
// category and sub-category are added, renamed and deleted. The editor keeps its own maker and
// connections: the document's maker and its parts connection stay as they were.
class frmBuhin : public vb::Form {
    Q_OBJECT
public:
    enum class Mode { Browse, New, Edit, Delete };

    frmBuhin();
    // On only to measure the way before: the whole parts table read and filtered in memory.
    static inline bool readWholeTable = false;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void dlstCarSec_Click();
    void dlstCType_Click();
    void cmdNext_Click();
    void dlstBunrui_Click();
    void dlstKubun_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdFarst_Click();
    void cmdExit_Click() { Unload(); }

    vb::Frame* fra1;
    db::DataList* dlstCarSec;
    db::DataList* dlstCType;
    vb::CommandButton* cmdNext;
    vb::CommandButton* cmdFarst;
    vb::Frame* fra3;
    db::DataList* dlstBunrui;
    db::DataList* dlstKubun;
    db::DataGrid* DG1;
    vb::Frame* fra2;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Frame* fra4;
    vb::TextBox* txtBuhin;
    vb::Label* lblNum;
    vb::Label* lblBNum;
    vb::Label* lblBunrui;
    vb::Label* lblKNum;
    vb::Label* lblKubun;
    vb::Label* Label5;

    QString mDBName;
    QString mTName;
    int16_t mBNum = 0;
    int16_t mKNum = 0;
    Mode mMode = Mode::Browse;

    db::Connection cnCarSet;
    db::Connection cnParts;
    db::Recordset rsCarSec;
    db::Recordset rsCarType;
    db::Recordset rsBunrui;
    db::Recordset rsKubun;
    db::Recordset rsParts;
    db::HeldChanges heldNames{cnParts, rsParts};  // the names typed into the grid, until OK
    masterdata::BrowseEdit* edit;

private:
    void SetStep1();
    void SetStep2();
    void SetBrowseButtons();
    void SetEditButtons();
    void ShowHelpText();
    void FillMakerList();
    void FillTypeList();
    bool FillBunruiList();
    void FillKubunList();
    void ShowParts();
    void ClearParts();
    void RestartWizard();
    void endGridEdit(bool store);
    // A part has a name: an empty one is refused with a message.
    bool partNameGiven();
};
