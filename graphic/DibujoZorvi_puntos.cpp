// Points, texts, symbols and centroids placed by the graphic window, with the
// single subparcel and the numbering series.
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "graphic/DibujoZorvi.h"
#include "graphic/GeometriaDibujo.h"
#include "graphic/MotorZorvi.h"

// Ignored while there is a selection, and a non-finite point beeps. In ModoPunto 0 the element is
// placed at once with the text angle. Other modes wait for a second click, which gives the angle
// and, outside mode 1, the size.
void DibujoZorvi::PuntoSituacion(double X, double Y, double Z) {
    if (v.Dat->HaySeleccion()) return;
    if (!GeometriaDibujo::PuntoFinito({X, Y, Z})) {
        v.Pitido();
        return;
    }
    v.PonerGoma(0);
    AñadeTomado(X, Y, Z);
    const EstadoVentana& s = v.Estado;
    cldGElto& e = v.EltoDibujo;
    const PuntoXYZ p0 = v.Puntos[0];
    // Each setter runs under Paso, so an ErrorSistema in one setter skips only that step.
    auto situa = [&](float angulo) {
        Paso([&] { e.BorraPuntos(); });
        Paso([&] { e.BorraCoincidencias(); });
        e.X0 = p0.X, e.Y0 = p0.Y, e.Z0 = p0.Z;
        Paso([&] { e.Ancho(s.AnchoTexto); });
        Paso([&] { e.Alto(s.AltoTexto); });
        e.Angulo = angulo;
    };
    if (s.ModoPunto == 0) {
        v.ProcesaEventos();
        situa(s.AnguloTexto);
    } else {
        if (v.UltimoPunto < 1) {
            v.PonMensaje(s.ModoPunto == 1 ? "Punto: Angulo." : "Punto: Angulo+Tamaño.");
            v.PonerGoma(3);
            return;
        }
        clMath g;
        const clMath& gm = v.Gm ? *v.Gm : g;
        const PuntoXYZ& p1 = v.Puntos[1];
        // The angle is the normalized azimuth from the first click to the second.
        situa(static_cast<float>(gm.NormalizaAngulo(gm.Azimut(p1.X - p0.X, p1.Y - p0.Y))));
        if (s.ModoPunto != 1) {
            std::int16_t ancho = e.Ancho(), alto = e.Alto();
            const int r = GeometriaDibujo::TamañoDosPuntos(s.TipoActual, gm.Distancia(p0.X, p0.Y, p1.X, p1.Y),
                                                           v.Dat->EscalaRef(), e.Rotulo(), p0.Z, e.Angulo, ancho, alto);
            if (r == 2) v.Pitido();
            // A result of 2 beeps. Any non-zero result returns without storing the element and
            // without calling Reposo.
            if (r != 0) return;
            Paso([&] { e.Ancho(ancho); });
            Paso([&] { e.Alto(alto); });
        }
    }
    if (!GuardaElemento(e)) {
        Reposo();
        return;
    }
    // SubparcelaUnica also returns true when no subparcel applies. Only a failed insertion stops
    // the numbering.
    if (SubparcelaUnica(e)) Incrementos(e);
    Reposo();
}

// Acts only with automatic single subparcel on, type 303 current and placed, and centroid 1340 or
// 1540. These give a child centroid of 1330 or 1536. The child sits 0.02 to the right and 5.0 or
// 0.1 below its parent, with height 24 and a width of 24*0.8 passed through RedondeoPar.
bool DibujoZorvi::SubparcelaUnica(cldGElto& padre) {
    const EstadoVentana& s = v.Estado;
    if (!s.SprUnicaAuto || s.TipoActual != 303 || padre.Tipo() != 303 ||
        (padre.Centroide() != 1340 && padre.Centroide() != 1540))
        return true;
    try {
        cldGElto h;
        h.Codigo(s.CodigoSprUnica);
        h.Tipo(303);
        h.Centroide(padre.Centroide() == 1340 ? 1330 : 1536);
        h.SuperCodigo = padre.SuperCodigo;
        h.Escala = padre.Escala;
        h.Rotulo("0");
        h.X0 = padre.X0 + 0.02;
        h.Y0 = padre.Y0 - (s.SepararSprUnica ? 5.0 : 0.1);
        h.Z0 = padre.Z0;
        h.Alto(24);
        h.Ancho(static_cast<std::int32_t>(GeometriaDibujo::RedondeoPar(24 * 0.8)));
        h.Angulo = padre.Angulo;
        if (padre.Centroide() == 1340) {
            h.EntMenor(padre.EntMenor());
            h.ZonaCon(padre.ZonaCon());
            h.Poligono(padre.Poligono());
            h.Parcela(padre.Parcela());
            h.Abstracta = false;
        } else {
            h.Estilo(padre.Estilo());
            h.RefCat(padre.RefCat());
        }
        // A failed highlight is ignored, but a failed insertion beeps and returns false.
        v.Dat->AñadeElto(h);
        try {
            v.Dat->DestacaElto(h, v.Graf, true);
        } catch (const ErrorSistema&) {
        }
        return true;
    } catch (const ErrorSistema&) {
        v.Pitido();
        return false;
    }
}

// The label scheme applies to types 301 and 303 without a current centroid, and it returns before
// ActualizaValAnt. Otherwise automatic numbering follows the centroid. For example, 1340 with
// parcel 12 becomes parcel 13 with label "13".
void DibujoZorvi::Incrementos(cldGElto& e) {
    const EstadoVentana& s = v.Estado;
    try {
        if (s.IncrementoRotulo && (s.TipoActual == 301 || (s.TipoActual == 303 && s.CentroideActual == 0)) &&
            (e.Tipo() == 301 || e.Tipo() == 303)) {
            e.Rotulo(defDat::IncrementaRotulo(s.TipoIncremento, e.Rotulo()));
            return;
        }
        if (!s.IncrementoAuto || s.TipoActual != 303 || e.Tipo() != 303) return;
        switch (e.Centroide()) {
        case 1340:
            e.Parcela(e.Parcela() + 1);
            e.Rotulo(std::to_string(e.Parcela()));
            break;
        case 1140:
            e.Parcela(e.Parcela() + 1);
            e.Rotulo(GeometriaDibujo::RotuloParcelaUrbana(e.Parcela(), s.RotuloNumerico));
            break;
        case 1240:
            e.Parcela(e.Parcela() + 1);
            e.Rotulo(e.RefCat().substr(0, 7));
            break;
        case 1330: case 1536: {
            const std::string r = defGeneral::QuitaBlancos(e.Rotulo());
            // A label that is blank or made of one to four zeros advances the parcel or the
            // cadastral reference. Any other label moves to the next subparcel letter.
            if (r.empty() || r == "0" || r == "00" || r == "000" || r == "0000") {
                if (e.Centroide() == 1536) GeometriaDibujo::IncrementaRefCat(e);
                else e.Parcela(e.Parcela() + 1);
            } else {
                e.Rotulo(GeometriaDibujo::SiguienteLetraSubparcela(r));
            }
            break;
        }
        case 1540:
            if (e.Estilo() == 22) {
                GeometriaDibujo::IncrementaRefCat(e);
                e.Rotulo(GeometriaDibujo::RotuloParcelaUrbana(e.Parcela(), s.RotuloNumerico));
            } else if (e.Estilo() == 33) {
                GeometriaDibujo::IncrementaRefCat(e);
                e.Rotulo(std::to_string(e.Parcela()));
            }
            break;
        case 1415:
            // When the door number cannot be incremented, the method returns before
            // ActualizaValAnt.
            if (!GeometriaDibujo::IncrementaPuerta(e.Puerta)) return;
            v.Oyente().ActualizaRotuloLocal(e);
            break;
        default: break;
        }
        v.Oyente().ActualizaValAnt(e.Parcela());
    } catch (const ErrorSistema&) {
        v.Pitido();
    }
}

// Ends the placement and runs the last command again, so the tool restarts.
void DibujoZorvi::FinSituacion() {
    v.PonerGoma(0);
    v.ProcesaEventos();
    Reposo();
    v.EjecutaComando(v.UltimoComando, true);
}

void DibujoZorvi::EXCambiarAnGiro(double& AnGiro) {
    // The view turns by the angle of the window's copy of the general data.
    v.AnGiro = AnGiro;
    // Only slot 0 changes. Slot 1, set together with it by CalculoAjuste, keeps the fitted
    // rotation.
    v.DatosIni.AnguloGiro[0] = AnGiro;
    v.Refresh();
    v.ProcesaEventos();
}
