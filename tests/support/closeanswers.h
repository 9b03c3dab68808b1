#pragma once
// The answers to the question of a window closed with a change typed and not stored, and the
// boxes each answer brings.
#include "apptest.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/pendingchange.h"

#include <QString>
#include <vector>

struct CloseAnswer {
    const char* name;
    int answer;    // 0: nothing typed, so no question
    bool refused;  // the store is refused
    bool closes;
};

inline const std::vector<CloseAnswer>& closeAnswers()
{
    static const std::vector<CloseAnswer> answers = {
        {"nothing typed", 0, false, true},          {"はい stores it", vb::vbYes, false, true},
        {"いいえ drops it", vb::vbNo, false, true}, {"キャンセル stays with it", vb::vbCancel, false, false},
        {"はい refused, kept", vb::vbYes, true, false},
    };
    return answers;
}

// Queues the answer, and the OK of the refusal that follows a refused store.
inline void queueCloseAnswer(ScriptedMsgBox& msg, const CloseAnswer& a)
{
    msg.clear();
    if (a.answer != 0) msg.answer(a.answer);
    if (a.refused) msg.answer(vb::vbOK);
}

// The boxes shown by the close: the question when something was typed, then the refusal.
inline void expectCloseBoxes(const ScriptedMsgBox& msg, const CloseAnswer& a, const QString& refusal)
{
    ASSERT_EQ(msg.boxes().size(), a.answer == 0 ? 0u : a.refused ? 2u : 1u);
    if (a.answer == 0) return;
    EXPECT_EQ(msg.boxes().front().text, vb::unsavedChangeQuestion());
    EXPECT_EQ(msg.boxes().front().style, vb::vbYesNoCancel | vb::vbQuestion);
    if (a.refused) {
        EXPECT_TRUE(msg.last().text.startsWith(refusal)) << msg.last().text.toStdString();
    }
}

// The SQL that makes a table refuse every new and changed row, or takes that away again.
inline std::vector<QString> refuseWritesSql(const QString& table, bool refuse)
{
    std::vector<QString> sql;
    for (const char* write : {"INSERT", "UPDATE"}) {
        const QString name = QStringLiteral("refuse_%1_%2").arg(QLatin1String(write), table);
        sql.push_back(refuse ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                   .arg(name, QLatin1String(write), table)
                             : QStringLiteral("DROP TRIGGER %1").arg(name));
    }
    return sql;
}
