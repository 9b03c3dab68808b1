#pragma once
// What the program does with a workbook it reads, done on a fuzzed one: every sheet read cell by
// cell, formulas, formats, print areas and breaks, then the writes of a save (over formula
// cells too), hiding sheets for printing, and the save itself, which reads the file it wrote
// back before it keeps it: a save refused for what it wrote is a fault of the writer.
#include "platform/sheet/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace fuzz {

inline void readAll(sheet::Workbook& wb)
{
    (void)wb.sheetNames();
    const int count = std::min(wb.sheetCount(), 12);
    for (int i = 1; i <= count; ++i) {
        sheet::Worksheet* ws = wb.sheet(i);
        if (!ws) continue;
        (void)wb.isSheetHidden(ws->name());
        (void)wb.printArea(ws->name());
        (void)ws->rowBreaks();
        const int rows = std::min(ws->lastRow(), 64);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 24; ++c) {
                (void)ws->value(r, c);
                (void)ws->numberFormat(r, c);
                (void)ws->isDateFormatted(r, c);
                if (ws->hasFormula(r, c)) (void)ws->formula(r, c);
            }
    }
}

// Saving writes out every part, which costs more than all the rest; it is done for one input in
// saveEvery (chosen by the input's bytes, so a run can be repeated).
inline void exercise(sheet::Workbook& wb, unsigned roll = 0, unsigned saveEvery = 1)
{
    readAll(wb);
    const QStringList names = wb.sheetNames();
    const int count = std::min(wb.sheetCount(), 12);
    for (int i = 1; i <= count; ++i) {
        sheet::Worksheet* ws = wb.sheet(i);
        if (!ws) continue;
        const int rows = std::min(ws->lastRow(), 64);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 24; ++c)
                if (ws->hasFormula(r, c)) {
                    // the program writes over formula cells of the data sheets
                    if ((r + c) % 3 == 0) ws->putNumber(r, c, r * 1.5);
                    else if ((r + c) % 3 == 1) ws->putText(r, c, QStringLiteral("値"));
                    else ws->clear(r, c);
                }
        ws->putText(1, 1, QStringLiteral("261214001"));
        ws->setTextFormat(3, 11);
        ws->putText(3, 11, QStringLiteral("0012345"));
        ws->setNumberFormat(1, 8, QStringLiteral("#,##0"));
        ws->putNumber(1, 8, 12000);
        ws->putBoolean(2, 5, true);
        ws->putDate(1, 14, QDate(2026, 12, 14));
        ws->putInt16(rows + 1, 2, 7);
    }
    if (!names.isEmpty()) {
        wb.setSheetHidden(names.front(), true);
        wb.setSheetHidden(names.back(), false);
        wb.keepOnlySheetForPrinting(names.back());
    }
    if (saveEvery > 1 && roll % saveEvery != 0) return;
    // In memory where the system has a memory file system: the disk is not what is tried here.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/mivorex-fuzz-XXXXXX") : QString());
    const QString path = folder.filePath(QStringLiteral("saved.xlsx"));
    QString why;
    if (!wb.saveAs(path, &why)) {
        // What we write, we must be able to read again, as written.
        if (why.startsWith(QStringLiteral("書き込んだブックを読み直して"))) {
            std::fprintf(stderr, "a saved workbook does not read back as written: %s\n", why.toUtf8().constData());
            std::abort();
        }
        return;
    }
    auto back = sheet::Workbook::open(path, &why);
    if (!back) {
        std::fprintf(stderr, "a saved workbook cannot be read back: %s\n", why.toUtf8().constData());
        std::abort();
    }
    readAll(*back);
}

}  // namespace fuzz

namespace fuzz {
inline unsigned roll(const uint8_t* data, size_t size)
{
    unsigned h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}
}  // namespace fuzz
