// The safe write of the real file system where more than the permission
// bits decides: an access ACL that lets a colleague write a file. What the
// system keeps is read back from outside (getfacl) or from another process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archivos.h"
#include "tests/support/Pruebas.h"
#include "tests/support/SalidaOrden.h"
#include "tests/support/UsuariosPrueba.h"

namespace {

bool Escribe(const std::string& ruta, std::string_view texto) { return EscribeArchivoSeguro(ruta, texto); }

std::string Texto(const std::string& ruta) {
    std::vector<std::uint8_t> d;
    if (!LeeArchivoCompleto(ruta, d, 1 << 20)) return "<ilegible>";
    return {d.begin(), d.end()};
}

struct stat Nodo(const std::string& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) st.st_ino = 0;
    return st;
}

// The ACL of an entry as getfacl shows it: ids as numbers, no header, no
// effective rights (the mask is its own line). A file without an access ACL
// shows only its owner's, group's and others' bits.
std::string AclDe(const std::string& ruta) {
    return SalidaOrden("getfacl --omit-header --numeric --absolute-names --no-effective -- '" + ruta +
                       "' 2>/dev/null");
}

// Runs setfacl with these arguments; true when it did what was asked.
bool Setfacl(const std::string& argumentos) {
    return std::system(("setfacl " + argumentos + " >/dev/null 2>&1").c_str()) == 0;
}

// What a colleague's entry in an access ACL looks like in AclDe.
const std::string EntradaColega = "user:" + std::to_string(Otro) + ":rw-\n";

}  // namespace

// A file whose access ACL lets a colleague write it (an entry for that
// user, the bits alone would not) keeps that ACL through every save: its
// owner's, root's (which keeps the owner) and the colleague's own; the
// colleague may save it after each. What the system keeps is read with
// getfacl.
TEST(ArchivosSistemas, GuardarConservaLaAclDelArchivo) {
    if (!EsRoot()) GTEST_SKIP() << "acting as other users needs root";
    struct Caso {
        mode_t modo;
        int guarda;  // the user who saves first: its owner, or root (this test)
    } casos[] = {{0640, Nadie}, {0640, 0}, {0644, Nadie}, {0644, 0}};
    for (const Caso& c : casos) {
        char modoOctal[8];
        std::snprintf(modoOctal, sizeof modoOctal, "%04o", static_cast<unsigned>(c.modo));
        SCOPED_TRACE(std::string("modo ") + modoOctal + ", guarda " + std::to_string(c.guarda));
        const CarpetaCompartida carpeta;
        const std::string f = carpeta / "a.slv";
        ASSERT_TRUE(Escribe(f, "primero"));
        ASSERT_EQ(::chown(f.c_str(), Nadie, Nadie), 0);
        ASSERT_EQ(::chmod(f.c_str(), c.modo), 0);
        if (!Setfacl("-m u:" + std::to_string(Otro) + ":rw -- '" + f + "'"))
            GTEST_SKIP() << "setfacl could not give an ACL here (no package acl, or no ACLs on " << carpeta.Ruta()
                         << ")";
        const std::string acl = AclDe(f);
        ASSERT_NE(acl.find(EntradaColega), std::string::npos) << acl;
        const mode_t modo = Nodo(f).st_mode & 07777;
        ASSERT_EQ(ComoUsuario(Otro, [&] { return archivos().Escribible(f) ? 0 : 1; }), 0)
            << "the colleague may write it through the ACL alone";

        const auto guarda = [&] { return Escribe(f, "segundo") ? 0 : 1; };
        ASSERT_EQ(c.guarda == 0 ? guarda() : ComoUsuario(c.guarda, guarda), 0);
        EXPECT_EQ(Texto(f), "segundo");
        EXPECT_EQ(AclDe(f), acl) << "after the first save";
        EXPECT_EQ(Nodo(f).st_mode & 07777, modo);
        EXPECT_EQ(Nodo(f).st_uid, static_cast<uid_t>(Nadie));

        EXPECT_EQ(ComoUsuario(Otro, [&] { return Escribe(f, "del colega") ? 0 : 1; }), 0)
            << "the colleague saves it after that save";
        EXPECT_EQ(Texto(f), "del colega");
        EXPECT_EQ(AclDe(f), acl) << "after the colleague's save";
        EXPECT_EQ(carpeta.Nombres(), std::vector<std::string>{"a.slv"});
    }
}

// A file without an access ACL in a folder with a default ACL: a save
// replaces it with a file of exactly the ACL it had (none), never one with
// the entries the folder gives files made anew there.
TEST(ArchivosSistemas, GuardarNoDaAlArchivoLaAclDeLaCarpeta) {
    CarpetaPrueba dir;
    const std::string f = dir / "a.slv";
    ASSERT_TRUE(Escribe(f, "primero"));
    ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
    if (!Setfacl("-d -m u:" + std::to_string(Otro) + ":rw -- '" + dir.Ruta() + "'"))
        GTEST_SKIP() << "setfacl could not give a default ACL here (no package acl, or no ACLs on " << dir.Ruta()
                     << ")";
    const std::string acl = AclDe(f);
    ASSERT_EQ(acl.find(EntradaColega), std::string::npos) << acl;
    ASSERT_NE(AclDe(dir.Ruta()).find("default:" + EntradaColega), std::string::npos) << AclDe(dir.Ruta());

    ASSERT_TRUE(Escribe(f, "segundo"));
    EXPECT_EQ(Texto(f), "segundo");
    EXPECT_EQ(AclDe(f), acl);
    EXPECT_EQ(Nodo(f).st_mode & 07777, 0644u);
}
