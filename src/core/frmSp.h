#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The splash: closes on a key or a click, or after one second, bringing the start dialog up.
class frmSp : public vb::Form {
    Q_OBJECT
public:
    frmSp();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Timer1_Timer();

    vb::Frame* Frame1;
    vb::Label* lblProductName;
    vb::Label* lblCompanyProduct;
    vb::Label* lblVersion;
    vb::Label* lblCopyright;
    vb::Label* lblCompany;
    vb::Timer* Timer1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
