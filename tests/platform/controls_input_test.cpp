// Each control kind under a person's input: which events fire, in which order, and what the
// handlers can read while they run.
#include "apptest.h"
#include "platform/db/connection.h"
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/form.h"
#include "platform/db/dberror.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

// Event log shared by every handler in this file. It is cleared in SetUp, again by shown() once
// the form is up, and after each input case. Tests compare it in order with an expected list, so
// an extra, missing or reordered event fails.
std::vector<std::string> g_log;

// Stores each entry as std::string, so gtest can print a mismatched vector entry by entry.
void note(const QString& s) { g_log.push_back(s.toStdString()); }

// One control of each kind, in this tab order; every event is written down with what its
// handler reads.
class dlgKinds : public vb::Form {
public:
    // Builds one control of each kind. Each control is added to the layout in the order it is
    // made, which gives the tab order the input cases rely on: txtA, lstB, dlstC, cboList,
    // cboEdit, chkD, the two option frames, memoG, gridH, then the buttons.
    dlgKinds() : Form("dlgKinds", Kind::Dialog)
    {
        auto* l = new QVBoxLayout(this);
        txtA = new vb::TextBox(this);
        lstB = new vb::ListBox(this);
        // Three items, so an arrow key at index 0 or 2 reaches an end of the list.
        for (const char* s : {"一", "二", "三"}) lstB->AddItem(QString::fromUtf8(s));
        // Has no rows until shown() binds it to the fixture's recordset, showing Name and binding
        // DBName.
        dlstC = new db::DataList(this);
        // cboList takes only its items; cboEdit also takes free text, which fires Change as it is
        // typed.
        cboList = new vb::ComboBox(vb::ComboBox::DropDownList, this);
        cboEdit = new vb::ComboBox(vb::ComboBox::DropDownCombo, this);
        for (auto* c : {cboList, cboEdit})
            for (const char* s : {"見積書", "請求書", "納品書"}) c->AddItem(QString::fromUtf8(s));
        chkD = new vb::CheckBox(QStringLiteral("税込"), this);
        auto* options = new QHBoxLayout;
        // Each frame holds its own group of three option buttons. shown() relies on this to keep
        // one chosen in each group at the same time (optE[1] and optF[0]).
        fraE = new vb::Frame(QStringLiteral("位"), this);
        fraF = new vb::Frame(QStringLiteral("方法"), this);
        auto* le = new QVBoxLayout(fraE);
        auto* lf = new QVBoxLayout(fraF);
        // Made in turns, as a form built in a loop makes them: the tab chain alternates.
        for (int i = 0; i < 3; ++i) {
            optE[i] = new vb::OptionButton(QStringLiteral("E%1").arg(i), fraE);
            optF[i] = new vb::OptionButton(QStringLiteral("F%1").arg(i), fraF);
            le->addWidget(optE[i]);
            lf->addWidget(optF[i]);
        }
        options->addWidget(fraE);
        options->addWidget(fraF);
        // With no KeyPress handler, Enter here inserts a new line; MemoBoxKeyPressCanTakeEnter
        // checks both cases.
        memoG = new vb::MemoBox(this);
        // Three columns and four rows. The grid cases show column 0 acting as a fixed heading: a
        // click there never makes it the current column.
        gridH = new vb::FlexGrid(this);
        gridH->setCols(3);
        gridH->setRows(4);
        lblI = new vb::Label(QStringLiteral("ラベル"), this);
        cmdOK = new vb::CommandButton(QStringLiteral("OK"), this);
        cmdCancel = new vb::CommandButton(QStringLiteral("キャンセル"), this);
        // A fixed date, so any Change entry would show a known ISO date.
        dtpJ = new vb::DatePicker(this);
        dtpJ->setValue(QDate(2026, 3, 1));
        for (QWidget* w : std::initializer_list<QWidget*>{txtA, lstB, dlstC, cboList, cboEdit, chkD})
            l->addWidget(w);
        l->addLayout(options);
        for (QWidget* w : std::initializer_list<QWidget*>{memoG, gridH, lblI, cmdOK, cmdCancel, dtpJ}) l->addWidget(w);
        // Sets the objectName of each control. watchFocus reads objectName when it connects, so
        // this must run before the watchFocus calls; otherwise the focus entries would carry empty
        // names.
        VB_NAMES(txtA, lstB, dlstC, cboList, cboEdit, chkD, fraE, fraF, memoG, gridH, lblI, cmdOK, cmdCancel, dtpJ);
        // Names the array members with their index; the log shows them as "optE(1)".
        VB_ARRAY_NAMES(optE);
        VB_ARRAY_NAMES(optF);
        // Escape on the form clicks cmdCancel. "Escape closes the form" expects exactly that one
        // Click.
        setCancelButton(cmdCancel);

        // Only these controls log focus. lblI, the frames, optF and dtpJ do not, so moves into or
        // out of them write nothing. That is why Tab from optE[1] to optF[0] logs only
        // optE(1).LostFocus.
        watchFocus(txtA);
        watchFocus(lstB);
        watchFocus(dlstC);
        watchFocus(cboList);
        watchFocus(cboEdit);
        watchFocus(chkD);
        watchFocus(memoG);
        watchFocus(gridH);
        watchFocus(cmdOK);
        watchFocus(cmdCancel);
        for (auto* o : optE) watchFocus(o);
        // Each handler writes what it reads while it runs, so the log also checks that Text and
        // ListIndex are already updated when the event fires.
        connect(txtA, &vb::TextBox::Change, this, [this] { note(QStringLiteral("txtA.Change ") + txtA->Text()); });
        connect(lstB, &vb::ListBox::Click, this, [this] {
            note(QStringLiteral("lstB.Click %1 %2").arg(lstB->ListIndex()).arg(lstB->Text()));
        });
        connect(lstB, &vb::ListBox::DblClick, this, [this] { note(QStringLiteral("lstB.DblClick ") + lstB->Text()); });
        // Logs index, shown text and bound value together; a click on row 1 must give "1 日産
        // Nissan".
        connect(dlstC, &vb::ListBox::Click, this, [this] {
            note(QStringLiteral("dlstC.Click %1 %2 %3").arg(dlstC->ListIndex()).arg(dlstC->Text(), dlstC->BoundText()));
        });
        connect(cboList, &vb::ComboBox::Click, this, [this] { note(QStringLiteral("cboList.Click ") + cboList->Text()); });
        connect(cboEdit, &vb::ComboBox::Click, this, [this] { note(QStringLiteral("cboEdit.Click ") + cboEdit->Text()); });
        connect(cboEdit, &vb::ComboBox::Change, this, [this] { note(QStringLiteral("cboEdit.Change ") + cboEdit->Text()); });
        // Value is logged as a number: 0, 1, or 2 for grey.
        connect(chkD, &vb::CheckBox::Click, this, [this] { note(QStringLiteral("chkD.Click %1").arg(chkD->Value())); });
        for (int i = 0; i < 3; ++i) {
            // i is captured by value, so each button logs its own index rather than the loop's
            // last value.
            connect(optE[i], &vb::OptionButton::Click, this, [i] { note(QStringLiteral("optE.Click %1").arg(i)); });
            connect(optF[i], &vb::OptionButton::Click, this, [i] { note(QStringLiteral("optF.Click %1").arg(i)); });
        }
        connect(gridH, &vb::FlexGrid::Click, this, [this] {
            // Logs both the current cell and the cell under the mouse; for a click on the fixed
            // column the two columns differ.
            note(QStringLiteral("gridH.Click %1,%2 mouse %3,%4").arg(gridH->Row()).arg(gridH->Col()).arg(gridH->MouseRow()).arg(gridH->MouseCol()));
        });
        connect(gridH, &vb::FlexGrid::DblClick, this, [] { note(QStringLiteral("gridH.DblClick")); });
        connect(dtpJ, &vb::DatePicker::Change, this, [this] { note(QStringLiteral("dtpJ.Change ") + dtpJ->Value().toString(Qt::ISODate)); });
        connect(lblI, &vb::Label::Click, this, [] { note(QStringLiteral("lblI.Click")); });
        connect(lblI, &vb::Label::DblClick, this, [] { note(QStringLiteral("lblI.DblClick")); });
        connect(fraE, &vb::Frame::Click, this, [] { note(QStringLiteral("fraE.Click")); });
        connect(fraE, &vb::Frame::DblClick, this, [] { note(QStringLiteral("fraE.DblClick")); });
        // cmdOK uses the plain QPushButton signal; the log entry is still named like a Click
        // event.
        connect(cmdOK, &QPushButton::clicked, this, [] { note(QStringLiteral("cmdOK.Click")); });
        // Cancel also unloads the form. No further events for it are expected after
        // cmdCancel.Click.
        connect(cmdCancel, &QPushButton::clicked, this, [this] {
            note(QStringLiteral("cmdCancel.Click"));
            Unload();
        });
    }
    // Logs each activation of the form; the window-switching cases check when this fires relative
    // to focus events.
    void Form_Activate() override { note(QStringLiteral("dlgKinds.Activate")); }

    // Works for any control type that declares GotFocus and LostFocus signals. The name is copied
    // into the lambdas once, at connect time.
    template <class C>
    void watchFocus(C* c)
    {
        const QString name = c->objectName();
        connect(c, &C::GotFocus, this, [name] { note(name + QStringLiteral(".GotFocus")); });
        connect(c, &C::LostFocus, this, [name] { note(name + QStringLiteral(".LostFocus")); });
    }

    // Owned by the form through their Qt parents; set in the constructor and read directly by the
    // tests.
    vb::TextBox* txtA;
    vb::ListBox* lstB;
    db::DataList* dlstC;
    vb::ComboBox* cboList;
    vb::ComboBox* cboEdit;
    vb::CheckBox* chkD;
    vb::Frame* fraE;
    vb::Frame* fraF;
    // Zero-initialised, then filled by the constructor loop.
    std::array<vb::OptionButton*, 3> optE{};
    std::array<vb::OptionButton*, 3> optF{};
    vb::MemoBox* memoG;
    vb::FlexGrid* gridH;
    vb::Label* lblI;
    vb::CommandButton* cmdOK;
    vb::CommandButton* cmdCancel;
    vb::DatePicker* dtpJ;
};

// A second, top-level window. Activating it takes activation away from dlgKinds. Its text box is
// not watched, so only activations of the two forms are logged.
class frmOther : public vb::Form {
public:
    frmOther() : Form("frmOther", Kind::Window)
    {
        auto* l = new QVBoxLayout(this);
        txtZ = new vb::TextBox(this);
        l->addWidget(txtZ);
        VB_NAMES(txtZ);
    }
    void Form_Activate() override { note(QStringLiteral("frmOther.Activate")); }
    vb::TextBox* txtZ;
};

class ControlsInputTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Nothing logged by an earlier test may leak into this one's comparisons.
        g_log.clear();
        // makers for the data list: Name shown, DBName bound
        const QString file = home.filePath(QStringLiteral("makers.db"));
        // Creates an empty file first so OpenFile has a file to open.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(cn.OpenFile(file));
        ASSERT_TRUE(cn.Execute(QStringLiteral("CREATE TABLE M (Name TEXT, DBName TEXT)")));
        // Two rows. The data list shows Name and binds DBName, so its Click logs e.g. "0 トヨタ
        // Toyota".
        for (const auto& [n, d] : {std::pair{"トヨタ", "Toyota"}, std::pair{"日産", "Nissan"}})
            ASSERT_TRUE(cn.Execute(QStringLiteral("INSERT INTO M VALUES (?, ?)"), {QString::fromUtf8(n), QString::fromLatin1(d)}));
        // Stays open for the whole test, because shown() binds the data list to it.
        ASSERT_TRUE(rs.Open(QStringLiteral("M"), cn));
    }
    void TearDown() override
    {
        // Forms are reset before the recordset and connection close, so no form remains bound to a
        // closed recordset.
        vb::FormRegistry::instance().resetForTesting();
        rs.Close();
        cn.Close();
        AppTest::TearDown();
    }
    // Shows dlgKinds in a known state: data list bound, optE[1] and optF[0] chosen, cboList on its
    // first item, cboEdit on none. After Show, txtA has the focus, which is why most cases expect
    // "txtA.LostFocus" first.
    dlgKinds& shown()
    {
        auto& d = vb::form<dlgKinds>();
        d.dlstC->setRowSource(&rs, QStringLiteral("Name"), QStringLiteral("DBName"));
        d.optE[1]->setValue(true);
        d.optF[0]->setValue(true);
        d.cboList->setListIndex(0);
        d.cboEdit->setListIndex(-1);
        d.Show();
        // Drops the Activate and GotFocus entries and any Click caused by the setup above, so each
        // case logs only its own input.
        g_log.clear();
        return d;
    }

    db::Connection cn;
    db::Recordset rs;
};

using Log = std::vector<std::string>;

// One input scenario: a name for failure output, the actions to perform on a freshly shown form,
// and the exact event log they must produce.
struct InputCase {
    const char* name;
    std::function<void(dlgKinds&)> act;
    Log expected;
};

// The log as one line per event, for readable failures.
std::string lines(const Log& log)
{
    // Indents each entry on its own line, so a failing case lists every event it produced.
    std::string out;
    for (const auto& s : log) out += "  " + s + "\n";
    return out;
}

TEST_F(ControlsInputTest, EventsOfEachInputOnEachControlKind)
{
    // Each case runs on a newly built form (see the loop below), so a case may change the form
    // freely.
    const std::vector<InputCase> cases = {
        // Lists: the focus chooses nothing; Space, an arrow key or a click chooses and fires one
        // Click, with the item and its bound value readable.
        {"tab into a list", [](dlgKinds& d) { ui::tab(d.txtA); }, {"txtA.LostFocus", "lstB.GotFocus"}},
        {"space on the focused item",
         [](dlgKinds& d) {
             // Space chooses the item that has the focus mark, here index 0, and fires one Click.
             ui::tab(d.txtA);
             ui::key(d.lstB, Qt::Key_Space);
         },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 0 一"}},
        {"an arrow key with nowhere to go chooses the marked item",
         [](dlgKinds& d) {
             // The first Up chooses the marked item 0. The second has nowhere to go and must fire
             // nothing, so only one Click is expected.
             ui::tab(d.txtA);
             ui::key(d.lstB, Qt::Key_Up);
             ui::key(d.lstB, Qt::Key_Up);
         },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 0 一"}},
        {"arrow key in a list",
         [](dlgKinds& d) {
             // The click gives focus and chooses 0; Down then moves on to 1 with a second Click.
             ui::clickRow(d.lstB, 0);
             ui::key(d.lstB, Qt::Key_Down);
         },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 0 一", "lstB.Click 1 二"}},
        {"click on a list item", [](dlgKinds& d) { ui::clickRow(d.lstB, 2); },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 2 三"}},
        {"click on the chosen item again",
         [](dlgKinds& d) {
             // The second click on the already chosen item fires no Click.
             ui::clickRow(d.lstB, 2);
             ui::clickRow(d.lstB, 2);
         },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 2 三"}},
        {"double-click on a list item", [](dlgKinds& d) { ui::doubleClickRow(d.lstB, 1); },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 1 二", "lstB.DblClick 二"}},
        {"click on a data list item", [](dlgKinds& d) { ui::clickRow(d.dlstC, 1); },
         {"txtA.LostFocus", "dlstC.GotFocus", "dlstC.Click 1 日産 Nissan"}},
        {"keys in a data list",
         [](dlgKinds& d) {
             // Tab from lstB reaches dlstC. Space chooses its first row, then Down chooses the
             // second, each with its bound value.
             ui::clickRow(d.lstB, 0);
             ui::tab(d.lstB);
             ui::key(d.dlstC, Qt::Key_Space);
             ui::key(d.dlstC, Qt::Key_Down);
         },
         {"txtA.LostFocus", "lstB.GotFocus", "lstB.Click 0 一", "lstB.LostFocus", "dlstC.GotFocus",
          "dlstC.Click 0 トヨタ Toyota", "dlstC.Click 1 日産 Nissan"}},
        {"list index set by code", [](dlgKinds& d) { d.lstB->setListIndex(1); }, {"lstB.Click 1 二"}},

        // Combos: the wheel acts only on the focused one; typing an item's text chooses nothing.
        {"wheel over a combo without the focus", [](dlgKinds& d) { ui::wheel(d.cboList, -1); }, {}},
        {"wheel over the focused combo",
         [](dlgKinds& d) {
             // The wheel moves down one item, from 見積書 (index 0) to 請求書, only because the combo
             // has the focus.
             ui::focus(d.cboList);
             ui::wheel(d.cboList, -1);
         },
         {"txtA.LostFocus", "cboList.GotFocus", "cboList.Click 請求書"}},
        {"items added to an empty combo",
         [](dlgKinds& d) {
             // Adding items to an emptied combo leaves nothing chosen and fires no Click.
             d.cboList->Clear();
             d.cboList->AddItem(QStringLiteral("見積書"));
             d.cboList->AddItem(QStringLiteral("請求書"));
             EXPECT_EQ(d.cboList->ListIndex(), -1);
         },
         {}},
        {"wheel over a date picker without the focus", [](dlgKinds& d) { ui::wheel(d.dtpJ, 1); }, {}},
        {"an item chosen from the drop-down", [](dlgKinds& d) { ui::chooseComboItem(d.cboList, 2); },
         {"txtA.LostFocus", "cboList.GotFocus", "cboList.Click 納品書"}},
        {"typing an item's text into an editable combo and leaving it",
         [](dlgKinds& d) {
             // Typed in two pieces, yet one Change per character appears. Leaving the box with
             // text that equals an item still fires no Click.
             ui::type(d.cboEdit, QStringLiteral("請"));
             ui::type(d.cboEdit, QStringLiteral("求書"));
             ui::tab(d.cboEdit);
         },
         {"txtA.LostFocus", "cboEdit.GotFocus", "cboEdit.Change 請", "cboEdit.Change 請求", "cboEdit.Change 請求書",
          "cboEdit.LostFocus", "chkD.GotFocus"}},
        {"Enter in an editable combo showing an item's text",
         [](dlgKinds& d) {
             // Enter leaves the editable combo for the next control, like Tab, without firing
             // Click.
             ui::type(d.cboEdit, QStringLiteral("納品書"));
             ui::enter(d.cboEdit);
         },
         {"txtA.LostFocus", "cboEdit.GotFocus", "cboEdit.Change 納", "cboEdit.Change 納品", "cboEdit.Change 納品書",
          "cboEdit.LostFocus", "chkD.GotFocus"}},

        // Focus events follow moves between the form's controls only.
        {"a drop-down opened and closed", [](dlgKinds& d) {
             // The log is cleared after the focus move, so only the drop-down's opening and
             // closing is checked. Expected empty: the popup must not cause LostFocus or GotFocus.
             ui::focus(d.cboList);
             g_log.clear();
             ui::key(d.cboList, Qt::Key_F4);
             ASSERT_TRUE(d.cboList->view()->isVisible());
             QTest::keyClick(d.cboList->view(), Qt::Key_Escape);
             ASSERT_FALSE(d.cboList->view()->isVisible());
         }, {}},
        {"another window and back",
         [](dlgKinds& d) {
             // Switching to frmOther and back by typing logs only the two activations and the
             // Change. txtA never logs losing or regaining focus across windows.
             vb::form<frmOther>().Show();
             ui::click(vb::form<frmOther>().txtZ);
             ui::type(d.txtA, QStringLiteral("x"));
         },
         {"frmOther.Activate", "dlgKinds.Activate", "txtA.Change x"}},
        {"Escape closes the form", [](dlgKinds& d) { ui::escape(d.txtA); }, {"cmdCancel.Click"}},
        {"the close box closes the form", [](dlgKinds& d) { ui::closeBox(d); }, {}},

        // Option groups: one tab stop entered at the chosen button; arrows move and choose.
        {"Tab into the option groups",
         [](dlgKinds& d) {
             // The log is cleared once chkD has the focus. The Tab sequence then checks that each
             // option group is one stop entered at its chosen button, and that Shift+Tab from
             // memoG returns to optF[0].
             ui::focus(d.chkD);
             g_log.clear();
             ui::tab(d.chkD);
             EXPECT_EQ(ui::focused(), d.optE[1]);
             ui::tab(d.optE[1]);
             EXPECT_EQ(ui::focused(), d.optF[0]);
             ui::tab(d.optF[0]);
             EXPECT_EQ(ui::focused(), d.memoG);
             ui::backtab(d.memoG);
             EXPECT_EQ(ui::focused(), d.optF[0]);
         },
         {"chkD.LostFocus", "optE(1).GotFocus", "optE(1).LostFocus", "memoG.GotFocus", "memoG.LostFocus"}},
        {"arrow keys in an option group",
         [](dlgKinds& d) {
             // Down moves the focus to optE[2] and chooses it. The Click comes after the focus
             // events.
             ui::focus(d.optE[1]);
             ui::key(d.optE[1], Qt::Key_Down);
             EXPECT_EQ(ui::focused(), d.optE[2]);
         },
         {"txtA.LostFocus", "optE(1).GotFocus", "optE(1).LostFocus", "optE(2).GotFocus", "optE.Click 2"}},
        {"the chosen option set to False by code",
         [](dlgKinds& d) {
             // Clearing the chosen button by code leaves the group with none chosen and fires
             // nothing. Choosing optE[2] by code fires its Click.
             d.optE[1]->setValue(false);
             EXPECT_FALSE(d.optE[0]->Value() || d.optE[1]->Value() || d.optE[2]->Value());
             d.optE[2]->setValue(true);
         },
         {"optE.Click 2"}},

        // Buttons and boxes.
        {"Enter on a focused button",
         [](dlgKinds& d) {
             // Enter on a focused button clicks it.
             ui::focus(d.cmdOK);
             ui::enter(d.cmdOK);
         },
         {"txtA.LostFocus", "cmdOK.GotFocus", "cmdOK.Click"}},
        {"a grey check box clicked", [](dlgKinds& d) {
             // Setting grey by code fires Click 2. Clicks then go grey→1→0, and Space goes 0→1.
             // The first click also moves the focus, so its focus events come before "chkD.Click
             // 1".
             d.chkD->setValue(2);
             ui::click(d.chkD);
             ui::click(d.chkD);
             ui::key(d.chkD, Qt::Key_Space);
         },
         {"chkD.Click 2", "txtA.LostFocus", "chkD.GotFocus", "chkD.Click 1", "chkD.Click 0", "chkD.Click 1"}},
        {"double-click on a label", [](dlgKinds& d) { ui::doubleClick(d.lblI); }, {"lblI.Click", "lblI.DblClick"}},
        {"double-click on a frame", [](dlgKinds& d) { ui::doubleClick(d.fraE); }, {"fraE.Click", "fraE.DblClick"}},

        // The flex grid: headings never become current.
        {"click on a fixed column of the grid",
         [](dlgKinds& d) {
             // Table row 1, column 0 is grid row 2 under the fixed column. Row becomes 2 and Col
             // stays 1, while MouseCol reports 0.
             ui::clickRow(d.gridH->table(), 1, 0);
             EXPECT_EQ(d.gridH->Col(), 1);
         },
         {"txtA.LostFocus", "gridH.GotFocus", "gridH.Click 2,1 mouse 2,0"}},
        {"double-click on a grid cell", [](dlgKinds& d) { ui::doubleClickRow(d.gridH->table(), 0, 2); },
         {"txtA.LostFocus", "gridH.GotFocus", "gridH.Click 1,2 mouse 1,2", "gridH.DblClick"}},
    };

    // Each case gets a new form from shown(). After comparing, the registry is reset and events
    // are processed so the next shown() builds a new dlgKinds. Events logged while the old form
    // closes are cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& d = shown();
        c.act(d);
        EXPECT_EQ(g_log, c.expected) << c.name << " gave:\n" << lines(g_log);
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        g_log.clear();
    }
}

TEST_F(ControlsInputTest, TheFocusedControlIsMarkedAlsoWhenAClickGaveTheFocus)
{
    auto& d = shown();
    // For a button, a check box and an option button, the focus is given by a mouse click.
    for (QWidget* w : std::initializer_list<QWidget*>{d.cmdOK, d.chkD, d.optE[1]}) {
        ui::click(w);
        ASSERT_EQ(ui::focused(), w);
        // The control is captured while it has the focus and again after the focus moves to txtA.
        // The two images must differ, so a focus mark is drawn even when a click gave the focus.
        const QImage focusedLook = w->grab().toImage();
        ui::focus(d.txtA);
        EXPECT_NE(w->grab().toImage(), focusedLook) << w->objectName().toStdString();
    }
}

// Tab into a box selects its text; so does the click that gives a box the focus, whether its
// GotFocus selects or not, in a text box and in the text of a free-text list, locked or not.
// A click into the box that has the focus places the caret; a box that Tab does not reach
// does not select on a click either.
TEST_F(ControlsInputTest, TheClickThatGivesABoxTheFocusSelectsItsTextAsTabDoes)
{
    auto& d = shown();
    d.txtA->setText(QStringLiteral("東京都港区"));
    d.cboEdit->setText(QStringLiteral("請求書"));
    // For the editable combo the click lands on its inner line edit, while the focus belongs to
    // the combo itself.
    QLineEdit* comboText = d.cboEdit->lineEdit();
    // Press and release at an exact point, so the caret position can be checked afterwards.
    const auto press = [](QWidget* w, QPoint at) {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    };
    const struct {
        const char* name;
        QLineEdit* text;  // where the click lands
        QWidget* control;
        std::function<void()> before;
        bool selects;
    } cases[] = {
        {"a text box", d.txtA, d.txtA, [] {}, true},
        {"a locked text box", d.txtA, d.txtA, [&] { d.txtA->setLocked(true); }, true},
        {"a free-text list", comboText, d.cboEdit, [] {}, true},
        {"a box Tab does not reach", d.txtA, d.txtA, [&] { d.txtA->setFocusPolicy(Qt::ClickFocus); }, false},
    };
    // Earlier cases lock txtA or change its focus policy, so both are reset before each case
    // applies its own setting.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.txtA->setLocked(false);
        d.txtA->setFocusPolicy(Qt::StrongFocus);
        c.before();
        // The focus starts elsewhere, so the next click is the one that gives the focus.
        ui::focus(d.cmdOK);
        if (c.selects) {  // Tab selects: the click is to do the same
            // Shift+Tab from the control that follows the target: lstB follows txtA, and chkD
            // follows cboEdit.
            ui::backtab(c.control == d.txtA ? static_cast<QWidget*>(d.lstB) : d.chkD);
            ASSERT_EQ(ui::focused(), c.control);
            EXPECT_EQ(c.text->selectedText(), c.text->text());
            ui::focus(d.cmdOK);
        }
        ASSERT_TRUE(ui::reachable(c.text));
        press(c.text, c.text->rect().center());
        EXPECT_EQ(ui::focused(), c.control);
        if (c.selects) {
            EXPECT_EQ(c.text->selectedText(), c.text->text());
            // What is typed now takes the place of the text.
            ui::type(c.control, QStringLiteral("x"));
            // A locked box keeps its text, but the selection still happened.
            EXPECT_EQ(c.text->text(), c.text->isReadOnly() ? QStringLiteral("東京都港区") : QStringLiteral("x"));
            // Restores the text and selects it again, so the caret check below starts from a full
            // selection.
            c.text->setText(c.control == d.txtA ? QStringLiteral("東京都港区") : QStringLiteral("請求書"));
            c.text->selectAll();
        } else {
            EXPECT_FALSE(c.text->hasSelectedText());
        }
        // The next click, at the end of the text, puts the caret there.
        press(c.text, QPoint(c.text->width() - 3, c.text->height() / 2));
        EXPECT_FALSE(c.text->hasSelectedText());
        EXPECT_EQ(c.text->cursorPosition(), c.text->text().size());
    }
}

// As on the old grid, Tab leaves the grid for the next control; arrows move within it.
TEST_F(ControlsInputTest, TabLeavesAGridAndArrowsMoveWithinIt)
{
    auto& d = shown();
    // The Down key moves one row within the grid, counted from the clicked row.
    ui::clickRow(d.gridH->table(), 1);
    const int clicked = d.gridH->Row();
    ui::key(d.gridH->table(), Qt::Key_Down);
    EXPECT_EQ(d.gridH->Row(), clicked + 1);
    // Tab goes from the grid's table to cmdOK; lblI is skipped.
    ui::tab(d.gridH->table());
    EXPECT_EQ(ui::focused(), d.cmdOK);
}

TEST_F(ControlsInputTest, ShowingAFormActivatesItAndFocusesItsFirstControl)
{
    // Showing activates the form first, then focuses its first control, txtA.
    vb::form<dlgKinds>().Show();
    EXPECT_EQ(g_log, (Log{"dlgKinds.Activate", "txtA.GotFocus"}));
    EXPECT_EQ(QApplication::activeWindow(), &vb::form<dlgKinds>());
}

TEST_F(ControlsInputTest, SetFocusOnAnotherFormActivatesItFirst)
{
    auto& d = shown();
    vb::form<frmOther>().Show();
    g_log.clear();
    // Focusing a control on the inactive form activates that form first. txtA then loses the focus
    // it still held there.
    d.cmdOK->SetFocus();
    EXPECT_EQ(g_log, (Log{"dlgKinds.Activate", "txtA.LostFocus", "cmdOK.GotFocus"}));
    EXPECT_EQ(ui::focused(), d.cmdOK);
}

TEST_F(ControlsInputTest, ValidateCanKeepTheFocus)
{
    auto& d = shown();
    bool refuse = true;
    // Logs each Validate run; refuse decides whether the focus is kept.
    d.txtA->onValidate = [&](bool& cancel) {
        note(QStringLiteral("txtA.Validate ") + d.txtA->Text());
        cancel = refuse;
    };
    // cmdCancel skips txtA's Validate when it takes the focus; the last part of the test checks
    // this.
    d.cmdCancel->setCausesValidation(false);
    ui::type(d.txtA, QStringLiteral("9"));
    g_log.clear();

    // Both the Tab and the click run Validate and are cancelled. No focus events and no
    // cmdOK.Click are logged, only two Validate entries.
    ui::tab(d.txtA);  // kept
    ui::click(d.cmdOK);  // kept: the click does not reach the button
    EXPECT_EQ(ui::focused(), d.txtA);
    EXPECT_EQ(g_log, (Log{"txtA.Validate 9", "txtA.Validate 9"}));

    g_log.clear();
    refuse = false;
    // Once accepted, Validate runs before the focus moves and before the Click.
    ui::click(d.cmdOK);
    EXPECT_EQ(g_log, (Log{"txtA.Validate 9", "txtA.LostFocus", "cmdOK.GotFocus", "cmdOK.Click"}));

    // A control that causes no validation is reached without it.
    ui::focus(d.txtA);
    g_log.clear();
    refuse = true;
    // Even with refuse set, no Validate entry appears, because cmdCancel causes no validation.
    ui::click(d.cmdCancel);
    EXPECT_EQ(g_log, (Log{"txtA.LostFocus", "cmdCancel.GotFocus", "cmdCancel.Click"}));
}

TEST_F(ControlsInputTest, ValidateKeepsTheFocusFromTheEnterIdiom)
{
    auto& d = shown();
    // Enter that moves the focus must also respect a cancelled Validate.
    d.txtA->onValidate = [](bool& cancel) { cancel = true; };
    ui::enter(d.txtA);
    EXPECT_EQ(ui::focused(), d.txtA);
}

TEST_F(ControlsInputTest, MaxLengthLimitsTypingOnly)
{
    auto& d = shown();
    d.txtA->setMaxLength(4);
    // Text set by code may exceed MaxLength and is kept whole.
    d.txtA->setText(QStringLiteral("123456"));  // code: kept whole
    EXPECT_EQ(d.txtA->Text(), QStringLiteral("123456"));
    ui::key(d.txtA, Qt::Key_End);
    // With six characters already there, typing adds nothing, while deleting still works.
    ui::type(d.txtA, QStringLiteral("7"));
    EXPECT_EQ(d.txtA->Text(), QStringLiteral("123456"));
    ui::key(d.txtA, Qt::Key_Backspace);  // deleting works
    EXPECT_EQ(d.txtA->Text(), QStringLiteral("12345"));
    d.txtA->setText(QString());
    // Five characters are typed and four are kept, so the limit counts characters, not bytes.
    ui::type(d.txtA, QStringLiteral("山田太郎様"));
    EXPECT_EQ(d.txtA->Text(), QStringLiteral("山田太郎"));
}

TEST_F(ControlsInputTest, MemoBoxKeyPressCanTakeEnter)
{
    auto& d = shown();
    ui::type(d.memoG, QStringLiteral("a"));
    ui::enter(d.memoG);  // no handler: a new line
    ui::type(d.memoG, QStringLiteral("b"));
    EXPECT_EQ(d.memoG->Text(), QStringLiteral("a\nb"));
    // The handler hands Enter to EnterMovesFocus. Enter then adds no line and moves the focus to
    // the grid's table, the next control.
    d.memoG->onKeyPress = [&](int& key) { vb::EnterMovesFocus(d.memoG, key); };
    ui::enter(d.memoG);
    EXPECT_EQ(d.memoG->Text(), QStringLiteral("a\nb"));
    EXPECT_EQ(ui::focused(), d.gridH->table());
}

// Answers a real message box with a person's keys once it is up.
void whenBoxIsUp(std::function<void(QMessageBox&)> act)
{
    // A zero-time timer runs once the event loop turns, which happens inside MsgBox's modal loop,
    // so the box is the active modal widget. A failed ASSERT returns only from this lambda.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box) << "no message box is shown";
        act(*box);
    });
}

// Matches the button's full text, mnemonic included; returns nullptr when no button matches.
QAbstractButton* buttonOf(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return b;
    return nullptr;
}

TEST_F(ControlsInputTest, YesNoBoxesWaitForAnAnswer)
{
    // With no responder, real boxes are shown and answered by whenBoxIsUp.
    vb::setMsgBoxResponder(nullptr);
    whenBoxIsUp([](QMessageBox& box) {
        // A Yes/No box ignores Escape and a close event, and has no close button, so only a button
        // gives an answer.
        QTest::keyClick(&box, Qt::Key_Escape);
        QCloseEvent close;
        QApplication::sendEvent(&box, &close);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
        ui::click(buttonOf(box, QStringLiteral("はい(&Y)")));
    });
    EXPECT_EQ(vb::MsgBox(QStringLiteral("レートが入力されておりません。入力しますか？"), vb::vbYesNo | vb::vbQuestion), vb::vbYes);

    // With a Cancel button, Escape answers Cancel; an OK-only box answers OK.
    whenBoxIsUp([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(vb::MsgBox(QStringLiteral("保存しますか？"), vb::vbYesNoCancel), vb::vbCancel);
    whenBoxIsUp([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(vb::MsgBox(QStringLiteral("済みました。")), vb::vbOK);
}

// A box breaks a long line where a clause ends (、。), else where a word or phrase ends (）a blank
// in Latin text, a slash, a phrase's kana before the next word) or before a bracket opens one,
// and no line further: what a clerk reads is never cut inside a word.
TEST_F(ControlsInputTest, AMessageBoxBreaksLinesBetweenPhrases)
{
    const struct {
        QString text;
        QStringList lines;  // as the box shows them
    } cases[] = {
        {db::failureText(db::Failure::InUse),
         {QStringLiteral("ほかのプログラムがこのデータベースを使用中です。"), QStringLiteral("そのプログラムの作業が終わってから、"),
          QStringLiteral("もう一度やり直してください。")}},
        {QStringLiteral("この行の変更を保存できませんでした。\r\n入力した値はこの行に残っています。しばらく待ってからもう一度行を移るか、"
                        "Escキーで変更を取り消してください。"),
         {QStringLiteral("この行の変更を保存できませんでした。"), QStringLiteral("入力した値はこの行に残っています。"),
          QStringLiteral("しばらく待ってからもう一度行を移るか、"), QStringLiteral("Escキーで変更を取り消してください。")}},
        {QStringLiteral("ファイル名　/home/clerk/.local/share/Mivorex/Mitsumori/見積_田中.xlsxを保存できませんでした。"),
         {QStringLiteral("ファイル名　/home/clerk/.local/share/Mivorex/"), QStringLiteral("Mitsumori/見積_田中.xlsxを保存できませんでした。")}},
        {QStringLiteral("データベースがこの操作を受け付けませんでした。\r\n詳細：UNIQUE constraint failed: Kokyaku_Jyouhou.KNo"),
         {QStringLiteral("データベースがこの操作を受け付けませんでした。"), QStringLiteral("詳細：UNIQUE constraint failed:"),
          QStringLiteral("Kokyaku_Jyouhou.KNo")}},
        // a blank around a number in Japanese keeps the number with its words
        {QStringLiteral("シート「件数」が 1 番目にあります。14 番目に移してください。作業 2 行目の工賃 を直してください。"),
         {QStringLiteral("シート「件数」が 1 番目にあります。"), QStringLiteral("14 番目に移してください。"),
          QStringLiteral("作業 2 行目の工賃 を直してください。")}},
        // no clause ends within the width: one a little beyond it is kept whole rather than
        // broken before a particle
        {QStringLiteral("シート「年間集計」がありません。13 番目のシートの名前を「年間集計」にしてください。"),
         {QStringLiteral("シート「年間集計」がありません。"), QStringLiteral("13 番目のシートの名前を「年間集計」にしてください。")}},
        // no clause ends near enough: the last phrase within the width ends the line (a
        // phrase's kana before the next word), not a blank or a word's middle
        {QStringLiteral("自動車の登録番号' 札幌500ま1234 'という場合の' 札幌 'の部分が登録地です。"),
         {QStringLiteral("自動車の登録番号' 札幌500ま1234 'という"), QStringLiteral("場合の' 札幌 'の部分が登録地です。")}},
        {QStringLiteral("ボックスに選択されたメーカー名が表示されますので次の画面でお見積の内容をご確認ください"),
         {QStringLiteral("ボックスに選択されたメーカー名が表示されますので"), QStringLiteral("次の画面でお見積の内容をご確認ください")}},
        {QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"),  // no place to break: kept whole
         {QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十")}},
    };
    vb::setMsgBoxResponder(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList shown;
        bool whole = false;
        whenBoxIsUp([&](QMessageBox& box) {
            // MsgBox breaks the lines itself, so the box text splits into the lines a clerk sees.
            shown = box.text().split(u'\n');
            // each line fits the box as it is: the box breaks none of them again
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            whole = label != nullptr;
            for (const QString& line : shown)
                whole = whole && label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
            QTest::keyClick(&box, Qt::Key_Escape);
        });
        vb::MsgBox(c.text, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(shown, c.lines);
        EXPECT_TRUE(whole);
    }
}

// A question that lists many figures is shown whole on the screen, its buttons on it: broken
// wider while that is enough, and scrolled inside the box beyond.
TEST_F(ControlsInputTest, AMessageTallerThanTheScreenKeepsItsButtonsOnIt)
{
    vb::setMsgBoxResponder(nullptr);
    const QString item = QStringLiteral("\r\n・塗装の小計（シート「P」のセル E12）\r\n　工賃計 13,230 + 加算額 22,070 + バンパ 22,790 + "
                                        "材料費 23,820（端数処理前）= 81,910、端数処理して 81,900、ファイルでは 81,910");
    // One, eight and forty repeated items: from a short box up to one taller than the screen.
    for (int items : {1, 8, 40}) {
        SCOPED_TRACE(items);
        QString text = QStringLiteral("見積書「明細様261214.xlsx」の金額が、明細から計算した金額と合いません。");
        for (int i = 0; i < items; ++i) text += item;
        text += QStringLiteral("\r\n明細から計算し直して開きますか？");
        whenBoxIsUp([&](QMessageBox& box) {
            // The box must fit the available height, and every button must lie wholly inside the
            // available area.
            const QRect available = box.screen()->availableGeometry();
            EXPECT_LE(box.height(), available.height());
            for (QAbstractButton* b : box.buttons())
                EXPECT_TRUE(available.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
            // every line is there, none broken again by the label
            const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(label);
            // Each item appears once, so no line was dropped when the box scrolls.
            EXPECT_EQ(box.text().count(QStringLiteral("ファイルでは 81,910")), items);
            for (const QString& line : box.text().split(u'\n'))
                EXPECT_LE(label->fontMetrics().boundingRect(line).width(), label->contentsRect().width()) << line.toStdString();
            ui::click(buttonOf(box, QStringLiteral("はい(&Y)")));
        });
        EXPECT_EQ(vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion), vb::vbYes);
    }
}

class dlgTall : public vb::Form {
public:
    // Can be shrunk, so it must open wholly inside the screen.
    dlgTall() : Form("dlgTall", Kind::Dialog) { resize(400, 5000); }
};
class dlgRigid : public vb::Form {
public:
    // Cannot shrink below 5000 pixels high, so only its top edge is checked.
    dlgRigid() : Form("dlgRigid", Kind::Dialog) { setMinimumSize(300, 5000); }
};

TEST_F(ControlsInputTest, AFormTallerThanTheScreenOpensInsideIt)
{
    auto& tall = vb::form<dlgTall>();
    tall.Show();
    const QRect available = tall.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(tall.geometry())) << tall.height() << " of " << available.height();
    // One that cannot shrink keeps its top, title bar included, on the screen.
    auto& rigid = vb::form<dlgRigid>();
    rigid.Show();
    // Its top, title bar included, stays below the available area's top.
    EXPECT_GT(rigid.geometry().top(), available.top());
}

TEST(FormPlacement, FormsOpenInsideTheAvailableAreaTitleBarIncluded)
{
    // Frame of 4 pixels on each side and a 30-pixel title bar. Each result is the inner rectangle,
    // which must fit with this frame added.
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        QRect available;
        QSize size;
        QPoint centre;
        QRect expected;
    };
    // Worked numbers. Case 1: x=640−200=440, y=400−150=250. Case 2: height 760−30−4=726 at y=30.
    // Case 3: height 744−34=710 at y=24+30=54. Case 4: x=1280−4−500=776, y=800−4−400=396. Case 5:
    // y would be −190, so it is set to 30.
    const std::vector<Case> cases = {
        // fits: centred
        {{0, 0, 1280, 800}, {400, 300}, {640, 400}, {440, 250, 400, 300}},
        // too tall for 1280x800 less a 40 px panel: shrunk to the area less its frame
        {{0, 0, 1280, 760}, {1200, 779}, {640, 380}, {40, 30, 1200, 726}},
        // 1366x768 with a top panel of 24 px
        {{0, 24, 1366, 744}, {1300, 760}, {683, 396}, {33, 54, 1300, 710}},
        // centred on an owner near the right edge: moved in
        {{0, 0, 1280, 800}, {500, 400}, {1200, 700}, {776, 396, 500, 400}},
        // centred on an owner above the top: the title bar stays reachable
        {{0, 0, 1280, 800}, {500, 400}, {640, 10}, {390, 30, 500, 400}},
    };
    for (const auto& c : cases) {
        const QRect r = vb::placeWithin(c.available, c.size, frame, c.centre);
        EXPECT_EQ(r, c.expected) << c.size.width() << "x" << c.size.height();
        // Whatever the case, the frame around the placed rectangle stays within the available
        // area.
        EXPECT_TRUE(c.available.contains(r.marginsAdded(frame)));
    }
}

}  // namespace
