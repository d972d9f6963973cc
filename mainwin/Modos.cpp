/*
 * Turns a drawing state and two flags saying whether the main and reference documents are open
 * into the captions, marks and button states of the mode refresh. It does this without touching
 * any window, and the caller applies the returned VistaModos. Fields the state does not set keep
 * their defaults of false or unset.
 */
#include "mainwin/Modos.h"

namespace {
// True when v equals any listed value; an empty list gives false.
bool Es(std::int16_t v, std::initializer_list<int> l) {
    for (int x : l)
        if (v == x) return true;
    return false;
}
}  // namespace

VistaModos CalculaModos(const EstadoVentana& e, bool documentoAbierto, bool referenciaAbierta) {
    VistaModos v;
    // For the listed point types exactly one point mark is set: ModoPunto 1 sets PtSituAng, 3 sets
    // PtTamAng, and any other value sets PtSituac.
    if (Es(e.TipoActual, {101, 102, 111, 301, 302, 303})) {
        v.Conmutar = "&Conmutar modo Puntual";
        v.PtSituAng = e.ModoPunto == 1;
        v.PtTamAng = e.ModoPunto == 3;
        v.PtSituac = !v.PtSituAng && !v.PtTamAng;
    } else if (Es(e.TipoActual, {201, 202, 203})) {
        v.Conmutar = "&Conmutar modo Lineal";
        v.ModoCont = e.ModoContinuo;
    } else {
        v.Conmutar = "&Conmutar modo Puntual/Lineal";
    }
    if (Es(e.CentroideActual, {1140, 1240, 1330, 1340, 1536, 1540})) v.Incremento = e.IncrementoAuto;
    // This runs after the centroid rule and wins over it. Type 301, or type 303 with centroid 0,
    // takes IncrementoRotulo.
    if (e.TipoActual == 301 || (e.TipoActual == 303 && e.CentroideActual == 0)) v.Incremento = e.IncrementoRotulo;
    v.Cuadricula = e.ModoCuadricula;
    v.ProxBloq = e.ProximoContinuo;
    v.ProxCod = e.ProximoCodigo;
    v.ProxVisualizar = e.VisualizarProximo;
    if (documentoAbierto) {
        v.ProxLin = e.ProximoPreferenteLinea;
        v.ProxPt = !v.ProxLin;
        // The caption names the other choice.
        v.ProximoModo = v.ProxLin ? "Proximidad &preferente al Punto" : "Proximidad &preferente a la Línea";
    } else {
        // With no open document, neither snap preference is marked.
        v.ProximoModo = "Proximidad &preferente al Punto o la Línea";
    }
    v.ReferenciaActiva = e.AGRefActivo;
    // If the reference is active and open, the button is pressed. If it is active but not open,
    // the button is left unset and stays as it is. If it is inactive, the button is released.
    if (e.AGRefActivo) {
        if (referenciaAbierta) v.AGRef = true;
    } else {
        v.AGRef = false;
    }
    v.ProximoReferencia = e.AGRefProximo;
    v.CaratulaActiva = e.CaratulaActiva;
    v.CaratulaVisible = e.CaratulaVisible;
    // When the image reference is not active, all three image fields stay false.
    if (e.IDRefActiva) {
        v.ImagenRef = true;
        v.ImagenRefSinDesplazamiento = !e.IDRefDesplazada;
        v.VsI = e.IDRefCargada;
    }
    v.InfoSpf = e.SupVisibles;
    v.Orto = e.ModoOrto;
    return v;
}
