-- target: temp/PartDB.db
-- Painting, bumper, sheet-metal and inner-panel indexes; painting part names.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Base addition index by vehicle kind, paint kind code and paint type, for 1 to 5 panels.
CREATE TABLE "KihonSisuDB" (
  "ID" INTEGER,
  "Syaryo" TEXT,
  "Iro" TEXT,
  "Toryo" TEXT,
  "1" REAL,
  "2" REAL,
  "3" REAL,
  "4" REAL,
  "5" REAL
);
INSERT INTO "KihonSisuDB" VALUES (1, '小型', 'S', '速乾', 0.50, 0.75, 1.00, 1.25, 1.50);
INSERT INTO "KihonSisuDB" VALUES (2, '小型', 'S', '2K', 0.60, 0.85, 1.10, 1.35, 1.60);
INSERT INTO "KihonSisuDB" VALUES (3, '小型', 'M', '速乾', 0.70, 0.95, 1.20, 1.45, 1.70);
INSERT INTO "KihonSisuDB" VALUES (4, '小型', 'M', '2K', 0.80, 1.05, 1.30, 1.55, 1.80);
INSERT INTO "KihonSisuDB" VALUES (5, '小型', '2P', '速乾', 0.90, 1.15, 1.40, 1.65, 1.90);
INSERT INTO "KihonSisuDB" VALUES (6, '小型', '2P', '2K', 1.00, 1.25, 1.50, 1.75, 2.00);
INSERT INTO "KihonSisuDB" VALUES (7, '小型', '3P', '速乾', 1.20, 1.45, 1.70, 1.95, 2.20);
INSERT INTO "KihonSisuDB" VALUES (8, '小型', '3P', '2K', 1.30, 1.55, 1.80, 2.05, 2.30);
INSERT INTO "KihonSisuDB" VALUES (9, '普通', 'S', '速乾', 0.60, 0.85, 1.10, 1.35, 1.60);
INSERT INTO "KihonSisuDB" VALUES (10, '普通', 'S', '2K', 0.70, 0.95, 1.20, 1.45, 1.70);
INSERT INTO "KihonSisuDB" VALUES (11, '普通', 'M', '速乾', 0.80, 1.05, 1.30, 1.55, 1.80);
INSERT INTO "KihonSisuDB" VALUES (12, '普通', 'M', '2K', 0.90, 1.15, 1.40, 1.65, 1.90);
INSERT INTO "KihonSisuDB" VALUES (13, '普通', '2P', '速乾', 1.00, 1.25, 1.50, 1.75, 2.00);
INSERT INTO "KihonSisuDB" VALUES (14, '普通', '2P', '2K', 1.10, 1.35, 1.60, 1.85, 2.10);
INSERT INTO "KihonSisuDB" VALUES (15, '普通', '3P', '速乾', 1.30, 1.55, 1.80, 2.05, 2.30);
INSERT INTO "KihonSisuDB" VALUES (16, '普通', '3P', '2K', 1.40, 1.65, 1.90, 2.15, 2.40);
INSERT INTO "KihonSisuDB" VALUES (17, '軽自', 'S', '速乾', 0.40, 0.65, 0.90, 1.15, 1.40);
INSERT INTO "KihonSisuDB" VALUES (18, '軽自', 'S', '2K', 0.50, 0.75, 1.00, 1.25, 1.50);
INSERT INTO "KihonSisuDB" VALUES (19, '軽自', 'M', '速乾', 0.60, 0.85, 1.10, 1.35, 1.60);
INSERT INTO "KihonSisuDB" VALUES (20, '軽自', 'M', '2K', 0.70, 0.95, 1.20, 1.45, 1.70);
INSERT INTO "KihonSisuDB" VALUES (21, '軽自', '2P', '速乾', 0.80, 1.05, 1.30, 1.55, 1.80);
INSERT INTO "KihonSisuDB" VALUES (22, '軽自', '2P', '2K', 0.90, 1.15, 1.40, 1.65, 1.90);
INSERT INTO "KihonSisuDB" VALUES (23, '軽自', '3P', '速乾', 1.10, 1.35, 1.60, 1.85, 2.10);
INSERT INTO "KihonSisuDB" VALUES (24, '軽自', '3P', '2K', 1.20, 1.45, 1.70, 1.95, 2.20);

-- Material cost coefficient by paint kind.
CREATE TABLE "PZairyohi" (
  "ID" INTEGER,
  "塗装種類" TEXT,
  "係数" REAL
);
INSERT INTO "PZairyohi" VALUES (1, 'ｿﾘｯﾄﾞ', 0.30);
INSERT INTO "PZairyohi" VALUES (2, 'ﾒﾀﾘｯｸ', 0.35);
INSERT INTO "PZairyohi" VALUES (3, '2ｺｰﾄﾊﾟｰﾙ', 0.40);
INSERT INTO "PZairyohi" VALUES (4, '3ｺｰﾄﾊﾟｰﾙ', 0.45);

-- High-function paint surcharges by paint kind.
CREATE TABLE "KoukinoDB" (
  "ID" INTEGER,
  "Iro" TEXT,
  "FusoSisu" REAL,
  "TaisuriSisu" REAL,
  "KisoSisu" REAL
);
INSERT INTO "KoukinoDB" VALUES (1, 'ｿﾘｯﾄﾞ', 0.05, 0.08, 0.20);
INSERT INTO "KoukinoDB" VALUES (2, 'ﾒﾀﾘｯｸ', 0.06, 0.09, 0.25);
INSERT INTO "KoukinoDB" VALUES (3, '2ｺｰﾄﾊﾟｰﾙ', 0.07, 0.10, 0.30);
INSERT INTO "KoukinoDB" VALUES (4, '3ｺｰﾄﾊﾟｰﾙ', 0.08, 0.12, 0.35);

-- 2-coat solid clear-coat indexes (full-width keys).
CREATE TABLE "SoridTone" (
  "ID" INTEGER,
  "Bui" TEXT,
  "Sisu" REAL
);
INSERT INTO "SoridTone" VALUES (1, '加算指数', 0.30);
INSERT INTO "SoridTone" VALUES (2, 'ルーフ', 0.60);
INSERT INTO "SoridTone" VALUES (3, 'ルーフ以外', 0.40);

-- Low-hiding paint indexes (half-width keys).
CREATE TABLE "TeiInpeiDB" (
  "ID" INTEGER,
  "Bui" TEXT,
  "Syu" TEXT,
  "Sisu" REAL
);
INSERT INTO "TeiInpeiDB" VALUES (1, 'ﾙｰﾌ', '新品', 0.80);
INSERT INTO "TeiInpeiDB" VALUES (2, 'ﾙｰﾌ', '修正', 1.00);
INSERT INTO "TeiInpeiDB" VALUES (3, 'ﾙｰﾌ', '加算指数', 0.50);
INSERT INTO "TeiInpeiDB" VALUES (4, 'ﾙｰﾌ以外', '新品', 0.50);
INSERT INTO "TeiInpeiDB" VALUES (5, 'ﾙｰﾌ以外', '修正', 0.70);
INSERT INTO "TeiInpeiDB" VALUES (6, 'ﾙｰﾌ以外', '加算指数', 0.30);

-- Two-tone surcharge by tone code (main/second colour) for 1 to 5 panels.
CREATE TABLE "2ToneDB" (
  "ID" INTEGER,
  "Tone" TEXT,
  "1" REAL,
  "2" REAL,
  "3" REAL,
  "4" REAL,
  "5" REAL
);
INSERT INTO "2ToneDB" VALUES (1, 'S/S', 0.40, 0.70, 1.00, 1.30, 1.60);
INSERT INTO "2ToneDB" VALUES (2, 'S/M', 0.50, 0.80, 1.10, 1.40, 1.70);
INSERT INTO "2ToneDB" VALUES (3, 'M/M', 0.60, 0.90, 1.20, 1.50, 1.80);
INSERT INTO "2ToneDB" VALUES (4, 'S/2P', 0.70, 1.00, 1.30, 1.60, 1.90);
INSERT INTO "2ToneDB" VALUES (5, 'M/2P', 0.80, 1.10, 1.40, 1.70, 2.00);
INSERT INTO "2ToneDB" VALUES (6, '2P/2P', 0.90, 1.20, 1.50, 1.80, 2.10);
INSERT INTO "2ToneDB" VALUES (7, 'S/3P', 1.00, 1.30, 1.60, 1.90, 2.20);
INSERT INTO "2ToneDB" VALUES (8, 'M/3P', 1.10, 1.40, 1.70, 2.00, 2.30);

-- Door-sash black painting index by count.
CREATE TABLE "SasyuDB" (
  "ID" INTEGER,
  "Mai" TEXT,
  "Sisu" REAL
);
INSERT INTO "SasyuDB" VALUES (1, '1', 0.30);
INSERT INTO "SasyuDB" VALUES (2, '2', 0.60);
INSERT INTO "SasyuDB" VALUES (3, '3', 0.85);
INSERT INTO "SasyuDB" VALUES (4, '4', 1.10);

-- Body stripe index by count.
CREATE TABLE "Sutoraip" (
  "ID" INTEGER,
  "Mai" TEXT,
  "Sisu" REAL
);
INSERT INTO "Sutoraip" VALUES (1, '1', 0.40);
INSERT INTO "Sutoraip" VALUES (2, '2', 0.75);
INSERT INTO "Sutoraip" VALUES (3, '3', 1.05);
INSERT INTO "Sutoraip" VALUES (4, '4', 1.30);

-- Booth index (first row counts).
CREATE TABLE "BoothDB" (
  "ID" INTEGER,
  "Sisu" REAL
);
INSERT INTO "BoothDB" VALUES (1, 0.50);

-- Body sealing index per unit (first row counts).
CREATE TABLE "SeelingDB" (
  "ID" INTEGER,
  "Sisu" REAL
);
INSERT INTO "SeelingDB" VALUES (1, 0.10);

-- Anti-rust wax index per unit (first row counts).
CREATE TABLE "WaxDB" (
  "ID" INTEGER,
  "Sisu" REAL
);
INSERT INTO "WaxDB" VALUES (1, 0.15);

-- Sheet-metal labour index by damaged area (square decimetres 1 to 40) and damage rank.
CREATE TABLE "BankinSisu" (
  "ID" INTEGER,
  "Area" INTEGER,
  "A" REAL,
  "B" REAL,
  "C" REAL
);
INSERT INTO "BankinSisu" VALUES (1, 1, 0.30, 0.45, 0.60);
INSERT INTO "BankinSisu" VALUES (2, 2, 0.40, 0.60, 0.80);
INSERT INTO "BankinSisu" VALUES (3, 3, 0.50, 0.75, 1.00);
INSERT INTO "BankinSisu" VALUES (4, 4, 0.60, 0.90, 1.20);
INSERT INTO "BankinSisu" VALUES (5, 5, 0.70, 1.05, 1.40);
INSERT INTO "BankinSisu" VALUES (6, 6, 0.80, 1.20, 1.60);
INSERT INTO "BankinSisu" VALUES (7, 7, 0.90, 1.35, 1.80);
INSERT INTO "BankinSisu" VALUES (8, 8, 1.00, 1.50, 2.00);
INSERT INTO "BankinSisu" VALUES (9, 9, 1.10, 1.65, 2.20);
INSERT INTO "BankinSisu" VALUES (10, 10, 1.20, 1.80, 2.40);
INSERT INTO "BankinSisu" VALUES (11, 11, 1.30, 1.95, 2.60);
INSERT INTO "BankinSisu" VALUES (12, 12, 1.40, 2.10, 2.80);
INSERT INTO "BankinSisu" VALUES (13, 13, 1.50, 2.25, 3.00);
INSERT INTO "BankinSisu" VALUES (14, 14, 1.60, 2.40, 3.20);
INSERT INTO "BankinSisu" VALUES (15, 15, 1.70, 2.55, 3.40);
INSERT INTO "BankinSisu" VALUES (16, 16, 1.80, 2.70, 3.60);
INSERT INTO "BankinSisu" VALUES (17, 17, 1.90, 2.85, 3.80);
INSERT INTO "BankinSisu" VALUES (18, 18, 2.00, 3.00, 4.00);
INSERT INTO "BankinSisu" VALUES (19, 19, 2.10, 3.15, 4.20);
INSERT INTO "BankinSisu" VALUES (20, 20, 2.20, 3.30, 4.40);
INSERT INTO "BankinSisu" VALUES (21, 21, 2.30, 3.45, 4.60);
INSERT INTO "BankinSisu" VALUES (22, 22, 2.40, 3.60, 4.80);
INSERT INTO "BankinSisu" VALUES (23, 23, 2.50, 3.75, 5.00);
INSERT INTO "BankinSisu" VALUES (24, 24, 2.60, 3.90, 5.20);
INSERT INTO "BankinSisu" VALUES (25, 25, 2.70, 4.05, 5.40);
INSERT INTO "BankinSisu" VALUES (26, 26, 2.80, 4.20, 5.60);
INSERT INTO "BankinSisu" VALUES (27, 27, 2.90, 4.35, 5.80);
INSERT INTO "BankinSisu" VALUES (28, 28, 3.00, 4.50, 6.00);
INSERT INTO "BankinSisu" VALUES (29, 29, 3.10, 4.65, 6.20);
INSERT INTO "BankinSisu" VALUES (30, 30, 3.20, 4.80, 6.40);
INSERT INTO "BankinSisu" VALUES (31, 31, 3.30, 4.95, 6.60);
INSERT INTO "BankinSisu" VALUES (32, 32, 3.40, 5.10, 6.80);
INSERT INTO "BankinSisu" VALUES (33, 33, 3.50, 5.25, 7.00);
INSERT INTO "BankinSisu" VALUES (34, 34, 3.60, 5.40, 7.20);
INSERT INTO "BankinSisu" VALUES (35, 35, 3.70, 5.55, 7.40);
INSERT INTO "BankinSisu" VALUES (36, 36, 3.80, 5.70, 7.60);
INSERT INTO "BankinSisu" VALUES (37, 37, 3.90, 5.85, 7.80);
INSERT INTO "BankinSisu" VALUES (38, 38, 4.00, 6.00, 8.00);
INSERT INTO "BankinSisu" VALUES (39, 39, 4.10, 6.15, 8.20);
INSERT INTO "BankinSisu" VALUES (40, 40, 4.20, 6.30, 8.40);

-- Bumper painting index: work (X replace, S repair), vehicle kind, paint kind, content.
CREATE TABLE "BanpaDB" (
  "ID" INTEGER,
  "作業" TEXT,
  "車種" TEXT,
  "色種" TEXT,
  "内容" TEXT,
  "指数" REAL
);
INSERT INTO "BanpaDB" VALUES (1, 'X', '小型', 'ｿﾘｯﾄﾞ', '一色', 1.50);
INSERT INTO "BanpaDB" VALUES (2, 'X', '小型', 'ｿﾘｯﾄﾞ', '二色', 2.00);
INSERT INTO "BanpaDB" VALUES (3, 'X', '小型', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.80);
INSERT INTO "BanpaDB" VALUES (4, 'X', '小型', 'ﾒﾀﾘｯｸ', '一色', 1.60);
INSERT INTO "BanpaDB" VALUES (5, 'X', '小型', 'ﾒﾀﾘｯｸ', '二色', 2.10);
INSERT INTO "BanpaDB" VALUES (6, 'X', '小型', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 1.90);
INSERT INTO "BanpaDB" VALUES (7, 'X', '小型', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.70);
INSERT INTO "BanpaDB" VALUES (8, 'X', '小型', '2ｺｰﾄﾊﾟｰﾙ', '二色', 2.20);
INSERT INTO "BanpaDB" VALUES (9, 'X', '小型', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 2.00);
INSERT INTO "BanpaDB" VALUES (10, 'X', '小型', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.80);
INSERT INTO "BanpaDB" VALUES (11, 'X', '小型', '3ｺｰﾄﾊﾟｰﾙ', '二色', 2.30);
INSERT INTO "BanpaDB" VALUES (12, 'X', '小型', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 2.10);
INSERT INTO "BanpaDB" VALUES (13, 'X', '普通', 'ｿﾘｯﾄﾞ', '一色', 1.60);
INSERT INTO "BanpaDB" VALUES (14, 'X', '普通', 'ｿﾘｯﾄﾞ', '二色', 2.10);
INSERT INTO "BanpaDB" VALUES (15, 'X', '普通', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.90);
INSERT INTO "BanpaDB" VALUES (16, 'X', '普通', 'ﾒﾀﾘｯｸ', '一色', 1.70);
INSERT INTO "BanpaDB" VALUES (17, 'X', '普通', 'ﾒﾀﾘｯｸ', '二色', 2.20);
INSERT INTO "BanpaDB" VALUES (18, 'X', '普通', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 2.00);
INSERT INTO "BanpaDB" VALUES (19, 'X', '普通', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.80);
INSERT INTO "BanpaDB" VALUES (20, 'X', '普通', '2ｺｰﾄﾊﾟｰﾙ', '二色', 2.30);
INSERT INTO "BanpaDB" VALUES (21, 'X', '普通', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 2.10);
INSERT INTO "BanpaDB" VALUES (22, 'X', '普通', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.90);
INSERT INTO "BanpaDB" VALUES (23, 'X', '普通', '3ｺｰﾄﾊﾟｰﾙ', '二色', 2.40);
INSERT INTO "BanpaDB" VALUES (24, 'X', '普通', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 2.20);
INSERT INTO "BanpaDB" VALUES (25, 'X', '軽自', 'ｿﾘｯﾄﾞ', '一色', 1.40);
INSERT INTO "BanpaDB" VALUES (26, 'X', '軽自', 'ｿﾘｯﾄﾞ', '二色', 1.90);
INSERT INTO "BanpaDB" VALUES (27, 'X', '軽自', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.70);
INSERT INTO "BanpaDB" VALUES (28, 'X', '軽自', 'ﾒﾀﾘｯｸ', '一色', 1.50);
INSERT INTO "BanpaDB" VALUES (29, 'X', '軽自', 'ﾒﾀﾘｯｸ', '二色', 2.00);
INSERT INTO "BanpaDB" VALUES (30, 'X', '軽自', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 1.80);
INSERT INTO "BanpaDB" VALUES (31, 'X', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.60);
INSERT INTO "BanpaDB" VALUES (32, 'X', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '二色', 2.10);
INSERT INTO "BanpaDB" VALUES (33, 'X', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.90);
INSERT INTO "BanpaDB" VALUES (34, 'X', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.70);
INSERT INTO "BanpaDB" VALUES (35, 'X', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '二色', 2.20);
INSERT INTO "BanpaDB" VALUES (36, 'X', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 2.00);
INSERT INTO "BanpaDB" VALUES (37, 'S', '小型', 'ｿﾘｯﾄﾞ', '一色', 1.20);
INSERT INTO "BanpaDB" VALUES (38, 'S', '小型', 'ｿﾘｯﾄﾞ', '二色', 1.70);
INSERT INTO "BanpaDB" VALUES (39, 'S', '小型', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.50);
INSERT INTO "BanpaDB" VALUES (40, 'S', '小型', 'ﾒﾀﾘｯｸ', '一色', 1.30);
INSERT INTO "BanpaDB" VALUES (41, 'S', '小型', 'ﾒﾀﾘｯｸ', '二色', 1.80);
INSERT INTO "BanpaDB" VALUES (42, 'S', '小型', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 1.60);
INSERT INTO "BanpaDB" VALUES (43, 'S', '小型', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.40);
INSERT INTO "BanpaDB" VALUES (44, 'S', '小型', '2ｺｰﾄﾊﾟｰﾙ', '二色', 1.90);
INSERT INTO "BanpaDB" VALUES (45, 'S', '小型', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.70);
INSERT INTO "BanpaDB" VALUES (46, 'S', '小型', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.50);
INSERT INTO "BanpaDB" VALUES (47, 'S', '小型', '3ｺｰﾄﾊﾟｰﾙ', '二色', 2.00);
INSERT INTO "BanpaDB" VALUES (48, 'S', '小型', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.80);
INSERT INTO "BanpaDB" VALUES (49, 'S', '普通', 'ｿﾘｯﾄﾞ', '一色', 1.30);
INSERT INTO "BanpaDB" VALUES (50, 'S', '普通', 'ｿﾘｯﾄﾞ', '二色', 1.80);
INSERT INTO "BanpaDB" VALUES (51, 'S', '普通', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.60);
INSERT INTO "BanpaDB" VALUES (52, 'S', '普通', 'ﾒﾀﾘｯｸ', '一色', 1.40);
INSERT INTO "BanpaDB" VALUES (53, 'S', '普通', 'ﾒﾀﾘｯｸ', '二色', 1.90);
INSERT INTO "BanpaDB" VALUES (54, 'S', '普通', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 1.70);
INSERT INTO "BanpaDB" VALUES (55, 'S', '普通', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.50);
INSERT INTO "BanpaDB" VALUES (56, 'S', '普通', '2ｺｰﾄﾊﾟｰﾙ', '二色', 2.00);
INSERT INTO "BanpaDB" VALUES (57, 'S', '普通', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.80);
INSERT INTO "BanpaDB" VALUES (58, 'S', '普通', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.60);
INSERT INTO "BanpaDB" VALUES (59, 'S', '普通', '3ｺｰﾄﾊﾟｰﾙ', '二色', 2.10);
INSERT INTO "BanpaDB" VALUES (60, 'S', '普通', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.90);
INSERT INTO "BanpaDB" VALUES (61, 'S', '軽自', 'ｿﾘｯﾄﾞ', '一色', 1.10);
INSERT INTO "BanpaDB" VALUES (62, 'S', '軽自', 'ｿﾘｯﾄﾞ', '二色', 1.60);
INSERT INTO "BanpaDB" VALUES (63, 'S', '軽自', 'ｿﾘｯﾄﾞ', '黒ﾗｲﾝ', 1.40);
INSERT INTO "BanpaDB" VALUES (64, 'S', '軽自', 'ﾒﾀﾘｯｸ', '一色', 1.20);
INSERT INTO "BanpaDB" VALUES (65, 'S', '軽自', 'ﾒﾀﾘｯｸ', '二色', 1.70);
INSERT INTO "BanpaDB" VALUES (66, 'S', '軽自', 'ﾒﾀﾘｯｸ', '黒ﾗｲﾝ', 1.50);
INSERT INTO "BanpaDB" VALUES (67, 'S', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '一色', 1.30);
INSERT INTO "BanpaDB" VALUES (68, 'S', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '二色', 1.80);
INSERT INTO "BanpaDB" VALUES (69, 'S', '軽自', '2ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.60);
INSERT INTO "BanpaDB" VALUES (70, 'S', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '一色', 1.40);
INSERT INTO "BanpaDB" VALUES (71, 'S', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '二色', 1.90);
INSERT INTO "BanpaDB" VALUES (72, 'S', '軽自', '3ｺｰﾄﾊﾟｰﾙ', '黒ﾗｲﾝ', 1.70);

-- Bumper condition surcharges: exactly these three rows, in this order.
CREATE TABLE "BampaJyoukenDB" (
  "ID" INTEGER,
  "Jyouken" TEXT,
  "sisu" REAL
);
INSERT INTO "BampaJyoukenDB" VALUES (1, '標準バンパー', -0.20);
INSERT INTO "BampaJyoukenDB" VALUES (2, '絞模様', 0.30);
INSERT INTO "BampaJyoukenDB" VALUES (3, 'キズ修理', 0.20);

-- Bumper-only surcharge by paint kind.
CREATE TABLE "BampaTantaiDB" (
  "ID" INTEGER,
  "Colr" TEXT,
  "Sisu" REAL
);
INSERT INTO "BampaTantaiDB" VALUES (1, 'ｿﾘｯﾄﾞ', 0.30);
INSERT INTO "BampaTantaiDB" VALUES (2, 'ﾒﾀﾘｯｸ', 0.35);
INSERT INTO "BampaTantaiDB" VALUES (3, '2ｺｰﾄﾊﾟｰﾙ', 0.40);
INSERT INTO "BampaTantaiDB" VALUES (4, '3ｺｰﾄﾊﾟｰﾙ', 0.50);

-- Painting part categories.
CREATE TABLE "TKubunDB" (
  "KCode" INTEGER,
  "区分名" TEXT
);
INSERT INTO "TKubunDB" VALUES (1, 'フロント');
INSERT INTO "TKubunDB" VALUES (2, 'サイド');
INSERT INTO "TKubunDB" VALUES (3, 'リヤ');
INSERT INTO "TKubunDB" VALUES (4, 'ルーフ・ピラー');
INSERT INTO "TKubunDB" VALUES (5, '外装小物');

-- Painting part names by category; Pno is the code followed by the running number.
CREATE TABLE "PaintDB" (
  "Pno" TEXT,
  "Kcode" INTEGER,
  "No" INTEGER,
  "作業内容" TEXT
);
INSERT INTO "PaintDB" VALUES ('11', 1, 1, 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰ');
INSERT INTO "PaintDB" VALUES ('12', 1, 2, 'ﾌｰﾄﾞ');
INSERT INTO "PaintDB" VALUES ('13', 1, 3, 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ');
INSERT INTO "PaintDB" VALUES ('14', 1, 4, 'ﾌﾛﾝﾄｸﾞﾘﾙ');
INSERT INTO "PaintDB" VALUES ('15', 1, 5, 'ﾌﾛﾝﾄｴﾌﾟﾛﾝ');
INSERT INTO "PaintDB" VALUES ('21', 2, 1, 'ﾌﾛﾝﾄﾄﾞｱ');
INSERT INTO "PaintDB" VALUES ('22', 2, 2, 'ﾘﾔﾄﾞｱ');
INSERT INTO "PaintDB" VALUES ('23', 2, 3, 'ｽﾗｲﾄﾞﾄﾞｱ');
INSERT INTO "PaintDB" VALUES ('24', 2, 4, 'ｻｲﾄﾞｼﾙ');
INSERT INTO "PaintDB" VALUES ('25', 2, 5, 'ｸｫｰﾀｰﾊﾟﾈﾙ');
INSERT INTO "PaintDB" VALUES ('31', 3, 1, 'ﾘﾔﾊﾞﾝﾊﾟｰ');
INSERT INTO "PaintDB" VALUES ('32', 3, 2, 'ﾄﾗﾝｸﾘｯﾄﾞ');
INSERT INTO "PaintDB" VALUES ('33', 3, 3, 'ﾊﾞｯｸﾄﾞｱ');
INSERT INTO "PaintDB" VALUES ('34', 3, 4, 'ﾘﾔｴﾌﾟﾛﾝ');
INSERT INTO "PaintDB" VALUES ('41', 4, 1, 'ﾙｰﾌﾊﾟﾈﾙ');
INSERT INTO "PaintDB" VALUES ('42', 4, 2, 'ﾌﾛﾝﾄﾋﾟﾗｰ');
INSERT INTO "PaintDB" VALUES ('43', 4, 3, 'ｾﾝﾀｰﾋﾟﾗｰ');
INSERT INTO "PaintDB" VALUES ('44', 4, 4, 'ﾘﾔﾋﾟﾗｰ');
INSERT INTO "PaintDB" VALUES ('51', 5, 1, 'ﾄﾞｱﾐﾗｰ');
INSERT INTO "PaintDB" VALUES ('52', 5, 2, 'ﾄﾞｱﾊﾝﾄﾞﾙ');
INSERT INTO "PaintDB" VALUES ('53', 5, 3, 'ﾘﾔｽﾎﾟｲﾗｰ');
INSERT INTO "PaintDB" VALUES ('54', 5, 4, 'ﾓｰﾙ');

-- Inner-panel painting indexes (the first seven rows are offered).
CREATE TABLE "NaibanPaintDB" (
  "ID" INTEGER,
  "Buimei" TEXT,
  "Naiyo" TEXT,
  "FutuSisu" REAL,
  "KeiSisu" REAL,
  "Setumei" TEXT
);
INSERT INTO "NaibanPaintDB" VALUES (1, 'ドア', '内側', 1.50, 1.20, '前後ドア1枚につき');
INSERT INTO "NaibanPaintDB" VALUES (2, 'フード', '裏側', 1.80, 1.50, 'フード裏全面');
INSERT INTO "NaibanPaintDB" VALUES (3, 'トランク', '裏側', 1.60, 1.30, 'トランクリッド裏全面');
INSERT INTO "NaibanPaintDB" VALUES (4, 'バックドア', '内側', 2.00, 1.70, 'バックドア内板');
INSERT INTO "NaibanPaintDB" VALUES (5, 'スライドドア', '内側', 2.20, 1.80, 'スライドドア内板');
INSERT INTO "NaibanPaintDB" VALUES (6, 'フェンダー', 'エプロン', 1.20, 1.00, 'フェンダーエプロン片側');
INSERT INTO "NaibanPaintDB" VALUES (7, 'ラジエーター', 'サポート', 1.40, 1.10, 'ラジエーターサポート全体');
INSERT INTO "NaibanPaintDB" VALUES (8, 'ピラー', '内側', 0.80, 0.70, 'ピラー1本につき');
