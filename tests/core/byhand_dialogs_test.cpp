// The dialogs of the new-estimate and edit roads under a person's hands: clicks, typing (also
// with the Japanese input method on), Tab, Enter, Escape and the close box.
#include "core/denpyo.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "road_support.h"
#include "ui.h"

#include <QFile>

namespace {

// Each test starts from RoadTest's setup with today fixed at 2026-12-14 and the standard car set
// written, so dates and slip numbers come out the same every run.
class ByHandTest : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 12, 14));
        road::writeStandardCarSet();
    }
    // Seeds the stored slip serial and the day it was handed out; the dialogs number the next slip
    // from these two settings.
    static void store(const QString& serial, const QString& day)
    {
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), serial);
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), day);
    }
    static QString stored(const char* section, const char* key)
    {
        return settings::GetSetting(kAppName, QString::fromLatin1(section), QString::fromLatin1(key));
    }
    // The slip-date dialog of a new estimate that has just been named.
    static dlgDay& slipDate()
    {
        // The main form is shown first because the date dialog opens over it in the new-road mode.
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田261214.xlsx");
        vb::form<frmMitumori>().Show();
        dlgDay::showAs(DayMode::NewRoad, &vb::form<frmMitumori>());
        return vb::form<dlgDay>();
    }
    // Ticks 日付の編集, types the date and leaves the box with Tab.
    static void typeDate(dlgDay& d, const QString& typed)
    {
        // The tick is clicked only when it is off, so a second call does not untick it.
        if (d.Ck1->Value() != 1) ui::click(d.Ck1);
        ui::type(d.txtHiduke, typed);
        ui::tab(d.txtHiduke);
    }
};

// --- slip date and number

TEST_F(ByHandTest, DatesTypedInTheDateBox)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    auto& d = slipDate();
    // Every accepted case expects the typed date's yymmdd followed by the same tail 504.
    const struct {
        const char* typed;
        const char* date;  // the date shown; "" when the box refuses the text
        const char* number;
    } cases[] = {
        {"2026/12/1", "令和8年12月1日", "261201504"},
        {"261202", "令和8年12月2日", "261202504"},  // six digits: yymmdd
        {"20261203", "令和8年12月3日", "261203504"},  // eight digits: yyyymmdd
        {"２０２６/１２/４", "令和8年12月4日", "261204504"},  // the input method on
        {"令和８年１２月５日", "令和8年12月5日", "261205504"},
        {"Ｒ８．１２．６", "令和8年12月6日", "261206504"},
        {"５", "", ""},          // a bare number is no date
        {"5", "", ""},
        {"2612", "", ""},
        {"126/1/1", "", ""},     // before 明治6年
        {"18721231", "", ""},
        {"あした", "", ""},
    };
    QString lastDate = QStringLiteral("令和8年12月6日");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // An empty expected date marks a refusal. The answer is queued before typing because
        // leaving the box with Tab raises the message.
        const bool refused = *c.date == '\0';
        if (refused) msg.answer(vb::vbOK);
        typeDate(d, QString::fromUtf8(c.typed));
        if (refused) {
            EXPECT_EQ(msg.last().text, QStringLiteral("1999/01/01 のように\r\n入力してください。"));
            EXPECT_EQ(d.txtHiduke->Text(), QString());
            // A refused text empties the box but leaves the label at the last accepted date, which
            // lastDate carries from case to case.
            EXPECT_EQ(d.lblKyou->Caption(), lastDate);  // the last date entered stays
        } else {
            lastDate = QString::fromUtf8(c.date);
            EXPECT_EQ(d.lblKyou->Caption(), lastDate);
            EXPECT_EQ(d.lblDNo->Caption(), QStringLiteral("新規伝票番号は ") + QString::fromUtf8(c.number) + QStringLiteral(" です。"));
        }
    }
    // OK takes the last accepted date, the sixth, with its number.
    ui::click(d.OKButton);
    EXPECT_EQ(gDenpyoDate, QStringLiteral("令和8年12月6日"));
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261206504"));
}

TEST_F(ByHandTest, StoredDayAfterTodayGivesNoNumberTwice)
{
    // The computer's clock was set back: the last serial (004) was handed out on the 15th.
    store(QStringLiteral("004"), QStringLiteral("261215"));
    gDenpyoNo = QStringLiteral("261215004");  // the number of the previous document
    // Two rounds show that the second slip gets the next number (506, then 507) rather than the
    // same one again.
    for (const char* expected : {"261210506", "261210507"}) {
        SCOPED_TRACE(expected);
        // The warning comes as soon as the dialog opens, because the stored day 261215 is after
        // today 261214.
        msg.answer(vb::vbOK);
        auto& d = slipDate();
        EXPECT_EQ(msg.last().text, QStringLiteral("日付が違います。正しい日付を入力してください。"));
        EXPECT_EQ(d.lblDNo->Caption(), QString());

        // OK without a number is refused: the document never keeps another document's number.
        msg.answer(vb::vbOK);
        // OK is refused while no number is shown, and the rate dialog must not open.
        ui::click(d.OKButton);
        EXPECT_EQ(msg.last().text, QStringLiteral("伝票番号がありません。\r\n「日付の編集」で伝票の日付を入力してください。"));
        EXPECT_EQ(msg.last().style, 48);
        ASSERT_TRUE(vb::isLoaded<dlgDay>());
        EXPECT_FALSE(vb::isLoaded<dlgRato>());
        // The refusal leaves gDenpyoNo holding its earlier, non-empty value.
        EXPECT_NE(gDenpyoNo, QString());

        // The slip's date typed by hand gets a number from its own range.
        typeDate(d, QStringLiteral("2026/12/10"));
        ui::click(d.OKButton);
        EXPECT_EQ(gDenpyoNo, QString::fromLatin1(expected));
        EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QString::fromLatin1(expected));
        // the serial counts on the stored day, so the next slip's number differs
        EXPECT_EQ(stored("DenpyoDDay", "DDay"), QStringLiteral("261215"));
        // A successful OK goes on to the rate dialog; unloading it lets the next round open the
        // date dialog again.
        vb::unloadForm<dlgRato>();
    }
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("006"));

    // Once the clock reaches the stored day, numbering goes on from there.
    vb::setTodayForTesting(QDate(2026, 12, 15));
    auto& d = slipDate();
    EXPECT_EQ(d.lblDNo->Caption(), QStringLiteral("新規伝票番号は 261215007 です。"));
}

TEST_F(ByHandTest, SlipDateEscapeAndCloseBoxAbandonTheNewRoad)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        // The registry is reset so each round loads a fresh dialog.
        vb::FormRegistry::instance().resetForTesting();
        auto& d = slipDate();
        if (closeBox) ui::closeBox(d);
        else ui::escape(d.OKButton);
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        EXPECT_EQ(gDocState, DocStateNone);
        EXPECT_EQ(gFileName, QString());
        EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
        // Abandoning hands out no number: the stored serial stays 002.
        EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("002"));
    }
}

TEST_F(ByHandTest, RedatingFromTheMainForm)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    gDocState = DocStateNamed;
    gDenpyoNo = QStringLiteral("261214002");
    auto& main = vb::form<frmMitumori>();
    main.Show();
    // The date dialog is modal over the main form, so it is handled in a hook that runs while it
    // is up. Command1's click comes back only after OK closes it.
    auto hook = ui::whenShown<dlgDay>([](dlgDay& d) {
        EXPECT_TRUE(d.isShownModal());
        typeDate(d, QStringLiteral("261120"));
        ui::click(d.OKButton);
    });
    ui::click(main.Command1);
    EXPECT_EQ(main.lblDay->Caption(), QStringLiteral("令和8年11月20日"));
    EXPECT_EQ(main.lblBango->Caption(), QStringLiteral("261120504"));
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261120504"));
    // Re-dating clears the day-change flag and does not go on to the rate dialog the new road
    // opens.
    EXPECT_FALSE(gDayChange);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());  // re-dating ends here
}

// --- file name

TEST_F(ByHandTest, FileNameTypedAndRefused)
{
    gDocState = DocStateNew;
    vb::form<frmMitumori>().Show();
    vb::form<dlgFname>().Show(vb::vbModeless, &vb::form<frmMitumori>());
    auto& d = vb::form<dlgFname>();
    // A name starting with a dot is refused, whether the dot stands alone or not, and the state
    // stays New.
    for (const char* hidden : {".山田", "."}) {
        msg.answer(vb::vbOK);
        ui::type(d.txtFname, QString::fromUtf8(hidden));
        ui::click(d.OKButton);
        EXPECT_EQ(msg.last().text, QStringLiteral("ファイル名の先頭に「.」は使えません。\r\n入力し直してください。"));
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(gDocState, DocStateNew);
    }
    // Enter in the name box moves on to OK, and Enter there takes the name.
    ui::type(d.txtFname, QStringLiteral("山田様"));
    // Enter in the name box only moves on, so the state is still New. The label already shows the
    // name with today's yymmdd and .xlsx appended.
    ui::enter(d.txtFname);
    EXPECT_EQ(gDocState, DocStateNew);
    EXPECT_EQ(d.lblFname->Caption(), QStringLiteral("山田様261214.xlsx"));
    ui::click(d.OKButton);
    EXPECT_EQ(gFileName, QStringLiteral("山田様261214.xlsx"));
    // Taking the name goes on to the slip-date dialog.
    EXPECT_TRUE(vb::form<dlgDay>().isVisible());
}

TEST_F(ByHandTest, FileNameEscapeGoesBackToTheStart)
{
    gDocState = DocStateNew;
    // A name left from an earlier road must be cleared by Escape as well.
    gFileName = QStringLiteral("前の道261214.xlsx");  // left by an earlier road
    vb::form<frmMitumori>().Show();
    vb::form<dlgFname>().Show(vb::vbModeless, &vb::form<frmMitumori>());
    ui::escape(vb::form<dlgFname>().txtFname);
    EXPECT_FALSE(vb::isLoaded<dlgFname>());
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_EQ(gFileName, QString());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
}

// --- labour rate

TEST_F(ByHandTest, LabourRateTypedAndRefused)
{
    gDocState = DocStateNamed;
    gMakerDB = QStringLiteral("Toyota");
    gCarTable = QStringLiteral("Sedan");
    gRato = 7000;
    vb::form<frmMitumori>().Show();
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    // Both values lie outside 0 to 32767. Each is refused with the rate unchanged at 7000.
    for (const char* bad : {"-500", "40000"}) {
        SCOPED_TRACE(bad);
        msg.answer(vb::vbOK);
        ui::type(d.txtRato, QString::fromLatin1(bad));
        ui::click(d.OKButton);
        EXPECT_EQ(msg.last().text, QStringLiteral("レートには 0 から 32767 までの数字を入力してください。"));
        ASSERT_TRUE(vb::isLoaded<dlgRato>());
        EXPECT_EQ(gRato, 7000);
    }
    // Typed with the input method on, the digits are digits.
    ui::type(d.txtRato, QStringLiteral("８０００"));
    EXPECT_EQ(d.txtRato->Text(), QStringLiteral("8000"));
    // With these two option picks, gRoundPos and gRoundMode both end as 2. The paint rate follows
    // the labour rate.
    ui::click(d.opt1[2]);
    ui::click(d.opt2[1]);
    ui::click(d.OKButton);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(gRato, 8000);
    EXPECT_EQ(gPaintRato, 8000);
    EXPECT_EQ(gRoundPos, 2);
    EXPECT_EQ(gRoundMode, 2);
}

TEST_F(ByHandTest, LabourRateLeftEmptyAsksAndEscapeAbandonsTheRoad)
{
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田261214.xlsx");
    gMakerDB = QStringLiteral("Toyota");
    gCarTable = QStringLiteral("Sedan");
    vb::form<frmMitumori>().Show();
    dlgRato::showAs(RatoMode::NewRoad);
    auto& d = vb::form<dlgRato>();
    // Yes to the empty-rate question keeps the dialog open and puts the focus back in the rate
    // box.
    msg.answer(vb::vbYes);
    ui::click(d.OKButton);
    EXPECT_EQ(msg.last().text, QStringLiteral("レートが入力されておりません。入力しますか？"));
    ASSERT_TRUE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(ui::focused(), d.txtRato);
    ui::escape(d.txtRato);
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_EQ(gFileName, QString());
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
}

// --- opening a workbook

TEST_F(ByHandTest, TheTemplateInAnyLetterCaseCannotBeOpened)
{
    // The template is copied under three letter cases, and each copy must be refused alike.
    for (const char* name : {"newfile.xlsx", "NewFile.xlsx", "NEWFILE.XLSX"})
        ASSERT_TRUE(QFile::copy(programPath(QStringLiteral("temp/newfile.xlsx")),
                                programPath(QStringLiteral("Mitsumori/") + QString::fromLatin1(name))));
    gBumpaSet = gFukaSet = gHikazeiSet = gPaintEntered = true;
    vb::form<frmMitumori>().Show();
    vb::form<dlgOpen>().Show(vb::vbModeless, &vb::form<frmMitumori>());
    auto& d = vb::form<dlgOpen>();
    ASSERT_EQ(d.File1->count(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(d.File1->item(row)->text().toStdString());
        // Both ways of opening a file, a click then OK or a double click, must give the same
        // refusal and leave edit mode off.
        for (bool doubleClick : {false, true}) {
            msg.answer(vb::vbOK);
            if (doubleClick) {
                ui::doubleClickRow(d.File1, row);
            } else {
                ui::clickRow(d.File1, row);
                ui::click(d.OKButton);
            }
            EXPECT_EQ(msg.last().text, QStringLiteral(" このファイルは変更できません。\r\n変更すると、正しく印刷できない場合があります。"));
            ASSERT_TRUE(d.isVisible());
            EXPECT_FALSE(gEditMode);
        }
    }
}

// --- the wait dialog

TEST_F(ByHandTest, WaitDialogCarriesTheProgramsName)
{
    // The wait dialog's caption is checked while it is shown, then it is hidden again so no later
    // test finds it open.
    showWait();
    EXPECT_EQ(vb::form<dlgWait>().Caption(), QStringLiteral("Mivorex"));
    hideWait();
}

}  // namespace
