// Linked into every target that runs the program.
#include "program.h"

// Qt's font set-up keeps fontconfig's caches for the life of the process; not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
