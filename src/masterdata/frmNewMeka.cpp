#include "masterdata/frmNewMeka.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

namespace {
const QString kTable = QStringLiteral("MekaName");
}

frmNewMeka::frmNewMeka() : Form("frmNewMeka", Kind::Dialog)
{
    setCaption(QStringLiteral("メーカー名設定"));
    DGM = new db::DataGrid(this);
    lblNo = new vb::Label(QString(), this);
    styleValueLabel(lblNo);
    txtM = new vb::TextBox(this);
    limitTypedLength(txtM, 25);
    fra1 = new vb::Frame(QString(), this);
    cmdNew = new vb::CommandButton(QStringLiteral("新規作成"), fra1);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra1);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra1);
    fra2 = new vb::Frame(QString(), this);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), fra2);
    cmdCancel = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), fra2);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    lblHelp = noteLabel(QStringLiteral(
                            "　編集したいメーカー名を表で選択します。次に編集ボタンをクリック（削除の場合は、ここで削除ボタンをクリックします）し、"
                            "ボックスに選択されたメーカー名が表示されますので、ここで編集します。新規作成の場合は、メーカー名を選択しタンをクリックします。"
                            "下のボックスが空欄になり、ここに新しい部品名を入力してOKボタンをクリックします。以上で入力を終了します。"),
                        this, 320);

    auto* b1 = new QHBoxLayout(fra1);
    for (auto* b : {cmdNew, cmdEdit, cmdDel}) b1->addWidget(b);
    auto* b2 = new QHBoxLayout(fra2);
    for (auto* b : {cmdOK, cmdCancel}) b2->addWidget(b);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("No"), this), 0, 0);
    fields->addWidget(lblNo, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("メーカー名"), this), 1, 0);
    fields->addWidget(txtM, 1, 1);
    txtM->setMinimumWidth(220);
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(fra1);
    side->addWidget(fra2);
    side->addStretch();
    side->addWidget(lblHelp);
    side->addWidget(cmdExit, 0, Qt::AlignRight);
    auto* root = new QHBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    DGM->setMinimumSize(200, 360);
    root->addWidget(DGM, 1);
    root->addLayout(side);
    lblHelp->setMaximumWidth(340);

    edit = new BrowseEdit(*this, rsMeka, DGM, {{txtM, QStringLiteral("メーカー")}}, standardDeleteQuestion());
    db::bind(lblNo, &rsMeka, QStringLiteral("No"));
    connect(edit, &BrowseEdit::stateChanged, this, &frmNewMeka::showState);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    showState(EditState::Browse);
    VB_NAMES(DGM, lblNo, txtM, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK, cmdCancel, cmdExit, lblHelp);
}

void frmNewMeka::OpenSettingDB() { cnSetting.Open(QStringLiteral("temp\\SettingDB.mdb")); }

void frmNewMeka::LoadMakerGrid()
{
    if (!rsMeka.Open(kTable, cnSetting)) db::ReportUnreadableTable(cnSetting, kTable, Caption());
    DGM->setDataSource(&rsMeka);
    DGM->setColumnTwips(0, 400);
    DGM->setColumnTwips(1, 1800);
}

void frmNewMeka::Form_Load()
{
    OpenSettingDB();
    LoadMakerGrid();
    showState(EditState::Browse);
}

void frmNewMeka::showState(EditState state)
{
    const bool browsing = state == EditState::Browse;
    fra1->setEnabled(browsing && rsMeka.IsOpen());
    fra2->setEnabled(!browsing);
    cmdExit->setEnabled(browsing);
}

void frmNewMeka::cmdNew_Click()
{
    const std::optional<qint64> next = edit->NextNumber(QStringLiteral("No"));
    if (!next || !edit->BeginNew()) return;
    lblNo->setCaption(QString::number(*next));
}

void frmNewMeka::cmdEdit_Click() { edit->BeginEdit(); }

void frmNewMeka::cmdDel_Click() { edit->Delete(); }

void frmNewMeka::cmdOK_Click() { edit->Store(); }

// Every change not stored goes, and the table is read afresh with its first row current.
void frmNewMeka::cmdCancel_Click()
{
    edit->Cancel();
    rsMeka.Requery();
}

void frmNewMeka::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsMeka.CancelUpdate();
    rsMeka.Close();
    cnSetting.Close();
    ShowSettingHub();
}
