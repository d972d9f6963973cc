// The document's services to the building sketches: the transfer of the
// stored net areas to the sketch-reference centroids, the association with a
// municipality folder of sketches, and the search of a centroid by its
// 14-character cadastral reference.
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

using defGeneral::Mayusculas;

using defGeneral::FormatoNumeroFijo;
using defGeneral::ValNum;

namespace {

// Only linked elements whose code has this style receive areas in AsignaSuperficiesCroquis.
constexpr std::int16_t EstiloReferenciaCroquis = 1415;

// A stored sketch surface: thousandths of a square metre in two Longs, the
// high nine figures and the low nine figures.
double LeeSuperficieCroquis(const RegElemento& r) {
    // The low part is written with nine figures, so the two strings join into one number of
    // thousandths.
    return ValNum(FormatoNumeroFijo(r.Largo4, 9, 0) + FormatoNumeroFijo(r.Largo1, 9, 0)) / 1000.0;
}

void EscribeSuperficieCroquis(RegElemento& r, double s, std::int16_t decimales) {
    // Rounds to the requested decimals first, then stores thousandths as 18 figures, split into
    // the first nine and the last nine.
    s = ValNum(FormatoNumeroFijo(s, 1, decimales));
    const std::string t = FormatoNumeroFijo(s * 1000.0, 18, 0);
    const std::size_t n = LongitudCaracteres(t);
    // When the text is shorter than nine characters, Largo1 takes all of it.
    r.Largo1 = static_cast<std::int32_t>(ValNum(SubcadenaCaracteres(t, n >= 9 ? n - 9 : 0)));
    r.Largo4 = static_cast<std::int32_t>(ValNum(SubcadenaCaracteres(t, 0, 9)));
}

// A whole number kept to [0, maximo] (0 outside), with fixed figures.
std::string Cifras(std::int32_t v, std::int32_t maximo, std::int16_t figuras) {
    return FormatoNumeroFijo(v < 0 || v > maximo ? 0 : v, figuras, 0);
}

std::string Texto(const TablaDoc<std::string>& t, std::int64_t i) {
    // Returns an empty string for any index outside the table rather than reading past Ultimo.
    return t.Valido(i) && i <= t.Ultimo ? t.Datos[static_cast<std::size_t>(i)] : std::string();
}

bool EnGrupo(std::int16_t estilo, bool parcelas) {
    // Style 0 is in both lists, so a centroid with style 0 matches in the parcel pass and in the
    // subparcel pass.
    static constexpr std::int16_t Parcelas[] = {0, 1140, 1240, 1340, 1540};
    static constexpr std::int16_t Subparcelas[] = {0, 1130, 1230, 1330, 1531, 1536};
    if (parcelas) return std::find(std::begin(Parcelas), std::end(Parcelas), estilo) != std::end(Parcelas);
    return std::find(std::begin(Subparcelas), std::end(Subparcelas), estilo) != std::end(Subparcelas);
}

}  // namespace

bool clDat::AsignaSuperficiesCroquis(bool Sobrescribir, bool Rellenar, bool PreguntarMitad, std::int16_t Decimales,
                                     std::int16_t Nivel, double& Total) {
    // Returns false only when the document has no surface data.
    if (!(Cabecera.Indicadores & IndHaySuperficies)) return false;
    // Overwriting implies filling.
    if (Sobrescribir) Rellenar = true;
    Decimales = std::clamp<std::int16_t>(Decimales, 0, 3);
    Total = 0;
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        std::int32_t ic = -1;
        // Only elements for which TipoEltoEnlazado gives 303 are considered; ic receives their
        // code index.
        if (TipoEltoEnlazado(i, &ic) != 303) continue;
        if (Codigos.Datos[static_cast<std::size_t>(ic)].Estilo != EstiloReferenciaCroquis) continue;
        RegElemento& r = Elementos.Datos[static_cast<std::size_t>(i)];
        if (!NivelesSuperficie.EnUso(r.IndSuperficie)) continue;
        const RegNivelSuperficie& sp = NivelesSuperficie.Datos[static_cast<std::size_t>(r.IndSuperficie)];
        // Only surfaces in state 2 or 3 are transferred.
        if (sp.Estado != 2 && sp.Estado != 3) continue;
        double s = sp.Superficie;
        // A surface at the requested level writes its area whenever it is positive, even over a
        // stored value. Total adds only these areas, not the filled or halved ones.
        if (sp.Nivel == Nivel) {
            if (s > 0) {
                Total += s;
                EscribeSuperficieCroquis(r, s, Decimales);
            }
            continue;
        }
        if (!Rellenar) continue;
        // Without Sobrescribir, a centroid that already holds an area is left alone.
        if (!Sobrescribir && LeeSuperficieCroquis(r) > 0) continue;
        // The listener may ask for half the area. Indices below 32, or past the label table, are
        // never asked about.
        if (PreguntarMitad && r.Indice >= 32 && r.Indice <= TextosRotulos.Ultimo) {
            bool mitad = false;
            if (oyenteCroquis_) oyenteCroquis_->SpMitadCroquis(TextosRotulos.Datos[static_cast<std::size_t>(r.Indice)], mitad);
            if (mitad) s *= 0.5;
        }
        EscribeSuperficieCroquis(r, s, Decimales);
    }
    // The document is marked modified even when nothing was written.
    MarcaModificado();
    return true;
}

void clDat::FijaCarpetaCroquis(std::int16_t Delegacion, std::int16_t Municipio, const std::string& IdInt,
                               std::int16_t Normas, const std::string& NombreDelegacion,
                               const std::string& NombreMunicipio) {
    CompruebaInicializado();
    // An association needs both codes positive and Normas set. Otherwise every field is cleared
    // and the id becomes four blanks.
    const bool asocia = Delegacion > 0 && Municipio > 0 && Normas != NingunoCorto;
    Cabecera.TipoCarpetaCroquis = asocia ? Normas : NingunoCorto;
    Cabecera.MunicipioCroquis = asocia ? Municipio : 0;
    Cabecera.DelegacionCroquis = asocia ? Delegacion : 0;
    Cabecera.IdCarpetaCroquis = asocia ? SubcadenaCaracteres(defGeneral::QuitaBlancos(IdInt), 0, 4) : std::string("    ");
    // The two names go to the first two label texts, only when the table holds index 1.
    if (TextosRotulos.Valido(1)) {
        TextosRotulos.Datos[0] = asocia ? defGeneral::QuitaBlancos(NombreMunicipio) : std::string();
        TextosRotulos.Datos[1] = asocia ? defGeneral::QuitaBlancos(NombreDelegacion) : std::string();
    }
    MarcaModificado();
}

std::int32_t clDat::BuscaNombre(const std::string& Nombre, double& X, double& Y) {
    CompruebaInicializado();
    const std::int32_t r = BuscaNombreCentroide(Nombre, true, X, Y);
    // Searches parcels first, then subparcels. Returns the centroid's Id, with X and Y set, or −1
    // when neither pass finds it.
    return r >= 0 ? r : BuscaNombreCentroide(Nombre, false, X, Y);
}

std::string clDat::TextoReferenciaCentroide(const RegElemento& r, std::int16_t estilo, bool& porUltimos8) const {
    // porUltimos8 tells the caller to compare against the last 8 of the 14 characters; the 1330
    // and 1340 texts are 3 + 5 = 8 figures.
    porUltimos8 = estilo == 1330 || estilo == 1340;
    auto hoja = [&] {
        const std::string h = "        " + Mayusculas(defGeneral::QuitaBlancos(Texto(TextosNombres, r.Largo1)));
        // Padded with eight blanks, then the last seven characters are kept. A short name is
        // right-aligned to seven, and a long one is cut to its last seven.
        return SubcadenaCaracteres(h, LongitudCaracteres(h) - 7);
    };
    switch (estilo) {
    case 1130:
    // 5 figures, a two-character code and 7 characters of sheet make 14.
    case 1140: return Cifras(r.Largo2, 99999, 5) + defGeneral::CodigoDosCaracteres(r.Largo3 < 0 || r.Largo3 > 329 ? 0 : r.Largo3) + hoja();
    case 1230:
    case 1240: {
        const auto bytes = static_cast<std::uint16_t>(r.Entero3);
        // Two letters packed in the low and high bytes of Entero3, each reduced below 128. With 2
        // + 3 figures and 7 characters of sheet the total is 14.
        const std::string letras{static_cast<char>((bytes & 0xFF) % 128), static_cast<char>((bytes >> 8) % 128)};
        return letras + Cifras(r.Largo2, 99, 2) + Cifras(r.Largo3, 999, 3) + hoja();
    }
    case 1330:
    case 1340: return Cifras(r.Largo2, 999, 3) + Cifras(r.Largo3, 99999, 5);
    case 1531:
    case 1536:
    case 1540: return defGeneral::QuitaBlancos(Texto(TextosNombres, r.Largo1));
    case 0: {
        const std::string t = Mayusculas(defGeneral::QuitaBlancos(Texto(TextosAtributos, r.TxtAtrTextual)));
        if (t.empty()) return {};
        const std::string ref = defGeneral::QuitaBlancos(SubcadenaCaracteres(t, 0, 14));
        // A reference of 13 characters is matched by its last 8 characters, taken from index 5.
        porUltimos8 = LongitudCaracteres(ref) == 13;
        return porUltimos8 ? SubcadenaCaracteres(ref, 5) : ref;
    }
    default: return {};
    }
}

std::int32_t clDat::BuscaNombreCentroide(const std::string& Nombre, bool Parcelas, double& X, double& Y) {
    // Returns −1 while codes are being edited, or when the trimmed name is not 14 characters. The
    // comparison is made in upper case.
    if (edicionCodigos_) return -1;
    std::string nombre = defGeneral::QuitaBlancos(Nombre);
    if (LongitudCaracteres(nombre) != 14) return -1;
    nombre = Mayusculas(nombre);
    const std::string ultimos8 = SubcadenaCaracteres(nombre, 6);
    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        try {
            std::int32_t ic = -1;
            if (TipoEltoEnlazado(i, &ic) != 303) continue;
            const std::int16_t estilo = Codigos.Datos[static_cast<std::size_t>(ic)].Estilo;
            if (!EnGrupo(estilo, Parcelas)) continue;
            const RegElemento& r = Elementos.Datos[static_cast<std::size_t>(i)];
            bool porUltimos8 = false;
            const std::string texto = Mayusculas(TextoReferenciaCentroide(r, estilo, porUltimos8));
            if (texto.empty()) continue;
            if (texto != (porUltimos8 ? ultimos8 : nombre)) continue;
            X = r.X0;
            Y = r.Y0;
            return r.Id;
        } catch (const ErrorSistema&) {
            // A centroid whose reference cannot be built is passed over.
        }
    }
    return -1;
}
