#pragma once
// Printing the print sheets of the document's saved workbook.
#include "platform/print/printing.h"

#include <QString>
#include <cstdint>
#include <vector>

// Pages of the main sheets (and of the company copy) that the work lines fill: page 1 holds
// 24 lines and every further page 41, up to the 11 pages of the sheet.
int16_t MainPagesFor(int workRows);
// Pages of the painting detail: 43 lines on page 1, up to 91 on two pages.
int16_t PaintPagesFor(int paintRows);

struct PrintChoice {
    int16_t pages = 1;       // gPrintPages
    int16_t paintPages = 1;  // gPrintPaintPages
    bool companyCopy = false;  // gPrintHikae
    bool paintDetail = false;  // gPrintPaint
    bool withIndexes = false;  // gPrintSisu
};
// The sheets to print, in order, with their pages and copies.
std::vector<print::SheetJob> PrintPlan(const PrintChoice& choice);

// What the wait dialog says while the sheets are rendered and sent to the printer; from
// kLongWaitSeconds on, how long LibreOffice has been waited for and will be at most.
constexpr int kLongWaitSeconds = 5;
QString PrintStatusText(const print::PrintState& state, const QString& printer);

// The message shown when no printer is installed: where to add one.
QString NoPrinterMessage();

// Prints the sheets the print settings (gPrint*) ask for from Mitsumori/<gFileName> on the
// current printer. False when nothing or not everything was printed; the user has been told.
bool PrintEstimateXls();
