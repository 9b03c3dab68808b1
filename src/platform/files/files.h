#pragma once
// The program folder and the file operations of the program.
#include <vector>
#include <utility>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace files {

// $MIVOREX_HOME, else $XDG_DATA_HOME/Mivorex, else ~/.local/share/Mivorex.
QString programFolder();

// A path inside the program folder from a relative path written with "\" or "/".
QString path(const QString& relative);

// Creates the program folder and its folders (temp, data, Mitsumori, md, md/NewData, md/BUP)
// where they are missing. Returns false when a folder could not be made.
bool ensureProgramFolder();

// Copies a resource (":/...") or file to target unless the target already exists (Sync::Later:
// what it installs can be installed again).
bool installIfMissing(const QString& source, const QString& target);

// How far a write goes before it counts as done: to the disk (the user's own data: a power cut
// right after keeps either the old or the new file), or to the system, which stores it soon
// (what can be made again: the sample data, the templates).
enum class Sync { ToDisk, Later };

// Writes by temporary file in the target's folder ("<name>.tmp.XXXXXX") and rename. Every write,
// the flush to disk and the close are checked before the rename; on any failure the temporary
// file is removed, the old file is left as it was, and error tells why (errorText).
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr, Sync sync = Sync::ToDisk);
// The same for data in pieces, written in order as they are (a package made of parts).
using Chunks = std::vector<std::pair<const char*, size_t>>;
bool writeFileAtomic(const QString& path, const Chunks& data, QString* error = nullptr, Sync sync = Sync::ToDisk);

// A name for a temporary file beside target that does not exist yet ("<name>.tmp.XXXXXX"), for
// writers that make the file their own way before renaming it over target.
QString temporaryPathFor(const QString& target);

// Removes the files of folder whose names match one of the wildcard patterns ("*.tmp.*") and
// that were last changed before `before`: what writes killed half-way left behind. Folders and
// links are left alone. Returns how many were removed.
int removeStaleFiles(const QString& folder, const QStringList& patterns, const QDateTime& before);

// A bare file name that stays in its folder: not empty, no "/" or "\", not "." or "..",
// no ".." part, no control characters.
bool isSafeFileName(const QString& name);

bool exists(const QString& path);

// LibreOffice's lock file beside a file it has open: ".~lock.<name>#". While it stands,
// LibreOffice will later save its own copy over anything written to the file meanwhile.
QString lockFilePath(const QString& path);
bool isOpenElsewhere(const QString& path);

// Why a file operation failed (an errno value), in the user's words: the cause and what to do.
QString errorText(int code);

// Starts another program without waiting for it.
bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace files
