/*
 * Drives the free cadastral-reference form of the MUC centroid dialog. The reference is edited as
 * two seven-character halves, txtRefI and txtRefD, joined into txtRefCat. The style (44, 55 or 66)
 * chooses whether the label shows the whole reference, the left half or the right half.
 * CargaLibreMUC refuses elements with any other style; EntraMitadLibre and SaleMitadLibre run on
 * entering and leaving a half's box; CompruebaLibreMUC re-checks everything on acceptance;
 * QueEscribeLibre tells the caller what to write. Subparcels (1531, 1536) keep their own label.
 */
#include "attributes/AtrLibreMUC.h"

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/cldGElto.h"
#include "core/estado/EstadoVentana.h"

using namespace defAtributos;
using defGeneral::QuitaBlancos;

namespace {

bool EsSubparcela(std::int16_t clase) { return clase == 1531 || clase == 1536; }
std::string MayusculasRecortado(const std::string& t) { return defGeneral::Mayusculas(QuitaBlancos(t)); }
bool MitadValida(const std::string& t) { return LongitudCaracteres(t) == 7 && defGeneral::EsAlfanumerico(t); }
const char* Nombre(bool izquierda) { return izquierda ? "Ref. Cat. Izda. '" : "Ref. Cat. Dcha. '"; }
const char* Caja(bool izquierda) { return izquierda ? "txtRefI" : "txtRefD"; }

// This pads the text with seven spaces and keeps the first seven characters, so "AB" gives "AB"
// followed by five spaces, and longer text is cut to its first seven.
std::string Izquierda7(const std::string& t) { return SubcadenaCaracteres(t + "       ", 0, 7); }
// This right-aligns the text: seven spaces go before it and the last seven characters are kept.
// "AB" gives five spaces then "AB", and "123456789" gives "3456789".
std::string Derecha7(const std::string& t) {
    const std::string r = "       " + t;
    return SubcadenaCaracteres(r, LongitudCaracteres(r) - 7);
}

}  // namespace

std::string ComponerRefCatLibre(const std::string& izquierda, const std::string& derecha) {
    return Izquierda7(izquierda) + Derecha7(derecha);
}

void ComponerRefCat(CajasLibreMUC& c) { c.txtRefCat = ComponerRefCatLibre(c.txtRefI, c.txtRefD); }

void PonerRotuloRefCat(CajasLibreMUC& c) {
    if (EsSubparcela(c.Clase)) return;
    // Style 55 labels with the left half and 66 with the right half; any other style labels with
    // the whole padded reference.
    if (c.EstiloLibre == 55)
        c.txtRotulo = c.txtRefI;
    else if (c.EstiloLibre == 66)
        c.txtRotulo = c.txtRefD;
    else
        c.txtRotulo = ComponerRefCatLibre(c.txtRefI, c.txtRefD);
}

void TomarEstiloOpciones(CajasLibreMUC& c) {
    c.EstiloLibre = c.opt7I ? 55 : c.opt7D ? 66 : 44;
    PonerRotuloRefCat(c);
}

bool CargaLibreMUC(CajasLibreMUC& c, const cldGElto& elto, EstadoVentana& estado, bool modificar) {
    if (!SirveMUC(elto)) return false;
    // The boxes are reset only once the element qualifies, so a refused element leaves c as it
    // was; nothing from an earlier element survives a load.
    c = CajasLibreMUC{};
    const std::string ref = elto.RefCat();
    c.txtRefI = defGeneral::Mayusculas(SubcadenaCaracteres(ref, 0, 7));
    c.txtRefD = defGeneral::Mayusculas(SubcadenaCaracteres(ref, 7, 7));
    CargaInicio(c, elto, estado);
    std::int16_t estilo = 0;
    Intenta([&] { estilo = elto.Estilo(); });
    // Only kind 1540 takes its style from the element; every other kind is treated as 44. estilo
    // starts at 0, so if Intenta does not set it, a 1540 is refused by the next test.
    c.EstiloLibre = c.Clase == 1540 ? estilo : 44;
    if (c.EstiloLibre != 44 && c.EstiloLibre != 55 && c.EstiloLibre != 66) return false;
    c.opt14 = c.EstiloLibre == 44;
    c.opt7I = c.EstiloLibre == 55;
    c.opt7D = c.EstiloLibre == 66;
    PonerRotuloRefCat(c);
    c.ParcelaActiva = false;
    if (EsSubparcela(c.Clase)) {
        c.OpcionesActivas = false;
    } else {
        // Unlike the subparcel branch, a non-subparcel being modified overwrites the derived label
        // with its stored one.
        if (modificar)
            c.txtRotulo = Centroides::RotuloDe(elto);
        else
            PonerRotuloRefCat(c);
        c.IncrementoActivo = false;
        c.Foco = "txtRefI";
        if (c.Clase == 1550) c.OpcionesActivas = false;
    }
    ComponerRefCat(c);
    CargaFin(c, elto, estado, modificar);
    // The increment box stays enabled only for a 1536 subparcel.
    if (c.Clase != 1536) c.IncrementoActivo = false;
    return true;
}

void EntraMitadLibre(CajasLibreMUC& c, bool izquierda) {
    // The half is remembered trimmed and in upper case, the same way SaleMitadLibre normalises the
    // box, so the comparison there detects only real edits.
    c.RefMitadInicial = MayusculasRecortado(izquierda ? c.txtRefI : c.txtRefD);
}

bool SaleMitadLibre(CajasLibreMUC& c, bool izquierda, bool modificar, Interlocutor& dialogo) {
    std::string& caja = izquierda ? c.txtRefI : c.txtRefD;
    caja = MayusculasRecortado(caja);
    if (LongitudCaracteres(caja) != 7) {
        dialogo.Avisa(Nombre(izquierda) + caja + "' no tiene 7 caracteres." + CRLF + "No válida.", Caja(izquierda));
        return false;
    }
    if (!defGeneral::EsAlfanumerico(caja)) {
        dialogo.Avisa(Nombre(izquierda) + caja + "' tiene caracteres no válidos." + CRLF + "Repita.", Caja(izquierda));
        return false;
    }
    // When capturing a 1536 subparcel whose half changed, the label resets to "a" unless
    // EsRotuloCero holds for it.
    if (c.Clase == 1536 && caja != c.RefMitadInicial && !Centroides::EsRotuloCero(c.txtRotulo) && !modificar)
        c.txtRotulo = "a";
    ComponerRefCat(c);
    PonerRotuloRefCat(c);
    return true;
}

bool CompruebaLibreMUC(CajasLibreMUC& c, EstadoVentana& estado, bool modificar, Interlocutor& dialogo) {
    bool bien = Centroides::CompruebaComunes(c, estado, modificar, dialogo, "Valor de Cota (z) no válido.");
    for (const bool izquierda : {true, false}) {
        // A half that never left its box (Insert accepts from it) is taken
        // in upper case too, so the label derived from it matches the
        // reference written.
        std::string& caja = izquierda ? c.txtRefI : c.txtRefD;
        const std::string t = QuitaBlancos(caja);
        if (MitadValida(t)) caja = defGeneral::Mayusculas(t);
        if (!MitadValida(t)) {
            dialogo.Avisa(Nombre(izquierda) + t + "' no es válida." + CRLF + "Repita.", Caja(izquierda));
            bien = false;
        }
    }
    ComponerRefCat(c);
    c.txtRefCat = MayusculasRecortado(c.txtRefCat);
    if (!CompruebaReferencia(c.txtRefCat, "txtRefI", dialogo)) bien = false;
    TomarEstiloOpciones(c);
    CompruebaRotulo(c, dialogo, bien);
    // The increment default is true only when capturing a 1536 with its box ticked.
    if (!modificar) estado.IncrementoAuto = c.Clase == 1536 && c.chkIncremento;
    if (!CompruebaVia(c, dialogo)) bien = false;
    return bien;
}

EscrituraLibre QueEscribeLibre(const CajasLibreMUC& c, const cldGElto& elto, bool modificar) {
    std::int16_t estilo = 0;
    Intenta([&] { estilo = elto.Estilo(); });
    // If the style changed, both members are true. Otherwise the first is false and the second is
    // true when capturing, or when the trimmed upper-case stored reference differs from txtRefCat.
    if (estilo != c.EstiloLibre) return {true, true};
    return {false, !modificar || MayusculasRecortado(elto.RefCat()) != c.txtRefCat};
}

void RotulaAlCancelarLibreMUC(cldGElto& elto) {
    // On cancel, a non-subparcel 303 element is relabelled from its stored reference with the same
    // style mapping as PonerRotuloRefCat; style 66 on "12345678901234" gives "8901234".
    if (elto.Tipo() != 303 || EsSubparcela(elto.Centroide())) return;
    const std::string r = elto.RefCat();
    std::int16_t estilo = 0;
    Intenta([&] { estilo = elto.Estilo(); });
    Intenta([&] { elto.Rotulo(estilo == 55 ? Izquierda7(r) : estilo == 66 ? Derecha7(r) : r); });
}
