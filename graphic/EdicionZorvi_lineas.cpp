// The edits of one line in edition: removing and moving a vertex, reversing,
// smoothing and closing it, and the free ends of the lines in edition.
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/cldGElto.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/GeometriaDibujo.h"
#include "graphic/GeometriaEdicion.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

namespace {

// Types 201 to 203 and 401 count as lines for vertex moves, reversing, smoothing, parallels and
// turning. Closing and cutting accept only 201 to 203, and free ends look only at 201 and 203.
bool EsLinea(std::int16_t tipo) { return (tipo >= 201 && tipo <= 203) || tipo == 401; }

// Collects the vertices in stored order. An element whose first point cannot be positioned gives
// an empty list, and every caller treats that as a failure.
std::vector<PuntoXYZ> PuntosDe(cldGElto& e) {
    std::vector<PuntoXYZ> r;
    double x = 0, y = 0, z = 0;
    if (e.PrimerPunto())
        while (e.LeePunto(x, y, z)) r.push_back({x, y, z});
    return r;
}

// Drops every vertex and appends the list in order, so an empty list leaves the element with no
// points.
void FijaPuntos(cldGElto& e, const std::vector<PuntoXYZ>& puntos) {
    e.BorraPuntos();
    for (const auto& p : puntos) e.AñadePunto(p.X, p.Y, p.Z);
}

const char* const TituloExtremos = "Visualizar extremos";

}  // namespace

// ---- Shared steps ----

bool EdicionZorvi::TomaElemento() {
    // Copies the first selected element into EltoEdicion. With no selection or in display mode it
    // only beeps. An id the document cannot position on also ends the edition.
    const std::int32_t id = w.Dat->PrimerSeleccionado();
    if (id < 0 || w.ModoVisualizar) {
        w.Pitido();
        return false;
    }
    if (!w.Dat->IrAElto(id)) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return false;
    }
    Paso([&] { w.EltoEdicion.CopiaDesde(w.Dat->LeeElto()); });
    // ReemplazaElemento later finds the stored element again by this id, and it refuses ids of 0
    // or less.
    Paso([&] { w.EltoEdicion.Id(id); });
    return true;
}

// Writes EltoEdicion over the stored element with the same id, after removing the edition and
// processing events. It beeps and returns false for a non-positive id, an id the document cannot
// reach, or any result of ReemplazaActual other than Hecho. With mostrar set, the stored element
// is selected and read back into edition.
bool EdicionZorvi::ReemplazaElemento(bool mostrar) {
    const std::int32_t id = w.EltoEdicion.Id();
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.ProcesaEventos();
    if (id <= 0 || !w.Dat->IrAElto(id)) {
        w.Pitido();
        w.Refresh();
        return false;
    }
    std::int32_t numero = 0;
    std::string descripcion;
    // Only Hecho counts as success here. The number and description that ReemplazaActual fills in
    // are not used.
    if (ReemplazaActual(w.EltoEdicion, true, numero, descripcion) != Reemplazo::Hecho) {
        w.Pitido();
        w.Refresh();
        return false;
    }
    if (mostrar) {
        w.Dat->SeleccionaElto();
        LeeElementoEdicion(false);
        Inactivo();
    }
    return true;
}

// Checks that the second click belongs to the operation the first click started: phase 2, this
// operation code, and not display mode. It also checks that the element in edition is still a line
// with points, and reads those points into puntos. On any failure it beeps and drops the edition,
// so callers only need to return.
bool EdicionZorvi::PuntoDeLinea(std::int16_t operacion, std::vector<PuntoXYZ>& puntos) {
    bool valido = w.Fase == 2 && w.Operacion == operacion && !w.ModoVisualizar;
    if (valido) {
        w.PonerGoma(0);
        puntos = PuntosDe(w.EltoEdicion);
        valido = EsLinea(w.EltoEdicion.Tipo()) && !puntos.empty();
    }
    if (!valido) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
    }
    return valido;
}

// ---- Vertices ----

bool EdicionZorvi::TomaLineaEdicion(std::vector<PuntoXYZ>& puntos) {
    // Works like TomaElemento, but the element must also be a line with at least one vertex. A
    // non-line beeps and stays in edition. A line with no points also drops the edition.
    if (!TomaElemento()) return false;
    if (!EsLinea(w.EltoEdicion.Tipo())) {
        w.Pitido();
        return false;
    }
    puntos = PuntosDe(w.EltoEdicion);
    if (puntos.empty()) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return false;
    }
    return true;
}

void EdicionZorvi::EXModificarVerticeBorrar() {
    // With a selection and outside display mode, a line whose last index is 1 or less (two
    // vertices or fewer) may not lose a vertex, so it beeps before anything is taken. The other
    // cases fall through to TomaElemento, which beeps for them.
    if (w.UltimoEdicion <= 1 && w.Dat->PrimerSeleccionado() >= 0 && !w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    std::vector<PuntoXYZ> puntos;
    if (!TomaLineaEdicion(puntos)) return;
    // QuitaVertice may change actual. The updated index becomes the current vertex, and its
    // coordinates become the edition point only when it lies inside the remaining list.
    std::int32_t actual = w.ActualEdicion;
    const std::vector<PuntoXYZ> quedan = GeometriaEdicion::QuitaVertice(puntos, actual);
    Paso([&] { FijaPuntos(w.EltoEdicion, quedan); });
    w.ActualEdicion = actual;
    if (actual >= 0 && actual < static_cast<std::int32_t>(quedan.size()))
        w.XEdicion = quedan[actual].X, w.YEdicion = quedan[actual].Y, w.ZEdicion = quedan[actual].Z;
    ReemplazaElemento(true);
}

// The first call (Punto false) takes the element and starts operation 16, drawing the rubber band
// from the current vertex's neighbours. The second call moves that vertex to (X, Y) and stores the
// line.
void EdicionZorvi::EXModificarVerticeMover(bool Punto, double X, double Y) {
    if (!Punto) {
        // A line of one vertex (last index 0) has no neighbour to anchor the rubber band, so it is
        // refused.
        if (w.UltimoEdicion <= 0 && w.Dat->PrimerSeleccionado() >= 0 && !w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        if (!TomaElemento()) return;
        w.PonerOperacion(2, 16, 99, "PunteroO");
        const std::int32_t ultimo = w.UltimoEdicion;
        // The current vertex is clamped into 0..ultimo so the ListaEdicion reads below stay in
        // range.
        std::int32_t i = std::clamp(w.ActualEdicion, 0, ultimo);
        // A line counts as closed when its first and last vertices match exactly in X and Y. Z is
        // ignored.
        const bool cerrada =
            w.ListaEdicion[0].X == w.ListaEdicion[ultimo].X && w.ListaEdicion[0].Y == w.ListaEdicion[ultimo].Y;
        // ancla(a, b) draws one arm from vertex a (mode 1) when b is negative, and a second arm to
        // vertex b (mode 4) otherwise.
        auto ancla = [&](std::int32_t a, std::int32_t b) {
            w.XBaseGoma = w.ListaEdicion[a].X, w.YBaseGoma = w.ListaEdicion[a].Y;
            if (b < 0) return w.PonerGoma(1);
            w.XBase2Goma = w.ListaEdicion[b].X, w.YBase2Goma = w.ListaEdicion[b].Y;
            w.PonerGoma(4);
        };
        w.ActualEdicion = i;
        // An inner vertex gets arms to both neighbours, and an open end gets one arm to its only
        // neighbour. Either end of a closed line uses vertices 1 and ultimo-1, the neighbours
        // across the closing point. Example: a closed line of 5 vertices has ultimo 4, so i 0
        // gives arms to 1 and 3.
        if (i > 0 && i < ultimo) ancla(i - 1, i + 1);
        else if (i == ultimo && !cerrada) ancla(ultimo - 1, -1);
        else if (i == 0 && !cerrada) ancla(1, -1);
        else ancla(1, ultimo - 1);
        return;
    }
    std::vector<PuntoXYZ> puntos;
    if (!PuntoDeLinea(16, puntos)) return;
    // The vertex to move is passed to MueveVertice by its old coordinates from ListaEdicion,
    // together with the new position (X, Y).
    const PuntoXYZ v0 = w.ListaEdicion[w.ActualEdicion];
    Paso([&] { FijaPuntos(w.EltoEdicion, GeometriaEdicion::MueveVertice(puntos, v0.X, v0.Y, X, Y)); });
    w.XEdicion = X, w.YEdicion = Y;
    ReemplazaElemento(true);
}

// ---- Direction, smoothing and closing ----

void EdicionZorvi::EXModificarDireccion() {
    // Reverses the vertex order of the selected line and stores it over the same element. Only the
    // points are rewritten.
    if (!TomaElemento()) return;
    if (!EsLinea(w.EltoEdicion.Tipo())) {
        w.Pitido();
        return;
    }
    std::vector<PuntoXYZ> puntos = PuntosDe(w.EltoEdicion);
    if (puntos.empty()) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    std::reverse(puntos.begin(), puntos.end());
    Paso([&] { FijaPuntos(w.EltoEdicion, puntos); });
    ReemplazaElemento(true);
}

// Cleans the vertices with LimpiaPuntos, using VectorMinimo as the threshold. The line is then
// replaced by a B-spline of degree GradoInterpolacion built on the cleaned points.
void EdicionZorvi::EXModificarAlisar() {
    std::vector<PuntoXYZ> puntos;
    if (!TomaLineaEdicion(puntos)) return;
    const std::vector<PuntoXYZ> limpios = GeometriaDibujo::LimpiaPuntos(*w.Gm, puntos, w.Estado.VectorMinimo);
    // Fewer than 6 cleaned points shows a message instead of a beep and drops the edition.
    if (limpios.size() < 6) {
        avisos().Mensaje("Son necesarios al menos 6 puntos no repetidos ni alineados.", vbInformation,
                         "Alisar línea");
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    std::vector<PuntoXYZ> curva;
    std::int32_t cuenta = 0;
    bool hecha = false;
    Paso([&] {
        hecha = w.Gm->CurvaBSpline(w.Estado.GradoInterpolacion, static_cast<std::int32_t>(limpios.size()), limpios,
                                   cuenta, curva);
    });
    if (!hecha || cuenta < 2) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    // cuenta is the number of curve points to keep; the vector is cut to it, and fewer than 2 was
    // already refused above.
    curva.resize(static_cast<std::size_t>(cuenta));
    Paso([&] { FijaPuntos(w.EltoEdicion, curva); });
    // The smoothed line is stored without being shown again in edition; it is highlighted instead,
    // and Inactivo ends the operation.
    if (!ReemplazaElemento(false)) return;
    Paso([&] { w.Dat->DestacaElto(w.EltoEdicion, w.Graf, true); });
    Inactivo();
    w.Refresh();
}

// Only types 201 to 203 can be closed, so type 401 is refused here. Lines of fewer than 3 points,
// or lines already closed, beep and drop the edition.
void EdicionZorvi::EXModificarCerrar() {
    if (!TomaElemento()) return;
    const std::int16_t tipo = w.EltoEdicion.Tipo();
    if (tipo < 201 || tipo > 203) {
        w.Pitido();
        return;
    }
    const std::vector<PuntoXYZ> puntos = PuntosDe(w.EltoEdicion);
    if (puntos.size() < 3 || GeometriaEdicion::Cerrada(puntos)) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    Paso([&] { FijaPuntos(w.EltoEdicion, GeometriaEdicion::CierraLinea(*w.Gm, puntos)); });
    if (!ReemplazaElemento(false)) return;
    Paso([&] { w.Dat->DestacaElto(w.EltoEdicion, w.Graf, true); });
    Inactivo();
    w.Refresh();
}

// ---- Free ends ----

void EdicionZorvi::EXModificarVerExtremos() {
    // Sets the count of ends to 0 and turns off their drawing. Every path that ends without a
    // result uses it.
    auto vacia = [&] {
        w.NumExtremos = 0;
        w.valDibujarExtremos(false);
    };
    if (w.Dat->PrimerSeleccionado() < 0 || w.Dat->NumeroSeleccionados() == 0 || w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    const bool noDibujar = w.NoDibujar;
    std::vector<std::int32_t> ids;
    bool alguno = false;
    // Walks every marked element but keeps ids only for types 201 and 203. No marked element at
    // all beeps, while marked elements with no such line show a message.
    for (bool h = w.Dat->PrimerMarcado(); h; h = w.Dat->SiguienteMarcado()) {
        alguno = true;
        const std::int16_t tipo = w.Dat->LeeElto().Tipo();
        if (tipo == 201 || tipo == 203) ids.push_back(w.Dat->LeeElto().Id());
    }
    if (!alguno) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        vacia();
        return;
    }
    if (ids.empty()) {
        vacia();
        avisos().Mensaje("No se encontraron líneas para visualizar extremos.", vbExclamation, TituloExtremos);
        return;
    }
    std::vector<PuntoXY> candidatos;
    // Each line gives its first and last vertex as candidates. A line with no points gives none. A
    // failed positioning stops the whole search with a message.
    for (const std::int32_t id : ids) {
        if (!w.Dat->IrAElto(id)) {
            avisos().Mensaje("ERR: No se pudo situar el elemento " + std::to_string(id), vbOKOnly, "");
            vacia();
            return;
        }
        cldGElto e;
        e.CopiaDesde(w.Dat->LeeElto());
        const std::vector<PuntoXYZ> p = PuntosDe(e);
        if (p.empty()) continue;
        candidatos.push_back({p.front().X, p.front().Y});
        candidatos.push_back({p.back().X, p.back().Y});
    }
    // A busy pointer and label are shown and events processed before the search. NoDibujar, saved
    // above, is restored once the search is over.
    w.Controles().FijaPuntero(11, "");
    w.Controles().FijaEtiqueta("BUSCANDO EXTREMOS ...");
    w.ProcesaEventos();
    w.ProcesaEventos();
    w.NoDibujar = true;
    const std::vector<PuntoXY> libres = GeometriaEdicion::ExtremosLibres(candidatos, 0.0005);
    w.Controles().FijaEtiqueta("EXTREMOS: " + std::to_string(libres.size()));
    w.Controles().FijaPuntero(w.PunteroPant, w.IconoPant);
    w.ProcesaEventos();
    w.ProcesaEventos();
    if (libres.empty()) {
        avisos().Mensaje("No se encontraron extremos.", vbInformation, TituloExtremos);
        vacia();
    } else {
        avisos().Mensaje("Se encontraron " + std::to_string(libres.size()) + " extremos.", vbInformation,
                         TituloExtremos);
        w.Extremos = libres;
        // Extremos keeps two spare entries after the ends found, while NumExtremos counts only the
        // ends found.
        w.Extremos.resize(libres.size() + 2);
        w.NumExtremos = static_cast<std::int32_t>(libres.size());
        w.valDibujarExtremos(true);
    }
    w.NoDibujar = noDibujar;
    w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
    w.Refresh();
}

// ---- Parallel copy ----

void EdicionZorvi::EXModificarParalela(bool Punto, double X, double Y) {
    // The first call takes a line and starts operation 10. It records the base point at the
    // current vertex and stores the azimuth of the segment there in AzimutParalela. The second
    // call adds a parallel copy at the signed distance from the base to the click.
    if (!Punto) {
        if (!TomaElemento()) return;
        if (!EsLinea(w.EltoEdicion.Tipo())) {
            w.Pitido();
            return;
        }
        w.PonerOperacion(2, 10, 99, "PunteroO");
        const std::int32_t ultimo = std::max(w.UltimoEdicion, 0);
        const PuntoXYZ base = w.ListaEdicion[std::clamp(w.ActualEdicion, 0, ultimo)];
        w.XBaseGoma = XBaseParalela = base.X;
        w.YBaseGoma = YBaseParalela = base.Y;
        // The azimuth comes from the segment that starts one vertex before the current one (or at
        // 0). When that segment has zero length, the next segment is used instead. Example:
        // current vertex 3 uses segment 2→3, and if vertices 2 and 3 coincide it uses 3→4.
        const std::int32_t i = std::max(w.ActualEdicion - 1, 0);
        auto direccion = [&](std::int32_t a) {
            const std::int32_t b = std::min(a + 1, ultimo);
            return w.Gm->DistanciaAzimut(AzimutParalela, w.ListaEdicion[a].X, w.ListaEdicion[a].Y,
                                         w.ListaEdicion[b].X, w.ListaEdicion[b].Y);
        };
        if (direccion(std::min(i, ultimo)) == 0 && i + 1 <= ultimo) direccion(i + 1);
        w.PonerGoma(1);
        w.IncPuntos();
        w.Puntos[w.UltimoPunto] = {base.X, base.Y, 0};
        return;
    }
    std::vector<PuntoXYZ> puntos;
    if (!PuntoDeLinea(10, puntos)) return;
    double a = 0;
    // The distance from the base to the click sets the offset. The side comes from the turn
    // between the segment azimuth and the base-to-click azimuth: a normalized turn below 0 or
    // above pi makes the offset negative.
    double distancia = w.Gm->DistanciaAzimut(a, XBaseParalela, YBaseParalela, X, Y);
    const double giro = w.Gm->NormalizaAngulo(AzimutParalela - a);
    if (giro < 0 || giro > 3.14159265358979323846) distancia = -distancia;
    // The tolerance is a tenth of VectorMinimo, and 0.0005 when VectorMinimo is not positive.
    const double tolerancia = w.Estado.VectorMinimo > 0 ? w.Estado.VectorMinimo / 10 : 0.0005;
    std::vector<PuntoXYZ> paralela;
    if (!GeometriaEdicion::ParalelaPuntos(*w.Gm, puntos, distancia, tolerancia, paralela)) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    Paso([&] { FijaPuntos(w.EltoEdicion, paralela); });
    w.XEdicion = X, w.YEdicion = Y;
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.ProcesaEventos();
    // The parallel is added as a new element after an undo point, so the original line stays. A
    // refused addition only beeps.
    Paso([&] { w.Dat->PuntoDeshacer(); });
    try {
        w.Dat->AñadeElto(w.EltoEdicion);
        Paso([&] { w.Dat->DestacaElto(w.EltoEdicion, w.Graf, true); });
    } catch (const ErrorSistema&) {
        w.Pitido();
    }
    Inactivo();
    w.Refresh();
}

// ---- Cutting ----

void EdicionZorvi::EXCortarLinea(bool Punto, double X, double Y) {
    // When a selection exists, the cut happens at once at the edition point. Otherwise operation
    // 14 waits for a click. The line is deleted and replaced by its pieces under one undo point.
    bool desdeEdicion = false;
    if (!Punto) {
        if (w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        desdeEdicion = w.Dat->HaySeleccion();
        w.QuitarEdicion();
        w.ProcesaEventos();
        w.QuitarEdicion();
        if (!desdeEdicion) {
            w.PonerOperacion(2, 14, 99, "PunteroO");
            w.PonerGoma(0);
            return;
        }
        X = w.XEdicion;
        Y = w.YEdicion;
    }
    w.PonerGoma(0);
    if (!desdeEdicion && (w.Fase != 2 || w.Operacion != 14 || w.ModoVisualizar)) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    auto fin = [&] {
        if (desdeEdicion) w.Refresh();
    };
    auto falla = [&] {
        w.Pitido();
        w.QuitarEdicion();
        fin();
    };
    if (w.Dat->HaySeleccion()) w.Dat->QuitaSeleccion();
    // The search tolerance is the reference scale divided by 100; a scale of 1000 gives 10.
    if (!w.Dat->BuscaEltoPunto(X, Y, w.Dat->EscalaRef() / 100, false, false)) return falla();
    cldGElto segunda;
    Paso([&] { w.EltoEdicion.CopiaDesde(w.Dat->LeeElto()); });
    // Both copies come from the found element, so each piece keeps its code and attributes.
    // EltoEdicion takes the first piece and segunda the second.
    Paso([&] { segunda.CopiaDesde(w.Dat->LeeElto()); });
    const std::int32_t id = w.Dat->LeeElto().Id();
    const std::int16_t tipo = w.EltoEdicion.Tipo();
    const std::vector<PuntoXYZ> puntos = PuntosDe(w.EltoEdicion);
    if (tipo < 201 || tipo > 203 || puntos.size() < 2) return falla();
    std::vector<PuntoXYZ> a, b;
    if (!GeometriaEdicion::CortaLinea(*w.Gm, puntos, X, Y, a, b)) return falla();
    // No piece of two points (a line of identical points): nothing to store
    // in its place, so the line is not deleted.
    if (a.size() < 2 && b.size() < 2) return falla();
    Paso([&] { FijaPuntos(w.EltoEdicion, a); });
    Paso([&] { FijaPuntos(segunda, b); });
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.ProcesaEventos();
    // The document is positioned again on the cut line by its id before it is deleted.
    if (!w.Dat->IrAElto(id)) {
        w.Pitido();
        return fin();
    }
    Paso([&] { w.Dat->PuntoDeshacer(); });
    try {
        w.Dat->BorraElto();
    } catch (const ErrorSistema&) {
        w.Pitido();
        return fin();
    }
    // A piece of fewer than 2 points is not stored, so a cut that leaves only one usable piece
    // stores that piece alone.
    for (cldGElto* pieza : {&w.EltoEdicion, &segunda}) {
        if ((pieza == &w.EltoEdicion ? a.size() : b.size()) < 2) continue;
        try {
            w.Dat->AñadeElto(*pieza);
        } catch (const ErrorSistema&) {
            // A piece the document refuses: the whole cut is undone, so the
            // line comes back as it was, and a new undo point drops the
            // half-made cut from the redo list, so no redo deletes the line
            // again.
            double x = 0, y = 0;
            Paso([&] { w.Dat->Deshacer(x, y); });
            Paso([&] { w.Dat->PuntoDeshacer(); });
            w.Pitido();
            return fin();
        }
        Paso([&] { w.Dat->DestacaElto(*pieza, w.Graf, true); });
    }
    fin();
}

// ---- Extending and trimming ----

void EdicionZorvi::IniciaOperacionLinea(std::int16_t operacion) {
    // The shared start of the click operations (20 for insertion, 27 for extending or trimming).
    // It records in HabiaSeleccion whether a selection existed, drops the edition and enters phase
    // 2 with the given code. It redraws only if a selection was there.
    if (w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    HabiaSeleccion = w.Dat->HaySeleccion();
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.QuitarEdicion();
    if (HabiaSeleccion) w.Refresh();
    w.PonerOperacion(2, operacion, 99, "PunteroO");
    w.PonerGoma(0);
}

// Reads the element nearest (X, Y) within tolerancia into edition. On failure it beeps, drops the
// edition, and redraws only when HabiaSeleccion was set at the start of the operation.
bool EdicionZorvi::TomaLineaEnPunto(double X, double Y, double tolerancia) {
    if (w.Dat->HaySeleccion()) w.Dat->QuitaSeleccion();
    if (!w.Dat->BuscaEltoPunto(X, Y, tolerancia, true, false)) {
        w.Pitido();
        w.QuitarEdicion();
        if (HabiaSeleccion) w.Refresh();
        return false;
    }
    w.XEdicion = X, w.YEdicion = Y;
    LeeElementoEdicion(false);
    return true;
}

// The first click picks the line to change and a point on it, which is kept in Puntos. The second
// click picks the reference line, which must be a different element with at least two vertices.
// AlargaRecorta then reshapes the first line's vertices against the reference.
void EdicionZorvi::EXUnirLineas(bool Punto, double X, double Y) {
    if (!Punto) return IniciaOperacionLinea(27);
    w.PonerGoma(0);
    auto termina = [&](bool pitido) {
        if (pitido) w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
    };
    if (w.Fase != 2 || w.Operacion != 27 || w.ModoVisualizar) return termina(true);
    const double t = w.Dat->EscalaRef() / 100;
    if (w.UltimoPunto < 0) {
        if (!TomaLineaEnPunto(X, Y, t)) return;
        if (w.UltimoEdicion <= 0) return termina(true);
        w.IncPuntos();
        w.Puntos[w.UltimoPunto] = {X, Y, 0};
        w.PonMensaje("Alargar\\Recortar: Punto de línea de referencia.");
        return;
    }
    // The first line and its vertices are saved before the reference line replaces it in edition.
    // Afterwards the saved copy is put back, the new vertices are set, and the result is stored
    // over it.
    const PuntoXYZ p1 = w.Puntos[w.UltimoPunto];
    cldGElto linea;
    Paso([&] { linea.CopiaDesde(w.EltoEdicion); });
    const std::int32_t id = w.EltoEdicion.Id();
    std::vector<PuntoXYZ> vertices(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.ProcesaEventos();
    if (!w.Dat->BuscaEltoPunto(X, Y, t, true, false)) return termina(true);
    w.XEdicion = X, w.YEdicion = Y;
    LeeElementoEdicion(false);
    // Clicking the same line twice is refused by comparing ids.
    if (w.EltoEdicion.Id() == id || w.UltimoEdicion < 1) return termina(true);
    const std::vector<PuntoXYZ> referencia(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
    // largo is twice the diagonal of the document extent. Example: an extent of 300 by 400 gives a
    // diagonal of 500, so largo is 1000.
    const double largo = 2 * w.Gm->Distancia(w.Dat->XMin(), w.Dat->YMin(), w.Dat->XMax(), w.Dat->YMax());
    if (!GeometriaEdicion::AlargaRecorta(*w.Gm, vertices, p1.X, p1.Y, referencia, largo)) return termina(true);
    w.EltoEdicion.CopiaDesde(linea);
    Paso([&] { FijaPuntos(w.EltoEdicion, vertices); });
    if (ReemplazaElemento(false)) termina(false);
}

// ---- Turning a point element ----

void EdicionZorvi::EXModificarGirar(bool Punto, double X, double Y) {
    // These point-like types turn by setting their Angulo. Lines turn through GirarSeleccion, and
    // any other type beeps.
    auto puntual = [](std::int16_t t) { return t == 101 || t == 102 || t == 301 || t == 302 || t == 303; };
    if (!Punto) {
        if (w.Dat->PrimerSeleccionado() < 0 || w.ModoVisualizar) {
            w.Pitido();
            return;
        }
        // Lines and selections of many elements turn with the rotation of the selection.
        if (w.Dat->NumeroSeleccionados() >= 2) return GirarSeleccion(false, 0, 0);
        if (!TomaElemento()) return;
        const std::int16_t tipo = w.EltoEdicion.Tipo();
        if (puntual(tipo)) {
            w.PonerOperacion(2, 9, 99, "PunteroO");
            w.XBaseGoma = w.EltoEdicion.X0;
            w.YBaseGoma = w.EltoEdicion.Y0;
            w.PonerGoma(1);
            w.IncPuntos();
            w.Puntos[w.UltimoPunto] = {w.EltoEdicion.X0, w.EltoEdicion.Y0, 0};
        } else if (EsLinea(tipo)) {
            GirarSeleccion(false, 0, 0);
        } else {
            w.Pitido();
        }
        return;
    }
    if (w.Fase != 2 || w.Operacion != 9 || w.ModoVisualizar) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    w.PonerGoma(0);
    if (!puntual(w.EltoEdicion.Tipo())) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    // The new angle is the normalized azimuth from the element's origin (X0, Y0) to the click.
    const double angulo = w.Gm->NormalizaAngulo(w.Gm->Azimut(X - w.EltoEdicion.X0, Y - w.EltoEdicion.Y0));
    w.EltoEdicion.Angulo = static_cast<float>(angulo);
    ReemplazaElemento(true);
}

// ---- Moving the edition ----

void EdicionZorvi::DesplazaCota(cldGElto& e, double dx, double dy) {
    // Moves both ends of a dimension by (dx, dy) and sets its Escala to the current reference
    // scale.
    e.AcotX1 += dx, e.AcotX2 += dx;
    e.AcotY1 += dy, e.AcotY2 += dy;
    e.Escala = w.Dat->EscalaRef();
    // The label point is kept in the element but placed again from the moved
    // ends, or it would be drawn where the element was.
    e.AcotDesp(e.AcotDesp());
}

// The first click takes the element, puts the base at its current vertex and loads its contour.
// The second click moves every marked element by the offset from that base, all under one undo
// point.
void EdicionZorvi::EXModificarMover(bool Punto, double X, double Y) {
    if (!Punto) {
        if (!TomaElemento()) return;
        w.PonerOperacion(2, 7, 99, "PunteroO");
        const PuntoXYZ base = w.ListaEdicion[std::clamp(w.ActualEdicion, 0, std::max(w.UltimoEdicion, 0))];
        w.XBaseGoma = base.X;
        w.YBaseGoma = base.Y;
        w.PonerGoma(1);
        w.IncPuntos();
        w.Puntos[w.UltimoPunto] = {base.X, base.Y, 0};
        // After the contour is loaded, the document is positioned back on the element in edition.
        CargaContorno(false, false, 0);
        w.Dat->IrAElto(w.EltoEdicion.Id());
        return;
    }
    w.PonerGoma(0);
    if (w.Fase != 2 || w.Operacion != 7 || w.ModoVisualizar) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    w.XEdicion = X, w.YEdicion = Y;
    const PuntoXYZ base = w.ListaEdicion[std::clamp(w.ActualEdicion, 0, std::max(w.UltimoEdicion, 0))];
    const double dx = X - base.X, dy = Y - base.Y;
    if (!w.Dat->PrimerMarcado()) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    Paso([&] { w.Dat->PuntoDeshacer(); });
    bool revertido = false;
    // The loop starts at true because PrimerMarcado above has already positioned on the first
    // marked element.
    for (bool h = true; h; h = w.Dat->SiguienteMarcado()) {
        Paso([&] {
            cldGElto& e = w.EltoEdicion;
            e.CopiaDesde(w.Dat->LeeElto());
            switch (e.Tipo()) {
            // Point types and 111 move their origin, lines move every vertex, and dimensions (311)
            // move both ends. Any other type, or a line with no points, beeps and stays where it
            // was.
            case 101: case 102: case 111: case 301: case 302: case 303:
                e.X0 += dx;
                e.Y0 += dy;
                break;
            case 201: case 202: case 203: case 401: {
                std::vector<PuntoXYZ> p = PuntosDe(e);
                if (p.empty()) {
                    w.Pitido();
                    return;
                }
                for (auto& q : p) q.X += dx, q.Y += dy;
                FijaPuntos(e, p);
                break;
            }
            case 311:
                DesplazaCota(e, dx, dy);
                break;
            default:
                w.Pitido();
                return;
            }
            // The moved copy is checked before its element is deleted: a copy
            // the document refuses, like a refused deletion, leaves the
            // element where it was. A copy that cannot be stored after the
            // deletion undoes the whole move.
            std::int32_t numero = 0;
            std::string descripcion;
            const Reemplazo hecho = ReemplazaActual(e, false, numero, descripcion);
            if (hecho != Reemplazo::Hecho) w.Pitido();
            // A Revertido result ends the loop, because the whole move has already been undone.
            revertido = hecho == Reemplazo::Revertido;
        });
        if (revertido) break;
    }
    w.QuitarEdicion();
    // With a result under 1, nothing is selected and the view is only redrawn.
    if (w.Dat->SeleccionaNuevosDeshacer() < 1) {
        w.Refresh();
        return;
    }
    w.Dat->SeleccionaElto();
    w.PonMensaje("");
    Inactivo();
    LeeElementoEdicion(false);
}
