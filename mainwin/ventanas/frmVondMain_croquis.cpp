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
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/CaratulaCroquis.h"
#include "sketch/VistaCroquis.h"

namespace {

constexpr const char* CRLF = "\r\n";
constexpr int BarraPrincipal = 0;

// The entry Ver > "C&roquis Catastral" unchecked and disabled, the button "CC" released.
void SueltaEntradaCroquis(frmVondMain& m) {
    PasoProtegido([&] {
        m.Entrada("mnuVerCroquisCatastral")->setChecked(false);
        m.Entrada("mnuVerCroquisCatastral")->setEnabled(false);
        if (QAction* b = m.Boton(BarraPrincipal, "CC")) b->setChecked(false);
    });
}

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
void OyenteCU1::EBarMensaje(const std::string&) {}
void OyenteCU1::EBarMensajeActual(std::string& txt) { txt.clear(); }
void OyenteCU1::EBarCoordenadas(double xc, double yc, double zc, double dc) {
    m_.EBarCoordenadas(xc, yc, zc, dc);
}
void OyenteCU1::TextVisible(bool Visible) { m_.TextVisible(Visible); }
void OyenteCU1::TextEstaCargado(bool& Cargado) { Cargado = m_.TextEstaVisible(); }
void OyenteCU1::TextNuevo(const std::string& txt) { m_.TextNuevo(txt); }
void OyenteCU1::TextAñadir(const std::string& txt) { m_.TextAñadir(txt); }
void OyenteCU1::TextLimpiar() { m_.TextLimpiar(); }
void OyenteCU1::TextFont(const std::string& Name, std::int16_t Size, bool Bold) {
    m_.TextFont(Name, Size, Bold);
}
void OyenteCU1::Arrange(std::int16_t Tipo) { m_.Arrange(Tipo); }
void OyenteCU1::PopMenuEncuadre() { m_.PopMenuEncuadre(); }

void OyenteCU1::Final() {
    // The window closed itself: its objects go, the texts stay.
    m_.fCU1 = nullptr;
    PasoProtegido([&] {
        m_.ParcelaCroquis.reset();
        m_.DatCroquis.reset();
        m_.MathCroquis.reset();
        m_.FotosCU1.Vacia();
    });
    SueltaEntradaCroquis(m_);
}

void OyenteCU1::DibujaCaratulaCU1(clGraf& iGraf) {
    if (m_.fCU1 && m_.DatCroquis) m_.DibujarCaratulaCU1(iGraf);
}

void frmVondMain::DibujarCaratulaCU1(clGraf& Graf) {
    if (!fCU1 || !DatCroquis || !ParcelaCroquis) return;
    const TextosCaratula t{PlantaCroquis, ClaveCroquis, SituacionCroquis, TituloPlantaCroquis, CarpetaFotosCroquis};
    ::DibujarCaratulaCU1(Graf, *ParcelaCroquis, *DatCroquis, t, FotosCU1);
}

void frmVondMain::VisualizarCroquis(const std::string& RefCat, const std::string& Planta) {
    const std::string titulo = "Visualizando croquis:  " + RefCat + "  " + Planta;
    if (fCU1 && DatCroquis && MismoTexto(RefCat, RefCatCroquis) && MismoTexto(Planta, PlantaCroquis)) {
        Paso([&] {
            if (QWidget* s = fCU1->parentWidget()) s->show();
            fCU1->show();
            Entrada("mnuVerCroquisCatastral")->setChecked(true);
            if (QAction* b = Boton(BarraPrincipal, "CC")) b->setChecked(true);
        });
        if (ParcelaCroquis) {
            Paso([&] {
                const std::string texto = titulo + CRLF + ParcelaCroquis->InformeSuperficies() + CRLF + CRLF + titulo +
                                          CRLF + CRLF + ParcelaCroquis->InformePlanta() + CRLF;
                TextVisible(true);
                TextFont("", 0, false);
                TextNuevo("");
                TextAñadir(texto);
            });
        }
        RefCatLocalizar = RefCatCroquis;
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        return;
    }
    CerrarCroquis();
    EBarMensaje(titulo);
    std::string texto = titulo + CRLF;
    // Without a file (or its association) the checks below fail with their message.
    AsociacionCroquis m;
    if (HayArchivo()) Paso([&] { m = LeeAsociacionCroquis(*Dat); });
    CroquisAbierto c;
    const std::string error = AbreCroquis(Rutas.PathDatCrq, m, TextoFamilia, RefCat, Planta, c);
    if (!error.empty()) {
        avisos().Mensaje(error, vbOKOnly + vbExclamation, titulo);
        return;
    }
    MathCroquis = std::move(c.Math);
    ParcelaCroquis = std::move(c.Parcela);
    DatCroquis = std::move(c.Dat);
    ClaveCroquis = c.Clave;
    CarpetaFotosCroquis = c.CarpetaFotos;
    SituacionCroquis = c.Situacion;
    TituloPlantaCroquis = c.TituloPlanta;
    Paso([&] { DatCroquis->FijaNivelDetalle(c.NivelDetalle); });
    IniciarVentanaCroquis(RefCat, Planta);
    if (!ParcelaCroquis) return;
    Paso([&] {
        texto += ParcelaCroquis->InformeSuperficies() + CRLF + CRLF + titulo + CRLF + CRLF +
                 ParcelaCroquis->InformePlanta() + CRLF;
        TextAñadir(texto);
    });
}

void frmVondMain::IniciarVentanaCroquis(const std::string& RefCat, const std::string& Planta) {
    if (!DatCroquis) return;
    Paso([&] {
        fCU1 = new frmZorvi;
        fCU1->Motor().FijaOyente(&OyenteVentanaCU1);
        fCU1->Motor().valCopyRight(TextoFamilia);
        fCU1->Motor().valNoDibujar(true);
        fCU1->Motor().valPermanecer(true);
        if (fGraf) fCU1->Motor().valColorFondo(fGraf->Motor().valColorFondo());
        fCU1->setWindowIcon(windowIcon());
        fCU1->setWindowTitle(QString::fromStdString(TituloAplicacion + "-CC " + RefCat + "." + Planta));
        QMdiSubWindow* s = mdiArea->addSubWindow(fCU1);
        s->setAttribute(Qt::WA_DeleteOnClose);
        fCU1->show();
    });
    if (!fCU1) return;
    sistema().ProcesaEventos();
    Paso([&] {
        fCU1->Motor().Inicio(DatCroquis.get(), MathCroquis.get(), clP.get(), Rutas.PathDatImag);
        fCU1->Motor().valNoDibujar(true);
    });
    Paso([&] {
        if (fGraf) Estado = fGraf->Motor().valEstado();
    });
    Paso([&] {
        EstadoVentana e = fCU1->Motor().valEstado();
        ValoresEstadoCroquis(e, DatCroquis->EscalaRef());
        fCU1->Motor().valDibujarVertices(false);
        fCU1->Motor().valDibujarExtremos(false);
        fCU1->Motor().valEstado(e);
        fCU1->Motor().valModoVisualizar(true);
    });
    Paso([&] {
        if (HayArchivo()) DatCroquis->FijaColorFondo(Dat->ColorFondo());
        fCU1->Motor().valColorFondo(DatCroquis->ColorFondo());
    });
    Paso([&] {
        fCU1->Motor().valDibujarNorte(Entrada("mnuVerOpcionesVisNorte")->isChecked());
        fCU1->Motor().valDibujarVertices(Entrada("mnuVerOpcionesVisVertices")->isChecked());
    });
    RefCatCroquis = RefCat;
    PlantaCroquis = Planta;
    RefCatLocalizar = RefCat;
    ClaveCroquis += "." + RefCat + "." + Planta;
    Paso([&] {
        Entrada("mnuVerCroquisCatastral")->setEnabled(true);
        Entrada("mnuVerCroquisCatastral")->setChecked(true);
        if (QAction* b = Boton(BarraPrincipal, "CC")) b->setChecked(true);
        TextVisible(true);
        TextFont("", 0, false);
        TextNuevo("");
        if (fGraf && Dat) {
            sistema().ProcesaEventos();
            Mosaico(true);
        }
    });
    if (!fCU1) return;
    Paso([&] {
        fCU1->Motor().valNoDibujar(false);
        if (DatCroquis->BloqueoGeorreferencia() == 1)
            fCU1->Motor().TamañoReal();
        else
            fCU1->Motor().Panoramica();
    });
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}

void frmVondMain::CerrarCroquis() {
    for (int i = 0; i < 3 && fCU1; ++i) {
        Paso([&] { fCU1->Motor().Cancela(); });
        sistema().ProcesaEventos();
    }
    if (fCU1) {
        Paso([&] { fCU1->Motor().valPermanecer(false); });
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        DescargaCroquis();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        fCU1 = nullptr;
    }
    ParcelaCroquis.reset();
    RefCatCroquis.clear(), PlantaCroquis.clear(), RefCatLocalizar.clear();
    CarpetaFotosCroquis.clear(), ClaveCroquis.clear(), SituacionCroquis.clear(), TituloPlantaCroquis.clear();
    DatCroquis.reset();
    MathCroquis.reset();
    FotosCU1.Vacia();
    SueltaEntradaCroquis(*this);
}

void frmVondMain::DescargaCroquis() {
    if (!fCU1) return;
    frmZorvi* v = fCU1.data();
    fCU1 = nullptr;
    v->Motor().FijaOyente(nullptr);
    v->Motor().valPermanecer(false);
    QWidget* s = v->parentWidget();
    v->close();
    if (s && s->inherits("QMdiSubWindow"))
        delete s;
    else
        delete v;
}

void frmVondMain::mnuVerCroquisCatastral_Click() {
    QAction* entrada = Entrada("mnuVerCroquisCatastral");
    QAction* boton = Boton(BarraPrincipal, "CC");
    if (!fCU1 || !DatCroquis) {
        entrada->setChecked(false);
        entrada->setEnabled(false);
        if (boton) boton->setChecked(false);
        return;
    }
    entrada->setChecked(!entrada->isChecked());
    if (entrada->isChecked()) {
        if (boton) boton->setChecked(true);
        if (QWidget* s = fCU1->parentWidget()) s->show();
        fCU1->show();
        return;
    }
    if (boton) boton->setChecked(false);
    const int r = avisos().Mensaje(
        "¿ Desea cerrar completamente el croquis ?\r\n\r\nSI: Cerrar completamente.\r\nNO: Ocultar la ventana.\r\n",
        vbYesNo + vbQuestion + vbDefaultButton2, fCU1->windowTitle().toStdString());
    if (r == vbYes) {
        CerrarCroquis();
        TextLimpiar();
    } else if (fCU1) {
        if (QWidget* s = fCU1->parentWidget()) s->hide();
    }
}

void frmVondMain::LocalizarParcela(const std::string& RefCat) {
    if (!fGraf || !HayArchivo()) return;
    fGraf->Motor().valUltimaRefCat(RefCat);
    double X = 0, Y = 0;
    std::int32_t estado = -1;
    Paso([&] { estado = Dat->BuscaNombre(RefCat, X, Y); });
    if (estado < 0) {
        avisos().Pitido();
        Paso([&] { fGraf->Motor().ReDibuja(); });
        return;
    }
    Paso([&] {
        FactorEscala = Dat->FactorEscala();
        fGraf->Motor().FactorZoomCentro = FactorEscala;
        fGraf->Motor().ReDibujaXY(X, Y, FactorEscala);
    });
}
