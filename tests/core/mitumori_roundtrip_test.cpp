// The main form's totals survive saving the document, ending and opening it again.
#include "apptest.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "mitumori_support.h"
#include "workbook/estimatexls.h"

#include <QFile>

namespace {

class MitumoriRoundTripTest : public AppTest {
protected:
    static QStringList totals(const frmMitumori& f)
    {
        QStringList out;
        for (const vb::Label* l : {f.lblKoutin, f.lblBuhin, f.lblSkei, f.lblPaint, f.lblZairyo, f.lblBumpa, f.lblPKei,
                                   f.lblGokei, f.lblNGo, f.lblZeiritu, f.lblSZei, f.lblZkomi, f.lblHZei, f.lblKei,
                                   f.lblSeikyu, f.lblGKei})
            out << l->Caption();
        out << f.txtNebiki1->Text() << f.txtNebiki2->Text() << f.txtAzukari->Text();
        for (int k = 1; k <= 9; ++k) out << f.lblHikazei[k]->Caption() + u'|' + f.lblHika[k]->Caption();
        return out;
    }
};

TEST_F(MitumoriRoundTripTest, SavedAndReopenedDocumentShowsTheSameTotals)
{
    for (const char* rate : {"0", "5"}) {
        SCOPED_TRACE(rate);
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        mitumori::loadSampleDocument();
        gNebikiRitu = QString::fromUtf8(rate);
        gFileName = QStringLiteral("往復%1.xlsx").arg(QString::fromUtf8(rate));
        auto& f = vb::form<frmMitumori>();
        f.Show();
        ShowHikazeiLabels();
        f.lblHZei->setCaption(QStringLiteral("34,050"));
        const QStringList before = totals(f);
        f.cmdSave->click();
        ASSERT_TRUE(QFile::exists(programPath(QStringLiteral("Mitsumori/") + gFileName)));

        // the program ends and starts again; the workbook is opened for editing
        const QString name = gFileName;
        vb::FormRegistry::instance().resetForTesting();
        processEvents();
        resetDocumentForTesting();
        gEditMode = true;
        gFileName = name;
        ASSERT_TRUE(LoadEstimateXls());
        auto& again = vb::form<frmMitumori>();
        again.Show();
        ShowLoadedEstimate();
        EXPECT_EQ(totals(again), before);
        EXPECT_EQ(again.cboHdai->Text(), QStringLiteral("お見積書"));
        EXPECT_EQ(again.txtSname->Text(), QStringLiteral("ﾄﾖﾀ ﾌﾟﾘｳｽ"));
    }
}

}  // namespace
