#include "platform/print/office.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace office {

namespace {

QString g_program;

// Recalculate formulas of .xlsx and .ods files on every load, without asking.
const char* const kRegistry = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";

// One profile for the whole run: LibreOffice builds it on first use (slow) and reuses it. The
// program is single-threaded, so two runs never share it at the same time.
QString profileFolder(QString* error)
{
    static std::unique_ptr<QTemporaryDir> profile;
    if (profile && profile->isValid()) return profile->path();
    profile = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mivorex-office-XXXXXX"));
    if (!profile->isValid()) {
        *error = QStringLiteral("作業用フォルダーを作れません: ") + profile->errorString();
        profile.reset();
        return {};
    }
    const QString user = profile->path() + QStringLiteral("/user");
    QFile f(user + QStringLiteral("/registrymodifications.xcu"));
    const QByteArray data(kRegistry);
    if (!QDir().mkpath(user) || !f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.flush()) {
        *error = QStringLiteral("LibreOffice の設定を書けません: ") + f.errorString();
        profile.reset();
        return {};
    }
    return profile->path();
}

QString lastLines(const QByteArray& output)
{
    QStringList lines = QString::fromLocal8Bit(output).split(u'\n', Qt::SkipEmptyParts);
    while (lines.size() > 3) lines.removeFirst();
    return lines.join(QStringLiteral(" / ")).trimmed();
}

}  // namespace

QString program()
{
    if (!g_program.isEmpty()) return g_program;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    return found.isEmpty() ? QStringLiteral("soffice") : found;
}

void setProgram(const QString& program) { g_program = program; }

bool available()
{
    const QString p = program();
    return QFileInfo(p).isExecutable() || !QStandardPaths::findExecutable(p).isEmpty();
}

Result convert(const QStringList& inputs, const QString& filter, const QString& outDir, int timeoutMs)
{
    Result r;
    if (inputs.isEmpty()) {
        r.ok = true;
        return r;
    }
    const QString profile = profileFolder(&r.error);
    if (profile.isEmpty()) return r;
    const QString extension = filter.section(u':', 0, 0);
    QStringList expected;
    for (const QString& in : inputs) {
        const QString out = QDir(outDir).filePath(QFileInfo(in).completeBaseName() + u'.' + extension);
        if (expected.contains(out)) {
            r.error = QStringLiteral("同じ名前のファイルを一度に変換できません: ") + QFileInfo(in).fileName();
            return r;
        }
        QFile::remove(out);  // a stale file must not pass for a result
        expected << out;
    }

    QStringList args = {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                        QStringLiteral("--headless"),
                        QStringLiteral("--norestore"),
                        QStringLiteral("--nolockcheck"),
                        QStringLiteral("--nodefault"),
                        QStringLiteral("--nologo"),
                        QStringLiteral("--convert-to"),
                        filter,
                        QStringLiteral("--outdir"),
                        outDir};
    args += inputs;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // soffice is a script that starts the real office as its child: a group of its own lets a
    // timeout stop all of them, not only the script.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(program(), args);
    if (!p.waitForStarted(30000)) {
        r.error = QStringLiteral("LibreOffice（%1）を起動できません: %2").arg(program(), p.errorString());
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        const qint64 group = p.processId();
        if (group > 0) ::kill(static_cast<pid_t>(-group), SIGKILL);
        p.kill();
        p.waitForFinished(5000);
        r.error = QStringLiteral("LibreOffice が %1 秒以内に終わりませんでした。").arg(timeoutMs / 1000);
        return r;
    }
    const QByteArray output = p.readAll();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        r.error = QStringLiteral("LibreOffice が異常終了しました（終了コード %1）: %2").arg(p.exitCode()).arg(lastLines(output));
        return r;
    }
    for (const QString& out : expected) {
        if (!QFileInfo(out).isFile() || QFileInfo(out).size() == 0) {
            r.error = QStringLiteral("LibreOffice が %1 を作りませんでした: %2").arg(QFileInfo(out).fileName(), lastLines(output));
            r.outputs.clear();
            return r;
        }
        r.outputs << out;
    }
    r.ok = true;
    return r;
}

}  // namespace office
