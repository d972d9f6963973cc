// quimbrel: installs the platform layer on Qt, creates the printer and the
// main window, and runs the window's start-up.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTranslator>
#include <memory>

#include "app/RegistroVentanasPrograma.h"
#include "app/TraduccionQt.h"
#include "comunes/ventanas/Colocacion.h"
#include "core/base/Informes.h"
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quimbrel"));
    QApplication::setOrganizationName(QStringLiteral("Selvatro"));
    // Before any window: Qt's dialogs in Spanish when its translation is installed.
    QTranslator traduccionQt;
    InstalaTraduccionQt(traduccionQt);
    // Every window opens inside the screen, over the window the user works in.
    InstalaColocacion();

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
    RegistraVentanasPrograma(impresora.get());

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
