#include "core/startup.h"

#include "core/denpyo.h"
#include "core/dlgHajime.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "platform/db/connection.h"
#include "platform/db/seed.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "workbook/estimatexls.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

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
    QLockFile lock(files::path(QStringLiteral("mivorex.lock")));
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
