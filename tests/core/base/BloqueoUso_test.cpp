// The in-use lock a document holds on its file: what a writable opening
// finds decides the mode, a held lock stays through a retake, and a lock
// another holds is never taken for one this document holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/BloqueoUso.h"
#include "platform/Archivos.h"
#include "tests/support/ArchivosMemoria.h"

TEST(BloqueoUso, LaAperturaDecideElModo) {
    using A = BloqueoUso::Apertura;
    const std::string f = "/d/a.slv";
    struct Caso {
        const char* que;
        std::function<void(ArchivosMemoria&)> prepara;
        A apertura;
        bool enUso;  // the file afterwards, for everyone else
    } casos[] = {
        {"libre", [](ArchivosMemoria&) {}, A::Escribible, true},
        {"de sólo lectura", [&](ArchivosMemoria& m) { m.FijaSoloLectura(f, true); }, A::SinPermiso, false},
        {"de otro usuario", [&](ArchivosMemoria& m) { m.sinPermiso.insert(f); }, A::SinPermiso, false},
        {"sin bloqueos", [](ArchivosMemoria& m) { m.sinBloqueos = true; }, A::Escribible, false},
        {"que falta", [&](ArchivosMemoria& m) { m.BorraArchivo(f); }, A::SinPermiso, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ArchivosDePrueba a;
        a->Archivo(f, "x");
        c.prepara(*a);
        BloqueoUso b;
        EXPECT_EQ(b.Abre(f), c.apertura);
        EXPECT_EQ(b.Sostenido(), c.apertura == A::Escribible);
        EXPECT_EQ(b.Ruta(), c.apertura == A::Escribible ? f : "");
        EXPECT_EQ(a->EnUso(f), c.enUso);
        b.Suelta();
        EXPECT_FALSE(b.Sostenido());
        EXPECT_FALSE(a->EnUso(f));
    }
    // Held by another: in use, and this one holds nothing.
    ArchivosDePrueba a;
    a->Archivo(f, "x");
    const auto otro = a->Bloquea(f);
    BloqueoUso b;
    EXPECT_EQ(b.Abre(f), A::EnUso);
    EXPECT_FALSE(b.Sostenido());
    b.Toma(f);
    EXPECT_FALSE(b.Sostenido()) << "another's lock is never taken for a medium without locks";
}

TEST(BloqueoUso, TomaConservaElBloqueoDelMismoArchivo) {
    ArchivosDePrueba a;
    a->Archivo("/d/a.slv", "a");
    a->Archivo("/d/b.slv", "b");
    BloqueoUso b;
    ASSERT_EQ(b.Abre("/d/a.slv"), BloqueoUso::Apertura::Escribible);
    // A save carries the lock; the retake keeps it.
    ASSERT_TRUE(EscribeArchivoSeguro("/d/a.slv", std::string_view("nuevo")));
    b.Toma("/d/a.slv");
    EXPECT_TRUE(b.SostenidoEn("/d/a.slv"));
    EXPECT_FALSE(a->Bloquea("/d/a.slv"));
    // Another path: the first lock goes.
    b.Toma("/d/b.slv");
    EXPECT_TRUE(b.SostenidoEn("/d/b.slv"));
    EXPECT_FALSE(a->EnUso("/d/a.slv"));
    EXPECT_TRUE(a->EnUso("/d/b.slv"));
    // A file this user may not write is held as the document's own, unlocked.
    a->sinPermiso.insert("/d/a.slv");
    b.Toma("/d/a.slv");
    EXPECT_TRUE(b.SostenidoEn("/d/a.slv"));
    EXPECT_FALSE(a->EnUso("/d/b.slv"));
}
