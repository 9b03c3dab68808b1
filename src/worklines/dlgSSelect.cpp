/*
 * Asks for the work class, simple repair or full painting. The option clicks set m_iKubun, and
 * Form_Load preselects the class of an estimate opened for editing. OK refuses any other value,
 * writes gSagyoKubun and opens dlgCar over frmMitumori. Cancel only unloads.
 */
#include "worklines/dlgSSelect.h"

#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "worklines/dlgCar.h"
#include "worklines/simplerepair.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

dlgSSelect::dlgSSelect() : Form("dlgSSelect", Kind::Dialog)
{
    setCaption(QStringLiteral("作業選択"));
    Label1 = new vb::Label(QStringLiteral("どちらの作業をしますか？"), this);
    Frame1 = new vb::Frame(QStringLiteral("作業"), this);
    optKH = new vb::OptionButton(QStringLiteral("　簡易補修見積書"), Frame1);
    optZP = new vb::OptionButton(QStringLiteral("　全塗装"), Frame1);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(optKH, 0, Qt::AlignLeft);
    options->addWidget(optZP, 0, Qt::AlignLeft);
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setMinimumWidth(300);
    setCancelButton(CancelButton);

    VB_NAMES(Label1, Frame1, optKH, optZP, OKButton, CancelButton);

    // m_iKubun starts at 0 for a new estimate, so OK refuses until one of these two clicks has set
    // it.
    connect(optKH, &vb::OptionButton::Click, this, [this] { m_iKubun = worklines::kSimpleRepair; });
    connect(optZP, &vb::OptionButton::Click, this, [this] { m_iKubun = worklines::kFullPainting; });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void dlgSSelect::Form_Load()
{
    // An opened estimate shows its own work class; a new one starts without a choice.
    if (!gEditMode) return;
    m_iKubun = gSagyoKubun;
    // A stored value that is neither class leaves both options unset, but m_iKubun keeps it, so OK
    // still refuses it.
    if (m_iKubun == worklines::kSimpleRepair) optKH->setValue(true);
    else if (m_iKubun == worklines::kFullPainting) optZP->setValue(true);
}

void dlgSSelect::OKButton_Click()
{
    if (m_iKubun != worklines::kSimpleRepair && m_iKubun != worklines::kFullPainting) {
        vb::MsgBox(QStringLiteral("選択項目が選択されていません。お確かめ下さい。"), vb::vbOKOnly, QStringLiteral("お確かめ下さい。"));
        return;
    }
    // Written before dlgCar is shown, because dlgCar::Form_Load copies it into its own filter.
    gSagyoKubun = m_iKubun;
    vb::form<dlgCar>().Show(vb::vbModeless, &vb::form<frmMitumori>());
    Unload();
}

// Cancel reopens nothing; the chain of dialogs just ends here.
void dlgSSelect::CancelButton_Click() { Unload(); }
