#include "workbook/estimatexls.h"

#include "core/dlgFname.h"
#include "core/dlgWait.h"
#include "core/document.h"
#include "core/frmMitumori.h"
#include "platform/files/files.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/convert.h"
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
                const auto t = readText(ws, cell.row, cell.col, cell.form);
                if (t) *v = *t;
                return t.has_value();
            } else if constexpr (std::is_same_v<V, int16_t*>) {
                const auto n = readInt16(ws, cell.row, cell.col);
                if (n) *v = *n;
                return n.has_value();
            } else if constexpr (std::is_same_v<V, int32_t*>) {
                const auto n = readInt32(ws, cell.row, cell.col);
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
    // Every line of each array, the empty last one included; an array never dimensioned has none.
    for (const LineBlock* b : lineBlocks()) {
        const vb::StrArray2D& lines = doc.*(b->lines);
        sheet::Worksheet* ws = sheetOf(b->sheet);
        for (int i = 0; i <= lines.ubound1(); ++i)
            for (int j = 0; j < b->fields; ++j)
                if (!putString(*ws, b->firstRow + i, b->firstCol + j, lines.at(i, j), b->form(j))) {
                    why = QStringLiteral("%1 行目の明細に書き込めません").arg(i + 1);
                    return false;
                }
    }
    return true;
}

// A cell that could not be read: its sheet and address.
struct UnreadableCell {
    QString sheet;
    int row;
    int col;
    QString address() const { return sheet::cellAddress(row, col); }
};

// A total computed again from the lines because its cell could not be read: what the user
// calls it, and its cell.
struct RecomputedTotal {
    QString name;
    UnreadableCell cell;
};

QString cellValueText(const sheet::CellValue& v)
{
    using T = sheet::CellValue::Type;
    switch (v.type) {
    case T::Empty: return {};
    case T::Number: return vb::numberText(v.number);
    case T::Boolean: return v.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case T::Text:
    case T::Error: return v.text;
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
              countRefusal(*b, cellValueText(ws.value(b->countRow, b->countCol)));
        return false;
    }
    return true;
}

// What loading would refuse is never written.
bool checkLineCountsToWrite(const ModuleVariables& doc, QString& why)
{
    for (const LineBlock* b : lineBlocks()) {
        const int n = doc.*(b->count);
        if (countFits(*b, n)) continue;
        why = countRefusal(*b, QString::number(n));
        return false;
    }
    return true;
}

bool sameCell(const UnreadableCell& u, const CellRef& c) { return u.sheet == QLatin1String(c.sheet) && u.row == c.row && u.col == c.col; }

// Totals whose cells could not be read are computed again from the lines, unless what they are
// computed from could not be read either; those stay unreadable.
void recomputeTotals(ModuleVariables& doc, std::vector<UnreadableCell>& unreadable, std::vector<RecomputedTotal>& recomputed)
{
    const auto isUnreadable = [&](const CellRef& c) {
        return std::any_of(unreadable.begin(), unreadable.end(), [&](const UnreadableCell& u) { return sameCell(u, c); });
    };
    for (const LineTotal& t : lineTotals()) {
        if (!isUnreadable(t.cell)) continue;
        if (std::any_of(t.inputs.begin(), t.inputs.end(), isUnreadable)) continue;
        const LineBlock& b = *t.block;
        const bool lineUnreadable = std::any_of(unreadable.begin(), unreadable.end(), [&](const UnreadableCell& u) {
            return u.sheet == QLatin1String(b.sheet) && u.row >= b.firstRow &&
                   std::find(t.fields.begin(), t.fields.end(), u.col - b.firstCol) != t.fields.end();
        });
        if (lineUnreadable) continue;
        const auto value = t.compute(doc);
        if (!value) continue;
        doc.*(t.var) = *value;
        recomputed.push_back({QString::fromUtf8(t.name), {QLatin1String(t.cell.sheet), t.cell.row, t.cell.col}});
    }
    std::erase_if(unreadable, [&](const UnreadableCell& u) {
        return std::any_of(recomputed.begin(), recomputed.end(), [&](const RecomputedTotal& r) {
            return u.sheet == r.cell.sheet && u.row == r.cell.row && u.col == r.cell.col;
        });
    });
}

bool readWorkbook(sheet::Workbook& wb, ModuleVariables& doc, QString& why, std::vector<UnreadableCell>& unreadable,
                  std::vector<RecomputedTotal>& recomputed)
{
    const sheet::Worksheet* d = wb.sheet(QStringLiteral("D"));
    const sheet::Worksheet* p = wb.sheet(QStringLiteral("P"));
    if (!d || !p) {
        why = wb.errorString();
        return false;
    }
    if (!checkLineCounts(*d, *p, why)) return false;
    auto sheetOf = [&](const char* name) { return name[0] == 'D' ? d : p; };
    auto note = [&](const char* sheetName, int row, int col) { unreadable.push_back({QLatin1String(sheetName), row, col}); };
    for (const FixedCell& cell : fixedCells())
        if (!readFixedCell(*sheetOf(cell.sheet), cell, doc)) note(cell.sheet, cell.row, cell.col);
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
                if (auto t = readText(*ws, row, col, b->form(j))) lines.set(i, j, *t);
                else note(b->sheet, row, col);
            }
    }
    recomputeTotals(doc, unreadable, recomputed);
    return true;
}

// Cells that could not be read are named once the rest is loaded, so the user checks those
// fields before saving over the workbook; totals computed again are named in the user's words.
void reportUnreadableCells(const QString& path, const std::vector<UnreadableCell>& cells, const std::vector<RecomputedTotal>& recomputed)
{
    constexpr size_t kNamed = 20;  // a workbook damaged all over is not listed cell by cell
    QString text = path + QStringLiteral("を読み込みましたが、読めないセルがありました。");
    if (!recomputed.empty()) {
        text += vb::vbCrLf + QStringLiteral("次の金額は読めなかったため、明細から計算し直しました。");
        for (const RecomputedTotal& r : recomputed)
            text += vb::vbCrLf + QStringLiteral("・") + r.name + QStringLiteral("（シート「") + r.cell.sheet + QStringLiteral("」のセル ") +
                    r.cell.address() + QStringLiteral("）");
    }
    QString sheetName;
    QStringList addresses;
    auto flush = [&] {
        if (addresses.isEmpty()) return;
        text += vb::vbCrLf + QStringLiteral("シート「") + sheetName + QStringLiteral("」のセル ") + addresses.join(QStringLiteral("、")) +
                QStringLiteral(" を読めませんでした。");
        addresses.clear();
    };
    for (size_t i = 0; i < cells.size() && i < kNamed; ++i) {
        if (cells[i].sheet != sheetName) flush();
        sheetName = cells[i].sheet;
        addresses << cells[i].address();
    }
    flush();
    if (cells.size() > kNamed) text += vb::vbCrLf + QStringLiteral("ほかに %1 個のセルを読めませんでした。").arg(cells.size() - kNamed);
    if (!cells.empty())
        text += vb::vbCrLf + QStringLiteral("これらのセルの項目は読み込まれていません。内容を確かめて直してから保存してください。");
    else
        text += vb::vbCrLf + QStringLiteral("金額を確かめてから保存してください。");
    vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation);
}

}  // namespace

QString EstimateWorkbookPath() { return files::path(QStringLiteral("Mitsumori/") + gFileName); }

QString EstimateOpenElsewhereNextStep(const QString& action)
{
    return QStringLiteral("見積書は") + action + QStringLiteral("されていません。") + vb::vbCrLf +
           QStringLiteral("LibreOffice でこのファイルを閉じてから、もう一度") + action + QStringLiteral("してください。");
}

QString currentEstimateWorkbook() { return g_currentWorkbook; }

void forgetCurrentEstimateWorkbook() { g_currentWorkbook.clear(); }

bool SaveEstimateXls()
{
    if (!checkFileName()) return false;
    const QString templatePath = files::path(QString::fromLatin1(kTemplate));
    const QString target = EstimateWorkbookPath();
    if (QString why; !checkLineCountsToWrite(moduleVariables(), why)) {
        reportSaveFailure(target, why);
        return false;
    }
    if (files::isOpenElsewhere(target)) {
        // LibreOffice would save its copy over ours later, or a LibreOffice that was killed left
        // its lock behind: either way another name saves the work now.
        hideWait();
        const int answer = vb::MsgBox(workbookfiles::openElsewhereText(target, EstimateOpenElsewhereNextStep(QStringLiteral("保存"))) +
                                          vb::vbCrLf + QStringLiteral("別の名前で保存しますか？"),
                                      vb::vbYesNo | vb::vbExclamation);
        return answer == vb::vbYes && dlgFname::SaveUnderAnotherName();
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
    QString why;
    std::vector<UnreadableCell> unreadable;
    std::vector<RecomputedTotal> recomputed;
    std::unique_ptr<sheet::Workbook> wb = sheet::Workbook::open(path, &why);
    const bool ok = wb && readWorkbook(*wb, scratch, why, unreadable, recomputed);
    wb.reset();
    if (!ok) {
        hideWait();
        vb::MsgBox(path + QStringLiteral("を読み込めませんでした。") + vb::vbCrLf +
                       QStringLiteral("見積書のファイルではないか、壊れています。見積書は読み込まれていません。") + vb::vbCrLf +
                       vb::reasonLines(why),
                   vb::vbExclamation);
        return false;
    }
    ModuleVariables& doc = moduleVariables();
    for (const FixedCell& cell : fixedCells()) takeOverFixedCell(cell, doc, scratch);
    for (const LineBlock* b : lineBlocks()) doc.*(b->lines) = scratch.*(b->lines);
    g_currentWorkbook = canonical(path);
    hideWait();
    if (!unreadable.empty() || !recomputed.empty()) reportUnreadableCells(path, unreadable, recomputed);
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
