#pragma once
// Makes every database of a fresh program folder from the seeds built into the program.
// A database that already exists is left as it is.
bool installSeedDatabases();
