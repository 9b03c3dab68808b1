/*
 * Converts one file with LibreOffice run headless, and returns the path of the made file, or ""
 * with a reason in *error. The run uses a throwaway profile and its own process group, is stopped
 * after timeoutMs, and succeeds only if a file named after the input with the format's extension
 * appears in outDir.
 */
#include "platform/sheet/office.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>
#include <unistd.h>

namespace sheet {

QString convertWithOffice(const QString& program, const QString& input, const QString& outDir, const QString& format,
                          int timeoutMs, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    // A relative program name is looked up on PATH.
    const QString exe = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) return fail(QStringLiteral("LibreOffice（%1）が見つかりません").arg(program));
    if (!QFileInfo(input).isFile()) return fail(QStringLiteral("ファイルがありません：%1").arg(input));
    // A fresh profile folder is passed through -env:UserInstallation and removed when the function
    // returns, so the run does not use the user's LibreOffice profile.
    QTemporaryDir profile;
    if (!profile.isValid() || !QDir().mkpath(outDir)) return fail(QStringLiteral("作業用のフォルダーを作れません"));

    QProcess p;
    p.setProgram(exe);
    p.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
                    QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                    QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir, input});
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so that a run that hangs is stopped with every process it started.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start();
    if (!p.waitForStarted(30000)) return fail(QStringLiteral("LibreOffice を起動できません（%1）").arg(p.errorString()));
    const bool finished = p.waitForFinished(timeoutMs);
    if (!finished) {
        ::kill(-static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(10000);
        return fail(QStringLiteral("LibreOffice が %1 秒たっても終わりません").arg(timeoutMs / 1000));
    }
    // The extension is the part before the first ":". For example, "pdf:calc_pdf_Export:…" gives
    // "pdf", so sheet1.xlsx becomes sheet1.pdf.
    const QString ext = format.section(u':', 0, 0);
    const QString made = QDir(outDir).filePath(QFileInfo(input).completeBaseName() + u'.' + ext);
    if (p.exitStatus() != QProcess::NormalExit || !QFileInfo(made).isFile()) {
        // Only the last line of LibreOffice's output is shown to the user.
        const QString said = QString::fromLocal8Bit(p.readAll()).trimmed().section(u'\n', -1);
        return fail(QStringLiteral("LibreOffice が変換できませんでした") + (said.isEmpty() ? QString() : QStringLiteral("（%1）").arg(said)));
    }
    return made;
}

}  // namespace sheet
