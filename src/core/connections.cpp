#include "core/connections.h"

#include "core/dlgCarType.h"
#include "core/document.h"
#include "platform/db/recordset.h"
#include "platform/db/report.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

// Kept for the whole run and never destroyed, so no database is closed after the
// application object has gone.
db::Connection& gCnEasy = *new db::Connection;
db::Connection& gCnCarSet = *new db::Connection;
db::Connection& gCnParts = *new db::Connection;

namespace {
const QString kCarSetPath = QStringLiteral("data/CarSet.db");
const QString kMakers = QStringLiteral("M_TCarSec");
const QString kCarTypes = QStringLiteral("M_TCarType");

// The file a list could not be read from, and why.
struct Unread {
    QString file;
    db::ErrorRecord error;
};

// Reads the list through its own connection; when it cannot be read, *why holds the file and
// the cause, and the user is told under title (when one is given).
Listing listing(const QString& table, const QString& field, const QString& value, const QString& title,
                Unread* why = nullptr)
{
    if (value.isEmpty()) return Listing::NotListed;
    db::Connection cn;
    db::Recordset rs;
    if (cn.Open(kCarSetPath, db::Connection::ReadOnly) && rs.Open(table, cn)) {
        const int column = rs.FieldIndex(field);
        if (column >= 0) {
            for (int row = 0; row < rs.RecordCount(); ++row)
                if (rs.RowText(row, column) == value) return Listing::Listed;
            return Listing::NotListed;
        }
    }
    if (why) {
        why->file = cn.FilePath();
        const QString reason = db::unreadableReason(cn, table);
        const db::Failure cause = cn.IsOpen() ? rs.LastFailure() : cn.LastFailure();
        why->error.set(cause == db::Failure::None ? db::Failure::Refused : cause,
                       reason.isEmpty() ? db::noFieldReason(field) : reason);
    }
    if (!title.isEmpty()) db::ReportUnreadableTable(cn, table, title);
    return Listing::Unreadable;
}
}  // namespace

bool OpenEasyDB() { return gCnEasy.Open(QStringLiteral("data/ZadoRadivazi.db")); }

bool OpenCarSetDB() { return gCnCarSet.Open(kCarSetPath); }

bool OpenPartsDB()
{
    if (gMakerDB.isEmpty()) {
        vb::MsgBox(QStringLiteral("部品データの選択条件がありません。条件を選択してください。"), vb::vbOKOnly,
                   QStringLiteral("データを表示できません"));
        dlgCarType::showAs(CarTypeMode::Helper);
        return false;
    }
    Unread why;
    const Listing maker = listing(kMakers, QStringLiteral("DBName"), gMakerDB, QString(), &why);
    if (maker != Listing::Listed || !files::isSafeFileName(gMakerDB + QStringLiteral(".db"))) {
        gCnParts.Close();
        if (maker == Listing::Unreadable) {
            // The parts file cannot be named without the makers' list: the connection tells
            // the form which file stopped it and why.
            gCnParts.state()->file = why.file;
            gCnParts.state()->error = why.error;
        }
        return false;
    }
    return gCnParts.Open(QStringLiteral("data/") + gMakerDB + QStringLiteral(".db"));
}

Listing MakerListing(const QString& dbName, const QString& reportTitle)
{
    return listing(kMakers, QStringLiteral("DBName"), dbName, reportTitle);
}

Listing CarTypeListing(const QString& tableName, const QString& reportTitle)
{
    return listing(kCarTypes, QStringLiteral("TName"), tableName, reportTitle);
}

bool IsListedMaker(const QString& dbName) { return MakerListing(dbName) == Listing::Listed; }

bool IsListedCarType(const QString& tableName) { return CarTypeListing(tableName) == Listing::Listed; }

void closeSharedConnections()
{
    gCnEasy.Close();
    gCnCarSet.Close();
    gCnParts.Close();
}
