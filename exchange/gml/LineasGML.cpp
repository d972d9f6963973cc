/*
 * Reads the file in pieces of up to one MiB into a reused buffer and cuts lines out of it with
 * memchr. A line with no end yet is carried over into the next piece. trasCR_ links a CR that ends
 * one call to a LF that may begin the next piece.
 */
#include "exchange/gml/LineasGML.h"

#include <algorithm>
#include <cstring>

#include "exchange/gml/defGMLParcela.h"

namespace defGMLParcela {

namespace {
constexpr std::size_t TamañoPieza = std::size_t{1} << 20;
}

std::unique_ptr<LineasGML> LineasGML::Abre(const std::string& ruta) {
    auto f = archivos().AbreLectura(ruta);
    if (!f) return nullptr;
    return std::make_unique<LineasGML>(std::move(f));
}

LineasGML::LineasGML(std::unique_ptr<LecturaArchivo> archivo) : archivo_(std::move(archivo)) {}

bool LineasGML::Llena() {
    const std::uint64_t resto = archivo_->Restante();
    if (resto == 0) return false;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(resto, TamañoPieza));
    // The buffer only grows and is reused for every later piece.
    if (memoria_.size() < n) memoria_.resize(n);
    if (!archivo_->Lee(memoria_.data(), n)) throw FalloLecturaGML("No se pudo leer el archivo");
    inicio_ = 0;
    fin_ = n;
    return true;
}

bool LineasGML::Siguiente(std::string& linea) {
    linea.clear();
    bool hayAlgo = false;
    for (;;) {
        // At end of file, a last line with no terminator still counts as a line.
        if (inicio_ == fin_ && !Llena()) return hayAlgo;
        // The previous line ended at a CR; a LF right after it is skipped, so CR LF gives one
        // line, not an extra empty one.
        if (trasCR_) {
            trasCR_ = false;
            if (memoria_[inicio_] == '\n') {
                ++inicio_;
                continue;
            }
        }
        const char* p = memoria_.data() + inicio_;
        const std::size_t n = fin_ - inicio_;
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
        const std::size_t hasta = lf ? static_cast<std::size_t>(lf - p) : n;
        // The CR is searched only before the LF, so whichever terminator comes first cuts the
        // line.
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', hasta));
        const std::size_t corte = cr ? static_cast<std::size_t>(cr - p) : hasta;
        // The limit applies to the whole line built across pieces and is checked before appending.
        if (linea.size() + corte > LongitudMaximaLinea) throw FalloLecturaGML("Línea demasiado larga");
        linea.append(p, corte);
        hayAlgo = true;
        if (cr || lf) {
            inicio_ += corte + 1;
            trasCR_ = cr != nullptr;
            return true;
        }
        // This piece has no terminator, so the line goes on in the next piece.
        inicio_ = fin_;
    }
}

}  // namespace defGMLParcela
