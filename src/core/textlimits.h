#pragma once
// Input limits of text boxes as the forms were designed.
#include <QLineEdit>

// The longest text the user can type into the box. Unlike a maximum length it does not cut what
// the program puts in (a joined or formatted value may be longer), and deleting always works.
void limitTypedLength(QLineEdit* box, int limit);

// Boxes for numbers, codes and telephone numbers: the input method starts off (Latin).
void preferLatinInput(QLineEdit* box);
