#pragma once
// The last slip serial and its day, kept in the settings store across runs.
#include <QString>

inline const QString kAppName = QStringLiteral("Mivorex");

// A value that is not stored leaves its variable as it was. Returns "".
QString LoadDenpyoSettings();
// Stores gDenpyoSerial and gDenpyoDay. False when the store could not be written (the user has
// been told why, and that space is to be made: the next slip number handed out stores them again).
bool SaveDenpyoSettings();
// Stores a serial and its day. The day goes first: a store that then fails half-way holds the
// old serial on the new day, which only ever hands out higher numbers, never one again. again is
// the clerk's way to store it once the cause is put right (settings::SaveSetting).
bool StoreDenpyoSerial(const QString& serial, const QString& day, const QString& again);
