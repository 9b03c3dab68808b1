#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The file-name dialog. With a new estimate (gDocState = DocStateNew) it names the workbook and
// goes on to the slip date; with a named one (DocStateNamed, shown modal by the main form's end
// button) it saves the workbook under the name and ends the program.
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

    vb::TextBox* txtFname;
    vb::Label* lblFname;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    bool acceptName();
    void cancelRoad();

    bool m_saveRoad = false;  // opened by the end button to save a named document
};
