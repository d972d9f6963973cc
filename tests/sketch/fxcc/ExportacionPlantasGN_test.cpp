// The General-floor export: the run's values, the scan of a graphic file
// with a stored surface calculation, the exchange folder with its parcel
// folders (expediente lines, the General floor's drawing read back by ezdxf
// and GDAL), the report file, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "analysis/CalculoSuperficies.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "sketch/fxcc/ExportacionPlantasGN.h"
#include "tests/analysis/DocNiveles.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/DocumentoPrueba.h"

using parcela_prueba::Lineas;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes; a path that cannot be opened gives an empty string.
std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The report's first line is this title followed by a full stop. Refusal boxes show it with the
// program prefix, except the "no surface calculation" box, which shows it bare.
const std::string TituloGN = "Plantas Generales GN para aplicación Quimbrel-CU1";

// A cadastral graphic file as the program makes it: parcels (1140) on level
// 40, subparcels (1130) on level 30, rústica parcels (1340) on level 42.
struct OrigenGN {
    // Level 40 is set up by DocNiveles itself. The constructor adds the line code L<level> (type
    // 201) and the centroid code C<level> (type 303) for levels 30 and 42.
    DocNiveles n{DocumentoPrueba::DelPrograma{"origen.slv"}, {40}, 1140};
    DocumentoPrueba& d = n.d;
    OrigenGN() {
        for (const auto& [nivel, clase] : std::vector<std::pair<std::int16_t, std::int16_t>>{{30, 1130}, {42, 1340}}) {
            RegCodigo l = CodigoPrueba("L" + std::to_string(nivel), 201);
            l.Nivel = nivel;
            d.Codigo(l);
            RegCodigo c = CodigoPrueba("C" + std::to_string(nivel), 303, clase);
            c.Nivel = nivel;
            d.Codigo(c);
        }
    }
    // A square of the level's lines with its centroid; the centroid's Id.
    std::int32_t Parcela(std::int16_t nivel, double x, double y, double lado, std::int32_t manzana,
                         std::int32_t parcela, const std::string& rotulo = "P", std::int32_t via = 0,
                         std::int32_t policia = 0) {
        // For levels 40 and 30 the reference is built from manzana, parcela and the sheet
        // "AB1234C": 12345 and 67 give 1234567AB1234C, and 54321 and 1 give 5432101AB1234C. Level
        // 42 fills polygon and parcel instead.
        n.Cuadrado(nivel, x, y, lado);
        cldGElto e;
        e.Codigo("C" + std::to_string(nivel));
        e.Tipo(303);
        e.Centroide(nivel == 40 ? 1140 : nivel == 30 ? 1130 : 1340);
        e.X0 = x + lado / 2;
        e.Y0 = y + lado / 2;
        e.Alto(20);
        e.Ancho(16);
        if (!rotulo.empty()) e.Rotulo(rotulo);
        if (nivel == 42) {
            e.EntMenor(0);
            e.ZonaCon(2);
            e.Poligono(manzana);
            e.Parcela(parcela);
        } else {
            e.Manzana(manzana);
            e.Parcela(parcela);
            e.Plano("AB1234C");
        }
        // Only parcel centroids carry a street code and a number.
        if (nivel == 40) {
            e.Via(via);
            e.Policia(policia);
        }
        return d.Alta(e);
    }
    // Messages are silenced while the surface calculation runs. Its report is then removed, so the
    // temporary folders hold only what the run itself writes.
    void Calcula() {
        GuionAvisos silencio;
        PanelCalculo panel;
        const auto r = CalculoSuperficies(*d, panel, 100, "", "Cálculo de superficies");
        ASSERT_TRUE(r.Calculado);
        fs::remove(r.RutaInforme);
    }
};

// A run over the file with its temporary folder of its own.
struct Corrida {
    // TMP points at this run's own folder, so the run's private folder is made there. A second
    // Corrida that copies this environment writes into the same folder.
    explicit Corrida(const std::string& origen) {
        sistema->entornoPropio = true;
        sistema->entorno = {"TMP=" + tmp.Ruta()};
        e.CopyRight = "Selvatro";
        e.NombreArchivo = origen;
        e.Titulo = "Quimbrel - " + TituloGN;
        RegElin calle;
        calle.Numero = 123;
        calle.Siglas = "cl";
        calle.NombreVia = "Mayor de la villa y corte de madrid";
        RegElin otra;
        otra.Numero = 0;
        otra.NombreVia = "CERO";
        // The report counts 1 entity in the file, so the entry numbered 0 is not counted.
        e.Entidades = {otra, calle};
        e.ArchivoELN = "/datos/calles.eln";
    }
    ValoresExportacionGN Valores(const std::string& del = "8", const std::string& mun = "19") {
        // The fields are, in order: delegation code and name, municipality code and name, then
        // day, month and year. The names are padded with blanks to test trimming.
        return {del, " Barcelona ", mun, "l'hospitalet ", "5", "3", "2024"};
    }
    // The report is written in the ANSI code page and is converted before splitting.
    std::vector<std::string> Informe() { return Lineas(AnsiAUtf8(Lee(e.ArchivoInforme))); }

    SistemaDePrueba sistema;
    CarpetaPrueba tmp;
    GuionAvisos avisos;
    ExportacionPlantasGN e;
};

}  // namespace

// Delegation 100 and municipality 1000 fall to 0. "2,5" reads as 2 and "3.5" as 4. Any invalid
// date falls back to 1/1/2006: day 0, month 13, day 32, year 1899 and year 10000 all do. Year 1900
// and year 9999 are kept. Names are upper-cased, the leading blank is dropped, and they are cut to
// 26 characters, so "L'HOSPITALET DE LLOBREGAT " keeps a trailing blank.
TEST(ExportacionPlantasGN, ValoresDeLaCorrida) {
    const struct {
        ValoresExportacionGN v;
        std::int16_t del, mun, dia, mes, anio;
        std::string ndel, nmun;
    } casos[] = {
        {{"8", "barcelona", "19", " l'hospitalet de llobregat y mas ", "5", "3", "2024"}, 8, 19, 5, 3, 2024,
         "BARCELONA", "L'HOSPITALET DE LLOBREGAT "},
        {{"0", "", "0", "", "0", "13", "1899"}, 0, 0, 1, 1, 2006, "", ""},
        {{"100", "x", "1000", "y", "32", "0", "10000"}, 0, 0, 1, 1, 2006, "X", "Y"},
        {{"2,5", "", "3.5", "", "31", "12", "9999"}, 2, 4, 31, 12, 9999, "", ""},
        {{"abc", "", "99.4", "", "1", "1", "1900"}, 0, 99, 1, 1, 1900, "", ""},
    };
    for (const auto& c : casos) {
        ExportacionPlantasGN e;
        e.TomaValores(c.v);
        EXPECT_EQ(e.CodDelegacion, c.del) << c.v.Delegacion;
        EXPECT_EQ(e.CodMunicipio, c.mun) << c.v.Municipio;
        EXPECT_EQ(e.FechaDia, c.dia);
        EXPECT_EQ(e.FechaMes, c.mes);
        EXPECT_EQ(e.FechaAño, c.anio);
        EXPECT_EQ(e.NomDelegacion, c.ndel);
        EXPECT_EQ(e.NomMunicipio, c.nmun);
    }
    // PasoProgreso never goes below 2, as 0 and 50 show.
    for (const auto& [n, paso] : std::vector<std::pair<int, int>>{{100, 2}, {140, 4}, {50, 2}, {0, 2}, {1000, 25}})
        EXPECT_EQ(ExportacionPlantasGN::PasoProgreso(n), paso) << n;
}

TEST(ExportacionPlantasGN, CorridaCompleta) {
    OrigenGN o;
    // The second square repeats the first reference and is reported as a repeat, so the
    // expediente's surface 0000400 is the first 20 by 20 square alone. The third parcel's street
    // 999 is not among the entities.
    o.Parcela(40, 0, 0, 20, 12345, 67, "12", 123, 15);
    o.Parcela(40, 100, 0, 10, 12345, 67);          // the same parcel, second part
    o.Parcela(40, 200, 0, 20, 12345, 68, "8", 999, 3);
    o.Parcela(30, 2, 2, 5, 12345, 67, "_3");       // subparcels of the first
    o.Parcela(30, 10, 2, 5, 12345, 67, "");
    // This subparcel lies outside every parcel and is reported as unused, with its Id and its
    // centre 302.5, 302.5.
    const std::int32_t suelta = o.Parcela(30, 300, 300, 5, 54321, 1, "A");  // of no parcel
    o.Calcula();
    Corrida c(o.d.ruta);
    EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Hecha);
    EXPECT_TRUE(c.avisos->mostrados.empty());
    ASSERT_FALSE(c.e.CarpetaDestino.empty());
    // CarpetaDestino ends in a slash, so parent_path names the exchange folder itself: delegation
    // 8 padded to 2 digits and municipality 19 padded to 3.
    EXPECT_EQ(fs::path(c.e.CarpetaDestino).parent_path().filename(), "08019");
    std::set<std::string> carpetas;
    for (const auto& x : fs::directory_iterator(c.e.CarpetaDestino)) carpetas.insert(x.path().filename());
    EXPECT_EQ(carpetas, (std::set<std::string>{"1234567AB1234C", "1234568AB1234C"}));

    const std::string p = c.e.CarpetaDestino + "1234567AB1234C/1234567AB1234C";
    // The street name is cut to 25 characters, giving "MAYOR DE LA VILLA Y CORTE". Number 15
    // becomes "0015" and the missing letter a blank. The scale is 1000 and the date 05/03/24.
    EXPECT_EQ(Lineas(AnsiAUtf8(Lee(p + ".ASC"))),
              (std::vector<std::string>{"08", "BARCELONA", "019", "L'HOSPITALET", "00123", "CL",
                                        "MAYOR DE LA VILLA Y CORTE", "0015", " ", "1234567", "AB1234C", "DR",
                                        "00000", "", "IZ", "00000", "", "FD", "00000", "", "1000", "05/03/24",
                                        "0000400", "0000000", "0000000", "0000000", "00"}));
    int codigo = 0;
    std::string salida = parcela_prueba::EjecutaHerramienta("dxf_fxcc.py", "'" + p + ".DXF'", codigo);
    ASSERT_EQ(codigo, 0) << salida;
    // The tool ends its lines with LF, and Lineas is given CRLF text, so each line is rewritten. A
    // final piece with no LF would be dropped.
    auto l = Lineas([&] {
        std::string t;
        for (std::size_t i = 0, j; (j = salida.find('\n', i)) != std::string::npos; i = j + 1)
            t += salida.substr(i, j - i) + "\r\n";
        return t;
    }());
    ASSERT_EQ(l.size(), 9u) << salida;
    EXPECT_EQ(l[0], "errores=0 arreglos=0");
    EXPECT_EQ(l[1].substr(0, 14), "POLYLINE|PG-LP");
    EXPECT_EQ(l[2].substr(0, 14), "POLYLINE|PG-LP");
    // 25 is the 5 by 5 subparcel's surface. Its label "_3" appears on PG-AA as ".3".
    EXPECT_EQ(l[3], "TEXT|PG-AS|25|4.26|4.50|0.30|0.00|4.50|4.50|1|1");
    EXPECT_EQ(l[4], "TEXT|PG-AA|.3|4.26|4.50|0.30|0.00|4.50|4.50|1|3");
    EXPECT_EQ(l[5].substr(0, 14), "POLYLINE|PG-LI");
    // The second subparcel has no label: its surface and outline alone.
    EXPECT_EQ(l[6], "TEXT|PG-AS|25|12.26|4.50|0.30|0.00|12.50|4.50|1|1");
    EXPECT_EQ(l[7].substr(0, 14), "POLYLINE|PG-LI");
    EXPECT_EQ(l[8], "capas PG-AA=1 PG-AS=2 PG-LI=2 PG-LP=2");

    // The second parcel: no subparcel, "?" on its own point; its street is
    // not among the entities.
    salida = parcela_prueba::EjecutaHerramienta(
        "dxf_fxcc.py", "'" + c.e.CarpetaDestino + "1234568AB1234C/1234568AB1234C.DXF'", codigo);
    // A parcel with no subparcel gets "?" as its label.
    EXPECT_NE(salida.find("TEXT|PG-AA|?|"), std::string::npos) << salida;
    EXPECT_NE(salida.find("capas PG-AA=1 PG-AS=1 PG-LP=1\n"), std::string::npos) << salida;

    const auto informe = c.Informe();
    ASSERT_GE(informe.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(informe.begin(), informe.begin() + 9),
              (std::vector<std::string>{TituloGN + ".", "", "", "Archivo gráfico: " + o.d.ruta, "",
                                        "Archivo de Entidades Lineales: /datos/calles.eln",
                                        "Número de entidades lineales en archivo: 1", "", ""}));
    auto tiene = [&](const std::string& x) { return std::find(informe.begin(), informe.end(), x) != informe.end(); };
    // Three parcel centroids are counted, including the repeated part.
    EXPECT_TRUE(tiene("Encontrados 3 centroides de parcela y"));
    EXPECT_TRUE(tiene("3 centroides de subparcela válidos en el archivo:"));
    EXPECT_TRUE(tiene("ERR: Entidad lineal 999 no encontrada en archivo de ent. lin."));
    // The element line shows the third parcel's centroid at the centre of its square at 200, 0.
    EXPECT_TRUE(tiene("   Cd: C40  Tp: Centroide(rót)  X: 210.000  Y: 10.000"));
    EXPECT_TRUE(tiene("ATN: Referencia catastral repetida: 1234567AB1234C"));
    EXPECT_TRUE(tiene("Entidades lineales leídas: 1"));
    EXPECT_TRUE(tiene("ATN: Centroides de subparcela sin usar: 1"));
    EXPECT_TRUE(tiene("ATN: No se utilizó el centroide Id: " + std::to_string(suelta) +
                      "  Ref.Cat.: 5432101AB1234C  X: 302.500  Y: 302.500"))
        << ::testing::PrintToString(informe);
    // The report closes with a line of 55 '>' characters and "Final.".
    EXPECT_EQ(informe[informe.size() - 2], std::string(55, '>'));
    EXPECT_EQ(informe.back(), "Final.");
    // The box ends showing the report file.
    EXPECT_EQ(c.e.TextoInforme(), AnsiAUtf8(Lee(c.e.ArchivoInforme)));

    // A second run with the same codes makes 08019_2, then 08019_3.
    for (const std::string sufijo : {"_2", "_3"}) {
        Corrida otra(o.d.ruta);
        otra.sistema->entorno = c.sistema->entorno;
        otra.e.Ejecuta(otra.Valores());
        EXPECT_EQ(fs::path(otra.e.CarpetaDestino).parent_path().filename(), "08019" + sufijo);
    }
}

// The rústica reference 28079C00100123 is traced from delegation 28, municipality 79, polygon 1
// and parcel 123. RusticaNo leaves that parcel out.
TEST(ExportacionPlantasGN, OpcionesDeLaExploracion) {
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    o.Parcela(42, 100, 0, 20, 1, 123);
    o.Calcula();
    const struct {
        bool rusticaNo;
        std::vector<std::string> refs;
    } casos[] = {
        {false, {"1234567AB1234C", "28079C00100123"}},
        {true, {"1234567AB1234C"}},
    };
    for (const auto& k : casos) {
        Corrida c(o.d.ruta);
        c.e.RusticaNo = k.rusticaNo;
        c.e.Ejecuta(c.Valores("28", "79"));
        std::set<std::string> hay;
        for (const auto& x : fs::directory_iterator(c.e.CarpetaDestino)) hay.insert(x.path().filename());
        EXPECT_EQ(hay, std::set<std::string>(k.refs.begin(), k.refs.end()));
    }
}

// With no parcel centroid, the run still counts as done but makes no exchange folder. The report
// says why.
TEST(ExportacionPlantasGN, SoloSubparcelasNoHaceNada) {
    OrigenGN o;
    o.Parcela(30, 0, 0, 20, 12345, 67);
    o.Calcula();
    Corrida c(o.d.ruta);
    EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Hecha);
    EXPECT_TRUE(c.e.CarpetaDestino.empty());
    const auto informe = c.Informe();
    EXPECT_NE(std::find(informe.begin(), informe.end(),
                        "No se encontraron centroides de parcela válidos en el archivo:"),
              informe.end());
}

// The file is saved before any calculation. The three refusals are a missing file, a folder given
// as the file, and a file with no surface calculation.
TEST(ExportacionPlantasGN, ArchivosRechazados) {
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    // No surface calculation yet.
    o.d->GuardaSiModificado(false, false);
    const struct {
        std::string ruta, mensaje, titulo;
    } casos[] = {
        {o.d.carpeta / "no.slv", "No se encontró el archivo gráfico:\n" + (o.d.carpeta / "no.slv"), "Quimbrel - " + TituloGN},
        {o.d.carpeta.Ruta(), "Archivo gráfico no válido o está bloqueado por otro usuario.\n" + o.d.carpeta.Ruta(),
         "Quimbrel - " + TituloGN},
        {o.d.ruta, "¡ No hay cálculo de superficies !\n", TituloGN},
    };
    for (const auto& k : casos) {
        Corrida c(k.ruta);
        // Each refusal shows exactly one box and beeps once. No folder or report file is made, yet
        // the box's text still ends with the refusal line.
        c.avisos->EsperaMensaje(k.mensaje);
        EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Rechazada) << k.ruta;
        EXPECT_TRUE(c.avisos->Agotado());
        ASSERT_EQ(c.avisos->mostrados.size(), 1u);
        EXPECT_EQ(c.avisos->mostrados[0], k.titulo + "|" + k.mensaje);
        EXPECT_EQ(c.avisos->pitidos, 1);
        EXPECT_TRUE(c.e.CarpetaDestino.empty());
        EXPECT_FALSE(fs::exists(c.e.ArchivoInforme));
        EXPECT_NE(c.e.TextoInforme().find("\r\n\r\nImposible la conversión.\r\n"), std::string::npos);
    }
}

TEST(ExportacionPlantasGN, ReferenciasQueNoNombranCarpeta) {
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    o.Calcula();
    Corrida c(o.d.ruta);
    // The steps are called one by one so the centroid list can be changed between Explora and
    // ExportarParcelas.
    c.e.TomaValores(c.Valores());
    ASSERT_TRUE(c.e.IniciarExportacion());
    c.e.Explora();
    ASSERT_EQ(c.e.NumCentroidesParcela, 1);
    const std::int32_t id = c.e.CentroidesParcela[0].Id;
    // References a MUC file could hold: only 14 letters and figures pass.
    for (const std::string& ref : std::vector<std::string>{"../../../../x.", "1234567/B1234C", "1234567.AB1234",
                                                            "1234567 B1234C", std::string("1234567\0B1234C", 14),
                                                            "1234567AB123  "})
        c.e.CentroidesParcela.push_back({id, ref});
    c.e.NumCentroidesParcela = static_cast<std::int32_t>(c.e.CentroidesParcela.size());
    c.e.ExportarParcelas();
    // The run's temporary folder holds its report and exchange folder alone.
    const fs::path privada = fs::path(c.e.CarpetaDestino).parent_path().parent_path();
    std::set<std::string> hay;
    for (const auto& x : fs::recursive_directory_iterator(privada)) hay.insert(fs::relative(x.path(), privada));
    EXPECT_EQ(hay, (std::set<std::string>{"08019", "08019/1234567AB1234C", "08019/1234567AB1234C/1234567AB1234C.ASC",
                                          "08019/1234567AB1234C/1234567AB1234C.DXF",
                                          fs::path(c.e.ArchivoInforme).filename()}));
    EXPECT_FALSE(fs::exists(c.e.CarpetaDestino + "../../../../x."));
    const std::string texto = c.e.TextoInforme();
    for (const std::string ref : {"../../../../x.", "1234567/B1234C", "1234567AB123  "})
        EXPECT_NE(texto.find("ERR: Referencia catastral incorrecta: " + ref + "\r\n"), std::string::npos) << ref;
}

// The real file system, refusing to make folders or write files whose path
// holds a given text.
struct ArchivosQueFallan : Archivos {
    // This is matched as a substring of each path. An empty text matches every path, so every
    // folder and write would fail.
    std::string falla;
    bool CreaCarpeta(const std::string& ruta) override {
        return ruta.find(falla) == std::string::npos && Archivos::CreaCarpeta(ruta);
    }
    std::unique_ptr<EscrituraArchivo> AbreEscritura(const std::string& ruta) override {
        if (ruta.find(falla) != std::string::npos) return nullptr;
        return Archivos::AbreEscritura(ruta);
    }
};

TEST(ExportacionPlantasGN, CarpetasYArchivosQueNoSePuedenEscribir) {
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    o.Calcula();
    ArchivosQueFallan fallan;
    InstalaArchivos(&fallan);
    const struct {
        std::string falla;
        bool carpeta;
    } casos[] = {{"08019", false}, {"1234567AB1234C/", false}, {".ASC", true}, {".DXF", true}};
    for (const auto& k : casos) {
        Corrida c(o.d.ruta);
        fallan.falla = k.falla;
        EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Hecha) << k.falla;
        const std::string texto = c.e.TextoInforme();
        EXPECT_NE(texto.find("ERR: No se pudo escribir "), std::string::npos) << texto;
        if (k.falla == "08019") {
            EXPECT_TRUE(c.e.CarpetaDestino.empty());
            continue;
        }
        const std::string p = c.e.CarpetaDestino + "1234567AB1234C/1234567AB1234C";
        // A parcel-folder failure is reported with the folder path without its trailing slash.
        EXPECT_NE(texto.find("ERR: No se pudo escribir " + (k.carpeta ? p + k.falla : c.e.CarpetaDestino + "1234567AB1234C")),
                  std::string::npos)
            << texto;
        // The other file is written all the same.
        if (k.carpeta) { EXPECT_TRUE(fs::is_regular_file(p + (k.falla == ".ASC" ? ".DXF" : ".ASC"))); }
    }
    // Puts the real file system back for the tests that follow.
    InstalaArchivos(nullptr);
}

TEST(ExportacionPlantasGN, OrigenNuncaBloqueadoNiEscrito) {
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    o.Calcula();
    o.d->GuardaSiModificado(false, false);
    // The run works on a copy whose bytes and write time are kept for comparison.
    const std::string copia = o.d.CopiaArchivo("copia.slv");
    const std::string antes = Lee(copia);
    const auto fecha = fs::last_write_time(copia);
    Corrida c(copia);
    EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Hecha);
    EXPECT_FALSE(c.e.CarpetaDestino.empty());
    EXPECT_EQ(Lee(copia), antes);
    EXPECT_EQ(fs::last_write_time(copia), fecha);
    EXPECT_FALSE(archivos().EnUso(copia)) << "not left locked";
}

TEST(ExportacionPlantasGN, LineasDelInformeYEntidades) {
    // The run's file does not exist, so IniciarExportacion fails. The report file is still made,
    // and this test writes lines to it by hand.
    Corrida c("/no/existe.slv");
    std::string ruta;
    {
        // The block ends e's life before its report is read and removed.
        ExportacionPlantasGN e;
        e.NombreArchivo = c.e.NombreArchivo;
        e.Entidades = c.e.Entidades;
        c.avisos->EsperaMensaje("No se encontró el archivo gráfico:\n/no/existe.slv");
        EXPECT_FALSE(e.IniciarExportacion());
        ruta = e.ArchivoInforme;
        std::string siglas = "x", nombre = "y";
        // Numbers 0 and below return false without a report line. Number 77 is reported. Neither
        // lookup changes the output strings.
        EXPECT_FALSE(e.BuscaEntidadLineal(0, siglas, nombre));  // 0 and below: not reported
        EXPECT_FALSE(e.BuscaEntidadLineal(77, siglas, nombre));
        EXPECT_EQ(siglas + nombre, "xy");
        e.Elto.Codigo("PARCELA");
        e.Elto.Tipo(303);
        e.Elto.X0 = 440320;
        e.Elto.Y0 = 4474000.5;
        // With Elto set, the message is followed by a line describing the element's code, type and
        // position.
        e.EscribirInforme("ATN: con elemento");
        EXPECT_TRUE(e.BuscaEntidadLineal(123, siglas, nombre));
        // Looking up 123 twice leaves ElinUsada holding one entry.
        EXPECT_TRUE(e.BuscaEntidadLineal(123, siglas, nombre));
        EXPECT_EQ(siglas, "cl");
        EXPECT_EQ(nombre, "Mayor de la villa y corte de madrid");
        EXPECT_EQ(e.ElinUsada, (std::vector<std::int16_t>{1}));
        e.Elto.Borra();
        // An embedded CRLF becomes two report lines.
        e.EscribirInforme("sin elemento\r\nen dos líneas");
    }
    const auto l = Lineas(AnsiAUtf8(Lee(ruta)));
    // The report has 9 lines of heading, then the five written below.
    ASSERT_EQ(l.size(), 14u);
    EXPECT_EQ(l[6], "Número de entidades lineales en archivo: 1");
    EXPECT_EQ(std::vector<std::string>(l.begin() + 9, l.end()),
              (std::vector<std::string>{"ERR: Entidad lineal 77 no encontrada en archivo de ent. lin.",
                                        "ATN: con elemento",
                                        "   Cd: PARCELA  Tp: Centroide(rót)  X: 440320.000  Y: 4474000.500",
                                        "sin elemento", "en dos líneas"}));
    fs::remove(ruta);
}

TEST(ExportacionPlantasGN, IdentidadYCalculoDesfasado) {
    // A graphic file that is not of the program's own making.
    DocNiveles ajeno({40});
    ajeno.Cuadrado(40, 0, 0, 20);
    ajeno.Centro(40, 10, 10);
    {
        GuionAvisos silencio;
        PanelCalculo panel;
        ASSERT_TRUE(CalculoSuperficies(*ajeno.d, panel, 100, "", "Cálculo de superficies").Calculado);
    }
    {
        Corrida c(ajeno.d.ruta);
        c.avisos->EsperaMensaje("Archivo gráfico no válido. (Id).\n" + ajeno.d.ruta);
        EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Rechazada);
    }
    // A calculation changed since: warned, and the run goes on.
    OrigenGN o;
    o.Parcela(40, 0, 0, 20, 12345, 67);
    o.Calcula();
    // A calculation marked stale gives one warning box, and the export still completes.
    o.d->MarcaSuperficiesDesfasadas();
    o.d->GuardaSiModificado(false, false);
    Corrida c(o.d.ruta);
    c.avisos->EsperaMensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !");
    EXPECT_EQ(c.e.Ejecuta(c.Valores()), EstadoExportacionGN::Hecha);
    EXPECT_EQ(c.avisos->mostrados, (std::vector<std::string>{
                                       TituloGN + "|¡ Hubo modificaciones posteriores que pueden invalidar el "
                                                  "cálculo de superficies !"}));
    EXPECT_FALSE(c.e.CarpetaDestino.empty());
}
