#pragma once
// A two-dimensional string array with the old runtime's bounds (0 To rows, 0 To cols): created
// unallocated, allocated by ReDim (which empties it), read as "" and written as a no-op outside
// its bounds, where the old code's statement would have failed and been skipped.
#include <QString>
#include <vector>

namespace vb {

class StrArray2D {
public:
    StrArray2D() = default;
    StrArray2D(int upper1, int upper2) { redim(upper1, upper2); }

    void redim(int upper1, int upper2)
    {
        m_rows = upper1 + 1;
        m_cols = upper2 + 1;
        if (m_rows < 0) m_rows = 0;
        if (m_cols < 0) m_cols = 0;
        m_cells.assign(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols), QString());
        m_allocated = true;
    }
    void erase()
    {
        m_cells.clear();
        m_rows = m_cols = 0;
        m_allocated = false;
    }
    bool allocated() const { return m_allocated; }
    int ubound1() const { return m_rows - 1; }  // -1 when unallocated
    int ubound2() const { return m_cols - 1; }
    bool inRange(int r, int c) const { return r >= 0 && c >= 0 && r < m_rows && c < m_cols; }

    QString at(int r, int c) const { return inRange(r, c) ? m_cells[index(r, c)] : QString(); }
    bool set(int r, int c, const QString& v)
    {
        if (!inRange(r, c)) return false;
        m_cells[index(r, c)] = v;
        return true;
    }
    bool operator==(const StrArray2D& o) const = default;

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(m_cols) + static_cast<size_t>(c); }
    std::vector<QString> m_cells;
    int m_rows = 0;
    int m_cols = 0;
    bool m_allocated = false;
};

}  // namespace vb
