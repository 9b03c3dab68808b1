/*
 * Turns Qt SQL errors from the SQLite driver into a Failure kind and a message for the user.
 * failureOf reads the driver's native code when it is a nonzero number, and otherwise matches
 * SQLite's own wording. reasonOf pairs that kind with its message, naming a duplicate's columns,
 * and adds the driver's text only to a refusal with no wording of its own. ErrorRecord::set stores
 * both results. The remaining functions give fixed messages for other cases and hold a
 * process-wide busy timeout.
 */
#include "platform/db/dberror.h"

#include "platform/vb/messagetext.h"

#include <QSqlError>
#include <atomic>

namespace db {

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum : int {
    kPerm = 3,
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kIoErr = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kProtocol = 15,
    kConstraint = 19,
    kNoLfs = 22,
    kNotADb = 26,
};

// Extended codes of a constraint: a unique index or a primary key refused a value.
enum : int {
    kConstraintPrimaryKey = kConstraint | (6 << 8),
    kConstraintUnique = kConstraint | (8 << 8),
};

Failure failureOfCode(int code)
{
    // Duplicate is tested on the full extended code before masking: kConstraintUnique is 19 | 8<<8
    // = 2067 and kConstraintPrimaryKey is 19 | 6<<8 = 1555. Any other constraint code masks to
    // kConstraint, which has no case and falls to Refused.
    if (code == kConstraintUnique || code == kConstraintPrimaryKey) return Failure::Duplicate;
    // Masking with 0xff reduces an extended code to its primary one, e.g. 261 (5 | 1<<8) becomes 5
    // and so InUse.
    switch (code & 0xff) {
    case kBusy:
    case kLocked:
    case kProtocol:
        return Failure::InUse;
    case kReadOnly:
    case kPerm:
    case kCantOpen:  // the file or its journal cannot be opened for writing
        return Failure::NotWritable;
    case kCorrupt:
    case kNotADb:
        return Failure::Damaged;
    case kIoErr:
    case kNoLfs:
        return Failure::DiskError;
    case kFull:
        return Failure::DiskFull;
    default:
        return Failure::Refused;
    }
}

// SQLite's own wording of each code, for errors the driver passes on without the code.
Failure failureOfText(const QString& text)
{
    static const struct {
        const char* words;
        Failure failure;
    } known[] = {
        {"database is locked", Failure::InUse},
        {"database table is locked", Failure::InUse},
        {"locking protocol", Failure::InUse},
        {"attempt to write a readonly database", Failure::NotWritable},
        {"unable to open database file", Failure::NotWritable},
        {"access permission denied", Failure::NotWritable},
        {"database disk image is malformed", Failure::Damaged},
        {"file is not a database", Failure::Damaged},
        {"disk I/O error", Failure::DiskError},
        {"database or disk is full", Failure::DiskFull},
        {"UNIQUE constraint failed", Failure::Duplicate},
    };
    // Phrases are matched case-insensitively and in table order, and the first phrase found
    // anywhere in the text wins; text matching none is Refused.
    for (const auto& k : known)
        if (text.contains(QLatin1String(k.words), Qt::CaseInsensitive)) return k.failure;
    return Failure::Refused;
}

// The columns SQLite names in "UNIQUE constraint failed: Table.A, Table.B"; none when it names
// something else (an index on an expression).
QStringList duplicateColumns(const QString& text)
{
    const QString lead = QStringLiteral("constraint failed: ");
    const int at = text.indexOf(lead, 0, Qt::CaseInsensitive);
    // Without the lead phrase no columns are named, and duplicateText then uses its general
    // wording.
    if (at < 0) return {};
    QStringList columns;
    // Example: "UNIQUE constraint failed: T.KNo, T.SNo" splits at the commas into "T.KNo" and
    // "T.SNo", giving KNo and SNo.
    for (const QString& part : text.mid(at + lead.size()).split(u',', Qt::SkipEmptyParts)) {
        const QString qualified = part.trimmed();
        const int dot = qualified.lastIndexOf(u'.');
        // A part with no dot, or ending in one, names no table column, so the whole list is
        // dropped rather than shown in part.
        if (dot < 0 || dot + 1 == qualified.size()) return {};
        columns << qualified.mid(dot + 1);
    }
    return columns;
}

// A cause the program knows is told in its own words alone; only a refusal it has no words for
// carries the driver's.
QString withDetail(Failure failure, const QString& cause, const QString& detail)
{
    return failure == Failure::Refused ? vb::withLibraryText(cause, detail) : cause;
}

// Atomic so any thread can read or change it; it stays 3000 ms until setBusyTimeoutMs stores
// another value.
std::atomic<int> g_busyTimeoutMs{3000};

}  // namespace

Failure failureOf(const QSqlError& error)
{
    // An invalid error means no failure, so callers can pass any error without checking it first.
    if (!error.isValid()) return Failure::None;
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // A code of 0 or a non-numeric code carries nothing usable, so the text decides instead.
    // databaseText is preferred because it holds SQLite's wording, and text() is the fallback.
    if (numeric && code != 0) return failureOfCode(code);
    return failureOfText(error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

QString failureText(Failure failure)
{
    switch (failure) {
    case Failure::None:
        return QString();
    case Failure::Missing:
        return QStringLiteral("ファイルがありません。");
    case Failure::InUse:
        return QStringLiteral("ほかのプログラムがこのデータベースを使用中です。"
                              "そのプログラムの作業が終わってから、もう一度やり直してください。");
    case Failure::NotWritable:
        return QStringLiteral("このデータベースには書き込めません（読み取り専用のファイルか、書き込めない場所にあります）。"
                              "ファイルとフォルダーに書き込めるか確認してください。");
    case Failure::Damaged:
        return QStringLiteral("ファイルが壊れているか、データベースではありません。バックアップから元に戻してください。");
    case Failure::DiskError:
        return QStringLiteral("ディスクの読み書きに失敗しました。ディスクや接続を確認してから、もう一度やり直してください。");
    case Failure::DiskFull:
        return QStringLiteral("ディスクの空き容量が足りません。空きを作ってから、もう一度やり直してください。");
    case Failure::Duplicate:
        // With no columns known, a duplicate uses the general wording.
        return duplicateText({});
    case Failure::Refused:
        return QStringLiteral("データベースがこの操作を受け付けませんでした。");
    }
    // Reached only for a value outside the enumerators; it gives an empty text, as None does.
    return QString();
}

QString duplicateText(const QStringList& columns)
{
    QString what = QStringLiteral("同じ値");
    if (!columns.isEmpty()) what = QStringLiteral("「") + columns.join(QStringLiteral("」「")) + QStringLiteral("」の値");
    return what + QStringLiteral("がすでにほかの行にあります。ほかの行と重ならない値にしてください。");
}

// Unlike reasonOf, a Duplicate here gets the general wording, since there is no error text to name
// columns from.
QString reasonText(Failure failure, const QString& detail) { return withDetail(failure, failureText(failure), detail); }

QString reasonOf(const QSqlError& error)
{
    // This detail is the same text failureOf falls back to, so the columns parsed from it come
    // from the message that was classified.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const Failure failure = failureOf(error);
    // a duplicate says which value it is about
    const QString cause =
        failure == Failure::Duplicate ? duplicateText(duplicateColumns(detail)) : failureText(failure);
    return withDetail(failure, cause, detail);
}

void ErrorRecord::set(const QSqlError& error) { set(failureOf(error), reasonOf(error)); }

QString notOpenReason() { return QStringLiteral("データベースが開かれていません。"); }
QString noTableReason(const QString& table) { return QStringLiteral("表「") + table + QStringLiteral("」がありません。"); }
QString noFieldReason(const QString& field) { return QStringLiteral("項目「") + field + QStringLiteral("」がありません。"); }
QString notNumberReason(const QString& value) { return QStringLiteral("「") + value + QStringLiteral("」は数値ではありません。"); }
QString rowGoneReason()
{
    return QStringLiteral("この行はほかで削除されています。画面を開き直してください。");
}
QString readOnlyReason() { return QStringLiteral("読み取り専用で開いているため、変更できません。"); }
QString noRowReason() { return QStringLiteral("行が選ばれていません。"); }
QString notReadReason() { return QStringLiteral("表が開かれていません。"); }

int busyTimeoutMs() { return g_busyTimeoutMs.load(); }
// A negative timeout is stored as 0.
void setBusyTimeoutMs(int ms) { g_busyTimeoutMs.store(ms < 0 ? 0 : ms); }

}  // namespace db
