// The attribute dialogs the graphic window asks for, the MUC style of new
// centroids with its three buttons and its chooser, and Dibujo > Cambiar
// atributos.
#include <QAction>
#include <QKeySequence>

#include "attributes/ventanas/FabricaAtributos.h"
#include "attributes/ventanas/frmEstiloMUCAct.h"
#include "core/base/ErrorSistema.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

enum { tbToolBar2 = 1 };

frmZorvi* Grafica(const QPointer<frmZorvi>& w) { return w.data(); }

// A step whose failure is skipped.
template <class F>
void Paso(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

class Anfitrion : public AnfitrionDespacho {
public:
    explicit Anfitrion(frmVondMain& m) : m_(m) {}

    bool LeeEstadoGraf(EstadoVentana& estado) override {
        frmZorvi* g = Grafica(m_.fGraf);
        if (!g) return false;
        estado = g->Motor().valEstado();
        return true;
    }
    void EscribeEstadoGraf(const EstadoVentana& estado) override {
        if (frmZorvi* g = Grafica(m_.fGraf)) g->Motor().valEstado(estado);
    }
    void EBarMensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void EBarMensajeDefecto() override { m_.EBarMensajeDefecto(); }
    void Rinde() override { sistema().ProcesaEventos(); }
    void ActualizarModos() override { m_.ActualizarModos(); }
    bool ModoVisual() const override { return m_.ModoVisualizacion; }
    void BotonesEstilo(bool activos, const std::string& pulsado) override {
        for (const char* k : {"D2UR", "D2RU", "D2LB"}) {
            QAction* b = m_.Boton(tbToolBar2, k);
            if (!b) continue;
            b->setChecked(false);
            b->setEnabled(activos);
        }
        if (!pulsado.empty())
            if (QAction* b = m_.Boton(tbToolBar2, pulsado)) b->setChecked(true);
    }
    void MuestraDialogo(DialogoAtr dialogo, cldGElto& elto, EstadoVentana& estado, bool edicion, bool& aceptado,
                        bool& cambiado) override {
        const QIcon icono = m_.windowIcon();
        EntradaDialogo e{m_.TextoFamilia, m_.Dat.get(), m_.Rutas.PathDatImag, &m_, &icono};
        MuestraDialogoAtributos(dialogo, e, elto, estado, edicion, aceptado, cambiado);
    }
    std::string TituloAplicacion() const override { return m_.TituloAplicacion; }
    std::string TituloVentana() const override { return m_.windowTitle().toStdString(); }

private:
    frmVondMain& m_;
};

}  // namespace

void frmVondMain::RegistraAtributos() {
    anfitrionAtributos_ = std::make_unique<Anfitrion>(*this);
    despacho_ = std::make_unique<DespachoAtributos>(*anfitrionAtributos_, ValAnt, Estado, EstiloMUC, EstiloMUCLibre);
}

void frmVondMain::AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar, bool Herencia) {
    OcupadoAtributos ocupado(*this);
    Cancelar = true;
    try {
        despacho_->AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, Herencia);
    } catch (...) {
        // Nothing escapes to the graphic window: the operation is dropped.
        Cancelar = true;
    }
}

void frmVondMain::fGraf_Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
    AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, false);
}

void frmVondMain::fGraf_AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
    AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, true);
}

void frmVondMain::CambiarEstiloMUC(std::int16_t nEstilo) { despacho_->CambiarEstiloMUC(nEstilo); }

void frmVondMain::ActualizarBotonesEstiloMUC() { despacho_->ActualizarBotonesEstiloMUC(); }

// The style commands need an open file in Modo Dibujo/Edición; otherwise
// the buttons go off and one beep sounds.
bool frmVondMain::PuertaEstiloMUC() {
    if (HayArchivo() && !ModoVisualizacion) return true;
    DesactivarBotonesEstiloMUC();
    avisos().Pitido();
    sistema().ProcesaEventos();
    return false;
}

void frmVondMain::SeleccionarEstiloMUC(std::int16_t nEstilo) {
    if (!PuertaEstiloMUC()) return;
    bool seleccion = false;
    Paso([&] { seleccion = Dat->HaySeleccion() || Dat->HayMarcas(); });
    if (seleccion) {
        // The click is undone: the buttons show the style in force.
        if (Boton(tbToolBar2, "D2UR")->isEnabled()) ActualizarBotonesEstiloMUC();
        avisos().Pitido();
        return;
    }
    const bool muc = despacho_->AplicaEstiloElegido(nEstilo);
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(); });
        ActualizarBotonesEstiloMUC();
    }
}

void frmVondMain::mnuDibujoCambiarEstilo_Click() {
    if (!PuertaEstiloMUC()) return;
    bool seleccion = false;
    Paso([&] { seleccion = Dat->HaySeleccion(); });
    if (seleccion) {
        avisos().Pitido();
        return;
    }
    EBarMensaje("Estilo centroides MUC.");
    std::int16_t nEstilo = EstiloMUC;
    Paso([&] {
        frmEstiloMUCAct d(this);
        d.valCopyRight(TextoFamilia);
        d.PonerEstilo(EstiloMUC);
        d.setWindowIcon(windowIcon());
        d.exec();
        nEstilo = d.LeerEstilo();
    });
    Paso([&] { anfitrionAtributos_->LeeEstadoGraf(Estado); });
    const bool muc = despacho_->AplicaEstiloElegido(nEstilo);
    EBarMensajeDefecto();
    sistema().ProcesaEventos();
    if (muc) {
        Paso([&] { mnuDibujoCambiarAtributos_Click(); });
        ActualizarBotonesEstiloMUC();
    }
}

void frmVondMain::mnuDibujoCambiarAtributos_Click() {
    auto lanza = [this](const char* entrada) {
        if (QAction* a = Entrada(entrada)) a->trigger();
    };
    if (ModoVisualizacion) {
        // The general information of the file, as its own entry shows it.
        lanza("mnuInfoGeneral");
        return;
    }
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    bool seleccion = false;
    Paso([&] { seleccion = Dat->HaySeleccion(); });
    if (seleccion) {
        lanza("mnuModificarAtributos");
        return;
    }
    Paso([&] { AnularComun(); });
    Paso([&] { AnularComun(); });
    if (frmZorvi* g = Grafica(fGraf)) {
        Paso([&] { g->Motor().Cancela(); });
        Paso([&] { g->Motor().CambiarAtributos(); });
    }
}
