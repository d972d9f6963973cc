#pragma once
// A test's program folder and per-user configuration folder (the latter
// given as `configuracion` below the test folder, not made).
#include <filesystem>
#include <string>

#include "tests/support/Pruebas.h"

struct EntornoUsuario {
    CarpetaPrueba dir;
    SistemaDePrueba s;
    explicit EntornoUsuario(const std::string& configuracion) {
        std::filesystem::create_directories(dir / "programa");
        s->carpetaPrograma = dir / "programa";
        s->carpetaConfiguracion = dir / configuracion;
    }
};
