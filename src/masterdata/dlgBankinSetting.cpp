/*
 * Builds the sheet-metal index dialog: a grid of the BankinSisu table beside a frame holding the
 * A, B and C index boxes and their 編集, OK and ｷｬﾝｾﾙ buttons, with the notes below. All of it is
 * then handed to IndexEditor as one section, and the closing button is set as its exit button.
 */
#include "masterdata/dlgBankinSetting.h"

#include "masterdata/formparts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace masterdata;

dlgBankinSetting::dlgBankinSetting() : IndexEditor("dlgBankinSetting", Kind::Dialog)
{
    setCaption(QStringLiteral("鈑金指数設定"));
    DG1 = new db::DataGrid(this);
    fraBankin = new vb::Frame(QStringLiteral("鈑金指数"), this);
    txtA = indexBox(fraBankin);
    txtB = indexBox(fraBankin);
    txtC = indexBox(fraBankin);
    makeSectionButtons(fraBankin, cmdEdit, cmdEOK, cmdECancel);
    cmdOK = new vb::CommandButton(QStringLiteral("閉じる"), this);
    // The 500-pixel width fixes the note's height once, as noteLabel computes it.
    lblArea = noteLabel(QStringLiteral("' Area ' は損傷箇所の面積' d㎡ 'のことです。 "), this, 500);
    lblHelp = noteLabel(indexEditHelp(false), this, 500);

    auto* boxes = new QVBoxLayout(fraBankin);
    boxes->addLayout(captioned(QStringLiteral("ﾗﾝｸ　A"), txtA, fraBankin));
    boxes->addLayout(captioned(QStringLiteral("ﾗﾝｸ　B"), txtB, fraBankin));
    boxes->addLayout(captioned(QStringLiteral("ﾗﾝｸ　C"), txtC, fraBankin));
    boxes->addSpacing(8);
    for (auto* b : {cmdEdit, cmdEOK, cmdECancel}) boxes->addWidget(b);
    boxes->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(fraBankin);
    side->addStretch();
    side->addWidget(cmdOK);
    auto* top = new QHBoxLayout;
    DG1->setMinimumSize(330, 420);
    top->addWidget(DG1, 1);
    top->addLayout(side);
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);  // never smaller than what the form holds
    root->addLayout(top, 1);
    root->addWidget(lblArea);
    root->addWidget(lblHelp);

    SectionStyle style;
    style.firstRowAfterCancel = true;
    // Area keys the rows; each box is bound to the field of its own letter, A, B or C.
    style.keyFields = {QStringLiteral("Area")};
    style.columnTwips = {600, 600, 600, 600, 600};
    // The frame, grid, bound boxes and buttons all go to one section, so editing applies to the
    // current grid row.
    rsBankin = addSection(QStringLiteral("BankinSisu"), fraBankin, DG1,
                          {{txtA, QStringLiteral("A")}, {txtB, QStringLiteral("B")}, {txtC, QStringLiteral("C")}},
                          cmdEdit, cmdEOK, cmdECancel, style);
    setExitButton(cmdOK);

    VB_NAMES(DG1, fraBankin, txtA, txtB, txtC, cmdEdit, cmdEOK, cmdECancel, cmdOK, lblArea, lblHelp);
}
