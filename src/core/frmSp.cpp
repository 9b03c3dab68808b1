/*
 * Builds and runs the splash window, a frameless dialog whose frame stacks five labels that
 * Form_Load fills from the version macros and the application title. Form_Load starts a
 * single-shot one-second timer. When it fires, Timer1_Timer shows dlgHajime and then unloads the
 * splash. A click on the frame or any key calls Unload directly, and Form_Unload stops the timer
 * so no later tick shows the start dialog.
 */
#include "core/frmSp.h"

#include "core/dlgHajime.h"
#include "platform/forms/msgbox.h"
#include "version.h"

#include <QFont>
#include <QKeyEvent>
#include <QVBoxLayout>

frmSp::frmSp() : Form("frmSp", Kind::Dialog)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Frame1 = new vb::Frame(QString(), this);
    lblCompanyProduct = new vb::Label(QString(), Frame1);
    lblProductName = new vb::Label(QString(), Frame1);
    lblVersion = new vb::Label(QString(), Frame1);
    lblCopyright = new vb::Label(QString(), Frame1);
    lblCompany = new vb::Label(QString(), Frame1);
    QFont big = lblProductName->font();
    big.setPointSize(28);
    big.setBold(true);
    lblProductName->setFont(big);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblCompanyProduct->setAlignment(Qt::AlignCenter);
    lblVersion->setAlignment(Qt::AlignRight);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(lblCompanyProduct);
    inner->addWidget(lblProductName);
    inner->addStretch();
    inner->addWidget(lblVersion);
    inner->addWidget(lblCopyright);
    inner->addWidget(lblCompany);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    setMinimumSize(460, 260);
    Timer1 = new vb::Timer(this);
    Timer1->setInterval(1000);
    // One tick is enough, because the handler unloads the splash after its first run.
    Timer1->setSingleShot(true);
    connect(Timer1, &vb::Timer::Fire, this, [this] { Timer1_Timer(); });
    connect(Frame1, &vb::Frame::Click, this, [this] { Unload(); });
    // Strong focus lets the splash itself receive key presses, so keyPressEvent can close it.
    setFocusPolicy(Qt::StrongFocus);
    VB_NAMES(Frame1, lblProductName, lblCompanyProduct, lblVersion, lblCopyright, lblCompany, Timer1);
}

void frmSp::Form_Load()
{
    lblVersion->setCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                               .arg(MIVOREX_VERSION_MAJOR)
                               .arg(MIVOREX_VERSION_MINOR)
                               .arg(MIVOREX_VERSION_PATCH));
    lblCompanyProduct->setCaption(QStringLiteral(MIVOREX_COMMENTS));
    lblProductName->setCaption(vb::applicationTitle());
    lblCopyright->setCaption(QStringLiteral("著作権：") + QStringLiteral(MIVOREX_LEGAL));
    lblCompany->setCaption(QStringLiteral("制作：") + QStringLiteral(MIVOREX_COMPANY));
    // In test mode the timer stays off, so the splash stays until something unloads it or calls
    // Timer1_Timer.
    if (!vb::FormRegistry::instance().testMode()) Timer1->setEnabled(true);
}

void frmSp::Form_Unload(bool& cancel)
{
    (void)cancel;
    Timer1->setEnabled(false);
}

void frmSp::Timer1_Timer()
{
    // Disabling the timer before showing dlgHajime and unloading keeps this handler from running a
    // second time.
    Timer1->setEnabled(false);
    vb::form<dlgHajime>().Show();
    Unload();
}

void frmSp::keyPressEvent(QKeyEvent* event)
{
    (void)event;
    Unload();
}
