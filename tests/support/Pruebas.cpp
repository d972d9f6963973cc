/*
 * Implements the shared test helpers: a private temporary folder removed with its object,
 * SistemaPrueba's overrides that fall back to the base Sistema when the test leaves a field empty
 * or entornoPropio false, the object that installs and restores the system double, and fixture
 * paths.
 */
#include "tests/support/Pruebas.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

CarpetaPrueba::CarpetaPrueba() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "quimbrel-prueba-XXXXXX").string();
    // Throws when the folder cannot be made, so no test runs without it.
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp");
    ruta_ = plantilla;
}

CarpetaPrueba::~CarpetaPrueba() {
    std::error_code ec;
    // Files a test made read-only must not stop the clean-up.
    for (auto it = std::filesystem::recursive_directory_iterator(ruta_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Errors go into ec so the destructor never throws; iteration stops at the first error.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(ruta_, ec);
}

std::vector<std::string> SistemaPrueba::EntradasEntorno() const {
    return entornoPropio ? entorno : Sistema::EntradasEntorno();
}

std::string SistemaPrueba::VariableEntorno(const std::string& nombre) const {
    if (!entornoPropio) return Sistema::VariableEntorno(nombre);
    for (const auto& e : entorno)
        if (e.size() > nombre.size() && e.compare(0, nombre.size(), nombre) == 0 && e[nombre.size()] == '=')
            return e.substr(nombre.size() + 1);
    return {};
}

std::string SistemaPrueba::CarpetaPrograma() const {
    return carpetaPrograma.empty() ? Sistema::CarpetaPrograma() : carpetaPrograma;
}
std::string SistemaPrueba::CarpetaPersonal() const {
    return carpetaPersonal.empty() ? Sistema::CarpetaPersonal() : carpetaPersonal;
}
std::string SistemaPrueba::CarpetaConfiguracion() const {
    return carpetaConfiguracion.empty() ? Sistema::CarpetaConfiguracion() : carpetaConfiguracion;
}

// The previous system is taken before installing, so nested installers must end in reverse order.
SistemaDePrueba::SistemaDePrueba() : anterior_(&sistema()) { InstalaSistema(&s_); }
SistemaDePrueba::~SistemaDePrueba() { InstalaSistema(anterior_); }

std::string DatosPrueba(const std::string& nombre) {
    std::string base = QUIMBREL_DATOS_PRUEBA;
    return nombre.empty() ? base : base + "/" + nombre;
}
