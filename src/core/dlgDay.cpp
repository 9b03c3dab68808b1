#include "core/dlgDay.h"

#include "core/denpyo.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
const QString kEraPattern = QStringLiteral("ggge年m月d日");
const QString kDayPattern = QStringLiteral("yymmdd");

QString numberCaption(const QString& no) { return QStringLiteral("新規伝票番号は ") + no + QStringLiteral(" です。"); }
}  // namespace

dlgDay::dlgDay() : Form("dlgDay", Kind::Dialog)
{
    setCaption(QStringLiteral("日付設定"));
    Label1 = new vb::Label(QStringLiteral("伝票の日付はどうしますか？"), this);
    Label2 = new vb::Label(QStringLiteral("今日は"), this);
    lblKyou = new vb::Label(QString(), this);
    Label3 = new vb::Label(QStringLiteral("です。"), this);
    lblDNo = new vb::Label(QString(), this);
    Ck1 = new vb::CheckBox(QStringLiteral("日付の編集"), this);
    txtHiduke = new vb::TextBox(this);
    txtHiduke->setPlaceholderText(QStringLiteral("1999/01/01"));
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdOk2 = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

    QFont big = lblKyou->font();
    big.setPointSize(big.pointSize() + 3);
    lblKyou->setFont(big);
    lblKyou->setMinimumWidth(180);

    auto* today = new QHBoxLayout;
    today->addWidget(Label2);
    today->addWidget(lblKyou);
    today->addWidget(Label3);
    today->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(cmdOk2);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(today);
    layout->addWidget(lblDNo);
    layout->addWidget(Ck1);
    layout->addWidget(txtHiduke);
    layout->addLayout(buttons);
    setMinimumWidth(380);
    setCancelButton(CancelButton);

    // Enter answers the dialog from the check box and from the date box, as OK does.
    Ck1->installEventFilter(this);
    txtHiduke->onKeyPress = [this](int& key) {
        if (key != 13) return;
        key = 0;
        if (readTypedDate()) pressOk();
    };
    connect(Ck1, &vb::CheckBox::Click, this, [this] { Ck1_Click(); });
    connect(txtHiduke, &vb::TextBox::GotFocus, this, [this] { txtHiduke_GotFocus(); });
    connect(txtHiduke, &vb::TextBox::LostFocus, this, [this] { txtHiduke_LostFocus(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(cmdOk2, &QPushButton::clicked, this, [this] { cmdOk2_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    VB_NAMES(Label1, Label2, lblKyou, Label3, lblDNo, Ck1, txtHiduke, OKButton, cmdOk2, CancelButton);
}

void dlgDay::showAs(DayMode mode, vb::Form* owner, vb::TextBox* target)
{
    const bool wasLoaded = vb::isLoaded<dlgDay>();
    dlgDay& d = vb::form<dlgDay>();
    if (wasLoaded && d.m_mode != mode) {
        // One date question at a time: the open dialog answers only its own road, so the second
        // request is refused rather than answered by a dialog that would write elsewhere.
        if (mode == DayMode::Redate) gDayChange = false;
        const QString busy = d.m_mode == DayMode::NewRoad  ? QStringLiteral("新しい見積の伝票日付を設定しています。")
                             : d.m_mode == DayMode::Redate ? QStringLiteral("伝票日付を変更しています。")
                                                           : QStringLiteral("車両の入力日を設定しています。");
        vb::MsgBox(busy + vb::vbCrLf + QStringLiteral("開いている「日付設定」を終えてから、もう一度やり直してください。"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("日付設定"));
        d.Show(vb::vbModeless);
        return;
    }
    if (!wasLoaded) d.setMode(mode, target);
    if (mode == DayMode::NewRoad) ShowRoadQuestion(d);
    else d.Show(vb::vbModal, owner);
}

void dlgDay::setMode(DayMode mode, vb::TextBox* target)
{
    m_mode = mode;
    m_target = target;
    const bool entry = mode == DayMode::EntryDate;
    OKButton->setVisible(!entry);
    cmdOk2->setVisible(entry);
}

void dlgDay::Form_Load()
{
    txtHiduke->hide();
    setMode(gDayChange ? DayMode::Redate : DayMode::NewRoad, nullptr);

    LoadDenpyoSettings();
    if (const auto seq = vb::CInt(gDenpyoSerial)) m_Seq = *seq;
    const QDate today = vb::today();
    m_EraDate = vb::Format(today, kEraPattern);
    const QString todayDay = vb::Format(today, kDayPattern);
    m_SerialDay = todayDay;

    // Days compare as six-digit numbers; a stored day that is no number continues the serial.
    const auto storedDay = vb::parseNumber(gDenpyoDay);
    const double todayNumber = todayDay.toDouble();
    if (!storedDay || *storedDay == todayNumber) {
        if (m_Seq < 32767) ++m_Seq;
        m_No = todayDay + vb::Format(static_cast<double>(m_Seq), QStringLiteral("000"));
    } else if (*storedDay < todayNumber) {
        m_Seq = 1;
        m_No = todayDay + QStringLiteral("001");
    } else {
        // The computer's clock lies before the day of the last serial: the numbers of today
        // may be taken already. None is offered; a date entered by hand gets one from its own
        // range, and the serial goes on counting on the stored day, so no two slips share one.
        if (m_Seq < 32767) ++m_Seq;
        m_SerialDay = gDenpyoDay;
        vb::MsgBox(QStringLiteral("日付が違います。正しい日付を入力してください。"), vb::vbOKOnly | vb::vbCritical,
                   QStringLiteral("警告"));
        return;
    }
    lblDNo->setCaption(numberCaption(m_No));
    lblKyou->setCaption(m_EraDate);
}

void dlgDay::Ck1_Click()
{
    if (Ck1->Value() == 1) {
        lblKyou->setCaption(QString());
        txtHiduke->show();
        txtHiduke->SetFocus();
    } else {
        txtHiduke->setText(QString());
        txtHiduke->hide();
        lblKyou->setCaption(m_EraDate);
    }
}

void dlgDay::txtHiduke_GotFocus() { SelectAllText(txtHiduke); }

bool dlgDay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Ck1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            pressOk();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void dlgDay::pressOk()
{
    vb::CommandButton* ok = m_mode == DayMode::EntryDate ? cmdOk2 : OKButton;
    if (ok->isVisible() && ok->isEnabled()) ok->click();
}

void dlgDay::txtHiduke_LostFocus() { readTypedDate(); }

bool dlgDay::readTypedDate()
{
    if (Ck1->Value() != 1) return true;
    const QString typed = txtHiduke->Text().trimmed();
    if (typed.isEmpty()) return true;  // nothing typed yet: the last date stays

    // Six or eight digits read as yymmdd or yyyymmdd; any other bare number, text that is no
    // date and days before 明治6年 are refused.
    const auto date = vb::parseDate(typed, vb::today());
    if (!date) {
        vb::MsgBox(QStringLiteral("1999/01/01 のように") + vb::vbCrLf + QStringLiteral("入力してください。"),
                   vb::vbOKOnly);
        txtHiduke->setText(QString());
        return false;
    }
    m_EraDate = vb::Format(*date, kEraPattern);
    lblKyou->setCaption(m_EraDate);
    // An edited date takes a serial from its own range, apart from the serials of today.
    m_No = vb::Format(*date, kDayPattern) + QString::number(static_cast<int>(m_Seq) + 501);
    lblDNo->setCaption(numberCaption(m_No));
    return true;
}

void dlgDay::OKButton_Click()
{
    if (m_mode == DayMode::EntryDate) {
        cmdOk2_Click();
        return;
    }
    if (m_No.isEmpty()) {
        // The stored day lies after today: a number on today's date could be one another
        // document already carries. The slip's date is entered by hand, which gives its number.
        vb::MsgBox(QStringLiteral("伝票番号がありません。") + vb::vbCrLf +
                       QStringLiteral("「日付の編集」で伝票の日付を入力してください。"),
                   vb::vbOKOnly | vb::vbExclamation, QStringLiteral("警告"));
        return;
    }
    // The number is given only once its serial is stored: a number the store does not know
    // would be handed out again to the next document. The store has said why; the dialog stays
    // (its ｷｬﾝｾﾙ goes back as ever).
    const QString serial = vb::Format(static_cast<double>(m_Seq), QStringLiteral("000"));
    if (!StoreDenpyoSerial(serial, m_SerialDay, vb::clickAgainStep(OKButton))) return;
    gDenpyoSerial = serial;
    gDenpyoDay = m_SerialDay;
    gDenpyoDate = m_EraDate;
    gDenpyoNo = m_No;
    auto& main = vb::form<frmMitumori>();
    main.lblDay->setCaption(m_EraDate);
    main.lblBango->setCaption(m_No);
    if (m_mode == DayMode::NewRoad) dlgRato::showAs(RatoMode::NewRoad);
    Unload();
}

void dlgDay::cmdOk2_Click()
{
    if (m_target) {
        m_target->setText(QString());
        m_target->setText(m_EraDate);
    }
    Unload();
}

void dlgDay::CancelButton_Click()
{
    if (m_mode == DayMode::NewRoad) abandonNewRoad();
    Unload();
}

void dlgDay::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    if (unloadMode == vb::vbFormControlMenu && m_mode == DayMode::NewRoad) abandonNewRoad();
}

void dlgDay::Form_Unload(bool& cancel)
{
    (void)cancel;
    gDayChange = false;
    if (m_mode == DayMode::EntryDate) gDayForKokyaku = false;
}

void dlgDay::abandonNewRoad() { AbandonNewEstimate(); }
