// CSV import into the work-line editor: files written in Shift-JIS with CR LF by the test,
// opened and imported with the form's buttons.
#include "core/documentlines.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/sjis.h"
#include "worklines/frmCSV.h"
#include "workbook/estimatexls.h"
#include "worklines/linepricing.h"
#include "worklines_support.h"
#include "steps.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kVehicle = QStringLiteral("ﾄﾖﾀ,ﾌﾟﾘｳｽ,DAA-ZVW30,ZVW30-1234567,1800,S,2ZR,CVT,前部");

class FrmCsvTest : public WorkLinesTest {
protected:
    void SetUp() override
    {
        WorkLinesTest::SetUp();
        wl::sampleDocument(5000);
    }

    // A CSV file in the program's temp folder, Shift-JIS with CR LF.
    QString writeCsv(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& l : lines) bytes += vb::toShiftJis(l) + "\r\n";
        return writeCsvBytes(bytes);
    }
    QString writeCsvBytes(const QByteArray& bytes)
    {
        const QString path = files::path(QStringLiteral("temp/lines.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // The editor's CSV button, then ファイルを開く on the file.
    frmCSV& openFile(frmSakusei& f, const QString& path)
    {
        ui::click(f.cmdCSV);
        EXPECT_TRUE(vb::isLoaded<frmCSV>());
        auto& csv = vb::form<frmCSV>();
        csv.chooseFile = [path] { return path; };
        ui::click(csv.Command1);
        return csv;
    }

    static QStringList previewRow(frmCSV& c, int row)
    {
        QStringList out;
        for (int col = 0; col < 9; ++col) out << c.hFlx2->TextMatrix(row, col);
        return out;
    }
};

TEST_F(FrmCsvTest, LinesArePricedAsTheEditorPricesThemAndAppendedAfterItsLines)
{
    auto& f = wl::openEditorFromMainForm();
    wl::addLine(f, {.name = "ﾌｰﾄﾞ", .index = "1"});
    wl::addLine(f, {.name = "ｸﾘｯﾌﾟ", .price = "100", .quantity = "2"});
    const QString path = writeCsv({
        kVehicle + QStringLiteral(",作業,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着,$1.5"),
        kVehicle + QStringLiteral(",作業,,ｼｰﾙ,0.1"),
        kVehicle + QStringLiteral(",部品,,ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ,52119-47905,,12000"),
        kVehicle + QStringLiteral(",部品,,ｸﾘｯﾌﾟ,90467-10188,1.5,1000"),
    });
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, path);
    EXPECT_EQ(msg.last().text, QStringLiteral("読み込み完了\r\n4 行を読み込みました。"));
    EXPECT_EQ(msg.last().style, 0);
    EXPECT_EQ(csv.hFlx1->TextMatrix(1, 1), QStringLiteral("ﾄﾖﾀ"));
    EXPECT_EQ(csv.hFlx1->TextMatrix(1, 9), QStringLiteral("前部"));
    ASSERT_EQ(csv.hFlx2->Rows(), 5);
    // "$1.5" at 5000 yen; 0.1 at 5000; quantity 1 by default; 1.5 x 1,000 in double precision.
    EXPECT_EQ(previewRow(csv, 1), (QStringList{"1", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着", "", "作業", "1.50", "", "", "0", "7500"}));
    EXPECT_EQ(previewRow(csv, 2), (QStringList{"2", "ｼｰﾙ", "", "作業", "0.10", "", "", "0", "500"}));
    EXPECT_EQ(previewRow(csv, 3), (QStringList{"3", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ", "52119-47905", "部品", "", "12000", "1", "12000", ""}));
    EXPECT_EQ(previewRow(csv, 4), (QStringList{"4", "ｸﾘｯﾌﾟ", "90467-10188", "部品", "", "1000", "1.5", "1500", ""}));

    ui::click(csv.Command3);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmCSV>());
    EXPECT_EQ(f.lineCount(), 6);
    EXPECT_EQ(f.lblGNo->Caption(), QStringLiteral("7"));
    EXPECT_EQ(f.HFLg1->rowCells(3),
              (QStringList{"3", "", "ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ脱着", "", "作業", "1.50", "7500", "", "", "0", "", "1"}));
    EXPECT_EQ(f.HFLg1->rowCells(6),
              (QStringList{"6", "", "ｸﾘｯﾌﾟ", "90467-10188", "部品", "", "", "1000", "1.5", "1500", "", "4"}));
    EXPECT_EQ(f.koutinSum(), 5000 + 7500 + 500);
    EXPECT_EQ(f.buhinSum(), 200 + 12000 + 1500);
    EXPECT_EQ(f.lblSSum->Caption(), QStringLiteral("26,700"));

    // Reopened in the editor, every imported line keeps its amounts.
    for (int row = 3; row <= 6; ++row) {
        const QStringList before = f.HFLg1->rowCells(row);
        ui::doubleClickRow(f.HFLg1->table(), row - 1);
        ui::click(f.cmdEdit);
        for (int col : {frmSakusei::colKoutinKei, frmSakusei::colBuhinKei})
            EXPECT_EQ(document::lineAmount(f.HFLg1->TextMatrix(row, col)).value_or(0),
                      document::lineAmount(before[col]).value_or(0))
                << row;
    }
    // The next typed line follows the imported ones, and OK keeps all of them.
    wl::addLine(f, {.name = "ﾜｯｸｽ", .labour = "800"});
    ui::click(f.cmdOK);
    EXPECT_EQ(gWorkRows, 7);
    EXPECT_EQ(gWorkSubTotal, 26700 + 800);
}

TEST_F(FrmCsvTest, BadLinesAreNamedAndLeftOutWhileTheOthersAreRead)
{
    QStringList lines = {
        kVehicle + QStringLiteral(",作業,,ﾄﾞｱ脱着,1"),
        kVehicle + QStringLiteral(",部品,,ﾄﾞｱ,67001,1,30000"),
        kVehicle + QStringLiteral(",作業,,ﾙｰﾌ,abc"),
    };
    QStringList many;
    for (int i = 0; i < 257; ++i) many << QStringLiteral("x");
    lines << many.join(u',');
    lines << QString() << kVehicle;  // no line type: vehicle data only
    lines << kVehicle + QStringLiteral(",部品,,ﾐﾗｰ,87910,1,9999999999");
    lines << kVehicle + QStringLiteral(",作業,,ｼｰﾙ,2");
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, writeCsv(lines));
    EXPECT_EQ(msg.last().text, QStringLiteral("読み込み完了\r\n4 行を読み込みました。次の 3 行は読み込んでいません：\r\n"
                                              "3 行目の指数が数字ではありません\r\n"
                                              "4 行目の項目が多すぎます（項目バッファオーバー）\r\n"
                                              "7 行目の単価が大きすぎます"));
    EXPECT_EQ(msg.last().style, 48);
    ASSERT_EQ(csv.hFlx2->Rows(), 4);
    EXPECT_EQ(csv.hFlx2->TextMatrix(3, 1), QStringLiteral("ｼｰﾙ"));
    ui::click(csv.Command3);
    EXPECT_EQ(f.lineCount(), 3);
    EXPECT_EQ(f.koutinSum(), 5000 + 10000);
    EXPECT_EQ(f.buhinSum(), 30000);
}

// A line break inside quotes breaks a record over two lines: neither half is read, the others
// are, and the message counts both.
TEST_F(FrmCsvTest, ARecordBrokenOverLinesIsLeftOutWhole)
{
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, writeCsv({kVehicle + QStringLiteral(",フロント,部品,,\"改行"), QStringLiteral("入り\",P-9,1,100"),
                                      kVehicle + QStringLiteral(",作業,,ｼｰﾙ,2")}));
    EXPECT_EQ(msg.last().text, QStringLiteral("読み込み完了\r\n1 行を読み込みました。次の 2 行は読み込んでいません：\r\n"
                                              "1 行目の引用符が閉じていません（項目の中の改行は読めません。2 行目まで読み込んでいません）"));
    EXPECT_EQ(msg.last().style, 48);
    EXPECT_EQ(csv.hFlx1->TextMatrix(1, 1), QStringLiteral("ﾄﾖﾀ"));
    ASSERT_EQ(csv.hFlx2->Rows(), 2);
    EXPECT_EQ(previewRow(csv, 1), (QStringList{"1", "ｼｰﾙ", "", "作業", "2.00", "", "", "0", "10000"}));
    ui::click(csv.Command3);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.buhinSum(), 0);
}

// An imported index is taken to two decimals before it is priced, and a unit price to whole yen:
// the preview, the editor, the document and the saved workbook hold one figure, and reopening a
// line in the editor changes no amount.
TEST_F(FrmCsvTest, ImportedNumbersAreTheFiguresThatArePricedSavedAndShown)
{
    gRato = 7777;
    gRoundPos = 1;  // ones, half up
    gRoundMode = 1;
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, writeCsv({kVehicle + QStringLiteral(",作業,,ﾌｰﾄﾞ,1.255"),
                                      kVehicle + QStringLiteral(",部品,,ｸﾘｯﾌﾟ,90467,1.50,1234.5")}));
    EXPECT_EQ(previewRow(csv, 1), (QStringList{"1", "ﾌｰﾄﾞ", "", "作業", "1.26", "", "", "0", "9800"}));
    EXPECT_EQ(previewRow(csv, 2), (QStringList{"2", "ｸﾘｯﾌﾟ", "90467", "部品", "", "1234", "1.5", "1851", ""}));
    ui::click(csv.Command3);
    processEvents();
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colSisu), QStringLiteral("1.26"));
    for (int row = 1; row <= 2; ++row) {
        ui::doubleClickRow(f.HFLg1->table(), row - 1);
        ui::click(f.cmdEdit);
    }
    EXPECT_EQ(f.koutinSum(), 9800);
    EXPECT_EQ(f.buhinSum(), 1851);
    ui::click(f.cmdOK);
    EXPECT_EQ(gWorkLines.at(0, 5), QStringLiteral("1.26"));
    EXPECT_EQ(gWorkLines.at(1, 7), QStringLiteral("1234"));
    EXPECT_EQ(gKoutinSum, 9800);

    ASSERT_TRUE(SaveEstimateXls());
    vb::FormRegistry::instance().resetForTesting();
    resetDocumentForTesting();
    gFileName = QStringLiteral("テスト261214.xlsx");
    ASSERT_TRUE(LoadEstimateXls());
    EXPECT_EQ(gWorkLines.at(0, 5), QStringLiteral("1.26"));
    EXPECT_EQ(document::lineAmount(gWorkLines.at(0, 6)), 9800);
    EXPECT_EQ(document::lineAmount(gWorkLines.at(1, 7)), 1234);
    EXPECT_EQ(gWorkLines.at(1, 8), QStringLiteral("1.5"));
    EXPECT_EQ(gKoutinSum, 9800);
    EXPECT_EQ(gBuhinSum, 1851);
}

// The refusal names the editor's buttons that end what is open, then the import's own button:
// followed as written, the lines are imported after the editor's.
TEST_F(FrmCsvTest, ARefusedImportIsDoneByTheStepsTheMessageNames)
{
    const struct {
        const char* name;
        bool insert;  // else a line open for editing
        const char* text;
    } cases[] = {
        {"a line open for editing, written back", false,
         "編集中の行があります。\r\n「編集」で行を書き込むか、「キャンセル」で編集をやめてから、\r\nもう一度「ｲﾝﾎﾟｰﾄ」をクリックしてください。"},
        {"an inserted row", true,
         "挿入した行が空のままです。\r\nその行を入力して「追  加」をクリックしてから、\r\nもう一度「ｲﾝﾎﾟｰﾄ」をクリックしてください。"},
    };
    // The button of form whose name the message gives in 「」 before the words that follow it.
    const auto named = [](QWidget& form, const QString& said, const QString& followedBy) -> vb::CommandButton* {
        const QRegularExpression before(QStringLiteral("(「[^」]+」)") + QRegularExpression::escape(followedBy));
        const auto m = before.match(said);
        if (vb::CommandButton* b = m.hasMatch() ? steps::shownButton(form, m.captured(1)) : nullptr) return b;
        ADD_FAILURE() << "no button before \"" << followedBy.toStdString() << "\" in: " << said.toStdString();
        return nullptr;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vb::FormRegistry::instance().resetForTesting();
        resetDocumentForTesting();
        wl::sampleDocument(5000);
        msg.clear();
        auto& f = wl::openEditorFromMainForm();
        wl::addLine(f, {.name = "A", .labour = "100"});
        const QString path = writeCsv({kVehicle + QStringLiteral(",作業,,B,1"), kVehicle + QStringLiteral(",作業,,C,1")});
        msg.answer(vb::vbOK);
        auto& csv = openFile(f, path);
        ui::clickRow(f.HFLg1->table(), 0);
        if (c.insert) ui::click(f.cmdInsRow);
        else ui::doubleClickRow(f.HFLg1->table(), 0);
        msg.answer(vb::vbOK);
        ui::click(csv.Command3);
        const QString said = msg.last().text;
        EXPECT_EQ(said, QString::fromUtf8(c.text));

        // followed: what is open ended with the button named, then the import's
        if (c.insert) {
            wl::typeLine(f, {.name = "Z", .labour = "50"});
            if (auto* add = named(f, said, QStringLiteral("をクリックしてから"))) ui::click(add);
        } else if (auto* write = named(f, said, QStringLiteral("で行を書き込む"))) {
            ui::click(write);
        }
        if (auto* again = named(csv, said, QStringLiteral("をクリックしてください。"))) ui::click(again);
        processEvents();
        EXPECT_FALSE(vb::isLoaded<frmCSV>());
        ASSERT_EQ(f.lineCount(), c.insert ? 4 : 3);
        EXPECT_EQ(f.HFLg1->TextMatrix(f.lineCount() - 1, frmSakusei::colBuhin), QStringLiteral("B"));
        EXPECT_EQ(f.HFLg1->TextMatrix(f.lineCount(), frmSakusei::colBuhin), QStringLiteral("C"));
        ui::click(f.cmdCancel);
        processEvents();
    }
}

TEST_F(FrmCsvTest, ImportIsRefusedWhileALineIsOpenAndStopsAtTheLimit)
{
    auto& f = wl::openEditorFromMainForm();
    wl::addLine(f, {.name = "A", .labour = "100"});
    const QString path = writeCsv({kVehicle + QStringLiteral(",作業,,B,1"), kVehicle + QStringLiteral(",作業,,C,1")});
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, path);

    // A line open for editing: nothing is written over it, the preview stays for later.
    ui::doubleClickRow(f.HFLg1->table(), 0);
    msg.answer(vb::vbOK);
    ui::click(csv.Command3);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("編集中の行があります。")));
    EXPECT_TRUE(vb::isLoaded<frmCSV>());
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.HFLg1->TextMatrix(1, frmSakusei::colBuhin), QStringLiteral("A"));
    ui::click(f.cmdECancel);

    // An inserted row waiting to be filled refuses it too.
    ui::clickRow(f.HFLg1->table(), 0);
    ui::click(f.cmdInsRow);
    msg.answer(vb::vbOK);
    ui::click(csv.Command3);
    EXPECT_EQ(f.lineCount(), 2);
    wl::addLine(f, {.name = "Z", .labour = "50"});

    // With room for one line only, one is imported and the limit is told once.
    gWorkRows = worklines::kMaxWorkLines - 1;
    gWorkLines.redim(gWorkRows, 10);
    for (int i = 0; i < gWorkRows; ++i) gWorkLines.set(i, 0, QString::number(i + 1));
    ui::click(csv.Command3);  // the two lines go after Z and A
    EXPECT_EQ(f.lineCount(), 4);
    ui::click(f.cmdCancel);
    processEvents();
    auto& g = wl::openEditorFromMainForm();
    ASSERT_EQ(g.lineCount(), 393);
    msg.answer(vb::vbOK);
    auto& again = openFile(g, path);
    msg.answer(vb::vbOK);
    ui::click(again.Command3);
    EXPECT_EQ(msg.last().text, QStringLiteral("行の上限です。\r\nこれ以上書き込めません。"));
    EXPECT_EQ(g.lineCount(), 394);
    EXPECT_EQ(g.HFLg1->TextMatrix(394, frmSakusei::colBuhin), QStringLiteral("B"));
}

// A file in UTF-8 reads as what it says; one that is neither UTF-8 nor Shift-JIS, or that holds
// no line, is refused with the reason and leaves the previews empty.
TEST_F(FrmCsvTest, UnicodeFilesAreReadAndFilesOfNoCodePageAreRefused)
{
    const QString line = kVehicle + QStringLiteral(",作業,,ヘッドランプ（右）脱着,0.6");
    const QByteArray bom("\xEF\xBB\xBF");
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;  // after the file's path and CR LF
    } table[] = {
        {"UTF-8", (line + QStringLiteral("\r\n")).toUtf8(), {}},
        {"UTF-8 with its mark", bom + (line + QStringLiteral("\r\n")).toUtf8(), {}},
        {"Shift-JIS", vb::toShiftJis(line) + "\r\n", {}},
        {"neither on line 2", vb::toShiftJis(line) + "\r\n" + vb::toShiftJis(kVehicle) + ",\x85\x40\r\n",
         QStringLiteral("の 2 行目を Shift-JIS の文字として読めません。\r\n"
                        "何も読み込んでいません。Shift-JIS か UTF-8 で保存した CSV ファイルを開いてください。")},
        {"UTF-8 with its mark, broken on line 1", bom + line.toUtf8().left(100) + "\xE3\r\n",
         QStringLiteral("の 1 行目を UTF-8 の文字として読めません。\r\n"
                        "何も読み込んでいません。Shift-JIS か UTF-8 で保存した CSV ファイルを開いてください。")},
        {"empty", QByteArray(), QStringLiteral("には行がありません。何も読み込んでいません。")},
    };
    auto& f = wl::openEditorFromMainForm();
    for (const auto& t : table) {
        SCOPED_TRACE(t.name);
        const QString path = writeCsvBytes(t.bytes);
        msg.answer(vb::vbOK);
        auto& csv = openFile(f, path);
        if (t.message.isEmpty()) {
            EXPECT_EQ(msg.last().text, QStringLiteral("読み込み完了\r\n1 行を読み込みました。"));
            EXPECT_EQ(csv.hFlx1->TextMatrix(1, 1), QStringLiteral("ﾄﾖﾀ"));
            EXPECT_EQ(previewRow(csv, 1), (QStringList{"1", "ヘッドランプ（右）脱着", "", "作業", "0.60", "", "", "0", "3000"}));
        } else {
            EXPECT_EQ(msg.last().text, path + QStringLiteral("\r\n") + t.message);
            EXPECT_EQ(msg.last().style, 48);
            EXPECT_TRUE(csv.hFlx1->TextMatrix(1, 1).isEmpty());
            EXPECT_TRUE(csv.hFlx2->TextMatrix(1, 0).isEmpty());
        }
        ui::click(csv.Command3);
        processEvents();
    }
    EXPECT_EQ(f.lineCount(), 3);  // the three files that were read
}

TEST_F(FrmCsvTest, NoFileChosenReadsNothingAndClearEmptiesThePreviews)
{
    auto& f = wl::openEditorFromMainForm();
    msg.answer(vb::vbOK);
    auto& csv = openFile(f, writeCsv({kVehicle + QStringLiteral(",作業,,B,1")}));
    EXPECT_EQ(csv.hFlx2->TextMatrix(1, 0), QStringLiteral("1"));
    ui::click(csv.Command2);
    EXPECT_TRUE(csv.hFlx2->TextMatrix(1, 0).isEmpty());
    EXPECT_TRUE(csv.hFlx1->TextMatrix(1, 1).isEmpty());
    csv.chooseFile = [] { return QString(); };
    ui::click(csv.Command1);
    ui::click(csv.Command3);
    EXPECT_EQ(f.lineCount(), 0);

    // A missing file and a file far too big for a line file are told, not read.
    ui::click(f.cmdCSV);
    auto& other = vb::form<frmCSV>();
    other.chooseFile = [this] { return files::path(QStringLiteral("temp/none.csv")); };
    msg.answer(vb::vbOK);
    ui::click(other.Command1);
    EXPECT_TRUE(msg.last().text.endsWith(QStringLiteral("を開けません。")));
    const QString big = files::path(QStringLiteral("temp/big.csv"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.resize(worklines::kCsvMaxBytes + 1);
    }
    other.chooseFile = [big] { return big; };
    msg.answer(vb::vbOK);
    ui::click(other.Command1);
    EXPECT_TRUE(msg.last().text.startsWith(QStringLiteral("ファイルが大きすぎます。")));

    // Closing the editor closes the import with it.
    ui::click(f.cmdCancel);
    processEvents();
    EXPECT_FALSE(vb::isLoaded<frmCSV>());
}

// The real completion box: as wide as its title needs beside the title bar's buttons.
TEST_F(FrmCsvTest, TheCompletionBoxShowsItsTitleWhole)
{
    auto& f = wl::openEditorFromMainForm();
    const QString path = writeCsv({kVehicle + QStringLiteral(",作業,,ﾌｰﾄﾞ脱着,1.5")});
    vb::setMsgBoxResponder(nullptr);
    int width = 0;
    QString title;
    QString text;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answer.stop();
        width = box->width();
        title = box->windowTitle();
        text = box->text();
        ui::click(box->buttons().first());
    });
    answer.start();
    openFile(f, path);
    vb::setMsgBoxResponder([this](const QString& t, int s, const QString& ti) { return msg.respond(t, s, ti); });
    EXPECT_EQ(text, QStringLiteral("読み込み完了\n1 行を読み込みました。"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 120) << title.toStdString();
}

}  // namespace
