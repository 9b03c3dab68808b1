#include "platform/settings/settings.h"

#include <QDir>
#include <QSettings>
#include <memory>

namespace settings {

namespace {

QString g_folder;

std::unique_ptr<QSettings> open(const QString& app)
{
    if (!g_folder.isEmpty())
        return std::make_unique<QSettings>(g_folder + QStringLiteral("/") + app + QStringLiteral(".ini"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app, app);
}

QString keyOf(const QString& section, const QString& key) { return section + u'/' + key; }

}  // namespace

std::optional<QString> get(const QString& app, const QString& section, const QString& key)
{
    auto s = open(app);
    const QVariant v = s->value(keyOf(section, key));
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& fallback)
{
    return get(app, section, key).value_or(fallback);
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    auto s = open(app);
    s->setValue(keyOf(section, key), value);
    s->sync();
}

void setStoreFolderForTesting(const QString& folder)
{
    g_folder = folder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

}  // namespace settings
