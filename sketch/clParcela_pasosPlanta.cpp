// The parcel's passes over one floor drawing: surfaces, line topology and
// the two-point transformation, each with its report block; and the
// parcel's streets as linear entities.
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "platform/Archivos.h"
#include "sketch/PasosPlanta.h"
#include "sketch/clParcela.h"

namespace {

using defGeneral::QuitaBlancos;

// Report lines end in CR LF.
constexpr const char* Fin = "\r\n";

// The half rule of the floor being calculated, asked by the document while
// it writes the centroid surfaces.
class MitadPlanta : public OyenteCroquis {
public:
    // Keeps the parcel's normas and the floor's trimmed code, so that each question from the
    // document is answered for this floor only.
    MitadPlanta(std::int16_t normas, std::string planta) : normas_(normas), planta_(std::move(planta)) {}
    // Called by the document for each centroid text while it writes surfaces; Mitad comes from
    // MitadSpfCroquis with the stored normas and floor code.
    void SpMitadCroquis(const std::string& Texto, bool& Mitad) override {
        Mitad = MitadSpfCroquis(normas_, planta_, Texto);
    }

private:
    std::int16_t normas_;
    std::string planta_;
};

// A fixed text of n characters: cut, or padded with blanks.
std::string Fijo(const std::string& texto, std::size_t n) {
    // SubcadenaCaracteres and LongitudCaracteres count characters, so the padding is also in
    // characters; for example, Fijo("377", 16) gives "377" followed by 13 blanks.
    std::string t = SubcadenaCaracteres(texto, 0, n);
    t.append(n - LongitudCaracteres(t), ' ');
    return t;
}

}  // namespace

const DatPLT& clParcela::SlotPlanta(std::int32_t i) const {
    CompruebaInicio();
    // Throws ErrPlantaNoValida for a negative index, one past the last floor, or one past the slot
    // list; a slot whose code was cleared is still returned.
    if (i < 0 || i > ultimaPlanta_ || static_cast<std::size_t>(i) >= plantas_.size())
        LanzaError(ErrPlantaNoValida, "Planta no válida");
    return plantas_[static_cast<std::size_t>(i)];
}

std::string clParcela::CalculaSpfPlanta(std::int32_t i, bool mitad, bool sinDecimales, std::int16_t decimales,
                                        bool sustituir) {
    std::string log;
    std::unique_ptr<clDat> SpDat;
    try {
        const DatPLT& planta = SlotPlanta(i);
        const std::string codigo = QuitaBlancos(planta.Codigo);
        // The header line is 32 dashes followed by the floor code, and it opens the block even
        // when opening the drawing fails.
        log = "** Planta " + std::string(32, '-') + " " + codigo + Fin;
        const std::string r = AbreArchivoPlanta(planta.ArchivoSLV, true, SpDat);
        if (!r.empty()) return log + r + Fin;
        MitadPlanta oyente(general_.Normas, codigo);
        // The document holds a pointer to the local listener; it is cleared on both the normal
        // path and the error path, because SpDat outlives the try block and oyente does not.
        SpDat->FijaOyenteCroquis(&oyente);
        OpcionesSpfPlanta opciones;
        opciones.Mitad = mitad;
        opciones.SinDecimales = sinDecimales;
        opciones.Decimales = decimales;
        opciones.Sustituir = sustituir;
        const std::string resultado = CalculaSpfNiveles(*SpDat, opciones);
        // An empty result from CalculaSpfNiveles means success, and then the document's surface
        // summary is appended instead.
        if (!resultado.empty()) log += "ERR: " + resultado + Fin;
        else log += SpDat->ResumenSuperficies();
        SpDat->FijaOyenteCroquis(nullptr);
    } catch (const ErrorSistema& e) {
        if (SpDat) SpDat->FijaOyenteCroquis(nullptr);
        log += LineaErrorInforme(e) + Fin;
    }
    return log;
}

// Returns "" on success, so only failures produce report lines.
std::string clParcela::TopologiaPlanta(std::int32_t i) {
    std::unique_ptr<clDat> SpDat;
    try {
        const DatPLT& planta = SlotPlanta(i);
        const std::string r = AbreArchivoPlanta(planta.ArchivoSLV, true, SpDat);
        if (!r.empty()) return r + Fin;
        if (SpDat->NumeroElementos() < 1) {
            SpDat.reset();
            // The missing-elements message names the drawing's path inside the parcel folder.
            return "ERR: No hay elementos gráficos en " + RutaEnCarpeta(carpetaParcela_, QuitaBlancos(planta.ArchivoSLV)) +
                   Fin;
        }
        PasosTopologiaPlanta(*SpDat);
        // The drawing is written back only if the topology passes changed it.
        SpDat->GuardaSiModificado(false, false);
        return "";
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + Fin;
    }
}

std::string clParcela::TransformaPlanta(std::int32_t i, double XO1, double YO1, double XO2, double YO2, double XD1,
                                        double YD1, double XD2, double YD2) {
    std::string log;
    std::unique_ptr<clDat> SpDat;
    try {
        const DatPLT& planta = SlotPlanta(i);
        log = "** Transformación de coordenadas en Planta " + QuitaBlancos(planta.Codigo) + Fin;
        const std::string r = AbreArchivoPlanta(planta.ArchivoSLV, true, SpDat);
        if (!r.empty()) return log + r + Fin;
        // The transformation comes from two origin points (XO1,YO1), (XO2,YO2) and the two
        // destination points they must reach.
        const TransformacionPlanta t = TransformacionPlanta::Calcula(XO1, YO1, XO2, YO2, XD1, YD1, XD2, YD2);
        const bool ok = TransformaDibujoPlanta(*SpDat, t);
        log += ok ? "   Ok." : "ERR: No se pudo transformar las coordenadas.";
        log += Fin;
        // When the transformation fails, the drawing is not saved.
        if (ok) SpDat->GuardaSiModificado(false, false);
    } catch (const ErrorSistema& e) {
        log += LineaErrorInforme(e) + Fin;
    }
    return log;
}

// With cuenta < 0 the list is treated as new: the first street fills slot 0 and sets cuenta to 0.
// Later streets already present in slots 0..cuenta are skipped, and the rest go to ++cuenta.
// Example: cuenta = -1 and streets 12, 12, 40 give 12 in slot 0, skip the second 12, and put 40 in
// slot 1 with cuenta = 1.
void clParcela::EntidadesVias(std::int32_t& cuenta, std::vector<RegElin>& lista) const {
    CompruebaInicio();
    for (const DatVia& v : general_.Vias) {
        // Street numbers outside 1..99998 produce no entity.
        if (v.Via < 1 || v.Via > 99998) continue;
        std::int32_t k = 0;
        if (cuenta < 0) {
            cuenta = 0;
        } else {
            bool repetida = false;
            for (std::int32_t j = 0; j <= cuenta && static_cast<std::size_t>(j) < lista.size(); ++j)
                if (lista[static_cast<std::size_t>(j)].Numero == v.Via) repetida = true;
            if (repetida) continue;
            k = ++cuenta;
        }
        // The list grows only enough to hold slot k.
        if (lista.size() <= static_cast<std::size_t>(k)) lista.resize(static_cast<std::size_t>(k) + 1);
        RegElin& e = lista[static_cast<std::size_t>(k)];
        e.Numero = v.Via;
        e.Reserva1 = 0;
        // The texts are padded to fixed widths of 16, 6, 56 and 10 characters, with the street
        // type and name uppercased.
        e.CodigoEje = Fijo("377", 16);
        e.Siglas = Fijo(defGeneral::Mayusculas(QuitaBlancos(v.TipoVia)), 6);
        e.NombreVia = Fijo(defGeneral::Mayusculas(QuitaBlancos(v.NombreVia)), 56);
        e.Reserva2 = Fijo("", 10);
    }
}
