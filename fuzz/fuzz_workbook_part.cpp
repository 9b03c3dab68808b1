// One XML part of a valid workbook replaced by the input (its first byte chooses the part), so
// the fuzzer works on the XML the readers interpret instead of on compressed bytes.
#include "base_workbook.h"
#include "exercise.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray pack(const fuzz::Parts& parts)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(buffer);
    zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t idx = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    QByteArray out;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    out.resize(static_cast<qsizetype>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(out.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&ze);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    fuzz::Parts parts = fuzz::baseWorkbook();
    parts[static_cast<size_t>(data[0] % fuzz::kReplaceableParts)].second.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    if (auto wb = sheet::Workbook::fromData(pack(parts))) fuzz::exercise(*wb, fuzz::roll(data, size), 8);
    return 0;
}
