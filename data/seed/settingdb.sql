-- target: temp/SettingDB.db
-- Lists: paint kinds, high-function paints, registration places, maker names.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Paint kinds.
CREATE TABLE "PSyurui" (
  "塗装種類" TEXT
);
INSERT INTO "PSyurui" VALUES ('ｿﾘｯﾄﾞ');
INSERT INTO "PSyurui" VALUES ('ﾒﾀﾘｯｸ');
INSERT INTO "PSyurui" VALUES ('2ｺｰﾄﾊﾟｰﾙ');
INSERT INTO "PSyurui" VALUES ('3ｺｰﾄﾊﾟｰﾙ');

-- High-function paints.
CREATE TABLE "PKoukino" (
  "高機能塗装" TEXT
);
INSERT INTO "PKoukino" VALUES ('ﾌｯｿｺｰﾄ');
INSERT INTO "PKoukino" VALUES ('ﾊｲﾚﾌｺｰﾄ');

-- Registration places (number plates).
CREATE TABLE "TourokuDB" (
  "Touroku" TEXT
);
INSERT INTO "TourokuDB" VALUES ('品川');
INSERT INTO "TourokuDB" VALUES ('練馬');
INSERT INTO "TourokuDB" VALUES ('足立');
INSERT INTO "TourokuDB" VALUES ('多摩');
INSERT INTO "TourokuDB" VALUES ('八王子');
INSERT INTO "TourokuDB" VALUES ('横浜');
INSERT INTO "TourokuDB" VALUES ('川崎');
INSERT INTO "TourokuDB" VALUES ('湘南');
INSERT INTO "TourokuDB" VALUES ('大宮');
INSERT INTO "TourokuDB" VALUES ('所沢');
INSERT INTO "TourokuDB" VALUES ('千葉');
INSERT INTO "TourokuDB" VALUES ('習志野');
INSERT INTO "TourokuDB" VALUES ('札幌');

-- Vehicle maker names.
CREATE TABLE "MekaName" (
  "No" INTEGER,
  "メーカー" TEXT
);
INSERT INTO "MekaName" VALUES (1, 'ﾄﾖﾀ');
INSERT INTO "MekaName" VALUES (2, 'ﾆｯｻﾝ');
INSERT INTO "MekaName" VALUES (3, 'ﾎﾝﾀﾞ');
INSERT INTO "MekaName" VALUES (4, 'ﾏﾂﾀﾞ');
INSERT INTO "MekaName" VALUES (5, 'ｽﾊﾞﾙ');
INSERT INTO "MekaName" VALUES (6, 'ｽｽﾞｷ');
INSERT INTO "MekaName" VALUES (7, 'ﾀﾞｲﾊﾂ');
INSERT INTO "MekaName" VALUES (8, 'ﾐﾂﾋﾞｼ');
