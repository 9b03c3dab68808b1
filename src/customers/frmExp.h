#pragma once
// The customer data conversion form: choose the customer database in use, convert it into the
// current layout, and copy the result back.
#include "platform/forms/commondialog.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

class frmExp : public vb::Form {
    Q_OBJECT
public:
    frmExp();

    void Form_Load() override;
    void Text1_Change();
    void cmdFiles_Click();
    void cmdExp_Click();
    void Command1_Click();

    vb::Label* lbl3;
    vb::Label* lbl1;
    vb::TextBox* Text1;
    vb::CommandButton* cmdFiles;
    vb::CheckBox* chkRui;
    vb::CommandButton* cmdExp;
    vb::Label* lbl2;
    vb::Label* lblK;
    vb::CommandButton* Command1;
    vb::CommonDialog cd1;
};
