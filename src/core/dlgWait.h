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
    vb::Label* lblStatus;  // what is being done now, when the work says so
};

// Shows the wait dialog in front of the form that waits (over, else the active form) and
// processes pending paint events so that it appears at once.
void showWait(vb::Form* over = nullptr);
void hideWait();
// Says on the wait dialog, when it is shown, what is being done now ("" says nothing more).
void setWaitStatus(const QString& text);
