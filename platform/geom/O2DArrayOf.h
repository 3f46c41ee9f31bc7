#pragma once
// The ordered point list behind O2DArrayPoint and O2DArrayDblPoint. Order is kept exactly; an index out of
// range throws std::out_of_range. A closed list ends with a copy of its first point.
#include <stdexcept>
#include <vector>

template <class P>
class O2DArrayOf {
public:
    using value_type = P;

    // Size
    int GetSize() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    // New points are at the origin; a negative size throws.
    void SetSize(int n)
    {
        if (n < 0)
            throw std::out_of_range("O2DArray::SetSize");
        m_points.resize(static_cast<size_t>(n));
    }

    // Read and write
    P& GetAt(int i) { return m_points.at(checked(i)); }
    const P& GetAt(int i) const { return m_points.at(checked(i)); }
    P& operator[](int i) { return GetAt(i); }
    const P& operator[](int i) const { return GetAt(i); }
    void SetAt(int i, const P& p) { GetAt(i) = p; }
    const std::vector<P>& GetData() const { return m_points; }

    // Edit
    // Appends p; returns its index.
    int Add(const P& p)
    {
        m_points.push_back(p);
        return GetSize() - 1;
    }
    // n copies of p before index i (0..size).
    void InsertAt(int i, const P& p, int n = 1)
    {
        if (i < 0 || i > GetSize() || n < 0)
            throw std::out_of_range("O2DArray::InsertAt");
        m_points.insert(m_points.begin() + i, static_cast<size_t>(n), p);
    }
    // n points from index i; the whole range must exist.
    void RemoveAt(int i, int n = 1)
    {
        if (i < 0 || n < 0 || i + static_cast<long long>(n) > GetSize())
            throw std::out_of_range("O2DArray::RemoveAt");
        m_points.erase(m_points.begin() + i, m_points.begin() + i + n);
    }
    void RemoveAll() { m_points.clear(); }

    // Closing
    // At least 3 points and the last equals the first.
    bool IsClosed() const { return m_points.size() >= 3 && m_points.back() == m_points.front(); }
    // Appends a copy of the first point unless the last already equals it.
    void AddClose()
    {
        if (!m_points.empty() && !(m_points.back() == m_points.front()))
            m_points.push_back(m_points.front());
    }

    // Iterate
    auto begin() { return m_points.begin(); }
    auto end() { return m_points.end(); }
    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

    friend bool operator==(const O2DArrayOf&, const O2DArrayOf&) = default;

protected:
    size_t checked(int i) const
    {
        if (i < 0 || i >= GetSize())
            throw std::out_of_range("O2DArray index");
        return static_cast<size_t>(i);
    }

    std::vector<P> m_points;
};
