#pragma once
// Converting a document with LibreOffice headless: each run gets a private profile in a
// temporary folder, so it neither waits for nor disturbs a LibreOffice the user has open.
#include <QString>

namespace sheet {

// Converts input to format ("xlsx", "xls", "pdf", or "ext:Filter name") into outDir and returns
// the path of the file made there; "" (and a reason) when the program cannot be started, runs
// longer than timeoutMs (it is then stopped with every process it started), or makes no file.
// The input file is only read.
QString convertWithOffice(const QString& program, const QString& input, const QString& outDir, const QString& format,
                          int timeoutMs, QString* error = nullptr);

}  // namespace sheet
