#pragma once
// A typed figure of a line that cannot be written (an amount with a fraction, no number), tried
// on a new line at 追加 and on a line opened for editing at 編集, for the tests of each editor.
#include "apptest.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "ui.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

struct RefusedFigure {
    vb::TextBox* box;
    const char* typed;
    const char* message;
};

// How a test drives its editor, which holds one line.
struct LineRoad {
    std::function<void()> typeNewLine;    // the other inputs of a new line
    std::function<void()> openFirstLine;  // as a double-click on line 1 does
    QWidget* addButton;
    QWidget* editButton;
    std::function<void(bool editing)> leave;  // the edit ended, or the inputs emptied
    std::function<QStringList()> firstLine;
    std::function<int()> lines;
    std::function<bool()> editing;
};

// Each figure refused with its message (title 警告), the box keeping the text and the focus,
// the line as it was and no line added.
inline void expectFiguresRefused(ScriptedMsgBox& msg, const LineRoad& road, std::initializer_list<RefusedFigure> figures)
{
    const QStringList line = road.firstLine();
    for (const RefusedFigure& c : figures) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        for (const bool editing : {false, true}) {
            if (editing) road.openFirstLine();
            else road.typeNewLine();
            ui::focus(c.box);
            ui::key(c.box, Qt::Key_A, Qt::ControlModifier);
            ui::type(c.box, typed);
            const size_t shown = msg.boxes().size();
            msg.answer(vb::vbOK);
            ui::click(editing ? road.editButton : road.addButton);
            ASSERT_EQ(msg.boxes().size(), shown + 1);
            EXPECT_EQ(msg.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(msg.last().style, vb::vbExclamation);
            EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
            EXPECT_EQ(road.lines(), 1);
            EXPECT_EQ(road.firstLine(), line);
            EXPECT_EQ(ui::focused(), c.box);
            EXPECT_EQ(c.box->Text(), typed);
            EXPECT_EQ(road.editing(), editing);
            road.leave(editing);
        }
    }
}
