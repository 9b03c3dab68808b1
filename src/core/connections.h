#pragma once
// The three shared database connections and the procedures that open them.
#include "platform/db/connection.h"

#include <QString>

// data/ZadoRadivazi.db: simple-repair classes and unit prices.
extern db::Connection& gCnEasy;
// data/CarSet.db: the makers (M_TCarSec) and vehicle types (M_TCarType).
extern db::Connection& gCnCarSet;
// data/<gMakerDB>.db: the chosen maker's parts catalogue.
extern db::Connection& gCnParts;

// Each replaces what its connection held. A missing, unreadable or damaged file leaves the
// connection closed (false), and every later query on it finds nothing. They show nothing
// themselves: the form that needs the data tells the user with db::ReportUnreadableTable.
bool OpenEasyDB();
bool OpenCarSetDB();
// With no maker chosen, tells the user and shows the maker dialog (modal) and opens nothing;
// the next call opens the new maker's file. A gMakerDB that is not a maker of M_TCarSec opens
// nothing either: a file name is only ever taken from the makers' list. When that list cannot be
// read, gCnParts stays closed with its file and cause (LastError), for the form's report; the
// next call reads it again. True when open.
bool OpenPartsDB();

// Whether a name stands in a list of data/CarSet.db: the DBName of a maker, or the TName of a
// vehicle type (exact comparison; an empty name never does). A list that cannot be read is no
// answer: Unreadable, and the user has been told why (db::ReportUnreadableTable, under
// reportTitle) unless reportTitle is empty.
enum class Listing { Listed, NotListed, Unreadable };
Listing MakerListing(const QString& dbName, const QString& reportTitle = {});
Listing CarTypeListing(const QString& tableName, const QString& reportTitle = {});

// True only when listed: false also when the lists cannot be read (see above to tell them apart).
bool IsListedMaker(const QString& dbName);
bool IsListedCarType(const QString& tableName);

// Closes all three (tests start each case on a fresh program folder).
void closeSharedConnections();
