// libFuzzer target: an estimate workbook as the open dialog loads it (LoadEstimateXls), every
// fixed cell and line of the data sheets "D" and "P" read into the document. The document is
// taken over only when the whole workbook was read, so a workbook that fails leaves the one in
// memory as it was.
//   build-fuzz/fuzz_estimate -max_total_time=1200 -timeout=25 -max_len=131072 corpus/estimate
#include "program.h"
#include "workbook/estimatecells.h"
#include "workbook/estimatefigures.h"
#include "workbook/estimateflags.h"
#include "workbook/estimatexls.h"

#include <cstddef>
#include <cstdint>

namespace {

// A document under way, which a failed load must leave alone.
void documentUnderWay()
{
    resetDocumentForTesting();
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("fuzz.xlsx");
    gKokyaku[2] = QStringLiteral("山田 太郎");
    gWorkRows = 1;
    gWorkLines.redim(1, 10);
    gWorkLines.set(0, 2, QStringLiteral("ﾌｰﾄﾞ"));
    gWorkSubTotal = 12000;
    gAzukari = QStringLiteral("5000");
}

bool linesMatchTheirCount(const vb::StrArray2D& lines, int16_t rows, int fields)
{
    return lines.ubound1() == rows && lines.ubound2() == fields - 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    documentUnderWay();
    if (!fuzz::putFile(QStringLiteral("Mitsumori/fuzz.xlsx"), QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        fuzz::fail("the workbook could not be written into the program folder");
    const ModuleVariables before = moduleVariables();
    const bool loaded = LoadEstimateXls();
    fuzz::settle();
    const ModuleVariables& now = moduleVariables();
    if (now.gFileName != before.gFileName) fuzz::fail("loading changed the file name");
    if (!loaded) {
        if (now.gWorkLines != before.gWorkLines || now.gWorkRows != before.gWorkRows || now.gKokyaku != before.gKokyaku ||
            now.gWorkSubTotal != before.gWorkSubTotal || now.gAzukari != before.gAzukari)
            fuzz::fail("a workbook that was not loaded changed the document");
        return 0;
    }
    // Each line array holds as many lines as its count says, and one empty line after them.
    if (gWorkRows < 0 || gPaintRows < 0 || gHikazeiRows < 0) fuzz::fail("a negative line count was taken over");
    if (!linesMatchTheirCount(gWorkLines, gWorkRows, 11) || !linesMatchTheirCount(gPaintLines, gPaintRows, 10) ||
        !linesMatchTheirCount(gHikazei, gHikazeiRows, 3))
        fuzz::fail("a line array does not match its count");
    // No flag was taken unset beside what it gates: its editor would drop that at its OK.
    if (!estimateflags::unsetBesideData(now).empty()) fuzz::fail("a flag was taken unset beside what it gates");
    // What was taken over adds up: every figure the lines decide is what they give.
    ModuleVariables settled = moduleVariables();
    std::vector<estimatefigures::SettledFigure> changed;
    if (!estimatefigures::settleFromLines(settled, &changed, nullptr) || !changed.empty())
        fuzz::fail("a loaded document holds figures its lines do not give");
    return 0;
}
