#pragma once
// A small graphic document for the tests of the element walks, additions,
// deletions and undo: a fresh file in a temporary folder, codes added by
// name, elements added through AñadeElto, and the visible walk read back as
// the list of Ids it gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/documento/cldGElto.h"
#include "core/base/defGeneral_codigos.h"
#include "tests/core/PruebasElementos.h"
#include "tests/core/clDat_prueba.h"
#include "tests/support/Pruebas.h"

// Display bits of a code's flags.
inline constexpr std::int16_t Sel1 = 0x100, Sel2 = 0x200, EnPantalla = 0x1000, EnImpresora = 0x2000,
                              Bloqueado = 0x4000;

class DocPrueba {
public:
    DocPrueba() : ruta_(carpeta_ / "prueba.slv") { Abre(); }
    // A copy of a committed fixture, opened.
    explicit DocPrueba(const std::string& fixture) : ruta_(carpeta_ / "prueba.slv") {
        std::filesystem::copy_file(DatosPrueba(fixture), ruta_);
        Abre();
    }

    clDat& operator*() { return *dat_; }
    clDat* operator->() { return dat_.get(); }
    const std::string& Ruta() const { return ruta_; }

    // Opens (creating when missing) the document's file.
    void Abre() {
        dat_ = std::make_unique<clDat>();
        DatINI d;
        d.ArchivoGrafico = ruta_;
        d.Firma = dat_->TextoTitulo();
        d.EscalaRefArchivo = 1000;
        dat_->Inicio(d, &geo_, "");
    }
    // Saves, releases the document and opens its file again.
    void GuardaYReabre() {
        dat_->GuardaSiModificado(false, false);
        dat_.reset();
        Abre();
    }

    void Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t banderas = EnPantalla,
                std::int16_t estilo = 0) {
        dat_->AñadeCodigo(PruebasElementos::Codigo(nombre, tipo, estilo, banderas));
    }

    // A symbol of that code at (x, y); returns its Id.
    std::int32_t Simbolo(const std::string& codigo, double x = 0, double y = 0) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(101);
        e.X0 = x;
        e.Y0 = y;
        return dat_->AñadeElto(e);
    }

    // A line of that code and type through the points, with its coincidences.
    std::int32_t Linea(const std::string& codigo, std::int16_t tipo,
                       std::initializer_list<std::array<double, 2>> puntos,
                       std::initializer_list<std::string> coincidentes = {}) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        for (const auto& p : puntos) e.AñadePunto(p[0], p[1], 0);
        std::int32_t n = 1;
        for (const auto& c : coincidentes) e.AñadeCoincidencia(n++, c);
        return dat_->AñadeElto(e);
    }

    // A symbol whose store fails (its height does not fit the record): leaves
    // a dead record behind.
    void AltaFallida(const std::string& codigo) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(101);
        e.Z0 = 1e300;
        EXPECT_THROW(dat_->AñadeElto(e), ErrorSistema);
    }

    // The current element's record, the name its used code gives it, and the
    // name of the current code.
    const RegElemento& Actual() {
        return AccesoPruebasClDat::Elementos(*dat_).Datos[AccesoPruebasClDat::EltoActual(*dat_)];
    }
    std::int32_t IdActual() { return Actual().Id; }
    std::string CodigoDelActual() {
        return defGeneral::QuitaBlancos(AccesoPruebasClDat::CodigosUsados(*dat_).Datos[Actual().CodigoUsado].Nombre);
    }
    std::string NombreCodigoActual() {
        const std::int32_t c = AccesoPruebasClDat::CodigoActual(*dat_);
        return c < 0 ? "" : defGeneral::QuitaBlancos(AccesoPruebasClDat::Codigos(*dat_).Datos[c].Nombre);
    }

    // Ids of the visible walk, in order.
    std::vector<std::int32_t> Visibles() {
        std::vector<std::int32_t> ids;
        for (bool hay = dat_->PrimerElto(); hay; hay = dat_->SiguienteElto()) ids.push_back(IdActual());
        return ids;
    }

    // Ids of the walk over the selected visible elements.
    std::vector<std::int32_t> Seleccionados() {
        std::vector<std::int32_t> ids;
        for (bool hay = dat_->PrimerMarcado(); hay; hay = dat_->SiguienteMarcado()) ids.push_back(IdActual());
        return ids;
    }

private:
    SistemaDePrueba sistema_;
    CarpetaPrueba carpeta_;
    std::string ruta_;
    clMath geo_;
    std::unique_ptr<clDat> dat_;
};
