// quimbrel: installs the platform layer on Qt, creates the printer and the
// main window, and runs the window's start-up.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTranslator>
#include <memory>

#include "analysis/ventanas/RegistroCalculo.h"
#include "attributes/ventanas/RegistroAtributos.h"
#include "codes/ventanas/RegistroCodigos.h"
#include "app/TraduccionQt.h"
#include "core/base/Informes.h"
#include "exchange/ventanas/frmTabla.h"
#include "exchange/ventanas/frmFDXF.h"
#include "exchange/ventanas/frmFUrb.h"
#include "exchange/ventanas/frmLecturaDXF.h"
#include "exchange/ventanas/frmRecSHPCat.h"
#include "exchange/ventanas/frmRecFICC.h"
#include "graphic/ventanas/RegistroGrafico.h"
#include "lists/ventanas/RegistroListas.h"
#include "raster/ventanas/RegistroOrtos.h"
#include "mainwin/ventanas/RegistroDialogosPrincipales.h"
#include "mainwin/ventanas/VentanasAjuste.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/FuentesImpresora.h"
#include "platform/Imagen.h"
#include "platform/Sistema.h"
#include "platform/qt/AjustesQt.h"
#include "platform/qt/AvisosQt.h"
#include "platform/qt/FuentesImpresoraQt.h"
#include "platform/qt/ImagenQt.h"
#include "platform/qt/ImpresoraQt.h"
#include "platform/qt/SistemaQt.h"
#include "mainwin/ventanas/CapasReferencia.h"
#include "raster/ventanas/RegistroImagenes.h"
#include "plot/ventanas/RegistroTrazado.h"
#include "raster/ventanas/RegistroPuntosRef.h"
#include "reports/ventanas/RegistroInformes.h"
#include "sketch/ventanas/RegistroCroquis.h"
#include "sketch/ventanas/frmFSimulaFXCC.h"
#include "streets/ventanas/RegistroElin.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quimbrel"));
    QApplication::setOrganizationName(QStringLiteral("Selvatro"));
    // Before any window: Qt's dialogs in Spanish when its translation is installed.
    QTranslator traduccionQt;
    InstalaTraduccionQt(traduccionQt);

    SistemaQt sistemaQt;
    InstalaSistema(&sistemaQt);
    AjustesQt ajustesQt(sistemaQt.CarpetaConfiguracion());
    InstalaAjustes(&ajustesQt);
    AvisosQt avisosQt;
    InstalaAvisos(&avisosQt);
    FuentesImpresoraQt fuentesQt;
    InstalaFuentesImpresora(&fuentesQt);
    CargadorImagenesQt imagenesQt;
    InstalaCargadorImagenes(&imagenesQt);

    // With no printer chosen, prints go to a PDF file in the user's documents.
    std::unique_ptr<Impresora> impresora = ImpresoraQt::DeSistema("");
    if (!impresora) {
        const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A new user may have no documents folder yet.
        QDir().mkpath(carpeta);
        impresora = std::make_unique<ImpresoraQt>((carpeta + QStringLiteral("/quimbrel.pdf")).toStdString());
    }

    // The windows other folders open, registered under their keys.
    RegistraVentanasCalculo(impresora.get());
    RegistraVentanasGraficas();
    RegistraVentanasAtributos();
    RegistraVentanasIntercambio(impresora.get());
    RegistraVentanasDXF(impresora.get());
    RegistraVentanasSHP(impresora.get());
    RegistraVentanaExportacionDXF(impresora.get());
    RegistraVentanasExportacionFICC(impresora.get());
    RegistraVentanasFICC(impresora.get());
    RegistraVentanasElin(impresora.get());
    RegistraVentanasCroquis(impresora.get());
    RegistraVentanaPlantasGN(impresora.get());
    RegistraVentanasInformes(impresora.get());
    RegistraVentanasListas(impresora.get());
    RegistraVentanasImagenes();
    RegistraVentanaListasIDRef(impresora.get());
    RegistraCapasReferencia();
    RegistraVentanasOrtos(impresora.get());
    RegistraVentanasPuntosRef();
    RegistraVentanasTrazado();
    RegistraVentanasAjuste();
    RegistraDialogosPrincipales(impresora.get());
    RegistraVentanasCodigos(impresora.get());

    int r = 0;
    {
        frmVondMain principal(impresora.get());
        // A print that went to a file says where, whichever window printed it.
        impresora->FijaAlEscribirArchivo(
            [&principal](const std::string& ruta) { principal.EBarMensaje(TextoArchivoImpreso(ruta)); });
        avisosQt.FijaPadre(&principal);
        principal.MDIForm_Load();
        r = QApplication::exec();
        impresora->FijaAlEscribirArchivo(nullptr);
        avisosQt.FijaPadre(nullptr);
    }
    InstalaAvisos(nullptr);
    InstalaAjustes(nullptr);
    InstalaSistema(nullptr);
    return r;
}
