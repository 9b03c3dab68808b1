-- target: data/Hikazei.db
-- Non-taxable items with their usual amounts.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Non-taxable items.
CREATE TABLE "HikazeiDB" (
  "No" INTEGER,
  "koumoku" TEXT,
  "kingaku" INTEGER
);
INSERT INTO "HikazeiDB" VALUES (1, '自賠責保険料', 17650);
INSERT INTO "HikazeiDB" VALUES (2, '自動車重量税', 24600);
INSERT INTO "HikazeiDB" VALUES (3, '印紙代', 1800);
INSERT INTO "HikazeiDB" VALUES (4, '検査手数料', 1700);
INSERT INTO "HikazeiDB" VALUES (5, 'リサイクル預託金', 9000);
INSERT INTO "HikazeiDB" VALUES (6, '車庫証明手数料', 2600);
INSERT INTO "HikazeiDB" VALUES (7, '登録手数料', 500);
