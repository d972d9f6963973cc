// The floors' graphic files: new floors made from the seed code list built
// beside the program, the failures of each step as report lines, hostile
// floor file names, the one opener of a floor's file and the case file data.
// Written files are read again by the independent dumper tests/tools/slv.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "core/base/ErrorSistema.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/SemillaCroquis.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/ColegaTrasPregunta.h"
#include "tests/support/Pruebas.h"

namespace fs = std::filesystem;
using parcela_prueba::EjecutaHerramienta;
constexpr auto Campo = parcela_prueba::CampoVolcado;

namespace {

const std::string Familia = "Selvatro - Cartografía catastral";
const std::string Referencia = "1234567VK4713S";
const std::string Semilla = std::string(QUIMBREL_BIN) + "/" + NombreSemillaCroquis;

bool EnUso(const std::string& ruta) { return archivos().EnUso(ruta); }


// The values of a list field of the dump ("[1.0, 2.0]").
std::vector<std::string> Valores(const std::string& campo) {
    std::string t = campo;
    for (char& c : t)
        if (c == '[' || c == ']' || c == ',') c = ' ';
    std::istringstream in(t);
    return {std::istream_iterator<std::string>(in), {}};
}

using Parcela = parcela_prueba::ParcelaAbierta;

// The report lines of a floor "01" whose older file at `ruta` is refused.
std::string RechazoPrimera(const std::string& ruta) {
    return "ERR: 75: Error de acceso a la ruta o el archivo: " + ruta + " (ArchivoSLVNuevo)\r\n" +
           "ERR: Planta 01 Primera No se pudo crear el archivo gráfico " + ruta;
}

// Saves and releases a floor document, as the callers do.
void Guarda(std::unique_ptr<clDat>& doc) {
    doc->MarcaModificado();
    doc->GuardaSiModificado(false, false);
    doc.reset();
}

}  // namespace

TEST(SemillaCroquis, JuntoAlPrograma) {
    SistemaDePrueba s;
    clMath gm;
    clDat d;
    DatINI datos;
    std::int16_t estado = 0;
    d.LeeCabeceraArchivo(Semilla, "Selvatro", datos, estado);
    ASSERT_EQ(estado, 2) << Semilla << ": the seed must be a writable graphic file of the family";
    datos.SoloConsulta = -1;
    d.Inicio(datos, &gm, "");
    EXPECT_EQ(d.NumeroElementos(), 0);
    const std::vector<RegCodigo> codigos = CodigosSemillaCroquis();
    EXPECT_EQ(d.NumeroCodigos(), static_cast<std::int32_t>(codigos.size()));
    for (const RegCodigo& c : codigos) {
        ASSERT_TRUE(d.BuscaCodigo(c.Nombre)) << c.Nombre;
        EXPECT_EQ(d.DatosCodigo(), c) << c.Nombre;
    }
    // What the floor steps rely on: type, centroid kind and level.
    const struct {
        const char* nombre;
        std::int16_t tipo, estilo, nivel;
    } esperados[] = {
        {"LP", 201, 0, 35}, {"LI", 201, 0, 25}, {"LS", 201, 0, 25}, {"LT", 201, 0, 0},  {"LC", 201, 0, 0},
        {"FP", 101, 0, 0},  {"FS", 101, 0, 0},  {"TL", 301, 0, 0},  {"TN", 301, 0, 0},  {"TX", 301, 0, 0},
        {"CS", 301, 0, 0},  {"CI", 303, 1415, 25}, {"CP", 303, 1415, 35}, {"AF", 311, 0, 0}, {"AL", 311, 0, 0},
        {"AS", 311, 0, 0},
    };
    ASSERT_EQ(codigos.size(), std::size(esperados));
    for (const auto& e : esperados) {
        ASSERT_TRUE(d.BuscaCodigo(e.nombre)) << e.nombre;
        const RegCodigo c = d.DatosCodigo();
        EXPECT_EQ(c.Tipo, e.tipo) << e.nombre;
        EXPECT_EQ(c.Estilo, e.estilo) << e.nombre;
        EXPECT_EQ(c.Nivel, e.nivel) << e.nombre;
    }
    ASSERT_TRUE(d.BuscaCodigo("CI"));
    EXPECT_GT(d.DatosCodigo().Valor, 0);  // the label height of new units
}

TEST(ArchivosPlanta, NuevaPlantaSegunNormasYCodigo) {
    const struct {
        std::int16_t normas;
        const char* codigo;
        const char* escala;
        const char* limites;  // XMin YMin XMax YMax, first slots
        const char* doble;
    } casos[] = {
        {15, "GN", "200.0", "1000.0 1000.0 1080.0 1060.0", "3.2"},
        {15, "SU", "200.0", "1000.0 1000.0 1080.0 1060.0", "3.2"},
        {15, "01", "200.0", "1000.0 1000.0 1080.0 1060.0", "3.2"},
        {240, "GN", "2500.0", "300000.0 4000000.0 302500.0 4001875.0", "50.0"},
        {240, "SU", "2500.0", "300000.0 4000000.0 302500.0 4001875.0", "50.0"},
        {240, "-1", "200.0", "1000.0 1000.0 1080.0 1060.0", "3.2"},
    };
    for (const auto& c : casos) {
        Parcela t(c.normas);
        std::unique_ptr<clDat> doc;
        ASSERT_EQ(t.p.CrearPlanta(c.codigo, "Planta", 3, doc), "") << c.normas << c.codigo;
        ASSERT_TRUE(doc);
        EXPECT_FALSE(doc->SoloConsulta());
        EXPECT_EQ(doc->EscalaRef(), std::stod(c.escala));
        EXPECT_EQ(doc->NumeroCodigos(), static_cast<std::int32_t>(CodigosSemillaCroquis().size()));
        EXPECT_TRUE(EnUso(t.Ruta(c.codigo)));  // locked while the caller draws
        ASSERT_TRUE(t.p.BuscaPlanta(c.codigo));
        EXPECT_EQ(t.p.LeePlanta().ArchivoSLV, Referencia + c.codigo + ".slv");
        Guarda(doc);
        EXPECT_FALSE(EnUso(t.Ruta(c.codigo)));
        int salida = -1;
        const std::string v = EjecutaHerramienta("slv.py", "dump '" + t.Ruta(c.codigo) + "'", salida);
        ASSERT_EQ(salida, 0) << v;
        const std::pair<const char*, std::string> campos[] = {
            {"ClaseGrafico", "2"}, {"DatoCreacion6", "3"}, {"DatoCreacion8", "0"}, {"TipoGeorreferencia", "0"},
            {"ParametroGeorreferencia", "0"}, {"ValorInterno", "2"}, {"ColorFondo", "0"},
            {"EstiloInicial", "11"}, {"DatoCreacionDoble", c.doble}, {"NumElementos", "0"},
        };
        for (const auto& [nombre, valor] : campos) EXPECT_EQ(Campo(v, nombre), valor) << c.codigo << " " << nombre;
        EXPECT_EQ(Valores(Campo(v, "EscalaRef")).at(0), c.escala);
        EXPECT_EQ(Valores(Campo(v, "AnguloGiro")).at(0), "0.0");
        // The plot limits: four quantities of three slots, the first slots.
        const std::vector<std::string> n = Valores(Campo(v, "LimitesTrazado"));
        ASSERT_EQ(n.size(), 12u);
        EXPECT_EQ(n[0] + " " + n[3] + " " + n[6] + " " + n[9], c.limites);
    }
}

TEST(ArchivosPlanta, FallosDeCrearPlanta) {
    Parcela t;
    std::unique_ptr<clDat> doc;
    ASSERT_EQ(t.p.CrearPlanta("GN", "General", 1, doc), "");
    doc.reset();
    // An existing floor: nothing changes.
    const std::int32_t plantas = t.p.NumPlantas();
    EXPECT_EQ(t.p.CrearPlanta("GN", "Otra", 1, doc), "ERR: Planta GN Otra ya existe.");
    EXPECT_EQ(t.p.NumPlantas(), plantas);
    EXPECT_FALSE(doc);
    // Not a floor code: the class's error as a line.
    EXPECT_EQ(t.p.CrearPlanta("XX", "nombre", 1, doc),
              "ERR: GRAF-455: Código de planta inválido (clParcela) (CrearPlanta) XX nombre");
    // Before the parcel is open.
    clParcela cerrada;
    EXPECT_EQ(cerrada.CrearPlanta("GN", "General", 1, doc),
              "ERR: GRAF-450: No Inicializado (clParcela) (CrearPlanta) GN General");
}

TEST(ArchivosPlanta, ArchivoAnteriorDeLaPlanta) {
    {
        // An older file of the floor's name is replaced by the new one.
        Parcela t;
        std::ofstream(t.Ruta("01")) << "un archivo anterior";
        std::unique_ptr<clDat> doc;
        ASSERT_EQ(t.p.CrearPlanta("01", "Primera", 1, doc), "");
        Guarda(doc);
        clDat d;
        DatINI datos;
        std::int16_t estado = 0;
        d.LeeCabeceraArchivo(t.Ruta("01"), Familia, datos, estado);
        EXPECT_EQ(estado, 2);
    }
    // Read-only, in use by another program or a folder in its place: refused,
    // left as it was; the floor stays registered.
    for (const char* caso : {"solo lectura", "en uso", "carpeta"}) {
        SCOPED_TRACE(caso);
        Parcela t;
        const std::string ruta = t.Ruta("01");
        const bool carpeta = caso == std::string("carpeta");
        std::unique_ptr<BloqueoEnUso> otro;
        if (carpeta) {
            fs::create_directories(ruta);
        } else {
            std::ofstream(ruta) << "bloqueado";
            if (caso == std::string("en uso"))
                otro = archivos().Bloquea(ruta);
            else
                fs::permissions(ruta, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
        }
        std::unique_ptr<clDat> doc;
        EXPECT_EQ(t.p.CrearPlanta("01", "Primera", 1, doc), RechazoPrimera(ruta));
        EXPECT_FALSE(doc);
        EXPECT_TRUE(t.p.BuscaPlanta("01"));
        if (carpeta) {
            EXPECT_TRUE(fs::is_directory(ruta));
        } else {
            std::ifstream in(ruta);
            std::string s;
            std::getline(in, s);
            EXPECT_EQ(s, "bloqueado");
        }
    }
}

// Another program may open the floor's older file for writing right after
// any question the floor's creation asks about it: the file is deleted only
// while the creation holds its lock. A file the other program got is
// refused and keeps its inode and bytes; once the creation asks no more
// before the file goes, the new floor file takes its name.
TEST(ArchivosPlanta, ArchivoAbiertoTrasUnaPreguntaNoSeBorra) {
    TrasCadaPregunta([](int pregunta, CorridaColega& corrida) {
        Parcela t;
        const std::string ruta = t.Ruta("01");
        std::ofstream(ruta) << "anterior";
        const std::string huella = HuellaArchivo(ruta);
        std::unique_ptr<clDat> doc;
        std::string r;
        corrida = CorreConColega(ruta, pregunta, [&] { r = t.p.CrearPlanta("01", "Primera", 1, doc); });
        if (!corrida.preguntado) {
            EXPECT_EQ(r, "");
            EXPECT_TRUE(doc);
            EXPECT_TRUE(EnUso(ruta));
            return;
        }
        if (!corrida.sostenido) return;  // the creation held the file already
        EXPECT_EQ(r, RechazoPrimera(ruta));
        EXPECT_FALSE(doc);
        EXPECT_EQ(HuellaArchivo(ruta), huella);
    });
}

TEST(ArchivosPlanta, SemillaQueFalta) {
    struct Caso {
        const char* nombre;
        std::function<void(const std::string&)> prepara;
        std::function<std::string(const std::string&)> lineas;  // of the seed path
    };
    const Caso casos[] = {
        {"sin semilla", [](const std::string&) {},
         [](const std::string& z) { return "ERR: Planta GN No se encontró la semilla de códigos " + z; }},
        {"una carpeta", [](const std::string& z) { fs::create_directories(z); },
         [](const std::string& z) { return "ERR: Planta GN No se encontró la semilla de códigos " + z; }},
        {"corrupta", [](const std::string& z) { std::ofstream(z) << std::string(5000, 'x'); },
         [](const std::string& z) {
             return "No se pudo leer la semilla de códigos: " + z + "\r\nERR: Planta GN No se pudo cargar los códigos de " + z;
         }},
        {"truncada",
         [](const std::string& z) {
             fs::copy_file(Semilla, z);
             fs::resize_file(z, 2100);
         },
         [](const std::string& z) {
             return "No se pudo leer la semilla de códigos: " + z + "\r\nERR: Planta GN No se pudo cargar los códigos de " + z;
         }},
    };
    for (const Caso& c : casos) {
        Parcela t;
        CarpetaPrueba programa;
        t.sistema->carpetaPrograma = programa.Ruta();
        const std::string z = programa / NombreSemillaCroquis;
        c.prepara(z);
        std::unique_ptr<clDat> doc;
        EXPECT_EQ(t.p.CrearPlanta("GN", "General", 1, doc),
                  c.lineas(z) + "\r\nERR: Planta GN General No se pudo crear el archivo gráfico " + t.Ruta("GN"))
            << c.nombre;
        // The floor is registered and its file made.
        EXPECT_TRUE(t.p.BuscaPlanta("GN")) << c.nombre;
        EXPECT_TRUE(fs::is_regular_file(t.Ruta("GN"))) << c.nombre;
        EXPECT_EQ(t.avisos->mostrados.size(), 0u) << c.nombre;
    }
}

TEST(ArchivosPlanta, CargaSoloLosCodigosQueFaltan) {
    Parcela t;
    std::unique_ptr<clDat> doc;
    ASSERT_EQ(t.p.CrearPlanta("GN", "General", 1, doc), "");
    // All present: nothing is loaded.
    EXPECT_EQ(t.p.CargaCodigosSemilla(Semilla, *doc), "ERR: No se cargaron códigos de la semilla " + Semilla);
    doc.reset();
    // A document with its own "LP": it keeps it and gets the others.
    const std::string otra = t.carpeta + "otra.slv";
    clDat d;
    DatINI datos = DatosNuevoArchivo(otra, Familia, false, 11);
    d.Inicio(datos, &t.gm, "");
    RegCodigo propio = CodigosSemillaCroquis()[0];
    propio.Descripcion = "Mi contorno";
    propio.ColorP = 0x123456;
    d.AñadeCodigo(propio);
    EXPECT_EQ(t.p.CargaCodigosSemilla(Semilla, d), "");
    EXPECT_EQ(d.NumeroCodigos(), static_cast<std::int32_t>(CodigosSemillaCroquis().size()));
    ASSERT_TRUE(d.BuscaCodigo("LP"));
    EXPECT_EQ(d.DatosCodigo().Descripcion, "Mi contorno");
    EXPECT_EQ(d.DatosCodigo().ColorP, 0x123456);
    // Seeds that are not there or not read.
    EXPECT_EQ(t.p.CargaCodigosSemilla(t.carpeta + "no.slv", d), "No se encontró la semilla de códigos: " + t.carpeta + "no.slv");
    EXPECT_EQ(t.p.CargaCodigosSemilla(t.carpeta, d), "No se pudo leer la semilla de códigos: " + t.carpeta);
}

TEST(ArchivosPlanta, NombresHostilesNoSalenDeLaCarpeta) {
    // A reference that climbs out of the parcel's folder, or names another
    // place: the floor is registered, nothing is made or deleted outside.
    for (const std::string referencia : {"../../../../XY", "/TMP/QUIMBREL_"}) {
        Parcela t(15, referencia);
        const std::string fuera = referencia[0] == '/' ? referencia + "GN.slv" : t.carpeta + referencia + "GN.slv";
        std::unique_ptr<clDat> doc;
        const std::string r = t.p.CrearPlanta("GN", "General", 1, doc);
        EXPECT_EQ(r, "ERR: Planta GN Error inesperado (vac.).\r\nERR: Planta GN General No se pudo crear el archivo "
                     "gráfico " + t.carpeta + referencia + "GN.slv") << referencia;
        EXPECT_FALSE(doc);
        EXPECT_FALSE(fs::exists(fuera)) << fuera;
        EXPECT_TRUE(t.p.BuscaPlanta("GN"));
        // The opener refuses the name as an unusable file.
        EXPECT_EQ(t.p.AbreArchivoPlanta(t.p.LeePlanta().ArchivoSLV, false, doc),
                  "ERR: No válido o está bloqueado " + t.carpeta + referencia + "GN.slv");
        EXPECT_FALSE(doc);
    }
}

TEST(ArchivosPlanta, AbridorDePlanta) {
    Parcela t;
    std::unique_ptr<clDat> doc;
    ASSERT_EQ(t.p.CrearPlanta("GN", "General", 1, doc), "");
    Guarda(doc);
    const std::string gn = Referencia + "GN.slv";
    // Files that no floor step may use.
    std::ofstream(t.carpeta + "ajeno.slv") << std::string(4096, 'x');
    fs::create_directories(t.carpeta + "carpeta.slv");
    {
        clDat d;
        DatINI datos = DatosNuevoArchivo(t.carpeta + "id00.slv", Familia, false, 11);
        datos.ClaseGrafico = 0;
        datos.ValorInterno = 0;
        d.Inicio(datos, &t.gm, "");
        d.GuardaSiModificado(false, false);
    }
    fs::copy_file(t.Ruta("GN"), t.carpeta + "truncado.slv");
    fs::resize_file(t.carpeta + "truncado.slv", 2100);
    fs::copy_file(t.Ruta("GN"), t.carpeta + "bloqueado.slv");
    fs::permissions(t.carpeta + "bloqueado.slv", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::copy_file(t.Ruta("GN"), t.carpeta + "enuso.slv");
    const auto otro = archivos().Bloquea(t.carpeta + "enuso.slv");
    const struct {
        std::string nombre;
        bool escritura;
        std::string resultado;  // "" opened; the line's beginning otherwise
    } casos[] = {
        {gn, false, ""},
        {"  " + gn + "  ", true, ""},
        {"falta.slv", false, "ERR: No se encontró " + t.carpeta + "falta.slv"},
        {"ajeno.slv", false, "ERR: No válido o está bloqueado " + t.carpeta + "ajeno.slv"},
        {"carpeta.slv", false, "ERR: No válido o está bloqueado " + t.carpeta + "carpeta.slv"},
        {"bloqueado.slv", false, ""},
        {"bloqueado.slv", true, "ERR: No válido o está bloqueado " + t.carpeta + "bloqueado.slv"},
        {"enuso.slv", false, ""},
        {"enuso.slv", true, "ERR: No válido o está bloqueado " + t.carpeta + "enuso.slv"},
        {"id00.slv", false, "ERR: No válido. (Id). " + t.carpeta + "id00.slv"},
        {"truncado.slv", false, "ERR: "},
        {"", false, "ERR: No válido o está bloqueado " + t.carpeta},
        {"../" + gn, false, "ERR: No válido o está bloqueado " + t.carpeta + "../" + gn},
        {t.Ruta("GN"), false, "ERR: No válido o está bloqueado " + t.carpeta + t.Ruta("GN")},
    };
    for (const auto& c : casos) {
        std::unique_ptr<clDat> d = std::make_unique<clDat>();
        const std::string r = t.p.AbreArchivoPlanta(c.nombre, c.escritura, d);
        if (c.resultado.empty()) {
            EXPECT_EQ(r, "") << c.nombre;
            ASSERT_TRUE(d) << c.nombre;
            EXPECT_EQ(d->SoloConsulta(), !c.escritura) << c.nombre;
            EXPECT_EQ(d->ModoVisualizacion(), 0) << c.nombre;
            EXPECT_EQ(d->NumeroCodigos(), static_cast<std::int32_t>(CodigosSemillaCroquis().size())) << c.nombre;
        } else {
            EXPECT_EQ(r.rfind(c.resultado, 0), 0u) << c.nombre << ": " << r;
            if (c.resultado == "ERR: ") {
                EXPECT_NE(r.find(t.carpeta + "truncado.slv"), std::string::npos) << r;
            }
            EXPECT_FALSE(d) << c.nombre;
        }
    }
    // A writing step locks the file while it works; released, it unlocks.
    ASSERT_EQ(t.p.AbreArchivoPlanta(gn, true, doc), "");
    EXPECT_TRUE(EnUso(t.Ruta("GN")));
    doc.reset();
    EXPECT_FALSE(EnUso(t.Ruta("GN")));
    EXPECT_EQ(t.avisos->mostrados.size(), 0u);
}

TEST(ArchivosPlanta, DatosDelExpediente) {
    Parcela t;
    t.p.GuardarSiModificado(false, false);
    ASSERT_FALSE(t.p.Modificado());
    const struct {
        std::int16_t anio, entidad;
        std::string referencia;
        std::int16_t anioLeido, entidadLeida;
        std::string referenciaLeida;
        bool modificado;
    } casos[] = {
        {0, 0, "", 0, 0, "", false},                                  // the stored values again
        {2026, 12, "EXP-1", 2026, 12, "EXP-1", true},
        {2026, 12, "  EXP-1  ", 2026, 12, "EXP-1", false},            // only blanks differ
        {10000, 1000, "EXP-1", 2026, 12, "EXP-1", false},            // out of range
        {-1, -1, "EXP-1", 2026, 12, "EXP-1", false},
        {9999, 999, "12345678901234567890", 9999, 999, "1234567890123", true},
    };
    for (const auto& c : casos) {
        t.p.GuardarSiModificado(false, false);
        t.p.AnioExpediente(c.anio);
        t.p.EntidadColaboradora(c.entidad);
        t.p.ReferenciaExpediente(c.referencia);
        EXPECT_EQ(t.p.AnioExpediente(), c.anioLeido) << c.anio;
        EXPECT_EQ(t.p.EntidadColaboradora(), c.entidadLeida) << c.entidad;
        EXPECT_EQ(t.p.ReferenciaExpediente(), c.referenciaLeida) << c.referencia;
        EXPECT_EQ(t.p.Modificado(), c.modificado) << c.anio << " " << c.referencia;
    }
    clParcela cerrada;
    try {
        cerrada.AnioExpediente(5);
        FAIL();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + clParcela::ErrNoInicializado);
        EXPECT_EQ(e.Descripcion(), "No Inicializado (clParcela)");
    }
    EXPECT_THROW(cerrada.ReferenciaExpediente(), ErrorSistema);
    EXPECT_THROW(cerrada.EntidadColaboradora(3), ErrorSistema);
}

// A parcel folder where nothing can be written: the floor is registered, its
// file is not made and the failure is the step's report line.
TEST(ArchivosPlanta, CarpetaDeParcelaSinEscritura) {
    SistemaDePrueba sistema;
    GuionAvisos avisos;
    ArchivosDePrueba a;
    defCroquis::CargaTablasCroquis();
    sistema->carpetaPrograma = "/programa";
    const std::vector<std::uint8_t> semilla = parcela_prueba::Bytes(Semilla);
    ASSERT_FALSE(semilla.empty());
    a->Archivo(std::string("/programa/") + NombreSemillaCroquis, std::string(semilla.begin(), semilla.end()));
    a->Carpeta("/crq/Croquis");
    clMath gm;
    DescParcela d;
    d.Normas = 15;
    d.RefCatastral = Referencia;
    d.Firma = Familia;
    d.ArchivoParcela = "/crq/Croquis/parcela.par";
    d.CarpetaParcela = "/crq/Croquis/";
    clParcela p;
    p.Inicio(d, &gm, false);
    const std::string ruta = "/crq/Croquis/" + Referencia + "GN.slv";
    a->fallanEscrituras.insert(ruta);
    std::unique_ptr<clDat> doc;
    const std::string r = p.CrearPlanta("GN", "General", 1, doc);
    EXPECT_EQ(r.rfind("ERR: ", 0), 0u) << r;
    EXPECT_NE(r.find(" (ArchivoSLVNuevo)\r\nERR: Planta GN General No se pudo crear el archivo gráfico " + ruta),
              std::string::npos)
        << r;
    EXPECT_FALSE(a->Hay(ruta));
    EXPECT_TRUE(p.BuscaPlanta("GN"));
}
