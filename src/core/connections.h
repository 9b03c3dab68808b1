#pragma once
// The three shared database connections and the procedures that open them.
#include "platform/db/connection.h"
#include "platform/db/report.h"

#include <QString>

// data/ZadoRadivazi.db: simple-repair classes and unit prices.
extern db::Connection& gCnEasy;
// data/CarSet.db: the makers (M_TCarSec) and vehicle types (M_TCarType).
extern db::Connection& gCnCarSet;
// data/<gMakerDB>.db: the chosen maker's parts catalogue.
extern db::Connection& gCnParts;

// Each replaces what its connection held. A missing, unreadable or damaged file leaves the
// connection closed (false) with why, and every later query on it finds nothing. They show
// nothing themselves: the form that needs the data says why (report.h).
bool OpenEasyDB();
bool OpenCarSetDB();
// With no maker chosen, tells the user and shows the maker dialog (modal) and opens nothing;
// the next call opens the new maker's file. A gMakerDB that is not a maker of M_TCarSec opens
// nothing either: a file name is only ever taken from the makers' list. When that list cannot be
// read, gCnParts stays closed and *why (when given) holds the failure of data/CarSet.db; the next
// call reads it again. True when open.
bool OpenPartsDB(db::ReadFailure* why = nullptr);

// Whether a name stands in a list of data/CarSet.db: the DBName of a maker, or the TName of a
// vehicle type (exact comparison; an empty name never does). A list that cannot be read is no
// answer: Unreadable, and *why (when given) holds the failure.
enum class Listing { Listed, NotListed, Unreadable };
Listing MakerListing(const QString& dbName, db::ReadFailure* why = nullptr);
Listing CarTypeListing(const QString& tableName, db::ReadFailure* why = nullptr);

// Closes all three (tests start each case on a fresh program folder).
void closeSharedConnections();
