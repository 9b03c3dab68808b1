#pragma once
// What the document's lines are, for the editors that fill them, the workbook writer that saves
// them and the loader that reads them back alike: how many lines each block holds, and how a
// line's amount counts and shows.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace document {

// The most lines a document holds.
constexpr int kMaxWorkLines = 394;
constexpr int kMaxPaintLines = 73;
constexpr int kMaxHikazeiLines = 9;

// A line's amount as the totals count it: "1,234" and "1234" alike, a fraction to whole yen
// with halves to even; nullopt for an empty text or text that is no number (or beyond any
// amount).
std::optional<qint64> lineAmount(const QString& text);

// The amount as a line shows it: what lineAmount counts, grouped ("#,###", 0 as empty); text
// that is no amount as it stands.
QString shownLineAmount(const QString& text);

}  // namespace document
