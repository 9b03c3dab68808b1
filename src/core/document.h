#pragma once
// The one document of a run and the state around it. Every form reads and writes these by
// name; nothing resets them during a run (only tests start a fresh document).
#include "platform/vb/strarray.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

constexpr int16_t DocStateNone = 0;   // no new estimate under way
constexpr int16_t DocStateNew = 1;    // a new estimate without a file name yet
constexpr int16_t DocStateNamed = 2;  // the document has its file name

struct ModuleVariables {
    // Document state and run state
    int16_t gDocState = DocStateNone;
    bool gEditMode = false;
    QString gFileName;

    // Slip
    QString gDenpyoNo;
    QString gDenpyoDate;
    QString gDenpyoSerial;
    QString gDenpyoDay;

    // Customer and vehicle
    std::array<QString, 18> gKokyaku;
    std::array<QString, 19> gHeader;
    QString gSyasyu;

    // Work lines
    vb::StrArray2D gWorkLines;
    int16_t gWorkRows = 0;
    int32_t gKoutinSum = 0;
    int32_t gBuhinSum = 0;
    int32_t gWorkSubTotal = 0;
    int16_t gSagyoKubun = 0;
    int16_t gSyaryoA = 0;
    int16_t gSyaryoB = 0;
    int16_t gColorKubun = 0;

    // Painting
    vb::StrArray2D gPaintLines;
    int16_t gPaintRows = 0;
    int32_t gPaintKoutinSum = 0;
    int32_t gPaintZairyoSum = 0;
    QString gZairyoKeisu;
    int32_t gPaintSubTotal = 0;
    int32_t gKasanSum = 0;
    std::array<QString, 11> gPaintSettings;
    bool gPaintEntered = false;
    QString gKoukinoKiso;
    QString gKoukinoZairyo;
    QString gRoofKind;
    vb::StrArray2D gFuka{5, 4};  // rows 0 To 5, columns 0 To 4
    int32_t gFukaSum = 0;
    bool gFukaSet = false;
    std::array<QString, 31> gBumpaParams;
    bool gBumpaSet = false;
    int32_t gBumpaSum = 0;

    // Non-taxable items
    vb::StrArray2D gHikazei;
    int16_t gHikazeiRows = 0;
    int32_t gHikazeiSum = 0;
    bool gHikazeiSet = false;

    // Wording, discount, deposit and memo of the main form
    QString gHdai;
    QString gKSyo;
    QString gBun1;
    QString gBun2;
    QString gKBun;
    QString gNebikiRitu;
    QString gNebiki;
    QString gAzukari;
    QString gMemo;

    // Rates, rounding rule, maker and vehicle type
    int16_t gRato = 0;
    int16_t gPaintRato = 0;
    int16_t gRoundPos = 0;   // 0 none, 1 ones, 2 tens
    int16_t gRoundMode = 0;  // 1 half up, 2 up, 3 down
    QString gMakerDB;
    QString gMakerName;
    QString gCarTable;
    QString gCarTypeName;

    // Company profile (the lines of the company file)
    std::array<QString, 14> gKData;
    std::optional<QString> toldTaxRate;  // a company file's tax rate no tax can be worked out at, told once

    // Printing and sales posting
    int16_t gPrintPages = 0;
    int16_t gPrintPaintPages = 0;
    bool gPrintHikae = false;
    bool gPrintPaint = false;
    bool gPrintSisu = false;
    int16_t gUriageYear = 0;
    int16_t gUriageMonth = 0;

    // Called-from flags
    bool gDayChange = false;
    bool gDayForKokyaku = false;
    bool gRatoFromSakusei = false;
    bool gRatoFromPaint = false;
    bool gBankinFromSakusei = false;
    bool gFromSetting = false;

    // Kept in the workbook and written back unchanged; no meaning inside the program.
    bool gBookFlag = false;
};

ModuleVariables& moduleVariables();

// A fresh document, as at program start but with the seeded company file's tax rate. Only tests
// call it; a run never resets its document.
void resetDocumentForTesting();

// Each variable by its own name.
#define MIVOREX_VAR(name) inline auto& name = moduleVariables().name;
MIVOREX_VAR(gDocState)
MIVOREX_VAR(gEditMode)
MIVOREX_VAR(gFileName)
MIVOREX_VAR(gDenpyoNo)
MIVOREX_VAR(gDenpyoDate)
MIVOREX_VAR(gDenpyoSerial)
MIVOREX_VAR(gDenpyoDay)
MIVOREX_VAR(gKokyaku)
MIVOREX_VAR(gHeader)
MIVOREX_VAR(gSyasyu)
MIVOREX_VAR(gWorkLines)
MIVOREX_VAR(gWorkRows)
MIVOREX_VAR(gKoutinSum)
MIVOREX_VAR(gBuhinSum)
MIVOREX_VAR(gWorkSubTotal)
MIVOREX_VAR(gSagyoKubun)
MIVOREX_VAR(gSyaryoA)
MIVOREX_VAR(gSyaryoB)
MIVOREX_VAR(gColorKubun)
MIVOREX_VAR(gPaintLines)
MIVOREX_VAR(gPaintRows)
MIVOREX_VAR(gPaintKoutinSum)
MIVOREX_VAR(gPaintZairyoSum)
MIVOREX_VAR(gZairyoKeisu)
MIVOREX_VAR(gPaintSubTotal)
MIVOREX_VAR(gKasanSum)
MIVOREX_VAR(gPaintSettings)
MIVOREX_VAR(gPaintEntered)
MIVOREX_VAR(gKoukinoKiso)
MIVOREX_VAR(gKoukinoZairyo)
MIVOREX_VAR(gRoofKind)
MIVOREX_VAR(gFuka)
MIVOREX_VAR(gFukaSum)
MIVOREX_VAR(gFukaSet)
MIVOREX_VAR(gBumpaParams)
MIVOREX_VAR(gBumpaSet)
MIVOREX_VAR(gBumpaSum)
MIVOREX_VAR(gHikazei)
MIVOREX_VAR(gHikazeiRows)
MIVOREX_VAR(gHikazeiSum)
MIVOREX_VAR(gHikazeiSet)
MIVOREX_VAR(gHdai)
MIVOREX_VAR(gKSyo)
MIVOREX_VAR(gBun1)
MIVOREX_VAR(gBun2)
MIVOREX_VAR(gKBun)
MIVOREX_VAR(gNebikiRitu)
MIVOREX_VAR(gNebiki)
MIVOREX_VAR(gAzukari)
MIVOREX_VAR(gMemo)
MIVOREX_VAR(gRato)
MIVOREX_VAR(gPaintRato)
MIVOREX_VAR(gRoundPos)
MIVOREX_VAR(gRoundMode)
MIVOREX_VAR(gMakerDB)
MIVOREX_VAR(gMakerName)
MIVOREX_VAR(gCarTable)
MIVOREX_VAR(gCarTypeName)
MIVOREX_VAR(gKData)
MIVOREX_VAR(gPrintPages)
MIVOREX_VAR(gPrintPaintPages)
MIVOREX_VAR(gPrintHikae)
MIVOREX_VAR(gPrintPaint)
MIVOREX_VAR(gPrintSisu)
MIVOREX_VAR(gUriageYear)
MIVOREX_VAR(gUriageMonth)
MIVOREX_VAR(gDayChange)
MIVOREX_VAR(gDayForKokyaku)
MIVOREX_VAR(gRatoFromSakusei)
MIVOREX_VAR(gRatoFromPaint)
MIVOREX_VAR(gBankinFromSakusei)
MIVOREX_VAR(gFromSetting)
MIVOREX_VAR(gBookFlag)
#undef MIVOREX_VAR
