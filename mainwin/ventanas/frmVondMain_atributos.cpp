// The attribute dialogs the graphic window asks for and the MUC style of new
// centroids: the frame's host of the attribute dispatcher.
#include <QAction>

#include "attributes/ventanas/FabricaAtributos.h"
#include "core/base/ErrorSistema.h"
#include "graphic/ventanas/frmZorvi.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "mainwin/ventanas/frmVondMain_propio.h"
#include "mainwin/ventanas/OcupadoAtributos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// Toolbar index handed to Boton; the style buttons D2UR, D2RU and D2LB are looked up on this bar.
enum { tbToolBar2 = 1 };

// Gives null once the graphic window is gone, because QPointer::data() clears itself when its
// object is destroyed.
frmZorvi* Grafica(const QPointer<frmZorvi>& w) { return w.data(); }

// Adapter through which the attribute dispatcher reaches the frame: the graphic window's state,
// the status line, event processing, the style buttons and the dialogs. It keeps a reference to
// the frame, so it must not outlive it.
class Anfitrion : public AnfitrionDespacho {
public:
    explicit Anfitrion(frmVondMain& m) : m_(m) {}

    // Without a graphic window it returns false and leaves estado as it was.
    bool LeeEstadoGraf(EstadoVentana& estado) override {
        frmZorvi* g = Grafica(m_.Hijas().fGraf);
        if (!g) return false;
        estado = g->Motor().valEstado();
        return true;
    }
    // Without a graphic window the state is dropped without notice.
    void EscribeEstadoGraf(const EstadoVentana& estado) override {
        if (frmZorvi* g = Grafica(m_.Hijas().fGraf)) g->Motor().valEstado(estado);
    }
    void EBarMensaje(const std::string& texto) override { m_.EBarMensaje(texto); }
    void EBarMensajeDefecto() override { m_.EBarMensajeDefecto(); }
    // Lets pending events run while the dispatcher is busy.
    void Rinde() override { sistema().ProcesaEventos(); }
    void ActualizarModos() override { m_.ActualizarModos(); }
    bool ModoVisual() const override { return m_.Sesion().ModoVisualizacion; }
    // All three style buttons are first unchecked and enabled or disabled together. Only the one
    // named by pulsado is then checked, so an empty pulsado leaves none checked. A button that is
    // not found is skipped.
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
    // The dialog input is built from the session's family text, data, image path, the frame as
    // parent and its icon. The icon is a local copy passed by address, so it is valid only until
    // MuestraDialogoAtributos returns.
    void MuestraDialogo(DialogoAtr dialogo, cldGElto& elto, EstadoVentana& estado, bool edicion, bool& aceptado,
                        bool& cambiado) override {
        const QIcon icono = m_.windowIcon();
        EntradaDialogo e{m_.Sesion().TextoFamilia, m_.Sesion().Dat.get(), m_.Sesion().Rutas.PathDatImag, &m_, &icono};
        MuestraDialogoAtributos(dialogo, e, elto, estado, edicion, aceptado, cambiado);
    }
    std::string TituloAplicacion() const override { return m_.Sesion().TituloAplicacion; }
    std::string TituloVentana() const override { return m_.windowTitle().toStdString(); }

private:
    frmVondMain& m_;
};

}  // namespace

// The host is created before the dispatcher because the dispatcher takes it by reference. This
// must run before AbrirAtributos and the MUC style methods below, which use despacho without
// checking it.
void frmVondMain::RegistraAtributos() {
    propio_->anfitrionAtributos = std::make_unique<Anfitrion>(*this);
    propio_->despacho = std::make_unique<DespachoAtributos>(*propio_->anfitrionAtributos, sesion_.ValAnt, sesion_.Estado, sesion_.EstiloMUC, sesion_.EstiloMUCLibre);
}

// The attribute dialog that fits the element, modal; Cancelar comes back
// True when the operation is dropped.
void frmVondMain::AbrirAtributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar, bool Herencia) {
    // The guard raises Sesion().EnAtributos for this scope. Its destructor lowers the count even
    // when an exception leaves, and it wakes cboCodigo_Click's wait at zero.
    OcupadoAtributos ocupado(*this);
    // Preset so that a dispatcher that throws before deciding leaves the operation dropped.
    Cancelar = true;
    try {
        propio_->despacho->AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, Herencia);
    } catch (const ErrorSistema&) {
        // Nothing escapes to the graphic window: the operation is dropped.
        Cancelar = true;
    } catch (...) {
        Cancelar = true;
        // An unknown exception also warns the user, naming this method.
        AvisaErrorInesperado(windowTitle().toStdString(), "AbrirAtributos");
    }
}

// A plain attribute request, with Herencia passed as false.
void OyentePrincipal::Atributos(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
    m_.AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, false);
}

// The same request with Herencia passed as true.
void OyentePrincipal::AtributosHerencia(cldGElto& dGE, bool Nuevo, bool Edicion, bool& Cancelar, bool Forzar) {
    m_.AbrirAtributos(dGE, Nuevo, Edicion, Cancelar, Forzar, true);
}

// Like the next two, this needs RegistraAtributos to have run first.
void frmVondMain::CambiarEstiloMUC(std::int16_t nEstilo) { propio_->despacho->CambiarEstiloMUC(nEstilo); }

bool frmVondMain::AplicaEstiloMUC(std::int16_t estilo) { return propio_->despacho->AplicaEstiloElegido(estilo); }

void frmVondMain::ActualizarBotonesEstiloMUC() { propio_->despacho->ActualizarBotonesEstiloMUC(); }
