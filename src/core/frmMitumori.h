#pragma once
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace totals {
struct Figures;
}

// The main estimate form, the hub of the one document of a run: header, document kind,
// summary grid, non-taxable items, totals and the shop's company block. It keeps no document
// data of its own; every activation rebuilds it from the document variables. Unloading it ends
// the program.
class frmMitumori : public vb::Form {
    Q_OBJECT
public:
    frmMitumori();
    ~frmMitumori() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    // --- document kind
    void cboHdai_Click();
    void cboKSyo_Click();
    void lblBun1_Change();
    void lblBun2_Change();
    void lblKBun_Change();

    // --- header boxes
    // Copies what the user changed in the eleven header boxes into gKokyaku/gHeader.
    void StoreHeaderFields();
    // The header boxes now show the document's fields (CustomerToEstimate calls it), so only
    // what the user changes afterwards goes back into the document.
    void markHeaderShown();
    void txtMemo_LostFocus();

    // --- buttons
    void cmdKDB_Click();
    void cmdSagyo_Click();
    void cmdKbankin_Click();
    void cmdPaint_Click();
    void cmsSyohiyo_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdUriage_Click();
    void Command1_Click();
    void Command2_Click();
    void cmdEnd_Click();

    // --- totals cascade
    void lblSkei_Change();
    void lblPKei_Change();
    void lblGokei_Change();
    void lblNGo_Change();
    void lblSZei_Change();
    void lblZkomi_Change();
    void lblHZei_Change();
    void lblKei_Change();
    void lblSeikyu_Change();
    void txtNebiki1_Change();
    void txtNebiki1_KeyPress(int& keyAscii);
    void txtNebiki1_GotFocus();
    void txtNebiki1_LostFocus();
    void txtNebiki2_Change();
    void txtNebiki2_KeyPress(int& keyAscii);
    void txtNebiki2_GotFocus();
    void txtNebiki2_LostFocus();
    void txtAzukari_Change();
    void txtAzukari_GotFocus();
    void CalcNebikiFromRate();
    void ApplyNebiki();

    // --- focus
    // While a road asks its questions: the focus waits at the start of the tab order.
    void focusTabStart();

    // --- summary grid
    void InitSummaryGrid();
    void ClearSummaryGrid();

    // Saves the document; SaveEstimateXls unless a test puts something else here. False when
    // nothing was saved (the save service has told the user why).
    std::function<bool()> saveEstimate;

    // slip
    vb::Label* lblBango;
    vb::Label* lblDay;
    // document kind
    vb::ComboBox* cboHdai;
    vb::ComboBox* cboKSyo;
    vb::Label* lblBun1;
    vb::Label* lblBun2;
    vb::Label* lblKBun;
    vb::Label* lblGKei;
    // customer and vehicle boxes (CustomerToEstimate writes them)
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
    vb::MemoBox* txtMemo;
    // lines
    vb::Frame* Frame1;
    vb::FlexGrid* HFlgSS;
    vb::Label* lblTEXT;
    // totals
    vb::Label* lblKoutin;
    vb::Label* lblBuhin;
    vb::Label* lblSkei;
    vb::Label* lblPaint;
    vb::Label* lblZairyo;
    vb::Label* lblBumpa;
    vb::Label* lblPKei;
    vb::Label* lblGokei;
    vb::TextBox* txtNebiki1;
    vb::TextBox* txtNebiki2;
    vb::Label* lblNGo;
    vb::Label* lblZeiritu;
    vb::Label* lblSZei;
    vb::Label* lblZkomi;
    vb::Label* lblHZei;
    vb::Label* lblKei;
    vb::TextBox* txtAzukari;
    vb::Label* lblSeikyu;
    // non-taxable items: index 0 the headings, 1 to 9 the lines
    vb::Frame* Frame2;
    std::array<vb::Label*, 10> lblNo;
    std::array<vb::Label*, 10> lblHikazei;
    std::array<vb::Label*, 10> lblHika;
    // company block
    vb::Label* lblK;
    vb::Label* lblN;
    vb::Label* lblJ;
    vb::Label* lblT;
    vb::Label* lblF;
    vb::Label* lblG;
    vb::Label* lblS;
    vb::Label* lblTN;
    vb::Label* lblKz;
    vb::Label* lblKzn;
    vb::Label* lblKzNameA;
    vb::Label* lblKzNameB;
    // product information
    vb::Label* lblNam;
    vb::Label* lblVer;
    vb::Label* lblC;
    vb::Label* lblDate;
    // buttons
    vb::CommandButton* cmdKDB;
    vb::CommandButton* cmdKbankin;
    vb::CommandButton* cmdSagyo;
    vb::CommandButton* cmdPaint;
    vb::CommandButton* cmsSyohiyo;
    vb::CommandButton* cmdSave;
    vb::CommandButton* cmdPrint;
    vb::CommandButton* cmdUriage;
    vb::CommandButton* cmdEnd;
    vb::CommandButton* Command1;
    vb::CommandButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void fitToScreen();
    void connectHandlers();
    void headerKeyPress(int& keyAscii);
    void headerLostFocus();
    // What the user typed into the box still being edited goes into the document.
    void flushEdits();
    // The tax on the discounted (or undiscounted) total, then the tax-included amount.
    void calcTax();
    void calcZkomi();
    // The amount to be paid from the total and the deposit.
    void showBilled();
    // The total the tax is worked out on; nothing when it is missing.
    std::optional<qint64> taxBase() const;
    bool rateInForce() const;
    // Unloads every form and ends the program.
    void endProgram();
    std::array<vb::TextBox*, 11> headerBoxes() const;

    bool mHeaderEdited = false;
    // What each header box showed when it last matched the document (see markHeaderShown).
    std::array<QString, 11> mHeaderShown;
    // A discount amount is applied: lblNGo holds the tax base, also when it shows "" for 0.
    bool mNebikiApplied = false;
    // The total (A+B) is being changed: a rate discount is derived again even from no total.
    bool mTotalChanging = false;
    // What the discount and deposit boxes held (and the rate kept) when the totals last took them,
    // to go back to when an entry would take a total beyond an amount.
    struct EnteredFigures {
        QString rate, discount, deposit, keptRate;
    };
    EnteredFigures mEntered;
    // The boxes are being filled from the document, not typed into.
    bool mShowingDocument = false;
    bool mRefusingEntry = false;
    // A figure typed into box that is no whole percent or whole yen, or that would take a total
    // beyond an amount, is refused: the user is told why, and the boxes go back to what they
    // held. True when refused.
    bool refusedEntry(const QWidget* box, const std::function<void(totals::Figures&)>& typed);
    // Why the box's text is no whole percent or whole yen, naming the box; empty when it is.
    QString notWholeEntry(const QWidget* box) const;
    void tellFraction(vb::TextBox* box, const QString& before);
    void keepEntered();
    // Where the focus goes when this form is active again: the button that opened the editor or
    // dialog, or the tab order's start after a road. Forgotten at the user's next click or key
    // on this form.
    QPointer<QWidget> mFocusOnReturn;
};
