#pragma once
// The question an editor with an 追加 step asks when OK finds a line typed and not added, and
// the three answers to it, for the tests of each such editor.
#include "apptest.h"
#include "core/lineeditor.h"
#include "platform/forms/msgbox.h"

#include <gtest/gtest.h>

struct UnaddedAnswer {
    const char* name;
    int answer;
    int storedLines;  // of the one added before and the one typed; -1: the editor stays open
};

inline constexpr UnaddedAnswer kUnaddedAnswers[] = {
    {"はい adds it", vb::vbYes, 2},
    {"いいえ leaves it out", vb::vbNo, 1},
    {"キャンセル goes back to it", vb::vbCancel, -1},
};

// Since msg was cleared, the question was asked once, in its words.
inline void expectAskedAboutUnaddedLine(const ScriptedMsgBox& msg)
{
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, unaddedLineQuestion());
    EXPECT_EQ(msg.last().style, vb::vbYesNoCancel | vb::vbQuestion);
    EXPECT_EQ(msg.last().title, QStringLiteral("確認"));
}
