#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vb {

namespace {
MsgBoxResponder g_responder;
}

QString applicationTitle() { return QStringLiteral("Mivorex"); }

void setMsgBoxResponder(MsgBoxResponder responder) { g_responder = std::move(responder); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? applicationTitle() : title;
    if (g_responder) return g_responder(prompt, style, caption);

    QMessageBox box;
    box.setWindowTitle(caption);
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Btn {
        const char* text;
        int result;
        QMessageBox::ButtonRole role;
    };
    std::vector<Btn> buttons;
    switch (style & 7) {
    case vbOKCancel: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}, {"キャンセル", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
        buttons = {{"中止(&A)", vbAbort, QMessageBox::RejectRole},
                   {"再試行(&R)", vbRetry, QMessageBox::AcceptRole},
                   {"無視(&I)", vbIgnore, QMessageBox::AcceptRole}};
        break;
    case vbYesNoCancel:
        buttons = {{"はい(&Y)", vbYes, QMessageBox::YesRole},
                   {"いいえ(&N)", vbNo, QMessageBox::NoRole},
                   {"キャンセル", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: buttons = {{"はい(&Y)", vbYes, QMessageBox::YesRole}, {"いいえ(&N)", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel:
        buttons = {{"再試行(&R)", vbRetry, QMessageBox::AcceptRole}, {"キャンセル", vbCancel, QMessageBox::RejectRole}};
        break;
    default: buttons = {{"OK", vbOK, QMessageBox::AcceptRole}}; break;
    }
    std::vector<QPushButton*> made;
    for (const auto& b : buttons) made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
    int def = 0;
    if (style & vbDefaultButton3) def = 2;
    else if (style & vbDefaultButton2) def = 1;
    if (def < static_cast<int>(made.size())) box.setDefaultButton(made[def]);
    // Esc answers Cancel where there is one, else the only button.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].result == vbCancel || buttons.size() == 1) box.setEscapeButton(made[i]);
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return buttons[i].result;
    return (style & 7) == vbYesNoCancel || (style & 7) == vbOKCancel ? vbCancel : buttons.front().result;
}

}  // namespace vb
