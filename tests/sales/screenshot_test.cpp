// Not a check: grabs the sales dialogs to PNGs for a person to look at. Runs only when
// MIVOREX_SCREENSHOT_DIR names a folder.
#include "sales_support.h"

#include "core/dlgHajime.h"
#include "workbook/dlgOpenXls.h"

#include <QApplication>
#include <QDir>

class SalesScreenshot : public SalesTest {};

TEST_F(SalesScreenshot, Dialogs)
{
    const QString dir = qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);
    const QFont oldFont = QApplication::font();
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(10);
    QApplication::setFont(font);
    auto grab = [&](QWidget& w, const char* name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = QDir(dir).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(w.grab().save(path));
        std::printf("screenshot: %s (%dx%d)\n", qPrintable(path), w.width(), w.height());
    };
    gNebikiRitu = QStringLiteral("5");
    postFromMainForm([&](dlgUriage& d) {
        grab(d, "dlgUriage.png");
        ui::click(d.CancelButton);
    });
    QFile(sales::workbookPath(2026)).open(QIODevice::WriteOnly);
    auto& start = vb::form<dlgHajime>();
    start.Show();
    ui::click(start.cmdXls);
    auto& open = vb::form<dlgOpenXls>();
    grab(open, "dlgOpenXls.png");
    ui::click(open.cmdXlsPath);
    grab(open, "dlgOpenXls-path.png");
    QApplication::setFont(oldFont);
}
