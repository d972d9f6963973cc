// The floor-plan DXF of the sketch exchange folders: layers, element
// dispatch and the entities, written by the shared entity writers and each
// made whole before it joins the drawing.
#include "sketch/fxcc/EscritorDXFFXCC.h"

#include <cmath>
#include <utility>

#include "core/base/EntidadesDXF.h"
#include "core/base/GruposDXF.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"
#include "core/vocabulario/defGraf.h"
#include "sketch/clParcela.h"

namespace {

using defGeneral::FormatoNumero;
using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

// The sketch-reference centroid, the only one the exchange carries.
constexpr std::int16_t EstiloCentroideCroquis = 1415;

// Points with two decimals and no z.
constexpr FormatoPuntoDXF Formato{CotaDXF::Nunca, 2};

// Round to the nearest whole number, halves to the even one.
std::int32_t RedondeoPar(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

}  // namespace

// For example, code "CI" on the General floor gives "PG-AA", and on the floor with ordinal 2 it
// gives "PS2-AU". Codes are trimmed but not upper-cased, so a lower-case code maps to "" and is
// not exported.
std::string CapaFXCC(const std::string& codigo, std::int16_t ordinal, const std::string& planta, bool lineas) {
    const std::string c = QuitaBlancos(codigo);
    const bool general = QuitaBlancos(planta) == "GN";
    std::string parte;
    if (c == "CI")
        parte = general ? "AA" : "AU";
    else if (c == "LP" || c == "LI" || c == "LS" || c == "TL" || c == "TN")
        parte = c;
    else if (c == "AF" || c == "AL" || c == "AS")
        parte = "CO";
    else if (c == "FP" || c == "FS")
        parte = "LF";
    else if (c == "TX")
        parte = "TO";
    else if ((c == "LC" || c == "LT") && lineas)
        parte = c;
    if (parte.empty()) return "";
    return (general ? std::string("PG") : "PS" + std::to_string(ordinal)) + "-" + parte;
}

EscritorDXFFXCC::EscritorDXFFXCC(std::string situacion) : situacion_(std::move(situacion)) {}

std::string EscritorDXFFXCC::CapaDeCodigo(const std::string& codigo, std::int16_t ordinal, const std::string& planta,
                                          bool lineas) {
    return CapaFXCC(codigo, ordinal, planta, lineas);
}

// Clearing the buffer makes each Abre the start of a new drawing, so one writer can be reused.
void EscritorDXFFXCC::Abre() {
    salida_.clear();
    EscribeGrupoDXF(salida_, 0, "SECTION");
    EscribeGrupoDXF(salida_, 2, "ENTITIES");
}

// The returned reference points into the writer and stays valid only while the writer lives.
const std::string& EscritorDXFFXCC::Cierra() {
    EscribeGrupoDXF(salida_, 0, "ENDSEC");
    EscribeGrupoDXF(salida_, 0, "EOF");
    return salida_;
}

// The code record is not used; the layer already chosen by the caller decides where the element
// goes.
std::string EscritorDXFFXCC::EscribeElementoDXF(const cldGElto& elemento, const RegCodigo&, const std::string& capa,
                                                double escala) {
    return EscribeElementoDXF(elemento, capa, escala);
}

void EscritorDXFFXCC::Toma(const cldGElto& elemento, const std::string& capa) {
    EltoDXF.CopiaDesde(elemento);
    CapaDXF = capa;
}

// Toma runs before the type check, so EltoDXF and CapaDXF hold this element even when an error
// message is returned and nothing is written.
std::string EscritorDXFFXCC::EscribeElementoDXF(const cldGElto& elemento, const std::string& capa, double escala) {
    Toma(elemento, capa);
    switch (EltoDXF.Tipo()) {
        case 101:
            EscribeSimboloDXF(escala);
            return "";
        case 201:
        case 203:
            EscribePolilineaDXF();
            return "";
        case 301:
            if (Mayusculas(QuitaBlancos(EltoDXF.Codigo())) == "TN")
                salida_ += clParcela::EscribeTextoDXF(EltoDXF, CapaDXF, escala);
            else
                EscribeRotuloDXF(escala);
            return "";
        case 303:
            // Centroids of any other style are refused before anything is written. An accepted
            // centroid writes its surface on the "AS" sister layer and then its label on its own
            // layer.
            if (EltoDXF.Centroide() != EstiloCentroideCroquis)
                return "Tipo de centroide no válido: " + defDat::NombreEstilo(EltoDXF.Centroide());
            EscribeSuperficieCentroideDXF(escala);
            EscribeEtiquetaCentroideDXF(escala);
            return "";
        case 311:
            EscribeAcotacionDXF(escala);
            return "";
        default:
            return "Tipo de elemento no válido: " + defGraf::NombreTipoCodigo(EltoDXF.Tipo());
    }
}

void EscritorDXFFXCC::EscribeLineaDXF(double x1, double y1, double x2, double y2) {
    std::string t;
    EscrituraDXF::Linea(t, Utf8AAnsi(CapaDXF), x1, y1, 0, x2, y2, 0, Formato);
    salida_ += t;
}

void EscritorDXFFXCC::EscribePolilineaDXF() {
    // Polylines with fewer than two points are dropped here. EscribeContornoDXF itself writes any
    // number of points.
    if (EltoDXF.NPuntos() >= 2) EscribeContornoDXF(CapaDXF);
}

void EscritorDXFFXCC::EscribeContornoDXF(const std::string& capaDXF) {
    CapaDXF = capaDXF;
    const std::string capa = Utf8AAnsi(CapaDXF);
    std::string t;
    // PrimerPunto rewinds the element's point reading, and the callback then reads points until
    // LeePunto returns false.
    EltoDXF.PrimerPunto();
    EscrituraDXF::Polilinea(t, capa, false, Formato,
                            [&](double& x, double& y, double& z) { return EltoDXF.LeePunto(x, y, z); });
    salida_ += t;
}

void EscritorDXFFXCC::EscribeTextoCentrado(const std::string& texto, const std::string& capa, double factor, double px,
                                           double py, std::int32_t vertical) {
    if (texto.empty()) return;
    clMath m;
    double grados = 0;
    // The negated test also turns a NaN result into 0, and it treats angles under half a degree as
    // horizontal.
    if (std::isfinite(EltoDXF.Angulo)) {
        grados = m.RadAGrados(m.NormalizaAngulo(EltoDXF.Angulo));
        if (!(grados >= 0.5)) grados = 0;
    }
    // Element sizes are scaled by factor/10000 and then by 0.75.
    const double alto = EltoDXF.Alto() * factor / 10000 * 0.75;
    const double ancho = EltoDXF.Ancho() * factor / 10000 * 0.75;
    const double a = m.GradosARad(grados);
    // The start point is moved back half the text's estimated width along the angle. For example,
    // 4 characters with width 2 at 0 degrees give mitad 4, so X is px − 4, while the alignment
    // point stays at P.
    const double mitad = static_cast<double>(LongitudCaracteres(texto)) * ancho / 2;
    const std::string bytes = Utf8AAnsi(texto);
    std::string t;
    EscrituraDXF::Texto(t, Utf8AAnsi(capa),
                        {.X = px - std::cos(a) * mitad,
                         .Y = py - std::sin(a) * mitad,
                         .Alto = alto,
                         .Texto = bytes,
                         .Grados = grados,
                         .Horizontal = 1,
                         .XAlineacion = px,
                         .YAlineacion = py,
                         .Vertical = vertical},
                        Formato);
    salida_ += t;
}

std::string EscritorDXFFXCC::CapaHermana(const char* parte) const {
    const std::string c = QuitaBlancos(CapaDXF);
    // For example, "PS2-AU" with "AS" gives "PS2-AS". A layer shorter than two characters gives
    // just `parte`.
    return SubcadenaCaracteres(c, 0, LongitudCaracteres(c) < 2 ? 0 : LongitudCaracteres(c) - 2) + parte;
}

void EscritorDXFFXCC::EscribeRotuloDXF(double factor) {
    EscribeTextoCentrado(EltoDXF.Rotulo(), CapaDXF, factor, EltoDXF.X0, EltoDXF.Y0, 1);
}

void EscritorDXFFXCC::EscribeSuperficieCentroideDXF(double factor) { EscribeSuperficieDXF(factor, EltoDXF.SpCroquis); }

void EscritorDXFFXCC::EscribeSuperficieDXF(double factor, double superficie) {
    // The surface is written as a whole number, and a blank result is written as "0".
    std::string s = QuitaBlancos(FormatoNumero(superficie, 1, 0));
    if (s.empty()) s = "0";
    EscribeTextoCentrado(s, CapaHermana("AS"), factor, EltoDXF.X0, EltoDXF.Y0, 1);
}

void EscritorDXFFXCC::EscribeEtiquetaCentroideDXF(double factor) {
    std::string r = EltoDXF.Rotulo();
    // A leading "_" becomes ".", the same change the exchange listing makes.
    if (!r.empty() && r[0] == '_') r[0] = '.';
    EscribeTextoCentrado(r, CapaDXF, factor, EltoDXF.X0, EltoDXF.Y0, 3);
}

void EscritorDXFFXCC::EscribeAcotacionDXF(double factor) {
    const double x1 = EltoDXF.AcotX1, y1 = EltoDXF.AcotY1, x2 = EltoDXF.AcotX2, y2 = EltoDXF.AcotY2;
    clMath m;
    double b = 0;
    // DistanciaAzimut returns the length and fills b with the direction, which places the label at
    // the midpoint of the line.
    const double d = m.DistanciaAzimut(b, x1, y1, x2, y2);
    // The label before the line: an empty one raises before either is written.
    const std::string rotulo = EltoDXF.Rotulo();
    const std::size_t antes = salida_.size();
    try {
        EscribeTextoCentrado(rotulo, CapaDXF, factor, x1 + std::cos(b) * d / 2, y1 + std::sin(b) * d / 2, 3);
        EscribeLineaDXF(x1, y1, x2, y2);
    } catch (...) {
        // If either write raises, the buffer is cut back to its earlier size, so a label already
        // added does not stay without its line.
        salida_.resize(antes);
        throw;
    }
}

void EscritorDXFFXCC::EscribeSimboloDXF(double factor) {
    const double a = EltoDXF.Angulo;
    const double s = EltoDXF.Ancho() * factor / 10000;
    const double x0 = EltoDXF.X0, y0 = EltoDXF.Y0;
    // The tick runs from the origin a distance of width × factor/10000 in the direction (sin a,
    // −cos a).
    EscribeLineaDXF(x0, y0, x0 + std::sin(a) * s, y0 - std::cos(a) * s);
    if (Mayusculas(QuitaBlancos(EltoDXF.Codigo())) != "FP") return;
    const double u = factor * (EltoDXF.Ancho() * 2.25) / 10000;
    // Alto is set first, and Ancho is then taken from the new Alto. For example, Ancho 100 gives
    // Alto 75 and then Ancho 60. Only the copy in EltoDXF changes.
    EltoDXF.Alto(RedondeoPar(EltoDXF.Ancho() * 0.75));
    EltoDXF.Ancho(RedondeoPar(EltoDXF.Alto() * 0.8));
    EscribeSituacionDXF(situacion_, factor, x0 + std::sin(a) * u, y0 - std::cos(a) * u);
}

void EscritorDXFFXCC::EscribeSituacionDXF(const std::string& texto, double factor, double x, double y) {
    // An empty situation writes nothing, because EscribeTextoCentrado returns on empty text.
    EscribeTextoCentrado(texto, CapaHermana("TL"), factor, x, y, 1);
}
