// The searches that add to the edition (inside a polygon, inside a
// centroid's contour) and the selection saved in the document.
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/documento/cldGElto.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

// ---- Polygon search ----

std::int32_t EdicionZorvi::SeleccionaDentro(std::vector<PuntoXY> poligono) {
    // Closes the ring by repeating the first vertex, so three taken points reach
    // SeleccionaEnPoligono as four with size 4; both callers pass at least three points.
    poligono.push_back(poligono.front());
    // The current pointer and icon are kept so they can be put back once the search has run.
    const int puntero = w.PunteroPant;
    const std::string icono = w.IconoPant;
    w.Controles().FijaPuntero(11, "");
    w.Dat->RecuperaSeleccionTemporal();
    const std::int32_t n =
        w.Dat->SeleccionaEnPoligono(static_cast<std::int32_t>(poligono.size()), poligono, true);
    w.Controles().FijaPuntero(puntero, icono);
    return n;
}

void EdicionZorvi::EXEdPoligono() { IniciaBusqueda(30, "PunteroO"); }

void EdicionZorvi::PuntoEdPoligono(double X, double Y) {
    AnclaPunto(X, Y);
    // UltimoPunto is the index of the last point taken, so after the first point (index 0) the
    // prompt asks for point 2.
    w.PonMensaje(w.TextoOperacion(30, w.UltimoPunto + 2));
    w.PonerGoma(3);
}

void EdicionZorvi::FinPoligono() {
    w.PonerGoma(0);
    // The prior selection is read before QuitarEdicion so that RestauraEdicionPrevia or
    // TerminaBusqueda can bring it back.
    const bool habia = w.Dat->HaySeleccion();
    const std::int32_t primero = w.Dat->PrimerSeleccionado();
    // Points run from index 0 to UltimoPunto, so below 2 means fewer than three vertices and no
    // area to search.
    if (w.UltimoPunto < 2) {
        w.Pitido();
        w.QuitarEdicion();
        RestauraEdicionPrevia(habia, primero);
        return;
    }
    std::vector<PuntoXY> poligono;
    // The bound is inclusive: UltimoPunto 3 yields four vertices.
    for (std::int32_t i = 0; i <= w.UltimoPunto; ++i) poligono.push_back({w.Puntos[i].X, w.Puntos[i].Y});
    w.QuitarEdicion();
    TerminaBusqueda(SeleccionaDentro(std::move(poligono)), habia, primero);
}

// ---- Centroid search ----

void EdicionZorvi::EXEdCentroide() {
    // Outside visualize mode the tool needs the document to have surfaces; in visualize mode it
    // always starts.
    if (!w.ModoVisualizar && !w.Dat->HaySuperficies()) {
        w.Pitido();
        return;
    }
    IniciaBusqueda(33, "PunteroB");
}

void EdicionZorvi::PuntoEdCentroide(double X, double Y) {
    const bool habia = w.Dat->HaySeleccion();
    const std::int32_t primero = w.Dat->PrimerSeleccionado();
    w.QuitarEdicion();
    auto restaura = [&] { RestauraEdicionPrevia(habia, primero); };
    // The search distance is a hundredth of the reference scale, e.g. 500 gives 5.
    if (!w.Dat->BuscaCentroideCercano(X, Y, w.Dat->EscalaRef() / 100)) {
        w.Pitido();
        restaura();
        return;
    }
    cldGElto c;
    c.CopiaDesde(w.Dat->LeeElto());
    // Only elements of type 303 or 102 are taken; any other type beeps and restores the previous
    // edition.
    if (c.Tipo() != 303 && c.Tipo() != 102) {
        w.Pitido();
        restaura();
        return;
    }
    const std::int32_t id = c.Id();
    auto aviso = [&](const std::string& ultima) {
        avisos().Mensaje(c.Rotulo() + "  " + defGeneral::FormatoNumero(c.X0, 1, 2) + "  " +
                             defGeneral::FormatoNumero(c.Y0, 1, 2) + "\n" + ultima,
                         vbExclamation, "");
    };
    // The contour is only used when SpEstado is 2 or 4.
    if (c.SpEstado() != 2 && c.SpEstado() != 4) {
        aviso("NO TIENE CALCULADA LA SUPERFICIE.");
        restaura();
        return;
    }
    std::vector<PuntoXY> poligono;
    // The copy's contour is read point by point; z is read but not kept.
    if (c.PrimerPunto()) {
        double x = 0, y = 0, z = 0;
        while (c.LeePunto(x, y, z)) poligono.push_back({x, y});
    }
    // Points are emptied before the size check, so both the failure and the success path leave
    // them empty.
    w.VaciaPuntos();
    // A contour of fewer than three points is reported as modified instead of being searched.
    if (poligono.size() < 3) {
        aviso("EL CONTORNO HA SIDO MODIFICADO.");
        restaura();
        return;
    }
    const std::int32_t n = SeleccionaDentro(std::move(poligono));
    // On a hit the edition shows the centroid itself, by its id, not the first element found
    // inside.
    if (n >= 1) {
        MuestraEnEdicion(id);
        w.Dat->QuitaMarcasTemporales();
        return;
    }
    w.Pitido();
    restaura();
}

// ---- Text search ----

void EdicionZorvi::EXBuscar(std::string& Valor, std::int16_t Lugar) {
    Paso([&] { w.QuitarEdicion(); });
    bool enRef = false;
    std::int32_t n = 0;
    Paso([&] { n = w.Dat->BuscaTexto(Valor, Lugar); });
    // The reference document is searched only when the main one found nothing and DocRef exists
    // and is initialized.
    if (w.DocRef && n <= 0 && w.DocRef->Inicializado()) {
        Paso([&] { n = w.DocRef->BuscaTexto(Valor, Lugar); });
        enRef = n > 0;
    }
    if (n < 1) w.Pitido();
    w.NumeroEncontrados = n;
    w.valNoDibujar(false);
    const std::string mensaje =
        "Encontrados " + std::to_string(n) + " elementos gráficos con: " + Valor + (enRef ? " en el A.G.Ref." : "");
    w.PonMensaje(mensaje);
    w.ProcesaEventos();
    // With no results all search state is cleared, so EXBuscarSiguiente beeps until a new search
    // succeeds.
    if (n < 1) {
        w.NumeroEncontrados = 0;
        PosBusqueda = 0;
        LugarBusqueda = 0;
        TextoBusqueda.clear();
        w.EncontradosEnAGRef = false;
        w.PonMensaje("");
        w.Oyente().TextLimpiar();
        w.Oyente().CancelaConsultaImagen();
        w.Refresh();
        Inactivo();
    } else {
        Inactivo();
        // Position 1 is the element just shown; EXBuscarSiguiente steps on from here.
        PosBusqueda = 1;
        LugarBusqueda = Lugar;
        TextoBusqueda = Valor;
        w.EncontradosEnAGRef = enRef;
        if (enRef) LeeElementoEdicionAGRef(true);
        else LeeElementoEdicion(true);
    }
    bool cargado = false;
    w.Oyente().TextEstaCargado(cargado);
    if (cargado) w.Oyente().TextAñadir("\n" + mensaje + "\n");
    w.ProcesaEventos();
}

void EdicionZorvi::EXBuscarSiguiente() {
    // Stepping continues in whichever document the last search found its results in.
    const bool enRef = w.DocRef && w.EncontradosEnAGRef;
    if (enRef && !w.DocRef->Inicializado()) return;
    clDat& origen = enRef ? *w.DocRef : *w.Dat;
    // With fewer than two results there is nothing to step to.
    if (!origen.HayMarcas() || w.NumeroEncontrados < 2) {
        w.Pitido();
        return;
    }
    // Positions wrap: with 3 found they go 2, 3, 1, 2.
    if (++PosBusqueda > w.NumeroEncontrados) PosBusqueda = 1;
    // The position is passed negated, e.g. 2 becomes -2; the element is shown only if IrAElto
    // succeeds.
    if (origen.IrAElto(-PosBusqueda)) {
        if (enRef) LeeElementoEdicionAGRef(true);
        else LeeElementoEdicion(true);
    }
    bool cargado = false;
    w.Oyente().TextEstaCargado(cargado);
    if (!cargado) {
        w.ProcesaEventos();
        return;
    }
    w.Oyente().TextAñadir("\nElemento gráfico n. " + std::to_string(PosBusqueda) + " de " +
                          std::to_string(w.NumeroEncontrados) + " encontrados con: " + TextoBusqueda +
                          (enRef ? " en el A.G.Ref." : "") + "\n");
    w.ProcesaEventos();
}

// ---- Saved selection ----

void EdicionZorvi::EXEdGuardarSeleccion() {
    if (!w.Dat->HaySeleccion()) {
        w.Pitido();
        return;
    }
    const std::string titulo = "Guardar Selección de Edición";
    // Confirmation is asked only when a saved selection of at least one element would be
    // overwritten.
    const std::int32_t antes = w.Dat->NumeroSeleccionEdicion();
    if (antes >= 1 && avisos().Mensaje("Se perderá la selección anterior de " + std::to_string(antes) +
                                           " elementos.\n¿ Desea continuar ?\n",
                                       vbYesNo, titulo) != vbYes)
        return;
    w.Dat->GuardaSeleccionEdicion();
    // The count is read again after saving; zero saved elements gives a beep.
    const std::int32_t guardados = w.Dat->NumeroSeleccionEdicion();
    if (guardados >= 1)
        avisos().Mensaje("Guardados " + std::to_string(guardados) + " elementos de selección.\n", vbOKOnly, titulo);
    else
        w.Pitido();
}

void EdicionZorvi::EXEdRecuperarSeleccion() {
    if (w.Dat->NumeroSeleccionEdicion() == 0) {
        w.Pitido();
        return;
    }
    // The confirmation is only needed when a current selection would be lost.
    if (w.Dat->HaySeleccion() &&
        avisos().Mensaje("Se perderá la selección actual.\n¿ Desea continuar ?\n", vbYesNo,
                         "Recuperar Selección de Edición") != vbYes)
        return;
    w.QuitarEdicion();
    w.Dat->RecuperaSeleccionEdicion();
    // Recovery may still leave no selection, which beeps instead of showing anything.
    if (!w.Dat->HaySeleccion()) {
        w.Pitido();
        return;
    }
    MuestraEnEdicion(w.Dat->PrimerSeleccionado());
}
