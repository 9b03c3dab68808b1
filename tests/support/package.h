#pragma once
// The parts of a workbook's package as the file holds them, for checks of what a save wrote.
#include <QFile>
#include <QString>
#include <map>
#include <string>
#include <zip.h>

namespace package {

// Every entry's data by name, unpacked, or with ZIP_FL_COMPRESSED as it is stored (deflated).
inline std::map<std::string, std::string> read(const QString& path, zip_flags_t flags = 0)
{
    std::map<std::string, std::string> out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        const zip_uint64_t size = (flags & ZIP_FL_COMPRESSED) ? st.comp_size : st.size;
        std::string data(size, '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), flags);
        if (f) {
            zip_fread(f, data.data(), size);
            zip_fclose(f);
        }
        out[st.name] = data;
    }
    zip_discard(z);
    return out;
}

}  // namespace package
