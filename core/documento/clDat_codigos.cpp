// The code table of the document and the used-code table that links every
// element to its code by name: walking, finding, adding and deleting codes,
// the hidden-code filter and the relinking of used codes.
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/documento/clDat_interno.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Avisos.h"

namespace {

// A code name as a code record keeps it: trimmed, left-aligned and padded
// with blanks to 16 characters.
std::string NombreRelleno(const std::string& nombre) {
    // Padding counts characters, not bytes, so a name with accented letters still fills 16 places;
    // a name of 16 or more characters is left as it is. Example: " ab " becomes "ab" followed by
    // 14 blanks.
    std::string r = defGeneral::QuitaBlancos(nombre);
    const std::size_t n = LongitudCaracteres(r);
    if (n < 16) r.append(16 - n, ' ');
    return r;
}

bool EsAscii(std::string_view t) {
    for (const char c : t)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Only a to z are raised; every other byte, including the bytes of multibyte characters, passes
// unchanged.
char MayusculaAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name as the searches compare it: trimmed and in capitals.
std::string NombreBuscado(std::string_view nombre) {
    std::string t = defGeneral::QuitaBlancos(nombre);
    // Names with any byte at or above 0x80 take the full case mapping; plain ASCII names take the
    // byte-by-byte path below.
    if (!EsAscii(t)) return defGeneral::Mayusculas(t);
    for (char& c : t) c = MayusculaAscii(c);
    return t;
}

// Whether a code name, trimmed and in capitals, is 'buscado' (already so).
// Names of plain ASCII are compared in place; others go through the full
// case mapping.
bool MismoNombre(std::string_view nombre, const std::string& buscado) {
    // Only blanks are trimmed; a name of blanks alone matches only an empty search.
    const auto a = nombre.find_first_not_of(' ');
    if (a == std::string_view::npos) return buscado.empty();
    nombre = nombre.substr(a, nombre.find_last_not_of(' ') - a + 1);
    // The length check below is done only on the ASCII path, since the full mapping may change the
    // length.
    if (!EsAscii(nombre)) return defGeneral::Mayusculas(nombre) == buscado;
    if (nombre.size() != buscado.size()) return false;
    for (std::size_t k = 0; k < nombre.size(); ++k)
        if (MayusculaAscii(nombre[k]) != buscado[k]) return false;
    return true;
}

}  // namespace

bool clDat::CodigoValido(std::int32_t indice) const {
    // A slot counts as a code only while it is in use and its type is a code type; BorraCodigo
    // marks deletion through the type alone.
    return Codigos.EnUso(indice) && defGraf::EsTipoCodigo(Codigos.Datos[indice].Tipo);
}

// Only type 303 codes can be hidden. Urban styles follow ocultaUrbana_, rustic styles follow
// ocultaRustica_, the 15xx group hides only when both are set, and any of them hides under
// sinCatastro_; style 1415 is the reverse and shows only under sinCatastro_.
bool clDat::CodigoOculto(std::int32_t indice) const {
    if (!Codigos.Valido(indice)) return false;
    const RegCodigo& c = Codigos.Datos[indice];
    if (c.Tipo != 303) return false;
    switch (c.Estilo) {
    case 1130: case 1140: case 1150:
        return ocultaUrbana_ || sinCatastro_;
    case 1230: case 1240: case 1330: case 1340: case 1350:
        return ocultaRustica_ || sinCatastro_;
    case 1531: case 1536: case 1540: case 1550:
        return (ocultaUrbana_ && ocultaRustica_) || sinCatastro_;
    case 1415:
        return !sinCatastro_;
    default:
        return false;
    }
}

// Counts every valid code, hidden ones included, and makes the first visible one current; it
// returns false when all valid codes are hidden, even though the count stays above zero.
bool clDat::PrimerCodigo() {
    CompruebaInicializado();
    CodigoActual = -1;
    NumCodigosValidos = 0;
    for (std::int32_t i = 0; i <= Codigos.Ultimo; ++i) {
        if (!CodigoValido(i)) continue;
        ++NumCodigosValidos;
        if (CodigoActual < 0 && !CodigoOculto(i)) CodigoActual = i;
    }
    return CodigoActual >= 0;
}

// On reaching the end, CodigoActual is left where it was; only a zero count resets it to -1.
bool clDat::SiguienteCodigo() {
    CompruebaInicializado();
    if (NumCodigosValidos <= 0) {
        CodigoActual = -1;
        NumCodigosValidos = 0;
        return false;
    }
    // A current index of -1 starts the search at slot 0.
    for (std::int32_t i = CodigoActual < 0 ? 0 : CodigoActual + 1; i <= Codigos.Ultimo; ++i) {
        if (CodigoValido(i) && !CodigoOculto(i)) {
            CodigoActual = i;
            return true;
        }
    }
    return false;
}

// The current code is tried first, so when two slots share a name the current one wins; hidden
// codes are found too.
std::int32_t clDat::BuscaIndiceCodigo(const std::string& nombre) const {
    const std::string buscado = NombreBuscado(nombre);
    auto coincide = [&](std::int32_t i) {
        return CodigoValido(i) && MismoNombre(Codigos.Datos[i].Nombre, buscado);
    };
    if (coincide(CodigoActual)) return CodigoActual;
    for (std::int32_t i = 0; i <= Codigos.Ultimo; ++i)
        if (coincide(i)) return i;
    return -1;
}

// Only reports whether the name exists; the current code does not move.
bool clDat::BuscaCodigoNombre(const std::string& nombre) {
    CompruebaInicializado();
    return BuscaIndiceCodigo(nombre) >= 0;
}

bool clDat::BuscaCodigo(const std::string& nombre) {
    CompruebaInicializado();
    const std::int32_t i = BuscaIndiceCodigo(nombre);
    if (i < 0) return false;
    CodigoActual = i;
    return true;
}

std::int16_t clDat::IndiceCodigo(const std::string& nombre, std::int32_t& indice, std::int16_t& estilo) {
    CompruebaInicializado();
    return IndiceCodigoUsado(nombre, indice, estilo);
}

// Scans the used-code table up to its first slot that is not valid and answers with the first
// entry of that name: its type, with its index in 'indice'. When there is none, it gives 0 and -1.
// 'estilo' stays 32767 unless the entry is of type 303 and is linked to a code of that same type.
std::int16_t clDat::IndiceCodigoUsado(const std::string& nombre, std::int32_t& indice,
                                     std::int16_t& estilo) const {
    const std::string buscado = NombreBuscado(nombre);
    estilo = 32767;
    for (std::int32_t i = 0; i <= CodigosUsados.Ultimo && CodigosUsados.Valido(i); ++i) {
        const RegCodigoUsado& u = CodigosUsados.Datos[i];
        if (!defGraf::EsTipoCodigo(u.Tipo)) continue;
        if (!MismoNombre(u.Nombre, buscado)) continue;
        indice = i;
        if (u.Tipo == 303 && Codigos.EnUso(u.IndCodigo) && Codigos.Datos[u.IndCodigo].Tipo == u.Tipo)
            estilo = Codigos.Datos[u.IndCodigo].Estilo;
        return u.Tipo;
    }
    indice = -1;
    return 0;
}

// A new code needs 1 to 16 characters after trimming, a name no current code has, a code type, and
// the type elements already use under that name. It becomes current, and the return value is the
// new count.
std::int32_t clDat::AñadeCodigo(RegCodigo registro) {
    CompruebaInicializado();
    const std::string nombre = defGeneral::QuitaBlancos(registro.Nombre);
    const std::size_t largo = LongitudCaracteres(nombre);
    if (largo < 1 || largo > 16) LanzaError(51510, "Nombre de código no válido (clDat)");
    registro.Nombre = NombreRelleno(nombre);
    // Checked against the trimmed name, so padding cannot make a duplicate look new.
    if (BuscaIndiceCodigo(nombre) >= 0) LanzaError(51506, "El código a añadir ya existe (clDat)");
    if (!defGraf::EsTipoCodigo(registro.Tipo)) LanzaError(51507, "Tipo de código no válido (clDat)");
    std::int32_t usado = -1;
    std::int16_t estilo = 0;
    const std::int16_t tipoUsado = IndiceCodigoUsado(nombre, usado, estilo);
    if (tipoUsado != 0 && tipoUsado != registro.Tipo)
        LanzaError(51514, "Cambio de Tipo de código no permitido (Añade)(clDat)");

    CodigoActual = Codigos.TomaEntrada();
    Codigos.Datos[CodigoActual] = registro;
    modificado_ = true;
    RecuentaCodigos();
    // Elements drawn under a deleted code of the same name are linked to the new one.
    if (usado >= 0 && CodigosUsados.Datos[usado].IndCodigo < 0) RehaceCodigosUsados();
    return NumCodigosValidos;
}

// Returns -1 when the user cancels, the new count when codes remain, and 0 with CodigoActual at -1
// when none remain.
std::int32_t clDat::BorraCodigo(bool preguntar) {
    CompruebaInicializado();
    InvalidaCajas();
    if (NumCodigosValidos < 1 || !CodigoValido(CodigoActual)) LanzaError(51509, "No se puede borrar el código");
    const RegCodigo& c = Codigos.Datos[CodigoActual];
    if (preguntar) {
        const std::string titulo = std::string(clDatInterno::TituloAplicacion) + "-Códigos";
        if (avisos().Mensaje("Se dispone a borrar\nel código " + NombreRelleno(c.Nombre), vbOKCancel + vbExclamation,
                             titulo) != vbOK)
            return -1;
        std::int32_t usado = -1;
        std::int16_t estilo = 0;
        // The second warning appears only when elements are drawn under this name.
        if (IndiceCodigoUsado(c.Nombre, usado, estilo) != 0) {
            const std::string texto = "El código " + defGeneral::QuitaBlancos(c.Nombre) +
                                      " a borrar está utilizado en la digitalización.\n"
                                      "Si lo borra PERDERA los Elementos Gráficos correspondientes.\n"
                                      "¿REALMENTE DESEA BORRARLO?";
            if (avisos().Mensaje(texto, vbYesNo + vbExclamation, titulo) != vbYes) return -1;
        }
    }
    // The slot is kept and only its type is cleared, so indices of other codes do not shift.
    Codigos.Datos[CodigoActual].Tipo = 0;
    modificado_ = true;
    MarcaSuperficiesDesfasadas();
    // Relinking now drops the links of the used entries that pointed to the slot just cleared.
    RehaceCodigosUsados();
    RecuentaCodigos();
    if (NumCodigosValidos > 0) {
        // Moves to the next visible code after the deleted slot, wrapping to the first visible
        // one.
        if (!SiguienteCodigo()) PrimerCodigo();
        return NumCodigosValidos;
    }
    CodigoActual = -1;
    return 0;
}

bool clDat::CodigoActualOculto() {
    CompruebaInicializado();
    if (NumCodigosValidos < 1 || !CodigoValido(CodigoActual)) LanzaError(51511, "El código no existe.");
    return CodigoOculto(CodigoActual);
}

// Each used entry is relinked by name to the code BuscaIndiceCodigo finds now, or to -1; the
// document is marked modified only when a link actually changes.
void clDat::RehaceCodigosUsados() {
    InvalidaCajas();
    if (Codigos.Ultimo < 0 || CodigosUsados.Ultimo < 0) return;
    const std::int32_t actual = CodigoActual;
    for (std::int32_t i = 0; i <= CodigosUsados.Ultimo && CodigosUsados.Valido(i); ++i) {
        RegCodigoUsado& u = CodigosUsados.Datos[i];
        if (!defGraf::EsTipoCodigo(u.Tipo)) continue;
        const std::int32_t nuevo = BuscaIndiceCodigo(u.Nombre);
        if (u.IndCodigo != nuevo) {
            u.IndCodigo = nuevo;
            modificado_ = true;
        }
    }
    CodigoActual = actual;
}

std::int32_t clDat::NumeroCodigosUsados() {
    CompruebaInicializado();
    return CuentaCodigosUsados();
}

// Counts only used entries still linked to a code; an empty code or used-code table gives 0.
std::int32_t clDat::CuentaCodigosUsados() const {
    if (Codigos.Ultimo < 0 || CodigosUsados.Ultimo < 0) return 0;
    std::int32_t n = 0;
    for (std::int32_t i = 0; i <= CodigosUsados.Ultimo && CodigosUsados.Valido(i); ++i) {
        const RegCodigoUsado& u = CodigosUsados.Datos[i];
        if (defGraf::EsTipoCodigo(u.Tipo) && u.IndCodigo >= 0) ++n;
    }
    return n;
}

// Hidden codes are counted, as in PrimerCodigo.
void clDat::RecuentaCodigos() {
    NumCodigosValidos = 0;
    for (std::int32_t i = 0; i <= Codigos.Ultimo; ++i)
        if (CodigoValido(i)) ++NumCodigosValidos;
}
