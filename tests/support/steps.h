#pragma once
// Following a message's step as the clerk would: the buttons it names, found on the forms as
// they show them (vb::buttonWords), visible and enabled, and clicked.
#include "ui.h"

#include "core/document.h"
#include "core/startup.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QString>
#include <functional>
#include <optional>

namespace steps {

// The button of form that a message names in these words ("OK", "「変　　換」"); nullptr when
// form shows none.
vb::CommandButton* shownButton(QWidget& form, const QString& words);

// The button of form that the step "もう一度…をクリックしてください" of said names; nullptr
// (and the test fails, showing said) when said names none that form shows.
vb::CommandButton* clickAgainButton(QWidget& form, const QString& said);

// Clicks that button; where there is none the test fails and otherwise is clicked instead (so
// that a modal form still closes).
void clickAgain(QWidget& form, const QString& said, QWidget* otherwise = nullptr);

// The way to a settings editor that said gives ("「はじめに！」の「設定」から「…」を開いて"),
// taken once the program has ended: a fresh start, the start dialog's button, then the settings
// hub's button, with whenOpened armed just before it. False (the test failed) where a form or
// button it names is not shown.
bool followSettingsRoad(const QString& said, const std::function<void()>& whenOpened);

// The same, with inside run on the editor F that the hub's button opens.
template <class F>
bool followSettingsRoad(const QString& said, std::function<void(F&)> inside)
{
    std::optional<ui::ShowHook> hook;
    const bool followed = followSettingsRoad(said, [&] { hook.emplace(ui::whenShown<F>(std::move(inside))); });
    return followed && hook && hook->ran();
}

}  // namespace steps
