#pragma once
// The open-file dialog of the common dialog control.
//
//     vb::CommonDialog cd1;
//     cd1.Filter = QStringLiteral("*.mdb|*.mdb");       // description|pattern|...; *.mdb means *.db
//     cd1.FileName = files::path(QStringLiteral("temp/KokyakuDB.db"));   // preset
//     if (cd1.ShowOpen(this)) Text1->setText(cd1.FileName);
//
// ShowOpen returns false when the user cancels; FileName then stays as it was.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vb {

struct CommonDialog {
    QString DialogTitle;
    QString Filter;
    QString FileName;

    bool ShowOpen(QWidget* parent = nullptr);
    // The filter as the file dialog takes it ("KokyakuDB (*.db)"; .mdb patterns become .db).
    QString qtFilter() const;
};

// Tests answer open-file dialogs from a script: the responder gets the dialog as set up and
// returns the chosen file, or nothing for Cancel.
using OpenFileResponder = std::function<std::optional<QString>(const CommonDialog& dialog)>;
void setOpenFileResponder(OpenFileResponder responder);

}  // namespace vb
