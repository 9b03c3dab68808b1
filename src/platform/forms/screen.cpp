/*
 * Keeps the program-wide pointer number and a count of beeps. Only pointer 11 sets a wait-cursor
 * override.
 */
#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>

namespace vb {

namespace {
int g_pointer = 0;
int g_beeps = 0;
}  // namespace

void setScreenPointer(int pointer)
{
    // Setting the same pointer twice returns here, so an override is never pushed twice or
    // restored unpaired.
    if (pointer == g_pointer) return;
    if (g_pointer == 11) QApplication::restoreOverrideCursor();
    g_pointer = pointer;
    if (pointer == 11) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

int screenPointer() { return g_pointer; }

void resetScreenPointer() { setScreenPointer(0); }

void Beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount() { return g_beeps; }

}  // namespace vb
