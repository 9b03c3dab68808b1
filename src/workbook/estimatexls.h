#pragma once
// The estimate workbook: the document's only persistent form.
#include <QString>

// Writes the whole document into Mitsumori/<gFileName>. False when nothing was saved (the user
// declined to replace a workbook, or the write failed and the user was told).
bool SaveEstimateXls();

// Reads Mitsumori/<gFileName> into the document. False when nothing was taken over.
bool LoadEstimateXls();

// Puts the workbook templates into temp/ when they are missing.
bool installTemplates();

// Full path of the document's workbook: the program folder, "Mitsumori/" and gFileName.
QString EstimateWorkbookPath();

// The workbook this run's document was last loaded from or saved to ("" when none). Saving
// over any other existing workbook asks first.
QString currentEstimateWorkbook();
void forgetCurrentEstimateWorkbook();
