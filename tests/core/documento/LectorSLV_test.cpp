// Telling a graphic file from its header and size alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/base/Binario.h"
#include "core/documento/LectorSLV.h"
#include "tests/support/ArchivosMemoria.h"
#include "tests/support/DocumentoPrueba.h"

// A file looks like a graphic file of the family when it holds a header with
// the family's signature and room for the directory the header announces;
// the sections are not read, and no more than a header is asked for.
TEST(IdentificaSLV, PorCabeceraYTamaño) {
    const auto b = prueba_documento::Bytes(DatosPrueba("documento/nuevo.slv"));
    const std::string nuevo(b.begin(), b.end());
    CabeceraGraf c;
    {
        LectorBinario l(b);
        LeeRegistro(l, c);
    }
    // Each directory entry takes 32 bytes, and there are DirSuperior + 1 of them, so a DirSuperior
    // of 31 would give 2048 + 32 * 32 = 3072 bytes.
    const std::size_t conDirectorio = CabeceraGraf::Tamaño + (static_cast<std::size_t>(c.DirSuperior) + 1) * 32;
    // Only the header is rewritten and every byte after it comes from the real file, so each case
    // can fail on the changed field and nothing else.
    auto conCabecera = [&](auto cambia) {
        CabeceraGraf otra = c;
        cambia(otra);
        EscritorBinario e;
        EscribeRegistro(e, otra);
        return std::string(e.Datos().begin(), e.Datos().end()) + nuevo.substr(CabeceraGraf::Tamaño);
    };
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool esGrafico;
    };
    const std::vector<Caso> casos = {
        {"el archivo entero", nuevo, true},
        {"cabecera y directorio, sin secciones", nuevo.substr(0, conDirectorio), true},
        {"sin todo el directorio", nuevo.substr(0, conDirectorio - 1), false},
        {"solo la cabecera", nuevo.substr(0, CabeceraGraf::Tamaño), false},
        {"cabecera cortada", nuevo.substr(0, CabeceraGraf::Tamaño - 1), false},
        {"vacío", "", false},
        {"otra firma", conCabecera([](CabeceraGraf& x) { x.Firma = "Otravez"; }), false},
        {"firma en minúsculas", conCabecera([](CabeceraGraf& x) { x.Firma = "selvatro"; }), false},
        {"directorio incoherente", conCabecera([](CabeceraGraf& x) { x.DirUltimo = x.DirSuperior + 1; }), false},
        {"directorio negativo", conCabecera([](CabeceraGraf& x) { x.DirSuperior = -1; }), false},
        {"directorio enorme", conCabecera([](CabeceraGraf& x) {
             // The announced directory is far larger than any file the cases build, so the size
             // check has to refuse it.
             x.DirSuperior = 0x7FFFFFFF;
             x.DirCapacidad = 0x7FFFFFF0;
         }),
         false},
    };
    ArchivosDePrueba a;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        a->Archivo("/d/f.slv", caso.contenido);
        // The largest read is reset for each case, so the check below holds for every case on its
        // own: identification never asks for more than one header.
        a->mayorLectura = 0;
        EXPECT_EQ(IdentificaSLV("/d/f.slv", "Selvatro"), caso.esGrafico);
        EXPECT_LE(a->mayorLectura, CabeceraGraf::Tamaño);
    }
    a->Archivo("/d/f.slv", nuevo);
    // The same bytes are refused when a different signature is expected, so the signature is
    // compared with the one passed in.
    EXPECT_FALSE(IdentificaSLV("/d/f.slv", "Otravez"));
    // The link's target is relative to its folder, and identification follows it to the real file.
    a->Enlace("/d/enlace.slv", "f.slv");
    EXPECT_TRUE(IdentificaSLV("/d/enlace.slv", "Selvatro"));
    a->Carpeta("/d/carpeta.slv");
    a->Tuberia("/d/tuberia.slv");
    // A folder, a pipe, a missing path and an empty path each give false and do not throw.
    for (const char* ruta : {"/d/carpeta.slv", "/d/tuberia.slv", "/d/falta.slv", ""})
        EXPECT_FALSE(IdentificaSLV(ruta, "Selvatro")) << ruta;
}
