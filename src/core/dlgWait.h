#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The please-wait dialog shown modeless around long work; the pointer is the hourglass while
// it is loaded.
class dlgWait : public vb::Form {
    Q_OBJECT
public:
    dlgWait();
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    vb::Frame* Frame1;
    vb::Label* Label1;
};

// Shows the wait dialog and processes pending paint events so that it appears at once.
void showWait();
void hideWait();
