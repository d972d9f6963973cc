#include "platform/SalidaTexto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/Pruebas.h"

TEST(SalidaTexto, CreaVacioYAnadeLineas) {
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "informe.txt";
    ASSERT_TRUE(EscribeArchivoSeguro(ruta, std::string_view("contenido viejo\r\n")));
    {
        SalidaTexto s;
        ASSERT_TRUE(s.Abre(ruta));
        EXPECT_TRUE(s.Escribe("uno\r\n"));
        EXPECT_TRUE(s.Escribe("dos\r\n"));
        s.Vacia();
        std::string texto;
        ASSERT_TRUE(LeeArchivoTexto(ruta, texto, Archivos::SinLimite));
        EXPECT_EQ(texto, "uno\r\ndos\r\n");
    }
    SalidaTexto cerrada;
    EXPECT_FALSE(cerrada.Escribe("x"));
}

// Paths that cannot hold the file: it is never created, nothing is written.
TEST(SalidaTexto, RutasQueNoSirven) {
    CarpetaPrueba carpeta;
    ASSERT_TRUE(EscribeArchivoSeguro(carpeta / "archivo", std::string_view("x")));
    std::filesystem::create_directory(carpeta / "carpeta");
    for (const std::string& ruta : {carpeta / "archivo/dentro.txt", carpeta / "carpeta", carpeta / "no/existe.txt",
                                   std::string()}) {
        SalidaTexto s;
        EXPECT_FALSE(s.Abre(ruta)) << ruta;
        EXPECT_FALSE(s.Abierto());
        EXPECT_FALSE(s.Escribe("x"));
    }
}

// A report is replaced whole at each store, but no store waits for the disk:
// no folder is flushed, where a safe write of a document flushes its own.
TEST(SalidaTexto, GuardaSinEsperarAlDisco) {
    CarpetaPrueba carpeta;
    const std::string ruta = carpeta / "informe.txt";
    const std::uint64_t antes = CarpetasSincronizadas();
    {
        SalidaTexto s;
        ASSERT_TRUE(s.Abre(ruta));
        for (const char* linea : {"uno\r\n", "dos\r\n", "tres\r\n"}) {
            ASSERT_TRUE(s.Escribe(linea));
            ASSERT_TRUE(s.Vacia());
        }
        std::string texto;
        ASSERT_TRUE(LeeArchivoTexto(ruta, texto, Archivos::SinLimite));
        EXPECT_EQ(texto, "uno\r\ndos\r\ntres\r\n");
    }
    EXPECT_EQ(CarpetasSincronizadas(), antes);
    // No temporary file is left beside it.
    std::vector<std::string> nombres;
    ASSERT_TRUE(archivos().Lista(carpeta.Ruta(), nombres));
    EXPECT_EQ(nombres, std::vector<std::string>{"informe.txt"});
    // Outside the report's stores, a write waits as before.
    ASSERT_TRUE(SinEsperarDisco::Espera());
    ASSERT_TRUE(EscribeArchivoSeguro(carpeta / "documento.txt", std::string_view("x")));
    EXPECT_GT(CarpetasSincronizadas(), antes);
}

// A store that fails leaves the file with the last store whole, and the
// next one writes everything since; a file someone else changed or put in
// its place between stores gets the whole report back, and a folder put
// there is never written into.
TEST(SalidaTexto, CadaAlmacenajeEnteroOFallido) {
    ArchivosDePrueba m;
    m->Carpeta("/d");
    SalidaTexto s;
    ASSERT_TRUE(s.Abre("/d/informe.txt"));
    ASSERT_TRUE(s.Escribe("uno\r\n"));
    ASSERT_TRUE(s.Vacia());
    m->fallanEscrituras.insert("/d/informe.txt");
    ASSERT_TRUE(s.Escribe("dos\r\n"));
    EXPECT_FALSE(s.Vacia());
    EXPECT_EQ(m->Contenido("/d/informe.txt"), "uno\r\n");
    m->fallanEscrituras.clear();
    ASSERT_TRUE(s.Escribe("tres\r\n"));
    ASSERT_TRUE(s.Vacia());
    EXPECT_EQ(m->Contenido("/d/informe.txt"), "uno\r\ndos\r\ntres\r\n");

    for (const char* otro : {"", "otro programa\r\n", "uno\r\ndos\r\ntres\r\nmás\r\n"}) {
        SCOPED_TRACE(otro);
        m->Archivo("/d/informe.txt", otro);
        ASSERT_TRUE(s.Escribe("x"));
        ASSERT_TRUE(s.Vacia());
        EXPECT_EQ(m->Contenido("/d/informe.txt").substr(0, 16), "uno\r\ndos\r\ntres\r\n");
        EXPECT_EQ(m->Contenido("/d/informe.txt").back(), 'x');
    }
    m->Archivo("/d/informe.txt", "");
    EXPECT_TRUE(s.Escribe("y"));
    ASSERT_TRUE(m->BorraArchivo("/d/informe.txt"));
    m->Carpeta("/d/informe.txt");
    EXPECT_FALSE(s.Vacia());
    EXPECT_TRUE(m->Estado("/d/informe.txt").EsCarpeta());
    std::vector<std::string> dentro;
    ASSERT_TRUE(m->Lista("/d/informe.txt", dentro));
    EXPECT_TRUE(dentro.empty());
}

// On the disk, a report opened where an old file of its name was replaces
// that one once, then grows in place: a second name given to the file the
// opening made sees every later store.
TEST(SalidaTexto, CreceEnSuSitio) {
    CarpetaPrueba carpeta;
    for (const bool habia : {false, true}) {
        SCOPED_TRACE(habia);
        const std::string ruta = carpeta / (habia ? "viejo.txt" : "nuevo.txt");
        if (habia) {
            ASSERT_TRUE(EscribeArchivoSeguro(ruta, std::string_view("contenido viejo muy largo\r\n")));
        }
        SalidaTexto s;
        ASSERT_TRUE(s.Abre(ruta));
        std::filesystem::create_hard_link(ruta, ruta + ".testigo");
        for (const char* linea : {"uno\r\n", "dos\r\n"}) {
            ASSERT_TRUE(s.Escribe(linea));
            ASSERT_TRUE(s.Vacia());
        }
        s.Cierra();
        std::string texto;
        ASSERT_TRUE(LeeArchivoTexto(ruta + ".testigo", texto, Archivos::SinLimite));
        EXPECT_EQ(texto, "uno\r\ndos\r\n");
    }
}

// Scopes nest: the writes wait again only when the outer one ends.
TEST(SinEsperarDisco, AmbitosAnidados) {
    EXPECT_TRUE(SinEsperarDisco::Espera());
    {
        const SinEsperarDisco fuera;
        {
            const SinEsperarDisco dentro;
            EXPECT_FALSE(SinEsperarDisco::Espera());
        }
        EXPECT_FALSE(SinEsperarDisco::Espera());
    }
    EXPECT_TRUE(SinEsperarDisco::Espera());
}
