#pragma once
// The registration number dialog: place, class number, kana and serial composed into one
// number plate text (札幌500ま1234), written into the register's registration box.
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

class dlgTouroku : public vb::Form {
    Q_OBJECT
public:
    dlgTouroku();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void Compose();
    void OKButton_Click();
    void CancelButton_Click();
    void cmdTuika_Click();

    db::DataCombo* cboT1;
    vb::TextBox* txtT2;
    vb::TextBox* txtT3;
    vb::TextBox* txtT4;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;
    vb::CommandButton* cmdTuika;
    vb::Label* lbl2;

private:
    void readPlaces();

    db::Connection cnSetting;
    db::Recordset rsTouroku;
    db::Reads mReads{this};
};
