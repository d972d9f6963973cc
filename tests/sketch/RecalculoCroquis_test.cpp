// The recalculation of a municipality's sketch folder as its dialog runs
// it: the municipality header, the parcels opened one by one (the caller's
// own parcel recalculated in place), the report file line by line, and what
// becomes of files that cannot be used.
#include "sketch/RecalculoCroquis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/PanelCalculo.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"
#include "tests/sketch/CarpetaRecalculo.h"
#include "tests/support/AvisosGuion.h"

namespace fs = std::filesystem;

namespace {

using croquis_prueba::Carpeta;
using croquis_prueba::LineasArchivo;
using parcela_prueba::Lineas;

// Every expected report and header string ends its lines with CRLF, so the recorded panel text is
// built with it too and can be compared byte for byte.
const std::string CRLF = "\r\n";
// The report's separator: 55 '>' characters before each "** Parcela" line and before "Final.".
// Bloque stops at it.
const std::string Raya(55, '>');

// What the run asks of its dialog.
struct PanelGrabador : PanelCalculo {
    // Each progress range is kept as a pair. Two parcels give {0, 1}, one gives {0, 0} and a
    // thousand give {0, 999}, so the range ends at the parcel count minus one.
    void PBarInicio(const std::string&, double a, double b) override { inicios.push_back({a, b}); }
    void PBarValor(double v) override { valores.push_back(v); }
    void PBarFinal() override { ++finales; }
    // CRLF is added to every line, so two empty lines and "Calculando..." record as
    // "\r\n\r\nCalculando...\r\n".
    void TextAñadir(const std::string& l) override { texto += l + CRLF; }
    std::vector<std::pair<double, double>> inicios;
    std::vector<double> valores;
    int finales = 0;
    std::string texto;
};

// The report's lines of one parcel, after its "** Parcela" line and the
// empty line that follows it.
std::vector<std::string> Bloque(const std::string& informe, const std::string& ref) {
    const std::vector<std::string> lineas = Lineas(informe);
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < lineas.size() && lineas[i] != "** Parcela " + ref) ++i;
    // If the heading is missing, i stops at the end and this fails naming the reference. The next
    // check reads the following line only when it exists.
    EXPECT_LT(i + 1, lineas.size()) << ref;
    EXPECT_EQ(i + 1 < lineas.size() ? lineas[i + 1] : "", "");
    // Collection starts two lines past the heading, skipping it and its empty line. When the
    // heading was not found, i is already past the end and the block comes back empty.
    for (i += 2; i < lineas.size() && lineas[i] != Raya; ++i) r.push_back(lineas[i]);
    return r;
}

}  // namespace

// The cases show how the header is formed. Names are trimmed, but an empty name keeps its padding
// ("Del: 28      Ger: 1  "). The id becomes its first non-blank character in upper case (" b "
// gives "B", "Zeta" gives "Z"). The municipality is zero-padded to three digits and the delegation
// to two; the gerencia is not padded. Normas 15 and 0 give the urban rules, 240 the rural ones.
TEST(RecalculoCroquis, CabeceraInforme) {
    const struct {
        std::int16_t normas, mun, del, ger;
        const char* id;
        const char* nombres[3];
        const char* esperada;
    } casos[] = {
        {15, 7, 5, 12, "a", {"VILLA ", " SUR", "CENTRO  "},
         " Mun: 007  VILLA\r\n Del: 05  SUR    Ger: 12  CENTRO\r\n Id: A    Normas: Urbana FXCC (Circular 9.05/2002 "
         "Rev.11/2019)\r\n"},
        {240, 45, 28, 1, " b ", {"ÁVILA", "", ""},
         " Mun: 045  ÁVILA\r\n Del: 28      Ger: 1  \r\n Id: B    Normas: Rústica FXCR (Circular 9.05/2002 "
         "Rev.11/2004)\r\n"},
        {0, 123, 99, 0, "Zeta", {"X", "Y", "Z"},
         " Mun: 123  X\r\n Del: 99  Y    Ger: 0  Z\r\n Id: Z    Normas: Urbana FXCC (Circular 9.05/2002 "
         "Rev.11/2019)\r\n"},
    };
    for (const auto& c : casos) {
        RecalculoCroquis x;
        x.DatosMunicipio.Normas = c.normas;
        x.DatosMunicipio.CodMun = c.mun;
        x.DatosMunicipio.CodDel = c.del;
        x.DatosMunicipio.CodMunFXCC = c.ger;
        x.DatosMunicipio.IdInt = c.id;
        x.DatosMunicipio.NombreMunicipio = c.nombres[0];
        x.DatosMunicipio.NombreDelegacion = c.nombres[1];
        x.DatosMunicipio.NombreMunFXCC = c.nombres[2];
        EXPECT_EQ(x.CabeceraInforme(), c.esperada);
    }
}

TEST(RecalculoCroquis, MunicipioValido) {
    const struct {
        std::int16_t del, mun;
        bool valido;
    } casos[] = {{0, 0, true}, {28, 79, true}, {-1, 79, false}, {28, -1, false}};
    for (const auto& c : casos) {
        RecalculoCroquis x;
        x.DatosMunicipio.CodDel = c.del, x.DatosMunicipio.CodMun = c.mun;
        EXPECT_EQ(x.MunicipioValido(), c.valido) << c.del << " " << c.mun;
    }
}

TEST(RecalculoCroquis, DosParcelasLineaALinea) {
    Carpeta c;
    c.ParcelaDibujada("9872023VH5797S");
    // The second parcel has no floors, so its block is the "No hay plantas" error.
    c.r.Parcela(c.mun, "9872024VH5797S", {});
    RecalculoCroquis x;
    c.Prepara(x);
    // Both folders count, including the one with no floors.
    ASSERT_EQ(x.LeeParcelas(), 2);
    // The order of these names is the order in which the report lists the parcels.
    const std::vector<std::string>& nombres = x.NombresParcela();
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    EXPECT_EQ(x.ArchivoInforme(), c.tmp / "informe.txt");

    // The expected report, line by line: a blank line, the title, a blank line, the header, two
    // blank lines; then, per parcel, the separator, its heading, a blank line and its block; then
    // the separator, "Final.", a blank line, the header again and a final blank line.
    const std::vector<std::string> cabecera = Lineas(x.CabeceraInforme());
    std::vector<std::string> esperadas = {"", "Importar formato FXCC/FXCU1/FXCR", ""};
    esperadas.insert(esperadas.end(), cabecera.begin(), cabecera.end());
    esperadas.insert(esperadas.end(), {"", ""});
    for (const std::string& n : nombres) {
        esperadas.insert(esperadas.end(), {Raya, "** Parcela " + n, ""});
        // The added CRLF yields the block's trailing empty line, as in {"ERR: No hay plantas",
        // ""}.
        const std::vector<std::string> bloque = Lineas(c.Recalculo(n) + CRLF);
        esperadas.insert(esperadas.end(), bloque.begin(), bloque.end());
    }
    esperadas.insert(esperadas.end(), {Raya, "Final.", ""});
    esperadas.insert(esperadas.end(), cabecera.begin(), cabecera.end());
    esperadas.push_back("");
    EXPECT_EQ(LineasArchivo(x.ArchivoInforme()), esperadas);
    // The text Ejecuta returns matches the file it wrote.
    EXPECT_EQ(Lineas(informe), esperadas) << "the box shows the file";

    // The drawn parcel was calculated and saved; the empty one reported.
    EXPECT_EQ(Bloque(informe, "9872024VH5797S"), (std::vector<std::string>{"ERR: No hay plantas", ""}));
    {
        clParcela p;
        DescParcela d = c.Descriptor("9872023VH5797S");
        d.SoloConsulta = true;
        clMath gm;
        p.Inicio(d, &gm, false);
        EXPECT_TRUE(p.HaySuperficiesGlobales());
        std::unique_ptr<clDat> dat;
        ASSERT_EQ(p.AbreArchivoPlanta(p.RegistroPlanta(0).ArchivoSLV, false, dat), "");
        std::map<std::string, double> sp;
        // Each centroid's (type 303) sketch surface is collected under its label.
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto())
            if (dat->LeeElto().Tipo() == 303) sp[dat->LeeElto().Rotulo()] = dat->LeeElto().SpCroquis;
        EXPECT_EQ(sp, (std::map<std::string, double>{{"TZA.2", 15}, {"V.1", 20}})) << "half rule on, no decimals";
    }
    for (const std::string& n : nombres)
        EXPECT_FALSE(archivos().EnUso(c.Par(n))) << "lock released";
    // One progress range, one value per parcel starting at 0, and one end.
    EXPECT_EQ(panel.inicios, (std::vector<std::pair<double, double>>{{0, 1}}));
    EXPECT_EQ(panel.valores, (std::vector<double>{0, 1}));
    EXPECT_EQ(panel.finales, 1);
    EXPECT_EQ(panel.texto, "\r\n\r\nCalculando...\r\n");
    // Every expected message was shown and none is left over.
    EXPECT_TRUE(c.avisos->Agotado());
}

TEST(RecalculoCroquis, UnaParcela) {
    Carpeta c;
    c.ParcelaDibujada("9872023VH5797S");
    RecalculoCroquis x;
    c.Prepara(x);
    ASSERT_EQ(x.LeeParcelas(), 1);
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    // A single parcel gives a range that starts and ends at 0.
    EXPECT_EQ(panel.inicios, (std::vector<std::pair<double, double>>{{0, 0}}));
    EXPECT_EQ(panel.valores, (std::vector<double>{0}));
    EXPECT_EQ(informe.find("ERR"), std::string::npos) << informe;
    EXPECT_EQ(Bloque(informe, "9872023VH5797S"), Lineas(c.Recalculo("9872023VH5797S") + CRLF));
}

TEST(RecalculoCroquis, ParcelasQueNoSeAbren) {
    // Another reference in the file (after the check's warning), a parcel
    // file that is no parcel file, and a good parcel after them.
    Carpeta c;
    // The file is written with another reference, so reading it warns about the reference and the
    // parcel is then reported as not valid.
    c.r.Parcela(c.mun, "1111111AA1111A", {}, 15, "2222222BB2222B");
    c.r.Parcela(c.mun, "3333333CC3333C", {});
    // The ".par" is overwritten with plain text that does not read as a parcel file.
    std::ofstream(c.Par("3333333CC3333C"), std::ios::trunc) << "no es una parcela";
    c.ParcelaDibujada("9872023VH5797S");
    // The warning is expected before Prepara because the reference check raises it while the
    // folder is read.
    c.avisos->EsperaMensaje("Referencia catastral incorrecta en archivo " + c.Par("1111111AA1111A"));
    RecalculoCroquis x;
    c.Prepara(x);
    // Parcels that cannot be opened still count.
    ASSERT_EQ(x.LeeParcelas(), 3);
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    for (const char* ref : {"1111111AA1111A", "3333333CC3333C"})
        EXPECT_EQ(Bloque(informe, ref), (std::vector<std::string>{"ERR: Archivo de parcela " + std::string(ref) + " no válido.",
                                                                  "     Archivo: " + c.Par(ref)}));
    EXPECT_EQ(Bloque(informe, "9872023VH5797S"), Lineas(c.Recalculo("9872023VH5797S") + CRLF));
    // The progress bar still gets one value per parcel, failed ones included.
    EXPECT_EQ(panel.valores.size(), 3u);
}

TEST(RecalculoCroquis, ParcelaDelLlamante) {
    // The caller's open parcel is recalculated in its own object (a second
    // opening would find it locked and say so), saved and locked again.
    Carpeta c;
    c.ParcelaDibujada("9872023VH5797S");
    c.ParcelaDibujada("9872024VH5797S");
    DescParcela d = c.Descriptor("9872023VH5797S");
    clMath gm;
    clParcela suya;
    suya.Inicio(d, &gm, false);
    ASSERT_FALSE(suya.SoloConsulta());
    const auto antes = parcela_prueba::Bytes(c.Par("9872023VH5797S"));
    RecalculoCroquis x;
    c.Prepara(x);
    // The run is given the caller's own open parcel; the folder's copy of the same reference is
    // recalculated through this object.
    x.ParActual = &suya;
    x.LeeParcelas();
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    EXPECT_TRUE(c.avisos->Agotado());
    // No message was shown: the caller's parcel was not reopened and found locked.
    EXPECT_EQ(c.avisos->mostrados.size(), 0u) << c.avisos->mostrados.front();
    EXPECT_TRUE(suya.HaySuperficiesGlobales());
    EXPECT_FALSE(suya.Modificado()) << "saved";
    EXPECT_NE(parcela_prueba::Bytes(c.Par("9872023VH5797S")), antes);
    // The caller's object keeps its lock on the file after saving.
    EXPECT_TRUE(archivos().EnUso(c.Par("9872023VH5797S"))) << "locked again";
    EXPECT_EQ(informe.find("ERR"), std::string::npos) << informe;

    // An unopened parcel given is no folder's: the caller's file, still
    // locked, is opened again and only read, with its notice.
    RecalculoCroquis otra;
    c.Prepara(otra);
    clParcela ninguna;
    // A parcel object that was never opened belongs to no folder, so the caller's file, still
    // locked by suya, is opened again read-only and the run shows the notice that changes will not
    // be saved.
    otra.ParActual = &ninguna;
    otra.LeeParcelas();
    c.avisos->EsperaMensaje("Los cambios NO serán guardados.");
    otra.Ejecuta(panel, c.tmp / "otro.txt");
    EXPECT_TRUE(c.avisos->Agotado());
}

TEST(RecalculoCroquis, ParSoloLecturaNoSeGuarda) {
    Carpeta c;
    c.ParcelaDibujada("9872023VH5797S");
    // Removing the owner's write permission makes the parcel read-only, so it is recalculated but
    // not saved and its bytes stay as before.
    fs::permissions(c.Par("9872023VH5797S"), fs::perms::owner_write, fs::perm_options::remove);
    const auto antes = parcela_prueba::Bytes(c.Par("9872023VH5797S"));
    c.avisos->EsperaMensaje("Los cambios NO serán guardados.");
    RecalculoCroquis x;
    c.Prepara(x);
    x.LeeParcelas();
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    EXPECT_TRUE(c.avisos->Agotado());
    EXPECT_EQ(parcela_prueba::Bytes(c.Par("9872023VH5797S")), antes);
    // Its floors were still calculated, as the report says.
    EXPECT_NE(informe.find("** Planta " + std::string(32, '-') + " 01"), std::string::npos) << informe;
}

TEST(RecalculoCroquis, InformeQueNoSePuedeEscribir) {
    // A path through a regular file, and a folder where the file should be:
    // the parcels are still recalculated and saved, and the box gets the
    // lines kept in memory with the line that says why.
    Carpeta c;
    std::ofstream(c.tmp / "archivo") << "x";
    fs::create_directories(c.tmp / "carpeta");
    // The two report paths are one that runs through a regular file and one that names an existing
    // folder; neither can be written.
    for (const std::string& ruta : {c.tmp / "archivo/informe.txt", c.tmp / "carpeta"}) {
        c.ParcelaDibujada("9872023VH5797S");
        const auto antes = parcela_prueba::Bytes(c.Par("9872023VH5797S"));
        RecalculoCroquis x;
        c.Prepara(x);
        x.LeeParcelas();
        PanelGrabador panel;
        const std::string informe = x.Ejecuta(panel, ruta);
        const std::vector<std::string> lineas = Lineas(informe);
        ASSERT_GE(lineas.size(), 3u);
        EXPECT_EQ(lineas[1], "Importar formato FXCC/FXCU1/FXCR");
        // When the report cannot be written, the returned text gets one more line at its end
        // giving the reason.
        EXPECT_EQ(lineas.back(), "ERR: No se pudo escribir el archivo de informe " + ruta);
        // Counting from the end: the error is last, then a blank line, the three header lines, a
        // blank line, and "Final." seven lines from the end.
        EXPECT_EQ(lineas[lineas.size() - 7], "Final.");
        EXPECT_NE(parcela_prueba::Bytes(c.Par("9872023VH5797S")), antes) << "saved";
        EXPECT_TRUE(fs::is_directory(c.tmp / "carpeta"));
        // The parcel folder is removed so the next pass draws the parcel afresh.
        fs::remove_all(c.croquis + "9872023VH5797S");
    }
}

TEST(RecalculoCroquis, CarpetasQueNoSonParcelas) {
    Carpeta c;
    RecalculoCroquis x;
    c.Prepara(x);
    x.PathParcelas = c.mun + "/NoExiste/";
    // A folder that does not exist yields no parcels.
    EXPECT_EQ(x.LeeParcelas(), 0);
    // A file where a parcel folder should be; a folder without its ".par".
    x.PathParcelas = c.croquis;
    std::ofstream(c.croquis + "9872023VH5797S") << "x";
    fs::create_directories(c.croquis + "9872024VH5797S");
    // Neither a file in place of a parcel folder nor a folder without its ".par" counts as a
    // parcel.
    EXPECT_EQ(x.LeeParcelas(), 0);
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    // With no parcels there are no parcel headings, but the report still ends with "Final.".
    EXPECT_EQ(informe.find("** Parcela"), std::string::npos);
    EXPECT_NE(informe.find("Final."), std::string::npos);
}

TEST(RecalculoCroquis, MilParcelas) {
    // One parcel made by the parcel object, the others its copies under
    // their own references.
    Carpeta c;
    const std::string primera = "1000000VH5797S";
    c.r.Parcela(c.mun, primera, {});
    const auto modelo = parcela_prueba::Bytes(c.Par(primera));
    const std::string texto(modelo.begin(), modelo.end());
    ASSERT_NE(texto.find(primera), std::string::npos);
    for (int i = 1; i < 1000; ++i) {
        char ref[15];
        // A 7-digit number and "VH5797S" make 14 characters, which fit the 15-byte buffer with its
        // terminator; for example, 1000001 gives "1000001VH5797S".
        std::snprintf(ref, sizeof ref, "%07dVH5797S", 1000000 + i);
        std::string copia = texto;
        // Every occurrence of the first reference is replaced; k moves 14 past each replacement,
        // the reference's length.
        for (std::size_t k = 0; (k = copia.find(primera, k)) != std::string::npos; k += 14) copia.replace(k, 14, ref);
        fs::create_directories(c.croquis + ref);
        std::ofstream(c.Par(ref), std::ios::binary) << copia;
    }
    RecalculoCroquis x;
    c.Prepara(x);
    ASSERT_EQ(x.LeeParcelas(), 1000);
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    // A thousand parcels give a range from 0 to 999 and 1000 values.
    EXPECT_EQ(panel.inicios, (std::vector<std::pair<double, double>>{{0, 999}}));
    EXPECT_EQ(panel.valores.size(), 1000u);
    std::size_t n = 0;
    // Each match advances the search one character, so every parcel's "No hay plantas" is counted
    // once.
    for (std::size_t i = 0; (i = informe.find("ERR: No hay plantas", i)) != std::string::npos; ++i) ++n;
    EXPECT_EQ(n, 1000u);
    EXPECT_EQ(Lineas(informe), LineasArchivo(x.ArchivoInforme()));
}

TEST(RecalculoCroquis, GuardadoFallidoEnElInforme) {
    // The caller's parcel whose file became a folder after the folders were
    // listed: its save fails, the report says so and the next parcel is
    // still recalculated and saved.
    Carpeta c;
    c.ParcelaDibujada("9872023VH5797S");
    c.ParcelaDibujada("9872024VH5797S");
    DescParcela d = c.Descriptor("9872023VH5797S");
    clMath gm;
    clParcela suya;
    suya.Inicio(d, &gm, false);
    RecalculoCroquis x;
    c.Prepara(x);
    x.ParActual = &suya;
    ASSERT_EQ(x.LeeParcelas(), 2);
    // Write permission is added so the file can be removed and a folder created under its name
    // after the parcels were listed.
    fs::permissions(c.Par("9872023VH5797S"), fs::perms::owner_write, fs::perm_options::add);
    fs::remove(c.Par("9872023VH5797S"));
    fs::create_directories(c.Par("9872023VH5797S"));
    const auto antes = parcela_prueba::Bytes(c.Par("9872024VH5797S"));
    PanelGrabador panel;
    const std::string informe = x.Ejecuta(panel, c.tmp / "informe.txt");
    const std::vector<std::string> bloque = Bloque(informe, "9872023VH5797S");
    ASSERT_FALSE(bloque.empty());
    // The parcel's block ends with a line that starts with the failed-save error.
    EXPECT_EQ(bloque.back().rfind("ERR: Parcela 9872023VH5797S Error ", 0), 0u) << bloque.back();
    // The failed save leaves the caller's object marked modified.
    EXPECT_TRUE(suya.Modificado()) << "its data stay for a later save";
    EXPECT_TRUE(fs::is_directory(c.Par("9872023VH5797S")));
    EXPECT_NE(parcela_prueba::Bytes(c.Par("9872024VH5797S")), antes) << "the next parcel saved";
}
