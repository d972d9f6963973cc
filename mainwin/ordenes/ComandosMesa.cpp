// The digitizing tablet's commands in the Ver menu: the coordinate adjustment,
// the tablet test program and the mouse/tablet switch.
#include "mainwin/ordenes/ComandosMesa.h"

#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/estado/PuntosReferencia.h"
#include "graphic/MotorZorvi.h"
#include "mainwin/DialogosAjuste.h"
#include "mainwin/Mesa.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"

namespace {

// Index of the toolbar that holds the Mouse button passed to MarcaBoton.
enum { tbToolbar5 = 4 };
constexpr const char* BotonMouse = "Mouse";

void AjusteMesa(SesionPrincipal& s, MarcoPrincipal& m, bool& Cancelado, std::string Descripcion);
void InformeAjusteMesa(SesionPrincipal& s, MarcoPrincipal& m, const DatINI& d);

// The tablet counts as active when its port label parses to a positive number or the port is open;
// a label of "-1" with a closed port, as aRaton leaves it, reads as the mouse.
bool MesaActiva(const SesionPrincipal& s) { return defGeneral::ValNum(s.MSCommA->Etiqueta) > 0 || s.MSCommA->Abierto(); }

// The graphic window reads the tablet's port again.
void PuertoAGrafica(SesionPrincipal& s, MarcoPrincipal& m) {
    if (MotorZorvi* g = m.Grafica()) g->valMSComm(s.MSCommA.get());
}

void mnuVerOpcionesPuntero_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // Returns to the mouse: both labels become "-1", which MesaActiva reads as not positive, and
    // the Mouse button is shown pressed.
    auto aRaton = [&] {
        s.MSCommA->Etiqueta = "-1";
        s.TabletaEtiqueta = "-1";
        m.MarcaBoton(tbToolbar5, BotonMouse, true);
    };
    if (!m.EntradaActiva("mnuVerOpcionesPuntero")) {
        avisos().Pitido();
        return;
    }
    // Without a document or an existing test-program path the switch is refused and the Mouse
    // button stays pressed.
    if (!s.HayArchivo() || s.PathPruebaMesa.empty() || !defGeneral::Existe(s.PathPruebaMesa)) {
        avisos().Pitido();
        m.MarcaBoton(tbToolbar5, BotonMouse, true);
        return;
    }
    // Any nonzero georeference lock blocks the change to the tablet.
    if (s.Dat->BloqueoGeorreferencia() != 0) {
        avisos().Mensaje(
            "No es posible el cambio a mesa digitalizadora cuando hay imagen\r\nde Fondo en pantalla.\r\n"
            "Si desea una imagen digital mientras trabaja con la mesa digitalizadora\r\ndebe llamarla "
            "como imagen digital de referencia.",
            vbOKOnly, s.TituloAplicacion);
        m.MarcaBoton(tbToolbar5, BotonMouse, true);
        return;
    }
    m.AnularComun();
    m.AnularComun();
    // Not active yet, so this call switches to the tablet; when it is already active the code
    // below the block closes the port and goes back to the mouse.
    if (!MesaActiva(s)) {
        std::string descripcion;
        const bool ok = AbrirMesa(*s.MSCommA, ajustes(), m.Titulo(), descripcion);
        Y();
        // A port that fails to open falls straight back to the mouse, and the graphic window is
        // still handed the port.
        if (!ok) {
            aRaton();
            PuertoAGrafica(s, m);
            return;
        }
        s.TabletaEtiqueta = s.MSCommA->Etiqueta;
        m.MarcaBoton(tbToolbar5, BotonMouse, false);
        bool cancelado = false;
        // The entry is disabled while the adjustment runs so the same command cannot start again
        // inside it.
        m.ActivaEntrada("mnuVerOpcionesPuntero", false);
        AjusteMesa(s, m, cancelado, descripcion);
        m.ActivaEntrada("mnuVerOpcionesPuntero", true);
        // A cancelled adjustment closes the port and returns to the mouse; a completed one keeps
        // the tablet and turns continuous proximity off if it was on.
        if (cancelado) {
            if (s.MSCommA->Abierto()) s.MSCommA->Cierra();
            aRaton();
        } else {
            // The continuous proximity does not go with the tablet.
            RefrescaEstado(s, m);
            if (s.Estado.ProximoContinuo) {
                Marca(m, "mnuProximoContinuo", tbToolbar5, "ProxBloq", false);
                s.Estado.ProximoContinuo = false;
                DevuelveEstado(s, m);
            }
        }
        // Every path that touches the port ends by handing it to the graphic window again.
        PuertoAGrafica(s, m);
        return;
    }
    if (s.MSCommA->Abierto()) s.MSCommA->Cierra();
    aRaton();
    PuertoAGrafica(s, m);
}

void mnuVerOpcionesMesa_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.PathPruebaMesa.empty() || !defGeneral::Existe(s.PathPruebaMesa)) {
        avisos().Pitido();
        m.MarcaBoton(tbToolbar5, BotonMouse, true);
        return;
    }
    // Configuring is refused while the tablet is in use; the user must switch to the mouse first.
    if (MesaActiva(s)) {
        avisos().Mensaje(
            "Actualmente está abierta la entrada de mesa digitalizadora.\r\nCambie a ratón si desea "
            "configurar la mesa digitalizadora.",
            vbOKOnly, s.TituloAplicacion);
        return;
    }
    // The program is started by its path alone, with no arguments and no shell.
    if (!sistema().LanzaPrograma(s.PathPruebaMesa))
        avisos().Mensaje("No se pudo realizar la función de configurar\r\nla mesa digitalizadora.", vbExclamation,
                         m.Titulo());
    m.MarcaBoton(tbToolbar5, BotonMouse, true);
}

void mnuVerAjuste_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (!m.EntradaActiva("mnuVerAjuste") || !s.HayArchivo()) {
        avisos().Pitido();
        return;
    }
    m.AnularComun();
    m.AnularComun();
    // With a positive port label and an open port the tablet adjustment runs; otherwise the
    // graphic window's own adjustment runs and the Mouse button is pressed.
    if (defGeneral::ValNum(s.MSCommA->Etiqueta) > 0 && s.MSCommA->Abierto()) {
        m.ActivaEntrada("mnuVerAjuste", false);
        bool cancelado = false;
        AjusteMesa(s, m, cancelado, "");
        m.ActivaEntrada("mnuVerAjuste", true);
        // The port is handed back to the graphic window only when the adjustment was not
        // cancelled.
        if (!cancelado) {
            PuertoAGrafica(s, m);
            m.MarcaBoton(tbToolbar5, BotonMouse, false);
        }
        return;
    }
    m.MarcaBoton(tbToolbar5, BotonMouse, true);
    if (MotorZorvi* g = m.Grafica()) g->Ajuste();
}

// Repeats until the user stops or a step fails: each turn reads the header, reports an existing
// adjustment and may stop, then takes reference points and tablet points and stores the
// georeference with mode 2. Cancelado is true on every exit caused by a closed file, an
// interrupted wait or a failed dialog; drawing is suspended for the whole loop and restored
// afterwards.
void AjusteMesa(SesionPrincipal& s, MarcoPrincipal& m, bool& Cancelado, std::string Descripcion) {
    if (MotorZorvi* g = m.Grafica()) g->valNoDibujar(true);
    Cancelado = false;
    // A non-blank description means the caller has just opened the tablet, so an existing
    // adjustment is kept without asking; for example "A3" becomes "(A3)" in the status text.
    Descripcion = defGeneral::QuitaBlancos(Descripcion);
    bool conservar = !Descripcion.empty();
    if (conservar) Descripcion = "(" + Descripcion + ")";
    for (;;) {
        // The document closed meanwhile: nothing is left to adjust.
        if (!s.HayArchivo()) {
            Cancelado = true;
            break;
        }
        DatINI d;
        s.Dat->DatosCabecera(d);
        // When the header flags have the value-2 bit set, the current adjustment is reported
        // before a new one is taken.
        if (d.Banderas & 2) {
            m.EBarMensaje("Ajuste de la Mesa Digitalizadora");
            InformeAjusteMesa(s, m, d);
            // conservar holds only on the first turn, since a completed adjustment clears it, so
            // later turns always ask whether to repeat.
            if (conservar) break;
            if (avisos().Mensaje("¿ Desea repetir el ajuste ?\r\n", vbQuestion + vbYesNo,
                                 "Ajuste de la Mesa Digitalizadora") != vbYes)
                break;
        }
        // A new adjustment: reference points first, then the tablet points.
        try {
            RefrescaEstado(s, m);
            ::GuardarPuntosRef(s.Estado.PuntosRef);
        } catch (const ErrorSistema&) {
        } catch (...) {
            AvisaErrorInesperado(m.Titulo());
        }
        m.EBarMensaje("Puntos de referencia para ajuste de mesa " + Descripcion);
        PreparaAjusteMesa(d);
        d.ModoAjuste = 0;
        s.EsperaRaster = true;
        // The wait ends early when the file closes; EsperaRaster stays true only for the duration
        // of the wait.
        const bool tomados = m.EsperaPuntosReferencia(d, [&s] { return s.HayArchivo(); });
        s.EsperaRaster = false;
        if (!tomados || !s.HayArchivo()) {
            // Nothing to take the points with, or the wait was cut.
            if (!Ventanas::Registrada(Ventanas::frmVondRaster)) avisos().Pitido();
            Cancelado = true;
            break;
        }
        // The adjustment scale becomes the file's reference scale before the geo parameters are
        // stored with mode 2.
        d.EscalaRefArchivo = d.EscalaAjusteMesa;
        s.Dat->FijaParametrosGeo(2, d);
        std::unique_ptr<DialogoPuntosMesa> mesa = Ventanas::Crea(Ventanas::frmVondMesAj);
        // A dialog that could not be created counts as a failure, the same as a cancelled one.
        const bool resultado =
            mesa && mesa->Ejecuta(m.Propietario(), s.TextoFamilia, s.Gm.get(), d, s.MSCommA.get());
        Y();
        Y();
        if (!resultado || !s.HayArchivo()) {
            Cancelado = true;
            break;
        }
        // On success the loop goes round again and re-reads the header, so the new adjustment is
        // reported next.
        s.Dat->FijaGeorreferencia(2, d);
        conservar = false;
    }
    // Runs after every exit from the loop, undoing the valNoDibujar(true) set at the start.
    m.EBarMensajeDefecto();
    m.FocoGrafica();
    Y();
    if (MotorZorvi* g = m.Grafica()) {
        g->valNoDibujar(false);
        g->ReDibuja();
    }
}

void InformeAjusteMesa(SesionPrincipal& s, MarcoPrincipal& m, const DatINI& d) {
    try {
        m.TextVisible(true);
        m.TextFont("Courier New", 9, false);
        m.TextNuevo("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORD. EN MESA:\r\n");
        m.MaximizaTexto();
        Y();
        // The report blocks are appended in order; an ErrorSistema from any step is shown as a
        // message, and other exceptions leave this function.
        for (const std::string& bloque : ::InformeAjusteMesa(d, *s.Gm)) m.TextAñadir(bloque);
        Y();
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbExclamation, m.Titulo());
    }
}

}  // namespace

void RegistraComandosMesa(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    using K = ClaseComando;
    // Lugar orders entries within their parent: the separator at 80 comes before the tablet
    // entries at 90 and 100.
    t.Registra({.Nombre = "mnuVerAjuste",
                .Padre = "mnuVer",
                .Lugar = 160,
                .Texto = "A&juste de coordenadas - Georref. manual",
                .Accion = [&s, &m] { mnuVerAjuste_Click(s, m); }});
    t.Registra({.Nombre = "mnuVerOpcionesBar0", .Padre = "mnuVerOpciones", .Lugar = 80, .Clase = K::Separador});
    t.Registra({.Nombre = "mnuVerOpcionesMesa",
                .Padre = "mnuVerOpciones",
                .Lugar = 90,
                .Texto = "Configuración y &prueba de la Mesa Digitalizadora",
                .Accion = [&s, &m] { mnuVerOpcionesMesa_Click(s, m); }});
    // Its key "Mouse" is the same one used for the toolbar button that the handlers press and
    // release.
    t.Registra({.Nombre = "mnuVerOpcionesPuntero",
                .Padre = "mnuVerOpciones",
                .Lugar = 100,
                .Texto = "Cambio Ratón/Mesa &Digitalizadora",
                .Claves = {"Mouse"},
                .Accion = [&s, &m] { mnuVerOpcionesPuntero_Click(s, m); }});
}
