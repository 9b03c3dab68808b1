// Saving and loading the estimate workbook.
// A copy of the code as it was before saving and loading the estimate workbook were made fast,
// kept so that bench_workbook measures today's way and the new one in the same run. Only the
// names are changed (namespaces sheet_today and estimatecells_today, and the includes).
// Not used by the program.
#include "estimate_today.h"
#include "workbook/estimatexls.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/print/office.h"
#include "sheet_today.h"
#include "platform/vb/convert.h"
#include "estimatecells_today.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace estimatecells_today;

namespace {

// The template each save opens afresh and writes the document into; the existing target workbook
// is never read on save.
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

// While no workbook has been opened or saved in this run, the recorded path is empty and no path
// matches it.
bool isCurrentWorkbook(const QString& path) { return !g_currentWorkbook.isEmpty() && canonical(path) == g_currentWorkbook; }

// The file name must name a file inside Mitsumori/ and nothing else.
bool checkFileName()
{
    const QString name = gFileName;
    const int dot = name.lastIndexOf(u'.');
    // A name with no dot (index -1) passes; one whose only dot is its first character, such as
    // ".xlsx", is refused.
    if (files::isSafeFileName(name) && dot != 0) return true;
    vb::MsgBox(QStringLiteral("ファイル名「") + name + QStringLiteral("」は使えません。") + vb::vbCrLf +
                   QStringLiteral("フォルダーの区切り（/ \\）、「..」、制御文字を含まない名前を付けてください。"),
               vb::vbExclamation);
    return false;
}

// Tells the user that the estimate was not saved, with `why` as the detail.
void reportSaveFailure(const QString& target, const QString& why)
{
    vb::MsgBox(QStringLiteral("ファイル名　") + target + QStringLiteral("を保存できませんでした。") + vb::vbCrLf +
                   QStringLiteral("見積書は保存されていません。") + vb::vbCrLf + QStringLiteral("（詳細：") + why + QStringLiteral("）"),
               vb::vbCritical);
}

// The consumption tax as the main form shows it; 0 when the caption is no number.
int32_t taxFromMainForm()
{
    frmMitumori* main = vb::FormRegistry::instance().loaded<frmMitumori>();
    if (!main) return 0;
    // 0 both when the main form is not loaded and when CLng gives no value for the caption.
    return vb::CLng(main->lblSZei->Caption()).value_or(0);
}

// Writes one fixed cell from the document variable its VarRef points to, choosing the put call by
// the variable's type. A text-format cell must map to a QString variable, or std::get throws
// std::bad_variant_access.
bool writeFixedCell(sheet_today::Worksheet& ws, const FixedCell& cell, ModuleVariables& doc)
{
    const VarRef var = cell.var(doc);
    if (cell.textFormat) {
        // Text format keeps every character of the bank account number as typed.
        if (!ws.setTextFormat(cell.row, cell.col)) return false;
        const QString& t = *std::get<QString*>(var);
        // An empty string clears the cell instead of writing empty text into it.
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

// Each reader returns an optional; when it is empty the variable keeps the value it already had,
// which on load is the copy's value from the current document.
void readFixedCell(const sheet_today::Worksheet& ws, const FixedCell& cell, ModuleVariables& doc)
{
    const VarRef var = cell.var(doc);
    std::visit(
        [&](auto&& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString*>) {
                if (auto t = readText(ws, cell.row, cell.col, cell.form)) *v = *t;
            } else if constexpr (std::is_same_v<V, int16_t*>) {
                if (auto n = readInt16(ws, cell.row, cell.col)) *v = *n;
            } else if constexpr (std::is_same_v<V, int32_t*>) {
                if (auto n = readInt32(ws, cell.row, cell.col)) *v = *n;
            } else if constexpr (std::is_same_v<V, bool*>) {
                if (auto b = readBoolean(ws, cell.row, cell.col)) *v = *b;
            } else {
                if (auto t = readText(ws, cell.row, cell.col, cell.form)) v.array->set(v.row, v.col, *t);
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
            // dst and src come from the same FixedCell, so the same alternative is expected in
            // both; if they differed, std::get would throw.
            const V& s = std::get<V>(src);
            if constexpr (std::is_same_v<V, ArrayCell>) d.array->set(d.row, d.col, s.array->at(s.row, s.col));
            else *d = *s;
        },
        dst);
}

// Writes fixed cells, then the tax, then the constant headings, then the line blocks; the first
// failed write stops the fill with `why` naming the cell or line.
bool fillWorkbook(sheet_today::Workbook& wb, ModuleVariables& doc, QString& why)
{
    sheet_today::Worksheet* d = wb.sheet(QStringLiteral("D"));
    sheet_today::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        why = wb.errorString();
        return false;
    }
    // Any sheet name starting with 'D' maps to sheet D, every other name to sheet P.
    auto sheetOf = [&](const char* name) { return name[0] == 'D' ? d : p; };
    for (const FixedCell& cell : fixedCells()) {
        if (!writeFixedCell(*sheetOf(cell.sheet), cell, doc)) {
            why = QStringLiteral("セル %1!%2 に書き込めません").arg(QLatin1String(cell.sheet), sheet_today::cellAddress(cell.row, cell.col));
            return false;
        }
    }
    // The tax is taken from the main form's caption rather than from a document variable.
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
    // Every line of each array, the empty last one included; an array never dimensioned has none.
    for (const LineBlock* b : lineBlocks()) {
        const vb::StrArray2D& lines = doc.*(b->lines);
        sheet_today::Worksheet* ws = sheetOf(b->sheet);
        for (int i = 0; i <= lines.ubound1(); ++i)
            for (int j = 0; j < b->fields; ++j)
                if (!putString(*ws, b->firstRow + i, b->firstCol + j, lines.at(i, j), b->form(j))) {
                    why = QStringLiteral("%1 行目の明細に書き込めません").arg(i + 1);
                    return false;
                }
    }
    return true;
}

// Only a missing sheet or a negative line count makes reading fail; cells that cannot be read keep
// the values doc already holds.
bool readWorkbook(sheet_today::Workbook& wb, ModuleVariables& doc, QString& why)
{
    const sheet_today::Worksheet* d = wb.sheet(QStringLiteral("D"));
    const sheet_today::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        why = wb.errorString();
        return false;
    }
    auto sheetOf = [&](const char* name) { return name[0] == 'D' ? d : p; };
    for (const FixedCell& cell : fixedCells()) readFixedCell(*sheetOf(cell.sheet), cell, doc);
    for (const LineBlock* b : lineBlocks()) {
        // The count is read after the fixed cells, so a count held in a fixed cell of the workbook
        // sizes the array.
        const int n = doc.*(b->count);
        if (n < 0) {
            why = QStringLiteral("明細の行数が負の値です");
            return false;
        }
        vb::StrArray2D& lines = doc.*(b->lines);
        lines.redim(n, b->fields - 1);
        const sheet_today::Worksheet* ws = sheetOf(b->sheet);
        // With n = 3, a block that reads the empty last line reads rows 0 to 3; any other reads
        // rows 0 to 2, leaving row 3 as redim made it.
        const int last = b->readsEmptyLastLine ? n : n - 1;
        for (int i = 0; i <= last; ++i)
            for (int j = 0; j < b->fields; ++j)
                if (auto t = readText(*ws, b->firstRow + i, b->firstCol + j, b->form(j))) lines.set(i, j, *t);
    }
    return true;
}

}  // namespace

bool SaveEstimateXlsToday()
{
    if (!checkFileName()) return false;
    const QString templatePath = files::path(QString::fromLatin1(kTemplate));
    const QString target = EstimateWorkbookPath();

    // Replacing a workbook that exists: ask, unless it is this document's own.
    if (files::exists(target)) {
        const QString head = QStringLiteral("ファイル名　") + target;
        // Three cases: a document not yet named and not in edit mode asks to delete the file; a
        // different estimate's file asks to replace it with No as the default; its own file
        // outside edit mode only gives notice. Its own file in edit mode saves with no message.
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
    // Marked as named while saving; each failure path goes through `fail`, which puts the earlier
    // state back, hides the wait dialog and reports.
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
    std::unique_ptr<sheet_today::Workbook> wb = sheet_today::Workbook::open(templatePath, &why);
    if (!wb) return fail(QStringLiteral("ひな形 ") + templatePath + QStringLiteral(": ") + why);
    if (!fillWorkbook(*wb, moduleVariables(), why)) return fail(why);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return fail(QStringLiteral("Mitsumori フォルダーを作れません"));
    // The old workbook is replaced only once the new one is completely written.
    if (!wb->saveAs(target, &why)) return fail(why);
    wb.reset();

    // Recorded only after a successful save, so saving to the same file again counts as this
    // document's own workbook.
    g_currentWorkbook = canonical(target);
    hideWait();
    return true;
}

// Checks the name and that the file exists, reads the workbook into a copy of the document, and
// changes the document only when the whole read succeeded.
bool LoadEstimateXlsToday()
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
    QString why;
    std::unique_ptr<sheet_today::Workbook> wb = sheet_today::Workbook::open(path, &why);
    // When opening fails, readWorkbook is not called and `why` holds the reason from open.
    const bool ok = wb && readWorkbook(*wb, scratch, why);
    wb.reset();
    if (!ok) {
        hideWait();
        vb::MsgBox(path + QStringLiteral("を読み込めませんでした。") + vb::vbCrLf +
                       QStringLiteral("見積書のファイルではないか、壊れています。見積書は読み込まれていません。") + vb::vbCrLf +
                       QStringLiteral("（詳細：") + why + QStringLiteral("）"),
                   vb::vbExclamation);
        return false;
    }
    ModuleVariables& doc = moduleVariables();
    // Only the fixed cells and the line arrays are taken from the copy; anything else the copy
    // holds is dropped with it.
    for (const FixedCell& cell : fixedCells()) takeOverFixedCell(cell, doc, scratch);
    for (const LineBlock* b : lineBlocks()) doc.*(b->lines) = scratch.*(b->lines);
    g_currentWorkbook = canonical(path);
    hideWait();
    return true;
}
