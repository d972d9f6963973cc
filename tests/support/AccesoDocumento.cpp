// The test-only access of AccesoDocumento.h. The document keeps its state
// private and names no test as a friend; an explicit instantiation may name
// private members (access is not checked there), so each member is reached
// through a pointer taken once, here, in the tests alone.
#include "tests/support/AccesoDocumento.h"

#include <memory>
#include <stdexcept>

#include "core/documento/cldGElto.h"

namespace {

// Robo<Etiqueta, &clDat::x> defines Puntero(Etiqueta), which returns &clDat::x.
template <class Etiqueta, typename Etiqueta::Tipo Miembro>
struct Robo {
    // Puntero is a hidden friend, defined once for each tag by the explicit instantiation below.
    // An explicit instantiation's template argument may name a private member, so the pointer it
    // returns reaches that member. Lookup on the tag argument then finds the right Puntero.
    friend typename Etiqueta::Tipo Puntero(Etiqueta) { return Miembro; }
};

// Each use declares a tag whose Tipo is the member-pointer type, declares Puntero for that tag,
// and instantiates Robo with the member's address. That instantiation defines the Puntero. The
// type must match the declaration exactly, including const on member functions. A static member
// such as TotalCaracteres takes a plain function pointer.
#define MIEMBRO_PRIVADO(nombre, ...)                      \
    struct E_##nombre {                                   \
        using Tipo = __VA_ARGS__;                         \
        friend Tipo Puntero(E_##nombre);                  \
    };                                                    \
    template struct Robo<E_##nombre, &clDat::nombre>;

MIEMBRO_PRIVADO(Cabecera, CabeceraGraf clDat::*)
MIEMBRO_PRIVADO(Codigos, TablaDoc<RegCodigo> clDat::*)
MIEMBRO_PRIVADO(CodigosUsados, TablaDoc<RegCodigoUsado> clDat::*)
MIEMBRO_PRIVADO(Elementos, TablaDoc<RegElemento> clDat::*)
MIEMBRO_PRIVADO(Puntos2D, TablaDoc<RegPunto2D> clDat::*)
MIEMBRO_PRIVADO(Puntos3D, TablaDoc<RegPunto3D> clDat::*)
MIEMBRO_PRIVADO(TextosRotulos, TablaDoc<std::string> clDat::*)
MIEMBRO_PRIVADO(TextosNombres, TablaDoc<std::string> clDat::*)
MIEMBRO_PRIVADO(TextosAtributos, TablaDoc<std::string> clDat::*)
MIEMBRO_PRIVADO(TextosSuperCodigos, TablaDoc<std::string> clDat::*)
MIEMBRO_PRIVADO(Numeros, TablaDoc<double> clDat::*)
MIEMBRO_PRIVADO(NivelesSuperficie, TablaDoc<RegNivelSuperficie> clDat::*)
MIEMBRO_PRIVADO(ListaSuperficies, TablaDoc<std::int32_t> clDat::*)
MIEMBRO_PRIVADO(ErroresSuperficie, TablaDoc<RegErrorSuperficie> clDat::*)
MIEMBRO_PRIVADO(Acciones, TablaDoc<TPAccion> clDat::*)
MIEMBRO_PRIVADO(PuntosNombrados, std::vector<RegNombreLista> clDat::*)
MIEMBRO_PRIVADO(ContadorId, std::int32_t clDat::*)
MIEMBRO_PRIVADO(CodigoActual, std::int32_t clDat::*)
MIEMBRO_PRIVADO(EltoActual, std::int32_t clDat::*)
MIEMBRO_PRIVADO(NumCodigosValidos, std::int32_t clDat::*)
MIEMBRO_PRIVADO(IdPrimerSeleccionado, std::int32_t clDat::*)
MIEMBRO_PRIVADO(NumSeleccionados, std::int32_t clDat::*)
MIEMBRO_PRIVADO(bloqueo_, BloqueoUso clDat::*)
MIEMBRO_PRIVADO(modificado_, bool clDat::*)
MIEMBRO_PRIVADO(inicializado_, bool clDat::*)
MIEMBRO_PRIVADO(soloConsulta_, bool clDat::*)
MIEMBRO_PRIVADO(haySeleccion_, bool clDat::*)
MIEMBRO_PRIVADO(hayMarcas_, bool clDat::*)
MIEMBRO_PRIVADO(usaListaNombres_, bool clDat::*)
MIEMBRO_PRIVADO(edicionCodigos_, bool clDat::*)
MIEMBRO_PRIVADO(carpetaImagenes_, std::string clDat::*)
MIEMBRO_PRIVADO(transA_, double clDat::*)
MIEMBRO_PRIVADO(transB_, double clDat::*)
MIEMBRO_PRIVADO(transTx_, double clDat::*)
MIEMBRO_PRIVADO(transTy_, double clDat::*)
MIEMBRO_PRIVADO(transAngulo_, double clDat::*)
MIEMBRO_PRIVADO(transFactor_, double clDat::*)
MIEMBRO_PRIVADO(eltoTrabajo_, std::shared_ptr<cldGElto> clDat::*)
MIEMBRO_PRIVADO(VaciaTablasArchivo, void (clDat::*)())
MIEMBRO_PRIVADO(CargaElto, void (clDat::*)())
MIEMBRO_PRIVADO(GuardaElto, void (clDat::*)())
MIEMBRO_PRIVADO(BuscaCodigoUsado, std::int16_t (clDat::*)())
MIEMBRO_PRIVADO(BuscaCodigoCoincidente, std::int16_t (clDat::*)(const std::string&))
MIEMBRO_PRIVADO(TotalCaracteres, std::int32_t (*)(const TablaDoc<std::string>&))
MIEMBRO_PRIVADO(InvalidaIndices, void (clDat::*)())
MIEMBRO_PRIVADO(IndexaElto, void (clDat::*)(std::int32_t))
MIEMBRO_PRIVADO(CandidatosPunto, bool (clDat::*)(double, double, double, std::vector<std::int32_t>&) const)
MIEMBRO_PRIVADO(CandidatosDibujo, bool (clDat::*)(double, double, double, double, std::vector<std::int32_t>&) const)
MIEMBRO_PRIVADO(extensionVigente_, bool clDat::*)

#undef MIEMBRO_PRIVADO

// The member of d that the tag names.
template <class Etiqueta>
auto& De(clDat& d) {
    // Applying the member pointer to d gives a reference to d's own field, so writes through it
    // change the document itself.
    return d.*Puntero(Etiqueta{});
}
// This const overload serves the read-only getters, which take a const document.
template <class Etiqueta>
const auto& De(const clDat& d) {
    return d.*Puntero(Etiqueta{});
}

// A test that reaches the header or the label texts may rewrite them: the
// next count of the elements walks the table again.
template <class Etiqueta>
auto& Recontable(clDat& d) {
    // The flag is cleared whether the caller then reads or writes, so even a read-only test forces
    // the next count to walk the table again.
    De<E_extensionVigente_>(d) = false;
    return De<Etiqueta>(d);
}

// A test that reaches a table may rewrite it: the document's indices over
// its records are built again on their next use, and so is the count.
template <class Etiqueta>
auto& Tabla(clDat& d) {
    (d.*Puntero(E_InvalidaIndices{}))();
    // The indices are invalidated first and then the count flag is cleared. Nothing here sets
    // either back, so both stay stale until the document rebuilds them on use.
    return Recontable<Etiqueta>(d);
}

}  // namespace

// The header and the label texts go through Recontable only: they mark the count stale but leave
// the record indices as they are.
CabeceraGraf& AccesoDocumento::Cabecera(clDat& d) { return Recontable<E_Cabecera>(d); }
TablaDoc<RegCodigo>& AccesoDocumento::Codigos(clDat& d) { return Tabla<E_Codigos>(d); }
TablaDoc<RegCodigoUsado>& AccesoDocumento::CodigosUsados(clDat& d) { return Tabla<E_CodigosUsados>(d); }
TablaDoc<RegElemento>& AccesoDocumento::Elementos(clDat& d) { return Tabla<E_Elementos>(d); }
TablaDoc<RegPunto2D>& AccesoDocumento::Puntos2D(clDat& d) { return Tabla<E_Puntos2D>(d); }
TablaDoc<RegPunto3D>& AccesoDocumento::Puntos3D(clDat& d) { return Tabla<E_Puntos3D>(d); }
TablaDoc<std::string>& AccesoDocumento::Rotulos(clDat& d) { return Recontable<E_TextosRotulos>(d); }
// The name, attribute, super-code and number tables, and every accessor after them, use De
// directly. They leave the indices and the count flag as they were.
TablaDoc<std::string>& AccesoDocumento::Nombres(clDat& d) { return De<E_TextosNombres>(d); }
TablaDoc<std::string>& AccesoDocumento::Atributos(clDat& d) { return De<E_TextosAtributos>(d); }
TablaDoc<std::string>& AccesoDocumento::SuperCodigos(clDat& d) { return De<E_TextosSuperCodigos>(d); }
TablaDoc<double>& AccesoDocumento::Numeros(clDat& d) { return De<E_Numeros>(d); }
TablaDoc<RegNivelSuperficie>& AccesoDocumento::Niveles(clDat& d) { return De<E_NivelesSuperficie>(d); }
TablaDoc<std::int32_t>& AccesoDocumento::ListaSuperficies(clDat& d) { return De<E_ListaSuperficies>(d); }
TablaDoc<RegErrorSuperficie>& AccesoDocumento::Errores(clDat& d) { return De<E_ErroresSuperficie>(d); }
TablaDoc<TPAccion>& AccesoDocumento::Acciones(clDat& d) { return De<E_Acciones>(d); }
std::vector<RegNombreLista>& AccesoDocumento::ListaNombres2(clDat& d) { return De<E_PuntosNombrados>(d); }
// TotalCaracteres is reached as a plain function pointer, so it needs no document.
std::int32_t AccesoDocumento::TotalCaracteres(const TablaDoc<std::string>& t) {
    return Puntero(E_TotalCaracteres{})(t);
}

std::int32_t AccesoDocumento::ContadorId(const clDat& d) { return De<E_ContadorId>(d); }
void AccesoDocumento::FijaContadorId(clDat& d, std::int32_t v) { De<E_ContadorId>(d) = v; }
// Returns a reference into the document; the header's const overload casts away const to reuse it.
std::int32_t& AccesoDocumento::CodigoActual(clDat& d) { return De<E_CodigoActual>(d); }
std::int32_t AccesoDocumento::EltoActual(const clDat& d) { return De<E_EltoActual>(d); }
void AccesoDocumento::FijaEltoActual(clDat& d, std::int32_t i) { De<E_EltoActual>(d) = i; }
std::int32_t AccesoDocumento::NumCodigosValidos(const clDat& d) { return De<E_NumCodigosValidos>(d); }

// Reports whether the document's BloqueoUso member currently holds its lock, as its Sostenido
// says.
bool AccesoDocumento::Bloqueado(const clDat& d) { return De<E_bloqueo_>(d).Sostenido(); }
void AccesoDocumento::Modificado(clDat& d, bool v) { De<E_modificado_>(d) = v; }
bool AccesoDocumento::EsModificado(const clDat& d) { return De<E_modificado_>(d); }
// Only the three selection fields are set; no element record is marked as selected.
void AccesoDocumento::Selecciona(clDat& d, std::int32_t id, std::int32_t n) {
    De<E_haySeleccion_>(d) = true;
    De<E_IdPrimerSeleccionado>(d) = id;
    De<E_NumSeleccionados>(d) = n;
}
void AccesoDocumento::Seleccion(clDat& d, bool v) { De<E_haySeleccion_>(d) = v; }
void AccesoDocumento::Marcas(clDat& d, bool v) { De<E_hayMarcas_>(d) = v; }
void AccesoDocumento::UsaNombres(clDat& d) { De<E_usaListaNombres_>(d) = true; }
void AccesoDocumento::EdicionCodigos(clDat& d, bool v) { De<E_edicionCodigos_>(d) = v; }
void AccesoDocumento::CarpetaImagenes(clDat& d, const std::string& carpeta) { De<E_carpetaImagenes_>(d) = carpeta; }

double AccesoDocumento::A(const clDat& d) { return De<E_transA_>(d); }
double AccesoDocumento::B(const clDat& d) { return De<E_transB_>(d); }
double AccesoDocumento::Tx(const clDat& d) { return De<E_transTx_>(d); }
double AccesoDocumento::Ty(const clDat& d) { return De<E_transTy_>(d); }
double AccesoDocumento::Angulo(const clDat& d) { return De<E_transAngulo_>(d); }
double AccesoDocumento::Factor(const clDat& d) { return De<E_transFactor_>(d); }

// Empties the file tables through the document's own routine, then marks it open and writable.
// Going through Cabecera marks the count stale as well. With the default, EscalaRef[0] becomes
// 1000.
void AccesoDocumento::AbreVacio(clDat& d, double escala) {
    (d.*Puntero(E_VaciaTablasArchivo{}))();
    De<E_inicializado_>(d) = true;
    De<E_soloConsulta_>(d) = false;
    Cabecera(d).EscalaRef[0] = escala;
}

std::int32_t AccesoDocumento::Almacena(clDat& d, const cldGElto& e) {
    // A missing code throws before a record is taken, so the element table is left unchanged.
    if (!d.BuscaCodigo(e.Codigo())) throw std::runtime_error("sin código " + e.Codigo());
    TablaDoc<RegElemento>& elementos = De<E_Elementos>(d);
    std::int32_t& actual = De<E_EltoActual>(d);
    // actual is a reference into the document. The new record's index is therefore already the
    // document's EltoActual when GuardaElto, which takes no argument, runs.
    actual = elementos.TomaEntrada();
    // The element reaches GuardaElto only by way of the document's work element, so it is copied
    // there first.
    De<E_eltoTrabajo_>(d)->CopiaDesde(e);
    try {
        (d.*Puntero(E_GuardaElto{}))();
    } catch (...) {
        // A record left half written: the indices are built again from the table.
        (d.*Puntero(E_InvalidaIndices{}))();
        throw;
    }
    // The Id is given only after a successful store, so a store that throws uses no Id. For
    // example, with ContadorId at 7 the record gets Id 8 and the counter is left at 8.
    elementos.Datos[static_cast<std::size_t>(actual)].Id = ++De<E_ContadorId>(d);
    // Indexed the way an addition is, so that the searches that follow see
    // the record through the same indices the program keeps.
    (d.*Puntero(E_IndexaElto{}))(actual);
    // Returns the record's index in the table, not its Id.
    return actual;
}

bool AccesoDocumento::CandidatosPunto(const clDat& d, double x, double y, double tolerancia,
                                      std::vector<std::int32_t>& candidatos) {
    return (d.*Puntero(E_CandidatosPunto{}))(x, y, tolerancia, candidatos);
}

bool AccesoDocumento::CandidatosDibujo(const clDat& d, double x1, double y1, double x2, double y2,
                                       std::vector<std::int32_t>& candidatos) {
    return (d.*Puntero(E_CandidatosDibujo{}))(x1, y1, x2, y2, candidatos);
}

// EltoActual is set before CargaElto, which takes no argument. The reference returned is the
// document's single work element, so the next Carga or Almacena overwrites what it shows.
cldGElto& AccesoDocumento::Carga(clDat& d, std::int32_t i) {
    De<E_EltoActual>(d) = i;
    (d.*Puntero(E_CargaElto{}))();
    return *De<E_eltoTrabajo_>(d);
}

std::int16_t AccesoDocumento::BuscaCodigoUsado(clDat& d) { return (d.*Puntero(E_BuscaCodigoUsado{}))(); }
std::int16_t AccesoDocumento::BuscaCodigoCoincidente(clDat& d, const std::string& nombre) {
    return (d.*Puntero(E_BuscaCodigoCoincidente{}))(nombre);
}
