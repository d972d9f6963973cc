// The drawing input modes, the drawing kinds of lines with their options and
// the Próximo menu: their menu entries, their toolbar buttons, and the
// handlers that change the graphic window's drawing state.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <algorithm>
#include <utility>

#include "graphic/ventanas/frmVondCirculo.h"
#include "graphic/ventanas/frmVondCuadricula.h"
#include "graphic/ventanas/frmVondIncrem.h"
#include "mainwin/ModosDibujo.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// Toolbar indices passed to Boton and Marca.
enum { tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4 };
// Lets pending events run before going on; handlers call it in pairs around dialogs and status
// messages.
void Y() { sistema().ProcesaEventos(); }

// The six drawing kinds: menu entry and tbToolbar3 key, by kind 0..5.
constexpr const char* EntradasClase[] = {"mnuDibujoNormal",   "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                         "mnuDibujoSpline",   "mnuDibujoParalela", "mnuDibujoParalSpline"};
// PonerModoGrafico turns any mode outside 1 to 5 into 0 before indexing these arrays.
constexpr const char* BotonesClase[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};
// Point-input buttons, one per ModoPunto value 0, 1 and 3 as PonerModoPunto maps them.
constexpr const char* BotonesPunto[] = {"PtSituac", "PtSituAng", "PtTamAng"};

// Captions shown when neither preference or input mode applies.
constexpr const char* ProximoAmbos = "Proximidad &preferente al Punto o la Línea";
constexpr const char* ConmutarAmbos = "&Conmutar modo Puntual/Lineal";

}  // namespace

// RefrescaEstado copies the graphic window's drawing state into Estado and DevuelveEstado writes
// it back; handlers refresh, change Estado, then write it back, and both do nothing without a
// graphic window.
void frmVondMain::RefrescaEstado() {
    if (fGraf) Estado = fGraf->Motor().valEstado();
}

void frmVondMain::DevuelveEstado() {
    if (fGraf) fGraf->Motor().valEstado(Estado);
}

// Entry and button of one switch, checked and pressed together.
void frmVondMain::Marca(const char* entrada, int barra, const char* clave, bool marcada) {
    if (entrada) Entrada(entrada)->setChecked(marcada);
    if (clave) Boton(barra, clave)->setChecked(marcada);
}

// Toggles one boolean of EstadoVentana through a member pointer. It refuses with a beep, both
// controls released, when there is no file, or when dibujo is set and the window is in
// visualisation. Marca flips the controls and the entry's check is then stored as the new value.
void frmVondMain::ConmutaOpcion(const char* entrada, const char* clave, bool EstadoVentana::*campo, bool dibujo) {
    if (!HayArchivo() || (dibujo && ModoVisualizacion)) {
        Marca(entrada, tbToolbar5, clave, false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    Marca(entrada, tbToolbar5, clave, !(Estado.*campo));
    Estado.*campo = Entrada(entrada)->isChecked();
    Paso([&] { DevuelveEstado(); });
}

// A cancelled input reaches RespondeOpcion as an empty optional. Pitido and SinCambio leave the
// state untouched; otherwise any confirmation and warning are shown before the value is written
// and sent back to the graphic window.
void frmVondMain::PreguntaNumerica(OpcionNumerica o) {
    Paso([&] { RefrescaEstado(); });
    const double actual = LeeOpcion(Estado, o);
    const PreguntaOpcion p = PreguntaDe(o, actual);
    std::string texto;
    std::optional<std::string> respuesta;
    if (avisos().Entrada(p.Texto, p.Titulo, p.Defecto, texto)) respuesta = texto;
    const RespuestaOpcion r = RespondeOpcion(o, actual, respuesta);
    if (r.Resultado == Desenlace::Pitido) {
        avisos().Pitido();
        return;
    }
    if (r.Resultado == Desenlace::SinCambio) return;
    if (!r.Confirmacion.empty()) avisos().Mensaje(r.Confirmacion, vbOKOnly, p.Titulo);
    if (!r.Advertencia.empty()) avisos().Mensaje(r.Advertencia, vbExclamation, p.Titulo);
    EscribeOpcion(Estado, o, r.Valor);
    Paso([&] { DevuelveEstado(); });
}

// ---- Dibujo: input modes ----

void frmVondMain::mnuDibujoCambiarZ_Click() {
    if (!Puerta(G1 | G2)) return;
    Paso([&] { RefrescaEstado(); });
    const std::int16_t t = Estado.TipoActual;
    // These four types refuse the Cota question with a beep.
    if (t == 111 || t == 201 || t == 311 || t == 401) {
        avisos().Pitido();
        return;
    }
    PreguntaNumerica(OpcionNumerica::Cota);
}

// The action follows the current type: type 111 cycles two point modes, other point types cycle
// three, line types flip continuous mode, and anything else gets the shared caption, released
// buttons and a beep.
void frmVondMain::mnuDibujoConmutar_Click() {
    QAction* m = Entrada("mnuDibujoConmutar");
    auto sueltaTodos = [this] {
        Boton(tbToolbar5, "ModoCont")->setChecked(false);
        for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(false);
    };
    if (!HayArchivo() || ModoVisualizacion) {
        m->setText(QString::fromUtf8(ConmutarAmbos));
        sueltaTodos();
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    const std::int16_t t = Estado.TipoActual;
    if (t == 111) {
        m->setText(QStringLiteral("&Conmutar modo Puntual"));
        // ModoPunto 0 goes to PtTamAng (3); any other value goes back to PtSituac (0).
        PonerModoPunto(Estado.ModoPunto == 0 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoPuntual(t)) {
        m->setText(QStringLiteral("&Conmutar modo Puntual"));
        // Cycles 0 to 1 to 3 and back to 0; a value of 2 also returns to 0.
        PonerModoPunto(Estado.ModoPunto == 0 ? "PtSituAng" : Estado.ModoPunto == 1 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoLinea(t)) {
        m->setText(QStringLiteral("&Conmutar modo Lineal"));
        PonerModoContinuo(!Estado.ModoContinuo);
    } else {
        m->setText(QString::fromUtf8(ConmutarAmbos));
        sueltaTodos();
        avisos().Pitido();
    }
}

void frmVondMain::mnuDibujoBorrarUltimo_Click() {
    if (!Puerta(G1)) return;
    if (fGraf) Paso([&] { fGraf->Motor().BorrarUltimo(); });
}

// An active Orto turns off; turning it on is refused with a beep for ModoGrafico 1, 3 and 5. The
// entry's check then becomes the state.
void frmVondMain::mnuDibujoModoOrto_Click() {
    if (!HayArchivo() || ModoVisualizacion) {
        Marca("mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    const std::int16_t k = Estado.ModoGrafico;
    if (Estado.ModoOrto) {
        Marca("mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else if (k == 1 || k == 3 || k == 5) {
        // Not offered with circles and interpolated curves.
        avisos().Pitido();
        Marca("mnuDibujoModoOrto", tbToolbar3, "Orto", false);
    } else {
        Marca("mnuDibujoModoOrto", tbToolbar3, "Orto", true);
    }
    Estado.ModoOrto = Entrada("mnuDibujoModoOrto")->isChecked();
    Paso([&] { DevuelveEstado(); });
    // Orto on with a line or area type releases continuous mode, which PonerModoContinuo refuses
    // under Orto anyway.
    if (Estado.ModoOrto && EsTipoLineaORecinto(Estado.TipoActual)) PonerModoContinuo(false);
}

void frmVondMain::PonerModoContinuo(bool activar) {
    QAction* b = Boton(tbToolbar5, "ModoCont");
    Paso([&] { RefrescaEstado(); });
    // Refuses with a beep for types other than lines or areas.
    if (!EsTipoLineaORecinto(Estado.TipoActual)) {
        b->setChecked(false);
        avisos().Pitido();
        return;
    }
    bool r = activar;
    // Under Orto or type 401, and for ModoGrafico 1 or 2, continuous mode is forced off, beeping
    // only if it was asked for; asking with ModoGrafico 2 beeps and leaves ModoCont released.
    if (Estado.ModoOrto || Estado.TipoActual == 401) {
        if (activar) avisos().Pitido();
        r = false;
    }
    if (Estado.ModoGrafico == 1 || Estado.ModoGrafico == 2) {
        if (r) avisos().Pitido();
        r = false;
    }
    b->setChecked(r);
    Estado.ModoContinuo = r;
    Paso([&] { DevuelveEstado(); });
    // The point-input buttons are released whatever the outcome past the type check.
    for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(false);
}

void frmVondMain::PonerModoPunto(const std::string& clave) {
    Paso([&] { RefrescaEstado(); });
    // Unknown keys fall back to PtSituac.
    std::string c = clave;
    if (c != "PtSituAng" && c != "PtTamAng") c = "PtSituac";
    // An image is placed by position, or by position, angle and size.
    if (Estado.TipoActual == 111 && c == "PtSituAng") c = "PtSituac";
    // Non-point types release all three buttons and beep without changing ModoPunto.
    if (!EsTipoPuntual(Estado.TipoActual)) {
        for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(false);
        avisos().Pitido();
        return;
    }
    for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(c == k);
    // PtSituac gives 0, PtSituAng 1 and PtTamAng 3.
    Estado.ModoPunto = c == "PtSituAng" ? 1 : c == "PtTamAng" ? 3 : 0;
    Paso([&] { DevuelveEstado(); });
    Boton(tbToolbar5, "ModoCont")->setChecked(false);
}

void frmVondMain::mnuDibujoIncremento_Click() {
    QAction* m = Entrada("mnuDibujoIncremento");
    if (!HayArchivo() || ModoVisualizacion) {
        Marca("mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    // When EsRotuloIncrementable holds, IncrementoRotulo toggles and frmVondIncrem asks for
    // TipoIncremento only when it turns on; else when EsCentroideIncrementable holds,
    // IncrementoAuto toggles; otherwise the switch stays off with a beep.
    if (EsRotuloIncrementable(Estado.TipoActual, Estado.CentroideActual)) {
        Marca("mnuDibujoIncremento", tbToolBar2, "IncAuto", !Estado.IncrementoRotulo);
        // After Marca flips it, the entry's check is the new value.
        Estado.IncrementoRotulo = m->isChecked();
        if (Estado.IncrementoRotulo) {
            Paso([&] {
                frmVondIncrem d(this);
                d.valCopyRight(TextoFamilia);
                d.valIncremento(Estado.TipoIncremento);
                d.valIcon(windowIcon());
                d.exec();
                Y();
                Y();
                Estado.TipoIncremento = d.valIncremento();
            });
        }
        Paso([&] { DevuelveEstado(); });
    } else if (EsCentroideIncrementable(Estado.CentroideActual)) {
        Marca("mnuDibujoIncremento", tbToolBar2, "IncAuto", !Estado.IncrementoAuto);
        Estado.IncrementoAuto = m->isChecked();
        Paso([&] { DevuelveEstado(); });
    } else {
        Marca("mnuDibujoIncremento", tbToolBar2, "IncAuto", false);
        avisos().Pitido();
    }
}

void frmVondMain::mnuDibujoHerenciaAtributos_Click() { OperacionHerencia(&MotorZorvi::AtributosHerencia); }

void frmVondMain::mnuDibujoHerenciaCota_Click() { OperacionHerencia(&MotorZorvi::AtributosZHerencia); }

// Both inheritance entries share this: after the gate it clears pending selections twice, cancels
// any operation and calls the chosen motor member through the pointer.
void frmVondMain::OperacionHerencia(void (MotorZorvi::*operacion)()) {
    if (!Puerta(G1 | G2 | G4)) return;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (!fGraf) return;
    Paso([&] { fGraf->Motor().Cancela(); });
    Paso([&] { (fGraf->Motor().*operacion)(); });
}

// ---- Dibujo: drawing kinds of lines ----

void frmVondMain::PonerModoGrafico(std::int16_t modo) {
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    // All six kind controls are released first, so at most one ends pressed.
    for (int i = 0; i < 6; ++i) Marca(EntradasClase[i], tbToolbar3, BotonesClase[i], false);
    // Without a file or in visualisation the kind becomes 0 with nothing pressed, and the state is
    // not sent back.
    if (!HayArchivo() || ModoVisualizacion) {
        Estado.ModoGrafico = 0;
        return;
    }
    Paso([&] { RefrescaEstado(); });
    // Types other than lines or areas keep kind 0 with nothing pressed; for the rest, modes
    // outside 1 to 5 become 0, so PonerModoGrafico(7) presses GrNormal.
    if (!EsTipoLineaORecinto(Estado.TipoActual)) {
        Estado.ModoGrafico = 0;
    } else {
        const std::int16_t k = modo >= 1 && modo <= 5 ? modo : 0;
        Marca(EntradasClase[k], tbToolbar3, BotonesClase[k], true);
        Estado.ModoGrafico = k;
    }
    const std::int16_t k = Estado.ModoGrafico;
    if ((k == 1 || k == 3 || k == 5) && Estado.ModoOrto) {
        // Orthogonal drawing is not offered with circles and interpolated curves.
        Marca("mnuDibujoModoOrto", tbToolbar3, "Orto", false);
        Estado.ModoOrto = false;
    }
    Paso([&] { DevuelveEstado(); });
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
    // Continuous mode is turned off under the same conditions in which PonerModoContinuo refuses
    // it.
    if (Estado.TipoActual == 401 || Estado.ModoOrto || k == 1 || k == 2) PonerModoContinuo(false);
}

void frmVondMain::mnuDibujoAnchoParalela_Click() {
    if (!Puerta(G1 | G2)) return;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (fGraf) Paso([&] { fGraf->Motor().AnchoParalela(); });
}

void frmVondMain::mnuDibujoCalcularAngulo_Click() {
    if (!Puerta(G1)) return;
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (fGraf) Paso([&] { fGraf->Motor().CalcularAngulo(); });
}

void frmVondMain::mnuDibujoOpcionesNumParal_Click() {
    if (Puerta(G1 | G2)) PreguntaNumerica(OpcionNumerica::NumParalelas);
}

void frmVondMain::mnuDibujoOpcionesAnchoParal_Click() {
    if (Puerta(G1 | G2)) PreguntaNumerica(OpcionNumerica::DistanciaParalelas);
}

void frmVondMain::mnuDibujoOpcionesGrado_Click() {
    if (Puerta(G1 | G2)) PreguntaNumerica(OpcionNumerica::GradoInterpolacion);
}

// Asks radius, circle mode and arc in frmVondCirculo and then switches to kind 1, the circle
// entry.
void frmVondMain::mnuDibujoOpcionesModoCirculo_Click() {
    if (!Puerta(G1 | G2)) return;
    Paso([&] { RefrescaEstado(); });
    EBarMensaje("Modo de obtención del Círculo / Arco");
    Y();
    Y();
    Paso([&] {
        frmVondCirculo d(this);
        d.valCopyRight(TextoFamilia);
        d.valCirculo(Estado.RadioCirculo, Estado.ModoCirculo, Estado.ArcoCirculo);
        d.valIcon(windowIcon());
        d.exec();
        Y();
        Y();
        // The const overload is used here to read the dialog's values back into the three fields.
        std::as_const(d).valCirculo(Estado.RadioCirculo, Estado.ModoCirculo, Estado.ArcoCirculo);
    });
    EBarMensajeDefecto();
    Y();
    Y();
    Paso([&] { DevuelveEstado(); });
    PonerModoGrafico(1);
}

// ---- Próximo ----

void frmVondMain::mnuProximoCerrarLinea_Click() {
    if (!Puerta(G1)) return;
    bool seleccion = false;
    Paso([&] { seleccion = Dat->HaySeleccion(); });
    // Without a selection, or in visualisation, the graphic window closes the line being drawn.
    if (!seleccion || ModoVisualizacion) {
        if (fGraf) Paso([&] { fGraf->Motor().CerrarLinea(); });
    } else {
        // With a selection it closes the selected line, as Modificar does.
        Entrada("mnuModificarCerrar")->trigger();
    }
}

void frmVondMain::mnuProximoContinuo_Click() {
    ConmutaOpcion("mnuProximoContinuo", "ProxBloq", &EstadoVentana::ProximoContinuo, false);
}

// Sets continuous proximity and its visualisation to the same value; without a file only the
// switch is released, with no beep.
void frmVondMain::PonerProximidadContinua(bool Continuo) {
    if (!HayArchivo()) {
        Marca("mnuProximoContinuo", tbToolbar5, "ProxBloq", false);
        return;
    }
    Paso([&] { RefrescaEstado(); });
    Marca("mnuProximoContinuo", tbToolbar5, "ProxBloq", Continuo);
    Entrada("mnuProximoVisualizar")->setChecked(Continuo);
    Estado.VisualizarProximo = Entrada("mnuProximoVisualizar")->isChecked();
    Estado.ProximoContinuo = Entrada("mnuProximoContinuo")->isChecked();
    Paso([&] { DevuelveEstado(); });
}

void frmVondMain::mnuProximoModo_Click() {
    if (!HayArchivo()) {
        PonerProximidadPreferente(false);  // refuses and shows neither preference
        return;
    }
    Paso([&] { RefrescaEstado(); });
    // Flips between point and line preference.
    PonerProximidadPreferente(!Estado.ProximoPreferenteLinea);
}

// Without a file the caption names both preferences, both buttons are released and it beeps;
// otherwise exactly one of ProxPt and ProxLin is pressed.
void frmVondMain::PonerProximidadPreferente(bool Linea) {
    QAction* m = Entrada("mnuProximoModo");
    if (!HayArchivo()) {
        m->setText(QString::fromUtf8(ProximoAmbos));
        Boton(tbToolbar5, "ProxPt")->setChecked(false);
        Boton(tbToolbar5, "ProxLin")->setChecked(false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    // The caption names the preference that the next click selects.
    m->setText(Linea ? QStringLiteral("Proximidad &preferente al Punto")
                     : QString::fromUtf8("Proximidad &preferente a la Línea"));
    Boton(tbToolbar5, "ProxPt")->setChecked(!Linea);
    Boton(tbToolbar5, "ProxLin")->setChecked(Linea);
    Estado.ProximoPreferenteLinea = Linea;
    Paso([&] { DevuelveEstado(); });
}

void frmVondMain::mnuProximoCodigo_Click() {
    // The only snap option that needs draw mode.
    ConmutaOpcion("mnuProximoCodigo", "ProxCod", &EstadoVentana::ProximoCodigo, true);
}

void frmVondMain::mnuProximoVisualizar_Click() {
    QAction* m = Entrada("mnuProximoVisualizar");
    // Without a file the entry is left checked, with a beep.
    if (!HayArchivo()) {
        m->setChecked(true);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    m->setChecked(!Estado.VisualizarProximo);
    Estado.VisualizarProximo = m->isChecked();
    Paso([&] { DevuelveEstado(); });
}

void frmVondMain::mnuProximoDistancia_Click() {
    if (Puerta(G1)) PreguntaNumerica(OpcionNumerica::DistanciaProximo);
}

void frmVondMain::mnuProximoDistIntersecLineas_Click() {
    if (Puerta(G1)) PreguntaNumerica(OpcionNumerica::DistanciaInterseccion);
}

void frmVondMain::mnuProximoDecIntersecLineas_Click() {
    if (Puerta(G1)) PreguntaNumerica(OpcionNumerica::DecimalesInterseccion);
}

void frmVondMain::mnuProximoModoCuadricula_Click() {
    if (!HayArchivo()) {
        Marca("mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
        avisos().Pitido();
        return;
    }
    Paso([&] { RefrescaEstado(); });
    // An active grid turns off with no dialog; turning it on goes through frmVondCuadricula.
    if (Estado.ModoCuadricula) {
        Marca("mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
    } else {
        // A separation below 0.001 becomes 100 and enables that grid: SepProximidad 0 gives 100
        // with CuadriculaProximidad on.
        if (Estado.SepProximidad < 0.001) {
            Estado.SepProximidad = 100;
            Estado.CuadriculaProximidad = true;
        }
        if (Estado.SepVisualizacion < 0.001) {
            Estado.SepVisualizacion = 100;
            Estado.CuadriculaVisible = true;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The dialog gets the window's limits, and drawing is paused until after it.
        if (fGraf) {
            Paso([&] { fGraf->Motor().LimitesVentana(x1, y1, x2, y2); });
            fGraf->Motor().valNoDibujar(true);
        }
        EBarMensaje("Parámetros de cuadrícula");
        Y();
        Y();
        // Starts as cancelled; only LeerParametros can clear it.
        bool cancelado = true;
        Paso([&] {
            frmVondCuadricula d(this);
            d.valCopyRight(TextoFamilia);
            d.setWindowIcon(windowIcon());
            d.PonerParametros(Estado.CuadriculaProximidad, Estado.CuadriculaVisible, Estado.SepProximidad,
                              Estado.SepVisualizacion, x1, y1, x2, y2);
            d.exec();
            Y();
            Y();
            d.LeerParametros(cancelado, Estado.CuadriculaProximidad, Estado.CuadriculaVisible, Estado.SepProximidad,
                             Estado.SepVisualizacion);
        });
        EBarMensajeDefecto();
        Y();
        Y();
        // A cancel or both grids off leaves the switch off, beeping only in the second case;
        // otherwise the settings go to the file data.
        if (cancelado || (!Estado.CuadriculaProximidad && !Estado.CuadriculaVisible)) {
            Marca("mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
            if (!cancelado) avisos().Pitido();
        } else {
            Marca("mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", true);
            Paso([&] {
                Dat->FijaCuadricula(Estado.CuadriculaProximidad, Estado.CuadriculaVisible, Estado.SepProximidad,
                                    Estado.SepVisualizacion);
            });
        }
        if (fGraf) fGraf->Motor().valNoDibujar(false);
    }
    // The entry's check, set on every path above, becomes ModoCuadricula, and the redraw shows the
    // change.
    Estado.ModoCuadricula = Entrada("mnuProximoModoCuadricula")->isChecked();
    Paso([&] { DevuelveEstado(); });
    if (fGraf) Paso([&] { fGraf->Motor().ReDibuja(); });
}
