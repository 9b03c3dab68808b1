-- target: data/Toyota.db
-- Parts catalogue of Toyota, one table per vehicle type.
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
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｱﾌﾞｿｰﾊﾞｰ');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 10, 'バンパー', 'ﾌｫｸﾞﾗﾝﾌﾟｶﾊﾞｰ');
INSERT INTO "Sedan" VALUES (6, 10, 'フロントボデー', 10, 'バンパー', 'ﾗｲｾﾝｽﾌﾟﾚｰﾄﾌﾞﾗｹｯﾄ');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾗｼﾞｴｰﾀｰｸﾞﾘﾙ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾌｫｸﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾌｫｸﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｰﾄﾞ');
INSERT INTO "Sedan" VALUES (2, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｰﾄﾞﾋﾝｼﾞ');
INSERT INTO "Sedan" VALUES (3, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(右)');
INSERT INTO "Sedan" VALUES (4, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(左)');
INSERT INTO "Sedan" VALUES (5, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｪﾝﾀﾞｰﾗｲﾅｰ');
INSERT INTO "Sedan" VALUES (1, 10, 'フロントボデー', 40, 'ラジエーター', 'ﾗｼﾞｴｰﾀｰｻﾎﾟｰﾄ');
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
INSERT INTO "Sedan" VALUES (2, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ﾛｯｶｰﾊﾟﾈﾙ');
INSERT INTO "Sedan" VALUES (3, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｼﾙｽﾎﾟｲﾗｰ');
INSERT INTO "Sedan" VALUES (1, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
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
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
INSERT INTO "Minivan" VALUES (2, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Minivan" VALUES (3, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾛｱｶﾊﾞｰ');
INSERT INTO "Minivan" VALUES (4, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Minivan" VALUES (5, 10, 'フロントボデー', 10, 'バンパー', 'ｺｰﾅｰｾﾝｻｰ');
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾌﾛﾝﾄｸﾞﾘﾙ');
INSERT INTO "Minivan" VALUES (2, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Minivan" VALUES (3, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Minivan" VALUES (4, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾃﾞｲﾗｲﾄ(右)');
INSERT INTO "Minivan" VALUES (5, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾃﾞｲﾗｲﾄ(左)');
INSERT INTO "Minivan" VALUES (1, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｰﾄﾞ');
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
INSERT INTO "Minivan" VALUES (2, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ﾛｯｶｰﾊﾟﾈﾙ');
INSERT INTO "Minivan" VALUES (3, 20, 'サイドボデー', 30, 'ピラー・サイドシル', 'ｻｲﾄﾞｽﾃｯﾌﾟ');
INSERT INTO "Minivan" VALUES (1, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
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

-- Parts of the vehicle type Kei (軽自動車).
CREATE TABLE "Kei" (
  "Num" INTEGER,
  "BNum" INTEGER,
  "分類" TEXT,
  "KNum" INTEGER,
  "区分" TEXT,
  "部品名" TEXT
);
INSERT INTO "Kei" VALUES (1, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
INSERT INTO "Kei" VALUES (2, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Kei" VALUES (3, 10, 'フロントボデー', 10, 'バンパー', 'ﾌﾛﾝﾄﾊﾞﾝﾊﾟｰﾘﾃｰﾅｰ');
INSERT INTO "Kei" VALUES (1, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾗｼﾞｴｰﾀｰｸﾞﾘﾙ');
INSERT INTO "Kei" VALUES (2, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(右)');
INSERT INTO "Kei" VALUES (3, 10, 'フロントボデー', 20, 'グリル・ランプ', 'ﾍｯﾄﾞﾗﾝﾌﾟ(左)');
INSERT INTO "Kei" VALUES (1, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌｰﾄﾞ');
INSERT INTO "Kei" VALUES (2, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(右)');
INSERT INTO "Kei" VALUES (3, 10, 'フロントボデー', 30, 'フード・フェンダー', 'ﾌﾛﾝﾄﾌｪﾝﾀﾞｰ(左)');
INSERT INTO "Kei" VALUES (1, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Kei" VALUES (2, 20, 'サイドボデー', 10, 'フロントドア', 'ﾌﾛﾝﾄﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Kei" VALUES (3, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(右)');
INSERT INTO "Kei" VALUES (4, 20, 'サイドボデー', 10, 'フロントドア', 'ﾄﾞｱﾐﾗｰ(左)');
INSERT INTO "Kei" VALUES (1, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱﾊﾟﾈﾙ(右)');
INSERT INTO "Kei" VALUES (2, 20, 'サイドボデー', 20, 'リヤドア', 'ﾘﾔﾄﾞｱﾊﾟﾈﾙ(左)');
INSERT INTO "Kei" VALUES (1, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰｶﾊﾞｰ');
INSERT INTO "Kei" VALUES (2, 30, 'リヤボデー', 10, 'リヤバンパー', 'ﾘﾔﾊﾞﾝﾊﾟｰﾘｲﾝﾌｫｰｽﾒﾝﾄ');
INSERT INTO "Kei" VALUES (1, 30, 'リヤボデー', 20, 'バックドア', 'ﾊﾞｯｸﾄﾞｱﾊﾟﾈﾙ');
INSERT INTO "Kei" VALUES (2, 30, 'リヤボデー', 20, 'バックドア', 'ﾊﾞｯｸﾄﾞｱｶﾞﾗｽ');
INSERT INTO "Kei" VALUES (3, 30, 'リヤボデー', 20, 'バックドア', 'ﾃｰﾙﾗﾝﾌﾟ(右)');
INSERT INTO "Kei" VALUES (4, 30, 'リヤボデー', 20, 'バックドア', 'ﾃｰﾙﾗﾝﾌﾟ(左)');
INSERT INTO "Kei" VALUES (1, 40, 'ルーフ', 10, 'ルーフパネル', 'ﾙｰﾌﾊﾟﾈﾙ');

-- Indexes along which the parts catalogue reads: categories, the classes of a category and the
-- parts of a class.
CREATE INDEX "Sedan_category" ON "Sedan" (BNum, "分類");
CREATE INDEX "Sedan_class" ON "Sedan" (BNum, KNum, "区分");
CREATE INDEX "Sedan_part" ON "Sedan" (BNum, KNum, Num, "部品名");
CREATE INDEX "Minivan_category" ON "Minivan" (BNum, "分類");
CREATE INDEX "Minivan_class" ON "Minivan" (BNum, KNum, "区分");
CREATE INDEX "Minivan_part" ON "Minivan" (BNum, KNum, Num, "部品名");
CREATE INDEX "Kei_category" ON "Kei" (BNum, "分類");
CREATE INDEX "Kei_class" ON "Kei" (BNum, KNum, "区分");
CREATE INDEX "Kei_part" ON "Kei" (BNum, KNum, Num, "部品名");
