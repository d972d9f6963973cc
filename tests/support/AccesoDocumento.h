#pragma once
// AccesoDocumento: test-only access to the graphic document's own state.
//
// Tests drive a document through its public members. Where a test must look
// at (or plant) the contents of a table, the header, a state flag or the
// element conversion, it uses these static functions instead, e.g.
//     AccesoDocumento::Elementos(doc).Datos[0].Id
//     AccesoDocumento::AbreVacio(doc);   // open and empty, no file on disk
// Nothing else in the program sees them: they are defined in
// AccesoDocumento.cpp, built only into the core tests.
#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/RegistrosGraf.h"
#include "core/documento/clDat.h"

class cldGElto;

struct AccesoDocumento {
    // The header and the tables, as the document holds them.
    static CabeceraGraf& Cabecera(clDat& d);
    static TablaDoc<RegCodigo>& Codigos(clDat& d);
    static TablaDoc<RegCodigoUsado>& CodigosUsados(clDat& d);
    static TablaDoc<RegElemento>& Elementos(clDat& d);
    static TablaDoc<RegPunto2D>& Puntos2D(clDat& d);
    static TablaDoc<RegPunto3D>& Puntos3D(clDat& d);
    static TablaDoc<std::string>& Rotulos(clDat& d);
    static TablaDoc<std::string>& Nombres(clDat& d);
    static TablaDoc<std::string>& Atributos(clDat& d);
    static TablaDoc<std::string>& SuperCodigos(clDat& d);
    static TablaDoc<double>& Numeros(clDat& d);
    static TablaDoc<RegNivelSuperficie>& Niveles(clDat& d);
    static TablaDoc<std::int32_t>& ListaSuperficies(clDat& d);
    static TablaDoc<RegErrorSuperficie>& Errores(clDat& d);
    static TablaDoc<TPAccion>& Acciones(clDat& d);
    // The named points of the name list (list 2).
    static std::vector<RegNombreLista>& ListaNombres2(clDat& d);
    static RegElemento& Registro(clDat& d, std::int32_t i) { return Elementos(d).Datos[static_cast<std::size_t>(i)]; }
    // Characters of all texts of a text table, as the information text counts them.
    static std::int32_t TotalCaracteres(const TablaDoc<std::string>& t);

    // Counters and positions.
    static std::int32_t ContadorId(const clDat& d);
    // The last Id given, as a file's header may carry it.
    static void FijaContadorId(clDat& d, std::int32_t v);
    static std::int32_t& CodigoActual(clDat& d);
    static std::int32_t CodigoActual(const clDat& d) { return CodigoActual(const_cast<clDat&>(d)); }
    static std::int32_t EltoActual(const clDat& d);
    static void FijaEltoActual(clDat& d, std::int32_t i);
    static std::int32_t NumCodigosValidos(const clDat& d);

    // State flags.
    static bool Bloqueado(const clDat& d);
    static void Modificado(clDat& d, bool v);
    static bool EsModificado(const clDat& d);
    // A selection of n elements whose first has that Id, without touching the records.
    static void Selecciona(clDat& d, std::int32_t id, std::int32_t n);
    static void Seleccion(clDat& d, bool v);
    static void FijaHayMarcas(clDat& d) { Marcas(d, true); }
    static void Marcas(clDat& d, bool v);
    static void UsaNombres(clDat& d);
    static void EdicionCodigos(clDat& d, bool v);
    static void CarpetaImagenes(clDat& d, const std::string& carpeta);

    // The display transformation's coefficients, angle correction and factor.
    static double A(const clDat& d);
    static double B(const clDat& d);
    static double Tx(const clDat& d);
    static double Ty(const clDat& d);
    static double Angulo(const clDat& d);
    static double Factor(const clDat& d);

    // The element conversion, without the checks and records of AñadeElto.
    // Puts the document in the state of a freshly created file (empty
    // tables, open, writable) without touching the disk.
    static void AbreVacio(clDat& d, double escala = 1000);
    // Stores the element as a new record the way adding does (its code made
    // current, a record taken, the work element copied and stored, the next
    // Id given, the document's indices kept current); returns the record's
    // index.
    static std::int32_t Almacena(clDat& d, const cldGElto& e);
    // Loads record i into the work element and returns it.
    static cldGElto& Carga(clDat& d, std::int32_t i);
    // The records the box indices give a point search and a redraw (false:
    // the table is read whole).
    static bool CandidatosPunto(const clDat& d, double x, double y, double tolerancia,
                                std::vector<std::int32_t>& candidatos);
    static bool CandidatosDibujo(const clDat& d, double x1, double y1, double x2, double y2,
                                 std::vector<std::int32_t>& candidatos);
    static std::int16_t BuscaCodigoUsado(clDat& d);
    static std::int16_t BuscaCodigoCoincidente(clDat& d, const std::string& nombre);
};
