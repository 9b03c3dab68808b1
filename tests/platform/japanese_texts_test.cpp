// Qt's own windows speak Japanese whatever language the desktop speaks: the open-file dialog and
// a date picker's calendar show no English word.
#include "apptest.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/filedialog.h"
#include "ui.h"

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <memory>

namespace {

class JapaneseTextsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_locale = QLocale();
        vb::useJapaneseQtTexts();
    }
    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        AppTest::TearDown();
    }
    QLocale m_locale;
};

// What a person reads in a window: labels, buttons and their tips, menu entries, list items.
QStringList readableTexts(QWidget* window, const QList<QWidget*>& skip)
{
    QStringList out{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (skip.contains(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text() << b->toolTip();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    }
    for (QAction* a : window->findChildren<QAction*>()) out << a->text() << a->toolTip();
    return out;
}

// The texts that hold an English word (capitals such as OK, KB or CSV are no words of a language).
QStringList englishWords(const QStringList& texts)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
    QStringList out;
    for (const QString& t : texts)
        for (auto it = word.globalMatch(t); it.hasNext();)
            if (it.next().capturedLength() >= 2) {
                out << t;
                break;
            }
    return out;
}

TEST_F(JapaneseTextsTest, TheOpenFileDialogAndTheCalendarShowNoEnglish)
{
    const QString folder = programPath(QStringLiteral("md/NewData"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/古い顧客")));
    for (const auto& [name, bytes] : {std::pair{"lines.csv", 3}, std::pair{"big.CSV", 5000}, std::pair{"memo", 10}}) {
        QFile f(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }

    // The file dialog in its detail view, its files listed.
    std::unique_ptr<QFileDialog> dialog(
        vb::newOpenFileDialog(nullptr, QStringLiteral("ファイルを開く"), folder, QStringLiteral("CSVファイル(*.csv *.CSV)")));
    dialog->show();
    ui::click(dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton")));
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 3; }, 5000));
    // File and folder names and the given filter are the user's and the program's own words.
    QStringList texts = readableTexts(dialog.get(), {dialog->findChild<QWidget*>(QStringLiteral("fileTypeCombo")),
                                                     dialog->findChild<QWidget*>(QStringLiteral("lookInCombo")),
                                                     dialog->findChild<QWidget*>(QStringLiteral("sidebar"))});
    for (int c = 0; c < list->model()->columnCount(); ++c) texts << list->model()->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c < list->model()->columnCount(); ++c)
            texts << list->model()->index(r, c, list->rootIndex()).data().toString();
    EXPECT_EQ(englishWords(texts), QStringList());

    // A date picker's calendar: month and day names, the month menu, the buttons' tips.
    vb::DatePicker picker;
    picker.show();
    QCalendarWidget* calendar = picker.calendarWidget();
    calendar->show();
    texts = readableTexts(calendar, {});
    auto* days = calendar->findChild<QTableView*>();
    ASSERT_TRUE(days);
    for (int c = 0; c < days->model()->columnCount(); ++c) texts << days->model()->index(0, c).data().toString();
    EXPECT_EQ(englishWords(texts), QStringList());
}

}  // namespace
