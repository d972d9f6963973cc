#include "core/base/MemoriaGrande.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

// A table grown one element at a time from a few bytes to well past the
// huge-page blocks keeps every value through each move between small and
// big blocks; a big block starts on a 2 MB boundary.
TEST(MemoriaGrande, TablaQueCreceConservaSusValores) {
    VectorGrande<std::int64_t> v;
    const std::int64_t n = 3 * 1024 * 1024;  // 24 MB
    bool grandeAlineado = true;
    for (std::int64_t i = 0; i < n; ++i) {
        v.push_back(i * 7);
        if (v.capacity() * sizeof(std::int64_t) >= memoria_grande::Umbral)
            grandeAlineado = grandeAlineado && reinterpret_cast<std::uintptr_t>(v.data()) % memoria_grande::Pagina == 0;
    }
    EXPECT_TRUE(grandeAlineado);
    std::int64_t malos = 0;
    for (std::int64_t i = 0; i < n; ++i) malos += v[static_cast<std::size_t>(i)] != i * 7;
    EXPECT_EQ(malos, 0);
    v.resize(10);
    v.shrink_to_fit();
    EXPECT_EQ(std::accumulate(v.begin(), v.end(), std::int64_t(0)), 7 * 45);
}
