// Fuzz target of the help documents' RTF reader: any bytes give paragraphs
// (never an exception), each of a known level.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/DocumentoRtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string rtf(reinterpret_cast<const char*>(datos), n);
    std::vector<ParrafoRtf> p;
    try {
        p = LeeDocumentoRtf(rtf);
    } catch (...) {
        std::abort();
    }
    for (const ParrafoRtf& q : p)
        if (q.Nivel < 0 || q.Nivel > 3) std::abort();
    return 0;
}
