// The use codes of the locals of a floor: their classification, the names of
// the use ids and their surface classes; and the short code of a height id.
#include "core/base/defGeneral_codigos.h"
#include "sketch/defCroquis.h"

namespace defCroquis {
namespace {

// idUso is compared with the table letters, so a letter use id such as 'A' finds its class.
const RegClaseUso* ClaseUso(std::int16_t letra) {
    for (const RegClaseUso& c : Tablas().ClasesUso)
        if (c.Letra == letra) return &c;
    return nullptr;
}

// A generic linear search that compares a member, chosen by member pointer, with codigo. The first
// matching row wins.
template <class Tabla, class Campo>
const typename Tabla::value_type* Busca(const Tabla& tabla, Campo campo, const std::string& codigo) {
    for (const auto& fila : tabla)
        if (fila.*campo == codigo) return &fila;
    return nullptr;
}

}  // namespace

// The lookups run in a fixed order: special codes, then open codes (use 5002), then uncovered
// codes (5001), then ordinary codes whose first letter has a class. Anything else becomes an
// unofficial 5003. The function returns false only when the signs are rejected. codigo is trimmed
// and uppercased in place.
bool BuscaCodigoUso(std::string& codigo, std::int16_t& idUso, bool& oficial) {
    idUso = 0;
    oficial = false;
    if (ValidaSignosReferencia(codigo) < 1) return false;
    codigo = defGeneral::Mayusculas(codigo);
    const TablasCroquis& t = Tablas();
    if (const RegClaseUso* e = Busca(t.CodigosUsoEspeciales, &RegClaseUso::Nombre, codigo)) {
        const RegClaseUso* c = ClaseUso(e->Letra);
        // The use id is the class letter, and only when that letter has a class; otherwise it is
        // 0.
        idUso = c ? c->Letra : 0;
        oficial = e->Oficial;
    } else if (const RegCodigoCroquis* a = Busca(t.CodigosUsoAbiertos, &RegCodigoCroquis::Codigo, codigo)) {
        idUso = 5002;
        // A non-zero Valor marks the code as official. The same rule holds for uncovered codes.
        oficial = a->Valor != 0;
    } else if (const RegCodigoCroquis* d = Busca(t.CodigosUsoDescubiertos, &RegCodigoCroquis::Codigo, codigo)) {
        idUso = 5001;
        oficial = d->Valor != 0;
    } else if (Busca(t.CodigosUso, &RegCodigoUso::Codigo, codigo) &&
               ClaseUso(static_cast<unsigned char>(codigo[0]))) {
        idUso = static_cast<unsigned char>(codigo[0]);
        oficial = true;
    } else {
        idUso = 5003;
    }
    return true;
}

// These are the short forms of DescripcionAltura: the numeral, "-" and a numeral, "ACCES", the
// type code, or "PTO" when nothing matches. The label filled in by DescripcionAltura is thrown
// away.
std::string NombreAltura(std::int16_t id, bool& oficial, std::int16_t& clase) {
    std::string etiqueta;
    if (id >= 1 && id <= 99) {
        DescripcionAltura(id, oficial, clase, etiqueta);
        return NumeroRomano(id);
    }
    if (id <= -1 && id >= -99) {
        DescripcionAltura(id, oficial, clase, etiqueta);
        return "-" + NumeroRomano(-id);
    }
    if (id == AlturaDesconocida) {
        oficial = false;
        clase = 5003;
        return "ACCES";
    }
    for (const RegTipoConstruccion& t : Tablas().TiposConstruccion) {
        if (t.Id == id) {
            oficial = t.Oficial;
            clase = t.ClaseSuperficie;
            return t.Codigo;
        }
    }
    oficial = false;
    clase = 5001;
    return "PTO";
}

std::string NombreClaseUso(std::int16_t idUso) {
    if (const RegClaseUso* c = ClaseUso(idUso)) {
        // Letter classes print the letter before the name; other classes print their Texto.
        if (idUso >= 'A' && idUso <= 'Z') return std::string(1, static_cast<char>(idUso)) + " " + c->Nombre;
        return c->Texto + " " + c->Nombre;
    }
    switch (idUso) {
        case 5001: return "Descubierto";
        case 5002: return "Local 50%";
        case 5003: return "Local 100%";
        default: return "";
    }
}

// Every id that has a use class maps to 5003. The ids 5002 and 5003 stay as they are, and every
// other id maps to 5001.
std::int16_t ClaseSuperficieUso(std::int16_t idUso) {
    if (ClaseUso(idUso)) return 5003;
    return idUso == 5002 || idUso == 5003 ? idUso : std::int16_t{5001};
}

}  // namespace defCroquis
