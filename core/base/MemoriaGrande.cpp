#include "core/base/MemoriaGrande.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memoria_grande {
namespace {
std::mutex cerrojo;
int retenciones = 0;
}  // namespace

// By default the C library gives back freed memory at the top of its heap
// and unmaps big blocks as they are freed, so every table of the next step
// gets fresh pages. While a run lasts it keeps both. At the end big blocks
// are mapped on their own again and up to ConservadoTrasCalculo bytes stay for
// the next run (the areas after the topology); more than that goes back now.
Retencion::Retencion() {
    std::lock_guard<std::mutex> l(cerrojo);
    if (retenciones++ > 0) return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

Retencion::~Retencion() {
    std::lock_guard<std::mutex> l(cerrojo);
    if (--retenciones > 0) return;
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(ConservadoTrasCalculo));
    if (mallinfo2().fordblks > ConservadoTrasCalculo) malloc_trim(0);
#endif
}

}  // namespace memoria_grande
