#include "workbook/estimatexls.h"

#include "core/amountrefusal.h"
#include "core/dlgFname.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatetotals.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "workbook/estimatecells.h"
#include "workbook/workbookfiles.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

using namespace estimatecells;

namespace {

const char* const kTemplate = "temp/newfile.xlsx";
const char* const kSalesTemplate = "temp/Profits.xlsx";

// The workbook the document was opened from or last saved to.
QString g_currentWorkbook;

QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

bool isCurrentWorkbook(const QString& path) { return !g_currentWorkbook.isEmpty() && canonical(path) == g_currentWorkbook; }

// The file name must name a file inside Mitsumori/ and nothing else.
bool checkFileName()
{
    const QString name = gFileName;
    const int dot = name.lastIndexOf(u'.');
    if (files::isSafeFileName(name) && dot != 0) return true;
    vb::MsgBox(QStringLiteral("ファイル名「") + name + QStringLiteral("」は使えません。") + vb::vbCrLf +
                   QStringLiteral("フォルダーの区切り（/ \\）、「..」、制御文字を含まない名前を付けてください。"),
               vb::vbExclamation);
    return false;
}

void reportSaveFailure(const QString& target, const QString& why)
{
    vb::MsgBox(QStringLiteral("ファイル名　") + target + QStringLiteral("を保存できませんでした。") + vb::vbCrLf +
                   QStringLiteral("見積書は保存されていません。") + vb::vbCrLf + vb::reasonLines(why),
               vb::vbCritical);
}

// The consumption tax as the main form shows it; 0 when the caption is no number.
int32_t taxFromMainForm()
{
    frmMitumori* main = vb::FormRegistry::instance().loaded<frmMitumori>();
    if (!main) return 0;
    return vb::CLng(main->lblSZei->Caption()).value_or(0);
}

bool writeFixedCell(sheet::Worksheet& ws, const FixedCell& cell, ModuleVariables& doc)
{
    const VarRef var = cell.var(doc);
    if (cell.textFormat) {
        // Text format keeps every character of the bank account number as typed.
        if (!ws.setTextFormat(cell.row, cell.col)) return false;
        const QString& t = *std::get<QString*>(var);
        return t.isEmpty() ? ws.clear(cell.row, cell.col) : ws.putText(cell.row, cell.col, t);
    }
    return std::visit(
        [&](auto&& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString*>) return putString(ws, cell.row, cell.col, *v, cell.form);
            else if constexpr (std::is_same_v<V, int16_t*>) return ws.putInt16(cell.row, cell.col, *v);
            else if constexpr (std::is_same_v<V, int32_t*>) return ws.putInt32(cell.row, cell.col, *v);
            else if constexpr (std::is_same_v<V, bool*>) return ws.putBoolean(cell.row, cell.col, *v);
            else return putString(ws, cell.row, cell.col, v.array->at(v.row, v.col), cell.form);
        },
        var);
}

// False when the cell cannot be read as its variable's kind; the variable is then left as it was.
bool readFixedCell(const sheet::Worksheet& ws, const FixedCell& cell, ModuleVariables& doc)
{
    const VarRef var = cell.var(doc);
    return std::visit(
        [&](auto&& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString*>) {
                const auto t = readFigure(ws, cell.row, cell.col, cell.form, cell.figure);
                if (t) *v = *t;
                return t.has_value();
            } else if constexpr (std::is_same_v<V, int16_t*> || std::is_same_v<V, int32_t*>) {
                using N = std::remove_pointer_t<V>;
                std::optional<N> n;
                if (cell.range) {
                    if (const auto w = readWhole(ws, cell.row, cell.col, *cell.range)) n = static_cast<N>(*w);
                } else if constexpr (std::is_same_v<N, int16_t>) {
                    n = readInt16(ws, cell.row, cell.col);
                }
                if (n) *v = *n;
                return n.has_value();
            } else if constexpr (std::is_same_v<V, bool*>) {
                const auto b = readBoolean(ws, cell.row, cell.col);
                if (b) *v = *b;
                return b.has_value();
            } else {
                const auto t = readText(ws, cell.row, cell.col, cell.form);
                if (t) v.array->set(v.row, v.col, *t);
                return t.has_value();
            }
        },
        var);
}

void takeOverFixedCell(const FixedCell& cell, ModuleVariables& to, ModuleVariables& from)
{
    const VarRef dst = cell.var(to);
    const VarRef src = cell.var(from);
    std::visit(
        [&](auto&& d) {
            using V = std::decay_t<decltype(d)>;
            const V& s = std::get<V>(src);
            if constexpr (std::is_same_v<V, ArrayCell>) d.array->set(d.row, d.col, s.array->at(s.row, s.col));
            else *d = *s;
        },
        dst);
}

bool fillWorkbook(sheet::Workbook& wb, ModuleVariables& doc, QString& why)
{
    sheet::Worksheet* d = wb.sheet(QStringLiteral("D"));
    sheet::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        why = wb.errorString();
        return false;
    }
    auto sheetOf = [&](const char* name) { return name[0] == 'D' ? d : p; };
    for (const FixedCell& cell : fixedCells()) {
        if (!writeFixedCell(*sheetOf(cell.sheet), cell, doc)) {
            why = QStringLiteral("セル %1!%2 に書き込めません").arg(QLatin1String(cell.sheet), sheet::cellAddress(cell.row, cell.col));
            return false;
        }
    }
    if (!d->putInt32(kTaxRow, kTaxCol, taxFromMainForm())) {
        why = QStringLiteral("消費税のセルに書き込めません");
        return false;
    }
    for (const ConstantCell& c : constantCells()) {
        if (!sheetOf(c.sheet)->putText(c.row, c.col, QString::fromUtf8(c.text))) {
            why = QStringLiteral("見出しのセルに書き込めません");
            return false;
        }
    }
    // Every line of each array and the empty one after them; an array never dimensioned has
    // none. Nothing goes below the lines the count holds: loading would refuse it.
    for (const LineBlock* b : lineBlocks()) {
        const vb::StrArray2D& lines = doc.*(b->lines);
        const int count = doc.*(b->count);
        sheet::Worksheet* ws = sheetOf(b->sheet);
        for (int i = 0; i <= std::min(lines.ubound1(), count); ++i)
            for (int j = 0; j < b->fields; ++j)
                if (!putString(*ws, b->firstRow + i, b->firstCol + j, i < count ? lines.at(i, j) : QString(), b->form(j))) {
                    why = QStringLiteral("%1 行目の明細に書き込めません").arg(i + 1);
                    return false;
                }
    }
    return true;
}

// A cell that could not be read: what the user calls it, and where it is.
struct UnreadableCell {
    QString what;
    const char* sheet;
    int row;
    int col;

    QString named() const
    {
        return what + QStringLiteral("（シート「") + QLatin1String(sheet) + QStringLiteral("」のセル ") + sheet::cellAddress(row, col) +
               QStringLiteral("）");
    }
    bool isAt(const CellRef& c) const { return std::string(sheet) == c.sheet && row == c.row && col == c.col; }
};

// A total as the workbook holds it and as its lines give it.
struct TotalFigures {
    const LineTotal* total;
    std::optional<int32_t> stored;  // none when its cell could not be read
    int32_t fromLines;
};

// What reading found beside the document itself.
struct ReadOutcome {
    std::vector<UnreadableCell> unreadable;  // their variables are left as they were
    std::vector<TotalFigures> recomputed;    // computed again from the lines: a total of theirs could not be read
    std::vector<TotalFigures> differing;     // the workbook's figure is not what its lines give
};

// Why a workbook is not taken: it is no estimate or is damaged (why), or it holds something to
// be put right in it first (refusal, the lines of the message).
struct ReadFailure {
    QString why;
    QString refusal;
};

QString cellValueText(const sheet::Worksheet& ws, int row, int col)
{
    using T = sheet::CellValue::Type;
    const sheet::CellValue v = ws.value(row, col);
    switch (v.type) {
    case T::Empty: return {};
    case T::Number: return vb::numberText(v.number);
    case T::Boolean: return v.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::Text:
    case T::Error: return v.text;
    case T::Unknown: return ws.hasFormula(row, col) ? u'=' + ws.formula(row, col) : QString();
    }
    return {};
}

QString countRefusal(const LineBlock& b, const QString& count)
{
    return QStringLiteral("%1の行数「%2」は、0 から %3 までの整数ではありません").arg(QString::fromUtf8(b.what), count).arg(b.maxCount);
}

// A line count that is no whole number within what a document holds makes the lines and the
// totals disagree, whatever we read: the workbook is refused, naming the cell.
bool checkLineCounts(const sheet::Worksheet& d, const sheet::Worksheet& p, QString& why)
{
    for (const LineBlock* b : lineBlocks()) {
        const sheet::Worksheet& ws = b->sheet[0] == 'D' ? d : p;
        if (readCount(ws, b->countRow, b->countCol, b->maxCount)) continue;
        why = QStringLiteral("シート「%1」のセル %2 の").arg(QLatin1String(b->sheet), sheet::cellAddress(b->countRow, b->countCol)) +
              countRefusal(*b, cellValueText(ws, b->countRow, b->countCol));
        return false;
    }
    return true;
}

// Lines below what the count holds (a count lowered by hand, rows put in above the lines) would
// be neither shown nor counted, and the next save would drop them: the workbook is refused.
QString linesBeyondCounts(const sheet::Worksheet& d, const sheet::Worksheet& p)
{
    for (const LineBlock* b : lineBlocks()) {
        const sheet::Worksheet& ws = b->sheet[0] == 'D' ? d : p;
        const int n = readCount(ws, b->countRow, b->countCol, b->maxCount).value_or(0);
        const std::vector<int> rows = ws.rowsWithValues(b->firstRow + n, b->firstCol, b->firstCol + b->fields - 1);
        if (rows.empty()) continue;
        return QStringLiteral("%1の行数はシート「%2」のセル %3 で %4 ですが、").arg(QString::fromUtf8(b->what), QLatin1String(b->sheet),
                                                                         sheet::cellAddress(b->countRow, b->countCol)).arg(n) +
               vb::vbCrLf + QStringLiteral("%1 行目にも明細があります。").arg(rows.front()) + vb::vbCrLf +
               QStringLiteral("行数を直すか、余分な行を消してから、") + vb::vbCrLf + QStringLiteral("もう一度開いてください。");
    }
    return {};
}

// Tens rounded by no mode would stop every price with a message.
bool roundingRuleHolds(const ModuleVariables& doc) { return doc.gRoundPos != 2 || (doc.gRoundMode >= 1 && doc.gRoundMode <= 3); }

// What loading would refuse is never written.
bool checkDocumentToWrite(ModuleVariables& doc, QString& why)
{
    for (const LineBlock* b : lineBlocks()) {
        const int n = doc.*(b->count);
        if (countFits(*b, n)) continue;
        why = countRefusal(*b, QString::number(n));
        return false;
    }
    // The figures the totals are worked out from must read back as such.
    for (const LineBlock* b : lineBlocks()) {
        const vb::StrArray2D& lines = doc.*(b->lines);
        for (int i = 0; i < std::min<int>(doc.*(b->count), lines.ubound1() + 1); ++i)
            for (int j = 0; j < b->fields; ++j) {
                const QString& text = lines.at(i, j);
                if (!isTotalInput(b->sheet, b->firstRow + i, b->firstCol + j) || isFigure(text, b->figure(j))) continue;
                why = b->fieldName(i, j) + QStringLiteral("「") + text + QStringLiteral("」は金額ではありません");
                return false;
            }
    }
    for (const FixedCell& cell : fixedCells()) {
        if (!isTotalInput(cell.sheet, cell.row, cell.col)) continue;
        const VarRef var = cell.var(doc);
        const bool readable = std::visit(
            [&](auto&& v) -> bool {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, QString*>) return isFigure(*v, cell.figure);
                else if constexpr (std::is_same_v<V, int16_t*> || std::is_same_v<V, int32_t*>)
                    return !cell.range || (*v >= cell.range->min && *v <= cell.range->max);
                else return true;
            },
            var);
        if (readable) continue;
        why = cell.what + QStringLiteral("が正しくありません");
        return false;
    }
    if (!roundingRuleHolds(doc)) {
        why = QStringLiteral("端数処理の方法が正しくありません");
        return false;
    }
    for (const LineTotal& t : lineTotals()) {
        if (t.compute(doc)) continue;
        why = QString::fromUtf8(t.name) + QStringLiteral("が大きすぎます");
        return false;
    }
    return true;
}

QString listed(const std::vector<UnreadableCell>& cells, size_t most)
{
    QString text;
    for (size_t i = 0; i < cells.size() && i < most; ++i) text += vb::vbCrLf + QStringLiteral("・") + cells[i].named();
    if (cells.size() > most) text += vb::vbCrLf + QStringLiteral("ほかに %1 か所").arg(cells.size() - most);
    return text;
}

QString amountWords(int32_t amount) { return amount == 0 ? QStringLiteral("0") : vb::amountText(amount); }

// A total named in the user's words, and when it was read, its figure beside its lines'.
QString totalLine(const TotalFigures& f)
{
    const LineTotal& t = *f.total;
    QString line = vb::vbCrLf + QStringLiteral("・") + UnreadableCell{QString::fromUtf8(t.name), t.cell.sheet, t.cell.row, t.cell.col}.named();
    if (f.stored)
        line += vb::vbCrLf + QStringLiteral("　ファイル %1　明細から %2").arg(amountWords(*f.stored), amountWords(f.fromLines));
    return line;
}

// The totals checked against their lines. A total whose cell could not be read is computed
// again from the lines, and so are the others of those lines, so that they agree; a total that
// was read and is not what its lines give is kept, for the user to decide.
bool settleTotals(ModuleVariables& doc, ReadOutcome& r, QString& refusal)
{
    const auto unreadable = [&](const CellRef& c) {
        return std::any_of(r.unreadable.begin(), r.unreadable.end(), [&](const UnreadableCell& u) { return u.isAt(c); });
    };
    std::vector<int32_t> fromLines;
    for (const LineTotal& t : lineTotals()) {
        const auto v = t.compute(doc);
        if (!v) {
            refusal = QStringLiteral("明細の金額を合わせると、") + QString::fromUtf8(t.name) + QStringLiteral("が大きすぎます。") + vb::vbCrLf +
                      QStringLiteral("明細の金額を確かめてから、") + vb::vbCrLf + QStringLiteral("もう一度開いてください。");
            return false;
        }
        fromLines.push_back(*v);
    }
    ModuleVariables withLines = doc;
    const auto& all = lineTotals();
    for (size_t k = 0; k < all.size(); ++k) {
        const LineTotal& t = all[k];
        const bool computeAgain = std::any_of(all.begin(), all.end(), [&](const LineTotal& o) { return o.block == t.block && unreadable(o.cell); });
        const std::optional<int32_t> stored = unreadable(t.cell) ? std::nullopt : std::optional<int32_t>(doc.*(t.var));
        withLines.*(t.var) = fromLines[k];
        if (stored == fromLines[k]) continue;
        if (computeAgain) {
            doc.*(t.var) = fromLines[k];
            r.recomputed.push_back({&t, stored, fromLines[k]});
        } else {
            r.differing.push_back({&t, stored, fromLines[k]});
        }
    }
    std::erase_if(r.unreadable, [&](const UnreadableCell& u) {
        return std::any_of(r.recomputed.begin(), r.recomputed.end(), [&](const TotalFigures& f) { return u.isAt(f.total->cell); });
    });
    if (r.recomputed.empty() && r.differing.empty()) return true;
    // What the lines give must make an estimate whose totals are amounts.
    const QString beyond = totals::build(totals::Figures::of(withLines)).beyondAmount();
    if (beyond.isEmpty()) return true;
    refusal = QStringLiteral("明細から計算すると、") + beyond + QStringLiteral("が大きすぎます。") + vb::vbCrLf +
              QStringLiteral("明細の金額を確かめてから、") + vb::vbCrLf + QStringLiteral("もう一度開いてください。");
    return false;
}

bool readWorkbook(sheet::Workbook& wb, ModuleVariables& doc, ReadOutcome& r, ReadFailure& failure)
{
    const sheet::Worksheet* d = wb.sheet(QStringLiteral("D"));
    const sheet::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        failure.why = wb.errorString();
        return false;
    }
    if (!checkLineCounts(*d, *p, failure.why)) return false;
    failure.refusal = linesBeyondCounts(*d, *p);
    if (!failure.refusal.isEmpty()) return false;
    auto sheetOf = [&](const char* name) { return name[0] == 'D' ? d : p; };
    for (const FixedCell& cell : fixedCells())
        if (!readFixedCell(*sheetOf(cell.sheet), cell, doc)) r.unreadable.push_back({cell.what, cell.sheet, cell.row, cell.col});
    if (!roundingRuleHolds(doc)) r.unreadable.push_back({QStringLiteral("端数処理の方法"), "D", 2, 17});
    for (const LineBlock* b : lineBlocks()) {
        const int n = doc.*(b->count);
        vb::StrArray2D& lines = doc.*(b->lines);
        lines.redim(n, b->fields - 1);
        const sheet::Worksheet* ws = sheetOf(b->sheet);
        const int last = b->readsEmptyLastLine ? n : n - 1;
        for (int i = 0; i <= last; ++i)
            for (int j = 0; j < b->fields; ++j) {
                const int row = b->firstRow + i;
                const int col = b->firstCol + j;
                if (auto t = readFigure(*ws, row, col, b->form(j), b->figure(j))) lines.set(i, j, *t);
                else r.unreadable.push_back({b->fieldName(i, j), b->sheet, row, col});
            }
    }
    // Without every figure a total is worked out from, it can be neither checked nor computed.
    std::vector<UnreadableCell> blocking, others;
    std::partition_copy(r.unreadable.begin(), r.unreadable.end(), std::back_inserter(blocking), std::back_inserter(others),
                        [](const UnreadableCell& u) { return isTotalInput(u.sheet, u.row, u.col); });
    if (!blocking.empty()) {
        failure.refusal = QStringLiteral("次のセルを読めないため、合計を確かめられません。") + listed(blocking, 20);
        if (!others.empty()) failure.refusal += vb::vbCrLf + QStringLiteral("ほかにも次のセルを読めません。") + listed(others, 20);
        failure.refusal += vb::vbCrLf + QStringLiteral("表計算ソフトでこれらのセルを直してから、") + vb::vbCrLf + QStringLiteral("もう一度開いてください。");
        return false;
    }
    return settleTotals(doc, r, failure.refusal);
}

// Cells that could not be read are named once the rest is loaded, so the user checks those
// fields before saving over the workbook; totals computed again are named in the user's words.
void reportUnreadableCells(const QString& path, const ReadOutcome& r)
{
    QString text = path + QStringLiteral("を読み込みましたが、読めないセルがありました。");
    QString unread, alongside;
    for (const TotalFigures& f : r.recomputed) (f.stored ? alongside : unread) += totalLine(f);
    if (!unread.isEmpty()) text += vb::vbCrLf + QStringLiteral("次の金額は読めなかったため、明細から計算し直しました。") + unread;
    if (!alongside.isEmpty()) text += vb::vbCrLf + QStringLiteral("同じ明細の次の金額も、明細から計算し直しました。") + alongside;
    if (!r.unreadable.empty())
        text += vb::vbCrLf + QStringLiteral("次の項目は読み込まれていません。") + listed(r.unreadable, 20) + vb::vbCrLf +
                QStringLiteral("内容を確かめて直してから、") + vb::vbCrLf + QStringLiteral("保存してください。");
    else
        text += vb::vbCrLf + QStringLiteral("金額を確かめてから保存してください。");
    vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation);
}

// Totals read from the workbook that are not what their lines give: the user chooses which
// stand. True to take the lines' figures.
bool linesDecide(const QString& path, const std::vector<TotalFigures>& differing)
{
    QString text = path + QStringLiteral("の合計が、") + vb::vbCrLf + QStringLiteral("明細から計算した金額と合いません。");
    for (const TotalFigures& f : differing) text += totalLine(f);
    text += vb::vbCrLf + QStringLiteral("明細から計算し直しますか？") + vb::vbCrLf + QStringLiteral("はい：明細から計算し直す") + vb::vbCrLf +
            QStringLiteral("いいえ：ファイルの金額のままにする");
    return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

}  // namespace

QString EstimateWorkbookPath() { return files::path(QStringLiteral("Mitsumori/") + gFileName); }

QString EstimateOpenElsewhereNextStep(const QString& action)
{
    return QStringLiteral("見積書は") + action + QStringLiteral("されていません。") + vb::vbCrLf +
           QStringLiteral("LibreOffice でこのファイルを閉じてから、もう一度") + action + QStringLiteral("してください。");
}

EstimateLock PassEstimateLock(const QString& action, const QString& title)
{
    const QString target = EstimateWorkbookPath();
    if (!files::isOpenElsewhere(target)) return EstimateLock::Free;
    hideWait();
    switch (workbookfiles::removeLockLeftBehind(target, action + QStringLiteral("を続けますか？"), title)) {
    case workbookfiles::Lock::None: return EstimateLock::Free;
    case workbookfiles::Lock::LeftBehind: return EstimateLock::Stop;
    case workbookfiles::Lock::Held: break;
    }
    // LibreOffice would save its copy over ours later: another name saves the work now.
    const int answer = vb::MsgBox(workbookfiles::openElsewhereText(target, EstimateOpenElsewhereNextStep(action)) + vb::vbCrLf +
                                      QStringLiteral("別の名前で保存しますか？"),
                                  vb::vbYesNo | vb::vbExclamation, title);
    return answer == vb::vbYes && dlgFname::SaveUnderAnotherName() ? EstimateLock::SavedUnderAnotherName : EstimateLock::Stop;
}

QString currentEstimateWorkbook() { return g_currentWorkbook; }

void forgetCurrentEstimateWorkbook() { g_currentWorkbook.clear(); }

bool SaveEstimateXls()
{
    if (refusedUncountedTotals(QStringLiteral("保存"))) return false;
    if (!checkFileName()) return false;
    const QString templatePath = files::path(QString::fromLatin1(kTemplate));
    const QString target = EstimateWorkbookPath();
    if (QString why; !checkDocumentToWrite(moduleVariables(), why)) {
        reportSaveFailure(target, why);
        return false;
    }
    switch (PassEstimateLock(QStringLiteral("保存"))) {
    case EstimateLock::Free: break;
    case EstimateLock::SavedUnderAnotherName: return true;
    case EstimateLock::Stop: return false;
    }

    // Replacing a workbook that exists: ask, unless it is this document's own.
    if (files::exists(target)) {
        const QString head = QStringLiteral("ファイル名　") + target;
        if (!gEditMode && gDocState < DocStateNamed) {
            if (vb::MsgBox(head + QStringLiteral("は既に存在しています。") + vb::vbCrLf + QStringLiteral("既存のファイルを削除しますか？"),
                           vb::vbYesNo + vb::vbQuestion) == vb::vbNo)
                return false;
        } else if (!isCurrentWorkbook(target)) {
            if (vb::MsgBox(head + QStringLiteral("は既に存在しています。") + vb::vbCrLf +
                               QStringLiteral("別の見積書のファイルです。置き換えますか？"),
                           vb::vbYesNo + vb::vbQuestion + vb::vbDefaultButton2) == vb::vbNo)
                return false;
        } else if (!gEditMode) {
            vb::MsgBox(head + QStringLiteral("を保存します。"), vb::vbOKOnly + vb::vbQuestion);
        }
    }

    showWait();
    const int16_t stateBefore = gDocState;
    gDocState = DocStateNamed;
    auto fail = [&](const QString& why) {
        gDocState = stateBefore;
        hideWait();
        reportSaveFailure(target, why);
        return false;
    };

    // A template lost since start-up is put back first.
    if (!files::exists(templatePath)) installTemplates();
    QString why;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::openTemplate(templatePath, &why);
    if (!wb) return fail(QStringLiteral("ひな形 ") + templatePath + QStringLiteral(": ") + why);
    if (!fillWorkbook(*wb, moduleVariables(), why)) return fail(why);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return fail(QStringLiteral("Mitsumori フォルダーを作れません"));
    // The old workbook is replaced only once the new one is completely written.
    if (!wb->saveAs(target, &why)) return fail(why);
    wb.reset();

    g_currentWorkbook = canonical(target);
    hideWait();
    return true;
}

bool LoadEstimateXls()
{
    if (!checkFileName()) return false;
    const QString path = EstimateWorkbookPath();
    if (!QFileInfo(path).isFile()) {
        vb::MsgBox(path + QStringLiteral("が存在しません。") + vb::vbCrLf + QStringLiteral("もう一度ファイルを確認してください。"),
                   vb::vbOKOnly + vb::vbInformation);
        return false;
    }
    showWait();
    // Read into a copy and take it over only when the whole workbook was read.
    ModuleVariables scratch = moduleVariables();
    ReadOutcome outcome;
    ReadFailure failure;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(path, &failure.why);
    const bool ok = wb && readWorkbook(*wb, scratch, outcome, failure);
    wb.reset();
    const bool toTell = !outcome.unreadable.empty() || !outcome.recomputed.empty();
    const bool toAsk = !outcome.differing.empty();
    if (!ok || toTell || toAsk) hideWait();
    if (!ok) {
        const QString head = path + QStringLiteral("を読み込めませんでした。") + vb::vbCrLf;
        if (!failure.refusal.isEmpty())
            vb::MsgBox(head + failure.refusal + vb::vbCrLf + QStringLiteral("見積書は読み込まれていません。"), vb::vbExclamation);
        else
            vb::MsgBox(head + QStringLiteral("見積書のファイルではないか、壊れています。見積書は読み込まれていません。") + vb::vbCrLf +
                           vb::reasonLines(failure.why),
                       vb::vbExclamation);
        return false;
    }
    if (toTell) reportUnreadableCells(path, outcome);
    if (toAsk && linesDecide(path, outcome.differing))
        for (const TotalFigures& f : outcome.differing) scratch.*(f.total->var) = f.fromLines;
    // The form behind shows the document when the wait ends: it ends once the document is in.
    if (toTell || toAsk) showWait();
    ModuleVariables& doc = moduleVariables();
    for (const FixedCell& cell : fixedCells()) takeOverFixedCell(cell, doc, scratch);
    for (const LineBlock* b : lineBlocks()) doc.*(b->lines) = scratch.*(b->lines);
    g_currentWorkbook = canonical(path);
    hideWait();
    return true;
}

bool installTemplates()
{
    bool ok = files::installIfMissing(QStringLiteral(":/templates/newfile.xlsx"), files::path(QString::fromLatin1(kTemplate)));
    ok = files::installIfMissing(QStringLiteral(":/templates/Profits.xlsx"), files::path(QString::fromLatin1(kSalesTemplate))) && ok;
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Estimates of the old program

bool IsOldEstimateName(const QString& name) { return name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive); }

QString ConvertedEstimateName(const QString& xlsName) { return xlsName.left(xlsName.size() - 4) + QStringLiteral(".xlsx"); }

bool ConvertOldEstimateXls(const QString& xlsName, const QString& xlsxName)
{
    auto fail = [&](const QString& why) {
        hideWait();
        vb::MsgBox(workbookfiles::conversionFailureText(xlsName, QString(), why), vb::vbExclamation);
        return false;
    };
    if (!files::isSafeFileName(xlsName) || !files::isSafeFileName(xlsxName) || !IsOldEstimateName(xlsName))
        return fail(QStringLiteral("使えないファイル名です"));
    showWait();
    const QString why = workbookfiles::convertOldWorkbook(
        files::path(QStringLiteral("Mitsumori/") + xlsName), files::path(QStringLiteral("Mitsumori/") + xlsxName), [](sheet::Workbook& wb) {
            if (wb.sheet(QStringLiteral("D")) && wb.sheet(QStringLiteral("P"))) return QString();
            return QStringLiteral("見積書のファイルではありません（") + wb.errorString() + u'）';
        });
    if (!why.isEmpty()) return fail(why);
    hideWait();
    return true;
}
