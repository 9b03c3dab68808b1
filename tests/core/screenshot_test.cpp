// Not a check of behaviour: screenshots of the main form and of every dialog of the new-estimate
// and edit roads, for a person to look at. Runs only when MIVOREX_SCREENSHOT_DIR names a folder
// (tools/screenshot.sh sets it and runs this under Xvfb with a window manager, on a screen of the
// size to be checked). Each form is shown as the program shows it, so its own placement and size
// are what the picture shows; the pictures are of the whole screen, so a form that does not fit
// is seen cut. A form whose frame leaves the screen's available area fails the test.
#include "apptest.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "mitumori_support.h"
#include "platform/vb/dates.h"
#include "road_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

class MainFormScreenshot : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        dir = qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR");
        if (dir.isEmpty()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
        QDir().mkpath(dir);
        // the program's own font (main.cpp)
        oldFont = QApplication::font();
        QFont font(QStringLiteral("Noto Sans CJK JP"));
        font.setPointSize(10);
        QApplication::setFont(font);
        vb::setTodayForTesting(QDate(2026, 12, 14));
    }
    void TearDown() override
    {
        if (!dir.isEmpty()) QApplication::setFont(oldFont);
        RoadTest::TearDown();
    }

    // Lets the window manager frame and place what was shown.
    static void settle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 400) {
            QApplication::processEvents();
            QThread::msleep(20);
        }
    }
    static QString screenSize()
    {
        const QSize s = QApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }
    // The whole screen with the form on it, and a check that its frame lies on the screen.
    void shoot(QWidget& form, const QString& name)
    {
        settle();
        const QRect avail = QApplication::primaryScreen()->availableGeometry();
        const QRect frame = form.frameGeometry();
        EXPECT_TRUE(avail.contains(frame)) << name.toStdString() << ": frame " << frame.x() << "," << frame.y() << " "
                                           << frame.width() << "x" << frame.height() << " leaves the available area "
                                           << avail.width() << "x" << avail.height();
        const QString file = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name, screenSize()));
        EXPECT_TRUE(QApplication::primaryScreen()->grabWindow(0).save(file));
        std::printf("screenshot: %s\n", qPrintable(file));
    }
    frmMitumori& mainForm()
    {
        mitumori::loadSampleDocument();
        gEditMode = true;  // shown as an opened workbook is
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowLoadedEstimate();
        gEditMode = false;
        return f;
    }

    QString dir;
    QFont oldFont;
};

TEST_F(MainFormScreenshot, SampleDocument)
{
    auto& f = mainForm();
    shoot(f, QStringLiteral("frmMitumori"));

    auto& kaisya = vb::form<frmKaisya>();
    kaisya.show();  // the button shows it modal; the picture needs no one to answer it
    shoot(kaisya, QStringLiteral("frmKaisya"));
    kaisya.Unload();
    f.cmsSyohiyo->click();
    auto& hikazei = vb::form<dlgHikazei>();
    hikazei.cboHikazei->setListIndex(0);
    hikazei.txtHikazei->setText(QStringLiteral("24ヶ月"));
    shoot(hikazei, QStringLiteral("dlgHikazei"));
    hikazei.Unload();
}

TEST_F(MainFormScreenshot, RoadDialogs)
{
    road::writeStandardCarSet();
    QFile::copy(programPath(QStringLiteral("temp/newfile.xlsx")), programPath(QStringLiteral("Mitsumori/山田様261201.xlsx")));
    QFile::copy(programPath(QStringLiteral("temp/newfile.xlsx")), programPath(QStringLiteral("Mitsumori/鈴木様261205.xlsx")));

    auto& sp = vb::form<frmSp>();
    sp.Show();
    shoot(sp, QStringLiteral("frmSp"));
    sp.Unload();
    auto& hajime = vb::form<dlgHajime>();
    hajime.Show();
    shoot(hajime, QStringLiteral("dlgHajime"));
    hajime.Unload();

    auto& main = vb::form<frmMitumori>();
    gDocState = DocStateNew;
    main.Show();
    vb::form<dlgWait>().Show();
    shoot(vb::form<dlgWait>(), QStringLiteral("dlgWait"));
    hideWait();

    vb::form<dlgFname>().Show(vb::vbModeless, &main);
    vb::form<dlgFname>().txtFname->setText(QStringLiteral("山田様"));
    shoot(vb::form<dlgFname>(), QStringLiteral("dlgFname"));
    vb::form<dlgFname>().Unload();

    gDocState = DocStateNamed;
    dlgDay::showAs(DayMode::NewRoad, &main);
    shoot(vb::form<dlgDay>(), QStringLiteral("dlgDay"));
    vb::form<dlgDay>().Ck1->setValue(1);
    vb::form<dlgDay>().txtHiduke->setText(QStringLiteral("2026/12/1"));
    shoot(vb::form<dlgDay>(), QStringLiteral("dlgDay-edit"));
    vb::form<dlgDay>().Unload();

    dlgRato::showAs(RatoMode::NewRoad);
    vb::form<dlgRato>().txtRato->setText(QStringLiteral("8000"));
    shoot(vb::form<dlgRato>(), QStringLiteral("dlgRato"));
    vb::form<dlgRato>().Unload();

    dlgCarType::showAs(CarTypeMode::NewRoad);
    auto& car = vb::form<dlgCarType>();
    car.dlstCarSec->setCurrentRow(1);
    car.dlstCarType->setCurrentRow(0);
    shoot(car, QStringLiteral("dlgCarType"));
    car.Unload();

    gDocState = DocStateNone;
    vb::form<dlgOpen>().Show(vb::vbModeless, &main);
    shoot(vb::form<dlgOpen>(), QStringLiteral("dlgOpen"));
    vb::form<dlgOpen>().Unload();
}

}  // namespace
