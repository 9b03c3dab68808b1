#pragma once
// Saving and loading the estimate workbook.
// A copy of the code as it was before saving and loading the estimate workbook were made fast,
// kept so that bench_workbook measures today's way and the new one in the same run. Only the
// names are changed (namespaces sheet_today and estimatecells_today, and the includes).
// Not used by the program.

// SaveEstimateXls and LoadEstimateXls as they were.
bool SaveEstimateXlsToday();
bool LoadEstimateXlsToday();
