/*
 * Runs the inheritance-error check on the shared calculation frame. The constructor adds a
 * boundaries box whose check box asks, through a save dialog, for the .csl file the run will
 * write. Origins without a stored surface calculation are refused, and an accepted origin becomes
 * its own destination. Calcular disables the inputs and passes the origin, the geometry, this
 * dialog as progress panel and the boundaries options to CalculoHerencia. It then shows the report
 * when the run reports success, or enables the inputs again otherwise.
 */
#include "analysis/ventanas/frmHerencia.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "analysis/CalculoHerencia.h"
#include "core/base/EleccionArchivo.h"
#include "core/base/defGeneral.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }
// Divides each twip coordinate by 15 with integer division, so 1500 becomes 100 pixels and 285
// becomes 19.
QRect Caja(int izq, int arriba, int ancho, int alto) { return {izq / 15, arriba / 15, ancho / 15, alto / 15}; }

DatosDialogoCalculo DatosHerencia() {
    DatosDialogoCalculo d;
    d.Caption = "Cálculo de errores de herencia";
    d.AbrirDestinoConActual = false;
    d.AnchoArchivo = 38;
    d.LeeCarpetaFmt = true;
    d.TBarInicioReiniciaPaso = true;
    return d;
}

}  // namespace

frmHerencia::frmHerencia(Impresora* impresora, QWidget* padre) : frmCalculo(DatosHerencia(), impresora, padre) {
    fraLinderos = new QGroupBox("Archivo de linderos", this);
    fraLinderos->setGeometry(Caja(120, 1500, 10455, 900));
    chkLinderos = new QCheckBox("Crear Archivo e Informe de Linderos de las Parcelas.", fraLinderos);
    chkLinderos->setGeometry(Caja(240, 300, 5400, 285));
    lblLinderos = new QLabel(fraLinderos);
    lblLinderos->setGeometry(Caja(5760, 300, 4560, 285));
    // The running text moves down under the boundaries box: that box spans 1500 to 2400 twips, so
    // the text starts 60 twips below it.
    Text1->setGeometry(Caja(120, 2460, 10455, 1035));
    // toggled also fires when code changes the check, such as the setChecked(false) in
    // chkLinderos_Click, which the enClick_ guard turns away.
    connect(chkLinderos, &QCheckBox::toggled, this, [this] { chkLinderos_Click(); });
}

std::string frmHerencia::RechazoOrigen(clDat& origen) {
    // An empty string accepts the origin; any other text is the refusal message shown to the user.
    return origen.HaySuperficies() ? std::string() : "No hay cálculo de superficies.";
}

bool frmHerencia::OrigenAceptado() {
    // The destination is the origin's own file, and the running text starts empty.
    Destino = DatOrigen->NombreArchivo();
    DatOrigen->FijaModoVisualizacion(0);
    TextLimpiar();
    return true;
}

void frmHerencia::OcultaEntradas() { fraLinderos->hide(); }

// Starts with archivo empty; the save dialog opens in the format folder without its trailing slash
// and leaves the replace question to comprueba.
bool frmHerencia::DialogoArchivoLinderos(std::string& archivo) {
    archivo.clear();
    EleccionArchivo e;
    e.dialogo.titulo = "Abrir archivo .csl de Linderos.";
    e.dialogo.filtro = "Archivos de linderos (*.csl)|*.csl";
    e.dialogo.carpetaInicial = defGeneral::QuitaBarraFinal(CarpetaDatFmt);
    e.dialogo.extensionDefecto = "csl";
    // The run writes the boundaries file: it is named in the save dialog,
    // new or existing, and the questions are ours.
    e.dialogo.confirmaReemplazo = false;
    e.guardar = true;
    e.titulo = Datos.Caption;
    e.comprueba = [](std::string& ruta) {
        // The name is what follows the last slash or backslash, and the extension is what follows
        // the last dot of the whole path, lowercased: for D:\obra\Fincas.CSL the name is
        // Fincas.CSL and the extension csl. A path ending in a separator has an empty name.
        const auto barra = ruta.find_last_of("/\\");
        const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
        const auto punto = ruta.rfind('.');
        std::string ext = punto == std::string::npos ? std::string() : ruta.substr(punto + 1);
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (nombre.empty()) return AvisoEleccion{"No ha especificado ningún archivo."};
        if (ext != "csl") return AvisoEleccion{"Extensión del nombre de archivo no válida."};
        // A valid name always ends in a Yes/No/Cancel question, whose text depends on whether the
        // file already exists.
        return AvisoEleccion{defGeneral::ExisteArchivo(ruta) ? "El archivo " + ruta + " ya existe.\r\n¿Desea reescribirlo?"
                                                             : "El archivo " + ruta + " no existe.\r\n¿Desea crearlo?",
                             vbExclamation + vbYesNoCancel};
    };
    bool cancelado = false;
    try {
        archivo = EligeArchivoDialogo(e, cancelado);
    } catch (const std::exception& error) {
        // An exception while choosing is shown in a box under the dialog's caption.
        avisos().Mensaje(std::string("Error 0, ") + error.what() + " (Abrir .csl)", vbOKOnly, Datos.Caption);
        return true;
    }
    return !cancelado;
}

// Choosing the file deletes nothing: the run replaces it once its lines are
// written, so an earlier file stays whole until then.
void frmHerencia::chkLinderos_Click() {
    if (enClick_) return;
    enClick_ = true;
    if (chkLinderos->isChecked()) {
        std::string archivo = ArchivoLinderos;
        if (!DialogoArchivoLinderos(archivo)) {
            ArchivoLinderos.clear();
            // Unticking here emits toggled again; the enClick_ guard makes that nested call return
            // at once.
            chkLinderos->setChecked(false);
            lblLinderos->clear();
        } else {
            ArchivoLinderos = archivo;
            // The label shows the path shortened to 38 characters and the tooltip shows the whole
            // path.
            lblLinderos->setText(Q(defGeneral::AbreviaTexto(ArchivoLinderos, 38)));
            lblLinderos->setToolTip(Q(ArchivoLinderos));
        }
    } else {
        ArchivoLinderos.clear();
        lblLinderos->clear();
    }
    enClick_ = false;
}

void frmHerencia::Calcular() {
    // The inputs are disabled and pending events processed before the long run starts.
    Calculando = true;
    cmdCalcular->setEnabled(false);
    fraArchivoO->setEnabled(false);
    fraLinderos->setEnabled(false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    ResultadoHerencia r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Normal restores the cursor when the block ends, whether the run returns or throws.
        struct Normal {
            ~Normal() { QApplication::restoreOverrideCursor(); }
        } normal;
        TextLimpiar();
        OpcionesHerencia o;
        o.Linderos = chkLinderos->isChecked();
        o.ArchivoLinderos = ArchivoLinderos;
        try {
            r = CalculoHerencia(*DatOrigen, Geometria, *this, o, RutaInforme, Datos.Caption);
        } catch (...) {
            Calculando = false;
            cmdCalcular->setEnabled(true);
            fraArchivoO->setEnabled(true);
            fraLinderos->setEnabled(true);
            throw;
        }
    }
    // The report path is kept even when the run did not calculate.
    RutaInforme = r.RutaInforme;
    Calculando = false;
    if (r.Calculado) {
        // On success the main window's open flag follows the check box and the dialog switches to
        // the report view; otherwise the inputs come back for another try.
        AbrirDestino = chkAbrirDest->isChecked();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        MostrarInforme();
    } else {
        cmdCalcular->setEnabled(true);
        fraArchivoO->setEnabled(true);
        fraLinderos->setEnabled(true);
    }
}
