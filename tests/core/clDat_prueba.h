#pragma once
// Helpers of the graphic document's tests: a view of the document's tables,
// the descriptor of a new file, and copies of the committed fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "tests/support/Pruebas.h"

// Read and write access to the document's own state, for the tests only.
struct AccesoPruebasClDat {
    static CabeceraGraf& Cabecera(clDat& d) { return d.Cabecera; }
    static TablaDoc<RegCodigo>& Codigos(clDat& d) { return d.Codigos; }
    static TablaDoc<RegCodigoUsado>& CodigosUsados(clDat& d) { return d.CodigosUsados; }
    static TablaDoc<RegElemento>& Elementos(clDat& d) { return d.Elementos; }
    static TablaDoc<RegPunto2D>& Puntos2D(clDat& d) { return d.Puntos2D; }
    static TablaDoc<RegPunto3D>& Puntos3D(clDat& d) { return d.Puntos3D; }
    static TablaDoc<std::string>& Rotulos(clDat& d) { return d.TextosRotulos; }
    static TablaDoc<std::string>& Nombres(clDat& d) { return d.TextosNombres; }
    static TablaDoc<std::string>& Atributos(clDat& d) { return d.TextosAtributos; }
    static TablaDoc<std::string>& SuperCodigos(clDat& d) { return d.TextosSuperCodigos; }
    static TablaDoc<double>& Numeros(clDat& d) { return d.Numeros; }
    static TablaDoc<RegNivelSuperficie>& Niveles(clDat& d) { return d.NivelesSuperficie; }
    static TablaDoc<std::int32_t>& ListaSuperficies(clDat& d) { return d.ListaSuperficies; }
    static TablaDoc<RegErrorSuperficie>& Errores(clDat& d) { return d.ErroresSuperficie; }
    static TablaDoc<TPAccion>& Acciones(clDat& d) { return d.Acciones; }
    static std::vector<RegNombreLista>& ListaNombres2(clDat& d) { return d.PuntosNombrados; }
    static bool Bloqueado(const clDat& d) { return d.bloqueado_; }
    static std::int32_t ContadorId(const clDat& d) { return d.ContadorId; }
    static std::int32_t CodigoActual(const clDat& d) { return d.CodigoActual; }
    static std::int32_t EltoActual(const clDat& d) { return d.EltoActual; }
    static void Selecciona(clDat& d, std::int32_t id, std::int32_t n) {
        d.haySeleccion_ = true;
        d.IdPrimerSeleccionado = id;
        d.NumSeleccionados = n;
    }
    static void FijaHayMarcas(clDat& d) { d.hayMarcas_ = true; }
    static std::int32_t TotalCaracteres(const TablaDoc<std::string>& t) { return clDat::TotalCaracteres(t); }
};

namespace prueba_documento {

inline std::vector<std::uint8_t> Bytes(const std::string& ruta) {
    std::vector<std::uint8_t> b;
    LeeArchivoCompleto(ruta, b);
    return b;
}

// Copies a fixture of tests/data/documento into the folder and returns its path.
inline std::string Copia(const CarpetaPrueba& carpeta, const std::string& nombre) {
    const std::string destino = carpeta / nombre;
    std::filesystem::copy_file(DatosPrueba("documento/" + nombre), destino,
                               std::filesystem::copy_options::overwrite_existing);
    return destino;
}

// Descriptor that opens an existing file writable, with the program's caption.
inline DatINI Apertura(const std::string& ruta, bool soloConsulta = false, std::int16_t tipoGeo = 0) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = "Selvatro";
    d.CarpetaImagenes = "/datos/imagenes/";
    d.SoloConsulta = soloConsulta ? -1 : 0;
    d.ModoAjuste = tipoGeo;
    d.ValorInterno = 9;
    return d;
}

// Descriptor of the new file that the fixture "nuevo.slv" holds.
inline DatINI Nuevo(const std::string& ruta) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = "Selvatro";
    d.ValorInterno = 7;
    d.ClaseGrafico = 2;
    d.DatoCreacion6 = 3;
    d.ModoAjuste = 2;
    d.ColorFondo = 0x102030;
    d.DatoCreacionDoble = 40;
    d.EscalaRefArchivo = 1000;
    d.AnguloGiro[0] = 0.25;
    d.LimiteXMin[0] = 300000;
    d.LimiteYMin[0] = 4000000;
    d.LimiteXMax[0] = 301000;
    d.LimiteYMax[0] = 4000500;
    d.RutaCreacion = "C:/ruta";
    d.EstiloDatos = 0;
    return d;
}

// Runs f, which must throw ErrorSistema base + numero; returns its description.
template <class F>
std::string ErrorDe(std::int32_t numero, F&& f) {
    try {
        f();
    } catch (const ErrorSistema& e) {
        EXPECT_EQ(e.Numero(), BaseError + numero) << e.Descripcion();
        return e.Descripcion();
    }
    ADD_FAILURE() << "no se lanzó el error " << numero;
    return {};
}

inline bool SoloLectura(const std::string& ruta) { return sistema().EsSoloLectura(ruta); }

}  // namespace prueba_documento
