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
// nothing either: a file name is only ever taken from the makers' list. True when open.
bool OpenPartsDB();

// True when the name is the DBName of a maker, or the TName of a vehicle type, in
// data/CarSet.db (exact comparison). False when the database cannot be read.
bool IsListedMaker(const QString& dbName);
bool IsListedCarType(const QString& tableName);

// Closes all three (tests start each case on a fresh program folder).
void closeSharedConnections();
