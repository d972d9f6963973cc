// The tool windows of other folders as the Herramientas commands open them:
// modal or modeless (held until their Final event), and closed with
// everything.
#include <QAction>
#include <QApplication>
#include <stdexcept>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Herramientas.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

void Y() { sistema().ProcesaEventos(); }

}  // namespace

std::unique_ptr<VentanaHerramienta> frmVondMain::PreparaHerramienta(
    ClaveHerramienta ventana, QAction* propia, const std::string& texto, bool esperas,
    const std::function<void(VentanaHerramienta&)>& propiedades) {
    if (propia) {
        propia->setEnabled(false);
        Paso([&] { mnuInfoAnular_Click(); });
        Paso([&] { mnuInfoAnular_Click(); });
        Paso([&] { PonerModoVisualizacion(true); });
    }
    EBarMensaje(texto);
    if (esperas) {
        Y();
        Y();
    }
    std::unique_ptr<VentanaHerramienta> v;
    Paso([&] { v = Ventanas::Crea(ventana, nullptr); });
    if (!v) {
        avisos().Pitido();  // the window is not part of this program yet
        return v;
    }
    Paso([&] {
        propiedades(*v);
        v->valIcon(windowIcon());
    });
    return v;
}

void frmVondMain::LanzaModal(ClaveHerramienta ventana, const char* entrada, const std::string& texto,
                             const std::function<void(VentanaHerramienta&)>& propiedades) {
    QAction* propia = entrada ? Entrada(entrada) : nullptr;
    // G5: while the window is open a second call does nothing at all.
    if (propia && !propia->isEnabled()) return;
    std::unique_ptr<VentanaHerramienta> v = PreparaHerramienta(ventana, propia, texto, propia, propiedades);
    if (v) Paso([&] { v->MuestraModal(); });
    if (propia) {
        Y();
        Y();
    }
    v.reset();
    if (propia) propia->setEnabled(true);
    EBarMensajeDefecto();
}

void frmVondMain::LanzaNoModal(ClaveHerramienta ventana, const char* entrada, const std::string& texto, bool esperas,
                               std::unique_ptr<VentanaHerramienta>& destino,
                               const std::function<void(VentanaHerramienta&)>& propiedades,
                               void (frmVondMain::*final)()) {
    QAction* propia = Entrada(entrada);
    if (!propia->isEnabled()) return;
    destino = PreparaHerramienta(ventana, propia, texto, esperas, propiedades);
    if (!destino) {
        // Nothing to wait for: the entry comes back at once.
        (this->*final)();
        return;
    }
    destino->AlFinal = [this, final] { (this->*final)(); };
    destino->EBarMensaje = [this](const std::string& t) { EBarMensaje(t); };
    VentanaHerramienta* v = destino.get();
    Paso([&] { v->MuestraNoModal(); });
    if (esperas) {
        Y();
        Y();
    }
}

namespace {
// The window that raised its Final goes once its event has returned.
void Suelta(std::unique_ptr<VentanaHerramienta>& v) {
    if (!v) return;
    VentanaHerramienta* p = v.release();
    p->AlFinal = nullptr;
    QMetaObject::invokeMethod(
        qApp, [p] { delete p; }, Qt::QueuedConnection);
}
}  // namespace
void frmVondMain::frmTab_Final() {
    Entrada("mnuHerramientasTablas")->setEnabled(true);
    Suelta(frmTab);
    EBarMensajeDefecto();
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
}
void frmVondMain::fElin_Final() {
    Suelta(fElin);
    Entrada("mnuHerramientasEntLineales")->setEnabled(true);
    EBarMensajeDefecto();
    if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
}

bool frmVondMain::CierraHerramientas() {
    // Closes one window; false when it refuses (a run in progress, an edit
    // of its own): that stops the close, and it is never freed under its work.
    auto cierra = [this](std::unique_ptr<VentanaHerramienta>& v, const std::function<void()>& final) {
        if (!v) return true;
        bool cerrada = true;
        Paso([&] {
            if (QWidget* ventana = v->Ventana()) cerrada = ventana->close();
        });
        if (!cerrada) return false;
        // Its Final, raised by the close, released it; otherwise (a window
        // that raised none) it goes the same way here.
        if (v) Paso(final);
        return true;
    };
    const std::pair<std::unique_ptr<VentanaHerramienta> frmVondMain::*, void (frmVondMain::*)()> abiertas[] = {
        {&frmVondMain::frmTab, &frmVondMain::frmTab_Final},
        {&frmVondMain::fElin, &frmVondMain::fElin_Final},
        {&frmVondMain::fInfoAtrs, &frmVondMain::fInfoAtrs_Final},
    };
    for (const auto& [miembro, final] : abiertas)
        if (!cierra(this->*miembro, [this, final] { (this->*final)(); })) return false;
    for (const ArchivoIntercambio::Lanzador& l : ArchivoIntercambio::Lanzadores())
        if (!cierra(Intercambio(l.Ref), [this, r = l.Ref] { FinalIntercambio(r); })) return false;
    return true;
}

std::unique_ptr<VentanaHerramienta>& frmVondMain::Intercambio(ArchivoIntercambio::Referencia r) {
    using enum ArchivoIntercambio::Referencia;
    switch (r) {
    case frmRUrb: return this->frmRUrb;
    case frmRRus: return this->frmRRus;
    case frmRUrb2007: return this->frmRUrb2007;
    case frmRRus2007: return this->frmRRus2007;
    case frmRDXF: return this->frmRDXF;
    case frmLDXF: return this->frmLDXF;
    case fReunion: return this->fReunion;
    case fRSHPCat: return this->fRSHPCat;
    case fUrb: return this->fUrb;
    case fRus: return this->fRus;
    case fUrb2007: return this->fUrb2007;
    case fRus2007: return this->fRus2007;
    case fDXF: return this->fDXF;
    case fGenSb: return this->fGenSb;
    }
    throw std::out_of_range("frmVondMain::Intercambio");
}

void frmVondMain::FinalIntercambio(ArchivoIntercambio::Referencia r) {
    const ArchivoIntercambio::Lanzador& l = ArchivoIntercambio::LanzadorDe(r);
    const bool importacion = l.Final == ArchivoIntercambio::Cierre::Importacion;
    if (importacion && HayArchivo()) Paso([&] { GuardarArchivoGrafico(true); });
    Paso([&] { Entrada(l.Entrada)->setEnabled(true); });
    Paso([&] { Suelta(Intercambio(r)); });
    Paso([&] { EBarMensajeDefecto(); });
    if (!importacion) return;
    if (HayArchivo()) Paso([&] { Dat->FijaModoVisualizacion(0); });
    Paso([&] { ActualizarBotonesFiltro(); });
    if (fGraf) {
        Paso([&] { fGraf->Motor().Cancela(); });
        Paso([&] {
            if (QWidget* s = fGraf->parentWidget()) s->showMaximized();
        });
        Paso([&] { fGraf->Motor().Panoramica(); });
    }
    Paso([&] { TextLimpiar(); });
    Paso([&] { CargarCodigoActual(); });
    Paso([&] { SituarCodigoActual(true, true); });
}

void frmVondMain::fInfoAtrs_ArchivoTRM(std::string& ruta) { ruta.clear(); }

void frmVondMain::fInfoAtrs_Final() {
    Entrada("mnuHerramientasInfoAtrs")->setEnabled(true);
    Suelta(fInfoAtrs);
    EBarMensajeDefecto();
}

