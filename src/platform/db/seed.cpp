#include "platform/db/seed.h"

bool installSeedDatabases() { return true; }
