#pragma once
// Shared test helpers: a private temporary folder per test, the system double
// and paths of the committed fixtures.
#include <functional>
#include <string>
#include <vector>

#include "platform/Sistema.h"

// A fresh folder removed at the end of the test.
class CarpetaPrueba {
public:
    CarpetaPrueba();
    ~CarpetaPrueba();
    CarpetaPrueba(const CarpetaPrueba&) = delete;
    CarpetaPrueba& operator=(const CarpetaPrueba&) = delete;
    const std::string& Ruta() const { return ruta_; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

private:
    std::string ruta_;
};

// System double: waits return at once (counting the seconds asked), the
// clock and the environment are whatever the test sets.
class SistemaPrueba : public Sistema {
public:
    std::vector<std::string> EntradasEntorno() const override;
    std::string VariableEntorno(const std::string& nombre) const override;
    std::string CarpetaPrograma() const override;
    std::vector<std::string> ArgumentosLinea() const override { return argumentos; }
    std::string CarpetaPersonal() const override;
    std::string CarpetaConfiguracion() const override;
    double HoraDelDia() const override { return hora; }
    double FechaHoraActual() const override { return fechaHora; }
    void Espera(double segundos) override {
        esperado += segundos;
        ++esperas;
        if (alEsperar) alEsperar(segundos);
    }
    // Records the program instead of starting it; `lanza` is the answer.
    bool LanzaPrograma(const std::string& ruta) override {
        lanzados.push_back(ruta);
        return lanza;
    }

    // When set, the environment is exactly these entries.
    bool entornoPropio = false;
    std::vector<std::string> entorno;
    std::vector<std::string> argumentos;
    std::string carpetaPrograma;      // "" = the real one
    std::string carpetaPersonal;      // "" = the real one
    std::string carpetaConfiguracion; // "" = the real one
    double hora = 12 * 3600.0;
    double fechaHora = 46368.5;  // 2026-12-12 12:00
    double esperado = 0;
    int esperas = 0;
    // Runs in each wait: what the screen shows while the program waits.
    std::function<void(double)> alEsperar;
    std::vector<std::string> lanzados;
    bool lanza = true;
};

// Installs a SistemaPrueba for the test's lifetime, then puts back the one
// that was installed before.
class SistemaDePrueba {
public:
    SistemaDePrueba();
    ~SistemaDePrueba();
    SistemaPrueba* operator->() { return &s_; }
    SistemaPrueba& operator*() { return s_; }

private:
    SistemaPrueba s_;
    Sistema* anterior_ = nullptr;  // put back when the test ends
};

// Folder of the committed fixtures (tests/data).
std::string DatosPrueba(const std::string& nombre = "");
