/*
 * Sets up the per-test fixture. SetUp points the program's home and settings store into the
 * temporary directory, resets the document, today's date and the form registry, and routes message
 * boxes and program ends into the fixture. TearDown removes those hooks and checks that every
 * scripted answer was used. ScriptedMsgBox records each box shown and hands out queued answers in
 * order.
 */
#include "apptest.h"

#include "core/document.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"

#include <QCoreApplication>
#include <QEvent>

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

int ScriptedMsgBox::respond(const QString& text, int style, const QString& title)
{
    m_boxes.push_back({text, style, title});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString() << " [" << style << ", "
                      << title.toStdString() << "]";
        // Unscripted boxes take a fallback from the low three style bits: 1 and 3 give Cancel, 4
        // gives No, and anything else gives OK. For example, vbYesNoCancel|vbQuestion masks to 3
        // and gives Cancel.
        switch (style & 7) {
        case 3:
        case 1: return vb::vbCancel;
        case 4: return vb::vbNo;
        default: return vb::vbOK;
        }
    }
    const int a = m_answers.front();
    m_answers.pop_front();
    return a;
}

void AppTest::SetUp()
{
    ASSERT_TRUE(home.isValid());
    qputenv("MIVOREX_HOME", home.path().toLocal8Bit());
    settings::setStoreFolderForTesting(home.path() + QStringLiteral("/.settings"));
    resetDocumentForTesting();
    vb::setTodayForTesting(QDate());
    auto& reg = vb::FormRegistry::instance();
    reg.resetForTesting();
    reg.setTestMode(true);
    reg.setUnansweredModalHandler(
        [](const QString& name) { ADD_FAILURE() << "modal form shown with nobody to answer it: " << name.toStdString(); });
    reg.setEndHandler([this] { ++endCount; });
    vb::setMsgBoxResponder([this](const QString& t, int s, const QString& ti) { return msg.respond(t, s, ti); });
    ASSERT_TRUE(setupProgramFolder());
}

void AppTest::TearDown()
{
    vb::FormRegistry::instance().resetForTesting();
    // Unloaded forms are deleted here, before the next test resets anything.
    processEvents();
    vb::setMsgBoxResponder(nullptr);
    vb::setTodayForTesting(QDate());
    EXPECT_EQ(msg.pending(), 0u) << "scripted answers left over: an expected message box was not shown";
}

QString AppTest::programPath(const QString& relative) const { return files::path(relative); }

void AppTest::processEvents()
{
    // Outside a running event loop, processEvents alone does not run deleteLater deletions, so
    // they are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
