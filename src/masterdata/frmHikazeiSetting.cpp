#include "masterdata/frmHikazeiSetting.h"

#include "core/textlimits.h"
#include "masterdata/formparts.h"
#include "masterdata/frmSetting.h"
#include "platform/db/binding.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace masterdata;

namespace {
const QString kTable = QStringLiteral("HikazeiDB");
constexpr qint64 kLastItemNo = 99;
}  // namespace

frmHikazeiSetting::frmHikazeiSetting() : Form("frmHikazeiSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("非課税設定"));
    DGH = new db::DataGrid(this);
    lblNo = new vb::Label(QString(), this);
    styleValueLabel(lblNo);
    txtH = new vb::TextBox(this);
    limitTypedLength(txtH, 15);
    txtHzSum = new vb::TextBox(this);
    txtHzSum->setAlignment(Qt::AlignRight);
    preferLatinInput(txtHzSum);
    fra1 = new vb::Frame(QString(), this);
    cmdNew = new vb::CommandButton(QStringLiteral("新規作成"), fra1);
    cmdEdit = new vb::CommandButton(QStringLiteral("編集"), fra1);
    cmdDel = new vb::CommandButton(QStringLiteral("削除"), fra1);
    fra2 = new vb::Frame(QString(), this);
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), fra2);
    cmdCancel = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), fra2);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    Label1 = noteLabel(QStringLiteral("　　非課税項目の編集方法は、表で編集したい行を選択します。次に新規作成、編集、削除ボタンを作業内容によりクリックします。"
                                      "後は、新規作成は新規のデータを、編集の場合は、各項目を編集し、削除の場合は削除をします。"
                                      "なお、デー多数は99まで登録できます。"),
                       this, 320);

    auto* b1 = new QHBoxLayout(fra1);
    for (auto* b : {cmdNew, cmdEdit, cmdDel}) b1->addWidget(b);
    auto* b2 = new QHBoxLayout(fra2);
    for (auto* b : {cmdOK, cmdCancel}) b2->addWidget(b);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("No"), this), 0, 0);
    fields->addWidget(lblNo, 0, 1, Qt::AlignLeft);
    fields->addWidget(new QLabel(QStringLiteral("非課税項目"), this), 1, 0);
    fields->addWidget(txtH, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("金額"), this), 2, 0);
    fields->addWidget(txtHzSum, 2, 1, Qt::AlignLeft);
    txtH->setMinimumWidth(220);
    txtHzSum->setFixedWidth(110);
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(fra1);
    side->addWidget(fra2);
    side->addStretch();
    side->addWidget(Label1);
    side->addWidget(cmdExit, 0, Qt::AlignRight);
    Label1->setMaximumWidth(340);
    auto* root = new QHBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    DGH->setMinimumSize(260, 360);
    root->addWidget(DGH, 1);
    root->addLayout(side);

    edit = new BrowseEdit(*this, rsHikazei, DGH,
                          {{txtH, QStringLiteral("koumoku")}, {txtHzSum, QStringLiteral("kingaku"), ValueKind::Amount}},
                          standardDeleteQuestion());
    db::bind(lblNo, &rsHikazei, QStringLiteral("No"));
    connect(edit, &BrowseEdit::stateChanged, this, &frmHikazeiSetting::showState);
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    showState(EditState::Browse);
    VB_NAMES(DGH, lblNo, txtH, txtHzSum, fra1, cmdNew, cmdEdit, cmdDel, fra2, cmdOK, cmdCancel, cmdExit, Label1);
}

void frmHikazeiSetting::OpenHikazeiDB() { cnHikazei.Open(QStringLiteral("Data\\Hikazei.mdb")); }

void frmHikazeiSetting::LoadHikazeiGrid()
{
    if (!rsHikazei.Open(kTable, cnHikazei)) db::ReportUnreadableTable(cnHikazei, kTable, Caption());
    DGH->setDataSource(&rsHikazei);
    DGH->setColumnTwips(0, 400);
    DGH->setColumnTwips(1, 2000);
}

void frmHikazeiSetting::Form_Load()
{
    OpenHikazeiDB();
    LoadHikazeiGrid();
    showState(EditState::Browse);
}

void frmHikazeiSetting::showState(EditState state)
{
    const bool browsing = state == EditState::Browse;
    fra1->setEnabled(browsing && rsHikazei.IsOpen());
    fra2->setEnabled(!browsing);
    cmdExit->setEnabled(browsing);
}

// Items are numbered after the last row up to 99; the limit looks at the last row's number.
void frmHikazeiSetting::cmdNew_Click()
{
    const std::optional<qint64> next =
        edit->NextNumber(QStringLiteral("No"), kLastItemNo,
                         QStringLiteral("非課税項目は No 99 まで登録できます。") + vb::vbCrLf +
                             QStringLiteral("最後の項目の No が 99 のため、新規作成できません。"));
    if (!next || !edit->BeginNew()) return;
    lblNo->setCaption(QString::number(*next));
}

void frmHikazeiSetting::cmdEdit_Click() { edit->BeginEdit(); }

void frmHikazeiSetting::cmdDel_Click() { edit->Delete(); }

void frmHikazeiSetting::cmdOK_Click() { edit->Store(); }

void frmHikazeiSetting::cmdCancel_Click()
{
    edit->Cancel();
    rsHikazei.Requery();
}

void frmHikazeiSetting::Form_Unload(bool& cancel)
{
    (void)cancel;
    rsHikazei.CancelUpdate();
    rsHikazei.Close();
    cnHikazei.Close();
    ShowSettingHub();
}
