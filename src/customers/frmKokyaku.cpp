#include "customers/frmKokyaku.h"

#include "core/dlgDay.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/inputhelpers.h"
#include "core/textlimits.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "platform/db/report.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

const QString kKNo = QStringLiteral("KNo");
const QString kKKubun = QStringLiteral("KKubun");

// Vehicle grid widths in twips (base width times 1.15), one per column of Kokyaku_Syaryou;
// 0 hides the column.
constexpr int kVehicleColumnTwips[] = {460, 0, 1150, 920, 1380, 1035, 1035, 1610, 575, 1035,
                                       1035, 1035, 0, 0, 0, 0, 0, 1150, 0};

// The vehicle key column at its designed width, or wider when the grid's font needs more room
// for the longest key: keys are 32-bit numbers, long past the four digits it was made for.
int vehicleKeyColumnTwips(const QTableView* grid)
{
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QString longest = QString::number(std::numeric_limits<qint32>::max());
    const int pixels = grid->fontMetrics().horizontalAdvance(longest) + 2 * margin + 1;
    return std::max(kVehicleColumnTwips[0], db::DataGrid::pixelsToTwips(pixels));
}

QString textOf(QWidget* w)
{
    if (auto* t = qobject_cast<vb::TextBox*>(w)) return t->Text();
    if (auto* m = qobject_cast<vb::MemoBox*>(w)) return m->Text();
    if (auto* c = qobject_cast<vb::ComboBox*>(w)) return c->Text();
    return QString();
}

// A list combo shows a stored value even when the list no longer offers it, so that saving
// the row does not lose it.
void showInCombo(vb::ComboBox* combo, const QString& text)
{
    if (text.isEmpty()) {
        combo->setListIndex(-1);
        return;
    }
    if (!combo->setText(text)) {
        combo->AddItem(text);
        combo->setText(text);
    }
}

void setTextOf(QWidget* w, const QString& text)
{
    if (auto* t = qobject_cast<vb::TextBox*>(w)) t->setText(text);
    else if (auto* m = qobject_cast<vb::MemoBox*>(w)) m->setText(text);
    else if (auto* c = qobject_cast<vb::ComboBox*>(w)) showInCombo(c, text);
}

void lockControl(QWidget* w, bool locked)
{
    if (auto* t = qobject_cast<vb::TextBox*>(w)) t->setLocked(locked);
    else if (auto* m = qobject_cast<vb::MemoBox*>(w)) m->setReadOnly(locked);
    else w->setEnabled(!locked);  // a list combo has no read-only state
}

// Postcodes "000-0000": a number gets at least seven digits and the hyphen; other text stays.
void formatBox(vb::TextBox* box, const QString& pattern)
{
    if (box->Locked()) return;
    if (const std::optional<QString> f = vb::Format(box->Text(), pattern)) box->setText(*f);
}

// 型式指定 and 類別区分 are whole numbers kept with their leading zeros. One with a point is a
// fraction, typed or begun, that the zeros would make another number of ("12.5" as 00012).
QString designationRefusal(const QString& text, const QString& name)
{
    return vb::asciiFromFullWidth(text).contains(u'.') ? notCountReason(text, name) : QString();
}

QString designationName(const vb::TextBox* box, const vb::TextBox* ksitei)
{
    return box == ksitei ? QStringLiteral("型式指定") : QStringLiteral("類別区分");
}

// The zeros only for a whole number: one with a point is kept as typed, to be put right there.
void formatDesignation(vb::TextBox* box, const QString& pattern)
{
    if (designationRefusal(box->Text(), QString()).isEmpty()) formatBox(box, pattern);
}

}  // namespace

frmKokyaku::frmKokyaku() : Form("frmKokyaku", Kind::Window)
{
    setCaption(QStringLiteral("顧客データ編集"));
    buildLayout();
    connectHandlers();
}

void frmKokyaku::buildLayout()
{
    auto button = [](const char* caption, QWidget* parent) { return new vb::CommandButton(QString::fromUtf8(caption), parent); };
    auto text = [](QWidget* parent) { return new vb::TextBox(parent); };
    auto caption = [](const char* s, QWidget* parent) { return new QLabel(QString::fromUtf8(s), parent); };

    // ===== search
    FraK = new vb::Frame(QStringLiteral("名前で検索"), this);
    cboKName = new vb::ComboBox(vb::ComboBox::DropDownCombo, FraK);
    cboKName->setModel(m_store.nameList());
    // The box keeps what the clerk typed: leaving it or Enter makes Qt take the list's name
    // that the completer's rule matches, so a completer that ignored letter case would put the
    // stored name's case in place of the typed one. The search ignores letter case itself.
    if (QCompleter* c = cboKName->completer()) c->setCaseSensitivity(Qt::CaseSensitive);
    // tens of thousands of names: the width is not measured from the items
    cboKName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboKName->setMinimumContentsLength(16);
    cmdKensaku = button("検索", FraK);
    Command1 = button("ｷｬﾝｾﾙ", FraK);
    auto* searchRow = new QHBoxLayout(FraK);
    searchRow->addWidget(cboKName, 1);
    searchRow->addWidget(cmdKensaku);
    searchRow->addWidget(Command1);

    // ===== new, delete and moving through the customers
    fra1 = new vb::Frame(QStringLiteral("顧客住所＆車両"), this);
    cmdNew = button("新規作成", fra1);
    cmdDel = button("削除", fra1);
    cmdOK = button("OK", fra1);
    cmdCancel = button("ｷｬﾝｾﾙ", fra1);
    cmdFirst = button("先頭", fra1);
    cmdPrev = button("<<", fra1);
    cmdNext = button(">>", fra1);
    cmdLast = button("最終", fra1);
    auto* recordRow = new QHBoxLayout(fra1);
    for (auto* b : {cmdNew, cmdOK, cmdDel, cmdCancel}) recordRow->addWidget(b);
    recordRow->addSpacing(16);
    for (auto* b : {cmdFirst, cmdPrev, cmdNext, cmdLast}) recordRow->addWidget(b);

    // ===== customer
    fraKokyaku = new vb::Frame(QStringLiteral("顧客データ"), this);
    QWidget* k = fraKokyaku;
    txtKNo = text(k);
    txtSNo2 = text(k);
    chkKKubun = new vb::CheckBox(QStringLiteral("宛名区分"), k);
    txtNamae = text(k);
    txtPost = text(k);
    txtJyusyo1 = text(k);
    txtJyusyo2 = text(k);
    txtTEL = text(k);
    txtFAX = text(k);
    txtCell = text(k);
    txtKaisyaN = text(k);
    txtKPost = text(k);
    txtKaisyaJ1 = text(k);
    txtKaisyaJ2 = text(k);
    txtKaisyaTEL = text(k);
    txtKaisyaFAX = text(k);
    txtKaisyaCell = text(k);
    txtMemo = new vb::MemoBox(k);
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMemo->setFixedHeight(54);
    cmdEditJ = button("顧客住所編集", k);
    cmdOkJ = button("OK", k);
    cmdCancelJ = button("キャンセル", k);
    txtSNo2->hide();  // the customer's first vehicle number: kept with the row, not shown
    txtKNo->setMaximumWidth(90);

    auto* kg = new QGridLayout(fraKokyaku);
    kg->setVerticalSpacing(3);
    int r = 0;
    auto addK = [&](const char* label, QWidget* w, int span = 3) {
        kg->addWidget(caption(label, k), r, 0);
        kg->addWidget(w, r++, 1, 1, span);
    };
    kg->addWidget(caption("KNo:", k), r, 0);
    kg->addWidget(txtKNo, r, 1);
    kg->addWidget(chkKKubun, r++, 2, 1, 2, Qt::AlignLeft);
    auto* hint = caption("宛名が会社の場合にチェックを入れてください", k);
    hint->setStyleSheet(QStringLiteral("color: #5b6570;"));
    kg->addWidget(hint, r++, 0, 1, 4);
    addK("名前", txtNamae);
    addK("〒", txtPost, 1);
    addK("住所１", txtJyusyo1);
    addK("住所２", txtJyusyo2);
    addK("TEL", txtTEL);
    addK("FAX", txtFAX);
    addK("携帯電話", txtCell);
    addK("会社名", txtKaisyaN);
    addK("会社〒", txtKPost, 1);
    addK("会社住所１", txtKaisyaJ1);
    addK("会社住所２", txtKaisyaJ2);
    addK("会社電話", txtKaisyaTEL);
    addK("会社Fax", txtKaisyaFAX);
    addK("会社携帯電話", txtKaisyaCell);
    addK("備考", txtMemo);
    auto* editRow = new QHBoxLayout;
    editRow->addStretch(1);
    for (auto* b : {cmdEditJ, cmdOkJ, cmdCancelJ}) editRow->addWidget(b);
    kg->addLayout(editRow, r++, 0, 1, 4);
    kg->setRowStretch(r, 1);
    kg->setColumnStretch(1, 1);
    kg->setColumnStretch(3, 1);

    // ===== vehicle
    fraSyaryo = new vb::Frame(QStringLiteral("車輌データ"), this);
    QWidget* s = fraSyaryo;
    txtSNo = text(s);
    txtKNo2 = text(s);
    txtNyuDay = text(s);
    cboMeka = new db::DataCombo(db::DataCombo::DropDownList, s);
    txtSyamei = text(s);
    txtKatasiki = text(s);
    txtSyatai = text(s);
    txtTouroku = text(s);
    txtSyonen = text(s);
    txtKSitei = text(s);
    txtRui = text(s);
    txtEg = text(s);
    txtSWeit = text(s);
    txtSoukou = text(s);
    txtYukoDay = text(s);
    txtColer = text(s);
    cboSyokusyu = new db::DataCombo(db::DataCombo::DropDownList, s);
    cboKoukinou = new db::DataCombo(db::DataCombo::DropDownList, s);
    // Lists that could not be read are read again when one is next opened; one that still
    // cannot be read does not open (the read has said why).
    new db::ReadAgain({cboMeka, cboSyokusyu, cboKoukinou}, [this] { return !rsMeka.IsOpen(); }, [this] { readSettingLists(); },
                      this, db::ReadAgain::StaysClosed);
    txtBikou = new vb::MemoBox(s);
    txtBikou->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBikou->setFixedHeight(42);
    DG1 = new db::DataGrid(s);
    lbl1 = new vb::Label(QString(), s);
    cmdSNew = button("車両新規作成", s);
    cmdEditS = button("車両編集", s);
    cmdSDel = button("車両削除", s);
    cmdOkS = button("OK", s);
    cmdCancelS = button("キャンセル", s);
    txtKNo2->hide();  // the owner's number: kept with the row, not shown
    txtSNo->setMaximumWidth(90);
    for (auto* box : {txtSWeit, txtSoukou}) box->setAlignment(Qt::AlignRight);

    auto* sg = new QGridLayout;
    sg->setVerticalSpacing(3);
    r = 0;
    auto pair = [&](const char* label1, QWidget* w1, const char* label2, QWidget* w2, const char* unit = nullptr) {
        sg->addWidget(caption(label1, s), r, 0);
        sg->addWidget(w1, r, 1);
        if (w2) {
            sg->addWidget(caption(label2, s), r, 2);
            if (unit) {
                auto* box = new QHBoxLayout;
                box->addWidget(w2, 1);
                box->addWidget(caption(unit, s));
                sg->addLayout(box, r, 3);
            } else {
                sg->addWidget(w2, r, 3);
            }
        }
        ++r;
    };
    pair("車輌No", txtSNo, "入力日", txtNyuDay);
    pair("メーカー", cboMeka, "車名", txtSyamei);
    sg->addWidget(caption("型式/車体番号", s), r, 0);
    sg->addWidget(txtKatasiki, r, 1);
    sg->addWidget(txtSyatai, r++, 2, 1, 2);
    pair("登録番号", txtTouroku, "初年度", txtSyonen);
    pair("型式指定", txtKSitei, "類別区分", txtRui);
    pair("E/g", txtEg, "車体重量", txtSWeit, "Kg");
    {
        sg->addWidget(caption("走行距離", s), r, 0);
        auto* box = new QHBoxLayout;
        box->addWidget(txtSoukou, 1);
        box->addWidget(caption("Km", s));
        sg->addLayout(box, r, 1);
        sg->addWidget(caption("車検有効日", s), r, 2);
        sg->addWidget(txtYukoDay, r++, 3);
    }
    pair("カラー", txtColer, "色種", cboSyokusyu);
    pair("高機能塗装", cboKoukinou, nullptr, nullptr);
    sg->addWidget(caption("備考", s), r, 0);
    sg->addWidget(txtBikou, r++, 1, 1, 3);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);

    auto* sv = new QVBoxLayout(fraSyaryo);
    sv->addLayout(sg);
    sv->addWidget(caption("車両が複数ある場合は下の表から選択してください。", s));
    sv->addWidget(DG1, 1);
    auto* sButtons = new QHBoxLayout;
    sButtons->addWidget(lbl1, 1);
    for (auto* b : {cmdSNew, cmdEditS, cmdSDel, cmdOkS, cmdCancelS}) sButtons->addWidget(b);
    sv->addLayout(sButtons);
    DG1->setMinimumHeight(110);

    // ===== the form
    cmdSelect = button("選択", this);
    cmdClose = button("キャンセル", this);
    cmdCustomers = new vb::TwoLineButton(QStringLiteral("顧客ﾃﾞｰﾀ　  一覧印刷"), this);
    cmdCustomers->setEnabled(false);  // a list print the program does not offer
    for (auto* b : {cmdSelect, cmdClose}) b->setMinimumWidth(110);

    // The list print's two-line caption stands beside the frames of the top row, which are as
    // tall as it: in the row of 選択 and キャンセル it would make the form too tall for the screen.
    auto* top = new QHBoxLayout;
    top->addWidget(FraK, 1);
    top->addWidget(fra1);
    top->addWidget(cmdCustomers, 0, Qt::AlignBottom);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraKokyaku, 4);
    middle->addWidget(fraSyaryo, 7);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(middle, 1);
    root->addLayout(bottom);

    VB_NAMES(FraK, cboKName, cmdKensaku, Command1, fra1, cmdNew, cmdDel, cmdOK, cmdCancel, cmdFirst, cmdPrev, cmdNext,
             cmdLast, fraKokyaku, txtKNo, txtSNo2, chkKKubun, txtNamae, txtPost, txtJyusyo1, txtJyusyo2, txtTEL, txtFAX,
             txtCell, txtKaisyaN, txtKPost, txtKaisyaJ1, txtKaisyaJ2, txtKaisyaTEL, txtKaisyaFAX, txtKaisyaCell, txtMemo,
             cmdEditJ, cmdOkJ, cmdCancelJ, fraSyaryo, txtSNo, txtKNo2, txtNyuDay, cboMeka, txtSyamei, txtKatasiki,
             txtSyatai, txtTouroku, txtSyonen, txtKSitei, txtRui, txtEg, txtSWeit, txtSoukou, txtYukoDay, txtColer,
             cboSyokusyu, cboKoukinou, txtBikou, DG1, lbl1, cmdSNew, cmdEditS, cmdSDel, cmdOkS, cmdCancelS, cmdSelect,
             cmdClose, cmdCustomers);

    // Longest typed texts and input methods of the boxes.
    const struct {
        vb::TextBox* box;
        int limit;  // 0: none
        bool latin;
    } boxes[] = {
        {txtPost, 8, true},   {txtKPost, 8, true}, {txtTEL, 0, true},    {txtFAX, 0, true},
        {txtCell, 0, true},   {txtKaisyaTEL, 0, true}, {txtKaisyaFAX, 0, true}, {txtKaisyaCell, 0, true},
        {txtNyuDay, 0, true}, {txtKatasiki, 0, true}, {txtSyatai, 0, true}, {txtSyonen, 0, true},
        {txtKSitei, 5, true}, {txtRui, 4, true},   {txtEg, 0, true},     {txtSWeit, 5, true},
        {txtSoukou, 7, true}, {txtYukoDay, 0, true}, {txtColer, 0, true}, {txtKNo, 0, true},
        {txtSNo, 0, true},
    };
    for (const auto& b : boxes) {
        if (b.limit > 0) limitTypedLength(b.box, b.limit);
        if (b.latin) preferLatinInput(b.box);
    }

    // The keys are the program's to write.
    for (auto* key : {txtKNo, txtSNo, txtSNo2, txtKNo2}) {
        key->setLocked(true);
        key->enterMovesFocus = false;
    }
    cboMeka->enterMovesFocus = false;
    // Enter in the remarks moves on as everywhere else: no line break
    txtMemo->enterMovesFocus = true;
    txtBikou->enterMovesFocus = true;

    // Tab order: Enter moves along it. The second address lines come last of all.
    const std::vector<QWidget*> order = {
        cboKName,    cmdKensaku,   Command1,     txtKNo,       chkKKubun,     txtNamae,    txtPost,
        txtJyusyo1,  txtTEL,       txtFAX,       txtCell,      txtKaisyaN,    txtKPost,    txtKaisyaJ1,
        txtKaisyaTEL, txtKaisyaFAX, txtKaisyaCell, txtMemo,     txtSNo,        txtNyuDay,   cboMeka,
        txtSyamei,   txtKatasiki,  txtSyatai,    txtTouroku,   txtSyonen,     txtKSitei,   txtRui,
        txtEg,       txtSWeit,     txtSoukou,    txtYukoDay,   txtColer,      cboSyokusyu, cboKoukinou,
        txtBikou,    cmdEditJ,     cmdOkJ,       cmdCancelJ,   DG1,           cmdSNew,     cmdEditS,
        cmdSDel,     cmdOkS,       cmdCancelS,   cmdNew,       cmdOK,         cmdDel,      cmdCancel,
        cmdFirst,    cmdPrev,      cmdNext,      cmdLast,      cmdSelect,     cmdClose,    cmdCustomers,
        txtKaisyaJ2, txtJyusyo2};
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    resize(1240, 740);
}

void frmKokyaku::connectHandlers()
{
    auto on = [this](QPushButton* b, void (frmKokyaku::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    on(cmdNew, &frmKokyaku::cmdNew_Click);
    on(cmdOK, &frmKokyaku::cmdOK_Click);
    on(cmdCancel, &frmKokyaku::cmdCancel_Click);
    on(cmdEditJ, &frmKokyaku::cmdEditJ_Click);
    on(cmdOkJ, &frmKokyaku::cmdOkJ_Click);
    on(cmdCancelJ, &frmKokyaku::cmdCancelJ_Click);
    on(cmdSNew, &frmKokyaku::cmdSNew_Click);
    on(cmdEditS, &frmKokyaku::cmdEditS_Click);
    on(cmdOkS, &frmKokyaku::cmdOkS_Click);
    on(cmdCancelS, &frmKokyaku::cmdCancelS_Click);
    on(cmdDel, &frmKokyaku::cmdDel_Click);
    on(cmdSDel, &frmKokyaku::cmdSDel_Click);
    on(cmdFirst, &frmKokyaku::cmdFirst_Click);
    on(cmdPrev, &frmKokyaku::cmdPrev_Click);
    on(cmdNext, &frmKokyaku::cmdNext_Click);
    on(cmdLast, &frmKokyaku::cmdLast_Click);
    on(cmdKensaku, &frmKokyaku::cmdKensaku_Click);
    on(Command1, &frmKokyaku::Command1_Click);
    on(cmdSelect, &frmKokyaku::cmdSelect_Click);
    on(cmdClose, &frmKokyaku::cmdClose_Click);
    connect(DG1, &db::DataGrid::Click, this, [this] { DG1_Click(); });
    connect(&m_store.vehicles(), &db::Recordset::currentChanged, this, [this] {
        showVehicle();
        // a vehicle chosen in the grid with the arrow keys counts as one clicked
        if (DG1->hasFocus() && m_mode == Mode::Browse) DG1_Click();
    });

    connect(txtPost, &vb::TextBox::LostFocus, this, [this] { txtPost_LostFocus(); });
    connect(txtKPost, &vb::TextBox::LostFocus, this, [this] { txtKPost_LostFocus(); });
    connect(txtKSitei, &vb::TextBox::Change, this, [this] { txtKSitei_Change(); });
    txtKSitei->onValidate = [this](bool& cancel) { txtKSitei_Validate(cancel); };
    connect(txtRui, &vb::TextBox::Change, this, [this] { txtRui_Change(); });
    connect(txtRui, &vb::TextBox::LostFocus, this, [this] { txtRui_LostFocus(); });
    connect(txtSoukou, &vb::TextBox::Change, this, [this] { txtSoukou_Change(); });
    connect(txtNyuDay, &vb::TextBox::DblClick, this, [this] { txtNyuDay_DblClick(); });
    connect(txtTouroku, &vb::TextBox::DblClick, this, [this] { txtTouroku_DblClick(); });

    // A register or vehicles that could not be read are read again at the clerk's next choice: a
    // box, the grid or the name box; or a button, which does what it says only once what it
    // works on is read: the customers for moving, searching and 新規作成, the shown customer's
    // vehicles too for 削除, 車両削除 and 選択.
    std::vector<QWidget*> shown = {txtKNo, txtSNo, DG1, cboKName};
    for (const auto& pair : customerFields()) shown.push_back(pair.second);
    for (const auto& pair : vehicleFields())
        if (!qobject_cast<vb::ComboBox*>(pair.second)) shown.push_back(pair.second);  // the lists read their own table
    const auto read = [this] { readRegister(); };
    new db::ReadAgain(shown, [this] { return unread(); }, read, this);
    new db::ReadAgain({cmdKensaku, Command1, cmdNew, cmdFirst, cmdPrev, cmdNext, cmdLast},
                      [this] { return m_mode == Mode::Browse && !m_store.isOpen(); }, read, this, db::ReadAgain::StaysClosed);
    new db::ReadAgain({cmdDel, cmdSDel, cmdSelect}, [this] { return unread(); }, read, this, db::ReadAgain::StaysClosed);
}

// ===================================================================== load and close

void frmKokyaku::Form_Load()
{
    // A flag restored from a workbook, or left by an earlier run of the register, opens nothing.
    gDayForKokyaku = false;

    DG1->setDataSource(&m_store.vehicles());
    readRegister();
    readSettingLists();
    for (int c = 0; c < int(std::size(kVehicleColumnTwips)); ++c) DG1->setColumnTwips(c, kVehicleColumnTwips[c]);
    DG1->setColumnTwips(0, vehicleKeyColumnTwips(DG1));
    DG1->setColumnTwips(int(std::size(kVehicleColumnTwips)), 0);  // the row id
    setMode(Mode::Browse);
}

// The register as it opens: the customers, the first of them with its vehicles. What cannot be
// read is said and shows nothing, and is read again at the clerk's next choice (unread); a
// register read already reads only its vehicles again, with their count.
void frmKokyaku::readRegister()
{
    if (m_store.isOpen()) {
        ShowVehicleCount();
    } else if (m_store.open()) {
        refreshCount();
        reloadNames();
        m_store.customers().MoveFirst();
        showCustomer();
        readVehicles();
        showVehicle();
    } else {
        mReads.check(false, m_store.connection(), m_store.failedTable());
    }
    m_sDelArmed = false;
    applyMode();
}

bool frmKokyaku::unread() const { return m_mode == Mode::Browse && (!m_store.isOpen() || m_vehiclesUnread); }

// The shown customer's vehicles; a read that fails is said, and the grid lists none of another
// customer's.
bool frmKokyaku::readVehicles()
{
    m_vehiclesUnread = false;
    if (!m_store.isOpen()) return false;  // the register itself was not read, and that is said
    if (m_store.showVehicles(m_store.customers().Key())) return true;
    // The same customer's vehicles read before stay shown as they were; none of another's do.
    m_vehiclesUnread = !m_store.vehicles().IsOpen();
    if (m_vehiclesUnread) mReads.check(false, m_store.connection(), kVehicleTable, &m_store.vehicles());
    return false;
}

// The maker, paint kind and high-function paint lists, all three or none. A read that fails is
// said and changes no list: each box keeps the stored value it shows.
void frmKokyaku::readSettingLists()
{
    const struct {
        db::Recordset* rs;
        const char* table;
    } lists[] = {{&rsMeka, "MekaName"}, {&rsPSyurui, "PSyurui"}, {&rsPKoukino, "PKoukino"}};
    if (!cnSetting.IsOpen() && !mReads.check(cnSetting.Open(QStringLiteral("temp\\SettingDB.mdb")), cnSetting, QString())) return;
    for (const auto& l : lists) {
        if (!mReads.check(l.rs->Open(QString::fromLatin1(l.table), cnSetting), cnSetting, QString::fromLatin1(l.table), l.rs)) {
            for (const auto& other : lists) other.rs->Close();
            return;
        }
    }
    cboMeka->setRowSource(&rsMeka, QStringLiteral("メーカー"));
    cboSyokusyu->setRowSource(&rsPSyurui, QStringLiteral("塗装種類"));
    cboKoukinou->setRowSource(&rsPKoukino, QStringLiteral("高機能塗装"));
}

void frmKokyaku::Form_Activate()
{
    m_sDelArmed = false;
    applyMode();
}

// A customer or vehicle typed and not stored is stored or dropped as the user answers, whatever
// closes the register; a refused store keeps the register open with what was typed.
bool frmKokyaku::settleOnClose()
{
    if (m_mode == Mode::Browse) return true;
    const auto store = [this] {
        switch (m_mode) {
        case Mode::NewCustomer: cmdOK_Click(); break;
        case Mode::CustomerEdit: cmdOkJ_Click(); break;
        default: cmdOkS_Click(); break;
        }
        return m_mode == Mode::Browse;
    };
    return vb::settleChangeOnClose(hasChanges(), store, [this] { m_mode = Mode::Browse; });
}

void frmKokyaku::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)unloadMode;
    if (!settleOnClose()) cancel = true;
}

void frmKokyaku::Form_Unload(bool& cancel)
{
    (void)cancel;
    gDayForKokyaku = false;
    // The registration number dialogs write into this form: they go with it.
    vb::unloadForm<dlgTouroku>();
    if (!gFromSetting) vb::unloadForm<dlgNewTouroku>();
    DG1->setDataSource(nullptr);
    m_store.close();
    rsMeka.Close();
    rsPSyurui.Close();
    rsPKoukino.Close();
    cnSetting.Close();
    vb::form<frmMitumori>().Show();
}

void frmKokyaku::cmdClose_Click()
{
    vb::form<frmMitumori>().Show();
    Unload();
}

// ===================================================================== showing

QVector<QPair<QString, QWidget*>> frmKokyaku::customerFields() const
{
    return {{QStringLiteral("KaisyaN"), txtKaisyaN},     {QStringLiteral("KaisyaPost"), txtKPost},
            {QStringLiteral("KaisyaJ1"), txtKaisyaJ1},   {QStringLiteral("KaisyaJ2"), txtKaisyaJ2},
            {QStringLiteral("KaisyaTEL"), txtKaisyaTEL}, {QStringLiteral("KaisyaFAX"), txtKaisyaFAX},
            {QStringLiteral("KaisyaCell"), txtKaisyaCell}, {QStringLiteral("Namae"), txtNamae},
            {QStringLiteral("Post"), txtPost},           {QStringLiteral("Jyusyo1"), txtJyusyo1},
            {QStringLiteral("Jyusyo2"), txtJyusyo2},     {QStringLiteral("TEL"), txtTEL},
            {QStringLiteral("FAX"), txtFAX},             {QStringLiteral("Cell"), txtCell},
            {QStringLiteral("Memo"), txtMemo}};
}

QVector<QPair<QString, QWidget*>> frmKokyaku::vehicleFields() const
{
    return {{QStringLiteral("Syonendo"), txtSyonen},   {QStringLiteral("Katasiki"), txtKatasiki},
            {QStringLiteral("SyataiNo"), txtSyatai},   {QStringLiteral("Meka"), cboMeka},
            {QStringLiteral("Syamei"), txtSyamei},     {QStringLiteral("Touroku"), txtTouroku},
            {QStringLiteral("Eg"), txtEg},             {QStringLiteral("Syajyu"), txtSWeit},
            {QStringLiteral("KataSitei"), txtKSitei},  {QStringLiteral("Ruibetu"), txtRui},
            {QStringLiteral("Yuko"), txtYukoDay},      {QStringLiteral("IroNo"), txtColer},
            {QStringLiteral("IroSyurui"), cboSyokusyu}, {QStringLiteral("Koukinou"), cboKoukinou},
            {QStringLiteral("Bikou"), txtBikou},       {QStringLiteral("NyuDay"), txtNyuDay},
            {QStringLiteral("Soukou"), txtSoukou}};
}

db::FieldValues frmKokyaku::customerValues() const
{
    db::FieldValues values;
    for (const auto& [field, control] : customerFields()) values << qMakePair(field, QVariant(textOf(control)));
    values << qMakePair(kKKubun, QVariant(chkKKubun->Value() == 0 ? 0 : 1));
    return values;
}

db::FieldValues frmKokyaku::vehicleValues() const
{
    db::FieldValues values;
    for (const auto& [field, control] : vehicleFields()) values << qMakePair(field, QVariant(textOf(control)));
    return values;
}

namespace {

// The values whose text is not that of the stored value the box was shown with: what the clerk
// changed. A box left as it was writes nothing, so what is stored stays, null included.
db::FieldValues changedFrom(const db::FieldValues& values, const std::function<QString(const QString&)>& shown)
{
    db::FieldValues changed;
    for (const auto& [field, value] : values)
        if (value.toString() != shown(field)) changed << qMakePair(field, value);
    return changed;
}

// The addressee kind a stored value shows: 0 (or nothing) is the person, any other value the company.
int addresseeKindOf(const QString& stored)
{
    const std::optional<double> n = vb::parseNumber(stored);
    return stored.isEmpty() || (n && *n == 0) ? 0 : 1;
}

}  // namespace

db::FieldValues frmKokyaku::changedCustomerValues() const
{
    const db::KeyCursor& c = m_store.customers();
    return changedFrom(customerValues(), [&c](const QString& field) {
        return field == kKKubun ? QString::number(addresseeKindOf(c.Text(kKKubun))) : c.Text(field);
    });
}

db::FieldValues frmKokyaku::changedVehicleValues() const
{
    const db::Recordset& v = m_store.vehicles();
    return changedFrom(vehicleValues(), [&v](const QString& field) { return v.Text(field); });
}

db::FieldValues frmKokyaku::typedValues() const { return customerValues() + vehicleValues(); }

void frmKokyaku::rememberEntered() { m_entered = typedValues(); }

bool frmKokyaku::hasChanges() const { return m_mode != Mode::Browse && typedValues() != m_entered; }

void frmKokyaku::showCustomer()
{
    QScopedValueRollback<bool> guard(m_showing, true);
    const db::KeyCursor& c = m_store.customers();
    txtKNo->setText(c.Text(kKNo));
    txtSNo2->setText(c.Text(QStringLiteral("SNo")));
    for (const auto& [field, control] : customerFields()) setTextOf(control, c.Text(field));
    showAddresseeKind();
    // A customer that could not be read again (another program holds the database) keeps the
    // moving buttons as they were, without waiting for the database once more.
    if (c.LastFailure() != db::Failure::None) return;
    const bool first = c.HasCurrent() && !c.HasPrevious();
    const bool last = c.HasCurrent() && !c.HasNext();
    m_atFirst = first;
    m_atLast = last;
}

// The addressee kind of the shown customer: 0 (or nothing) is the person, any other value the
// company. Shown again with every vehicle, except while the user is changing the customer.
void frmKokyaku::showAddresseeKind() { chkKKubun->setValue(addresseeKindOf(m_store.customers().Text(kKKubun))); }

void frmKokyaku::showVehicle()
{
    if (m_mode == Mode::NewCustomer || m_mode == Mode::NewVehicle) return;
    if (m_mode != Mode::CustomerEdit) showAddresseeKind();
    QScopedValueRollback<bool> guard(m_showing, true);
    const db::Recordset& v = m_store.vehicles();
    txtSNo->setText(v.Text(QStringLiteral("SNo")));
    txtKNo2->setText(v.Text(kKNo));
    for (const auto& [field, control] : vehicleFields()) setTextOf(control, v.Text(field));
}

void frmKokyaku::clearVehicleBoxes()
{
    QScopedValueRollback<bool> guard(m_showing, true);
    txtSNo->setText(QString());
    txtKNo2->setText(QString());
    for (const auto& pair : vehicleFields()) setTextOf(pair.second, QString());
}

namespace {

// The search box keeps what was typed while the list of names under it changes; the list offers
// names, none is chosen for the user.
class TypedNameKept {
public:
    explicit TypedNameKept(vb::ComboBox* box) : m_box(box), m_typed(box->Text()) {}
    ~TypedNameKept()
    {
        m_box->setCurrentIndex(-1);
        m_box->setEditText(m_typed);
    }
    TypedNameKept(const TypedNameKept&) = delete;
    TypedNameKept& operator=(const TypedNameKept&) = delete;

private:
    vb::ComboBox* m_box;
    QString m_typed;
};

}  // namespace

void frmKokyaku::reloadNames()
{
    const TypedNameKept kept(cboKName);
    m_store.customerNames();
}

void frmKokyaku::refreshCount() { lngKokyakuCount = m_store.customerCount(); }

void frmKokyaku::ShowVehicleCount()
{
    readVehicles();
    showVehicle();
    // vehicles not read are not counted: no count rather than none
    const db::Recordset& v = m_store.vehicles();
    lbl1->setCaption(v.IsOpen() ? QStringLiteral("車輌データの台数は %1 台です。").arg(v.RecordCount()) : QString());
}

// After the current customer changed: its boxes, its vehicles and the buttons.
void frmKokyaku::afterMove()
{
    showCustomer();
    ShowVehicleCount();
    m_sDelArmed = false;
    applyMode();
}

void frmKokyaku::selectVehicle(qint64 rowid)
{
    db::Recordset& v = m_store.vehicles();
    for (int i = 0; i < v.RecordCount(); ++i) {
        if (v.RowValue(i, v.FieldCount() - 1).toLongLong() == rowid) {
            v.SetAbsolutePosition(i + 1);
            return;
        }
    }
}

// ===================================================================== modes

void frmKokyaku::lockCustomerFields(bool locked)
{
    for (const auto& pair : customerFields()) lockControl(pair.second, locked);
}

void frmKokyaku::lockVehicleFields(bool locked)
{
    for (const auto& pair : vehicleFields()) lockControl(pair.second, locked);
}

void frmKokyaku::setMode(Mode mode)
{
    m_mode = mode;
    applyMode();
}

// Every control's state follows from the mode, the current customer and vehicle.
void frmKokyaku::applyMode()
{
    const bool open = m_store.isOpen();
    const bool browse = m_mode == Mode::Browse;
    const bool newCustomer = m_mode == Mode::NewCustomer;
    const bool customerEdit = m_mode == Mode::CustomerEdit;
    const bool vehicleEdit = m_mode == Mode::NewVehicle || m_mode == Mode::VehicleEdit;
    const bool hasCustomer = m_store.customers().HasCurrent();
    const bool hasVehicle = m_store.vehicles().HasCurrent();
    const bool any = lngKokyakuCount >= 1;

    cmdNew->setVisible(!newCustomer);
    cmdDel->setVisible(!newCustomer);
    cmdOK->setVisible(newCustomer);
    cmdCancel->setVisible(newCustomer);
    // A register that could not be read leaves the search, the moving buttons and 新規作成 to
    // the clerk: each reads it again first.
    cmdNew->setEnabled(true);
    cmdDel->setEnabled(hasCustomer);
    fra1->setEnabled(browse || newCustomer);
    cmdFirst->setEnabled(browse && ((any && !m_atFirst) || !open));
    cmdPrev->setEnabled(browse && ((any && !m_atFirst) || !open));
    cmdNext->setEnabled(browse && ((any && !m_atLast) || !open));
    cmdLast->setEnabled(browse && ((any && !m_atLast) || !open));

    FraK->setEnabled(browse && (any || !open));

    cmdEditJ->setVisible(!customerEdit);
    cmdOkJ->setVisible(customerEdit);
    cmdCancelJ->setVisible(customerEdit);
    cmdEditJ->setEnabled(browse && hasCustomer);

    cmdSNew->setVisible(!vehicleEdit);
    cmdEditS->setVisible(!vehicleEdit);
    cmdOkS->setVisible(vehicleEdit);
    cmdCancelS->setVisible(vehicleEdit);
    cmdSNew->setEnabled(browse && hasCustomer);
    cmdEditS->setEnabled(browse && hasCustomer && hasVehicle);
    cmdSDel->setVisible(!vehicleEdit);
    cmdSDel->setEnabled(browse && m_sDelArmed);

    cmdSelect->setEnabled(browse && hasCustomer);
    cmdClose->setEnabled(browse);

    lockCustomerFields(!(newCustomer || customerEdit));
    lockVehicleFields(!(newCustomer || vehicleEdit));

    DG1->setVisible(!newCustomer);
    DG1->setEnabled(!vehicleEdit);
}

// ===================================================================== customers

void frmKokyaku::reportFailure(const QString& what, const QString& error)
{
    vb::MsgBox(what + vb::vbCrLf + error, vb::vbExclamation, QStringLiteral("顧客データ"));
}

void frmKokyaku::cmdNew_Click()
{
    QString error;
    const std::optional<qint32> kno = m_store.nextCustomerKey(&error);
    const std::optional<qint32> sno = kno ? m_store.nextVehicleKey(&error) : std::nullopt;
    if (!kno || !sno) {
        reportFailure(QStringLiteral("新しい番号を付けられません。"), error);
        return;
    }
    gDayForKokyaku = true;
    m_mode = Mode::NewCustomer;
    {
        QScopedValueRollback<bool> guard(m_showing, true);
        for (const auto& pair : customerFields()) setTextOf(pair.second, QString());
        txtKNo->setText(QString::number(*kno));
        txtSNo2->setText(QString());
        chkKKubun->setValue(0);
    }
    clearVehicleBoxes();
    {
        QScopedValueRollback<bool> guard(m_showing, true);
        txtSNo->setText(QString::number(*sno));
    }
    applyMode();
    rememberEntered();
    txtNamae->setFocus();
}

void frmKokyaku::cmdOK_Click()
{
    const TypedNameKept kept(cboKName);  // the store adds the new name to the list
    QString error;
    const auto keys = m_store.addCustomer(customerValues(), vehicleValues(), &error);
    if (!keys) {
        // nothing was stored: the input and the mode stay for another try
        reportFailure(QStringLiteral("顧客データを保存できませんでした。"), error);
        return;
    }
    gDayForKokyaku = false;
    m_mode = Mode::Browse;
    refreshCount();
    m_store.customers().Seek(QVariant(keys->customer));
    afterMove();
}

void frmKokyaku::cmdCancel_Click()
{
    gDayForKokyaku = false;
    m_mode = Mode::Browse;
    m_store.customers().MoveLast();
    afterMove();
}

void frmKokyaku::cmdEditJ_Click()
{
    if (!m_store.customers().HasCurrent()) return;
    setMode(Mode::CustomerEdit);
    rememberEntered();
    txtNamae->setFocus();
}

void frmKokyaku::cmdOkJ_Click()
{
    const TypedNameKept kept(cboKName);  // the store changes the name in the list
    QString error;
    if (!m_store.updateCustomer(m_store.customers().RowId(), changedCustomerValues(), &error)) {
        reportFailure(QStringLiteral("顧客データを保存できませんでした。"), error);
        return;
    }
    m_mode = Mode::Browse;
    m_store.customers().Requery();
    showCustomer();
    applyMode();
}

void frmKokyaku::cmdCancelJ_Click()
{
    m_mode = Mode::Browse;
    m_store.customers().Requery();
    afterMove();
}

void frmKokyaku::cmdDel_Click()
{
    db::KeyCursor& c = m_store.customers();
    if (!c.HasCurrent()) return;
    // Counted in the table: a grid left short by a read that failed, or by another program's
    // new vehicle, must not let vehicles go unseen.
    const std::optional<int> vehicles = countCustomerVehicles(m_store.connection(), c.Key(), Caption());
    if (!vehicles) return;
    if (*vehicles != m_store.vehicles().RecordCount()) ShowVehicleCount();  // the grid as the table holds it
    if (*vehicles >= 2) {
        vb::MsgBox(QStringLiteral("登録している自動車が2台以上あります。") + vb::vbCrLf +
                   QStringLiteral("車両を削除してください。"));
        return;
    }
    if (vb::MsgBox(QStringLiteral("削除します。") + vb::vbCrLf + QStringLiteral("このデータは失われます。") + vb::vbCrLf +
                       QStringLiteral("よろしいですか？"),
                   vb::vbYesNo | vb::vbExclamation, QStringLiteral("削除します")) != vb::vbYes)
        return;
    const TypedNameKept kept(cboKName);  // the store takes the name out of the list
    QString error;
    if (!m_store.deleteCustomer(c.RowId(), c.Key(), *vehicles, &error)) {
        reportFailure(QStringLiteral("顧客データを削除できませんでした。"), error);
        return;
    }
    refreshCount();
    c.MoveFirst();
    afterMove();
}

// ===================================================================== vehicles

void frmKokyaku::cmdSNew_Click()
{
    if (!m_store.customers().HasCurrent()) return;
    QString error;
    const std::optional<qint32> sno = m_store.nextVehicleKey(&error);
    if (!sno) {
        reportFailure(QStringLiteral("新しい番号を付けられません。"), error);
        return;
    }
    gDayForKokyaku = true;
    m_mode = Mode::NewVehicle;
    clearVehicleBoxes();
    {
        QScopedValueRollback<bool> guard(m_showing, true);
        txtSNo->setText(QString::number(*sno));
        txtKNo2->setText(txtKNo->Text());
    }
    applyMode();
    rememberEntered();
    txtNyuDay->setFocus();
}

void frmKokyaku::cmdEditS_Click()
{
    if (!m_store.vehicles().HasCurrent()) return;
    gDayForKokyaku = true;
    setMode(Mode::VehicleEdit);
    rememberEntered();
    txtNyuDay->setFocus();
}

void frmKokyaku::cmdOkS_Click()
{
    QString error;
    qint64 saved = -1;
    if (m_mode == Mode::NewVehicle) {
        const std::optional<qint32> sno = m_store.addVehicle(m_store.customers().Key(), vehicleValues(), &error);
        if (!sno) {
            reportFailure(QStringLiteral("車両データを保存できませんでした。"), error);
            return;
        }
        m_mode = Mode::Browse;
        ShowVehicleCount();
        const db::Recordset& v = m_store.vehicles();
        const int snoColumn = v.FieldIndex(QStringLiteral("SNo"));
        for (int i = 0; i < v.RecordCount(); ++i)
            if (v.RowValue(i, snoColumn).toLongLong() == *sno) saved = v.RowValue(i, v.FieldCount() - 1).toLongLong();
    } else {
        saved = m_store.vehicleRowId();
        if (!m_store.updateVehicle(saved, changedVehicleValues(), &error)) {
            reportFailure(QStringLiteral("車両データを保存できませんでした。"), error);
            return;
        }
        m_mode = Mode::Browse;
        ShowVehicleCount();
    }
    gDayForKokyaku = false;
    selectVehicle(saved);  // the vehicle just saved stays on screen
    m_sDelArmed = false;
    applyMode();
}

void frmKokyaku::cmdCancelS_Click()
{
    gDayForKokyaku = false;
    const qint64 shown = m_mode == Mode::VehicleEdit ? m_store.vehicleRowId() : -1;
    m_mode = Mode::Browse;
    ShowVehicleCount();
    if (shown >= 0) selectVehicle(shown);
    m_sDelArmed = false;
    applyMode();
}

void frmKokyaku::cmdSDel_Click()
{
    // Counted in the table: the customer keeps a vehicle even when another program took the
    // others away since the grid was read.
    const QVariant owner = m_store.customers().Key();
    const qint64 chosen = m_store.vehicleRowId();
    const std::optional<int> vehicles = countCustomerVehicles(m_store.connection(), owner, Caption());
    if (vehicles && *vehicles != m_store.vehicles().RecordCount()) {
        ShowVehicleCount();  // the grid as the table holds it, the chosen vehicle still chosen
        selectVehicle(chosen);
    }
    if (vehicles && *vehicles > 1 && m_store.vehicleRowId() == chosen &&
        vb::MsgBox(QStringLiteral("車両データを削除します。よろしいですか？"), vb::vbYesNo | vb::vbExclamation,
                   QStringLiteral("削除")) == vb::vbYes) {
        QString error;
        if (!m_store.deleteVehicle(chosen, owner, &error))
            reportFailure(QStringLiteral("車両データを削除できませんでした。"), error);
        ShowVehicleCount();
    }
    m_sDelArmed = false;
    applyMode();
}

void frmKokyaku::DG1_Click()
{
    m_sDelArmed = m_store.vehicles().RecordCount() > 1;
    applyMode();
}

// ===================================================================== moving and searching

namespace {
QString otherCustomerRefused() { return QStringLiteral("ほかの顧客を表示できませんでした。"); }
}  // namespace

// A move the database did not allow (another program holds it) leaves the customer shown as it
// was and says why, once: its vehicles are not read again only to wait for the same answer.
bool frmKokyaku::moveRefused(const QString& what)
{
    const db::KeyCursor& c = m_store.customers();
    if (!c.IsOpen() || c.LastFailure() == db::Failure::None) return false;
    reportFailure(what, c.LastError());
    return true;
}

void frmKokyaku::cmdFirst_Click()
{
    m_store.customers().MoveFirst();
    if (moveRefused(otherCustomerRefused())) return;
    afterMove();
}

void frmKokyaku::cmdLast_Click()
{
    m_store.customers().MoveLast();
    if (moveRefused(otherCustomerRefused())) return;
    afterMove();
}

void frmKokyaku::cmdNext_Click()
{
    db::KeyCursor& c = m_store.customers();
    c.MoveNext();
    if (c.Eof()) c.MoveLast();
    if (moveRefused(otherCustomerRefused())) return;
    afterMove();
}

void frmKokyaku::cmdPrev_Click()
{
    db::KeyCursor& c = m_store.customers();
    c.MovePrevious();
    if (c.Bof()) c.MoveFirst();
    if (moveRefused(otherCustomerRefused())) return;
    afterMove();
}

void frmKokyaku::cmdKensaku_Click()
{
    const QString name = cboKName->Text();
    if (name.isEmpty()) {
        vb::MsgBox(QStringLiteral("検索する名前が選択されてません。"), vb::vbOKCancel | vb::vbCritical,
                   QStringLiteral("検索エラー"));
        return;
    }
    // No customer of that name leaves none shown; the moving buttons bring one back.
    m_store.customers().Find(QStringLiteral("Namae"), name);
    if (moveRefused(QStringLiteral("顧客を検索できませんでした。"))) return;
    afterMove();
}

void frmKokyaku::Command1_Click()
{
    m_store.customers().MoveFirst();
    if (moveRefused(otherCustomerRefused())) return;
    cboKName->setText(QString());
    afterMove();
}

// ===================================================================== select

void frmKokyaku::CopyCustomerToArray()
{
    QWidget* const boxes[18] = {txtKNo,        txtSNo2,      txtNamae,     txtJyusyo1,    txtJyusyo2, txtTEL,
                                txtFAX,        txtCell,      txtKaisyaN,   txtKaisyaJ1,   txtKaisyaJ2, txtKaisyaTEL,
                                txtKaisyaFAX,  txtKaisyaCell, nullptr,     txtMemo,       txtKPost,   txtPost};
    for (int i = 0; i < 18; ++i) gKokyaku[i] = boxes[i] ? textOf(boxes[i]) : QString::number(chkKKubun->Value());
}

void frmKokyaku::CopyVehicleToArray()
{
    QWidget* const boxes[19] = {txtSNo,    txtKNo2,    txtNyuDay, cboMeka,     txtSyamei,   txtKatasiki, txtSyatai,
                                txtTouroku, txtSyonen, txtKSitei, txtRui,      txtEg,       txtSoukou,   txtColer,
                                cboSyokusyu, cboKoukinou, txtBikou, txtSWeit, txtYukoDay};
    for (int i = 0; i < 19; ++i) gHeader[i] = textOf(boxes[i]);
}

void frmKokyaku::cmdSelect_Click()
{
    if (!m_store.customers().HasCurrent()) return;
    CopyCustomerToArray();
    CopyVehicleToArray();
    CustomerToEstimate();
    vb::form<frmMitumori>().Show();
    Unload();
}

// ===================================================================== single fields

void frmKokyaku::txtPost_LostFocus() { formatBox(txtPost, QStringLiteral("000-0000")); }
void frmKokyaku::txtKPost_LostFocus() { formatBox(txtKPost, QStringLiteral("000-0000")); }

void frmKokyaku::designationChanged(vb::TextBox* box, QString& before)
{
    const QString was = std::exchange(before, box->Text());
    if (m_showing) return;
    if (KeepNumeric(box)) return;  // the cleaned text has been taken meanwhile
    // Said as the typed text takes a point, once: the box keeps it, to be put right there.
    const QString name = designationName(box, txtKSitei);
    const QString why = designationRefusal(box->Text(), name);
    if (!box->hasFocus() || why.isEmpty() || !designationRefusal(was, name).isEmpty()) return;
    vb::MsgBox(why, vb::vbExclamation, QStringLiteral("警告"));
}

void frmKokyaku::txtKSitei_Change() { designationChanged(txtKSitei, m_typedKSitei); }

void frmKokyaku::txtKSitei_Validate(bool& cancel)
{
    (void)cancel;  // the format never holds the focus
    formatDesignation(txtKSitei, QStringLiteral("00000"));
}

void frmKokyaku::txtRui_Change() { designationChanged(txtRui, m_typedRui); }

void frmKokyaku::txtRui_LostFocus() { formatDesignation(txtRui, QStringLiteral("0000")); }

void frmKokyaku::txtSoukou_Change()
{
    if (!m_showing) KeepNumeric(txtSoukou);
}

void frmKokyaku::txtNyuDay_DblClick()
{
    // Only while a vehicle is being entered: the box is then open for the date.
    if (!gDayForKokyaku || txtNyuDay->Locked()) return;
    dlgDay::showAs(DayMode::EntryDate, this, txtNyuDay);
}

void frmKokyaku::txtTouroku_DblClick()
{
    if (!txtTouroku->Text().isEmpty()) return;
    if (!txtTouroku->Locked()) {
        // a vehicle being entered: its OK stores the number with the rest
        vb::form<dlgTouroku>().Show(vb::vbModal, this);
        return;
    }
    // A shown vehicle without a number gets it at once: nothing else of the vehicle changes,
    // and a number left in a box that no OK follows would be lost.
    const qint64 vehicle = m_store.vehicleRowId();
    if (vehicle < 0 || m_mode == Mode::NewCustomer) return;
    vb::form<dlgTouroku>().Show(vb::vbModal, this);
    const QString number = txtTouroku->Text();
    if (number.isEmpty()) return;
    QString error;
    if (!m_store.updateVehicle(vehicle, {qMakePair(QStringLiteral("Touroku"), QVariant(number))}, &error)) {
        reportFailure(QStringLiteral("車両データを保存できませんでした。"), error);
        QScopedValueRollback<bool> guard(m_showing, true);
        txtTouroku->setText(QString());
        return;
    }
    ShowVehicleCount();
    selectVehicle(vehicle);
    applyMode();
}
