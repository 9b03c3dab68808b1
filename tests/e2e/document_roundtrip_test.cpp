// A document made on the new road, with lines, non-taxable items, a discount and a deposit, is
// saved when the program ends; the next run opens it on the edit road and shows the same totals.
#include "e2e_support.h"
#include "core/connections.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "core/startup.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/dates.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class DocumentRoundTrip : public RoadFixture {
protected:
    static QStringList totals(const frmMitumori& f)
    {
        QStringList out;
        for (const vb::Label* l : {f.lblKoutin, f.lblBuhin, f.lblSkei, f.lblPaint, f.lblZairyo, f.lblBumpa, f.lblPKei,
                                   f.lblGokei, f.lblNGo, f.lblZeiritu, f.lblSZei, f.lblZkomi, f.lblHZei, f.lblKei,
                                   f.lblSeikyu, f.lblGKei, f.lblBango, f.lblDay})
            out << l->Caption();
        out << f.txtNebiki1->Text() << f.txtNebiki2->Text() << f.txtAzukari->Text();
        for (int k = 1; k <= 9; ++k) out << f.lblHikazei[k]->Caption() + u'|' + f.lblHika[k]->Caption();
        return out;
    }
    // What the work-line editor's OK hands to the document (the editor's own road: worklines_road_test).
    static void workLinesAsTheEditorLeavesThem()
    {
        gWorkRows = 2;
        gWorkLines.redim(2, 10);
        const QStringList l1 = {"1", "フロント", "フロントバンパー", "52119-47905", "取替", "1.20", "9,600", "38,500", "1", "38,500", ""};
        const QStringList l2 = {"2", "右側", "フロントフェンダー(右)", "", "板金", "2.50", "20,000", "", "", "", ""};
        for (int c = 0; c <= 10; ++c) {
            gWorkLines.set(0, c, l1[c]);
            gWorkLines.set(1, c, l2[c]);
        }
        gKoutinSum = 29600;
        gBuhinSum = 38500;
        gWorkSubTotal = 68100;
    }
};

TEST_F(DocumentRoundTrip, TotalsSurviveSavingEndingAndReopening)
{
    start().cmdSin->click();
    auto& fname = vb::form<dlgFname>();
    fname.txtFname->setText(QStringLiteral("鈴木様"));
    fname.OKButton->click();
    vb::form<dlgDay>().OKButton->click();
    auto& rato = vb::form<dlgRato>();
    rato.txtRato->setText(QStringLiteral("8000"));
    rato.opt1[1]->setValue(true);
    rato.opt2[1]->setValue(true);
    rato.OKButton->click();
    auto& car = vb::form<dlgCarType>();
    car.dlstCarSec->setListIndex(rowOf(car.dlstCarSec, QStringLiteral("トヨタ")));
    car.dlstCarType->setListIndex(0);
    car.OKButton->click();

    auto& main = vb::form<frmMitumori>();
    ASSERT_TRUE(main.isVisible());
    main.cboHdai->setText(QStringLiteral("ご請求書"));
    main.cboKSyo->setText(QStringLiteral("様"));
    main.txtName->setText(QStringLiteral("鈴木 一郎"));

    // lines come back from the work-line editor, which shows the main form again
    main.Hide();
    workLinesAsTheEditorLeavesThem();
    ShowSummaryGrid();
    main.Show();
    EXPECT_EQ(main.lblSkei->Caption(), QStringLiteral("68,100"));

    // non-taxable items through their dialog
    main.cmsSyohiyo->click();
    auto& hika = vb::form<dlgHikazei>();
    for (const auto& [item, amount] : {std::pair{"自賠責保険料", "17650"}, std::pair{"重量税", "16400"}}) {
        hika.txtKoumoku->setText(QString::fromUtf8(item));
        hika.txtKingaku->setText(QString::fromUtf8(amount));
        hika.txtKingaku_LostFocus();
        hika.cmdAdd->click();
    }
    hika.cmdOK->click();
    EXPECT_EQ(gHikazeiRows, 2);
    EXPECT_EQ(gHikazeiSum, 34050);
    EXPECT_EQ(main.lblHZei->Caption(), QStringLiteral("34,050"));

    // a discount rate and a deposit typed on the main form
    main.txtNebiki1->setText(QStringLiteral("5"));
    main.txtAzukari->setText(QStringLiteral("20000"));
    EXPECT_EQ(main.lblNGo->Caption(), QStringLiteral("64,695"));
    QStringList before = totals(main);
    // the deposit box shows what was typed; a reopened document shows it formatted
    before.replaceInStrings(QRegularExpression(QStringLiteral("^20000$")), QStringLiteral("20,000"));
    const QString seikyu = main.lblSeikyu->Caption();
    EXPECT_FALSE(seikyu.isEmpty());

    // ending saves the document under its name and ends the program
    msg.answer(vb::vbYes);
    vb::whenShown<dlgFname>([](dlgFname& d) { d.OKButton->click(); });
    main.cmdEnd->click();
    ASSERT_EQ(endCount, 1);
    ASSERT_TRUE(QFile::exists(files::path(QStringLiteral("Mitsumori/鈴木様261214.xlsx"))));

    // the next run opens it for editing
    restart();
    start().cmdHen->click();
    auto& open = vb::form<dlgOpen>();
    const int row = rowOf(open.File1, QStringLiteral("鈴木様261214.xlsx"));
    ASSERT_GE(row, 0);
    open.File1->setListIndex(row);
    open.OKButton->click();

    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    EXPECT_TRUE(gEditMode);
    EXPECT_EQ(totals(again), before);
    EXPECT_EQ(again.cboHdai->Text(), QStringLiteral("ご請求書"));
    EXPECT_EQ(again.txtName->Text(), QStringLiteral("鈴木 一郎"));
    EXPECT_EQ(gWorkRows, 2);
    EXPECT_EQ(gMakerDB, QStringLiteral("Toyota"));
    EXPECT_EQ(gRato, 8000);
    EXPECT_EQ(gRoundMode, 2);
}

}  // namespace
