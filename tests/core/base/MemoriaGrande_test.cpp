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

// Under AddressSanitizer the sanitizer's own allocator serves every block, so
// the C library's heap neither holds nor reports them: nothing to check there.
#if defined(__SANITIZE_ADDRESS__)
#define ASIGNADOR_DEL_SANITIZADOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASIGNADOR_DEL_SANITIZADOR 1
#endif
#endif

#if defined(__GLIBC__) && !defined(ASIGNADOR_DEL_SANITIZADOR)
#include <malloc.h>

#include <cstdlib>

namespace {
std::size_t BytesLibres() { return mallinfo2().fordblks; }
std::size_t BytesDelSistema() {
    const auto m = mallinfo2();
    return m.arena + m.hblkhd;
}
// A block of that size, every page touched, freed again (the compiler may
// not leave the pair out: the block escapes).
void UsaYLibera(std::size_t bytes) {
    auto* p = static_cast<char*>(std::malloc(bytes));
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < bytes; i += 4096) p[i] = 1;
    asm volatile("" : : "r"(p) : "memory");
    std::free(p);
}
}  // namespace

// Inside a calculation (nested ones too) a freed 64 MB table stays in the
// program and the next one takes it without asking the system for more.
TEST(MemoriaGrande, UnCalculoConservaLoQueLibera) {
    constexpr std::size_t M = std::size_t(64) << 20;
    memoria_grande::Retencion calculo;
    {
        memoria_grande::Retencion paso;
        UsaYLibera(M);
    }
    EXPECT_GE(BytesLibres(), M);
    const std::size_t sistema = BytesDelSistema();
    UsaYLibera(M);
    EXPECT_EQ(BytesDelSistema(), sistema);
}

// When the last calculation ends, more freed memory than the program keeps
// for the next one goes back to the system.
TEST(MemoriaGrande, AlTerminarDevuelveLoQueExcedeLoConservado) {
    {
        memoria_grande::Retencion calculo;
        UsaYLibera(memoria_grande::ConservadoTrasCalculo + (std::size_t(64) << 20));
        EXPECT_GT(BytesLibres(), memoria_grande::ConservadoTrasCalculo);
    }
    EXPECT_LT(BytesLibres(), memoria_grande::ConservadoTrasCalculo);
}
#endif
