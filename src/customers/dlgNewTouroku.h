/*
 * Declares the place editor form with its controls as public fields; the places live in rsTouroku
 * over its own connection cnSetting, and newMode, editMode and places give other code the pending
 * state and the recordset.
 */
#pragma once
// The registration place editor: adds, changes and deletes the places of TourokuDB in a grid,
// each confirmed with OK or dropped with Cancel.
#include "platform/db/connection.h"
#include "platform/db/datagrid.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

class dlgNewTouroku : public vb::Form {
    Q_OBJECT
public:
    dlgNewTouroku();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void OKButton_Click();
    void CancelButton_Click();
    void cmdExit_Click();

    bool newMode() const { return mNewMode; }
    bool editMode() const { return mEditMode; }
    db::Recordset& places() { return rsTouroku; }

    db::DataGrid* DG1;
    vb::Label* Label1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdExit;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    void readPlaces();
    void SetBrowseButtons();
    void SetEditButtons();
    void close();
    bool settleOnClose();

    db::Connection cnSetting;
    db::Recordset rsTouroku;
    // At most one is set, since SetEditButtons disables 新規作成 and 編集 once either is pressed; both
    // false means browsing or an armed delete.
    bool mNewMode = false;
    bool mEditMode = false;
};
