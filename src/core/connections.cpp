#include "core/connections.h"

#include "core/dlgCarType.h"
#include "core/document.h"
#include "platform/db/recordset.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

// Kept for the whole run and never destroyed, so no database is closed after the
// application object has gone.
db::Connection& gCnEasy = *new db::Connection;
db::Connection& gCnCarSet = *new db::Connection;
db::Connection& gCnParts = *new db::Connection;

namespace {
const QString kCarSetPath = QStringLiteral("data/CarSet.db");

bool listed(const QString& table, const QString& field, const QString& value)
{
    if (value.isEmpty()) return false;
    db::Connection cn;
    if (!cn.Open(kCarSetPath, db::Connection::ReadOnly)) return false;
    db::Recordset rs;
    if (!rs.Open(table, cn)) return false;
    if (rs.FieldIndex(field) < 0) return false;
    for (int row = 0; row < rs.RecordCount(); ++row)
        if (rs.RowText(row, rs.FieldIndex(field)) == value) return true;
    return false;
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
    if (!IsListedMaker(gMakerDB) || !files::isSafeFileName(gMakerDB + QStringLiteral(".db"))) {
        gCnParts.Close();
        return false;
    }
    return gCnParts.Open(QStringLiteral("data/") + gMakerDB + QStringLiteral(".db"));
}

bool IsListedMaker(const QString& dbName) { return listed(QStringLiteral("M_TCarSec"), QStringLiteral("DBName"), dbName); }

bool IsListedCarType(const QString& tableName)
{
    return listed(QStringLiteral("M_TCarType"), QStringLiteral("TName"), tableName);
}

void closeSharedConnections()
{
    gCnEasy.Close();
    gCnCarSet.Close();
    gCnParts.Close();
}
