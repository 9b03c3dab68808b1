#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The main estimate form, the hub of a document. Unloading it ends the program.
class frmMitumori : public vb::Form {
    Q_OBJECT
public:
    frmMitumori();
    void Form_Unload(bool& cancel) override;

    vb::Label* lblDay;
    vb::Label* lblBango;
};
