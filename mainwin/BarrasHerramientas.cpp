/*
 * Builds, once, the fixed table of the main window's toolbars that BarrasPrincipales hands out.
 * Short helpers make each entry's style and hidden flag, and Construye lists every bar's entries
 * in display order with its count of leading blank buttons. The table is built on first use and
 * never changed afterwards, so positions read from it stay stable.
 */
#include "mainwin/BarrasHerramientas.h"

namespace {

using E = EstiloBoton;
// P, M, G and S make push, check, group and separator entries; a hidden entry still takes its
// position, so the positions after it do not move.
BotonBarra P(const char* k, const char* t, bool oculto = false) { return {k, t, E::Pulsar, oculto}; }
BotonBarra M(const char* k, const char* t, bool oculto = false) { return {k, t, E::Marcar, oculto}; }
BotonBarra G(const char* k, const char* t) { return {k, t, E::Grupo, false}; }
BotonBarra S(bool oculto = false) { return {"", "", E::Separador, oculto}; }
// A blank push button with no key or tooltip, used only at the left end of bars and counted in
// their BlancosIniciales.
BotonBarra B() { return {"", "", E::Pulsar, false}; }

std::vector<BarraHerramientas> Construye() {
    // Every entry's place in its list is its position: inserting, removing or reordering any
    // entry, separators and hidden ones included, shifts every later button. Example: in tbToolBar
    // New is 1, the separator after Save is 4 and Find is 11.
    std::vector<BarraHerramientas> r;
    // A hidden separator follows the runs of hidden buttons here, as after Seleccionar and Copy,
    // so two visible separators do not meet.
    r.push_back({"tbToolBar",
                 {P("New", "Nuevo"), P("Open", "Abrir"), P("Save", "Guardar"), S(), P("Print1", "Imprimir"),
                  P("Preview", "Vista preliminar", true), S(), P("Seleccionar", "Seleccionar", true),
                  P("Copy", "Copiar", true), S(true), P("Find", "Buscar"), P("Info", "Información del elemento"),
                  P("Escape", "Anular (Esc)"), S(), P("Encuadre", "Encuadre por arrastre"),
                  P("Vistair", "Vista aerea", true), P("Zarrastre", "Zoom por arrastre"), S(),
                  P("Zventana", "Zoom ventana"), P("ZCentro", "Zoom centro"), P("Zpanoramica", "Panorámica"),
                  P("Zlimites", "Zoom límites"), P("Zminus", "Disminuir vista"), P("Zplus", "Aumentar vista"),
                  P("Zanterior", "Zoom anterior"), P("Zsiguiente", "Zoom siguiente"), S(),
                  G("D2ST", "Visualizar activos en pantalla"), G("D2S1", "Visualizar selección 1"),
                  G("D2S2", "Visualizar selección 2"), G("D2S3", "Visualizar selección 3"),
                  G("D2S4", "Visualizar selección 4"), S(), M("D2S0", "Visualizar subparcelas únicas '0'", true),
                  S(true), P("MosaicV", "Mosaico vertical"), P("Maximiz", "Maximizar"),
                  M("VsI", "Visualizar IDRef"), S(), P("Distancia", "Cálculo de distancia"),
                  P("Area", "Cálculo de area"), S(), M("CC", "Croquis Catastrales"), S()},
                 0});
    // Starts with a Hueco entry rather than blank buttons, so its count of leading blanks is 0;
    // the hidden supercode pair is followed by a hidden separator, as in tbToolBar.
    r.push_back({"tbToolBar2",
                 {{"", "", E::Hueco, false}, P("Codigo", "Cambiar código"), P("CodigoEd", "Editar códigos"),
                  P("CodigoSel", "Seleccionar códigos"), S(), P("SuperCodigo", "Cambiar supercódigo", true),
                  P("SuperCodigoSel", "Seleccionar supercódigos", true), S(true), G("D2UR", "Estilo Urbana"),
                  G("D2RU", "Estilo Rústica"), G("D2LB", "Estilo Libre"), S(), P("Atributos", "Cambiar atributos"),
                  P("CotaZ", "Cambiar cota (z)"), M("IncAuto", "Incremento automático en centroides"), S(),
                  P("Deshacer", "Deshacer"), P("Rehacer", "Rehacer"), S(),
                  P("EPLCN", "Selección por recinto de centroide"),
                  P("SelPoligono", "Selección por polígono irregular"), P("SelMultiple", "Selección por ventana"),
                  P("SelUnitaria", "Selección para Edición"), P("Escape", "Anular (Esc)"),
                  P("EdSelGuardar", "Guardar Selección de Edición"),
                  P("EdSelRecuperar", "Recuperar Selección de Edición"), S(), P("Girar", "Girar"),
                  P("Mover", "Mover"), P("MoverVertice", "Mover vértice"), P("BorrarVertice", "Borrar vértice"), S(),
                  P("Duplicar", "Duplicar"), P("ParalelaEd", "Calcular paralela"), P("TpLog", "Intersectar líneas"),
                  S(), P("Eliminar", "Eliminar"), S()},
                 0});
    // One blank button then a separator, matched by the count 1; GrNormal to ParalSpline form one
    // run of group buttons between separators.
    r.push_back({"tbToolbar3",
                 {B(), S(), G("GrNormal", "Normal"), G("Circulo", "Círculo / Arco"),
                  G("Rectangulo3Pts", "Rectángulo / Escalera"), G("Spline", "Interpolación de puntos"),
                  G("Paralela", "Paralela"), G("ParalSpline", "Paralela más interpolación"), S(),
                  P("ParalAncho", "Distancia entre paralelas"), P("PROPCirculo", "Propiedades del Círculo / Arco"),
                  P("PROPRectangulo", "Propiedades del Rectángulo / Escalera", true),
                  P("Angulo", "Calcular ángulo"), S(), M("Orto", "Modo Orto")},
                 1});
    // Like tbToolbar3, it ends on a button with no trailing separator.
    r.push_back({"tbToolbar4",
                 {B(), S(), M("AGRef", "Archivo Gráfico de Referencia"), S(),
                  P("DuplicarRef", "Duplicar elemento gráfico del A.G.Ref."), S(),
                  M("ImagenRef", "Imagen Digital de Referencia"), S(),
                  M("InfoSpf", "Visualizar informe cálculo superficies"), S(), P("PtsRef", "Puntos de Referencia"),
                  M("Vertices", "Visualizar los vértices de líneas"),
                  M("Extremos", "Visualizar los extremos de líneas"), S(),
                  P("PROPHerencia", "Atributos por herencia"), P("ZHerencia", "Cota (z) por herencia"), S(),
                  P("CortarLinea", "Cortar línea"), P("InsertarLinea", "Insertar en línea"),
                  P("UnirLineas", "Alargar\\Recortar extremo de línea"),
                  P("InterpolCurvas", "Interpolación de curvas")},
                 1});
    // Its group buttons come in two runs, ProxPt with ProxLin and the three Pt modes, each closed
    // by separators.
    r.push_back({"tbToolbar5",
                 {B(), S(), M("Dibujar", "Modo Dibujo/Edición (on) o Visualización (off)"), S(),
                  M("Cuadricula", "Modo Cuadricula"), S(), G("ProxPt", "Proximidad preferente al punto"),
                  G("ProxLin", "Proximidad preferente a la línea"), S(),
                  M("ProxCod", "Proximidad exclusiva al código actual"), S(),
                  M("ProxBloq", "Proximidad continua en botón principal"), S(), P("CerrarLin", "Cerrar línea"),
                  P("BackSpc", "Borrar último punto"), S(), M("ModoCont", "Modo Continuo en líneas"), S(),
                  G("PtSituac", "Modo Puntual: Situación"), G("PtSituAng", "Modo Puntual: Situación + Angulo"),
                  G("PtTamAng", "Modo Puntual: Situación + Angulo + Tamaño"), S(),
                  M("Mouse", "Cambio Ratón / Digitalizador"), S(), M("Plano", "Imagen Fondo / Georref. manual"),
                  S()},
                 1});
    // Three blank buttons lead, matching the count 3, so LN is at position 5, D2_E at 14 and D2c1
    // at 25; these MUC and programmable keys are the ones BotonesCodigos maps to codes.
    r.push_back({"tbToolbar8",
                 {B(), B(), B(), S(), P("LN", "Límite Manzana/Polígono MUC"), P("LP", "Límite Parcela MUC"),
                  P("LI", "Límite Subparcela MUC"), S(), P("CN", "Centroide Manzana/Polígono MUC"),
                  P("CP", "Centroide Parcela MUC"), P("CI", "Centroide Subpr. Construcción MUC"),
                  P("CV", "Centroide Subpr. Cultivo MUC"), S(), P("D2_E", "Código E"), P("D2_V", "Código V"),
                  P("D2_N", "Código N"), P("D2_X", "Código X"), P("D2_Z", "Código Z"), P("D2_U", "Código U"),
                  P("D2_C", "Código C"), P("D2_R", "Código R"), P("D2_T", "Código T"), P("D2_M", "Código M"), S(),
                  P("D2c1", "Código 1"), P("D2c2", "Código 2"), P("D2c3", "Código 3"), P("D2c4", "Código 4"),
                  P("D2c5", "Código 5"), S(), P("D2PR", "Programar Botones de Códigos"), S()},
                 3});
    return r;
}

}  // namespace

const std::vector<BarraHerramientas>& BarrasPrincipales() {
    // A function-local static: built on the first call, with its initialisation run once even if
    // first calls race, and the reference returned stays valid until the program ends.
    static const std::vector<BarraHerramientas> barras = Construye();
    return barras;
}
