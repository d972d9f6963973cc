#pragma once
// Test access to a document's tables for the code-table, element-conversion
// and display-transformation tests: an empty open document without a file,
// storing and loading elements through the conversion directly, and the raw
// records and tables.
#include <functional>
#include <memory>
#include <string>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "tests/core/clDat_prueba.h"

struct PruebasElementos : AccesoPruebasClDat {
    // Puts the document in the state of a freshly created file (empty tables,
    // open, writable) without touching the disk.
    static void AbreVacio(clDat& d, double escala = 1000) {
        d.VaciaTablasArchivo();
        d.inicializado_ = true;
        d.soloConsulta_ = false;
        d.Cabecera.EscalaRef[0] = escala;
    }

    // A code record with a name, a type and a centroid kind.
    static RegCodigo Codigo(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0,
                            std::int16_t banderas = 0x1000) {
        RegCodigo c;
        c.Nombre = nombre;
        c.Tipo = tipo;
        c.Estilo = estilo;
        c.Banderas = banderas;
        c.Descripcion = "Código " + nombre;
        c.Nivel = 7;
        return c;
    }

    // Stores the element as a new record, as the addition of elements does:
    // its code becomes current, a record is taken, the work element copies
    // the element and is stored; the record gets the next identifier.
    static std::int32_t Almacena(clDat& d, const cldGElto& e) {
        if (!d.BuscaCodigo(e.Codigo())) throw std::runtime_error("sin código " + e.Codigo());
        d.EltoActual = d.Elementos.TomaEntrada();
        d.eltoTrabajo_->CopiaDesde(e);
        d.GuardaElto();
        d.Elementos.Datos[d.EltoActual].Id = ++d.ContadorId;
        return d.EltoActual;
    }

    // Loads record i into the work element and returns it.
    static cldGElto& Carga(clDat& d, std::int32_t i) {
        d.EltoActual = i;
        d.CargaElto();
        return *d.eltoTrabajo_;
    }

    static RegElemento& Registro(clDat& d, std::int32_t i) { return d.Elementos.Datos[i]; }
    static void FijaEltoActual(clDat& d, std::int32_t i) { d.EltoActual = i; }
    static std::int32_t NumCodigosValidos(clDat& d) { return d.NumCodigosValidos; }
    static void Modificado(clDat& d, bool v) { d.modificado_ = v; }
    static bool EsModificado(clDat& d) { return d.modificado_; }
    static std::int16_t BuscaCodigoUsado(clDat& d) { return d.BuscaCodigoUsado(); }
    static std::int16_t BuscaCodigoCoincidente(clDat& d, const std::string& n) { return d.BuscaCodigoCoincidente(n); }
    static double Angulo(const clDat& d) { return d.transAngulo_; }
    static double Factor(const clDat& d) { return d.transFactor_; }
    static double A(const clDat& d) { return d.transA_; }
    static double B(const clDat& d) { return d.transB_; }
    static double Tx(const clDat& d) { return d.transTx_; }
    static double Ty(const clDat& d) { return d.transTy_; }
};

// The error a call throws, numbered from the error base (0 when none).
struct ErrorPrueba {
    bool lanzado = false;
    std::int32_t numero = 0;
    std::string texto;
};

inline ErrorPrueba ErrorDe(const std::function<void()>& f) {
    ErrorPrueba r;
    try {
        f();
    } catch (const ErrorSistema& e) {
        r.lanzado = true;
        r.numero = e.Numero() - BaseError;
        r.texto = e.Descripcion();
    }
    return r;
}
