/*
 * Imports work and parts lines from a CSV file into the work-line editor. ファイルを開く asks for a path
 * through chooseFile, and readFile checks the file, parses it with parseCsvBytes and refuses the
 * whole file when it cannot be decoded or is blank. Otherwise it fills the vehicle row and one
 * preview row per record through showRecord, which prices the lines, and reports every skipped
 * line. ｲﾝﾎﾟｰﾄ turns the preview rows into editor lines through previewLines and appends them to
 * the loaded frmSakusei; a refused append leaves this window open. The rounding settings are
 * captured once at load.
 */
#include "worklines/frmCSV.h"

#include "core/document.h"
#include "core/lineeditor.h"
#include "platform/files/files.h"
#include "platform/forms/filedialog.h"
#include "platform/forms/msgbox.h"
#include "worklines/frmSakusei.h"
#include "worklines/linepricing.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One width per vehicle column, ten to match setCols(10); the line widths below are nine, for
// setCols(9).
const QList<int> kVehicleWidths = {1000, 1500, 3000, 1000, 3000, 1000, 1500, 1000, 1000, 3000};
const QList<int> kLineWidths = {500, 2500, 2500, 1000, 1000, 1500, 1000, 1500, 1500};

// At most this many skipped lines are named one by one in the message.
constexpr int kListedProblems = 10;

}  // namespace

frmCSV::frmCSV() : Form("frmCSV", Kind::Window)
{
    setCaption(QStringLiteral("CSV ｲﾝﾎﾟｰﾄ"));
    Command1 = new vb::CommandButton(QStringLiteral("ファイルを開く"), this);
    Command2 = new vb::CommandButton(QStringLiteral("クリアー"), this);
    Command3 = new vb::CommandButton(QStringLiteral("ｲﾝﾎﾟｰﾄ"), this);
    hFlx1 = new vb::FlexGrid(this);
    hFlx2 = new vb::FlexGrid(this);
    auto* buttons = new QHBoxLayout;
    for (auto* b : {Command1, Command2, Command3}) {
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(hFlx1);
    layout->addWidget(hFlx2, 1);
    hFlx1->setFixedHeight(64);
    hFlx2->setSelectionMode(vb::flexSelectionByRow);
    // Both grids are set up for keyboard use with no extra columns or keys passed.
    for (vb::FlexGrid* grid : {hFlx1, hFlx2}) useGridFromKeyboard(grid, {}, {});

    VB_NAMES(Command1, Command2, Command3, hFlx1, hFlx2);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // The default asks through the file dialog, filtered to .csv files.
    chooseFile = [this] {
        return vb::getOpenFileName(this, QStringLiteral("ファイルを開く"), QString(), QStringLiteral("CSVファイル(*.csv *.CSV)"));
    };
    resize(1100, 560);
}

void frmCSV::Form_Load()
{
    InitCsvGrids();
    // The rounding settings are copied at load and passed to labourFromIndex next to gRoundPos.
    mRoundPos = gRoundPos;
    mRoundMode = gRoundMode;
}

void frmCSV::InitCsvGrids()
{
    hFlx1->Clear();
    hFlx1->setCols(10);
    // Each grid is rebuilt with its header row and one empty row, with the first column fixed.
    hFlx1->setRows(2);
    hFlx1->setFixedCols(1);
    hFlx1->setFormatString(QStringLiteral("No|メーカー|車名|||排気量|仕様|Eg|AT/MT|部位"));
    for (int c = 0; c < 10; ++c) {
        hFlx1->setColWidth(c, kVehicleWidths[c]);
        hFlx1->setTextMatrix(1, c, QString());
    }
    hFlx2->Clear();
    hFlx2->setCols(9);
    hFlx2->setRows(2);
    hFlx2->setFixedCols(1);
    hFlx2->setFormatString(QStringLiteral("No|部品名|部品番号|作業|指数|部品単価|個数|部品計|工賃"));
    for (int c = 0; c < 9; ++c) {
        hFlx2->setColWidth(c, kLineWidths[c]);
        hFlx2->setTextMatrix(1, c, QString());
    }
    // The number columns of the line preview are right-aligned.
    for (int c : {colIndex, colPrice, colQuantity, colParts, colLabour}) hFlx2->setColAlignment(c, vb::flexAlignRightCenter);
}

void frmCSV::Command1_Click()
{
    // The previews are cleared before the dialog opens, so a cancelled choice leaves them empty.
    InitCsvGrids();
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return;
    readFile(path);
}

void frmCSV::Command2_Click() { InitCsvGrids(); }

QString frmCSV::showRecord(const worklines::CsvRecord& record, bool rateShown)
{
    // Priced as the editor prices a line, so that it does not change when it is reopened there.
    QString labour;
    // Labour is priced only for 作業 lines with an index, and only while the editor shows a rate;
    // otherwise it stays blank.
    if (record.type == QStringLiteral("作業") && rateShown && !record.index.isEmpty()) {
        const auto v = worklines::labourFromIndex(record.index, gRato, gRoundPos, mRoundPos, mRoundMode);
        // A labour figure too large to hold yields a reason naming the line, and nothing is
        // written for that record.
        if (!v) return QStringLiteral("%1 行目の工賃が大きすぎます").arg(record.lineNumber);
        labour = QString::number(*v);
    }
    // A unit price with no quantity counts as one piece: for example a price of 1200 with a blank
    // quantity gives "1", and the parts total is worked from that.
    const QString quantity = !record.unitPrice.isEmpty() && record.quantity.isEmpty() ? QStringLiteral("1") : record.quantity;
    const auto parts = worklines::partsAmount(quantity, record.unitPrice);
    if (!parts) return QStringLiteral("%1 行目の部品計が大きすぎます").arg(record.lineNumber);
    // The record fills the trailing empty row, numbered by its row index, and a new empty row is
    // added. For example, the first record goes into row 1 with No "1", and Rows grows from 2 to
    // 3.
    const int r = hFlx2->Rows() - 1;
    const QString cells[] = {QString::number(r), record.name,    record.partNumber,      record.type, record.index,
                             record.unitPrice,   quantity,       QString::number(*parts), labour};
    for (int c = 0; c < 9; ++c) hFlx2->setTextMatrix(r, c, cells[c]);
    hFlx2->setRows(hFlx2->Rows() + 1);
    return {};
}

void frmCSV::readFile(const QString& path)
{
    InitCsvGrids();
    const QFileInfo info(path);
    if (!info.isFile()) {
        vb::MsgBox(path + vb::vbCrLf + QStringLiteral("を開けません。"), vb::vbExclamation);
        return;
    }
    // The size is checked before reading, and the read itself is capped at the same limit.
    if (info.size() > worklines::kCsvMaxBytes) {
        vb::MsgBox(QStringLiteral("ファイルが大きすぎます。") + vb::vbCrLf + QStringLiteral("作業と部品の CSV ファイルを選んでください。"),
                   vb::vbExclamation);
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        vb::MsgBox(path + vb::vbCrLf + QStringLiteral("を開けません。") + vb::vbCrLf + files::readErrorText(f), vb::vbExclamation);
        return;
    }
    const worklines::CsvContent content = worklines::parseCsvBytes(f.read(worklines::kCsvMaxBytes));
    f.close();
    // Text read in the wrong code page would fill the previews with garbage that looks read.
    if (content.undecodableLine) {
        vb::MsgBox(path + vb::vbCrLf +
                       QStringLiteral("の %1 行目を %2 の文字として読めません。").arg(content.undecodableLine).arg(content.utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Shift-JIS")) +
                       vb::vbCrLf + QStringLiteral("何も読み込んでいません。Shift-JIS か UTF-8 で保存した CSV ファイルを開いてください。"),
                   vb::vbExclamation);
        return;
    }
    // A file without lines is refused whole, with nothing put into the previews.
    if (content.blank) {
        vb::MsgBox(path + vb::vbCrLf + QStringLiteral("には行がありません。何も読み込んでいません。"), vb::vbExclamation);
        return;
    }

    struct Skipped {
        int line;
        QString text;
    };
    std::vector<Skipped> skipped;
    int refusedLines = 0;
    for (const auto& p : content.problems) {
        skipped.push_back({p.lineNumber, p.text});
        // One problem can cover several lines, so refusedLines counts lines while skipped counts
        // the entries to list.
        refusedLines += p.lines;
    }

    // Vehicle fields go into columns 1 to 9; any beyond nine are dropped.
    for (int c = 0; c < content.vehicle.size() && c < 9; ++c) hFlx1->setTextMatrix(1, c + 1, content.vehicle.at(c));
    bool rateShown = false;
    // No loaded editor, or an empty rate box, means labour is left blank for every line.
    if (auto* editor = vb::FormRegistry::instance().loaded<frmSakusei>()) rateShown = !editor->txtRato->Text().isEmpty();
    // Starts from the parser's count and loses one for each record that showRecord refuses.
    int linesRead = content.linesRead;
    // Painting is off while rows are added, then turned back on and refreshed.
    hFlx2->setRedraw(false);
    for (const worklines::CsvRecord& record : content.records) {
        const QString problem = showRecord(record, rateShown);
        if (problem.isEmpty()) continue;
        skipped.push_back({record.lineNumber, problem});
        --linesRead;
        ++refusedLines;
    }
    // The preview keeps one empty row at its end only while it shows no line.
    if (hFlx2->Rows() > 2) hFlx2->setRows(hFlx2->Rows() - 1);
    hFlx2->setRedraw(true);
    hFlx2->Refresh();

    QString text = QStringLiteral("読み込み完了") + vb::vbCrLf + QStringLiteral("%1 行を読み込みました。").arg(linesRead);
    if (skipped.empty()) {
        vb::MsgBox(text);
        return;
    }
    // Parser problems and pricing problems are put together in file order; the stable sort keeps
    // entries for the same line in the order they were added.
    std::stable_sort(skipped.begin(), skipped.end(), [](const Skipped& a, const Skipped& b) { return a.line < b.line; });
    text += QStringLiteral("次の %1 行は読み込んでいません：").arg(refusedLines);
    // At most kListedProblems entries are listed: 13 entries, for example, show ten and then "ほか 3
    // か所".
    for (size_t i = 0; i < skipped.size() && i < static_cast<size_t>(kListedProblems); ++i) text += vb::vbCrLf + skipped[i].text;
    if (skipped.size() > static_cast<size_t>(kListedProblems))
        text += vb::vbCrLf + QStringLiteral("ほか %1 か所").arg(skipped.size() - kListedProblems);
    vb::MsgBox(text, vb::vbExclamation);
}

QList<QStringList> frmCSV::previewLines() const
{
    QList<QStringList> lines;
    for (int i = 1; i < hFlx2->Rows(); ++i) {
        // Stops at the first row with an empty No cell, which is the trailing empty row.
        if (hFlx2->TextMatrix(i, colNo).isEmpty()) break;
        // Each line is as wide as the editor's row, and the columns not mapped below stay empty.
        QStringList line(frmSakusei::kColumns);
        line[frmSakusei::colBuhin] = hFlx2->TextMatrix(i, colName);
        line[frmSakusei::colBuhinT] = hFlx2->TextMatrix(i, colPartNumber);
        line[frmSakusei::colSagyo] = hFlx2->TextMatrix(i, colType);
        line[frmSakusei::colSisu] = hFlx2->TextMatrix(i, colIndex);
        line[frmSakusei::colKoutinKei] = hFlx2->TextMatrix(i, colLabour);
        line[frmSakusei::colTanka] = hFlx2->TextMatrix(i, colPrice);
        line[frmSakusei::colKosu] = hFlx2->TextMatrix(i, colQuantity);
        line[frmSakusei::colBuhinKei] = hFlx2->TextMatrix(i, colParts);
        // The preview row number becomes the line's sort key, so the lines keep their file order.
        line[frmSakusei::colSortKey] = QString::number(i);
        lines << line;
    }
    return lines;
}

void frmCSV::Command3_Click()
{
    auto* editor = vb::FormRegistry::instance().loaded<frmSakusei>();
    // With no editor loaded there is nothing to import into, so the window just closes.
    if (!editor) {
        Unload();
        return;
    }
    if (editor->AppendImportedLines(previewLines(), Command3) < 0) return;  // refused: the preview stays
    Unload();
}
