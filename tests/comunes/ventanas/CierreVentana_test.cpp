#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "comunes/ventanas/CierreVentana.h"
#include "tests/support/AvisosGuion.h"

namespace fs = std::filesystem;

namespace {

// A window with a run and a report file, going as the exchange windows go.
struct Ventana : QWidget {
    bool ocupada = false;
    std::string informe;
    std::vector<std::string> pasos;
    std::function<void()> Final;
    CierreVentana cierre{[this] { return ocupada; }, [this] { return informe; }, &Final,
                         [this] { pasos.push_back("propio"); }};
    void closeEvent(QCloseEvent* e) override { cierre.Cierre(e); }
    ~Ventana() override { cierre.Descarga(); }
};

struct Carpeta {
    fs::path ruta = fs::temp_directory_path() / ("cierre_" + std::to_string(::getpid()));
    Carpeta() { fs::create_directories(ruta); }
    ~Carpeta() { fs::remove_all(ruta); }
    std::string Archivo(const char* nombre) {
        const fs::path p = ruta / nombre;
        std::ofstream(p) << "Informe\r\n";
        return p.string();
    }
};

}  // namespace

// While the window works, a close is refused with a beep and nothing of the
// unload happens; once it is done, the close goes through: the report file
// removed, the window's own step, then Final, each once.
TEST(CierreVentana, RechazaConPitidoMientrasTrabajaYDescargaUnaVezDespues) {
    GuionAvisos avisos;
    Carpeta c;
    Ventana w;
    w.informe = c.Archivo("T1.TMP");
    w.Final = [&] { w.pasos.push_back("Final"); };
    w.show();

    w.ocupada = true;
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(avisos->pitidos, 1);
    EXPECT_TRUE(fs::exists(w.informe));
    EXPECT_TRUE(w.pasos.empty());
    EXPECT_FALSE(w.cierre.Descargada());

    w.ocupada = false;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(avisos->pitidos, 1);
    EXPECT_FALSE(fs::exists(w.informe));
    EXPECT_EQ(w.pasos, (std::vector<std::string>{"propio", "Final"}));
    EXPECT_TRUE(w.cierre.Descargada());

    // Shown and closed again, or destroyed: the unload does not repeat.
    w.show();
    EXPECT_TRUE(w.close());
    w.cierre.Descarga();
    EXPECT_EQ(w.pasos.size(), 2u);
}

// The report file goes only when it is a file: no path, a path that is
// gone, or a folder where the file was are left as they are; a window
// without a report or a Final goes all the same.
TEST(CierreVentana, BorraSoloUnArchivoDeInforme) {
    GuionAvisos avisos;
    Carpeta c;
    const std::string carpeta = (c.ruta / "carpeta").string();
    fs::create_directories(carpeta);
    struct Caso {
        const char* nombre;
        std::string informe;
        bool queda;
    } casos[] = {
        {"sin informe", "", false},
        {"desaparecido", (c.ruta / "T2.TMP").string(), false},
        {"una carpeta", carpeta, true},
        {"un archivo", c.Archivo("T3.TMP"), false},
    };
    for (const Caso& k : casos) {
        CierreVentana cierre([] { return false; }, [&] { return k.informe; });
        EXPECT_TRUE(cierre.Permite()) << k.nombre;
        cierre.Descarga();
        if (!k.informe.empty()) {
            EXPECT_EQ(fs::exists(k.informe), k.queda) << k.nombre;
        }
    }
    CierreVentana sola([] { return false; });
    sola.Descarga();
    EXPECT_TRUE(sola.Descargada());
    EXPECT_EQ(avisos->pitidos, 0);
}

// Final runs from a copy: the owner may drop the event (and the window with
// it) from inside it.
TEST(CierreVentana, FinalPuedeSoltarLaVentana) {
    GuionAvisos avisos;
    auto* w = new Ventana;
    bool final = false;
    w->Final = [&, w] {
        w->Final = nullptr;
        final = true;
    };
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(final);
    delete w;
}
