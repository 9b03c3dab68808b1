// Not a check of behaviour: grabs the register's forms with the sample data to PNGs for a person
// to look at, on a screen of the size given (tools/screenshot.sh style: MIVOREX_SCREENSHOT_DIR,
// MIVOREX_SCREENSHOT_WIDTH and _HEIGHT), and checks that each form fits the screen.
#include "apptest.h"
#include "core/frmMitumori.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "customers/frmExp.h"
#include "customers/frmKokyaku.h"
#include "customers/frmKokyakuSett.h"
#include "screenshots.h"
#include "ui.h"


class CustomerScreenshot : public AppTest {};

TEST_F(CustomerScreenshot, RegisterForms)
{
    const Screenshots shots;
    if (!shots.enabled()) GTEST_SKIP() << "MIVOREX_SCREENSHOT_DIR is not set";
    auto grab = [&](QWidget& w, const char* name) { shots.grab(w, QString::fromLatin1(name)); };

    auto& k = vb::form<frmKokyaku>();
    k.Show();
    ui::click(k.cmdNext);
    ui::clickRow(k.DG1, 1);
    grab(k, "frmKokyaku.png");
    ui::click(k.cmdSNew);
    grab(k, "frmKokyaku-newvehicle.png");
    ui::click(k.cmdCancelS);

    auto& t = vb::form<dlgTouroku>();
    t.Show(vb::vbModeless, &k);
    t.cboT1->setListIndex(0);
    t.txtT2->setText(QStringLiteral("500"));
    t.txtT3->setText(QStringLiteral("ま"));
    t.txtT4->setText(QStringLiteral("1234"));
    grab(t, "dlgTouroku.png");
    auto& e = vb::form<dlgNewTouroku>();
    e.Show(vb::vbModeless, &t);
    grab(e, "dlgNewTouroku.png");
    e.Unload();
    t.Unload();
    k.Unload();

    auto& s = vb::form<frmKokyakuSett>();
    s.Show();
    grab(s, "frmKokyakuSett.png");
    s.Unload();
    auto& x = vb::form<frmExp>();
    x.Show();
    x.Text1->setText(programPath(QStringLiteral("temp/KokyakuDB.db")));
    grab(x, "frmExp.png");
    x.Unload();
}
