#pragma once
// An open parcel in a test folder of its own, with the floors' seed code
// list found beside the built program: what the floor file tests share.
#include <filesystem>
#include <string>

#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace parcela_prueba {

inline const std::string FamiliaPrueba = "Selvatro - Cartografía catastral";
inline const std::string ReferenciaPrueba = "1234567VK4713S";

struct ParcelaAbierta {
    explicit ParcelaAbierta(std::int16_t normas = 15, const std::string& referencia = ReferenciaPrueba) {
        defCroquis::CargaTablasCroquis();
        sistema->carpetaPrograma = QUIMBREL_BIN;
        carpeta = raiz / "Croquis/";
        std::filesystem::create_directories(carpeta);
        d.Normas = normas;
        d.RefCatastral = referencia;
        d.Firma = FamiliaPrueba;
        d.ArchivoParcela = carpeta + "parcela.par";
        d.CarpetaParcela = carpeta;
        p.Inicio(d, &gm, false);
    }
    // The path of a floor's graphic file of the test reference.
    std::string Ruta(const std::string& codigo) const { return carpeta + ReferenciaPrueba + codigo + ".slv"; }

    SistemaDePrueba sistema;
    GuionAvisos avisos;
    CarpetaPrueba raiz;
    std::string carpeta;
    clMath gm;
    DescParcela d;
    clParcela p;
};

}  // namespace parcela_prueba
