#include "workbook/estimatexls.h"

bool SaveEstimateXls() { return false; }

bool LoadEstimateXls() { return false; }

bool installTemplates() { return true; }
