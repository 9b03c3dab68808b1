#pragma once
#include "core/amountrefusal.h"
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <cstdint>

// The additional painting indexes of the estimate: two-tone colour, door-sash black painting,
// body stripe, body sealing, anti-rust wax and booth, each an index from its table priced at
// the painting rate. OK keeps the six rows in gFuka and hands their total to the painting
// editor; キャンセル and the close box change nothing.
class frmFuka : public vb::Form {
    Q_OBJECT
public:
    frmFuka();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void ToneIndex();
    void CountIndex(db::DataCombo* count, db::Recordset& rs, const QString& table, vb::Label* index);
    void UnitIndex(vb::TextBox* count, db::Recordset& rs, vb::Label* index, vb::Label* amount);
    void chkBooth_Click();
    void RowAmount(int row);
    void cmdOK_Click();
    void cmdCancel_Click();

    // Loading was refused (no painting rate): the dialog is never shown.
    bool refused() const { return m_refused; }

    vb::Label* lbl1;
    vb::Label* lbl2;
    vb::Label* lbl3;
    vb::Label* lbl4;
    vb::Label* lbl5;
    vb::Label* lblRato;
    db::DataCombo* cboTone;
    vb::ComboBox* cboMai;
    vb::Label* lblToneNum;
    vb::Label* lblTonesum;
    db::DataCombo* cboSasyu;
    vb::Label* lblSaSi;
    vb::Label* lblSasyuSum;
    db::DataCombo* cboSutoraip;
    vb::Label* lblSuSi;
    vb::Label* lblSutoraipSum;
    vb::TextBox* txtSeelMai;
    vb::Label* lblSeelSi;
    vb::Label* lblSeelSum;
    vb::TextBox* txtWaxMai;
    vb::Label* lblWaxSi;
    vb::Label* lblWaxSum;
    vb::CheckBox* chkBooth;
    vb::Label* lblBSisu;
    vb::Label* lblBSum;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

private:
    void Restore();
    // A table of temp\PartDB.mdb, opened unless it is open; a failure is said.
    bool openPart(db::Recordset& rs, const QString& table);
    // A count or tone list and its table, read unless it stands read.
    bool readList(db::DataCombo* list, db::Recordset& rs, const QString& table, const QString& field);
    // The rows priced by a count or choice (two-tone, door sash, stripe, sealing, wax): their
    // input (empty when there is nothing to price) and their lookup.
    static constexpr int kCountedRows = 5;
    QString rowInput(int row) const;
    void lookUpIndex(int row);
    // Why a sealing or wax count cannot be priced (no whole number), naming its box; empty when
    // it can, or when it is empty.
    QString countRefusal(const vb::TextBox* count) const;
    // Counts or choices kept whose index could not be read, and their reading again.
    bool anyUnpriced() const;
    void priceUnpriced();
    void showIndex(vb::Label* label, const QString& index);
    vb::Label* indexLabel(int row) const;
    vb::Label* amountLabel(int row) const;
    // A row's input, index and amount.
    QList<QWidget*> rowControls(int row) const;
    // The row's amount from its index; false when it is no amount or would take the total of
    // the rows beyond one. Such an amount is refused (except while the stored rows come back)
    // and the row shows again what it showed when it last priced.
    bool priceRow(int row);

    QString m_sTone;
    int16_t m_iCol = 0;
    int16_t m_iRoundPos = 0;
    int16_t m_iRoundMode = 0;
    bool m_refused = false;
    bool m_restoring = false;
    std::array<ShownControls, 6> m_priced;  // each row as it last priced
    std::array<bool, kCountedRows> m_unpriced{};  // a count whose index could not be read
    AmountRefusal m_refusal;
    db::Reads m_reads{this};
    db::Connection cnPart;
    db::Recordset rsTone;
    db::Recordset rsSasyu;
    db::Recordset rsSutoraip;
    db::Recordset rsBooth;
    db::Recordset rsSeeling;
    db::Recordset rsWax;
};
