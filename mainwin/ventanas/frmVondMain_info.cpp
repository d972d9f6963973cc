// The menu captioned with the family name: the element search and its next
// match, the element information, the general and detailed information of
// the file and the distance and area measuring.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/base/defGeneral_codigos.h"
#include "graphic/ventanas/frmVondBuscar.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

void Y() { sistema().ProcesaEventos(); }

// The search dialog's events, heard while it is shown modally.
class OyenteBuscarPrincipal : public OyenteBuscar {
public:
    explicit OyenteBuscarPrincipal(frmVondMain& m) : m_(m) {}
    void Buscar(std::string& Valor, std::int16_t Lugar) override { m_.fBuscar_Buscar(Valor, Lugar); }
    void Final(bool Aceptado) override { m_.fBuscar_Final(Aceptado); }

private:
    frmVondMain& m_;
};

// The hourglass for as long as the object lives.
struct Espera {
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

void frmVondMain::mnuInfoBuscar_Click() {
    if (!HayArchivo() || !Entrada("mnuInfoBuscar")->isEnabled()) {
        avisos().Pitido();
        return;
    }
    Entrada("mnuInfoBuscar")->setEnabled(false);
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    if (fGraf) fGraf->Motor().valNoDibujar(true);
    OyenteBuscarPrincipal oyente(*this);
    auto* d = new frmVondBuscar(this);
    fBuscar = d;
    d->FijaOyente(&oyente);
    d->valCopyRight(TextoFamilia);
    d->valTitulo(TituloAplicacion);
    d->valValor(UltimoValorBuscar);
    d->valLugar(UltimoLugarBuscar);
    EBarMensaje("Introduzca el Rótulo o Atributo a buscar.");
    d->exec();
    d->FijaOyente(nullptr);
    delete d;
    // A dialog that went without its Final leaves the command usable again.
    if (fBuscar || !Entrada("mnuInfoBuscar")->isEnabled()) fBuscar_Final(true);
    Y();
    Y();
}

void frmVondMain::fBuscar_Buscar(const std::string& Valor, std::int16_t Lugar) {
    UltimoValorBuscar = Valor;
    UltimoLugarBuscar = Lugar;
    if (fGraf) {
        Paso([&] { fGraf->Motor().valNoDibujar(false); });
        Paso([&] { fGraf->Motor().Buscar(Valor, Lugar); });
    }
}

void frmVondMain::fBuscar_Final(bool SeAcepto) {
    fBuscar = nullptr;
    Entrada("mnuInfoBuscar")->setEnabled(true);
    if (fGraf) Paso([&] { fGraf->Motor().valNoDibujar(false); });
    if (!SeAcepto) {
        EBarMensajeDefecto();
        if (fGraf) Paso([&] { fGraf->Motor().Cancela(); });
    }
}

void frmVondMain::mnuInfoBuscarSiguiente_Click() {
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    bool marcas = ModoVisualizacion;
    Paso([&] { marcas = marcas || Dat->HayMarcas(); });
    Paso([&] { marcas = marcas || (DatRef && DatRef->Inicializado() && DatRef->HayMarcas()); });
    if (marcas) {
        if (fGraf) Paso([&] { fGraf->Motor().BuscarSiguiente(); });
        return;
    }
    mnuEdicionSelSiguiente_Click();
}

void frmVondMain::mnuInfoElemento_Click() {
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    PonerModoVisualizacion(true);
    Y();
    EBarMensajeDefecto();
    if (!fGraf) return;
    Paso([&] {
        fGraf->setFocus();
        Y();
        auto* s = qobject_cast<QMdiSubWindow*>(fGraf->parentWidget());
        if (s && (s->isMaximized() || s->isMinimized())) {
            Y();
            if (QMdiSubWindow* activa = mdiArea->currentSubWindow()) activa->showNormal();
            Y();
        }
        Y();
        Ejecuta("mnuWindowTileVertical");
    });
    if (fGraf) Paso([&] { fGraf->Motor().InfoElemento(); });
}

void frmVondMain::mnuInfoGeneral_Click() {
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Y();
    MostrarInfoGeneral();
}

void frmVondMain::mnuInfoDetallada_Click() {
    Paso([&] { mnuInfoAnular_Click(); });
    Paso([&] { mnuInfoAnular_Click(); });
    Y();
    MostrarInfoDetallada();
}

void frmVondMain::MostrarInfoDetallada() {
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    {
        Espera reloj;
        EBarMensaje("Leyendo archivo gráfico...");
        // TextNuevo shows the window (showing it twice would undo its placement).
        Paso([&] { TextNuevo(Dat->Info()); });
        Paso([&] { TextFont("Courier New", 9, false); });
        Y();
        if (frmTexto) {
            Paso([&] {
                Y();
                frmTexto->setFocus();
                QWidget* s = frmTexto->parentWidget();
                if (s && !s->isMaximized()) {
                    Y();
                    s->showMaximized();
                    Y();
                }
            });
        }
        Paso([&] { TextAñadir(Dat->Verifica()); });
    }
    EBarMensajeDefecto();
}

void frmVondMain::mnuInfoDistancia_Click() { Medida(false); }

void frmVondMain::mnuInfoArea_Click() { Medida(true); }

void frmVondMain::Medida(bool area) {
    if (!HayArchivo()) {
        avisos().Pitido();
        return;
    }
    EnfocarVentanaGrafica();
    // The sketch window measures when it is the active one.
    if (frmZorvi* destino = DestinoGrafico())
        Paso([&] { area ? destino->Motor().Area() : destino->Motor().Distancia(); });
}
