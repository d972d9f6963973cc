#pragma once
// An allocator for the engines' big tables (hundreds of thousands of
// segments, ends or cells). Blocks of 4 MB and more are aligned to 2 MB and
// offered to the system as huge pages, so filling a table takes one page
// fault every 2 MB instead of one every 4 kB; on a machine without huge pages
// the block is an ordinary one. Smaller blocks come from operator new.
//
//     std::vector<Segmento, MemoriaGrande<Segmento>> tabla;
//
// Fresh pages are the dearest part of filling a big table: the system clears
// each one on its first touch. While a run holds a memoria_grande::Retencion,
// the memory its steps free stays in the program for its next steps and
// tables (pages already touched are not cleared again); when the last one
// ends, up to ConservadoTrasCalculo bytes of it stay for the next run and the
// rest goes back to the system.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace memoria_grande {
constexpr std::size_t Pagina = std::size_t(2) << 20;
constexpr std::size_t Umbral = std::size_t(4) << 20;

inline void* Pide(std::size_t bytes) {
    if (bytes < Umbral) return ::operator new(bytes);
    const std::size_t redondeo = (bytes + Pagina - 1) / Pagina * Pagina;
    void* p = std::aligned_alloc(Pagina, redondeo);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, redondeo, MADV_HUGEPAGE);  // a refusal leaves ordinary pages
#endif
    return p;
}

inline void Devuelve(void* p, std::size_t bytes) noexcept {
    if (bytes < Umbral) ::operator delete(p);
    else std::free(p);
}

constexpr std::size_t ConservadoTrasCalculo = std::size_t(256) << 20;

// Freed memory kept in the program while alive; nested runs share one.
class Retencion {
public:
    Retencion();
    ~Retencion();
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;
};
}  // namespace memoria_grande

template <class T>
struct MemoriaGrande {
    using value_type = T;
    MemoriaGrande() noexcept = default;
    template <class U>
    MemoriaGrande(const MemoriaGrande<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(memoria_grande::Pide(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { memoria_grande::Devuelve(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const MemoriaGrande<U>&) const noexcept {
        return true;
    }
};

template <class T>
using VectorGrande = std::vector<T, MemoriaGrande<T>>;
