/*
 * Exercises the slip-date dialog in three modes: the new-estimate road, re-dating an open
 * estimate, and filling a register's entry-date box. The fixture fixes today's date, and each test
 * seeds the stored serial and stored day in the settings store, shows the dialog, then checks the
 * offered slip number, the era-date labels, the globals and what the store holds after OK or
 * cancel. A slip number is the six-digit day followed by the serial, which restarts at 001 on a
 * new numeric day, and a typed date takes the next serial plus 501. Further cases cover requests
 * refused while the dialog serves another mode, Enter acting as OK, and a full disk on which OK
 * gives no number.
 */
#include "apptest.h"
#include "core/denpyo.h"
#include "core/dlgDay.h"
#include "core/dlgHajime.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/forms/msgbox.h"
#include "platform/settings/settings.h"
#include "platform/vb/dates.h"
#include "smalldisk.h"
#include "steps.h"
#include "ui.h"

#include <QFile>
#include <functional>

namespace {

class DlgDayTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Today is fixed so that the offered numbers and era text are the same on every run.
        vb::setTodayForTesting(QDate(2026, 12, 14));
    }
    static void store(const QString& serial, const QString& day)
    {
        // Seeds the serial and the day it was last used, the two values from which the dialog
        // picks the next number.
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoNo"), QStringLiteral("DNo"), serial);
        settings::SaveSetting(kAppName, QStringLiteral("DenpyoDDay"), QStringLiteral("DDay"), day);
    }
    static QString stored(const char* section, const char* key)
    {
        // The fallback marks a key that was never written, keeping it apart from an empty stored
        // value.
        return settings::GetSetting(kAppName, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // The state a new estimate is in when its file name has just been given.
    static void namedNewEstimate()
    {
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田261214.xlsx");
        // The main form must be shown because the dialog writes the number and date into its
        // labels.
        vb::form<frmMitumori>().Show();
    }
};

// One row of the serial table: what the store holds before, the number the dialog offers, and the
// serial stored once OK is clicked.
struct SerialCase {
    const char* storedSerial;
    const char* storedDay;
    const char* offered;    // number offered
    const char* storedAfterOk;
};

TEST_F(DlgDayTest, SerialRules)
{
    // Worked example: stored 004 on today's day offers today's six digits followed by 005, while
    // an earlier numeric day restarts at 001; serial 999 grows to four digits, and 32767 stays
    // 32767.
    const SerialCase cases[] = {
        {"004", "261214", "261214005", "005"},    // same day: the serial continues
        {"009", "261213", "261214001", "001"},    // a new day starts at 001
        {"009", "251231", "261214001", "001"},    // a new year too
        {"004", "", "261214005", "005"},          // an empty stored day continues the serial
        {"004", "abc", "261214005", "005"},       // so does one that is no number
        {"", "261214", "261214001", "001"},       // no serial yet
        {"999", "261214", "2612141000", "1000"},  // the 1000th slip of a day
        {"32767", "261214", "26121432767", "32767"},  // the serial cannot pass 32767
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.storedSerial) + " / " + c.storedDay);
        // Each row starts with no forms loaded and a fresh document, so the previous row's dialog
        // does not carry over.
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        msg.clear();
        store(QString::fromLatin1(c.storedSerial), QString::fromLatin1(c.storedDay));
        namedNewEstimate();
        // A slip number already on the document is replaced by the offered one on OK, as the
        // checks below show.
        gDenpyoNo = QStringLiteral("261201001");
        dlgDay::showAs(DayMode::NewRoad);
        auto& d = vb::form<dlgDay>();
        const QString offered = QString::fromLatin1(c.offered);
        // The offer is computed when the dialog shows, without any message box.
        EXPECT_EQ(d.m_No, offered);
        EXPECT_TRUE(msg.boxes().empty());
        EXPECT_EQ(d.lblDNo->Caption(), QStringLiteral("新規伝票番号は ") + offered + QStringLiteral(" です。"));
        EXPECT_EQ(d.lblKyou->Caption(), QStringLiteral("令和8年12月14日"));
        // OK writes the new serial and today's day to the store and hands the number and date to
        // the main form.
        d.OKButton->click();
        EXPECT_EQ(stored("DenpyoNo", "DNo"), QString::fromLatin1(c.storedAfterOk));
        // The stored day becomes today's even in rows where it was empty or not a number.
        EXPECT_EQ(stored("DenpyoDDay", "DDay"), QStringLiteral("261214"));
        EXPECT_EQ(gDenpyoSerial, QString::fromLatin1(c.storedAfterOk));
        EXPECT_EQ(gDenpyoDate, QStringLiteral("令和8年12月14日"));
        EXPECT_EQ(gDenpyoNo, offered);
        EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), offered);
        EXPECT_EQ(vb::form<frmMitumori>().lblDay->Caption(), QStringLiteral("令和8年12月14日"));
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        // The new road goes on to the labour rate.
        ASSERT_TRUE(vb::isLoaded<dlgRato>());
        EXPECT_EQ(vb::form<dlgRato>().mode(), RatoMode::NewRoad);
        EXPECT_TRUE(vb::form<dlgRato>().isVisible());
    }
}

TEST_F(DlgDayTest, LoadingAndCancellingConsumeNoSerial)
{
    store(QStringLiteral("004"), QStringLiteral("261214"));
    namedNewEstimate();
    dlgDay::showAs(DayMode::NewRoad);
    // Showing reads the serial without storing it, so cancelling and showing again offers the same
    // number.
    EXPECT_EQ(vb::form<dlgDay>().m_No, QStringLiteral("261214005"));
    vb::form<dlgDay>().CancelButton->click();
    // Cancel leaves the stored serial as it was.
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("004"));
    dlgDay::showAs(DayMode::NewRoad);
    EXPECT_EQ(vb::form<dlgDay>().m_No, QStringLiteral("261214005"));
}

TEST_F(DlgDayTest, EditedDateTakesSerialPlus501AndTheStoreKeepsToday)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    dlgDay::showAs(DayMode::NewRoad);
    auto& d = vb::form<dlgDay>();
    // The next serial is 3 because 002 is stored for today.
    ASSERT_EQ(d.m_Seq, 3);
    // Ticking the box shows the date edit and clears the today label until a typed date is read.
    d.Ck1->setValue(1);
    EXPECT_TRUE(d.txtHiduke->isVisibleTo(&d));
    EXPECT_EQ(d.lblKyou->Caption(), QString());
    d.txtHiduke->setText(QStringLiteral("2026/12/01"));
    // Leaving the box parses the text and rebuilds the era label and the number; the serial itself
    // stays 3.
    d.txtHiduke_LostFocus();
    EXPECT_EQ(d.lblKyou->Caption(), QStringLiteral("令和8年12月1日"));
    // Worked number: serial 3 plus 501 gives 504, appended to the six digits of the typed day.
    EXPECT_EQ(d.lblDNo->Caption(), QStringLiteral("新規伝票番号は 261201504 です。"));
    EXPECT_EQ(d.m_Seq, 3);
    d.OKButton->click();
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261201504"));
    EXPECT_EQ(gDenpyoDate, QStringLiteral("令和8年12月1日"));
    // The serial consumed is still 003, and the store keeps today's day rather than the typed one.
    EXPECT_EQ(gDenpyoSerial, QStringLiteral("003"));
    EXPECT_EQ(gDenpyoDay, QStringLiteral("261214"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("003"));
    EXPECT_EQ(stored("DenpyoDDay", "DDay"), QStringLiteral("261214"));
}

TEST_F(DlgDayTest, EraDateTextOfTypedDates)
{
    // Accepted forms: slashes with or without a year, era text, six or eight bare digits, and
    // full-width digits and punctuation; the two 2019 rows fall on either side of an era change.
    const std::pair<const char*, const char*> cases[] = {
        {"2026/12/01", "令和8年12月1日"},
        {"2019/4/30", "平成31年4月30日"},
        {"2019/5/1", "令和1年5月1日"},
        {"12/24", "令和8年12月24日"},  // a date without a year is in this year
        {"令和7年1月5日", "令和7年1月5日"},
        {"261201", "令和8年12月1日"},    // six digits: yymmdd
        {"20261201", "令和8年12月1日"},  // eight digits: yyyymmdd
        {"890107", "昭和64年1月7日"},
        {"２０２６/１２/１", "令和8年12月1日"},  // typed with the input method on
        {"令和８年１２月１日", "令和8年12月1日"},
        {"Ｒ８．１２．１", "令和8年12月1日"},
        {"１８７３／１／１", "明治6年1月1日"},  // the first day of the calendar
    };
    store(QStringLiteral("000"), QStringLiteral("261214"));
    namedNewEstimate();
    dlgDay::showAs(DayMode::NewRoad);
    auto& d = vb::form<dlgDay>();
    d.Ck1->setValue(1);
    // The same dialog serves every row; each lost focus overwrites both the label and the stored
    // era text.
    for (const auto& [typed, era] : cases) {
        d.txtHiduke->setText(QString::fromUtf8(typed));
        d.txtHiduke_LostFocus();
        EXPECT_EQ(d.lblKyou->Caption(), QString::fromUtf8(era)) << typed;
        EXPECT_EQ(d.m_EraDate, QString::fromUtf8(era)) << typed;
    }
    // No typed form in the table raises a message.
    EXPECT_TRUE(msg.boxes().empty());
}

TEST_F(DlgDayTest, DateBoxRefusesBareNumbersEarlyDaysAndTextThatIsNoDate)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    dlgDay::showAs(DayMode::NewRoad);
    auto& d = vb::form<dlgDay>();
    d.Ck1->setValue(1);
    // An accepted date is set first, so the refusals below can be checked against a known last
    // value.
    d.txtHiduke->setText(QStringLiteral("2026/12/01"));
    d.txtHiduke_LostFocus();
    // Bare numbers other than six or eight digits, days before 明治6年 and text that is no date.
    const char* refused[] = {"5", "2612", "1234567", "123456789", "20261301", "abc", "126/1/1", "18721231"};
    for (const char* bad : refused) {
        // Each refusal shows one OK box, so one reply is queued per case.
        msg.answer(vb::vbOK);
        d.txtHiduke->setText(QString::fromLatin1(bad));
        d.txtHiduke_LostFocus();
        EXPECT_EQ(msg.last().text, QStringLiteral("1999/01/01 のように\r\n入力してください。")) << bad;
        EXPECT_EQ(msg.last().style, 0);
        EXPECT_EQ(msg.last().title, QStringLiteral("Mivorex"));
        // A refused text clears the box, leaving nothing to parse on the next lost focus.
        EXPECT_EQ(d.txtHiduke->Text(), QString()) << bad;
        // The last accepted date and number stay.
        EXPECT_EQ(d.m_EraDate, QStringLiteral("令和8年12月1日"));
        EXPECT_EQ(d.m_No, QStringLiteral("261201504"));
    }
    // An empty box leaves everything as it was, without a message.
    d.txtHiduke_LostFocus();
    EXPECT_EQ(d.m_No, QStringLiteral("261201504"));
    // Nothing happens while the edit box is not in use.
    d.Ck1->setValue(0);
    d.txtHiduke->setText(QStringLiteral("abc"));
    d.txtHiduke_LostFocus();
    // Only the refusals in the loop raised boxes; the empty box and the unticked box added none.
    EXPECT_EQ(msg.boxes().size(), std::size(refused));
}

TEST_F(DlgDayTest, CheckingAndUncheckingWithoutTypingShowsTodayAgain)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    dlgDay::showAs(DayMode::NewRoad);
    auto& d = vb::form<dlgDay>();
    // The number label before ticking is kept and compared after unticking.
    const QString number = d.lblDNo->Caption();
    d.Ck1->setValue(1);
    // Unticking restores today's label and hides the edit box, because no typed date was ever
    // read.
    d.Ck1->setValue(0);
    EXPECT_EQ(d.lblKyou->Caption(), QStringLiteral("令和8年12月14日"));
    EXPECT_EQ(d.lblDNo->Caption(), number);
    EXPECT_FALSE(d.txtHiduke->isVisibleTo(&d));
}

TEST_F(DlgDayTest, NewRoadCancelAndCloseBoxAbandonTheNewEstimate)
{
    // Cancel and the close box are both checked, and they take the same path.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        vb::FormRegistry::instance().resetForTesting();
        store(QStringLiteral("002"), QStringLiteral("261214"));
        namedNewEstimate();
        gDayForKokyaku = true;  // a register flag left over does not change the road
        dlgDay::showAs(DayMode::NewRoad);
        // In NewRoad mode the OK button is shown rather than the register's button.
        EXPECT_TRUE(vb::form<dlgDay>().OKButton->isVisibleTo(&vb::form<dlgDay>()));
        if (closeBox) vb::form<dlgDay>().close();
        else vb::form<dlgDay>().CancelButton->click();
        // Abandoning the new road drops the document state and file name and returns to the start
        // dialog, with nothing stored.
        EXPECT_EQ(gDocState, DocStateNone);
        EXPECT_EQ(gFileName, QString());
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
        EXPECT_TRUE(vb::form<frmMitumori>().isVisible());
        EXPECT_FALSE(vb::isLoaded<dlgRato>());
        EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("002"));
    }
}

TEST_F(DlgDayTest, RedatingCancelOrCloseBoxReturnsToTheDocument)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        vb::FormRegistry::instance().resetForTesting();
        store(QStringLiteral("002"), QStringLiteral("261214"));
        namedNewEstimate();
        // An existing slip number, shown on the main form, must survive a cancelled re-date.
        gDenpyoNo = QStringLiteral("261210002");
        vb::form<frmMitumori>().lblBango->setCaption(gDenpyoNo);
        // This flag marks a re-date request, and the dialog clears it however it closes.
        gDayChange = true;
        // The hook answers the dialog while showAs is still running, so the checks after the call
        // see it already closed.
        vb::whenShown<dlgDay>([closeBox](dlgDay& d) {
            EXPECT_EQ(d.mode(), DayMode::Redate);
            EXPECT_TRUE(d.OKButton->isVisibleTo(&d));
            EXPECT_FALSE(d.cmdOk2->isVisibleTo(&d));
            if (closeBox) d.close();
            else d.CancelButton->click();
        });
        dlgDay::showAs(DayMode::Redate, &vb::form<frmMitumori>());
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        // Unlike the new road, cancelling a re-date keeps the document, its name and its slip
        // number.
        EXPECT_FALSE(gDayChange);
        EXPECT_EQ(gDocState, DocStateNamed);
        EXPECT_EQ(gFileName, QStringLiteral("山田261214.xlsx"));
        EXPECT_EQ(gDenpyoNo, QStringLiteral("261210002"));
        EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("261210002"));
        EXPECT_FALSE(vb::isLoaded<dlgHajime>());
        EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("002"));
    }
}

TEST_F(DlgDayTest, RedatingOkWritesTheSlipAndStaysOnTheMainForm)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    gDayChange = true;
    vb::whenShown<dlgDay>([](dlgDay& d) { d.OKButton->click(); });
    dlgDay::showAs(DayMode::Redate, &vb::form<frmMitumori>());
    EXPECT_FALSE(gDayChange);
    // OK takes the next serial for today, so stored 002 gives 003, and no rate dialog follows.
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214003"));
    EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("261214003"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("003"));
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    EXPECT_EQ(gDocState, DocStateNamed);
}

TEST_F(DlgDayTest, RedatingShownWithoutAModeFollowsTheCallersFlag)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    gDayChange = true;
    vb::whenShown<dlgDay>([](dlgDay& d) { d.CancelButton->click(); });
    // No mode is passed here; the set flag makes the dialog re-date, and cancel clears the flag.
    vb::form<dlgDay>().Show(vb::vbModal, &vb::form<frmMitumori>());
    EXPECT_FALSE(gDayChange);
    EXPECT_EQ(gDocState, DocStateNamed);
    EXPECT_FALSE(vb::isLoaded<dlgHajime>());
}

TEST_F(DlgDayTest, EntryDateWritesOnlyTheRegistersBox)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    gDocState = DocStateNamed;
    gDenpyoNo = QStringLiteral("261210002");
    // This text box is passed to showAs as the target for the entry date.
    vb::TextBox nyuDay;
    nyuDay.setText(QStringLiteral("令和1年1月1日"));
    int changes = 0;
    // Counting Change signals shows that the box is written twice.
    QObject::connect(&nyuDay, &vb::TextBox::Change, [&] { ++changes; });
    gDayForKokyaku = true;
    vb::whenShown<dlgDay>([](dlgDay& d) {
        // EntryDate mode shows cmdOk2 in place of OK.
        EXPECT_FALSE(d.OKButton->isVisibleTo(&d));
        EXPECT_TRUE(d.cmdOk2->isVisibleTo(&d));
        d.Ck1->setValue(1);
        d.txtHiduke->setText(QStringLiteral("2026/11/03"));
        d.txtHiduke_LostFocus();
        d.cmdOk2->click();
    });
    dlgDay::showAs(DayMode::EntryDate, nullptr, &nyuDay);
    // Only the box changes: the slip number, the slip date and the stored serial are untouched,
    // and the register flag is cleared.
    EXPECT_EQ(nyuDay.Text(), QStringLiteral("令和8年11月3日"));
    EXPECT_EQ(changes, 2);  // emptied first, then the date
    EXPECT_FALSE(gDayForKokyaku);
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261210002"));
    EXPECT_EQ(gDenpyoDate, QString());
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("002"));
}

TEST_F(DlgDayTest, EntryDateCancelNeverDropsTheDocument)
{
    // Even while a new estimate still waits for its file name.
    for (int16_t state : {DocStateNew, DocStateNamed, DocStateNone}) {
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(std::to_string(state) + (closeBox ? " close box" : " cancel"));
            vb::FormRegistry::instance().resetForTesting();
            // DocStateNew is a document still waiting for its file name, and cancel must leave
            // even that state as it was.
            gDocState = state;
            gFileName = QStringLiteral("a.xlsx");
            gDayForKokyaku = true;
            vb::TextBox nyuDay;
            nyuDay.setText(QStringLiteral("x"));
            vb::whenShown<dlgDay>([closeBox](dlgDay& d) {
                if (closeBox) d.close();
                else d.CancelButton->click();
            });
            dlgDay::showAs(DayMode::EntryDate, nullptr, &nyuDay);
            EXPECT_FALSE(vb::isLoaded<dlgDay>());
            EXPECT_FALSE(gDayForKokyaku);
            EXPECT_EQ(gDocState, state);
            EXPECT_EQ(gFileName, QStringLiteral("a.xlsx"));
            // The box keeps its text when the dialog is cancelled.
            EXPECT_EQ(nyuDay.Text(), QStringLiteral("x"));
            EXPECT_FALSE(vb::isLoaded<dlgHajime>());
        }
    }
}

TEST_F(DlgDayTest, ADateRequestWhileTheDialogAnswersAnotherIsRefused)
{
    // The open dialog keeps its own road; the second request writes nothing anywhere.
    for (DayMode request : {DayMode::EntryDate, DayMode::Redate}) {
        SCOPED_TRACE(static_cast<int>(request));
        vb::FormRegistry::instance().resetForTesting();
        msg.clear();
        store(QStringLiteral("002"), QStringLiteral("261214"));
        namedNewEstimate();
        // The new-road dialog is left open, so the second request arrives while it is in use.
        dlgDay::showAs(DayMode::NewRoad);
        vb::TextBox nyuDay;
        nyuDay.setText(QStringLiteral("x"));
        // Only the flag that matches the request is set, which shows which flag the refusal
        // clears.
        gDayForKokyaku = request == DayMode::EntryDate;
        gDayChange = request == DayMode::Redate;
        msg.answer(vb::vbOK);
        dlgDay::showAs(request, &vb::form<frmMitumori>(), &nyuDay);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, QStringLiteral("新しい見積の伝票日付を設定しています。\r\n"
                                                  "開いている「日付設定」を終えてから、もう一度やり直してください。"));
        // An OK box with an exclamation icon names the open dialog and asks the user to finish it
        // first.
        EXPECT_EQ(msg.last().style, vb::vbOKOnly | vb::vbExclamation);
        EXPECT_EQ(msg.last().title, QStringLiteral("日付設定"));
        auto& d = vb::form<dlgDay>();
        EXPECT_EQ(d.mode(), DayMode::NewRoad);
        EXPECT_TRUE(d.isVisible());
        // The refused re-date does not linger, because its flag is cleared.
        EXPECT_FALSE(gDayChange);
        EXPECT_EQ(gDayForKokyaku, request == DayMode::EntryDate);  // the register may ask again
        // The open dialog still answers the new estimate only.
        d.OKButton->click();
        EXPECT_EQ(nyuDay.Text(), QStringLiteral("x"));
        // OK still serves the new road: today's serial 003, the rate dialog next, and the register
        // box untouched.
        EXPECT_EQ(gDenpyoNo, QStringLiteral("261214003"));
        EXPECT_TRUE(vb::isLoaded<dlgRato>());
    }
}

TEST_F(DlgDayTest, AStaleRegisterFlagDoesNotTurnRedatingIntoEntryDate)
{
    store(QStringLiteral("002"), QStringLiteral("261214"));
    namedNewEstimate();
    gDayForKokyaku = true;  // left set by the register, kept in workbooks
    gDayChange = true;
    vb::whenShown<dlgDay>([](dlgDay& d) {
        EXPECT_TRUE(d.OKButton->isVisibleTo(&d));
        d.OKButton->click();
    });
    dlgDay::showAs(DayMode::Redate, &vb::form<frmMitumori>());
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214003"));
    EXPECT_TRUE(gDayForKokyaku);  // the register's own flag is the register's business
}

// Enter answers the dialog from the check box and from the date box, the typed date read first
// as leaving the box reads it; a date the box refuses answers nothing.
TEST_F(DlgDayTest, EnterPressesOkFromTheCheckBoxAndTheDateBox)
{
    // Each case gives the keys to press, the slip number expected on the document, and the date
    // expected in the slip or in the register box.
    const struct {
        const char* name;
        DayMode mode;
        std::function<void(dlgDay&)> keys;
        const char* slipNo;  // given to the document; "" when none is
        const char* date;    // the slip date, or the register's entry date
    } cases[] = {
        {"check box", DayMode::NewRoad,
         [](dlgDay& d) { ui::key(d.Ck1, Qt::Key_Return); }, "261214003", "令和8年12月14日"},
        {"date box", DayMode::NewRoad,
         [](dlgDay& d) {
             ui::click(d.Ck1);
             ui::type(d.txtHiduke, QStringLiteral("2026/12/1"));
             // Enter reads the typed date as leaving the box would, so the number becomes 504
             // after the typed day.
             ui::enter(d.txtHiduke);
         },
         "261201504", "令和8年12月1日"},
        {"entry date, date box", DayMode::EntryDate,
         [](dlgDay& d) {
             ui::click(d.Ck1);
             ui::type(d.txtHiduke, QStringLiteral("2026/11/3"));
             // The keypad Enter key works as well as Return.
             ui::key(d.txtHiduke, Qt::Key_Enter);
         },
         "", "令和8年11月3日"},
        {"a date refused", DayMode::NewRoad,
         [this](dlgDay& d) {
             ui::click(d.Ck1);
             // Eleven digits is not an accepted form, so Enter shows the refusal and the dialog
             // stays open.
             ui::type(d.txtHiduke, QStringLiteral("20261201123"));
             msg.answer(vb::vbOK);
             ui::enter(d.txtHiduke);
             EXPECT_EQ(msg.last().text, QStringLiteral("1999/01/01 のように\r\n入力してください。"));
             EXPECT_TRUE(d.isVisible());
             // Cancel ends this case, so no number is given and the stored serial stays 002.
             d.CancelButton->click();
         },
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        store(QStringLiteral("002"), QStringLiteral("261214"));
        namedNewEstimate();
        vb::TextBox nyuDay;
        // The entry-date road is answered from a hook while showAs runs; the other roads are
        // driven after showAs returns.
        if (c.mode == DayMode::EntryDate) {
            gDayForKokyaku = true;
            auto hook = ui::whenShown<dlgDay>([&](dlgDay& d) { c.keys(d); });
            dlgDay::showAs(DayMode::EntryDate, nullptr, &nyuDay);
            EXPECT_EQ(nyuDay.Text(), QString::fromUtf8(c.date));
        } else {
            dlgDay::showAs(c.mode);
            c.keys(vb::form<dlgDay>());
            EXPECT_EQ(gDenpyoDate, QString::fromUtf8(c.date));
            EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QString::fromLatin1(c.slipNo));
        }
        EXPECT_FALSE(vb::isLoaded<dlgDay>());
        EXPECT_EQ(gDenpyoNo, QString::fromLatin1(c.slipNo));
        // A given number consumed serial 003 in each case; the entry-date and refused cases leave
        // 002.
        EXPECT_EQ(stored("DenpyoNo", "DNo"), QString::fromLatin1(*c.slipNo ? "003" : "002"));
    }
}

// With the settings store on a full disk OK gives no number: the store's message, the dialog
// stays, and its ｷｬﾝｾﾙ ends the road as ever. Two documents never share a number.
TEST_F(DlgDayTest, NoNumberIsGivenThatTheStoreCouldNotKeep)
{
    const SmallDisk disk = runOnSmallDisk(1024);
    // Unavailable skips the test and Done returns at once; only the remaining state goes on to run
    // the steps.
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    // The settings store is moved onto the small disk, so filling that disk makes the next save
    // fail.
    settings::setStoreFolderForTesting(disk.folder + QStringLiteral("/.settings"));
    store(QStringLiteral("001"), QStringLiteral("261214"));
    // The store file's bytes before OK, compared at the end to show that the failed save wrote
    // nothing.
    const QByteArray before = [] {
        QFile f(settings::storeFile(kAppName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    namedNewEstimate();
    gDenpyoNo = QStringLiteral("261201001");
    vb::form<frmMitumori>().lblBango->setCaption(gDenpyoNo);
    dlgDay::showAs(DayMode::NewRoad);
    auto& d = vb::form<dlgDay>();
    // Stored serial 001 for today offers 002.
    EXPECT_EQ(d.m_No, QStringLiteral("261214002"));
    // The disk is filled only after the dialog shows, so reading the store succeeded and only the
    // write on OK fails.
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    ui::click(d.OKButton);
    ASSERT_EQ(msg.boxes().size(), 1u);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("設定を保存できませんでした。"))) << msg.last().text.toStdString();
    EXPECT_TRUE(msg.last().text.contains(QStringLiteral("ディスクがいっぱいです。"))) << msg.last().text.toStdString();
    // The dialog stays open, the document keeps its old number, and the rate dialog is not
    // reached.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261201001"));
    EXPECT_EQ(vb::form<frmMitumori>().lblBango->Caption(), QStringLiteral("261201001"));
    EXPECT_FALSE(vb::isLoaded<dlgRato>());
    QFile f(settings::storeFile(kAppName));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // Cancel after the failure still abandons the new road and returns to the start dialog.
    ui::click(d.CancelButton);
    EXPECT_FALSE(vb::isLoaded<dlgDay>());
    EXPECT_EQ(gDocState, DocStateNone);
    EXPECT_TRUE(vb::form<dlgHajime>().isVisible());
}

// Re-dating on a full disk: the store's message names the dialog's own step, and followed (space
// made, the button it names clicked in the dialog that stayed) the number is given and kept.
TEST_F(DlgDayTest, TheStoresStepFollowedGivesTheNumberOnceSpaceIsMade)
{
    const SmallDisk disk = runOnSmallDisk(1024);
    if (disk.state == SmallDisk::Unavailable) GTEST_SKIP() << disk.why.toStdString();
    if (disk.state == SmallDisk::Done) return;
    settings::setStoreFolderForTesting(disk.folder + QStringLiteral("/.settings"));
    store(QStringLiteral("001"), QStringLiteral("261214"));
    namedNewEstimate();
    auto& main = vb::form<frmMitumori>();
    gDenpyoNo = QStringLiteral("261201001");
    main.lblBango->setCaption(gDenpyoNo);
    // The disk is full before the dialog opens, so the first OK inside the hook fails.
    ASSERT_TRUE(fillDisk(disk.folder));
    msg.answer(vb::vbOK);
    bool stayed = false;
    auto hook = ui::whenShown<dlgDay>([&](dlgDay& d) {
        ui::click(d.OKButton);
        stayed = d.isVisible();
        // Removing the filler file frees space before the step named in the message is followed.
        ASSERT_TRUE(QFile::remove(disk.folder + QStringLiteral("/filler")));
        // The message text is passed so that the helper can click the button it names in the
        // dialog that stayed.
        steps::clickAgain(d, msg.boxes().empty() ? QString() : msg.last().text, d.CancelButton);
    });
    // Clicking Command1 shows the dialog, and the hook runs inside that click.
    ui::click(main.Command1);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(msg.boxes().size(), 1u);
    // The message names the store file and tells the user to make space and click OK again.
    EXPECT_EQ(msg.last().text, QStringLiteral("設定を保存できませんでした。\r\n") + settings::storeFile(kAppName) +
                                   QStringLiteral("\r\nディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度OKをクリックしてください。"));
    EXPECT_FALSE(vb::isLoaded<dlgDay>());
    // The second OK gave 002 and stored it, so the number was given once.
    EXPECT_EQ(gDenpyoNo, QStringLiteral("261214002"));
    EXPECT_EQ(main.lblBango->Caption(), QStringLiteral("261214002"));
    EXPECT_EQ(stored("DenpyoNo", "DNo"), QStringLiteral("002"));
}

}  // namespace
