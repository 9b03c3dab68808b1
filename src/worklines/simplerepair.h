#pragma once
// The simple-repair classes and unit prices of data/ZadoRadivazi.db: the chained class lists
// (only combinations that have prices), and the price rows the picker shows. Keys are bound
// values; the lists are ordered by their keys.
#include <cstdint>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace worklines {

// Work classes.
constexpr int16_t kSimpleRepair = 1;
constexpr int16_t kFullPainting = 2;
// Part codes of the picker's pictures.
constexpr int kFirstPartCode = 1;
constexpr int kLastPartCode = 11;

// Vehicle classes A ("No", "車両区分A") that have prices of the work class.
bool openClassAList(db::Recordset& rs, db::Connection& cn, int sagyo);
// Every vehicle class B ("No", "車両区分B") and every colour class ("No", "色区分").
bool openAllClassB(db::Recordset& rs, db::Connection& cn);
bool openAllColours(db::Recordset& rs, db::Connection& cn);
// Classes B that have prices of the work class with class A; colours of the work class with A and B.
bool openClassBList(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA);
bool openColourList(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA, int syaryoB);

// The price rows of one combination ("No", "作業部位", "作業内容", "材料/部品代", "工賃"), in table
// order: of one part code, or, with partCode 0, every row of the combination.
bool openPriceRows(db::Recordset& rs, db::Connection& cn, int sagyo, int syaryoA, int syaryoB, int colour, int partCode);

}  // namespace worklines
