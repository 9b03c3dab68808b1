#pragma once
// The shop's active company profile: the company file temp/kdata.txt (14 lines, Shift-JIS,
// CR LF; line k+1 holds gKData(k)) and its display on the main form.
#include "platform/vb/messagetext.h"

#include <QString>

// The company file's full path.
QString KDataFilePath();

// Reads the company file into gKData. A missing file is reported with the offer to create it
// from the current values; lines the file lacks leave their elements as they were.
void ReadKData();

// Writes gKData into the company file by temporary file and rename. False when it could not be
// written; the user has then been told, with again as the way to write it once the cause is put
// right (vb::withOwnStep), and the old file is left as it was.
bool WriteKData(const QString& again = vb::saveAgainStep());

// gKData into the company labels of the main form (lblZeiritu, the tax rate, among them).
void ShowKData();
