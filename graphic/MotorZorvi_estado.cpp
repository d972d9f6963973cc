// The window's variables, its drawing-state record and simple properties,
// and the small services every part of the window uses.
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "graphic/MotorZorvi.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

MotorZorvi::MotorZorvi(ControlesZorvi& controles) : controles_(controles) {
    // Extremos starts with two zero points, and NumExtremos decides how many of them are drawn.
    Extremos.assign(2, PuntoXY{});
}

MotorZorvi::~MotorZorvi() = default;

void MotorZorvi::Pitido() { avisos().Pitido(); }

void MotorZorvi::ProcesaEventos() { sistema().ProcesaEventos(); }

void MotorZorvi::FijaTemporizador(bool activo) {
    // The flag and the controls' timer are always set together.
    temporizador_ = activo;
    controles_.Temporizador(activo);
}

void MotorZorvi::MuestraError(std::int32_t numero, const std::string& descripcion) {
    avisos().Mensaje(TextoErrorVentana(numero, descripcion), vbExclamation, Caption());
}

// ---- valEstado ----

void MotorZorvi::valEstado(const EstadoVentana& estado) {
    Estado = estado;
    // The reference and title-block documents are kept only while their active flags are set;
    // otherwise they are cleared.
    DocRef = Estado.AGRefActivo ? Estado.AGRefDat : nullptr;
    DocCaratula = Estado.CaratulaActiva ? Estado.CaratulaDat : nullptr;
    if (Estado.IDRefActiva) {
        const int puntero = 11;
        controles_.FijaPuntero(puntero, "");
        PonMensaje("Cargando Imagen Digital de Referencia ...");
        ProcesaEventos();
        // The reference image object is created once and then reused. FijaGm is called only if
        // creation returned an object.
        if (!IDRef) {
            IDRef = Ventanas::Crea(Ventanas::IDRef);
            if (IDRef) IDRef->FijaGm(Gm);
        }
        // The name comes from the document: outside the image folder it counts as missing.
        const std::string ruta = RutaEnCarpeta(Estado.CarpetaIDRef, defGeneral::QuitaBlancos(Estado.IDRefArchivo));
        bool cargada = false;
        if (IDRef && !ruta.empty())
            cargada = IDRef->NuevaImagen(ruta, Estado.IDRefXMin, Estado.IDRefYMin, Estado.IDRefXMax, Estado.IDRefYMax,
                                         Picture());
        // A failed or skipped load clears IDRefCargada, which makes DibujaPantalla skip the
        // reference image. The stored offset is applied only after a successful load.
        if (!cargada) Estado.IDRefCargada = false;
        else if (Estado.IDRefDesplazada) IDRef->NuevoDesplazamiento(Estado.IDRefDX, Estado.IDRefDY);
        if (IDRef && IDRef->CambioPendiente()) {
            Oyente().TransfIDRefButton(Estado.IDRefDesplazada);
            Refresh();
        }
        if (Dat) Dat->FijaImagenReferencia(Estado.IDRefModoVis, Estado.IDRefArchivo, Estado.IDRefDX, Estado.IDRefDY);
        controles_.FijaPuntero(PunteroPant, IconoPant);
        PonMensaje("");
    } else {
        // Turning the reference image off releases the object, so the next activation creates it
        // and loads the image again.
        IDRef.reset();
    }
    // Modes 1 and 2 clear continuous mode, and modes 1, 3 and 5 clear orthogonal mode, whatever
    // the incoming record held.
    if (Estado.ModoGrafico == 1 || Estado.ModoGrafico == 2) Estado.ModoContinuo = false;
    if (Estado.ModoGrafico == 1 || Estado.ModoGrafico == 3 || Estado.ModoGrafico == 5) Estado.ModoOrto = false;
}

// ---- Simple properties ----

void MotorZorvi::valDibujarExtremos(bool v) {
    DibujarExtremos = v;
    if (NumExtremos < 1) DibujarExtremos = false;
}

bool MotorZorvi::valDibujarExtremos() {
    // This is checked again on read because NumExtremos can change after the setter ran.
    if (NumExtremos < 1) DibujarExtremos = false;
    return DibujarExtremos;
}

void MotorZorvi::valModoVisFondo(std::int32_t& modo) {
    // Any value other than these three is refused, and the argument is rewritten to the mode in
    // effect so the caller sees it.
    if (modo == SRCAND || modo == MERGEPAINT || modo == SRCCOPY) ModoVisFondo = modo;
    else modo = ModoVisFondo;
}

void MotorZorvi::valModoVisualizar(bool v) {
    ModoVisualizar = v;
    // Entering view mode clears the last command. The label is rebuilt in either case.
    if (v) UltimoComando = ComandoGraf{};
    ActualizaEstado();
}

