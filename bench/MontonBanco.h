#pragma once
// Each side of a comparison starts from the same heap. A calculation run
// keeps the memory its steps freed (up to 256 MB stay for the next run), and
// the C library keeps some of any program's freed memory too: an entry run
// after another would find those pages already touched and skip the system's
// clearing of fresh ones, which the first entry paid. Called before an entry
// is timed, this gives that memory back to the system.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline void MontonSinReservas() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
