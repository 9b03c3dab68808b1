#pragma once
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <cstdint>

// The company profile dialog ("会社情報"): browses and edits the profiles of the table
// Jisya_Jyouhou; its OK makes the profile on screen the active one (gKData and the company
// file). Shown modally by the main form and by the settings hub.
class frmKaisya : public vb::Form {
    Q_OBJECT
public:
    frmKaisya();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    vb::Label* lblJNo;
    vb::TextBox* txtCom;
    vb::TextBox* txtKaisya;
    vb::TextBox* txtJyusyo;
    vb::TextBox* txtTEL;
    vb::TextBox* txtFAX;
    vb::TextBox* txtGinko;
    vb::TextBox* txtSiten;
    vb::ComboBox* cboKoza;
    vb::TextBox* txtTNo;
    vb::TextBox* txtKzNo;
    vb::TextBox* txtZeiritu;
    vb::TextBox* txtKzName;
    vb::CheckBox* chkKoza;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::Frame* fra1;
    vb::CommandButton* cmdFirst;
    vb::CommandButton* cmdPrev;
    vb::CommandButton* cmdNext;
    vb::CommandButton* cmdLast;

    db::Connection cnJisya;
    db::Recordset rsJisya;
    bool mNewMode = false;
    bool mEditMode = false;
    bool mStoreRefused = false;  // the profile being entered or changed was refused by the table
    int32_t mLastJNo = 0;

private:
    void OpenJisyaDB();
    void OpenJisyaRs();
    // The profiles into the boxes, the first one shown; a table that cannot be read is said.
    void readProfiles();
    int32_t GetLastJNo();
    void LockKaisyaFields();
    void UnlockKaisyaFields();
    void setFieldsLocked(bool locked);
    // OK needs a profile on screen: without one the active profile is left alone.
    void updateOkButton();
    void numericChange(vb::TextBox* box);
    // The typed tax rate as a whole percent, or a refusal said and the rate box chosen.
    bool takeRate();
    // The branch number digits only, or a refusal said and its box chosen.
    bool takeBranchNumber();
    // The profile being entered or changed into the table (true without one); a refusal is said.
    bool storeProfile();
    // OK's work without the closing: the shown profile checked, stored and made the active one.
    // False when any step was refused (said), with the form as it was typed.
    bool commit();
    bool hasChanges() const;
};

// The profile shown in frmKaisya into gKData.
void CopyKaisyaToKData();
