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
#include "workbook/estimateflags.h"
#include "workbook/estimatefigures.h"
#include "workbook/estimateread.h"
#include "workbook/sheetwords.h"
#include "workbook/workbookfiles.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QFileInfo>

using namespace estimatecells;
using namespace estimatefigures;
using namespace sheetwords;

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

QString saveFailureText(const QString& target, const QString& why)
{
    return QStringLiteral("ファイル名　") + target + QStringLiteral("を保存できませんでした。") + vb::vbCrLf +
           QStringLiteral("見積書は保存されていません。") + vb::vbCrLf + vb::reasonLines(why);
}

void reportSaveFailure(const QString& target, const QString& why) { vb::MsgBox(saveFailureText(target, why), vb::vbCritical); }

// A save whose file did not read back as written (why says so and what to do): saving under
// another name is offered too, the one road to it for an estimate that has its name. True when
// the estimate was saved so.
bool reportNotAsWritten(const QString& target, const QString& why)
{
    const int answer = vb::MsgBox(saveFailureText(target, why) + vb::vbCrLf + QStringLiteral("別の名前で保存しますか？"),
                                  vb::vbYesNo | vb::vbCritical);
    return answer == vb::vbYes && dlgFname::SaveUnderAnotherName();
}

// The consumption tax as the main form shows it; 0 when the caption is no number.
int32_t taxFromMainForm()
{
    frmMitumori* main = vb::FormRegistry::instance().loaded<frmMitumori>();
    if (!main) return 0;
    return vb::CLng(main->lblSZei->Caption()).value_or(0);
}

// A whole figure (an amount, a percentage) in a plain field goes in as the number it is, as a
// spreadsheet takes it typed: the deposit typed as 50000 is shown back as "50,000" and kept so,
// and is still saved as the number 50000, never as the text; "05" as 5. One with a fraction, or
// no figure, is written as it stands.
QString figureDigits(const QString& text, TextForm form, Figure figure)
{
    if (form != TextForm::Plain || (figure != Figure::Amount && figure != Figure::Percent)) return text;
    const auto v = vb::parseNumber(text);
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 1e15) return text;
    return QString::number(static_cast<qint64>(*v));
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
            if constexpr (std::is_same_v<V, QString*>)
                return putString(ws, cell.row, cell.col, figureDigits(*v, cell.form, cell.figure), cell.form);
            else if constexpr (std::is_same_v<V, int16_t*>) return ws.putInt16(cell.row, cell.col, *v);
            else if constexpr (std::is_same_v<V, int32_t*>) return ws.putInt32(cell.row, cell.col, *v);
            else if constexpr (std::is_same_v<V, bool*>) return ws.putBoolean(cell.row, cell.col, *v);
            else return putString(ws, cell.row, cell.col, v.array->at(v.row, v.col), cell.form);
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
                if (!putString(*ws, b->firstRow + i, b->firstCol + j, figureDigits(i < count ? lines.at(i, j) : QString(), b->form(j), b->figure(j)),
                               b->form(j))) {
                    why = QStringLiteral("%1 行目の明細に書き込めません").arg(i + 1);
                    return false;
                }
    }
    return true;
}

QString countRefusal(const LineBlock& b, const QString& count)
{
    return QStringLiteral("%1の行数「%2」は、0 から %3 までの整数ではありません").arg(QString::fromUtf8(b.what), count).arg(b.maxCount);
}

// Why a workbook is not taken: it is no estimate or is damaged (why), or it holds something to
// be put right in it first (refusal: what was found and the steps that let it open).
struct ReadFailure {
    QString why;
    QString refusal;
};

// What loading would refuse is never written: every cell must read back as what it holds.
bool checkDocumentToWrite(ModuleVariables& doc, QString& why)
{
    for (const LineBlock* b : lineBlocks()) {
        const int n = doc.*(b->count);
        if (countFits(*b, n)) continue;
        why = countRefusal(*b, QString::number(n));
        return false;
    }
    for (const LineBlock* b : lineBlocks()) {
        const vb::StrArray2D& lines = doc.*(b->lines);
        // A counted line with nothing in it would read back as lines out of place.
        for (int i = 0; i < doc.*(b->count); ++i) {
            bool empty = true;
            for (int j = 0; j < b->fields && empty && i <= lines.ubound1(); ++j) empty = lines.at(i, j).isEmpty();
            if (!empty) continue;
            why = QStringLiteral("%1の %2 行目が空です").arg(QString::fromUtf8(b->what)).arg(i + 1);
            return false;
        }
        for (int i = 0; i < std::min<int>(doc.*(b->count), lines.ubound1() + 1); ++i)
            for (int j = 0; j < b->fields; ++j) {
                const QString& text = lines.at(i, j);
                if (isFigure(text, b->figure(j))) continue;
                why = b->fieldName(i, j) + QStringLiteral("「") + text +
                      (b->figure(j) == Figure::Amount ? QStringLiteral("」は金額ではありません") : QStringLiteral("」は数ではありません"));
                return false;
            }
    }
    for (const FixedCell& cell : fixedCells()) {
        const VarRef var = cell.var(doc);
        const bool readable = std::visit(
            [&](auto&& v) -> bool {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, QString*>) return isFigure(*v, cell.figure);
                else if constexpr (std::is_same_v<V, int16_t*> || std::is_same_v<V, int32_t*>)
                    return !cell.range || (*v >= cell.range->min && *v <= cell.range->max);
                else if constexpr (std::is_same_v<V, ArrayCell>) return isFigure(v.array->at(v.row, v.col), cell.figure);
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

// A figure the lines decide, named in the user's words, with the file's figure beside the lines'.
QString settledLine(const SettledFigure& f)
{
    QString line = cellNamed(f.name, f.cell.sheet, f.cell.row, f.cell.col) + vb::vbCrLf + u'\u3000';
    const QString held = f.heldEmpty ? QStringLiteral("空欄") : amountWords(f.held);
    if (!f.how.isEmpty()) return line + f.how + QStringLiteral("、ファイルでは ") + held;
    return line + QStringLiteral("ファイル %1　明細から %2").arg(held, amountWords(f.fromLines));
}

// Reads the workbook into doc. Every cell must be read: a cell that cannot be would be written
// over by the next save. Figures the lines decide that are not what the lines give (or whose
// cells were emptied) are put in differing, and doc holds what the lines give.
bool readWorkbook(sheet::Workbook& wb, ModuleVariables& doc, std::vector<SettledFigure>& differing, ReadFailure& failure)
{
    const sheet::Worksheet* d = wb.sheet(QStringLiteral("D"));
    const sheet::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        failure.why = wb.errorString();
        return false;
    }
    const DataSheets sheets{CellGrid(*d), CellGrid(*p)};
    std::vector<CellRef> emptyTotals;
    failure.refusal = readSheets(sheets, doc, &emptyTotals);
    if (!failure.refusal.isEmpty()) return false;
    QString why;
    if (!settleFromLines(doc, &differing, &why, &emptyTotals)) {
        // Which line's amount was changed the file cannot tell.
        failure.refusal = why + u'。' + vb::vbCrLf + undoingOrTheBackup();
        return false;
    }
    if (differing.empty()) return true;
    // What the lines give must make an estimate whose totals are amounts.
    const QString beyond = totals::build(totals::Figures::of(doc)).beyondAmount();
    if (beyond.isEmpty()) return true;
    failure.refusal = QStringLiteral("明細から計算すると、") + beyond + QStringLiteral("が大きすぎます。") + vb::vbCrLf +
                      undoingOrTheBackup();
    return false;
}

// Figures of the workbook that are not what its lines give, and flags and check boxes that say
// nothing was entered beside what they gate: the user chooses between the lines' figures with
// the flags and check boxes set, and leaving the file unopened. True to open it so.
bool linesDecide(const QString& fileWords, const std::vector<SettledFigure>& differing, const std::vector<estimateflags::UnsetFlag>& unset)
{
    QStringList items, flags;
    for (const SettledFigure& f : differing) items << settledLine(f);
    for (const estimateflags::UnsetFlag& f : unset) flags << f.words;
    const bool anyFlag = std::any_of(unset.begin(), unset.end(), [](const auto& f) { return !f.check; });
    const bool anyCheck = std::any_of(unset.begin(), unset.end(), [](const auto& f) { return f.check; });
    const QString marks = anyFlag && anyCheck ? QStringLiteral("入力の印やチェック") : anyCheck ? QStringLiteral("チェック") : QStringLiteral("入力の印");
    const QString setting = anyFlag && anyCheck ? QStringLiteral("入力の印を TRUE に、チェックを 1 にして")
                            : anyCheck          ? QStringLiteral("チェックを 1 にして")
                                                : QStringLiteral("入力の印を TRUE にして");
    QString text = fileWords;
    if (!items.isEmpty()) text += QStringLiteral("の金額が、明細から計算した金額と合いません。") + listedLines(items, 12) + vb::vbCrLf;
    if (!flags.isEmpty())
        text += (items.isEmpty() ? QStringLiteral("の") + marks + QStringLiteral("が、") : marks + QStringLiteral("も、")) +
                QStringLiteral("入っている明細や金額と合いません。") + listedLines(flags, 9) + vb::vbCrLf;
    const QString doing = items.isEmpty()   ? setting
                          : flags.isEmpty() ? QStringLiteral("明細から計算し直して")
                                            : QStringLiteral("明細から計算し直し、") + setting;
    text += doing + QStringLiteral("開きますか？") + vb::vbCrLf + QStringLiteral("はい：") + doing + QStringLiteral("開く") +
            (items.isEmpty() ? QStringLiteral("（明細や金額はそのまま）") : QString()) + vb::vbCrLf +
            QStringLiteral("いいえ：開かない（ファイルは変わりません）");
    return vb::MsgBox(text, vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

}  // namespace

QString EstimateWorkbookPath() { return files::path(QStringLiteral("Mitsumori/") + gFileName); }

QString EstimateOpenElsewhereNextStep(const QString& action, const QString& again)
{
    return QStringLiteral("見積書は") + action + QStringLiteral("されていません。") + vb::vbCrLf +
           QStringLiteral("LibreOffice でこのファイルを閉じてから、") + again + QStringLiteral("。");
}

EstimateLock PassEstimateLock(const QString& action, const QString& again, const QString& title)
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
    const int answer = vb::MsgBox(workbookfiles::openElsewhereText(target, EstimateOpenElsewhereNextStep(action, again)) + vb::vbCrLf +
                                      QStringLiteral("別の名前で保存しますか？"),
                                  vb::vbYesNo | vb::vbExclamation, title);
    return answer == vb::vbYes && dlgFname::SaveUnderAnotherName() ? EstimateLock::SavedUnderAnotherName : EstimateLock::Stop;
}

QString currentEstimateWorkbook() { return g_currentWorkbook; }

void forgetCurrentEstimateWorkbook() { g_currentWorkbook.clear(); }

bool SaveEstimateXls(const QString& again)
{
    if (refusedUncountedTotals(QStringLiteral("保存"), again)) return false;
    if (!checkFileName()) return false;
    const QString templatePath = files::path(QString::fromLatin1(kTemplate));
    const QString target = EstimateWorkbookPath();
    if (QString why; !checkDocumentToWrite(moduleVariables(), why)) {
        reportSaveFailure(target, why);
        return false;
    }
    switch (PassEstimateLock(QStringLiteral("保存"), again)) {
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
    // A template that cannot be read or written into is made again once it is gone.
    const QString newTemplate = QStringLiteral("ひな形を削除してから、") + again + QStringLiteral("。ひな形は作り直されます");
    if (!wb) return fail(QStringLiteral("ひな形 ") + templatePath + QStringLiteral(": ") + why + vb::vbCrLf + newTemplate);
    if (!fillWorkbook(*wb, moduleVariables(), why))
        return fail(QStringLiteral("ひな形 ") + templatePath + QStringLiteral(": ") + why + vb::vbCrLf + newTemplate);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("Mitsumori フォルダーを作れません。") + vb::vbCrLf +
                    QStringLiteral("プログラムのフォルダーに書き込めるか確かめてから、") + again);
    // The old workbook is replaced only once the new one is completely written.
    if (!wb->saveAs(target, &why)) {
        if (!wb->notAsWritten()) return fail(vb::withOwnStep(why, again));
        wb.reset();
        gDocState = stateBefore;
        hideWait();
        return reportNotAsWritten(target, why);
    }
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
    std::vector<SettledFigure> differing;
    ReadFailure failure;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(path, &failure.why);
    const bool ok = wb && readWorkbook(*wb, scratch, differing, failure);
    wb.reset();
    // The name alone: a path is broken over lines at its folders.
    const QString fileWords = QStringLiteral("見積書「") + gFileName + QStringLiteral("」");
    if (!ok) {
        hideWait();
        const QString head = fileWords + QStringLiteral("を読み込めませんでした。") + vb::vbCrLf;
        if (!failure.refusal.isEmpty())
            vb::MsgBox(head + failure.refusal + vb::vbCrLf + QStringLiteral("見積書は読み込まれていません。"), vb::vbExclamation);
        else
            vb::MsgBox(head + vb::reasonLines(failure.why) + vb::vbCrLf + QStringLiteral("見積書は読み込まれていません。") + vb::vbCrLf +
                           QStringLiteral("バックアップがあれば Mitsumori フォルダーに戻してから開くか、") + vb::vbCrLf +
                           QStringLiteral("別の見積書を選んでください。"),
                       vb::vbExclamation);
        return false;
    }
    const std::vector<estimateflags::UnsetFlag> unset = estimateflags::unsetBesideData(scratch);
    if (!differing.empty() || !unset.empty()) {
        hideWait();
        if (!linesDecide(fileWords, differing, unset)) return false;
        // The form behind shows the document when the wait ends: it ends once the document is in.
        showWait();
    }
    estimateflags::setFlags(scratch, unset);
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

bool ConvertOldEstimateXls(const QString& xlsName, const QString& xlsxName, const QString& again)
{
    auto fail = [&](const QString& why) {
        hideWait();
        vb::MsgBox(workbookfiles::conversionFailureText(xlsName, QString(), vb::withOwnStep(why, again)), vb::vbExclamation);
        return false;
    };
    if (!files::isSafeFileName(xlsName) || !files::isSafeFileName(xlsxName) || !IsOldEstimateName(xlsName))
        return fail(QStringLiteral("使えないファイル名です"));
    showWait();
    const QString why = workbookfiles::convertOldWorkbook(
        files::path(QStringLiteral("Mitsumori/") + xlsName), files::path(QStringLiteral("Mitsumori/") + xlsxName), [](sheet::Workbook& wb) {
            if (wb.sheet(QStringLiteral("D")) && wb.sheet(QStringLiteral("P"))) return QString();
            return QStringLiteral("見積書のファイルではありません（") + wb.errorString() + QStringLiteral("）。") + vb::vbCrLf +
                   QStringLiteral("見積書のファイルを選んでください");
        });
    if (!why.isEmpty()) return fail(why);
    hideWait();
    return true;
}
