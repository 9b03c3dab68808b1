#pragma once
// The question an editor with an 追加 step asks when OK finds a line typed and not added, and
// the answers to it, for the tests of each such editor.
#include "apptest.h"
#include "core/document.h"
#include "core/lineeditor.h"
#include "platform/forms/msgbox.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

struct UnaddedAnswer {
    const char* name;
    int answer;
    int storedLines;  // of the one added before and the one typed; -1: the editor stays open
    bool refused = false;  // 追加 refuses the typed line (NoRoomForMore), having said why
};

inline constexpr UnaddedAnswer kUnaddedAnswers[] = {
    {"はい adds it", vb::vbYes, 2},
    {"はい with the line refused goes back to it", vb::vbYes, -1, true},
    {"いいえ leaves it out", vb::vbNo, 1},
    {"キャンセル goes back to it", vb::vbCancel, -1},
};

// While it lives, the document's other subtotal (the one the editor does not make) and no tax
// leave room for exactly the lines the editor holds, whose amount is held: any further line of
// an amount takes a total beyond an amount, and 追加 refuses it.
class NoRoomForMore {
public:
    NoRoomForMore(int32_t& otherSubtotal, qint64 held)
        : m_other(otherSubtotal), m_otherBefore(otherSubtotal), m_taxBefore(gKData[11])
    {
        gKData[11] = QStringLiteral("0");
        m_other = static_cast<int32_t>(std::numeric_limits<int32_t>::max() - held);
    }
    ~NoRoomForMore()
    {
        m_other = m_otherBefore;
        gKData[11] = m_taxBefore;
    }
    NoRoomForMore(const NoRoomForMore&) = delete;
    NoRoomForMore& operator=(const NoRoomForMore&) = delete;

private:
    int32_t& m_other;
    int32_t m_otherBefore;
    QString m_taxBefore;
};

// Since msg was cleared, the question was asked once, in its words; after it, a refused line
// was refused with a warning.
inline void expectAskedAboutUnaddedLine(const ScriptedMsgBox& msg, bool refused = false)
{
    ASSERT_EQ(msg.boxes().size(), refused ? 2u : 1u);
    const ShownBox& question = msg.boxes().front();
    EXPECT_EQ(question.text, unaddedLineQuestion());
    EXPECT_EQ(question.style, vb::vbYesNoCancel | vb::vbQuestion);
    EXPECT_EQ(question.title, QStringLiteral("確認"));
    if (!refused) return;
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("が大きすぎます。"))) << msg.last().text.toStdString();
    EXPECT_EQ(msg.last().style, vb::vbExclamation);
    EXPECT_EQ(msg.last().title, QStringLiteral("警告"));
}
