#pragma once
// A graphic document of the code tests: a new file in a private folder, its
// codes added through the document, codes made "used" by an element, and a
// save that reopens the file (so what the windows stored is read back).
#include <filesystem>
#include <memory>
#include <string>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "tests/support/Pruebas.h"

class DocCodigos {
public:
    // The stroke font of the screen pens is read from the build's program folder.
    DocCodigos() : ruta_(carpeta_ / "codigos.slv") {
        sistema_->carpetaPrograma = QUIMBREL_BIN;
        Abre();
    }

    clDat& operator*() { return *dat_; }
    clDat* operator->() { return dat_.get(); }
    clDat* Puntero() { return dat_.get(); }
    const std::string& Ruta() const { return ruta_; }

    void Abre() {
        dat_ = std::make_unique<clDat>();
        DatINI d;
        d.ArchivoGrafico = ruta_;
        d.Firma = dat_->TextoTitulo();
        d.EscalaRefArchivo = 1000;
        d.ColorFondo = 0xFFFFFF;
        dat_->Inicio(d, &geo_, "");
    }
    void GuardaYReabre() {
        dat_->GuardaSiModificado(false, false);
        dat_.reset();
        Abre();
    }

    // Adds a code of that name and type with sensible values for its type.
    RegCodigo Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t banderas = 0x3F00,
                     std::int16_t estilo = 0, const std::string& descripcion = "") {
        RegCodigo c;
        c.Nombre = nombre;
        c.Nombre2 = nombre;
        c.Tipo = tipo;
        c.Banderas = banderas;
        c.Estilo = estilo;
        c.Descripcion = descripcion.empty() ? "Código " + nombre : descripcion;
        c.ColorP = 0x0000FF;
        c.ColorI = 0x00FF00;
        c.Valor = 20;
        c.Grosor = 1;
        dat_->AñadeCodigo(c);
        return dat_->DatosCodigo();
    }

    // An element of the code, which enters the history of used codes.
    void Usa(const std::string& codigo, std::int16_t tipo, std::int16_t estilo = 0) {
        cldGElto e;
        e.Codigo(codigo);
        e.Tipo(tipo);
        if (tipo == 102 || tipo == 303) e.Centroide(estilo);
        for (int i = 0; i < 3; ++i) e.AñadePunto(i, i * i, 0);
        dat_->AñadeElto(e);
    }

    // The record of a code by name (the current code moves to it).
    RegCodigo Datos(const std::string& nombre) {
        if (!dat_->BuscaCodigo(nombre)) return {};
        return dat_->DatosCodigo();
    }

private:
    SistemaDePrueba sistema_;
    CarpetaPrueba carpeta_;
    std::string ruta_;
    clMath geo_;
    std::unique_ptr<clDat> dat_;
};
