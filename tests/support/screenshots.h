// Pictures of forms for a person to look at (tools/screenshot.sh). They are saved only when
// MIVOREX_SCREENSHOT_DIR names a folder; the forms are shown in the program's own font meanwhile.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

class Screenshots {
public:
    Screenshots();   // sets the program's font
    ~Screenshots();  // and gives back the one before
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    bool enabled() const { return !m_dir.isEmpty(); }
    // Lets the window settle and checks that its frame lies inside its screen's working area.
    static void checkOnScreen(const QWidget& w, const QString& name);
    // Saves the window as <name> in the folder, when enabled.
    void save(QWidget& w, const QString& name) const;
    // Both.
    void grab(QWidget& w, const QString& name) const;

private:
    QString m_dir;
    QFont m_oldFont;
};
