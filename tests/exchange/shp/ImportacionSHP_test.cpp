/*
 * Tests the shapefile parcel import: reading the MAPA catalogue beside a chosen shapefile, size
 * checks on layer files, turning DGC codes into document codes through a table, and import runs
 * over one or all maps. Most tests build a Corrida, which wires the importer to temporary program
 * and personal folders, in-memory settings, an in-memory document, listeners that record their
 * calls and layer readers that record what they were asked. LeerMapas must succeed before
 * ImportarMapas, with Seleccion and the Check flags set in between. Readers can run a hook
 * mid-import, which tests use to close the document, spoil target files or lock them. Results are
 * judged from the report file read back as lines, the status text, the listener calls and the
 * files written.
 */
#include "exchange/shp/ImportacionSHP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "exchange/tablas/ServicioTabla.h"
#include "exchange/tablas/TablaTBF.h"
#include "lists/ListaArchivos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/BloqueoAjeno.h"
#include "tests/support/ColegaTrasPregunta.h"
#include "tests/support/DocumentoPrueba.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;

namespace {

// Line ending used in the importer's messages, status text and report; expected texts are built
// with it.
const std::string CRLF = "\r\n";

// Path inside the shared test data; tests that spoil a delivery go through CopiaEntrega so the
// shared copy stays intact.
std::string Entrega(const std::string& nombre) { return DatosPrueba("shp/entregas/" + nombre); }

// A copy of a delivery in the test's folder, to be spoiled.
std::string CopiaEntrega(const CarpetaPrueba& dir, const std::string& nombre) {
    const std::string destino = dir / nombre;
    // Recursive so a whole delivery folder can be copied; the copy lands in the run's own folder,
    // which is removed with it.
    fs::copy(Entrega(nombre), destino, fs::copy_options::recursive);
    return destino;
}

std::string LeeTexto(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    // Binary mode keeps each CR LF pair for Lineas to split on; a file that cannot be opened
    // yields an empty string.
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Splits on CR LF only, so a lone LF stays inside its line. Example: "a\r\n\r\nb\r\n" gives {"a",
// "", "b"}: the trailing separator adds no empty last line, and empty text gives no lines.
std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> v;
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t f = texto.find("\r\n", i);
        if (f == std::string::npos) {
            v.push_back(texto.substr(i));
            break;
        }
        v.push_back(texto.substr(i, f - i));
        // Skips both characters of the separator.
        i = f + 2;
    }
    return v;
}

// What a listener was told, one text per call.
struct Oyente : OyenteCalculo {
    // One text per call, in call order; bar values are cut to int, so "Inicio t 0 12" or "Valor
    // 3".
    std::vector<std::string> llamadas;
    void BarInicio(const std::string& t, double a, double b) override {
        // An empty title leaves two spaces, as in the "Inicio  0 12" the local bar is expected to
        // show.
        llamadas.push_back("Inicio " + t + " " + std::to_string(static_cast<int>(a)) + " " +
                           std::to_string(static_cast<int>(b)));
    }
    void BarValor(double v) override { llamadas.push_back("Valor " + std::to_string(static_cast<int>(v))); }
    void BarFinal() override { llamadas.push_back("Final"); }
    void Mensaje(const std::string& t) override { llamadas.push_back("Mensaje " + t); }
};

// A table service over a TablaTBF that tests fill with pairs; both code lookups go straight to
// that table.
struct TablaPrueba : ServicioTabla {
    TablaTBF t;
    std::string archivo = "/tablas/TabFICCImpMUCV2.tbf";
    TablaPrueba() { t.Vacia(); }
    std::string TransfCodInfo(const std::string& interno) override { return t.TransfCodInfo(interno); }
    std::string TransfCodExt(const std::string& externo, std::int32_t orden) override {
        return t.TransfCodExt(externo, orden);
    }
    // This path is what the report prints under the table heading when a run uses this service.
    std::string ArchivoTBF() const override { return archivo; }
};

// A run over a delivery: the test's program and personal folders, settings in
// memory, a document with a few codes, and readers that record their calls.
struct Corrida {
    // Holds the program, personal and graphic folders; every path the importer writes in these
    // tests lies under it.
    CarpetaPrueba dir;
    // System stub whose program and personal folders are pointed into dir below.
    SistemaDePrueba s;
    // Settings the importer reads, such as the DatFmt and DatGen folders; installed in the
    // constructor and uninstalled in the destructor.
    AjustesMemoria aj;
    DocumentoPrueba doc{DocumentoPrueba::EnMemoria{}};
    ImportacionSHP imp;
    Oyente local, principal;
    // One entry per reader call, "kind map layers", e.g. "Parcelas 123 PARCELA".
    std::vector<std::string> lecturas;
    // Optional hook run after each recorded read; tests use it to change files or the document
    // while an import is running.
    std::function<void()> enLectura;

    Corrida() {
        fs::create_directories(dir / "programa");
        fs::create_directories(dir / "casa");
        fs::create_directories(dir / "graf");
        // The importer derives the default table seed and the fallback list folder from these two
        // folders.
        s->carpetaPrograma = dir / "programa";
        s->carpetaPersonal = dir / "casa";
        InstalaAjustes(&aj);
        // Codes the document offers: "030201" and "PARC" are later sought in the per-map files,
        // and "EJE" is the table hit in CodigosDGC.
        doc.Codigo("030201", 201).Codigo("EJE", 203).Codigo("PARC", 303, EnPantalla, 1540);
        imp.valCopyRight = "Selvatro - pruebas";
        imp.valDat = &*doc;
        // Trailing slash kept; per-map folders such as graf/MAPA_20261212 are made under it.
        imp.valPathDatGraf = dir / "graf/";
        imp.valPathDatImag = dir / "imag/";
        imp.Local = &local;
        imp.Principal = &principal;
        // Builds a reader bound to one kind text; it records NumeroMapa as it stands at the call,
        // so the records show which map each step ran for. The readers read no geometry, so the
        // tests check the order and arguments of the steps only.
        auto graba = [this](const char* tipo) {
            return [this, tipo](ImportacionSHP& i, const std::vector<std::string>& capas) {
                std::string t = std::string(tipo) + " " + std::to_string(i.NumeroMapa);
                for (const auto& c : capas) t += " " + c;
                lecturas.push_back(t);
                if (enLectura) enLectura();
            };
        };
        // Each slot of Lectores gets its own kind text, so a recorded line names the slot the
        // importer called.
        imp.Lectores = {graba("Lineas"),   graba("Construccion"), graba("Cultivo"), graba("Parcelas"),
                        graba("Manzanas"), graba("Puntos"),       graba("Textos")};
    }
    ~Corrida() { InstalaAjustes(nullptr); }

    // Reads the file the importer names as its report, converts it from the ANSI code page so
    // accented expected texts compare as UTF-8, and splits it into lines.
    std::vector<std::string> Informe() {
        std::vector<std::uint8_t> ansi;
        const std::string t = LeeTexto(imp.ArchivoInforme());
        return Lineas(AnsiAUtf8(t));
    }
};

TEST(ImportacionSHP, CatalogoDeLaCarpetaDelArchivoElegido) {
    Corrida c;
    // Choosing another shapefile of the folder still reads MAPA, whatever the
    // letter case of its name.
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/OTRO.SHP")));
    // The catalogue folder is the chosen file's folder even though OTRO.SHP itself is not the
    // catalogue.
    EXPECT_EQ(c.imp.CarpetaCatalogo(), Entrega("completa"));
    ASSERT_EQ(c.imp.Mapas().size(), 2u);
    const RegMapa& u = c.imp.Mapas()[0];
    // List text is number, kind abbreviation, code and name, separated by spaces.
    EXPECT_EQ(u.TextoLista, "000123 Urb. 29011U Centro urbano");
    EXPECT_EQ(u.NombreBase(), "000123_29011U");
    EXPECT_EQ(u.HCX, 1000);
    EXPECT_EQ(u.HCY, 2000);
    EXPECT_EQ(u.TipoMalla, 1.5);
    const RegMapa& r = c.imp.Mapas()[1];
    // The kind is upper-cased on reading.
    EXPECT_EQ(r.Tipo, "R");  // "r" in the table
    EXPECT_EQ(r.TextoLista, "000007 Rús. 03045R Rústico Norte");
    EXPECT_EQ(r.NombreBase(), "000007_03045R");
    // The header names the catalogue with lower-case extensions even though the delivery's files
    // are upper-case; each line ends in CR LF and a blank line closes it.
    EXPECT_EQ(c.imp.TextoCabecera(), "Archivo SHP: " + Entrega("completa") + "/MAPA.shp" + CRLF + "Archivo DBF: " +
                                         Entrega("completa") + "/MAPA.dbf" + CRLF + CRLF);
    // After a successful read the status text is the header plus one more line break.
    EXPECT_EQ(c.imp.TextoEstado(), c.imp.TextoCabecera() + CRLF);
    // Base name taken from the catalogue; later runs name the per-map folder and the list file
    // with it.
    EXPECT_EQ(c.imp.NombreBase, "MAPA_20261212");
}

TEST(ImportacionSHP, CatalogosQueNoSeLeen) {
    struct Caso {
        std::string nombre;
        std::function<std::string(Corrida&)> prepara;  // the chosen path
        std::string mensaje;
    };
    // Each case returns the path to choose after spoiling a copy, or points at a delivery that
    // cannot be used.
    const std::vector<Caso> casos = {
        {"carpeta sin MAPA.shp",
         [](Corrida& c) {
             const std::string d = CopiaEntrega(c.dir, "completa");
             fs::rename(d + "/MAPA.SHP", d + "/NADA.SHP");
             return d + "/OTRO.SHP";
         },
         "ERROR: Archivo SHP no existe:" + CRLF},
        {"sin MAPA.dbf",
         [](Corrida& c) {
             const std::string d = CopiaEntrega(c.dir, "uno");
             fs::remove(d + "/MAPA.DBF");
             return d + "/MAPA.SHP";
         },
         "ERROR: Archivo DBF no existe:" + CRLF},
        {"ningún mapa actual (FECHABAJA con blancos)", [](Corrida&) { return Entrega("ninguno/MAPA.SHP"); },
         "ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar."},
        {"MAPA.shp de 99 bytes",
         [](Corrida& c) {
             const std::string d = CopiaEntrega(c.dir, "uno");
             // One byte under the size that AbrirCapaSHP accepts, as TamañosMinimosDeLasCapas
             // shows with 99 and 100.
             fs::resize_file(d + "/MAPA.SHP", 99);
             return d + "/MAPA.SHP";
         },
         "ERROR: Archivo SHP no válido:" + CRLF},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A fresh run per case, so no catalogue or settings carry over from the previous one.
        Corrida c;
        GuionAvisos avisos;
        const std::string ruta = k.prepara(c);
        // The expected message is scripted before the call that must show it.
        avisos->EsperaMensaje(k.mensaje);
        EXPECT_FALSE(c.imp.LeerMapas(ruta));
        // A failed read leaves no catalogue folder behind.
        EXPECT_EQ(c.imp.CarpetaCatalogo(), "");
    }
}

TEST(ImportacionSHP, SinMapasActualesLaCabeceraLoDice) {
    Corrida c;
    GuionAvisos avisos;
    avisos->EsperaMensaje("ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar.");
    EXPECT_FALSE(c.imp.LeerMapas(Entrega("ninguno/MAPA.SHP")));
    // The error also reaches the status text as a line of its own between CR LFs.
    EXPECT_NE(c.imp.TextoEstado().find(CRLF + "ERROR: No se encontraron Mapas con Cartografía ACTUAL para cargar." +
                                       CRLF),
              std::string::npos);
}

TEST(ImportacionSHP, TamañosMinimosDeLasCapas) {
    CarpetaPrueba dir;
    struct Caso {
        std::string archivo;
        std::size_t bytes;
        bool shp;
        std::string empieza;
    };
    const std::vector<Caso> casos = {
        {"a.shp", 99, true, "ERROR: Archivo SHP no válido:" + CRLF + dir / "a.shp" + CRLF + "Tamaño: 99" + CRLF},
        // 100 bytes pass the size check: the missing index is the next one.
        {"b.shp", 100, true, "ERROR: Archivo SHX no existe:" + CRLF},
        {"c.txt", 100, true, "ERROR: No es .shp" + CRLF},
        {"a.dbf", 64, false, "ERROR: Archivo DBF no válido:" + CRLF + dir / "a.dbf" + CRLF + "Tamaño: 64" + CRLF},
        {"b.dbf", 65, false, "ERROR: "},
        {"falta.dbf", 0, false, "ERROR: Archivo DBF no existe:" + CRLF + dir / "falta.dbf" + CRLF},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.archivo);
        // Zero bytes means no file is written, which is the missing-file case.
        if (k.bytes) {
            // Filler bytes make no valid header; only the size, the name and the presence of
            // companion files matter at the steps checked.
            std::ofstream(dir / k.archivo, std::ios::binary) << std::string(k.bytes, '\x01');
        }
        const std::string t = k.shp ? ImportacionSHP::AbrirCapaSHP(dir / k.archivo)
                                    : ImportacionSHP::AbrirCapaDBF(dir / k.archivo);
        EXPECT_EQ(t.substr(0, k.empieza.size()), k.empieza);
        // For b.dbf only the "ERROR: " start is fixed, so this checks that the failure is not the
        // size one.
        if (k.archivo == "b.dbf") { EXPECT_EQ(t.find("Tamaño"), std::string::npos); }
    }
    EXPECT_EQ(ImportacionSHP::AbrirCapaSHP(Entrega("completa/MAPA.SHP")), "");
    EXPECT_EQ(ImportacionSHP::AbrirCapaDBF(Entrega("completa/CARVIA.DBF")), "");
}

TEST(ImportacionSHP, DialogoDelCatalogo) {
    Corrida c;
    GuionAvisos avisos;
    // The dialog's starting folder comes from this setting, with its trailing slash dropped, as
    // the check on carpetaInicial shows.
    c.aj.Guarda("Selvatro", "Instal", "DatFmt", Entrega("completa") + "/");
    c.imp.Titulo = "Quimbrel - Importar Parcelario .SHP y .DBF";
    // First a .dbf is chosen, which gets the extension message; Retry reopens the dialog, and the
    // shapefile chosen then is read.
    avisos->EsperaAbrir(Entrega("completa/CARVIA.DBF"))
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbRetry)
        .EsperaAbrir(Entrega("completa/OTRO.SHP"));
    ASSERT_TRUE(c.imp.LeerMapas());
    EXPECT_EQ(avisos->ultimoAbrir.titulo, "Quimbrel - Importar Parcelario .SHP y .DBF - Seleccione 'MAPA.SHP'");
    EXPECT_EQ(avisos->ultimoAbrir.filtro, "Archivos SHP (*.shp)|*.shp");
    EXPECT_EQ(avisos->ultimoAbrir.carpetaInicial, Entrega("completa"));
    EXPECT_EQ(avisos->ultimoAbrir.nombreInicial, "MAPA.SHP");
    EXPECT_EQ(avisos->ultimoAbrir.extensionDefecto, "shp");
    EXPECT_EQ(c.imp.Mapas().size(), 2u);

    // Cancel at the retry question gives up.
    Corrida d;
    // A second run with the same script answers Cancel, and LeerMapas then fails without a
    // catalogue.
    avisos->EsperaAbrir(Entrega("completa/CARVIA.DBF"))
        .EsperaMensaje("Extensión del nombre de archivo no válida.", vbCancel);
    EXPECT_FALSE(d.imp.LeerMapas());
}

TEST(ImportacionSHP, CodigosDGC) {
    Corrida c;
    // CLASICO and MUC differ only in the last value, 1140 against 1540, so the centroid cases
    // below show that this value decides acceptance.
    c.doc.Codigo("000201", 201)
        .Codigo("SIMBCEN", 102)
        .Codigo("CLASICO", 303, EnPantalla, 1140)
        .Codigo("MUC", 303, EnPantalla, 1540)
        .Codigo("GENERAL", 303, EnPantalla, 0)
        .Codigo("COTA", 302);
    struct Caso {
        std::string nombre;
        bool conTabla;
        std::int32_t codigo;
        std::string esperado;
    };
    // Traces: without a table 201 becomes "000201", which the document has, and 10203 becomes
    // "010203", which it lacks; with the table "010203" maps to FALTA (absent), then EJE
    // (present), so EJE wins; -5 becomes "0000-5", keeping its sign within six characters, and
    // maps to COTA.
    const std::vector<Caso> casos = {
        {"sin tabla: seis cifras", false, 201, "000201"},
        {"sin tabla: no está", false, 10203, ""},
        {"la tabla: el primero admitido", true, 10203, "EJE"},
        {"centroide de símbolo nunca", true, 5, ""},
        {"centroide clásico no, MUC sí", true, 6, "MUC"},
        {"centroide general", true, 7, "GENERAL"},
        {"negativo con su signo", true, -5, "COTA"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        TablaPrueba t;
        // Several pairs share an external code so that the order of candidates is tested; SIMBCEN
        // is a kind 102 code and is refused whatever the table says.
        for (auto [e, p] : std::vector<std::pair<std::string, std::string>>{{"010203", "FALTA"},
                                                                            {"010203", "EJE"},
                                                                            {"010203", "030201"},
                                                                            {"000005", "SIMBCEN"},
                                                                            {"000006", "CLASICO"},
                                                                            {"000006", "MUC"},
                                                                            {"000007", "GENERAL"},
                                                                            {"0000-5", "COTA"}})
            t.t.Añade(RegTabla::Par(p, e));
        // The importer takes ownership of a copy of the case's table, or of no table at all.
        c.imp.FijaTabla(k.conTabla ? std::make_unique<TablaPrueba>(t) : nullptr);
        EXPECT_EQ(c.imp.TransformaCodigoDGC(k.codigo), k.esperado);
        // Starts non-empty so that a success must clear the message.
        std::string mensaje = "x";
        EXPECT_EQ(c.imp.BuscaCodigoDGC(k.codigo, mensaje), !k.esperado.empty());
        if (k.esperado.empty()) {
            EXPECT_EQ(mensaje, "Código DGC " + std::to_string(k.codigo) +
                                   " no encontrado en tabla de transformación o su transformada no existe en "
                                   "lista de códigos o no es MUC.");
        } else {
            EXPECT_EQ(mensaje, "");
            // A successful search also leaves the found code current in the document.
            EXPECT_EQ(c.doc->NombreCodigo(), k.esperado);  // the code found is the current one
        }
    }
}

}  // namespace

namespace {

// The header of a list file as eight 32-bit numbers.
std::vector<std::uint32_t> CabeceraLista(const std::string& ruta) {
    // Reads the first 32 bytes as eight numbers in the machine's byte order; a shorter file gives
    // all zeros.
    const std::string b = LeeTexto(ruta);
    std::vector<std::uint32_t> v(8);
    if (b.size() >= 32) std::memcpy(v.data(), b.data(), 32);
    return v;
}

TEST(ImportacionSHP, CorridaDeTodosLosMapasConArchivoPorMapa) {
    Corrida c;
    c.aj.Guarda("Selvatro", "Instal", "DatGen", c.dir / "listas");
    fs::create_directories(c.dir / "listas");
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    std::string semillaPedida, presetPedido;
    // Records what the importer passes when it asks for a table: the seed file and a preset path.
    c.imp.PideTabla = [&](const std::string& semilla, const std::string& preset) -> std::unique_ptr<ServicioTabla> {
        semillaPedida = semilla;
        presetPedido = preset;
        return std::make_unique<TablaPrueba>();
    };
    c.imp.Seleccion = SeleccionTodas;
    // With every map selected and both flags set, the header announces one new graphic file per
    // map.
    c.imp.Check1 = c.imp.Check3 = true;
    ASSERT_TRUE(c.imp.ImportarMapas());
    // The seed is the table file in the program folder.
    EXPECT_EQ(semillaPedida, c.dir / "programa/TabFICCImpMUCV2.tbf");
    EXPECT_EQ(presetPedido, "");  // the user picks the table

    // Per-map files go into the graphic folder under the catalogue's base name.
    const std::string destino = c.dir / "graf/MAPA_20261212";
    // The list file goes to the DatGen folder, with the same base name and a .lag extension.
    const std::string lista = c.dir / "listas/MAPA_20261212.lag";
    const std::vector<std::string> informe = c.Informe();
    const std::vector<std::string> cabecera = {
        "IMPORTACION DE PARCELARIO .SHP y .DBF",
        "",
        "Archivo SHP: " + Entrega("completa") + "/MAPA.shp",
        "Archivo DBF: " + Entrega("completa") + "/MAPA.dbf",
        "",
        "",
        "Tabla de Transf. Códigos:",
        "/tablas/TabFICCImpMUCV2.tbf",
        "",
        "Tamaño de rótulos y símbolos de código.",
        "",
        "Se ocultan los errores de entidad lineal nula.",
        "",
        "Se aplican los coeficientes de transformación de coordenadas.",
        "",
        "Se crea un archivo gráfico nuevo con cada unidad de captura.",
        "Carpeta destino: " + destino,
        "Lista de archivos .slv en " + lista,
        "",
    };
    ASSERT_GE(informe.size(), cabecera.size());
    // The first 19 lines are the header; they are compared whole.
    EXPECT_EQ(std::vector<std::string>(informe.begin(), informe.begin() + 19), cabecera);
    const std::vector<std::string> resto(informe.begin() + 19, informe.end());
    // Each map block is a separator, the map line with its scale to three decimals, and the file
    // line; a last separator and "Final." close the report.
    const std::vector<std::string> esperado = {
        std::string(60, '>'),
        "** Mapa: 000123 Urb. 29011U Centro urbano - Escala: 1000.000",
        "** Archivo para la Unidad de Captura: " + destino + "/000123_29011U.slv",
        std::string(60, '>'),
        "** Mapa: 000007 Rús. 03045R Rústico Norte - Escala: 5000.000",
        "** Archivo para la Unidad de Captura: " + destino + "/000007_03045R.slv",
        std::string(60, '>'),
        "Final.",
    };
    EXPECT_EQ(resto, esperado);

    // The layer steps in order, each with its map.
    std::vector<std::string> pasos;
    // Maps run in catalogue order, 123 then 7, with eleven reader calls each; the Cultivo step
    // receives three layers in one call.
    for (int m : {123, 7}) {
        const std::string n = std::to_string(m);
        for (const std::string& p :
             {"Lineas " + n + " ELEMLIN", "Lineas " + n + " EJES", "Lineas " + n + " LIMITES",
              "Construccion " + n + " CONSTRU", "Cultivo " + n + " SUBPARCE RUSUBPARCELA RUCULTIVO",
              "Parcelas " + n + " PARCELA", "Manzanas " + n + " MASA", "Puntos " + n + " ELEMPUN",
              "Puntos " + n + " ALTIPUN", "Textos " + n + " ELEMTEX", "Lineas " + n + " ERRLIN"})
            pasos.push_back(p);
    }
    EXPECT_EQ(c.lecturas, pasos);
    // The main window's bar over the list; the local one over the twelve steps.
    EXPECT_EQ(c.principal.llamadas,
              (std::vector<std::string>{"Mensaje Importar Parcelario .SHP y .DBF",
                                        "Inicio Importar Parcelario .SHP y .DBF 0 1", "Valor 0", "Valor 1", "Final"}));
    std::vector<std::string> barra;
    for (const auto& l : c.local.llamadas)
        if (l.rfind("Mensaje", 0) != 0) barra.push_back(l);
    std::vector<std::string> unMapa = {"Inicio  0 12"};
    for (int i = 1; i <= 12; ++i) unMapa.push_back("Valor " + std::to_string(i));
    unMapa.push_back("Final");
    std::vector<std::string> dos = unMapa;
    dos.insert(dos.end(), unMapa.begin(), unMapa.end());
    EXPECT_EQ(barra, dos);
    // With the urban map among those read, the document's reference scale ends at 1000; a
    // rural-only run leaves 5000.
    EXPECT_EQ(c.doc->EscalaRef(), 1000);  // an urban map was among them
    // After a run over all maps, NumeroMapa is left at the all-maps value rather than the last
    // map's number.
    EXPECT_EQ(c.imp.NumeroMapa, TodosLosMapasSHP);

    // One graphic file per map with the document's codes, and their list.
    for (const char* n : {"000123_29011U.slv", "000007_03045R.slv"}) {
        SCOPED_TRACE(n);
        // Each per-map file is opened as a graphic document of its own to check that it carries
        // the document's codes.
        clDat d;
        clMath g;
        DatINI ini;
        ini.ArchivoGrafico = destino + "/" + n;
        ini.Firma = "Selvatro";
        d.FijaTextoTitulo("Selvatro");
        d.Inicio(ini, &g, "");
        ASSERT_TRUE(d.Inicializado());
        EXPECT_TRUE(d.BuscaCodigoNombre("030201"));
        EXPECT_TRUE(d.BuscaCodigoNombre("PARC"));
        DatINI cab;
        d.DatosCabecera(cab);
        EXPECT_EQ(cab.DatoCreacionDoble, 20);
    }
    // Two maps fill records 0 and 1; the file has a 32-byte header followed by three 160-byte
    // records, the third left empty, which the size check below confirms.
    EXPECT_EQ(CabeceraLista(lista), (std::vector<std::uint32_t>{1, 0xD0000E00u, 1, 1, 0, 2, 160, 480}));
    ListaArchivos l;
    l.Lee(lista);
    ASSERT_EQ(l.UltimoRegistro, 1);
    EXPECT_EQ(l.Registros[0].NombreArchivo(), destino + "/000123_29011U.slv");
    EXPECT_EQ(l.Registros[1].NombreArchivo(), destino + "/000007_03045R.slv");
    EXPECT_EQ(l.Registros[0].TextoPlano(), "");
    EXPECT_EQ(l.Registros[2].NombreArchivo(), "");
    EXPECT_EQ(LeeTexto(lista).size(), 32u + 3 * 160);
}

TEST(ImportacionSHP, NombresQueYaExistenTomanSufijo) {
    Corrida c;
    c.aj.Guarda("Selvatro", "Instal", "DatGen", c.dir / "listas");
    fs::create_directories(c.dir / "listas");
    // The base folder and its _2 variant both exist, so the run must pick _3.
    fs::create_directories(c.dir / "graf/MAPA_20261212");
    fs::create_directories(c.dir / "graf/MAPA_20261212_2");
    // The list name is taken, so the list gets _2 while the older file keeps its content.
    std::ofstream(c.dir / "listas/MAPA_20261212.lag") << "x";
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = c.imp.Check3 = true;
    ASSERT_TRUE(c.imp.ImportarMapas());
    EXPECT_EQ(c.imp.CarpetaDestino, c.dir / "graf/MAPA_20261212_3");
    EXPECT_EQ(c.imp.ArchivoLista, c.dir / "listas/MAPA_20261212_2.lag");
    EXPECT_TRUE(fs::exists(c.dir / "graf/MAPA_20261212_3/000123_29011U.slv"));
    EXPECT_EQ(LeeTexto(c.dir / "listas/MAPA_20261212.lag"), "x");
    // No table: the header says so.
    const auto informe = c.Informe();
    // No PideTabla is set in this run, so there is no table and the header says so where the table
    // path would go.
    EXPECT_EQ(informe[6], "No hay Tabla de Transf. Códigos.");
}

TEST(ImportacionSHP, SinCarpetaDeListasLaListaVaALaRaizDeDatos) {
    Corrida c;  // no "DatGen" setting
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = c.imp.Check3 = true;
    ASSERT_TRUE(c.imp.ImportarMapas());
    // Without the setting the list goes under the personal folder, in Selvatro/DatGen, and is
    // written there.
    EXPECT_EQ(c.imp.ArchivoLista, c.dir / "casa/Selvatro/DatGen/MAPA_20261212.lag");
    EXPECT_TRUE(fs::is_regular_file(c.imp.ArchivoLista));
}

TEST(ImportacionSHP, GuardadosFallidosSeInforman) {
    Corrida c;
    c.aj.Guarda("Selvatro", "Instal", "DatGen", c.dir / "listas");
    fs::create_directories(c.dir / "listas");
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = c.imp.Check3 = true;
    // While the first map is read its file is made a folder and the list's
    // name a folder too: neither can be written over.
    c.enLectura = [&] {
        // Runs once, on the first reader call of the first map, before that map's file is saved.
        if (c.lecturas.size() != 1) return;
        const std::string slv = c.imp.CarpetaDestino + "/000123_29011U.slv";
        fs::remove(slv);
        // The nested folder leaves a non-empty folder where the file should be, so the save cannot
        // replace it.
        fs::create_directories(slv + "/dentro");
        fs::create_directories(c.imp.ArchivoLista + "/dentro");
    };
    ASSERT_TRUE(c.imp.ImportarMapas());
    const auto informe = c.Informe();
    // True when some report line starts with inicio and ends with fin.
    auto hay = [&](const std::string& inicio, const std::string& fin) {
        for (const auto& l : informe)
            if (l.rfind(inicio, 0) == 0 && l.size() >= fin.size() && l.compare(l.size() - fin.size(), fin.size(), fin) == 0)
                return true;
        return false;
    };
    // Each failed save gives a report line with code 75 and the name of the failing step in
    // parentheses.
    EXPECT_TRUE(hay("ERR: 75: ", "(CierraArchivoSLVNuevo)"));
    EXPECT_TRUE(hay("ERR: 75: ", "(GuardarListaLAG)"));
    EXPECT_NE(c.imp.TextoEstado().find("(CierraArchivoSLVNuevo)"), std::string::npos);
    // The second map's file was saved.
    EXPECT_TRUE(fs::is_regular_file(c.imp.CarpetaDestino + "/000007_03045R.slv"));
}

TEST(ImportacionSHP, ArchivoPorMapaQueNoSePuedeCrear) {
    Corrida c;
    std::ofstream(c.dir / "fichero") << "x";
    // The per-map folder cannot be created under a regular file.
    c.imp.valPathDatGraf = c.dir / "fichero/";  // a file where the folder of graphic files should be
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = c.imp.Check3 = true;
    ASSERT_TRUE(c.imp.ImportarMapas());
    const auto informe = c.Informe();
    int fallos = 0;
    for (const auto& l : informe)
        if (l.rfind("ERR: ", 0) == 0 && l.find("(ArchivoSLVNuevo)") != std::string::npos) ++fallos;
    // One failure line per map.
    EXPECT_EQ(fallos, 2);
    // The maps were still read into the open document.
    EXPECT_EQ(c.lecturas.size(), 22u);
}

// The report line of a map whose older file at `ruta` is refused.
std::string RechazoMapa(const std::string& ruta) {
    // Report line expected when the importer refuses to replace the file at ruta.
    return "ERR: 75: " + ruta +
           " es un archivo de sólo lectura o está abierto para escritura por otro usuario. (ArchivoSLVNuevo)";
}

// An older file of a map that another program holds is refused with a
// report line and keeps its bytes and its holder's lock; the map still goes
// into the open document. A free older file is replaced by the map's.
TEST(ImportacionSHP, ArchivoPorMapaEnUsoNoSeReemplaza) {
    // Runs once with the older file locked by another holder and once with it free.
    for (const bool ocupado : {true, false}) {
        SCOPED_TRACE(ocupado ? "en uso" : "libre");
        Corrida c;
        ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
        c.imp.Seleccion = SeleccionTodas;
        c.imp.Check1 = c.imp.Check3 = true;
        // While the first map is read, the second one's file appears.
        std::string segundo;
        std::unique_ptr<BloqueoAjeno> otroPrograma;
        c.enLectura = [&] {
            if (c.lecturas.size() != 1) return;
            segundo = c.imp.CarpetaDestino + "/000007_03045R.slv";
            std::ofstream(segundo) << "anterior";
            // Holds the file as another program would, for the rest of the run.
            if (ocupado) otroPrograma = std::make_unique<BloqueoAjeno>(segundo);
        };
        ASSERT_TRUE(c.imp.ImportarMapas());
        ASSERT_FALSE(segundo.empty());
        if (ocupado) {
            // The import must leave the holder's lock in place.
            ASSERT_TRUE(otroPrograma->Tomado());
        }
        const std::vector<std::string> informe = c.Informe();
        auto lineas = [&](const std::string& l) { return std::count(informe.begin(), informe.end(), l); };
        const std::string rechazo = RechazoMapa(segundo);
        EXPECT_EQ(lineas(rechazo), ocupado ? 1 : 0);
        EXPECT_EQ(c.imp.TextoEstado().find(rechazo) != std::string::npos, ocupado);
        // A refused file gets no file line in the report; a replaced one gets exactly one.
        EXPECT_EQ(lineas("** Archivo para la Unidad de Captura: " + segundo), ocupado ? 0 : 1);
        EXPECT_EQ(c.lecturas.size(), 22u);
        if (ocupado) {
            // The older bytes survive untouched.
            EXPECT_EQ(LeeTexto(segundo).substr(0, 64), "anterior");
            EXPECT_TRUE(archivos().EnUso(segundo)) << "still its holder's";
        } else {
            // The free older file was replaced by a readable graphic file carrying the document's
            // codes.
            clDat d;
            clMath g;
            DatINI ini;
            ini.ArchivoGrafico = segundo;
            ini.Firma = "Selvatro";
            d.FijaTextoTitulo("Selvatro");
            d.Inicio(ini, &g, "");
            ASSERT_TRUE(d.Inicializado());
            EXPECT_TRUE(d.BuscaCodigoNombre("030201"));
        }
    }
}

// Another program may open a map's older file for writing right after any
// question the import asks about it: the file goes only while the import
// holds its lock. A file the other program got is refused with the report
// line and keeps its inode and bytes; once the import asks no more before
// the file goes, the map's file takes its name.
TEST(ImportacionSHP, ArchivoPorMapaAbiertoTrasUnaPreguntaNoSeBorra) {
    // Runs the body once per question index; the colleague opens the second map's older file for
    // writing after that question and reports whether it was asked and whether the import already
    // held the file.
    TrasCadaPregunta([](int pregunta, CorridaColega& corrida) {
        Corrida c;
        ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
        c.imp.Seleccion = SeleccionTodas;
        c.imp.Check1 = c.imp.Check3 = true;
        // While the first map is read, the second one's file appears.
        std::string segundo, huella;
        std::unique_ptr<ColegaTrasPregunta> colega;
        c.enLectura = [&] {
            if (c.lecturas.size() != 1) return;
            segundo = c.imp.CarpetaDestino + "/000007_03045R.slv";
            std::ofstream(segundo) << "anterior";
            huella = HuellaArchivo(segundo);
            colega = std::make_unique<ColegaTrasPregunta>(segundo, pregunta);
        };
        ASSERT_TRUE(c.imp.ImportarMapas());
        ASSERT_TRUE(colega);
        corrida = colega->Corrida();
        colega.reset();
        const std::vector<std::string> informe = c.Informe();
        auto lineas = [&](const std::string& l) { return std::count(informe.begin(), informe.end(), l); };
        // The colleague's question never came, so the import replaced the file as usual.
        if (!corrida.preguntado) {
            EXPECT_EQ(lineas(RechazoMapa(segundo)), 0);
            EXPECT_EQ(lineas("** Archivo para la Unidad de Captura: " + segundo), 1);
            return;
        }
        if (!corrida.sostenido) return;  // the import held the file already
        EXPECT_EQ(lineas(RechazoMapa(segundo)), 1);
        // The file keeps its identity and bytes, so it was neither removed nor rewritten.
        EXPECT_EQ(HuellaArchivo(segundo), huella);
    });
}

TEST(ImportacionSHP, UnSoloMapa) {
    Corrida c;
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    // Index 1 selects the second catalogue entry, map 7.
    c.imp.Seleccion = "1";
    c.imp.Check3 = true;  // only with all maps
    c.imp.Check4 = c.imp.Check5 = false;
    ASSERT_TRUE(c.imp.ImportarMapas());
    // A single-map run drives the main bar from 0 to 9 instead of over the list of maps.
    EXPECT_EQ(c.principal.llamadas,
              (std::vector<std::string>{"Mensaje Importar Parcelario .SHP y .DBF",
                                        "Inicio Importar Parcelario .SHP y .DBF 0 9", "Valor 2", "Valor 9", "Final"}));
    EXPECT_EQ(c.imp.NumeroMapa, 7);
    EXPECT_EQ(c.doc->EscalaRef(), 5000);  // rural only
    // Per-map files and coefficients are both off: the first through Seleccion, the second through
    // the cleared flags.
    EXPECT_FALSE(c.imp.ArchivoPorMapa);
    EXPECT_FALSE(c.imp.AplicarCoeficientes);
    const auto informe = c.Informe();
    ASSERT_EQ(informe.size(), 14u);
    EXPECT_EQ(informe[8], "Tamaño de rótulos y símbolos de código.");
    EXPECT_EQ(informe[9], "");
    EXPECT_EQ(informe[10], std::string(60, '>'));
    EXPECT_EQ(informe[11], "** Mapa: 000007 Rús. 03045R Rústico Norte - Escala: 5000.000");
    // No per-map folder is made.
    EXPECT_FALSE(fs::exists(c.dir / "graf/MAPA_20261212"));
}

TEST(ImportacionSHP, TablaPresetSinPreguntar) {
    Corrida c;
    // The table file exists in the program folder, so without asking the importer offers it as the
    // preset.
    std::ofstream(c.dir / "programa/TabFICCImpMUCV2.tbf") << "x";
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.valPedirTabla = false;
    std::string preset;
    c.imp.PideTabla = [&](const std::string&, const std::string& p) -> std::unique_ptr<ServicioTabla> {
        preset = p;
        return nullptr;
    };
    // Selects the first map only.
    c.imp.Seleccion = "0";
    ASSERT_TRUE(c.imp.ImportarMapas());
    EXPECT_EQ(preset, c.dir / "programa/TabFICCImpMUCV2.tbf");
}

TEST(ImportacionSHP, DocumentoCerradoDuranteLaEspera) {
    Corrida c;
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.PideTabla = [&](const std::string&, const std::string&) -> std::unique_ptr<ServicioTabla> {
        // Clears the document from inside the wait for the table.
        c.imp.valDat = nullptr;  // the owner closed the document meanwhile
        return std::make_unique<TablaPrueba>();
    };
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = true;
    EXPECT_FALSE(c.imp.ImportarMapas());
    EXPECT_TRUE(c.lecturas.empty());
    // The importer stops before any reader runs and writes only the header, the error and "Final."
    // to the report.
    EXPECT_NE(c.imp.TextoEstado().find("ERROR: No hay archivo gráfico abierto"), std::string::npos);
    EXPECT_EQ(c.Informe(), (std::vector<std::string>{
                               "IMPORTACION DE PARCELARIO .SHP y .DBF", "",
                               "ERROR: No hay archivo gráfico abierto: se abandona la importación.", "Final."}));
    // A dialog runs once.
    EXPECT_FALSE(c.imp.ImportarMapas());
}

TEST(ImportacionSHP, DocumentoCerradoEntreMapas) {
    Corrida c;
    ASSERT_TRUE(c.imp.LeerMapas(Entrega("completa/MAPA.SHP")));
    c.imp.Seleccion = SeleccionTodas;
    c.imp.Check1 = true;
    // Clears the document on every reader call, so the first one ends the run.
    c.enLectura = [&] { c.imp.valDat = nullptr; };
    EXPECT_FALSE(c.imp.ImportarMapas());
    EXPECT_EQ(c.lecturas.size(), 1u);  // the other steps and maps are left
    const auto informe = c.Informe();
    ASSERT_GE(informe.size(), 2u);
    // An interrupted run still closes its report.
    EXPECT_EQ(informe.back(), "Final.");
}

TEST(ImportacionSHP, RegistroDeEstadoRecortado) {
    ImportacionSHP imp;
    // The text given gets a CR LF added, making 24 999 characters.
    imp.PonTextoEstado(std::string(24997, 'a'));  // 24 999 characters with its CR LF
    imp.AñadeLineaEstado("b");
    // The length is checked before appending, so 24 999 grows to 25 002 without a cut.
    EXPECT_EQ(imp.TextoEstado().size(), 24999u + 3);
    imp.AñadeLineaEstado("c");  // 25 002: cut to its last 10 000 first
    EXPECT_EQ(imp.TextoEstado().size(), 10000u + 3);
    // The cut keeps the tail, so "b" survives ahead of the new "c".
    EXPECT_EQ(imp.TextoEstado().substr(imp.TextoEstado().size() - 6), "b\r\nc\r\n");
}

TEST(ImportacionSHP, OfertaDeEntidadesLineales) {
    // A copy of the delivery with the street table, which a case takes away
    // while its question is on the screen.
    CarpetaPrueba copia;
    // A private copy, since the last case removes the table; that case must stay last because
    // every case shares this copy.
    fs::copy(Entrega("completa"), copia / "completa", fs::copy_options::recursive);
    const std::string tabla = copia / "completa/CARVIA.DBF";
    struct Caso {
        std::string nombre;
        std::int32_t aplicacion;
        int respuesta;  // 0: no question
        std::string carpeta;
        bool seVa;  // the table goes once the question is answered
        bool devuelve;
    };
    const std::string completa = copia / "completa";
    // Only application 0x1000002 gets the question here; a delivery without CARVIA.DBF gets none,
    // and a table gone after a Yes turns the answer into an empty result with a message.
    const std::vector<Caso> casos = {
        {"aplicación que no la ofrece", 0x1000001, 0, completa, false, false},
        {"no", 0x1000002, vbNo, completa, false, false},
        {"sí, con la tabla", 0x1000002, vbYes, completa, false, true},
        // A delivery without the table is asked nothing.
        {"entrega sin la tabla", 0x1000002, 0, Entrega("uno"), false, false},
        {"sí, y la tabla se va", 0x1000002, vbYes, completa, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Corrida c;
        GuionAvisos avisos;
        ASSERT_TRUE(c.imp.LeerMapas(k.carpeta + "/MAPA.SHP"));
        c.imp.valAplicacion = k.aplicacion;
        if (k.respuesta)
            avisos->EsperaMensaje("¿ Desea importar ahora las entidades lineales del archivo CARVIA.DBF ?", k.respuesta);
        if (k.seVa) {
            // Runs after the question is answered, so the table is missing when the importer looks
            // for it again.
            avisos->Despues([&] { fs::remove(tabla); });
            avisos->EsperaMensaje("No se encontró el archivo de entidades lineales CARVIA.DBF" + CRLF + tabla + CRLF +
                                  "No es posible importar entidades lineales." + CRLF);
        }
        const std::string r = c.imp.OfertaEntidadesCarvia();
        // Every scripted dialog must have been shown.
        ASSERT_TRUE(avisos->Agotado());
        EXPECT_EQ(r, k.devuelve ? tabla : "");
        // The question is shown under the title "Importar entidades lineales".
        if (k.respuesta) { EXPECT_EQ(avisos->mostrados.front().substr(0, 28), "Importar entidades lineales|"); }
        if (!k.respuesta) { EXPECT_TRUE(avisos->mostrados.empty()); }
    }
}

}  // namespace
