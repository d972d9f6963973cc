// The command dispatcher: the public command members with their gates, the
// single entry EncolarComando, the phase check and the table from command
// codes to executors. Errors of an executor are not handled here: they reach
// the caller of the public member (or the window's event handler).
#include <cmath>

#include "graphic/MotorZorvi.h"

namespace {
constexpr std::int16_t Verdadero = -1;

std::int16_t Entero(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }
std::int32_t Largo(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

bool ExcluidoDeMemoria(std::int16_t c) {
    switch (c) {
    case -14: case -31: case -32: case -51: case -52: case -53: case -999: case -1001: case -1005: case -1006:
    case -1010: case -1011: case -1023: case -1110: case -1111: case -1112: case -1113: case -1114: case -1115:
    case -1116:
        return true;
    default: return false;
    }
}
}  // namespace

// ---- Gates ----

bool MotorZorvi::PuertaV() {
    if (Iniciada) return true;
    Pitido();
    return false;
}

bool MotorZorvi::PuertaT() {
    if (Iniciada && Fase != 1) return true;
    Pitido();
    return false;
}

bool MotorZorvi::PuertaE() {
    if (!Iniciada) return Pitido(), false;
    if (ModoVisualizar) return false;
    if (Fase == 1) return Pitido(), false;
    return true;
}

bool MotorZorvi::PuertaA() {
    if (!Iniciada) return Pitido(), false;
    return !ModoVisualizar && Fase != 1;
}

bool MotorZorvi::PuertaD() {
    if (ModoVisualizar || !Iniciada || Fase == 1) return Pitido(), false;
    return true;
}

// Gates of the reference file (R) and of the reference image (I).
bool MotorZorvi::PuertaR(bool imagen) {
    const bool activo = imagen ? Estado.IDRefActiva : Estado.AGRefActivo;
    if (!Iniciada || !activo || Fase == 1) return Pitido(), false;
    if (Fase == 2 && Operacion != 5 && Operacion != 6 && Operacion != 24) {
        if (imagen) {
            Oyente().TransfIDRefButton(Estado.IDRefDesplazada);
        } else {
            const bool hay = DocRef && Estado.AGRefActivo && DocRef->Inicializado() && DocRef->HayTransformacion();
            Oyente().TransfButton(hay);
        }
        Pitido();
        return false;
    }
    return true;
}

// ---- Public command members ----

void MotorZorvi::Ajuste() {
    if (!Iniciada || ModoImagen != 1 || Fase == 1) return Pitido();
    EncolarComando(-1001, Verdadero);
}
void MotorZorvi::AumentarVista() { if (PuertaV()) EncolarComando(-2); }
void MotorZorvi::DisminuirVista() { if (PuertaV()) EncolarComando(-3); }
void MotorZorvi::Encuadre() { if (PuertaV()) EncolarComando(-4); }
void MotorZorvi::Panoramica() { if (PuertaV()) EncolarComando(-5); }
void MotorZorvi::TamañoReal() { if (PuertaV()) EncolarComando(-6); }
void MotorZorvi::ZoomLimites() { if (PuertaV()) EncolarComando(-8); }
void MotorZorvi::ZoomCentro(double Factor) { if (PuertaV()) EncolarComando(-12, 0, Factor); }
void MotorZorvi::ZoomVentana() { if (PuertaV()) EncolarComando(-7); }
void MotorZorvi::ZoomArrastre() { if (PuertaV()) EncolarComando(-9); }
void MotorZorvi::ZoomAnterior() { if (PuertaV()) EncolarComando(-10); }
void MotorZorvi::ZoomSiguiente() { if (PuertaV()) EncolarComando(-11); }
void MotorZorvi::Seleccionar(bool Todo) { if (PuertaT()) EncolarComando(-1002, Todo ? Verdadero : 0); }
void MotorZorvi::Copiar() {
    if (!Iniciada || !SeleccionVisible) return Pitido();
    EncolarComando(-1003);
}
void MotorZorvi::GuardarSelBM(const std::string& Archivo, std::int16_t Tipo) {
    if (PuertaT()) EncolarComando(-1028, 0, Tipo, CoordenadaIndefinida, Archivo);
}
void MotorZorvi::Imprimir() { if (PuertaT()) EncolarComando(-1010); }
void MotorZorvi::InfoElemento() { if (PuertaT()) EncolarComando(-1004); }
void MotorZorvi::InfoSiguienteElemento() { if (PuertaT()) EncolarComando(-1023); }
void MotorZorvi::EdVentana() { if (PuertaE()) EncolarComando(-1100); }
void MotorZorvi::EdTodo() { if (PuertaE()) EncolarComando(-1118); }
void MotorZorvi::EdInvertir() { if (PuertaE()) EncolarComando(-1119); }
void MotorZorvi::Buscar(const std::string& Valor, std::int16_t Lugar) {
    if (PuertaT()) EncolarComando(-1005, 0, Lugar, CoordenadaIndefinida, Valor);
}
void MotorZorvi::BuscarSiguiente() { if (PuertaT()) EncolarComando(-1006); }
void MotorZorvi::Cancela() { if (Iniciada) EncolarComando(-999); }
void MotorZorvi::Distancia() { if (PuertaT()) EncolarComando(-1007); }
void MotorZorvi::CargaPuntoRef(std::int16_t PuntoRef) { if (PuertaT()) EncolarComando(-1024, 0, PuntoRef); }
void MotorZorvi::CerrarLinea() { if (PuertaV()) EncolarComando(-31); }
void MotorZorvi::BorrarUltimo() { if (PuertaV()) EncolarComando(-32); }
void MotorZorvi::Area() { if (PuertaT()) EncolarComando(-1008); }
void MotorZorvi::TransfRef() { if (PuertaR(false)) EncolarComando(-1012); }
void MotorZorvi::TransfQuitar() { if (PuertaR(false)) EncolarComando(-1013); }
void MotorZorvi::TransfDuplicar() {
    if (!Iniciada || !Estado.AGRefActivo) return Pitido();
    if (ModoVisualizar) return;
    if (Fase == 1) return Pitido();
    EncolarComando(-1014);
}
void MotorZorvi::SituarCaratula() {
    if (!Iniciada || !Estado.CaratulaActiva || Fase == 1) return Pitido();
    if (Fase == 2 && Operacion != 5 && Operacion != 6 && Operacion != 24) return Pitido();
    EncolarComando(-1022);
}
void MotorZorvi::TransfImagenRef() { if (PuertaR(true)) EncolarComando(-1020); }
void MotorZorvi::TransfImagenQuitar() { if (PuertaR(true)) EncolarComando(-1021); }
void MotorZorvi::AsignarXY() { if (PuertaT()) EncolarComando(-1011); }
void MotorZorvi::CambiarAnGiro(double AnGiro) { if (PuertaT()) EncolarComando(-13, 0, AnGiro); }
void MotorZorvi::AnchoParalela() { if (PuertaE()) EncolarComando(-1016); }
void MotorZorvi::CalcularAngulo() { if (PuertaT()) EncolarComando(-1019); }
void MotorZorvi::CambiarCodigo(const std::string& Codigo) {
    if (PuertaE()) EncolarComando(-50, 0, CoordenadaIndefinida, CoordenadaIndefinida, Codigo);
}
void MotorZorvi::ModificarCodigo() { if (PuertaE()) EncolarComando(-1101); }
void MotorZorvi::CambiarAtributos() { if (PuertaA()) EncolarComando(-1015); }
void MotorZorvi::ModificarAtributos() { if (PuertaE()) EncolarComando(-1102); }
void MotorZorvi::AtributosHerencia() { if (PuertaA()) EncolarComando(-1017); }
void MotorZorvi::AtributosZHerencia() { if (PuertaA()) EncolarComando(-1018); }
void MotorZorvi::Eliminar() { if (PuertaD()) EncolarComando(-51); }
void MotorZorvi::DesHacer() { if (PuertaD()) EncolarComando(-52); }
void MotorZorvi::ReHacer() { if (PuertaD()) EncolarComando(-53); }
void MotorZorvi::ModificarSiguiente() { if (PuertaE()) EncolarComando(-1103); }
void MotorZorvi::ModificarAnterior() { if (PuertaE()) EncolarComando(-1104); }
void MotorZorvi::ModificarVerticeBorrar() { if (PuertaE()) EncolarComando(-1105); }
void MotorZorvi::ModificarVerticeMover() { if (PuertaE()) EncolarComando(-1106); }
void MotorZorvi::ModificarMover() { if (PuertaE()) EncolarComando(-1108); }
void MotorZorvi::ModificarDireccion() { if (PuertaE()) EncolarComando(-1109); }
void MotorZorvi::ModificarDuplicar(bool Simetria) { if (PuertaE()) EncolarComando(-1110, Simetria ? Verdadero : 0); }
void MotorZorvi::ModificarAlisar() { if (PuertaE()) EncolarComando(-1112); }
void MotorZorvi::ModificarIntersectar() { if (PuertaE()) EncolarComando(-1114); }
void MotorZorvi::ModificarVerExtremos() { if (PuertaE()) EncolarComando(-1115); }
void MotorZorvi::ModificarUnificar() { if (PuertaE()) EncolarComando(-1116); }
void MotorZorvi::ModificarCerrar() { if (PuertaE()) EncolarComando(-1113); }
void MotorZorvi::ModificarGirar() { if (PuertaE()) EncolarComando(-1107); }
void MotorZorvi::ModificarParalela() { if (PuertaE()) EncolarComando(-1111); }
void MotorZorvi::CortarLinea() { if (PuertaE()) EncolarComando(-1201); }
void MotorZorvi::InsertarLinea() { if (PuertaE()) EncolarComando(-1202); }
void MotorZorvi::UnirLineas() { if (PuertaE()) EncolarComando(-1203); }
void MotorZorvi::InterpolCurvas() { if (PuertaE()) EncolarComando(-1204); }
void MotorZorvi::CalcRefCat(std::int32_t Escala, std::int16_t Huso, bool EsDiseminado) {
    if (PuertaT()) EncolarComando(-1025, EsDiseminado ? Verdadero : 0, Escala, Huso);
}
void MotorZorvi::TomarUnPunto() { if (PuertaT()) EncolarComando(-1026); }
void MotorZorvi::ZoomInicial() { if (PuertaV()) EncolarComando(-14); }
void MotorZorvi::EdPoligono() { if (PuertaE()) EncolarComando(-1117); }
void MotorZorvi::TomarUnaLinea() { if (PuertaT()) EncolarComando(-1027); }
void MotorZorvi::EdCentroide() { if (PuertaE()) EncolarComando(-1120); }
void MotorZorvi::EdGuardarSeleccion() { if (PuertaE()) EncolarComando(-1121); }
void MotorZorvi::EdRecuperarSeleccion() { if (PuertaE()) EncolarComando(-1122); }
void MotorZorvi::ModificarRecalcular() { if (PuertaE()) EncolarComando(-1123); }

// ---- Entry, check and dispatch ----

void MotorZorvi::EncolarComando(std::int16_t Codigo, std::int16_t Boton, double X, double Y,
                                const std::string& Texto) {
    const ComandoGraf c{Codigo, Boton, X, Y, Texto};
    if (AlEncolar) AlEncolar(c);
    if (ValidarComando(Codigo)) EjecutaComando(c, false);
    else Pitido();
}

bool MotorZorvi::ValidarComando(std::int16_t Codigo) const {
    if (Codigo >= -999) return true;
    if (ModoZoom == 2) return false;
    if (Fase == 0) return true;
    return Fase == 2 && (Operacion == 5 || Operacion == 6 || Operacion == 24);
}

void MotorZorvi::EjecutaComando(const ComandoGraf& Comando, bool Repeticion) {
    // A copy: running the command may replace UltimoComando, which is
    // often the record given.
    const ComandoGraf c = Comando;
    if (!Repeticion && !ExcluidoDeMemoria(c.Codigo) && !(c.Codigo == -1004 && c.Boton != 0)) UltimoComando = c;
    EjecutoresZorvi& ex = Ejecutores();
    switch (c.Codigo) {
    case -2: EXAumentarVista(); break;
    case -3: EXDisminuirVista(); break;
    case -4: EXEncuadre(); break;
    case -5: EXPanoramica(); break;
    case -6: EXTamañoReal(); break;
    case -7: EXZoomVentana(); break;
    case -8: EXZoomLimites(); break;
    case -9: EXZoomArrastre(); break;
    case -10: EXZoomAnterior(); break;
    case -11: EXZoomSiguiente(); break;
    case -12: EXZoomCentro(c.X); break;
    case -1002: EXSeleccionar(c.Boton != 0); break;
    case -1003: EXCopiar(); break;
    case -1001: ex.IniciarAjuste(c.Boton != 0); break;
    case -999: EXCancela(c.Boton); break;
    case -13: {
        double angulo = c.X;
        ex.EXCambiarAnGiro(angulo);
        break;
    }
    case -31: ex.EXCerrarLinea(); break;
    case -32: ex.EXBorrarUltimo(); break;
    case -1004: {
        double x = c.X, y = c.Y;
        ex.EXInfoElemento(c.Boton, x, y);
        break;
    }
    case -1005: {
        std::string texto = c.Texto;
        ex.EXBuscar(texto, Entero(c.X));
        break;
    }
    case -1006: ex.EXBuscarSiguiente(); break;
    case -1007: ex.EXDistancia(); break;
    case -1008: ex.EXArea(); break;
    case -1010: ex.ImprimirPantalla(); break;
    case -1011: ex.EXAsignarXY(); break;
    case -1012: ex.EXTransfRef(); break;
    case -1013: ex.EXTransfQuitar(); break;
    case -1014: ex.EXTransfDuplicar(); break;
    case -1016: ex.EXAnchoParalela(); break;
    case -1019: ex.EXCalcularAngulo(); break;
    case -1020: ex.EXTransfImagenRef(); break;
    case -1021: ex.EXTransfImagenQuitar(); break;
    case -1022: ex.EXSituarCaratula(); break;
    case -1023: ex.EXInfoSiguienteElemento(); break;
    case -1024: ex.EXCargaPuntoRef(Entero(c.X)); break;
    case -1100: ex.EXEdVentana(); break;
    case -1118: ex.EXEdTodo(); break;
    case -1119: ex.EXEdInvertir(); break;
    case -14: ex.EXZoomInicial(); break;
    case -50: {
        std::string codigo = c.Texto;
        ex.EXCambiarCodigo(codigo, Repeticion);
        break;
    }
    case -51: ex.EXEliminar(); break;
    case -52: ex.EXDesHacer(); break;
    case -53: ex.EXReHacer(); break;
    case -1015: ex.EXCambiarAtributos(); break;
    case -1017: ex.EXAtributosHerencia(); break;
    case -1018: ex.EXAtributosZHerencia(); break;
    case -1025: ex.EXCalcRefCat(Largo(c.X), Entero(c.Y), c.Boton != 0); break;
    case -1026: ex.EXTomarUnPunto(); break;
    case -1027: ex.EXTomarUnaLinea(); break;
    case -1028: {
        std::string archivo = c.Texto;
        ex.EXGuardarSelBM(archivo, Entero(c.X));
        break;
    }
    case -1101: ex.EXModificarCodigo(); break;
    case -1102: ex.EXModificarAtributos(); break;
    case -1103: ex.EXModificarSiguiente(1); break;
    case -1104: ex.EXModificarSiguiente(-1); break;
    case -1105: ex.EXModificarVerticeBorrar(); break;
    case -1106: ex.EXModificarVerticeMover(); break;
    case -1107: ex.EXModificarGirar(); break;
    case -1108: ex.EXModificarMover(); break;
    case -1109: ex.EXModificarDireccion(); break;
    case -1110: ex.EXModificarDuplicar(c.Boton != 0); break;
    case -1111: ex.EXModificarParalela(); break;
    case -1112: ex.EXModificarAlisar(); break;
    case -1113: ex.EXModificarCerrar(); break;
    case -1114: ex.EXEdIntersectar(); break;
    case -1115: ex.EXModificarVerExtremos(); break;
    case -1116: ex.EXEdUnificar(false); break;
    case -1117: ex.EXEdPoligono(); break;
    case -1120: ex.EXEdCentroide(); break;
    case -1121: ex.EXEdGuardarSeleccion(); break;
    case -1122: ex.EXEdRecuperarSeleccion(); break;
    case -1123: ex.EXModificarRecalcular(); break;
    case -1201: ex.EXCortarLinea(); break;
    case -1202: ex.EXInsertarLinea(); break;
    case -1203: ex.EXUnirLineas(); break;
    case -1204: ex.EXInterpolCurvas(); break;
    default: break;
    }
}
