#pragma once
// The mouse pointer of the whole program and the beep.
namespace vb {

// 11 (hourglass) or 0 (default), as Screen.MousePointer was set.
void setScreenPointer(int pointer);
int screenPointer();
void resetScreenPointer();

void Beep();
int beepCount();  // beeps sounded so far (tests read it)

}  // namespace vb
