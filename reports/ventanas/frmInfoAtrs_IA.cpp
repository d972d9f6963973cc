// The attribute report's tab: the button that obtains a centroid file (from
// the opener, or chosen) and runs the report over it, and the open dialog
// that the report tabs share.
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/base/EleccionArchivo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/csp/CentroidesCSP.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "reports/ventanas/frmInfoAtrs.h"

namespace {

// The report's way into the tab: its box, the progress bar and the pointer.
class SalidaFichaIA : public SalidaInformeIA {
public:
    explicit SalidaFichaIA(frmInfoAtrs& v) : v_(v) {}
    // Ending a wait still on pops the override cursor even when the report throws.
    ~SalidaFichaIA() override { Espera(false); }
    void AgregaTexto(const std::string& t, bool vaciar) override { v_.AgregaTextoIA(t, vaciar); }
    void AvanzaBarra(double valor, double minimo, double maximo) override { v_.AvanzaBarra(valor, minimo, maximo); }
    void OcultaBarra() override { v_.OcultaBarra(); }
    void Espera(bool activa) override {
        // `espera_` keeps pushes and pops paired: two calls of Espera(true) push the cursor only
        // once.
        if (activa == espera_) return;
        espera_ = activa;
        if (activa) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    }

private:
    frmInfoAtrs& v_;
    bool espera_ = false;
};

}  // namespace

void frmInfoAtrs::CreaFichaIA(QWidget* pagina) {
    auto* l = static_cast<QVBoxLayout*>(pagina->layout());
    cmdInfAtributosIA = new QPushButton(QStringLiteral("Informe de A&tributos"), pagina);
    cmdInfAtributosIA->setObjectName("cmdInfAtributosIA");
    auto* fila = new QHBoxLayout;
    fila->addWidget(cmdInfAtributosIA);
    fila->addStretch();
    l->addLayout(fila);
    l->addWidget(RTextBoxIA, 1);
    connect(cmdInfAtributosIA, &QPushButton::clicked, this, [this] { cmdInfAtributosIA_Click(); });
}

void frmInfoAtrs::ElegirArchivo(std::string& ruta, const EleccionArchivo& eleccion) {
    bool cancelado = false;
    ruta = EligeArchivoDialogo(eleccion, cancelado);
    QApplication::processEvents();
}

void frmInfoAtrs::cmdInfAtributosIA_Click() {
    // When the current tab is off, the click only beeps.
    if (!SSTab1->isTabEnabled(FichaActual)) {
        avisos().Pitido();
        return;
    }
    if (!LibreIA) return;
    LibreIA = false;
    cmdInfAtributosIA->setEnabled(false);
    FichasActivas(false);
    QApplication::processEvents();
    std::string ruta;
    bool temporal = false;
    try {
        ruta = ArchivoCSP();
        // `temporal` is true only for an opener's path that exists. Only such a file is deleted
        // after the run.
        temporal = !ruta.empty() && defGeneral::Existe(ruta);
        // An empty or missing path falls back to the operator's choice through the open dialog.
        if (!defGeneral::Existe(ruta)) {
            ElegirArchivo(ruta, EleccionArchivoCentroides(CarpetaInformes));
        }
        if (!defGeneral::QuitaBlancos(ruta).empty()) {
            // The output object lives only for this block, so it is gone once InformeAtributos
            // returns or throws.
            SalidaFichaIA salida(*this);
            InformeIA.FijaSalida(salida);
            InformeIA.InformeAtributos(ruta, temporal);
        }
    } catch (const ErrorSistema& e) {
        avisos().Mensaje("Error " + std::to_string(e.Numero()) + ": " + e.Descripcion() + " (Atributos)", vbCritical,
                         TituloPrograma);
    }
    // Only the opener's own file goes; one the operator chose is never touched.
    if (temporal && defGeneral::Existe(ruta, defGeneral::AtributoOculto)) archivos().BorraArchivo(ruta);
    // The lock is undone after the catch, so an error also frees the tabs and the button.
    FichasActivas(true);
    const bool hay = !RTextBoxIA->document()->isEmpty();
    cmdImprimir->setEnabled(hay);
    cmdGuardar->setEnabled(hay);
    QApplication::processEvents();
    LibreIA = true;
    cmdInfAtributosIA->setEnabled(true);
}
