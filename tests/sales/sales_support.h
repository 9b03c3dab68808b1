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
#include <memory>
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

}  // namespace salestest
