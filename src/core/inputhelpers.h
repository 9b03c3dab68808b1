#pragma once
// The common behaviour of the program's text boxes.
#include "platform/forms/controls.h"

// Removes the first character that cannot belong to a number, with a beep, and returns True;
// the removal changes the text, so the box's Change handler runs again and removes the next.
// Full-width characters are first turned into their ASCII forms: full-width digits stay as
// digits, without a beep.
bool KeepNumeric(vb::TextBox* box);

// Gives the control the focus and selects its whole text; any failure is ignored. Called from a
// text box's GotFocus, the selection stands whether the focus came by Tab or by a click (the
// press that brings the focus keeps it, see vb::TextBox).
void SelectAllText(QWidget* control);

// Selects the box's whole text without moving the focus; from GotFocus, for a click as for Tab.
void SelectAllTextBox(vb::TextBox* box);

// Caret to the end, then the text formatted "0.00" as every index is shown, a negative one too
// ("-0.50"); non-numbers and empty text unchanged.
void FormatSisuText(vb::TextBox* box);

// FormatSisuText for an index box that prices as it is typed: a point or a sign alone has priced
// 0, and shows so ("0.00").
void FormatPricedIndex(vb::TextBox* box);

// The key code a KeyPress handler tests: a full-width digit, point or minus (typed with the
// input method on) as its ASCII code, any other key as it is.
int NumericKey(int keyAscii);

// A typed number with a fraction, or with one begun: digits and a point with nothing after it
// ("5.", what a two-character box keeps of "5.5") read as the whole number before the point, and
// a point alone ("." of ".5") reads as no number, but the person is typing a fraction. Any other
// text that is no number has none.
bool hasTypedFraction(const QString& text);

// Why a typed number cannot stand as the whole number its box holds (yen, a count, a length, a
// percentage), naming the box: it has a fraction, or one begun (which would be shown one way and
// counted another), or it is negative where none can be. Empty when it can; text that is no
// number is not judged here.
QString notWholeReason(const QString& text, const QString& name, bool yen, bool negative = true);

// notWholeReason for a count or a length, which is never negative and never has a point: in a
// box of two or three characters "2.0" is a fraction begun as much as "2." is.
QString notCountReason(const QString& text, const QString& name);
