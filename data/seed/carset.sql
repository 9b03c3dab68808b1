-- target: data/CarSet.db
-- Makers of the parts catalogues and vehicle types.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Makers: DBName names the parts database data/<DBName>.db.
CREATE TABLE "M_TCarSec" (
  "Name" TEXT,
  "DBName" TEXT
);
INSERT INTO "M_TCarSec" VALUES ('トヨタ', 'Toyota');
INSERT INTO "M_TCarSec" VALUES ('日産', 'Nissan');

-- Vehicle types: TName names the parts table inside each maker's database.
CREATE TABLE "M_TCarType" (
  "Type" TEXT,
  "TName" TEXT
);
INSERT INTO "M_TCarType" VALUES ('セダン', 'Sedan');
INSERT INTO "M_TCarType" VALUES ('ミニバン', 'Minivan');
INSERT INTO "M_TCarType" VALUES ('軽自動車', 'Kei');
