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

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QWidget>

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

// The word of one form about the databases it cannot read, said once per user action: a choice
// runs a chain of lookups and change handlers, and a database held by another program must not
// show the same message at each of them, nor be waited for again. Each handler that reads opens
// an action; handlers it runs join that action. Outside an action every failure is reported.
//
//     const auto action = mReads.action();
//     rsKihon.Close();
//     if (!mReads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rsKihon, QStringLiteral("KihonSisuDB"))) {
//         txtKisoSisu->setText(QString());   // nothing read is nothing shown
//         return;
//     }
class UnreadableReports {
public:
    // Messages carry the window's title.
    explicit UnreadableReports(const QWidget* window);
    ~UnreadableReports();
    UnreadableReports(const UnreadableReports&) = delete;
    UnreadableReports& operator=(const UnreadableReports&) = delete;

    class Action {
    public:
        explicit Action(UnreadableReports& reports) : m_reports(reports) { ++m_reports.m_depth; }
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        UnreadableReports& m_reports;
    };
    [[nodiscard]] Action action() { return Action(*this); }

    // Opens cn on a database of the program folder when it is closed, then rs on the whole table
    // when it is closed. False when either cannot be done, reported as ReportUnreadableTable
    // reports it; a database this action already found unreadable is neither tried nor named again.
    bool open(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
              Connection::Mode mode = Connection::ReadWrite);
    // Reports that the table of cn cannot be read, unless this action has said so of its file.
    void report(Connection& cn, const QString& table);

private:
    const QWidget* m_window;
    int m_depth = 0;
    QStringList m_failed;  // the files this action found unreadable
    // Keys typed one after another into one box are one entry: what was said of a file while
    // typing there is not said again until the focus moves to another control of the form or
    // a read of that file goes well.
    QPointer<QWidget> m_typedIn;
    QString m_typedKey;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace db
