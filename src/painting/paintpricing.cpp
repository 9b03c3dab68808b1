/*
 * Turns painting indexes into yen amounts, and paint and vehicle-kind names into the codes and
 * names the tables use. An index times the painting rate goes through RoundAmount only when the
 * document rounds, and paintTotals builds the material and subtotal from labour, additions and
 * bumper amount. Any step whose amount leaves the range gives nullopt rather than a wrong number.
 * The row lookups set a filter on the recordset they are given and read its first row.
 */
#include "painting/paintpricing.h"

#include "core/rounding.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <cmath>

namespace painting {

std::optional<QString> paintKindCode(const QString& paintKind)
{
    // Empty gives nothing, but an unknown kind gives an empty code, so callers can tell "no kind"
    // from "kind without a code".
    if (paintKind.isEmpty()) return std::nullopt;
    if (paintKind == QStringLiteral("ｿﾘｯﾄﾞ")) return QStringLiteral("S");
    if (paintKind == QStringLiteral("3ｺｰﾄﾊﾟｰﾙ")) return QStringLiteral("3P");
    if (paintKind == QStringLiteral("ﾒﾀﾘｯｸ")) return QStringLiteral("M");
    if (paintKind == QStringLiteral("2ｺｰﾄﾊﾟｰﾙ")) return QStringLiteral("2P");
    return QString();
}

bool isSolidPaint(const QString& paintKind) { return paintKind == QStringLiteral("ｿﾘｯﾄﾞ"); }

QString singleText(float value)
{
    // Zero, infinity and NaN all show as "0".
    if (value == 0.0f || !std::isfinite(value)) return QStringLiteral("0");
    QString s = QString::number(static_cast<double>(value), 'g', 7);
    if (s.contains(u'e')) {
        const double d = static_cast<double>(value);
        // Exponent text for moderate values is printed again in fixed form: 1.5e-05 becomes
        // "0.0000150", trimmed below to "0.000015".
        if (std::fabs(d) >= 1e-5 && std::fabs(d) < 1e7) s = QString::number(d, 'f', 7);
    }
    // Trailing zeros go only from plain decimals: "2.50" gives "2.5", "3.0" gives "3".
    if (s.contains(u'.') && !s.contains(u'e')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

std::optional<int32_t> amountFromIndex(double index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                       int16_t roundMode)
{
    // CLng gives nothing when the product does not fit; index 1.5 at rate 6000 gives 9000.
    const auto v = vb::CLng(index * static_cast<double>(rate));
    if (!v) return std::nullopt;
    // A document round position of 0 keeps the amount unrounded.
    if (documentRoundPos == 0) return v;
    return RoundAmount(*v, roundPos, roundMode);
}

std::optional<int32_t> indexAmount(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                   int16_t roundMode)
{
    // An unreadable index counts as 0. It is read in single precision here, while lineLabour reads
    // a line's index as a double.
    const float sisu = vb::CSng(index).value_or(0.0f);
    return amountFromIndex(static_cast<double>(sisu), rate, documentRoundPos, roundPos, roundMode);
}

std::optional<int32_t> lineLabour(const QString& index, int16_t rate, int16_t documentRoundPos, int16_t roundPos,
                                  int16_t roundMode)
{
    return amountFromIndex(vb::CDbl(index).value_or(0.0), rate, documentRoundPos, roundPos, roundMode);
}

std::optional<int32_t> materialOf(const QString& coefficient, qint64 base)
{
    const float k = vb::CSng(coefficient).value_or(0.0f);
    // material = coefficient times base. An unreadable coefficient counts as 0, and a product
    // outside the CLng range gives nothing.
    return vb::CLng(static_cast<double>(k) * static_cast<double>(base));
}

std::optional<PaintTotals> paintTotals(qint64 labour, qint64 additions, qint64 bumper, const QString& coefficient,
                                       int16_t roundPos, int16_t roundMode)
{
    const qint64 base = labour + additions + bumper;
    // Each part and their sum must fit before the material is taken.
    if (!fitsAmount(labour) || !fitsAmount(additions) || !fitsAmount(base)) return std::nullopt;
    const auto material = materialOf(coefficient, base);
    // The unrounded subtotal must fit as well, before either value is rounded.
    if (!material || !fitsAmount(base + *material)) return std::nullopt;
    // Nothing is no amount to round.
    const auto rounded = [&](qint64 v) -> std::optional<int32_t> {
        // Zero bypasses RoundAmount and stays 0.
        return v == 0 ? 0 : RoundAmount(static_cast<int32_t>(v), roundPos, roundMode);
    };
    const auto m = rounded(*material);
    const auto s = rounded(base + *material);
    if (!m || !s) return std::nullopt;
    return PaintTotals{*m, *s};
}

QString lineMaterialText(const QString& coefficient, const QString& labour, int16_t documentRoundPos,
                         int16_t roundPos, int16_t roundMode)
{
    // An empty or unreadable labour caption gives an empty material text.
    const auto k = captionAmount(labour);
    if (!k) return QString();
    const auto m = materialOf(coefficient, *k);
    if (!m) return QString();
    if (documentRoundPos == 0) return vb::amountText(*m);
    const auto rounded = RoundAmount(*m, roundPos, roundMode);
    return rounded ? vb::amountText(*rounded) : QString();
}

std::optional<int32_t> captionAmount(const QString& caption)
{
    if (caption.isEmpty()) return std::nullopt;
    const auto n = vb::parseNumber(caption);
    if (!n) return std::nullopt;
    // Parsed numbers are narrowed by CLng, so one outside its range gives nothing.
    return vb::CLng(*n);
}

namespace {

bool seekFirst(db::Recordset& rs, const db::Criteria& where)
{
    if (!rs.IsOpen()) return false;
    // A closed recordset reports no match, and the filter is left set after the lookup.
    rs.SetFilter(where);
    return rs.RecordCount() > 0;
}

}  // namespace

std::optional<QString> firstRowText(db::Recordset& rs, const db::Criteria& where, int position)
{
    // Reads the field at position from row 0, the first filtered row; a position outside the
    // fields gives nothing.
    if (!seekFirst(rs, where) || position < 0 || position >= rs.FieldCount()) return std::nullopt;
    return rs.RowText(0, position);
}

std::optional<QString> firstRowText(db::Recordset& rs, const db::Criteria& where, const QString& field)
{
    if (!rs.IsOpen()) return std::nullopt;
    const int position = rs.FieldIndex(field);
    // An unknown field name gives nothing.
    if (position < 0) return std::nullopt;
    return firstRowText(rs, where, position);
}

QString vehicleKindLongName(const QString& shortName)
{
    if (shortName == QStringLiteral("小型")) return QStringLiteral("小型自動車");
    if (shortName == QStringLiteral("普通")) return QStringLiteral("普通自動車");
    if (shortName == QStringLiteral("軽自")) return QStringLiteral("軽自動車");
    return QString();
}

std::optional<QString> vehicleKindShortName(const QString& longName)
{
    // An empty long name gives an empty short name, while an unknown one gives nothing.
    if (longName.isEmpty()) return QString();
    if (longName == QStringLiteral("小型自動車")) return QStringLiteral("小型");
    if (longName == QStringLiteral("普通自動車")) return QStringLiteral("普通");
    if (longName == QStringLiteral("軽自動車")) return QStringLiteral("軽自");
    return std::nullopt;
}

}  // namespace painting
