// Whole workbook files as they come from disk.
#include "exercise.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (auto wb = sheet::Workbook::fromData(bytes)) fuzz::exercise(*wb);
    return 0;
}
