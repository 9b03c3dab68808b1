#pragma once
// The program folder and the file operations of the program.
#include <QByteArray>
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

// Copies a resource (":/...") or file to target unless the target already exists.
bool installIfMissing(const QString& source, const QString& target);

// Writes by temporary file in the target's folder and rename; the old file survives a failure.
bool writeFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

// A bare file name that stays in its folder: not empty, no "/" or "\", not "." or "..",
// no ".." part, no control characters.
bool isSafeFileName(const QString& name);

bool exists(const QString& path);

// Starts another program without waiting for it.
bool startDetached(const QString& program, const QStringList& arguments);

}  // namespace files
