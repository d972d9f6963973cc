// The merge engine: the run's checks and lines, the codes of each source
// file, and the copy of elements moved, shifted and cut.
#include "lists/clReunion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/cldGElto.h"
#include "core/vocabulario/defDat.h"
#include <algorithm>
#include <functional>
#include "lists/ListaArchivos.h"
#include "tests/lists/ListasPrueba.h"
#include "tests/support/DocumentoPrueba.h"

namespace {

// Listener that records each message line and each progress call as text, so a run's output can be
// compared line by line. BarInicio keeps only the integer parts of its bounds, so a run over seven
// slots with an empty title records "inicio  0 7".
struct Grabadora : OyenteCalculo {
    std::vector<std::string> lineas;
    std::vector<std::string> eventos;
    void BarInicio(const std::string& t, double a, double b) override {
        eventos.push_back("inicio " + t + " " + std::to_string(static_cast<int>(a)) + " " +
                          std::to_string(static_cast<int>(b)));
    }
    // std::to_string prints six decimals, which is why progress values appear as "valor 6.000000".
    void BarValor(double v) override { eventos.push_back("valor " + std::to_string(v)); }
    void BarFinal() override { eventos.push_back("final"); }
    void Mensaje(const std::string& t) override { lineas.push_back(t); }

    // Matches whole lines only; prefixes are checked with rfind instead.
    bool Tiene(const std::string& l) const { return std::find(lineas.begin(), lineas.end(), l) != lineas.end(); }
    // The lines that follow `l` (empty when it is missing).
    std::vector<std::string> Tras(const std::string& l, std::size_t n) const {
        auto i = std::find(lineas.begin(), lineas.end(), l);
        if (i == lineas.end()) return {};
        ++i;
        // Returns at most n lines after the first line equal to l, clipped at the end of the
        // record.
        return std::vector<std::string>(i, i + std::min<std::ptrdiff_t>(n, lineas.end() - i));
    }
};

// A source file as the program makes them, with its codes.
struct Origen {
    // A source saved by the program with seven codes. CENT carries the display flag EnPantalla and
    // style 1140, which the style checks compare against.
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"origen.slv"}};
    Origen() {
        d.Codigo("LINDE", 201).Codigo("EJE3D", 203).Codigo("SIMB", 101).Codigo("ROT", 301);
        d.Codigo("CENT", 303, EnPantalla, 1140).Codigo("COTA", 302).Codigo("ACOT", 311);
    }
    const std::string& Ruta() {
        // Saves before returning, so elements added after construction are on disk when a run
        // reads the path. Call it after the last addition.
        d->GuardaSiModificado(false, false);
        return d.ruta;
    }
};

// A destination with the same codes.
struct Destino {
    DocumentoPrueba d{DocumentoPrueba::DelPrograma{"destino.slv"}};
    // Without codes the destination starts with an empty code table, so a test can define only the
    // codes it wants present.
    explicit Destino(bool conCodigos = true) {
        if (conCodigos) {
            d.Codigo("LINDE", 201).Codigo("EJE3D", 203).Codigo("SIMB", 101).Codigo("ROT", 301);
            d.Codigo("CENT", 303, EnPantalla, 1140).Codigo("COTA", 302).Codigo("ACOT", 311);
        }
    }
};

OpcionesReunion Opciones() {
    OpcionesReunion o;
    // Runs that pass leave the destination with this scale, checked later as 1000. Failed runs
    // keep the old scale.
    o.Escala = 1000;
    return o;
}

// The rectangle (x1, y1)-(x2, y2) as the cut's corners.
void Rectangulo(OpcionesReunion& o, double x1, double y1, double x2, double y2, std::int16_t corte) {
    // Corners are set as NO (x1, y2), NE (x2, y2), SE (x2, y1) and SO (x1, y1). For (0, 0, 10, 10)
    // that is an upright square. With x1 > x2 the west corners lie east of the east ones, which
    // the run rejects. Corte is 1 for no cut, 3 for interior and 12 for exterior.
    o.Corte = corte;
    o.XNO = x1, o.YNO = y2, o.XNE = x2, o.YNE = y2, o.XSE = x2, o.YSE = y1, o.XSO = x1, o.YSO = y1;
}

// Kept behind a unique_ptr because the merge is given the recorder's address. Returning the
// pointer moves only the pointer, so the recorded object stays where it was.
struct Resultado {
    bool ok = false;
    Grabadora g;
};

std::unique_ptr<Resultado> Ejecuta(const std::string& origen, clDat& destino, const OpcionesReunion& o,
                                   const std::string& informe = "") {
    auto r = std::make_unique<Resultado>();
    clReunion m;
    // The listener is set before Reunir, so every line of the run reaches it, including those of
    // checks that fail first.
    m.Oyente(&r->g);
    r->ok = m.Reunir(origen, destino, o, "Selvatro", informe);
    return r;
}

// Every element of a document: type and first point or position.
struct Elto {
    std::int16_t tipo;
    std::string codigo;
    double x, y, z;
    std::int32_t n;
    float angulo;
    double dist;
};
std::vector<Elto> Elementos(clDat& d) {
    std::vector<Elto> v;
    // Walks the destination from PrimerElto until SiguienteElto returns false, copying each
    // element's values out. The tests below expect this order to match the order of the source's
    // elements.
    for (bool h = d.PrimerElto(); h; h = d.SiguienteElto()) {
        cldGElto& e = d.LeeElto();
        Elto x{e.Tipo(), e.Codigo(), e.X0, e.Y0, e.Z0, e.NPuntos(), e.Angulo, e.AcotDist};
        if (e.NPuntos() > 0) {
            e.PrimerPunto();
            e.LeePunto(x.x, x.y, x.z);
        }
        v.push_back(x);
    }
    return v;
}

}  // namespace

// The step is the count divided by 20, rounded half to even, then raised to at least 2. 50 gives
// 2.5 → 2; 70 gives 3.5 → 4; 90 gives 4.5 → 4; 10 gives 0.5 → 0 → 2; 1000 gives 50.
TEST(clReunion, ProgressStepIsATwentiethHalfToEvenAtLeastTwo) {
    struct Caso {
        std::int32_t elementos, paso;
    } casos[] = {{0, 2}, {10, 2}, {30, 2}, {50, 2}, {70, 4}, {90, 4}, {100, 5}, {1000, 50}};
    for (const auto& c : casos) EXPECT_EQ(clReunion::PasoProgreso(c.elementos), c.paso) << c.elementos;
}

// Each case must fail with the listed last lines. It must also leave the destination with no
// elements, its old scale and its display mode 512.
TEST(clReunion, ChecksStopTheRunInTheirOrderLeavingTheDestinationAsItWas) {
    Origen o;
    o.d.Simbolo("SIMB", 1, 1);
    const std::string fuente = o.Ruta();
    CarpetaPrueba c;
    const std::string ajena = c / "ajena.lag";
    // Plain text under the list extension, refused as not a list.
    std::ofstream(ajena) << "no es una lista de archivos, sino texto cualquiera";
    const std::string vacia = c / "vacia.lag";
    // A saved list with no entries. The run prints the count 0, the path and two blanks before
    // failing.
    ListaNueva().Guarda(vacia);
    const std::string mayusculas = c / "ORIGEN.SLV";
    // The same source with its extension in capitals, refused for the extension.
    std::filesystem::copy_file(fuente, mayusculas);

    struct Caso {
        std::string nombre, origen;
        std::function<void(OpcionesReunion&)> cambia;
        std::vector<std::string> lineas;  // the last lines
    };
    const std::vector<std::string> corte = {"ERR: Coordenadas de los puntos del corte no válidas.",
                                            "     (Son válidas cuando se puede dibujar una cruz sin giro",
                                            "      situada entre los cuatro puntos de manera que cada",
                                            "      uno de los puntos quede en un cuadrante de la cruz)."};
    // In "ruta", a double slash in the path gives the bare "ERR: Path" line. "esquinas" passes x1
    // > x2 with corte 3. "escala" gives a value the run refuses and echoes in its message.
    const Caso casos[] = {
        {"sin origen", c / "falta.slv", nullptr, {"ERR: No se encontró " + c / "falta.slv"}},
        {"ruta", c.Ruta() + "//ajena.lag", nullptr, {"ERR: Path"}},
        {"ajena", ajena, nullptr, {"ERR: " + ajena + " No es Lista de Archivos Gráficos Selvatro (.slv)"}},
        {"extensión", mayusculas, nullptr, {"ERR: Extensión de archivo no válida en " + mayusculas}},
        {"vacía", vacia, nullptr, {"Número de Archivos Gráficos origen: 0", "(" + vacia + ")", "", "",
                                   "ERR: No hay Archivos Gráficos origen."}},
        {"esquinas", fuente, [](OpcionesReunion& p) { Rectangulo(p, 10, 0, 0, 10, 3); }, corte},
        {"esquinas cruzadas", fuente,
         [](OpcionesReunion& p) {
             Rectangulo(p, 0, 0, 10, 10, 12);
             // Exchanging the x of NO and SE puts NO at (10, 10) and SE at (0, 0). No
             // axis-parallel cross then has one corner in each quadrant.
             std::swap(p.XNO, p.XSE);
         },
         corte},
        {"puntos", fuente,
         [](OpcionesReunion& p) {
             p.TransfXY = -1;
             // Both source points are at (5, 7), so there is no direction to take the
             // transformation from.
             p.OrigX1 = p.OrigX2 = 5;
             p.OrigY1 = p.OrigY2 = 7;
             p.DestX2 = 1;
         },
         {"ERR: Transformación de coordenadas imposible con los puntos dados."}},
        {"puntos NaN", fuente,
         [](OpcionesReunion& p) {
             p.TransfXY = -1;
             // A NaN coordinate must fail the same check.
             p.OrigX2 = std::numeric_limits<double>::quiet_NaN();
         },
         {"ERR: Transformación de coordenadas imposible con los puntos dados."}},
        {"escala", fuente, [](OpcionesReunion& p) { p.Escala = 0.0005; }, {"ERR: Escala no válida: 0.0005"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Destino d;
        // 512 marks the mode. A run that got past its checks would replace it, as the option lines
        // test shows.
        d.d->FijaModoVisualizacion(512);
        const double escala = d.d->EscalaRef();
        OpcionesReunion op = Opciones();
        // Codes are created, so no case can fail on a missing code instead of on its own check.
        op.SelCodigos = OpcionesReunion::CrearCodigos;
        if (k.cambia) k.cambia(op);
        auto r = Ejecuta(k.origen, *d.d, op);
        EXPECT_FALSE(r->ok);
        ASSERT_GE(r->g.lineas.size(), k.lineas.size());
        // Only the tail is compared; the lines before it (title, destination) are the same for
        // every case.
        EXPECT_EQ(std::vector<std::string>(r->g.lineas.end() - static_cast<std::ptrdiff_t>(k.lineas.size()),
                                           r->g.lineas.end()),
                  k.lineas);
        EXPECT_EQ(d.d->NumeroElementos(), 0);
        EXPECT_EQ(d.d->EscalaRef(), escala);
        EXPECT_EQ(d.d->ModoVisualizacion(), 512);
    }
}

TEST(clReunion, ARunWritesItsLinesToTheReportFileAndTheListenerAlike) {
    Origen o;
    o.d.Simbolo("SIMB", 1, 1);
    o.d.Simbolo("SIMB", 2, 2);
    o.d.Linea("LINDE", 201, {{0, 0}, {10, 0}});
    const std::string fuente = o.Ruta();
    Destino d(false);
    // Only SIMB exists in the destination, so the LINDE line is dropped and 2 elements are saved.
    d.d.Codigo("SIMB", 101);
    CarpetaPrueba c;
    const std::string informe = c / "informe.txt";
    // The report starts with old content. The expected file holds exactly the new lines, so the
    // report is rewritten, not appended to.
    std::ofstream(informe) << "viejo\r\n";
    auto r = Ejecuta(fuente, *d.d, Opciones(), informe);
    ASSERT_TRUE(r->ok);
    const std::vector<std::string> esperado = {
        "REUNION DE ARCHIVOS GRAFICOS Selvatro (.slv)", "", "", "Archivo Gráfico destino: " + d.d.ruta, "", "",
        "Número de Archivos Gráficos origen: 1", "(" + fuente + ")", "", "",
        "No se crean en destino los códigos de origen no existentes.",
        "Sólo se cargan los elementos gráficos con código en destino.", "No hay Corte.",
        "No hay transformación de coordenadas X,Y.", "No hay cambio del plano Z.", "", "", std::string(60, '>'),
        "** Archivo Gráfico origen: " + fuente, "** Elementos gráficos guardados en destino: 2",
        std::string(60, '>'), "Final."};
    EXPECT_EQ(r->g.lineas, esperado);
    // A single source file gives no progress events; the list run in a later test does.
    EXPECT_TRUE(r->g.eventos.empty());
    std::string texto;
    // The file holds each line converted by Utf8AAnsi and ended with CR LF, while the listener
    // gets the lines unconverted.
    for (const auto& l : esperado) texto += Utf8AAnsi(l) + "\r\n";
    std::ifstream f(informe, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), texto);
    EXPECT_EQ(d.d->NumeroElementos(), 2);
}

TEST(clReunion, OptionLinesFollowTheOptions) {
    Origen o;
    const std::string fuente = o.Ruta();
    struct Caso {
        std::int16_t sel, corte, xy, z;
        double zo, zd;
        std::vector<std::string> lineas;
        std::int16_t modo;
    };
    // SelCodigos 1024 adds "Selección de códigos 3." before the code lines. CrearCodigos drops the
    // line about loading only codes present in the destination. TransfXY and TransfZ are on at -1
    // and off at 0. In the first case TransfZ is -1 but ZOrig equals ZDest, so no change of Z is
    // reported.
    const Caso casos[] = {
        {1024, 1, 0, -1, 5, 5,
         {"Selección de códigos 3.", "No se crean en destino los códigos de origen no existentes.",
          "Sólo se cargan los elementos gráficos con código en destino.", "No hay Corte.",
          "No hay transformación de coordenadas X,Y.", "No hay cambio del plano Z."},
         1024},
        {OpcionesReunion::CrearCodigos, 3, -1, -1, 0, 2,
         {"Se crean en destino los códigos de origen no existentes.", "Hay Corte. Se carga la zona Interior.",
          "Hay transformación de coordenadas X,Y.", "Hay cambio del plano Z."},
         0},
        {4096, 12, 0, 0, 0, 2,
         {"No se crean en destino los códigos de origen no existentes.",
          "Sólo se cargan los elementos gráficos con código en destino.", "Hay Corte. Se carga la zona Exterior.",
          "No hay transformación de coordenadas X,Y.", "No hay cambio del plano Z."},
         0},
    };
    for (const auto& k : casos) {
        Destino d;
        d.d->FijaModoVisualizacion(256);
        OpcionesReunion op = Opciones();
        op.SelCodigos = k.sel;
        Rectangulo(op, 0, 0, 10, 10, k.corte);
        op.TransfXY = k.xy;
        // Second points at x 1 keep each pair distinct, so the transformation check passes when it
        // is on.
        op.OrigX2 = op.DestX2 = 1;
        op.TransfZ = k.z;
        op.ZOrig = k.zo;
        op.ZDest = k.zd;
        auto r = Ejecuta(fuente, *d.d, op);
        ASSERT_TRUE(r->ok);
        const auto tras = r->g.Tras("", 3);  // after the source's two blank lines
        // The option lines start three lines after the parenthesised source path, past its two
        // blank lines.
        auto i = std::find(r->g.lineas.begin(), r->g.lineas.end(), "(" + fuente + ")");
        ASSERT_NE(i, r->g.lineas.end());
        EXPECT_EQ(std::vector<std::string>(i + 3, i + 3 + static_cast<std::ptrdiff_t>(k.lineas.size())), k.lineas)
            << k.sel;
        // The display mode follows the case: 1024 when SelCodigos is 1024, and 0 for the other
        // two. It replaces the 256 set before the run.
        EXPECT_EQ(d.d->ModoVisualizacion(), k.modo);
        EXPECT_EQ(d.d->EscalaRef(), 1000);
    }
}

TEST(clReunion, CodesAreCreatedOnceOrSkippedSilently) {
    Origen o;
    o.d.Simbolo("SIMB", 1, 1);
    o.d.Simbolo("SIMB", 2, 2);
    o.d.Texto("ROT", 301, 3, 3, "calle");
    const std::string fuente = o.Ruta();
    {
        Destino d(false);
        d.d.Codigo("ROT", 301);
        OpcionesReunion op = Opciones();
        op.SelCodigos = OpcionesReunion::CrearCodigos;
        auto r = Ejecuta(fuente, *d.d, op);
        // Two SIMB elements give one ATN line: the code is added at the first and found at the
        // second.
        EXPECT_EQ(std::count(r->g.lineas.begin(), r->g.lineas.end(), "ATN: Añadido en destino el código de origen SIMB"),
                  1);
        // Three saved: the two symbols and the text.
        EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 3"));
        EXPECT_TRUE(d.d->BuscaCodigoNombre("SIMB"));
    }
    {
        Destino d(false);
        d.d.Codigo("ROT", 301);
        // With default options the SIMB elements are skipped without any ATN line, and SIMB is
        // never added, so only the text is saved.
        auto r = Ejecuta(fuente, *d.d, Opciones());
        EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 1"));
        for (const auto& l : r->g.lineas) EXPECT_EQ(l.rfind("ATN", 0), std::string::npos) << l;
        EXPECT_FALSE(d.d->BuscaCodigoNombre("SIMB"));
    }
}

TEST(clReunion, TypeStyleAndCoincidentCodeChecksGiveTheirLines) {
    Origen o;
    // OTRA is a code only the source has; the LINDE line names it as its coincident code.
    o.d.Codigo("OTRA", 201);
    o.d.Linea3("EJE3D", 203, {{0, 0, 1}, {5, 5, 2}});
    o.d.Texto("CENT", 303, 1, 1, "12", 10, 0, 1140);
    o.d.Linea("LINDE", 201, {{0, 0}, {9, 9}}, {"OTRA"});
    const std::string fuente = o.Ruta();
    Destino d(false);
    // EJE3D is a 2D-line code (201) in the destination, CENT's style differs (1150), and OTRA is
    // absent. All three source elements are therefore refused.
    d.d.Codigo("EJE3D", 201).Codigo("CENT", 303, EnPantalla, 1150).Codigo("LINDE", 201);
    auto r = Ejecuta(fuente, *d.d, Opciones());
    EXPECT_EQ(r->g.Tras("ERR: No coinciden tipos en código EJE3D", 1),
              std::vector<std::string>{"     Origen: Línea 3D Destino: Línea 2D"});
    const auto estilo = r->g.Tras("ERR: No coinciden tipos de centroides en código CENT", 1);
    ASSERT_EQ(estilo.size(), 1u);
    // Style names come from defDat::NombreEstilo, so the test does not depend on their text.
    EXPECT_EQ(estilo[0], "     Origen: " + defDat::NombreEstilo(1140) + " Destino: " + defDat::NombreEstilo(1150));
    EXPECT_TRUE(r->g.Tiene("ERR: Código COINCIDENTE en origen OTRA no existe en destino."));
    EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 0"));
}

TEST(clReunion, SourcesThatCannotBeMergedAreReportedAndSkipped) {
    Origen bueno;
    bueno.d.Simbolo("SIMB", 1, 1);
    const std::string fuente = bueno.Ruta();
    const auto otro = archivos().Bloquea(fuente);  // locked by another: merged normally
    ASSERT_TRUE(otro);
    // Made with Nuevo rather than DelPrograma; the run reports it as not compatible.
    DocumentoPrueba ajeno(DocumentoPrueba::Nuevo{"ajeno.slv"});
    ajeno->GuardaSiModificado(false, false);
    CarpetaPrueba c;
    const std::string corto = c / "corto.slv";
    {
        std::ifstream f(fuente, std::ios::binary);
        std::string b(std::istreambuf_iterator<char>(f), {});
        // The first 100 bytes of a valid file, reported as invalid or locked like the text file.
        std::ofstream(corto, std::ios::binary) << b.substr(0, 100);
    }
    const std::string texto = c / "texto.slv";
    std::ofstream(texto) << "hola";
    ListaArchivos l = ListaNueva();
    // Seven slots: the valid file, an incompatible one, a truncated one, text, a missing file, a
    // blank slot, and the valid file again. The blank slot is not counted, giving 6 sources.
    for (const auto& r : {fuente, ajeno.ruta, corto, texto, c / "falta.slv", std::string(""), fuente}) Añade(l, r);
    const std::string lista = c / "lista.lag";
    l.Guarda(lista);

    Destino d;
    auto r = Ejecuta(lista, *d.d, Opciones());
    ASSERT_TRUE(r->ok);
    EXPECT_TRUE(r->g.Tiene("Número de Archivos Gráficos origen: 6"));
    EXPECT_TRUE(r->g.Tiene("ERR: Archivo Gráfico no compatible con Quimbrel: " + ajeno.ruta));
    EXPECT_EQ(r->g.Tras("ERR: Archivo Gráfico no válido o está bloqueado por otro", 1),
              std::vector<std::string>{"     usuario: " + corto});
    EXPECT_TRUE(r->g.Tiene("     usuario: " + texto));
    EXPECT_TRUE(r->g.Tiene("ERR: No se encontró el archivo: " + c / "falta.slv"));
    // Each copy of fuente saves its one symbol, so the destination ends with 2.
    EXPECT_EQ(std::count(r->g.lineas.begin(), r->g.lineas.end(), "** Elementos gráficos guardados en destino: 1"), 2);
    EXPECT_EQ(d.d->NumeroElementos(), 2);
    // Progress over the seven slots.
    ASSERT_GE(r->g.eventos.size(), 2u);
    // Progress runs from 0 to 7, the slot count including the blank slot, and reaches 6.
    EXPECT_EQ(r->g.eventos.front(), "inicio  0 7");
    EXPECT_EQ(r->g.eventos.back(), "final");
    EXPECT_NE(std::find(r->g.eventos.begin(), r->g.eventos.end(), "valor 6.000000"), r->g.eventos.end());
}

// The seed code lists the build writes beside the program are the program's
// own graphic files: each one is read to its end, none refused.
TEST(clReunion, TheSeedListsBesideTheProgramAreMerged) {
    for (const char* semilla : {"SemiFICCClasico.slv", "SemiFICCMUCUrb.slv", "SemiFICCMUCRus.slv", "SemiCodCU1.slv"}) {
        // QUIMBREL_BIN is where the build writes the program. Nothing is saved from any seed file,
        // and no line may start with ERR.
        const std::string ruta = std::string(QUIMBREL_BIN) + "/" + semilla;
        Destino d;
        auto r = Ejecuta(ruta, *d.d, Opciones());
        EXPECT_TRUE(r->ok) << semilla;
        EXPECT_TRUE(r->g.Tiene("** Archivo Gráfico origen: " + ruta)) << semilla;
        EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 0")) << semilla;
        for (const std::string& l : r->g.lineas) EXPECT_NE(l.rfind("ERR", 0), 0u) << semilla << ": " << l;
    }
}

TEST(clReunion, TheDestinationItselfIsRefusedThroughALinkButNotAnotherCase) {
    Destino d;
    d.d.Simbolo("SIMB", 1, 1);
    d.d->GuardaSiModificado(false, false);
    CarpetaPrueba c;
    const std::string enlace = c / "enlace.slv";
    // A link to the destination is recognised as the same file and refused, just like its own
    // path.
    std::filesystem::create_symlink(d.d.ruta, enlace);
    Origen o;
    o.d.Simbolo("SIMB", 5, 5);
    o.Ruta();
    // A copy of the source in the destination's folder, named like it but in capitals. It is
    // merged as a different file.
    const std::string otraCaja = d.d.carpeta / "DESTINO.slv";
    std::filesystem::copy_file(o.d.ruta, otraCaja);
    ListaArchivos l = ListaNueva();
    for (const auto& r : {enlace, d.d.ruta, otraCaja}) Añade(l, r);
    const std::string lista = c / "lista.lag";
    l.Guarda(lista);
    auto r = Ejecuta(lista, *d.d, Opciones());
    ASSERT_TRUE(r->ok);
    EXPECT_EQ(r->g.Tras("ERR: Origen y Destino son el mismo archivo.", 1),
              std::vector<std::string>{"     No se carga: " + enlace});
    EXPECT_TRUE(r->g.Tiene("     No se carga: " + d.d.ruta));
    EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 1"));
    // Two elements: the destination's own symbol plus the one from the copy.
    EXPECT_EQ(d.d->NumeroElementos(), 2);
}

TEST(clReunion, InvalidElementsAndDegenerateLinesAreNotCopied) {
    Origen o;
    // Style 1000 on a centroid code is refused as a centroid type.
    o.d.Codigo("MAL", 303, EnPantalla, 1000);
    o.d.Texto("MAL", 303, 4, 5, "1", 10, 0, 1000);
    // A line whose two points coincide.
    o.d.Linea("LINDE", 201, {{3, 3}, {3, 3}});
    const std::string fuente = o.Ruta();
    Destino d;
    d.d.Codigo("MAL", 303, EnPantalla, 1000);
    auto r = Ejecuta(fuente, *d.d, Opciones());
    // After the style error come the element's position, the general invalid-element error, and
    // the same position again.
    const auto tras = r->g.Tras("ERR: Tipo de centroide no válido.", 3);
    ASSERT_EQ(tras.size(), 3u);
    EXPECT_EQ(tras[0].rfind("     X=4.000  Y=5.000  ", 0), 0u) << tras[0];
    EXPECT_EQ(tras[1], "ERR: Elemento gráfico no válido.");
    EXPECT_EQ(tras[2], tras[0]);
    // Neither the centroid nor the degenerate line is saved.
    EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 0"));
}

TEST(clReunion, TheSimilarityMovesPositionsScalesDimensionsAndKeepsAngles) {
    struct Caso {
        std::string nombre;
        double ox1, oy1, ox2, oy2, dx1, dy1, dx2, dy2;
        // where (10, 0) goes, and the dimension's factor
        double x, y, factor;
    };
    // "cuarto de vuelta" maps (0, 0)-(1, 0) onto (100, 100)-(100, 101), a quarter turn plus a
    // shift, so (10, 0) goes to (100, 110). "puntos a 1.5" is the identity. "puntos lejanos"
    // doubles distances, sending (10, 0) to (20, 0) and doubling a dimension's distance.
    const Caso casos[] = {
        {"cuarto de vuelta", 0, 0, 1, 0, 100, 100, 100, 101, 100, 110, 1},
        {"puntos a 1.5", 0, 0, 1.5, 0, 0, 0, 1.5, 0, 10, 0, 1},
        {"puntos lejanos", 0, 0, 50000, 0, 0, 0, 100000, 0, 20, 0, 2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Origen o;
        // A text at (10, 0) with angle 0.5, which stays 0.5 even through the quarter turn.
        o.d.Texto("ROT", 301, 10, 0, "calle", 10, 0.5f);
        // Two dimensions, both with distance 10: one 10 long (AcotX2 10) and one with coinciding
        // ends (AcotX2 0).
        for (const double largo : {10.0, 0.0}) {
            cldGElto a;
            a.Codigo("ACOT");
            a.Tipo(311);
            a.Rotulo("cota");
            a.Ancho(10);
            a.AcotX2 = largo;
            a.AcotDist = 10;
            a.AcotDesp(0);
            o.d.Alta(a);
        }
        const std::string fuente = o.Ruta();
        Destino d;
        OpcionesReunion op = Opciones();
        // Escala is 500 here, yet the expected factors come only from the two point pairs.
        op.Escala = 500;
        op.TransfXY = -1;
        op.OrigX1 = k.ox1, op.OrigY1 = k.oy1, op.OrigX2 = k.ox2, op.OrigY2 = k.oy2;
        op.DestX1 = k.dx1, op.DestY1 = k.dy1, op.DestX2 = k.dx2, op.DestY2 = k.dy2;
        auto r = Ejecuta(fuente, *d.d, op);
        ASSERT_TRUE(r->ok);
        EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 3"));
        const auto v = Elementos(*d.d);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_NEAR(v[0].x, k.x, 1e-6);
        EXPECT_NEAR(v[0].y, k.y, 1e-6);
        EXPECT_FLOAT_EQ(v[0].angulo, 0.5f);
        // The dimension 10 long: its stated distance follows the scale;
        // coinciding ends keep theirs.
        EXPECT_NEAR(std::abs(v[1].dist), 10 * k.factor, 1e-6);
        EXPECT_NEAR(std::abs(v[2].dist), 10, 1e-9);
        // No element may produce an ERR line.
        for (const auto& l : r->g.lineas) EXPECT_EQ(l.rfind("ERR", 0), std::string::npos) << l;
    }
}

TEST(clReunion, ZShiftByType) {
    Origen o;
    o.d.Linea3("EJE3D", 203, {{0, 0, 1}, {5, 5, 2}});
    o.d.Linea3("LINDE", 201, {{0, 0, 0}, {5, 5, 0}});
    o.d.Cota("COTA", 1, 1, 7);
    o.d.Acotacion("ACOT", 5, 0, "10", 0, 0, 10, 0);
    const std::string fuente = o.Ruta();
    Destino d;
    OpcionesReunion op = Opciones();
    // TransfZ is on, so ZOrig 100 to ZDest 110 shifts heights by 10.
    op.TransfZ = -1;
    op.ZOrig = 100;
    op.ZDest = 110;
    auto r = Ejecuta(fuente, *d.d, op);
    ASSERT_TRUE(r->ok);
    const auto v = Elementos(*d.d);
    ASSERT_EQ(v.size(), 4u);
    // The 3D line's first point goes from 1 to 11. The 2D line stays at 0, the height point goes
    // from 7 to 17, and the dimension stays at 0.
    EXPECT_DOUBLE_EQ(v[0].z, 11);
    EXPECT_DOUBLE_EQ(v[1].z, 0);
    EXPECT_DOUBLE_EQ(v[2].z, 17);
    EXPECT_DOUBLE_EQ(v[3].z, 0);
}

TEST(clReunion, CutsKeepTheChosenSideWithEveryAttribute) {
    struct Caso {
        std::string nombre;
        std::int16_t corte;
        std::vector<std::array<double, 2>> linea;
        std::int32_t piezas;
    };
    // "cruza" crosses the square once. "entra sale entra" enters, leaves above y = 10 and enters
    // again, giving 2 inside pieces. Exterior cuts of a crossing line keep its two ends.
    const Caso casos[] = {
        {"cruza", 3, {{-5, 5}, {15, 5}}, 1},
        {"entra sale entra", 3, {{-5, 2}, {5, 2}, {5, 20}, {8, 20}, {8, 5}, {15, 5}}, 2},
        {"dentro, exterior", 12, {{1, 1}, {9, 9}}, 0},
        {"dentro, interior", 3, {{1, 1}, {9, 9}}, 1},
        {"cruza, exterior", 12, {{-5, 5}, {15, 5}}, 2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        Origen o;
        cldGElto e;
        e.Codigo("LINDE");
        e.Tipo(201);
        for (const auto& p : k.linea) e.AñadePunto(p[0], p[1], 0);
        // A coincidence with EJE3D, which every piece must still carry.
        e.AñadeCoincidencia(1, "EJE3D");
        o.d.Alta(e);
        // A symbol inside the square, kept only by the interior cut.
        o.d.Simbolo("SIMB", 5, 5);
        const std::string fuente = o.Ruta();
        Destino d;
        OpcionesReunion op = Opciones();
        Rectangulo(op, 0, 0, 10, 10, k.corte);
        auto r = Ejecuta(fuente, *d.d, op);
        ASSERT_TRUE(r->ok);
        std::int32_t lineas = 0, simbolos = 0;
        for (bool h = d.d->PrimerElto(); h; h = d.d->SiguienteElto()) {
            cldGElto& x = d.d->LeeElto();
            if (x.Tipo() == 201) {
                ++lineas;
                std::int32_t elin = 0;
                std::string codigo;
                ASSERT_TRUE(x.PrimeraCoincidencia() && x.LeeCoincidencia(elin, codigo));
                EXPECT_EQ(defGeneral::QuitaBlancos(codigo), "EJE3D");
            } else {
                ++simbolos;
            }
        }
        EXPECT_EQ(lineas, k.piezas);
        EXPECT_EQ(simbolos, k.corte == 3 ? 1 : 0);
    }
}

TEST(clReunion, ALongZigzagIsCutIntoThousandsOfPieces) {
    Origen o;
    cldGElto e;
    e.Codigo("LINDE");
    e.Tipo(201);
    // 32 767 points going up and down across the zone's top edge.
    for (std::int32_t i = 0; i < 32767; ++i) e.AñadePunto(i * 0.01, i % 2 ? 12.0 : 8.0, 0);
    o.d.Alta(e);
    const std::string fuente = o.Ruta();
    Destino d;
    OpcionesReunion op = Opciones();
    // The zone spans x from -1 to 400, covering every x up to 327.66, so only the y = 10 edge cuts
    // the line.
    Rectangulo(op, -1, 0, 400, 10, 3);
    auto r = Ejecuta(fuente, *d.d, op);
    ASSERT_TRUE(r->ok);
    // Even-indexed points at y 8 are inside and odd ones at 12 are outside. Indices 0 to 32766
    // give 16384 even points, each at the centre of its own inside piece.
    EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 16384"));
    EXPECT_EQ(d.d->NumeroElementos(), 16384);
}

TEST(clReunion, OpeningAndClosingANewDestination) {
    SistemaDePrueba s;
    CarpetaPrueba c;
    clReunion m;
    std::unique_ptr<clDat> destino;
    // Creates a new file with scale 2000, the given program name and initial style 11.
    ASSERT_TRUE(m.AbrirDestino(c / "hoja.slv", destino, 2000, "Selvatro y más", 11));
    EXPECT_EQ(destino->EscalaRef(), 2000);
    EXPECT_EQ(destino->EstiloInicial(), 11);
    DatINI d;
    destino->DatosCabecera(d);
    EXPECT_EQ(d.ClaseGrafico, 2);
    EXPECT_EQ(d.ValorInternoArchivo, 2);
    EXPECT_EQ(d.DatoCreacion6, 3);
    EXPECT_EQ(d.DatoCreacionDoble, 20);
    RegCodigo cod = CodigoPrueba("SIMB", 101);
    destino->AñadeCodigo(cod);
    cldGElto e;
    e.Codigo("SIMB");
    e.Tipo(101);
    e.X0 = 300500;
    e.Y0 = 4000100;
    destino->AñadeElto(e);
    // Closing saves the file and nulls the pointer. The next line calls it again with the null
    // pointer.
    m.CerrarDestino(destino);
    EXPECT_EQ(destino, nullptr);
    m.CerrarDestino(destino);

    // The file saved and unlocked: it opens again, writable, with its element.
    clDat otra;
    clMath g;
    DatINI a = prueba_documento::Apertura(c / "hoja.slv");
    otra.Inicio(a, &g, "");
    // Not read-only on reopening, and holding the saved element.
    EXPECT_FALSE(otra.SoloConsulta());
    EXPECT_EQ(otra.NumeroElementos(), 1);

    // A path that cannot be made gives no document.
    std::ofstream(c / "archivo") << "x";
    // A regular file named "archivo" stands where a folder is needed, so the path cannot be made.
    EXPECT_FALSE(m.AbrirDestino(c / "archivo/hoja.slv", destino, 2000, "Selvatro", 11));
    EXPECT_EQ(destino, nullptr);
}

TEST(clReunion, AnElementTheDestinationRefusesIsReportedAndNotCounted) {
    Origen o;
    // A height point at (1, 2) with Z 7. Shifted by about 1e300, it is refused by the destination.
    o.d.Cota("COTA", 1, 2, 7);
    o.d.Linea("LINDE", 201, {{0, 0}, {4, 4}});  // a 2D line keeps its Z
    const std::string fuente = o.Ruta();
    Destino d;
    OpcionesReunion op = Opciones();
    op.TransfZ = -1;
    op.ZDest = 1e300;  // a height the file cannot hold
    auto r = Ejecuta(fuente, *d.d, op);
    ASSERT_TRUE(r->ok);
    auto i = std::find_if(r->g.lineas.begin(), r->g.lineas.end(),
                          [](const std::string& l) { return l.rfind("ERR: ", 0) == 0; });
    ASSERT_NE(i, r->g.lineas.end());
    ASSERT_NE(i + 1, r->g.lineas.end());
    // The line after the first ERR gives the refused element's position.
    EXPECT_EQ((i + 1)->rfind("     X=1.000  Y=2.000  ", 0), 0u) << *(i + 1);
    // Only the 2D line, whose Z is not shifted, is saved.
    EXPECT_TRUE(r->g.Tiene("** Elementos gráficos guardados en destino: 1"));
    EXPECT_EQ(Elementos(*d.d).size(), 1u);
}

// Seeded random lines cut by a four-cornered zone, compared piece count and
// length with Shapely's intersection and difference (tests/tools/recortes.py).
TEST(clReunion, CutLinesMatchShapely) {
    // In recortes.txt, a "# zona" line holds two words and eight zone numbers. Each case line
    // holds a point count, the points, then for each side a separator word, a piece count and a
    // length: interior first, then exterior.
    std::ifstream f(DatosPrueba("reunion/recortes.txt"));
    ASSERT_TRUE(f);
    struct Caso {
        std::vector<std::array<double, 2>> puntos;
        std::int32_t piezas[2];
        double longitud[2];
    };
    std::vector<Caso> casos;
    std::array<double, 8> zona{};
    for (std::string linea; std::getline(f, linea);) {
        std::istringstream s(linea);
        if (linea.rfind("# zona", 0) == 0) {
            std::string a, b;
            s >> a >> b;
            for (double& v : zona) s >> v;
            continue;
        }
        if (linea.empty() || linea[0] == '#') continue;
        Caso c;
        std::int32_t n = 0;
        s >> n;
        c.puntos.resize(static_cast<std::size_t>(n));
        for (auto& p : c.puntos) s >> p[0] >> p[1];
        std::string barra;
        s >> barra >> c.piezas[0] >> c.longitud[0] >> barra >> c.piezas[1] >> c.longitud[1];
        ASSERT_FALSE(s.fail()) << linea;
        casos.push_back(c);
    }
    // Requiring more than 100 cases keeps an empty or cut data file from passing trivially.
    ASSERT_GT(casos.size(), 100u);

    // One source: case k is a 3D line at height k, which its pieces keep.
    Origen o;
    for (std::size_t k = 0; k < casos.size(); ++k) {
        cldGElto e;
        e.Codigo("EJE3D");
        e.Tipo(203);
        // Height k lets every piece be traced back to its case by rounding its Z.
        for (const auto& p : casos[k].puntos) e.AñadePunto(p[0], p[1], static_cast<double>(k));
        o.d.Alta(e);
    }
    const std::string fuente = o.Ruta();
    for (const int lado : {0, 1}) {
        SCOPED_TRACE(lado ? "exterior" : "interior");
        Destino d;
        OpcionesReunion op = Opciones();
        op.Corte = lado ? OpcionesReunion::CorteExterior : OpcionesReunion::CorteInterior;
        // The zone numbers are read in the order SO, NO, NE, SE.
        op.XSO = zona[0], op.YSO = zona[1], op.XNO = zona[2], op.YNO = zona[3];
        op.XNE = zona[4], op.YNE = zona[5], op.XSE = zona[6], op.YSE = zona[7];
        auto r = Ejecuta(fuente, *d.d, op);
        ASSERT_TRUE(r->ok);
        std::vector<std::int32_t> piezas(casos.size());
        std::vector<double> longitud(casos.size());
        for (bool h = d.d->PrimerElto(); h; h = d.d->SiguienteElto()) {
            cldGElto& e = d.d->LeeElto();
            double x, y, z, px = 0, py = 0;
            bool primero = true;
            double l = 0;
            std::size_t k = 0;
            // Sums segment lengths over the piece's points until LeePunto returns false.
            for (bool p = e.PrimerPunto(); p && e.LeePunto(x, y, z);) {
                if (!primero) l += std::hypot(x - px, y - py);
                k = static_cast<std::size_t>(std::lround(z));
                primero = false;
                px = x, py = y;
            }
            // k comes from the piece's last point; a value past the cases would mean a changed Z.
            ASSERT_LT(k, casos.size());
            ++piezas[k];
            longitud[k] += l;
        }
        for (std::size_t k = 0; k < casos.size(); ++k) {
            EXPECT_EQ(piezas[k], casos[k].piezas[lado]) << "caso " << k;
            // Points are stored as offsets in single precision.
            EXPECT_NEAR(longitud[k], casos[k].longitud[lado], 0.01) << "caso " << k;
        }
    }
}
