// The plot run on a recording printer: its questions and their answers,
// what is stored, what is printed or thrown away, the background picture
// looked for only inside the image folder; and the choice and opening of a
// graphic file on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/base/defGeneral.h"
#include "core/plumas/clPlot.h"
#include "plot/EjecucionTrazado.h"
#include "tests/support/AccesoDocumento.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/CarpetaImagenesPrueba.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/ImpresoraGrabadora.h"

using namespace trazado;

namespace {

// Records every title passed to Imprimiendo in order and keeps the last on/off flag, so a test can
// check the captions a run sets and that printing mode was left off.
struct VentanaGrabadora : VentanaTrazado {
    std::vector<std::string> titulos;
    bool imprimiendo = false;
    void Imprimiendo(bool si, const std::string& titulo) override {
        imprimiendo = si;
        titulos.push_back(titulo);
    }
};

// Each case builds a fresh Plano, so scripted answers, printer recordings and stored settings
// never carry over from one case to the next.
struct Plano {
    GuionAvisos guion;
    DocumentoPrueba d;
    SistemaDePrueba sistema;  // the program folder holds the stroke font
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    // The plot draws through the recording printer, so every drawing call of a run lands in
    // imp.ops and each finished document counts in documentosEnviados.
    clPlot plot{&imp};
    VentanaGrabadora v;
    BloqueParametrosGraf par;
    Plano() {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        d.Codigo("LINDE", 201, EnPantalla | EnImpresora);
        d.Linea("LINDE", 201, {{1000, 2000}, {1100, 2100}});
        // Only the rectangle flag is set, so the run has accepted limits of the rectangle kind,
        // with its origin at the line's first vertex (1000, 2000).
        par.Banderas = BloqueParametrosGraf::HojaRectangulo;
        par.RecEscala = 500;
        par.RecXOrigen = 1000;
        par.RecYOrigen = 2000;
        par.RecAncho = 20;
        par.RecAlto = 20;
        par.Orientacion = 1;
        par.XOrigen = par.YOrigen = 20;
        par.CoefText = par.CoefSimb = par.CoefLin = par.CoefGrosor = 1;
        par.Seleccion = 0;
        // Starting from -1 lets PreguntasYResultado see that the run itself sets Marco to 0.
        par.Marco = -1;
    }
    // Runs the plot with the fixture's parameters; only ImagenDeFondo passes a real image folder,
    // and the other tests leave the header without a background name.
    FinTrazado Ejecuta(const std::string& imagenes = "/nada/") {
        return EjecutarTrazado(*d, plot, par, imagenes, v);
    }
    // Reads the parameter block back from the document; the tests treat a nonzero Banderas as
    // proof that the run stored the settings.
    bool Guardado() {
        BloqueParametrosGraf b;
        d->BloqueParametros(b);
        return b.Banderas != 0;
    }
};

// The prompts are scripted by exact text, so this question must match the run's wording character
// for character, including the \r\n breaks.
const char* const Guardar = "¿Desea guardar los valores del trazado?\r\n Si: Los guarda e imprime.\r\n No: Sólo imprime.";

}  // namespace

// Yes stores and prints, No only prints, and Cancel does neither; each case checks the result,
// whether the block was stored and how many documents reached the printer.
TEST(EjecutarTrazado, PreguntasYResultado) {
    struct Caso {
        int respuesta;
        FinTrazado fin;
        bool guardado;
        int enviados;
    };
    for (const Caso& k : {Caso{vbYes, FinTrazado::Impreso, true, 1}, Caso{vbNo, FinTrazado::Impreso, false, 1},
                          Caso{vbCancel, FinTrazado::Cancelado, false, 0}}) {
        Plano p;
        p.guion->EsperaMensaje(Guardar, k.respuesta);
        EXPECT_EQ(p.Ejecuta(), k.fin);
        EXPECT_EQ(p.Guardado(), k.guardado);
        EXPECT_EQ(p.imp.documentosEnviados, k.enviados);
        // Each shown prompt is recorded as "caption|text", and the first nine characters prove the
        // question was titled with the dialog's caption.
        EXPECT_EQ(p.guion->mostrados.front().substr(0, 9), "Imprimir|");
        if (k.enviados) {
            // While printing, the caption becomes "Imprimiendo <path>" and then goes back to
            // "Imprimir", so exactly these two titles are recorded in that order.
            EXPECT_EQ(p.v.titulos, (std::vector<std::string>{"Imprimiendo " + p.d.ruta, "Imprimir"}));
            EXPECT_FALSE(p.v.imprimiendo);
            // The outline is never drawn by the run, and the caption point
            // came from the plot.
            EXPECT_EQ(p.par.Marco, 0);
            EXPECT_GT(p.par.XPie, 0);
            EXPECT_FALSE(p.imp.De(OpImpresora::Linea).empty());
        } else {
            EXPECT_TRUE(p.v.titulos.empty());
            EXPECT_TRUE(p.imp.ops.empty());
        }
    }
}

// A read-only document is never offered storing: the run asks a plain OK/Cancel to print, titled
// with its path, and Guardado stays false even on OK.
TEST(EjecutarTrazado, SoloConsultaNuncaGuarda) {
    for (int respuesta : {vbOK, vbCancel}) {
        Plano p;
        p.d->FijaSoloConsulta(true);
        p.guion->EsperaMensaje("Imprimir " + p.d.ruta, respuesta);
        EXPECT_EQ(p.Ejecuta(), respuesta == vbOK ? FinTrazado::Impreso : FinTrazado::Cancelado);
        EXPECT_FALSE(p.Guardado());
        EXPECT_EQ(p.imp.documentosEnviados, respuesta == vbOK ? 1 : 0);
        EXPECT_EQ(p.guion->botonesMostrados.front(), vbOKCancel);
    }
}

TEST(EjecutarTrazado, SinLimitesNoImprimeNada) {
    // Limits never accepted, or a trapezoid stored but not chosen: the
    // plot would be an empty sheet with its caption.
    for (std::int32_t banderas : {0, BloqueParametrosGraf::HojaTrapezoide, BloqueParametrosGraf::OtrosDatos}) {
        Plano p;
        p.par.Banderas = banderas;
        p.guion->EsperaMensaje("Error GRAF-520: No hay datos de trazado (clDat)");
        EXPECT_EQ(p.Ejecuta(), FinTrazado::SinLimites);
        // The error is shown as critical, with an OK button only.
        EXPECT_EQ(p.guion->botonesMostrados.back(), vbOKOnly + vbCritical);
        EXPECT_TRUE(p.imp.ops.empty());
        EXPECT_EQ(p.imp.documentosEnviados, 0);
        EXPECT_FALSE(p.Guardado());
        EXPECT_TRUE(p.v.titulos.empty());
    }
}

// A clDat that was never opened, with rectangle limits set, so the only fault left is the missing
// document: the run stops with SinDocumento before any printer call.
TEST(EjecutarTrazado, DocumentoSinAbrirNoEmpieza) {
    GuionAvisos guion;
    SistemaDePrueba sistema;
    FuentesDePrueba fuentes;
    ImpresoraGrabadora imp;
    clPlot plot(&imp);
    clDat dat;
    VentanaGrabadora v;
    BloqueParametrosGraf par;
    par.Banderas = BloqueParametrosGraf::HojaRectangulo;
    guion->EsperaMensaje("Error GRAF-500: No Inicializado (clDat)");
    EXPECT_EQ(EjecutarTrazado(dat, plot, par, "/", v), FinTrazado::SinDocumento);
    EXPECT_TRUE(imp.ops.empty());
}

// Yes is answered, yet nothing is stored: storing happens only once the printer has started, and
// the failure message carries the caption "Imprimiendo <path>" that was current at that moment.
TEST(EjecutarTrazado, ImpresoraQueNoArranca) {
    Plano p;
    p.imp.preparada = false;
    p.guion->EsperaMensaje(Guardar, vbYes).EsperaMensaje("No se pudo inicializar la impresora Grabadora");
    EXPECT_EQ(p.Ejecuta(), FinTrazado::SinImpresora);
    EXPECT_FALSE(p.Guardado());  // nothing stored
    EXPECT_EQ(p.imp.documentosEnviados, 0);
    EXPECT_EQ(p.v.titulos.back(), "Imprimir");
    EXPECT_EQ(p.guion->mostrados.back(), "Imprimiendo " + p.d.ruta + "|No se pudo inicializar la impresora Grabadora");
}

// Only a name that resolves inside the image folder is loaded. A missing file and every hostile
// name from Hostiles() lead to the question: Yes prints without the picture, No abandons the
// printer job.
TEST(EjecutarTrazado, ImagenDeFondo) {
    CarpetaImagenesPrueba carpeta;
    struct Caso {
        std::string nombre;
        bool cargada;
        int seguir;  // answer to the question, when asked
    };
    std::vector<Caso> casos = {{"dentro.bmp", true, 0}, {"falta.bmp", false, vbYes}, {"falta.bmp", false, vbNo}};
    for (const std::string& h : carpeta.Hostiles()) casos.push_back({h, false, vbNo});
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Plano p;
        // Turns on Fondo in the parameter block so that the run looks for the header's picture.
        p.par.Fondo = -1;
        AccesoDocumento::Cabecera(*p.d).ImagenFondo = k.nombre;
        // Cleared for each case, so the check that follows sees only the paths this run asked the
        // loader for.
        carpeta.pedidas.clear();
        p.guion->EsperaMensaje(Guardar, vbYes);
        if (!k.cargada)
            p.guion->EsperaMensaje("No se puede dibujar la imagen de fondo " + carpeta.Imagenes() + k.nombre +
                                       "\r\n¿Desea seguir con el trazado?",
                                   k.seguir);
        const FinTrazado fin = p.Ejecuta(carpeta.Imagenes());
        // Agotado confirms that each scripted prompt was shown, so the question appears only when
        // the picture failed to load.
        EXPECT_TRUE(p.guion->Agotado());
        EXPECT_EQ(static_cast<bool>(p.d->ImagenFondoTrazado()), k.cargada);
        if (k.cargada) { EXPECT_EQ(carpeta.pedidas, std::vector<std::string>{carpeta.Dentro()}); }
        // No path handed to the loader contains "secreto", so a hostile name never led to reading
        // outside the image folder.
        for (const std::string& r : carpeta.pedidas) EXPECT_EQ(r.find("secreto"), std::string::npos) << r;
        const bool sigue = k.cargada || k.seguir == vbYes;
        EXPECT_EQ(fin, sigue ? FinTrazado::Impreso : FinTrazado::Anulado);
        EXPECT_EQ(p.imp.documentosEnviados, sigue ? 1 : 0);
        // Answering No makes the run abandon the printer job once, with nothing sent.
        EXPECT_EQ(p.imp.anulados, sigue ? 0 : 1);
        // The settings were stored before the picture was looked for.
        EXPECT_TRUE(p.Guardado());
    }
}

// Both files hold text rather than a picture, so each result comes from the installed loader: null
// for "rota", otherwise an image of side ancho.
TEST(CargarPicFondo, ImagenesInservibles) {
    CarpetaPrueba dir;
    struct Cargador : CargadorImagenes {
        int ancho = 0;
        PtrImagen Carga(const std::string& ruta) override {
            if (ruta.find("rota") != std::string::npos) return nullptr;
            return std::make_shared<ImagenMemoria>(ancho, ancho, 24);
        }
    } cargador;
    InstalaCargadorImagenes(&cargador);
    for (const char* n : {"rota.jpg", "buena.jpg"}) std::ofstream(dir / n) << "no es una imagen";
    cargador.ancho = 4;
    EXPECT_FALSE(CargarPicFondo(dir / "rota.jpg"));
    EXPECT_FALSE(CargarPicFondo(dir / "falta.jpg"));
    // An empty path and a folder path are refused as well as a missing file.
    EXPECT_FALSE(CargarPicFondo(""));
    EXPECT_FALSE(CargarPicFondo(dir.Ruta()));  // a folder
    EXPECT_TRUE(CargarPicFondo(dir / "buena.jpg"));
    // With ancho 0 the loader returns a 0 by 0 image, which is refused even though the file exists
    // and loaded.
    cargador.ancho = 0;
    EXPECT_FALSE(CargarPicFondo(dir / "buena.jpg"));
    InstalaCargadorImagenes(nullptr);
}

// A refused name shows a warning, and Retry reopens the dialog. A folder name containing a dot, an
// upper-case extension and a plain name are accepted; ".slv" alone, a wrong extension and a double
// extension are refused; an empty answer cancels without a warning.
TEST(ElegirArchivoGrafico, NombresElegidos) {
    GuionAvisos guion;
    CarpetaPrueba dir;
    std::filesystem::create_directories(dir / "ana.garcia");
    for (const char* n : {"ana.garcia/plano.slv", "plano.SLV", ".slv", "plano.slv.txt", "plano.dxf"})
        std::ofstream(dir / n) << "x";
    struct Caso {
        std::vector<std::string> elegidos;  // the dialog's answers, Retry after each refused one
        std::vector<std::string> avisos;
        std::string ruta;
        bool cancelado;
    };
    const Caso casos[] = {
        {{"ana.garcia/plano.slv"}, {}, dir / "ana.garcia/plano.slv", false},
        {{"plano.SLV"}, {}, dir / "plano.SLV", false},
        {{".slv", "plano.SLV"}, {"Nombre de archivo no válido"}, dir / "plano.SLV", false},
        {{"plano.dxf", "plano.slv.txt", "plano.SLV"},
         {"Extensión del nombre de archivo no válida", "Extensión del nombre de archivo no válida"},
         dir / "plano.SLV",
         false},
        {{""}, {}, "", true},
        {{"plano.dxf"}, {"Extensión del nombre de archivo no válida"}, "", true},
    };
    for (const Caso& k : casos) {
        for (std::size_t i = 0; i < k.elegidos.size(); ++i) {
            guion->EsperaAbrir(k.elegidos[i].empty() ? "" : std::string(dir / k.elegidos[i]));
            if (i < k.avisos.size())
                guion->EsperaMensaje(k.avisos[i], i + 1 < k.elegidos.size() || !k.cancelado ? vbRetry : vbCancel);
        }
        // Starts opposite to the expected value, so the check after the call proves the function
        // wrote it.
        bool cancelado = !k.cancelado;
        EXPECT_EQ(ElegirArchivoGrafico("SelvatroPlus", dir / "", "Imprimir", cancelado), k.ruta);
        EXPECT_EQ(cancelado, k.cancelado);
        EXPECT_TRUE(guion->Agotado());
        EXPECT_EQ(guion->ultimoAbrir.titulo, "ABRIR Archivo Gráfico Selvatro");
        EXPECT_EQ(guion->ultimoAbrir.filtro, "Archivos Gráficos Selvatro (*.slv)|*.slv");
        EXPECT_EQ(guion->ultimoAbrir.carpetaInicial, dir.Ruta());
        EXPECT_EQ(guion->ultimoAbrir.extensionDefecto, "slv");
        EXPECT_EQ(guion->ultimoAbrir.modo, ModoArchivo::Existente);
    }
}

// Foreign content and a truncated copy both give the invalid-or-locked message and no result, with
// cancelado false. An empty dialog answer gives no result with cancelado true. A good copy opens
// read-only.
TEST(AbrirArchivoDisco, CabeceraEImagenDeFondo) {
    GuionAvisos guion;
    CarpetaImagenesPrueba imagenes;
    DocumentoPrueba d;
    d.Codigo("LINDE", 201);
    // Saved first, so the copy taken next holds the code that was just added.
    d->GuardaSiModificado(false, false);
    const std::string bueno = d.CopiaArchivo("bueno.slv");
    // Foreign and truncated files.
    const std::string ajeno = d.carpeta / "ajeno.slv";
    std::ofstream(ajeno) << "Esto no es un archivo gráfico de la familia";
    const std::string cortado = d.carpeta / "cortado.slv";
    {
        // Keeping only the first 300 bytes of a good file gives a file that starts correctly but
        // lacks the rest.
        std::vector<std::uint8_t> b = prueba_documento::Bytes(bueno);
        b.resize(300);
        std::ofstream(cortado, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), 300);
    }
    for (const std::string& malo : {ajeno, cortado}) {
        guion->EsperaAbrir(malo).EsperaMensaje(
            "Archivo gráfico no válido o está bloqueado por otro usuario.\r\n" + malo);
        bool cancelado = true;
        EXPECT_FALSE(AbrirArchivoDisco("Selvatro", d.carpeta / "", imagenes.Imagenes(), "Imprimir", cancelado));
        EXPECT_FALSE(cancelado);
    }
    guion->EsperaAbrir("");
    // Set to false beforehand, so the true read afterwards can only come from the function.
    bool cancelado = false;
    EXPECT_FALSE(AbrirArchivoDisco("Selvatro", d.carpeta / "", imagenes.Imagenes(), "Imprimir", cancelado));
    EXPECT_TRUE(cancelado);

    // A file of the family: always read-only, in the image folder.
    guion->EsperaAbrir(bueno);
    std::optional<DatINI> r = AbrirArchivoDisco("Selvatro", d.carpeta / "", imagenes.Imagenes(), "Imprimir", cancelado);
    ASSERT_TRUE(r);
    // SoloConsulta is -1, which these tests use as true: a file opened from disk is always
    // read-only.
    EXPECT_EQ(r->SoloConsulta, -1);
    EXPECT_EQ(r->ArchivoGrafico, bueno);
    EXPECT_EQ(r->CarpetaImagenes, imagenes.Imagenes());
    EXPECT_TRUE(guion->Agotado());
}

// Bit 0 of Indicadores marks the coordinate fit as done. Only a fitted header with its picture
// present opens without a warning and with ModoAjuste 1. The file still opens in every case.
TEST(AbrirArchivoDisco, FondoQueFaltaOSinAjuste) {
    GuionAvisos guion;
    CarpetaImagenesPrueba imagenes;
    struct Caso {
        std::string imagen;
        std::int32_t banderas;
        std::string aviso;  // "" none
    };
    const Caso casos[] = {
        {"dentro.bmp", 1, ""},
        {"dentro.bmp", 0, "No está hecho el ajuste de coordenadas."},
        {"falta.bmp", 1, "No se encontró la imagen de Fondo en pantalla.\r\n" + imagenes.Imagenes() + "falta.bmp"},
        {"../secreto.bmp", 1, "No se encontró la imagen de Fondo en pantalla."},
    };
    for (const Caso& k : casos) {
        DocumentoPrueba d;
        auto& cab = AccesoDocumento::Cabecera(*d);
        cab.TipoGeorreferencia = 1;
        cab.ImagenFondo = k.imagen;
        // Clears bit 0 and then ORs in the case's value, leaving the other indicator bits as they
        // were.
        cab.Indicadores = (cab.Indicadores & ~1) | k.banderas;
        // Marked as modified so that the save writes the changed header before the copy is made.
        d->MarcaModificado();
        d->GuardaSiModificado(false, false);
        const std::string copia = d.CopiaArchivo();
        guion->EsperaAbrir(copia);
        if (!k.aviso.empty()) guion->EsperaMensaje(k.aviso);
        bool cancelado = true;
        std::optional<DatINI> r = AbrirArchivoDisco("Selvatro", d.carpeta / "", imagenes.Imagenes(), "Imprimir", cancelado);
        ASSERT_TRUE(r) << k.imagen;
        EXPECT_EQ(r->ModoAjuste, k.aviso.empty() ? 1 : 0) << k.imagen;
        EXPECT_TRUE(guion->Agotado());
    }
}
