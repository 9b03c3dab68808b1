#pragma once
#include "masterdata/browseedit.h"
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The simple-repair unit prices ("　簡易補修工賃設定") by work class, vehicle classes A and B
// and colour class, one row per part picture of the simple-repair picker.
class frmKaniSet : public vb::Form {
    Q_OBJECT
public:
    frmKaniSet();
    void Form_Load() override;
    // A row added or changed and not stored is stored or dropped as the user answers.
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void optWork1_Click();
    void optWork2_Click();
    void dlstSA_Click();
    void dlstSB_Click();
    void dlstColor_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdExit_Click() { Unload(); }

    vb::Frame* fraA;
    vb::OptionButton* optWork1;
    vb::OptionButton* optWork2;
    db::DataList* dlstSA;
    db::DataList* dlstSB;
    db::DataList* dlstColor;
    db::DataGrid* DG1;
    vb::Frame* fra1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra2;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdExit;
    vb::Label* lblNo;
    vb::Label* lblNum;
    vb::TextBox* txtA;
    vb::TextBox* txtB;
    vb::TextBox* txtZ;
    vb::TextBox* txtK;
    vb::Label* lblKubun;
    vb::Label* lblSA;
    vb::Label* lblSB;
    vb::Label* lblColor;
    vb::Label* Label4;

    int16_t mSagyoKubun = 1;
    int16_t mSyaryoA = 0;
    int16_t mSyaryoB = 0;
    int16_t mColorKubun = 0;

    db::Connection cnEasy;
    db::Recordset rsSyaryoA;
    db::Recordset rsSyaryoB;
    db::Recordset rsColor;
    db::Recordset rsPrice;
    masterdata::BrowseEdit* edit;

private:
    void FillSAList();
    void FillSBList();
    void FillColorList();
    void OpenPriceTable();
    void FilterPrices();
    void showState(masterdata::EditState state);
    void workClassChosen(int16_t kubun);
};
