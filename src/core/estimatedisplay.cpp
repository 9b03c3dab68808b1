#include "core/estimatedisplay.h"

void ShowSummaryGrid() {}
void ShowHikazeiLabels() {}
void CustomerToEstimate() {}
void ShowLoadedEstimate() {}
