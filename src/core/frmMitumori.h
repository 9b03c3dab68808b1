#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The main estimate form, the hub of a document. Unloading it ends the program.
class frmMitumori : public vb::Form {
    Q_OBJECT
public:
    frmMitumori();
    void Form_Unload(bool& cancel) override;

    // slip
    vb::Label* lblDay;
    vb::Label* lblBango;
    // totals other forms read
    vb::Label* lblNGo;
    vb::Label* lblSZei;
    vb::Label* lblZkomi;
    vb::Label* lblSeikyu;
    // customer and vehicle boxes written by CustomerToEstimate
    vb::TextBox* txtName;
    vb::TextBox* txtKaisya;
    vb::TextBox* txtSname;
    vb::TextBox* txtSyatai;
    vb::TextBox* txtSnen;
    vb::TextBox* txtKm;
    vb::TextBox* txtTouroku;
    vb::TextBox* txtKata;
    vb::TextBox* txtRui;
    vb::TextBox* txtColer;
    vb::TextBox* txtEg;
};
