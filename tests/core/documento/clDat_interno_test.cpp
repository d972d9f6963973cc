// Helpers of the document's sources: which failures a skipped step passes
// over, and the directory's 32-bit sizes computed in 64 bits.
#include "core/documento/clDat_interno.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>
#include <stdexcept>

#include "core/base/ErrorSistema.h"

// Only the system's own errors are passed over; a programming error reaches
// the caller so that tests and reports show it.
TEST(clDatInterno, SaltaSiFallaSoloPasaLosErroresDelSistema) {
    EXPECT_NO_THROW(clDatInterno::SaltaSiFalla([] { throw ErrorSistema(51520, "No hay datos de trazado (clDat)"); }));
    EXPECT_THROW(clDatInterno::SaltaSiFalla([] { throw std::out_of_range("índice"); }), std::out_of_range);
    EXPECT_THROW(clDatInterno::SaltaSiFalla([] { throw std::bad_alloc(); }), std::bad_alloc);
}

// Section sizes past 2 GiB do not wrap: the overflow error instead.
TEST(clDatInterno, TamañoSeccionEn64Bits) {
    struct Caso {
        std::uint64_t entradas;
        std::int32_t registro;
        std::int64_t esperado;  // -1: overflow
    };
    const Caso casos[] = {
        {0, 80, 0},
        {64, 80, 5120},
        {26843545, 80, 2147483600},   // the largest element table the file holds
        {26843546, 80, -1},           // 2 GiB + 80 bytes
        {268435456, 8, -1},           // exactly 2 GiB of 2D points
        {268435455, 8, 2147483640},
        {1ull << 40, 2, -1},          // wraps to a small number in 32 bits
        {static_cast<std::uint64_t>(INT32_MAX), 1, INT32_MAX},
        {static_cast<std::uint64_t>(INT32_MAX) + 1, 1, -1},
    };
    for (const auto& c : casos) {
        if (c.esperado < 0) {
            try {
                clDatInterno::TamañoSeccion(c.entradas, c.registro);
                ADD_FAILURE() << c.entradas << " x " << c.registro;
            } catch (const ErrorSistema& e) {
                EXPECT_EQ(e.Numero(), NumeroDesbordamiento);
            }
        } else {
            EXPECT_EQ(clDatInterno::TamañoSeccion(c.entradas, c.registro), c.esperado) << c.entradas;
        }
    }
    EXPECT_THROW(clDatInterno::CampoDirectorio(1ull << 31), ErrorSistema);
    EXPECT_EQ(clDatInterno::CampoDirectorio(5), 5);
}
