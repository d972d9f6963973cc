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

enum { tbToolBar2 = 1, tbToolbar3 = 2, tbToolbar4 = 3, tbToolbar5 = 4 };
void Y() { sistema().ProcesaEventos(); }

// The six drawing kinds: menu entry and tbToolbar3 key, by kind 0..5.
constexpr const char* EntradasClase[] = {"mnuDibujoNormal",   "mnuDibujoCirculo",  "mnuDibujoRectangulo",
                                         "mnuDibujoSpline",   "mnuDibujoParalela", "mnuDibujoParalSpline"};
constexpr const char* BotonesClase[] = {"GrNormal", "Circulo", "Rectangulo3Pts", "Spline", "Paralela", "ParalSpline"};
constexpr const char* BotonesPunto[] = {"PtSituac", "PtSituAng", "PtTamAng"};

constexpr const char* ProximoAmbos = "Proximidad &preferente al Punto o la Línea";
constexpr const char* ConmutarAmbos = "&Conmutar modo Puntual/Lineal";

// One entry of the Dibujo and Próximo menus, in menu order. A null caption
// keeps the entry as it was made elsewhere; 's' is a separator, '>' opens a
// sub-menu and '<' closes it; 'c' a check entry (with its design state).
struct EntradaModo {
    const char* nombre;
    const char* texto;
    const char* atajo;
    char tipo;
    bool marcada = false;
};

std::string BorrarUltimoTexto() {
    // The caption ends in "<---" at the fiftieth character.
    const QString inicio = QStringLiteral("&Borrar último punto");
    return inicio.toStdString() + std::string(static_cast<std::size_t>(50 - inicio.size() - 4), ' ') + "<---";
}

}  // namespace

// ---- Menus and buttons ----

void frmVondMain::RegistraModos() {
    const std::string borrar = BorrarUltimoTexto();
    const EntradaModo dibujo[] = {
        {"mnuDibujoModoDibujo", nullptr, nullptr, 'n'},
        {"mnuDibujoBarModos0", "", nullptr, 's'},
        {"mnuDibujoConmutar", ConmutarAmbos, "F12", 'n'},
        {"mnuDibujoBorrarUltimo", borrar.c_str(), nullptr, 'n'},
        {"mnuDibujoModoOrto", "Modo &Orto", "F8", 'c', true},
        {"mnuDibujoBarModos1", "", nullptr, 's'},
        {"mnuDibujoNormal", "&Normal", "Ctrl+N", 'c', true},
        {"mnuDibujoCirculo", "Círc&ulo / Arco", "Ctrl+O", 'c'},
        {"mnuDibujoRectangulo", "&Rectángulo", "Ctrl+R", 'c'},
        {"mnuDibujoSpline", "In&terpolación de puntos", "Ctrl+T", 'c'},
        {"mnuDibujoParalela", "&Paralela", "Ctrl+P", 'c'},
        {"mnuDibujoParalSpline", "Paralela má&s interpolación", "Ctrl+M", 'c'},
        {"mnuDibujoBarModos2", "", nullptr, 's'},
        {"mnuDibujoAnchoParalela", "&Distancia entre paralelas", "Ctrl+W", 'n'},
        {"mnuDibujoCalcularAngulo", "Calcular ángu&lo", "Ctrl+H", 'n'},
        {"mnuDibujoOpcionesModoCirculo", "Modo de obtención del Círculo / Arco (&q)", "Ctrl+Q", 'n'},
        {"mnuDibujoBarModos3", "", nullptr, 's'},
        {"mnuDibujoCambiarAtributos", nullptr, nullptr, 'n'},
        {"mnuDibujoCambiarEstilo", nullptr, nullptr, 'n'},
        {"mnuDibujoCambiarZ", "Cambiar cota (&z)", "Ctrl+F", 'n'},
        {"mnuDibujoIncremento", "&Incremento automático", nullptr, 'c', true},
        {"mnuDibujoHerenciaAtributos", "Atributos por &herencia", "Shift+F4", 'n'},
        {"mnuDibujoHerenciaCota", "Cota (z) por herencia", "Shift+Ctrl+F4", 'n'},
        {"mnuDibujoBarModos4", "", nullptr, 's'},
        {"mnuDibujoAGRefDuplicar", nullptr, nullptr, 'n'},
        // The coordinate axis, then the options of the drawing kinds.
        {"mnuDibujoBarMinuta", "", nullptr, 's'},
        {"mnuDibujoGenerarMinuta", nullptr, nullptr, 'n'},
        {"mnuDibujoOpciones", "Opciones de dibu&jo", nullptr, '>'},
        {"mnuDibujoOpcionesNumParal", "&Número de paralelas", nullptr, 'n'},
        {"mnuDibujoOpcionesAnchoParal", "&Distancia (numérica) entre paralelas", nullptr, 'n'},
        {"mnuDibujoOpcionesGrado", "&Grado de interpolación de puntos", nullptr, 'n'},
        {"", nullptr, nullptr, '<'},
    };
    const EntradaModo proximo[] = {
        {"mnuProximoCerrarLinea", "Cerrar &línea", "F5", 'n'},
        {"mnuProximoBarModos0", "", nullptr, 's'},
        {"mnuProximoContinuo", "Pro&ximidad continua en botón principal", "F9", 'c', true},
        {"mnuProximoModo", ProximoAmbos, "F11", 'n'},
        {"mnuProximoCodigo", "Proximidad exclusiva al &código actual", "Shift+F2", 'c', true},
        {"mnuProximoReferencia", nullptr, nullptr, 'c', true},
        {"mnuProximoBarModos1", "", nullptr, 's'},
        {"mnuProximoModoCuadricula", "Modo Cuad&rícula", "Shift+F11", 'c', true},
        {"mnuProximoBarModos2", "", nullptr, 's'},
        {"mnuProximoOpciones", "&Opciones de proximidad", nullptr, '>'},
        {"mnuProximoDistancia", "&Distancia de proximidad", nullptr, 'n'},
        {"mnuProximoVisualizar", "&Visualizar indicador del punto próximo", nullptr, 'c', true},
        {"mnuProximoDistIntersecLineas", "Proximidad en &intersección de líneas", nullptr, 'n'},
        {"mnuProximoDecIntersecLineas", "De&cimales en intersección de líneas", nullptr, 'n'},
        {"", nullptr, nullptr, '<'},
    };
    // Each menu is laid out again in the table's order; entries that other
    // commands put there and the table does not name follow at the end.
    auto ordena = [this](QMenu* menu, const EntradaModo* tabla, std::size_t n) {
        std::vector<QAction*> orden;
        QMenu* sub = nullptr;
        std::vector<QAction*> enSub;
        for (std::size_t i = 0; i < n; ++i) {
            const EntradaModo& e = tabla[i];
            if (e.tipo == '<') {
                for (QAction* a : enSub) sub->addAction(a);
                sub = nullptr;
                enSub.clear();
                continue;
            }
            QAction* a = Entrada(e.nombre);
            if (!a) {
                if (e.tipo == '>') {
                    auto* m = new QMenu(QString::fromUtf8(e.texto), this);
                    a = m->menuAction();
                } else {
                    a = new QAction(this);
                    a->setSeparator(e.tipo == 's');
                }
                a->setObjectName(QString::fromUtf8(e.nombre));
                Entradas[e.nombre] = a;
                if (e.tipo == 'c') a->setChecked(e.marcada);
            }
            if (e.texto && e.tipo != 's') a->setText(QString::fromUtf8(e.texto));
            if (e.atajo) a->setShortcut(QKeySequence(QString::fromUtf8(e.atajo)));
            if (e.tipo == 'c') a->setCheckable(true);
            for (QMenu* m : {menu, Menus["mnuProximo"], Menus["mnuDibujo"]}) m->removeAction(a);
            (sub ? enSub : orden).push_back(a);
            if (e.tipo == '>') sub = a->menu();
        }
        std::vector<QAction*> resto;
        for (QAction* a : menu->actions())
            if (std::find(orden.begin(), orden.end(), a) == orden.end()) resto.push_back(a);
        for (QAction* a : menu->actions()) menu->removeAction(a);
        for (QAction* a : orden) menu->addAction(a);
        for (QAction* a : resto) menu->addAction(a);
    };
    ordena(Menus["mnuDibujo"], dibujo, std::size(dibujo));
    ordena(Menus["mnuProximo"], proximo, std::size(proximo));

    const std::pair<const char*, void (frmVondMain::*)()> menus[] = {
        {"mnuDibujoCambiarZ", &frmVondMain::mnuDibujoCambiarZ_Click},
        {"mnuDibujoConmutar", &frmVondMain::mnuDibujoConmutar_Click},
        {"mnuDibujoBorrarUltimo", &frmVondMain::mnuDibujoBorrarUltimo_Click},
        {"mnuDibujoModoOrto", &frmVondMain::mnuDibujoModoOrto_Click},
        {"mnuDibujoIncremento", &frmVondMain::mnuDibujoIncremento_Click},
        {"mnuDibujoHerenciaAtributos", &frmVondMain::mnuDibujoHerenciaAtributos_Click},
        {"mnuDibujoHerenciaCota", &frmVondMain::mnuDibujoHerenciaCota_Click},
        {"mnuDibujoAnchoParalela", &frmVondMain::mnuDibujoAnchoParalela_Click},
        {"mnuDibujoCalcularAngulo", &frmVondMain::mnuDibujoCalcularAngulo_Click},
        {"mnuDibujoOpcionesNumParal", &frmVondMain::mnuDibujoOpcionesNumParal_Click},
        {"mnuDibujoOpcionesAnchoParal", &frmVondMain::mnuDibujoOpcionesAnchoParal_Click},
        {"mnuDibujoOpcionesGrado", &frmVondMain::mnuDibujoOpcionesGrado_Click},
        {"mnuDibujoOpcionesModoCirculo", &frmVondMain::mnuDibujoOpcionesModoCirculo_Click},
        {"mnuProximoCerrarLinea", &frmVondMain::mnuProximoCerrarLinea_Click},
        {"mnuProximoContinuo", &frmVondMain::mnuProximoContinuo_Click},
        {"mnuProximoModo", &frmVondMain::mnuProximoModo_Click},
        {"mnuProximoCodigo", &frmVondMain::mnuProximoCodigo_Click},
        {"mnuProximoVisualizar", &frmVondMain::mnuProximoVisualizar_Click},
        {"mnuProximoDistancia", &frmVondMain::mnuProximoDistancia_Click},
        {"mnuProximoDistIntersecLineas", &frmVondMain::mnuProximoDistIntersecLineas_Click},
        {"mnuProximoDecIntersecLineas", &frmVondMain::mnuProximoDecIntersecLineas_Click},
        {"mnuProximoModoCuadricula", &frmVondMain::mnuProximoModoCuadricula_Click},
    };
    for (const auto& [nombre, f] : menus) ConectaEntrada(nombre, f);
    for (std::int16_t k = 0; k < 6; ++k) {
        connect(Entrada(EntradasClase[k]), &QAction::triggered, this, [this, k] {
            try {
                PonerModoGrafico(k);
            } catch (...) {
                // Each step already skipped its own failure.
            }
        });
        Acciones[BotonesClase[k]] = [this, k] { PonerModoGrafico(k); };
    }
    Acciones["ParalAncho"] = [this] { mnuDibujoAnchoParalela_Click(); };
    Acciones["Angulo"] = [this] { mnuDibujoCalcularAngulo_Click(); };
    Acciones["PROPCirculo"] = [this] { mnuDibujoOpcionesModoCirculo_Click(); };
    Acciones["Orto"] = [this] { mnuDibujoModoOrto_Click(); };
    Acciones["CotaZ"] = [this] { mnuDibujoCambiarZ_Click(); };
    Acciones["IncAuto"] = [this] { mnuDibujoIncremento_Click(); };
    Acciones["PROPHerencia"] = [this] { mnuDibujoHerenciaAtributos_Click(); };
    Acciones["ZHerencia"] = [this] { mnuDibujoHerenciaCota_Click(); };
    Acciones["ProxBloq"] = [this] { mnuProximoContinuo_Click(); };
    Acciones["ProxPt"] = [this] { PonerProximidadPreferente(false); };
    Acciones["ProxLin"] = [this] { PonerProximidadPreferente(true); };
    Acciones["ProxCod"] = [this] { mnuProximoCodigo_Click(); };
    Acciones["CerrarLin"] = [this] { mnuProximoCerrarLinea_Click(); };
    Acciones["BackSpc"] = [this] { mnuDibujoBorrarUltimo_Click(); };
    Acciones["Cuadricula"] = [this] { mnuProximoModoCuadricula_Click(); };
    // The button has already changed when its click arrives.
    Acciones["ModoCont"] = [this] { PonerModoContinuo(Boton(tbToolbar5, "ModoCont")->isChecked()); };
    for (const char* k : BotonesPunto) Acciones[k] = [this, k] { PonerModoPunto(k); };
}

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
    if (t == 111 || t == 201 || t == 311 || t == 401) {
        avisos().Pitido();
        return;
    }
    PreguntaNumerica(OpcionNumerica::Cota);
}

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
        PonerModoPunto(Estado.ModoPunto == 0 ? "PtTamAng" : "PtSituac");
    } else if (EsTipoPuntual(t)) {
        m->setText(QStringLiteral("&Conmutar modo Puntual"));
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
    if (Estado.ModoOrto && EsTipoLineaORecinto(Estado.TipoActual)) PonerModoContinuo(false);
}

void frmVondMain::PonerModoContinuo(bool activar) {
    QAction* b = Boton(tbToolbar5, "ModoCont");
    Paso([&] { RefrescaEstado(); });
    if (!EsTipoLineaORecinto(Estado.TipoActual)) {
        b->setChecked(false);
        avisos().Pitido();
        return;
    }
    bool r = activar;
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
    for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(false);
}

void frmVondMain::PonerModoPunto(const std::string& clave) {
    Paso([&] { RefrescaEstado(); });
    std::string c = clave;
    if (c != "PtSituAng" && c != "PtTamAng") c = "PtSituac";
    // An image is placed by position, or by position, angle and size.
    if (Estado.TipoActual == 111 && c == "PtSituAng") c = "PtSituac";
    if (!EsTipoPuntual(Estado.TipoActual)) {
        for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(false);
        avisos().Pitido();
        return;
    }
    for (const char* k : BotonesPunto) Boton(tbToolbar5, k)->setChecked(c == k);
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
    if (EsRotuloIncrementable(Estado.TipoActual, Estado.CentroideActual)) {
        Marca("mnuDibujoIncremento", tbToolBar2, "IncAuto", !Estado.IncrementoRotulo);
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
    for (int i = 0; i < 6; ++i) Marca(EntradasClase[i], tbToolbar3, BotonesClase[i], false);
    if (!HayArchivo() || ModoVisualizacion) {
        Estado.ModoGrafico = 0;
        return;
    }
    Paso([&] { RefrescaEstado(); });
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
    PonerProximidadPreferente(!Estado.ProximoPreferenteLinea);
}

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
    if (Estado.ModoCuadricula) {
        Marca("mnuProximoModoCuadricula", tbToolbar5, "Cuadricula", false);
    } else {
        if (Estado.SepProximidad < 0.001) {
            Estado.SepProximidad = 100;
            Estado.CuadriculaProximidad = true;
        }
        if (Estado.SepVisualizacion < 0.001) {
            Estado.SepVisualizacion = 100;
            Estado.CuadriculaVisible = true;
        }
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (fGraf) {
            Paso([&] { fGraf->Motor().LimitesVentana(x1, y1, x2, y2); });
            fGraf->Motor().valNoDibujar(true);
        }
        EBarMensaje("Parámetros de cuadrícula");
        Y();
        Y();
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
    Estado.ModoCuadricula = Entrada("mnuProximoModoCuadricula")->isChecked();
    Paso([&] { DevuelveEstado(); });
    if (fGraf) Paso([&] { fGraf->Motor().ReDibuja(); });
}
