#include "painting/frmBumpa.h"

#include "core/document.h"
#include "core/enteredflags.h"
#include "painting/frmPaint.h"
#include "painting/paintpricing.h"
#include "painting/paintwidgets.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>

namespace {

// Index texts added in single precision, each partial sum rounded to single; nullopt when one
// of them is no number.
std::optional<float> singleSum(std::initializer_list<QString> texts)
{
    float sum = 0.0f;
    for (const QString& t : texts) {
        const auto v = vb::CSng(t);
        if (!v) return std::nullopt;
        sum = static_cast<float>(sum + *v);
    }
    return sum;
}

void zeroIfEmpty(QString& text)
{
    if (text.isEmpty()) text = QStringLiteral("0");
}

}  // namespace

frmBumpa::frmBumpa() : Form("frmBumpa", Kind::Dialog)
{
    setCaption(QStringLiteral("バンパー塗装"));
    lbl1 = painting::figureLabel(this, 110, painting::Align::Left);
    lblJidousya = painting::figureLabel(this, 110, painting::Align::Left);
    auto* fraTantai = new vb::Frame(QString(), this);
    chkTantai = new vb::CheckBox(QStringLiteral("バンパー単体作業"), fraTantai);
    lblTantai = painting::figureLabel(fraTantai, 60);
    {
        auto* l = new QHBoxLayout(fraTantai);
        l->addWidget(chkTantai);
        l->addWidget(lblTantai);
        l->addStretch(1);
    }
    chkFr = new vb::CheckBox(QStringLiteral("Frバンパー"), this);
    fraFr = new vb::Frame(QString(), this);
    chkRr = new vb::CheckBox(QStringLiteral("Rrバンパー"), this);
    fraRr = new vb::Frame(QString(), this);
    m_Fr.on = chkFr;
    m_Fr.frame = fraFr;
    m_Rr.on = chkRr;
    m_Rr.frame = fraRr;
    buildSide(m_Fr, QStringLiteral("Fr"), 5);
    buildSide(m_Rr, QStringLiteral("Rr"), 18);
    cboFrSagyo = m_Fr.sagyo;
    cboFrNai = m_Fr.nai;
    txtFrSisu = m_Fr.sisuBox;
    chkFrKizu = m_Fr.kizuBox;
    chkFrHyoj = m_Fr.hyojBox;
    chkFrSima = m_Fr.simaBox;
    lblFrSum = m_Fr.sumLabel;
    cboRrSagyo = m_Rr.sagyo;
    cboRrNai = m_Rr.nai;
    txtRrSisu = m_Rr.sisuBox;
    chkRrKizu = m_Rr.kizuBox;
    chkRrHyoj = m_Rr.hyojBox;
    chkRrSima = m_Rr.simaBox;
    lblRrSum = m_Rr.sumLabel;
    cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
    cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("塗料"), this));
    head->addWidget(lbl1);
    head->addStretch(1);
    head->addWidget(new QLabel(QStringLiteral("車種"), this));
    head->addWidget(lblJidousya);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(fraTantai);
    layout->addWidget(chkFr);
    layout->addWidget(fraFr);
    layout->addWidget(chkRr);
    layout->addWidget(fraRr);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    setCancelButton(cmdCancel);
    // Tab goes through each side's own controls right after its check box.
    QWidget* const order[] = {chkTantai, chkFr,     cboFrSagyo, cboFrNai,  txtFrSisu, chkFrKizu, chkFrHyoj, chkFrSima, chkRr,
                              cboRrSagyo, cboRrNai, txtRrSisu, chkRrKizu, chkRrHyoj, chkRrSima, cmdOK,     cmdCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Every choice is priced as a whole and refused when its amounts do not fit.
    connect(chkTantai, &vb::CheckBox::Click, this, [this] { choose([this] { chkTantai_Click(); }); });
    connectSide(m_Fr);
    connectSide(m_Rr);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // A side chosen while its base index could not be read is priced again at the user's next
    // choice of anything in the dialog, so its price shows before OK.
    new db::ReadAgain({chkTantai, fraFr, fraRr, chkFr, chkRr}, [this] { return anyUnpriced(); },
                      [this] { priceUnpriced(); }, this);

    VB_NAMES(lbl1, lblJidousya, fraTantai, chkTantai, lblTantai, chkFr, fraFr, cboFrSagyo, cboFrNai, txtFrSisu, chkFrKizu,
             chkFrHyoj, chkFrSima, lblFrSum, chkRr, fraRr, cboRrSagyo, cboRrNai, txtRrSisu, chkRrKizu, chkRrHyoj, chkRrSima,
             lblRrSum, cmdOK, cmdCancel);
}

void frmBumpa::buildSide(BumpaSide& side, const QString& caption, int firstParam)
{
    (void)caption;
    side.firstParam = firstParam;
    QWidget* f = side.frame;
    side.sagyo = new vb::ComboBox(vb::ComboBox::DropDownList, f);
    for (const char* s : {"", "取替", "修理"}) side.sagyo->AddItem(QString::fromUtf8(s));
    side.sagyo->setListIndex(-1);
    side.nai = new vb::ComboBox(vb::ComboBox::DropDownList, f);
    for (const char* s : {"", "一色", "二色", "黒ﾗｲﾝ"}) side.nai->AddItem(QString::fromUtf8(s));
    side.nai->setListIndex(-1);
    side.sisuBox = new vb::TextBox(f);
    side.sisuBox->setReadOnly(true);
    side.sisuBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side.sisuBox->setMaximumWidth(70);
    side.kizuBox = new vb::CheckBox(QStringLiteral("キズ修理"), f);
    side.hyojBox = new vb::CheckBox(QStringLiteral("標準バンパー"), f);
    side.simaBox = new vb::CheckBox(QStringLiteral("絞模様"), f);
    side.sumLabel = painting::figureLabel(f, 90);
    side.sagyo->setMinimumWidth(80);
    side.nai->setMinimumWidth(80);
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("作業"), f), 0, 0);
    g->addWidget(side.sagyo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("内容"), f), 0, 2);
    g->addWidget(side.nai, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("指数"), f), 0, 4);
    g->addWidget(side.sisuBox, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("金額"), f), 0, 6);
    g->addWidget(side.sumLabel, 0, 7);
    g->addWidget(side.kizuBox, 1, 1);
    g->addWidget(side.hyojBox, 1, 3);
    g->addWidget(side.simaBox, 1, 5, 1, 2);
}

void frmBumpa::connectSide(BumpaSide& side)
{
    BumpaSide* s = &side;
    connect(side.on, &vb::CheckBox::Click, this, [this, s] { choose([this, s] { chkSide_Click(*s); }); });
    connect(side.sagyo, &vb::ComboBox::Click, this, [this, s] { choose([this, s] { cboSagyo_Click(*s); }); });
    connect(side.nai, &vb::ComboBox::Click, this, [this, s] { choose([this, s] { cboNai_Click(*s); }); });
    connect(side.hyojBox, &vb::CheckBox::Click, this,
            [this, s] { choose([this, s] { chkCondition_Click(*s, s->hyojBox, &BumpaSide::Hyoj, 0); }); });
    connect(side.simaBox, &vb::CheckBox::Click, this,
            [this, s] { choose([this, s] { chkCondition_Click(*s, s->simaBox, &BumpaSide::Sima, 1); }); });
    connect(side.kizuBox, &vb::CheckBox::Click, this,
            [this, s] { choose([this, s] { chkCondition_Click(*s, s->kizuBox, &BumpaSide::Kizu, 2); }); });
    connect(side.sisuBox, &vb::TextBox::Change, this, [this, s] { txtSisu_Change(*s); });
    connect(side.sumLabel, &vb::Label::Change, this, [this, s] { lblSum_Change(*s); });
}

void frmBumpa::Form_Load()
{
    // Restoring runs the choices' handlers: the opening counts as one choice, refused by nothing.
    ++m_choosing;
    m_loading = true;
    m_openedBumpaSum = gBumpaSum;
    m_openedFrontSum = gBumpaParams[11];
    m_stored = gBumpaParams;
    lblJidousya->setCaption(painting::vehicleKindLongName(gSyasyu));
    m_iRoundPos = gRoundPos;
    m_iRoundMode = gRoundMode;
    openPart(rsBanpa, QStringLiteral("BanpaDB"));

    if (!document::entered(&ModuleVariables::gBumpaSet)) {
        m_sTantai = QStringLiteral("0");
        for (BumpaSide* s : {&m_Fr, &m_Rr}) s->Sisu = s->Kizu = s->Hyoj = s->Sima = QStringLiteral("0");
        fraFr->setEnabled(false);
        fraRr->setEnabled(false);
        m_sColor = gHeader[14];
        lbl1->setCaption(m_sColor);
        lblTantai->setVisible(false);
    } else {
        LoadBumpaData();
        for (BumpaSide* s : {&m_Fr, &m_Rr})
            if (s->on->Value() != 1) s->frame->setEnabled(false);
        if (chkTantai->Value() != 1) lblTantai->setVisible(false);
        lbl1->setCaption(m_sColor);
        // Each side shows and counts the index and amount it was stored with, whatever the rate,
        // rule or tables give now: it is priced again only when it is changed here. A side on
        // whose index was never read is priced now.
        for (BumpaSide* s : {&m_Fr, &m_Rr}) {
            if (s->on->Value() != 1) continue;
            const auto b = static_cast<size_t>(s->firstParam);
            if (sideReady(*s) && m_stored[b + 5].isEmpty()) {
                CalcSisu(*s);
                continue;
            }
            showStoredSide(*s);
        }
        m_Fr.Sum = lblFrSum->Caption();
        m_Rr.Sum = lblRrSum->Caption();
        // The bumper-only surcharge shown is the one the sides count.
        if (chkTantai->Value() == 1) lblTantai->setCaption(vb::Format(m_sTantai, QStringLiteral("0.00")).value_or(m_sTantai));
    }
    LoadJyouken();
    m_loading = false;
    --m_choosing;
    m_priced = priced();
}

bool frmBumpa::openPart(db::Recordset& rs, const QString& table)
{
    return m_reads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rs, table);
}

void frmBumpa::choose(const std::function<void()>& choice)
{
    ++m_choosing;
    choice();
    if (--m_choosing > 0) return;
    if (sidesFit()) m_priced = priced();
    else m_refusal.refuse([this] { putBack(m_priced); });
}

bool frmBumpa::sidesFit() const
{
    for (const BumpaSide* s : {&m_Fr, &m_Rr}) {
        if (s->on->Value() != 1) continue;
        const auto shown = painting::indexAmount(s->sisuBox->Text(), gPaintRato, gRoundPos, m_iRoundPos, m_iRoundMode);
        if (!shown || !sideAmount(*s)) return false;
    }
    return painting::fitsAmount(qint64(painting::captionAmount(m_Fr.Sum).value_or(0)) +
                                painting::captionAmount(m_Rr.Sum).value_or(0));
}

frmBumpa::Priced frmBumpa::priced() const
{
    QList<QWidget*> controls{chkTantai, lblTantai};
    for (const BumpaSide* s : {&m_Fr, &m_Rr})
        controls << s->on << s->sagyo << s->nai << s->sisuBox << s->kizuBox << s->hyojBox << s->simaBox << s->sumLabel;
    return {ShownControls(controls), m_Fr, m_Rr, m_sTantai, gBumpaSum, gBumpaParams[11]};
}

void frmBumpa::putBack(const Priced& p)
{
    p.controls.putBack();
    // After the controls: an index box put back prices itself on the way.
    m_Fr = p.fr;
    m_Rr = p.rr;
    m_sTantai = p.tantai;
    gBumpaSum = p.bumpaSum;
    gBumpaParams[11] = p.frontAmount;
    lblTantai->setVisible(chkTantai->Value() == 1);
    for (BumpaSide* s : {&m_Fr, &m_Rr}) s->frame->setEnabled(s->on->Value() == 1);
}

bool frmBumpa::sideReady(const BumpaSide& side) const
{
    return !lblJidousya->Caption().isEmpty() && !side.sagyo->Text().isEmpty() && !side.nai->Text().isEmpty();
}

void frmBumpa::showSideIndex(BumpaSide& side)
{
    if (const auto sum = singleSum({side.Sisu, m_sTantai, side.Kizu, side.Hyoj, side.Sima}))
        side.sisuBox->setText(painting::singleText(*sum));
}

void frmBumpa::CalcSisu(BumpaSide& side)
{
    // A base index that could not be read prices nothing: the side shows no index and no amount.
    if (!openPart(rsBanpa, QStringLiteral("BanpaDB"))) {
        side.unpriced = !m_loading;
        if (side.unpriced) {
            side.sisuBox->setText(QString());
            side.sumLabel->setCaption(QString());
            return;
        }
        // While the dialog opens a side keeps the index and amount saved with it until its table
        // can be read; a choice of the user shows none and waits to be priced.
        showStoredSide(side);
        return;
    }
    side.unpriced = false;
    const db::Criteria where = {{QStringLiteral("作業"), side.SagyoCode},
                                {QStringLiteral("車種"), gSyasyu},
                                {QStringLiteral("色種"), m_sColor},
                                {QStringLiteral("内容"), side.Nai}};
    // A combination without a row keeps the base index found before.
    if (const auto v = painting::firstRowText(rsBanpa, where, 5); v && !v->isEmpty()) side.Sisu = *v;
    for (QString* t : {&side.Sisu, &m_sTantai, &side.Kizu, &side.Hyoj, &side.Sima}) zeroIfEmpty(*t);
    showSideIndex(side);
    CalcSum(side);
    side.sumLabel->setCaption(vb::Format(side.Sum, QStringLiteral("#,###")).value_or(side.Sum));
}

void frmBumpa::showStoredSide(BumpaSide& side)
{
    // As the dialog was opened: the handlers that ran while it was put back may have written
    // the front amount's entry.
    const auto b = static_cast<size_t>(side.firstParam);
    const QString sum = m_stored[b + 6];
    side.Sisu = m_stored[b + 5];
    // The conditions' surcharges were put back with their ticks; a side without its work and
    // content shows no index, as when it was priced. The index shown prices itself on the way:
    // the amount stored is shown after it.
    for (QString* t : {&side.Sisu, &m_sTantai, &side.Kizu, &side.Hyoj, &side.Sima}) zeroIfEmpty(*t);
    if (sideReady(side)) showSideIndex(side);
    side.Sum = sum;
    side.sumLabel->setCaption(vb::Format(sum, QStringLiteral("#,###")).value_or(sum));
}

void frmBumpa::CalcSum(BumpaSide& side)
{
    // An amount that does not fit leaves Sum: the choice that gave it is refused.
    if (const auto v = sideAmount(side)) side.Sum = QString::number(*v);
}

std::optional<int32_t> frmBumpa::sideAmount(const BumpaSide& side) const
{
    const auto sum = singleSum({side.Sisu, m_sTantai, side.Sima, side.Kizu, side.Hyoj});
    if (!sum) return 0;
    // Rounded by the dialog's rule whatever the document's setting: m_iRoundPos twice on purpose.
    return painting::amountFromIndex(static_cast<double>(*sum), gPaintRato, m_iRoundPos, m_iRoundPos, m_iRoundMode);
}

void frmBumpa::txtSisu_Change(BumpaSide& side)
{
    if (const auto f = vb::Format(side.sisuBox->Text(), QStringLiteral("0.00")); f && *f != side.sisuBox->Text()) {
        side.sisuBox->setText(*f);
        return;  // the nested run priced the formatted text
    }
    // An amount that does not fit leaves the label: the choice that gave it is refused.
    if (const auto v = painting::indexAmount(side.sisuBox->Text(), gPaintRato, gRoundPos, m_iRoundPos, m_iRoundMode))
        side.sumLabel->setCaption(vb::amountText(*v));
}

void frmBumpa::lblSum_Change(BumpaSide& side)
{
    side.Sum = side.sumLabel->Caption();
    if (&side == &m_Fr) gBumpaParams[11] = side.Sum;
    const auto fr = painting::captionAmount(m_Fr.Sum);
    const auto rr = painting::captionAmount(m_Rr.Sum);
    if (!fr || !rr) return;
    if (const auto total = vb::CLng(static_cast<double>(qint64(*fr) + *rr))) gBumpaSum = *total;
}

void frmBumpa::cboSagyo_Click(BumpaSide& side)
{
    if (side.on->Value() != 1) return;
    const QString work = side.sagyo->Text();
    if (work == QStringLiteral("取替")) side.SagyoCode = QStringLiteral("X");
    else if (work == QStringLiteral("修理")) side.SagyoCode = QStringLiteral("S");
    else if (work.isEmpty()) side.SagyoCode.clear();
    // Put back while the dialog opens, the side is shown as it was priced (Form_Load).
    if (sideReady(side) && !m_loading) CalcSisu(side);
}

void frmBumpa::cboNai_Click(BumpaSide& side)
{
    if (side.on->Value() != 1) return;
    side.Nai = side.nai->Text();
    if (sideReady(side) && !m_loading) CalcSisu(side);
}

void frmBumpa::chkSide_Click(BumpaSide& side)
{
    if (side.on->Value() == 1) {
        side.frame->setEnabled(true);
        return;
    }
    side.sagyo->setListIndex(-1);
    side.nai->setListIndex(-1);
    for (vb::CheckBox* c : {side.kizuBox, side.hyojBox, side.simaBox}) c->setValue(0);
    side.sisuBox->setText(QString());
    side.sumLabel->setCaption(QString());
    side.Sum = QStringLiteral("0");
    side.frame->setEnabled(false);
}

void frmBumpa::chkCondition_Click(BumpaSide& side, vb::CheckBox* box, QString BumpaSide::*field, int surcharge)
{
    // The index box is adjusted by the surcharge, not looked up again.
    if (box->Value() == 1 && !m_loading && !readJyouken()) {
        // A surcharge that could not be read is not added: the tick is not taken.
        const QSignalBlocker quiet(box);
        box->setValue(0);
        return;
    }
    const auto current = vb::CSng(side.sisuBox->Text());
    if (box->Value() == 1) {
        side.*field = m_Jyouken[static_cast<size_t>(surcharge)];
        if (const auto add = vb::CSng(side.*field); current && add)
            side.sisuBox->setText(painting::singleText(static_cast<float>(*current + *add)));
    } else {
        if (const auto sub = vb::CSng(side.*field); current && sub)
            side.sisuBox->setText(painting::singleText(static_cast<float>(*current - *sub)));
        side.*field = QStringLiteral("0");
    }
    CalcSum(side);
    side.sumLabel->setCaption(vb::Format(side.Sum, QStringLiteral("#,###")).value_or(side.Sum));
}

void frmBumpa::chkTantai_Click()
{
    const bool on = chkTantai->Value() == 1;
    if (on) {
        rsTantai.Close();
        if (!openPart(rsTantai, QStringLiteral("BampaTantaiDB"))) {
            // While the dialog opens the sides keep the surcharge saved with them, and the label
            // shows nothing; a tick of the user is not taken.
            if (m_loading) {
                lblTantai->setVisible(true);
                lblTantai->setCaption(QString());
            } else {
                const QSignalBlocker quiet(chkTantai);
                chkTantai->setValue(0);
            }
            return;
        }
        lblTantai->setVisible(true);
        const auto sisu = painting::firstRowText(rsTantai, {{QStringLiteral("Colr"), m_sColor}}, QStringLiteral("Sisu"));
        lblTantai->setCaption(sisu ? vb::Format(*sisu, QStringLiteral("0.00")).value_or(*sisu) : QString());
        // A paint kind without a bumper-only surcharge adds nothing to the sides.
        m_sTantai = lblTantai->Caption().isEmpty() ? QStringLiteral("0") : lblTantai->Caption();
    } else {
        lblTantai->setVisible(false);
        m_sTantai = QStringLiteral("0");
    }
    for (BumpaSide* s : {&m_Fr, &m_Rr}) {
        if (s->on->Value() == 1) {
            showSideIndex(*s);
            CalcSum(*s);
            s->sumLabel->setCaption(vb::Format(s->Sum, QStringLiteral("#,###")).value_or(s->Sum));
        } else {
            s->sumLabel->setCaption(QString());
        }
    }
    if (on) rsTantai.Close();
}

void frmBumpa::LoadJyouken()
{
    rsJyouken.Close();
    m_jyoukenRead = openPart(rsJyouken, QStringLiteral("BampaJyoukenDB"));
    if (!m_jyoukenRead) return;
    // Three rows in this order: standard bumper, grain pattern, scratch repair.
    for (int r = 0; r < rsJyouken.RecordCount(); ++r) m_Jyouken[static_cast<size_t>(r % 3)] = rsJyouken.RowText(r, 2);
    rsJyouken.Close();
}

bool frmBumpa::readJyouken()
{
    if (!m_jyoukenRead) LoadJyouken();
    return m_jyoukenRead;
}

void frmBumpa::SaveBumpaData()
{
    auto& p = gBumpaParams;
    p[0] = m_sColor;
    p[1] = lblJidousya->Caption();
    p[2] = gSyasyu;
    p[3] = QString::number(chkTantai->Value());
    p[4] = m_sTantai;
    for (const BumpaSide* s : {&m_Fr, &m_Rr}) {
        const auto b = static_cast<size_t>(s->firstParam);
        p[b] = QString::number(s->on->Value());
        p[b + 1] = s->sagyo->Text();
        p[b + 2] = s->SagyoCode;
        p[b + 3] = s->nai->Text();
        p[b + 4] = s->Nai;
        p[b + 5] = s->Sisu;
        p[b + 6] = s->Sum;
        p[b + 7] = QString::number(s->kizuBox->Value());
        p[b + 8] = s->Kizu;
        p[b + 9] = QString::number(s->hyojBox->Value());
        p[b + 10] = s->Hyoj;
        p[b + 11] = QString::number(s->simaBox->Value());
        p[b + 12] = s->Sima;
    }
}

void frmBumpa::LoadBumpaData()
{
    // In index order; a check box that becomes ticked runs its handler at once. The base
    // indexes and amounts are not taken back: they are looked up and priced again.
    const auto p = gBumpaParams;
    auto check = [](vb::CheckBox* box, const QString& entry) {
        if (const auto v = vb::CInt(entry)) box->setValue(*v);
    };
    m_sColor = p[0];
    lblJidousya->setCaption(p[1]);
    gSyasyu = p[2];
    check(chkTantai, p[3]);
    m_sTantai = p[4];
    for (BumpaSide* s : {&m_Fr, &m_Rr}) {
        const auto b = static_cast<size_t>(s->firstParam);
        check(s->on, p[b]);
        s->sagyo->setText(p[b + 1]);
        s->SagyoCode = p[b + 2];
        s->nai->setText(p[b + 3]);
        s->Nai = p[b + 4];
        check(s->kizuBox, p[b + 7]);
        s->Kizu = p[b + 8];
        check(s->hyojBox, p[b + 9]);
        s->Hyoj = p[b + 10];
        check(s->simaBox, p[b + 11]);
        s->Sima = p[b + 12];
    }
}

bool frmBumpa::anyUnpriced() const
{
    for (const BumpaSide* s : {&m_Fr, &m_Rr})
        if (s->on->Value() == 1 && s->unpriced) return true;
    return false;
}

void frmBumpa::priceUnpriced()
{
    for (BumpaSide* s : {&m_Fr, &m_Rr})
        if (s->on->Value() == 1 && s->unpriced) choose([this, s] { CalcSisu(*s); });
}

void frmBumpa::cmdOK_Click()
{
    // A side chosen while its base index could not be read has no price to hand on: it is read
    // again, and OK waits until it can be (the reason is said; キャンセル still leaves). A price
    // read only now is shown first: OK hands on only what the dialog showed.
    if (!painting::pricedBeforeOk([this] { return anyUnpriced(); }, [this] { priceUnpriced(); }, QStringLiteral("バンパー塗装")))
        return;
    // Nothing beyond an amount is handed on.
    if (!sidesFit()) {
        AmountRefusal::tell();
        return;
    }
    const bool fr = !m_Fr.Sum.isEmpty();
    const bool rr = !m_Rr.Sum.isEmpty();
    QString caption;
    if (fr || rr) {
        const qint64 total = qint64(fr ? painting::captionAmount(m_Fr.Sum).value_or(0) : 0) +
                             (rr ? painting::captionAmount(m_Rr.Sum).value_or(0) : 0);
        if (const auto t = vb::CLng(static_cast<double>(total))) gBumpaSum = *t;
        caption = QString::number(gBumpaSum);
    } else {
        gBumpaSum = 0;
    }
    // The painting editor may refuse the amount and take its own back into gBumpaSum; the dialog
    // then stays open and stores nothing.
    if (vb::isLoaded<frmPaint>() && !painting::handedIn(vb::form<frmPaint>().lblBumpaSum, caption, gBumpaSum)) return;
    gBumpaSet = true;
    SaveBumpaData();
    m_confirmed = true;
    Unload();
}

// The close box does the same.
void frmBumpa::cmdCancel_Click() { Unload(); }

void frmBumpa::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Not confirmed: the bumper amount stays the one the painting editor shows.
    if (!m_confirmed) {
        gBumpaSum = m_openedBumpaSum;
        gBumpaParams[11] = m_openedFrontSum;
    }
    rsJyouken.Close();
    rsTantai.Close();
    rsBanpa.Close();
    cnPart.Close();
}
