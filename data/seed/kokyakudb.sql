-- target: temp/KokyakuDB.db
-- Customers and their vehicles (invented sample customers).
-- Sample data invented for trying the program; replace it with the shop's own.

-- Customers, 18 columns in this order.
CREATE TABLE "Kokyaku_Jyouhou" (
  "KNo" INTEGER UNIQUE,
  "SNo" INTEGER,
  "KaisyaN" TEXT,
  "KaisyaPost" TEXT,
  "KaisyaJ1" TEXT,
  "KaisyaJ2" TEXT,
  "KaisyaTEL" TEXT,
  "KaisyaFAX" TEXT,
  "KaisyaCell" TEXT,
  "Namae" TEXT,
  "Post" TEXT,
  "Jyusyo1" TEXT,
  "Jyusyo2" TEXT,
  "TEL" TEXT,
  "FAX" TEXT,
  "Cell" TEXT,
  "KKubun" INTEGER,
  "Memo" TEXT
);
INSERT INTO "Kokyaku_Jyouhou" VALUES (1, 1, '', '', '', '', '', '', '', '山田　太郎', '144-0000', '東京都大田区蒲田本町９－１', 'サンプルハイツ１０１', '03-0000-0001', '', '090-0000-0001', 0, '土曜日の来店希望');
INSERT INTO "Kokyaku_Jyouhou" VALUES (2, 2, '有限会社サンプル運輸', '143-0000', '東京都大田区大森西９－２', '', '03-0000-0002', '03-0000-0003', '080-0000-0002', '佐藤　花子', '143-0000', '東京都大田区大森西９－２', '', '03-0000-0002', '', '080-0000-0002', 1, '請求書は会社宛て');
INSERT INTO "Kokyaku_Jyouhou" VALUES (3, 4, '', '', '', '', '', '', '', '鈴木　一郎', '146-0000', '東京都大田区下丸子９－３', '', '03-0000-0004', '', '', 0, '');
INSERT INTO "Kokyaku_Jyouhou" VALUES (4, 5, '', '', '', '', '', '', '', '大野　健', '210-0000', '神奈川県川崎市川崎区９－４', '', '044-000-0005', '', '070-0000-0005', 0, '');
INSERT INTO "Kokyaku_Jyouhou" VALUES (5, 6, 'サンプル商事株式会社', '100-0000', '東京都千代田区丸の内９－５', 'サンプルビル５階', '03-0000-0006', '03-0000-0007', '', '高橋　次郎', '', '', '', '', '', '090-0000-0006', 1, '社用車３台');

-- Vehicles, 19 columns in this order.
CREATE TABLE "Kokyaku_Syaryou" (
  "SNo" INTEGER UNIQUE,
  "KNo" INTEGER,
  "Syonendo" TEXT,
  "Katasiki" TEXT,
  "SyataiNo" TEXT,
  "Meka" TEXT,
  "Syamei" TEXT,
  "Touroku" TEXT,
  "Eg" TEXT,
  "Syajyu" TEXT,
  "KataSitei" TEXT,
  "Ruibetu" TEXT,
  "Yuko" TEXT,
  "IroNo" TEXT,
  "IroSyurui" TEXT,
  "Koukinou" TEXT,
  "Bikou" TEXT,
  "NyuDay" TEXT,
  "Soukou" TEXT
);
INSERT INTO "Kokyaku_Syaryou" VALUES (1, 1, 'H28', 'DBA-NZE161', 'NZE161-0000001', 'ﾄﾖﾀ', 'ｶﾛｰﾗｱｸｼｵ', '品川500あ1234', '1NZ', '1100', '00001', '0001', '令和8年10月31日', '070', 'ｿﾘｯﾄﾞ', '', '', '令和7年4月1日', '68000');
INSERT INTO "Kokyaku_Syaryou" VALUES (2, 2, 'H30', 'DBA-ZRR80W', 'ZRR80-0000002', 'ﾄﾖﾀ', 'ｳﾞｫｸｼｰ', '品川300さ5678', '3ZR', '1600', '00002', '0002', '令和9年3月31日', '218', '2ｺｰﾄﾊﾟｰﾙ', 'ﾌｯｿｺｰﾄ', '社用', '令和7年5月12日', '95000');
INSERT INTO "Kokyaku_Syaryou" VALUES (3, 2, 'R2', '5BA-NV350', 'VR2E26-000003', 'ﾆｯｻﾝ', 'ｷｬﾗﾊﾞﾝ', '品川400す9012', 'QR25', '1900', '00003', '0003', '令和8年6月30日', 'QM1', 'ｿﾘｯﾄﾞ', '', '', '令和7年5月12日', '120000');
INSERT INTO "Kokyaku_Syaryou" VALUES (4, 3, 'R1', '6BA-GK3', 'GK3-0000004', 'ﾎﾝﾀﾞ', 'ﾌｨｯﾄ', '多摩500て3456', 'L13B', '1050', '00004', '0004', '令和8年8月15日', 'NH788P', '3ｺｰﾄﾊﾟｰﾙ', 'ﾊｲﾚﾌｺｰﾄ', '', '令和7年6月3日', '41000');
INSERT INTO "Kokyaku_Syaryou" VALUES (5, 4, 'H29', 'DBA-LA150S', 'LA150S-000005', 'ﾀﾞｲﾊﾂ', 'ﾑｰｳﾞ', '川崎580な7890', 'KF', '820', '00005', '0005', '令和8年2月28日', 'W24', 'ﾒﾀﾘｯｸ', '', '軽自動車', '令和7年7月20日', '53000');
INSERT INTO "Kokyaku_Syaryou" VALUES (6, 5, 'R3', '3BA-KH3', 'KH3-000006', 'ﾏﾂﾀﾞ', 'CX-30', '品川330ほ2468', 'PE', '1380', '00006', '0006', '令和9年1月31日', '46V', '2ｺｰﾄﾊﾟｰﾙ', '', '', '令和7年8月1日', '22000');
INSERT INTO "Kokyaku_Syaryou" VALUES (7, 5, 'R4', '5BA-GT3', 'GT3-000007', 'ｽﾊﾞﾙ', 'ｲﾝﾌﾟﾚｯｻ', '品川331ほ1357', 'FB16', '1300', '00007', '0007', '令和9年5月31日', 'K1X', 'ﾒﾀﾘｯｸ', 'ﾌｯｿｺｰﾄ', '', '令和7年8月1日', '15000');
INSERT INTO "Kokyaku_Syaryou" VALUES (8, 5, 'H31', 'DBA-MR52S', 'MR52S-000008', 'ｽｽﾞｷ', 'ﾊｽﾗｰ', '品川580へ8642', 'R06A', '810', '00008', '0008', '令和8年12月31日', 'ZVR', 'ｿﾘｯﾄﾞ', '', '', '令和7年8月1日', '33000');

-- Lookups of the register: a customer's vehicles and the name search.
CREATE INDEX "Kokyaku_Syaryou_KNo" ON "Kokyaku_Syaryou" ("KNo");
CREATE INDEX "Kokyaku_Jyouhou_Namae" ON "Kokyaku_Jyouhou" ("Namae" COLLATE NOCASE);

-- The highest key ever handed out per table: a deleted customer's or vehicle's number is never
-- given to a new one.
CREATE TABLE "LastKeys" (
  "TableName" TEXT PRIMARY KEY,
  "LastKey" INTEGER
);
INSERT INTO "LastKeys" VALUES ('Kokyaku_Jyouhou', 5);
INSERT INTO "LastKeys" VALUES ('Kokyaku_Syaryou', 8);
