// Digits typed with the input method on (full width) are the digits they are in every number
// box and cell of the table editors, as in the rest of the program: never dropped.
#include "masterdata/dlgNaibanSetting.h"
#include "masterdata_support.h"

namespace {

class FullWidthTest : public MasterdataTest {};

TEST_F(FullWidthTest, AnIndexTypedInFullWidthIntoAGridCellIsTheIndexItIs)
{
    auto& f = shown<dlgNaibanSetting>();
    ui::click(f.cmdEdit);
    ui::clickRow(f.DG1, 1, 3);
    ui::type(f.DG1, QStringLiteral("２．５"));
    ui::enter(f.DG1);
    ui::click(f.cmdOK);
    EXPECT_EQ(cell(partDB(), QStringLiteral("NaibanPaintDB"), QStringLiteral("FutuSisu"), 1), QStringLiteral("2.5"));
    EXPECT_TRUE(msg.boxes().empty());
}

}  // namespace
