/*
 * Helpers that find and click the buttons named in the program's Japanese messages. shownButton
 * matches a form's buttons by the words they show, and only when they are visible and enabled.
 * clickAgainButton and clickAgain take the button name out of a もう一度…をクリックしてください step.
 * followSettingsRoad parses a 「form」の「button」から「editor」を開いて path, starts the program afresh and
 * clicks through the start form and the settings hub.
 */
#include "steps.h"

#include "platform/forms/msgbox.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace steps {

vb::CommandButton* shownButton(QWidget& form, const QString& words)
{
    for (auto* b : form.findChildren<vb::CommandButton*>())
        if (vb::buttonWords(b) == words && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
}

vb::CommandButton* clickAgainButton(QWidget& form, const QString& said)
{
    // The captured run of non-space characters, brackets included, is compared whole with
    // buttonWords.
    static const QRegularExpression again(QStringLiteral("もう一度(\\S+)をクリックしてください"));
    const auto named = again.match(said);
    vb::CommandButton* button = named.hasMatch() ? shownButton(form, named.captured(1)) : nullptr;
    if (!button) ADD_FAILURE() << "no button of " << form.windowTitle().toStdString() << " named in: " << said.toStdString();
    return button;
}

void clickAgain(QWidget& form, const QString& said, QWidget* otherwise)
{
    QWidget* button = clickAgainButton(form, said);
    if (!button) button = otherwise;
    if (button) ui::click(button);
}

bool followSettingsRoad(const QString& said, const std::function<void()>& whenOpened)
{
    static const QRegularExpression road(QStringLiteral("「([^」]+)」の「([^」]+)」から「([^」]+)」を開いて"));
    const auto m = road.match(said);
    if (!m.hasMatch()) {
        ADD_FAILURE() << "no way to a settings editor in: " << said.toStdString();
        return false;
    }
    // Forms and the document are reset and Main is called, so the program starts afresh and its
    // start form is the one searched by title below.
    vb::FormRegistry::instance().resetForTesting();
    resetDocumentForTesting();
    Main();
    // each named button on the form of that caption, or on the form its button opened
    const auto shown = [](const QString& caption, const QString& title) -> vb::CommandButton* {
        for (vb::Form* form : vb::FormRegistry::instance().loadedForms())
            if (form->isVisible() && (title.isEmpty() || form->windowTitle() == title))
                if (auto* b = shownButton(*form, QStringLiteral("「") + caption + QStringLiteral("」"))) return b;
        return nullptr;
    };
    // The first button (capture 2) is looked for only on a visible form titled with capture 1. The
    // editor's button (capture 3) is then looked for on any visible form, because the title is
    // left empty.
    vb::CommandButton* setting = shown(m.captured(2), m.captured(1));
    if (!setting) {
        ADD_FAILURE() << "no button 「" << m.captured(2).toStdString() << "」 on 「" << m.captured(1).toStdString() << "」";
        return false;
    }
    ui::click(setting);
    vb::CommandButton* editor = shown(m.captured(3), QString());
    if (!editor) {
        ADD_FAILURE() << "no button 「" << m.captured(3).toStdString() << "」";
        return false;
    }
    // whenOpened runs before the click, so that a hook it arms is already in place when the click
    // shows the editor.
    whenOpened();
    ui::click(editor);
    return true;
}

}  // namespace steps
