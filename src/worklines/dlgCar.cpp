/*
 * Lets the user pick a vehicle class A, a class B and a colour class as a cascade over the
 * dialog's own connection. Form_Load fills all three lists. Choosing class A reads class B for
 * that work class and A, and empties the colour list. Choosing class B reads the colours for A and
 * B. Every read goes through listRead, which keeps one "unread" flag per list; a db::ReadAgain
 * helper is given a predicate over those flags and rereadLists. OK checks that all three are
 * chosen and that the price table has rows for them, writes the globals and opens frmSakusei.
 * Cancel and the window's close box reopen dlgSSelect instead.
 */
#include "worklines/dlgCar.h"

#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmSakusei.h"
#include "worklines/listkey.h"
#include "worklines/simplerepair.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// OK shows this while any of the three keys is still zero, which is how "not chosen" is kept here.
const QString kChooseAll = QStringLiteral("選択項目が選択されていません。お確かめ下さい。");
const QString kCheckTitle = QStringLiteral("お確かめ下さい。");
// Opened by Form_Load and reopened by every handler that finds the connection closed before it
// reads.
const QString kEasyDb = QStringLiteral("data/ZadoRadivazi.db");
// Named when a filtered list or the price read fails, because those reads are filtered by what
// this table holds prices for.
const QString kPriceTable = QStringLiteral("T_TUnitPrice");

}  // namespace

dlgCar::dlgCar() : Form("dlgCar", Kind::Dialog)
{
    setCaption(QStringLiteral("車種選択"));
    lblA = new vb::Label(QStringLiteral("車の種類と色を選択してください。"), this);
    dlstSKA = new db::DataList(this);
    dlstSKB = new db::DataList(this);
    dlstColor = new db::DataList(this);
    auto* lists = new QGridLayout;
    // Each heading is also the field that loadFirstLists gives its list as the field to show, so a
    // renamed heading must be renamed there too.
    const std::pair<const char*, db::DataList*> columns[] = {{"車両区分A", dlstSKA}, {"車両区分B", dlstSKB}, {"色区分", dlstColor}};
    int c = 0;
    for (const auto& [heading, list] : columns) {
        auto* label = new vb::Label(QString::fromUtf8(heading), this);
        // Named Label1 to Label3 in column order, after the column index c.
        label->setObjectName(QStringLiteral("Label%1").arg(c + 1));
        lists->addWidget(label, 0, c);
        lists->addWidget(list, 1, c);
        list->setMinimumSize(170, 190);
        ++c;
    }
    OKButton = new vb::CommandButton(QStringLiteral("OK"), this);
    CancelButton = new vb::CommandButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblA);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    setCancelButton(CancelButton);

    VB_NAMES(lblA, dlstSKA, dlstSKB, dlstColor, OKButton, CancelButton);

    connect(dlstSKA, &db::DataList::Click, this, [this] { dlstSKA_Click(); });
    connect(dlstSKB, &db::DataList::Click, this, [this] { dlstSKB_Click(); });
    connect(dlstColor, &db::DataList::Click, this, [this] { dlstColor_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    // Given the three lists, a predicate that is true while any read left a list unread, and
    // rereadLists to call. It is parented to the dialog, so it goes with it.
    new db::ReadAgain({dlstSKA, dlstSKB, dlstColor}, [this] { return mFirstUnread || mClassBUnread || mColourUnread; },
                      [this] { rereadLists(); }, this);
}

dlgCar::~dlgCar()
{
    // The lists let go of their row sources before these go.
    for (db::DataList* list : {dlstSKA, dlstSKB, dlstColor}) list->disconnect(this);
}

void dlgCar::Form_Load()
{
    // Taken once at load: every later read filters by this copy, so a later change of gSagyoKubun
    // does not reach an open dialog.
    m_iSagyo = gSagyoKubun;
    cnEasy.Open(kEasyDb);
    loadFirstLists();
}

// Sets the flag to the inverse of ok before anything is reported, so rereadLists sees the failure
// whatever mReads.check does with it, and returns check's own result.
bool dlgCar::listRead(bool ok, const QString& table, bool& unread)
{
    unread = !ok;
    return mReads.check(ok, cnEasy, table);
}

void dlgCar::loadFirstLists()
{
    // One failure of the three is told; the lists it leaves empty show nothing.
    const bool a = worklines::openClassAList(rsSyaryoA, cnEasy, m_iSagyo);
    // Short-circuited: class B is read only if class A was, and colours only if both were, so c is
    // true only when all three opened.
    const bool b = a && worklines::openAllClassB(rsSyaryoB, cnEasy);
    const bool c = b && worklines::openAllColours(rsColor, cnEasy);
    // On any failure all three are closed, so the lists never show a partial set.
    if (!c) {
        rsSyaryoA.Close();
        rsSyaryoB.Close();
        rsColor.Close();
    }
    // Names the first table that failed. For example, a false gives kPriceTable (class A is
    // filtered by prices), a true and b false gives M_TSyaryoB, and otherwise M_TColor.
    // mFirstUnread ends up as !c.
    listRead(c, !a ? kPriceTable : !b ? QStringLiteral("M_TSyaryoB") : QStringLiteral("M_TColor"), mFirstUnread);
    // The row sources are set on every load, the reread one included. Class B's key field is "NO"
    // while the other two use "No".
    dlstSKA->setRowSource(&rsSyaryoA, QStringLiteral("車両区分A"), QStringLiteral("No"));
    dlstSKB->setRowSource(&rsSyaryoB, QStringLiteral("車両区分B"), QStringLiteral("NO"));
    dlstColor->setRowSource(&rsColor, QStringLiteral("色区分"), QStringLiteral("No"));
}

// An unread first load reruns the whole of loadFirstLists and stops, because that resets all three
// lists. Otherwise only the flagged lists are read again, with the A and B chosen now.
void dlgCar::rereadLists()
{
    if (!cnEasy.IsOpen()) cnEasy.Open(kEasyDb);
    if (mFirstUnread) {
        loadFirstLists();
        return;
    }
    if (mClassBUnread) {
        listRead(worklines::openClassBList(rsSyaryoB, cnEasy, m_iSagyo, m_iSyaryoA), kPriceTable, mClassBUnread);
        dlstSKB->ReFill();
    }
    if (mColourUnread) {
        listRead(worklines::openColourList(rsColor, cnEasy, m_iSagyo, m_iSyaryoA, m_iSyaryoB), kPriceTable, mColourUnread);
        dlstColor->ReFill();
    }
}

void dlgCar::dlstSKA_Click()
{
    // chosenKey gives nothing when no usable row is chosen; the handler then leaves every key and
    // list as it was.
    const auto a = worklines::chosenKey(dlstSKA, rsSyaryoA, QStringLiteral("No"));
    if (!a) return;
    m_iSyaryoA = *a;
    // A new class A asks for its class B and colour again.
    m_iSyaryoB = 0;
    m_iColor = 0;
    if (!cnEasy.IsOpen()) cnEasy.Open(kEasyDb);
    listRead(worklines::openClassBList(rsSyaryoB, cnEasy, m_iSagyo, m_iSyaryoA), kPriceTable, mClassBUnread);
    dlstSKB->ReFill();
    // Colours depend on the class B that was just reset, so the list is emptied and its flag
    // cleared; a reread must not fill it with a stale B.
    rsColor.Close();
    mColourUnread = false;
    dlstColor->ReFill();
}

void dlgCar::dlstSKB_Click()
{
    const auto b = worklines::chosenKey(dlstSKB, rsSyaryoB, QStringLiteral("NO"));
    if (!b) return;
    m_iSyaryoB = *b;
    m_iColor = 0;
    if (!cnEasy.IsOpen()) cnEasy.Open(kEasyDb);
    // Colours are filtered by the work class and both vehicle classes.
    listRead(worklines::openColourList(rsColor, cnEasy, m_iSagyo, m_iSyaryoA, m_iSyaryoB), kPriceTable, mColourUnread);
    dlstColor->ReFill();
}

void dlgCar::dlstColor_Click()
{
    // A click that yields no key keeps the colour chosen before.
    if (const auto c = worklines::chosenKey(dlstColor, rsColor, QStringLiteral("No"))) m_iColor = *c;
}

void dlgCar::OKButton_Click()
{
    // Zero means unchosen, because a new A or B resets the keys that follow it to 0.
    if (m_iSyaryoA == 0 || m_iSyaryoB == 0 || m_iColor == 0) {
        vb::MsgBox(kChooseAll, vb::vbOKOnly, kCheckTitle);
        return;
    }
    // Prices that cannot be read are not "none registered": the cause is told instead.
    if (!cnEasy.IsOpen()) cnEasy.Open(kEasyDb);
    db::Recordset prices;
    // Part code 0 is passed, as frmKani::Form_Load also does for full painting.
    const bool read = worklines::openPriceRows(prices, cnEasy, m_iSagyo, m_iSyaryoA, m_iSyaryoB, m_iColor, 0);
    // When the read fails, mReads reports it and the dialog stays open with the choices kept.
    if (!mReads.check(read, cnEasy, kPriceTable, &prices)) return;
    if (prices.RecordCount() == 0) {
        vb::MsgBox(QStringLiteral("選択された組み合わせの単価が登録されていません。お確かめ下さい。"), vb::vbOKOnly, kCheckTitle);
        return;
    }
    // These are the globals that frmKani::Form_Load copies.
    gSyaryoA = m_iSyaryoA;
    gSyaryoB = m_iSyaryoB;
    gColorKubun = m_iColor;
    // The editor is shown modeless and owned by frmMitumori, then this dialog unloads.
    vb::form<frmSakusei>().Show(vb::vbModeless, &vb::form<frmMitumori>());
    Unload();
}

// Reopens the work-class dialog, the step before this one.
void dlgCar::backToWorkClass() { vb::form<dlgSSelect>().Show(); }

void dlgCar::CancelButton_Click()
{
    backToWorkClass();
    Unload();
}

void dlgCar::Form_QueryUnload(bool& cancel, int unloadMode)
{
    (void)cancel;
    // Cancel calls backToWorkClass itself, so here only a close from the control menu does. An
    // Unload called from code, such as OK's, does not reopen dlgSSelect.
    if (unloadMode == vb::vbFormControlMenu) backToWorkClass();
}

void dlgCar::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The recordsets are closed before the connection they were read from.
    rsSyaryoA.Close();
    rsSyaryoB.Close();
    rsColor.Close();
    cnEasy.Close();
}
