#pragma once
// The three queries of the parts catalogue on one vehicle type's parts table, and the indexes
// they need. The table must be a vehicle type's table (listed in M_TCarType); it is looked up
// in the maker's database without regard to case and quoted as an identifier. A missing table
// or connection gives closed, empty recordsets.
#include <QString>

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace worklines {

// One row per category: BNum, 分類, ordered by BNum.
bool openCategories(db::Recordset& rs, db::Connection& cn, const QString& table);
// The classes of one category: BNum, KNum, 区分, ordered by KNum.
bool openClasses(db::Recordset& rs, db::Connection& cn, const QString& table, int bnum);
// The parts of one class: Num, 部品名, ordered by Num.
bool openParts(db::Recordset& rs, db::Connection& cn, const QString& table, int bnum, int knum);

// Gives the table the indexes the three queries read along (nothing when they exist, or when
// the database cannot be written). The parts-name editor calls it for the tables it makes.
void ensureCatalogueIndexes(db::Connection& cn, const QString& table);

}  // namespace worklines
