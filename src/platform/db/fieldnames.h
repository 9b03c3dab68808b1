#pragma once
// Field names are found without regard to case, as the old databases found them; an exact
// match wins over one that differs only in case.
#include <QString>
#include <QStringList>

namespace db {

// Position of the field in names; -1 when there is none.
inline int fieldIndexOf(const QStringList& names, const QString& name)
{
    const int exact = names.indexOf(name);
    if (exact >= 0) return exact;
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace db
