// The Ayuda menu on a session: the help documents through the viewer opened
// by key (a missing or unreadable one beeps), the sketch references in the
// text window, and the about window handed the session's captions and mode
// once the hourglass is gone.
#include "mainwin/ordenes/ComandosAyuda.h"

#include <fstream>

#include "mainwin/DialogosPrincipales.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/VentanaRegistrada.h"

namespace {

// Stands in for the document viewer: each shown document is appended to `vistos` as caption, a bar
// and the path, and `legible` decides what `valNombreArchivo` answers.
struct VisorGrabado : VisorDocumento {
    std::vector<std::string>* vistos;
    bool legible = true;
    std::string copyRight, ruta;
    void valCopyRight(const std::string& t) override { copyRight = t; }
    bool valNombreArchivo(const std::string& r) override {
        ruta = r;
        return legible;
    }
    void Muestra() override { vistos->push_back(copyRight + "|" + ruta); }
};

// Stands in for the about window, appending every call to `pasos` in order; `Carga` and `Muestra`
// also note the frame's hourglass count at that moment, so the test can see which step ran under
// it.
struct AcercaGrabado : DialogoAcerca {
    std::vector<std::string>* pasos;
    MarcoGrabador* marco;
    void valCopyRight(const std::string& t) override { pasos->push_back("CopyRight:" + t); }
    void valCopyVond(const std::string& t) override { pasos->push_back("CopyVond:" + t); }
    void valFileEXE(const std::string& r) override { pasos->push_back("EXE:" + r); }
    void valSoloConsulta(bool v) override { pasos->push_back(std::string("SoloConsulta:") + (v ? "1" : "0")); }
    void Carga() override { pasos->push_back("Carga:" + std::to_string(marco->esperas)); }
    void Muestra() override { pasos->push_back("Muestra:" + std::to_string(marco->esperas)); }
};

}  // namespace

TEST(ComandosAyuda, DocumentosEnElVisor) {
    SesionPrueba p(false);
    RegistraComandosAyuda(p.t, p.s, p.marco);
    std::vector<std::string> vistos;
    bool legible = true;
    // The factory copies the test's `legible` into each viewer it makes, so changing that flag
    // later affects only viewers made afterwards.
    VentanaRegistrada<VisorDocumento, QWidget*> visor(Ventanas::frmVerContenido, [&](QWidget*) {
        auto v = std::make_unique<VisorGrabado>();
        v->vistos = &vistos;
        v->legible = legible;
        return v;
    });
    const std::string manual = p.doc.carpeta.Ruta() + "/manual.rtf";
    // The manual must exist on disk, since a path to a missing file beeps instead of reaching the
    // viewer.
    std::ofstream(manual) << "{\\rtf1 Manual}";
    p.s.PathManual = manual;
    p.s.PathHistorico = p.doc.carpeta.Ruta() + "/no_existe.rtf";
    // Each entry with the path it shows: none, a missing file, an existing one.
    const std::tuple<const char*, int, std::size_t> casos[] = {
        {"mnuAyudaArchivoNuevo", 1, 0}, {"mnuAyudaHistorico", 2, 0}, {"mnuAyudaTemas", 2, 1}};
    // Beeps and shown documents are running totals over the cases: the entry with no path gives 1
    // beep, the missing file brings it to 2, and the existing manual adds no beep but the first
    // shown document.
    for (const auto& [entrada, pitidos, mostrados] : casos) {
        p.t.Ejecuta(entrada);
        EXPECT_EQ(p.Pitidos(), pitidos) << entrada;
        ASSERT_EQ(vistos.size(), mostrados) << entrada;
    }
    // The viewer got the program's caption before the path, so its record is the caption, a bar
    // and the manual's path.
    EXPECT_EQ(vistos[0], "Selvatro|" + manual);
    // A document the viewer cannot read beeps as a missing one.
    legible = false;
    // The viewer refuses the file, so the total goes from 2 to 3 and nothing more is recorded as
    // shown.
    p.t.Ejecuta("mnuAyudaTemas");
    EXPECT_EQ(p.Pitidos(), 3);
    EXPECT_EQ(vistos.size(), 1u);
}

TEST(ComandosAyuda, SinVisorRegistradoPita) {
    SesionPrueba p(false);
    RegistraComandosAyuda(p.t, p.s, p.marco);
    // Registered with no factory, neither window can be made, so each of the two entries beeps.
    VentanaRegistrada<VisorDocumento, QWidget*> visor(Ventanas::frmVerContenido, nullptr);
    VentanaRegistrada<DialogoAcerca, QWidget*> acerca(Ventanas::frmVondAcerca, nullptr);
    p.s.PathManual = p.doc.carpeta.Ruta() + "/manual.rtf";
    std::ofstream(p.s.PathManual) << "{\\rtf1 Manual}";
    p.t.Ejecuta("mnuAyudaTemas");
    p.t.Ejecuta("mnuAyudaAcerca");
    EXPECT_EQ(p.Pitidos(), 2);
    // A count of 0 shows the about entry did not leave the hourglass on after failing.
    EXPECT_EQ(p.marco.esperas, 0);
}

TEST(ComandosAyuda, ReferenciasEnLaVentanaDeTexto) {
    SesionPrueba p(false);
    RegistraComandosAyuda(p.t, p.s, p.marco);
    p.t.Ejecuta("mnuAyudaReferencias");
    EXPECT_EQ(p.marco.llamadas,
              (std::vector<std::string>{"TextVisible:1", "TextFont:Courier New:9:0", "TextInicio"}));
    // The text starts with the caption and two line breaks, and the size check shows something
    // follows them.
    EXPECT_EQ(p.marco.texto.rfind("Selvatro\r\n\r\n", 0), 0u);
    EXPECT_GT(p.marco.texto.size(), std::string("Selvatro\r\n\r\n").size());
}

TEST(ComandosAyuda, AcercaDeConLosDatosDeLaSesion) {
    SesionPrueba p(false);
    RegistraComandosAyuda(p.t, p.s, p.marco);
    std::vector<std::string> pasos;
    VentanaRegistrada<DialogoAcerca, QWidget*> acerca(Ventanas::frmVondAcerca, [&](QWidget*) {
        auto a = std::make_unique<AcercaGrabado>();
        a->pasos = &pasos;
        a->marco = &p.marco;
        return a;
    });
    p.s.TextoCopyVond = "Quimbrel - prueba";
    p.s.PathPrograma = "/opt/quimbrel/quimbrel";
    p.s.ModoSoloConsulta = true;
    p.t.Ejecuta("mnuAyudaAcerca");
    // Loaded under the hourglass, shown without it.
    EXPECT_EQ(pasos, (std::vector<std::string>{"CopyRight:Selvatro", "CopyVond:Quimbrel - prueba",
                                               "EXE:/opt/quimbrel/quimbrel", "SoloConsulta:1", "Carga:1",
                                               "Muestra:0"}));
}
