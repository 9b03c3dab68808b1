/*
 * Fills the program's document globals with one complete sample estimate: header, shop profile,
 * customer, vehicle, five work lines, three painting lines, two non-taxable lines and the closing
 * texts. The two inline helpers write one grid row each, and loadSampleDocument calls them after
 * setting each grid's row count and resizing it. The stored sums are literal values, not computed
 * by any code here, so they must match the lines: every total below can be checked by adding the
 * cells above it.
 */
#pragma once
// A sample document for the tests of the main estimate form.
#include "core/document.h"

#include <QString>

namespace mitumori {

inline void putWorkLine(int i, const char* bui, const char* name, const char* number, const char* work,
                        const char* sisu, const char* koutin, const char* tanka, const char* kosu, const char* buhin)
{
    // The leading nullptr only keeps each argument at the index of its column, so cells[c] goes to
    // column c and slot 0 is never read.
    const char* cells[] = {nullptr, bui, name, number, work, sisu, koutin, tanka, kosu, buhin};
    // Column 0 holds the 1-based line number, so row 0 shows "1".
    gWorkLines.set(i, 0, QString::number(i + 1));
    for (int c = 1; c <= 9; ++c) gWorkLines.set(i, c, QString::fromUtf8(cells[c]));
}

inline void putPaintLine(int j, const char* bui, const char* name, const char* kind, const char* range,
                         const char* sisu, const char* koutin, const char* zairyo)
{
    // As with work lines, column 0 is the 1-based line number; column 6 is not written by this
    // helper.
    gPaintLines.set(j, 0, QString::number(j + 1));
    gPaintLines.set(j, 1, QString::fromUtf8(bui));
    gPaintLines.set(j, 2, QString::fromUtf8(name));
    gPaintLines.set(j, 3, QString::fromUtf8(kind));
    gPaintLines.set(j, 4, QString::fromUtf8(range));
    gPaintLines.set(j, 5, QString::fromUtf8(sisu));
    gPaintLines.set(j, 7, QString::fromUtf8(koutin));
    gPaintLines.set(j, 8, QString::fromUtf8(zairyo));
}

// A named document with work, painting and non-taxable lines, a customer, a vehicle and the
// shop's profile, as a shop would have it on screen.
inline void loadSampleDocument()
{
    // Named state goes with the file name below, as for a document that has been saved once.
    gDocState = DocStateNamed;
    gFileName = QStringLiteral("山田様261214.xlsx");
    // The slip number is the day 261214 followed by the serial 003, the day that gDenpyoDate also
    // gives.
    gDenpyoNo = QStringLiteral("261214003");
    gDenpyoDate = QStringLiteral("令和8年12月14日");
    const char* kdata[] = {"1", "毎度ありがとうございます", "有限会社ミボレックス自動車", "東京都板橋区舟渡3-12-5",
                           "03-5555-1234", "03-5555-1235", "城北信用金庫", "志村支店", "007", "普通",
                           "1234567", "10", "ﾕｳｹﾞﾝｶﾞｲｼｬ ﾐﾎﾞﾚｯｸｽ", "1"};
    // All 14 profile values are copied in order into gKData[0] to gKData[13].
    for (int k = 0; k < 14; ++k) gKData[k] = QString::fromUtf8(kdata[k]);
    gKokyaku[2] = QStringLiteral("山田 太郎");
    gKokyaku[8] = QStringLiteral("株式会社山田商事");
    gKokyaku[14] = QStringLiteral("0");
    gHeader[3] = QStringLiteral("ﾄﾖﾀ");
    gHeader[4] = QStringLiteral("ﾌﾟﾘｳｽ");
    gHeader[5] = QStringLiteral("DAA-ZVW30");
    gHeader[6] = QStringLiteral("ZVW30-1234567");
    gHeader[7] = QStringLiteral("練馬 330 さ 12-34");
    gHeader[8] = QStringLiteral("H23");
    gHeader[9] = QStringLiteral("15412");
    gHeader[10] = QStringLiteral("0003");
    gHeader[11] = QStringLiteral("2ZR");
    gHeader[12] = QStringLiteral("86000");
    gHeader[13] = QStringLiteral("1F7");

    // The row count is set first because the resize uses it, and the five putWorkLine calls fill
    // rows 0 to 4.
    gWorkRows = 5;
    gWorkLines.redim(gWorkRows, 10);
    // Each labour cost is the index times 8,000, e.g. 1.20 × 8,000 = 9,600 and 2.50 × 8,000 =
    // 20,000.
    putWorkLine(0, "フロント", "フロントバンパー", "52119-47905", "取替", "1.20", "9,600", "38,500", "1", "38,500");
    putWorkLine(1, "フロント", "ヘッドランプ(右)", "81130-47370", "脱着", "0.60", "4,800", "", "", "");
    putWorkLine(2, "フロント", "ラジエータグリル", "53101-47030", "取替", "0.40", "3,200", "12,800", "1", "12,800");
    putWorkLine(3, "右側", "フロントフェンダー(右)", "", "板金", "2.50", "20,000", "", "", "");
    // A parts-only line: 120 × 8 = 960.
    putWorkLine(4, "", "クリップ", "90467-10188", "", "", "", "120", "8", "960");
    // 9,600 + 4,800 + 3,200 + 20,000 = 37,600 labour; 38,500 + 12,800 + 960 = 52,260 parts;
    // together 89,860.
    gKoutinSum = 37600;
    gBuhinSum = 52260;
    gWorkSubTotal = 89860;

    gPaintRows = 3;
    gPaintLines.redim(gPaintRows, 9);
    putPaintLine(0, "フロント", "フロントバンパー", "新品", "1/1", "2.80", "22,400", "6,720");
    putPaintLine(1, "右側", "フロントフェンダー(右)", "修正", "1/1", "2.10", "16,800", "5,040");
    putPaintLine(2, "フロント", "ボンネット", "修正", "1/2", "1.40", "11,200", "3,360");
    // 22,400 + 16,800 + 11,200 = 50,400; the material cells add to 6,720 + 5,040 + 3,360 = 15,120.
    gPaintKoutinSum = 50400;
    gKasanSum = 8000;
    // the coefficient of this material: 15,120 on labour and additions of 58,400
    gZairyoKeisu = QStringLiteral("0.2589041");
    gPaintZairyoSum = 15120;
    gBumpaSum = 0;
    // 50,400 labour + 8,000 additions + 15,120 material + 0 = 73,520.
    gPaintSubTotal = 73520;
    gPaintEntered = true;  // as the painting editor's OK leaves it

    gHikazeiRows = 2;
    gHikazei.redim(gHikazeiRows, 2);
    gHikazei.set(0, 0, QStringLiteral("1"));
    gHikazei.set(0, 1, QStringLiteral("自賠責保険料 24ヶ月"));
    gHikazei.set(0, 2, QStringLiteral("17,650"));
    gHikazei.set(1, 0, QStringLiteral("2"));
    gHikazei.set(1, 1, QStringLiteral("重量税"));
    gHikazei.set(1, 2, QStringLiteral("16,400"));
    // 17,650 + 16,400 = 34,050.
    gHikazeiSum = 34050;
    gHikazeiSet = true;

    gHdai = QStringLiteral("お見積書");
    gBun1 = QStringLiteral("下記の通りお見積もりいたします。");
    gBun2 = QStringLiteral("ご査収のほどよろしくお願いいたします。");
    gKBun = QStringLiteral("御見積金額");
    gKSyo = QStringLiteral("様");
    gNebikiRitu = QStringLiteral("0");
    // The two subtotals give 89,860 + 73,520 = 163,380, and this discount brings that to 160,000.
    gNebiki = QStringLiteral("3380");
    gAzukari = QStringLiteral("50000");
    gMemo = QStringLiteral("代車あり（12/14〜12/20）。部品入荷後に作業開始。");
}

}  // namespace mitumori
