#include "core/document.h"

ModuleVariables& moduleVariables()
{
    static ModuleVariables vars;
    return vars;
}

void resetDocumentForTesting() { moduleVariables() = ModuleVariables{}; }
