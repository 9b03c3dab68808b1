/*
 * Shapes message text: a library's words go on their own line behind a lead, reason lines are
 * closed with 。, and the file layer's save-again step is swapped for a form's own step.
 */
#include "platform/vb/messagetext.h"

#include <QStringList>

namespace vb {

namespace {
QString libraryLead() { return QStringLiteral("詳細："); }
}  // namespace

QString withLibraryText(const QString& text, const QString& libraryText)
{
    const QString words = libraryText.trimmed();
    if (words.isEmpty()) return text;
    return text + vbCrLf + libraryLead() + words;
}

QString reasonLines(const QString& why)
{
    QStringList lines = why.trimmed().split(vbCrLf);
    // Lines that already end in 。 or start with the lead stay as they are, so running this twice
    // adds nothing; empty lines stay empty.
    for (QString& line : lines)
        if (!line.isEmpty() && !line.startsWith(libraryLead()) && !line.endsWith(u'。')) line += u'。';
    return lines.join(vbCrLf);
}

QString saveAgainStep() { return QStringLiteral("もう一度保存してください"); }

QString withOwnStep(const QString& why, const QString& again)
{
    // The file layer's causes say what to do first and then the step: "…てから、<step>".
    if (again.isEmpty()) return QString(why).replace(QStringLiteral("から、") + saveAgainStep(), QStringLiteral("ください"));
    return QString(why).replace(saveAgainStep(), again);
}

}  // namespace vb
