#pragma once
#include "platform/db/datalist.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"

#include <cstdint>
#include <optional>

namespace worklines {

// The key of the list's current item: field of the row of rs that the item shows (a data list
// holds the rows of its row source in order). nullopt when no item is current or the key is no
// 16-bit number.
inline std::optional<int16_t> chosenKey(const db::DataList* list, const db::Recordset& rs, const QString& field)
{
    const int row = list->currentRow();
    const int col = rs.FieldIndex(field);
    if (row < 0 || row >= rs.RecordCount() || col < 0) return std::nullopt;
    return vb::CInt(rs.RowText(row, col));
}

}  // namespace worklines
