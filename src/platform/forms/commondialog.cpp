/*
 * Lets the user pick a file to open. ShowOpen asks the responder set by setOpenFileResponder when
 * there is one, and otherwise shows the file dialog with the filter qtFilter builds from Filter. A
 * chosen file replaces FileName; a cancel or an empty answer leaves FileName as it was.
 */
#include "platform/forms/commondialog.h"

#include "platform/forms/filedialog.h"

#include <QRegularExpression>
#include <QStringList>

namespace vb {

namespace {
OpenFileResponder g_responder;
}

void setOpenFileResponder(OpenFileResponder responder) { g_responder = std::move(responder); }

QString CommonDialog::qtFilter() const
{
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    // Takes description and pattern in pairs, so a last description with no pattern is dropped;
    // "Data|*.mdb;*.txt" becomes "Data (*.db *.txt)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            static const QRegularExpression mdb(QStringLiteral("\\.mdb$"), QRegularExpression::CaseInsensitiveOption);
            p.replace(mdb, QStringLiteral(".db"));
        }
        QString description = parts.at(i).trimmed();
        description.replace(QStringLiteral(".mdb"), QStringLiteral(".db"), Qt::CaseInsensitive);
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

bool CommonDialog::ShowOpen(QWidget* parent)
{
    std::optional<QString> chosen;
    if (g_responder) {
        chosen = g_responder(*this);
    } else {
        const QString file = getOpenFileName(parent, DialogTitle, FileName, qtFilter());
        if (!file.isEmpty()) chosen = file;
    }
    // An empty string from the responder counts as Cancel, the same as nothing.
    if (!chosen || chosen->isEmpty()) return false;
    FileName = *chosen;
    return true;
}

}  // namespace vb
