// A second program for the tests of the in-use lock between processes and
// users: it opens a graphic file (".slv") or a parcel file (".par") for
// writing through the document's own code, as another running program of
// this or another user does.
//
//   abridor_en_uso slv|par <ruta> <uid>[:<grupo>] sostiene [guarda [luego]] [pausa] [base=...]
//       opens the file (and, with "guarda", changes and saves it once,
//       keeping its lock, its date of saving that of FechaGuardado(uid)),
//       writes "E" when it is writable or "L" when it opened read-only to its
//       standard output, then keeps the file open until its standard input
//       ends. With "pausa" it stops inside the opening, as it starts reading
//       the file: it writes "R" and goes on once it reads a byte. With
//       "luego" the save comes after the "E" or "L": it reads a byte, then
//       changes and saves the file where it is writable, and writes "G" when
//       the save ended and left the document saved, "M" when the save failed
//       and the document is still modified and writable (its changes kept
//       for a later save), "X" for anything else.
//   abridor_en_uso slv|par <ruta> <uid>[:<grupo>] prueba [base=...]
//       opens the file and ends: 10 when it found the file in use (read-only,
//       with the read-only message), 11 when it opened writable without a
//       word, 12 for anything else.
//
// A uid other than 0 is taken, with the group of the same number (and the
// other group given, if any), before anything else.
//
// "base=<uid>:<grupo>,<grupo>...;<uid>:..." stands in for the system's user
// database (ImitaBaseDeUsuarios): it names those users and no other, each
// with exactly the groups listed (the group of its entry among them; none
// after a bare "<uid>:"), as a login gives them.
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "sketch/clParcela.h"
#include "tests/support/AbridorEnUso.h"
#include "tests/support/BaseDeUsuariosImitada.h"
#include "tests/support/Pruebas.h"

namespace {

// Prompts answered at once and kept.
class AvisosAnotados : public Avisos {
public:
    int Mensaje(const std::string& texto, int, const std::string&) override {
        mensajes.push_back(texto);
        return vbOK;
    }
    bool Entrada(const std::string&, const std::string&, const std::string&, std::string&) override { return false; }
    void Pitido() override {}
    std::string AbrirArchivo(DialogoArchivo&) override { return {}; }
    std::string GuardarArchivo(DialogoArchivo&) override { return {}; }
    bool EligeColor(std::int32_t, std::int32_t&) override { return false; }

    bool DijoEnUso() const {
        for (const std::string& m : mensajes)
            if (m.find(" es un archivo de sólo lectura o\nestá abierto para escritura por otro usuario.") !=
                std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> mensajes;
};

bool TomaUsuario(const std::string& texto) {
    char* fin = nullptr;
    const long id = std::strtol(texto.c_str(), &fin, 10);
    if (id == 0) return true;
    std::vector<gid_t> grupos;
    if (fin && *fin == ':') grupos.push_back(static_cast<gid_t>(std::strtol(fin + 1, nullptr, 10)));
    const auto u = static_cast<uid_t>(id);
    return ::setgroups(grupos.size(), grupos.data()) == 0 && ::setgid(static_cast<gid_t>(id)) == 0 &&
           ::setuid(u) == 0 && ::getuid() == u && ::geteuid() == u;
}

// A number of 32 bits, the whole text.
bool Numero(const std::string& texto, std::uint32_t& n) {
    char* fin = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(texto.c_str(), &fin, 10);
    if (texto.empty() || *fin != '\0' || errno != 0 || v > 0xFFFFFFFFull) return false;
    n = static_cast<std::uint32_t>(v);
    return true;
}

// The users and groups of a "base=" word, after the "base=": false when it
// is not of that form.
bool LeeBase(const std::string& texto, BaseDeUsuariosImitada::Usuarios& base) {
    std::istringstream entradas(texto);
    for (std::string entrada; std::getline(entradas, entrada, ';');) {
        const std::size_t dos = entrada.find(':');
        std::uint32_t uid = 0;
        if (dos == std::string::npos || !Numero(entrada.substr(0, dos), uid)) return false;
        std::vector<std::uint32_t>& grupos = base[uid];
        std::istringstream lista(entrada.substr(dos + 1));
        for (std::string grupo; std::getline(lista, grupo, ',');) {
            std::uint32_t gid = 0;
            if (!Numero(grupo, gid)) return false;
            grupos.push_back(gid);
        }
    }
    return true;
}

// The real file system, stopped once as the opening starts reading the file.
class ArchivosPausados : public Archivos {
public:
    std::unique_ptr<LecturaArchivo> AbreLectura(const std::string& ruta) const override {
        if (!pausado_) {
            pausado_ = true;
            char c = 'R';
            if (::write(1, &c, 1) != 1 || ::read(0, &c, 1) != 1) std::_Exit(6);
        }
        return Archivos::AbreLectura(ruta);
    }

private:
    mutable bool pausado_ = false;
};

void Espera() {
    char c = 0;
    while (::read(0, &c, 1) > 0) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* uso =
        "uso: abridor_en_uso slv|par <ruta> <uid>[:<grupo>] sostiene [guarda [luego]] [pausa] [base=...] | "
        "prueba [base=...]\n";
    if (argc < 5) {
        std::fputs(uso, stderr);
        return 2;
    }
    const std::string clase = argv[1], ruta = argv[2], orden = argv[4];
    const bool slv = clase == "slv";
    bool guarda = false, pausa = false, luego = false, conBase = false;
    BaseDeUsuariosImitada::Usuarios base;
    for (int i = 5; i < argc; ++i) {
        const std::string palabra = argv[i];
        guarda = guarda || palabra == "guarda";
        pausa = pausa || palabra == "pausa";
        luego = luego || palabra == "luego";
        if (palabra.rfind("base=", 0) == 0) {
            conBase = true;
            if (!LeeBase(palabra.substr(5), base)) {
                std::fputs(uso, stderr);
                return 2;
            }
        }
    }
    std::optional<BaseDeUsuariosImitada> imitada;
    if (conBase) imitada.emplace(std::move(base));
    if (!TomaUsuario(argv[3])) {
        std::perror("abridor_en_uso: usuario");
        return 3;
    }
    SistemaPrueba sistema;
    sistema.fechaHora = FechaGuardadoPrueba(static_cast<int>(::getuid()));
    InstalaSistema(&sistema);
    AjustesMemoria ajustes;
    InstalaAjustes(&ajustes);
    AvisosAnotados avisos;
    InstalaAvisos(&avisos);

    ArchivosPausados pausados;
    bool escribible = false;
    try {
        clMath geometria;
        clDat documento;
        clParcela parcela;
        if (slv) {
            DatINI d;
            std::int16_t estado = 0;
            clDat().LeeCabeceraArchivo(ruta, "Selvatro", d, estado);
            if (pausa) InstalaArchivos(&pausados);
            d.SoloConsulta = 0;
            documento.Inicio(d, &geometria, "");
            escribible = !documento.SoloConsulta();
        } else {
            DescParcela d;
            d.ArchivoParcela = ruta;
            d.Firma = "Selvatro";
            d.SoloConsulta = false;
            if (pausa) InstalaArchivos(&pausados);
            parcela.Inicio(d, nullptr, false);
            escribible = !d.SoloConsulta;
        }
        const auto guardar = [&] {
            if (slv) {
                documento.MarcaModificado();
                documento.GuardaSiModificado(true, false);
            } else {
                parcela.MarcarModificado();
                parcela.GuardarSiModificado(true, false);
            }
        };
        const auto modificado = [&] { return slv ? documento.Modificado() : parcela.Modificado(); };
        const auto soloConsulta = [&] { return slv ? documento.SoloConsulta() : parcela.SoloConsulta(); };
        if (guarda && !luego && escribible) guardar();
        if (orden == "sostiene") {
            const char r = escribible ? 'E' : 'L';
            if (::write(1, &r, 1) != 1) return 4;
            if (luego) {
                char c = 0;
                if (::read(0, &c, 1) != 1) return 6;
                char resultado = 'X';
                if (guarda && escribible) {
                    try {
                        guardar();
                        if (!modificado()) resultado = 'G';
                    } catch (const ErrorSistema&) {
                        if (modificado() && !soloConsulta()) resultado = 'M';
                    }
                }
                if (::write(1, &resultado, 1) != 1) return 4;
            }
            Espera();
            return 0;
        }
    } catch (const ErrorSistema& e) {
        std::fprintf(stderr, "abridor_en_uso: %s\n", e.Descripcion().c_str());
        return 5;
    }
    if (!escribible && avisos.DijoEnUso()) return EncontroEnUso;
    if (escribible && avisos.mensajes.empty()) return AbrioEscribible;
    return 12;
}
