#include "platform/settings/settings.h"

#include "platform/files/files.h"
#include "platform/forms/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStandardPaths>

#include <algorithm>

// The store is read and written here rather than through QSettings: its sync reports success
// when a full disk makes the write fail at the flush, and leaves an empty file behind.

namespace settings {

namespace {

QString g_folder;

using Entries = QList<QPair<QString, QString>>;
using Store = QList<QPair<QString, Entries>>;

// "\" "=" "[" "]" and line breaks are escaped, so any text survives a round trip.
QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '=': out += QStringLiteral("\\="); break;
        case '[': out += QStringLiteral("\\["); break;
        case ']': out += QStringLiteral("\\]"); break;
        default: out += c;
        }
    }
    return out;
}

// Reads up to an unescaped stop character, or to the end without one; pos is left on the stop.
QString unescapeUntil(const QString& line, int& pos, std::optional<QChar> stop)
{
    QString out;
    while (pos < line.size()) {
        const QChar c = line.at(pos);
        if (stop && c == *stop) break;
        if (c == u'\\' && pos + 1 < line.size()) {
            const QChar n = line.at(++pos);
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += c;
        }
        ++pos;
    }
    return out;
}

Store parse(const QByteArray& bytes)
{
    Store store;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        int pos = 0;
        if (line.startsWith(u'[')) {
            pos = 1;
            store.append({unescapeUntil(line, pos, u']'), {}});
            continue;
        }
        const QString key = unescapeUntil(line, pos, u'=');
        if (pos >= line.size()) continue;  // no "=": not a value line
        ++pos;
        const QString value = unescapeUntil(line, pos, std::nullopt);
        if (store.isEmpty()) store.append({QStringLiteral("General"), {}});
        store.last().second.append({key, value});
    }
    return store;
}

QByteArray serialize(const Store& store)
{
    QString text;
    for (const auto& [section, entries] : store) {
        text += u'[' + escape(section) + QStringLiteral("]\n");
        for (const auto& [key, value] : entries) text += escape(key) + u'=' + escape(value) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

// The stored values; an empty store when there is no file yet, nothing when the file is there
// but cannot be read (it must then not be replaced by a store that lost its other values).
std::optional<Store> load(const QString& app, QString* error = nullptr)
{
    QFile f(storeFile(app));
    if (!f.exists()) return Store();
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = files::readErrorText(f);
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = files::readErrorText(f);
        return std::nullopt;
    }
    return parse(bytes);
}

}  // namespace

QString storeFile(const QString& app)
{
    if (!g_folder.isEmpty()) return g_folder + u'/' + app + QStringLiteral(".ini");
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + app + u'/' + app +
           QStringLiteral(".ini");
}

std::optional<QString> get(const QString& app, const QString& section, const QString& key)
{
    const std::optional<Store> store = load(app);
    if (!store) return std::nullopt;
    for (const auto& [s, entries] : *store) {
        if (s != section) continue;
        for (const auto& [k, v] : entries)
            if (k == key) return v;
    }
    return std::nullopt;
}

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& fallback)
{
    return get(app, section, key).value_or(fallback);
}

bool SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value, const QString& again)
{
    const QString file = storeFile(app);
    QString error;
    std::optional<Store> store = load(app, &error);
    bool ok = store.has_value();
    if (ok) {
        auto sec = std::find_if(store->begin(), store->end(), [&](const auto& s) { return s.first == section; });
        if (sec == store->end()) {
            store->append({section, {}});
            sec = store->end() - 1;
        }
        auto entry = std::find_if(sec->second.begin(), sec->second.end(), [&](const auto& e) { return e.first == key; });
        if (entry == sec->second.end()) sec->second.append({key, value});
        else entry->second = value;
        if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
            ok = false;
            error = QStringLiteral("フォルダーを作れません。フォルダーの権限とディスクの空きを確かめてください。");
        } else {
            ok = files::writeFileAtomic(file, serialize(*store), &error);
        }
    }
    if (!ok)
        vb::MsgBox(QStringLiteral("設定を保存できませんでした。") + vb::vbCrLf + file + vb::vbCrLf + vb::withOwnStep(error, again), vb::vbExclamation,
                   QStringLiteral("設定"));
    return ok;
}

void setStoreFolderForTesting(const QString& folder)
{
    g_folder = folder;
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

}  // namespace settings
