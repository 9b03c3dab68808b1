#pragma once
// What the estimate and sales workbooks share about their files on disk: a workbook that the
// spreadsheet program has open is never written, and a workbook of the old program (.xls) is
// read through an .xlsx copy that LibreOffice makes.
#include <QString>
#include <functional>

namespace sheet {
class Workbook;
}

namespace workbookfiles {

// The box that says LibreOffice has `path` open, the same on every road: the file's name, who
// has it open and since when (from LibreOffice's lock file), then nextStep (that nothing was
// done, and what to do), each line ending between phrases.
QString openElsewhereText(const QString& path, const QString& nextStep);

// LibreOffice's lock beside `path`: none; held (someone has the file open, or may have: the
// lock names another computer, says nothing readable of where it was made, or a LibreOffice of
// this user runs here); or left behind (it names this computer and no LibreOffice of this user
// runs here: one that was killed or crashed left it).
enum class Lock { None, Held, LeftBehind };
Lock lockOn(const QString& path);

// A lock left behind on `path` would stop the road for good: the user is told so and asked
// (はい／いいえ) whether to remove it and go on (goOn ends the question: "保存を続けますか？").
// So would the lock of another computer's LibreOffice that was switched off with the file open:
// the user is told whose it is and what removing it risks, and asked the same (default いいえ).
// Returns the lock that stands afterwards: None when there was none or it was removed, Held when
// the file is open here or the user kept another computer's lock (the caller says who),
// LeftBehind when the user kept it or it could not be removed (then the user was told why).
Lock removeLockLeftBehind(const QString& path, const QString& goOn, const QString& title = QString());

// Converts the old program's workbook `xls` with LibreOffice into `xlsx`, which must not exist
// yet. LibreOffice works on a copy in a folder of its own, so `xls` and its folder see nothing
// of it, not even a lock file. `check` refuses a converted workbook that is not of the kind
// expected ("" when it is, else why). The copy is written only when it passed; "" when it was,
// else why nothing was made.
QString convertOldWorkbook(const QString& xls, const QString& xlsx, const std::function<QString(sheet::Workbook&)>& check);

// The box that says a conversion failed: the .xls's name, that it was left as it was,
// consequence (what did not happen; may be empty), and why.
QString conversionFailureText(const QString& xlsName, const QString& consequence, const QString& why);

}  // namespace workbookfiles
