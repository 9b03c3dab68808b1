#pragma once
// The per-user settings store, keyed by application, section and key.
#include <QString>
#include <optional>

namespace settings {

std::optional<QString> get(const QString& app, const QString& section, const QString& key);
QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& fallback = {});
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// Puts the store in a folder of its own (tests); an empty folder returns to the user's store.
void setStoreFolderForTesting(const QString& folder);

}  // namespace settings
