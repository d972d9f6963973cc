// The tool windows of other folders as the Herramientas commands open them:
// modal or modeless (held until their Final event), and closed with
// everything.
#include <QAction>
#include <QApplication>
#include <stdexcept>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/Herramientas.h"
#include "mainwin/ordenes/ComandosCSP.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "raster/ListaOrtos.h"

namespace {

void Y() { sistema().ProcesaEventos(); }

// The inputs handed to a tool window.
void EntregaPropiedades(frmVondMain& w, VentanaHerramienta& v, const PropiedadesHerramienta& p) {
    if (p.CopyRight) v.valCopyRight(*p.CopyRight);
    if (p.PathDatImag) v.valPathDatImag(*p.PathDatImag);
    if (p.SemillaTab) v.valSemillaTab(*p.SemillaTab);
    if (p.SoloConsulta) v.valSoloConsulta(*p.SoloConsulta);
    if (p.AnularCatastro) v.ValAnularCatastro(*p.AnularCatastro);
    if (p.Dat) v.valDat(p.Dat);
    if (p.DatActual) v.valDatActual(p.DatActual);
    if (p.HayArchivoExterior) v.valHayArchivoExterior(*p.HayArchivoExterior);
    if (p.InformesAtributos) {
        // The report's segments file: the main window writes none.
        v.ArchivoTRM = [](std::string& ruta) { ruta.clear(); };
        v.ArchivoCSP = [&w](std::string& ruta) { w.fInfoAtrs_ArchivoCSP(ruta); };
    }
}

// The common start of a tool window: own entry off, cancels and view mode
// (with `propia`), status text, the window made with its inputs.
std::unique_ptr<VentanaHerramienta> PreparaHerramienta(frmVondMain& w, ClaveHerramienta ventana,
                                                       const std::string& propia, const std::string& texto,
                                                       bool esperas, const PropiedadesHerramienta& p) {
    if (!propia.empty()) {
        w.ActivaEntrada(propia, false);
        w.Paso([&] { w.mnuInfoAnular_Click(); });
        w.Paso([&] { w.mnuInfoAnular_Click(); });
        w.Paso([&] { w.PonerModoVisualizacion(true); });
    }
    w.EBarMensaje(texto);
    if (esperas) {
        Y();
        Y();
    }
    std::unique_ptr<VentanaHerramienta> v;
    w.Paso([&] { v = Ventanas::Crea(ventana, nullptr); });
    if (!v) {
        avisos().Pitido();  // the window is not part of this program yet
        return v;
    }
    w.Paso([&] {
        EntregaPropiedades(w, *v, p);
        v->valIcon(w.windowIcon());
    });
    return v;
}

// The window that raised its Final goes once its event has returned.
void Suelta(std::unique_ptr<VentanaHerramienta>& v) {
    if (!v) return;
    VentanaHerramienta* p = v.release();
    p->AlFinal = nullptr;
    QMetaObject::invokeMethod(
        qApp, [p] { delete p; }, Qt::QueuedConnection);
}

// Each modeless tool window's holder, its own entry, and whether its Final
// cancels the graphic window's operation.
struct Retencion {
    std::unique_ptr<VentanaHerramienta> HijasPrincipales::* destino;
    const char* entrada;
    bool cancela;
};
Retencion RetencionDe(MarcoPrincipal::Retenida r) {
    using enum MarcoPrincipal::Retenida;
    switch (r) {
    case Tablas: return {&HijasPrincipales::frmTab, "mnuHerramientasTablas", true};
    case EntidadesLineales: return {&HijasPrincipales::fElin, "mnuHerramientasEntLineales", true};
    case InformeAtributos: return {&HijasPrincipales::fInfoAtrs, "mnuHerramientasInfoAtrs", false};
    }
    throw std::out_of_range("RetencionDe");
}

// A modeless tool window's Final: its entry back, the window released, the
// default status text.
void FinalHerramienta(frmVondMain& w, MarcoPrincipal::Retenida r) {
    const Retencion q = RetencionDe(r);
    w.Entrada(q.entrada)->setEnabled(true);
    Suelta(w.Hijas().*q.destino);
    w.EBarMensajeDefecto();
    if (q.cancela && w.Hijas().fGraf) w.Paso([&] { w.Hijas().fGraf->Motor().Cancela(); });
}

}  // namespace

void frmVondMain::LanzaModal(ClaveHerramienta ventana, const std::string& entrada, const std::string& texto,
                             const PropiedadesHerramienta& p) {
    const bool propia = !entrada.empty();
    // G5: while the window is open a second call does nothing at all.
    if (propia && !EntradaActiva(entrada)) return;
    std::unique_ptr<VentanaHerramienta> v = PreparaHerramienta(*this, ventana, entrada, texto, propia, p);
    if (v) Paso([&] { v->MuestraModal(); });
    if (propia) {
        Y();
        Y();
    }
    v.reset();
    if (propia) ActivaEntrada(entrada, true);
    EBarMensajeDefecto();
}

void frmVondMain::LanzaNoModal(ClaveHerramienta ventana, Retenida r, const std::string& texto, bool esperas,
                               const PropiedadesHerramienta& p) {
    const Retencion q = RetencionDe(r);
    if (!EntradaActiva(q.entrada)) return;
    std::unique_ptr<VentanaHerramienta>& destino = hijas_.*q.destino;
    destino = PreparaHerramienta(*this, ventana, q.entrada, texto, esperas, p);
    if (!destino) {
        // Nothing to wait for: the entry comes back at once.
        FinalHerramienta(*this, r);
        return;
    }
    destino->AlFinal = [this, r] { FinalHerramienta(*this, r); };
    destino->EBarMensaje = [this](const std::string& t) { EBarMensaje(t); };
    VentanaHerramienta* v = destino.get();
    Paso([&] { v->MuestraNoModal(); });
    if (esperas) {
        Y();
        Y();
    }
    // Its Final may have run while it was shown.
    if (p.Inicio && destino) PasoProtegido([&] { destino->Inicio(); });
}

MarcoPrincipal::ResultadoCalculo frmVondMain::DialogoCalculo(ClaveHerramienta ventana,
                                                             const PropiedadesHerramienta& p) {
    ResultadoCalculo r;
    std::unique_ptr<VentanaHerramienta> d;
    PasoProtegido([&] { d = Ventanas::Crea(ventana, this); });
    if (!d) return r;
    r.Mostrado = true;
    PasoProtegido([&] {
        EntregaPropiedades(*this, *d, p);
        d->valIcon(windowIcon());
    });
    PasoProtegido([&] { d->MuestraModal(); });
    PasoProtegido([&] {
        r.AbrirDestino = d->valAbrirDestino();
        if (r.AbrirDestino) r.Destino = d->valDestino();
    });
    return r;
}

bool frmVondMain::AjustaInformeSuperficies(const PropiedadesHerramienta& p, const std::string& texto,
                                           AjustesInformeSuperficies& a) {
    std::unique_ptr<VentanaHerramienta> d = Ventanas::Crea(Ventanas::frmVondSpfInfo, nullptr);
    if (!d) return false;
    EntregaPropiedades(*this, *d, p);
    d->InicioInforme(a.Nivel, a.Grosor, a.Opcion, a.SoloSuperficies, a.NumNiveles, a.Niveles);
    EBarMensaje(texto);
    d->MuestraModal();
    d->FinalInforme(a.Nivel, a.Grosor, a.Opcion, a.SoloSuperficies);
    return true;
}


// Closes the modeless tool windows still open (closing everything): they
// have no owner window, so nothing else would close them. False when one
// refuses to close; those before it are closed.
namespace {

// An exchange window's Final: its entry back, its holder released, the
// default status text; after an import also the file saved and the view put
// back in order. Every step is tried.
void FinalIntercambio(frmVondMain& w, ArchivoIntercambio::Referencia r) {
    SesionPrincipal& sesion = w.Sesion();
    HijasPrincipales& hijas = w.Hijas();
    const ArchivoIntercambio::Lanzador& l = ArchivoIntercambio::LanzadorDe(r);
    const bool importacion = l.Final == ArchivoIntercambio::Cierre::Importacion;
    if (importacion && sesion.HayArchivo()) w.Paso([&] { w.GuardarArchivoGrafico(true); });
    w.Paso([&] { w.Entrada(l.Entrada)->setEnabled(true); });
    w.Paso([&] { Suelta(w.Intercambio(r)); });
    w.Paso([&] { w.EBarMensajeDefecto(); });
    if (!importacion) return;
    if (sesion.HayArchivo()) w.Paso([&] { sesion.Dat->FijaModoVisualizacion(0); });
    w.Paso([&] { w.ActualizarBotonesFiltro(); });
    if (hijas.fGraf) {
        w.Paso([&] { hijas.fGraf->Motor().Cancela(); });
        w.Paso([&] {
            if (QWidget* s = hijas.fGraf->parentWidget()) s->showMaximized();
        });
        w.Paso([&] { hijas.fGraf->Motor().Panoramica(); });
    }
    w.Paso([&] { w.TextLimpiar(); });
    w.Paso([&] { w.CargarCodigoActual(); });
    w.Paso([&] { w.SituarCodigoActual(true, true); });
}

}  // namespace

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
    using enum MarcoPrincipal::Retenida;
    for (Retenida r : {Tablas, EntidadesLineales, InformeAtributos})
        if (!cierra(hijas_.*RetencionDe(r).destino, [this, r] { FinalHerramienta(*this, r); })) return false;
    for (const ArchivoIntercambio::Lanzador& l : ArchivoIntercambio::Lanzadores())
        if (!cierra(Intercambio(l.Ref), [this, r = l.Ref] { FinalIntercambio(*this, r); })) return false;
    return true;
}

std::unique_ptr<VentanaHerramienta>& frmVondMain::Intercambio(ArchivoIntercambio::Referencia r) {
    using enum ArchivoIntercambio::Referencia;
    switch (r) {
    case frmRUrb: return hijas_.frmRUrb;
    case frmRRus: return hijas_.frmRRus;
    case frmRUrb2007: return hijas_.frmRUrb2007;
    case frmRRus2007: return hijas_.frmRRus2007;
    case frmRDXF: return hijas_.frmRDXF;
    case frmLDXF: return hijas_.frmLDXF;
    case fReunion: return hijas_.fReunion;
    case fRSHPCat: return hijas_.fRSHPCat;
    case fUrb: return hijas_.fUrb;
    case fRus: return hijas_.fRus;
    case fUrb2007: return hijas_.fUrb2007;
    case fRus2007: return hijas_.fRus2007;
    case fDXF: return hijas_.fDXF;
    case fGenSb: return hijas_.fGenSb;
    }
    throw std::out_of_range("frmVondMain::Intercambio");
}



namespace {

// The exchange windows as the launchers of the Archivo menu make them: held
// in the frame until their Final, their inputs taken from the session.
class VentanasIntercambioPrincipal : public ArchivoIntercambio::VentanasIntercambio {
public:
    explicit VentanasIntercambioPrincipal(frmVondMain& m) : m_(m) {}

    bool Registrada(const ArchivoIntercambio::Lanzador& l) override { return Ventanas::Registrada(l.Ventana); }
    bool Crea(const ArchivoIntercambio::Lanzador& l) override {
        std::unique_ptr<VentanaHerramienta>& v = m_.Intercambio(l.Ref);
        v = Ventanas::Crea(l.Ventana, nullptr);
        if (!v) return false;
        frmVondMain& m = m_;
        v->AlFinal = [&m, r = l.Ref] { FinalIntercambio(m, r); };
        v->EBarMensaje = [&m](const std::string& t) { m.EBarMensaje(t); };
        v->PBarInicio = [&m](const std::string& t, double a, double b) { m.PBarInicio(t, a, b); };
        v->PBarValor = [&m](double x) { m.PBarValor(x); };
        v->PBarFinal = [&m] { m.PBarFinal(); };
        return true;
    }
    void Entrega(const ArchivoIntercambio::Lanzador& l, ArchivoIntercambio::Propiedad p, bool soloMUC,
                 bool pedirTabla) override {
        using enum ArchivoIntercambio::Propiedad;
        VentanaHerramienta& v = *m_.Intercambio(l.Ref);
        const SesionPrincipal& s = m_.Sesion();
        switch (p) {
        case CopyRight: v.valCopyRight(s.TextoFamilia); break;
        case Dat: v.valDat(s.HayArchivo() ? s.Dat.get() : nullptr); break;
        case SoloMUC: v.valSoloMUC(soloMUC); break;
        case PedirTabla: v.valPedirTabla(pedirTabla); break;
        case PathDatGraf: v.valPathDatGraf(s.Rutas.PathDatGraf); break;
        case PathDatImag: v.valPathDatImag(s.Rutas.PathDatImag); break;
        case PathDatFmt: v.valPathDatFmt(s.Rutas.PathDatFmt); break;
        case PathDatSimb: v.valPathDatSimb(s.Rutas.PathDatSimb); break;
        }
    }
    // The window may have gone already (its Final raised while it was shown).
    void Icono(const ArchivoIntercambio::Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->valIcon(m_.windowIcon());
    }
    void Muestra(const ArchivoIntercambio::Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->MuestraNoModal();
    }
    void Inicio(const ArchivoIntercambio::Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->Inicio();
    }

private:
    frmVondMain& m_;
};

}  // namespace

ArchivoIntercambio::VentanasIntercambio& frmVondMain::Intercambios() {
    if (!propio_->intercambios) propio_->intercambios = std::make_unique<VentanasIntercambioPrincipal>(*this);
    return *propio_->intercambios;
}

std::vector<RegOrtofoto> frmVondMain::ListaOrtofotos() {
    std::vector<RegOrtofoto> ortos;
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmOrtos, nullptr);
    if (!v) {
        avisos().Pitido();  // no orthophoto window in this program
        return ortos;
    }
    v->valCopyRight(sesion_.TextoFamilia);
    v->valSoloConsulta(false);
    v->valIcon(windowIcon());
    v->MuestraModal();
    Y();
    Y();
    const std::int32_t n = v->LeerListaOrtos(ortos);
    ortos.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return ortos;
}

// The report's centroid file: the open file's surface centroids exported to
// a fresh temporary file, its path handed back ("" when none was written).
void frmVondMain::fInfoAtrs_ArchivoCSP(std::string& ruta) {
    ruta.clear();
    std::string temporal;
    Paso([&] { temporal = defGeneral::ArchivoTemporal(); });
    if (!temporal.empty()) ruta = ExportarCSPActual(Sesion(), *this, temporal);
}
