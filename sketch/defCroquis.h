#pragma once
// Shared procedures of the building-sketch system (parcels, floors and their
// centroid labels). The label splitting is in core/base/TextoCentroide.h.
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/TextoCentroide.h"
#include "core/base/defGeneral_codigos.h"

struct DatVia;
struct DescParcela;
struct PuntoXY;

namespace defCroquis {

// ---- Sketch code tables ----------------------------------------------------
// The vocabulary of the sketch references and use codes: fixed rows, filled
// by CargaTablasCroquis at start-up and read-only afterwards. Row order is
// part of the data (look-ups take the first row that matches).

struct RegCodigoCroquis {
    std::string Codigo;
    std::string Nombre;
    std::int16_t Valor = 0;  // floor level, or the official flag (-1 / 0)
};
struct RegTipoConstruccion {
    std::int16_t Id = 0;               // 1001 + the row
    std::int16_t ClaseSuperficie = 0;  // 5001, 5002 or 5003
    bool Oficial = false;
    std::string Codigo;
    std::string Nombre;
};
struct RegClaseUso {
    std::int16_t Letra = 0;  // character code of the class letter or figure
    std::string Nombre;
    std::string Texto;
    bool Oficial = false;
};
struct RegCodigoUso {
    std::string Codigo;
    std::string Nombre;
};

struct TablasCroquis {
    std::vector<RegCodigoCroquis> TiposPlanta;
    std::vector<std::string> NumerosRomanos;  // row n: the numeral of n; row 0 "-"
    std::vector<RegTipoConstruccion> TiposConstruccion;
    std::vector<RegClaseUso> ClasesUso;
    std::vector<RegCodigoUso> CodigosUso;
    std::vector<RegClaseUso> CodigosUsoEspeciales;
    std::vector<RegCodigoCroquis> CodigosUsoAbiertos;
    std::vector<RegCodigoCroquis> CodigosUsoDescubiertos;
};

// Fills the eight tables (a second call rebuilds the same content).
void CargaTablasCroquis();
// The tables as loaded (empty before CargaTablasCroquis).
const TablasCroquis& Tablas();

// Height ids of a reference's parts: 1..99 storeys above ground, -1..-99
// storeys below, 1001..1059 a construction type, 5001 a cultivation label,
// -10000 an unrecognised part (one storey above ground).
inline constexpr std::int16_t AlturaDesconocida = -10000;
inline constexpr std::int16_t AlturaCultivo = 5001;

// Trims the reference, drops leading "+" signs; the length of what is left
// (in bytes, the reference being ASCII when usable), or 0 when it is not
// usable: empty, only a sign, holding "++", "+-", "-+", "--" or ".", or a
// control character.
std::int32_t ValidaSignosReferencia(std::string& referencia);

struct AnalisisReferencia {
    bool Oficial = false;
    std::int32_t SobreRasante = 0;
    std::int32_t BajoRasante = 0;
    std::vector<std::int16_t> Alturas;  // one id per part, in part order
};
// The reference grammar: true when the reference is valid, which then comes
// back in its normal form (trimmed, leading "+" dropped, upper case; a
// cultivation label trimmed, its zero forms as "0"). Totals beyond 32767
// storeys are not valid.
bool AnalizaReferencia(std::string& referencia, AnalisisReferencia& analisis);
// Description of a height id, its official flag, surface class and the
// class's label ("III (3) Alturas", "-II (-2) Sótanos", "TZA TERRAZA",
// "Otros Sobre Rasante"; "" for any other id).
std::string DescripcionAltura(std::int16_t idAltura, bool& oficial, std::int16_t& clase, std::string& etiqueta);
// The numeral of 1..99, "?" for any other number.
std::string NumeroRomano(std::int32_t n);
// The short code of a height id as references write it ("II", "-II", a
// construction code; "ACCES" for an unrecognised part, "PTO" for any other
// id), its official flag and surface class.
std::string NombreAltura(std::int16_t idAltura, bool& oficial, std::int16_t& clase);

// ---- Use codes of the locals ----
// Classifies a use code: false (id 0) when it is not usable; otherwise the
// code comes back trimmed and in capitals, with the id of its use class (the
// class letter's character code), 5002 (counted at 50 %), 5001 (uncovered)
// or 5003 (unidentified use, counted whole) and its official flag.
bool BuscaCodigoUso(std::string& codigo, std::int16_t& idUso, bool& oficial);
// Name of a use id ("V RESIDENCIAL", "ACCES ACCESOS", "Local 50%"; "" for
// any other id).
std::string NombreClaseUso(std::int16_t idUso);
// Surface class of a use id: 5003 for a use class, 5002 and 5003 as they
// are, 5001 for anything else.
std::int16_t ClaseSuperficieUso(std::int16_t idUso);

// ---- Floor codes, rústica references and street text ----
// Description and level of a floor code, taken exactly as given (two
// characters): the floor types ("GN" "GENERAL" 0), basements "-1".."-9"
// ("SOTANO -n", -1), attics "+1".."+9" ("ATICO An", 1) and storeys read as
// numbers 1..99 ("PISO " and the code, 1); "" and 0 for anything else.
std::string AnalizaCodigoPlanta(const std::string& codigo, std::int16_t& nivel);
// Whether the code, trimmed, is one of a floor.
bool EsCodigoPlanta(const std::string& codigo);
// The five parts of a 14-character rústica reference: sector (character 1),
// agregado (2-4), zona (5-6), polígono (7-9) and parcela (10-14), each a
// number rounded to a whole one (0 when it is not a number). False, with the
// outputs untouched, for any other length.
bool SeparaRefRustica(const std::string& referencia, std::string& sector, std::int16_t& agregado,
                      std::int16_t& zona, std::int16_t& poligono, std::int32_t& parcela);
// One street record as a line: "00123  CL MAYOR 12B"; "(99999) " and the
// name for a street known by name only; "" for none.
std::string TextoVia(const DatVia& via);

// ---- The CU-1 sheet --------------------------------------------------------
// Sheets in landscape: A4 (Papel 4), A3 (Papel 3) or the parcel's own size in
// mm (AnchoPapel x AltoPapel), the drawing area on the left and a column on
// the right. Distances on the ground are metres.

// Widths in mm of the A4 and the A3 sheet (no setting changes them).
double AnchoHojaA4();
double AnchoHojaA3();
// The standard scale for a required scale: the first of 100, 200, 250 ...
// 10000 whose limit (the scale + 1) it does not exceed; 15000 above all.
double EscalaNormalizadaCroquis(double requerida);
// The standard scale at which the parcel's extent fits the drawing area
// (each side taken as at least 40 mm), and the ground window that area shows
// around the extent's centre, lower left (X1, Y1) to upper right (X2, Y2). A
// corner that cannot be computed is left as it was.
double MedidasHojaCroquis(const DescParcela& parcela, double& X1, double& Y1, double& X2, double& Y2);
// The reference points of the sheet's frames at the parcel's scale, indexes
// 1 to 8 (index 0 stays (0, 0)): the drawing area's corners, the frame's
// lower left and upper right corners, the top band's upper right corner, the
// right column's square box (lower left, upper right, centre). factor is the
// scale / 1000, ground metres per sheet millimetre. A point that cannot be
// computed is left as it was; the procedure never fails.
void MarcosHojaCroquis(const DescParcela& parcela, std::vector<PuntoXY>& marcos, double& factor);
// The text size factor for a size ratio: 1 above 0.55, 0.75 above 0.3, 0.5
// above 0.18, else 0.4.
double FactorTextoCroquis(double relacion);

// ---- Sketch folders --------------------------------------------------------
// Under the sketch data folder (given with its final "/"): one folder per
// municipality named M (two figures of delegation, three of municipality, the
// identification character, "U1" urbana or "R1" rústica) holding its file
// "M.mun", a "Fotos" folder and a "Croquis" folder with one folder per parcel
// (its 14-character reference) holding the parcel file.

// The longest photograph file that an exchange import or export copies
// (whole, in memory) into or out of the sketch folders.
inline constexpr std::uint64_t MaxArchivoFoto = 64ull << 20;
// The report line for a photograph file longer than that ("ERR: No se copia
// la foto ", its path and the limit); "" for any other path.
std::string FotoDemasiadoGrande(const std::string& ruta);

// Normas of a folder name whose suffix is neither "U1" nor "R1".
inline constexpr std::int16_t NormasDesconocidas = -32767;

struct DescMunicipio {
    std::int16_t Normas = 0;
    std::int16_t CodMun = 0;
    std::int16_t CodDel = 0;
    std::string IdInt;
};

// The path of a municipality file: carpeta, M, "/", M, ".mun"; the first
// character of the trimmed IdInt in capitals (none when blank), "R1" for
// normas 240 and "U1" for any other.
std::string ArchivoMunicipio(const std::string& carpeta, std::int16_t codDel, std::int16_t codMun,
                             const std::string& idInt, std::int16_t normas);
// Parses the path of a municipality file: an extension "mun" in any case, a
// name of 8 characters with delegation and municipality codes of at least 1
// and an identification character that is not blank; normas 15 for "U1", 240
// for "R1" (any case), NormasDesconocidas and false for any other suffix.
// Outputs set before a failure stay set.
bool AnalizaNombreMunicipio(const std::string& ruta, std::int16_t& codDel, std::int16_t& codMun, std::string& idInt,
                            std::int16_t& normas);
// The municipality folders of carpeta holding their own municipality file
// (found without regard to letter case) whose name parses; their number, the
// entries from index 0 in the listing's order. The files are not read.
std::int32_t ListaMunicipios(const std::string& carpeta, std::vector<DescMunicipio>& municipios);
// The parcel folders of carpeta: 14-character folders holding their own
// ".par" file (found without regard to letter case), in capitals.
std::int32_t ListaParcelas(const std::string& carpeta, std::vector<std::string>& parcelas);
// For each name, whether carpeta + name is a folder (as
// defGeneral::ExisteCarpeta says), in the names' order.
std::vector<char> ExistenCarpetas(const std::string& carpeta, const std::vector<std::string>& nombres);
// The exchange folders of carpeta: folders whose name is longer than 4
// characters and begins with five characters that read as a number.
std::int32_t ListaCarpetasFXCC(const std::string& carpeta, std::vector<std::string>& carpetas);
// The path as it exists, each part that is missing as written found without
// regard to letter case in its folder; the rest kept as written.
std::string ResuelveRutaSinMayusculas(const std::string& ruta);

// ---- Centroid coding listing -----------------------------------------------
// The help text of the references that sketch centroids may carry, for
// normas 15 (or NormasDesconocidas) or 240 and a floor code: "" the whole
// listing under the title, "GN" the general floor, "SU" the soil floor, any
// other text (compared exactly) a significant floor. Lines end in CR LF;
// references outside the official norms are marked with "*".
std::string ListadoCodificacionCentroides(std::int16_t normas, const std::string& titulo, const std::string& planta);

}  // namespace defCroquis
