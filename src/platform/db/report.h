#pragma once
// A read that failed: the one way every form tells the user that a database it needs cannot be
// read, waits for it, and reads it again. The rules hold for the whole program, across forms:
//
// - A user action begins with a key, a click or the close box of the user; answering a message
//   box begins none. Keys typed one after another into one box, while a read failed for them,
//   are one action until the focus leaves the box or a read of that file goes well.
// - A database another program holds is waited for (busyTimeoutMs) at most once per action:
//   once a statement on a file has waited in vain, every further statement on that file in the
//   same action, on any connection, fails at once.
// - A read that fails for any cause but "no such row" is said once per action: "<file> を読み込め
//   ません。" and the cause the failing statement recorded (nothing is read again only to say
//   why); a table missing from a file that can be read, once per table.
// - Keys typed into the box during a wait go into it before the message shows; any other input
//   made during the wait is dropped, so that nothing answers the message by accident.
// - What was not read is not shown: the form prices and lists nothing from it, never changes the
//   text of a box that shows a stored value, and reads again at the user's next choice
//   (ReadAgain).
//
//     db::Reads mReads{this};                                 // messages carry the form's title
//     if (!mReads.open(cnPart, QStringLiteral("temp\\PartDB.mdb"), rs, QStringLiteral("KihonSisuDB"))) {
//         txtKisoSisu->setText(QString());                    // nothing read is nothing shown
//         return;
//     }
//     if (!mReads.check(worklines::openParts(rs, cn, table, b, k), cn, table, &rs)) ...
#include "platform/db/connection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace db {

class Recordset;

// What a read that failed was about, and why, as the failing statement recorded it.
struct ReadFailure {
    QString file;
    QString table;
    ErrorRecord error;

    bool failed() const { return error.failure != Failure::None; }
    // The file cannot be used at all (missing, held, damaged, the disk): one word for all its
    // tables. Otherwise the word is about the table.
    bool wholeFile() const;
};

// How reading table through cn failed: the failure the last statement on cn recorded, or that
// of rs when its statement failed. Reads nothing.
ReadFailure readFailure(const Connection& cn, const QString& table, const Recordset* rs = nullptr);

// Says "<file> を読み込めません。" and why (style 48, title), unless this action said it already.
void reportFailure(const ReadFailure& failure, const QString& title);
// The same for the last failure of cn on table.
void ReportUnreadableTable(Connection& cn, const QString& table, const QString& title);

// Opens cn on a database of the program folder (a path as Connection::Open takes it) and rs on
// the whole table; when either fails, says so as above and returns false.
bool OpenTableOrReport(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
                       const QString& title, Connection::Mode mode = Connection::ReadWrite);

// Whether a table of a database can be read, found by reading it now; the reason in the user's
// words, empty when it can. For checks of a file before work on it, not for telling why a read
// failed (readFailure).
QString unreadableReason(Connection& cn, const QString& table);

// A form's word about the databases it reads: the reports above, under the form's title.
class Reads {
public:
    explicit Reads(const QWidget* window);

    // Opens cn on a database of the program folder when it is closed, then rs on the whole
    // table when it is closed. False when either cannot be done, said as above.
    bool open(Connection& cn, const QString& relativePath, Recordset& rs, const QString& table,
              Connection::Mode mode = Connection::ReadWrite);
    // ok: a read of table through cn went well (a result without rows included). Otherwise its
    // failure (that of rs when given) is said. Returns ok.
    bool check(bool ok, const Connection& cn, const QString& table, const Recordset* rs = nullptr);
    void report(const ReadFailure& failure) const;

private:
    QPointer<const QWidget> m_window;
};

// Controls fed by a read that may fail (lists, a part grid): when the user turns to one of them
// (a click, the focus given by Tab, a key that chooses in a list) while unread() holds, read()
// runs again. With StaysClosed, a list whose read still fails does not open and the key or click
// does nothing else (the read has said why).
class ReadAgain : public QObject {
public:
    enum Opening { Opens, StaysClosed };
    ReadAgain(const std::vector<QWidget*>& controls, std::function<bool()> unread, std::function<void()> read,
              QObject* parent, Opening opening = Opens);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> m_controls;
    std::function<bool()> m_unread;
    std::function<void()> m_read;
    Opening m_opening;
    bool m_reading = false;
};

// The record of the user's actions and the files found held in them, for the whole program.
namespace reads {

// A new action begins now (the program's input watch does this at each action of the user).
void newAction();
// Busy waits begun since the start; observer (tests) runs as each one begins.
int waits();
void setWaitObserver(std::function<void(const QString& file)> observer);
// On by default; off, every statement waits for a held file again, as the program once did
// (benchmarks measure both).
void setOneWaitPerAction(bool on);
// The connections' busy handler: count is SQLite's count of calls for this lock, since the
// time of the first. 0 gives up.
int busyWait(const QString& file, int count, qint64& since);

}  // namespace reads

}  // namespace db
