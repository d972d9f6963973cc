// The Archivo menu's own entries on a session: what they ask of the frame
// (open, close, save, exit, the active child's print), the recent files, the
// new-file dialog by key and the code import into the session's document.
// (The real opening, saving and closing are in VentanaPrincipal_Archivo_test.)
#include "mainwin/ordenes/ComandosArchivo.h"

#include <filesystem>
#include <fstream>

#include "plot/DialogoTrazado.h"
#include "core/base/Informes.h"
#include "mainwin/DialogosPrincipales.h"
#include "tests/mainwin/ordenes/MarcoGrabador.h"
#include "tests/support/ImpresoraGrabadora.h"
#include "tests/support/VentanaRegistrada.h"

namespace fs = std::filesystem;

namespace {

struct Archivo : SesionPrueba {
    explicit Archivo(bool conArchivo = true) : SesionPrueba(conArchivo) { RegistraComandosArchivo(t, s, marco); }
    // The calls to the frame from the n-th on.
    std::vector<std::string> Desde(std::size_t n) const {
        return {marco.llamadas.begin() + static_cast<std::ptrdiff_t>(n), marco.llamadas.end()};
    }
};

// The new-file dialog: answers `eleccion`, noting the path it was shown.
struct NuevoFijo : DialogoNuevoGrafico {
    SeleccionNuevo eleccion;
    std::string* pedido;
    NuevoFijo(SeleccionNuevo e, std::string* p) : eleccion(e), pedido(p) {}
    void valCopyRight(const std::string&) override {}
    void valCopyVond(const std::string&) override {}
    void valArchivoSLV(const std::string& r) override { *pedido = r; }
    SeleccionNuevo Muestra() override { return eleccion; }
};

// The plot dialog: notes the document and pen it was handed.
struct TrazadoGrabado : DialogoTrazado {
    std::vector<std::string>* registro;
    explicit TrazadoGrabado(std::vector<std::string>* r) : registro(r) {}
    void Muestra(clDat* d, clPlot* p) override {
        registro->push_back(std::string("Trazado:") + (d ? "doc" : "-") + (p ? ":pluma" : ":-"));
    }
};

}  // namespace

TEST(ComandosArchivo, AbrirCerrarYSalirPasanAlMarco) {
    struct Caso {
        const char* entrada;
        bool grafica;
        std::vector<std::string> llamadas;
        int pitidos;
    };
    const Caso casos[] = {
        {"mnuArchivoAbrir", false, {"AbrirArchivoGrafico::0"}, 0},
        {"mnuArchivoSalir", false, {"Salir"}, 0},
        {"mnuArchivoCerrar", true, {"AnularComun", "AnularComun", "CerrarArchivoGrafico"}, 0},
        // Nothing shown: nothing to close.
        {"mnuArchivoCerrar", false, {}, 1},
    };
    for (const Caso& c : casos) {
        Archivo p;
        if (c.grafica) p.ConGrafica();
        p.t.Ejecuta(c.entrada);
        EXPECT_EQ(p.marco.llamadas, c.llamadas) << c.entrada;
        EXPECT_EQ(p.Pitidos(), c.pitidos) << c.entrada;
    }
}

TEST(ComandosArchivo, RecientesAbrenSalvoElAbierto) {
    Archivo p;
    const std::string abierto = p.s.Dat->NombreArchivo();
    p.s.Recientes = {abierto, "/datos/otro.slv", ""};
    p.t.Ejecuta("mnuArchivoMRU1");  // the open file: nothing
    p.t.Ejecuta("mnuArchivoMRU2");
    EXPECT_EQ(p.marco.llamadas, (std::vector<std::string>{"AbrirArchivoGrafico:/datos/otro.slv:0"}));
    // Without a document object at all: a beep.
    Archivo sin(false);
    sin.s.Recientes = {"/datos/otro.slv", "", ""};
    sin.t.Ejecuta("mnuArchivoMRU1");
    EXPECT_TRUE(sin.marco.llamadas.empty());
    EXPECT_EQ(sin.Pitidos(), 1);
}

TEST(ComandosArchivo, GuardarEscribeDesdeElEstadoDeLaGrafica) {
    Archivo p;
    GraficaGrabada& g = p.ConGrafica();
    p.doc.Codigo("LI", 201);
    p.s.Dat->GuardaSiModificado(false, false);
    ASSERT_FALSE(p.s.Dat->Modificado());
    EstadoVentana e = g.motor.valEstado();
    e.DistanciaProximo = 7.5;
    g.motor.valEstado(e);
    p.marco.activas["mnuArchivoGuardar"] = true;
    const std::size_t n = p.marco.llamadas.size();
    p.t.Ejecuta("mnuArchivoGuardar");
    EXPECT_EQ(p.Desde(n), (std::vector<std::string>{"AnularComun", "AnularComun", "GuardarArchivoGrafico:1"}));
    // Written although unchanged, from the graphic window's state; the entry back on.
    EXPECT_DOUBLE_EQ(p.s.Estado.DistanciaProximo, 7.5);
    EXPECT_FALSE(p.s.Dat->Modificado());
    EXPECT_TRUE(p.marco.EntradaActiva("mnuArchivoGuardar"));

    // Refused: read-only mode beeps; the entry off does nothing.
    p.s.ModoSoloConsulta = true;
    p.t.Ejecuta("mnuArchivoGuardar");
    EXPECT_EQ(p.Pitidos(), 1);
    p.s.ModoSoloConsulta = false;
    p.marco.activas["mnuArchivoGuardar"] = false;
    const std::size_t m = p.marco.llamadas.size();
    p.t.Ejecuta("mnuArchivoGuardar");
    EXPECT_EQ(p.marco.llamadas.size(), m);
    EXPECT_EQ(p.Pitidos(), 1);
}

TEST(ComandosArchivo, NuevoPideNombreYDialogoAntesDeCerrar) {
    Archivo p;
    p.s.Rutas.PathDatGraf = p.doc.carpeta.Ruta() + "/";
    const std::string ruta = p.doc.carpeta.Ruta() + "/nuevo.slv";
    std::string pedido;
    SeleccionNuevo eleccion;  // cancelled
    VentanaRegistrada dialogo(Ventanas::frmVondNuevo,
                              [&](QWidget*) { return std::make_unique<NuevoFijo>(eleccion, &pedido); });
    // The dialog cancelled: the open file stays, nothing closed.
    p.avisos->EsperaGuardar(ruta);
    p.t.Ejecuta("mnuArchivoNuevo");
    EXPECT_EQ(pedido, ruta);
    EXPECT_FALSE(p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_TRUE(p.marco.Llamo("EBarMensaje:NUEVO Archivo Gráfico Selvatro " + ruta));
    // Chosen, but the close of the open file stopped by the user: nothing opened.
    eleccion = {false, 0, 44, 1000};
    p.marco.cerrar = false;
    p.avisos->EsperaGuardar(ruta);
    p.t.Ejecuta("mnuArchivoNuevo");
    EXPECT_TRUE(p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_FALSE(p.marco.Llamo("AbrirArchivo:" + ruta + ":0"));
    // Closed: the new file's description is handed to the frame to open.
    p.marco.cerrar = true;
    p.avisos->EsperaGuardar(ruta);
    p.t.Ejecuta("mnuArchivoNuevo");
    EXPECT_TRUE(p.marco.Llamo("AbrirArchivo:" + ruta + ":0"));
    EXPECT_TRUE(p.avisos->Agotado());
    EXPECT_EQ(p.Pitidos(), 0);
}

TEST(ComandosArchivo, NuevoSinDialogoEnElProgramaPita) {
    Archivo p;
    const std::string ruta = p.doc.carpeta.Ruta() + "/nuevo.slv";
    VentanaRegistrada dialogo(Ventanas::frmVondNuevo, nullptr);
    p.avisos->EsperaGuardar(ruta);
    p.t.Ejecuta("mnuArchivoNuevo");
    EXPECT_EQ(p.Pitidos(), 1);
    EXPECT_FALSE(p.marco.Llamo("CerrarArchivoGrafico"));
    EXPECT_TRUE(p.avisos->Agotado());
}

TEST(ComandosArchivo, ImprimirSegunLaVentanaActiva) {
    using Hija = MarcoPrincipal::Hija;
    struct Caso {
        Hija hija;
        const char* pregunta;
        int respuesta;
        const char* llamada;  // the frame's print call, "" none
        bool trazado;         // the plot dialog shown
    };
    const Caso casos[] = {
        {Hija::Texto, "¿Desea imprimir el contenido de la ventana de texto?", vbYes, "TextImprimir", false},
        {Hija::Texto, "¿Desea imprimir el contenido de la ventana de texto?", vbNo, "", true},
        {Hija::Texto, "¿Desea imprimir el contenido de la ventana de texto?", vbCancel, "", false},
        {Hija::Imagen, "¿Desea imprimir la imagen actual?", vbYes, "ImprimeImagen", false},
        {Hija::Imagen, "¿Desea imprimir la imagen actual?", vbNo, "", true},
        {Hija::Grafica, "¿Desea imprimir la ficha de pantalla actual?", vbCancel, "", false},
        {Hija::Grafica, "¿Desea imprimir la ficha de pantalla actual?", vbNo, "", true},
        // No child, or one the command does not print: straight to the plot.
        {Hija::Ninguna, "", 0, "", true},
        {Hija::Otra, "", 0, "", true},
    };
    for (const Caso& c : casos) {
        Archivo p;
        p.ConGrafica();
        std::vector<std::string> trazados;
        VentanaRegistrada plot(Ventanas::frmDatPlot,
                               [&](QWidget*) { return std::make_unique<TrazadoGrabado>(&trazados); });
        p.marco.hija = c.hija;
        if (*c.pregunta) p.avisos->EsperaMensaje(c.pregunta, c.respuesta);
        p.t.Ejecuta("mnuArchivoPrint");
        const int n = static_cast<int>(c.hija);
        EXPECT_EQ(p.marco.Llamo(c.llamada), *c.llamada != 0) << n << " " << c.respuesta;
        EXPECT_EQ(trazados, c.trazado ? std::vector<std::string>{"Trazado:doc:-"} : std::vector<std::string>{})
            << n << " " << c.respuesta;
        if (c.trazado) {
            // The plot in view mode with the graphic window's drawing held meanwhile.
            EXPECT_TRUE(p.marco.Llamo("PonerModoVisualizacion:1"));
            EXPECT_TRUE(p.marco.Llamo("EBarMensaje:Imprimir..."));
            EXPECT_FALSE(p.grafica->motor.valNoDibujar());
        }
        EXPECT_TRUE(p.avisos->Agotado()) << n;
    }
}

// A plot that went to a file leaves the file's name in the status bar.
TEST(ComandosArchivo, ImprimirAUnArchivoDejaSuNombre) {
    Archivo p;
    ImpresoraGrabadora impresora;
    p.marco.impresora = &impresora;
    VentanaRegistrada plot(Ventanas::frmDatPlot, [&](QWidget*) {
        struct AlArchivo : DialogoTrazado {
            ImpresoraGrabadora& i;
            explicit AlArchivo(ImpresoraGrabadora& x) : i(x) {}
            void Muestra(clDat*, clPlot*) override { i.escritos.push_back("/tmp/trazado.pdf"); }
        };
        return std::make_unique<AlArchivo>(impresora);
    });
    p.t.Ejecuta("mnuArchivoPrint");
    EXPECT_EQ(p.marco.mensaje, TextoArchivoImpreso("/tmp/trazado.pdf"));
}

TEST(ComandosArchivo, ImportarCodigosDeOtroArchivo) {
    Archivo p;
    p.s.Gm = std::make_unique<clMath>();
    p.doc.Codigo("281", 201);
    // The source: one code the open file has and one new.
    DocumentoPrueba origen(DocumentoPrueba::Nuevo{"origen.slv"});
    origen.Codigo("281", 303).Codigo("NUEVO", 301);
    origen->GuardaSiModificado(false, false);
    const std::string fuente = origen.CopiaArchivo("fuente.slv");
    p.marco.archivoElegido = fuente;
    p.avisos->EsperaMensaje("Cargados 1 códigos.");
    p.t.Ejecuta("mnuArchivoImportarCodigosSelvatro");
    EXPECT_TRUE(p.s.Dat->BuscaCodigoNombre("NUEVO"));
    ASSERT_TRUE(p.s.Dat->BuscaCodigo("281"));
    EXPECT_EQ(p.s.Dat->TipoCodigo(), 201);  // the open file's own kept
    for (const char* l : {"DialogoAbrirArchivo", "GuardarArchivoGrafico:1", "PBarFinal", "CargarCodigoActual:"})
        EXPECT_TRUE(p.marco.Llamo(l)) << l;
    // The seed list missing, or not a graphic file.
    p.s.ArchivoSemilla = p.doc.carpeta.Ruta() + "/falta.slv";
    p.avisos->EsperaMensaje("No se encontró el archivo gráfico:\r\n" + p.s.ArchivoSemilla);
    ImportarCodigos(p.s, p.marco, true);
    {
        std::ofstream(p.doc.carpeta.Ruta() + "/basura.slv") << "no es un archivo gráfico";
    }
    p.s.ArchivoSemilla = p.doc.carpeta.Ruta() + "/basura.slv";
    p.avisos->EsperaMensaje("Archivo gráfico no válido");
    ImportarCodigos(p.s, p.marco, true);
    // The file chooser cancelled: nothing.
    p.marco.archivoElegido.clear();
    p.t.Ejecuta("mnuArchivoImportarCodigosSelvatro");
    // Read-only mode: its message; no document: a beep.
    p.s.ModoSoloConsulta = true;
    p.avisos->EsperaMensaje("Modo Sólo Consulta: Función no disponible.");
    p.t.Ejecuta("mnuArchivoImportarCodigosSelvatro");
    EXPECT_TRUE(p.avisos->Agotado());
    Archivo sin(false);
    sin.t.Ejecuta("mnuArchivoImportarCodigosSelvatro");
    EXPECT_EQ(sin.Pitidos(), 1);
}
