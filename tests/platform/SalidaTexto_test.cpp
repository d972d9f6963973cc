#include "platform/SalidaTexto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Archivos.h"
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
