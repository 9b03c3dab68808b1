/*
 * Asks for the labour rate and the rounding rule (place and mode) and writes them to gRato,
 * gPaintRato, gRoundPos and gRoundMode. showAs and stepBackTo pick the mode; setMode fills the
 * fields from the document or from defaults; the mode then decides how the dialog is shown and
 * where cancel leads. OK checks the rate, may open the maker choice, and unloads. Cancel and the
 * close box both go through returnFromCancel. Form_Unload clears the called-from flags on every
 * close.
 */
#include "core/dlgRato.h"

#include "core/dlgCarType.h"
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

dlgRato::dlgRato() : Form("dlgRato", Kind::Dialog)
{
    setCaption(QStringLiteral("レーバーレート"));
    Label1 = new vb::Label(QStringLiteral("レーバーレートを入力してください。"), this);
    txtRato = new vb::TextBox(this);
    txtRato->setAlignment(Qt::AlignRight);
    txtRato->setMaxLength(8);
    txtRato->setInputMethodHints(Qt::ImhPreferNumbers);
    Frame1 = new vb::Frame(QStringLiteral("位"), this);
    Frame2 = new vb::Frame(QString(), this);
    const char* places[] = {"なし", "１の位", "１０の位"};
    const char* modes[] = {"四捨五入", "切上げ", "切捨て"};
    auto* l1 = new QVBoxLayout(Frame1);
    auto* l2 = new QVBoxLayout(Frame2);
    for (int i = 0; i < 3; ++i) {
        opt1[i] = new vb::OptionButton(QString::fromUtf8(places[i]), Frame1);
        opt2[i] = new vb::OptionButton(QString::fromUtf8(modes[i]), Frame2);
        l1->addWidget(opt1[i]);
        l2->addWidget(opt2[i]);
        // Only the place group has a click handler: its なし choice decides whether the mode group
        // can be used.
        connect(opt1[i], &vb::OptionButton::Click, this, [this, i] { opt1_Click(i); });
    }
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

    auto* rate = new QHBoxLayout;
    rate->addWidget(txtRato);
    rate->addWidget(new QLabel(QStringLiteral("円"), this));
    auto* rule = new QHBoxLayout;
    rule->addWidget(Frame1);
    rule->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(rate);
    layout->addLayout(rule);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    setCancelButton(CancelButton);

    connect(txtRato, &vb::TextBox::Change, this, [this] { txtRato_Change(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(Label1, txtRato, Frame1, Frame2, OKButton, CancelButton);
    VB_ARRAY_NAMES(opt1);
    VB_ARRAY_NAMES(opt2);
    // The tab order: the rate, the place group, the mode group, OK, Cancel.
    const std::vector<QWidget*> order = {txtRato, opt1[0], opt1[1], opt1[2], opt2[0],
                                         opt2[1], opt2[2], OKButton, CancelButton};
    // Chains each widget to the next, so Tab follows the list in order.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void dlgRato::showAs(RatoMode mode, vb::Form* caller)
{
    // Read before form<dlgRato>() is called, so the check sees whether the dialog was open before
    // this request.
    const bool wasLoaded = vb::isLoaded<dlgRato>();
    dlgRato& d = vb::form<dlgRato>();
    // An open dialog keeps its mode and its caller: a request in another mode only brings it
    // forward, modeless.
    if (wasLoaded && d.m_mode != mode) {
        // One rate question at a time: the open dialog keeps its own road.
        d.Show(vb::vbModeless);
        return;
    }
    // Only a dialog that was not open takes the new mode; one already open in the same mode keeps
    // what it shows.
    if (!wasLoaded) d.setMode(mode, caller);
    if (mode == RatoMode::NeedRate) d.Show(vb::vbModal, caller);
    else if (mode == RatoMode::ChangeRate) d.Show(vb::vbModeless, caller);
    else ShowRoadQuestion(d);
}

void dlgRato::stepBackTo()
{
    const bool wasLoaded = vb::isLoaded<dlgRato>();
    dlgRato& d = vb::form<dlgRato>();
    if (!wasLoaded) {
        d.setMode(RatoMode::NewRoad, nullptr);
        // gRato 0 means no rate was given, so the empty defaults from setMode stay; otherwise the
        // rate and rule come from the document.
        if (gRato != 0) d.fillFromDocument();
    }
    showAs(RatoMode::NewRoad);
}

void dlgRato::setMode(RatoMode mode, vb::Form* caller)
{
    m_mode = mode;
    m_caller = caller;
    // NewRoad and NeedRate start from the defaults: no rate, place なし, mode 四捨五入.
    if (mode == RatoMode::ChangeRate) fillFromDocument();
    else fillDefaults();
}

void dlgRato::Form_Load()
{
    const bool fromEditor = gRatoFromSakusei || gRatoFromPaint;
    // The line editors set one of these flags before showing the dialog; without either flag it
    // opens on the new road with no caller.
    setMode(fromEditor ? RatoMode::ChangeRate : RatoMode::NewRoad, nullptr);
}

void dlgRato::fillFromDocument()
{
    // Start from no choice, as a fresh dialog does: a place or mode the options cannot show
    // leaves its group unchecked, and OK then keeps the document's rule.
    for (const auto* group : {&opt1, &opt2})
        for (vb::OptionButton* o : *group) o->setValue(false);
    // Enables the mode group again, since a previous なし choice may have disabled it.
    for (auto* o : opt2) o->setEnabled(true);
    // No rate yet (0) shows as none, as the editors' rate boxes show it, never as a rate of 0.
    txtRato->setText(gPaintRato != 0 ? QString::number(gPaintRato) : QString());
    if (gRoundPos >= 0 && gRoundPos <= 2) opt1[gRoundPos]->setValue(true);
    // gRoundMode is 1-based: 3 (down) checks opt2[2], 切捨て.
    if (gRoundMode >= 1 && gRoundMode <= 3) opt2[gRoundMode - 1]->setValue(true);
}

void dlgRato::fillDefaults()
{
    txtRato->setText(QString());
    opt1[0]->setValue(true);
    opt2[0]->setValue(true);
}

void dlgRato::opt1_Click(int index)
{
    (void)index;
    // index is not used; the state of なし alone decides, so every click in the group gives the same
    // result.
    const bool none = opt1[0]->Value();
    for (auto* o : opt2) o->setEnabled(!none);
}

void dlgRato::txtRato_Change() { KeepNumeric(txtRato); }

void dlgRato::ReadRoundOptions()
{
    // -1 means no choice yet; the loops stop at the first checked option.
    int pos = -1;
    int mode = -1;
    for (int i = 0; i < 3 && pos < 0; ++i)
        if (opt1[i]->Value()) pos = i;
    for (int i = 0; i < 3 && mode < 0; ++i)
        if (opt2[i]->Value()) mode = i + 1;
    // A group with nothing checked (a document value out of range) leaves both globals as they
    // were.
    if (pos < 0 || mode < 0) return;
    gRoundPos = static_cast<int16_t>(pos);
    gRoundMode = static_cast<int16_t>(mode);
}

bool dlgRato::onNewRoad() const
{
    // A modal showing always has a caller waiting for it, whatever it was told.
    return m_mode == RatoMode::NewRoad && !isShownModal();
}

void dlgRato::showMakerChoiceIfNone(bool wait)
{
    // Either a car table or a maker database already chosen counts as a choice made.
    if (!gCarTable.isEmpty() || !gMakerDB.isEmpty()) return;
    // The road's own maker step applies only when the new road goes on with a rate; otherwise it
    // opens as a helper.
    if (onNewRoad() && !wait) dlgCarType::showAs(CarTypeMode::NewRoad);
    else dlgCarType::showAs(CarTypeMode::Helper);
}

void dlgRato::OKButton_Click()
{
    if (!txtRato->Text().isEmpty()) {
        // A rate is whole yen: "7777.5" would be shown as typed and priced at 7778.
        if (const QString why = notWholeReason(txtRato->Text(), QStringLiteral("レート"), true); !why.isEmpty()) {
            vb::MsgBox(why, vb::vbOKOnly | vb::vbExclamation, QStringLiteral("レート"));
            SelectAllText(txtRato);
            return;
        }
        // The empty result covers text CInt cannot turn into a number; the message gives the range
        // of the int16_t rate.
        const auto rate = vb::CInt(txtRato->Text());
        // A negative rate would price every line below nothing.
        if (!rate || *rate < 0) {
            vb::MsgBox(QStringLiteral("レートには 0 から 32767 までの数字を入力してください。"), vb::vbOKOnly | vb::vbExclamation,
                       QStringLiteral("レート"));
            SelectAllText(txtRato);
            return;
        }
        // The work and painting rates are set to the same value.
        gRato = *rate;
        gPaintRato = *rate;
        // The rounding rule is saved only with a rate; OK without a rate keeps the document's
        // rule.
        ReadRoundOptions();
        showMakerChoiceIfNone(false);
        Unload();
        return;
    }
    if (vb::MsgBox(QStringLiteral("レートが入力されておりません。入力しますか？"), vb::vbYesNo | vb::vbQuestion,
                   QStringLiteral("レート")) == vb::vbYes) {
        // Yes leaves the dialog open so the rate can be typed.
        txtRato->SetFocus();
        return;
    }
    // No goes on without a rate, leaving gRato and the rounding rule as they were.
    showMakerChoiceIfNone(true);
    Unload();
}

void dlgRato::returnFromCancel(bool closeBox)
{
    if (onNewRoad()) {
        // Closing by the close box with no new estimate under way abandons nothing.
        if (closeBox && gDocState <= DocStateNone) return;
        AbandonNewEstimate(vb::isLoaded<frmMitumori>() ? &vb::form<frmMitumori>() : nullptr);
        return;
    }
    // A modeless helper shows its editor again; a modal one simply returns to it.
    if (m_mode == RatoMode::ChangeRate && !isShownModal() && m_caller) m_caller->Show();
}

void dlgRato::CancelButton_Click()
{
    returnFromCancel(false);
    Unload();
}

void dlgRato::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    // Only a close from the window's control menu runs the cancel road here.
    if (unloadMode == vb::vbFormControlMenu) returnFromCancel(true);
}

void dlgRato::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Cleared so that a later load with no flags set starts on the new road (see Form_Load).
    gRatoFromSakusei = false;
    gRatoFromPaint = false;
}
