// The four entered flags of an estimate (非課税項目 D!M8, バンパー P!B1, 付加指数 P!B3, 塗装 P!G12)
// say whether its editor restores what the estimate holds. The program sets each as soon as its
// editor stored anything, so whatever road a clerk takes, an estimate the program saved opens
// without a word. A flag set FALSE or emptied by hand beside what it gates is named when the
// estimate is opened; はい sets it, and no editor's OK drops anything afterwards.
#include "e2e_support.h"
#include "core/dlgHikazei.h"
#include "core/dlgOpen.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "painting/dlgToryo.h"
#include "painting/frmBumpa.h"
#include "painting/frmFuka.h"
#include "painting/frmPaint.h"
#include "platform/files/files.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "ui.h"
#include "../workbook/workbook_support.h"

#include <QTableWidget>
#include <functional>

namespace {

// What the flags gate, as the document holds it.
struct Held {
    int16_t hikazeiRows;
    int32_t hikazeiSum;
    int32_t bumpaSum;
    int32_t fukaSum;
    int16_t paintRows;
    int32_t paintSubTotal;
    int32_t kasanSum;
    static Held now() { return {gHikazeiRows, gHikazeiSum, gBumpaSum, gFukaSum, gPaintRows, gPaintSubTotal, gKasanSum}; }
    bool operator==(const Held&) const = default;
};
void PrintTo(const Held& h, std::ostream* os)
{
    *os << "非課税 " << h.hikazeiRows << " 行 " << h.hikazeiSum << ", バンパ " << h.bumpaSum << ", 付加 " << h.fukaSum << ", 塗装 "
        << h.paintRows << " 行 小計 " << h.paintSubTotal << " 加算 " << h.kasanSum;
}

// The flags as the file holds them: M8, B1, B3, G12 (an empty cell is no TRUE).
struct Flags {
    bool hikazei, bumper, additions, painting;
    bool operator==(const Flags&) const = default;
};
void PrintTo(const Flags& f, std::ostream* os)
{
    *os << "M8 " << f.hikazei << " B1 " << f.bumper << " B3 " << f.additions << " G12 " << f.painting;
}

class FlagsRoad : public RoadFixture {
protected:
    static QString path(const QString& file) { return files::path(QStringLiteral("Mitsumori/") + file); }

    static Flags flagsIn(const QString& file)
    {
        auto wb = sheet::Workbook::open(path(file));
        EXPECT_TRUE(wb);
        if (!wb) return {};
        const auto isTrue = [](const sheet::Worksheet* ws, int row, int col) {
            const sheet::CellValue v = ws->value(row, col);
            return v.type == sheet::CellValue::Type::Boolean && v.boolean;
        };
        const sheet::Worksheet* d = wb->sheet(QStringLiteral("D"));
        const sheet::Worksheet* p = wb->sheet(QStringLiteral("P"));
        return {isTrue(d, 8, 13), isTrue(p, 1, 2), isTrue(p, 3, 2), isTrue(p, 12, 7)};
    }

    // Non-taxable items typed into their dialog, then OK.
    static void enterNonTaxable(frmMitumori& main, const std::vector<std::pair<const char*, const char*>>& items)
    {
        ui::click(main.cmsSyohiyo);
        auto& d = vb::form<dlgHikazei>();
        for (const auto& [item, amount] : items) {
            ui::type(d.txtKoumoku, QString::fromUtf8(item));
            ui::type(d.txtKingaku, QString::fromUtf8(amount));
            ui::tab(d.txtKingaku);
            ui::click(d.cmdAdd);
        }
        ui::click(d.cmdOK);
        processEvents();
    }
    // 塗装作成 opened; the paint information is asked for only while it lacks something.
    static frmPaint& openPainting(frmMitumori& main)
    {
        if (gHeader[14].isEmpty()) {
            auto info = paintInfo(QStringLiteral("普通自動車"), QStringLiteral("ﾒﾀﾘｯｸ"), QStringLiteral("ﾌｯｿｺｰﾄ"), QStringLiteral("1F7"));
            ui::click(main.cmdPaint);
        } else {
            ui::click(main.cmdPaint);
        }
        return vb::form<frmPaint>();
    }
    static void addPaintLine(frmPaint& f, const char* part, const char* index)
    {
        ui::type(f.txtBuimei, QString::fromUtf8(part));
        ui::type(f.txtSisu, QString::fromUtf8(index));
        ui::tab(f.txtSisu);
        ui::click(f.cmdAdd);
    }
    // A dialog of the painting editor, filled and confirmed with OK.
    template <class D>
    static void confirmed(QWidget* opener, const std::function<void(D&)>& fill)
    {
        auto hook = ui::whenShown<D>([fill](D& d) {
            fill(d);
            ui::click(d.cmdOK);
        });
        ui::click(opener);
    }
    static void bumper(frmPaint& f, const std::function<void(frmBumpa&)>& fill) { confirmed<frmBumpa>(f.cmdBumpa, fill); }
    static void additions(frmPaint& f, const std::function<void(frmFuka&)>& fill) { confirmed<frmFuka>(f.cmdFuka, fill); }
    static void frontReplaced(frmBumpa& b)
    {
        ui::click(b.chkFr);
        choose(b.cboFrSagyo, QStringLiteral("取替"));
        choose(b.cboFrNai, QStringLiteral("一色"));
    }
    static void closePainting(frmPaint& f)
    {
        ui::click(f.cmdOK);
        processEvents();
    }

    // An estimate with everything the flags gate, entered through the forms and saved: the
    // non-taxable items 17,650 and 1,800, a painting line, the front bumper and the booth.
    frmMitumori& enteredEstimate(const QString& name)
    {
        auto& main = newEstimate(name);
        enterNonTaxable(main, {{"自賠責保険料", "17650"}, {"印紙代", "1800"}});
        auto& f = openPainting(main);
        addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
        bumper(f, frontReplaced);
        additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
        closePainting(f);
        ui::click(main.cmdSave);
        return main;
    }

    // OK in every editor the flags gate, each opened through the main form as the clerk opens
    // it, without a change.
    static void okInEveryEditor(frmMitumori& main)
    {
        ui::click(main.cmsSyohiyo);
        ui::click(vb::form<dlgHikazei>().cmdOK);
        processEvents();
        auto& f = openPainting(main);
        bumper(f, [](frmBumpa&) {});
        additions(f, [](frmFuka&) {});
        closePainting(f);
    }
};

// D!M8, P!B1, P!B3 and P!G12 set FALSE or emptied in a spreadsheet program, one at a time and all
// at once. Opening names each with what it gates: いいえ leaves the file unopened and unchanged;
// はい opens it with its totals, OK in every editor drops nothing, and the saved estimate opens
// again without a word and with everything it held.
TEST_F(FlagsRoad, AFlagSetFalseOrEmptiedBesideWhatItGatesIsAskedAboutAndNothingIsDroppedLater)
{
    const QString file = QStringLiteral("印様261214.xlsx");
    enteredEstimate(QStringLiteral("印様"));
    const Held held = Held::now();
    ASSERT_EQ(held.hikazeiSum, 19450);
    ASSERT_EQ(held.bumpaSum, 8500);
    ASSERT_EQ(held.fukaSum, 2500);
    ASSERT_EQ(held.paintRows, 1);
    ASSERT_EQ(held.paintSubTotal, 28200);  // 9,000 + 2,500 + 8,500 and their material
    const QString shownTotal = vb::form<frmMitumori>().lblSeikyu->Caption();
    ASSERT_EQ(flagsIn(file), (Flags{true, true, true, true}));
    const QByteArray saved = wbtest::fileBytes(path(file));

    const QString m8 = QStringLiteral("・非課税項目の入力の印（シート「D」のセル M8）\r\n　TRUE ではありませんが、非課税明細 2 行、非課税項目の小計 19,450 があります");
    const QString b1 = QStringLiteral("・バンパの入力の印（シート「P」のセル B1）\r\n　TRUE ではありませんが、バンパの金額 8,500 があります");
    const QString b3 = QStringLiteral("・付加指数の入力の印（シート「P」のセル B3）\r\n　TRUE ではありませんが、付加指数の金額 2,500 があります");
    const QString g12 = QStringLiteral("・塗装の入力の印（シート「P」のセル G12）\r\n　TRUE ではありませんが、塗装明細 1 行、塗装の小計 28,200 があります");
    struct Cell {
        const char* sheet;
        int row;
        int col;
    };
    const Cell M8{"D", 8, 13}, B1{"P", 1, 2}, B3{"P", 3, 2}, G12{"P", 12, 7};
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        bool emptied;  // else FALSE typed
        QStringList said;
    };
    const Case cases[] = {
        {"M8 FALSE", {M8}, false, {m8}},          {"M8 emptied", {M8}, true, {m8}},
        {"B1 FALSE", {B1}, false, {b1}},          {"B1 emptied", {B1}, true, {b1}},
        {"B3 FALSE", {B3}, false, {b3}},          {"B3 emptied", {B3}, true, {b3}},
        {"G12 FALSE", {G12}, false, {g12}},       {"G12 emptied", {G12}, true, {g12}},
        {"all four FALSE", {M8, B1, B3, G12}, false, {m8, b1, b3, g12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // the clerk's change, made in a spreadsheet program and saved
        ASSERT_TRUE(wbtest::writeBytes(path(file), saved));
        {
            auto wb = sheet::Workbook::open(path(file));
            ASSERT_TRUE(wb);
            for (const Cell& cell : c.cells) {
                sheet::Worksheet* ws = wb->sheet(QString::fromLatin1(cell.sheet));
                ASSERT_TRUE(c.emptied ? ws->clear(cell.row, cell.col) : ws->putBoolean(cell.row, cell.col, false));
            }
            ASSERT_TRUE(wb->saveAs(path(file)));
        }
        const QByteArray changed = wbtest::fileBytes(path(file));
        const QString asked = QStringLiteral("見積書「") + file + QStringLiteral("」の入力の印が、入っている明細や金額と合いません。\r\n") +
                              c.said.join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n入力の印を TRUE にして開きますか？\r\nはい：入力の印を TRUE にして開く（明細や金額はそのまま）\r\n"
                                             "いいえ：開かない（ファイルは変わりません）");

        // いいえ: nothing is opened and the file stays as the clerk left it
        msg.clear();
        msg.answer(vb::vbNo);
        reopen(file);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, asked);
        EXPECT_EQ(msg.last().style, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2);
        EXPECT_TRUE(vb::isLoaded<dlgOpen>());
        EXPECT_EQ(gHikazeiRows, 0);
        EXPECT_EQ(wbtest::fileBytes(path(file)), changed);

        // はい: opened with its totals; OK in every editor; saved; opened again without a word
        msg.clear();
        msg.answer(vb::vbYes);
        reopen(file);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_EQ(msg.last().text, asked);
        auto& main = vb::form<frmMitumori>();
        ASSERT_TRUE(main.isVisible());
        EXPECT_EQ(main.lblSeikyu->Caption(), shownTotal);
        EXPECT_EQ(Held::now(), held);
        okInEveryEditor(main);
        EXPECT_EQ(Held::now(), held);
        EXPECT_EQ(main.lblSeikyu->Caption(), shownTotal);
        ui::click(main.cmdSave);
        EXPECT_EQ(flagsIn(file), (Flags{true, true, true, true}));

        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        EXPECT_EQ(Held::now(), held);
        EXPECT_EQ(vb::form<frmMitumori>().lblSeikyu->Caption(), shownTotal);
    }
}

// Every road by which the program saves a flag and what it gates: nothing entered, entered,
// entered and taken out again, and cancelled; the flags left set by an edit road cancelled.
// Whatever the road, the saved estimate opens again without a word, with its flags and figures.
TEST_F(FlagsRoad, EveryEstimateTheProgramSavesOpensWithoutAWord)
{
    struct Road {
        const char* name;
        std::function<frmMitumori&(const QString& name)> take;
        Flags saved;
    };
    const auto plain = [this](const QString& name) -> frmMitumori& { return newEstimate(name); };
    const Road roads[] = {
        {"nothing entered", plain, {false, false, false, false}},
        {"everything entered",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             enterNonTaxable(main, {{"自賠責保険料", "17650"}});
             auto& f = openPainting(main);
             addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
             bumper(f, frontReplaced);
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             closePainting(f);
             return main;
         },
         {true, true, true, true}},
        {"non-taxable items entered, then deleted",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             enterNonTaxable(main, {{"印紙代", "1800"}});
             ui::click(main.cmsSyohiyo);
             auto& d = vb::form<dlgHikazei>();
             ui::doubleClickRow(d.HFLg1->table(), 0, 1);
             msg.answer(vb::vbYes);
             ui::click(d.cmdDel);
             ui::click(d.cmdOK);
             processEvents();
             EXPECT_EQ(gHikazeiRows, 0);
             return main;
         },
         {true, false, false, false}},
        {"non-taxable items typed, then cancelled",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             ui::click(main.cmsSyohiyo);
             auto& d = vb::form<dlgHikazei>();
             ui::type(d.txtKoumoku, QStringLiteral("印紙代"));
             ui::type(d.txtKingaku, QStringLiteral("1800"));
             ui::click(d.cmdAdd);
             ui::click(d.cmdCancel);
             processEvents();
             return main;
         },
         {false, false, false, false}},
        {"the bumper entered, then taken out",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             auto& f = openPainting(main);
             bumper(f, frontReplaced);
             bumper(f, [](frmBumpa& b) { ui::click(b.chkFr); });
             closePainting(f);
             EXPECT_EQ(gBumpaSum, 0);
             return main;
         },
         {false, true, false, true}},
        {"the additions entered, then taken out",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             auto& f = openPainting(main);
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             closePainting(f);
             EXPECT_EQ(gFukaSum, 0);
             return main;
         },
         {false, false, true, true}},
        {"the bumper and the additions dialogs cancelled, painting closed",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             auto& f = openPainting(main);
             auto bumperCancelled = ui::whenShown<frmBumpa>([](frmBumpa& b) {
                 frontReplaced(b);
                 ui::click(b.cmdCancel);
             });
             ui::click(f.cmdBumpa);
             auto additionsCancelled = ui::whenShown<frmFuka>([](frmFuka& d) {
                 ui::click(d.chkBooth);
                 ui::click(d.cmdCancel);
             });
             ui::click(f.cmdFuka);
             closePainting(f);
             EXPECT_FALSE(gBumpaParams[0].isEmpty());  // the paint kind handed to the bumper
             return main;
         },
         {false, false, false, true}},
        {"a painting line added, then deleted",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             auto& f = openPainting(main);
             addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
             ui::doubleClickRow(f.HFlg3->table(), 0);
             msg.answer(vb::vbYes);
             ui::click(f.cmdDel);
             closePainting(f);
             EXPECT_EQ(gPaintRows, 0);
             return main;
         },
         {false, false, false, true}},
        {"painting closed with nothing",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             closePainting(openPainting(main));
             return main;
         },
         {false, false, false, true}},
        {"painting with a line, the bumper and the additions cancelled",
         [this](const QString& name) -> frmMitumori& {
             auto& main = newEstimate(name);
             auto& f = openPainting(main);
             addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
             bumper(f, frontReplaced);
             additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
             ui::click(f.cmdCancel);
             processEvents();
             return main;
         },
         {false, false, false, false}},
        {"the edit road cancelled, then a new estimate painted and cancelled",
         [this](const QString& name) -> frmMitumori& {
             ui::click(start().cmdHen);
             ui::click(vb::form<dlgOpen>().CancelButton);
             processEvents();
             ui::click(vb::form<dlgHajime>().cmdSin);
             auto& main = throughNewRoad(name);
             auto& f = openPainting(main);
             addPaintLine(f, "ﾌｰﾄﾞ", "1.8");
             ui::click(f.cmdCancel);
             processEvents();
             return main;
         },
         {true, true, true, true}},
    };
    int n = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        restart();
        const QString name = QStringLiteral("道%1様").arg(++n);
        const QString file = name + QStringLiteral("261214.xlsx");
        auto& main = road.take(name);
        ui::click(main.cmdSave);
        const Held held = Held::now();
        ASSERT_TRUE(QFile::exists(path(file)));
        EXPECT_EQ(flagsIn(file), road.saved);
        const QString shown = main.lblSeikyu->Caption();

        msg.clear();
        reopen(file);
        EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
        ASSERT_TRUE(vb::form<frmMitumori>().isVisible());
        EXPECT_EQ(Held::now(), held);
        EXPECT_EQ(vb::form<frmMitumori>().lblSeikyu->Caption(), shown);
        EXPECT_EQ((Flags{gHikazeiSet, gBumpaSet, gFukaSet, gPaintEntered}), road.saved);
    }
}

// A document holding what a flag gates while the flag is not set (as the loader of earlier
// versions took a flag emptied by hand, unseen): each editor restores what the document holds,
// so that its OK drops nothing.
TEST_F(FlagsRoad, AnEditorRestoresWhatTheDocumentHoldsWhetherOrNotItsFlagIsSet)
{
    const std::pair<const char*, bool ModuleVariables::*> flags[] = {
        {"非課税項目", &ModuleVariables::gHikazeiSet},
        {"バンパー", &ModuleVariables::gBumpaSet},
        {"付加指数", &ModuleVariables::gFukaSet},
        {"塗装", &ModuleVariables::gPaintEntered},
    };
    int n = 0;
    for (const auto& [name, flag] : flags) {
        SCOPED_TRACE(name);
        restart();
        auto& main = enteredEstimate(QStringLiteral("旧版%1様").arg(++n));
        const Held held = Held::now();
        const QString shown = main.lblSeikyu->Caption();
        moduleVariables().*flag = false;
        okInEveryEditor(main);
        EXPECT_EQ(Held::now(), held);
        EXPECT_EQ(main.lblSeikyu->Caption(), shown);
        EXPECT_TRUE(moduleVariables().*flag);
    }
}

// 塗装情報 left without a paint kind: the additional indexes entered then come back at the next
// opening of 付加指数入力, and its OK keeps them, before and after the estimate is saved.
TEST_F(FlagsRoad, AdditionsEnteredWithoutAPaintKindAreKept)
{
    const auto paintWithoutKind = [](frmMitumori& main) -> frmPaint& {
        auto info = ui::whenShown<dlgToryo>([](dlgToryo& d) { ui::click(d.CancelButton); });
        ui::click(main.cmdPaint);
        return vb::form<frmPaint>();
    };
    auto& main = newEstimate(QStringLiteral("塗料なし様"));
    auto& f = paintWithoutKind(main);
    ASSERT_TRUE(f.lbl4->Caption().isEmpty());
    additions(f, [](frmFuka& d) { ui::click(d.chkBooth); });
    closePainting(f);
    ASSERT_EQ(gFukaSum, 2500);
    const QString kept = main.lblSeikyu->Caption();
    const auto okKeepsThem = [&](frmMitumori& m) {
        auto& g = paintWithoutKind(m);
        additions(g, [](frmFuka& d) {
            EXPECT_EQ(d.chkBooth->Value(), 1);
            EXPECT_EQ(d.lblBSum->Caption(), QStringLiteral("2,500"));
        });
        closePainting(g);
        EXPECT_EQ(gFukaSum, 2500);
        EXPECT_EQ(m.lblSeikyu->Caption(), kept);
    };
    okKeepsThem(main);
    ui::click(main.cmdSave);
    reopen(QStringLiteral("塗料なし様261214.xlsx"));
    EXPECT_TRUE(msg.boxes().empty()) << msg.last().text.toStdString();
    auto& again = vb::form<frmMitumori>();
    ASSERT_TRUE(again.isVisible());
    okKeepsThem(again);
}

}  // namespace
