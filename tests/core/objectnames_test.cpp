// Every control of every form carries its control name, so tests and screenshots find it.
#include "apptest.h"
#include "core/connections.h"
#include "core/dlgCarType.h"
#include "core/dlgDay.h"
#include "core/dlgFname.h"
#include "core/dlgHajime.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/dlgRato.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmKaisya.h"
#include "core/frmMitumori.h"
#include "core/frmSp.h"
#include "customers/dlgNewTouroku.h"
#include "customers/dlgTouroku.h"
#include "customers/frmExp.h"
#include "customers/frmKokyaku.h"
#include "customers/frmKokyakuSett.h"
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
#include "masterdata/frmSetting.h"
#include "painting/dlgNaiban.h"
#include "painting/dlgTInpei.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "workbook/dlgOpenXls.h"
#include "workbook/dlgPrint.h"
#include "workbook/dlgUriage.h"
#include "workbook/frmPrinter.h"
#include "worklines/dlgCar.h"
#include "worklines/dlgSSelect.h"
#include "worklines/frmBankin.h"
#include "worklines/frmCSV.h"
#include "worklines/frmKani.h"
#include "worklines/frmSakusei.h"

#include <QSet>

namespace {

// Goes by the most derived class name, so only classes declared in the vb:: or db:: namespaces
// count, not subclasses declared elsewhere.
bool ownControl(const QWidget* w)
{
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return cls.startsWith(QLatin1String("vb::")) || cls.startsWith(QLatin1String("db::"));
}

// A part of another control (a data grid's heading row), not a control of the form.
bool insideControl(const QWidget* w, const vb::Form& form)
{
    // Walks the ancestors up to the form, not including it. Any own ancestor that is not a
    // vb::Frame makes the widget a part of that control, while frames only group controls and so
    // leave their children counted.
    for (const QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
        if (ownControl(p) && !qobject_cast<const vb::Frame*>(p)) return true;
    return false;
}

// Our own controls (vb::..., db::...) among the form's children; Qt's inner widgets, the parts of
// our controls and frames that only group others on the screen are left out.
void expectEveryControlNamed(vb::Form& form)
{
    // Names need only be unique within one form, so each call starts with an empty set.
    QSet<QString> seen;
    // findChildren searches recursively, so controls inside frames and other containers are
    // reached as well.
    for (QWidget* c : form.findChildren<QWidget*>()) {
        const QString cls = QString::fromLatin1(c->metaObject()->className());
        if (!ownControl(c) || insideControl(c, form)) continue;
        // An unnamed frame is allowed; a named one still goes through the duplicate check below.
        if (cls == QLatin1String("vb::Frame") && c->objectName().isEmpty()) continue;
        EXPECT_FALSE(c->objectName().isEmpty()) << form.objectName().toStdString() << ": a " << cls.toStdString()
                                                << " has no name";
        // Skipping unnamed controls here keeps a second unnamed control from also being reported
        // as a duplicate of the empty name.
        if (c->objectName().isEmpty()) continue;
        EXPECT_FALSE(seen.contains(c->objectName()))
            << form.objectName().toStdString() << ": two controls named " << c->objectName().toStdString();
        seen.insert(c->objectName());
    }
}

class ObjectNamesTest : public AppTest {
protected:
    // The shared connections are closed before the base fixture's teardown runs.
    void TearDown() override
    {
        closeSharedConnections();
        AppTest::TearDown();
    }
};

TEST_F(ObjectNamesTest, EveryControlOfEveryFormIsNamed)
{
    gMakerDB = QStringLiteral("Toyota");  // the work-line editor opens its maker's catalogue
    // The three lists are grouped only for reading. Each form is checked on its own, so the same
    // name may appear on different forms.
    for (vb::Form* f : std::initializer_list<vb::Form*>{
             &vb::form<frmMitumori>(), &vb::form<dlgCarType>(), &vb::form<dlgDay>(), &vb::form<dlgFname>(),
             &vb::form<dlgHajime>(), &vb::form<dlgHikazei>(), &vb::form<dlgOpen>(), &vb::form<dlgRato>(),
             &vb::form<dlgWait>(), &vb::form<frmKaisya>(), &vb::form<frmSp>(), &vb::form<dlgUriage>(),
             &vb::form<dlgOpenXls>(), &vb::form<dlgPrint>(), &vb::form<dlgPrinterProperties>(),
             &vb::form<frmSakusei>(), &vb::form<frmBankin>(), &vb::form<frmCSV>(), &vb::form<frmKani>(),
             &vb::form<dlgSSelect>(), &vb::form<dlgCar>()})
        expectEveryControlNamed(*f);
    // the settings hub and its table editors
    for (vb::Form* f : std::initializer_list<vb::Form*>{
             &vb::form<frmSetting>(), &vb::form<frmFukaSetting>(), &vb::form<frmKisoSetting>(),
             &vb::form<frmBSetting>(), &vb::form<dlgBankinSetting>(), &vb::form<dlgNaibanSetting>(),
             &vb::form<frmPaintName>(), &vb::form<frmNewMeka>(), &vb::form<frmHikazeiSetting>(),
             &vb::form<frmBuhin>(), &vb::form<frmKaniSet>()})
        expectEveryControlNamed(*f);
    // the customer register's forms
    for (vb::Form* f : std::initializer_list<vb::Form*>{&vb::form<frmKokyaku>(), &vb::form<dlgTouroku>(),
                                                        &vb::form<dlgNewTouroku>(), &vb::form<frmKokyakuSett>(),
                                                        &vb::form<frmExp>()})
        expectEveryControlNamed(*f);
    // Members of a control array are named with their index in parentheses, while a single control
    // carries its field name as it stands.
    EXPECT_EQ(vb::form<dlgRato>().opt1[2]->objectName(), QStringLiteral("opt1(2)"));
    EXPECT_EQ(vb::form<dlgCarType>().dlstCarSec->objectName(), QStringLiteral("dlstCarSec"));
}

TEST_F(ObjectNamesTest, EveryControlOfThePaintingFormsIsNamed)
{
    // The painting editor asks for nothing while it loads when rate and paint facts are known.
    gRato = 5000;
    gPaintRato = 5000;
    gHeader[13] = QStringLiteral("1F7");
    gHeader[14] = QStringLiteral("ﾒﾀﾘｯｸ");
    gHeader[15] = QStringLiteral("ﾌｯｿｺｰﾄ");
    gSyasyu = QStringLiteral("普通");
    // These forms are loaded here, after the globals above are set, which the comment at the top
    // of this test relies on.
    for (vb::Form* f : std::initializer_list<vb::Form*>{&vb::form<frmPaint>(), &vb::form<dlgToryo>(), &vb::form<frmFuka>(),
                                                        &vb::form<frmBumpa>(), &vb::form<dlgTInpei>(), &vb::form<dlgNaiban>()})
        expectEveryControlNamed(*f);
    EXPECT_EQ(vb::form<frmPaint>().txtKisoSisu->objectName(), QStringLiteral("txtKisoSisu"));
    // Another indexed name, this time from a button array on a painting dialog.
    EXPECT_EQ(vb::form<dlgNaiban>().cmd1[6]->objectName(), QStringLiteral("cmd1(6)"));
}

}  // namespace
