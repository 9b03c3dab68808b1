#pragma once
// The program folder and the file operations of the program.
#include <functional>
#include <optional>
#include <vector>
#include <utility>
#include <QByteArray>
#include <QFile>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace files {

// $MIVOREX_HOME, else $XDG_DATA_HOME/Mivorex, else ~/.local/share/Mivorex.
QString programFolder();

// A path inside the program folder from a relative path written with "\" or "/".
QString path(const QString& relative);

// The program folder's folders: temp, data, Mitsumori, md, md/NewData, md/BUP.
QStringList programSubfolders();

// Creates the program folder and its folders where they are missing. Returns false when a
// folder could not be made.
bool ensureProgramFolder();

// Copies a resource (":/...") or file to target unless the target already exists (Sync::Later:
// what it installs can be installed again).
bool installIfMissing(const QString& source, const QString& target);

// How far a write goes before it counts as done: to the disk (the user's own data: a power cut
// right after keeps either the old or the new file), or to the system, which stores it soon
// (what can be made again: the sample data, the templates).
enum class Sync { ToDisk, Later };

// Reads the file just written back before it may take the old one's place: "" when it reads as
// meant, else why not (the writer's words, given as error).
using ReadBack = std::function<QString(const QString& writtenPath)>;

// Writes by temporary file in the target's folder (temporaryPathFor) and rename. Every write,
// the flush to disk, the close and, when given, readBack on the written file are checked before
// the rename; on any failure the temporary file is removed, the old file is left as it was, and
// error tells why (errorText, or readBack's words).
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr, Sync sync = Sync::ToDisk,
                     const ReadBack& readBack = {});
// The same for data in pieces, written in order as they are (a package made of parts).
using Chunks = std::vector<std::pair<const char*, size_t>>;
bool writeFileAtomic(const QString& path, const Chunks& data, QString* error = nullptr, Sync sync = Sync::ToDisk,
                     const ReadBack& readBack = {});

// The mark that begins the name of every temporary file and folder the program makes in the
// program folder: a hidden name of the program's own, which no person types (".~mivorex.").
QString temporaryMark();

// A name for a temporary file beside target that does not exist yet: the mark, target's name
// (cut short where the whole would be too long a name) and six letters or digits
// (".~mivorex.<name>.XXXXXX"), for writers that make the file their own way before renaming it
// over target. writeFileAtomic names its copies the same way.
QString temporaryPathFor(const QString& target);

// Whether a file name is one of the temporary copies that the program's writers make (above):
// what a write killed half-way leaves behind. Nothing without the mark is.
bool isTemporaryName(const QString& fileName);

// Removes the temporary copies (isTemporaryName) in folder that were last changed before
// `before`; only those of the file named `of` when it is given. Folders and links are left
// alone. Returns how many were removed.
int removeStaleTemporaryFiles(const QString& folder, const QDateTime& before, const QString& of = QString());

// The work folders a run makes in the system's temporary folder: LibreOffice's private
// profile, the sheets and PDFs of a print, an old workbook's conversion.
enum class WorkFolder { OfficeProfile, Print, Conversion };
// A template for QTemporaryDir: named by its kind and this process
// ("mivorex-<kind>-<pid>-XXXXXX"), so that a later run knows it for ours.
QString workFolderTemplate(WorkFolder kind);
// The system's temporary folder, where the work folders are, as a message names it:
// "一時フォルダー（/tmp）".
QString temporaryFolderWords();
// The work folders of that kind that runs which are gone left behind (killed before they could
// remove them): this user's, of a process that no longer exists.
QStringList abandonedWorkFolders(WorkFolder kind);

// A bare file name that stays in its folder: not empty, no "/" or "\", not "." or "..",
// no ".." part, no control characters.
bool isSafeFileName(const QString& name);

bool exists(const QString& path);

// LibreOffice's lock file beside a file it has open: ".~lock.<name>#". While it stands,
// LibreOffice will later save its own copy over anything written to the file meanwhile.
QString lockFilePath(const QString& path);
bool isOpenElsewhere(const QString& path);

// Who has the file open, as LibreOffice's lock file says: the user (the name set in LibreOffice,
// else the login name), the computer, and when it was opened. The lock file is anyone's: it is
// read only up to a small size, and a part that is missing, too long or malformed is left empty
// (since: invalid). nullopt when there is no lock file.
struct LockHolder {
    QString user;
    QString host;
    QDateTime since;
};
std::optional<LockHolder> lockHolder(const QString& path);
// Whether a computer name as a lock file gives it is this computer's: the same name, letter case
// aside, also when only one of the two carries its domain.
bool isThisComputer(const QString& host);
// Removes LibreOffice's lock file beside path: a plain file only, never a link or a folder.
// False, with why (errorText), when it could not be removed.
bool removeLockFile(const QString& path, QString* error = nullptr);

// Why a file operation failed (an errno value), in the user's words: the cause and what to do.
QString errorText(int code);
// Why a file could not be opened or read, in the user's words; the system's own words follow
// (vb::withLibraryText) only for a cause that has none here.
QString readErrorText(const QFile& file);

// Starts another program without waiting for it.
bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace files
