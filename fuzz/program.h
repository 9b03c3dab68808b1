#pragma once
// The program around the readers that live in its subsystems: a Qt application on the offscreen
// platform, a program folder of its own in a temporary folder, forms in test mode (a modal form
// nobody answers closes at once) and message boxes answered at once instead of shown: OK, or No
// to a question, so that nothing is written on the user's behalf.
#include "core/document.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Once per process; gives the program folder.
inline QString startProgram()
{
    static const QString home = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "mivorex-fuzz";
        static char* argv[] = {name, nullptr};
        // Never destroyed: the process ends in the fuzzer's exit, after which Qt must not run.
        new QApplication(argc, argv);
        // In memory where there is such a folder: the program syncs every file it saves.
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        static QTemporaryDir dir(base + QStringLiteral("/mivorex-fuzz-XXXXXX"));
        if (!dir.isValid()) {
            std::fprintf(stderr, "no temporary folder for the program folder\n");
            std::abort();
        }
        qputenv("MIVOREX_HOME", QFile::encodeName(dir.path()));
        for (const char* sub : {"temp", "data", "Mitsumori"}) QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        vb::FormRegistry::instance().setTestMode(true);
        vb::setMsgBoxResponder([](const QString&, int style, const QString&) {
            const int buttons = style & 7;
            return buttons == vb::vbYesNo || buttons == vb::vbYesNoCancel ? vb::vbNo : vb::vbOK;
        });
        return dir.path();
    }();
    return home;
}

// Deletes the forms an input unloaded, as the event loop would between two user actions.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Writes the bytes to a file of the program folder; false when it could not.
inline bool putFile(const QString& relative, const QByteArray& bytes)
{
    QFile f(files::path(relative));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace fuzz
