// Walks over the elements of the document with its shared cursor, the
// selection and the display-mode visibility of codes and elements, and the
// flash that shows an element to the user.
#include <algorithm>
#include <cstdint>
#include <vector>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defGraf.h"

namespace {

bool EsLineaConCoincidencias(std::int16_t tipo) { return tipo == 201 || tipo == 203; }

// First index of the scan that looks for an Id: elements are numbered as they
// are added and dead records keep their place, so Id n usually lies at n - 1
// or slightly after.
std::int32_t InicioBusquedaId(std::int32_t id, std::int32_t ultimo) {
    const std::int64_t inicio = static_cast<std::int64_t>(id) - 2;
    if (inicio < 0 || inicio > ultimo) return 0;
    return static_cast<std::int32_t>(inicio);
}

}  // namespace

// ---- Visibility -------------------------------------------------------------

bool clDat::CodigoVisibleIndice(std::int32_t indice) const {
    if (!Codigos.EnUso(indice)) return false;
    const std::int16_t banderas = Codigos.Datos[indice].Banderas;
    switch (modoVisualizacion_) {
    case 256:
    case 512:
    case 1024:
    case 2048:
    case 4096:
    case 8192:
    case 16384:  // the blocked codes
        return (banderas & modoVisualizacion_) != 0;
    default:
        return true;
    }
}

std::int32_t clDat::CodigoDeUsado(std::int32_t codigoUsado) const {
    if (!CodigosUsados.EnUso(codigoUsado)) return -1;
    const RegCodigoUsado& u = CodigosUsados.Datos[codigoUsado];
    if (!defGraf::EsTipoCodigo(u.Tipo)) return -1;
    if (!Codigos.EnUso(u.IndCodigo) || Codigos.Datos[u.IndCodigo].Tipo != u.Tipo) return -1;
    return u.IndCodigo;
}

bool clDat::PruebaCoincidentes(std::int32_t elemento, bool bloqueo) const {
    if (!Elementos.EnUso(elemento)) return false;
    const RegElemento& r = Elementos.Datos[elemento];
    for (const std::int16_t cu : {r.Entero1, r.Entero2, r.Entero3}) {
        const std::int32_t c = CodigoDeUsado(cu);
        if (c < 0) continue;
        if (bloqueo ? (Codigos.Datos[c].Banderas & 0x4000) != 0 : CodigoVisibleIndice(c)) return true;
    }
    return false;
}

bool clDat::EltoVisible(std::int32_t indice) const {
    if (!Elementos.EnUso(indice)) return false;
    const RegElemento& r = Elementos.Datos[indice];
    const std::int32_t c = CodigoDeUsado(r.CodigoUsado);
    if (c < 0) return false;
    if (CodigoVisibleIndice(c)) return true;
    return EsLineaConCoincidencias(Codigos.Datos[c].Tipo) && PruebaCoincidentes(indice, false);
}

bool clDat::CodigoVisibleElto(cldGElto& elto) {
    const std::int32_t guardado = CodigoActual;
    bool visible = false;
    try {
        visible = BuscaCodigo(elto.Codigo()) && CodigoVisibleIndice(CodigoActual);
    } catch (const ErrorSistema&) {
        visible = false;  // an element without a code has no code to show
    }
    if (!visible && EsLineaConCoincidencias(elto.Tipo()) && elto.PrimeraCoincidencia()) {
        std::int32_t elin = 0;
        std::string nombre;
        while (!visible && elto.LeeCoincidencia(elin, nombre))
            visible = BuscaCodigo(nombre) && CodigoVisibleIndice(CodigoActual);
    }
    CodigoActual = guardado;
    return visible;
}

// ---- Walks ------------------------------------------------------------------

bool clDat::AvanzaRecorrido(std::int32_t& posicion, std::int32_t desde, std::int16_t bit) {
    for (std::int32_t i = desde < 0 ? 0 : desde; i <= Elementos.Ultimo; ++i) {
        if (bit != 0 && !(Elementos.Datos[i].Estado & bit)) continue;
        if (EltoVisible(i)) {
            posicion = i;
            EltoActual = i;
            return true;
        }
    }
    return false;
}

bool clDat::PrimerElto() {
    CompruebaInicializado();
    PosRecorrido = -1;
    return AvanzaRecorrido(PosRecorrido, 0, 0);
}

// The walk position stays advanced when nothing is found, so a further call
// finds nothing either; the current element is left as it was.
bool clDat::SiguienteElto() {
    CompruebaInicializado();
    if (PosRecorrido < INT32_MAX) ++PosRecorrido;
    return AvanzaRecorrido(PosRecorrido, PosRecorrido, 0);
}

bool clDat::IrAElto(std::int32_t clave) {
    CompruebaInicializado();
    auto vivo = [&](std::int32_t i) { return CodigoDeUsado(Elementos.Datos[i].CodigoUsado) >= 0; };
    if (clave >= 0) {
        if (Elementos.EnUso(EltoActual) && Elementos.Datos[EltoActual].Id == clave && vivo(EltoActual)) return true;
        // The first live record with that Id from the expected place on, else
        // the first before it.
        const std::int32_t inicio = InicioBusquedaId(clave, Elementos.Ultimo);
        const std::span<const std::int32_t> registros = RegistrosId(clave);
        const auto desde = std::lower_bound(registros.begin(), registros.end(), inicio);
        for (auto it = desde; it != registros.end(); ++it)
            if (vivo(*it)) return EltoActual = *it, true;
        for (auto it = registros.begin(); it != desde; ++it)
            if (vivo(*it)) return EltoActual = *it, true;
        return false;
    }
    // -k: the k-th marked element.
    std::int64_t falta = -static_cast<std::int64_t>(clave);
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        if ((Elementos.Datos[i].Estado & EstadoMarcado) && vivo(i) && --falta == 0) {
            EltoActual = i;
            return true;
        }
    }
    return false;
}

bool clDat::IrAPrimerSeleccionado() {
    CompruebaInicializado();
    if (!haySeleccion_ || IdPrimerSeleccionado < 0) return false;
    return IrAElto(IdPrimerSeleccionado);
}

std::int32_t clDat::IndiceEltoId(std::int32_t id) const {
    if (Elementos.EnUso(EltoActual) && Elementos.Datos[EltoActual].Id == id) return EltoActual;
    const std::int32_t inicio = InicioBusquedaId(id, Elementos.Ultimo);
    const std::span<const std::int32_t> registros = RegistrosId(id);
    if (registros.empty()) return NingunoLargo;
    const auto desde = std::lower_bound(registros.begin(), registros.end(), inicio);
    return desde != registros.end() ? *desde : registros.front();
}

// ---- Selection --------------------------------------------------------------

// The current element can carry a selection: within the table, with a
// used-code index in range whose entry has a valid type.
void clDat::CompruebaSeleccionable() const {
    if (!Elementos.EnUso(EltoActual) || !CodigosUsados.EnUso(Elementos.Datos[EltoActual].CodigoUsado) ||
        !defGraf::EsTipoCodigo(CodigosUsados.Datos[Elementos.Datos[EltoActual].CodigoUsado].Tipo))
        LanzaError(51515, "Elemento Gráfico no válido-A");
}

void clDat::SeleccionaElto() {
    CompruebaInicializado();
    CompruebaSeleccionable();
    RegElemento& r = Elementos.Datos[EltoActual];
    if (!(r.Estado & EstadoSeleccionado)) {
        ++NumSeleccionados;
        r.Estado |= EstadoSeleccionado;
    }
    haySeleccion_ = true;
    IdPrimerSeleccionado = r.Id;
}

void clDat::DeseleccionaElto() {
    CompruebaInicializado();
    CompruebaSeleccionable();
    RegElemento& r = Elementos.Datos[EltoActual];
    // Only an element that was selected leaves the count.
    const bool estaba = (r.Estado & EstadoSeleccionado) != 0;
    r.Estado &= ~EstadoSeleccionado;
    PosRecorridoMarcado = EltoActual;
    if (!SiguienteMarcado()) PrimerMarcado();
    if (estaba) --NumSeleccionados;
    if (!haySeleccion_ || NumSeleccionados < 1) {
        // Nothing left selected: the selection is off.
        haySeleccion_ = false;
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;
    } else {
        IdPrimerSeleccionado = Elementos.Datos[EltoActual].Id;
    }
}

void clDat::InvierteSeleccionVisible() {
    CompruebaInicializado();
    const bool habia = haySeleccion_;
    haySeleccion_ = false;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    if (!habia) return;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        if (!EltoVisible(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        if (r.Estado & EstadoSeleccionado) {
            r.Estado &= ~EstadoSeleccionado;
            continue;
        }
        r.Estado |= EstadoSeleccionado;
        if (!haySeleccion_) {
            haySeleccion_ = true;
            NumSeleccionados = 1;
            IdPrimerSeleccionado = r.Id;
            EltoActual = i;
        } else {
            ++NumSeleccionados;
        }
    }
    if (NumSeleccionados < 1) {
        haySeleccion_ = false;
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;
    }
}

bool clDat::PrimerMarcado() {
    CompruebaInicializado();
    PosRecorridoMarcado = -1;
    if (!haySeleccion_) {
        IdPrimerSeleccionado = -1;
        NumSeleccionados = 0;
        return false;
    }
    return AvanzaRecorrido(PosRecorridoMarcado, 0, EstadoSeleccionado);
}

bool clDat::SiguienteMarcado() {
    CompruebaInicializado();
    if (PosRecorridoMarcado < INT32_MAX) ++PosRecorridoMarcado;
    return AvanzaRecorrido(PosRecorridoMarcado, PosRecorridoMarcado, EstadoSeleccionado);
}
