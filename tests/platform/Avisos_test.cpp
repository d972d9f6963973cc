// The prompt route: every prompt goes through avisos(), which the scripted
// double of the tests answers in order.
#include <gtest/gtest.h>

#include <string>

#include "platform/Avisos.h"
#include "tests/support/AvisosGuion.h"

TEST(AvisosGuion, RespondeEnOrdenYCuentaPitidos) {
    GuionAvisos g;
    g->EsperaMensaje("Guardar", vbYes).EsperaEntrada("Escala", "500");
    EXPECT_EQ(avisos().Mensaje("¿Guardar cambios?", vbYesNo, "T"), vbYes);
    std::string r;
    EXPECT_TRUE(avisos().Entrada("Escala:", "T", "1000", r));
    EXPECT_EQ(r, "500");
    avisos().Pitido();
    EXPECT_EQ(g->pitidos, 1);
}

TEST(CompletaExtension, SoloUnNombreSinPuntoRecibeLaExtension) {
    struct Caso {
        const char* ruta;
        const char* extension;
        const char* esperada;
    } casos[] = {
        {"/datos/hoja", "slv", "/datos/hoja.slv"},
        {"/datos/hoja.SLV", "slv", "/datos/hoja.SLV"},    // a name with its own extension stays
        {"/datos/hoja.txt", "slv", "/datos/hoja.txt"},    // even another one: the caller refuses it
        {"/datos.2024/hoja", "slv", "/datos.2024/hoja.slv"},  // a point in a folder does not count
        {"/datos/", "csl", "/datos/"},                    // no file name: nothing to complete
        {"", "slv", ""},                                  // a cancelled dialog stays cancelled
        {"/datos/hoja", "", "/datos/hoja"},
    };
    for (const auto& c : casos) EXPECT_EQ(CompletaExtension(c.ruta, c.extension), c.esperada) << c.ruta;
}

TEST(AvisosGuion, LosDialogosDeArchivoCompletanLaExtensionComoLosReales) {
    GuionAvisos g;
    g->EsperaGuardar("/datos/linderos").EsperaAbrir("/datos/hoja");
    DialogoArchivo d;
    d.extensionDefecto = "csl";
    EXPECT_EQ(avisos().GuardarArchivo(d), "/datos/linderos.csl");
    d.extensionDefecto = "slv";
    d.modo = ModoArchivo::Nombre;
    EXPECT_EQ(avisos().AbrirArchivo(d), "/datos/hoja.slv");
}

// A relative name is taken in the dialog's folder, as the real dialog takes
// it; an action queued after a prompt runs once it has answered.
TEST(AvisosGuion, NombreRelativoYAccionAlVolver) {
    GuionAvisos g;
    std::string visto = "?";
    DialogoArchivo d;
    d.carpetaInicial = "/datos";
    d.extensionDefecto = "slv";
    d.modo = ModoArchivo::Nombre;
    g->EsperaAbrir("hoja").Despues([&] { visto = d.titulo; });
    d.titulo = "antes";
    EXPECT_EQ(avisos().AbrirArchivo(d), "/datos/hoja.slv");
    EXPECT_EQ(visto, "antes");
}
