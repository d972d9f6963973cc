/*
 * Runs the area calculation on the shared calculation frame. An accepted origin becomes its own
 * destination, and the 2D and 3D point counts from its header are summed for the run. Calcular
 * passes the origin, this dialog as progress panel and that count to CalculoSuperficies. It shows
 * the report only when the run both calculated and saved.
 */
#include "analysis/ventanas/frmSpf.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include "analysis/CalculoSuperficies.h"
#include "platform/Sistema.h"

namespace {

DatosDialogoCalculo DatosSpf() {
    DatosDialogoCalculo d;
    d.Caption = "Cálculo de superficies";
    return d;
}

}  // namespace

frmSpf::frmSpf(Impresora* impresora, QWidget* padre) : frmCalculo(DatosSpf(), impresora, padre) {}

std::string frmSpf::RechazoOrigen(clDat& origen) {
    // Origins in consultation-only mode are refused with this message.
    return origen.SoloConsulta() ? "Modo SOLO CONSULTA: No se puede calcular." : std::string();
}

bool frmSpf::OrigenAceptado() {
    Destino = DatOrigen->NombreArchivo();
    DatINI resumen;
    DatOrigen->DatosCabecera(resumen);
    // For example, last points 120 in 2D and 30 in 3D give 150.
    NumeroPuntosOrigen = resumen.UltimoPunto2D + resumen.UltimoPunto3D;
    DatOrigen->FijaModoVisualizacion(0);
    TextLimpiar();
    return true;
}

void frmSpf::Calcular() {
    Calculando = true;
    cmdCalcular->setEnabled(false);
    fraArchivoO->setEnabled(false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    ResultadoSuperficies r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Normal {
            ~Normal() { QApplication::restoreOverrideCursor(); }
        } normal;
        TextLimpiar();
        try {
            r = CalculoSuperficies(*DatOrigen, *this, NumeroPuntosOrigen, RutaInforme, Datos.Caption);
        } catch (...) {
            Calculando = false;
            cmdCalcular->setEnabled(true);
            fraArchivoO->setEnabled(true);
            throw;
        }
    }
    RutaInforme = r.RutaInforme;
    Calculando = false;
    // A save that failed is no success: the results are only in memory, so
    // the dialog stays on its input view and the file is not opened.
    if (r.Calculado && r.Guardado) {
        AbrirDestino = chkAbrirDest->isChecked();
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        MostrarInforme();
    } else {
        // The main window is told not to open the file.
        AbrirDestino = false;
        cmdCalcular->setEnabled(true);
        fraArchivoO->setEnabled(true);
    }
}
