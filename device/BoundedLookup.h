#pragma once

#include <cstddef>

// Values that come from the device or a file are carried as they are, but an
// index made from them must never leave its table: out-of-range values fall
// back to the nearest end.
inline int boundedIndex(long long index, std::size_t size)
{
    if (size == 0 || index < 0)
        return 0;
    if (static_cast<unsigned long long>(index) >= size)
        return static_cast<int>(size - 1);
    return static_cast<int>(index);
}

template<typename T, std::size_t N>
const T &boundedEntry(const T (&table)[N], long long index)
{
    return table[boundedIndex(index, N)];
}
