// The amounts the painting totals are made from are stored beside the detail they are made of:
// the additions (P!B10) beside the four amounts 塗装作成 shows (row 16), the bumper (P!C1) beside
// its sides' (row 2), the additional indexes (P!C3) beside their rows (rows 4 to 9), and
// 塗装作成's copy of them (P!K16). Each amount is counted only while its check box is ticked.
// The program keeps them so on every road; an estimate changed by hand so that they disagree is
// asked about with how the parts give the total, and はい takes the parts, so that 塗装作成 and
// its dialogs show what they count and their OK changes nothing.
#include "e2e_support.h"
#include "core/frmMitumori.h"
#include "painting/paintpricing.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/format.h"
#include "ui.h"
#include "worklines/frmSakusei.h"
#include "../workbook/workbook_support.h"

#include <functional>

namespace {

using painting::captionAmount;

// The painting figures as the document holds them.
struct Held {
    int32_t kasan, bumpa, fuka, zairyo, subTotal;
    QString fukaShown;  // 塗装作成's copy of the additional indexes' amount
    static Held now() { return {gKasanSum, gBumpaSum, gFukaSum, gPaintZairyoSum, gPaintSubTotal, gPaintSettings[10]}; }
    bool operator==(const Held&) const = default;
};
void PrintTo(const Held& h, std::ostream* os)
{
    *os << "加算 " << h.kasan << " バンパ " << h.bumpa << " 付加 " << h.fuka << " (" << h.fukaShown.toStdString() << ") 材料 " << h.zairyo
        << " 小計 " << h.subTotal;
}

class DetailRoad : public RoadFixture {
protected:
    // At 7,350 yen, rounded at the ones: a metallic paint of two panels, 2ｺｰﾄ and 低隠蔽, a line,
    // both bumpers and two additional indexes (wax and booth).
    static frmMitumori& paintedEstimate(const QString& name)
    {
        auto& main = newEstimate(name, QStringLiteral("7350"), 1, 1);
        paint(main);
        return main;
    }
    static void paint(frmMitumori& main)
    {
        auto& f = openPainting(main);
        choose(f.cboToryo, QStringLiteral("2K"));
        choose(f.cboMai, QStringLiteral("2"));
        ui::click(f.chk2s);
        ui::click(f.chkT);
        addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
        bumper(f, [](frmBumpa& b) {
            frontReplaced(b);
            ui::click(b.chkRr);
            choose(b.cboRrSagyo, QStringLiteral("修理"));
            choose(b.cboRrNai, QStringLiteral("一色"));
        });
        additions(f, [](frmFuka& d) {
            ui::type(d.txtWaxMai, QStringLiteral("2"));
            ui::click(d.chkBooth);
        });
        closePainting(f);
    }

    // 塗装作成 and its two dialogs opened through the main form show what they count: the
    // addition total is the four amounts shown, the bumper the two sides', the additional
    // indexes their rows'; an amount shows beside its check box ticked. Their OK changes nothing.
    void editorsAgree(frmMitumori& main)
    {
        const Held opened = Held::now();
        const QString seikyu = main.lblSeikyu->Caption();
        auto& f = openPainting(main);
        const auto shown = [](const vb::Label* l) { return captionAmount(l->Caption()).value_or(0); };
        EXPECT_EQ(shown(f.lblKKSisuSum), shown(f.lblKiso) + shown(f.lbl2SolidSum) + shown(f.lblTinpeiSum) + shown(f.lblFukaSum));
        EXPECT_EQ(shown(f.lblKKSisuSum), opened.kasan);
        EXPECT_EQ(shown(f.lblBumpaSum), opened.bumpa);
        EXPECT_EQ(shown(f.lblSSum), opened.subTotal);
        if (shown(f.lbl2SolidSum) != 0) {
            EXPECT_EQ(f.chk2s->Value(), 1);
        }
        if (shown(f.lblTinpeiSum) != 0) {
            EXPECT_EQ(f.chkT->Value(), 1);
        }
        const int32_t fuka = shown(f.lblFukaSum);
        bumper(f, [&](frmBumpa& b) {
            EXPECT_EQ(shown(b.lblFrSum) + shown(b.lblRrSum), opened.bumpa);
            if (shown(b.lblFrSum) != 0) {
                EXPECT_EQ(b.chkFr->Value(), 1);
            }
            if (shown(b.lblRrSum) != 0) {
                EXPECT_EQ(b.chkRr->Value(), 1);
            }
        });
        additions(f, [&](frmFuka& d) {
            int32_t rows = 0;
            for (const vb::Label* l : {d.lblTonesum, d.lblSasyuSum, d.lblSutoraipSum, d.lblSeelSum, d.lblWaxSum, d.lblBSum}) rows += shown(l);
            EXPECT_EQ(rows, fuka);
            EXPECT_EQ(rows, opened.fuka);
            if (shown(d.lblBSum) != 0) {
                EXPECT_EQ(d.chkBooth->Value(), 1);
            }
        });
        closePainting(f);
        EXPECT_EQ(Held::now(), opened);
        EXPECT_EQ(main.lblSeikyu->Caption(), seikyu);
    }
};

// Each total, part and check box changed by hand as a clerk would in a spreadsheet program:
// いいえ leaves the file unopened and unchanged; はい opens it with the parts' figures and every
// check box ticked beside its amount, 塗装作成, バンパー and 付加指数入力 show what they count and
// their OK moves nothing, and the estimate saved so opens again without a word.
TEST_F(DetailRoad, AnAmountThatIsNotWhatItsDetailGivesIsAskedAboutAndTheEditorsAgreeAfterwards)
{
    const QString file = QStringLiteral("明細様261214.xlsx");
    ui::click(paintedEstimate(QStringLiteral("明細様")).cmdSave);
    const Held original = Held::now();
    ASSERT_EQ(original, (Held{22070, 22790, 5890, 23820, 81910, QStringLiteral("5,890")}));
    const QByteArray saved = bytesOf(file);

    const QString b10 = QStringLiteral("・塗装の加算額（シート「P」のセル B10）\r\n　基礎加算 10,290 + 2ｺｰﾄ %1 + 低隠蔽 3,680 + 付加 %2 = %3、ファイルでは %4");
    const QString material = QStringLiteral("・塗装の材料費（シート「P」のセル D12）\r\n　係数 0.41 ×（工賃計 13,230 + 加算額 %1 + バンパ %2）= %3、端数処理して %4、ファイルでは 23,820");
    const QString subTotal = QStringLiteral("・塗装の小計（シート「P」のセル E12）\r\n　工賃計 13,230 + 加算額 %1 + バンパ %2 + 材料費 %3（端数処理前）= %4、端数処理して %5、ファイルでは 81,910");
    const QString fukaRows = QStringLiteral("・付加指数の金額（シート「P」のセル C3）\r\n　2ﾄｰﾝ色 0 + ドアサッシュ 0 + ボデーストライプ 0 + ボデーシーリング 0 + 防錆ワックス %1 + ブース加算 3,680 = %2、ファイルでは %3");
    const QString unticked = QStringLiteral("\r\n　1（チェックあり）ではありませんが、");
    struct Case {
        const char* name;
        std::function<void(sheet::Worksheet& p)> change;
        QStringList figures;  // named as not what the detail gives
        QStringList marks;    // flags and check boxes named as not set
        Held opened;          // the figures はい opens with
    };
    const Case cases[] = {
        {"the additions typed", [](sheet::Worksheet& p) { p.putNumber(10, 2, 25000); },
         {b10.arg(QStringLiteral("2,210"), QStringLiteral("5,890"), QStringLiteral("22,070"), QStringLiteral("25,000"))}, {}, original},
        {"the bumper typed", [](sheet::Worksheet& p) { p.putNumber(1, 3, 30000); },
         {QStringLiteral("・バンパの金額（シート「P」のセル C1）\r\n　Frバンパー 12,500 + Rrバンパー 10,290 = 22,790、ファイルでは 30,000")}, {}, original},
        {"the additional indexes' amount typed", [](sheet::Worksheet& p) { p.putNumber(3, 3, 9000); },
         {fukaRows.arg(QStringLiteral("2,210"), QStringLiteral("5,890"), QStringLiteral("9,000"))}, {}, original},
        {"塗装作成's additional indexes typed", [](sheet::Worksheet& p) { p.putNumber(16, 11, 9000); },
         {QStringLiteral("・塗装作成の付加指数の金額（シート「P」のセル K16）\r\n　付加指数の金額 5,890、ファイルでは 9,000")}, {}, original},
        // a part changed: the totals made from it follow, by the estimate's rule
        {"the 2ｺｰﾄ amount typed", [](sheet::Worksheet& p) { p.putNumber(16, 10, 3000); },
         {b10.arg(QStringLiteral("3,000"), QStringLiteral("5,890"), QStringLiteral("22,860"), QStringLiteral("22,070")),
          material.arg(QStringLiteral("22,860"), QStringLiteral("22,790"), QStringLiteral("24,141"), QStringLiteral("24,140")),
          subTotal.arg(QStringLiteral("22,860"), QStringLiteral("22,790"), QStringLiteral("24,141"), QStringLiteral("83,021"), QStringLiteral("83,020"))},
         {}, {22860, 22790, 5890, 24140, 83020, QStringLiteral("5,890")}},
        {"the wax amount typed", [](sheet::Worksheet& p) { p.putNumber(8, 4, 3000); },
         {fukaRows.arg(QStringLiteral("3,000"), QStringLiteral("6,680"), QStringLiteral("5,890")),
          QStringLiteral("・塗装作成の付加指数の金額（シート「P」のセル K16）\r\n　付加指数の金額 6,680、ファイルでは 5,890"),
          b10.arg(QStringLiteral("2,210"), QStringLiteral("6,680"), QStringLiteral("22,860"), QStringLiteral("22,070")),
          material.arg(QStringLiteral("22,860"), QStringLiteral("22,790"), QStringLiteral("24,141"), QStringLiteral("24,140")),
          subTotal.arg(QStringLiteral("22,860"), QStringLiteral("22,790"), QStringLiteral("24,141"), QStringLiteral("83,021"), QStringLiteral("83,020"))},
         {}, {22860, 22790, 6680, 24140, 83020, QStringLiteral("6,680")}},
        {"the rear bumper's amount typed", [](sheet::Worksheet& p) { p.putNumber(2, 25, 12000); },
         {QStringLiteral("・バンパの金額（シート「P」のセル C1）\r\n　Frバンパー 12,500 + Rrバンパー 12,000 = 24,500、ファイルでは 22,790"),
          material.arg(QStringLiteral("22,070"), QStringLiteral("24,500"), QStringLiteral("24,518"), QStringLiteral("24,520")),
          subTotal.arg(QStringLiteral("22,070"), QStringLiteral("24,500"), QStringLiteral("24,518"), QStringLiteral("84,318"), QStringLiteral("84,320"))},
         {}, {22070, 24500, 5890, 24520, 84320, QStringLiteral("5,890")}},
        // nothing behind the bumper: its dialog's next OK would give 0
        {"the bumper's sides emptied",
         [](sheet::Worksheet& p) {
             for (int col : {6, 12, 19, 25}) p.clear(2, col);
         },
         {QStringLiteral("・バンパの金額（シート「P」のセル C1）\r\n　Frバンパー 0 + Rrバンパー 0 = 0、ファイルでは 22,790"),
          material.arg(QStringLiteral("22,070"), QStringLiteral("0"), QStringLiteral("14,473"), QStringLiteral("14,470")),
          subTotal.arg(QStringLiteral("22,070"), QStringLiteral("0"), QStringLiteral("14,473"), QStringLiteral("49,773"), QStringLiteral("49,770"))},
         {}, {22070, 0, 5890, 14470, 49770, QStringLiteral("5,890")}},
        // an amount beside its check box unticked: ticked, the amount kept
        {"2ｺｰﾄ unticked", [](sheet::Worksheet& p) { p.putText(16, 2, QStringLiteral("0")); }, {},
         {QStringLiteral("・塗装作成の2ｺｰﾄｿﾘｯﾄﾞ塗装（シート「P」のセル B16）") + unticked + QStringLiteral("塗装作成の2ｺｰﾄｿﾘｯﾄﾞ加算指数の金額 2,210 があります")},
         original},
        {"低隠蔽 unticked", [](sheet::Worksheet& p) { p.clear(16, 1); }, {},
         {QStringLiteral("・塗装作成の低隠蔽性塗料（シート「P」のセル A16）") + unticked + QStringLiteral("塗装作成の低隠蔽性塗料加算指数の金額 3,680 があります")},
         original},
        {"the booth unticked", [](sheet::Worksheet& p) { p.putNumber(9, 2, 0); }, {},
         {QStringLiteral("・塗装付加指数のブース加算（シート「P」のセル B9）") + unticked + QStringLiteral("塗装付加指数のブース加算の金額 3,680 があります")},
         original},
        {"the front bumper off", [](sheet::Worksheet& p) { p.putText(2, 6, QStringLiteral("0")); }, {},
         {QStringLiteral("・バンパー塗装のFrバンパー（シート「P」のセル F2）") + unticked + QStringLiteral("バンパー塗装のFrバンパーの金額 12,500 があります")},
         original},
        {"the rear bumper off", [](sheet::Worksheet& p) { p.putText(2, 19, QStringLiteral("0")); }, {},
         {QStringLiteral("・バンパー塗装のRrバンパー（シート「P」のセル S2）") + unticked + QStringLiteral("バンパー塗装のRrバンパーの金額 10,290 があります")},
         original},
        // several at once, with an entered flag: one question
        {"the additions typed, 2ｺｰﾄ unticked, the additional indexes' flag and the booth FALSE",
         [](sheet::Worksheet& p) {
             p.putNumber(10, 2, 25000);
             p.putText(16, 2, QStringLiteral("0"));
             p.putBoolean(3, 2, false);
             p.putText(9, 2, QStringLiteral("0"));
         },
         {b10.arg(QStringLiteral("2,210"), QStringLiteral("5,890"), QStringLiteral("22,070"), QStringLiteral("25,000"))},
         {QStringLiteral("・付加指数の入力の印（シート「P」のセル B3）\r\n　TRUE ではありませんが、付加指数の金額 5,890 があります"),
          QStringLiteral("・塗装作成の2ｺｰﾄｿﾘｯﾄﾞ塗装（シート「P」のセル B16）") + unticked + QStringLiteral("塗装作成の2ｺｰﾄｿﾘｯﾄﾞ加算指数の金額 2,210 があります"),
          QStringLiteral("・塗装付加指数のブース加算（シート「P」のセル B9）") + unticked + QStringLiteral("塗装付加指数のブース加算の金額 3,680 があります")},
         original},
    };
    const auto run = [&](const Case& c) {
        // the clerk's change, made in a spreadsheet program and saved
        ASSERT_TRUE(wbtest::writeBytes(estimatePath(file), saved));
        changedByHand(file, [&](sheet::Workbook& wb) { c.change(*wb.sheet(QStringLiteral("P"))); });
        const bool flags = std::any_of(c.marks.begin(), c.marks.end(), [](const QString& m) { return m.contains(QStringLiteral("TRUE")); });
        const QString marks = flags ? QStringLiteral("入力の印やチェック") : QStringLiteral("チェック");
        const QString setting = flags ? QStringLiteral("入力の印を TRUE に、チェックを 1 にして") : QStringLiteral("チェックを 1 にして");
        QString asked = QStringLiteral("見積書「") + file + u'」';
        if (!c.figures.isEmpty()) asked += QStringLiteral("の金額が、明細から計算した金額と合いません。\r\n") + c.figures.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        if (!c.marks.isEmpty())
            asked += (c.figures.isEmpty() ? QStringLiteral("の") + marks + QStringLiteral("が、") : marks + QStringLiteral("も、")) +
                     QStringLiteral("入っている明細や金額と合いません。\r\n") + c.marks.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const QString doing = c.marks.isEmpty()     ? QStringLiteral("明細から計算し直して")
                              : c.figures.isEmpty() ? setting
                                                    : QStringLiteral("明細から計算し直し、") + setting;
        asked += doing + QStringLiteral("開きますか？\r\nはい：") + doing + QStringLiteral("開く") +
                 (c.figures.isEmpty() ? QStringLiteral("（明細や金額はそのまま）") : QString()) +
                 QStringLiteral("\r\nいいえ：開かない（ファイルは変わりません）");

        // いいえ leaves the file as the clerk left it; はい opens it with the detail's figures, and
        // the editors agree with them
        ASSERT_NO_FATAL_FAILURE(askedWhenOpened(file, asked));
        auto& main = vb::form<frmMitumori>();
        EXPECT_EQ(Held::now(), c.opened);
        EXPECT_EQ(main.lblPKei->Caption(), vb::amountText(c.opened.subTotal));
        editorsAgree(main);
        const QString seikyu = main.lblSeikyu->Caption();
        ui::click(main.cmdSave);

        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        EXPECT_EQ(Held::now(), c.opened);
        EXPECT_EQ(vb::form<frmMitumori>().lblSeikyu->Caption(), seikyu);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
    }
}

// Every road by which the program saves the painting's detail: entered, priced again after the
// rate or the rule changed in either rate box, taken out again, changed in a dialog and
// cancelled, painting cancelled, an index typed below zero, the estimate painted again on the
// edit road. The saved estimate opens again without a word and with its figures, and 塗装作成
// and its dialogs show what they count.
TEST_F(DetailRoad, EveryEstimateTheProgramSavesOpensWithoutAQuestion)
{
    const auto retyped = [](vb::TextBox* box, const QString& text) {
        ui::key(box, Qt::Key_A, Qt::ControlModifier);
        ui::type(box, text);
        ui::tab(box);
    };
    struct Road {
        const char* name;
        std::function<void(frmMitumori& main)> take;
    };
    const Road roads[] = {
        {"everything entered", [](frmMitumori& main) { paint(main); }},
        {"the rate changed in 作業作成 after painting, then 低隠蔽 unticked and ticked",
         [](frmMitumori& main) {
             paint(main);
             rateInWorkEditor(main, QStringLiteral("8000"));
             auto& f = openPainting(main);
             ui::click(f.chkT);
             ui::click(f.chkT);
             closePainting(f);
         }},
        {"the rate and the rule changed, then each addition, a bumper side and an index priced again",
         [&](frmMitumori& main) {
             paint(main);
             rateInWorkEditor(main, QStringLiteral("8000"), 2, 3);
             auto& f = openPainting(main);
             choose(f.cboMai, QStringLiteral("3"));
             choose(f.cboMai, QStringLiteral("2"));
             bumper(f, [](frmBumpa& b) { choose(b.cboRrSagyo, QStringLiteral("取替")); });
             additions(f, [&](frmFuka& d) { retyped(d.txtWaxMai, QStringLiteral("3")); });
             closePainting(f);
         }},
        {"the rate and the rule changed in 塗装作成's rate box between the additions",
         [](frmMitumori& main) {
             auto& f = openPainting(main);
             choose(f.cboToryo, QStringLiteral("2K"));
             choose(f.cboMai, QStringLiteral("2"));
             ui::click(f.chk2s);
             ui::doubleClick(f.txtRato);
             answerRate(QStringLiteral("6100"), 2, 1);
             processEvents();
             ui::click(f.chkT);
             bumper(f, frontReplaced);
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             closePainting(f);
         }},
        {"2ｺｰﾄ, the booth and the front bumper entered, then taken out",
         [](frmMitumori& main) {
             paint(main);
             auto& f = openPainting(main);
             ui::click(f.chk2s);
             bumper(f, [](frmBumpa& b) { ui::click(b.chkFr); });
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             closePainting(f);
             EXPECT_TRUE(gPaintSettings[9].isEmpty());
         }},
        {"painting changed, then cancelled",
         [](frmMitumori& main) {
             paint(main);
             auto& f = openPainting(main);
             ui::click(f.chkT);
             bumper(f, [](frmBumpa& b) { ui::click(b.chkFr); });
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             ui::click(f.cmdCancel);
             processEvents();
         }},
        {"the dialogs changed after a rate change, then cancelled",
         [](frmMitumori& main) {
             paint(main);
             rateInWorkEditor(main, QStringLiteral("8000"));
             auto& f = openPainting(main);
             bumper(f, [](frmBumpa& b) { choose(b.cboRrSagyo, QStringLiteral("取替")); }, Closed::Cancel);
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); }, Closed::Cancel);
             closePainting(f);
         }},
        // the additional indexes handed in while the addition total is nothing: 塗装作成 still
        // shows them, beside the base addition that takes them away
        {"a base index below zero, then the booth that cancels it",
         [&](frmMitumori& main) {
             auto& f = openPainting(main);
             choose(f.cboToryo, QStringLiteral("2K"));
             choose(f.cboMai, QStringLiteral("2"));
             retyped(f.txtKisoSisu, QStringLiteral("-0.50"));
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             EXPECT_EQ(f.lblKKSisuSum->Caption(), QString());
             EXPECT_EQ(f.lblFukaSum->Caption(), QStringLiteral("2,500"));
             closePainting(f);
         }},
    };
    int n = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        restart();
        const QString name = QStringLiteral("明細%1様").arg(++n);
        const QString file = name + QStringLiteral("261214.xlsx");
        // the last road at 5,000 yen without rounding, where the booth is 2,500
        auto& main = n == static_cast<int>(std::size(roads)) ? newEstimate(name) : newEstimate(name, QStringLiteral("7350"), 1, 1);
        road.take(main);
        ui::click(main.cmdSave);
        const Held held = Held::now();
        const QString shown = main.lblSeikyu->Caption();

        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        auto& again = vb::form<frmMitumori>();
        ASSERT_TRUE(again.isVisible());
        EXPECT_EQ(Held::now(), held);
        EXPECT_EQ(again.lblSeikyu->Caption(), shown);
        editorsAgree(again);

        // painted again on the edit road after a rate change, and saved over itself
        rateInWorkEditor(again, QStringLiteral("9000"));
        auto& f = openPainting(again);
        ui::click(f.chk2s);
        closePainting(f);
        ui::click(again.cmdSave);
        const Held edited = Held::now();
        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        EXPECT_EQ(Held::now(), edited);
    }
}

}  // namespace
