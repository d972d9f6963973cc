// The main window's building-sketch window: one floor of a parcel of the
// file's sketch folder shown read-only in a second graphic window, with the
// outline of its CU-1 sheet drawn over it on every redraw.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/EstadoDefecto.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/CaratulaCroquis.h"
#include "sketch/VistaCroquis.h"

namespace {

// Report lines use CR LF, like the message texts.
constexpr const char* CRLF = "\r\n";
// Toolbar index where the "CC" button is looked up.
constexpr int BarraPrincipal = 0;

// The entry Ver > "C&roquis Catastral" unchecked and disabled, the button "CC" released.
void SueltaEntradaCroquis(frmVondMain& m) {
    // The button is looked up with a null check, so a missing button is skipped.
    PasoProtegido([&] {
        m.Entrada("mnuVerCroquisCatastral")->setChecked(false);
        m.Entrada("mnuVerCroquisCatastral")->setEnabled(false);
        if (QAction* b = m.Boton(BarraPrincipal, "CC")) b->setChecked(false);
    });
}

// Both sides pass through QuitaBlancos and Mayusculas, so differences in blanks or letter case do
// not count.
bool MismoTexto(const std::string& a, const std::string& b) {
    return defGeneral::Mayusculas(defGeneral::QuitaBlancos(a)) == defGeneral::Mayusculas(defGeneral::QuitaBlancos(b));
}

}  // namespace

// ---- The sketch window's events ----
// Progress, coordinates, the text window, the tiling and the framing menu go
// to the main window's own; the status text is the main window's alone.

void OyenteCU1::PBarInicio(const std::string& txt, double Min, double Max) {
    m_.PBarInicio(txt, Min, Max);
}
void OyenteCU1::PBarFinal() { m_.PBarFinal(); }
void OyenteCU1::PBarValor(double Val) { m_.PBarValor(Val); }
// The sketch window's status messages are dropped, and its current status text is reported as
// empty.
void OyenteCU1::EBarMensaje(const std::string&) {}
void OyenteCU1::EBarMensajeActual(std::string& txt) { txt.clear(); }
void OyenteCU1::EBarCoordenadas(double xc, double yc, double zc, double dc) {
    m_.EBarCoordenadas(xc, yc, zc, dc);
}
void OyenteCU1::TextVisible(bool Visible) { m_.TextVisible(Visible); }
// Reported as loaded when the main window's text window is visible.
void OyenteCU1::TextEstaCargado(bool& Cargado) { Cargado = m_.TextEstaVisible(); }
void OyenteCU1::TextNuevo(const std::string& txt) { m_.TextNuevo(txt); }
void OyenteCU1::TextAñadir(const std::string& txt) { m_.TextAñadir(txt); }
void OyenteCU1::TextLimpiar() { m_.TextLimpiar(); }
void OyenteCU1::TextFont(const std::string& Name, std::int16_t Size, bool Bold) {
    m_.TextFont(Name, Size, Bold);
}
void OyenteCU1::Arrange(std::int16_t Tipo) { m_.Arrange(Tipo); }
void OyenteCU1::PopMenuEncuadre() { m_.PopMenuEncuadre(); }

// Clearing fCU1 also means that a later VisualizarCroquis for the same floor opens it anew, since
// reuse needs both fCU1 and DatCroquis.
void OyenteCU1::Final() {
    // The window closed itself: its objects go, the texts stay.
    m_.Hijas().fCU1 = nullptr;
    PasoProtegido([&] {
        m_.Sesion().ParcelaCroquis.reset();
        m_.Sesion().DatCroquis.reset();
        m_.Sesion().MathCroquis.reset();
        m_.Sesion().FotosCU1.Vacia();
    });
    SueltaEntradaCroquis(m_);
}

// The CU-1 sheet's outline over the floor, on every redraw of the sketch window.
void OyenteCU1::DibujaCaratulaCU1(clGraf& iGraf) {
    SesionPrincipal& s = m_.Sesion();
    // Nothing is drawn unless the sketch window, its data and its parcel all exist.
    if (!m_.Hijas().fCU1 || !s.DatCroquis || !s.ParcelaCroquis) return;
    const TextosCaratula t{s.PlantaCroquis, s.ClaveCroquis, s.SituacionCroquis, s.TituloPlantaCroquis, s.CarpetaFotosCroquis};
    ::DibujarCaratulaCU1(iGraf, *s.ParcelaCroquis, *s.DatCroquis, t, s.FotosCU1);
}

// When the same parcel and floor are already open, the window is shown again and the report
// rewritten. Otherwise any open sketch is closed, the file's association is read and the sketch is
// opened into the session. Its window is then created and the report appended.
void frmVondMain::VisualizarCroquis(const std::string& RefCat, const std::string& Planta) {
    const std::string titulo = "Visualizando croquis:  " + RefCat + "  " + Planta;
    // Reuse is decided by MismoTexto on both the cadastral reference and the floor.
    if (hijas_.fCU1 && sesion_.DatCroquis && MismoTexto(RefCat, sesion_.RefCatCroquis) && MismoTexto(Planta, sesion_.PlantaCroquis)) {
        Paso([&] {
            if (QWidget* s = hijas_.fCU1->parentWidget()) s->show();
            hijas_.fCU1->show();
            Entrada("mnuVerCroquisCatastral")->setChecked(true);
            if (QAction* b = Boton(BarraPrincipal, "CC")) b->setChecked(true);
        });
        if (sesion_.ParcelaCroquis) {
            Paso([&] {
                const std::string texto = titulo + CRLF + sesion_.ParcelaCroquis->InformeSuperficies() + CRLF + CRLF + titulo +
                                          CRLF + CRLF + sesion_.ParcelaCroquis->InformePlanta() + CRLF;
                TextVisible(true);
                TextFont("", 0, false);
                TextNuevo("");
                TextAñadir(texto);
            });
        }
        sesion_.RefCatLocalizar = sesion_.RefCatCroquis;
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        return;
    }
    // Any previous sketch is closed first, so only one is open at a time.
    CerrarCroquis();
    EBarMensaje(titulo);
    std::string texto = titulo + CRLF;
    // Without a file (or its association) the checks below fail with their message.
    AsociacionCroquis m;
    // Without a file, m keeps its default value.
    if (sesion_.HayArchivo()) Paso([&] { m = LeeAsociacionCroquis(*sesion_.Dat); });
    CroquisAbierto c;
    // An empty error text means success. On failure the session keeps only what CerrarCroquis
    // left.
    const std::string error = AbreCroquis(sesion_.Rutas.PathDatCrq, m, sesion_.TextoFamilia, RefCat, Planta, c);
    if (!error.empty()) {
        avisos().Mensaje(error, vbOKOnly + vbExclamation, titulo);
        return;
    }
    // Ownership of the opened objects moves into the session.
    sesion_.MathCroquis = std::move(c.Math);
    sesion_.ParcelaCroquis = std::move(c.Parcela);
    sesion_.DatCroquis = std::move(c.Dat);
    sesion_.ClaveCroquis = c.Clave;
    sesion_.CarpetaFotosCroquis = c.CarpetaFotos;
    sesion_.SituacionCroquis = c.Situacion;
    sesion_.TituloPlantaCroquis = c.TituloPlanta;
    Paso([&] { sesion_.DatCroquis->FijaNivelDetalle(c.NivelDetalle); });
    IniciarVentanaCroquis(RefCat, Planta);
    if (!sesion_.ParcelaCroquis) return;
    // texto already starts with the title line, and the reports follow it.
    Paso([&] {
        texto += sesion_.ParcelaCroquis->InformeSuperficies() + CRLF + CRLF + titulo + CRLF + CRLF +
                 sesion_.ParcelaCroquis->InformePlanta() + CRLF;
        TextAñadir(texto);
    });
}

// Creates the sketch window with drawing held off. It wires its events to oyenteCU1, adds it to
// the MDI area with delete-on-close, starts its engine on the sketch data and copies in state and
// options. Drawing is released last.
void frmVondMain::IniciarVentanaCroquis(const std::string& RefCat, const std::string& Planta) {
    if (!sesion_.DatCroquis) return;
    Paso([&] {
        hijas_.fCU1 = new frmZorvi;
        hijas_.fCU1->Motor().FijaOyente(&propio_->oyenteCU1);
        hijas_.fCU1->Motor().valCopyRight(sesion_.TextoFamilia);
        hijas_.fCU1->Motor().valNoDibujar(true);
        hijas_.fCU1->Motor().valPermanecer(true);
        if (hijas_.fGraf) hijas_.fCU1->Motor().valColorFondo(hijas_.fGraf->Motor().valColorFondo());
        hijas_.fCU1->setWindowIcon(windowIcon());
        hijas_.fCU1->setWindowTitle(QString::fromStdString(sesion_.TituloAplicacion + "-CC " + RefCat + "." + Planta));
        QMdiSubWindow* s = controles_.mdiArea->addSubWindow(hijas_.fCU1);
        s->setAttribute(Qt::WA_DeleteOnClose);
        hijas_.fCU1->show();
    });
    // Nothing further is done if the window was not created.
    if (!hijas_.fCU1) return;
    sistema().ProcesaEventos();
    Paso([&] {
        hijas_.fCU1->Motor().Inicio(sesion_.DatCroquis.get(), sesion_.MathCroquis.get(), sesion_.clP.get(), sesion_.Rutas.PathDatImag);
        // Drawing is held off again after Inicio, so the setup steps below draw nothing.
        hijas_.fCU1->Motor().valNoDibujar(true);
    });
    Paso([&] {
        if (hijas_.fGraf) sesion_.Estado = hijas_.fGraf->Motor().valEstado();
    });
    Paso([&] {
        // The engine's state is adjusted with the sketch's reference scale and written back, with
        // vertices and ends off.
        EstadoVentana e = hijas_.fCU1->Motor().valEstado();
        ValoresEstadoCroquis(e, sesion_.DatCroquis->EscalaRef());
        hijas_.fCU1->Motor().valDibujarVertices(false);
        hijas_.fCU1->Motor().valDibujarExtremos(false);
        hijas_.fCU1->Motor().valEstado(e);
        hijas_.fCU1->Motor().valModoVisualizar(true);
    });
    Paso([&] {
        // With a file open, the sketch background follows the main file's colour.
        if (sesion_.HayArchivo()) sesion_.DatCroquis->FijaColorFondo(sesion_.Dat->ColorFondo());
        hijas_.fCU1->Motor().valColorFondo(sesion_.DatCroquis->ColorFondo());
    });
    Paso([&] {
        // North arrow and vertices follow the main View options, overriding the vertex setting
        // above.
        hijas_.fCU1->Motor().valDibujarNorte(Entrada("mnuVerOpcionesVisNorte")->isChecked());
        hijas_.fCU1->Motor().valDibujarVertices(Entrada("mnuVerOpcionesVisVertices")->isChecked());
    });
    sesion_.RefCatCroquis = RefCat;
    sesion_.PlantaCroquis = Planta;
    sesion_.RefCatLocalizar = RefCat;
    // For example, a key "K" with RefCat "R" and floor "P1" becomes "K.R.P1".
    sesion_.ClaveCroquis += "." + RefCat + "." + Planta;
    Paso([&] {
        Entrada("mnuVerCroquisCatastral")->setEnabled(true);
        Entrada("mnuVerCroquisCatastral")->setChecked(true);
        if (QAction* b = Boton(BarraPrincipal, "CC")) b->setChecked(true);
        TextVisible(true);
        TextFont("", 0, false);
        TextNuevo("");
        // Tiling happens only when the main graphic window and its data exist.
        if (hijas_.fGraf && sesion_.Dat) {
            sistema().ProcesaEventos();
            Mosaico(true);
        }
    });
    // The window may have closed during the event processing above.
    if (!hijas_.fCU1) return;
    Paso([&] {
        hijas_.fCU1->Motor().valNoDibujar(false);
        // A georeference lock of 1 shows the sketch at real size; any other value shows the
        // panoramic view.
        if (sesion_.DatCroquis->BloqueoGeorreferencia() == 1)
            hijas_.fCU1->Motor().TamañoReal();
        else
            hijas_.fCU1->Motor().Panoramica();
    });
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

void frmVondMain::CerrarCroquis() {
    // Up to three cancel rounds, with events processed between them, stopping once the window is
    // gone.
    for (int i = 0; i < 3 && hijas_.fCU1; ++i) {
        Paso([&] { hijas_.fCU1->Motor().Cancela(); });
        sistema().ProcesaEventos();
    }
    if (hijas_.fCU1) {
        Paso([&] { hijas_.fCU1->Motor().valPermanecer(false); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        // DescargaCroquis detaches the listener before closing, so OyenteCU1::Final does not run
        // for this close.
        DescargaCroquis(hijas_);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        hijas_.fCU1 = nullptr;
    }
    // All sketch state is cleared even when no window was open.
    sesion_.ParcelaCroquis.reset();
    sesion_.RefCatCroquis.clear(), sesion_.PlantaCroquis.clear(), sesion_.RefCatLocalizar.clear();
    sesion_.CarpetaFotosCroquis.clear(), sesion_.ClaveCroquis.clear(), sesion_.SituacionCroquis.clear(), sesion_.TituloPlantaCroquis.clear();
    sesion_.DatCroquis.reset();
    sesion_.MathCroquis.reset();
    sesion_.FotosCU1.Vacia();
    SueltaEntradaCroquis(*this);
}

// Closes the sketch window without its events (the state stays as it is).
void DescargaCroquis(HijasPrincipales& hijas) {
    // fCU1 is cleared before anything else, so code run during the close sees no sketch window.
    if (!hijas.fCU1) return;
    frmZorvi* v = hijas.fCU1.data();
    hijas.fCU1 = nullptr;
    v->Motor().FijaOyente(nullptr);
    v->Motor().valPermanecer(false);
    QWidget* s = v->parentWidget();
    v->close();
    // The MDI subwindow owns the widget, so deleting it also deletes the widget. A widget without
    // one is deleted directly.
    if (s && s->inherits("QMdiSubWindow"))
        delete s;
    else
        delete v;
}

// With no sketch open, the entry is switched off. Otherwise the check is flipped here because
// ConectaEntrada undoes Qt's own toggle.
void frmVondMain::mnuVerCroquisCatastral_Click() {
    QAction* entrada = Entrada("mnuVerCroquisCatastral");
    QAction* boton = Boton(BarraPrincipal, "CC");
    if (!hijas_.fCU1 || !sesion_.DatCroquis) {
        entrada->setChecked(false);
        entrada->setEnabled(false);
        if (boton) boton->setChecked(false);
        return;
    }
    entrada->setChecked(!entrada->isChecked());
    if (entrada->isChecked()) {
        if (boton) boton->setChecked(true);
        if (QWidget* s = hijas_.fCU1->parentWidget()) s->show();
        hijas_.fCU1->show();
        return;
    }
    if (boton) boton->setChecked(false);
    // The default button is No, so the default choice hides the window instead of closing it.
    const int r = avisos().Mensaje(
        "¿ Desea cerrar completamente el croquis ?\r\n\r\nSI: Cerrar completamente.\r\nNO: Ocultar la ventana.\r\n",
        vbYesNo + vbQuestion + vbDefaultButton2, hijas_.fCU1->windowTitle().toStdString());
    if (r == vbYes) {
        CerrarCroquis();
        TextLimpiar();
    } else if (hijas_.fCU1) {
        if (QWidget* s = hijas_.fCU1->parentWidget()) s->hide();
    }
}

// Stores the reference as the last one searched, then looks it up in the data. A negative status
// beeps and redraws the view where it is.
void frmVondMain::LocalizarParcela(const std::string& RefCat) {
    if (!hijas_.fGraf || !sesion_.HayArchivo()) return;
    hijas_.fGraf->Motor().valUltimaRefCat(RefCat);
    double X = 0, Y = 0;
    std::int32_t estado = -1;
    Paso([&] { estado = sesion_.Dat->BuscaNombre(RefCat, X, Y); });
    if (estado < 0) {
        avisos().Pitido();
        Paso([&] { hijas_.fGraf->Motor().ReDibuja(); });
        return;
    }
    Paso([&] {
        // The data's scale factor becomes the zoom factor, and the view is redrawn centred on the
        // found X and Y.
        sesion_.FactorEscala = sesion_.Dat->FactorEscala();
        hijas_.fGraf->Motor().FactorZoomCentro = sesion_.FactorEscala;
        hijas_.fGraf->Motor().ReDibujaXY(X, Y, sesion_.FactorEscala);
    });
}
