#include "platform/SalidaTexto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archivos.h"
#include "platform/SinEsperarDisco.h"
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
