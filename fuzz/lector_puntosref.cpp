// Fuzz target of the reference points file reader: any bytes give twelve
// slots, each empty or holding finite numbers that are not all zero, never a
// crash or a read beyond its bound. The points read are written and read
// again: the same slots come back (a point that rounds to zeros is emptied)
// with the values the four decimals keep. The files live in the in-memory
// file system.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/CoordenadaIndefinida.h"
#include "core/estado/PuntosReferencia.h"
#include "platform/Sistema.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

struct SistemaFuzz : Sistema {
    std::string CarpetaPrograma() const override { return "/p"; }
    std::string CarpetaConfiguracion() const override { return "/c"; }
};

bool Vacio(const PuntoXYZ& p) { return p.X == CoordenadaIndefinida; }

bool Cerca(double a, double b) { return std::fabs(a - b) <= 0.0001 + std::fabs(a) * 1e-12; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static SistemaFuzz sistemaFuzz;
    ArchivosMemoria archivos;
    InstalaArchivos(&archivos);
    InstalaSistema(&sistemaFuzz);
    archivos.Carpeta("/p");
    archivos.Carpeta("/c");
    archivos.Archivo("/p/PuntosRef.txt", std::string(reinterpret_cast<const char*>(datos), n));
    PuntosReferencia p;
    const bool alguno = CargarPuntosRef(p);
    bool lleno = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (Vacio(p[i])) continue;
        if (i == 12 || !std::isfinite(p[i].X) || !std::isfinite(p[i].Y) || !std::isfinite(p[i].Z)) std::abort();
        if (p[i].X == 0 && p[i].Y == 0 && p[i].Z == 0) std::abort();
        lleno = true;
    }
    if (alguno != lleno) std::abort();
    if (!GuardarPuntosRef(p)) std::abort();
    PuntosReferencia q;
    CargarPuntosRef(q);
    for (std::size_t i = 0; i < q.size(); ++i) {
        if (Vacio(q[i])) continue;
        if (Vacio(p[i]) || !Cerca(p[i].X, q[i].X) || !Cerca(p[i].Y, q[i].Y) || !Cerca(p[i].Z, q[i].Z)) std::abort();
    }
    InstalaSistema(nullptr);
    InstalaArchivos(nullptr);
    return 0;
}
