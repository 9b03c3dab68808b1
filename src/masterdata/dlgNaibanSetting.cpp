/*
 * Builds the inner-panel index dialog: the NaibanPaintDB table in a wide grid, the help under it,
 * and the section buttons in a frame below. Its section is registered with no frame and no bound
 * boxes and with gridTyping set, so the rows are changed in the grid itself.
 */
#include "masterdata/dlgNaibanSetting.h"

#include "masterdata/formparts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace masterdata;

dlgNaibanSetting::dlgNaibanSetting() : IndexEditor("dlgNaibanSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("内板指数設定"));
    DG1 = new db::DataGrid(this);
    // The frame has no caption; it only groups the three section buttons.
    fraButtons = new vb::Frame(QString(), this);
    makeSectionButtons(fraButtons, cmdEdit, cmdOK, cmdCancel);
    cmdExit = new vb::CommandButton(QStringLiteral("閉じる"), this);
    lblHelp = noteLabel(QStringLiteral("　表で編集したい行を選択し、編集ボタンをクリックします。変更したい指数、項目を選択し、各項目、指数を入力します。"
                                       "OKボタンをクリックします。以上で指数の編集が終了します。"),
                        this, 880);

    auto* buttons = new QHBoxLayout(fraButtons);
    for (auto* b : {cmdEdit, cmdOK, cmdCancel}) buttons->addWidget(b);
    auto* foot = new QHBoxLayout;
    foot->addWidget(fraButtons);
    foot->addStretch();
    foot->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    DG1->setMinimumSize(900, 260);
    root->addWidget(DG1, 1);
    root->addWidget(lblHelp);
    root->addLayout(foot);

    SectionStyle style;
    style.gridTyping = true;
    style.columnTwips = {300, 3000, 3500, 500, 500, 3000};
    // The empty box list passes nullptr for the frame: the grid and the three buttons are all the
    // section has.
    rsNaiban = addSection(QStringLiteral("NaibanPaintDB"), nullptr, DG1, {}, cmdEdit, cmdOK, cmdCancel, style);
    setExitButton(cmdExit);

    VB_NAMES(DG1, fraButtons, cmdEdit, cmdOK, cmdCancel, cmdExit, lblHelp);
}
