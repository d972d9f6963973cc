// Marks and selection flags of the elements: marking by text and by the list
// of cadastral references, the list of named points that the drawing shows,
// the temporary copy of the selection, the saved edit selection (the one
// flag stored in the file), select all and the selection of what the last
// recorded operation produced.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

// A number outside its range counts as 0 in a cadastral reference.
std::int64_t EnRango(std::int64_t v, std::int64_t maximo) { return v >= 0 && v <= maximo ? v : 0; }

std::string Cifras(std::int64_t v, std::int16_t ancho) {
    return defGeneral::FormatoNumeroFijo(static_cast<double>(v), ancho, 0);
}

std::string Ultimos(const std::string& texto, std::size_t n) {
    // Counted in characters, and a text no longer than n is returned whole. For example,
    // "12345678901" with n 8 gives "45678901".
    const std::size_t largo = LongitudCaracteres(texto);
    return largo <= n ? texto : SubcadenaCaracteres(texto, largo - n, n);
}

bool Contiene(const std::string& texto, const std::string& buscado) {
    // An empty text contains nothing, not even an empty sought text.
    return !texto.empty() && texto.find(buscado) != std::string::npos;
}

// Whether a stored text, trimmed and in capitals, holds the sought text
// (trimmed, in capitals and not empty). A text of plain ASCII, nearly every
// one, is searched where it lies folding a-z as it goes: the sought text
// neither starts nor ends with a blank, so the blanks around the text never
// take part in a match. Any other text is decoded and folded whole.
bool ContieneEnMayusculas(std::string_view texto, const std::string& buscado) {
    // Any byte of 0x80 or above means the text is not plain ASCII, so it takes the full
    // decode-and-fold path.
    for (const char c : texto)
        if (static_cast<unsigned char>(c) >= 0x80)
            return Contiene(defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto)), buscado);
    const std::size_t n = buscado.size();
    // An empty sought text, or one longer than the stored text, cannot match.
    if (n == 0 || n > texto.size()) return false;
    auto mayuscula = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The last start position is size − n, so every compared byte lies inside the text.
    for (std::size_t i = 0, ultimo = texto.size() - n; i <= ultimo; ++i) {
        if (mayuscula(texto[i]) != buscado[0]) continue;
        std::size_t k = 1;
        while (k < n && mayuscula(texto[i + k]) == buscado[k]) ++k;
        if (k == n) return true;
    }
    return false;
}

}  // namespace

// ---- Cadastral reference of a centroid -----------------------------------------

std::string clDat::ReferenciaCentroide(const RegElemento& r, const RegCodigo& c, bool paraLista,
                                       bool& ultimos8) const {
    // ultimos8 is set only where the list must be compared on the last 8 characters of its keys.
    ultimos8 = false;
    // An index outside the table reads as an empty text.
    auto texto = [](const TablaDoc<std::string>& t, std::int64_t i) { return t.EnUso(i) ? t.Datos[i] : std::string(); };
    // The sheet, right-aligned in 7 characters.
    auto hoja = [&] { return Ultimos("        " + defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto(TextosNombres, r.Largo1))), 7); };
    switch (c.Estilo) {
    case 1130:
    case 1140:
        return Cifras(EnRango(r.Largo2, 99999), 5) + defGeneral::CodigoDosCaracteres(static_cast<std::int32_t>(EnRango(r.Largo3, 329))) + hoja();
    case 1150:
        // Styles 1150, 1350 and 1550 give an empty reference for the list, and an empty reference
        // never matches.
        if (paraLista) return "";
        return Cifras(EnRango(r.Largo2, 99999), 5) + defGeneral::CodigoDosCaracteres(0) + hoja();
    case 1230:
    case 1240: {
        // The two initial letters: high byte first, each a 7-bit code.
        const std::uint16_t v = static_cast<std::uint16_t>(r.Entero3);
        std::string iniciales;
        // Each byte of Entero3 is masked to 7 bits, high byte first. For example, 0x4142 gives the
        // characters 0x41 then 0x42.
        iniciales += static_cast<char>((v >> 8) & 0x7F);
        iniciales += static_cast<char>(v & 0x7F);
        return iniciales + Cifras(EnRango(r.Largo2, 99), 2) + Cifras(EnRango(r.Largo3, 999), 3) + hoja();
    }
    case 1330:
    case 1340:
        if (paraLista) {
            ultimos8 = true;
            // The list form is 3 + 5 = 8 digits and is flagged so that list keys are compared on
            // their last 8 characters.
            return Cifras(EnRango(r.Largo2, 999), 3) + Cifras(EnRango(r.Largo3, 99999), 5);
        }
        // The full form is 3 + 2 + 3 + 5 = 13 digits.
        return Cifras(EnRango(r.Entero1, 999), 3) + Cifras(EnRango(r.Entero2, 99), 2) +
               Cifras(EnRango(r.Largo2, 999), 3) + Cifras(EnRango(r.Largo3, 99999), 5);
    case 1350:
        if (paraLista) return "";
        return Cifras(EnRango(r.Entero1, 999), 3) + Cifras(EnRango(r.Entero2, 99), 2) +
               Cifras(EnRango(r.Largo2, 999), 3) + Cifras(0, 5);
    case 1531:
    case 1536:
    case 1540:
        return defGeneral::QuitaBlancos(texto(TextosNombres, r.Largo1));
    case 1550:
        if (paraLista) return "";
        return defGeneral::QuitaBlancos(texto(TextosNombres, r.Largo1));
    case 0: {
        if (!paraLista) return "";
        // The attribute is trimmed and put in capitals, cut to 14 characters, then trimmed again.
        // Exactly 13 characters gives its last 8, flagged for the list comparison.
        const std::string atributo = defGeneral::QuitaBlancos(
            SubcadenaCaracteres(defGeneral::Mayusculas(defGeneral::QuitaBlancos(texto(TextosAtributos, r.TxtAtrTextual))), 0, 14));
        if (LongitudCaracteres(atributo) == 13) {
            ultimos8 = true;
            return Ultimos(atributo, 8);
        }
        return atributo;
    }
    default:
        return "";
    }
}

// ---- Marking by text ----------------------------------------------------------------

std::int32_t clDat::BuscaTexto(const std::string& texto, std::int16_t tipoBusqueda) {
    // MarcaPorTexto rewrites its argument, so the caller's text is copied first.
    std::string copia = texto;
    return MarcaPorTexto(copia, tipoBusqueda);
}

std::int32_t clDat::MarcaPorTexto(std::string& texto, std::int16_t tipo) {
    if (edicionCodigos_) return 0;
    texto = defGeneral::QuitaBlancos(texto);
    // A blank text returns 0 before the scan, so marks from an earlier search stay in place.
    if (texto.empty()) return 0;
    texto = defGeneral::Mayusculas(texto);
    const std::string& buscado = texto;
    const std::int64_t numero =
        defGeneral::EsNumerico(buscado) ? static_cast<std::int64_t>(std::llround(defGeneral::ValNum(buscado))) : -1;
    // Kind 4 searches attributes, 3 searches labels, 5 searches both and 7 searches entity
    // numbers. Any other kind matches nothing, so the scan just clears every mark and returns 0.
    const bool atributos = tipo == 4 || tipo == 5, rotulos = tipo == 3 || tipo == 5, entidades = tipo == 7;
    auto textoEn = [](const TablaDoc<std::string>& t, std::int64_t i) {
        return t.EnUso(i) ? std::string_view(t.Datos[i]) : std::string_view();
    };

    return MarcaSegun([&](std::int32_t i, const RegElemento& r, std::int32_t indCodigo) {
        const RegCodigo& c = Codigos.Datos[indCodigo];
        const std::int16_t t = c.Tipo;
        // Type 303 with styles 1140, 1240 or 1540 also compares its Largo4 with the number.
        const bool conVia = t == 303 && (c.Estilo == 1140 || c.Estilo == 1240 || c.Estilo == 1540);
        int aciertos = 0;
        if (atributos) {
            if (t == 101 || t == 102 || t == 111 || t == 201 || t == 203 || t == 301 || t == 303) {
                if (ContieneEnMayusculas(textoEn(TextosAtributos, r.TxtAtrTextual), buscado)) ++aciertos;
            }
            if (t == 303) {
                bool ultimos8 = false;
                if (Contiene(defGeneral::Mayusculas(ReferenciaCentroide(r, c, false, ultimos8)), buscado)) ++aciertos;
            }
        }
        if (entidades && numero > 0) {
            if (t == 201 || t == 203) {
                // Each of the four fields equal to the number adds a hit. Only whether any hit was
                // found matters.
                for (const std::int32_t e : {r.Largo1, r.Largo2, r.Largo3, r.Largo4})
                    if (e == numero) ++aciertos;
            }
            if (conVia && r.Largo4 == numero) ++aciertos;
        } else if (entidades && numero == 0) {
            // Number 0 matches type 203 with Largo1 0, or a type-303 record of those styles with
            // Largo4 0.
            if (t == 203 && r.Largo1 == 0) ++aciertos;
            if (conVia && r.Largo4 == 0) ++aciertos;
        }
        if (rotulos) {
            // Labels are searched only for an index of at least 32, the same rule as OrigenTexto.
            if ((t == 301 || t == 303 || t == 311) && r.Indice >= 32) {
                if (ContieneEnMayusculas(textoEn(TextosRotulos, r.Indice), buscado)) ++aciertos;
            }
            if (t == 302) {
                // Modo 0 to 3 gives the number of decimals. Any other value gives 2.
                const std::int16_t decimales = c.Modo >= 0 && c.Modo <= 3 ? c.Modo : 2;
                if (Contiene(defGeneral::FormatoNumero(r.Simple3, 1, decimales), buscado)) ++aciertos;
            }
        }
        return aciertos > 0 && EltoVisible(i);
    });
}

// ---- Marking by the list of references ------------------------------------------------

std::int32_t clDat::BuscaSiguienteTexto() {
    CompruebaInicializado();
    return MarcaRefCatEnLista();
}

std::int32_t clDat::MarcaRefCatEnLista() {
    if (edicionCodigos_) return 0;
    return MarcaSegun([&](std::int32_t, const RegElemento& r, std::int32_t indCodigo) {
        // Only type-303 records take part in the list search.
        if (Codigos.Datos[indCodigo].Tipo != 303) return false;
        bool ultimos8 = false;
        const std::string ref = ReferenciaCentroide(r, Codigos.Datos[indCodigo], true, ultimos8);
        return !ref.empty() && EstaEnListaNombres(ref, ultimos8);
    });
}

std::int32_t clDat::MarcaSegun(const CriterioMarca& criterio) {
    const std::int32_t codigoGuardado = CodigoActual;
    std::int32_t cuenta = 0;
    hayMarcas_ = false;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        RegElemento& r = Elementos.Datos[i];
        // Every record loses its mark first, invalid ones included, so only this scan's matches
        // stay marked.
        r.Estado &= ~EstadoMarcado;
        try {
            // The continue inside the try still moves on to the next record.
            if (!EltoValido(i)) continue;
            const std::int32_t indCodigo = CodigoDeUsado(r.CodigoUsado);
            if (indCodigo < 0 || !criterio(i, r, indCodigo)) continue;
            r.Estado |= EstadoMarcado;
            hayMarcas_ = true;
            ++cuenta;
        } catch (const ErrorSistema&) {
            // A step that fails is skipped; the scan goes on.
        } catch (...) {
            AvisaErrorInesperado();
        }
    }
    CodigoActual = codigoGuardado;
    // IrAElto(−1) is called only when at least one record was marked.
    if (cuenta > 0) IrAElto(-1);
    return cuenta;
}

bool clDat::EstaEnListaNombres(const std::string& texto, bool ultimos8) const {
    // The count is the lesser of numReferencias_ and the list's real size, so an out-of-date count
    // cannot read past the list.
    const std::int32_t n = std::min<std::int32_t>(numReferencias_, static_cast<std::int32_t>(listaReferencias_.size()));
    if (n <= 0) return false;
    const std::string buscado = defGeneral::Mayusculas(texto);
    for (std::int32_t k = 0; k < n; ++k) {
        const RegReferencia& e = listaReferencias_[static_cast<std::size_t>(k)];
        // The key is Mitad1 followed by Mitad2, compared whole or by its last 8 characters. Only
        // the sought text is put in capitals, not the key.
        const std::string clave = e.Mitad1 + e.Mitad2;
        if ((ultimos8 ? Ultimos(clave, 8) : clave) == buscado) return true;
    }
    return false;
}

// ---- Named points -------------------------------------------------------------------------

void clDat::ListaNombres1(std::int32_t n, const std::vector<RegNombreLista>& entradas) {
    CompruebaInicializado();
    // n is held between 0 and the number of entries given, and the list is replaced by that many
    // entries.
    const std::size_t cuantos = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), entradas.size());
    PuntosNombrados.assign(entradas.begin(), entradas.begin() + static_cast<std::ptrdiff_t>(cuantos));
}

void clDat::ListaNombres2(const std::string& nombre, std::int16_t estado) {
    CompruebaInicializado();
    const std::string buscado = defGeneral::Mayusculas(defGeneral::QuitaBlancos(nombre));
    for (RegNombreLista& p : PuntosNombrados)
        if (defGeneral::IgualesSinMayusculas(defGeneral::QuitaBlancos(p.Nombre), buscado)) p.Estado = estado == 12 ? 12 : 3;
}

// ---- Temporary copy of the selection and the saved edit selection ----------------------------

void clDat::RecuperaSeleccionDe(std::int16_t bit) {
    // The selection is rebuilt from the bit alone. The first selected record is the first in table
    // order.
    haySeleccion_ = false;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        if (!EltoValido(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        if (!(r.Estado & bit)) {
            r.Estado &= ~EstadoSeleccionado;
            continue;
        }
        r.Estado |= EstadoSeleccionado;
        ++NumSeleccionados;
        if (!haySeleccion_) {
            haySeleccion_ = true;
            IdPrimerSeleccionado = r.Id;
        }
    }
}

void clDat::CopiaSeleccionA(std::int16_t bit) {
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        if (!EltoValido(i)) continue;
        RegElemento& r = Elementos.Datos[i];
        // Afterwards the bit is set on exactly the selected valid records.
        if (r.Estado & EstadoSeleccionado) r.Estado |= bit;
        else r.Estado &= ~bit;
    }
}

void clDat::GuardaSeleccionTemporal() {
    CompruebaInicializado();
    // With no selection, both the selection and the temporary marks are cleared.
    if (!haySeleccion_) {
        QuitaSeleccion();
        QuitaMarcasTemporales();
        return;
    }
    CopiaSeleccionA(EstadoMarcaTemporal);
}

void clDat::AñadeSeleccionTemporal() {
    CompruebaInicializado();
    if (!haySeleccion_) {
        QuitaSeleccion();
        return;
    }
    // Bits are only added, never cleared, so earlier temporary marks are kept.
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i)
        if (EltoValido(i) && (Elementos.Datos[i].Estado & EstadoSeleccionado))
            Elementos.Datos[i].Estado |= EstadoMarcaTemporal;
}

void clDat::RecuperaSeleccionTemporal() {
    CompruebaInicializado();
    RecuperaSeleccionDe(EstadoMarcaTemporal);
}

void clDat::GuardaSeleccionEdicion() {
    CompruebaInicializado();
    if (!haySeleccion_) QuitaSeleccion();
    CopiaSeleccionA(EstadoMarcaAdicional);
    // modificado_ is set because this bit is saved with the file.
    modificado_ = true;
}

void clDat::RecuperaSeleccionEdicion() {
    CompruebaInicializado();
    RecuperaSeleccionDe(EstadoMarcaAdicional);
}

std::int32_t clDat::NumeroSeleccionEdicion() {
    CompruebaInicializado();
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i)
        if (EltoValido(i) && (Elementos.Datos[i].Estado & EstadoMarcaAdicional)) ++n;
    return n;
}

// ---- Selection commands ---------------------------------------------------------------------

void clDat::SeleccionaTodoVisible() {
    CompruebaInicializado();
    // The selection counters restart before each visible record is selected.
    haySeleccion_ = false;
    IdPrimerSeleccionado = -1;
    NumSeleccionados = 0;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i)
        if (EltoVisible(i)) SeleccionaEnConstruccion(i);
}

std::int32_t clDat::SeleccionaNuevosDeshacer() {
    CompruebaInicializado();
    if (!deshacerActivo_) return 0;
    // The current step is clamped to the last step. A negative step becomes −1 and selects
    // nothing.
    if (PasoActual > PasoUltimo) PasoActual = PasoUltimo;
    if (PasoActual < 0) {
        PasoActual = -1;
        return 0;
    }
    QuitaSeleccion();
    for (std::int32_t k = 0; k <= Acciones.Ultimo; ++k) {
        const TPAccion& a = Acciones.Datos[k];
        // Only actions of kind 1 in the current step are taken.
        if (a.Paso != PasoActual || a.Accion != 1) continue;
        const std::int32_t i = IndiceEltoId(a.Id);
        if (!Elementos.EnUso(i)) continue;
        const RegElemento& r = Elementos.Datos[i];
        // An element recorded twice in the step is selected once.
        if (r.CodigoUsado != a.CodigoUsado || (r.Estado & EstadoSeleccionado)) continue;
        SeleccionaEnConstruccion(i);
    }
    // Returns NumSeleccionados, which counts only what SeleccionaEnConstruccion added after
    // QuitaSeleccion.
    return NumSeleccionados;
}
