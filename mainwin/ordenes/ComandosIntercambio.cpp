#include "mainwin/ventanas/ComandosIntercambio.h"

#include <QAction>

#include "mainwin/LanzadoresIntercambio.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Avisos.h"

namespace {

using namespace ArchivoIntercambio;

// The main window as the launchers see it.
class Anfitrion : public AnfitrionIntercambio {
public:
    explicit Anfitrion(frmVondMain& m) : m_(m) {}

    std::string Titulo() const override { return m_.windowTitle().toStdString(); }
    bool PuertaSoloConsulta(const std::string& titulo) override {
        if (titulo == Titulo()) return m_.Puerta(MarcoPrincipal::G6);
        if (!m_.ModoSoloConsulta) return true;
        avisos().Mensaje(TextoSoloConsulta, vbInformation, titulo);
        return false;
    }
    bool PuertaDocumento() override { return m_.Puerta(MarcoPrincipal::G1); }
    clDat* Documento() override { return m_.HayArchivo() ? m_.Dat.get() : nullptr; }
    bool EntradaActiva(const Lanzador& l) override { return m_.Entrada(l.Entrada)->isEnabled(); }
    void ActivaEntrada(const Lanzador& l, bool activa) override { m_.Entrada(l.Entrada)->setEnabled(activa); }
    bool Registrada(const Lanzador& l) override { return Ventanas::Registrada(l.Ventana); }
    void Anula() override {
        ::Paso([&] { m_.mnuInfoAnular_Click(); });
        ::Paso([&] { m_.mnuInfoAnular_Click(); });
    }
    void GuardaPuntosRef() override {
        if (m_.fGraf) m_.GuardarPuntosRef();
    }
    void Filtro() override {
        if (m_.HayArchivo()) m_.Dat->FijaModoVisualizacion(0);
        m_.ActualizarBotonesFiltro();
    }
    void Visualizacion() override { m_.PonerModoVisualizacion(true); }
    void Mensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void MensajeDefecto() override { m_.EBarMensajeDefecto(); }
    bool Crea(const Lanzador& l) override {
        std::unique_ptr<VentanaHerramienta>& v = m_.Intercambio(l.Ref);
        v = Ventanas::Crea(l.Ventana, nullptr);
        if (!v) return false;
        frmVondMain& m = m_;
        v->AlFinal = [&m, r = l.Ref] { m.FinalIntercambio(r); };
        v->EBarMensaje = [&m](const std::string& t) { m.EBarMensaje(t); };
        v->PBarInicio = [&m](const std::string& t, double a, double b) { m.PBarInicio(t, a, b); };
        v->PBarValor = [&m](double x) { m.PBarValor(x); };
        v->PBarFinal = [&m] { m.PBarFinal(); };
        return true;
    }
    void Entrega(const Lanzador& l, Propiedad p, bool soloMUC, bool pedirTabla) override {
        VentanaHerramienta& v = *m_.Intercambio(l.Ref);
        switch (p) {
        case Propiedad::CopyRight: v.valCopyRight(m_.TextoFamilia); break;
        case Propiedad::Dat: v.valDat(m_.HayArchivo() ? m_.Dat.get() : nullptr); break;
        case Propiedad::SoloMUC: v.valSoloMUC(soloMUC); break;
        case Propiedad::PedirTabla: v.valPedirTabla(pedirTabla); break;
        case Propiedad::PathDatGraf: v.valPathDatGraf(m_.Rutas.PathDatGraf); break;
        case Propiedad::PathDatImag: v.valPathDatImag(m_.Rutas.PathDatImag); break;
        case Propiedad::PathDatFmt: v.valPathDatFmt(m_.Rutas.PathDatFmt); break;
        case Propiedad::PathDatSimb: v.valPathDatSimb(m_.Rutas.PathDatSimb); break;
        }
    }
    // The window may have gone already (its Final raised while it was shown).
    void Icono(const Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->valIcon(m_.windowIcon());
    }
    void Muestra(const Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->MuestraNoModal();
    }
    void Inicio(const Lanzador& l) override {
        if (auto& v = m_.Intercambio(l.Ref)) v->Inicio();
    }

private:
    frmVondMain& m_;
};

}  // namespace

void RegistraComandosIntercambio(TablaComandos& t, frmVondMain& m) {
    for (const Lanzador& l : Lanzadores())
        t.Registra({.Nombre = l.Entrada,
                    .Padre = l.Padre,
                    .Lugar = l.Lugar,
                    .Texto = l.Texto,
                    .Accion = [&m, e = std::string(l.Entrada)] { LanzaIntercambio(m, e); }});
}

void LanzaIntercambio(frmVondMain& m, const std::string& entrada) {
    const Lanzador* l = LanzadorDe(entrada);
    if (!l) return;
    Anfitrion a(m);
    Lanza(*l, a);
}
