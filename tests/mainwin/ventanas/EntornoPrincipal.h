#pragma once
// A main window test's world: its own home, program and configuration
// folders, settings in memory, scripted prompts and the system double.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <concepts>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/estado/ComandoGraf.h"
#include "tests/support/ComandosEncolados.h"
#include "mainwin/ventanas/frmVondMain.h"
#include "platform/Ajustes.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/Pruebas.h"
#include "tests/support/VentanaRegistrada.h"
#include "graphic/DialogosOpciones.h"
#include "graphic/ventanas/RegistroGrafico.h"
#include "attributes/DialogoEstiloMUC.h"
#include "attributes/ventanas/RegistroAtributos.h"
#include "mainwin/DialogosPrincipales.h"
#include "mainwin/ventanas/RegistroDialogosPrincipales.h"
#include "codes/VentanasCodigos.h"
#include "codes/ventanas/RegistroCodigos.h"

struct EntornoPrincipal {
    CarpetaPrueba dir;
    SistemaDePrueba s;
    GuionAvisos avisos;
    AjustesMemoria ajustes;
    ImpresoraGrabadora impresora;
    Ajustes* ajustesPrevios = nullptr;
    // The settings dialogs the commands open by key, as the program registers them.
    VentanaRegistrada<DialogoCuadricula, QWidget*> cuadricula{Ventanas::frmVondCuadricula, CreaDialogoCuadricula};
    VentanaRegistrada<DialogoIncremento, QWidget*> incremento{Ventanas::frmVondIncrem, CreaDialogoIncremento};
    VentanaRegistrada<DialogoCirculo, QWidget*> circulo{Ventanas::frmVondCirculo, CreaDialogoCirculo};
    VentanaRegistrada<DialogoMinuta, QWidget*> minuta{Ventanas::frmVondMinuta, CreaDialogoMinuta};
    VentanaRegistrada<DialogoBuscar, QWidget*> buscar{Ventanas::frmVondBuscar, CreaDialogoBuscar};
    VentanaRegistrada<DialogoEstiloMUC, QWidget*> estiloMUC{Ventanas::frmEstiloMUCAct, CreaDialogoEstiloMUC};
    // The window's own dialogs, the help viewer printing on the test's printer.
    VentanaRegistrada<VisorDocumento, QWidget*> visor{
        Ventanas::frmVerContenido, [this](QWidget* d) { return CreaVisorDocumento(&impresora, d); }};
    VentanaRegistrada<DialogoAcerca, QWidget*> acerca{Ventanas::frmVondAcerca, CreaDialogoAcerca};
    VentanaRegistrada<DialogoCarpetaRaiz, QWidget*> carpetaRaiz{Ventanas::frmInfoPath, CreaDialogoCarpetaRaiz};
    VentanaRegistrada<DialogoNuevoGrafico, QWidget*> nuevo{Ventanas::frmVondNuevo, CreaDialogoNuevoGrafico};
    // The code windows, the editor printing on the test's printer.
    VentanaRegistrada<EditorCodigos, QWidget*> editorCodigos{
        Ventanas::frmCod, [this](QWidget* d) { return CreaEditorCodigos(&impresora, d); }};
    VentanaRegistrada<DialogoConjuntosCodigos, QWidget*> conjuntosCodigos{Ventanas::frmCodSel,
                                                                          CreaDialogoConjuntosCodigos};
    VentanaRegistrada<DialogoConjuntoActual, QWidget*> conjuntoActual{Ventanas::frmCodSAct, CreaDialogoConjuntoActual};
    VentanaRegistrada<DialogoBotonesCodigos, QWidget*> botonesCodigos{Ventanas::frmVondCodBotones,
                                                                      CreaDialogoBotonesCodigos};

    EntornoPrincipal() {
        for (const char* c : {"home", "programa", "config"}) std::filesystem::create_directories(dir / c);
        // The screen pen's stroke font, for the graphic window.
        std::filesystem::copy_file(std::string(QUIMBREL_BIN) + "/FONTTXi", dir / "programa/FONTTXi");
        s->carpetaPersonal = dir / "home";
        s->carpetaPrograma = dir / "programa";
        s->carpetaConfiguracion = dir / "config";
        ajustesPrevios = &::ajustes();
        InstalaAjustes(&ajustes);
    }
    ~EntornoPrincipal() { InstalaAjustes(ajustesPrevios); }

    std::string Raiz() { return dir / "home/Selvatro"; }
    std::string Ajuste(const std::string& seccion, const std::string& clave) {
        return ajustes.Lee("Selvatro", seccion, clave, "<ninguno>");
    }
    // A main window that has run its start-up.
    std::unique_ptr<frmVondMain> Arranca() {
        auto w = std::make_unique<frmVondMain>(&impresora);
        w->MDIForm_Load();
        return w;
    }
};

#include "tests/support/DocumentoPrueba.h"

// Every command the graphic window is handed, its codes as "-999,-1100".
struct ColaGrafica {
    std::vector<int> codigos;
    std::vector<ComandoGraf> comandos;
    // The window's own tools are taken out: these tests see what is sent.
    void Escucha(frmZorvi* g) {
        g->Motor().FijaEjecutores(nullptr);
        g->Motor().AlEncolar = [this](const ComandoGraf& c) {
            codigos.push_back(c.Codigo);
            comandos.push_back(c);
        };
    }
    std::string Texto() const { return TextoCodigos(codigos); }
    void Limpia() { codigos.clear(), comandos.clear(); }
};


// A started main window with a copy of "nuevo.slv" open and three codes:
// "281" (line, shown in every mode and in selection 2), "CN" (centroid,
// shown on screen only) and "OCULTO" (shown in no mode).
inline std::unique_ptr<frmVondMain> ArrancaConArchivo(EntornoPrincipal& e, const std::string& nombre = "plano.slv") {
    const std::string ruta = e.dir / nombre;
    std::filesystem::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(ruta, false);
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("281", 201, 0, EnPantalla | Sel2));
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("CN", 303, 1531, EnPantalla));
    w->Sesion().Dat->AñadeCodigo(CodigoPrueba("OCULTO", 201, 0, 0));
    return w;
}

// A copy of "nuevo.slv" at `ruta` whose identification values are both 2,
// as the program's own new files have them (the merge and the centroid
// exports read only such files).
inline void CopiaArchivoPropio(const std::string& ruta) {
    std::filesystem::copy_file(DatosPrueba("documento/nuevo.slv"), ruta);
    std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    const char dos[4] = {2, 0, 0, 0};
    f.write(dos, 4);
}
// A started window with such a copy open.
inline std::unique_ptr<frmVondMain> ArrancaConArchivoPropio(EntornoPrincipal& e) {
    const std::string ruta = e.dir / "plano.slv";
    CopiaArchivoPropio(ruta);
    auto w = e.Arranca();
    w->AbrirArchivoGrafico(ruta, false);
    return w;
}

// Runs f on the next modal window that opens (the caller's exec returns when
// f closes it).
inline void AlAbrirse(std::function<void(QWidget*)> f) {
    auto intento = std::make_shared<std::function<void()>>();
    *intento = [f, intento] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            f(w);
        } else {
            QTimer::singleShot(1, *intento);
        }
    };
    QTimer::singleShot(0, *intento);
}

// Runs f once the top modal window is a T for which listo answers true (a
// window shown after another closes is waited for too).
template <class T>
void CuandoAparezca(std::function<bool(T*)> listo, std::function<void(T*)> f) {
    auto intento = std::make_shared<std::function<void()>>();
    *intento = [listo, f, intento] {
        auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (w && listo(w)) {
            f(w);
        } else {
            QTimer::singleShot(2, *intento);
        }
    };
    QTimer::singleShot(0, *intento);
}

#include <QPushButton>

// Draw mode as the user enters it: the code chooser that opens on the way in
// is closed with its cancel button (the current code stays).
inline void EntraEnDibujo(frmVondMain& w) {
    if (w.Sesion().ModoVisualizacion && w.Sesion().Dat && w.Sesion().Dat->Inicializado() && !w.Sesion().Dat->HaySeleccion())
        AlAbrirse([](QWidget* d) {
            if (auto* b = d->findChild<QPushButton*>("cmdCancelar")) b->click();
        });
    w.PonerModoVisualizacion(false);
}

// The caption and shortcut each menu entry shows.
struct TituloEsperado {
    const char* entrada;
    const char* texto;
    const char* atajo;
};
inline void CompruebaTitulos(frmVondMain& w, std::initializer_list<TituloEsperado> casos) {
    for (const TituloEsperado& c : casos) {
        QAction* a = w.Entrada(c.entrada);
        ASSERT_NE(a, nullptr) << c.entrada;
        EXPECT_EQ(a->text().toStdString(), c.texto) << c.entrada;
        EXPECT_EQ(a->shortcut().toString().toStdString(), c.atajo) << c.entrada;
    }
}
