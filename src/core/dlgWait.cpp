#include "core/dlgWait.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QVBoxLayout>

dlgWait::dlgWait() : Form("dlgWait", Kind::Dialog)
{
    setCaption(vb::applicationTitle());
    Frame1 = new vb::Frame(QString(), this);
    Label1 = new vb::Label(QStringLiteral("しばらくお待ちください。"), Frame1);
    Label1->setAlignment(Qt::AlignCenter);
    lblStatus = new vb::Label(QString(), Frame1);
    lblStatus->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label1);
    inner->addWidget(lblStatus);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    setMinimumSize(300, 110);
    VB_NAMES(Frame1, Label1, lblStatus);
}

void dlgWait::Form_Load()
{
    lblStatus->setCaption(QString());
    vb::setScreenPointer(vb::vbHourglass);
}

void dlgWait::Form_Unload(bool& cancel)
{
    (void)cancel;
    vb::setScreenPointer(vb::vbDefault);
}

void showWait(vb::Form* over)
{
    auto& reg = vb::FormRegistry::instance();
    if (!over) over = reg.activeForm();
    dlgWait& wait = vb::form<dlgWait>();
    // Owned by the form that waits, the window manager keeps it in front of that form; without
    // an owner it may leave it behind.
    if (over == &wait || (over && !over->isVisible())) over = nullptr;
    wait.Show(vb::vbModeless, over);
    if (!reg.testMode()) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void hideWait() { vb::unloadForm<dlgWait>(); }

void setWaitStatus(const QString& text)
{
    if (!vb::isLoaded<dlgWait>()) return;
    dlgWait& d = vb::form<dlgWait>();
    d.lblStatus->setCaption(text);
    // A long printer name or a longer wait widens it. It does not shrink again while shown, and
    // its minimum tells the window manager too, which may still apply a size asked for before.
    d.Frame1->updateGeometry();
    d.setMinimumSize(d.minimumSize().expandedTo(d.sizeHint()));
    d.adjustSize();
}
