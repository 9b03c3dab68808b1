#include "core/startup.h"
#include "platform/forms/filedialog.h"
#include "platform/forms/msgbox.h"
#include "platform/memory/heap.h"
#include "platform/print/office.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

int main(int argc, char** argv)
{
    heap::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mivorex"));
    QApplication::setOrganizationName(QStringLiteral("Mivorex"));
    QApplication::setQuitOnLastWindowClosed(false);
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(10);
    QApplication::setFont(font);
    vb::useJapaneseQtTexts();

    if (!setupProgramFolder()) {
        vb::MsgBox(QStringLiteral("プログラムフォルダを作成できません。"), vb::vbCritical);
        return 1;
    }
    // A start on a folder where the program runs already ends here, having brought that one
    // forward; this run's hold on the folder lasts until the end.
    const std::unique_ptr<RunningProgram> running = StartProgram();
    if (!running) return 0;
    const int rc = app.exec();
    office::shutdown();  // no LibreOffice of ours outlives the program
    return rc;
}
