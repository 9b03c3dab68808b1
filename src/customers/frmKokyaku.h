#pragma once
// The customer and vehicle register: one customer at a time with its vehicles; new, edit,
// delete, browse, search by name, and the choice of a customer and vehicle for the estimate.
#include "customers/customerstore.h"
#include "platform/db/datagrid.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QPair>
#include <QVector>


class frmKokyaku : public vb::Form {
    Q_OBJECT
public:
    // Browse, or the record being entered or changed.
    enum class Mode { Browse, NewCustomer, CustomerEdit, NewVehicle, VehicleEdit };

    frmKokyaku();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, int unloadMode) override;
    void Form_Unload(bool& cancel) override;

    Mode mode() const { return m_mode; }
    CustomerStore& store() { return m_store; }
    int customerCount() const { return lngKokyakuCount; }

    // --- buttons
    void cmdNew_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEditJ_Click();
    void cmdOkJ_Click();
    void cmdCancelJ_Click();
    void cmdSNew_Click();
    void cmdEditS_Click();
    void cmdOkS_Click();
    void cmdCancelS_Click();
    void cmdDel_Click();
    void cmdSDel_Click();
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdKensaku_Click();
    void Command1_Click();
    void cmdSelect_Click();
    void cmdClose_Click();
    void DG1_Click();

    // --- single fields
    void txtPost_LostFocus();
    void txtKPost_LostFocus();
    void txtKSitei_Change();
    void txtKSitei_Validate(bool& cancel);
    void txtRui_Change();
    void txtRui_LostFocus();
    // 型式指定 and 類別区分 typed: only what can belong to a number stays, and a point is said.
    void designationChanged(vb::TextBox* box, QString& before);
    void txtSoukou_Change();
    void txtNyuDay_DblClick();
    void txtTouroku_DblClick();

    // The customer and vehicle shown into gKokyaku and gHeader.
    void CopyCustomerToArray();
    void CopyVehicleToArray();
    // The shown customer's vehicles again, and the count text.
    void ShowVehicleCount();

    // --- controls
    vb::Frame* FraK;
    vb::ComboBox* cboKName;
    vb::CommandButton* cmdKensaku;
    vb::CommandButton* Command1;

    vb::Frame* fra1;
    vb::CommandButton* cmdNew;
    vb::CommandButton* cmdDel;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::CommandButton* cmdFirst;
    vb::CommandButton* cmdPrev;
    vb::CommandButton* cmdNext;
    vb::CommandButton* cmdLast;

    vb::Frame* fraKokyaku;
    vb::TextBox* txtKNo;
    vb::TextBox* txtSNo2;
    vb::CheckBox* chkKKubun;
    vb::TextBox* txtNamae;
    vb::TextBox* txtPost;
    vb::TextBox* txtJyusyo1;
    vb::TextBox* txtJyusyo2;
    vb::TextBox* txtTEL;
    vb::TextBox* txtFAX;
    vb::TextBox* txtCell;
    vb::TextBox* txtKaisyaN;
    vb::TextBox* txtKPost;
    vb::TextBox* txtKaisyaJ1;
    vb::TextBox* txtKaisyaJ2;
    vb::TextBox* txtKaisyaTEL;
    vb::TextBox* txtKaisyaFAX;
    vb::TextBox* txtKaisyaCell;
    vb::MemoBox* txtMemo;
    vb::CommandButton* cmdEditJ;
    vb::CommandButton* cmdOkJ;
    vb::CommandButton* cmdCancelJ;

    vb::Frame* fraSyaryo;
    vb::TextBox* txtSNo;
    vb::TextBox* txtKNo2;
    vb::TextBox* txtNyuDay;
    db::DataCombo* cboMeka;
    vb::TextBox* txtSyamei;
    vb::TextBox* txtKatasiki;
    vb::TextBox* txtSyatai;
    vb::TextBox* txtTouroku;
    vb::TextBox* txtSyonen;
    vb::TextBox* txtKSitei;
    vb::TextBox* txtRui;
    vb::TextBox* txtEg;
    vb::TextBox* txtSWeit;
    vb::TextBox* txtSoukou;
    vb::TextBox* txtYukoDay;
    vb::TextBox* txtColer;
    db::DataCombo* cboSyokusyu;
    db::DataCombo* cboKoukinou;
    vb::MemoBox* txtBikou;
    db::DataGrid* DG1;
    vb::Label* lbl1;
    vb::CommandButton* cmdSNew;
    vb::CommandButton* cmdEditS;
    vb::CommandButton* cmdSDel;
    vb::CommandButton* cmdOkS;
    vb::CommandButton* cmdCancelS;

    vb::CommandButton* cmdSelect;
    vb::CommandButton* cmdClose;
    vb::CommandButton* cmdCustomers;

private:
    void buildLayout();
    void connectHandlers();

    // Controls and the fields they show, in column order (keys and the addressee kind aside).
    QVector<QPair<QString, QWidget*>> customerFields() const;
    QVector<QPair<QString, QWidget*>> vehicleFields() const;
    db::FieldValues customerValues() const;
    db::FieldValues vehicleValues() const;
    // Only what the clerk changed of the shown customer or vehicle.
    db::FieldValues changedCustomerValues() const;
    db::FieldValues changedVehicleValues() const;
    // What the boxes held when the record being entered or changed was opened, and whether
    // anything typed since is not yet stored.
    db::FieldValues typedValues() const;
    void rememberEntered();
    bool hasChanges() const;
    bool settleOnClose();

    void readRegister();
    bool readVehicles();
    // Something the register shows could not be read, and is read at the clerk's next choice.
    bool unread() const;
    void showCustomer();
    void showVehicle();
    void showAddresseeKind();
    void clearVehicleBoxes();
    void reloadNames();
    void readSettingLists();
    void refreshCount();
    void setMode(Mode mode);
    void applyMode();
    void lockCustomerFields(bool locked);
    void lockVehicleFields(bool locked);
    void afterMove();
    bool moveRefused(const QString& what);
    void reportFailure(const QString& what, const QString& error);
    void selectVehicle(qint64 rowid);

    CustomerStore m_store;
    db::Connection cnSetting;
    db::Recordset rsMeka;
    db::Recordset rsPSyurui;
    db::Recordset rsPKoukino;
    db::Reads mReads{this};

    Mode m_mode = Mode::Browse;
    db::FieldValues m_entered;
    int lngKokyakuCount = 0;
    bool m_vehiclesUnread = false;  // the shown customer's vehicles could not be read
    bool m_sDelArmed = false;   // a vehicle row was clicked while the customer has two or more
    bool m_showing = false;     // the boxes are being filled from the database
    QString m_typedKSitei;      // the texts before the last change, for a point said once
    QString m_typedRui;
    bool m_atFirst = false;
    bool m_atLast = false;
};
