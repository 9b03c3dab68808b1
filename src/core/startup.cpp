#include "core/startup.h"

#include "core/denpyo.h"
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "platform/db/connection.h"
#include "platform/db/seed.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "workbook/estimatexls.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QWidget>

#include <unistd.h>

namespace {

// Held by the running program of the folder (RunningProgram) for the whole run.
const QString kInstanceLock = QStringLiteral("mivorex.lock");

// Written once the first start has put the sample data in place: from then on the folder holds
// the shop's own data, and nothing of the sample is ever put into it again.
const QString kSetUpMark = QStringLiteral("mivorex.setup");

// The databases the program itself opens by name (the makers' catalogues are named by
// data/CarSet.db and are reported when opened).
const QStringList kDatabases = {
    QStringLiteral("temp/KokyakuDB.db"),    QStringLiteral("temp/SettingDB.db"),  QStringLiteral("temp/PartDB.db"),
    QStringLiteral("temp/Jisya_Jyouhou.db"), QStringLiteral("data/CarSet.db"),     QStringLiteral("data/ZadoRadivazi.db"),
    QStringLiteral("data/Hikazei.db"),      QStringLiteral("md/Kokyaku_Master.db"),
};

}  // namespace

bool setupProgramFolder()
{
    const QString mark = files::path(kSetUpMark);
    const bool isNew = !QFileInfo::exists(mark);
    bool ok = files::ensureProgramFolder();
    removeLeftoverTempFiles();
    if (isNew) {
        ok = installSeedDatabases() && ok;
        if (ok) ok = files::writeFileAtomic(mark, QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + '\n');
    }
    ok = installTemplates() && ok;
    return ok;
}

QStringList missingDatabases()
{
    QStringList missing;
    for (const QString& rel : kDatabases)
        if (!QFileInfo::exists(db::databaseFilePath(rel))) missing << rel;
    return missing;
}

void ReportMissingDatabases()
{
    const QStringList missing = missingDatabases();
    if (missing.isEmpty()) return;
    QString text = QStringLiteral("次のデータベースがありません。") + vb::vbCrLf;
    for (const QString& rel : missing) text += db::databaseFilePath(rel) + vb::vbCrLf;
    text += QStringLiteral("バックアップから元に戻してください。");
    vb::MsgBox(text, vb::vbExclamation, vb::applicationTitle());
}

void removeLeftoverTempFiles(const QDateTime& before)
{
    // A running program may be writing its temporary files right now.
    QLockFile lock(files::path(kInstanceLock));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return;

    // Every writer puts its temporary copy beside the file it writes: in the program folder (the
    // sales ledgers), its folders (estimates, databases, the company file, the conversion's
    // files), and the settings store's folder, where only the store's own copies are ours.
    files::removeStaleTemporaryFiles(files::programFolder(), before);
    for (const QString& sub : files::programSubfolders()) files::removeStaleTemporaryFiles(files::path(sub), before);
    const QFileInfo store(settings::storeFile(kAppName));
    files::removeStaleTemporaryFiles(store.absolutePath(), before, store.fileName());
    // A print's sheets and PDFs, and an old workbook's converted copy, that a killed run left in
    // the system's temporary folder (LibreOffice's profiles go when the next print starts one).
    for (const files::WorkFolder kind : {files::WorkFolder::Print, files::WorkFolder::Conversion})
        for (const QString& folder : files::abandonedWorkFolders(kind)) QDir(folder).removeRecursively();
}

void Main()
{
    gDocState = DocStateNone;
    ReportMissingDatabases();
    LoadDenpyoSettings();
    if (gDenpyoSerial.isEmpty()) {
        gDenpyoSerial = QStringLiteral("000");
        gDenpyoDay = vb::Format(vb::today(), QStringLiteral("yymmdd"));
    }
    SaveDenpyoSettings();
    vb::form<frmMitumori>();
    vb::form<dlgHajime>().Show();
    vb::form<frmSp>().Show();
}

// ===================================================================== one run per program folder

namespace {

// The name another start asks on: this user's, of this program folder (the socket lives in the
// system's temporary folder, where a program folder's own path may be too long for one).
QString serverName()
{
    const QString folder = QFileInfo(files::programFolder()).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(folder.isEmpty() ? files::programFolder() : folder),
                                                     QCryptographicHash::Sha1);
    return QStringLiteral("mivorex-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.toHex().left(16)));
}

const QByteArray kShowRequest = "show\n";

// Asks the running program to bring its window to the front; false when it does not listen.
bool askToComeForward()
{
    QLocalSocket socket;
    socket.connectToServer(serverName(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(1000)) return false;
    socket.write(kShowRequest);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

}  // namespace

RunningProgram::RunningProgram() = default;

RunningProgram::~RunningProgram()
{
    if (m_server) m_server->close();
    delete m_server;
}

void RunningProgram::answerLaterStarts()
{
    m_server = new QLocalServer;
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName();
    // A socket a killed run left behind: the folder is ours, so nobody listens on it.
    if (!m_server->listen(name) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(name);
        m_server->listen(name);
    }
    QObject::connect(m_server, &QLocalServer::newConnection, m_server, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto answer = [this, socket] {
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kShowRequest.size()) socket->abort();  // nothing of ours
                    return;
                }
                if (socket->readLine(kShowRequest.size() + 1) == kShowRequest) bringForward();
                socket->abort();
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, answer);
            answer();
        }
    });
}

void RunningProgram::bringForward()
{
    ++m_broughtForward;
    // What the clerk was on: a dialog the program waits for, else the form last active.
    QWidget* window = QApplication::activeModalWidget();
    vb::Form* active = vb::FormRegistry::instance().activeForm();
    if (!window && active && active->isVisible()) window = active;
    if (!window)
        for (vb::Form* form : vb::FormRegistry::instance().loadedForms())
            if (form->isVisible()) window = form;
    if (!window) return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// Who holds the program folder, as its lock file says: the computer (its name, and the machine
// id that tells two computers of one name apart) and since when. The file may be anyone's: what
// cannot be read is left empty.
struct FolderHolder {
    bool read = false;  // the file names a computer
    QString computer;
    QByteArray machineId;
    QDateTime since;
};

FolderHolder folderHolder()
{
    FolderHolder h;
    QFile f(files::path(kInstanceLock));
    h.since = QFileInfo(f).lastModified();
    if (!f.open(QIODevice::ReadOnly)) return h;
    // pid, program, computer, machine id, boot id: one short line each
    const QList<QByteArray> lines = f.read(4096).split('\n');
    bool pidOk = false;
    if (lines.size() < 3 || lines[0].trimmed().toLongLong(&pidOk) <= 0 || !pidOk) return h;
    h.computer = QString::fromUtf8(lines[2].trimmed()).left(64);
    h.machineId = lines.size() > 3 ? lines[3].trimmed().left(64) : QByteArray();
    h.read = !h.computer.isEmpty();
    return h;
}

// The lock's computer is this one: its machine id where both are known, else its name.
bool isThisComputer(const FolderHolder& h)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!h.machineId.isEmpty() && !ours.isEmpty()) return h.machineId == ours;
    return h.computer == QSysInfo::machineHostName();
}

// Asks whether this computer may take over a folder held by another; true on Yes.
bool takeOverFromAnother(const FolderHolder& h)
{
    const QString when = h.since.isValid() ? h.since.toString(QStringLiteral("yyyy年M月d日 H:mm")) : QString();
    QString text;
    if (h.read) {
        text = QStringLiteral("Mivorex のデータは、別のコンピューター「%1」で").arg(h.computer) + vb::vbCrLf +
               (when.isEmpty() ? QString() : when + QStringLiteral(" から")) + QStringLiteral("使われています。") + vb::vbCrLf +
               QStringLiteral("そのコンピューターで Mivorex を終了してから、") + vb::vbCrLf +
               QStringLiteral("もう一度起動してください。") + vb::vbCrLf +
               QStringLiteral("そのコンピューターが止まっていて Mivorex を使っていないときだけ、") + vb::vbCrLf;
    } else {
        text = QStringLiteral("Mivorex のデータを使っているコンピューターの印（%1）が").arg(kInstanceLock) + vb::vbCrLf +
               (when.isEmpty() ? QString() : when + QStringLiteral(" から")) +
               QStringLiteral("残っていますが、どのコンピューターか読めません。") + vb::vbCrLf +
               QStringLiteral("ほかのコンピューターで Mivorex を使っていれば終了してから、") + vb::vbCrLf +
               QStringLiteral("もう一度起動してください。") + vb::vbCrLf +
               QStringLiteral("どのコンピューターでも Mivorex を使っていないときだけ、") + vb::vbCrLf;
    }
    text += QStringLiteral("「はい」でこのコンピューターに切り替えられます。") + vb::vbCrLf +
            QStringLiteral("二台で同時に使うと、見積や顧客のデータが壊れることがあります。") + vb::vbCrLf +
            QStringLiteral("このコンピューターに切り替えますか？");
    return vb::MsgBox(text, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, QStringLiteral("注意")) == vb::vbYes;
}

}  // namespace

std::unique_ptr<RunningProgram> StartProgram()
{
    auto running = std::make_unique<RunningProgram>();
    running->m_lock = std::make_unique<QLockFile>(files::path(kInstanceLock));
    running->m_lock->setStaleLockTime(0);  // a lock is stale only when its program is gone
    if (!running->m_lock->tryLock(0)) {
        if (running->m_lock->error() == QLockFile::LockFailedError) {
            // A lock of this computer is stale once its program is gone (the lock file saw to
            // that): this one's program runs. Another computer's cannot be checked from here.
            const FolderHolder holder = folderHolder();
            if (holder.read && isThisComputer(holder)) {
                askToComeForward();
                vb::MsgBox(vb::applicationTitle() + QStringLiteral(" は既に起動しています。") + vb::vbCrLf +
                               QStringLiteral("起動している画面をお使いください。"),
                           vb::vbOKOnly | vb::vbInformation);
                return nullptr;
            }
            if (!takeOverFromAnother(holder)) return nullptr;
            if (!running->m_lock->removeStaleLockFile() || !running->m_lock->tryLock(0)) {
                vb::MsgBox(QStringLiteral("Mivorex のデータをこのコンピューターに切り替えられませんでした。") + vb::vbCrLf +
                               QStringLiteral("別のコンピューターがまだ使っているか、") + vb::vbCrLf +
                               QStringLiteral("フォルダー %1 に書き込めません。").arg(QDir::toNativeSeparators(files::programFolder())) +
                               vb::vbCrLf + QStringLiteral("そのコンピューターで Mivorex を終了し、") + vb::vbCrLf +
                               QStringLiteral("フォルダーに書き込めるか確かめてから、もう一度起動してください。"),
                           vb::vbOKOnly | vb::vbExclamation, QStringLiteral("注意"));
                return nullptr;
            }
        } else {
            running->m_lock.reset();  // no lock can be made here (a read-only folder): it stops nobody
        }
    }
    running->answerLaterStarts();
    Main();
    return running;
}
