-- target: data/ZadoRadivazi.db
-- Simple-repair classes and unit prices.
-- Sample data invented for trying the program; replace it with the shop's own.

-- Work classes.
CREATE TABLE "M_TSKubun" (
  "No" INTEGER,
  "作業区分" TEXT
);
INSERT INTO "M_TSKubun" VALUES (1, '簡易補修塗装');
INSERT INTO "M_TSKubun" VALUES (2, '全塗装');

-- Vehicle classes A (size).
CREATE TABLE "M_TSyaryoA" (
  "No" INTEGER,
  "車両区分A" TEXT
);
INSERT INTO "M_TSyaryoA" VALUES (1, '軽自動車');
INSERT INTO "M_TSyaryoA" VALUES (2, '小型・中型車');
INSERT INTO "M_TSyaryoA" VALUES (3, '大型車・ミニバン');

-- Vehicle classes B (body).
CREATE TABLE "M_TSyaryoB" (
  "No" INTEGER,
  "車両区分B" TEXT
);
INSERT INTO "M_TSyaryoB" VALUES (1, 'セダン・クーペ');
INSERT INTO "M_TSyaryoB" VALUES (2, 'ハッチバック・ワゴン');
INSERT INTO "M_TSyaryoB" VALUES (3, 'SUV・ワンボックス');

-- Colour classes.
CREATE TABLE "M_TColor" (
  "No" INTEGER,
  "色区分" TEXT
);
INSERT INTO "M_TColor" VALUES (1, 'ソリッド');
INSERT INTO "M_TColor" VALUES (2, 'メタリック');
INSERT INTO "M_TColor" VALUES (3, 'パール');

-- Unit prices: work class 1 for every class combination and part codes 1 to 10 (code 10 has no
-- material cost), except that only sedans and coupes (vehicle class B 1) have a trunk lid (code
-- 8) and only SUVs and one-box cars (vehicle class B 3) a slide door (code 11): the other
-- combinations have no price row for those codes. Work class 2 (full painting) has one row per
-- combination, part code 99.
CREATE TABLE "T_TUnitPrice" (
  "No" INTEGER,
  "作業区分" INTEGER,
  "車両区分A" INTEGER,
  "車両区分B" INTEGER,
  "色区分" INTEGER,
  "Num" INTEGER,
  "作業部位" TEXT,
  "作業内容" TEXT,
  "材料/部品代" TEXT,
  "工賃" TEXT
);
INSERT INTO "T_TUnitPrice" VALUES (1, 1, 1, 1, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '18000');
INSERT INTO "T_TUnitPrice" VALUES (2, 1, 1, 1, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '20000');
INSERT INTO "T_TUnitPrice" VALUES (3, 1, 1, 1, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '22000');
INSERT INTO "T_TUnitPrice" VALUES (4, 1, 1, 1, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '22000');
INSERT INTO "T_TUnitPrice" VALUES (5, 1, 1, 1, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '26000');
INSERT INTO "T_TUnitPrice" VALUES (6, 1, 1, 1, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '28000');
INSERT INTO "T_TUnitPrice" VALUES (7, 1, 1, 1, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '32000');
INSERT INTO "T_TUnitPrice" VALUES (8, 1, 1, 1, 1, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4000', '24000');
INSERT INTO "T_TUnitPrice" VALUES (9, 1, 1, 1, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '30000');
INSERT INTO "T_TUnitPrice" VALUES (10, 1, 1, 1, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '16000');
INSERT INTO "T_TUnitPrice" VALUES (11, 1, 1, 1, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '19800');
INSERT INTO "T_TUnitPrice" VALUES (12, 1, 1, 1, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '22000');
INSERT INTO "T_TUnitPrice" VALUES (13, 1, 1, 1, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '24200');
INSERT INTO "T_TUnitPrice" VALUES (14, 1, 1, 1, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '24200');
INSERT INTO "T_TUnitPrice" VALUES (15, 1, 1, 1, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '28600');
INSERT INTO "T_TUnitPrice" VALUES (16, 1, 1, 1, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '30800');
INSERT INTO "T_TUnitPrice" VALUES (17, 1, 1, 1, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '35200');
INSERT INTO "T_TUnitPrice" VALUES (18, 1, 1, 1, 2, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4400', '26400');
INSERT INTO "T_TUnitPrice" VALUES (19, 1, 1, 1, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '33000');
INSERT INTO "T_TUnitPrice" VALUES (20, 1, 1, 1, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '17600');
INSERT INTO "T_TUnitPrice" VALUES (21, 1, 1, 1, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '21600');
INSERT INTO "T_TUnitPrice" VALUES (22, 1, 1, 1, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '24000');
INSERT INTO "T_TUnitPrice" VALUES (23, 1, 1, 1, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '26400');
INSERT INTO "T_TUnitPrice" VALUES (24, 1, 1, 1, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '26400');
INSERT INTO "T_TUnitPrice" VALUES (25, 1, 1, 1, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '31200');
INSERT INTO "T_TUnitPrice" VALUES (26, 1, 1, 1, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '33600');
INSERT INTO "T_TUnitPrice" VALUES (27, 1, 1, 1, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '38400');
INSERT INTO "T_TUnitPrice" VALUES (28, 1, 1, 1, 3, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4800', '28800');
INSERT INTO "T_TUnitPrice" VALUES (29, 1, 1, 1, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '36000');
INSERT INTO "T_TUnitPrice" VALUES (30, 1, 1, 1, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '19200');
INSERT INTO "T_TUnitPrice" VALUES (31, 1, 1, 2, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '18900');
INSERT INTO "T_TUnitPrice" VALUES (32, 1, 1, 2, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '21000');
INSERT INTO "T_TUnitPrice" VALUES (33, 1, 1, 2, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '23100');
INSERT INTO "T_TUnitPrice" VALUES (34, 1, 1, 2, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '23100');
INSERT INTO "T_TUnitPrice" VALUES (35, 1, 1, 2, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '27300');
INSERT INTO "T_TUnitPrice" VALUES (36, 1, 1, 2, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '29400');
INSERT INTO "T_TUnitPrice" VALUES (37, 1, 1, 2, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '33600');
INSERT INTO "T_TUnitPrice" VALUES (38, 1, 1, 2, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '31500');
INSERT INTO "T_TUnitPrice" VALUES (39, 1, 1, 2, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '16800');
INSERT INTO "T_TUnitPrice" VALUES (40, 1, 1, 2, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '20700');
INSERT INTO "T_TUnitPrice" VALUES (41, 1, 1, 2, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '23100');
INSERT INTO "T_TUnitPrice" VALUES (42, 1, 1, 2, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '25400');
INSERT INTO "T_TUnitPrice" VALUES (43, 1, 1, 2, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '25400');
INSERT INTO "T_TUnitPrice" VALUES (44, 1, 1, 2, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '30000');
INSERT INTO "T_TUnitPrice" VALUES (45, 1, 1, 2, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '32300');
INSERT INTO "T_TUnitPrice" VALUES (46, 1, 1, 2, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '36900');
INSERT INTO "T_TUnitPrice" VALUES (47, 1, 1, 2, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '34600');
INSERT INTO "T_TUnitPrice" VALUES (48, 1, 1, 2, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '18400');
INSERT INTO "T_TUnitPrice" VALUES (49, 1, 1, 2, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '22600');
INSERT INTO "T_TUnitPrice" VALUES (50, 1, 1, 2, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '25200');
INSERT INTO "T_TUnitPrice" VALUES (51, 1, 1, 2, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '27700');
INSERT INTO "T_TUnitPrice" VALUES (52, 1, 1, 2, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '27700');
INSERT INTO "T_TUnitPrice" VALUES (53, 1, 1, 2, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '32700');
INSERT INTO "T_TUnitPrice" VALUES (54, 1, 1, 2, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '35200');
INSERT INTO "T_TUnitPrice" VALUES (55, 1, 1, 2, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '40300');
INSERT INTO "T_TUnitPrice" VALUES (56, 1, 1, 2, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '37800');
INSERT INTO "T_TUnitPrice" VALUES (57, 1, 1, 2, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '20100');
INSERT INTO "T_TUnitPrice" VALUES (58, 1, 1, 3, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '19800');
INSERT INTO "T_TUnitPrice" VALUES (59, 1, 1, 3, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '22000');
INSERT INTO "T_TUnitPrice" VALUES (60, 1, 1, 3, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '24200');
INSERT INTO "T_TUnitPrice" VALUES (61, 1, 1, 3, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '24200');
INSERT INTO "T_TUnitPrice" VALUES (62, 1, 1, 3, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '28600');
INSERT INTO "T_TUnitPrice" VALUES (63, 1, 1, 3, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '30800');
INSERT INTO "T_TUnitPrice" VALUES (64, 1, 1, 3, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '35200');
INSERT INTO "T_TUnitPrice" VALUES (65, 1, 1, 3, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '33000');
INSERT INTO "T_TUnitPrice" VALUES (66, 1, 1, 3, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '17600');
INSERT INTO "T_TUnitPrice" VALUES (67, 1, 1, 3, 1, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4000', '28600');
INSERT INTO "T_TUnitPrice" VALUES (68, 1, 1, 3, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '21700');
INSERT INTO "T_TUnitPrice" VALUES (69, 1, 1, 3, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '24200');
INSERT INTO "T_TUnitPrice" VALUES (70, 1, 1, 3, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '26600');
INSERT INTO "T_TUnitPrice" VALUES (71, 1, 1, 3, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '26600');
INSERT INTO "T_TUnitPrice" VALUES (72, 1, 1, 3, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '31400');
INSERT INTO "T_TUnitPrice" VALUES (73, 1, 1, 3, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '33800');
INSERT INTO "T_TUnitPrice" VALUES (74, 1, 1, 3, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '38700');
INSERT INTO "T_TUnitPrice" VALUES (75, 1, 1, 3, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '36300');
INSERT INTO "T_TUnitPrice" VALUES (76, 1, 1, 3, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '19300');
INSERT INTO "T_TUnitPrice" VALUES (77, 1, 1, 3, 2, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4400', '31400');
INSERT INTO "T_TUnitPrice" VALUES (78, 1, 1, 3, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '23700');
INSERT INTO "T_TUnitPrice" VALUES (79, 1, 1, 3, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '26400');
INSERT INTO "T_TUnitPrice" VALUES (80, 1, 1, 3, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '29000');
INSERT INTO "T_TUnitPrice" VALUES (81, 1, 1, 3, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '29000');
INSERT INTO "T_TUnitPrice" VALUES (82, 1, 1, 3, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '34300');
INSERT INTO "T_TUnitPrice" VALUES (83, 1, 1, 3, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '36900');
INSERT INTO "T_TUnitPrice" VALUES (84, 1, 1, 3, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '42200');
INSERT INTO "T_TUnitPrice" VALUES (85, 1, 1, 3, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '39600');
INSERT INTO "T_TUnitPrice" VALUES (86, 1, 1, 3, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '21100');
INSERT INTO "T_TUnitPrice" VALUES (87, 1, 1, 3, 3, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4800', '34300');
INSERT INTO "T_TUnitPrice" VALUES (88, 1, 2, 1, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '20700');
INSERT INTO "T_TUnitPrice" VALUES (89, 1, 2, 1, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '23000');
INSERT INTO "T_TUnitPrice" VALUES (90, 1, 2, 1, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '25200');
INSERT INTO "T_TUnitPrice" VALUES (91, 1, 2, 1, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '25200');
INSERT INTO "T_TUnitPrice" VALUES (92, 1, 2, 1, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '29800');
INSERT INTO "T_TUnitPrice" VALUES (93, 1, 2, 1, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '32100');
INSERT INTO "T_TUnitPrice" VALUES (94, 1, 2, 1, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '36800');
INSERT INTO "T_TUnitPrice" VALUES (95, 1, 2, 1, 1, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4000', '27500');
INSERT INTO "T_TUnitPrice" VALUES (96, 1, 2, 1, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '34500');
INSERT INTO "T_TUnitPrice" VALUES (97, 1, 2, 1, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '18400');
INSERT INTO "T_TUnitPrice" VALUES (98, 1, 2, 1, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '22700');
INSERT INTO "T_TUnitPrice" VALUES (99, 1, 2, 1, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '25300');
INSERT INTO "T_TUnitPrice" VALUES (100, 1, 2, 1, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '27800');
INSERT INTO "T_TUnitPrice" VALUES (101, 1, 2, 1, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '27800');
INSERT INTO "T_TUnitPrice" VALUES (102, 1, 2, 1, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '32800');
INSERT INTO "T_TUnitPrice" VALUES (103, 1, 2, 1, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '35400');
INSERT INTO "T_TUnitPrice" VALUES (104, 1, 2, 1, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '40400');
INSERT INTO "T_TUnitPrice" VALUES (105, 1, 2, 1, 2, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4400', '30300');
INSERT INTO "T_TUnitPrice" VALUES (106, 1, 2, 1, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '37900');
INSERT INTO "T_TUnitPrice" VALUES (107, 1, 2, 1, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '20200');
INSERT INTO "T_TUnitPrice" VALUES (108, 1, 2, 1, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '24800');
INSERT INTO "T_TUnitPrice" VALUES (109, 1, 2, 1, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '27600');
INSERT INTO "T_TUnitPrice" VALUES (110, 1, 2, 1, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '30300');
INSERT INTO "T_TUnitPrice" VALUES (111, 1, 2, 1, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '30300');
INSERT INTO "T_TUnitPrice" VALUES (112, 1, 2, 1, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '35800');
INSERT INTO "T_TUnitPrice" VALUES (113, 1, 2, 1, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '38600');
INSERT INTO "T_TUnitPrice" VALUES (114, 1, 2, 1, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '44100');
INSERT INTO "T_TUnitPrice" VALUES (115, 1, 2, 1, 3, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4800', '33100');
INSERT INTO "T_TUnitPrice" VALUES (116, 1, 2, 1, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '41400');
INSERT INTO "T_TUnitPrice" VALUES (117, 1, 2, 1, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '22000');
INSERT INTO "T_TUnitPrice" VALUES (118, 1, 2, 2, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '21700');
INSERT INTO "T_TUnitPrice" VALUES (119, 1, 2, 2, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '24100');
INSERT INTO "T_TUnitPrice" VALUES (120, 1, 2, 2, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '26500');
INSERT INTO "T_TUnitPrice" VALUES (121, 1, 2, 2, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '26500');
INSERT INTO "T_TUnitPrice" VALUES (122, 1, 2, 2, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '31300');
INSERT INTO "T_TUnitPrice" VALUES (123, 1, 2, 2, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '33800');
INSERT INTO "T_TUnitPrice" VALUES (124, 1, 2, 2, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '38600');
INSERT INTO "T_TUnitPrice" VALUES (125, 1, 2, 2, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '36200');
INSERT INTO "T_TUnitPrice" VALUES (126, 1, 2, 2, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '19300');
INSERT INTO "T_TUnitPrice" VALUES (127, 1, 2, 2, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '23900');
INSERT INTO "T_TUnitPrice" VALUES (128, 1, 2, 2, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '26500');
INSERT INTO "T_TUnitPrice" VALUES (129, 1, 2, 2, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '29200');
INSERT INTO "T_TUnitPrice" VALUES (130, 1, 2, 2, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '29200');
INSERT INTO "T_TUnitPrice" VALUES (131, 1, 2, 2, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '34500');
INSERT INTO "T_TUnitPrice" VALUES (132, 1, 2, 2, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '37100');
INSERT INTO "T_TUnitPrice" VALUES (133, 1, 2, 2, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '42500');
INSERT INTO "T_TUnitPrice" VALUES (134, 1, 2, 2, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '39800');
INSERT INTO "T_TUnitPrice" VALUES (135, 1, 2, 2, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '21200');
INSERT INTO "T_TUnitPrice" VALUES (136, 1, 2, 2, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '26000');
INSERT INTO "T_TUnitPrice" VALUES (137, 1, 2, 2, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '28900');
INSERT INTO "T_TUnitPrice" VALUES (138, 1, 2, 2, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '31800');
INSERT INTO "T_TUnitPrice" VALUES (139, 1, 2, 2, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '31800');
INSERT INTO "T_TUnitPrice" VALUES (140, 1, 2, 2, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '37600');
INSERT INTO "T_TUnitPrice" VALUES (141, 1, 2, 2, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '40500');
INSERT INTO "T_TUnitPrice" VALUES (142, 1, 2, 2, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '46300');
INSERT INTO "T_TUnitPrice" VALUES (143, 1, 2, 2, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '43400');
INSERT INTO "T_TUnitPrice" VALUES (144, 1, 2, 2, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '23100');
INSERT INTO "T_TUnitPrice" VALUES (145, 1, 2, 3, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '22700');
INSERT INTO "T_TUnitPrice" VALUES (146, 1, 2, 3, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '25300');
INSERT INTO "T_TUnitPrice" VALUES (147, 1, 2, 3, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '27800');
INSERT INTO "T_TUnitPrice" VALUES (148, 1, 2, 3, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '27800');
INSERT INTO "T_TUnitPrice" VALUES (149, 1, 2, 3, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '32800');
INSERT INTO "T_TUnitPrice" VALUES (150, 1, 2, 3, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '35400');
INSERT INTO "T_TUnitPrice" VALUES (151, 1, 2, 3, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '40400');
INSERT INTO "T_TUnitPrice" VALUES (152, 1, 2, 3, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '37900');
INSERT INTO "T_TUnitPrice" VALUES (153, 1, 2, 3, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '20200');
INSERT INTO "T_TUnitPrice" VALUES (154, 1, 2, 3, 1, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4000', '32800');
INSERT INTO "T_TUnitPrice" VALUES (155, 1, 2, 3, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '25000');
INSERT INTO "T_TUnitPrice" VALUES (156, 1, 2, 3, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '27800');
INSERT INTO "T_TUnitPrice" VALUES (157, 1, 2, 3, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '30600');
INSERT INTO "T_TUnitPrice" VALUES (158, 1, 2, 3, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '30600');
INSERT INTO "T_TUnitPrice" VALUES (159, 1, 2, 3, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '36100');
INSERT INTO "T_TUnitPrice" VALUES (160, 1, 2, 3, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '38900');
INSERT INTO "T_TUnitPrice" VALUES (161, 1, 2, 3, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '44500');
INSERT INTO "T_TUnitPrice" VALUES (162, 1, 2, 3, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '41700');
INSERT INTO "T_TUnitPrice" VALUES (163, 1, 2, 3, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '22200');
INSERT INTO "T_TUnitPrice" VALUES (164, 1, 2, 3, 2, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4400', '36100');
INSERT INTO "T_TUnitPrice" VALUES (165, 1, 2, 3, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '27300');
INSERT INTO "T_TUnitPrice" VALUES (166, 1, 2, 3, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '30300');
INSERT INTO "T_TUnitPrice" VALUES (167, 1, 2, 3, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '33300');
INSERT INTO "T_TUnitPrice" VALUES (168, 1, 2, 3, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '33300');
INSERT INTO "T_TUnitPrice" VALUES (169, 1, 2, 3, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '39400');
INSERT INTO "T_TUnitPrice" VALUES (170, 1, 2, 3, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '42500');
INSERT INTO "T_TUnitPrice" VALUES (171, 1, 2, 3, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '48500');
INSERT INTO "T_TUnitPrice" VALUES (172, 1, 2, 3, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '45500');
INSERT INTO "T_TUnitPrice" VALUES (173, 1, 2, 3, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '24200');
INSERT INTO "T_TUnitPrice" VALUES (174, 1, 2, 3, 3, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4800', '39400');
INSERT INTO "T_TUnitPrice" VALUES (175, 1, 3, 1, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '23400');
INSERT INTO "T_TUnitPrice" VALUES (176, 1, 3, 1, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '26000');
INSERT INTO "T_TUnitPrice" VALUES (177, 1, 3, 1, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '28600');
INSERT INTO "T_TUnitPrice" VALUES (178, 1, 3, 1, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '28600');
INSERT INTO "T_TUnitPrice" VALUES (179, 1, 3, 1, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '33800');
INSERT INTO "T_TUnitPrice" VALUES (180, 1, 3, 1, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '36400');
INSERT INTO "T_TUnitPrice" VALUES (181, 1, 3, 1, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '41600');
INSERT INTO "T_TUnitPrice" VALUES (182, 1, 3, 1, 1, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4000', '31200');
INSERT INTO "T_TUnitPrice" VALUES (183, 1, 3, 1, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '39000');
INSERT INTO "T_TUnitPrice" VALUES (184, 1, 3, 1, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '20800');
INSERT INTO "T_TUnitPrice" VALUES (185, 1, 3, 1, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '25700');
INSERT INTO "T_TUnitPrice" VALUES (186, 1, 3, 1, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '28600');
INSERT INTO "T_TUnitPrice" VALUES (187, 1, 3, 1, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '31400');
INSERT INTO "T_TUnitPrice" VALUES (188, 1, 3, 1, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '31400');
INSERT INTO "T_TUnitPrice" VALUES (189, 1, 3, 1, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '37100');
INSERT INTO "T_TUnitPrice" VALUES (190, 1, 3, 1, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '40000');
INSERT INTO "T_TUnitPrice" VALUES (191, 1, 3, 1, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '45700');
INSERT INTO "T_TUnitPrice" VALUES (192, 1, 3, 1, 2, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4400', '34300');
INSERT INTO "T_TUnitPrice" VALUES (193, 1, 3, 1, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '42900');
INSERT INTO "T_TUnitPrice" VALUES (194, 1, 3, 1, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '22800');
INSERT INTO "T_TUnitPrice" VALUES (195, 1, 3, 1, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '28000');
INSERT INTO "T_TUnitPrice" VALUES (196, 1, 3, 1, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '31200');
INSERT INTO "T_TUnitPrice" VALUES (197, 1, 3, 1, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '34300');
INSERT INTO "T_TUnitPrice" VALUES (198, 1, 3, 1, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '34300');
INSERT INTO "T_TUnitPrice" VALUES (199, 1, 3, 1, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '40500');
INSERT INTO "T_TUnitPrice" VALUES (200, 1, 3, 1, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '43600');
INSERT INTO "T_TUnitPrice" VALUES (201, 1, 3, 1, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '49900');
INSERT INTO "T_TUnitPrice" VALUES (202, 1, 3, 1, 3, 8, 'ﾄﾗﾝｸﾘｯﾄﾞ', 'ｷｽﾞ補修塗装', '4800', '37400');
INSERT INTO "T_TUnitPrice" VALUES (203, 1, 3, 1, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '46800');
INSERT INTO "T_TUnitPrice" VALUES (204, 1, 3, 1, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '24900');
INSERT INTO "T_TUnitPrice" VALUES (205, 1, 3, 2, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '24500');
INSERT INTO "T_TUnitPrice" VALUES (206, 1, 3, 2, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '27300');
INSERT INTO "T_TUnitPrice" VALUES (207, 1, 3, 2, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '30000');
INSERT INTO "T_TUnitPrice" VALUES (208, 1, 3, 2, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '30000');
INSERT INTO "T_TUnitPrice" VALUES (209, 1, 3, 2, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '35400');
INSERT INTO "T_TUnitPrice" VALUES (210, 1, 3, 2, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '38200');
INSERT INTO "T_TUnitPrice" VALUES (211, 1, 3, 2, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '43600');
INSERT INTO "T_TUnitPrice" VALUES (212, 1, 3, 2, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '40900');
INSERT INTO "T_TUnitPrice" VALUES (213, 1, 3, 2, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '21800');
INSERT INTO "T_TUnitPrice" VALUES (214, 1, 3, 2, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '27000');
INSERT INTO "T_TUnitPrice" VALUES (215, 1, 3, 2, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '30000');
INSERT INTO "T_TUnitPrice" VALUES (216, 1, 3, 2, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '33000');
INSERT INTO "T_TUnitPrice" VALUES (217, 1, 3, 2, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '33000');
INSERT INTO "T_TUnitPrice" VALUES (218, 1, 3, 2, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '39000');
INSERT INTO "T_TUnitPrice" VALUES (219, 1, 3, 2, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '42000');
INSERT INTO "T_TUnitPrice" VALUES (220, 1, 3, 2, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '48000');
INSERT INTO "T_TUnitPrice" VALUES (221, 1, 3, 2, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '45000');
INSERT INTO "T_TUnitPrice" VALUES (222, 1, 3, 2, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '24000');
INSERT INTO "T_TUnitPrice" VALUES (223, 1, 3, 2, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '29400');
INSERT INTO "T_TUnitPrice" VALUES (224, 1, 3, 2, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '32700');
INSERT INTO "T_TUnitPrice" VALUES (225, 1, 3, 2, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '36000');
INSERT INTO "T_TUnitPrice" VALUES (226, 1, 3, 2, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '36000');
INSERT INTO "T_TUnitPrice" VALUES (227, 1, 3, 2, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '42500');
INSERT INTO "T_TUnitPrice" VALUES (228, 1, 3, 2, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '45800');
INSERT INTO "T_TUnitPrice" VALUES (229, 1, 3, 2, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '52400');
INSERT INTO "T_TUnitPrice" VALUES (230, 1, 3, 2, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '49100');
INSERT INTO "T_TUnitPrice" VALUES (231, 1, 3, 2, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '26200');
INSERT INTO "T_TUnitPrice" VALUES (232, 1, 3, 3, 1, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3000', '25700');
INSERT INTO "T_TUnitPrice" VALUES (233, 1, 3, 3, 1, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3500', '28600');
INSERT INTO "T_TUnitPrice" VALUES (234, 1, 3, 3, 1, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '31400');
INSERT INTO "T_TUnitPrice" VALUES (235, 1, 3, 3, 1, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3500', '31400');
INSERT INTO "T_TUnitPrice" VALUES (236, 1, 3, 3, 1, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4000', '37100');
INSERT INTO "T_TUnitPrice" VALUES (237, 1, 3, 3, 1, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4500', '40000');
INSERT INTO "T_TUnitPrice" VALUES (238, 1, 3, 3, 1, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5000', '45700');
INSERT INTO "T_TUnitPrice" VALUES (239, 1, 3, 3, 1, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4500', '42900');
INSERT INTO "T_TUnitPrice" VALUES (240, 1, 3, 3, 1, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '22800');
INSERT INTO "T_TUnitPrice" VALUES (241, 1, 3, 3, 1, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4000', '37100');
INSERT INTO "T_TUnitPrice" VALUES (242, 1, 3, 3, 2, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3300', '28300');
INSERT INTO "T_TUnitPrice" VALUES (243, 1, 3, 3, 2, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '3800', '31400');
INSERT INTO "T_TUnitPrice" VALUES (244, 1, 3, 3, 2, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '34600');
INSERT INTO "T_TUnitPrice" VALUES (245, 1, 3, 3, 2, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '3800', '34600');
INSERT INTO "T_TUnitPrice" VALUES (246, 1, 3, 3, 2, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4400', '40800');
INSERT INTO "T_TUnitPrice" VALUES (247, 1, 3, 3, 2, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '4900', '44000');
INSERT INTO "T_TUnitPrice" VALUES (248, 1, 3, 3, 2, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '5500', '50300');
INSERT INTO "T_TUnitPrice" VALUES (249, 1, 3, 3, 2, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '4900', '47100');
INSERT INTO "T_TUnitPrice" VALUES (250, 1, 3, 3, 2, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '25100');
INSERT INTO "T_TUnitPrice" VALUES (251, 1, 3, 3, 2, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4400', '40800');
INSERT INTO "T_TUnitPrice" VALUES (252, 1, 3, 3, 3, 1, 'ﾊﾞﾝﾊﾟｰ', 'ｷｽﾞ補修塗装', '3600', '30800');
INSERT INTO "T_TUnitPrice" VALUES (253, 1, 3, 3, 3, 2, 'ﾌｪﾝﾀﾞｰ', 'ｷｽﾞ補修塗装', '4200', '34300');
INSERT INTO "T_TUnitPrice" VALUES (254, 1, 3, 3, 3, 3, 'Fﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '37700');
INSERT INTO "T_TUnitPrice" VALUES (255, 1, 3, 3, 3, 4, 'Rﾄﾞｱ', 'ｷｽﾞ補修塗装', '4200', '37700');
INSERT INTO "T_TUnitPrice" VALUES (256, 1, 3, 3, 3, 5, 'ｸｫｰﾀｰ', 'ｷｽﾞ補修塗装', '4800', '44600');
INSERT INTO "T_TUnitPrice" VALUES (257, 1, 3, 3, 3, 6, 'ﾌｰﾄﾞ', 'ｷｽﾞ補修塗装', '5400', '48000');
INSERT INTO "T_TUnitPrice" VALUES (258, 1, 3, 3, 3, 7, 'ﾙｰﾌ', 'ｷｽﾞ補修塗装', '6000', '54900');
INSERT INTO "T_TUnitPrice" VALUES (259, 1, 3, 3, 3, 9, '右ｻｲﾄﾞﾊﾟﾈﾙ', 'ｷｽﾞ補修塗装', '5400', '51400');
INSERT INTO "T_TUnitPrice" VALUES (260, 1, 3, 3, 3, 10, 'ﾌｰﾄﾞﾏｽｸ', 'ｷｽﾞ補修塗装', '', '27400');
INSERT INTO "T_TUnitPrice" VALUES (261, 1, 3, 3, 3, 11, 'ｽﾗｲﾄﾞﾄﾞｱ', 'ｷｽﾞ補修塗装', '4800', '44600');
INSERT INTO "T_TUnitPrice" VALUES (262, 2, 1, 1, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '54000', '180000');
INSERT INTO "T_TUnitPrice" VALUES (263, 2, 1, 1, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '59000', '198000');
INSERT INTO "T_TUnitPrice" VALUES (264, 2, 1, 1, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '64000', '216000');
INSERT INTO "T_TUnitPrice" VALUES (265, 2, 1, 2, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '59000', '198000');
INSERT INTO "T_TUnitPrice" VALUES (266, 2, 1, 2, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '65000', '217000');
INSERT INTO "T_TUnitPrice" VALUES (267, 2, 1, 2, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '71000', '237000');
INSERT INTO "T_TUnitPrice" VALUES (268, 2, 1, 3, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '64000', '216000');
INSERT INTO "T_TUnitPrice" VALUES (269, 2, 1, 3, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '71000', '237000');
INSERT INTO "T_TUnitPrice" VALUES (270, 2, 1, 3, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '77000', '259000');
INSERT INTO "T_TUnitPrice" VALUES (271, 2, 2, 1, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '67000', '225000');
INSERT INTO "T_TUnitPrice" VALUES (272, 2, 2, 1, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '74000', '247000');
INSERT INTO "T_TUnitPrice" VALUES (273, 2, 2, 1, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '81000', '270000');
INSERT INTO "T_TUnitPrice" VALUES (274, 2, 2, 2, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '74000', '247000');
INSERT INTO "T_TUnitPrice" VALUES (275, 2, 2, 2, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '81000', '272000');
INSERT INTO "T_TUnitPrice" VALUES (276, 2, 2, 2, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '89000', '297000');
INSERT INTO "T_TUnitPrice" VALUES (277, 2, 2, 3, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '81000', '270000');
INSERT INTO "T_TUnitPrice" VALUES (278, 2, 2, 3, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '89000', '297000');
INSERT INTO "T_TUnitPrice" VALUES (279, 2, 2, 3, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '97000', '324000');
INSERT INTO "T_TUnitPrice" VALUES (280, 2, 3, 1, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '81000', '270000');
INSERT INTO "T_TUnitPrice" VALUES (281, 2, 3, 1, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '89000', '297000');
INSERT INTO "T_TUnitPrice" VALUES (282, 2, 3, 1, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '97000', '324000');
INSERT INTO "T_TUnitPrice" VALUES (283, 2, 3, 2, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '89000', '297000');
INSERT INTO "T_TUnitPrice" VALUES (284, 2, 3, 2, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '97000', '326000');
INSERT INTO "T_TUnitPrice" VALUES (285, 2, 3, 2, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '106000', '356000');
INSERT INTO "T_TUnitPrice" VALUES (286, 2, 3, 3, 1, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '97000', '324000');
INSERT INTO "T_TUnitPrice" VALUES (287, 2, 3, 3, 2, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '106000', '356000');
INSERT INTO "T_TUnitPrice" VALUES (288, 2, 3, 3, 3, 99, 'ﾎﾞﾃﾞｰ全体', '全塗装', '116000', '388000');
