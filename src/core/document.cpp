#include "core/document.h"

ModuleVariables& moduleVariables()
{
    static ModuleVariables vars;
    return vars;
}

void resetDocumentForTesting()
{
    moduleVariables() = ModuleVariables{};
    // The rate a new estimate takes from the seeded company file: a test's document is one
    // that can be saved, printed and posted unless the test takes its rate away.
    moduleVariables().gKData[11] = QStringLiteral("10");
}
