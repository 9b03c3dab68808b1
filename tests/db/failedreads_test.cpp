// The rules of a read that failed, for every form alike: one wait for a held file in one action
// of the user, one word for it, keys typed during the wait kept in their box, and the next
// choice reading again. Driven by real input on a small window whose handlers read a database
// another program holds.
#include "apptest.h"
#include "dbstates.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// Each case checks that the first message shown contains this text on its own line, after the line
// naming the file that could not be read.
const QString kInUse = QStringLiteral("ほかのプログラムがこのデータベースを使用中です。");

// A window whose handlers read a table of temp/PartDB.db, which another program holds.
struct Bench {
    // The responder captures this bench, so each message shown first records the line edit's text
    // at that moment and then gets its answer from the scripted box. The five widgets go into one
    // layout on the window, which is then shown. newAction() is called before the wait count is
    // taken, so each bench starts with a fresh action and waits() counts only the waits this bench
    // causes.
    explicit Bench(ScriptedMsgBox& m) : msg(m)
    {
        // What the box showed when each word appeared.
        vb::setMsgBoxResponder([this](const QString& text, int style, const QString& title) {
            // The typed-during-wait rule compares this list with the box text, which shows whether
            // queued keys were handled before the message appeared.
            boxAtWord << box->text();
            return msg.respond(text, style, title);
        });
        window.setWindowTitle(QStringLiteral("読み込み"));
        other.setWindowTitle(QStringLiteral("ほかのフォーム"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{box, box2, button, button2, list}) layout->addWidget(w);
        list->addItem(QStringLiteral("初めから"));
        window.show();
        db::reads::newAction();
        waitsBefore = db::reads::waits();
    }
    // Puts back no wait observer and one wait per action. Without this, the rule that turns one
    // wait per action off, or that sets an observer, would carry over into the next bench.
    ~Bench()
    {
        db::reads::setWaitObserver(nullptr);
        db::reads::setOneWaitPerAction(true);
    }

    // One read of a table of the file, as a form reads it; its failure is said under the title
    // of the window of reads.
    bool read(db::Reads& by, const QString& table = QStringLiteral("PaintDB"))
    {
        // The connection and recordset are local, so every call opens the file again, the way a
        // separate form would. The Reads object passed in decides which window the failure is
        // reported under.
        db::Connection cn;
        db::Recordset rs;
        return by.open(cn, QStringLiteral("temp/PartDB.db"), rs, table);
    }
    // Reads through the window's Reads. The other overload lets a rule read through otherReads,
    // which stands for a second form.
    bool read(const QString& table = QStringLiteral("PaintDB")) { return read(reads, table); }
    // Counts only the waits since this bench was built: the global count minus the count taken in
    // the constructor.
    int waits() const { return db::reads::waits() - waitsBefore; }
    // Input a person gives while the program waits: queued, handled when the program looks again.
    void queueKeys(QWidget* to, const QString& text)
    {
        // Each character is posted as a press and release pair rather than sent directly. The
        // events stay in the queue until the event loop runs, which is how the wait observer makes
        // keys arrive during a wait.
        for (QChar c : text)
            for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(to, new QKeyEvent(t, c.unicode(), Qt::NoModifier, QString(c)));
    }
    void queueClick(QWidget* on)
    {
        // A press carries LeftButton in the buttons state and a release carries none, as a real
        // click does. The global position comes from mapToGlobal of the widget's centre.
        const QPointF p = QPointF(on->rect().center());
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(on, new QMouseEvent(t, p, on->mapToGlobal(p), Qt::LeftButton,
                                                            t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {}));
    }

    ScriptedMsgBox& msg;
    // The file is held from the moment the bench is built until release() is called or the bench
    // is destroyed, so every read in a rule fails unless that rule releases it.
    HeldDatabase held{files::path(QStringLiteral("temp/PartDB.db"))};
    QWidget window;
    QWidget other;
    // These widgets have no parent when created. The layout in the constructor reparents them to
    // window, which then deletes them.
    QLineEdit* box = new QLineEdit;
    QLineEdit* box2 = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("読む"));
    QPushButton* button2 = new QPushButton(QStringLiteral("ほか"));
    QComboBox* list = new QComboBox;
    // Each Reads is tied to its own window. The other window is never shown and exists only so
    // that a second form can read.
    db::Reads reads{&window};
    db::Reads otherReads{&other};
    QStringList boxAtWord;
    int waitsBefore = 0;
};

class FailedReadTest : public AppTest {
protected:
    const ShortBusyWait quick{50};
};

TEST_F(FailedReadTest, RulesOfAReadThatFailed)
{
    const struct {
        const char* rule;
        // The steps of the rule, driven on a fresh bench whose file is held. Every rule connects
        // its own handlers.
        std::function<void(Bench&)> road;
        int waits;     // busy waits for the held file
        size_t words;  // messages shown
    } rules[] = {
        {"reads of one held file in one click wait once and are said once",
         [](Bench& t) {
             // Two reads of the same table and one of another table in one click expect one wait
             // and one message, because the file is held for all of them.
             QObject::connect(t.button, &QPushButton::clicked, [&t] {
                 t.read();
                 t.read(QStringLiteral("TKubunDB"));
                 t.read();
             });
             ui::click(t.button);
         },
         1, 1},
        {"two forms reading the file in one click: one wait, one word",
         [](Bench& t) {
             QObject::connect(t.button, &QPushButton::clicked, [&t] {
                 t.read(t.reads);
                 t.read(t.otherReads);
             });
             ui::click(t.button);
         },
         1, 1},
        {"the next click reads, waits and says it again",
         [](Bench& t) {
             // Each click is a new action, so the second click waits and reports again: 2 waits
             // and 2 messages.
             QObject::connect(t.button, &QPushButton::clicked, [&t] { t.read(); });
             ui::click(t.button);
             ui::click(t.button);
         },
         2, 2},
        {"keys typed into one box are one action; another box is another",
         [](Bench& t) {
             // textChanged fires on each key. Typing "12", a backspace and "5" into box is one
             // action (1 wait); one key in box2 is a second action. The check on "15" shows every
             // key really reached the box.
             for (QLineEdit* b : {t.box, t.box2}) QObject::connect(b, &QLineEdit::textChanged, [&t] { t.read(); });
             ui::type(t.box, QStringLiteral("12"));
             ui::key(t.box, Qt::Key_Backspace);
             ui::type(t.box, QStringLiteral("5"));
             EXPECT_EQ(t.box->text(), QStringLiteral("15"));
             ui::type(t.box2, QStringLiteral("3"));
         },
         2, 2},
        {"an answer to a message box begins no action",
         [](Bench& t) {
             // The read after the message box is answered happens outside any click. It expects no
             // further wait or message, so answering a box does not count as a new action.
             QObject::connect(t.button, &QPushButton::clicked, [&t] { t.read(); });
             ui::click(t.button);
             QMessageBox answer;
             answer.show();
             QTest::keyClick(&answer, Qt::Key_Return);
             t.read();
         },
         1, 1},
        {"a held file is said once for all its tables, each missing table once",
         [](Bench& t) {
             // The first click reads two tables of the held file: 1 wait and 1 message. After
             // release() and removing every handler, the second click reads one missing table
             // twice and another once, giving 2 more messages and no wait, for 3 messages in all.
             QObject::connect(t.button, &QPushButton::clicked, [&t] {
                 t.read(QStringLiteral("PaintDB"));
                 t.read(QStringLiteral("TKubunDB"));
             });
             ui::click(t.button);
             t.held.release();
             QObject::disconnect(t.button, nullptr, nullptr, nullptr);
             QObject::connect(t.button, &QPushButton::clicked, [&t] {
                 t.read(QStringLiteral("NoSuchTable"));
                 t.read(QStringLiteral("NoSuchTable"));
                 t.read(QStringLiteral("NorThisOne"));
             });
             ui::click(t.button);
             EXPECT_TRUE(t.msg.last().text.endsWith(QStringLiteral("表「NorThisOne」がありません。")));
         },
         1, 3},
        {"keys typed during the wait are in the box before the word, and wait no more",
         [](Bench& t) {
             QObject::connect(t.box, &QLineEdit::textChanged, [&t] { t.read(); });
             // The observer runs during the wait and queues a "2" into the box, so the key arrives
             // while the program waits. The message must show "12", so queued keys are handled
             // before it appears. The second textChanged read must add no wait, since the totals
             // stay at 1 and 1.
             db::reads::setWaitObserver([&t](const QString&) { t.queueKeys(t.box, QStringLiteral("2")); });
             ui::type(t.box, QStringLiteral("1"));
             db::reads::setWaitObserver(nullptr);
             QCoreApplication::processEvents();
             EXPECT_EQ(t.boxAtWord, QStringList{QStringLiteral("12")});
             EXPECT_EQ(t.box->text(), QStringLiteral("12"));
         },
         1, 1},
        {"a click or Enter during the wait answers nothing",
         [](Bench& t) {
             // The count lives in a shared_ptr so that the lambda connected to button2 can hold it
             // by value. A click on button2 and Return on button are posted during the wait; the
             // expected count of 0 and the single wait show that the queued input is dropped.
             auto clicks = std::make_shared<int>(0);
             QObject::connect(t.button2, &QPushButton::clicked, [clicks] { ++*clicks; });
             QObject::connect(t.button, &QPushButton::clicked, [&t] { t.read(); });
             db::reads::setWaitObserver([&t](const QString&) {
                 t.queueClick(t.button2);
                 QCoreApplication::postEvent(t.button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
             });
             ui::click(t.button);
             db::reads::setWaitObserver(nullptr);
             QCoreApplication::processEvents();
             EXPECT_EQ(*clicks, 0);
         },
         1, 1},
        {"a list left unread is read again when the user turns to it, and stays closed while it fails",
         [](Bench& t) {
             // The ReadAgain is created with new and has window as its parent, so it goes away
             // with the window. Its test asks whether the list is still unread, and its reader
             // sets unread to whether the read failed. F4 and the Tab each read once while the
             // file is held (2 reads), and the list stays closed. After release, F4 reads a third
             // time and opens the list. Once unread is false, the later F4 does not read, so the
             // count stays at 3.
             auto reads = std::make_shared<int>(0);
             auto unread = std::make_shared<bool>(true);
             new db::ReadAgain({t.list}, [unread] { return *unread; },
                               [&t, reads, unread] {
                                   ++*reads;
                                   *unread = !t.read();
                               },
                               &t.window, db::ReadAgain::StaysClosed);
             ui::key(t.list, Qt::Key_F4);
             EXPECT_FALSE(t.list->view()->isVisible());
             ui::tab(t.button2);  // the focus by Tab is a turn to it
             EXPECT_EQ(*reads, 2);
             t.held.release();
             ui::key(t.list, Qt::Key_F4);
             EXPECT_TRUE(t.list->view()->isVisible());
             t.list->hidePopup();
             ui::key(t.list, Qt::Key_F4);
             EXPECT_EQ(*reads, 3);
         },
         2, 2},
        {"as the program once did (one wait per action off): every statement waits",
         [](Bench& t) {
             // With one wait per action off, both reads in one click wait (2 waits), yet only 1
             // message is shown.
             db::reads::setOneWaitPerAction(false);
             QObject::connect(t.button, &QPushButton::clicked, [&t] {
                 t.read();
                 t.read();
             });
             ui::click(t.button);
         },
         2, 1},
    };
    // The file name that every message must start with.
    const QString file = files::path(QStringLiteral("temp/PartDB.db"));
    for (const auto& r : rules) {
        SCOPED_TRACE(r.rule);
        msg.clear();
        // The message log is cleared and a new bench is built for each rule. One OK answer is
        // queued for each message the rule expects, so every box is answered without blocking.
        Bench bench(msg);
        for (size_t i = 0; i < r.words; ++i) msg.answer(vb::vbOK);
        r.road(bench);
        EXPECT_EQ(bench.waits(), r.waits);
        EXPECT_EQ(msg.boxes().size(), r.words);
        for (const ShownBox& b : msg.boxes()) {
            EXPECT_TRUE(b.text.startsWith(file + QStringLiteral(" を読み込めません。\r\n"))) << b.text.toStdString();
            EXPECT_EQ(b.style, vb::vbExclamation);
        }
        // Only the first message is checked for the in-use text and the window title. In the
        // missing-tables rule the later messages are about tables, not about a held file.
        if (!msg.boxes().empty()) {
            EXPECT_TRUE(msg.boxes().front().text.contains(QStringLiteral("\r\n") + kInUse)) << msg.boxes().front().text.toStdString();
            EXPECT_EQ(msg.boxes().front().title, QStringLiteral("読み込み"));
        }
    }
}

}  // namespace
