#pragma once
// Every test of forms and files runs on a fresh program folder in a temporary directory, with
// its own settings store, a fresh document and scripted message boxes.
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <ostream>
#include <gtest/gtest.h>
#include <vector>

// Failure messages show texts as text, not as bytes.
void PrintTo(const QString& text, std::ostream* os);

struct ShownBox {
    QString text;
    int style = 0;
    QString title;
};

class ScriptedMsgBox {
public:
    // Queues the answer of the next box.
    void answer(int result) { m_answers.push_back(result); }
    const std::vector<ShownBox>& boxes() const { return m_boxes; }
    const ShownBox& last() const { return m_boxes.back(); }
    void clear() { m_boxes.clear(); }
    size_t pending() const { return m_answers.size(); }
    int respond(const QString& text, int style, const QString& title);

private:
    std::deque<int> m_answers;
    std::vector<ShownBox> m_boxes;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the test's program folder.
    QString programPath(const QString& relative) const;
    // Runs the deferred deletions of unloaded forms.
    static void processEvents();

    QTemporaryDir home;
    ScriptedMsgBox msg;
    int endCount = 0;  // times the program was ended
};
