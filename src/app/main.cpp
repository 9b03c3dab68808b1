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
    Main();
    const int rc = app.exec();
    office::shutdown();  // no LibreOffice of ours outlives the program
    return rc;
}
