#pragma once
#include "core/documentlines.h"
#include "core/estimatetotals.h"
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"

#include <cstdint>

// The non-taxable items dialog: up to nine lines of item text and amount, picked from the item
// table HikazeiDB or typed; OK puts them into the document and onto the main form. Shown
// modeless by the main form, which stays usable beside it.
class dlgHikazei : public vb::Form {
    Q_OBJECT
public:
    static constexpr int kMaxRows = document::kMaxHikazeiLines;

    dlgHikazei();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cboHikazei_Click();
    void txtHikazei_Change();
    void txtKingaku_LostFocus();
    void lbl4_Change();
    void lblHSum_Change();
    void HFLg1_DblClick();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    db::DataCombo* cboHikazei;
    vb::TextBox* txtHikazei;
    vb::TextBox* txtKingaku;
    vb::CommandButton* cmdAdd;
    vb::Label* lblNo;
    vb::TextBox* txtKoumoku;
    vb::Label* lbl4;  // hidden: the usual amount of the picked item
    vb::FlexGrid* HFLg1;
    vb::Label* lblHSum;
    vb::Frame* fra2;
    vb::CommandButton* cmdEdit;
    vb::CommandButton* cmdDel;
    vb::Frame* fra1;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

    db::Connection cnHikazei;
    db::Recordset rsHikazei;
    int16_t mRows = 0;
    int32_t mSum = 0;
    int16_t mSelRow = 0;

private:
    void SetHikazeiGrid();
    void OpenHikazeiDB();
    void OpenHikazeiRs();
    // The items of the list; a read that fails is said and leaves the list empty.
    void readItems();
    void ClearHikazeiInputs();
    void LoadHikazeiRow(int row);
    void UpdateHikazeiRow();
    void CalcHikazeiSum(int lines);
    void DeleteHikazeiRow();
    void SaveHikazeiToGlobal();
    void LoadHikazeiFromGlobal();
    void composeItemText();
    // The lines' total with the line of row holding amount (a row below the lines: one added;
    // 0: the lines as they are).
    qint64 sumWith(int row, const QString& amount) const;
    // A total of the items that is no amount, or would take a total of the estimate beyond one,
    // is told with then; true when refused.
    bool refusedSum(qint64 sum, const QString& then) const;
    // The estimate's totals with the items' total sum.
    static totals::Totals totalsWith(qint64 sum);
    // The current line cannot go: without it a total would be beyond an amount (told).
    bool deleteRefused() const;
    // Back to entering lines: edit frame hidden, 追加 (while a line is free) and OK/cancel on.
    void entryState();
};
