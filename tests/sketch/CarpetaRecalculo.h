#pragma once
// A municipality's sketch folder for the recalculation tests: parcels
// without floors or with one floor of two rooms drawn and not calculated,
// and what RecalcularParcela gives for a parcel as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "sketch/RecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"
#include "tests/sketch/ParcelaAbierta.h"
#include "tests/sketch/ParcelaPrueba.h"
#include "tests/sketch/PlantasDibujadas.h"
#include "tests/sketch/RaizCroquis.h"
#include "tests/support/AvisosGuion.h"
#include "tests/support/Pruebas.h"

namespace croquis_prueba {

namespace fs = std::filesystem;

// A sketch root with one urbana municipality; its runs get the municipality
// as the dialog's caller hands it over.
struct Carpeta {
    Carpeta() {
        sistema->carpetaPrograma = QUIMBREL_BIN;
        mun = r.Municipio(28, 79, "A", 15, "MADRID", "MADRID", 1, "MADRID CAPITAL");
        croquis = mun + "/Croquis/";
        fs::create_directories(croquis);
        EXPECT_EQ(LeeArchivoMunicipio(mun + "/" + fs::path(mun).filename().string() + ".mun", datos), "");
    }
    std::string Par(const std::string& ref) const { return croquis + ref + "/" + ref + ".par"; }
    DescParcela Descriptor(const std::string& ref) const {
        DescParcela d;
        d.ArchivoParcela = Par(ref);
        d.CarpetaParcela = croquis + ref + "/";
        d.Firma = Familia;
        return d;
    }
    void ParcelaDibujada(const std::string& ref) {
        r.Parcela(mun, ref, {});
        DescParcela d = Descriptor(ref);
        clMath gm;
        clParcela p;
        p.Inicio(d, &gm, false);
        std::unique_ptr<clDat> doc;
        ASSERT_EQ(p.CrearPlanta("01", "PLANTA 01", 1, doc), "");
        parcela_prueba::Rectangulo(*doc, 1000, 1000, 1006, 1005);
        parcela_prueba::Rectangulo(*doc, 1010, 1000, 1014, 1005);
        parcela_prueba::Centroide(*doc, {"CI", "TZA.2", 1003, 1002.5});
        parcela_prueba::Centroide(*doc, {"CI", "V.1", 1012, 1002.5});
        parcela_prueba::CalculaYGuarda(doc, false);
        p.GuardarSiModificado(false, false);
    }
    void Prepara(RecalculoCroquis& x) const {
        x.CopyRight = Familia;
        x.PathParcelas = croquis;
        x.DatosMunicipio = datos;
    }
    // What RecalcularParcela gives for the parcel as it is now (the run's
    // settings; the result is the same when it runs again).
    std::string Recalculo(const std::string& ref) const {
        DescParcela d = Descriptor(ref);
        clMath gm;
        clParcela p;
        p.Inicio(d, &gm, true);
        return p.RecalcularParcela(true, true, datos.Decimales, true, true, false, false, 0, 0, 0, 0, 0, 0, 0, 0);
    }

    SistemaDePrueba sistema;
    GuionAvisos avisos;
    croquis_prueba::RaizCroquis r;
    CarpetaPrueba tmp;
    std::string mun, croquis;
    DatMUN datos;
};

// The lines of a report file (code page 1252, CR LF).
inline std::vector<std::string> LineasArchivo(const std::string& ruta) {
    const auto b = parcela_prueba::Bytes(ruta);
    return parcela_prueba::Lineas(AnsiAUtf8(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
}

}  // namespace croquis_prueba
