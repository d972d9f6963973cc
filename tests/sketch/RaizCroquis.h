#pragma once
// A sketch root in a temporary folder: municipality folders with their
// ".mun" written by the municipality file's own writer, and parcel folders
// whose ".par" the parcel object makes, with the floors given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"
#include "tests/support/Pruebas.h"

namespace croquis_prueba {

inline const std::string Familia = "Selvatro - Cartografía catastral";

struct RaizCroquis {
    RaizCroquis() : raiz(dir.Ruta() + "/") { defCroquis::CargaTablasCroquis(); }

    // The municipality folder "DDMMMIU1" (or "R1") with its ".mun"; its path
    // without the final separator.
    std::string Municipio(std::int16_t del, std::int16_t mun, const std::string& id, std::int16_t normas,
                          const std::string& nombreMun, const std::string& nombreDel = "MADRID",
                          std::int16_t gerencia = 1, const std::string& nombreGer = "MADRID CAPITAL") {
        const std::string archivo = defCroquis::ArchivoMunicipio(raiz, del, mun, id, normas);
        const std::string carpeta = std::filesystem::path(archivo).parent_path().string();
        std::filesystem::create_directories(carpeta);
        DatMUN d = NuevoDatMUN(del, mun, id, normas, Familia, 46368.5);
        d.NombreMunicipio = nombreMun;
        d.NombreDelegacion = nombreDel;
        d.CodMunFXCC = gerencia;
        d.NombreMunFXCC = nombreGer;
        EXPECT_TRUE(EscribeArchivoMunicipio(archivo, d));
        return carpeta;
    }

    // A parcel folder of the municipality folder holding its ".par" with the
    // floors given, in that order. A code that is not a floor's (two
    // characters) is written over the slot of a placeholder floor, as
    // another program may have left it.
    void Parcela(const std::string& carpetaMun, const std::string& ref, const std::vector<std::string>& plantas,
                 std::int16_t normas = 15, const std::string& refEnArchivo = "") {
        const std::string carpeta = carpetaMun + "/Croquis/" + ref + "/";
        std::filesystem::create_directories(carpeta);
        DescParcela d;
        d.Normas = normas;
        d.RefCatastral = refEnArchivo.empty() ? ref : refEnArchivo;
        d.Firma = Familia;
        d.ArchivoParcela = carpeta + ref + ".par";
        d.CarpetaParcela = carpeta;
        clMath gm;
        clParcela p;
        p.Inicio(d, &gm, false);
        std::vector<std::string> malos;
        for (const std::string& c : plantas) {
            DescPlanta pl;
            pl.Codigo = defCroquis::EsCodigoPlanta(c) ? c : "+" + std::to_string(1 + malos.size());
            if (pl.Codigo != c) malos.push_back(c);
            pl.Nombre = "PLANTA " + c;
            p.GuardaPlanta(pl);
        }
        p.GuardarSiModificado(false, false);
        if (malos.empty()) return;
        std::ifstream f(d.ArchivoParcela, std::ios::binary);
        std::string b{std::istreambuf_iterator<char>(f), {}};
        f.close();
        for (std::size_t i = 0; i < malos.size(); ++i) {
            const std::size_t en = b.find("+" + std::to_string(1 + i) + "  PLANTA " + malos[i]);
            ASSERT_NE(en, std::string::npos) << malos[i];
            b.replace(en, 2, malos[i]);
        }
        std::ofstream(d.ArchivoParcela, std::ios::binary) << b;
    }

    CarpetaPrueba dir;
    std::string raiz;
};

}  // namespace croquis_prueba
