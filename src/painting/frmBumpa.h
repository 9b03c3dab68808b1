#pragma once
#include "core/amountrefusal.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// Bumper painting: the front and the rear bumper priced by work, vehicle kind, paint kind and
// content, with the bumper-only and condition surcharges. OK keeps the dialog's state in
// gBumpaParams and hands the total of both sides to the painting editor; キャンセル and the
// close box leave the document and the editor's bumper amount as they were.
class frmBumpa : public vb::Form {
    Q_OBJECT
public:
    // One bumper: its controls, and what it was priced from (work code, content, the base index
    // and the three condition surcharges applied, and its amount, all as text).
    struct BumpaSide {
        vb::CheckBox* on = nullptr;
        vb::Frame* frame = nullptr;
        vb::ComboBox* sagyo = nullptr;
        vb::ComboBox* nai = nullptr;
        vb::TextBox* sisuBox = nullptr;
        vb::CheckBox* kizuBox = nullptr;
        vb::CheckBox* hyojBox = nullptr;
        vb::CheckBox* simaBox = nullptr;
        vb::Label* sumLabel = nullptr;
        int firstParam = 0;  // its first entry in gBumpaParams

        QString SagyoCode;
        QString Nai;
        QString Sisu;
        QString Kizu;
        QString Hyoj;
        QString Sima;
        QString Sum;
        bool unpriced = false;  // chosen while its base index could not be read
    };

    frmBumpa();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void chkTantai_Click();
    void chkSide_Click(BumpaSide& side);
    void cboSagyo_Click(BumpaSide& side);
    void cboNai_Click(BumpaSide& side);
    void chkCondition_Click(BumpaSide& side, vb::CheckBox* box, QString BumpaSide::*field, int surcharge);
    void txtSisu_Change(BumpaSide& side);
    void lblSum_Change(BumpaSide& side);
    void cmdOK_Click();
    void cmdCancel_Click();
    // Sides chosen whose base index could not be read, and their pricing again.
    bool anyUnpriced() const;
    void priceUnpriced();

    const BumpaSide& front() const { return m_Fr; }
    const BumpaSide& rear() const { return m_Rr; }
    QString bumperOnlySurcharge() const { return m_sTantai; }

    vb::Label* lbl1;
    vb::Label* lblJidousya;
    vb::CheckBox* chkTantai;
    vb::Label* lblTantai;
    vb::CheckBox* chkFr;
    vb::Frame* fraFr;
    vb::ComboBox* cboFrSagyo;
    vb::ComboBox* cboFrNai;
    vb::TextBox* txtFrSisu;
    vb::CheckBox* chkFrKizu;
    vb::CheckBox* chkFrHyoj;
    vb::CheckBox* chkFrSima;
    vb::Label* lblFrSum;
    vb::CheckBox* chkRr;
    vb::Frame* fraRr;
    vb::ComboBox* cboRrSagyo;
    vb::ComboBox* cboRrNai;
    vb::TextBox* txtRrSisu;
    vb::CheckBox* chkRrKizu;
    vb::CheckBox* chkRrHyoj;
    vb::CheckBox* chkRrSima;
    vb::Label* lblRrSum;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;

private:
    void buildSide(BumpaSide& side, const QString& caption, int firstParam);
    void connectSide(BumpaSide& side);
    // Looks the side's base index up and prices the side.
    void CalcSisu(BumpaSide& side);
    // The side shows the base index and amount saved with it.
    void showStoredSide(BumpaSide& side);
    // The side's amount from its five index texts.
    void CalcSum(BumpaSide& side);
    std::optional<int32_t> sideAmount(const BumpaSide& side) const;
    // The index box = base + bumper-only + conditions (single-precision partial sums).
    void showSideIndex(BumpaSide& side);
    bool sideReady(const BumpaSide& side) const;
    // A choice of the user (nested choices are part of the outer one). When the amounts then
    // fit, the dialog as it stands is what a later refusal goes back to; when not, the choice
    // is refused and the dialog shows again what it showed before.
    void choose(const std::function<void()>& choice);
    // Each side that is on is priced within an amount, by its index box and by its index
    // texts, and so is the total of both sides.
    bool sidesFit() const;
    struct Priced {
        ShownControls controls;
        BumpaSide fr;
        BumpaSide rr;
        QString tantai;
        int32_t bumpaSum = 0;
        QString frontAmount;
    };
    Priced priced() const;
    void putBack(const Priced& priced);
    void LoadJyouken();
    // The condition surcharges, read again when they could not be read; true when they stand read.
    bool readJyouken();
    // A table of temp\PartDB.mdb, opened unless it is open; a failure is told (once per choice).
    bool openPart(db::Recordset& rs, const QString& table);
    void SaveBumpaData();
    void LoadBumpaData();

    BumpaSide m_Fr;
    BumpaSide m_Rr;
    QString m_sColor;
    QString m_sTantai;
    std::array<QString, 3> m_Jyouken;  // 0 standard bumper, 1 grain pattern, 2 scratch repair
    int16_t m_iRoundPos = 0;
    int16_t m_iRoundMode = 0;
    // The bumper amount and the front amount entry as they were when the dialog opened.
    int32_t m_openedBumpaSum = 0;
    QString m_openedFrontSum;
    // The dialog state as it was stored, when the dialog opened.
    std::array<QString, 31> m_stored;
    bool m_confirmed = false;
    bool m_loading = false;
    bool m_jyoukenRead = false;
    int m_choosing = 0;
    Priced m_priced;
    AmountRefusal m_refusal;
    db::Reads m_reads{this};
    db::Connection cnPart;
    db::Recordset rsBanpa;
    db::Recordset rsTantai;
    db::Recordset rsJyouken;
};
