#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/filelists.h"
#include "platform/forms/form.h"

// The open dialog of the edit road: lists the estimate workbooks of Mitsumori/ (.xlsx, and .xls
// of the old program) and loads the chosen one. Only that folder is offered, and the workbook
// loaded is always the one chosen (an .xls through its .xlsx copy).
class dlgOpen : public vb::Form {
    Q_OBJECT
public:
    dlgOpen();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;

    void File1_DblClick();
    void OKButton_Click();
    void CancelButton_Click();

    // Reads the folder again (the list shows the workbooks in name order).
    void RefreshFileList();

    vb::Label* Label1;
    vb::FileListBox* File1;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    void chooseFile(bool byOkButton);
    bool OpenEstimateFile(const QString& name);
    bool openOldEstimate(const QString& xlsName);
    void backToStart();
};
