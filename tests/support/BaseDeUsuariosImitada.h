#pragma once
// A stand-in for the system's user database, which the file layer asks for
// the groups a file's owner logs in with (a colleague's save on a file
// system that keeps no ACLs): while the object lives, the database names
// exactly these users, each with exactly these groups (the group of its
// entry among them).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/Archivos.h"

class BaseDeUsuariosImitada {
public:
    using Usuarios = std::map<std::uint32_t, std::vector<std::uint32_t>>;

    explicit BaseDeUsuariosImitada(Usuarios usuarios) {
        ImitaBaseDeUsuarios([usuarios = std::move(usuarios)](std::uint32_t uid, std::vector<std::uint32_t>& grupos) {
            const auto u = usuarios.find(uid);
            if (u == usuarios.end()) return false;
            grupos = u->second;
            return true;
        });
    }
    ~BaseDeUsuariosImitada() { ImitaBaseDeUsuarios(nullptr); }
    BaseDeUsuariosImitada(const BaseDeUsuariosImitada&) = delete;
    BaseDeUsuariosImitada& operator=(const BaseDeUsuariosImitada&) = delete;
};
