#include "painting/dlgTInpei.h"

#include "core/document.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "platform/db/recordset.h"
#include "platform/vb/format.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

dlgTInpei::dlgTInpei() : Form("dlgTInpei", Kind::Dialog)
{
    setCaption(QStringLiteral("低隠蔽性塗料"));
    Label1 = new vb::Label(QStringLiteral("塗装部品は新品ですか？修理ですか？"), this);
    Frame1 = new vb::Frame(QString(), this);
    opt1 = new vb::OptionButton(QStringLiteral("新品"), Frame1);
    opt2 = new vb::OptionButton(QStringLiteral("修正"), Frame1);
    {
        auto* l = new QHBoxLayout(Frame1);
        l->addWidget(opt1);
        l->addWidget(opt2);
    }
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
    OKButton->setDefault(true);

    connect(opt1, &vb::OptionButton::Click, this, [this] { opt_Click(0); });
    connect(opt2, &vb::OptionButton::Click, this, [this] { opt_Click(1); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(Label1, Frame1, opt1, opt2, OKButton, CancelButton);
}

bool dlgTInpei::ask(vb::Form* owner)
{
    bool confirmed = false;
    auto& d = vb::form<dlgTInpei>();
    d.m_confirmed = &confirmed;
    d.Show(vb::vbModal, owner);
    return confirmed;
}

void dlgTInpei::Form_Load()
{
    cnPart.Open(QStringLiteral("temp\\PartDB.mdb"));
    OKButton->setFocus(Qt::OtherFocusReason);
}

bool dlgTInpei::GetTeiInpei(const QString& bui, const QString& syu, std::optional<QString>& index)
{
    db::Recordset rs;
    if (!m_reads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rs, QStringLiteral("TeiInpeiDB"))) return false;
    index = painting::firstRowText(rs, {{QStringLiteral("Bui"), bui}, {QStringLiteral("Syu"), syu}}, 3);
    return true;
}

void dlgTInpei::opt_Click(int index)
{
    const QString syu = index == 0 ? opt1->text() : opt2->text();
    if (!vb::isLoaded<frmPaint>()) return;
    auto& paint = vb::form<frmPaint>();
    // A roof choice and condition without a row, or one that could not be read, leaves no index:
    // the one there may be another condition's.
    std::optional<QString> v;
    if (!GetTeiInpei(gRoofKind, syu, v) || !v) paint.txtSisu->setText(QString());
    else paint.txtSisu->setText(vb::Format(*v, QStringLiteral("0.00")).value_or(*v));
    paint.cboBuhin->setText(syu);
}

void dlgTInpei::OKButton_Click()
{
    if (vb::isLoaded<frmPaint>()) {
        auto& paint = vb::form<frmPaint>();
        // The surcharge index follows the roof choice only while the surcharge is on. One that
        // cannot be read is no price to hand on: OK waits until it can be (the reason is said;
        // キャンセル still leaves the surcharge as it was).
        if (!paint.txtTInpei->Text().isEmpty()) {
            std::optional<QString> v;
            if (!GetTeiInpei(gRoofKind, QStringLiteral("加算指数"), v)) return;
            // Shown as the box shows an index: the same index is no change, and keeps its amount.
            if (v) paint.txtTInpei->setText(vb::Format(*v, QStringLiteral("0.00")).value_or(*v));
        }
    }
    if (m_confirmed) *m_confirmed = true;
    Unload();
}

void dlgTInpei::CancelButton_Click() { Unload(); }

void dlgTInpei::Form_Unload(bool& cancel)
{
    (void)cancel;
    m_confirmed = nullptr;
    cnPart.Close();
}
