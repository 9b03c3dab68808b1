#include "core/dlgHajime.h"

#include "core/dlgFname.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "masterdata/frmSetting.h"
#include "platform/forms/msgbox.h"
#include "workbook/dlgOpenXls.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("はじめに！");
const QString kSetting = QStringLiteral("設定");
}  // namespace

dlgHajime::dlgHajime() : Form("dlgHajime", Kind::Dialog)
{
    setCaption(kCaption);
    Label1 = new vb::Label(QStringLiteral("作業の選択をしてください"), this);
    QFont f = Label1->font();
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    cmdSin = new vb::CommandButton(QStringLiteral("新規作成"), this);
    cmdHen = new vb::CommandButton(QStringLiteral("編集"), this);
    cmdXls = new vb::TwoLineButton(QStringLiteral(" 売上表を      　開く"), this);
    cmdSetting = new vb::CommandButton(kSetting, this);
    CancelButton = new vb::TwoLineButton(QStringLiteral("　ｷｬﾝｾﾙ 　　（終了）"), this);
    for (auto* b : {cmdSin, cmdHen, cmdXls, cmdSetting, CancelButton}) b->setMinimumSize(150, 48);

    auto* grid = new QGridLayout;
    grid->addWidget(cmdSin, 0, 0);
    grid->addWidget(cmdHen, 0, 1);
    grid->addWidget(cmdXls, 1, 0);
    grid->addWidget(cmdSetting, 1, 1);
    grid->addWidget(CancelButton, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    setCancelButton(CancelButton);

    connect(cmdSin, &QPushButton::clicked, this, [this] { cmdSin_Click(); });
    connect(cmdHen, &QPushButton::clicked, this, [this] { cmdHen_Click(); });
    connect(cmdXls, &QPushButton::clicked, this, [this] { cmdXls_Click(); });
    connect(cmdSetting, &QPushButton::clicked, this, [this] { cmdSetting_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    VB_NAMES(Label1, cmdSin, cmdHen, cmdXls, cmdSetting, CancelButton);
}

void dlgHajime::cmdSin_Click()
{
    // A line editor's rate question still open would be taken for the new road's own.
    if (vb::isLoaded<dlgRato>()) {
        vb::MsgBox(QStringLiteral("作業画面のレーバーレートを入力中です。") + vb::vbCrLf +
                       QStringLiteral("開いている「レーバーレート」を終えてから、もう一度やり直してください。"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("新規作成"));
        vb::form<dlgRato>().Show();
        return;
    }
    showWait();
    gDocState = DocStateNew;
    vb::form<frmMitumori>().Show();
    ShowRoadQuestion(vb::form<dlgFname>());
    hideWait();
    Unload();
}

void dlgHajime::cmdHen_Click()
{
    showWait();
    // Edit mode starts with the first successful load (the open dialog sets it): until a
    // workbook is loaded there is nothing to overwrite.
    gBumpaSet = true;
    gFukaSet = true;
    gHikazeiSet = true;
    gPaintEntered = true;
    vb::form<frmMitumori>().Show();
    ShowRoadQuestion(vb::form<dlgOpen>());
    hideWait();
    Unload();
}

// The sales workbook dialog opens beside the start dialog, which stays.
void dlgHajime::cmdXls_Click() { vb::form<dlgOpenXls>().Show(); }

// The settings hub takes the start dialog's place; closing the hub brings the start dialog back.
void dlgHajime::cmdSetting_Click()
{
    vb::form<frmSetting>().Show();
    Unload();
}

void dlgHajime::CancelButton_Click()
{
    gDocState = DocStateNone;
    gEditMode = false;
    vb::unloadForm<frmMitumori>();
    Unload();
}

void dlgHajime::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == vb::vbFormControlMenu) vb::UnloadAllForms();
}

void AbandonNewEstimate(vb::Form* owner)
{
    gDocState = DocStateNone;
    // A later road must not save under this road's name before it has a name of its own.
    gFileName.clear();
    if (vb::isLoaded<frmMitumori>()) vb::form<frmMitumori>().setCaption(vb::applicationTitle());
    vb::form<dlgHajime>().Show(vb::vbModeless, owner);
}

void ShowRoadQuestion(vb::Form& question)
{
    question.setWindowModality(Qt::ApplicationModal);
    // Whichever question ends the road, the main form is then ready at its first button.
    if (vb::isLoaded<frmMitumori>()) vb::form<frmMitumori>().focusTabStart();
    question.Show(vb::vbModeless, vb::isLoaded<frmMitumori>() ? &vb::form<frmMitumori>() : nullptr);
}

QString SettingsEditorRoad(const QString& hubButton)
{
    return QStringLiteral("終了して次に起動したときに、「") + kCaption + QStringLiteral("」の「") + kSetting + QStringLiteral("」から「") +
           hubButton + QStringLiteral("」を開いて");
}
