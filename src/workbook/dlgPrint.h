#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QString>
#include <cstdint>

// The print dialog: what to print of the document, how many sheets of paper it takes, and on
// OK the save and the printing. Shown modally by the main form's print button.
class dlgPrint : public vb::Form {
    Q_OBJECT
public:
    dlgPrint();

    void Form_Load() override;
    void Form_Activate() override;

    void lbl2_Change();
    void chkHikae_Click();
    void chkPaint_Click();
    void CalcSheetCount();
    void OKButton_Click();
    void CancelButton_Click();
    void Command1_Click();

    vb::Frame* Frame1;
    vb::Label* Label1;
    vb::CheckBox* chkHikae;
    vb::CheckBox* chkPaint;
    vb::Label* Label2;
    vb::Frame* Frame2;
    vb::CheckBox* chkPSisu;
    vb::Label* lbl2;
    vb::Label* Label3;
    vb::Label* lblPrinter;
    vb::CommandButton* Command1;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

    int16_t mPages = 0;
    int16_t mCopies = 0;
    int16_t mPaintSheets = 0;  // sheets of the painting detail: its pages when it is chosen
    QString mSheetCount;
};
