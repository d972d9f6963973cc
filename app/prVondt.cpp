// prVondt: the tablet configuration and test program started from the main
// window. It edits the tablet settings and lists what the tablet sends.
#include <QApplication>

#include "comunes/ventanas/Colocacion.h"
#include "mainwin/ventanas/frmPruebaMesa.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "platform/qt/AjustesQt.h"
#include "platform/qt/AvisosQt.h"
#include "platform/qt/SistemaQt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quimbrel"));
    QApplication::setOrganizationName(QStringLiteral("Selvatro"));
    InstalaColocacion();
    SistemaQt sistemaQt;
    InstalaSistema(&sistemaQt);
    AjustesQt ajustesQt(sistemaQt.CarpetaConfiguracion());
    InstalaAjustes(&ajustesQt);
    AvisosQt avisosQt;
    InstalaAvisos(&avisosQt);
    int r = 0;
    {
        frmPruebaMesa ventana;
        avisosQt.FijaPadre(&ventana);
        ventana.show();
        r = QApplication::exec();
        avisosQt.FijaPadre(nullptr);
    }
    InstalaAvisos(nullptr);
    InstalaAjustes(nullptr);
    InstalaSistema(nullptr);
    return r;
}
