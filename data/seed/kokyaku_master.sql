-- target: md/Kokyaku_Master.db
-- Empty customer database: the template of the customer data conversion.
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

-- Lookups of the register: a customer's vehicles and the name search.
CREATE INDEX "Kokyaku_Syaryou_KNo" ON "Kokyaku_Syaryou" ("KNo");
CREATE INDEX "Kokyaku_Jyouhou_Namae" ON "Kokyaku_Jyouhou" ("Namae" COLLATE NOCASE);

-- The highest key ever handed out per table: a deleted customer's or vehicle's number is never
-- given to a new one.
CREATE TABLE "LastKeys" (
  "TableName" TEXT PRIMARY KEY,
  "LastKey" INTEGER
);
