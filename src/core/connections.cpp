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

// Reads the list through its own connection; when it cannot be read, *why (when given) holds
// the file and the cause.
Listing listing(const QString& table, const QString& field, const QString& value, db::ReadFailure* why)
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
        if (why) {
            *why = db::readFailure(cn, table, &rs);
            why->error.set(db::Failure::Refused, db::noFieldReason(field));
        }
        return Listing::Unreadable;
    }
    if (why) *why = db::readFailure(cn, table, &rs);
    return Listing::Unreadable;
}
}  // namespace

bool OpenEasyDB() { return gCnEasy.Open(QStringLiteral("data/ZadoRadivazi.db")); }

bool OpenCarSetDB() { return gCnCarSet.Open(kCarSetPath); }

bool OpenPartsDB(db::ReadFailure* why)
{
    if (gMakerDB.isEmpty()) {
        vb::MsgBox(QStringLiteral("部品データの選択条件がありません。条件を選択してください。"), vb::vbOKOnly,
                   QStringLiteral("データを表示できません"));
        dlgCarType::showAs(CarTypeMode::Helper);
        return false;
    }
    // The parts file is named only by the makers' list: when that cannot be read, why tells of
    // CarSet.db, and the parts connection stays closed with nothing of it.
    const Listing maker = listing(kMakers, QStringLiteral("DBName"), gMakerDB, why);
    if (maker != Listing::Listed || !files::isSafeFileName(gMakerDB + QStringLiteral(".db"))) {
        gCnParts.Close();
        return false;
    }
    return gCnParts.Open(QStringLiteral("data/") + gMakerDB + QStringLiteral(".db"));
}

Listing MakerListing(const QString& dbName, db::ReadFailure* why)
{
    return listing(kMakers, QStringLiteral("DBName"), dbName, why);
}

Listing CarTypeListing(const QString& tableName, db::ReadFailure* why)
{
    return listing(kCarTypes, QStringLiteral("TName"), tableName, why);
}

void closeSharedConnections()
{
    gCnEasy.Close();
    gCnCarSet.Close();
    gCnParts.Close();
}
