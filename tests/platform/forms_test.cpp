/*
 * Tests the VB-style form layer: default form instances reached through vb::form, their Load,
 * Activate, QueryUnload and Unload events, modal dialogs, control change events, focus moves on
 * Enter, message boxes and End. TestForm subclasses log each event with the form's name into
 * g_events. The fixture clears that log before each test and hands it out through take(), so each
 * check sees only the events since the previous take. Queued message box answers, processEvents
 * and endCount come from the AppTest fixture.
 */
#include "apptest.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Shared log of form events in firing order, one entry per event, such as frmA.Load, or
// frmA.QueryUnload1 with the unload mode appended.
std::vector<std::string> g_events;

class TestForm : public vb::Form {
public:
    explicit TestForm(const char* name, Kind kind = Kind::Window) : Form(name, kind) {}
    void Form_Load() override { g_events.push_back(objectName().toStdString() + ".Load"); }
    void Form_Activate() override { g_events.push_back(objectName().toStdString() + ".Activate"); }
    void Form_QueryUnload(bool& cancel, int mode) override
    {
        // The tests show mode 1 when code calls Unload and 0 when the window is closed; cancel
        // copies refuseUnload, so a test can make the form refuse to unload.
        g_events.push_back(objectName().toStdString() + ".QueryUnload" + std::to_string(mode));
        cancel = refuseUnload;
    }
    void Form_Unload(bool&) override { g_events.push_back(objectName().toStdString() + ".Unload"); }
    bool refuseUnload = false;
};

class frmA : public TestForm {
public:
    frmA() : TestForm("frmA") {}
};
class frmB : public TestForm {
public:
    frmB() : TestForm("frmB") {}
};
class dlgC : public TestForm {
public:
    dlgC() : TestForm("dlgC", Kind::Dialog) {}
};
// Shows its figures again on Activate, as the main form does: a repaint is posted there.
class frmTotals : public TestForm {
public:
    frmTotals() : TestForm("frmTotals") { lblTotal = new vb::Label(QString(), this); }
    void Form_Activate() override
    {
        TestForm::Form_Activate();
        // Counts activations into the label; after Show and one later activation the caption reads
        // 2.
        lblTotal->setCaption(QString::number(++activations));
    }
    vb::Label* lblTotal;
    int activations = 0;
};

class dlgInputs : public vb::Form {
public:
    dlgInputs() : Form("dlgInputs", Kind::Dialog)
    {
        auto* l = new QVBoxLayout(this);
        // Adds the three text boxes in layout order, so focus runs txt1, txt2, txt3, which the
        // Enter test relies on.
        for (auto** b : {&txt1, &txt2, &txt3}) {
            *b = new vb::TextBox(this);
            l->addWidget(*b);
        }
        lbl = new vb::Label(QString(), this);
        l->addWidget(lbl);
        chk = new vb::CheckBox(QStringLiteral("x"), this);
        l->addWidget(chk);
    }
    vb::TextBox *txt1, *txt2, *txt3;
    vb::Label* lbl;
    vb::CheckBox* chk;
};

class FormsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        g_events.clear();
    }
    std::vector<std::string> take()
    {
        // Returns the events logged so far and empties the log, so a later take sees only newer
        // events.
        auto e = g_events;
        g_events.clear();
        return e;
    }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(FormsTest, DefaultInstanceIsLoadedOnFirstUseAndFreshAfterUnload)
{
    frmA& a = vb::form<frmA>();
    // The second call returns the same instance, and Load fires only once.
    EXPECT_EQ(&a, &vb::form<frmA>());
    EXPECT_EQ(take(), Events{"frmA.Load"});
    EXPECT_TRUE(a.Unload());
    EXPECT_FALSE(vb::isLoaded<frmA>());
    // Unload from code passes mode 1 to QueryUnload; after it, vb::form builds a new instance and
    // Load fires again.
    EXPECT_EQ(take(), (Events{"frmA.QueryUnload1", "frmA.Unload"}));
    vb::form<frmA>();
    EXPECT_EQ(take(), Events{"frmA.Load"});
    EXPECT_TRUE(vb::unloadForm<frmB>());  // not loaded: nothing happens
    EXPECT_TRUE(take().empty());
}

TEST_F(FormsTest, ActivateFiresOnlyWhenActivationPassesBetweenForms)
{
    vb::form<frmA>().Show();
    vb::form<frmB>().Show();
    vb::form<frmB>().Show();  // already active: nothing
    EXPECT_EQ(take(), (Events{"frmA.Load", "frmA.Activate", "frmB.Load", "frmB.Activate"}));

    // msg.answer queues the reply so MsgBox returns without waiting; the box closing must not log
    // an Activate for frmB.
    msg.answer(vb::vbOK);
    vb::MsgBox(QStringLiteral("x"));
    EXPECT_TRUE(take().empty()) << "a message box closing activates nothing";

    // whenShown runs the callback once dlgC is shown, so the modal Show returns after the dialog
    // unloads itself, and activation goes back to frmB, the owner passed to Show.
    vb::whenShown<dlgC>([](dlgC& c) { c.Unload(); });
    vb::form<dlgC>().Show(vb::vbModal, &vb::form<frmB>());
    EXPECT_EQ(take(), (Events{"dlgC.Load", "dlgC.Activate", "dlgC.QueryUnload1", "dlgC.Unload", "frmB.Activate"}));

    vb::form<frmB>().Hide();  // a hiding editor hands activation back
    EXPECT_EQ(take(), Events{"frmA.Activate"});
    vb::form<frmB>().Show();
    EXPECT_EQ(take(), Events{"frmB.Activate"});
}

TEST_F(FormsTest, AFormUnloadedOutsideAnyEventOutlivesQtsUseOfItsWindow)
{
    frmTotals& totals = vb::form<frmTotals>();
    totals.Show();
    vb::form<frmB>().Show();
    dlgC& c = vb::form<dlgC>();
    c.Show();
    QPointer<QWindow> window = c.windowHandle();
    ASSERT_TRUE(window);
    ASSERT_EQ(QGuiApplication::focusWindow(), window);
    take();

    // Qt uses the window it takes the focus from until it has told the change in full: from the
    // FocusAboutToChange it sends the window to the window's activeChanged.
    bool focusLeaving = false;
    bool deletedWhileLeaving = false;
    struct FocusWatch : QObject {
        bool& leaving;
        explicit FocusWatch(bool& leaving) : leaving(leaving) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Sets the flag on FocusAboutToChange, and the activeChanged connection clears it, so
            // the flag is true only while Qt is still reporting the focus change for this window.
            if (e->type() == QEvent::FocusAboutToChange) leaving = true;
            return false;
        }
    } watch(focusLeaving);
    window->installEventFilter(&watch);
    QObject::connect(window, &QWindow::activeChanged, &watch, [&] { focusLeaving = false; });
    // Records whether the window was destroyed inside that span; the test requires that it was
    // not.
    QObject::connect(window, &QObject::destroyed, &watch, [&] { deletedWhileLeaving = focusLeaving; });

    c.Unload();  // outside any event, as a test or the start-up code unloads
    EXPECT_EQ(take(), (Events{"dlgC.QueryUnload1", "dlgC.Unload", "frmB.Activate"}));

    // The window system then gives the focus to the first form: its Activate runs in the middle
    // of that change.
    totals.windowHandle()->requestActivate();
    // Processing events lets the activation reach frmTotals, whose Activate updates its label; a
    // caption of 2 shows that it ran a second time, after the first run on Show.
    QCoreApplication::processEvents();
    EXPECT_FALSE(deletedWhileLeaving);
    EXPECT_EQ(take(), Events{"frmTotals.Activate"});
    EXPECT_EQ(vb::FormRegistry::instance().activeForm(), &totals);
    EXPECT_EQ(totals.lblTotal->Caption(), QStringLiteral("2"));
    // This second round of processing runs the deferred deletion, so only now is the dialog's
    // window gone.
    processEvents();
    EXPECT_TRUE(window.isNull()) << "the unloaded form is deleted once the focus has left it";
}

TEST_F(FormsTest, QueryUnloadTellsCloseBoxFromCodeAndCanRefuse)
{
    frmA& a = vb::form<frmA>();
    a.Show();
    take();
    a.refuseUnload = true;
    // close() goes through QueryUnload with mode 0; with refuseUnload set, the form stays loaded
    // and visible and no Unload is logged.
    a.close();
    EXPECT_TRUE(vb::isLoaded<frmA>());
    EXPECT_TRUE(a.isVisible());
    a.refuseUnload = false;
    a.close();
    EXPECT_FALSE(vb::isLoaded<frmA>());
    EXPECT_EQ(take(), (Events{"frmA.QueryUnload0", "frmA.QueryUnload0", "frmA.Unload"}));
}

TEST_F(FormsTest, ModalFormWithNobodyToAnswerIsReportedNotBlocking)
{
    QString reported;
    // With no answer queued for the modal dialog, the handler receives the form's name instead of
    // Show blocking, and the dialog ends up unloaded.
    vb::FormRegistry::instance().setUnansweredModalHandler([&](const QString& n) { reported = n; });
    vb::form<dlgC>().Show(vb::vbModal);
    EXPECT_EQ(reported, QStringLiteral("dlgC"));
    EXPECT_FALSE(vb::isLoaded<dlgC>());
}

TEST_F(FormsTest, ChangeHandlersRunNestedAndOnlyOnRealChange)
{
    dlgInputs& d = vb::form<dlgInputs>();
    int labelRuns = 0;
    QObject::connect(d.lbl, &vb::Label::Change, [&] {
        ++labelRuns;
        // Strips any brackets before wrapping the caption again, so rewriting [12] yields [12],
        // which is no change and raises no further Change.
        d.lbl->setCaption(QStringLiteral("[") + d.lbl->Caption().remove(u'[').remove(u']') + QStringLiteral("]"));
    });
    d.lbl->setCaption(QStringLiteral("12"));
    EXPECT_EQ(d.lbl->Caption(), QStringLiteral("[12]"));
    EXPECT_EQ(labelRuns, 2);  // the handler's own rewrite runs it once more, then it stops
    d.lbl->setCaption(QStringLiteral("[12]"));
    EXPECT_EQ(labelRuns, 2);

    int textRuns = 0;
    QObject::connect(d.txt1, &vb::TextBox::Change, [&] { ++textRuns; });
    d.txt1->setText(QStringLiteral("a"));
    d.txt1->setText(QStringLiteral("a"));
    EXPECT_EQ(textRuns, 1);

    int clicks = 0;
    QObject::connect(d.chk, &vb::CheckBox::Click, [&] { ++clicks; });
    d.chk->setValue(1);
    d.chk->setValue(1);
    d.chk->setValue(0);
    // Setting 1 twice clicks once and then 0 clicks again, because Click fires only when the value
    // changes, which gives 2.
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormsTest, EnterMovesFocusToTheNextControl)
{
    dlgInputs& d = vb::form<dlgInputs>();
    d.Show();
    QApplication::setActiveWindow(&d);
    d.txt1->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(d.txt1, &enter);
    EXPECT_EQ(d.focusWidget(), d.txt2);
    EXPECT_TRUE(d.txt1->isEnabled());
    // Return moves the focus on and inserts nothing into txt1.
    EXPECT_TRUE(d.txt1->Text().isEmpty());

    int seen = 0;
    d.txt2->onKeyPress = [&](int& key) {
        seen = key;
        // Setting key to 0 swallows the key, so the x never reaches txt2's text.
        if (key == 'x') key = 0;
    };
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(d.txt2, &x);
    EXPECT_EQ(seen, 'x');
    EXPECT_TRUE(d.txt2->Text().isEmpty());
}

TEST_F(FormsTest, MessageBoxesAreRecordedWithTheApplicationTitle)
{
    msg.answer(vb::vbYes);
    // vbCrLf joins the lines with a carriage return and a line feed, and the style number is
    // recorded unchanged.
    EXPECT_EQ(vb::MsgBox(QStringLiteral("a") + vb::vbCrLf + QStringLiteral("b"), 36), vb::vbYes);
    ASSERT_EQ(msg.boxes().size(), 1u);
    // The recorded title is the application's own title, since the caller passed none.
    EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));
    EXPECT_EQ(msg.last().style, 36);
    EXPECT_EQ(msg.last().text, QStringLiteral("a\r\nb"));
}

TEST_F(FormsTest, EndUnloadsEverythingWithoutHandlers)
{
    vb::form<frmA>().Show();
    vb::form<frmB>();
    take();
    // End unloads every form without logging QueryUnload or Unload, and the fixture's endCount
    // records the single call.
    vb::End();
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(vb::FormRegistry::instance().loadedForms().empty());
}
