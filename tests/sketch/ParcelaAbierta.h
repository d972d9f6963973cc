#pragma once
// An open parcel in a temporary folder of its own, under the test doubles,
// the seed code list of the floors beside the "program".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace parcela_prueba {

// The lines of a log or report whose every line ends in CR LF.
inline std::vector<std::string> Lineas(const std::string& t) {
    std::vector<std::string> v;
    std::size_t i = 0;
    for (std::size_t j; (j = t.find("\r\n", i)) != std::string::npos; i = j + 2) v.push_back(t.substr(i, j - i));
    EXPECT_EQ(i, t.size()) << "every line ends in CR LF";
    return v;
}

inline const std::string ReferenciaPrueba = "1234567VK4713S";

struct ParcelaAbierta {
    explicit ParcelaAbierta(std::int16_t normas = 15, const std::string& referencia = ReferenciaPrueba) {
        defCroquis::CargaTablasCroquis();
        sistema->carpetaPrograma = QUIMBREL_BIN;
        carpeta = raiz / "Croquis/";
        std::filesystem::create_directories(carpeta);
        d.Normas = normas;
        d.RefCatastral = referencia;
        d.Firma = "Selvatro - Cartografía catastral";
        d.ArchivoParcela = carpeta + "parcela.par";
        d.CarpetaParcela = carpeta;
        p.Inicio(d, &gm, false);
    }
    std::string Ruta(const std::string& codigo) const { return carpeta + ReferenciaPrueba + codigo + ".slv"; }

    // A new floor's document, open for writing.
    std::unique_ptr<clDat> Planta(const std::string& codigo, std::int16_t simboliza = 1) {
        std::unique_ptr<clDat> doc;
        const std::string r = p.CrearPlanta(codigo, "PLANTA " + codigo, simboliza, doc);
        EXPECT_EQ(r, "") << codigo;
        return doc;
    }

    SistemaDePrueba sistema;
    GuionAvisos avisos;
    CarpetaPrueba raiz;
    std::string carpeta;
    clMath gm;
    DescParcela d;
    clParcela p;
};

}  // namespace parcela_prueba
