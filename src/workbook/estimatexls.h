#pragma once
// The estimate workbook: the document's only persistent form.
#include "platform/vb/messagetext.h"

#include <QString>

// Writes the whole document into Mitsumori/<gFileName>. False when nothing was saved (the user
// declined to replace a workbook, or the write failed and the user was told). again is the step
// that saves once what stood in the way is put right, as the clerk takes it where the save was
// asked for: saving again on the main form, OK again in a dialog that stays.
bool SaveEstimateXls(const QString& again = vb::saveAgainStep());

// Reads Mitsumori/<gFileName> into the document. False when nothing was taken over.
bool LoadEstimateXls();

// Puts the workbook templates into temp/ when they are missing.
bool installTemplates();

// Full path of the document's workbook: the program folder, "Mitsumori/" and gFileName.
QString EstimateWorkbookPath();

// While LibreOffice has the workbook open, nothing is written to it: LibreOffice would later save
// its own copy over it. What the user is told then about `action` ("保存", "印刷"): that it was
// not done, and to close the file in LibreOffice and then take the step again.
QString EstimateOpenElsewhereNextStep(const QString& action, const QString& again);

// Before the document's workbook is written for `action` ("保存", "印刷"), LibreOffice's lock
// beside it: Free when there is none, or it was left behind and the user had it removed; when
// someone holds the file the user is told who and since when and offered another name:
// SavedUnderAnotherName when the document was saved so; Stop when nothing was written.
enum class EstimateLock { Free, SavedUnderAnotherName, Stop };
// again: the step that does it once the file is closed (EstimateOpenElsewhereNextStep).
EstimateLock PassEstimateLock(const QString& action, const QString& again, const QString& title = QString());

// The workbook this run's document was last loaded from or saved to ("" when none). Saving
// over any other existing workbook asks first.
QString currentEstimateWorkbook();
void forgetCurrentEstimateWorkbook();

// Estimates of the old program are .xls workbooks. This converts Mitsumori/<xlsName> with
// LibreOffice into Mitsumori/<xlsxName>, which must not exist yet, and leaves the .xls as it
// was. A failure is reported to the user (with again as the step that converts it once the cause
// is put right), and then nothing is left behind.
bool ConvertOldEstimateXls(const QString& xlsName, const QString& xlsxName, const QString& again);

// The .xlsx name an .xls estimate is converted to ("見積.xls" -> "見積.xlsx").
QString ConvertedEstimateName(const QString& xlsName);
bool IsOldEstimateName(const QString& name);

