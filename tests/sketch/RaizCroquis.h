#pragma once
// A sketch root in a temporary folder: municipality folders with their
// ".mun" written by the municipality file's own writer, and parcel folders
// whose ".par" the parcel object makes, with the floors given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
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

    // A floor with its drawing (a rectangle of parcel lines from x1, y1 to
    // x2, y2) in the parcel folder, made by the parcel's own floor maker;
    // the parcel file is made when missing, its sheet A4 at 1:200. Needs the seed code list beside
    // the program (the system double's program folder).
    void PlantaDibujada(const std::string& carpetaMun, const std::string& ref, const std::string& codigo,
                        std::int16_t normas, double x1, double y1, double x2, double y2, std::int16_t simboliza = 1,
                        double superficie = 0, const std::string& foto = "") {
        const std::string carpeta = carpetaMun + "/Croquis/" + ref + "/";
        std::filesystem::create_directories(carpeta);
        DescParcela d;
        d.Normas = normas;
        d.RefCatastral = ref;
        d.Firma = Familia;
        d.ArchivoParcela = carpeta + ref + ".par";
        d.CarpetaParcela = carpeta;
        // A new parcel's sheet: A4 at 1:200.
        d.Papel = 4;
        d.Escala = 200;
        clMath gm;
        clParcela p;
        p.Inicio(d, &gm, false);
        std::unique_ptr<clDat> doc;
        ASSERT_EQ(p.CrearPlanta(codigo, "PLANTA " + codigo, simboliza, doc), "");
        cldGElto e;
        e.Codigo("LP");
        e.Tipo(201);
        for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}) e.AñadePunto(x, y, 0);
        doc->AñadeElto(e);
        doc->MarcaModificado();
        doc->GuardaSiModificado(false, false);
        doc.reset();
        ASSERT_TRUE(p.BuscaPlanta(codigo));
        DescPlanta pl = p.LeePlanta();
        pl.SpfPlanta = superficie;
        pl.Foto = foto;
        p.GuardaPlanta(pl);
        p.GuardarSiModificado(false, false);
    }

    CarpetaPrueba dir;
    std::string raiz;
};

}  // namespace croquis_prueba
