/*
 * Prepares forms for screenshots in the program's own look. The constructor reads the folder from
 * MIVOREX_SCREENSHOT_DIR, installs a 10-point Noto Sans CJK JP application font and creates the
 * folder, and the destructor restores the font that was set before. checkOnScreen fails the test
 * when a window's frame leaves its screen's available area, save writes a grab of the widget only
 * when a folder is named, and grab does both, so the check runs even when nothing is saved.
 */
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>

Screenshots::Screenshots() : m_dir(qEnvironmentVariable("MIVOREX_SCREENSHOT_DIR")), m_oldFont(QApplication::font())
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));  // as main.cpp sets it
    font.setPointSize(10);
    QApplication::setFont(font);
    if (enabled()) QDir().mkpath(m_dir);
}

Screenshots::~Screenshots() { QApplication::setFont(m_oldFont); }

void Screenshots::checkOnScreen(const QWidget& w, const QString& name)
{
    // A few rounds of events let pending show and layout events reach the window before its
    // geometry is read.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Under a window manager the frame (title bar, borders) is known only once the manager has
    // framed the window; until then a window whose title bar leaves the screen would pass.
    const bool framed = QGuiApplication::platformName() != QStringLiteral("offscreen") &&
                        !w.windowFlags().testFlag(Qt::FramelessWindowHint) && w.isWindow();
    QElapsedTimer waited;
    waited.start();
    // The frame geometry equals the bare geometry until the window manager has framed the window;
    // after 2000 ms the wait gives up and the check runs on whatever geometry there is.
    while (framed && w.frameGeometry() == w.geometry() && waited.elapsed() < 2000) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    const QScreen* screen = w.screen() ? w.screen() : QApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << name.toStdString() << ": frame " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height() << " leaves the working area "
                                      << area.width() << "x" << area.height();
}

void Screenshots::save(QWidget& w, const QString& name) const
{
    if (!enabled()) return;
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QString path = QDir(m_dir).filePath(name);
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
    std::printf("screenshot: %s (%dx%d)\n", qPrintable(path), w.width(), w.height());
}

void Screenshots::grab(QWidget& w, const QString& name) const
{
    checkOnScreen(w, name);
    save(w, name);
}
