// The help labels of the settings editors, in the program's own font: each line breaks between
// phrases, as a message box's does, fits its label, and the label has room for every line.
#include "masterdata_support.h"

#include "customers/dlgNewTouroku.h"
#include "masterdata/dlgBankinSetting.h"
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata/frmBSetting.h"
#include "masterdata/frmBuhin.h"
#include "masterdata/frmFukaSetting.h"
#include "masterdata/frmHikazeiSetting.h"
#include "masterdata/frmKaniSet.h"
#include "masterdata/frmKisoSetting.h"
#include "masterdata/frmNewMeka.h"
#include "masterdata/frmPaintName.h"

#include <QFont>

namespace {

// Runs each test with the font the label checks measure against, and puts back the font that was
// current when the fixture object was built, so later tests start with their usual font.
class HelpLabelsTest : public MasterdataTest {
protected:
    void SetUp() override
    {
        MasterdataTest::SetUp();
        QFont font(QStringLiteral("Noto Sans CJK JP"));  // as main.cpp sets it
        font.setPointSize(10);
        // Set in SetUp, before the test body shows any form, so every label is laid out in this
        // font.
        QApplication::setFont(font);
    }
    void TearDown() override
    {
        // m_font was captured when the fixture was constructed, before SetUp replaced the
        // application font.
        QApplication::setFont(m_font);
        MasterdataTest::TearDown();
    }

    // Every word-wrapped label of the form, checked as shown; how many there were.
    static int checkLabels(vb::Form& f)
    {
        // words the labels were seen cut inside ("登録地で／す。", "メー／カー名" ...)
        static const QStringList words = {QStringLiteral("登録地です"), QStringLiteral("メーカー名"), QStringLiteral("新規作成"),
                                          QStringLiteral("ください"),   QStringLiteral("クリック"),   QStringLiteral("指数"),
                                          QStringLiteral("選択"),       QStringLiteral("場合"),       QStringLiteral("削除"),
                                          QStringLiteral("ボタン"),     QStringLiteral("入力"),       QStringLiteral("編集")};
        // Only checked labels are counted: a label that does not wrap, is hidden or has an empty
        // caption is skipped. The caller compares the count with the number it expects for the
        // form.
        int checked = 0;
        for (vb::Label* label : f.findChildren<vb::Label*>()) {
            if (!label->wordWrap() || !label->isVisible() || label->Caption().isEmpty()) continue;
            ++checked;
            SCOPED_TRACE((f.objectName() + u' ' + label->objectName()).toStdString());
            // The caption is broken at the label's current width into lines joined by vbCrLf. Each
            // line is then measured alone with the label's own font metrics against the width
            // inside its margins.
            const QString shown = label->shownLines(label->width());
            const QStringList lines = shown.split(vb::vbCrLf);
            for (const QString& line : lines)
                EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
            // heightForWidth gives the height the wrapped text needs at this width; a lower label
            // would clip its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << lines.size() << " lines";
            // The lines are rejoined with "\n", so a cut word shows as its two halves around a
            // newline. For "指数" only k = 1 is tried ("指\n数"); for a five-character word, each of
            // the four inner cut points is tried.
            const QString joined = lines.join(u'\n');
            for (const QString& w : words)
                for (int k = 1; k < w.size(); ++k)
                    EXPECT_FALSE(joined.contains(w.left(k) + u'\n' + w.mid(k))) << "cut: " << w.toStdString() << "\n" << joined.toStdString();
        }
        return checked;
    }

private:
    const QFont m_font = QApplication::font();
};

TEST_F(HelpLabelsTest, HelpLabelsBreakBetweenPhrases)
{
    // Beside each form is how many wrapped, visible, captioned labels it should have, so a label
    // that lost its wrapping or was hidden fails the count. All forms are shown before any is
    // checked.
    const std::pair<vb::Form*, int> forms[] = {
        {&shown<dlgNewTouroku>(), 1}, {&shown<frmNewMeka>(), 1},   {&shown<frmBSetting>(), 4},    {&shown<frmFukaSetting>(), 3},
        {&shown<frmHikazeiSetting>(), 1}, {&shown<frmKaniSet>(), 1}, {&shown<dlgBankinSetting>(), 2}, {&shown<dlgNaibanSetting>(), 1},
        {&shown<frmKisoSetting>(), 1}, {&shown<frmPaintName>(), 1}, {&shown<frmBuhin>(), 1},
    };
    for (const auto& [form, labels] : forms) EXPECT_EQ(checkLabels(*form), labels) << form->objectName().toStdString();
}

}  // namespace
