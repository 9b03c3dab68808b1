#pragma once
// The words of the messages about a workbook's cells and rows: how an amount, a cell, a run of
// rows and a list are named. The estimate reader and the sales ledger say them alike.
#include "platform/sheet/workbook.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace sheetwords {

// An amount as a message names it: "12,000", and "0" where the grids show nothing.
QString amountWords(qint64 amount);

// What the user calls a cell, and where it is: "レーバーレート（シート「D」のセル O1）".
QString cellNamed(const QString& what, const char* sheet, int row, int col);

// Rows for a message, in runs: "5 行目"、"6 行目から 7 行目", at most five runs and how many
// more.
QString rowsWords(const std::vector<int>& rows);
// Items as lines of a message, each after "・", at most `most` of them and how many more.
QString listedLines(const QStringList& items, qsizetype most);

// Why a cell's value is not what it takes, as it follows the cell's name in a message:
// "が空です", "：「abc」は 0 から 100 までの数ではありません", "：1005 は … ではありません",
// "：式の結果が保存されていません".
QString valueProblem(const sheet::CellValue& v, bool formula, const QString& takes);

}  // namespace sheetwords
