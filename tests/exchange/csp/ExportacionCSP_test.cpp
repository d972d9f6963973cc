// The two centroid exports run over graphic files with a stored surface
// calculation: their questions, the files they write (sliced by the
// independent tests/tools/csp.py), the destination dialog, and the files
// left as they were when an export gives up or fails.
#include "exchange/csp/ExportacionCSP.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "analysis/CalculoSuperficies.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/cldGElto.h"
#include "exchange/csp/CentroidesCSP.h"
#include "raster/ListaOrtos.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/analysis/clSpf_prueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// Path of the csp.py script, resolved from the test data folder.
const std::string ScriptCSP = std::string(QUIMBREL_DATOS_PRUEBA) + "/../tools/csp.py";

// Runs a shell command, collects all of its standard output and returns the pclose status in
// codigo; 0 means the command exited with code 0.
std::string Ejecuta(const std::string& orden, int& codigo) {
    std::string texto;
    FILE* tubo = popen(orden.c_str(), "r");
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, tubo)) > 0;) texto.append(b, n);
    codigo = pclose(tubo);
    return texto;
}

// The file as csp.py slices it, one line per record: "campo=valor" pairs of
// the fields named, in that order.
std::vector<std::string> Corta(const std::string& ruta, const std::vector<std::string>& campos, bool pares = false) {
    std::string lista;
    // Field names joined with commas, as the script's command line takes them.
    for (const std::string& c : campos) lista += (lista.empty() ? "" : ",") + c;
    int codigo = -1;
    // The path goes inside single quotes so that spaces survive the shell; --pares prints the two
    // halves of each paired record with "i." and "s." prefixes.
    const std::string salida = Ejecuta("/usr/bin/python3 " + ScriptCSP + " campos '" + ruta + "' " + lista +
                                           (pares ? " --pares" : ""),
                                       codigo);
    // A nonzero exit fails the test and shows what the script printed.
    EXPECT_EQ(codigo, 0) << salida;
    std::vector<std::string> l;
    std::istringstream in(salida);
    // The first line is the header's "origen=" with the source path, then one line per record.
    for (std::string s; std::getline(in, s);) l.push_back(s);
    return l;
}

std::set<std::string> Nombres(const std::string& carpeta) {
    std::set<std::string> n;
    // Names only, so a test can compare the folder before and after an export.
    for (const auto& e : std::filesystem::directory_iterator(carpeta)) n.insert(e.path().filename().string());
    return n;
}

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    // Read in binary, so record terminators count in the size checks.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The main window as the tests see it: what it was asked, in order.
class EntornoPrueba : public EntornoCSP {
public:
    // Titulo is the caption that comes before each notice ("Quimbrel|..."), CarpetaFormatos is
    // where the destination dialog opens, and Geometria points at the caller's clMath, which must
    // outlive this object.
    explicit EntornoPrueba(clMath& gm, const std::string& formatos) {
        Titulo = "Quimbrel";
        Familia = "Selvatro";
        TituloAplicacion = "Selvatro";
        CarpetaFormatos = formatos;
        Geometria = &gm;
    }
    // estados records the status bar texts in order, with "<defecto>" when it is reset; barras
    // records each progress bar as "text from-to", then "<fin>" when it closes.
    std::vector<std::string> estados, barras;
    std::vector<RegOrtofoto> ortos;
    int ortosPedidas = 0;
    std::string origenElegido;
    void EBarMensaje(const std::string& t) override { estados.push_back(t); }
    void EBarMensajeDefecto() override { estados.push_back("<defecto>"); }
    void PBarInicio(const std::string& t, double a, double b) override {
        barras.push_back(t + " " + std::to_string(static_cast<int>(a)) + "-" + std::to_string(static_cast<int>(b)));
    }
    void PBarFinal() override { barras.push_back("<fin>"); }
    // An empty origenElegido reads as the user cancelling.
    void DialogoAbrirArchivo(std::string& ruta, bool& cancelado) override {
        ruta = origenElegido;
        cancelado = origenElegido.empty();
    }
    // Counts the calls, so a test can check that orthophotos are loaded only when the user asks
    // for them.
    std::vector<RegOrtofoto> CargarOrtos() override {
        ++ortosPedidas;
        return ortos;
    }
};

// A graphic file as the program makes it, with a line code and a block
// centroid code for each level; recintos and centroids by level.
struct Origen : DocNiveles {
    explicit Origen(std::initializer_list<std::int16_t> niveles)
        : DocNiveles(DocumentoPrueba::DelPrograma{"origen.slv"}, niveles, 1150) {}
    // A block centroid (kind 1150) of the level, its block the number given.
    std::int32_t Centro(std::int16_t nivel, double x, double y, std::int32_t manzana) {
        cldGElto e;
        // Code "C" plus the level, label "M" and plane "H1"; block 12 therefore gives the
        // reference "0001200     H1" in the records.
        e.Codigo("C" + std::to_string(nivel));
        e.Tipo(303);
        e.Centroide(1150);
        e.X0 = x;
        e.Y0 = y;
        e.Rotulo("M");
        e.Manzana(manzana);
        e.Plano("H1");
        // Returns what Alta returns for the new element.
        return d.Alta(e);
    }
    void Calcula() {
        // The calculation's own notices are silenced so they do not clash with a test's scripted
        // ones.
        GuionAvisos silencio;
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*d, panel, 100, "", "Cálculo de superficies");
        // ASSERT_TRUE only leaves Calcula; the calling test goes on after a failed calculation.
        ASSERT_TRUE(r.Calculado);
        // The report is removed so folder listings show only what the export leaves behind.
        std::filesystem::remove(r.RutaInforme);
    }
    std::string Ruta() const { return d.ruta; }
    std::string Destino(const std::string& nombre) const { return d.carpeta / nombre; }
};

// The two questions the centroid export asks, in this order.
const std::string Textual = "¿ Desea añadir el atributo textual ?";
const std::string Ortos = "¿ Desea cargar el código de ortofoto ?";

TEST(ExportacionCSP, ArchivoCortoYLargo) {
    clMath gm;
    Origen o({40});
    o.Cuadrado(40, 0, 0);
    o.Centro(40, 5, 5, 12);
    o.Centro(40, 50, 50, 13);  // in no recinto: no surface
    o.Calcula();
    for (const bool largo : {false, true}) {
        GuionAvisos avisos;
        // Yes to the textual attribute selects the long records.
        avisos->EsperaMensaje(Textual, largo ? vbYes : vbNo).EsperaMensaje(Ortos, vbNo);
        avisos->EsperaMensaje("Centroides de superficies transformados: 2");
        EntornoPrueba m(gm, "");
        const std::string destino = o.Destino(largo ? "largo.csp" : "corto.csp");
        EXPECT_EQ(ExportarCentroidesCSP(m, o.Ruta(), destino), destino);
        // X and Y come out in hundredths (5 → 500); the centroid at (50, 50) lies in no recinto,
        // so its surface is blank.
        EXPECT_EQ(Corta(destino, {"tipo", "ref", "codigo", "nivel", "x", "y", "superficie", "atributos"}),
                  (std::vector<std::string>{
                      "origen=" + o.Ruta(),
                      "tipo=23 ref=0001200     H1 codigo=C40 nivel=40 x=500 y=500 superficie=100.00 atributos=",
                      "tipo=23 ref=0001300     H1 codigo=C40 nivel=40 x=5000 y=5000 superficie= atributos="}));
        const std::string bytes = Lee(destino);
        // Header plus two centroids: three records of 128 or 256 bytes, two bytes more than the
        // 126 or 254 columns of a record.
        EXPECT_EQ(bytes.size(), 3u * (largo ? 256 : 128));
        // One progress bar, from 0 to the number of elements in the document, then closed.
        EXPECT_EQ(m.barras, (std::vector<std::string>{"Exportando centroides de superficies (.csp): Archivo " +
                                                          destino + " 0-" + std::to_string(o.d->NumeroElementos()),
                                                      "<fin>"}));
        // The first question shows Yes/No with No as the default.
        EXPECT_EQ(avisos->botonesMostrados[0], vbYesNo + vbQuestion + vbDefaultButton2);
    }
}

TEST(ExportacionCSP, SinCalculoAvisaYDejaEnBlanco) {
    clMath gm;
    Origen o({40});
    o.Cuadrado(40, 0, 0);
    o.Centro(40, 5, 5, 12);
    // The document is stored without running Calcula, so it has no surface calculation.
    o.d->GuardaSiModificado(false, false);
    GuionAvisos avisos;
    avisos->EsperaMensaje(Textual, vbNo).EsperaMensaje(Ortos, vbNo);
    avisos->EsperaMensaje("¡ No hay cálculo de superficies !\r\nEl valor de superficie se deja en blanco.");
    avisos->EsperaMensaje("transformados: 1");
    EntornoPrueba m(gm, "");
    const std::string destino = o.Destino("s.csp");
    ASSERT_EQ(ExportarCentroidesCSP(m, o.Ruta(), destino), destino);
    // Index 1 is the first record, after the "origen=" line.
    EXPECT_EQ(Corta(destino, {"superficie"})[1], "superficie=");
}

TEST(ExportacionCSP, OrtofotosDeLaVentana) {
    clMath gm;
    Origen o({40});
    o.Centro(40, 5, 5, 12);
    o.d->GuardaSiModificado(false, false);
    GuionAvisos avisos;
    // Yes to orthophotos makes the export ask the window for them.
    avisos->EsperaMensaje(Textual, vbNo).EsperaMensaje(Ortos, vbYes);
    avisos->EsperaMensaje("No hay cálculo").EsperaMensaje("transformados: 1");
    EntornoPrueba m(gm, "");
    RegOrtofoto r;
    r.FijaEsquinas({0, 10, 10, 10, 10, 0, 0, 0});
    r.Ortofoto = "H0512345678XY   ";
    m.ortos = {r};
    const std::string destino = o.Destino("o.csp");
    ASSERT_EQ(ExportarCentroidesCSP(m, o.Ruta(), destino), destino);
    EXPECT_EQ(m.ortosPedidas, 1);
    // The 16-character name is cut to the 10 columns of the field: "H0512345678XY" → "H051234567".
    EXPECT_EQ(Corta(destino, {"orto"})[1], "orto=H051234567");
}

// A failed export leaves the destination that was there, whole.
TEST(ExportacionCSP, FalloConservaElArchivoAnterior) {
    clMath gm;
    Origen o({40});
    // Registers the code MUC, kind 1550, with the document.
    o.d.Codigo(CodigoPrueba("MUC", 303, 1550));
    o.Centro(40, 5, 5, 12);
    cldGElto e;  // a MUC centroid without its reference
    e.Codigo("MUC");
    e.Tipo(303);
    e.Centroide(1550);
    // Style 22 with no RefCat set: its record raises the empty-reference error, and the export
    // fails partway through.
    e.Estilo(22);
    e.Rotulo("R");
    o.d.Alta(e);
    o.d->GuardaSiModificado(false, false);
    const std::string destino = o.Destino("previo.csp");
    // An earlier file under the destination name, to check that it survives the failure.
    std::ofstream(destino) << "anterior";
    const std::set<std::string> antes = Nombres(o.d.carpeta.Ruta());
    GuionAvisos avisos;
    avisos->EsperaMensaje(Textual, vbNo).EsperaMensaje(Ortos, vbNo).EsperaMensaje("No hay cálculo");
    avisos->EsperaMensaje("Error GRAF-671: Referencia catastral vacía (clDG)");
    EntornoPrueba m(gm, "");
    // An empty return means the export failed; the message box uses the critical icon.
    EXPECT_EQ(ExportarCentroidesCSP(m, o.Ruta(), destino), "");
    EXPECT_EQ(avisos->botonesMostrados.back(), vbCritical);
    EXPECT_EQ(Lee(destino), "anterior");
    EXPECT_EQ(Nombres(o.d.carpeta.Ruta()), antes);  // no piece left beside it
    // The status bar is reset to its default even when the export fails.
    EXPECT_EQ(m.estados.back(), "<defecto>");
    // A destination through a regular file cannot be made: the same path.
    GuionAvisos otra;
    otra->EsperaMensaje(Textual, vbNo).EsperaMensaje(Ortos, vbNo);
    otra->EsperaMensaje("Error 75: Error de acceso a la ruta o el archivo");
    // This failure is reported with a numbered error, and the export again returns empty.
    EXPECT_EQ(ExportarCentroidesCSP(m, o.Ruta(), destino + "/x.csp"), "");
}

TEST(ExportacionCSP, ComprobacionesDelOrigen) {
    clMath gm;
    CarpetaPrueba carpeta;
    const std::string texto = carpeta / "texto.slv";
    // Not a graphic file, so it cannot be opened as one.
    std::ofstream(texto) << "no es un archivo gráfico";
    DocumentoPrueba otro;  // a file of the family whose identification values are not 2
    otro->GuardaSiModificado(false, false);
    struct Caso {
        std::string ruta, mensaje;
    };
    const std::vector<Caso> casos = {
        {texto, "Archivo gráfico no válido o está bloqueado por otro usuario.\r\n" + texto},
        {otro.ruta, "Archivo gráfico no válido. (Id).\r\n" + otro.ruta},
    };
    for (const Caso& c : casos) {
        GuionAvisos avisos;
        avisos->EsperaMensaje(c.mensaje);
        EntornoPrueba m(gm, "");
        EXPECT_EQ(ExportarCentroidesCSP(m, c.ruta, carpeta / "d.csp"), "");
        // Each notice is shown with the main window's title before its text.
        EXPECT_EQ(avisos->mostrados.at(0), "Quimbrel|" + c.mensaje);
        // A rejected source leaves no destination file behind.
        EXPECT_FALSE(std::filesystem::exists(carpeta / "d.csp"));
    }
    // A missing source is asked for; cancelling ends without a word.
    GuionAvisos avisos;
    EntornoPrueba m(gm, "");
    // A missing source with an empty destination opens the source dialog; origenElegido is empty,
    // so it counts as cancelled and only the status message is left.
    EXPECT_EQ(ExportarCentroidesCSP(m, carpeta / "falta.slv", ""), "");
    EXPECT_EQ(m.estados, (std::vector<std::string>{
                             "Exportar centroides de superficies (.csp): Archivo .slv origen de datos."}));
}

TEST(DialogoArchivoCSP, NombresYPreguntas) {
    clMath gm;
    CarpetaPrueba carpeta;
    // A folder name with a point, so the extension check must look at the file name, not at the
    // whole path.
    const std::string punteada = carpeta / "datos.2024";
    std::filesystem::create_directory(punteada);
    const std::string existente = punteada + "/hay.csp";
    std::ofstream(existente) << "x";
    EntornoPrueba m(gm, carpeta.Ruta() + "/");
    {
        // A folder with a point: the name's own extension counts.
        GuionAvisos avisos;
        // A new name makes the dialog ask whether to create the file; Yes accepts it.
        avisos->EsperaGuardar(punteada + "/nuevo.csp").EsperaMensaje("no existe.\r\n¿Desea crearlo?", vbYes);
        std::string ruta;
        bool cancelado = true;
        DialogoArchivoCSP(m, ruta, cancelado);
        EXPECT_EQ(ruta, punteada + "/nuevo.csp");
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(avisos->ultimoDialogo.titulo, "Abrir archivo .csp destino.");
        EXPECT_EQ(avisos->ultimoDialogo.filtro, "Archivos de centroides de superficies (*.csp)|*.csp");
        // The dialog opens in CarpetaFormatos without its trailing slash.
        EXPECT_EQ(avisos->ultimoDialogo.carpetaInicial, carpeta.Ruta());
        EXPECT_EQ(avisos->ultimoDialogo.extensionDefecto, "csp");
    }
    {
        // A wrong extension, then an existing file refused, then accepted.
        GuionAvisos avisos;
        // Retry after a wrong extension and No on an existing file both show the dialog again;
        // only Yes ends it.
        avisos->EsperaGuardar(punteada + "/nuevo.txt")
            .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
            .EsperaGuardar(existente)
            .EsperaMensaje("El archivo " + existente + " ya existe.\r\n¿Desea reescribirlo?", vbNo)
            .EsperaGuardar(existente)
            .EsperaMensaje("¿Desea reescribirlo?", vbYes);
        std::string ruta;
        bool cancelado = true;
        DialogoArchivoCSP(m, ruta, cancelado);
        EXPECT_EQ(ruta, existente);
        EXPECT_FALSE(cancelado);
        // Choosing the file does not touch its contents.
        EXPECT_EQ(Lee(existente), "x");
    }
    {
        GuionAvisos avisos;
        // Cancel at the overwrite question empties ruta and sets cancelado.
        avisos->EsperaGuardar(existente).EsperaMensaje("¿Desea reescribirlo?", vbCancel);
        std::string ruta = "previo";
        bool cancelado = false;
        DialogoArchivoCSP(m, ruta, cancelado);
        EXPECT_TRUE(ruta.empty());
        EXPECT_TRUE(cancelado);
    }
    {
        // In read-only mode a new name is taken without a question.
        GuionAvisos avisos;
        avisos->EsperaGuardar(carpeta / "otro.csp");
        EntornoPrueba consulta(gm, carpeta.Ruta() + "/");
        // SoloConsulta is set only on this second window.
        consulta.SoloConsulta = true;
        std::string ruta;
        bool cancelado = true;
        DialogoArchivoCSP(consulta, ruta, cancelado);
        EXPECT_EQ(ruta, carpeta / "otro.csp");
    }
}

// Cancelling in the destination dialog of the export: the old file stays.
TEST(ExportacionCSP, CancelarDestinoNoTocaNada) {
    clMath gm;
    Origen o({40});
    o.Centro(40, 5, 5, 12);
    o.d->GuardaSiModificado(false, false);
    const std::string destino = o.Destino("hay.csp");
    std::ofstream(destino) << "anterior";
    GuionAvisos avisos;
    avisos->EsperaGuardar(destino).EsperaMensaje("¿Desea reescribirlo?", vbCancel);
    EntornoPrueba m(gm, "");
    // An empty destination makes the export open its destination dialog first; after Cancel it
    // returns empty without asking the attribute or orthophoto questions.
    EXPECT_EQ(ExportarCentroidesCSP(m, o.Ruta(), ""), "");
    EXPECT_EQ(Lee(destino), "anterior");
}

// ---- Inheritance ------------------------------------------------------------

// Two upper recintos (level 9070) apart; a lower recinto (level 40) that
// crosses the gap with its centroid in the first; a lower centroid without
// recinto in the second, and one in none.
struct OrigenHerencia : Origen {
    OrigenHerencia() : Origen({40, 9070}) {
        // Squares of side 20 at x 0–20 and 25–45, 5 apart. The lower recinto spans 16–29 by 2–8,
        // an area of 13 × 6 = 78, the "i.superficie=78.00" below; each upper has 400.
        Cuadrado(9070, 0, 0, 20);
        Cuadrado(9070, 25, 0, 20);
        Recinto(40, {{16, 2}, {29, 2}, {29, 8}, {16, 8}, {16, 2}});
        Centro(9070, 5, 5, 1);
        Centro(9070, 30, 5, 2);
        // Inside the first square; (35, 10) lies in the second square with no recinto of its own,
        // and (60, 60) lies in neither.
        Centro(40, 18, 5, 10);
        Centro(40, 35, 10, 11);
        Centro(40, 60, 60, 12);
        Calcula();
    }
};

// The lower level is entered first; the prompt for the upper level then starts one above it (41
// after 40).
void Herencia(AvisosGuion& a, const std::string& modo, int respuestaModo) {
    a.EsperaEntrada("¿ Nivel catastral de los centroides (1-9998) ?", "40")
        .EsperaEntrada("¿ Nivel catastral a heredar (41-9999) ?", "9070")
        .EsperaMensaje(modo, respuestaModo);
}

TEST(ExportacionHerencia, ModoPuntoYModoRecinto) {
    clMath gm;
    OrigenHerencia o;
    struct Caso {
        int respuesta;
        std::vector<std::string> pares;
    };
    // Point mode pairs 10 with 1, since (18, 5) is in the first square, and 11 with 2. Recinto
    // mode adds 10 with 2, because its recinto reaches x 25–29 inside the second square. The lower
    // at (60, 60) pairs with nothing.
    const std::vector<Caso> casos = {
        {vbYes, {"i.ref=0001000     H1 s.ref=0000100     H1", "i.ref=0001100     H1 s.ref=0000200     H1"}},
        {vbNo, {"i.ref=0001000     H1 s.ref=0000100     H1", "i.ref=0001000     H1 s.ref=0000200     H1",
                "i.ref=0001100     H1 s.ref=0000200     H1"}},
    };
    for (const Caso& c : casos) {
        GuionAvisos avisos;
        Herencia(*avisos,
                 "¿ Desea comparar sólo con el centroide o con todo su recinto ?\r\n\r\nSi - Sólo centroide.\r\n"
                 "No - Todo el recinto. (Resolución: 0.750).\r\n",
                 c.respuesta);
        const std::string destino = o.Destino("h.csp");
        // The second case finds the file the first one wrote, so it is asked to rewrite it instead
        // of creating it.
        avisos->EsperaGuardar(destino).EsperaMensaje(std::filesystem::exists(destino) ? "¿Desea reescribirlo?"
                                                                                      : "¿Desea crearlo?",
                                                   vbYes);
        // The records saved are the header plus one per pair.
        const std::string resumen = "Centroides de superficies leídos: 5\r\nCentroides de Nivel 40: 3\r\n"
                                    "Centroides de Nivel 9070: 2\r\nRegistros guardados: " +
                                    std::to_string(c.pares.size() + 1) + "\r\n";
        avisos->EsperaMensaje(resumen);
        EntornoPrueba m(gm, o.d.carpeta.Ruta() + "/");
        ExportarCentroidesHerenciaCSP(m, o.Ruta());
        std::vector<std::string> esperado = {"origen=" + o.Ruta()};
        esperado.insert(esperado.end(), c.pares.begin(), c.pares.end());
        EXPECT_EQ(Corta(destino, {"ref"}, true), esperado) << c.respuesta;
        EXPECT_EQ(avisos->mostrados.back(), "Exportar centroides superf. con HERENCIA (.csp)|" + resumen);
        EXPECT_EQ(avisos->botonesMostrados.back(), vbOKOnly);
        // Both halves are whole records; the orthophoto fields are blank.
        const std::vector<std::string> campos = Corta(destino, {"superficie", "orto"}, true);
        // Index 1 is the first pair: the lower recinto's 78 and the first upper's 400; neither
        // half gets an orthophoto.
        EXPECT_EQ(campos[1], "i.superficie=78.00 i.orto= s.superficie=400.00 s.orto=");
        // Each pair takes 256 bytes, as does the header.
        EXPECT_EQ(Lee(destino).size(), 256 * (c.pares.size() + 1));
    }
}

TEST(ExportacionHerencia, NivelesRechazadosYCancelados) {
    clMath gm;
    OrigenHerencia o;
    GuionAvisos avisos;
    // 0 and 9999 are out of range, "texto" is not a number, and "12,6" rounds to 13 and is taken.
    // The next prompt then starts at 14, rejects 13, and the last entry is given with the cancel
    // flag set. The four rejections beep once each.
    avisos->EsperaEntrada("(1-9998)", "0")
        .EsperaEntrada("(1-9998)", "9999")
        .EsperaEntrada("(1-9998)", "texto")
        .EsperaEntrada("(1-9998)", "12,6")
        .EsperaEntrada("(14-9999)", "13")
        .EsperaEntrada("(14-9999)", "", true);
    EntornoPrueba m(gm, "");
    ExportarCentroidesHerenciaCSP(m, o.Ruta());
    EXPECT_EQ(avisos->pitidos, 4);
}

// Without a calculation, or without centroids of one level, nothing is
// written and an existing file of that name stays as it was.
TEST(ExportacionHerencia, SinCalculoNiListasNoEscribe) {
    clMath gm;
    struct Caso {
        bool calculo;
        int modo;
        std::string mensaje;
    };
    // Without a calculation the export stops before any record; with a calculation but no level 40
    // centroids, no record is made. Both cases go through the destination dialog and accept the
    // rewrite, yet the old file stays.
    const std::vector<Caso> casos = {
        {false, vbYes, "¡ No hay cálculo de superficies !\r\nImposible la herencia."},
        {true, vbNo, "Centroides de Nivel 40: 0\r\nCentroides de Nivel 9070: 1\r\nRegistros guardados: 0"},
    };
    for (const Caso& c : casos) {
        Origen o({40, 9070});
        o.Cuadrado(9070, 0, 0);
        o.Centro(9070, 5, 5, 1);
        // In the case without a calculation, the document is only stored.
        if (c.calculo) o.Calcula();
        else o.d->GuardaSiModificado(false, false);
        const std::string destino = o.Destino("h.csp");
        std::ofstream(destino) << "anterior";
        GuionAvisos avisos;
        // Either mode answer will do; the question is matched by "Resolución" alone.
        Herencia(*avisos, "Resolución", c.modo);
        avisos->EsperaGuardar(destino).EsperaMensaje("¿Desea reescribirlo?", vbYes).EsperaMensaje(c.mensaje);
        EntornoPrueba m(gm, "");
        ExportarCentroidesHerenciaCSP(m, o.Ruta());
        EXPECT_EQ(Lee(destino), "anterior");
    }
}

}  // namespace
