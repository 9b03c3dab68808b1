#pragma once
// A finished job on the main form, and reading back the sales workbook it was posted to.
#include "apptest.h"
#include "ui.h"

#include "core/dlgWait.h"
#include "core/document.h"
#include "core/estimatedisplay.h"
#include "core/frmMitumori.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sheet/workbook.h"
#include "platform/vb/dates.h"
#include "workbook/dlgUriage.h"
#include "workbook/salesxls.h"
#include "../workbook/workbook_support.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <vector>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace sheet {
inline void PrintTo(const CellValue& v, std::ostream* os)
{
    switch (v.type) {
    case CellValue::Type::Empty: *os << "(empty)"; break;
    case CellValue::Type::Number: *os << v.number; break;
    case CellValue::Type::Text: *os << '"' << v.text.toStdString() << '"'; break;
    case CellValue::Type::Boolean: *os << (v.boolean ? "TRUE" : "FALSE"); break;
    case CellValue::Type::Error: *os << v.text.toStdString(); break;
    case CellValue::Type::Unknown: *os << "(unknown)"; break;
    }
}
}  // namespace sheet

class SalesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vb::setTodayForTesting(QDate(2026, 3, 15));
        gDocState = DocStateNamed;
        gFileName = QStringLiteral("山田様260315.xlsx");
        gKokyaku[2] = QStringLiteral("山田 太郎");
        gKokyaku[8] = QStringLiteral("株式会社山田商事");
        gKokyaku[14] = QStringLiteral("0");
        gHeader[4] = QStringLiteral("ﾌﾟﾘｳｽ");
        gHeader[5] = QStringLiteral("DAA-ZVW30");
        gHeader[6] = QStringLiteral("1234567");
        gHeader[7] = QStringLiteral("練馬 330 さ 12-34");
        gBuhinSum = 52260;
        gKoutinSum = 37600;
        gWorkSubTotal = 89860;
        gPaintKoutinSum = 50400;
        gBumpaSum = 6000;
        gKasanSum = 8000;
        gPaintZairyoSum = 15120;
        gPaintSubTotal = 79520;
        gHikazeiSum = 3000;
        gAzukari = QStringLiteral("10,000");
    }

    // The main form on screen showing the document, its totals worked out.
    static frmMitumori& mainForm()
    {
        auto& f = vb::form<frmMitumori>();
        if (!f.isVisible()) {
            f.Show();
            ShowLoadedEstimate();
        }
        return f;
    }

    // The sales button, the dialog as it opens, whatever the test does in it.
    static void postFromMainForm(const std::function<void(dlgUriage&)>& inDialog)
    {
        auto& f = mainForm();
        auto hook = ui::whenShown<dlgUriage>(inDialog);
        ui::click(f.cmdUriage);
        processEvents();
    }

    // Posts with the sales date set in the dialog and OK pressed.
    static void post(const QDate& salesDate)
    {
        postFromMainForm([salesDate](dlgUriage& d) {
            d.DTProfits->setValue(salesDate);
            ui::click(d.OKButton);
        });
    }

    // Posts for 15 March 2026; expects the report, then cancels the dialog that stayed.
    void postAndExpectReport(const QString& textPart)
    {
        msg.answer(vb::vbOK);
        bool stayed = false;
        postFromMainForm([&](dlgUriage& d) {
            ui::type(d.txtKName, QStringLiteral("追記"));
            ui::click(d.OKButton);
            stayed = vb::isLoaded<dlgUriage>() && d.isVisible() && d.isEnabled() &&
                     d.txtKName->Text().endsWith(QStringLiteral("追記"));
            EXPECT_FALSE(vb::isLoaded<dlgWait>());
            ui::click(d.CancelButton);
        });
        EXPECT_TRUE(stayed);
        ASSERT_EQ(msg.boxes().size(), 1u);
        EXPECT_TRUE(msg.last().text.contains(textPart)) << msg.last().text.toStdString();
        EXPECT_EQ(msg.last().title, QStringLiteral("売上計上"));
    }

    static std::unique_ptr<sheet::Workbook> ledger(int year) { return sheet::Workbook::open(sales::workbookPath(year)); }

    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

namespace salestest {

// The sheet entries of the ledger's workbook part, in their order, as a spreadsheet program keeps
// them, changed (moved, renamed, removed).
inline void rearrangeSheets(const QString& path, const std::function<void(QStringList&)>& change)
{
    auto wb = sheet::Workbook::open(path);
    ASSERT_TRUE(wb);
    QString xml = QString::fromUtf8(wb->partData(QStringLiteral("xl/workbook.xml")));
    const qsizetype from = xml.indexOf(QStringLiteral("<sheet ")), to = xml.indexOf(QStringLiteral("</sheets>"));
    ASSERT_TRUE(from > 0 && to > from);
    QStringList entries = xml.mid(from, to - from).split(QStringLiteral("/>"), Qt::SkipEmptyParts);
    ASSERT_EQ(entries.size(), 14);
    change(entries);
    xml.replace(from, to - from, entries.join(QStringLiteral("/>")) + QStringLiteral("/>"));
    ASSERT_TRUE(wbtest::replacePart(path, QStringLiteral("xl/workbook.xml"), xml.toUtf8()));
}

// The sheet entry at index k named name instead.
inline void rename(QStringList& entries, int k, const QString& name)
{
    static const QRegularExpression attribute(QStringLiteral("name=\"[^\"]*\""));
    entries[k].replace(attribute, QStringLiteral("name=\"%1\"").arg(name));
}


// The part that holds the sheet at a position (1-based) of a workbook file.
inline QString sheetPart(const QString& path, int position)
{
    auto wb = sheet::Workbook::open(path);
    if (!wb) return {};
    const QString book = QString::fromUtf8(wb->partData(QStringLiteral("xl/workbook.xml")));
    const QString rels = QString::fromUtf8(wb->partData(QStringLiteral("xl/_rels/workbook.xml.rels")));
    static const QRegularExpression entry(QStringLiteral(R"re(<sheet\b[^>]*\br:id="([^"]+)")re"));
    QString id;
    int k = 0;
    for (auto it = entry.globalMatch(book); it.hasNext() && id.isEmpty();) {
        const auto m = it.next();
        if (++k == position) id = m.captured(1);
    }
    static const QRegularExpression relation(QStringLiteral(R"re(<Relationship\b[^>]*/>)re"));
    for (auto it = relation.globalMatch(rels); it.hasNext();) {
        const QString r = it.next().captured(0);
        if (!r.contains(QStringLiteral("Id=\"%1\"").arg(id))) continue;
        static const QRegularExpression target(QStringLiteral(R"re(\bTarget="([^"]+)")re"));
        const QString t = target.match(r).captured(1);
        return t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
    }
    return {};
}

// A cell of the sheet at a position made to hold a formula with the result a spreadsheet program
// stored for it, as when the clerk typed it there.
inline bool putFormula(const QString& path, int position, int row, int col, const QString& formula, double result)
{
    {
        auto wb = sheet::Workbook::open(path);
        if (!wb || !wb->sheet(position) || !wb->sheet(position)->putNumber(row, col, result) || !wb->saveAs(path)) return false;
    }
    return wbtest::putFormulaInPart(path, sheetPart(path, position), row, col, formula, QString::number(result, 'g', 15));
}

// Each match of re in text replaced by what make gives for it.
inline QString replaced(const QString& text, const QRegularExpression& re, const std::function<QString(const QRegularExpressionMatch&)>& make)
{
    QString out;
    qsizetype done = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(done, m.capturedStart() - done) + make(m);
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}

// Rows put into (by > 0, before row `at`) or taken out of (by < 0, from row `at` on) the sheet at
// a position, as a spreadsheet program does it: the rows below move, and every formula of the
// workbook that refers to them follows. Formulas stay formulas, which moving values does not
// keep.
inline void moveRows(const QString& path, int position, int at, int by)
{
    QStringList names;
    {
        auto wb = sheet::Workbook::open(path);
        ASSERT_TRUE(wb);
        names = wb->sheetNames();
    }
    const QString target = names[position - 1];
    const auto moved = [&](int row) { return row < at ? row : by > 0 ? row + by : row < at - by ? at : row + by; };
    // The references of a formula (or of an attribute's ranges) to the sheet, moved.
    static const QRegularExpression ref(QStringLiteral(R"re((?<![A-Za-z0-9_$.])((?:'(?:[^']|'')+'|[A-Za-z_][A-Za-z0-9_.]*)!)?(\$?[A-Z]{1,3}\$?)(\d+)(?![\d(]))re"));
    const auto moveRefs = [&](const QString& text, bool onTarget) {
        return replaced(text, ref, [&](const QRegularExpressionMatch& m) {
            QString sheetName = m.captured(1);
            sheetName.chop(1);
            if (sheetName.startsWith(u'\'')) sheetName = sheetName.mid(1, sheetName.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            const bool toTarget = sheetName.isEmpty() ? onTarget : sheetName == target;
            const int row = m.captured(3).toInt();
            return m.captured(1) + m.captured(2) + QString::number(toTarget ? moved(row) : row);
        });
    };
    static const QRegularExpression formulaText(QStringLiteral(R"re((<f\b[^>]*>)(.*?)(</f>))re"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rowElement(QStringLiteral(R"re(<row\b[^>]*?\br="(\d+)"[^>]*?(?:/>|>.*?</row>))re"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cellOrRowRef(QStringLiteral(R"re((<(?:c|row)\b[^>]*?\br=")([A-Z]*)(\d+)("))re"));
    static const QRegularExpression ranges(QStringLiteral(R"re(\b(ref|sqref|topLeftCell|activeCell)="([^"]*)")re"));
    for (int p = 1; p <= names.size(); ++p) {
        const QString part = sheetPart(path, p);
        auto wb = sheet::Workbook::open(path);
        ASSERT_TRUE(wb);
        QString xml = QString::fromUtf8(wb->partData(part));
        wb.reset();
        const bool onTarget = p == position;
        if (onTarget) {
            xml = replaced(xml, rowElement, [&](const QRegularExpressionMatch& m) {
                const int row = m.captured(1).toInt();
                return by < 0 && row >= at && row < at - by ? QString() : m.captured(0);
            });
            xml = replaced(xml, cellOrRowRef, [&](const QRegularExpressionMatch& m) {
                return m.captured(1) + m.captured(2) + QString::number(moved(m.captured(3).toInt())) + m.captured(4);
            });
            xml = replaced(xml, ranges, [&](const QRegularExpressionMatch& m) {
                return m.captured(1) + QStringLiteral("=\"") + moveRefs(m.captured(2), true) + u'"';
            });
        }
        xml = replaced(xml, formulaText, [&](const QRegularExpressionMatch& m) {
            QString f = m.captured(2);
            f.replace(QStringLiteral("&apos;"), QStringLiteral("'")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            f.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
            f.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            return m.captured(1) + moveRefs(f, onTarget).toHtmlEscaped() + m.captured(3);
        });
        ASSERT_TRUE(wbtest::replacePart(path, part, xml.toUtf8())) << part.toStdString();
    }
}

}  // namespace salestest
