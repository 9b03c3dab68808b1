/*
 * Builds the settings hub: a four-by-four grid of fixed-size buttons with one empty cell, a tab
 * order, and one click handler per button. Each handler passes showEditor a callable that shows
 * one editor form modally, with or without the hourglass, and the hub is shown again once that
 * editor returns. Command2 also sets gFromSetting before its dialog opens. Unloading the hub, by
 * any route, shows the start dialog. Editors call ShowSettingHub on their own unload to bring the
 * hub back, but only while it is still loaded.
 */
#include "masterdata/frmSetting.h"

#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmKaisya.h"
#include "customers/dlgNewTouroku.h"
#include "customers/frmExp.h"
#include "customers/frmKokyakuSett.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"

#include <QGridLayout>
#include <QVBoxLayout>

frmSetting::frmSetting() : Form("frmSetting", Kind::Window)
{
    setCaption(QStringLiteral("設定"));
    Label1 = new vb::Label(QStringLiteral("設定したい項目のボタンをクリックしてください"), this);
    auto button = [this](const char* caption) { return new vb::CommandButton(QString::fromUtf8(caption), this); };
    Command1 = button("作業部品名設定");
    Command2 = button("ナンバープレート登録地設定");
    Command4 = button("会社情報設定");
    Command11 = button("メーカー名設定");
    Command5 = button("塗装部品名設定");
    Command3 = button("バンパー指数設定");
    cmdPaintSisu = button("塗装付加指数設定");
    Command7 = button("基礎加算指数設定");
    Command6 = button("非課税項目設定");
    Command10 = button("鈑金指数設定");
    Command9 = button("内板塗装指数設定");
    cmdKaniSet = button("簡易補修指数設定");
    cmdExp = button("顧客データ変換");
    cmdKokyakuSet = button("顧客データ編集");
    cmdExit = button("閉じる");

    // four columns of buttons 3285 x 870 twips, captions 12 point
    vb::CommandButton* const grid[4][4] = {
        {Command1, Command2, Command4, Command11},
        {Command5, Command3, cmdPaintSisu, Command7},
        {Command6, Command10, Command9, cmdKaniSet},
        {nullptr, cmdExp, cmdKokyakuSet, cmdExit},
    };
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            vb::CommandButton* b = grid[r][c];
            // The bottom-left cell is empty, so cmdExp starts the last row in the second column.
            if (!b) continue;
            QFont f = b->font();
            f.setPointSize(12);
            b->setFont(f);
            // 219 x 58 pixels is 3285 x 870 twips at 15 twips per pixel: 3285 / 15 = 219 and 870 /
            // 15 = 58.
            b->setFixedSize(219, 58);
            buttons->addWidget(b, r, c);
        }
    }
    auto* root = new QVBoxLayout(this);
    root->addWidget(Label1);
    root->addLayout(buttons);
    // With a fixed size constraint the window takes exactly the layout's size, so it cannot be
    // resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The order runs row by row up to Command9, then goes to cmdExit before cmdKaniSet,
    // cmdKokyakuSet and cmdExp.
    const std::vector<QWidget*> order = {Command1, Command2, Command4, Command11, Command5, Command3,
                                         cmdPaintSisu, Command7, Command6, Command10, Command9, cmdExit,
                                         cmdKaniSet, cmdKokyakuSet, cmdExp};
    // Chains neighbouring pairs: 15 widgets give 14 setTabOrder calls.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(cmdPaintSisu, &QPushButton::clicked, this, [this] { cmdPaintSisu_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(cmdKaniSet, &QPushButton::clicked, this, [this] { cmdKaniSet_Click(); });
    connect(cmdKokyakuSet, &QPushButton::clicked, this, [this] { cmdKokyakuSet_Click(); });
    connect(cmdExp, &QPushButton::clicked, this, [this] { cmdExp_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    VB_NAMES(Label1, Command1, Command2, Command4, Command11, Command5, Command3, cmdPaintSisu, Command7, Command6,
             Command10, Command9, cmdKaniSet, cmdExp, cmdKokyakuSet, cmdExit);
}

void frmSetting::showEditor(const std::function<void()>& show, bool hourglass)
{
    // The hourglass is set before show() runs and is reset only after it returns.
    if (hourglass) setMousePointer(vb::vbHourglass);
    show();
    if (hourglass) setMousePointer(vb::vbDefault);
    // The hub is active again after every editor, also after those that do not show it.
    if (!isUnloading()) Show();
}

namespace {

// The lambda captures nothing; the form F is looked up through vb::form only when showEditor calls
// it, so no editor is touched until its button is clicked.
template <class F>
std::function<void()> modal()
{
    return [] { vb::form<F>().Show(vb::vbModal); };
}

}  // namespace

void frmSetting::Command1_Click() { showEditor(modal<frmBuhin>(), true); }

void frmSetting::Command2_Click()
{
    // Set before the dialog is shown, so the flag is already true when dlgNewTouroku loads.
    gFromSetting = true;
    showEditor(modal<dlgNewTouroku>(), true);
}

void frmSetting::Command4_Click() { showEditor(modal<frmKaisya>(), true); }
void frmSetting::Command11_Click() { showEditor(modal<frmNewMeka>(), true); }
void frmSetting::Command5_Click() { showEditor(modal<frmPaintName>(), true); }
void frmSetting::Command3_Click() { showEditor(modal<frmBSetting>(), true); }
void frmSetting::cmdPaintSisu_Click() { showEditor(modal<frmFukaSetting>(), true); }
void frmSetting::Command7_Click() { showEditor(modal<frmKisoSetting>(), true); }
void frmSetting::Command6_Click() { showEditor(modal<frmHikazeiSetting>(), true); }
void frmSetting::Command10_Click() { showEditor(modal<dlgBankinSetting>(), true); }
void frmSetting::Command9_Click() { showEditor(modal<dlgNaibanSetting>(), true); }
// This editor and cmdExp's open without the hourglass.
void frmSetting::cmdKaniSet_Click() { showEditor(modal<frmKaniSet>(), false); }
void frmSetting::cmdKokyakuSet_Click() { showEditor(modal<frmKokyakuSett>(), true); }
void frmSetting::cmdExp_Click() { showEditor(modal<frmExp>(), false); }

void frmSetting::cmdExit_Click() { Unload(); }

// Every road out of the hub (閉じる, the close box, an unload by code) leads to the start dialog.
void frmSetting::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The start dialog is shown without vbModal, and cancel is never set, so the hub always
    // finishes unloading.
    vb::form<dlgHajime>().Show();
}

void ShowSettingHub()
{
    // Does nothing when no hub is loaded or the hub is unloading, so an editor that closes never
    // reloads a hub that is closing.
    if (auto* hub = vb::FormRegistry::instance().loaded<frmSetting>(); hub && !hub->isUnloading()) hub->Show();
}
