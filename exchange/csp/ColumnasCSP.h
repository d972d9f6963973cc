#pragma once
// The columns of a centroid-file (".csp") record, counted from 1 in the
// file's code-page bytes: the one layout the export writes and the attribute
// report reads. A short record ends at the attributes' last column; a long
// one adds the textual attribute. The header record is "00" and the source's
// path in the columns after the kind.
#include <cstddef>
#include <string>

struct ColumnasCSP {
    std::size_t Primera, Ultima;  // both included
    constexpr std::size_t Ancho() const { return Ultima - Primera + 1; }
};

namespace columnas_csp {

// The record's fields, in order.
inline constexpr ColumnasCSP Clase{1, 2};
inline constexpr ColumnasCSP Referencia{3, 16};
inline constexpr ColumnasCSP Codigo{17, 32};
inline constexpr ColumnasCSP Nivel{33, 36};
inline constexpr ColumnasCSP X{37, 45};  // hundredths
inline constexpr ColumnasCSP Y{46, 55};  // hundredths
inline constexpr ColumnasCSP Superficie{56, 71};
inline constexpr ColumnasCSP Ortofoto{72, 81};
inline constexpr ColumnasCSP Atributos{82, 126};
inline constexpr ColumnasCSP AtributoTextual{127, 254};
// The header's source path.
inline constexpr ColumnasCSP Origen{3, 126};

// Inside the reference of the rustic kinds (11, 12, 13): the zone's letter as
// sector, minor entity, concentrated zone, polygon and parcel.
inline constexpr ColumnasCSP Sector{3, 3};
inline constexpr ColumnasCSP EntMenor{4, 6};
inline constexpr ColumnasCSP ZonaCon{7, 8};
inline constexpr ColumnasCSP Poligono{9, 11};
inline constexpr ColumnasCSP ParcelaRustica{12, 16};
// Inside a cadastral reference of the kinds 50 to 53 read as rustic.
inline constexpr ColumnasCSP Delegacion{3, 4};
inline constexpr ColumnasCSP Municipio{5, 7};
inline constexpr ColumnasCSP SectorReferencia{8, 8};
// Inside the reference of the urban kinds: block, parcel and plan.
inline constexpr ColumnasCSP Manzana{3, 7};
inline constexpr ColumnasCSP ParcelaUrbana{8, 9};
inline constexpr ColumnasCSP Plano{10, 16};

// The attributes' first column: the abstract mark of a rustic subparcel, the
// style letter ("U", "R", "L") of the kinds 50 to 53, whose other attributes
// follow it one column to the right.
inline constexpr ColumnasCSP Estilo{82, 82};
// A rustic subparcel's code, after its abstract mark or style letter.
inline constexpr ColumnasCSP CodigoSubparcela{83, 86};

// A portal in the attributes: street, house number and duplicate letter from
// the attributes' first column, or one further with a style letter before it;
// the place name (kind 52) after it.
inline constexpr std::size_t AnchoVia = 5;
inline constexpr std::size_t AnchoPolicia = 4;
inline constexpr std::size_t AnchoDuplicado = 1;
inline constexpr std::size_t AnchoParaje = 5;
struct Portal {
    ColumnasCSP Via, Policia, Duplicado;
};
constexpr Portal PortalDesde(std::size_t primera) {
    return {{primera, primera + AnchoVia - 1},
            {primera + AnchoVia, primera + AnchoVia + AnchoPolicia - 1},
            {primera + AnchoVia + AnchoPolicia, primera + AnchoVia + AnchoPolicia + AnchoDuplicado - 1}};
}

// A label from the column `primera` to the attributes' end.
constexpr ColumnasCSP RotuloDesde(std::size_t primera) { return {primera, Atributos.Ultima}; }

}  // namespace columnas_csp

// A record's columns as text; the record is at least a short record long.
inline std::string CamposCSP(const std::string& registro, ColumnasCSP c) {
    return registro.substr(c.Primera - 1, c.Ancho());
}
