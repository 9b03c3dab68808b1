#pragma once
// The last slip serial and its day, kept in the settings store across runs.
#include <QString>

inline const QString kAppName = QStringLiteral("Mivorex");

// A value that is not stored leaves its variable as it was. Both return "".
QString LoadDenpyoSettings();
QString SaveDenpyoSettings();
