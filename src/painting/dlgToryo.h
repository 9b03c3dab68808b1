#pragma once
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The paint information of the estimate's vehicle: vehicle kind, paint kind, high-function
// paint and colour number. Shown by the painting editor while it loads when any of them is
// missing; OK writes them into the estimate header and the editor's labels, キャンセル
// leaves both as they were.
class dlgToryo : public vb::Form {
    Q_OBJECT
public:
    dlgToryo();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    void cboJidousya_Click();
    void OKButton_Click();
    void CancelButton_Click();

    // The vehicle kind's short name chosen so far.
    QString chosenVehicleKind() const { return strSyasyu; }

    vb::Label* Label1;
    vb::Label* Label5;
    vb::ComboBox* cboJidousya;
    db::DataCombo* cboToryo;
    db::DataCombo* cboKoukino;
    vb::TextBox* txtIroNo;
    vb::CommandButton* OKButton;
    vb::CommandButton* CancelButton;

private:
    // A list and its table, read unless it stands read; a failure is said.
    void readList(db::DataCombo* list, db::Recordset& rs, const QString& table, const QString& field);

    QString strSyasyu;
    db::Reads m_reads{this};
    db::Connection cnSetting;
    db::Recordset rsPSyurui;
    db::Recordset rsPKoukino;
};
