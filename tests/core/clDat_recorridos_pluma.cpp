// A screen pen for the tests of the element flash, built apart from the
// document's headers.
#include "core/clGraf.h"

clGraf& PlumaDePruebaRecorridos() {
    static clGraf pluma;
    return pluma;
}
