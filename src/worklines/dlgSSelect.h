#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <cstdint>

// The work class of the simple-repair road: simple repair or full painting. OK goes on to the
// vehicle and colour classes.
class dlgSSelect : public vb::Form {
    Q_OBJECT
public:
    dlgSSelect();

    void Form_Load() override;
    void OKButton_Click();
    void CancelButton_Click();

    vb::Frame* Frame1;
    vb::Label* Label1;
    vb::OptionButton* optKH;
    vb::OptionButton* optZP;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

    int16_t m_iKubun = 0;
};
