// The drawing tools of the graphic window: the current code and the new
// elements of every kind.
#include "graphic/DibujoZorvi.h"

#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "graphic/GeometriaDibujo.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "sketch/defCroquis.h"

// ---- Shared steps ----

bool DibujoZorvi::GuardaElemento(cldGElto& e, bool puntoDeshacer) {
    // The undo point, when asked for, comes before the element is added. A system error while
    // adding beeps and returns false without highlighting anything.
    if (puntoDeshacer) Paso([&] { v.Dat->PuntoDeshacer(); });
    try {
        v.Dat->AñadeElto(e);
    } catch (const ErrorSistema&) {
        v.Pitido();
        return false;
    }
    Paso([&] { v.Dat->DestacaElto(e, v.Graf, true); });
    return true;
}

void DibujoZorvi::Reposo() { v.PonerOperacion(0, 0, 2, ""); }

void DibujoZorvi::RepintaVentana() { v.Refresh(); }

void DibujoZorvi::RepiteOPita(bool vacio) {
    // A finish with no point taken repeats the last command; a finish with points that are not
    // enough beeps.
    if (vacio) v.EjecutaComando(v.UltimoComando, true);
    else v.Pitido();
}

std::vector<PuntoXYZ> DibujoZorvi::Tomados() const {
    // UltimoPunto is the index of the last taken point, and -1 means none were taken.
    if (v.UltimoPunto < 0) return {};
    return {v.Puntos.begin(), v.Puntos.begin() + v.UltimoPunto + 1};
}

void DibujoZorvi::FijaTomados(const std::vector<PuntoXYZ>& puntos) {
    v.VaciaPuntos();
    for (const auto& p : puntos) {
        // Goes through IncPuntos for each point, so UltimoPunto ends at the list's size minus one.
        v.IncPuntos();
        v.Puntos[v.UltimoPunto] = p;
    }
}

void DibujoZorvi::AñadeTomado(double X, double Y, double Z) {
    v.IncPuntos();
    v.Puntos[v.UltimoPunto] = {X, Y, Z};
    // The rubber band starts again from the new point.
    v.XBaseGoma = X;
    v.YBaseGoma = Y;
}

void DibujoZorvi::LimpiaPuntos() {
    // Nothing is cleaned with fewer than two points. The window's clMath is used when set,
    // otherwise a local one, as in the methods below.
    if (v.UltimoPunto < 1) return;
    clMath g;
    FijaTomados(GeometriaDibujo::LimpiaPuntos(v.Gm ? *v.Gm : g, Tomados(), v.Estado.VectorMinimo));
}

void DibujoZorvi::AñadeLinea(const std::vector<PuntoXYZ>& puntos) {
    v.EltoDibujo.BorraPuntos();
    for (const auto& p : puntos) v.EltoDibujo.AñadePunto(p.X, p.Y, p.Z);
}

// ---- Current code ----

void DibujoZorvi::EXCambiarCodigo(std::string& Codigo, bool Repeticion) {
    // Ignored in view mode, in phase 1, or with no document.
    if (v.ModoVisualizar || v.Fase == 1 || !v.Dat) return;
    if (Repeticion) {
        // A repetition asks the listener for a code and loads nothing here.
        v.ProcesaEventos(), v.ProcesaEventos();
        v.Oyente().PedirCodigo();
        v.ProcesaEventos(), v.ProcesaEventos();
        v.ActualizaEstado();
        return;
    }
    clDat& d = *v.Dat;
    bool valido = false;
    // The code must exist, be of a drawable type and be visible. Otherwise it beeps and clears
    // CodigoCargado, so the next request loads the code again.
    Paso([&] { valido = d.BuscaCodigo(Codigo) && defGraf::EsTipoCodigo(d.TipoCodigo()) && d.CodigoVisible(); });
    if (!valido) {
        v.Pitido();
        CodigoCargado = false;
        return;
    }
    // The code already loaded, compared without blanks or case, only refreshes the state.
    if (CodigoCargado && defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(DatosCodigoActual.Nombre),
                                                          defGeneral::QuitaBlancos(Codigo))) {
        v.ActualizaEstado();
        return;
    }
    Paso([&] { v.QuitarEdicion(); });
    v.ProcesaEventos();
    Paso([&] {
        // The code is looked up again just before DatosCodigo and IndiceCodigoActual are read, so
        // both belong to this code whatever the steps in between did.
        d.BuscaCodigo(Codigo);
        DatosCodigoActual = d.DatosCodigo();
        v.Estado.IndiceCodigo = d.IndiceCodigoActual();
        CodigoCargado = true;
    });
    const RegCodigo& r = DatosCodigoActual;
    cldGElto& e = v.EltoDibujo;
    EstadoVentana& s = v.Estado;
    Paso([&] { e.Borra(); });
    Paso([&] { e.Codigo(defGeneral::QuitaBlancos(r.Nombre)); });
    Paso([&] { e.DescCodigo = defGeneral::QuitaBlancos(r.Descripcion); });
    Paso([&] { e.Escala = d.EscalaRef(); });
    Paso([&] { e.Tipo(r.Tipo); });
    s.TipoActual = r.Tipo;
    // Only types 303 and 102 carry a centroid; other types store -32767.
    if (r.Tipo == 303 || r.Tipo == 102) {
        Paso([&] { e.Centroide(r.Estilo); });
        s.CentroideActual = r.Estilo;
    } else {
        s.CentroideActual = -32767;
    }
    // HayElin is true when bit value 4 of Banderas is clear.
    if (r.Tipo == 203) Paso([&] { e.HayElin((r.Banderas & 4) == 0); });
    s.ModoContinuo = false;
    s.ModoOrto = false;
    s.ModoGrafico = 0;
    switch (r.Tipo) {
    case 101: case 102: case 111:
        s.AnchoTexto = r.Valor;
        Paso([&] { e.Ancho(r.Valor); });
        break;
    case 201: case 202: case 203: s.ModoContinuo = r.Modo != 0; break;
    case 301: case 302: case 303: case 311: {
        s.AltoTexto = r.Valor;
        Paso([&] { e.Alto(r.Valor); });
        // Text width comes from the height: 0.8889 times it for type 302, 0.8 otherwise, passed
        // through RedondeoPar. Value 10 gives RedondeoPar(8) for 301.
        const auto ancho = static_cast<std::int16_t>(GeometriaDibujo::RedondeoPar(r.Valor * (r.Tipo == 302 ? 0.8889 : 0.8)));
        s.AnchoTexto = ancho;
        Paso([&] { e.Ancho(ancho); });
        if (r.Tipo == 301 || r.Tipo == 303) Paso([&] { e.Rotulo(defGeneral::QuitaBlancos(r.Nombre2)); });
        if (r.Tipo == 311) s.DecimalesAcotacion = r.Modo;
        // For this case the label is split in four, and its second, third and fourth parts fill
        // Puerta, Escalera and AtrTextual.
        if (r.Tipo == 303 && e.Centroide() == 1415) {
            Paso([&] {
                std::string p1, p2, p3, p4;
                defCroquis::SeparaTextoCentroide4(e.Rotulo(), p1, p2, p3, p4);
                e.Puerta = p2;
                e.Escalera = p3;
                e.AtrTextual = p4;
            });
            v.Oyente().ActualizaRotuloLocal(e);
        }
        break;
    }
    default: break;
    }
    v.ProcesaEventos(), v.ProcesaEventos();
    bool cancelar = false;
    v.Oyente().Atributos(e, true, false, cancelar, false);
    v.ProcesaEventos(), v.ProcesaEventos();
    Reposo();
    v.ProcesaEventos(), v.ProcesaEventos();
    // A dimension code switches the proximity mode on.
    if (r.Tipo == 311) v.Oyente().PonerModoProximo(true);
}

// ---- New elements ----

void DibujoZorvi::PuntoNuevoElemento(double X, double Y, double Z) {
    // No point is taken while there is a selection.
    if (v.Dat->HaySeleccion()) return;
    // Type 202 takes its Z from the window's Cota, not from the point.
    if (v.Estado.TipoActual == 202) Z = v.Estado.Cota;
    if (!GeometriaDibujo::PuntoFinito({X, Y, Z})) {
        v.Pitido();
        return;
    }
    v.PonerGoma(0);
    AñadeTomado(X, Y, Z);
    const std::int32_t n = v.UltimoPunto + 1;
    std::int32_t completa = 0;
    // The number of points that closes the element on its own: circle mode 1 needs 1, mode 2 needs
    // 2, other modes need 3, and a rectangle needs 3. Other modes wait for FinNuevoElemento.
    if (v.Estado.ModoGrafico == 1) completa = v.Estado.ModoCirculo == 1 ? 1 : v.Estado.ModoCirculo == 2 ? 2 : 3;
    else if (v.Estado.ModoGrafico == 2) completa = 3;
    if (completa != 0 && n >= completa) {
        if (v.ModoZoom != 0) v.PonerModoZoom(0);
        FinNuevoElemento();
        return;
    }
    // UltimoPunto + 2 is the number of the next point; after the first point it asks for point 2.
    v.PonMensaje(v.TextoOperacion(5, v.UltimoPunto + 2));
    v.PonerGoma(3);
}

void DibujoZorvi::FinNuevoElemento() {
    v.PonerGoma(0);
    v.ProcesaEventos();
    // Recorded before cleaning: only a finish without points repeats the last command, while
    // points that clean away to fewer than two give a beep.
    const bool vacio = v.UltimoPunto < 0;
    switch (v.Estado.ModoGrafico) {
    case 1: CreaCirculo(); return;
    case 2: CreaRectangulo(); return;
    // Interpolation and parallel modes clean the points first; circles and rectangles use them as
    // taken.
    case 3: LimpiaPuntos(); CreaInterpolacion(); return;
    case 4: LimpiaPuntos(); CreaParalelas(); return;
    case 5: LimpiaPuntos(); CreaParalelaInterpolada(); return;
    default: break;
    }
    LimpiaPuntos();
    // Fewer than two points after cleaning make no line.
    if (v.UltimoPunto < 1) {
        Reposo();
        RepiteOPita(vacio);
        return;
    }
    Paso([&] { AñadeLinea(Tomados()); });
    GuardaElemento(v.EltoDibujo);
    Reposo();
}

void DibujoZorvi::CreaCirculo() {
    const std::int16_t modo = v.Estado.ModoCirculo;
    const std::int32_t necesarios = modo == 1 ? 1 : modo == 2 ? 2 : 3;
    const std::int32_t n = v.UltimoPunto + 1;
    if (n < necesarios) {
        Reposo();
        RepiteOPita(n == 0);
        return;
    }
    clMath g;
    std::vector<PuntoXYZ> puntos;
    bool arco = v.Estado.ArcoCirculo;
    // PuntosCirculo can change arco, and the new value is kept in the state.
    const bool hecho = GeometriaDibujo::PuntosCirculo(v.Gm ? *v.Gm : g, modo, arco, v.Estado.RadioCirculo,
                                                      v.Dat->EscalaRef(), Tomados(), puntos);
    v.Estado.ArcoCirculo = arco;
    if (!hecho) {
        v.Pitido();
    } else {
        try {
            AñadeLinea(puntos);
            GuardaElemento(v.EltoDibujo);
        } catch (const ErrorSistema&) {
        }
    }
    Reposo();
}

void DibujoZorvi::CreaRectangulo() {
    const std::int32_t n = v.UltimoPunto + 1;
    // A rectangle takes exactly three points.
    if (n != 3) {
        Reposo();
        RepiteOPita(n == 0);
        return;
    }
    clMath g;
    std::vector<PuntoXYZ> puntos;
    if (!GeometriaDibujo::Rectangulo(v.Gm ? *v.Gm : g, v.Puntos[0], v.Puntos[1], v.Puntos[2], puntos)) {
        Reposo();
        v.Pitido();
        return;
    }
    Paso([&] { AñadeLinea(puntos); });
    GuardaElemento(v.EltoDibujo);
    Reposo();
}

bool DibujoZorvi::Interpola(const char* titulo, std::vector<PuntoXYZ>& salida) {
    const std::int32_t n = v.UltimoPunto + 1;
    // Needs at least six points; with none, the last command is repeated instead of showing the
    // message.
    if (n < 6) {
        Reposo();
        if (n == 0) v.EjecutaComando(v.UltimoComando, true);
        else avisos().Mensaje("Son necesarios al menos 6 puntos no repetidos ni alineados.", vbInformation, titulo);
        return false;
    }
    std::int16_t grado = v.Estado.GradoInterpolacion;
    // Continuous mode caps the degree at 3.
    if (v.Estado.ModoContinuo && grado > 3) grado = 3;
    std::int32_t cuenta = 0;
    clMath g;
    clMath& gm = v.Gm ? *v.Gm : g;
    const std::vector<PuntoXYZ> entrada = Tomados();
    if (!gm.CurvaBSpline(grado, n, entrada, cuenta, salida) || cuenta < 2) {
        v.Pitido();
        Reposo();
        return false;
    }
    salida.resize(static_cast<std::size_t>(cuenta));
    return true;
}

void DibujoZorvi::CreaInterpolacion() {
    std::vector<PuntoXYZ> curva;
    if (!Interpola("Interpolación de puntos", curva)) return;
    try {
        AñadeLinea(curva);
        GuardaElemento(v.EltoDibujo);
    } catch (const ErrorSistema&) {
    }
    Reposo();
}

void DibujoZorvi::CreaParalelaInterpolada() {
    std::vector<PuntoXYZ> curva;
    if (!Interpola("Paralela más Interpolación", curva)) return;
    // The interpolated curve replaces the taken points and becomes the axis of the parallels.
    FijaTomados(curva);
    CreaParalelas();
}

void DibujoZorvi::CreaParalelas() {
    const std::int32_t n = v.UltimoPunto + 1;
    // Needs two points and a positive distance; NaN fails as well.
    if (n < 2 || !(v.Estado.DistanciaParalelas > 0)) {
        Reposo();
        RepiteOPita(n == 0);
        return;
    }
    clMath g;
    clMath& gm = v.Gm ? *v.Gm : g;
    const std::vector<PuntoXYZ> eje = Tomados();
    std::vector<PuntoXYZ> paralela;
    if (!GeometriaDibujo::Paralela(gm, v.Estado.DistanciaParalelas, v.Estado.VectorMinimo, eje, paralela)) {
        v.Pitido();
        Reposo();
        return;
    }
    try {
        AñadeLinea(eje);
        // The parallel is saved only if the axis was. It and the middle line get no undo point of
        // their own.
        if (GuardaElemento(v.EltoDibujo)) {
            AñadeLinea(paralela);
            GuardaElemento(v.EltoDibujo, false);
            // More than two parallels add a middle line at half the distance.
            if (v.Estado.NumParalelas > 2) {
                std::vector<PuntoXYZ> media;
                if (GeometriaDibujo::Paralela(gm, v.Estado.DistanciaParalelas / 2, v.Estado.VectorMinimo, eje, media)) {
                    AñadeLinea(media);
                    GuardaElemento(v.EltoDibujo, false);
                } else {
                    v.Pitido();
                }
            }
        }
    } catch (const ErrorSistema&) {
    }
    Reposo();
}

// ---- Dimensions ----

void DibujoZorvi::PuntoAcotacion(double X, double Y) {
    if (v.Dat->HaySeleccion()) return;
    if (!std::isfinite(X) || !std::isfinite(Y)) {
        v.Pitido();
        return;
    }
    v.PonerGoma(0);
    AñadeTomado(X, Y, 0);
    // Mode 2 dimensions between two points; other modes need a third point.
    const bool dosPuntos = v.Estado.ModoAcotacion == 2;
    const std::int32_t n = v.UltimoPunto + 1;
    if (n == 1 || (!dosPuntos && n == 2)) {
        v.PonMensaje(n == 1 ? "Acotación: Punto 2." : "Acotación: Punto 3.");
        if (n == 1) v.PonerGoma(3);
        return;
    }
    clMath g;
    const PuntoXY p0{v.Puntos[0].X, v.Puntos[0].Y}, p1{v.Puntos[1].X, v.Puntos[1].Y};
    // In two-point mode p1 is passed again as the third point.
    const PuntoXY p2 = dosPuntos ? p1 : PuntoXY{v.Puntos[2].X, v.Puntos[2].Y};
    GeometriaDibujo::Acotacion a;
    if (!GeometriaDibujo::CalculaAcotacion(v.Gm ? *v.Gm : g, dosPuntos, v.Estado.DistanciaAcotacion, p0, p1, p2, a)) {
        v.Pitido();
        // On failure, two-point mode keeps point 1 and asks for point 2 again, while three-point
        // mode drops all the points.
        if (dosPuntos) {
            v.UltimoPunto = 0;
            v.XBaseGoma = p0.X, v.YBaseGoma = p0.Y;
            v.PonMensaje("Acotación: Punto 2.");
            v.PonerGoma(3);
        } else {
            v.UltimoPunto = -1;
            v.PonMensaje("Acotación: Punto 1.");
            v.PonerGoma(3);
            Reposo();
        }
        return;
    }
    cldGElto& e = v.EltoDibujo;
    Paso([&] { e.BorraPuntos(); });
    Paso([&] { e.BorraCoincidencias(); });
    // The label is the length written with DecimalesAcotacion decimals.
    Paso([&] { e.Rotulo(defGeneral::FormatoNumero(a.Longitud, 1, v.Estado.DecimalesAcotacion)); });
    Paso([&] { e.Escala = v.Dat->EscalaRef(); });
    Paso([&] { e.Ancho(v.Estado.AnchoTexto); });
    Paso([&] { e.Alto(v.Estado.AltoTexto); });
    e.AcotDist = a.AcotDist;
    e.AcotX1 = a.X1, e.AcotY1 = a.Y1, e.AcotX2 = a.X2, e.AcotY2 = a.Y2;
    Paso([&] { e.AcotDesp(v.Estado.DesplazamientoAcotacion); });
    GuardaElemento(e);
    Reposo();
}

void DibujoZorvi::FinAcotacion() {
    v.PonerGoma(0);
    v.ProcesaEventos();
    Reposo();
    // Ending a dimension always repeats the last command.
    v.EjecutaComando(v.UltimoComando, true);
}
