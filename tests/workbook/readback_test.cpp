// An estimate workbook replaces the saved one only once it was read back from the disk as
// written; otherwise the saved one stays, and the box says where it differed and that it stayed.
#include "../core/mitumori_support.h"
#include "apptest.h"
#include "ui.h"
#include "workbook_support.h"

#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "workbook/estimatexls.h"

#include <QDir>

namespace {

class ReadBackTest : public AppTest {};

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
    msg.answer(vb::vbOK);
    ui::click(f.cmdSave);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_EQ(msg.last().text, QStringLiteral("ファイル名　") + path +
                                   QStringLiteral("を保存できませんでした。\r\n見積書は保存されていません。\r\n"
                                                  "書き込んだブックを読み直して確かめたところ、シート「D」の Q1 が書いた値と違います。\r\n"
                                                  "元のファイルはそのまま残っています。"));
    EXPECT_EQ(wbtest::fileBytes(path), saved);
    EXPECT_EQ(QDir(files::path(QStringLiteral("Mitsumori"))).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
}

}  // namespace
