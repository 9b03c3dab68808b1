#pragma once

// Makes the program folder ready on every start: its folders, and on the first start its
// databases, templates and company file. Never overwrites what is there.
bool setupProgramFolder();

// The start-up procedure: slip settings, the hidden main form, the start dialog and the splash.
void Main();
