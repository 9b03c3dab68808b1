#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/form.h"

#include <cstdint>

// The sales posting dialog: shows the customer, the vehicle and every amount of the document,
// asks for the sales date and the dates in and out, and posts the sale into the year's sales
// workbook on OK.
class dlgUriage : public vb::Form {
    Q_OBJECT
public:
    dlgUriage();

    void Form_Load() override;

    void ShowProfitsDate();
    void ShowUriageCustomer();
    void ShowUriageAmounts();

    void DTProfits_Change() { ShowProfitsDate(); }
    void OKButton_Click();
    void CancelButton_Click();

    int16_t mYear = 0;
    int16_t mMonth = 0;

    vb::Label* lblProfitsY;
    vb::Label* lblProfitsM;
    vb::Label* lblProfitsD;
    vb::DatePicker* DTProfits;
    vb::TextBox* txtKName;
    vb::Label* lblTouroku;
    vb::Label* lblSName;
    vb::Label* lblSyatai;
    vb::DatePicker* DTPin;
    vb::DatePicker* DTPout;
    vb::Label* lblBuhin;
    vb::Label* lblKoutin;
    vb::Label* lblSumA;
    vb::Label* lblPaint;
    vb::Label* lblZairyo;
    vb::Label* lblSumB;
    vb::Label* lblGoukei;
    vb::Label* lblNebikiG;
    vb::Label* lblNebikiP;
    vb::Label* lblNSum;
    vb::Label* lblSZei;
    vb::Label* lblZkomi;
    vb::Label* lblHZei;
    vb::Label* lblAzukari;
    vb::Label* lblSeikyu;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;
};
