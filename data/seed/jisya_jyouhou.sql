-- target: temp/Jisya_Jyouhou.db
-- The shop's company profiles.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Company profiles; temp/kdata.txt holds the active one (the first). The second is a branch
-- with another bank account, to try browsing and a new profile's number.
CREATE TABLE "Jisya_Jyouhou" (
  "JNo" INTEGER,
  "Coment" TEXT,
  "Jisyamei" TEXT,
  "JJyusyo" TEXT,
  "JTEL" TEXT,
  "JFAX" TEXT,
  "Ginkou" TEXT,
  "Siten" TEXT,
  "MiseNo" TEXT,
  "Kouza" TEXT,
  "KozaNo" TEXT,
  "Zeiritu" TEXT,
  "KozaName" TEXT,
  "KozaPrint" INTEGER
);
INSERT INTO "Jisya_Jyouhou" VALUES (1, 'お見積りは下記までご連絡ください', '株式会社サンプル鈑金塗装', '東京都大田区南蒲田９丁目９番９号', '03-0000-1234', '03-0000-1235', 'サンプル銀行', '蒲田支店', '123', '普通', '1234567', '10', 'ｶ)ｻﾝﾌﾟﾙﾊﾞﾝｷﾝﾄｿｳ', 1);
INSERT INTO "Jisya_Jyouhou" VALUES (2, '第二工場（板金・塗装専門）', '株式会社サンプル鈑金塗装　羽田工場', '東京都大田区羽田空港９丁目８番７号', '03-0000-5678', '', 'みなと信用金庫', '羽田支店', '045', '当座', '7654321', '10', 'ｶ)ｻﾝﾌﾟﾙﾊﾞﾝｷﾝﾄｿｳ ﾊﾈﾀﾞ', 0);
