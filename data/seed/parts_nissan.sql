-- target: data/Nissan.db
-- Parts catalogue of Nissan, one table per vehicle type. It has no table for the vehicle type
-- Kei: choosing Nissan and 軽自動車 gives an empty catalogue.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Parts of the vehicle type Sedan (セダン).
CREATE TABLE "Sedan" (
  "Num" INTEGER,
  "BNum" INTEGER,
  "分類" TEXT,
  "KNum" INTEGER,
  "区分" TEXT,
  "部品名" TEXT
);
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾌｪｲｼｱ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｱﾌﾞｿｰﾊﾞｰ');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 10, 'バンパー', 'ﾌｫｸﾞﾗﾝﾌﾟｶﾊﾞｰ');
INSERT INTO "Sedan" VALUES (6, 10, 'フロントボデー', 10, 'バンパー', 'ﾗｲｾﾝｽﾌﾟﾚｰﾄﾌﾞﾗｹｯﾄ');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾌﾛﾝﾄｸﾞﾘﾙ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾍｯﾄﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾍｯﾄﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾌｫｸﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾌｫｸﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾎﾞﾝﾈｯﾄ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾎﾞﾝﾈｯﾄﾋﾝｼﾞ');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(右)');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(左)');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｪﾝﾀﾞｰﾌﾟﾛﾃｸﾀｰ');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 40, 'ラジエーター', 'ﾗｼﾞｴｰﾀｰｺｱｻﾎﾟｰﾄ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 40, 'ラジエーター', 'ﾗｼﾞｴｰﾀｰ');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 40, 'ラジエーター', 'ｺﾝﾃﾞﾝｻｰ');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 40, 'ラジエーター', 'ｸｰﾘﾝｸﾞﾌｧﾝ');
INSERT INTO "Sedan" VALUES (1, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Sedan" VALUES (2, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Sedan" VALUES (3, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(右)');
INSERT INTO "Sedan" VALUES (4, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(左)');
INSERT INTO "Sedan" VALUES (5, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱｱｳﾀｰﾊﾝﾄﾞﾙ');
INSERT INTO "Sedan" VALUES (1, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Sedan" VALUES (2, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Sedan" VALUES (3, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱｶﾞﾗｽ');
INSERT INTO "Sedan" VALUES (4, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱﾓｰﾙ');
INSERT INTO "Sedan" VALUES (1, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｾﾝﾀｰﾋﾟﾗｰ');
INSERT INTO "Sedan" VALUES (2, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｼﾙﾊﾟﾈﾙ');
INSERT INTO "Sedan" VALUES (3, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｼﾙｽﾎﾟｲﾗｰ');
INSERT INTO "Sedan" VALUES (1, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾌｪｲｼｱ');
INSERT INTO "Sedan" VALUES (2, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Sedan" VALUES (3, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Sedan" VALUES (1, 30, 'リヤボデー', 20, 'クォーター・トランク', 'ｸｫｰﾀｰﾊﾟﾈﾙ(右)');
INSERT INTO "Sedan" VALUES (2, 30, 'リヤボデー', 20, 'クォーター・トランク', 'ｸｫｰﾀｰﾊﾟﾈﾙ(左)');
INSERT INTO "Sedan" VALUES (3, 30, 'リヤボデー', 20, 'クォーター・トランク', 'ﾄﾗﾝｸﾘｯﾄﾞ');
INSERT INTO "Sedan" VALUES (4, 30, 'リヤボデー', 20, 'クォーター・トランク', 'ﾃｰﾙﾗﾝﾌﾟ(右)');
INSERT INTO "Sedan" VALUES (5, 30, 'リヤボデー', 20, 'クォーター・トランク', 'ﾃｰﾙﾗﾝﾌﾟ(左)');
INSERT INTO "Sedan" VALUES (1, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾊﾟﾈﾙ');
INSERT INTO "Sedan" VALUES (2, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾓｰﾙ');
INSERT INTO "Sedan" VALUES (3, 40, 'ルーフ', 10, 'ルーフパネル', 'ｻﾝﾙｰﾌｶﾞﾗｽ');

-- Parts of the vehicle type Minivan (ミニバン).
CREATE TABLE "Minivan" (
  "Num" INTEGER,
  "BNum" INTEGER,
  "分類" TEXT,
  "KNum" INTEGER,
  "区分" TEXT,
  "部品名" TEXT
);
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾌｪｲｼｱ');
INSERT INTO "Minivan" VALUES (2, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Minivan" VALUES (3, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾛｱｶﾊﾞｰ');
INSERT INTO "Minivan" VALUES (4, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Minivan" VALUES (5, 10, 'フロントボデー', 10, 'バンパー', 'ｺｰﾅｰｾﾝｻｰ');
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾌﾛﾝﾄｸﾞﾘﾙ(ﾒｯｷ)');
INSERT INTO "Minivan" VALUES (2, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾍｯﾄﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Minivan" VALUES (3, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾍｯﾄﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Minivan" VALUES (4, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾃﾞｲﾗｲﾄ(右)');
INSERT INTO "Minivan" VALUES (5, 10, 'フロントボデー', 20, 'グリル・ライト', 'ﾃﾞｲﾗｲﾄ(左)');
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾎﾞﾝﾈｯﾄ');
INSERT INTO "Minivan" VALUES (2, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(右)');
INSERT INTO "Minivan" VALUES (3, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(左)');
INSERT INTO "Minivan" VALUES (4, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ｶｳﾙﾙｰﾊﾞｰ');
INSERT INTO "Minivan" VALUES (1, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Minivan" VALUES (2, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Minivan" VALUES (3, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(右)');
INSERT INTO "Minivan" VALUES (4, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(左)');
INSERT INTO "Minivan" VALUES (1, 20, 'サイドボデー', 20, 'スライドドア', 'ｽﾗｲﾄﾞﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Minivan" VALUES (2, 20, 'サイドボデー', 20, 'スライドドア', 'ｽﾗｲﾄﾞﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Minivan" VALUES (3, 20, 'サイドボデー', 20, 'スライドドア', 'ｽﾗｲﾄﾞﾄﾞｱﾛｰﾗｰ');
INSERT INTO "Minivan" VALUES (4, 20, 'サイドボデー', 20, 'スライドドア', 'ｽﾗｲﾄﾞﾄﾞｱﾚｰﾙ');
INSERT INTO "Minivan" VALUES (5, 20, 'サイドボデー', 20, 'スライドドア', 'ｽﾗｲﾄﾞﾄﾞｱﾓｰﾀｰ');
INSERT INTO "Minivan" VALUES (1, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｾﾝﾀｰﾋﾟﾗｰ');
INSERT INTO "Minivan" VALUES (2, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｼﾙﾊﾟﾈﾙ');
INSERT INTO "Minivan" VALUES (3, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｽﾃｯﾌﾟ');
INSERT INTO "Minivan" VALUES (1, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾌｪｲｼｱ');
INSERT INTO "Minivan" VALUES (2, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Minivan" VALUES (3, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔｽﾃｯﾌﾟﾊﾟﾈﾙ');
INSERT INTO "Minivan" VALUES (1, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ｸｫｰﾀｰﾊﾟﾈﾙ(右)');
INSERT INTO "Minivan" VALUES (2, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ｸｫｰﾀｰﾊﾟﾈﾙ(左)');
INSERT INTO "Minivan" VALUES (3, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ﾊﾞｯｸﾄﾞｱﾊﾟﾈﾙ');
INSERT INTO "Minivan" VALUES (4, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ﾊﾞｯｸﾄﾞｱｶﾞﾗｽ');
INSERT INTO "Minivan" VALUES (5, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ﾘﾔｺﾝﾋﾞﾈｰｼｮﾝﾗﾝﾌﾟ(右)');
INSERT INTO "Minivan" VALUES (6, 30, 'リヤボデー', 20, 'クォーター・バックドア', 'ﾘﾔｺﾝﾋﾞﾈｰｼｮﾝﾗﾝﾌﾟ(左)');
INSERT INTO "Minivan" VALUES (1, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾊﾟﾈﾙ');
INSERT INTO "Minivan" VALUES (2, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾚｰﾙ(右)');
INSERT INTO "Minivan" VALUES (3, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾚｰﾙ(左)');
INSERT INTO "Minivan" VALUES (4, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌｽﾎﾟｲﾗｰ');

-- Indexes along which the parts catalogue reads: categories, the classes of a category and the
-- parts of a class.
CREATE INDEX "Sedan_category" ON "Sedan" (BNum, "分類");
CREATE INDEX "Sedan_class" ON "Sedan" (BNum, KNum, "区分");
CREATE INDEX "Sedan_part" ON "Sedan" (BNum, KNum, Num, "部品名");
CREATE INDEX "Minivan_category" ON "Minivan" (BNum, "分類");
CREATE INDEX "Minivan_class" ON "Minivan" (BNum, KNum, "区分");
CREATE INDEX "Minivan_part" ON "Minivan" (BNum, KNum, Num, "部品名");
