#pragma once
// The per-user settings store, keyed by application, section and key: one small text file per
// application ("[section]" lines and "key=value" lines, UTF-8), as the registry kept them.
//
// The file is rewritten whole by temporary file and rename, each write and the flush checked:
// a failed save is reported to the user and leaves the stored values as they were.
#include "platform/vb/messagetext.h"

#include <QString>
#include <optional>

namespace settings {

std::optional<QString> get(const QString& app, const QString& section, const QString& key);
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& fallback = {});
// False when the value could not be stored; the user has been told which file and why, with again
// as the way to store it once the cause is put right (vb::withOwnStep).
bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value,
                 const QString& again = vb::saveAgainStep());

// The store's file: <config>/<app>/<app>.ini (where the old store kept it), or the test folder's.
QString storeFile(const QString& app);

// Puts the store in a folder of its own (tests); an empty folder returns to the user's store.
void setStoreFolderForTesting(const QString& folder);

}  // namespace settings
