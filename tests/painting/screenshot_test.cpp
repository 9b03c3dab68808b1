// Not a check: grabs the painting forms with sample data to PNGs for a person to look at. Runs
// only when MIVOREX_SCREENSHOT_DIR names a folder:
//   MIVOREX_SCREENSHOT_DIR=out QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//     build/tests/painting_tests --gtest_filter='PaintingScreenshot.*'
#include "painting/dlgToryo.h"
#include "painting_support.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QScreen>

class PaintingScreenshot : public PaintingTest {
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        dir = qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        oldFont = QApplication::font();
        QFont font(QStringLiteral("Noto Sans CJK JP"));
        font.setPointSize(10);
        QApplication::setFont(font);
    }
    void TearDown() override
    {
        if (!dir.isEmpty()) QApplication::setFont(oldFont);
        PaintingTest::TearDown();
    }
    void grab(QWidget& w, const QString& name)
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = QDir(dir).filePath(name);
        EXPECT_TRUE(w.grab().save(path));
        // The whole window lies inside the screen's working area.
        if (const QScreen* s = w.screen()) {
            const QRect area = s->availableGeometry();
            EXPECT_TRUE(area.contains(w.frameGeometry())) << name.toStdString();
        }
        std::printf("screenshot: %s\n", qPrintable(path));
    }
    QString dir;
    QFont oldFont;
};

TEST_F(PaintingScreenshot, PaintingEditor)
{
    if (dir.isEmpty()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    pt::sampleDocument(5000, "普通", "ﾒﾀﾘｯｸ", "");
    auto info = ui::whenShown<dlgToryo>([this](dlgToryo& d) {
        pt::choose(d.cboKoukino, QStringLiteral("ﾌｯｿｺｰﾄ"));
        grab(d, QStringLiteral("dlgToryo.png"));
        ui::click(d.OKButton);
    });
    auto& f = pt::openEditor();
    pt::choose(f.cboToryo, QStringLiteral("2K"));
    pt::choose(f.cboMai, QStringLiteral("3"));
    ui::click(f.chk2s);
    ui::clickRow(f.HFLg1->table(), 0);
    pt::addLine(f, {.bui = "右", .name = "ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ", .buhin = "新品", .hani = "1/1", .index = "1.8"});
    pt::addLine(f, {.name = "ﾌｰﾄﾞ", .buhin = "修正", .hani = "1/2", .index = "2.2"});
    pt::addLine(f, {.name = "ﾓｰﾙ", .labour = "2500"});
    pt::typeLine(f, {.bui = "左", .name = "ﾌﾛﾝﾄﾄﾞｱ", .buhin = "修正", .hani = "1/3", .index = "1.2"});
    grab(f, QStringLiteral("frmPaint.png"));
}
