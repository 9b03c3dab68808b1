// Not a check: grabs the main form with a sample document to a PNG for a person to look at.
// Runs only when MIVOREX_SCREENSHOT_DIR names a folder (tools/screenshot.sh sets it).
#include "apptest.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/dlgHikazei.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "mitumori_support.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>

class MainFormScreenshot : public AppTest {};

TEST_F(MainFormScreenshot, SampleDocument)
{
    const QString dir = qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    QDir().mkpath(dir);

    // the program's own font (main.cpp)
    const QFont oldFont = QApplication::font();
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(10);
    QApplication::setFont(font);

    mitumori::loadSampleDocument();
    gEditMode = true;  // shown as an opened workbook is
    auto& f = vb::form<frmMitumori>();
    const QSize size(qEnvironmentVariableIntValue("MIVOREX_SCREENSHOT_WIDTH") > 0 ? qEnvironmentVariableIntValue("MIVOREX_SCREENSHOT_WIDTH") : 1280,
                     qEnvironmentVariableIntValue("MIVOREX_SCREENSHOT_HEIGHT") > 0 ? qEnvironmentVariableIntValue("MIVOREX_SCREENSHOT_HEIGHT") : 800);
    f.resize(size);
    f.Show();
    ShowLoadedEstimate();
    gEditMode = false;
    f.resize(size);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString file = QDir(dir).filePath(QStringLiteral("frmMitumori-%1x%2.png").arg(size.width()).arg(size.height()));
    ASSERT_TRUE(f.grab().save(file));
    std::printf("screenshot: %s\n", qPrintable(file));

    // the two dialogs of the main form, with their sample data
    auto grabForm = [&](QWidget& w, const char* name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = QDir(dir).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(w.grab().save(path));
        std::printf("screenshot: %s\n", qPrintable(path));
    };
    auto& kaisya = vb::form<frmKaisya>();
    kaisya.show();
    grabForm(kaisya, "frmKaisya.png");
    kaisya.Unload();
    f.cmsSyohiyo->click();
    auto& hikazei = vb::form<dlgHikazei>();
    hikazei.cboHikazei->setListIndex(0);
    hikazei.txtHikazei->setText(QStringLiteral("24ヶ月"));
    grabForm(hikazei, "dlgHikazei.png");
    hikazei.Unload();
    QApplication::setFont(oldFont);
}
