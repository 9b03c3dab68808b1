#pragma once
// Showing the document on the main form.

// The work and painting lines into the main form's summary grid.
void ShowSummaryGrid();
// The painting heading row after the work lines (ShowSummaryGrid uses it).
void WritePaintHeadingRow();
// The summary grid's empty layout, for a document without lines.
void ResetSummaryGrid();
// The non-taxable items into the main form's labels.
void ShowHikazeiLabels();
// The customer and vehicle of the document into the main form's boxes.
void CustomerToEstimate();
// A document just loaded for editing, onto the main form.
void ShowLoadedEstimate();
