/*
 * Collects the vehicle kind, paint kind, high-function paint and colour number for the estimate.
 * Form_Load copies gSyasyu into strSyasyu, reads the two paint lists from SettingDB and puts the
 * header entries into the boxes. A vehicle-kind choice changes only strSyasyu. OK writes the boxes
 * to gHeader[13..15] and strSyasyu to gSyasyu, and updates frmPaint's labels when it is loaded.
 * The close box is refused with a message, so the dialog leaves only by OK or キャンセル.
 */
#include "painting/dlgToryo.h"

#include "core/document.h"
#include "core/inputhelpers.h"
#include "core/lineeditor.h"
#include "core/textlimits.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "painting/paintwidgets.h"
#include "platform/forms/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

dlgToryo::dlgToryo() : Form("dlgToryo", Kind::Dialog)
{
    setCaption(QStringLiteral("塗料情報"));
    Label1 = new vb::Label(QStringLiteral("塗料情報が入力されていません。入力をしてください。"), this);
    Label5 = new vb::Label(QStringLiteral("車種と塗料の種類だけは必ず選択してください。"), this);
    cboJidousya = new vb::ComboBox(vb::ComboBox::DropDownList, this);
    for (const char* k : {"", "普通自動車", "小型自動車", "軽自動車"}) cboJidousya->AddItem(QString::fromUtf8(k));
    // Nothing is selected until Form_Load puts in the stored kind's long name.
    cboJidousya->setListIndex(-1);
    cboToryo = new db::DataCombo(db::DataCombo::DropDownCombo, this);
    cboKoukino = new db::DataCombo(db::DataCombo::DropDownCombo, this);
    // A list that could not be read is read again when the user turns to it.
    new db::ReadAgain({cboToryo}, [this] { return !rsPSyurui.IsOpen(); },
                      [this] { readList(cboToryo, rsPSyurui, QStringLiteral("PSyurui"), QStringLiteral("塗装種類")); }, this);
    new db::ReadAgain({cboKoukino}, [this] { return !rsPKoukino.IsOpen(); },
                      [this] { readList(cboKoukino, rsPKoukino, QStringLiteral("PKoukino"), QStringLiteral("高機能塗装")); }, this);
    txtIroNo = new vb::TextBox(this);
    limitTypedLength(txtIroNo, 10);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

    auto* grid = new QGridLayout;
    const struct {
        const char* caption;
        QWidget* input;
    } rows[] = {{"車種", cboJidousya}, {"塗料種類", cboToryo}, {"高機能塗料", cboKoukino}, {"色番号", txtIroNo}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), this), r, 0);
        grid->addWidget(row.input, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label5);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    setCancelButton(CancelButton);

    connect(cboJidousya, &vb::ComboBox::Click, this, [this] { cboJidousya_Click(); });
    connect(txtIroNo, &vb::TextBox::GotFocus, this, [this] { SelectAllText(txtIroNo); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(Label1, Label5, cboJidousya, cboToryo, cboKoukino, txtIroNo, OKButton, CancelButton);
}

void dlgToryo::Form_Load()
{
    // The choice is held here until OK, so キャンセル leaves gSyasyu unchanged.
    strSyasyu = gSyasyu;
    const QString longName = painting::vehicleKindLongName(strSyasyu);
    // A kind with no long name leaves the list blank.
    if (!longName.isEmpty()) cboJidousya->setText(longName);
    readList(cboToryo, rsPSyurui, QStringLiteral("PSyurui"), QStringLiteral("塗装種類"));
    readList(cboKoukino, rsPKoukino, QStringLiteral("PKoukino"), QStringLiteral("高機能塗装"));
    // The lists are read before their texts are set.
    txtIroNo->setText(gHeader[13]);
    cboToryo->setText(gHeader[14]);
    cboKoukino->setText(gHeader[15]);
}

void dlgToryo::readList(db::DataCombo* list, db::Recordset& rs, const QString& table, const QString& field)
{
    // A recordset already open is not read again; the row source is attached only after a
    // successful open.
    if (!rs.IsOpen() && m_reads.open(cnSetting, QStringLiteral("temp\\SettingDB.mdb"), rs, table))
        list->setRowSource(&rs, field);
}

void dlgToryo::cboJidousya_Click()
{
    // A text with no short name, such as the blank first item, keeps the kind chosen before.
    if (const auto shortName = painting::vehicleKindShortName(cboJidousya->Text())) strSyasyu = *shortName;
}

void dlgToryo::OKButton_Click()
{
    // These are the same three header entries Form_Load showed.
    gHeader[13] = txtIroNo->Text();
    gHeader[14] = cboToryo->Text();
    gHeader[15] = cboKoukino->Text();
    gSyasyu = strSyasyu;
    if (vb::isLoaded<frmPaint>()) {
        auto& paint = vb::form<frmPaint>();
        paint.lbl3->setCaption(gHeader[13]);
        paint.lbl4->setCaption(gHeader[14]);
        paint.lbl5->setCaption(gHeader[15]);
        paint.lblSyasyu->setCaption(gSyasyu);
    }
    Unload();
}

// Nothing chosen here reaches the document: the list choices are written only by OK.
void dlgToryo::CancelButton_Click() { Unload(); }

void dlgToryo::Form_QueryUnload(bool& cancel, int unloadMode)
{
    // Only the close box is stopped; Unload from OK or キャンセル passes through.
    if (unloadMode != vb::vbFormControlMenu) return;
    vb::MsgBox(stopByCancelText(CancelButton), vb::vbOKOnly, QStringLiteral("注意"));
    // Setting cancel keeps the dialog open after the message.
    cancel = true;
}

void dlgToryo::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsPSyurui.Close();
    rsPKoukino.Close();
    cnSetting.Close();
}
