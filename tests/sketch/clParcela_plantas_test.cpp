// The floors of a parcel: creating, updating, finding, listing and removing
// floors, the growth of the slots and the order of the floors after reading.
// Saved files are read back by the independent reader tests/tools/parcela.py.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "core/base/Binario.h"
#include "core/base/ErrorSistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/support/Pruebas.h"

namespace {

using parcela_prueba::Bytes;
using parcela_prueba::Escribe;

// The parcel file is Referencia + ".par" and each floor drawing is Referencia + code + ".slv".
const std::string Referencia = "1234567VK4713S";


// The slots as the independent reader sees them: each slot's code, "cero"
// for a slot of zero bytes; a field of every used slot by name.
struct Volcado {
    std::vector<std::string> codigos;
    // Takes, from each kept line that holds "nombre:", the text up to the next '|', or to the end
    // of the line. A line without the field adds nothing.
    std::vector<std::string> campo(const std::string& nombre) const {
        std::vector<std::string> v;
        for (const auto& l : lineas) {
            const auto p = l.find(nombre + ":");
            if (p == std::string::npos) continue;
            const auto desde = p + nombre.size() + 1;
            v.push_back(l.substr(desde, l.find('|', desde) - desde));
        }
        return v;
    }
    std::vector<std::string> lineas;
    // The reader's exit code, filled in by VuelcaTexto; the tests expect 0.
    int codigo = -1;
};
Volcado Vuelca(const std::string& ruta) {
    Volcado v;
    const std::string texto = parcela_prueba::VuelcaTexto(ruta, v.codigo);
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
        // Only "Planta…=" slot lines are kept; the PlantaGN lines are left out.
        if (l.rfind("Planta", 0) != 0 || l.find('=') == std::string::npos || l.rfind("PlantaGN", 0) == 0) continue;
        // A zero-byte slot has no fields, so it records only "cero" and no line.
        if (l.substr(l.find('=') + 1) == "cero") {
            v.codigos.push_back("cero");
            continue;
        }
        v.lineas.push_back(l);
        // The 8 skips "|Codigo:"; a blank slot gives the code "".
        const auto p = l.find("|Codigo:") + 8;
        v.codigos.push_back(l.substr(p, l.find('|', p) - p));
    }
    return v;
}

DescParcela Descriptor(const std::string& ruta, std::int16_t normas = 15) {
    DescParcela d;
    d.Normas = normas;
    d.RefCatastral = Referencia;
    d.Firma = "Selvatro - Cartografía catastral";
    d.ArchivoParcela = ruta;
    // The folder keeps its trailing '/'.
    d.CarpetaParcela = std::filesystem::path(ruta).parent_path().string() + "/";
    return d;
}

DescPlanta Planta(const std::string& codigo, const std::string& nombre = "") {
    DescPlanta p;
    p.Codigo = codigo;
    p.Nombre = nombre;
    p.NumSimboliza = 1;
    return p;
}

std::vector<std::string> Lista(const clParcela& p) {
    std::vector<std::string> v;
    // ListaPlantas can leave the vector larger than the count (17 or 33 entries), so it is cut to
    // the count.
    v.resize(static_cast<std::size_t>(p.ListaPlantas(v)));
    return v;
}

struct Entorno {
    // The sketch tables are loaded before any parcel is made.
    Entorno() { defCroquis::CargaTablasCroquis(); }
    SistemaDePrueba sistema;
    GuionAvisos avisos;
    CarpetaPrueba carpeta;
    // ruta is built from carpeta, so it must stay declared after it.
    std::string ruta = carpeta / (Referencia + ".par");
};

// A parcel with the floors made in this order, saved and closed.
void CreaConPlantas(const std::string& ruta, const std::vector<std::string>& codigos, std::int16_t normas = 15) {
    DescParcela d = Descriptor(ruta, normas);
    clParcela p;
    p.Inicio(d, nullptr, false);
    for (const auto& c : codigos) {
        DescPlanta pl = Planta(c);
        p.GuardaPlanta(pl);
    }
    p.GuardarSiModificado(false, false);
}

}  // namespace

TEST(clParcelaPlantas, FixtureOrdenadaAlLeerYTrasGuardar) {
    Entorno t;
    std::filesystem::copy_file(DatosPrueba("parcela/urbana.par"), t.ruta);
    const auto original = Bytes(t.ruta);
    // The fixture holds the floors unsorted in six slots, followed by four zero-byte slots.
    EXPECT_EQ(Vuelca(t.ruta).codigos,
              (std::vector<std::string>{"GN", "01", "00", "-1", "SU", "+1", "cero", "cero", "cero", "cero"}));
    {
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        // Opening the parcel sorts the floors: basements, ground, storeys, attics, SU, then GN.
        EXPECT_EQ(Lista(p), (std::vector<std::string>{"-1", "00", "01", "+1", "SU", "GN"}));
        ASSERT_TRUE(p.BuscaPlanta("01"));
        const DescPlanta l = p.LeePlanta();
        EXPECT_EQ(l.Nombre, "Planta 01");
        EXPECT_EQ(l.Foto, "fotoplantaprimera_ñ.jp");
        EXPECT_EQ(l.ArchivoSLV, Referencia + "01.slv");
        EXPECT_DOUBLE_EQ(l.SpfPlanta, 21.0);
        // Marking the parcel modified forces a save, which writes the slots in their sorted order.
        p.MarcarModificado();
        p.GuardarSiModificado(false, false);
    }
    const Volcado v = Vuelca(t.ruta);
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.codigos,
              (std::vector<std::string>{"-1", "00", "01", "+1", "SU", "GN", "cero", "cero", "cero", "cero"}));
    // Every written slot has Orden 0, and each SpfPlanta moves with its floor.
    EXPECT_EQ(v.campo("Orden"), std::vector<std::string>(6, "0"));
    EXPECT_EQ(v.campo("SpfPlanta"), (std::vector<std::string>{"42.0", "31.5", "21.0", "63.0", "52.5", "10.5"}));
    // The general record but its save date, and the tail after the slots, stay.
    const auto guardado = Bytes(t.ruta);
    ASSERT_EQ(guardado.size(), original.size());
    // Only bytes 312 to 320, the save date, may differ within the first 2048.
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 312, guardado.begin()));
    EXPECT_TRUE(std::equal(original.begin() + 320, original.begin() + 2048, guardado.begin() + 320));
    // The last 28 bytes, after the slots, are written back unchanged.
    EXPECT_TRUE(std::equal(original.end() - 28, original.end(), guardado.end() - 28));

    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    EXPECT_EQ(Lista(p), (std::vector<std::string>{"-1", "00", "01", "+1", "SU", "GN"}));
}

TEST(clParcelaPlantas, OrdenDeLasPlantas) {
    struct Caso {
        std::int16_t normas;
        std::vector<std::string> creadas, leidas;
    } casos[] = {
        {15, {"GN", "01", "00", "-1", "SU", "+1"}, {"-1", "00", "01", "+1", "SU", "GN"}},
        {15,
         {"GN", "+2", "AL", "-1", "99", "EN", "PR", "BE", "BI", "SM", "00", "-9", "SU", "01", "+1", "10", "02"},
         {"-9", "-1", "00", "SM", "BI", "BE", "PR", "EN", "AL", "01", "02", "10", "99", "+1", "+2", "SU", "GN"}},
        {240, {"SU", "GN", "00"}, {"00", "GN", "SU"}},
        {240, {"SU", "01", "-1", "+1", "BI"}, {"+1", "-1", "01", "BI", "SU"}},
        {15, {"GN"}, {"GN"}},
        {15, {"SU", "-1"}, {"-1", "SU"}},
    };
    for (const auto& c : casos) {
        Entorno t;
        CreaConPlantas(t.ruta, c.creadas, c.normas);
        // The file keeps creation order; only reading sorts.
        EXPECT_EQ(Vuelca(t.ruta).codigos.front(), c.creadas.front());  // stored as made
        DescParcela d = Descriptor(t.ruta, c.normas);
        clParcela p;
        p.Inicio(d, nullptr, false);
        // With Normas 240 the codes sort as plain text: "+1" < "-1" < "01" < "BI" < "SU".
        EXPECT_EQ(Lista(p), c.leidas) << c.creadas.size();
    }
}

TEST(clParcelaPlantas, HuecosOrdenadosPorSuClave) {
    // The blank slot of a removed storey (level 1) sorts with key 14000:
    // after the storeys and attics, before the soil and the general floor.
    Entorno t;
    CreaConPlantas(t.ruta, {"GN", "01", "SU", "00", "+1", "-1"});
    {
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        ASSERT_TRUE(p.BuscaPlanta("01"));
        // The slot of 01 stays as a blank slot.
        ASSERT_TRUE(p.QuitarPlantaActual());
        p.GuardarSiModificado(false, false);
    }
    {
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        // Reopening sorts the blank slot with its key; the forced save writes it between +1 and
        // SU.
        p.MarcarModificado();
        p.GuardarSiModificado(false, false);
    }
    EXPECT_EQ(Vuelca(t.ruta).codigos, (std::vector<std::string>{"-1", "00", "+1", "", "SU", "GN", "cero", "cero",
                                                                 "cero", "cero"}));
}

TEST(clParcelaPlantas, GuardaPlantaNueva) {
    Entorno t;
    std::filesystem::create_directory(t.carpeta / "r");
    struct Caso {
        std::int16_t normas;
        DescPlanta entrada;
        std::string codigo, nombre, foto, fotoA, fotoB;
        std::int16_t nivel, simboliza;
        double spf;
    } casos[] = {
        {15, {" 01 ", "", "ignorado", "", 2, 10, 0, 0}, "01", "PISO 01", "", "", "", 1, 2, 10},
        {15, {"GN", " General ", "", "", 5, 1, 0, 0}, "GN", "General", "", "", "", 0, 1, 1},
        {15, {"SU", "", "", "", 0, -5, 0, 0}, "SU", "SUELO", "", "", "", 0, 1, 0},
        {15, {"-2", "", "", "abcdefghijklmnopqrstuvwxy", -3, std::nan(""), 0, 0}, "-2", "SOTANO -2",
         "abcdefghijklmnopqrstuv", "abcdefghijklmn", "opqrstuv", -1, 1, 0},
        {15, {"+3", std::string(40, 'n') + "ñ", "", "foto_ñ.jpg", 1, 1, 0, 0}, "+3", std::string(32, 'n'),
         "foto_ñ.jpg", "foto_ñ.jpg", "", 1, 1, 1},
        {15, {"03", "", "", "ñññññññññññññññññññ", 1, 1, 0, 0}, "03", "PISO 03", "ñññññññññññññññññññ",
         "ññññññññññññññ", "ñññññ", 1, 1, 1},
        {240, {"02", "", "", "", 3, 1, 0, 0}, "02", "PISO 02", "", "", "", 0, 1, 1},
    };
    // Each case writes its own parcel file.
    int i = 0;
    for (const auto& c : casos) {
        const std::string ruta = t.carpeta / ("p" + std::to_string(i++) + ".par");
        DescParcela d = Descriptor(ruta, c.normas);
        clParcela p;
        p.Inicio(d, nullptr, false);
        DescPlanta e = c.entrada;
        p.GuardaPlanta(e);
        // The code is trimmed. A blank name takes a default from the code, and a longer one is cut
        // to 32 characters. The photo keeps 22 characters and is stored as FotoA (14) and FotoB
        // (8), counted in characters, so 19 ñ fit whole. NumSimboliza of 0 or less becomes 1, as
        // it does for GN and rural floors. A negative or NaN surface becomes 0.
        EXPECT_EQ(e.Codigo, c.codigo);
        // ArchivoSLV is always rebuilt from the reference and the code, whatever was passed in.
        EXPECT_EQ(e.ArchivoSLV, Referencia + c.codigo + ".slv");
        EXPECT_EQ(e.NumSimboliza, c.simboliza);
        EXPECT_TRUE(p.Modificado());
        EXPECT_EQ(p.NumPlantas(), 1);
        const DescPlanta l = p.LeePlanta();
        EXPECT_EQ(l.Codigo, c.codigo);
        EXPECT_EQ(l.Nombre, c.nombre);
        EXPECT_EQ(l.Foto, c.foto);
        EXPECT_EQ(l.NumSimboliza, c.simboliza);
        EXPECT_DOUBLE_EQ(l.SpfPlanta, c.spf);
        p.GuardarSiModificado(false, false);
        const Volcado v = Vuelca(ruta);
        EXPECT_EQ(v.codigo, 0);
        // Nivel comes from the code: 1 for storeys and attics, -1 for basements, 0 for GN, SU and
        // every rural floor.
        EXPECT_EQ(v.campo("Nivel"), std::vector<std::string>{std::to_string(c.nivel)});
        EXPECT_EQ(v.campo("FotoA"), std::vector<std::string>{c.fotoA});
        EXPECT_EQ(v.campo("FotoB"), std::vector<std::string>{c.fotoB});
        // A new slot stores -1 for no centroids.
        EXPECT_EQ(v.campo("NumCentroides"), std::vector<std::string>{"-1"});
        EXPECT_EQ(v.campo("PrimerCentroide"), std::vector<std::string>{"-1"});
        EXPECT_EQ(v.campo("ArchivoSLV"), std::vector<std::string>{Referencia + c.codigo + ".slv"});
    }
}

TEST(clParcelaPlantas, GuardaPlantaExistenteOInvalida) {
    Entorno t;
    CreaConPlantas(t.ruta, {"GN", "00"});
    auto b = Bytes(t.ruta);
    // The bit lets the later change mark the surfaces out of date.
    b[52] = 0x40;  // global surfaces calculated
    Escribe(t.ruta, b);
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);

    for (const char* malo : {"XX", "gn", "G\t", "ñ1", ""}) {
        DescPlanta e = Planta(malo);
        try {
            p.GuardaPlanta(e);
            ADD_FAILURE() << malo;
        } catch (const ErrorSistema& err) {
            // A refused code throws before anything changes: the parcel stays unmodified with two
            // floors.
            EXPECT_EQ(err.Numero(), BaseError + 51455);
            EXPECT_EQ(err.Descripcion(), "Código de planta inválido (clParcela)");
        }
    }
    EXPECT_FALSE(p.Modificado());
    EXPECT_EQ(p.NumPlantas(), 2);

    // The same values change nothing; others update that floor only.
    DescPlanta igual = Planta("GN", "GENERAL");
    igual.ArchivoSLV = "otro.slv";
    // Nothing differs, so the slot, the flags and even the caller's ArchivoSLV are left as they
    // were.
    p.GuardaPlanta(igual);
    EXPECT_FALSE(p.Modificado());
    EXPECT_FALSE(p.SuperficiesDesfasadas());
    EXPECT_EQ(igual.ArchivoSLV, "otro.slv");

    // The trimmed code finds the existing GN and updates that slot instead of adding one.
    DescPlanta cambio = Planta(" GN ", "General nuevo");
    cambio.NumSimboliza = 4;  // GN stands for one floor
    cambio.SpfPlanta = 12.5;
    cambio.Foto = "gn.jpg";
    p.GuardaPlanta(cambio);
    EXPECT_TRUE(p.Modificado());
    // A change to a floor marks the calculated global surfaces stale.
    EXPECT_TRUE(p.SuperficiesDesfasadas());
    EXPECT_EQ(p.NumPlantas(), 2);
    const DescPlanta l = p.LeePlanta();
    EXPECT_EQ(l.Nombre, "General nuevo");
    EXPECT_EQ(l.NumSimboliza, 1);
    EXPECT_DOUBLE_EQ(l.SpfPlanta, 12.5);
    EXPECT_EQ(l.Foto, "gn.jpg");
    EXPECT_EQ(l.ArchivoSLV, Referencia + "GN.slv");
}

TEST(clParcelaPlantas, CrecimientoDeLosSlots) {
    Entorno t;
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    const std::vector<std::pair<std::string, std::size_t>> pasos = {
        {"GN", 4064}, {"00", 2048 + 10 * 672}, {"01", 2048 + 10 * 672}};
    for (const auto& [codigo, tamaño] : pasos) {
        DescPlanta e = Planta(codigo);
        p.GuardaPlanta(e);
        p.GuardarSiModificado(true, false);
        EXPECT_EQ(Bytes(t.ruta).size(), tamaño) << codigo;
    }
}

TEST(clParcelaPlantas, MilPlantas) {
    // A floor removed and made again a thousand times: a thousand slots, one
    // floor; the file reads back (and sorts) them all.
    Entorno t;
    {
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        for (int i = 0; i < 1000; ++i) {
            DescPlanta e = Planta("01");
            p.GuardaPlanta(e);
            // Each new 01 takes a fresh slot, and the removed one stays blank.
            ASSERT_TRUE(p.QuitarPlantaActual());
        }
        DescPlanta e = Planta("GN");
        p.GuardaPlanta(e);
        EXPECT_EQ(p.NumPlantas(), 1);
        p.GuardarSiModificado(false, false);
    }
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    EXPECT_EQ(Lista(p), std::vector<std::string>{"GN"});
    const Volcado v = Vuelca(t.ruta);
    EXPECT_EQ(v.codigo, 0);
    // 1000 blank slots plus GN: each one is written and read back.
    EXPECT_EQ(v.lineas.size(), 1001u);
}

TEST(clParcelaPlantas, BuscaLeeYTexto) {
    Entorno t;
    CreaConPlantas(t.ruta, {"GN", "00", "03"});
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    // Before any search there is no current floor: the text shows "?" and LeePlanta throws 51456.
    EXPECT_EQ(p.TextoPlantaActual(), "Planta: ?\r\n");
    try {
        (void)p.LeePlanta();
        ADD_FAILURE();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + 51456);
        EXPECT_EQ(e.Descripcion(), "Planta no válida");
    }
    struct Caso {
        std::string codigo;
        bool hallada;
        std::string texto;  // TextoPlantaActual afterwards
    } casos[] = {
        {"GN", true, "Planta: GN  GENERAL\r\n"},
        {"gn", false, "Planta: GN  GENERAL\r\n"},  // letter case counts; the current floor stays
        {" 03 ", true, "Planta: 03  PISO 03\r\n"},
        {"05", false, "Planta: 03  PISO 03\r\n"},
        {"XX", false, "Planta: 03  PISO 03\r\n"},
        {"00", true, "Planta: 00  BAJA 00\r\n"},
    };
    for (const auto& c : casos) {
        // The search trims the code but not its letter case, and a failed search keeps the current
        // floor.
        EXPECT_EQ(p.BuscaPlanta(c.codigo), c.hallada) << c.codigo;
        EXPECT_EQ(p.TextoPlantaActual(), c.texto) << c.codigo;
    }
}

TEST(clParcelaPlantas, QuitarPlantaActual) {
    Entorno t;
    CreaConPlantas(t.ruta, {"GN", "00", "03"});
    const std::string dibujo = t.carpeta / (Referencia + "03.slv");
    std::ofstream(dibujo) << "dibujo";
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    // With no current floor, nothing is removed and nothing is marked.
    EXPECT_FALSE(p.QuitarPlantaActual());  // no current floor
    EXPECT_FALSE(p.Modificado());
    ASSERT_TRUE(p.BuscaPlanta("03"));
    EXPECT_TRUE(p.QuitarPlantaActual());
    EXPECT_FALSE(p.QuitarPlantaActual());  // already removed
    EXPECT_TRUE(p.Modificado());
    EXPECT_EQ(p.NumPlantas(), 2);
    EXPECT_FALSE(p.BuscaPlanta("03"));
    EXPECT_EQ(p.TextoPlantaActual(), "Planta: ?\r\n");
    // Removing a floor leaves its drawing file on disk.
    EXPECT_TRUE(std::filesystem::exists(dibujo));

    DescPlanta e = Planta("03");
    // The new 03 is appended after the blank slot left by the old 03.
    p.GuardaPlanta(e);  // a new slot after the empty one
    EXPECT_EQ(p.NumPlantas(), 3);
    p.GuardarSiModificado(false, false);
    const auto codigos = Vuelca(t.ruta).codigos;
    ASSERT_GE(codigos.size(), 4u);
    // The slots were sorted when opened (00, 03, GN). The old 03 became the blank, and the new 03
    // is written last, until the next open sorts it.
    EXPECT_EQ(std::vector<std::string>(codigos.begin(), codigos.begin() + 4),
              (std::vector<std::string>{"00", "", "GN", "03"}));
}

TEST(clParcelaPlantas, ListaPlantasCrece) {
    const std::vector<std::string> dieciseis = {"GN", "SU", "00", "01", "02", "03", "04", "05",
                                                "06", "07", "08", "09", "10", "11", "12", "13"};
    for (const std::size_t n : {std::size_t{15}, std::size_t{16}}) {
        Entorno t;
        CreaConPlantas(t.ruta, std::vector<std::string>(dieciseis.begin(), dieciseis.begin() + static_cast<long>(n)));
        DescParcela d = Descriptor(t.ruta);
        clParcela p;
        p.Inicio(d, nullptr, false);
        std::vector<std::string> codigos = {"viejo"};
        // "viejo" is overwritten, and the count is returned.
        EXPECT_EQ(p.ListaPlantas(codigos), static_cast<std::int32_t>(n));
        // There is always a blank entry after the last code: 15 floors give 17 entries, 16 give
        // 33.
        EXPECT_EQ(codigos.size(), n == 16 ? 33u : 17u);
        EXPECT_EQ(codigos[n - 1], "GN");  // sorted: the general floor last
        EXPECT_EQ(codigos[n], "");
    }
}

TEST(clParcelaPlantas, CodigosEnMinusculasNoSonPlantas) {
    Entorno t;
    CreaConPlantas(t.ruta, {"GN", "00"});
    auto b = Bytes(t.ruta);
    // Slot 0's code starts 24 bytes into the slot; lowercase "gn" is not a floor code.
    b[2048 + 24] = 'g';  // slot 0: "gn"
    b[2048 + 25] = 'n';
    // NumCentroides sits 10 bytes into the slot.
    b[2048 + 672 + 10] = 5;  // slot 1: NumCentroides 5, reset on reading
    Escribe(t.ruta, b);
    DescParcela d = Descriptor(t.ruta);
    clParcela p;
    p.Inicio(d, nullptr, false);
    // The "gn" slot is not counted or found by any search.
    EXPECT_EQ(p.NumPlantas(), 1);
    EXPECT_EQ(Lista(p), std::vector<std::string>{"00"});
    EXPECT_FALSE(p.BuscaPlanta("gn"));
    EXPECT_FALSE(p.BuscaPlanta("GN"));
    p.MarcarModificado();
    p.GuardarSiModificado(false, false);
    const Volcado v = Vuelca(t.ruta);
    // Both slots are written back, the "gn" one included, each with NumCentroides reset to -1.
    EXPECT_EQ(v.campo("NumCentroides"), (std::vector<std::string>{"-1", "-1"}));
}

TEST(clParcelaPlantas, SinInicioNoTrabaja) {
    SistemaDePrueba sistema;
    clParcela p;
    DescPlanta e = Planta("GN");
    std::vector<std::string> v;
    const std::function<void()> llamadas[] = {
        [&] { (void)p.LeePlanta(); },       [&] { p.GuardaPlanta(e); },
        [&] { (void)p.NumPlantas(); },      [&] { (void)p.BuscaPlanta("GN"); },
        [&] { (void)p.ListaPlantas(v); },   [&] { (void)p.QuitarPlantaActual(); },
        [&] { (void)p.TextoPlantaActual(); },
    };
    for (const auto& f : llamadas) {
        try {
            f();
            ADD_FAILURE();
        } catch (const ErrorSistema& err) {
            // Without Inicio, every one of these calls throws 51450, the number ImprimirCroquis
            // also throws with no open parcel.
            EXPECT_EQ(err.Numero(), BaseError + 51450);
        }
    }
}
