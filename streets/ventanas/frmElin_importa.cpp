// The editor's imports through a code table: FICC attribute files and the
// dBase street table, by their buttons or at the window's start.
#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "core/base/ArchivosUsuario.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/ventanas/frmTabla.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "exchange/elin/ImportaElinTabla.h"
#include "streets/ventanas/frmElin.h"

namespace {

// The title of the message boxes raised by this file's rejections of a chosen file.
constexpr const char* TituloAplicacion = "Quimbrel";

}  // namespace

std::unique_ptr<ServicioTabla> frmElin::TablaImportacion() {
    // The editor's own commands wait with it; closing it is refused meanwhile.
    const std::vector<QWidget*> parados{Frame1, Frame2, Frame3, Frame4, cmdImprimir, cmdOk, ListView};
    for (QWidget* w : parados) w->setEnabled(false);
    EsperandoTabla = true;
    QPointer<frmElin> yo(this);
    PeticionTabla p;
    p.copyRight = copyRight_;
    p.semilla = RutaLecturaUsuario("FICCtabla.tbf");
    const std::string tab = defGeneral::ResuelveSinMayusculas(valArchivoTAB_);
    if (!tab.empty() && defGeneral::ExisteArchivo(tab)) p.archivo = tab;
    p.dueño = this;
    p.impresora = impresora_;
    std::unique_ptr<ServicioTabla> s = AbreServicioTabla(p);
    // AbreServicioTabla can outlast this window. When the QPointer has gone null, the widgets in
    // `parados` no longer exist, so the service is handed back without touching them.
    if (!yo) return s;
    EsperandoTabla = false;
    for (QWidget* w : parados) w->setEnabled(true);
    return s;
}

// Runs the table request first and stops if the window died meanwhile. The import then runs with
// whatever service came back, which may be null. The window is shown if it is still hidden, as
// when a pending import runs at the start.
void frmElin::CorreConTabla(const std::function<ResultadoImportacion(ServicioTabla*)>& importa) {
    QPointer<frmElin> yo(this);
    std::unique_ptr<ServicioTabla> tabla = TablaImportacion();
    if (!yo) return;
    // Two event passes let the table window's closing and the re-enabled widgets be handled before
    // the long import holds the thread.
    QApplication::processEvents();
    QApplication::processEvents();
    if (!isVisible()) show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ResultadoImportacion r = importa(tabla.get());
    // The table's window goes with the service.
    tabla.reset();
    // The service is released before FinImportacion, so the table window is already gone when the
    // count and log are shown.
    FinImportacion(r);
}

// Only the editor imports at start. An existing ATR file wins over the DBF file, so at most one
// import runs. The DBF path is checked after ResuelveSinMayusculas, the ATR path as given.
void frmElin::ImportaPendiente() {
    if (modo_ != Modo::Editor) return;
    if (!valArchivoATR_.empty() && defGeneral::ExisteArchivo(valArchivoATR_))
        ImportarAtrFICC(true);
    else if (!valArchivoDBF_.empty() && defGeneral::ExisteArchivo(defGeneral::ResuelveSinMayusculas(valArchivoDBF_)))
        ImportarDBF(true);
}

// Takes the opener's file only when automatic and existing, otherwise the dialog. It rejects files
// under MinimoATR bytes, asks about rewriting, then reads the first BytesForma bytes to check the
// header and find the record shape. The rewrite question comes before the header check.
void frmElin::ImportarAtrFICC(bool automatico) {
    if (SoloConsultaPita()) return;
    std::string ruta;
    if (automatico && defGeneral::ExisteArchivo(valArchivoATR_)) {
        ruta = valArchivoATR_;
    } else {
        DialogoOrigen d;
        d.titulo = Lista.Titulo + " ABRIR Archivo de Atributos FICC";
        d.tituloAvisos = Lista.Titulo;
        d.copyRight = copyRight_;
        d.filtro = "Archivos de Atributos FICC (*.qat;*.hat;*.a)|*.qat;*.hat;*.a";
        d.extension = "a";
        d.extensiones = {"hat", "qat", "a"};
        d.procedimiento = "Abrir Atributos FICC-DGC";
        bool cancelado = false;
        ruta = AbreArchivoOrigen(d, cancelado);
        if (cancelado) return;
    }
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) return;
    if (archivos().Tamaño(ruta) < MinimoATR) {
        avisos().Mensaje("El archivo " + ruta + " no es válido.", vbOKOnly, TituloAplicacion);
        return;
    }
    const bool reescribir = PreguntaReescribir();
    std::vector<std::uint8_t> primeros;
    if (!archivos().Lee(ruta, primeros, BytesForma)) {
        Error(ErrorSistema(57, "Error de E/S en el dispositivo"));
        return;
    }
    if (const std::string rechazo = CompruebaCabeceraATR(primeros); !rechazo.empty()) {
        avisos().Mensaje(rechazo, vbOKOnly, TituloAplicacion);
        return;
    }
    const FormaRegistros forma = FormaDeRegistros(primeros);
    // The header bytes are no longer needed once the shape is known.
    primeros = {};
    // The lambda captures locals by reference. CorreConTabla calls it before returning, while they
    // still exist.
    CorreConTabla([&](ServicioTabla* tabla) {
        return ::ImportaAtrFICC(ruta, Lista.Tabla, forma, reescribir, tabla, tablaSiglas_);
    });
}

// Same flow as the FICC import, but the opener's file is tested with Existe after
// ResuelveSinMayusculas. The DBF is opened and checked by AbreCallesDBF before the rewrite
// question.
void frmElin::ImportarDBF(bool automatico) {
    if (SoloConsultaPita()) return;
    std::string ruta;
    const std::string dado = defGeneral::ResuelveSinMayusculas(valArchivoDBF_);
    if (automatico && !dado.empty() && defGeneral::Existe(dado)) {
        ruta = dado;
    } else {
        DialogoOrigen d;
        d.titulo = Lista.Titulo + " - Seleccione 'Carvia.DBF'";
        d.tituloAvisos = Lista.Titulo;
        d.copyRight = copyRight_;
        d.filtro = "Archivos DBF (*.dbf)|*.dbf";
        d.extension = "dbf";
        d.extensiones = {"dbf"};
        d.nombreInicial = "Carvia.DBF";
        d.procedimiento = "Abrir archivo DBF";
        d.extensionTresUltimos = true;
        bool cancelado = false;
        ruta = AbreArchivoOrigen(d, cancelado);
        // A hand-picked file drops the opener's map filter. This is set before the cancel test, so
        // it sticks after a cancelled dialog too.
        valMapaDBF_ = TodosLosMapas;
        if (cancelado) return;
    }
    if (ruta.empty() || !defGeneral::ExisteArchivo(ruta)) return;
    const std::uint64_t tamaño = archivos().Tamaño(ruta);
    if (tamaño < MinimoDBF) {
        avisos().Mensaje("ERROR: Archivo DBF no válido:\n" + ruta + "\nTamaño: " + std::to_string(tamaño) + "\n", vbOKOnly,
                         TituloAplicacion);
        return;
    }
    LectorDBF dbf;
    if (const std::string rechazo = AbreCallesDBF(ruta, dbf); !rechazo.empty()) {
        avisos().Mensaje(rechazo, vbOKOnly, TituloAplicacion);
        return;
    }
    const bool reescribir = PreguntaReescribir();
    CorreConTabla([&](ServicioTabla* tabla) {
        ResultadoImportacion r = ImportaCallesDBF(dbf, Lista.Tabla, reescribir, valMapaDBF_, tabla, tablaSiglas_);
        // The DBF is closed inside the import, before the table service is released.
        dbf.CloseDBFCat();
        return r;
    });
}
