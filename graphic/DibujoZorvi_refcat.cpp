// The cadastral reference of a picked point: the command keeps the mode,
// scale and zone, the point reports the sheet and block, remembers the
// reference and gives the current centroid code its attributes.
#include "core/documento/cldGElto.h"
#include "graphic/CalculoRefCat.h"
#include "core/base/ErrorInesperado.h"
#include "graphic/DibujoZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"

void DibujoZorvi::EXCalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) {
    EscalaRefCat = Escala;
    HusoRefCat = Huso;
    DiseminadoRefCat = EsDiseminado;
    v.PonerOperacion(2, 29, 99, "Distancia");
}

void DibujoZorvi::EXCalcRefCat(bool Punto, double X, double Y, std::int32_t, std::int16_t, bool) {
    if (!Punto) return;
    v.PonerGoma(0);
    if (v.Fase != 2 || v.Operacion != 29) {
        v.Pitido();
        v.QuitarEdicion();
        v.Refresh();
        return;
    }
    ResultadoRefCat r;
    if (!CalculaRefCat(X, Y, EscalaRefCat, HusoRefCat, DiseminadoRefCat, r)) {
        v.PonMensaje("");
        v.Pitido();
        v.PonerOperacion(0, 0, 2);
        return;
    }
    const std::string titulo = "Cálculo de Referencia Catastral";
    v.valUltimaRefCat(r.UltimaRefCat);
    v.PonMensaje(r.Linea);
    v.Oyente().TextAñadir("\r\n" + titulo + ":\r\n" + r.Informe);
    bool seleccion = false;
    try {
        seleccion = v.Dat && v.Dat->HaySeleccion();
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    if (!seleccion && !v.valModoVisualizar()) {
        const AvisoRefCat a = AplicaRefCat(v.EltoDibujo, r, DiseminadoRefCat);
        v.Oyente().NuevoCalculoRefCat(a.Manzana, r.Plano, DiseminadoRefCat, a.RefCat, a.Estilo);
    }
    v.ProcesaEventos();
    avisos().Mensaje(r.Informe, vbOKOnly, titulo);
    v.PonMensaje("");
    v.PonerOperacion(0, 0, 2);
}
