// The merge of one source file: its header, the codes of each element made
// sure of in the destination, and the copy of each accepted element moved,
// shifted in Z and cut.
#include <cmath>
#include <exception>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "lists/clReunion.h"
#include "platform/Sistema.h"

namespace {

// Tolerance passed to RecortaLinea when a copied point list is cut by the zone.
constexpr double ToleranciaCorte = 0.0001;

// How the copy treats a type: whether it is valid, a point list, whether the
// Z shift applies and whether it is a dimension.
struct TratoTipo {
    bool valido = false;
    bool linea = false;
    bool cambiaZ = false;
    bool acotacion = false;
};

// Maps an element type, and for type 303 also its centroid style, to its treatment. Any type or
// style not listed gets an all-false TratoTipo, which CopiarElemento reports as invalid and skips.
// For example, type 202 is a valid point list that takes the Z shift, while 201 is a point list
// that keeps its Z.
TratoTipo Trato(std::int16_t tipo, std::int16_t centroide) {
    switch (tipo) {
        case 101:
        case 102:
        case 301:
        case 302:
            return {true, false, true, false};
        case 111:
            return {true, false, false, false};
        case 201:
        case 401:
            return {true, true, false, false};
        case 202:
        case 203:
            return {true, true, true, false};
        case 311:
            return {true, false, false, true};
        // Type 303 is valid only for the centroid styles listed here, and then it takes the Z
        // shift. Any other style makes the element invalid.
        case 303:
            switch (centroide) {
                case 0: case 1130: case 1140: case 1150: case 1230: case 1240: case 1330: case 1340:
                case 1350: case 1415: case 1531: case 1536: case 1540: case 1550:
                    return {true, false, true, false};
                default:
                    return {};
            }
        default:
            return {};
    }
}

// These are the two types whose centroid style must equal the destination code's style before
// RecorreOrigen accepts them.
bool EsCentroide(std::int16_t tipo) { return tipo == 303 || tipo == 102; }

}  // namespace

// Reports the source element's anchor to three decimals plus its short info, so an error line can
// be traced to its element. If formatting throws, std::to_string prints the coordinates with its
// default six decimals instead.
void clReunion::LineaInfo() {
    std::string t;
    try {
        t = "     X=" + defGeneral::FormatoNumero(origen_.X0, 0, 3) +
            "  Y=" + defGeneral::FormatoNumero(origen_.Y0, 0, 3);
    } catch (const std::exception&) {
        t = "     X=" + std::to_string(origen_.X0) + "  Y=" + std::to_string(origen_.Y0);
    }
    Informe(t + "  " + origen_.InfoCorta());
}

// The header is read into a scratch clDat that is destroyed before the real open. A status of 1 or
// 2 passes; a thrown read counts as -1 and fails.
std::unique_ptr<clDat> clReunion::AbrirOrigen(const std::string& ruta, const std::string& familia) {
    if (!defGeneral::Existe(ruta)) {
        Informe("ERR: No se encontró el archivo: " + ruta);
        return nullptr;
    }
    DatINI d;
    std::int16_t estado = 0;
    {
        clDat cabecera;
        try {
            cabecera.LeeCabeceraArchivo(ruta, familia, d, estado);
        } catch (const std::exception&) {
            estado = -1;
        }
    }
    if (estado != 1 && estado != 2) {
        Informe("ERR: Archivo Gráfico no válido o está bloqueado por otro");
        Informe("     usuario: " + ruta);
        return nullptr;
    }
    // Both header values must be 2. Any other value is reported as incompatible and the file is
    // skipped.
    if (d.ClaseGrafico != 2 || d.ValorInternoArchivo != 2) {
        Informe("ERR: Archivo Gráfico no compatible con Quimbrel: " + ruta);
        return nullptr;
    }
    // The source is opened with the merge's image folder, the caller's family as signature,
    // read-only (-1 is True) and its path. Display mode 0 is set after Inicio.
    d.CarpetaImagenes = carpetaImagenes_;
    d.Firma = familia;
    d.SoloConsulta = -1;
    d.ArchivoGrafico = ruta;
    auto origen = std::make_unique<clDat>();
    origen->Inicio(d, &geometria_, "");
    origen->FijaModoVisualizacion(0);
    return origen;
}

// Any exception from opening or walking a file is reported here, so one bad file in a list does
// not stop the files after it.
void clReunion::ReunirArchivo(const std::string& ruta, const std::string& familia) {
    try {
        std::unique_ptr<clDat> origen = AbrirOrigen(ruta, familia);
        if (origen) RecorreOrigen(*origen, nullptr);
    } catch (const std::exception& e) {
        InformeError(e);
    }
}

// For each element, the source is copied into origen_ and passed through these checks in order:
// the code exists or is made in the destination, it is not hidden, the types match, the centroid
// style matches for 303 or 102, the coincident codes exist for 201 or 203, and the selection
// filter passes. Only then does CopiarElemento run, and its count (zero, one or several pieces) is
// added to the total.
void clReunion::RecorreOrigen(clDat& origen, const std::vector<std::int32_t>* ids) {
    origen_.Borra();
    elto_.Borra();
    std::int32_t total = 0, paso = 2, recorridos = 0;
    // Progress runs only when baseProgreso_ is 0 or more. The bar shows base + 0.99·walked/total,
    // so one file stays below base+1. For example, with base 2 and total 100, PasoProgreso gives
    // 5, and after 50 elements the bar reads 2.495.
    if (baseProgreso_ >= 0) {
        total = ids ? static_cast<std::int32_t>(ids->size()) : origen.NumeroElementos();
        paso = PasoProgreso(total);
    }
    OyenteCalculo* oyente = informe_.Oyente();
    std::int32_t añadidos = 0;
    std::size_t siguiente = 0;
    // The whole walk, or the listed elements by Id in their order.
    auto avanza = [&](bool primero) {
        // With an Id list, any Id that IrAElto cannot reach is skipped and the next one is tried.
        // The walk ends only when the list is used up.
        if (!ids) return primero ? origen.PrimerElto() : origen.SiguienteElto();
        while (siguiente < ids->size())
            if (origen.IrAElto((*ids)[siguiente++])) return true;
        return false;
    };
    for (bool hay = avanza(true); hay; hay = avanza(false)) {
        try {
            // Each element has its own try block: an error is reported, the element still counts
            // for progress, and the walk goes on.
            origen_.Borra();
            origen_.CopiaDesde(origen.LeeElto());
            const std::string codigo = origen_.Codigo();
            bool aceptado = AceptaCodigo(origen, codigo);
            // The checks below read the destination's current code, which AceptaCodigo's final
            // BuscaCodigo has just sought.
            if (aceptado && destino_->CodigoActualOculto()) aceptado = false;
            if (aceptado && origen_.Tipo() != destino_->TipoCodigo()) {
                aceptado = false;
                Informe("ERR: No coinciden tipos en código " + codigo);
                Informe("     Origen: " + defGraf::NombreTipoCodigo(origen_.Tipo()) +
                        " Destino: " + defGraf::NombreTipoCodigo(destino_->TipoCodigo()));
            }
            if (aceptado && EsCentroide(origen_.Tipo()) && origen_.Centroide() != destino_->EstiloCodigo()) {
                aceptado = false;
                Informe("ERR: No coinciden tipos de centroides en código " + codigo);
                Informe("     Origen: " + defDat::NombreEstilo(origen_.Centroide()) +
                        " Destino: " + defDat::NombreEstilo(destino_->EstiloCodigo()));
            }
            // AceptaCoincidentes searches other codes in the destination, so it seeks the
            // element's own code again before returning.
            if (aceptado && (origen_.Tipo() == 201 || origen_.Tipo() == 203))
                aceptado = AceptaCoincidentes(origen, codigo);
            // When filtroSeleccion_ is set, only elements the destination reports as visible for
            // their code are copied.
            if (aceptado && (!filtroSeleccion_ || destino_->CodigoVisibleElto(origen_))) añadidos += CopiarElemento();
        } catch (const std::exception& e) {
            InformeError(e);
        }
        if (baseProgreso_ >= 0) {
            ++recorridos;
            if (recorridos % paso == 0) {
                if (oyente) oyente->BarValor(baseProgreso_ + 0.99 * recorridos / total);
                sistema().ProcesaEventos();
            }
        }
    }
    Informe("** Elementos gráficos guardados en destino: " + std::to_string(añadidos));
}

// Copies the source's current code, the one last found with origen.BuscaCodigo, into the
// destination.
bool clReunion::CopiaCodigo(clDat& origen) {
    // A refused code (a negative count or an error of the document) is one
    // outcome for the report.
    try {
        return destino_->AñadeCodigo(origen.DatosCodigo()) >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Without crearCodigos_, a code missing from the destination is refused silently, with no report
// line. With it, the code is copied from the source. A new code that comes out hidden is reported
// and deleted again.
bool clReunion::AceptaCodigo(clDat& origen, const std::string& codigo) {
    if (!destino_->BuscaCodigo(codigo)) {
        if (!crearCodigos_) return false;
        if (!origen.BuscaCodigo(codigo)) {
            Informe("ERR: No se pudo localizar en origen el código " + codigo);
            return false;
        }
        if (!CopiaCodigo(origen)) {
            Informe("ERR: No se pudo añadir en destino el código de origen " + codigo);
            return false;
        }
        if (destino_->CodigoActualOculto()) {
            Informe("ATN: El código de origen " + codigo + " es incompatible con esta versión de la aplicación.");
            destino_->BorraCodigo(false);
            return false;
        }
        Informe("ATN: Añadido en destino el código de origen " + codigo);
    }
    // The final search runs on every path, so a code that was just added is also made current
    // before the checks in RecorreOrigen.
    if (!destino_->BuscaCodigo(codigo)) {
        Informe("ERR: No se pudo situar en destino el código " + codigo);
        return false;
    }
    return true;
}

// Each coincident name, trimmed of blanks, must exist in the destination by name, or it is made
// when crearCodigos_ is set. A failure does not stop the loop, so every missing name is reported.
// The element is refused if any name failed.
bool clReunion::AceptaCoincidentes(clDat& origen, const std::string& codigo) {
    bool aceptado = true;
    std::int32_t elin = 0;
    std::string nombre;
    for (bool hay = origen_.PrimeraCoincidencia(); hay && origen_.LeeCoincidencia(elin, nombre);) {
        nombre = defGeneral::QuitaBlancos(nombre);
        if (destino_->BuscaCodigoNombre(nombre)) continue;
        if (!crearCodigos_) {
            Informe("ERR: Código COINCIDENTE en origen " + nombre + " no existe en destino.");
            aceptado = false;
        } else if (!origen.BuscaCodigo(nombre)) {
            Informe("ERR: No se pudo localizar en origen el código COINCIDENTE " + nombre);
            aceptado = false;
        } else {
            if (!CopiaCodigo(origen)) {
                Informe("ERR: No se pudo añadir en destino el código COINCIDENTE de origen " + nombre);
                aceptado = false;
            } else {
                Informe("ATN: Añadido en destino el código COINCIDENTE de origen " + nombre);
            }
        }
    }
    if (!destino_->BuscaCodigo(codigo)) {
        Informe("ERR: No se pudo resituar en destino el código " + codigo);
        aceptado = false;
    }
    return aceptado;
}

// A throw from AñadeElto is reported along with the element's line and counts as nothing added.
bool clReunion::Añade() {
    try {
        destino_->AñadeElto(elto_);
        return true;
    } catch (const std::exception& e) {
        InformeError(e);
        LineaInfo();
        return false;
    }
}

// The similarity is x' = aX − bY + tx and y' = bX + aY + ty. For example, with a=0, b=1 and
// tx=ty=0, the point (1,0) goes to (0,1). The Z shift applies only where Trato allows it and
// cambiarZ_ is set.
bool clReunion::Transforma() {
    const TratoTipo t = Trato(origen_.Tipo(), origen_.Centroide());
    const bool cambiaZ = t.cambiaZ && cambiarZ_;
    const double dz = cambiaZ ? desplazamientoZ_ : 0.0;
    auto x = [&](double X, double Y) { return a_ * X - b_ * Y + tx_; };
    auto y = [&](double X, double Y) { return b_ * X + a_ * Y + ty_; };
    if (t.linea) {
        // When nothing changes, the points copied by CopiaDesde stay as they are.
        if (!transformar_ && !cambiaZ) return true;
        elto_.BorraPuntos();
        double X, Y, Z;
        origen_.PrimerPunto();
        while (origen_.LeePunto(X, Y, Z)) {
            if (transformar_)
                elto_.AñadePunto(x(X, Y), y(X, Y), Z + dz);
            else
                elto_.AñadePunto(X, Y, Z + dz);
        }
    } else if (t.acotacion) {
        // Both ends of a dimension are moved, and its stated distance is scaled by the ratio of
        // the new length to the old. For example, ends 10 apart that end up 20 apart turn a stated
        // 10.5 into 21. Dimensions never take the Z shift.
        if (!transformar_) return true;
        elto_.AcotX1 = x(origen_.AcotX1, origen_.AcotY1);
        elto_.AcotY1 = y(origen_.AcotX1, origen_.AcotY1);
        elto_.AcotX2 = x(origen_.AcotX2, origen_.AcotY2);
        elto_.AcotY2 = y(origen_.AcotX2, origen_.AcotY2);
        const double antes = geometria_.Distancia(origen_.AcotX1, origen_.AcotY1, origen_.AcotX2, origen_.AcotY2);
        const double ahora = geometria_.Distancia(elto_.AcotX1, elto_.AcotY1, elto_.AcotX2, elto_.AcotY2);
        // A dimension whose ends coincide keeps its stated distance.
        if (antes > 0) elto_.AcotDist = origen_.AcotDist * ahora / antes;
        elto_.Escala = destino_->EscalaRef();
        // Writing the label's place sets its position from the new ends.
        elto_.AcotDesp(origen_.AcotDesp());
    } else {
        if (transformar_) {
            elto_.X0 = x(origen_.X0, origen_.Y0);
            elto_.Y0 = y(origen_.X0, origen_.Y0);
        }
        // Z0 is rewritten only when the shift applies. Otherwise the copied Z0 is kept.
        if (cambiaZ) elto_.Z0 = origen_.Z0 + dz;
    }
    return true;
}

// The copy's points are gathered into puntos_, which is kept at least n+65 long, and cut by the
// zone. Each piece SiguienteTramo returns becomes its own element, using mode 1 for the exterior
// and 0 for the interior. One source line can therefore add zero pieces or several.
std::int32_t clReunion::CortaLinea() {
    std::int32_t n = elto_.NPuntos();
    if (static_cast<std::int32_t>(puntos_.size()) < n + 65) puntos_.resize(static_cast<std::size_t>(n) + 65);
    std::int32_t leidos = 0;
    double X, Y, Z;
    elto_.PrimerPunto();
    while (leidos < n && elto_.LeePunto(X, Y, Z)) puntos_[static_cast<std::size_t>(leidos++)] = PuntoXYZ{X, Y, Z};
    if (n < 2 || leidos < 2) {
        Informe("ERR: Línea sin puntos.");
        LineaInfo();
        return 0;
    }
    n = leidos;
    geometria_.RecortaLinea(n, puntos_, ToleranciaCorte);
    std::int32_t añadidos = 0;
    std::int32_t m = 0;
    const std::int16_t modo = exterior_ ? 1 : 0;
    while (geometria_.SiguienteTramo(m, tramo_, modo)) {
        // Pieces of fewer than two points, or of two points at the same XY, are dropped.
        if (m < 2) continue;
        if (m == 2 && tramo_[0].X == tramo_[1].X && tramo_[0].Y == tramo_[1].Y) continue;
        elto_.BorraPuntos();
        for (std::int32_t i = 0; i < m; ++i) {
            const PuntoXYZ& p = tramo_[static_cast<std::size_t>(i)];
            elto_.AñadePunto(p.X, p.Y, p.Z);
        }
        if (Añade()) ++añadidos;
    }
    return añadidos;
}

std::int32_t clReunion::CopiarElemento() {
    const std::int16_t tipo = origen_.Tipo();
    const TratoTipo t = Trato(tipo, origen_.Centroide());
    // An invalid type is reported twice: once by its kind and once in general.
    if (!t.valido) {
        Informe(tipo == 303 ? "ERR: Tipo de centroide no válido." : "ERR: Tipo de elemento no válido.");
        LineaInfo();
        Informe("ERR: Elemento gráfico no válido.");
        LineaInfo();
        return 0;
    }
    if (t.linea) {
        const std::int32_t n = origen_.NPuntos();
        // Point lists with fewer than two points are dropped silently. For two-point lists, up to
        // three points are read, so a stored count that disagrees with the points is caught. A
        // two-point list of zero length in XY is dropped silently.
        if (n < 2) return 0;
        if (n == 2) {
            if (puntos_.size() < 5) puntos_.resize(5);
            std::int32_t leidos = 0;
            double X, Y, Z;
            origen_.PrimerPunto();
            while (leidos < 3 && origen_.LeePunto(X, Y, Z)) puntos_[static_cast<std::size_t>(leidos++)] = {X, Y, Z};
            if (leidos != 2) {
                Informe("ERR: No coincide el número de puntos en línea.");
                LineaInfo();
                return 0;
            }
            if (puntos_[0].X == puntos_[1].X && puntos_[0].Y == puntos_[1].Y) return 0;
        }
    }
    // A run-time error while the copy is built leaves it half made: it is
    // reported and nothing is added.
    try {
        elto_.Borra();
        elto_.CopiaDesde(origen_);
        Transforma();
    } catch (const std::exception& e) {
        InformeError(e);
        LineaInfo();
        return 0;
    }
    // The cut is tested after Transforma, so the zone is in destination coordinates.
    if (!corte_) return Añade() ? 1 : 0;
    if (t.linea) return CortaLinea();
    bool dentro = false;
    try {
        dentro = geometria_.PuntoEnCuadrilatero(elto_.X0, elto_.Y0);
    } catch (const std::exception& e) {
        InformeError(e);
        LineaInfo();
        return 0;
    }
    // Elements that are not point lists are judged by their anchor. For example, with exterior_
    // set, an anchor inside the quadrilateral gives dentro == exterior_, so the element is
    // dropped.
    if (dentro == exterior_) return 0;
    return Añade() ? 1 : 0;
}
