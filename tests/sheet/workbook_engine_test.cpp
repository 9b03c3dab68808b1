/*
 * Tests the sheet::Workbook engine, which opens .xlsx packages, reads and writes cells and saves
 * the package again. Each test builds its input in the fixture's temporary folder, either from XML
 * parts written by hand and zipped with libzip, or as a copy of the bundled template, and then
 * opens it with Workbook::open, openTemplate or fromData. Results are checked through the engine,
 * by reopening what was saved, and also below it: package::read and libzip give the raw entries,
 * and pugixml compares XML structure. Listings of the temporary folder show what a save left
 * behind, so they prove that failed saves leave no stray files.
 */
#include "platform/sheet/workbook.h"
#include "package.h"
#include "smalldisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>

using sheet::CellValue;
using sheet::Workbook;

namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// Zips the parts under their names, in list order, truncating any file already at path, so a test
// can write the same file again in a loop. Returns false when the archive cannot be created, a
// part cannot be added or closing fails to write it.
bool writePackage(const QString& path, const Parts& parts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, data] : parts) {
        // The source borrows the part's bytes without copying or freeing them (last argument 0),
        // so parts must stay alive until zip_close below, which is when the data is actually
        // written.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) return false;
    }
    return zip_close(z) == 0;
}

// The SpreadsheetML main namespace URI, as the hand-written parts declare it.
const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A small workbook as another program might write it: shared strings with rich text and
// phonetic guides, inline strings, implicit row numbers, a formula with a cached result, a
// calculation chain, a defined name, a hidden second sheet.
Parts handMadeWorkbook(bool withSharedStrings = true)
{
    // The content-type list names each part; the string table's override is added only when the
    // workbook has a string table, so the package without one stays consistent.
    std::string types = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)";
    if (withSharedStrings)
        types += R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
    types += "</Types>";
    // rId1 gives its sheet relative to xl/ and rId2 by an absolute path, so both forms of a
    // relationship target get read.
    std::string rels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)";
    if (withSharedStrings)
        rels += R"(<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    rels += "</Relationships>";
    // Sheet one holds, in row 1, two shared strings and a text formula whose cached result is
    // stale. Row 2 has no row or cell numbers, row 3 a number with style 1 (number format 14) and
    // a plain number, and there is one manual row break. The list order matters: index 2 is the
    // workbook part and index 6 the first sheet.
    Parts p = {
        {"[Content_Types].xml", types},
        {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="0"/></bookViews><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Hidden two" sheetId="2" state="hidden" r:id="rId2"/></sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">Data!$A$1:$C$3</definedName></definedNames></workbook>)"},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/styles.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)"},
        {"xl/calcChain.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="C1" i="1"/></calcChain>)"},
        {"xl/worksheets/sheet1.xml", std::string(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:C3"/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="str"><f>A1&amp;B1</f><v>stale</v></c></row><row><c t="inlineStr"><is><t xml:space="preserve"> inline </t></is></c><c t="b"><v>1</v></c><c t="e"><v>#DIV/0!</v></c></row><row r="3"><c r="A3" s="1"><v>46005</v></c><c r="B3"><v>1.25</v></c></row></sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/><pageSetup paperSize="9" orientation="portrait"/><rowBreaks count="1" manualBreakCount="1"><brk id="2" max="16383" man="1"/></rowBreaks></worksheet>)")},
        {"xl/worksheets/sheet2.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)"},
        {"docProps/custom.xml", "<untouched>bytes stay as they are</untouched>"},
    };
    // Item 0 of the string table carries a phonetic reading that must not be read as its text;
    // item 1 is split into two runs, one bold, which read back together as one text.
    if (withSharedStrings)
        p.push_back({"xl/sharedStrings.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>山田</t><rPh sb="0" eb="2"><t>ヤマダ</t></rPh></si><si><r><t>太</t></r><r><rPr><b/></rPr><t>郎</t></r></si></sst>)"});
    else {
        // without a string table the first row holds numbers only
        auto& sheet1 = p[6].second;
        const std::string strings = R"(<c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)";
        sheet1.replace(sheet1.find(strings), strings.size(), R"(<c r="A1"><v>1</v></c><c r="B1"><v>2</v></c>)");
    }
    return p;
}

// Each test gets its own temporary folder, which is removed with the fixture, and every helper
// writes inside it.
class EngineTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + u'/' + name; }
    // Writes the hand-made package to in.xlsx and opens it, printing the open's reason on failure.
    // EXPECT rather than ASSERT lets it return null to the caller, which checks the result where
    // it needs to.
    std::unique_ptr<Workbook> openHandMade(bool withSharedStrings = true)
    {
        EXPECT_TRUE(writePackage(path(QStringLiteral("in.xlsx")), handMadeWorkbook(withSharedStrings)));
        QString why;
        auto wb = Workbook::open(path(QStringLiteral("in.xlsx")), &why);
        EXPECT_TRUE(wb) << why.toStdString();
        return wb;
    }
    std::unique_ptr<Workbook> openTemplate()
    {
        // The template comes from the program's resources; the copy on disk lets a test compare
        // the template's own bytes with what a save writes.
        QFile::copy(QStringLiteral(":/templates/newfile.xlsx"), path(QStringLiteral("newfile.xlsx")));
        return Workbook::open(path(QStringLiteral("newfile.xlsx")));
    }
    QTemporaryDir dir;
};

}  // namespace

// Each cell of the hand-made sheet is read as its own type: shared strings without their phonetic
// runs, joined rich-text runs, a formula's stored result, inline text with its spaces kept, a
// boolean, an error and date-styled numbers.
TEST_F(EngineTest, ReadsEveryKindOfCell)
{
    auto wb = openHandMade();
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheetNames(), (QStringList{QStringLiteral("Data"), QStringLiteral("Hidden two")}));
    EXPECT_TRUE(wb->isSheetHidden(QStringLiteral("Hidden two")));
    auto* ws = wb->sheet(QStringLiteral("Data"));
    ASSERT_TRUE(ws);
    EXPECT_EQ(ws->value(1, 1), CellValue::ofText(QStringLiteral("山田")));  // not the reading ヤマダ
    EXPECT_EQ(ws->value(1, 2), CellValue::ofText(QStringLiteral("太郎")));
    EXPECT_EQ(ws->value(1, 3), CellValue::ofText(QStringLiteral("stale")));
    EXPECT_EQ(ws->formula(1, 3), QStringLiteral("A1&B1"));
    EXPECT_EQ(ws->value(2, 1), CellValue::ofText(QStringLiteral(" inline ")));
    EXPECT_EQ(ws->value(2, 2), CellValue::ofBoolean(true));
    EXPECT_EQ(ws->value(2, 3), CellValue::ofError(QStringLiteral("#DIV/0!")));
    EXPECT_EQ(ws->value(3, 1), CellValue::ofNumber(46005));
    EXPECT_EQ(ws->numberFormat(3, 1), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(ws->value(3, 2), CellValue::ofNumber(1.25));
    EXPECT_TRUE(ws->value(4, 1).isEmpty());
    // Row 0 and column 20000, past the last column XFD (16384), lie outside the sheet; reading
    // them gives an empty value rather than a failure.
    EXPECT_TRUE(ws->value(0, 1).isEmpty());
    EXPECT_TRUE(ws->value(1, 20000).isEmpty());
    EXPECT_EQ(wb->sheet(2)->value(1, 1), CellValue::ofNumber(7));  // by position, hidden counted
    EXPECT_EQ(wb->sheet(2), wb->sheet(QStringLiteral("Hidden two")));
    // Position 3 is past the two sheets, and names are matched with their case, so "data" finds
    // nothing.
    EXPECT_EQ(wb->sheet(3), nullptr);
    EXPECT_EQ(wb->sheet(QStringLiteral("data")), nullptr);
    // The print area is the defined name _xlnm.Print_Area whose localSheetId 0 ties it to the
    // first sheet.
    EXPECT_EQ(wb->printArea(QStringLiteral("Data")), QStringLiteral("Data!$A$1:$C$3"));
}

// Every kind of value put into the sheet must come back unchanged after a save and a fresh open.
TEST_F(EngineTest, ValuesPutComeBackAfterSaving)
{
    auto wb = openHandMade();
    auto* ws = wb->sheet(QStringLiteral("Data"));
    // Covers line endings of every kind and a literal _x000D_, the form OOXML uses to escape
    // control characters, so that text must itself be escaped. Also covered: leading and trailing
    // spaces, a control character, XML's special characters and a character outside the Basic
    // Multilingual Plane.
    const QStringList texts = {QStringLiteral("山田"), QStringLiteral("007"), QStringLiteral("改行\r\nCR\rLF\n"), QStringLiteral("_x000D_"),
                               QStringLiteral("  空白  "), QStringLiteral("制御\x01文字"), QStringLiteral("<&>\"'"), QStringLiteral("😀")};
    for (int i = 0; i < texts.size(); ++i) EXPECT_TRUE(ws->putText(10 + i, 2, texts[i]));
    // The ends of the 16-bit and 32-bit integer ranges, stored as numbers.
    EXPECT_TRUE(ws->putInt16(5, 5, -32768));
    EXPECT_TRUE(ws->putInt32(5, 6, 2147483647));
    EXPECT_TRUE(ws->putNumber(5, 7, 0.1));
    EXPECT_TRUE(ws->putBoolean(5, 8, false));
    // A date is stored as its serial number: 14 December 2026 reads back as 46370, with the
    // yyyy/m/d format that putDate gives it.
    EXPECT_TRUE(ws->putDate(5, 9, QDate(2026, 12, 14)));
    // Writing a text over C1 removes its formula. Writing an empty text over the inline string in
    // A2 leaves an empty text cell, not an empty cell.
    EXPECT_TRUE(ws->putText(1, 3, QStringLiteral("no longer a formula")));
    EXPECT_TRUE(ws->putText(2, 1, QString()));
    EXPECT_TRUE(ws->putNumber(3, 1, 1));  // keeps its date format
    // Row 0 is off the sheet and infinity cannot be stored in a cell, so both writes are refused.
    EXPECT_FALSE(ws->putText(0, 1, QStringLiteral("x")));
    EXPECT_FALSE(ws->putNumber(1, 1, std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));

    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    ASSERT_TRUE(back);
    auto* b = back->sheet(QStringLiteral("Data"));
    for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(b->value(10 + i, 2), CellValue::ofText(texts[i])) << i;
    EXPECT_EQ(b->value(5, 5), CellValue::ofNumber(-32768));
    EXPECT_EQ(b->value(5, 6), CellValue::ofNumber(2147483647));
    EXPECT_EQ(b->value(5, 7), CellValue::ofNumber(0.1));
    EXPECT_EQ(b->value(5, 8), CellValue::ofBoolean(false));
    EXPECT_EQ(b->value(5, 9), CellValue::ofNumber(46370));
    EXPECT_EQ(b->numberFormat(5, 9), QStringLiteral("yyyy/m/d"));
    EXPECT_EQ(b->value(1, 3), CellValue::ofText(QStringLiteral("no longer a formula")));
    EXPECT_FALSE(b->hasFormula(1, 3));
    EXPECT_EQ(b->value(2, 1), CellValue::ofText(QString()));
    EXPECT_EQ(b->numberFormat(3, 1), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(b->value(1, 1), CellValue::ofText(QStringLiteral("山田")));
}

// A text already in the table reuses its item, and a new text is added once however many cells
// hold it: two old items plus 新しい make 3.
TEST_F(EngineTest, SharedStringsAreReusedAndExtended)
{
    auto wb = openHandMade();
    auto* ws = wb->sheet(QStringLiteral("Data"));
    ws->putText(5, 1, QStringLiteral("山田"));  // already in the table
    ws->putText(5, 2, QStringLiteral("新しい"));
    ws->putText(5, 3, QStringLiteral("新しい"));
    pugi::xml_document sst;
    const QByteArray data = wb->partData(QStringLiteral("xl/sharedStrings.xml"));
    ASSERT_TRUE(sst.load_buffer(data.constData(), static_cast<size_t>(data.size())));
    EXPECT_EQ(sst.document_element().attribute("uniqueCount").as_int(), 3);
    EXPECT_EQ(std::distance(sst.document_element().children("si").begin(), sst.document_element().children("si").end()), 3);
    // the phonetic guide of the old item is still there
    EXPECT_STREQ(sst.document_element().first_child().child("rPh").child_value("t"), "ヤマダ");
}

// Without a string table, the first text written creates the part and registers it both in the
// content types and in the workbook's relationships. Without those two entries a reader would not
// find the new part.
TEST_F(EngineTest, AWorkbookWithoutAStringTableGetsOne)
{
    auto wb = openHandMade(false);
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet(1)->putText(1, 1, QStringLiteral("最初の文字列")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto pkg = package::read(path(QStringLiteral("out.xlsx")));
    ASSERT_TRUE(pkg.count("xl/sharedStrings.xml"));
    EXPECT_NE(pkg["[Content_Types].xml"].find("/xl/sharedStrings.xml"), std::string::npos);
    EXPECT_NE(pkg["xl/_rels/workbook.xml.rels"].find("sharedStrings.xml"), std::string::npos);
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(back->sheet(1)->value(1, 1), CellValue::ofText(QStringLiteral("最初の文字列")));
}

// Any write can make stored formula results stale. A save therefore drops cached values and the
// calculation chain with its relationship and content type, and it sets fullCalcOnLoad so the
// spreadsheet program computes again.
TEST_F(EngineTest, FormulasLoseCachedResultsAndTheWorkbookAsksForRecalculation)
{
    auto wb = openHandMade();
    wb->sheet(1)->putNumber(3, 2, 2.5);
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto pkg = package::read(path(QStringLiteral("out.xlsx")));
    // C1 is written back as a bare formula, with neither its t="str" type nor a <v> result.
    EXPECT_NE(pkg["xl/worksheets/sheet1.xml"].find("<c r=\"C1\"><f>A1&amp;B1</f></c>"), std::string::npos) << pkg["xl/worksheets/sheet1.xml"];
    EXPECT_NE(pkg["xl/workbook.xml"].find("<calcPr fullCalcOnLoad=\"1\"/>"), std::string::npos);
    EXPECT_EQ(pkg.count("xl/calcChain.xml"), 0u);
    EXPECT_EQ(pkg["xl/_rels/workbook.xml.rels"].find("calcChain"), std::string::npos);
    EXPECT_EQ(pkg["[Content_Types].xml"].find("calcChain"), std::string::npos);
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    // without its result the formula's value is not known until it is computed: not empty
    EXPECT_EQ(back->sheet(1)->value(1, 3), CellValue::unknown());
    EXPECT_EQ(back->sheet(1)->formula(1, 3), QStringLiteral("A1&B1"));
}

// Against the bundled template, parts a save has no reason to touch must come out byte-identical.
// Parts it does rewrite may differ only where a write or the dropped results require it.
TEST_F(EngineTest, WhatIsNotTouchedSurvivesUnchanged)
{
    auto wb = openTemplate();
    ASSERT_TRUE(wb);
    auto before = package::read(path(QStringLiteral("newfile.xlsx")));
    auto* d = wb->sheet(QStringLiteral("D"));
    d->putText(1, 1, QStringLiteral("261214001"));
    d->setNumberFormat(1, 8, QStringLiteral("#,##0"));
    d->putNumber(1, 8, 12000);
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto after = package::read(path(QStringLiteral("out.xlsx")));

    for (const auto& [name, data] : before) {
        ASSERT_TRUE(after.count(name)) << name;
        // Only these parts may change: the workbook (for calcPr), the string table, the styles and
        // any worksheet. rfind(prefix, 0) == 0 is a prefix test.
        const bool changes = name == "xl/workbook.xml" || name == "xl/sharedStrings.xml" || name == "xl/styles.xml" ||
                             name.rfind("xl/worksheets/", 0) == 0;
        if (!changes) {
            EXPECT_EQ(after[name], data) << name;  // theme, properties, relationships ...
        }
    }
    // print sheets: everything but the cached results is as it was
    for (const char* part : {"xl/worksheets/sheet3.xml", "xl/worksheets/sheet4.xml", "xl/worksheets/sheet5.xml", "xl/worksheets/sheet6.xml",
                             "xl/worksheets/sheet7.xml"}) {
        // The template's copy loses the <v> of each formula cell, since the save drops those. Both
        // copies are then written raw, so structure and text are compared and layout whitespace is
        // not.
        pugi::xml_document a, b;
        ASSERT_TRUE(a.load_string(before[part].c_str()));
        ASSERT_TRUE(b.load_string(after[part].c_str()));
        for (pugi::xml_node row : a.document_element().child("sheetData").children("row"))
            for (pugi::xml_node cell : row.children("c"))
                if (cell.child("f")) cell.remove_child("v");
        std::ostringstream sa, sb;
        a.save(sa, "", pugi::format_raw);
        b.save(sb, "", pugi::format_raw);
        EXPECT_EQ(sa.str(), sb.str()) << part;
        // The saved print sheets must also hold no cached result for any formula.
        for (pugi::xml_node row : b.document_element().child("sheetData").children("row"))
            for (pugi::xml_node cell : row.children("c"))
                if (cell.child("f")) {
                    EXPECT_FALSE(cell.child("v")) << part << " " << cell.attribute("r").value();
                }
    }
    // defined names (print areas) and the sheet list are kept; only calcPr is added
    pugi::xml_document wa, wb2;
    // The defined names, print areas among them, must print the same before and after. They must
    // also be present in the template, so the match is not one of two empty texts.
    wa.load_string(before["xl/workbook.xml"].c_str());
    wb2.load_string(after["xl/workbook.xml"].c_str());
    std::ostringstream na, nb;
    wa.document_element().child("definedNames").print(na);
    wb2.document_element().child("definedNames").print(nb);
    EXPECT_EQ(na.str(), nb.str());
    EXPECT_FALSE(na.str().empty());
    // calcPr is the one element a save adds to the workbook part; with it removed from both, the
    // documents must match exactly.
    wb2.document_element().remove_child("calcPr");
    wa.document_element().remove_child("calcPr");
    std::ostringstream fa, fb;
    wa.save(fa, "", pugi::format_raw);
    wb2.save(fb, "", pugi::format_raw);
    EXPECT_EQ(fa.str(), fb.str());
    // styles: the old cell formats stay in place, one is added
    pugi::xml_document sa, sb;
    sa.load_string(before["xl/styles.xml"].c_str());
    sb.load_string(after["xl/styles.xml"].c_str());
    const auto xfsA = sa.document_element().child("cellXfs");
    const auto xfsB = sb.document_element().child("cellXfs");
    // setNumberFormat needed one new cell format. It must be appended, raising the count by one,
    // and every old xf must keep its index, because cells refer to formats by position.
    EXPECT_EQ(xfsB.attribute("count").as_int(), xfsA.attribute("count").as_int() + 1);
    pugi::xml_node x = xfsB.first_child();
    for (pugi::xml_node y : xfsA.children()) {
        std::ostringstream p1, p2;
        y.print(p1);
        x.print(p2);
        EXPECT_EQ(p1.str(), p2.str());
        x = x.next_sibling();
    }
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(back->sheet(QStringLiteral("D"))->numberFormat(1, 8), QStringLiteral("#,##0"));
    EXPECT_TRUE(back->isSheetHidden(QStringLiteral("D")));
    // Row breaks are compared with what the open workbook reports rather than with fixed row
    // numbers.
    EXPECT_EQ(back->sheet(QStringLiteral("PrintMain B"))->rowBreaks(), wb->sheet(QStringLiteral("PrintMain B"))->rowBreaks());
}

// The text format @ keeps a leading-zero text as text. The second cell reuses the format added for
// the first, so the hand-made two xfs become 3, not 4.
TEST_F(EngineTest, TextFormatIsKept)
{
    auto wb = openHandMade();
    auto* ws = wb->sheet(1);
    ASSERT_TRUE(ws->setTextFormat(7, 11));
    ASSERT_TRUE(ws->putText(7, 11, QStringLiteral("0012345")));
    ASSERT_TRUE(ws->setTextFormat(7, 12));  // a second cell shares the new format
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    EXPECT_EQ(back->sheet(1)->numberFormat(7, 11), QStringLiteral("@"));
    EXPECT_EQ(back->sheet(1)->numberFormat(7, 12), QStringLiteral("@"));
    EXPECT_EQ(back->sheet(1)->value(7, 11), CellValue::ofText(QStringLiteral("0012345")));
    pugi::xml_document st;
    const QByteArray s = back->partData(QStringLiteral("xl/styles.xml"));
    st.load_buffer(s.constData(), static_cast<size_t>(s.size()));
    EXPECT_EQ(st.document_element().child("cellXfs").attribute("count").as_int(), 3);
}

// Hiding the first sheet while it is the active tab must move activeTab to a visible sheet, here
// Hidden two at index 1, shown again just before.
TEST_F(EngineTest, HidingSheetsKeepsAVisibleActiveSheet)
{
    auto wb = openHandMade();
    ASSERT_TRUE(wb->setSheetHidden(QStringLiteral("Hidden two"), false));
    ASSERT_TRUE(wb->setSheetHidden(QStringLiteral("Data"), true));
    // An unknown sheet name is refused.
    EXPECT_FALSE(wb->setSheetHidden(QStringLiteral("None"), true));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    EXPECT_TRUE(back->isSheetHidden(QStringLiteral("Data")));
    EXPECT_FALSE(back->isSheetHidden(QStringLiteral("Hidden two")));
    EXPECT_NE(package::read(path(QStringLiteral("out.xlsx")))["xl/workbook.xml"].find("activeTab=\"1\""), std::string::npos);
}

// After keepOnlySheetForPrinting, exactly one sheet stays visible and keeps a print area; every
// other sheet is hidden and loses its print area. An unknown name is refused.
TEST_F(EngineTest, OneSheetCanBeLeftForPrinting)
{
    auto wb = openTemplate();
    ASSERT_TRUE(wb->keepOnlySheetForPrinting(QStringLiteral("PaintB")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    for (const QString& s : back->sheetNames()) {
        EXPECT_EQ(back->isSheetHidden(s), s != QStringLiteral("PaintB")) << s.toStdString();
        EXPECT_EQ(back->printArea(s).isEmpty(), s != QStringLiteral("PaintB")) << s.toStdString();
    }
    EXPECT_FALSE(wb->keepOnlySheetForPrinting(QStringLiteral("None")));
}

// A save replaces its target only on success. An existing file of other content is replaced, while
// a failing target leaves neither a partial file nor a temporary behind.
TEST_F(EngineTest, SavingReplacesOnlyWhenTheWriteSucceeds)
{
    auto wb = openHandMade();
    const QString target = path(QStringLiteral("target.xlsx"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ASSERT_TRUE(wb->saveAs(target));
    EXPECT_TRUE(Workbook::open(target));

    // a folder in the way, a folder that does not exist: nothing written, nothing left behind
    const QString folder = path(QStringLiteral("folder.xlsx"));
    // A folder with something inside stands at the target path. The save must fail with a reason
    // and leave the folder and its content in place.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    QString why;
    EXPECT_FALSE(wb->saveAs(folder, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());
    EXPECT_FALSE(wb->saveAs(path(QStringLiteral("missing/out.xlsx"))));
    // Only the two files written on purpose remain; QDir::Hidden makes a leftover hidden file show
    // up too.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{QStringLiteral("in.xlsx"), QStringLiteral("target.xlsx")}));
    // the original file of an open workbook is never written
    std::map<std::string, std::string> original;
    // The source package, read entry by entry, still equals the parts it was written from, after
    // saves to several other paths.
    for (const auto& [n, data] : handMadeWorkbook()) original[n] = data;
    EXPECT_EQ(package::read(path(QStringLiteral("in.xlsx"))), original);
}

// A missing file gives a reason, and both plain text and a zip without a workbook part are
// refused.
TEST_F(EngineTest, NotAWorkbookIsRefused)
{
    QString why;
    EXPECT_FALSE(Workbook::open(path(QStringLiteral("none.xlsx")), &why));
    EXPECT_FALSE(why.isEmpty());
    QFile f(path(QStringLiteral("text.xlsx")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    EXPECT_FALSE(Workbook::open(path(QStringLiteral("text.xlsx"))));
    ASSERT_TRUE(writePackage(path(QStringLiteral("empty.xlsx")), {{"readme.txt", "no workbook here"}}));
    EXPECT_FALSE(Workbook::open(path(QStringLiteral("empty.xlsx"))));
}

// Why a file cannot be opened is said in the user's words, the same from the file and from its
// bytes; no library code number is shown.
TEST_F(EngineTest, AFileThatCannotBeOpenedIsRefusedInTheUsersWords)
{
    // Writes the parts to a file and returns its bytes, so one package can be given both as a file
    // and as data.
    const auto packageBytes = [this](const QString& name, const Parts& parts) {
        EXPECT_TRUE(writePackage(path(name), parts));
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray bytes = packageBytes(QStringLiteral("whole.xlsx"), handMadeWorkbook());
    Parts badXml = handMadeWorkbook();
    // Index 2 is the workbook part. Cut to 39 bytes of unclosed elements, it makes the parser stop
    // at its end, hence 39 バイト目 in the reason.
    badXml[2].second = R"(<?xml version="1.0"?><workbook><sheets>)";  // cut short
    struct Case {
        const char* name;
        QByteArray data;
        const char* reason;
    };
    // Cutting off the last 10 bytes cuts into the zip's end-of-central-directory record, so it
    // counts as cut short like the half file. An empty file gets a reason of its own.
    const Case cases[] = {
        {"cut short half-way", bytes.left(bytes.size() / 2), "ファイルが途中で切れているか、壊れています"},
        {"cut short by its last bytes", bytes.left(bytes.size() - 10), "ファイルが途中で切れているか、壊れています"},
        {"empty", QByteArray(), "ファイルが空です"},
        {"plain text", QByteArray("plain text"), "ブックのファイル（.xlsx）ではありません"},
        {"an old .xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 old workbook", 20), "ブックのファイル（.xlsx）ではありません"},
        {"a part that is no XML", packageBytes(QStringLiteral("badxml.xlsx"), badXml), "ブック本体を読めません：XML が壊れています（39 バイト目）"},
    };
    // Every case is written to the same file, truncated each time, so open() sees this case's
    // bytes only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(path(QStringLiteral("broken.xlsx")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.data), c.data.size());
        f.close();
        QString fromFile;
        QString fromBytes;
        EXPECT_FALSE(Workbook::open(f.fileName(), &fromFile));
        EXPECT_FALSE(Workbook::fromData(c.data, &fromBytes));
        // Reasons are matched by their start; the rest of the text may add detail.
        EXPECT_TRUE(fromFile.startsWith(QString::fromUtf8(c.reason))) << fromFile.toStdString();
        EXPECT_FALSE(fromFile.contains(QStringLiteral("zip"), Qt::CaseInsensitive)) << fromFile.toStdString();
        // A run of five or more Latin letters would be a library's message, which the user must
        // not see. "zip" is shorter than that, so it is caught separately above.
        EXPECT_FALSE(fromFile.contains(QRegularExpression(QStringLiteral("[A-Za-z]{5,}")))) << "a library's words: " << fromFile.toStdString();
        // open() and fromData() must give the same reason word for word.
        EXPECT_EQ(fromBytes, fromFile);
    }
}

TEST_F(EngineTest, CellAddresses)
{
    EXPECT_EQ(sheet::cellAddress(1, 1), QStringLiteral("A1"));
    // Column 31 is AE, since 1×26 + 5 = 31; column 16384 is XFD, the last column of a sheet.
    EXPECT_EQ(sheet::cellAddress(16, 31), QStringLiteral("AE16"));
    EXPECT_EQ(sheet::columnName(16384), QStringLiteral("XFD"));
}

// ---------------------------------------------------------------------------------------------
// Namespaces, shared formulas, hostile files

namespace {

// The relationships namespace, declared in the workbook part below under the prefix rel.
const char* const kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The same small workbook written the way some programs write it: every part's main namespace
// under a prefix, and the relationship id under a prefix other than "r".
Parts prefixedWorkbook()
{
    // Every part uses the prefixes ct:, pr: or x:. A reader that matched the literal names of the
    // default namespace would find nothing here. The sheet holds two shared strings, a number in
    // C1 styled with custom format 164, a formula in B2 and inline text in C2.
    const std::string types = R"(<?xml version="1.0" encoding="UTF-8"?>
<ct:Types xmlns:ct="http://schemas.openxmlformats.org/package/2006/content-types"><ct:Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><ct:Default Extension="xml" ContentType="application/xml"/><ct:Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><ct:Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><ct:Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><ct:Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></ct:Types>)";
    return {
        {"[Content_Types].xml", types},
        {"_rels/.rels", R"(<?xml version="1.0" encoding="UTF-8"?>
<pr:Relationships xmlns:pr="http://schemas.openxmlformats.org/package/2006/relationships"><pr:Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></pr:Relationships>)"},
        {"xl/workbook.xml", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel=")") + kRelNs + R"("><x:bookViews><x:workbookView/></x:bookViews><x:sheets><x:sheet name="D" sheetId="1" rel:id="rId1"/></x:sheets></x:workbook>)"},
        {"xl/_rels/workbook.xml.rels", R"(<?xml version="1.0" encoding="UTF-8"?>
<pr:Relationships xmlns:pr="http://schemas.openxmlformats.org/package/2006/relationships"><pr:Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><pr:Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><pr:Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></pr:Relationships>)"},
        {"xl/styles.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:numFmts count="1"><x:numFmt numFmtId="164" formatCode="0.000"/></x:numFmts><x:cellXfs count="2"><x:xf numFmtId="0"/><x:xf numFmtId="164" applyNumberFormat="1"/></x:cellXfs></x:styleSheet>)"},
        {"xl/sharedStrings.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:si><x:t>山田</x:t></x:si><x:si><x:r><x:t>太</x:t></x:r><x:r><x:t>郎</x:t></x:r></x:si></x:sst>)"},
        {"xl/worksheets/sheet1.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:dimension ref="A1"/><x:sheetData><x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c><x:c r="C1" s="1"><x:v>1.5</x:v></x:c></x:row><x:row r="2"><x:c r="A2"><x:v>2</x:v></x:c><x:c r="B2"><x:f>A2*2</x:f><x:v>4</x:v></x:c><x:c r="C2" t="inlineStr"><x:is><x:t>中</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)"},
    };
}

// A sheet with a formula shared down B2:B5 (master B2) and one shared across C2:D2.
Parts sharedFormulaWorkbook()
{
    // Only sheet1 is replaced. B2 is the master of group 0 over B2:B5 and C2 the master of group 1
    // over C2:D2; the other cells of each group carry only si.
    Parts p = handMadeWorkbook();
    for (auto& [name, data] : p)
        if (name == "xl/worksheets/sheet1.xml")
            data = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="2"><c r="A2"><v>1</v></c><c r="B2"><f t="shared" ref="B2:B5" si="0">A2*2+$A$2+SUM(A$2:A2)+'Hidden two'!A1</f><v>4</v></c><c r="C2"><f t="shared" ref="C2:D2" si="1">A2+1</f><v>2</v></c><c r="D2"><f t="shared" si="1"/><v>5</v></c></row><row r="3"><c r="A3"><v>2</v></c><c r="B3"><f t="shared" si="0"/><v>8</v></c></row><row r="4"><c r="A4"><v>3</v></c><c r="B4"><f t="shared" si="0"/><v>12</v></c></row><row r="5"><c r="A5"><v>4</v></c><c r="B5"><f t="shared" si="0"/><v>17</v></c></row></sheetData></worksheet>)";
    return p;
}

// Copies the parts with the data of the part called name replaced, or with that part appended when
// no part has that name.
Parts withPart(Parts p, const std::string& name, const std::string& data)
{
    for (auto& [n, d] : p)
        if (n == name) {
            d = data;
            return p;
        }
    p.push_back({name, data});
    return p;
}

}  // namespace

// Parts written under prefixes read as default-namespace parts do, and whatever a save adds
// follows the file's own prefix.
TEST_F(EngineTest, NamespacesAreFoundByTheirUriNotTheirPrefix)
{
    ASSERT_TRUE(writePackage(path(QStringLiteral("x.xlsx")), prefixedWorkbook()));
    QString why;
    auto wb = Workbook::open(path(QStringLiteral("x.xlsx")), &why);
    ASSERT_TRUE(wb) << why.toStdString();
    EXPECT_EQ(wb->sheetNames(), QStringList{QStringLiteral("D")});
    auto* ws = wb->sheet(QStringLiteral("D"));
    ASSERT_TRUE(ws) << wb->errorString().toStdString();
    EXPECT_EQ(ws->value(1, 1), CellValue::ofText(QStringLiteral("山田")));
    EXPECT_EQ(ws->value(1, 2), CellValue::ofText(QStringLiteral("太郎")));
    EXPECT_EQ(ws->value(1, 3), CellValue::ofNumber(1.5));
    EXPECT_EQ(ws->numberFormat(1, 3), QStringLiteral("0.000"));
    EXPECT_EQ(ws->formula(2, 2), QStringLiteral("A2*2"));
    EXPECT_EQ(ws->value(2, 3), CellValue::ofText(QStringLiteral("中")));

    // what we add goes into the same namespace, under the file's own prefix
    ASSERT_TRUE(ws->putText(3, 1, QStringLiteral("新しい")));
    ASSERT_TRUE(ws->putNumber(1, 4, 7));
    ASSERT_TRUE(ws->setNumberFormat(1, 4, QStringLiteral("#,##0.0")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx")), &why)) << why.toStdString();
    auto pkg = package::read(path(QStringLiteral("out.xlsx")));
    // The new row 3 gets string index 2, after the two items already there, and is written under
    // the x: prefix.
    EXPECT_NE(pkg["xl/worksheets/sheet1.xml"].find(R"(<x:row r="3"><x:c r="A3" t="s"><x:v>2</x:v></x:c></x:row>)"), std::string::npos)
        << pkg["xl/worksheets/sheet1.xml"];
    EXPECT_NE(pkg["xl/sharedStrings.xml"].find("<x:si><x:t>新しい</x:t></x:si>"), std::string::npos);
    EXPECT_NE(pkg["xl/workbook.xml"].find("<x:calcPr fullCalcOnLoad=\"1\"/>"), std::string::npos);
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sheet(1)->value(3, 1), CellValue::ofText(QStringLiteral("新しい")));
    EXPECT_EQ(back->sheet(1)->value(1, 4), CellValue::ofNumber(7));
    EXPECT_EQ(back->sheet(1)->numberFormat(1, 4), QStringLiteral("#,##0.0"));

    // a part whose root lies in another namespace is no part of a workbook
    const std::string foreign = R"(<?xml version="1.0"?><worksheet xmlns="urn:example:other"><sheetData/></worksheet>)";
    ASSERT_TRUE(writePackage(path(QStringLiteral("foreign.xlsx")), withPart(prefixedWorkbook(), "xl/worksheets/sheet1.xml", foreign)));
    auto f = Workbook::open(path(QStringLiteral("foreign.xlsx")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->sheet(1), nullptr);
    EXPECT_FALSE(f->errorString().isEmpty());
}

namespace {
// A sheet whose columns B and C and whose row 4 carry the date style (xf 1), with a formula, a
// styled number and a text to write over.
Parts styledWorkbook()
{
    // Columns B and C carry style 1 and column E style 0, and row 4 has style 1 marked with
    // customFormat. A1 is a formula, B1 a date-styled 2 and D1 inline text.
    return withPart(handMadeWorkbook(), "xl/worksheets/sheet2.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:B4"/><cols><col min="2" max="3" width="9" style="1" customWidth="1"/><col min="5" max="5" width="9" style="0"/></cols><sheetData><row r="1"><c r="A1"><f>B1*2</f><v>4</v></c><c r="B1" s="1"><v>2</v></c><c r="D1" t="inlineStr"><is><t>x</t></is></c></row><row r="4" s="1" customFormat="1"><c r="A4"><v>1</v></c></row></sheetData></worksheet>)");
}
}  // namespace

TEST_F(EngineTest, NewCellsTakeTheStyleOfTheirRowOrElseTheirColumn)
{
    ASSERT_TRUE(writePackage(path(QStringLiteral("styled.xlsx")), styledWorkbook()));
    auto wb = Workbook::open(path(QStringLiteral("styled.xlsx")));
    ASSERT_TRUE(wb);
    auto* ws = wb->sheet(2);
    ASSERT_TRUE(ws);
    // Columns B and C give the date format, while D (no column entry) and E (style 0) stay
    // General. Row 4's style reaches F, which has no column entry, and A3 falls back to General.
    for (auto [row, col] : {std::pair{2, 2}, {2, 3}, {2, 4}, {2, 5}, {4, 3}, {4, 6}, {3, 1}}) ASSERT_TRUE(ws->putNumber(row, col, 46005));
    EXPECT_EQ(ws->numberFormat(2, 2), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(ws->numberFormat(2, 3), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(ws->numberFormat(2, 4), QStringLiteral("General"));
    EXPECT_EQ(ws->numberFormat(2, 5), QStringLiteral("General"));
    EXPECT_EQ(ws->numberFormat(4, 3), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(ws->numberFormat(4, 6), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(ws->numberFormat(3, 1), QStringLiteral("General"));
}

// putNumber with a format does in one step what putNumber, numberFormat and setNumberFormat do
// in three: the saved sheet and styles are the same to the byte.
TEST_F(EngineTest, ANumberAndItsFormatInOneStepAsInThree)
{
    // keepFormat asks that a cell whose format is already other than General keep it; the
    // three-step path below does the same by hand.
    struct Write {
        int row;
        int col;
        double value;
        const char* format;
        bool keepFormat;
    } const writes[] = {
        {1, 1, 1.5, "0.00", false},    // over a formula
        {1, 2, 3, "#,##0", true},      // a date-styled cell keeps its format
        {1, 2, 3, "#,##0", false},     // the same cell again, now formatted
        {1, 4, 12000, "#,##0", true},  // over a text
        {2, 2, 46005, "0.00", true},   // a new cell in a date-styled column
        {2, 3, 46005, "0.00", false},
        {2, 4, 7, "General", false},
        {2, 5, 7, "0.000", false},  // a format the workbook has yet to get
        {2, 6, 8, "0.000", true},
        {4, 2, 9, "@", false},
        {4, 3, 9, "General", true},
        {6, 1, 1, "General", false},
        {6, 1, 1.25, "0.00", true},
        {5, 1, -2, "#,##0", false},  // a row before one written just now
    };
    // Two separate opens of the same file, one for each way of writing; the file is written anew
    // before each open.
    std::unique_ptr<Workbook> books[2];
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(writePackage(path(QStringLiteral("styled.xlsx")), styledWorkbook()));
        books[k] = Workbook::open(path(QStringLiteral("styled.xlsx")));
        ASSERT_TRUE(books[k]);
    }
    auto* one = books[0]->sheet(2);
    auto* three = books[1]->sheet(2);
    ASSERT_TRUE(one && three);
    for (const Write& w : writes) {
        const QString format = QString::fromLatin1(w.format);
        ASSERT_TRUE(one->putNumber(w.row, w.col, w.value, format, w.keepFormat)) << w.row << " " << w.col;
        ASSERT_TRUE(three->putNumber(w.row, w.col, w.value));
        // The three-step equivalent applies the format unless keepFormat is set and the cell
        // already has a format other than General.
        if (!w.keepFormat || three->numberFormat(w.row, w.col) == QStringLiteral("General")) {
            ASSERT_TRUE(three->setNumberFormat(w.row, w.col, format));
        }
    }
    // Sheet, styles and workbook must be byte-identical, so both paths must append the same new
    // xfs in the same order.
    for (const char* part : {"xl/worksheets/sheet2.xml", "xl/styles.xml", "xl/workbook.xml"})
        EXPECT_EQ(books[0]->partData(QString::fromLatin1(part)), books[1]->partData(QString::fromLatin1(part))) << part;
    // B1 kept its date format on the keepFormat write and was formatted by the next one. B2 kept
    // the date style of its column, and E2 got 0.000, a format the workbook lacked.
    EXPECT_EQ(one->numberFormat(1, 2), QStringLiteral("#,##0"));
    EXPECT_EQ(one->numberFormat(2, 2), QStringLiteral("m/d/yyyy"));
    EXPECT_EQ(one->numberFormat(2, 5), QStringLiteral("0.000"));
    // The number written over A1 replaced its formula.
    EXPECT_EQ(one->value(1, 1), CellValue::ofNumber(1.5));
    EXPECT_FALSE(one->hasFormula(1, 1));
}

// Overwriting or clearing the master of a shared-formula group must not strip the formula from the
// group's other cells.
TEST_F(EngineTest, CellsSharingAFormulaKeepItWhenTheirMasterIsOverwritten)
{
    ASSERT_TRUE(writePackage(path(QStringLiteral("shared.xlsx")), sharedFormulaWorkbook()));
    auto wb = Workbook::open(path(QStringLiteral("shared.xlsx")));
    ASSERT_TRUE(wb);
    auto* ws = wb->sheet(1);
    ASSERT_TRUE(ws);
    // a cell of the group reads the formula as seen from where it is
    EXPECT_EQ(ws->formula(4, 2), QStringLiteral("A4*2+$A$2+SUM(A$2:A4)+'Hidden two'!A3"));
    // D2 lies one column right of C2, so A2+1 becomes B2+1.
    EXPECT_EQ(ws->formula(2, 4), QStringLiteral("B2+1"));

    ASSERT_TRUE(ws->putNumber(2, 2, 99));  // over the master of B2:B5
    ASSERT_TRUE(ws->clear(2, 3));          // and of C2:D2
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    auto* b = back->sheet(1);
    EXPECT_FALSE(b->hasFormula(2, 2));
    EXPECT_EQ(b->value(2, 2), CellValue::ofNumber(99));
    EXPECT_FALSE(b->hasFormula(2, 3));
    const std::vector<std::tuple<int, int, const char*>> kept = {
        {3, 2, "A3*2+$A$2+SUM(A$2:A3)+'Hidden two'!A2"},
        {4, 2, "A4*2+$A$2+SUM(A$2:A4)+'Hidden two'!A3"},
        {5, 2, "A5*2+$A$2+SUM(A$2:A5)+'Hidden two'!A4"},
        {2, 4, "B2+1"},
    };
    for (const auto& [r, c, f] : kept) EXPECT_EQ(b->formula(r, c), QString::fromUtf8(f)) << sheet::cellAddress(r, c).toStdString();
    // each is a formula of its own now, not a member of a group without a master
    const std::string xml = package::read(path(QStringLiteral("out.xlsx")))["xl/worksheets/sheet1.xml"];
    // No t="shared" remains: each surviving cell carries its own expanded formula, so none relies
    // on a removed master.
    EXPECT_EQ(xml.find("t=\"shared\""), std::string::npos) << xml;
}

// shiftFormula moves only the relative parts of each reference, by dr rows and dc columns. For
// example, A1+$B$2+C$3+$D4 moved by (2, 1) gives B3, $B$2 unchanged, D$3 and $D6.
TEST(ShiftFormula, MovesRelativeReferencesOnly)
{
    struct Case {
        const char* formula;
        int dr, dc;
        const char* expected;
    };
    // Also covered: references inside string literals (left alone), quoted sheet names with
    // doubled quotes, whole-column and whole-row ranges, references moved off the sheet,
    // structured table references, names that contain cell-like text and an unclosed string.
    const Case cases[] = {
        {"A1+$B$2+C$3+$D4", 2, 1, "B3+$B$2+D$3+$D6"},
        {"SUM(A1:B2)*LOG10(A1)", 1, 0, "SUM(A2:B3)*LOG10(A2)"},         // a function name that looks like a cell
        {"\"A1\"&A1&\"he said \"\"B2\"\"\"", 1, 1, "\"A1\"&B2&\"he said \"\"B2\"\"\""},  // strings stay
        {"'PrintMain B'!A1+D!B2+Sheet1!C3", 3, 0, "'PrintMain B'!A4+D!B5+Sheet1!C6"},
        {"'It''s A1'!A1", 1, 0, "'It''s A1'!A2"},
        {"SUM(A:A)+SUM($B:C)+SUM(1:1)+SUM($2:3)", 1, 1, "SUM(B:B)+SUM($B:D)+SUM(2:2)+SUM($2:4)"},
        {"A1-1", -1, 0, "#REF!-1"},                                      // off the sheet
        {"XFD1+A1048576", 1, 1, "#REF!+#REF!"},
        {"Table1[[#This Row],[A1]]+A1", 1, 0, "Table1[[#This Row],[A1]]+A2"},
        {"売上A1+A1+TRUE+1.5E+3+_xlfn.CONCAT(B1)", 1, 0, "売上A1+A2+TRUE+1.5E+3+_xlfn.CONCAT(B2)"},  // names stay
        {"IF(A1>0,\"未",  1, 0, "IF(A2>0,\"未"},                              // unclosed string: no crash
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheet::shiftFormula(QString::fromUtf8(c.formula), c.dr, c.dc), QString::fromUtf8(c.expected)) << c.formula;
}

// Indexes read from the file are bounded before use. Negative or too-large tab numbers, style and
// string indexes, a number a double cannot hold and page breaks off the sheet are each ignored or
// read as unknown.
TEST_F(EngineTest, IndexesTakenFromTheFileAreChecked)
{
    // a tab number before the sheet list (once read before the list), styles and strings that
    // do not exist, page breaks off the sheet
    Parts p = handMadeWorkbook();
    // activeTab -1 and firstSheet -7 come before the sheet list, and the print area's localSheetId
    // -1 names no sheet.
    p = withPart(p, "xl/workbook.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="-1" firstSheet="-7"/></bookViews><sheets><sheet name="Data" sheetId="1" r:id="rId1"/><sheet name="Hidden two" sheetId="2" state="hidden" r:id="rId2"/></sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="-1">Data!$A$1</definedName></definedNames></workbook>)");
    // Styles -3 and 99999 are not among the two xfs. String indexes -1, 2147483647 and 99999999999
    // lie past a two-item table, 1e999 overflows a double, and of the four breaks only 3 lies on
    // the sheet.
    p = withPart(p, "xl/worksheets/sheet2.xml", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetViews><sheetView tabSelected="1"/></sheetViews><sheetData><row r="1"><c r="A1" s="-3"><v>7</v></c><c r="B1" s="99999"><v>8</v></c><c r="C1" t="s"><v>-1</v></c><c r="D1" t="s"><v>2147483647</v></c><c r="E1" t="s"><v>99999999999</v></c><c r="F1"><v>1e999</v></c></row></sheetData><rowBreaks><brk id="-5"/><brk id="0"/><brk id="2147483647"/><brk id="3"/></rowBreaks></worksheet>)");
    ASSERT_TRUE(writePackage(path(QStringLiteral("h.xlsx")), p));
    auto wb = Workbook::open(path(QStringLiteral("h.xlsx")));
    ASSERT_TRUE(wb);
    auto* ws = wb->sheet(QStringLiteral("Hidden two"));
    ASSERT_TRUE(ws);
    // Cells whose style index does not exist read as General.
    EXPECT_EQ(ws->numberFormat(1, 1), QStringLiteral("General"));
    EXPECT_EQ(ws->numberFormat(1, 2), QStringLiteral("General"));
    // a string that does not exist, a number beyond any: a value the file does not give
    for (int c = 3; c <= 6; ++c) EXPECT_EQ(ws->value(1, c), CellValue::unknown()) << c;
    // Only the break at row 3 survives; -5, 0 and 2147483647 are dropped.
    EXPECT_EQ(ws->rowBreaks(), std::vector<int>{3});
    // A cell with a bad style index can still be given a valid format.
    EXPECT_TRUE(ws->setNumberFormat(1, 1, QStringLiteral("0.00")));
    EXPECT_EQ(ws->numberFormat(1, 1), QStringLiteral("0.00"));
    // The print area with localSheetId -1 belongs to no sheet, so Data has none.
    EXPECT_EQ(wb->printArea(QStringLiteral("Data")), QString());

    ASSERT_TRUE(wb->setSheetHidden(QStringLiteral("Data"), true));
    ASSERT_TRUE(wb->setSheetHidden(QStringLiteral("Hidden two"), false));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    const std::string xml = package::read(path(QStringLiteral("out.xlsx")))["xl/workbook.xml"];
    // With Data hidden, the first visible sheet is index 1, so the bad activeTab and firstSheet
    // are both rewritten to 1.
    EXPECT_NE(xml.find("activeTab=\"1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("firstSheet=\"1\""), std::string::npos) << xml;
}

namespace {

// A part made of one piece repeated: tiny once compressed, as big as asked unpacked.
std::string repeated(const std::string& head, const std::string& piece, size_t times, const std::string& tail)
{
    // Reserving the final size first avoids regrowing the string on each append when times is
    // large.
    std::string s = head;
    s.reserve(head.size() + piece.size() * times + tail.size());
    for (size_t i = 0; i < times; ++i) s += piece;
    return s + tail;
}

// Start and end of a worksheet, between which the repeated rows are placed.
const char* const kSheetHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
const char* const kSheetTail = "</sheetData></worksheet>";

}  // namespace

// A part that unpacks past kMaxPartBytes is refused on open with a reason in MB. The row, column,
// cell and element limits let the file open, but sheet(1) then fails with a reason naming the
// sheet, while sheet 2 still loads.
TEST_F(EngineTest, AFileBiggerThanARealWorkbookIsRefusedWithAReason)
{
    struct Case {
        const char* what;
        std::string sheet;
        bool refusedOnOpen;
        const char* reason;
    };
    std::string wideRow = "<row r=\"1\">";
    // One empty cell more than kMaxColumns, all in a single row.
    for (int c = 1; c <= sheet::kMaxColumns + 1; ++c) wideRow += "<c/>";
    wideRow += "</row>";
    const std::vector<Case> cases = {
        {"a part that unpacks beyond its limit", repeated(kSheetHead, "<row/>", static_cast<size_t>(sheet::kMaxPartBytes / 6 + 1), kSheetTail), true,
         "MB"},
        {"more rows than a sheet holds", repeated(kSheetHead, "<row/>", static_cast<size_t>(sheet::kMaxRows) + 1, kSheetTail), false, "行が多すぎます"},
        {"more columns than a row holds", kSheetHead + wideRow + kSheetTail, false, "列が多すぎます"},
        {"more cells than a sheet holds", repeated(kSheetHead, "<row><c/><c/><c/><c/><c/><c/><c/><c/><c/><c/></row>", static_cast<size_t>(sheet::kMaxCells / 10) + 1, kSheetTail),
         false, "セルが多すぎます"},
        {"more elements than a part holds", repeated(std::string(kSheetHead) + "<row>", "<c/>", static_cast<size_t>(sheet::kMaxElements), "</row>" + std::string(kSheetTail)),
         false, "要素が多すぎます"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writePackage(path(QStringLiteral("bomb.xlsx")), withPart(handMadeWorkbook(), "xl/worksheets/sheet1.xml", c.sheet))) << c.what;
        QString why;
        auto wb = Workbook::open(path(QStringLiteral("bomb.xlsx")), &why);
        if (c.refusedOnOpen) {
            EXPECT_FALSE(wb) << c.what;
        } else {
            ASSERT_TRUE(wb) << c.what << ": " << why.toStdString();
            EXPECT_EQ(wb->sheet(1), nullptr) << c.what;
            why = wb->errorString();
            EXPECT_TRUE(why.contains(QStringLiteral("Data"))) << why.toStdString();
            EXPECT_NE(wb->sheet(2), nullptr) << c.what;  // the rest of the file is still there
        }
        // For the refused open, why holds open()'s reason; otherwise it holds errorString. Either
        // must contain the case's words.
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << c.what << ": " << why.toStdString();
    }
    // the whole package too
    Parts big = handMadeWorkbook();
    // Each filler stays one byte under the part limit, so only the package's total can trigger the
    // refusal. i runs while i × kMaxPartBytes ≤ kMaxPackageBytes, which gives
    // floor(kMaxPackageBytes / kMaxPartBytes) + 1 fillers.
    const std::string filler(static_cast<size_t>(sheet::kMaxPartBytes) - 1, ' ');
    for (int i = 0; i * sheet::kMaxPartBytes <= sheet::kMaxPackageBytes; ++i) big.push_back({"docProps/filler" + std::to_string(i), filler});
    ASSERT_TRUE(writePackage(path(QStringLiteral("big.xlsx")), big));
    QString why;
    EXPECT_FALSE(Workbook::open(path(QStringLiteral("big.xlsx")), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("MB"))) << why.toStdString();
}

// fromData and toData carry a workbook through bytes without any file. A zip local-header
// signature followed by nothing else is refused with a reason.
TEST_F(EngineTest, AWorkbookIsReadFromAndWrittenToBytes)
{
    ASSERT_TRUE(writePackage(path(QStringLiteral("in.xlsx")), handMadeWorkbook()));
    QFile f(path(QStringLiteral("in.xlsx")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto wb = Workbook::fromData(f.readAll());
    ASSERT_TRUE(wb);
    wb->sheet(1)->putText(9, 9, QStringLiteral("バイト"));
    auto back = Workbook::fromData(wb->toData());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sheet(1)->value(9, 9), CellValue::ofText(QStringLiteral("バイト")));
    QString why;
    EXPECT_FALSE(Workbook::fromData("PK\x03\x04 but nothing else", &why));
    EXPECT_FALSE(why.isEmpty());
}

// The zip a save writes: every entry as libzip, checking the central directory against the
// local headers, reads it back; parts the save wrote anew stored as they are unless large,
// parts it did not touch deflated as they came, folders and names outside ASCII kept.
TEST_F(EngineTest, TheSavedPackageHoldsEverythingAsItWas)
{
    // The input adds a part whose name and content are not ASCII, an empty part, a part over 1.5
    // MB and, below, a folder entry that writePackage cannot make.
    Parts parts = handMadeWorkbook();
    parts.push_back({"customXml/項目.xml", "<項目/>"});
    parts.push_back({"xl/empty.bin", ""});
    std::string big;
    for (int i = 0; big.size() < 1500000; ++i) big += "<row r=\"" + std::to_string(i) + "\"/>";
    parts.push_back({"xl/media/big.xml", big});
    {
        ASSERT_TRUE(writePackage(path(QStringLiteral("in.xlsx")), parts));
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(path(QStringLiteral("in.xlsx"))).constData(), 0, &err);
        ASSERT_TRUE(z);
        // The archive is reopened without truncating, so the folder entry is added to what
        // writePackage wrote.
        ASSERT_GE(zip_dir_add(z, "docProps/", ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    auto wb = Workbook::open(path(QStringLiteral("in.xlsx")));
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet(1)->putText(9, 9, QStringLiteral("包み")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));

    int err = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose central directory disagrees with its
    // local headers.
    zip_t* z = zip_open(QFile::encodeName(path(QStringLiteral("out.xlsx"))).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    ASSERT_TRUE(z) << err;
    std::map<std::string, zip_uint16_t> method;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st), 0);
        method[st.name] = st.comp_method;
    }
    zip_discard(z);
    const auto saved = package::read(path(QStringLiteral("out.xlsx")));
    // One entry more (the folder) and one fewer (calcChain, dropped because a cell changed) leave
    // the count equal.
    ASSERT_EQ(saved.size(), parts.size());  // the folder in, the calculation chain out
    EXPECT_TRUE(saved.count("docProps/"));
    for (const auto& [name, data] : parts) {
        if (name == "xl/calcChain.xml") continue;
        ASSERT_TRUE(saved.count(name)) << name;
        // Every saved entry equals what the open workbook holds for that part.
        EXPECT_EQ(QByteArray::fromStdString(saved.at(name)), wb->partData(QString::fromStdString(name))) << name;
    }
    EXPECT_EQ(saved.at("customXml/項目.xml"), "<項目/>");
    EXPECT_EQ(saved.at("xl/media/big.xml"), big);
    // Sheet and string table were written anew and are small, so they are stored. custom.xml and
    // big.xml were not touched and stay deflated as they came.
    EXPECT_EQ(method["xl/worksheets/sheet1.xml"], ZIP_CM_STORE);
    EXPECT_EQ(method["xl/sharedStrings.xml"], ZIP_CM_STORE);
    EXPECT_EQ(method["docProps/custom.xml"], ZIP_CM_DEFLATE);
    EXPECT_EQ(method["xl/media/big.xml"], ZIP_CM_DEFLATE);
    // the bytes toData() gives hold what saveAs() wrote out
    QFile same(path(QStringLiteral("same.xlsx")));
    ASSERT_TRUE(same.open(QIODevice::WriteOnly));
    // toData's bytes, written to a file, unpack to the same entries as the save.
    same.write(wb->toData());
    same.close();
    EXPECT_EQ(package::read(path(QStringLiteral("same.xlsx"))), saved);
    auto back = Workbook::open(path(QStringLiteral("out.xlsx")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sheet(1)->value(9, 9), CellValue::ofText(QStringLiteral("包み")));
}

// ---------------------------------------------------------------------------------------------
// Saving on a full disk

// The old workbook stays when the disk fills up during the save: with a file size limit (always
// possible), and on a small file system of its own (where mounting is allowed).
TEST_F(EngineTest, ASaveThatFillsTheDiskFailsAndKeepsTheOldFile)
{
    // The cause in the user's words: the disk is full, or the file grows past what may be written.
    auto check = [&](const QString& folder, const std::function<void()>& fill, const QString& cause) {
        const QString target = folder + QStringLiteral("/estimate.xlsx");
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old workbook");
        old.close();
        auto wb = openTemplate();  // far bigger than the room left
        ASSERT_TRUE(wb);
        QString why;
        bool saved = true;
        {
            // fill runs only after the template was opened, so the full disk or the limit affects
            // the save alone.
            fill();
            saved = wb->saveAs(target, &why);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(why, cause);
        EXPECT_EQ(wb->errorString(), why);
        QFile back(target);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), QByteArray("the old workbook"));
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("filler"));
        EXPECT_EQ(left, QStringList{QStringLiteral("estimate.xlsx")});
    };
    const SmallDisk disk = runOnSmallDisk(256);
    // Where the run is on the small file system, the full-disk check runs there and the test ends.
    if (disk.state == SmallDisk::Inside) {
        check(disk.folder, [&] { ASSERT_TRUE(fillDisk(disk.folder)); },
              QStringLiteral("ディスクがいっぱいです。不要なファイルを削除して空きを作ってから、もう一度保存してください。"));
        return;
    }
    // here (the small file system's run is over, or impossible): the file size limit
    std::unique_ptr<FileSizeLimit> limit;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("limited"))));
    check(path(QStringLiteral("limited")), [&] { limit = std::make_unique<FileSizeLimit>(2048); },
          QStringLiteral("ファイルが大きくなりすぎて書き込めません。ディスクの空きと、ファイルの大きさの上限を確かめてください。"));
    limit.reset();
    // When the small file system could not be used, its reason is printed so the untried half
    // shows in the output.
    if (disk.state == SmallDisk::Unavailable) std::printf("small file system not tried: %s\n", disk.why.toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------
// Saving without packing everything again

namespace {

// Reads each entry's bytes as stored, compressed, through libzip's ZIP_FL_COMPRESSED flag. Equal
// results therefore mean a save copied the packed data rather than packing it again.
std::map<std::string, std::string> storedPackage(const QString& path) { return package::read(path, ZIP_FL_COMPRESSED); }

// Every entry unpacks to its stated size and checksum.
bool intact(const QString& path)
{
    // The directory is checked against the local headers, then each entry is read asking for one
    // byte more than its stated size. An entry that unpacks to another size, or fails its
    // checksum, makes the result false.
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z) return false;
    bool ok = true;
    for (zip_int64_t i = 0; ok && i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // The spare byte lets an entry longer than its stated size show itself.
        std::string data(st.size + 1, '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        ok = f && zip_fread(f, data.data(), st.size + 1) == static_cast<zip_int64_t>(st.size);
        if (f) zip_fclose(f);
    }
    zip_discard(z);
    return ok;
}

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; an existing file is truncated first.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

TEST_F(EngineTest, PartsASaveDidNotChangeAreCopiedAsStored)
{
    auto wb = openTemplate();
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet(QStringLiteral("D"))->putText(1, 1, QStringLiteral("261214001")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("out.xlsx"))));
    auto in = storedPackage(path(QStringLiteral("newfile.xlsx")));
    auto out = storedPackage(path(QStringLiteral("out.xlsx")));
    // A text put into sheet D touches none of these parts, styles.xml included since no format is
    // added, so their compressed bytes must equal the template's.
    for (const char* part : {"_rels/.rels", "xl/theme/theme1.xml", "docProps/core.xml", "docProps/app.xml", "xl/styles.xml"}) {
        ASSERT_TRUE(in.count(part)) << part;
        EXPECT_EQ(out[part], in[part]) << part;
    }
    // A part that did change must not be copied from the template as stored.
    EXPECT_NE(out["xl/worksheets/sheet1.xml"], in["xl/worksheets/sheet1.xml"]);
    EXPECT_TRUE(intact(path(QStringLiteral("out.xlsx"))));
    // saved again unchanged, every part comes out as it was stored the first time
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("again.xlsx"))));
    // A second save with no change in between reproduces the first save's stored bytes and
    // unpacked content exactly.
    EXPECT_EQ(storedPackage(path(QStringLiteral("again.xlsx"))), out);
    EXPECT_EQ(package::read(path(QStringLiteral("again.xlsx"))), package::read(path(QStringLiteral("out.xlsx"))));
}

// A workbook from openTemplate, changed and saved, must give the same package as one opened once
// by open(). Separate copies must not share each other's changes.
TEST_F(EngineTest, ATemplateOpenedAgainAndAgainSavesAsOpeningItOnce)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/templates/newfile.xlsx"), path(QStringLiteral("newfile.xlsx"))));
    const QString t = path(QStringLiteral("newfile.xlsx"));
    auto change = [](Workbook& wb) {
        auto* d = wb.sheet(QStringLiteral("D"));
        auto* p = wb.sheet(QStringLiteral("P"));
        ASSERT_TRUE(d && p);
        EXPECT_TRUE(d->putText(1, 1, QStringLiteral("伝票")));
        EXPECT_TRUE(d->setNumberFormat(2, 2, QStringLiteral("#,##0")));
        EXPECT_TRUE(d->putNumber(2, 2, 12000));
        EXPECT_TRUE(d->setTextFormat(3, 11));
        EXPECT_TRUE(d->putText(3, 11, QStringLiteral("0012345")));
        EXPECT_TRUE(d->putBoolean(2, 5, true));
        // Text written into rows 6 to 39, odd columns from 11 down, grows both the sheet and the
        // string table past the template's.
        for (int r = 6; r < 40; ++r)
            for (int c = 11; c >= 1; c -= 2) EXPECT_TRUE(d->putText(r, c, QStringLiteral("部品%1_%2").arg(r).arg(c)));
        EXPECT_TRUE(p->putText(18, 1, QStringLiteral("塗装")));
        // The print area removed here in first must still be there in second, as checked below.
        EXPECT_TRUE(wb.removePrintArea(QStringLiteral("PrintSub")));
    };
    auto once = Workbook::open(t);
    auto first = Workbook::openTemplate(t);
    auto second = Workbook::openTemplate(t);
    ASSERT_TRUE(once && first && second);
    EXPECT_EQ(first->path(), t);
    change(*once);
    change(*first);
    EXPECT_TRUE(second->sheet(QStringLiteral("D"))->putText(1, 1, QStringLiteral("別の見積")));
    ASSERT_TRUE(once->saveAs(path(QStringLiteral("once.xlsx"))));
    ASSERT_TRUE(first->saveAs(path(QStringLiteral("first.xlsx"))));
    ASSERT_TRUE(second->saveAs(path(QStringLiteral("second.xlsx"))));
    // first must match once entry by entry, and intact checks its sizes and checksums.
    EXPECT_EQ(package::read(path(QStringLiteral("first.xlsx"))), package::read(path(QStringLiteral("once.xlsx"))));
    EXPECT_TRUE(intact(path(QStringLiteral("first.xlsx"))));
    // every copy is a workbook of its own
    auto back = Workbook::open(path(QStringLiteral("second.xlsx")));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sheet(QStringLiteral("D"))->value(1, 1), CellValue::ofText(QStringLiteral("別の見積")));
    EXPECT_TRUE(back->sheet(QStringLiteral("D"))->value(2, 2).isEmpty());
    EXPECT_FALSE(back->printArea(QStringLiteral("PrintSub")).isEmpty());
    // A later copy starts from the template as it is on disk, not from what first or second wrote.
    auto third = Workbook::openTemplate(t);
    EXPECT_TRUE(third->sheet(QStringLiteral("D"))->value(1, 1).isEmpty());
}

// openTemplate reads a template again once it was replaced on disk. It refuses an unreadable or
// missing template with the reason open() gives.
TEST_F(EngineTest, ATemplateChangedOnDiskIsReadAgain)
{
    const QString t = path(QStringLiteral("template.xlsx"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/templates/newfile.xlsx"), t));
    // A file copied from Qt resources is read-only; owner write lets the test remove it below.
    QFile::setPermissions(t, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(Workbook::openTemplate(t));
    // The template holds 7 sheets and the hand-made replacement 2, so the sheet names below prove
    // the new file was read.
    EXPECT_EQ(Workbook::openTemplate(t)->sheetCount(), 7);
    ASSERT_TRUE(QFile::remove(t));
    ASSERT_TRUE(writePackage(t, handMadeWorkbook()));
    auto wb = Workbook::openTemplate(t);
    ASSERT_TRUE(wb);
    EXPECT_EQ(wb->sheetNames(), (QStringList{QStringLiteral("Data"), QStringLiteral("Hidden two")}));
    EXPECT_EQ(wb->sheet(1)->value(1, 1), CellValue::ofText(QStringLiteral("山田")));
    // refused as open() refuses it, with its reason
    ASSERT_TRUE(writeBytes(t, QByteArray("not a workbook")));
    QString why, whyOpen;
    EXPECT_FALSE(Workbook::openTemplate(t, &why));
    EXPECT_FALSE(Workbook::open(t, &whyOpen));
    EXPECT_EQ(why, whyOpen);
    ASSERT_TRUE(QFile::remove(t));
    EXPECT_FALSE(Workbook::openTemplate(t, &why));
    EXPECT_FALSE(Workbook::open(t, &whyOpen));
    EXPECT_EQ(why, whyOpen);
}

// A saved workbook's print sheets are stored exactly as in the template and are taken without
// unpacking them again; stored any other way they are unpacked and checked as always.
TEST_F(EngineTest, APartStoredAsTheTemplateHasItIsCheckedAllTheSame)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/templates/newfile.xlsx"), path(QStringLiteral("newfile.xlsx"))));
    auto wb = Workbook::openTemplate(path(QStringLiteral("newfile.xlsx")));
    ASSERT_TRUE(wb);
    ASSERT_TRUE(wb->sheet(QStringLiteral("D"))->putText(1, 1, QStringLiteral("伝票")));
    const QString saved = path(QStringLiteral("saved.xlsx"));
    ASSERT_TRUE(wb->saveAs(saved));
    auto back = Workbook::open(saved);
    ASSERT_TRUE(back);
    // The print sheet read back from the save equals the part held by the template workbook.
    EXPECT_EQ(back->partData(QStringLiteral("xl/worksheets/sheet3.xml")), wb->partData(QStringLiteral("xl/worksheets/sheet3.xml")));
    EXPECT_EQ(back->sheet(QStringLiteral("D"))->value(1, 1), CellValue::ofText(QStringLiteral("伝票")));

    const QByteArray good = fileBytes(saved);
    const QByteArray name("xl/worksheets/sheet3.xml");
    // its checksum changed in both headers
    QByteArray badCrc = good;
    // Each occurrence of the name is checked. 30 bytes before it a local file header may begin, 46
    // bytes before it a central directory header. The CRC-32 sits at offset 14 of the first and 16
    // of the second, and the same bit of each is flipped, so the headers agree with each other but
    // not with the data.
    for (qsizetype at = badCrc.indexOf(name); at >= 0; at = badCrc.indexOf(name, at + 1)) {
        if (at >= 30 && badCrc.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4)) badCrc[at - 30 + 14] = static_cast<char>(badCrc[at - 30 + 14] ^ 1);
        if (at >= 46 && badCrc.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4)) badCrc[at - 46 + 16] = static_cast<char>(badCrc[at - 46 + 16] ^ 1);
    }
    // one byte of its deflated data changed
    QByteArray badData = good;
    // The part's deflated bytes are found in the file as stored, and their middle byte is changed
    // with XOR 0x55.
    const QByteArray stored = QByteArray::fromStdString(storedPackage(saved)[name.toStdString()]);
    const qsizetype at = badData.indexOf(stored);
    ASSERT_GT(at, 0);
    badData[at + stored.size() / 2] = static_cast<char>(badData[at + stored.size() / 2] ^ 0x55);
    // Both damaged files must be refused with a reason, although the part is stored under the
    // template's name.
    for (const QByteArray& bytes : {badCrc, badData}) {
        ASSERT_NE(bytes, good);
        ASSERT_TRUE(writeBytes(path(QStringLiteral("damaged.xlsx")), bytes));
        QString why;
        EXPECT_FALSE(Workbook::open(path(QStringLiteral("damaged.xlsx")), &why));
        EXPECT_FALSE(why.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------------
// What a save writes, every reader reads

namespace {

// Relationship parts count as XML too.
bool isXmlPart(const std::string& name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

// The package's XML parts each changed by change.
Parts withXmlParts(Parts parts, const std::function<std::string(std::string)>& change)
{
    // Parts arrive by value, so the caller's list is left as it was.
    for (auto& [name, data] : parts)
        if (isXmlPart(name)) data = change(data);
    return parts;
}

// Why a part is no XML that every reader takes ("" when it is): it must parse, and hold one
// declaration at most, at its very beginning (the parser alone lets a second one through).
std::string xmlFault(const std::string& xml)
{
    pugi::xml_document doc;
    // pugixml accepts a second declaration, so declarations are also counted in the text.
    if (!doc.load_buffer(xml.data(), xml.size())) return "does not parse";
    size_t declarations = 0;
    for (size_t at = xml.find("<?xml "); at != std::string::npos; at = xml.find("<?xml ", at + 1)) ++declarations;
    if (declarations > 1) return std::to_string(declarations) + " declarations";
    if (declarations == 1 && !xml.starts_with("<?xml ")) return "a declaration not at the beginning";
    return {};
}

// Where a part's leading declaration ends; npos when it has none.
size_t declarationEnd(const std::string& xml)
{
    // Only a part starting with <?xml has a declaration, and it ends just past the first ?>.
    const size_t close = xml.find("?>");
    return xml.compare(0, 5, "<?xml") == 0 && close != std::string::npos ? close + 2 : std::string::npos;
}

}  // namespace

// Parts without a declaration (as openpyxl writes them), with one, or with two (as an earlier
// version of this program left them): every part of the saved workbook has one at most.
TEST_F(EngineTest, EveryPartOfASavedWorkbookHasOneDeclarationAtMost)
{
    const struct {
        const char* name;
        std::function<std::string(std::string)> change;
    } cases[] = {
        {"with one", [](std::string xml) { return xml; }},
        {"without any", [](std::string xml) {
             const size_t end = declarationEnd(xml);
             // Drops the declaration and any whitespace up to the root element.
             return end == std::string::npos ? xml : xml.substr(xml.find('<', end));
         }},
        {"with two", [](std::string xml) {
             const size_t end = declarationEnd(xml);
             // Inserts a second declaration right after the first.
             return end == std::string::npos ? xml : xml.insert(end, "\n<?xml version=\"1.0\"?>");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = path(QStringLiteral("in.xlsx")), out = path(QStringLiteral("out.xlsx"));
        ASSERT_TRUE(writePackage(in, withXmlParts(handMadeWorkbook(), c.change)));
        QString why;
        auto wb = Workbook::open(in, &why);
        ASSERT_TRUE(wb) << why.toStdString();
        // a sheet, the string table and the styles written anew, the other parts as they were
        ASSERT_TRUE(wb->sheet(QStringLiteral("Data"))->putText(5, 1, QStringLiteral("新しい文字")));
        // The new format 0.000 adds a cell format, so styles.xml is written anew as well.
        ASSERT_TRUE(wb->sheet(QStringLiteral("Data"))->putNumber(5, 2, 1.5, QStringLiteral("0.000")));
        ASSERT_TRUE(wb->saveAs(out, &why)) << why.toStdString();
        for (const auto& [name, data] : package::read(out))
            if (isXmlPart(name)) {
                // Each XML part of the saved package, written anew or copied, must parse and carry
                // at most one declaration, at its start.
                EXPECT_EQ(xmlFault(data), "") << name;
            }
        auto back = Workbook::open(out);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->sheet(QStringLiteral("Data"))->value(5, 1), CellValue::ofText(QStringLiteral("新しい文字")));
        EXPECT_EQ(back->sheet(QStringLiteral("Data"))->numberFormat(5, 2), QStringLiteral("0.000"));
        EXPECT_EQ(back->sheet(QStringLiteral("Data"))->value(1, 1), CellValue::ofText(QStringLiteral("山田")));
    }
}

// A workbook replaces a file only once it was read back from the disk as it was meant: here a
// text no file can carry (half of a character) comes back as another. The old file stays, and
// the reason says so, what to do (the same save again, then the disk and the folder) and,
// behind 詳細, where it differed.
TEST_F(EngineTest, AWorkbookThatDoesNotReadBackAsWrittenReplacesNothing)
{
    auto wb = openHandMade();
    // QChar(0xD800) is half of a surrogate pair and cannot be encoded, so the text read back
    // differs from the text written.
    ASSERT_TRUE(wb->sheet(QStringLiteral("Data"))->putText(4, 3, QStringLiteral("半分") + QChar(0xD800)));
    const QString old = path(QStringLiteral("old.xlsx"));
    ASSERT_TRUE(writeBytes(old, "the old workbook"));
    const struct {
        QString target;
        const char* then;
    } cases[] = {
        {old, "元のファイルはそのまま残っています。"},
        {path(QStringLiteral("new.xlsx")), "ファイルは作られていません。"},
    };
    // An existing target and a new one; the reason differs only in the sentence saying what became
    // of the target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.then);
        QString why;
        EXPECT_FALSE(wb->saveAs(c.target, &why));
        EXPECT_TRUE(wb->notAsWritten());
        EXPECT_EQ(why, QStringLiteral("書き込んだブックを読み直して確かめたところ、書いたとおりに読み取れませんでした。\r\n") +
                           QString::fromUtf8(c.then) +
                           QStringLiteral("\r\nもう一度やり直してください。同じことが起きるなら、ディスクの空きと、"
                                          "保存先のフォルダーに書き込めるかを確かめてください。\r\n"
                                          "詳細：シート「Data」の C4 が書いた値と違います"));
    }
    EXPECT_EQ(fileBytes(old), QByteArray("the old workbook"));
    // Neither case left new.xlsx or any temporary in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("in.xlsx"), QStringLiteral("old.xlsx")}));
    // a save that fails otherwise, or goes through, is no such save
    EXPECT_FALSE(wb->saveAs(dir.path(), nullptr));
    EXPECT_FALSE(wb->notAsWritten());
    // With the broken character replaced, the same target saves and notAsWritten stays false.
    ASSERT_TRUE(wb->sheet(QStringLiteral("Data"))->putText(4, 3, QStringLiteral("半分")));
    EXPECT_TRUE(wb->saveAs(old));
    EXPECT_FALSE(wb->notAsWritten());
}

// Found by the fuzzed saves, which read back what they wrote: a package holding a part twice is
// read and written by its first entry; two sheets of one content are refused as the file is
// opened, since a write into one would be lost in the other.
TEST_F(EngineTest, APartTwiceIsTheFirstAndTwoSheetsOfOnePartAreRefused)
{
    // zip tools refuse a name twice: the second is written under another name of its length,
    // then named so in the file's bytes
    Parts twice = handMadeWorkbook();
    // sheet9.xml has the same length as sheet2.xml, so renaming it in the file's bytes keeps every
    // offset valid and leaves two entries named sheet2.xml.
    twice.push_back({"xl/worksheets/sheet9.xml", R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>8</v></c></row></sheetData></worksheet>)"});
    ASSERT_TRUE(writePackage(path(QStringLiteral("twice.xlsx")), twice));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("twice.xlsx")),
                           fileBytes(path(QStringLiteral("twice.xlsx"))).replace("xl/worksheets/sheet9.xml", "xl/worksheets/sheet2.xml")));
    QString why;
    auto wb = Workbook::open(path(QStringLiteral("twice.xlsx")), &why);
    ASSERT_TRUE(wb) << why.toStdString();
    // The first entry, holding 7, is the one read, and the save writes its change into that entry.
    EXPECT_EQ(wb->sheet(QStringLiteral("Hidden two"))->value(1, 1), CellValue::ofNumber(7));
    ASSERT_TRUE(wb->sheet(QStringLiteral("Hidden two"))->putText(1, 1, QStringLiteral("書いた")));
    ASSERT_TRUE(wb->saveAs(path(QStringLiteral("saved.xlsx")), &why)) << why.toStdString();
    EXPECT_EQ(Workbook::open(path(QStringLiteral("saved.xlsx")))->sheet(QStringLiteral("Hidden two"))->value(1, 1),
              CellValue::ofText(QStringLiteral("書いた")));

    Parts shared = handMadeWorkbook();
    for (auto& [name, data] : shared)
        if (name == "xl/_rels/workbook.xml.rels") data.replace(data.find("/xl/worksheets/sheet2.xml"), 25, "worksheets/sheet1.xml");
    ASSERT_TRUE(writePackage(path(QStringLiteral("shared.xlsx")), shared));
    EXPECT_FALSE(Workbook::open(path(QStringLiteral("shared.xlsx")), &why));
    EXPECT_EQ(why, QStringLiteral("シート「Data」と「Hidden two」が同じ中身を指しています。LibreOffice で開いて .xlsx で保存し直してください"));
}
