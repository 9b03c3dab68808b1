#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The file-name dialog. With a new estimate (gDocState = DocStateNew) it names the workbook and
// goes on to the slip date; with a named one (DocStateNamed, shown modal by the main form's end
// button) it saves the workbook under the name and ends the program. Shown by
// SaveUnderAnotherName, it saves under the name given and the road that saved goes on.
class dlgFname : public vb::Form {
    Q_OBJECT
public:
    dlgFname();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    void txtFname_Change();
    void txtFname_GotFocus();
    void OKButton_Click();
    void CancelButton_Click();

    // lblFname = the typed name + today as "yymmdd" + ".xlsx".
    void MakeFileName();

    // Saves the document under a name the user gives in this dialog, shown modal, when its own
    // workbook cannot be written; true when it was saved. When the dialog is open already (the
    // end button's road), it stays for another name and nothing is saved yet.
    static bool SaveUnderAnotherName();

    vb::TextBox* txtFname;
    vb::Label* lblFname;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    bool acceptName();
    void cancelRoad();

    bool m_saveRoad = false;     // opened by the end button to save a named document
    bool m_anotherName = false;  // opened by SaveUnderAnotherName
};
