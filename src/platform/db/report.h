#pragma once
// How a form tells the user that a database it needs cannot be used: one message that names the
// file and says why (missing, unreadable, held by another program, damaged, or without the table;
// dberror.h). The form then goes on with empty lists and controls, as before.
//
//     OpenJisyaDB();                       // cnJisya.Open("temp\\Jisya_Jyouhou.mdb")
//     OpenJisyaRs();                       // rsJisya.Open("Jisya_Jyouhou", cnJisya)
//     if (!rsJisya.IsOpen()) db::ReportUnreadableTable(cnJisya, QStringLiteral("Jisya_Jyouhou"), caption);
//
//     if (!db::OpenTableOrReport(cn, QStringLiteral("Data\\Hikazei.mdb"), rs, QStringLiteral("HikazeiDB"), caption)) ...
#include "platform/db/connection.h"

#include <QString>

namespace db {

class Recordset;

// Why a table of a database cannot be read, in the user's words; empty when it can.
QString unreadableReason(Connection& cn, const QString& table);

// Shows "<file> を読み込めません。" and the reason (style 48, the form's title).
void ReportUnreadableTable(Connection& cn, const QString& table, const QString& title);

// Opens cn on a database of the program folder (a path as Connection::Open takes it) and rs on
// the whole table; when either fails, reports it as above and returns false.
bool OpenTableOrReport(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
                       const QString& title, Connection::Mode mode = Connection::ReadWrite);

}  // namespace db
