// The deletion of an older graphic or parcel file by a writer that makes a
// new one at its name: only a file nobody else holds and this user may save
// goes, and it goes while its lock is held.
#include "core/base/ArchivoEnUso.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"

namespace {

// Notes, for every deletion, whether the file was locked as it went.
class ArchivosQueVenElBorrado : public ArchivosMemoria {
public:
    bool BorraArchivo(const std::string& ruta) override {
        bloqueadoAlBorrar.push_back(EnUso(ruta));
        return ArchivosMemoria::BorraArchivo(ruta);
    }
    std::vector<bool> bloqueadoAlBorrar;
};

}  // namespace

TEST(ArchivoEnUso, SoloSeBorraUnArchivoLibre) {
    const std::string f = "/d/a.slv";
    std::unique_ptr<BloqueoEnUso> otro;
    struct Caso {
        const char* que;
        std::function<void(ArchivosMemoria&)> prepara;
        bool borrado;
        bool bloqueadoAlBorrar;
    } casos[] = {
        {"libre", [](ArchivosMemoria&) {}, true, true},
        {"abierto por otro documento", [&](ArchivosMemoria& m) { otro = m.Bloquea(f); }, false, false},
        {"de sólo lectura", [&](ArchivosMemoria& m) { m.FijaSoloLectura(f, true); }, false, false},
        {"de otro usuario", [&](ArchivosMemoria& m) { m.sinPermiso.insert(f); }, false, false},
        {"en un medio sin bloqueos", [](ArchivosMemoria& m) { m.sinBloqueos = true; }, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ArchivosQueVenElBorrado a;
        Archivos* anterior = &archivos();
        InstalaArchivos(&a);
        a.Archivo(f, "anterior");
        c.prepara(a);
        const bool borrado = BorraArchivoNoEnUso(f);
        otro.reset();
        InstalaArchivos(anterior);
        EXPECT_EQ(borrado, c.borrado);
        EXPECT_EQ(a.Hay(f), !c.borrado);
        if (!c.borrado) {
            EXPECT_EQ(a.Contenido(f), "anterior");
        }
        EXPECT_EQ(a.bloqueadoAlBorrar, c.borrado ? std::vector<bool>{c.bloqueadoAlBorrar} : std::vector<bool>{});
        EXPECT_FALSE(a.EnUso(f)) << "nothing left held";
    }
}
