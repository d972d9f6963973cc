#pragma once
// A reference (GEOS) timed after the program's own entries must not run on
// the memory they kept: a calculation run keeps what its steps freed (up to
// 256 MB stay for the next run), and a reference using those pages would skip
// the system's clearing of fresh ones, which the program's first entry paid.
// Called before the reference is timed, this gives that memory back to the
// system. The program's entries keep the heap the earlier ones left, as a
// calculation after another does in the program.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline void MontonSinReservas() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
