// The graphic file's writer against its reader: tables written and read back
// come back as they were, and the file holds exactly the sections its
// directory announces.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/EscritorSLV.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/cldGElto.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

// A document's file tables on their own, with the document's initial room.
struct Tablas {
    CabeceraGraf Cabecera;
    // The constructor arguments are those of a document's initial tables, so the written
    // capacities match a real save; ComparaTabla checks that Capacidad survives the round trip.
    TablaDoc<EntradaDirectorio> Directorio{30, -1, 16, false};
    TablaDoc<RegCodigo> Codigos{19, -1, 10, false};
    TablaDoc<RegCodigoUsado> CodigosUsados{44, -1, 23, false};
    TablaDoc<RegElemento> Elementos{62, -1, 19660, true};
    TablaDoc<RegPunto2D> Puntos2D{510, -1, 131072, true};
    TablaDoc<RegPunto3D> Puntos3D{510, -1, 87380, true};
    TablaDoc<double> Numeros{254, 127, 256, false};
    TablaDoc<std::string> TextosRotulos{62, 31, 8192, true};
    TablaDoc<std::string> TextosNombres{62, -1, 64, false};
    TablaDoc<std::string> TextosAtributos{62, -1, 256, false};
    TablaDoc<std::string> TextosSuperCodigos{62, -1, 64, false};
    TablaDoc<RegNivelSuperficie> NivelesSuperficie{30, -1, 5461, true};
    TablaDoc<std::int32_t> ListaSuperficies{254, -1, 65536, true};
    TablaDoc<RegErrorSuperficie> ErroresSuperficie{25, -1, 6553, true};

    // Every table is emptied through ConTodas before a case fills it. Firma matches the signature
    // that LoEscritoSeLeeIgual gives to LectorSLV.
    Tablas() {
        Cabecera.Firma = "Selvatro";
        Cabecera.EstiloInicial = 11;
        ConTodas([](auto& t) { t.Vacia(); });
    }
    // Bundles this object's tables in the order TablasSLV takes, so the writer and the reader act
    // on these same tables and a read fills them in place.
    TablasSLV Vista() {
        return {Cabecera,        Directorio,      Codigos,         CodigosUsados,      Elementos,
                Puntos2D,        Puntos3D,        Numeros,         TextosRotulos,      TextosNombres,
                TextosAtributos, TextosSuperCodigos, NivelesSuperficie, ListaSuperficies, ErroresSuperficie};
    }
    template <class F>
    void ConTodas(F&& f) {
        // ConTablaSLV chooses the table that belongs to a section type and calls f with it, so f
        // must accept any TablaDoc<T>.
        for (const DescripcionSeccion& s : SeccionesSLV) ConTablaSLV(Vista(), s.tipo, f);
    }
};

template <class T>
void Añade(TablaDoc<T>& t, const T& v) {
    // Stores v at the index that TomaEntrada hands out, which is how entries are taken in use.
    t.Datos[static_cast<std::size_t>(t.TomaEntrada())] = v;
}

// Fills the tables with what a case stores.
using Relleno = std::function<void(Tablas&)>;

struct Caso {
    const char* nombre;
    Relleno rellena;
};

const std::vector<Caso>& Casos() {
    // Built once and kept static; each case fills a fresh Tablas.
    static const std::vector<Caso> casos = {
        {"vacío", [](Tablas&) {}},
        {"códigos y textos con acentos",
         [](Tablas& t) {
             RegCodigo c;
             c.Nombre = "ÁRBOL";
             c.Descripcion = "Árbol aislado, ñandú";
             c.Tipo = 101;
             c.ColorP = 0x00FF8040;
             Añade(t.Codigos, c);
             Añade(t.CodigosUsados, RegCodigoUsado{101, 0, "ÁRBOL"});
             Añade(t.TextosRotulos, std::string("Rótulo ñ"));
             // An empty text and a 300-character name sit beside ordinary ones, so texts of these
             // lengths must come back intact.
             Añade(t.TextosRotulos, std::string());
             Añade(t.TextosNombres, std::string(300, 'n'));
             Añade(t.TextosAtributos, std::string("atributo"));
             Añade(t.TextosSuperCodigos, std::string("SÚPER"));
             // Header fields are set as well, so the header comparison covers a string and a
             // counter.
             t.Cabecera.ImagenFondo = "fondo.jpg";
             t.Cabecera.UltimoId = 77;
         }},
        {"elementos, puntos y números, con entradas sobrantes",
         [](Tablas& t) {
             RegElemento e{};
             e.Id = 5;
             e.X0 = 300000.25;
             e.Y0 = -4.5;
             e.Largo4 = -9;
             Añade(t.Elementos, e);
             Añade(t.Puntos2D, RegPunto2D{1.5f, -2.0f});
             Añade(t.Puntos3D, RegPunto3D{1, 2, 75.5f});
             // Written straight into Datos without taking an entry; ComparaTabla compares all of
             // Datos, so this value must come back even though no entry was taken for it.
             t.Numeros.Datos[1] = -3.25;
             // Room past the last entry in use is written and read as well.
             t.Puntos2D.Datos.push_back(RegPunto2D{9, 9});
         }},
        {"superficies",
         [](Tablas& t) {
             RegElemento e{};
             e.Id = 1;
             Añade(t.Elementos, e);
             RegNivelSuperficie n{};
             n.NumLineas = 2;
             n.PrimeraLinea = 0;
             n.IndCentroide = 0;
             n.Superficie = 48.0;
             Añade(t.NivelesSuperficie, n);
             Añade(t.ListaSuperficies, 10);
             // A negative value in the surface list must come back with its sign.
             Añade(t.ListaSuperficies, -11);
             Añade(t.ErroresSuperficie, RegErrorSuperficie{3, 1, 5.0, 6.0});
         }},
        {"tablas mayores que los tramos de escritura y lectura",
         [](Tablas& t) {
             // 5000 codes and 40000 points make the tables larger than the stretches the writer
             // and reader move at a time.
             for (std::int32_t i = 0; i < 5000; ++i) {
                 RegCodigo c;
                 c.Nombre = "C" + std::to_string(i);
                 c.Tipo = static_cast<std::int16_t>(201 + i % 3);
                 Añade(t.Codigos, c);
                 Añade(t.CodigosUsados, RegCodigoUsado{201, i, c.Nombre});
                 Añade(t.TextosRotulos, "Rótulo " + std::to_string(i));
             }
             for (std::int32_t i = 0; i < 40000; ++i) Añade(t.Puntos2D, RegPunto2D{i * 0.5f, -1.0f * i});
         }},
    };
    return casos;
}

template <class T>
void ComparaTabla(const TablaDoc<T>& leida, const TablaDoc<T>& escrita) {
    // Ultimo, Capacidad and the whole Datos vector are compared, so spare room beyond Ultimo
    // counts too.
    EXPECT_EQ(leida.Ultimo, escrita.Ultimo);
    EXPECT_EQ(leida.Capacidad, escrita.Capacidad);
    EXPECT_TRUE(leida.Datos == escrita.Datos);
}

}  // namespace

// Each case written and read back gives the same header, directory and
// tables; the file's length is the header, the directory and the sections
// the directory gives.
TEST(EscritorSLV, LoEscritoSeLeeIgual) {
    for (const Caso& caso : Casos()) {
        SCOPED_TRACE(caso.nombre);
        // Files live in memory; the folder must exist before the writer creates a.slv in it.
        ArchivosDePrueba a;
        a->Carpeta("/d");
        Tablas escritas;
        caso.rellena(escritas);
        ASSERT_TRUE(EscritorSLV("/d/a.slv").Escribe(escritas.Vista()));

        Tablas leidas;
        LectorSLV("/d/a.slv", "Selvatro").Lee(leidas.Vista());
        EXPECT_TRUE(leidas.Cabecera == escritas.Cabecera);
        ComparaTabla(leidas.Directorio, escritas.Directorio);
        for (const DescripcionSeccion& s : SeccionesSLV) {
            SCOPED_TRACE(s.tipo);
            // The nested calls reach the read table and the written table of the same section;
            // both lambdas are generic, so if constexpr compiles ComparaTabla only for a pair of
            // one type.
            ConTablaSLV(leidas.Vista(), s.tipo, [&]<class T>(TablaDoc<T>& leida) {
                ConTablaSLV(escritas.Vista(), s.tipo, [&]<class U>(TablaDoc<U>& escrita) {
                    if constexpr (std::is_same_v<T, U>) ComparaTabla(leida, escrita);
                });
            });
        }

        // The expected length is the header, plus every directory entry held in Datos (not only
        // those up to Ultimo), plus TamSeccion for entries 0 to Ultimo.
        std::uint64_t longitud = CabeceraGraf::Tamaño + escritas.Directorio.Datos.size() * EntradaDirectorio::Tamaño;
        for (std::int32_t i = 0; i <= escritas.Directorio.Ultimo; ++i)
            longitud += static_cast<std::uint64_t>(escritas.Directorio.Datos[static_cast<std::size_t>(i)].TamSeccion);
        EXPECT_EQ(a->Contenido("/d/a.slv").size(), longitud);
        // These values were set by Escribe in the written tables through Vista; Ultimo 12 means
        // thirteen directory entries in use.
        EXPECT_EQ(escritas.Cabecera.Version, 3);
        EXPECT_EQ(escritas.Cabecera.SubVersion, 1);
        EXPECT_EQ(escritas.Directorio.Ultimo, 12);
    }
}

// A file that cannot be written gives false and leaves the old one, with
// no temporary beside it; a text too long for its section fails the save
// before anything is written.
TEST(EscritorSLV, UnaEscrituraFallidaDejaElArchivoViejo) {
    ArchivosDePrueba a;
    a->Archivo("/d/a.slv", "viejo");
    Tablas t;
    // The first failure is a write that fails; the second is a path below a file, which cannot be
    // created.
    a->fallanEscrituras.insert("/d/a.slv");
    EXPECT_FALSE(EscritorSLV("/d/a.slv").Escribe(t.Vista()));
    a->fallanEscrituras.clear();
    EXPECT_FALSE(EscritorSLV("/d/a.slv/x").Escribe(t.Vista()));
    // A text one character longer than LongitudMaximaTexto must throw from Escribe.
    Añade(t.TextosAtributos, std::string(LongitudMaximaTexto + 1, 'x'));
    EXPECT_THROW(EscritorSLV("/d/a.slv").Escribe(t.Vista()), ErrorSistema);
    // Only a.slv remains in the folder, still holding "viejo", so none of the three attempts left
    // a temporary file or touched the old one.
    std::vector<std::string> nombres;
    a->Lista("/d", nombres);
    EXPECT_EQ(nombres, std::vector<std::string>{"a.slv"});
    EXPECT_EQ(a->Contenido("/d/a.slv"), "viejo");
}

// The save's directory entries: sizes worked out in 64 bits, so a table
// whose bytes leave the file's 32-bit fields fails the save with the
// overflow error instead of storing a wrapped size.
TEST(EscritorSLV, TamañosDeSeccionEn64Bits) {
    // Finds the description of a section type; on a miss it records a failure and returns the
    // first section so the loop can go on.
    auto seccion = [](std::int32_t tipo) {
        for (const DescripcionSeccion& s : SeccionesSLV)
            if (s.tipo == tipo) return s;
        ADD_FAILURE() << tipo;
        return SeccionesSLV[0];
    };
    struct Caso {
        std::int32_t Tipo;
        std::uint64_t Entradas;
        std::int32_t TamSeccion;  // -1: overflow
    };
    // Elements take 80 bytes: 26843545 of them give 2147483600 bytes, and one more gives
    // 2147483680, past 2147483647. Codes take 96 bytes, so 2 give 192. For the 4-byte surface
    // list, 2^29 entries give exactly 2^31 and overflow, while 2^29 - 1 give 2147483644.
    const Caso casos[] = {
        {SeccionElementos, 26843545, 2147483600},
        {SeccionElementos, 26843546, -1},
        {SeccionPuntos2D, (std::uint64_t(1) << 32) + 3, -1},       // 3 entries in 32 bits
        {SeccionListaSuperficies, (std::uint64_t(1) << 30) + 1, -1},  // 4 bytes in 32 bits
        {SeccionListaSuperficies, std::uint64_t(1) << 29, -1},
        {SeccionListaSuperficies, (std::uint64_t(1) << 29) - 1, 2147483644},
        {SeccionCodigos, 2, 192},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.Tipo) + " " + std::to_string(c.Entradas));
        const DescripcionSeccion s = seccion(c.Tipo);
        if (c.TamSeccion < 0) {
            try {
                // Must throw ErrorSistema number 6; returning normally is reported as a failure.
                EntradaDirectorioSLV(s, c.Entradas, 1, 2);
                ADD_FAILURE() << "sin desbordamiento";
            } catch (const ErrorSistema& e) {
                EXPECT_EQ(e.Numero(), 6);
            }
            continue;
        }
        const EntradaDirectorio e = EntradaDirectorioSLV(s, c.Entradas, 1, 2);
        // Expected entry: the type, the 1 and the 2 passed in, 0, the last index Entradas - 1, the
        // record size from the description, the section size and 0.
        EXPECT_EQ(e, (EntradaDirectorio{c.Tipo, 1, 2, 0, static_cast<std::int32_t>(c.Entradas) - 1, s.tamRegistro,
                                         c.TamSeccion, 0}));
    }
}
