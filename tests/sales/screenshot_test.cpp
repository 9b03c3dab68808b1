// Not a check: grabs the sales dialogs to PNGs for a person to look at. Runs only when
// MIVOREX_SCREENSHOT_DIR names a folder.
#include "sales_support.h"
#include "screenshots.h"

#include "core/dlgHajime.h"
#include "workbook/dlgOpenXls.h"

#include <QFile>

class SalesScreenshot : public SalesTest {};

TEST_F(SalesScreenshot, Dialogs)
{
    const Screenshots shots;
    if (!shots.enabled()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    auto grab = [&](QWidget& w, const char* name) { shots.grab(w, QString::fromLatin1(name)); };
    gNebikiRitu = QStringLiteral("5");
    postFromMainForm([&](dlgUriage& d) {
        grab(d, "dlgUriage.png");
        ui::click(d.CancelButton);
    });
    QFile(sales::workbookPath(2026)).open(QIODevice::WriteOnly);
    QFile(sales::oldWorkbookPath(2026)).open(QIODevice::WriteOnly);  // carried on in the .xlsx: the note shows
    auto& start = vb::form<dlgHajime>();
    start.Show();
    ui::click(start.cmdXls);
    auto& open = vb::form<dlgOpenXls>();
    grab(open, "dlgOpenXls.png");
    ui::click(open.cmdXlsPath);
    grab(open, "dlgOpenXls-path.png");
}
