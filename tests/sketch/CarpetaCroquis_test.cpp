// The sketch folder associated with a graphic file: the association kept in
// the file's header, the checks of the folder and its municipality file, the
// parcel checked and opened read-only, and the listing of its parcels.
#include "sketch/CarpetaCroquis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/documento/ArchivoNuevo.h"
#include "core/documento/clDat.h"
#include "core/documento/OyenteCalculo.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"

namespace fs = std::filesystem;
using namespace croquis_prueba;

namespace {

// A sketch root with the urban folder 28-079 "A" and its association.
struct Municipio079 {
    // The association a names the same urban municipality the folder was made for, so
    // CompruebaCarpetasCroquis passes until a case damages the folder.
    Municipio079() {
        s->carpetaPrograma = QUIMBREL_BIN;
        carpeta = r.Municipio(28, 79, "A", 15, "MADRID");
        fs::create_directories(carpeta + "/Fotos");
        fs::create_directories(carpeta + "/Croquis");
        a.Normas = 15, a.CodDel = 28, a.CodMun = 79, a.IdInt = "A", a.NombreMunicipio = "MADRID";
    }
    SistemaDePrueba s;
    GuionAvisos avisos;
    RaizCroquis r;
    std::string carpeta;
    AsociacionCroquis a;
    clMath gm;
};

// The bar's calls as text: "I:Ordenando...:0:2", "V:3", "F".
struct BarraGrabada : OyenteCalculo {
    std::vector<std::string> pasos;
    void BarInicio(const std::string& t, double a, double b) override {
        pasos.push_back("I:" + t + ":" + std::to_string(int(a)) + ":" + std::to_string(int(b)));
    }
    void BarValor(double v) override { pasos.push_back("V:" + std::to_string(int(v))); }
    void BarFinal() override { pasos.push_back("F"); }
};

std::vector<std::string> Parcelas(const CarpetasCroquis& c) {
    std::vector<std::string> v;
    // ListadoParcelas fills v and returns a count that may be negative. It is clamped to 0 so
    // resize cannot receive a negative value turned huge, and v is cut down to that count.
    v.resize(static_cast<std::size_t>(std::max(0, defCroquis::ListaParcelas(c.Croquis + "/", v))));
    return v;
}

}  // namespace

// The association goes into the header of a new graphic file. The identifier " b " is read back
// trimmed, and accented names come back unchanged. After QuitaAsociacionCroquis, a read gives
// Normas −32767 with zero codes and empty names.
TEST(CarpetaCroquis, AsociacionEnLaCabeceraDelArchivo) {
    Municipio079 t;
    clDat dat;
    DatINI datos = DatosNuevoArchivo(t.r.raiz + "plano.slv", Familia, false, 11);
    dat.Inicio(datos, &t.gm, "");
    DatMUN mun = NuevoDatMUN(5, 12, " b ", 15, Familia, 46368.5);
    mun.NombreMunicipio = "ÁVILA";
    mun.NombreDelegacion = "CASTILLA";
    FijaAsociacionCroquis(dat, mun);
    EXPECT_TRUE(dat.HayCarpetaCroquis());
    const AsociacionCroquis a = LeeAsociacionCroquis(dat);
    EXPECT_EQ(a.Normas, 15);
    EXPECT_EQ(a.CodDel, 5);
    EXPECT_EQ(a.CodMun, 12);
    EXPECT_EQ(a.IdInt, "b");
    EXPECT_EQ(a.NombreMunicipio, "ÁVILA");
    EXPECT_EQ(a.NombreDelegacion, "CASTILLA");
    QuitaAsociacionCroquis(dat);
    EXPECT_FALSE(dat.HayCarpetaCroquis());
    const AsociacionCroquis q = LeeAsociacionCroquis(dat);
    EXPECT_EQ(q.Normas, -32767);
    EXPECT_EQ(q.CodDel, 0);
    EXPECT_EQ(q.CodMun, 0);
    EXPECT_EQ(q.IdInt, "");
    EXPECT_EQ(q.NombreMunicipio, "");
}

// Each case builds a fresh fixture, damages one thing and expects the message; "@" stands for the
// municipality folder. A .mun file of another municipality gives "Valores incorrectos". A plain
// file named Croquis counts as a missing folder, and folders named in lower case are still found.
TEST(CarpetaCroquis, ComprobacionesDeLaCarpeta) {
    struct Caso {
        const char* nombre;
        std::function<void(Municipio079&)> prepara;
        std::string mensaje;  // "@" stands for the municipality folder
    };
    const Caso casos[] = {
        {"bien", [](Municipio079&) {}, ""},
        {"carpeta borrada", [](Municipio079& t) { fs::remove_all(t.carpeta); }, "No se encontró @/28079AU1.mun"},
        {"sin .mun", [](Municipio079& t) { fs::remove(t.carpeta + "/28079AU1.mun"); },
         "No se encontró @/28079AU1.mun"},
        {".mun de otro municipio",
         [](Municipio079& t) {
             EscribeArchivoMunicipio(t.carpeta + "/28079AU1.mun", NuevoDatMUN(28, 80, "A", 15, Familia, 46368.5));
         },
         "Valores incorrectos en @/28079AU1.mun"},
        {"sin Fotos", [](Municipio079& t) { fs::remove(t.carpeta + "/Fotos"); },
         "No se encontró la carpeta @/Fotos MADRID"},
        {"Croquis es un archivo",
         [](Municipio079& t) {
             fs::remove(t.carpeta + "/Croquis");
             std::ofstream(t.carpeta + "/Croquis") << "x";
         },
         "No se encontró la carpeta @/Croquis MADRID"},
        {"carpetas en minúsculas",
         [](Municipio079& t) {
             fs::rename(t.carpeta + "/Fotos", t.carpeta + "/fotos");
             fs::rename(t.carpeta + "/Croquis", t.carpeta + "/croquis");
         },
         ""},
    };
    for (const Caso& c : casos) {
        Municipio079 t;
        c.prepara(t);
        CarpetasCroquis cc;
        std::string esperado = c.mensaje;
        // Only the first "@" is replaced, which is enough because each message holds at most one.
        if (const auto i = esperado.find('@'); i != std::string::npos) esperado.replace(i, 1, t.carpeta);
        EXPECT_EQ(CompruebaCarpetasCroquis(t.r.raiz, t.a, cc), esperado) << c.nombre;
        // After a failure, the contents of cc are not checked.
        if (!esperado.empty()) continue;
        EXPECT_EQ(cc.Municipio, t.carpeta) << c.nombre;
        EXPECT_TRUE(fs::is_directory(cc.Fotos)) << c.nombre;
        EXPECT_TRUE(fs::is_directory(cc.Croquis)) << c.nombre;
        EXPECT_EQ(cc.Registro.CodMun, 79) << c.nombre;
        EXPECT_EQ(cc.Registro.Control, ControlMunicipio) << c.nombre;
    }
}

// Folder names join delegation, municipality, the identifier in capitals, U or R by Normas, and 1:
// 05012BU1 and 05012BR1. The same association finds each folder once Normas is changed.
TEST(CarpetaCroquis, CarpetaDeOtraDelegacionYRustica) {
    SistemaDePrueba s;
    RaizCroquis r;
    // The identifier as the file keeps it; its capital names the folder.
    const std::string u = r.Municipio(5, 12, "b", 15, "ÁVILA");
    const std::string ru = r.Municipio(5, 12, "b", 240, "ÁVILA");
    for (const std::string& c : {u, ru}) fs::create_directories(c + "/Fotos"), fs::create_directories(c + "/Croquis");
    EXPECT_EQ(fs::path(u).filename(), "05012BU1");
    EXPECT_EQ(fs::path(ru).filename(), "05012BR1");
    for (const auto& [normas, carpeta] : {std::pair{std::int16_t{15}, u}, std::pair{std::int16_t{240}, ru}}) {
        AsociacionCroquis a;
        a.Normas = normas, a.CodDel = 5, a.CodMun = 12, a.IdInt = "b", a.NombreMunicipio = "ÁVILA";
        CarpetasCroquis c;
        EXPECT_EQ(CompruebaCarpetasCroquis(r.raiz, a, c), "") << normas;
        EXPECT_EQ(c.Municipio, carpeta);
    }
}

// AbreParcelaCroquis returns 0 for a missing file, still filling ruta and creating nothing. It
// returns 2 for a valid parcel, even when the reference has surrounding spaces. It returns −1 for
// a file holding another reference. The 2 is not a floor count, since the one-floor parcel in the
// next test also gets 2.
TEST(CarpetaCroquis, ParcelaComprobadaYAbiertaSinBloquearla) {
    Municipio079 t;
    const std::string croquis = t.carpeta + "/Croquis/";
    const std::string archivo = croquis + "1234567VK4713S/1234567VK4713S.par";
    clParcela p;
    std::string ruta;
    // Missing: status 0, nothing made.
    EXPECT_EQ(AbreParcelaCroquis(croquis, "1234567VK4713S", 15, Familia, &t.gm, p, ruta), 0);
    EXPECT_EQ(ruta, archivo);
    EXPECT_FALSE(p.Inicializado());
    EXPECT_FALSE(fs::exists(archivo));
    EXPECT_EQ(ParcelaNoValidaCroquis("1234567VK4713S", ruta),
              "Archivo de parcela 1234567VK4713S no válido.\r\nArchivo: " + archivo);

    t.r.Parcela(t.carpeta, "1234567VK4713S", {"GN", "01"});
    const auto antes = fs::last_write_time(archivo);
    EXPECT_EQ(AbreParcelaCroquis(croquis, " 1234567VK4713S ", 15, Familia, &t.gm, p, ruta), 2);
    EXPECT_TRUE(p.SoloConsulta());
    EXPECT_EQ(p.NumPlantas(), 2);
    EXPECT_EQ(p.ArchivoParcela(), archivo);
    // Read-only: the file keeps its write permission and its time.
    EXPECT_NE(fs::status(archivo).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(fs::last_write_time(archivo), antes);

    // A file of another reference: the check's own warning, then not valid.
    t.r.Parcela(t.carpeta, "2222222VK4713S", {"GN"}, 15, "3333333VK4713S");
    // The expected warning is queued before the call, and Agotado confirms it was shown.
    t.avisos->EsperaMensaje("Referencia catastral incorrecta");
    clParcela otra;
    EXPECT_EQ(AbreParcelaCroquis(croquis, "2222222VK4713S", 15, Familia, &t.gm, otra, ruta), -1);
    EXPECT_FALSE(otra.Inicializado());
    EXPECT_TRUE(t.avisos->Agotado());
}

TEST(CarpetaCroquis, ParcelaQueDesapareceTrasLaComprobacion) {
    Municipio079 t;
    t.r.Parcela(t.carpeta, "1234567VK4713S", {"GN"});
    DescParcela d;
    ASSERT_EQ(CompruebaParcelaCroquis(t.carpeta + "/Croquis/", "1234567VK4713S", 15, Familia, d), 2);
    fs::remove(d.ArchivoParcela);
    clParcela p;
    // The parcel passes the check but its file is deleted before opening, so opening fails and no
    // new file takes its place.
    EXPECT_FALSE(AbreParcelaComprobada(d, &t.gm, p));
    EXPECT_FALSE(p.Inicializado());
    EXPECT_FALSE(fs::exists(d.ArchivoParcela)) << "no new parcel file is made in its place";
}

TEST(CarpetaCroquis, PasoDelListado) {
    // These cases show the step staying at 2 up to 126 folders, then growing to 3 at 127, 4 at
    // 176, and 100 for both 5000 and 5026.
    const std::pair<std::int32_t, std::int32_t> casos[] = {{1, 2}, {2, 2}, {100, 2}, {126, 2}, {127, 3},
                                                           {176, 4}, {5000, 100}, {5026, 100}};
    for (const auto& [n, paso] : casos) EXPECT_EQ(PasoListadoCroquis(n), paso) << n;
}

// There are four folders: three valid parcels with 3, 1 and 0 floors, and one whose .par holds
// 4096 'x' bytes. Parcelas counts only the three valid ones, and Plantas = 3 + 1 + 0 = 4. Lines
// come sorted by name, so the invalid 0000000 folder is first, followed by a blank line and the
// two totals.
TEST(CarpetaCroquis, ListadoOrdenadoConParcelasNoValidas) {
    Municipio079 t;
    t.r.Parcela(t.carpeta, "BBBBBBBVK4713S", {"GN"});
    t.r.Parcela(t.carpeta, "AAAAAAAVK4713S", {"GN", "01", "02"});
    t.r.Parcela(t.carpeta, "CCCCCCCVK4713S", {});
    // A parcel folder whose file is no parcel file.
    const std::string mala = t.carpeta + "/Croquis/0000000VK4713S/";
    fs::create_directories(mala);
    std::ofstream(mala + "0000000VK4713S.par") << std::string(4096, 'x');
    CarpetasCroquis c;
    ASSERT_EQ(CompruebaCarpetasCroquis(t.r.raiz, t.a, c), "");
    BarraGrabada barra;
    const ListadoCroquis l = ListadoParcelasCroquis(c, Parcelas(c), 15, Familia, &t.gm, &barra);
    EXPECT_EQ(l.Carpetas, 4);
    EXPECT_EQ(l.Parcelas, 3);
    EXPECT_EQ(l.Plantas, 4);
    std::vector<std::string> lineas;
    // Only text ended by CRLF is collected, so seven lines means the last total also ends with
    // CRLF.
    for (std::size_t i = 0, j; (j = l.Texto.find("\r\n", i)) != std::string::npos; i = j + 2)
        lineas.push_back(l.Texto.substr(i, j - i));
    ASSERT_EQ(lineas.size(), 7u) << l.Texto;
    EXPECT_EQ(lineas[0], "Parcela: 0000000VK4713S Archivo de parcela " + mala + "0000000VK4713S.par no válido.");
    EXPECT_EQ(lineas[1].rfind("Parcela: AAAAAAAVK4713S ", 0), 0u);
    EXPECT_NE(lineas[1].find("3 Plantas:"), std::string::npos) << lineas[1];
    EXPECT_EQ(lineas[2].rfind("Parcela: BBBBBBBVK4713S ", 0), 0u);
    EXPECT_EQ(lineas[3], "Parcela: CCCCCCCVK4713S No hay plantas. Parcela: CCCCCCCVK4713S");
    EXPECT_EQ(lineas[4], "");
    EXPECT_EQ(lineas[5], "N. Parcelas: 3");
    EXPECT_EQ(lineas[6], "N. Plantas: 4");
    // The sort phase runs before the listing. The listing bar spans 0 to 3 over four folders, with
    // updates at folder indexes 0 and 2 only.
    EXPECT_EQ(barra.pasos, (std::vector<std::string>{"I:Ordenando...:0:2", "V:2", "F",
                                                     "I:Listado de Parcelas y Plantas:0:3", "V:0", "V:2", "F"}));
}

// An empty Croquis folder gives no text, zero counts and no bar calls. With one parcel the sort
// phase is skipped and the listing bar spans 0 to 0.
TEST(CarpetaCroquis, ListadoDeUnaParcelaYDeNinguna) {
    Municipio079 t;
    CarpetasCroquis c;
    ASSERT_EQ(CompruebaCarpetasCroquis(t.r.raiz, t.a, c), "");
    BarraGrabada barra;
    ListadoCroquis l = ListadoParcelasCroquis(c, Parcelas(c), 15, Familia, &t.gm, &barra);
    EXPECT_EQ(l.Carpetas, 0);
    EXPECT_EQ(l.Texto, "");
    EXPECT_TRUE(barra.pasos.empty());
    t.r.Parcela(t.carpeta, "1234567VK4713S", {"GN"});
    l = ListadoParcelasCroquis(c, Parcelas(c), 15, Familia, &t.gm, &barra);
    EXPECT_EQ(l.Parcelas, 1);
    EXPECT_EQ(l.Plantas, 1);
    // No sort with one name.
    EXPECT_EQ(barra.pasos, (std::vector<std::string>{"I:Listado de Parcelas y Plantas:0:0", "V:0", "F"}));
}
