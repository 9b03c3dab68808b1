// An estimate workbook replaces the saved one only once it was read back from the disk as
// written; otherwise the saved one stays, and the box says so, what to do, where it differed,
// and offers the other name.
#include "../core/mitumori_support.h"
#include "apptest.h"
#include "ui.h"
#include "workbook_support.h"

#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/dlgFname.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"

#include <QDir>

namespace {

class ReadBackTest : public AppTest {};

// The box of a save whose file did not read back as written: what happened, that the saved one
// stayed, what to do, where it differed behind 詳細, and the other name offered.
QString notAsWrittenBox(const QString& path)
{
    return QStringLiteral("ファイル名　") + path +
           QStringLiteral("を保存できませんでした。\r\n見積書は保存されていません。\r\n"
                          "書き込んだブックを読み直して確かめたところ、書いたとおりに読み取れませんでした。\r\n"
                          "元のファイルはそのまま残っています。\r\n"
                          "もう一度やり直してください。同じことが起きるなら、ディスクの空きと、保存先のフォルダーに書き込めるかを確かめてください。\r\n"
                          "詳細：シート「D」の Q1 が書いた値と違います\r\n"
                          "別の名前で保存しますか？");
}

TEST_F(ReadBackTest, AnEstimateThatDoesNotReadBackAsWrittenKeepsTheSavedOne)
{
    mitumori::loadSampleDocument();
    gEditMode = true;
    ASSERT_TRUE(SaveEstimateXls());
    const QString path = EstimateWorkbookPath();
    const QByteArray saved = wbtest::fileBytes(path);
    auto& f = vb::form<frmMitumori>();
    f.Show();
    ShowLoadedEstimate();
    // a memo no file can carry: half of a character comes back as another
    f.txtMemo->setText(QStringLiteral("メモ") + QChar(0xD800));
    const auto onlyTheSavedOne = [&] {
        EXPECT_EQ(wbtest::fileBytes(path), saved);
        EXPECT_EQ(QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(path).fileName()});
    };

    // いいえ: nothing more
    msg.answer(vb::vbNo);
    ui::click(f.cmdSave);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, notAsWrittenBox(path));
    EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbCritical);
    onlyTheSavedOne();

    // はい: the file name is asked for, ready to be typed over
    msg.clear();
    msg.answer(vb::vbYes);
    auto hook = ui::whenShown<dlgFname>([](dlgFname& d) {
        EXPECT_EQ(ui::focused(), d.txtFname);
        EXPECT_EQ(d.txtFname->selectedText(), d.txtFname->Text());
        ui::click(d.CancelButton);
    });
    ui::click(f.cmdSave);
    EXPECT_TRUE(hook.ran());
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, notAsWrittenBox(path));
    onlyTheSavedOne();
}

// A template that cannot be read: the box says how to have it made again, and done so the
// estimate saves.
TEST_F(ReadBackTest, ASaveRefusedForItsTemplateSaysHowToGetANewOne)
{
    mitumori::loadSampleDocument();
    gEditMode = true;
    auto& f = vb::form<frmMitumori>();
    f.Show();
    ShowLoadedEstimate();
    const QString path = EstimateWorkbookPath();
    const QString templatePath = files::path(QStringLiteral("temp/newfile.xlsx"));
    ASSERT_TRUE(wbtest::writeBytes(templatePath, "not a workbook"));
    msg.answer(vb::vbOK);
    ui::click(f.cmdSave);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("ファイル名　") + path +
                                           QStringLiteral("を保存できませんでした。\r\n見積書は保存されていません。\r\nひな形 ") +
                                           templatePath + QStringLiteral(": ")))
        << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("\r\nひな形を削除してから、もう一度保存してください。ひな形は作り直されます。")))
        << msg.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    // as the box says
    ASSERT_TRUE(QFile::remove(templatePath));
    msg.clear();
    ui::click(f.cmdSave);
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(templatePath));
}

}  // namespace
