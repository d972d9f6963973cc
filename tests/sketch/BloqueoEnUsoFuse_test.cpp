// The in-use lock of graphic files (".slv") and parcel files (".par") on a
// FUSE file system built on libfuse 2 (tests/support/PasarelaFuse.h), where
// a rename cannot refuse an existing name and a hard link is another file
// to the locks: a document this program holds, at a name that was free when
// it saved there, is found in use by a second program (tests/support/
// AbridorEnUso.cpp), which opens it read-only and saves nothing into it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "tests/sketch/DocumentoEnUso.h"
#include "tests/support/AbridorEnUso.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/PasarelaFuse.h"

// Named apart: in a unity build this source shares its unit with others.
namespace bloqueo_en_uso_fuse {

// How the held file came to the free name it has.
enum class Llegada {
    Nuevo,        // a new document, made and held
    GuardarComo,  // an open document saved at a new name ("Guardar como")
    Renombrado,   // the held file renamed away, the document saved again
    Borrado,      // the held file removed, the document saved again
};

std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::vector<std::uint8_t> b;
    LeeArchivoCompleto(ruta, b, 1 << 24);
    return b;
}

ino_t Nodo(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace bloqueo_en_uso_fuse

// On the mount, a document this program holds at a name that was free when
// it saved there (a new document; "Guardar como" to a new name; a save
// after the held file was renamed away or removed): a second program finds
// it in use, says so, works read-only and saves nothing into it.
TEST(BloqueoEnUsoFuse, NombreLibreQuedaSostenidoEnUnaPasarelaFuse) {
    using namespace documento_en_uso;
    using bloqueo_en_uso_fuse::Llegada;
    const PasarelaFuse fuse;
    if (!fuse.Disponible()) GTEST_SKIP() << fuse.Motivo();
    struct Caso {
        const char* clase;
        Llegada llegada;
        const char* que;
    } casos[] = {
        {"slv", Llegada::Nuevo, "nuevo"},           {"par", Llegada::Nuevo, "nuevo"},
        {"slv", Llegada::GuardarComo, "guardar como"},
        {"slv", Llegada::Renombrado, "renombrado"}, {"par", Llegada::Renombrado, "renombrado"},
        {"slv", Llegada::Borrado, "borrado"},       {"par", Llegada::Borrado, "borrado"},
    };
    int numero = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clase) + ", " + c.que);
        const std::string carpeta = fuse / ("caso" + std::to_string(++numero));
        ASSERT_EQ(::mkdir(carpeta.c_str(), 0777), 0);
        const std::string clase = c.clase, ruta = carpeta + "/a." + clase;
        GuionAvisos avisos;  // this program is told nothing
        std::unique_ptr<Nuevo> nuevo;
        std::unique_ptr<Abierto> abierto;
        std::string sostenido = ruta;
        if (c.llegada == Llegada::Nuevo) {
            nuevo = std::make_unique<Nuevo>(clase, ruta);
            ASSERT_TRUE(nuevo->escribible);
        } else {
            Crea(clase, ruta);
            abierto = std::make_unique<Abierto>(clase, ruta);
            ASSERT_TRUE(abierto->escribible);
            if (c.llegada == Llegada::GuardarComo) {
                sostenido = carpeta + "/otro." + clase;
                abierto->dat.FijaNombreArchivo(sostenido);
            } else if (c.llegada == Llegada::Renombrado) {
                ASSERT_EQ(::rename(ruta.c_str(), (carpeta + "/movido." + clase).c_str()), 0);
            } else {
                ASSERT_EQ(::unlink(ruta.c_str()), 0);
            }
            abierto->Guarda(true);
            ASSERT_TRUE(abierto->escribible);
        }
        const std::vector<std::uint8_t> antes = bloqueo_en_uso_fuse::Bytes(sostenido);
        const ino_t nodo = bloqueo_en_uso_fuse::Nodo(sostenido);
        ASSERT_FALSE(antes.empty());
        EXPECT_EQ(Prueba(clase, sostenido, 0), EncontroEnUso);
        {
            auto segundo = Sostiene(clase, sostenido, 0, true);
            EXPECT_EQ(segundo->Lee(), 'L') << "the second program opens it read-only";
            EXPECT_EQ(segundo->Termina(), 0);
        }
        EXPECT_TRUE(bloqueo_en_uso_fuse::Bytes(sostenido) == antes) << "the second program saved nothing into it";
        EXPECT_EQ(bloqueo_en_uso_fuse::Nodo(sostenido), nodo);
        EXPECT_TRUE(avisos->Agotado());
    }
}
