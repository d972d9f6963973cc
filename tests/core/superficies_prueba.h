#pragma once
// Helpers of the surface tests: a new document in a temporary folder with a
// few codes, and elements written straight into its tables (lines with their
// points, centroids of a given kind).
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "tests/core/clDat_prueba.h"

namespace prueba_superficies {

using A = AccesoPruebasClDat;

// A new, open document. Used codes: 0 line 201 "LINEA", 1 centroid 303
// "CENTRO" (kind 0), 2 point 101 "PUNTO", 3 line 203 "LINEA3D",
// 4 centroid 102 "CENTRO2"; the caller adds more with Codigo().
class DocSuperficies {
public:
    explicit DocSuperficies(const std::string& nombre = "s.slv") : ruta(carpeta / nombre) {
        DatINI d = prueba_documento::Apertura(ruta);
        d.EscalaRefArchivo = 1000;
        doc.Inicio(d, nullptr, "");
        Codigo(201, "LINEA");
        Codigo(303, "CENTRO");
        Codigo(101, "PUNTO");
        Codigo(203, "LINEA3D");
        Codigo(102, "CENTRO2");
    }

    // Adds a code and its used-code entry; returns the used-code index.
    std::int16_t Codigo(std::int16_t tipo, const std::string& nombre, std::int16_t estilo = 0) {
        auto& c = A::Codigos(doc);
        const std::int32_t ic = c.TomaEntrada();
        c.Datos[static_cast<std::size_t>(ic)] = RegCodigo{};
        c.Datos[static_cast<std::size_t>(ic)].Tipo = tipo;
        c.Datos[static_cast<std::size_t>(ic)].Estilo = estilo;
        c.Datos[static_cast<std::size_t>(ic)].Nombre = nombre;
        auto& u = A::CodigosUsados(doc);
        const std::int32_t iu = u.TomaEntrada();
        u.Datos[static_cast<std::size_t>(iu)] = RegCodigoUsado{tipo, ic, nombre};
        return static_cast<std::int16_t>(iu);
    }

    // Appends an element with Id = index + 1; returns its Id.
    std::int32_t Elemento(std::int16_t codigoUsado, double x0, double y0) {
        auto& e = A::Elementos(doc);
        const std::int32_t i = e.TomaEntrada();
        RegElemento r;
        r.CodigoUsado = codigoUsado;
        r.Id = i + 1;
        r.IndSuperficie = NingunoLargo;
        r.X0 = x0;
        r.Y0 = y0;
        e.Datos[static_cast<std::size_t>(i)] = r;
        return r.Id;
    }

    // A centroid of used code cu at (x, y).
    std::int32_t Centroide(double x, double y, std::int16_t cu = 1) { return Elemento(cu, x, y); }

    // A 2D line (or 3D with cu = 3) through the points.
    std::int32_t Linea(const std::vector<PuntoXY>& p, std::int16_t cu = 0) {
        double x0 = p[0].X, y0 = p[0].Y, x1 = x0, y1 = y0;
        for (const auto& q : p) {
            x0 = std::min(x0, q.X), y0 = std::min(y0, q.Y);
            x1 = std::max(x1, q.X), y1 = std::max(y1, q.Y);
        }
        const std::int32_t id = Elemento(cu, x0, y0);
        RegElemento& r = Registro(id);
        r.Entero4 = static_cast<std::int16_t>(p.size());
        r.Simple1 = static_cast<float>(x1 - x0);
        r.Simple2 = static_cast<float>(y1 - y0);
        if (cu == 3) {
            auto& t = A::Puntos3D(doc);
            for (std::size_t k = 0; k < p.size(); ++k) {
                const std::int32_t j = t.TomaEntrada();
                if (k == 0) r.Indice = j;
                t.Datos[static_cast<std::size_t>(j)] =
                    RegPunto3D{static_cast<float>(p[k].X - x0), static_cast<float>(p[k].Y - y0), 7.0f};
            }
        } else {
            auto& t = A::Puntos2D(doc);
            for (std::size_t k = 0; k < p.size(); ++k) {
                const std::int32_t j = t.TomaEntrada();
                if (k == 0) r.Indice = j;
                t.Datos[static_cast<std::size_t>(j)] =
                    RegPunto2D{static_cast<float>(p[k].X - x0), static_cast<float>(p[k].Y - y0)};
            }
        }
        return id;
    }

    RegElemento& Registro(std::int32_t id) { return A::Elementos(doc).Datos[static_cast<std::size_t>(id - 1)]; }
    std::int32_t& Indicadores() { return A::Cabecera(doc).Indicadores; }
    TablaDoc<RegNivelSuperficie>& Niveles() { return A::Niveles(doc); }
    TablaDoc<std::int32_t>& Lista() { return A::ListaSuperficies(doc); }
    TablaDoc<RegErrorSuperficie>& Incidencias() { return A::Errores(doc); }
    const RegNivelSuperficie& Ultimo() { return Niveles().Datos[static_cast<std::size_t>(Niveles().Ultimo)]; }

    // Stores a record without arcs or inner entries beyond those given.
    void Guarda(std::int16_t estado, std::int16_t nivel, std::int32_t idCentroide, double x, double y, double neta,
                std::vector<std::int32_t> arcos = {}, std::vector<std::int32_t> internos = {}) {
        doc.GuardaNivelSuperficies(estado, nivel, static_cast<std::int16_t>(arcos.size()),
                                   static_cast<std::int16_t>(internos.size()), idCentroide, x, y, neta, neta, 4.0,
                                   x - 1, y - 1, x + 1, y + 1, arcos, internos);
    }

    // Appends a result record straight into the table (no checks).
    RegNivelSuperficie& Pon(std::int16_t estado, std::int16_t nivel, double x, double y, double neta = 0) {
        const std::int32_t i = Niveles().TomaEntrada();
        RegNivelSuperficie& r = Niveles().Datos[static_cast<std::size_t>(i)];
        r = RegNivelSuperficie{};
        r.Estado = estado;
        r.Nivel = nivel;
        r.X = x;
        r.Y = y;
        r.Superficie = neta;
        r.SpGeom = neta;
        r.IndCentroide = NingunoLargo;
        r.PrimeraLinea = NingunoLargo;
        r.PrimerLindero = NingunoLargo;
        return r;
    }
    void PonIncidencia(std::int16_t tipo, std::int16_t nivel, double x, double y) {
        doc.GuardaIncidencia(tipo, nivel, x, y);
    }

    // A writable copy of the saved file (the document keeps its own locked).
    std::string CopiaArchivo(const std::string& nombre = "copia.slv") {
        const std::string copia = carpeta / nombre;
        std::filesystem::copy_file(ruta, copia, std::filesystem::copy_options::overwrite_existing);
        sistema().FijaSoloLectura(copia, false);
        return copia;
    }

    CarpetaPrueba carpeta;
    std::string ruta;
    clDat doc;
};

}  // namespace prueba_superficies
