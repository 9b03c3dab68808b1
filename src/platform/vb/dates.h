#pragma once
// Dates as the old runtime knew them: typed date texts, day serials and the Japanese era.
#include <QDate>
#include <QString>
#include <optional>

namespace vb {

// A typed date: "2026/12/1", "2026-12-01", "26/12/1", "12/1" (this year), "2026年12月1日",
// "令和8年12月1日", "R8.12.1", "H31/4/30", "261201" (yymmdd), "20261201" (yyyymmdd); full-width
// digits and signs as typed with the input method on. Other bare numbers are no date, nor is
// a day before 1873-01-01 (明治6年1月1日). Time parts are not read.
std::optional<QDate> parseDate(const QString& text, const QDate& today = QDate::currentDate());
bool IsDate(const QString& text);

// Day serials count from 1899-12-30 = 0; the runtime's dates run from 100-01-01 to 9999-12-31.
std::optional<QDate> dateFromSerial(double serial);
double dateSerial(const QDate& date);

// The era of a date through ICU's Japanese calendar: full name ("令和"), its first letter
// in Latin ("R") and the year within the era (1 for the first year).
QString eraName(const QDate& date);
QString eraLetter(const QDate& date);
int eraYear(const QDate& date);

// Date patterns: yyyy yy mm m dd d, ggg gg g (era), ee e (era year); other characters literal.
QString formatDate(const QDate& date, const QString& pattern);

QDate today();  // the clock the program reads; tests can set it
void setTodayForTesting(const QDate& date);  // an invalid date returns to the real clock

}  // namespace vb
