#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The printer choice: the installed printers, the current one chosen, and its properties.
// Shown modally by the print dialog.
class frmPrinter : public vb::Form {
    Q_OBJECT
public:
    frmPrinter();

    void Form_Load() override;

    void cmbPrinter_Change();
    void cmdPro_Click();
    void cmdExit_Click();

    vb::Label* Label1;
    vb::ComboBox* cmbPrinter;
    vb::CommandButton* cmdPro;
    vb::CommandButton* cmdExit;
};

// The properties of one printer as this program uses them: the paper, always A4 as the print
// sheets are, and printing on both sides and colour, kept per user and sent with every print
// job to that printer.
class dlgPrinterProperties : public vb::Form {
    Q_OBJECT
public:
    dlgPrinterProperties();

    // Shows the properties of printer modally over owner.
    static void showFor(const QString& printer, vb::Form* owner);
    QString printer() const { return m_printer; }

    void OKButton_Click();
    void CancelButton_Click();

    vb::Label* lblPrinter;
    vb::Label* lblPaper;
    vb::ComboBox* cboDuplex;
    vb::ComboBox* cboColor;
    vb::Label* Label4;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    void fill(const QString& printer);
    QString m_printer;
};
