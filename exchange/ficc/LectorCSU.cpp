/*
 * Reads a CSU file's type-22 lines into a vector of records and builds four hash indices over it.
 * The indices let a centroid's street, house number and duplicate mark, or its sheet, be found by
 * block and parcel or by cadastral reference. CargarCSU empties the table, reads lines bounded to
 * MaximoLineaCSU bytes, decodes each one with DecodificaLinea, caps the warnings, and rebuilds the
 * indices. The look-ups read only the indices, so they depend on Indexa having run after the last
 * change to the table. Misses go to the report set through Informe, when there is one.
 */
#include "exchange/ficc/LectorCSU.h"

#include <cmath>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "streets/ImportaElin.h"

using defGeneral::QuitaBlancos;

namespace {

// Line bytes kept: the record's 31 columns and some room.
constexpr std::size_t MaximoLineaCSU = 1024;
// Every line is padded to this width, so each column that DecodificaLinea reads (the last is
// column 31) exists for substr.
constexpr std::size_t AnchoLineaCSU = 94;

// Columns (from 1) of a line of single-byte characters, as UTF-8.
std::string Columnas(const std::string& linea, std::size_t desde, std::size_t hasta) {
    return AnsiAUtf8(linea.substr(desde - 1, hasta - desde + 1));
}

// A field read as a number and rounded to a whole one (halves to even); a
// text that is no number, or too large for a number, is 0.
double NumeroCampo(const std::string& texto) {
    try {
        return std::nearbyint(defGeneral::ValNum(QuitaBlancos(texto)));
    } catch (const ErrorSistema&) {
        return 0;
    }
}

bool Entre(double v, double a, double b) { return v >= a && v <= b; }

// The width is counted in characters, not bytes, because the text is UTF-8. A text already at or
// over the width is kept whole.
std::string Relleno(std::string t, std::size_t ancho) {
    const std::size_t n = LongitudCaracteres(t);
    if (n < ancho) t.append(ancho - n, ' ');
    return t;
}

}  // namespace

bool LectorCSU::DecodificaLinea(const std::string& bytes, std::int32_t numeroLinea, RegCSU& r, std::string& avisos) {
    std::string linea = bytes;
    if (linea.size() < AnchoLineaCSU) linea.append(AnchoLineaCSU - linea.size(), ' ');
    // Any line whose columns 1-2 do not read as 22 is skipped with no warning.
    if (NumeroCampo(Columnas(linea, 1, 2)) != 22) return false;
    const std::string n = std::to_string(numeroLinea);
    r = RegCSU{};
    r.RefCat = Columnas(linea, 3, 16);
    const double manzana = NumeroCampo(Columnas(linea, 3, 7));
    // A block outside 1..99999 is stored as -1, and a parcel outside 1..329 as -2, both silently.
    // Such records are still indexed under those values.
    r.Manzana = Entre(manzana, 1, 99999) ? static_cast<std::int32_t>(manzana) : -1;
    const std::int32_t parcela = defGeneral::ValorDosCaracteres(QuitaBlancos(Columnas(linea, 8, 9)));
    r.Parcela = parcela >= 1 && parcela <= 329 ? static_cast<std::int16_t>(parcela) : std::int16_t{-2};
    const std::string plano = QuitaBlancos(Columnas(linea, 10, 16));
    // The sheet must be exactly 7 characters once trimmed. Otherwise it is stored as ten blanks,
    // which the indices treat as no sheet.
    if (LongitudCaracteres(plano) == 7) {
        r.Plano = Relleno(plano, 10);
    } else {
        r.Plano = std::string(10, ' ');
        avisos += "RefCat:" + r.RefCat + " Plano:" + plano + " en reg. n. " + n +
                  " Plano no válido. (Carga 7 espacios).\r\n";
    }
    const double via = NumeroCampo(Columnas(linea, 17, 26));
    // An out-of-range street or house number leaves the record's default of 0 and adds a warning.
    if (Entre(via, 1, 99999)) {
        r.Via = static_cast<std::int32_t>(via);
    } else {
        avisos += "Vía " + TextoNumero(via) + " en reg. n. " + n + " no válida. (Carga valor=0).\r\n";
    }
    const double policia = NumeroCampo(Columnas(linea, 27, 30));
    if (Entre(policia, 0, 9999)) {
        r.Policia = static_cast<std::int16_t>(policia);
    } else {
        avisos += "N. Policía " + TextoNumero(policia) + " en reg. n. " + n + " no válido. (Carga valor=0).\r\n";
    }
    r.Duplicado = Relleno(QuitaBlancos(Columnas(linea, 31, 31)), 2);
    return true;
}

ResultadoCargaCSU LectorCSU::CargarCSU(const std::string& ruta) {
    ResultadoCargaCSU res;
    Vacia();
    // A missing or too-short file returns Leido false, with the table already emptied by Vacia.
    if (archivos().Tamaño(ruta) < MinimoArchivoCSU) return res;
    std::string avisos;
    try {
        std::unique_ptr<LineasArchivo> lineas = LineasArchivo::Abre(ruta, MaximoLineaCSU);
        res.Leido = true;
        tabla_.reserve(1024);
        std::string linea;
        std::int32_t numero = 0;
        while (lineas->Siguiente(linea)) {
            // An empty line becomes one blank so that its first byte can be tested. A control byte
            // below 14 ends the load as though the file ended there.
            if (linea.empty()) linea = " ";
            if (static_cast<unsigned char>(linea[0]) < 14) break;
            // The counter includes lines of other types, so each warning names the line's place in
            // the file.
            ++numero;
            RegCSU r;
            if (DecodificaLinea(linea, numero, r, avisos)) tabla_.push_back(std::move(r));
            // The byte-size test comes first, so characters are counted only when the text might
            // be over the limit. Trimming keeps the first 1800 characters, and later warnings are
            // appended and trimmed again.
            if (avisos.size() > LimiteAvisosCSU && LongitudCaracteres(avisos) > LimiteAvisosCSU) avisos = SubcadenaCaracteres(avisos, 0, LimiteAvisosCSU);
        }
    } catch (const ErrorSistema& e) {
        // The load ends: what was read stays, and the summary follows.
        res.Error = TextoErrorVentana(e);
    }
    // The indices are rebuilt even after a read error, so the part that was read can still be
    // searched.
    Indexa();
    res.Resumen = "Cargados " + std::to_string(tabla_.size()) + " registros del archivo " + ruta + "\r\n\r\n" +
                  avisos + "\r\n";
    return res;
}

void LectorCSU::Vacia() {
    tabla_.clear();
    Indexa();
}

void LectorCSU::Indexa() {
    porParcela_.clear();
    planoPorParcela_.clear();
    planoPorManzana_.clear();
    porRefCat_.clear();
    for (std::size_t i = 0; i < tabla_.size(); ++i) {
        const RegCSU& r = tabla_[i];
        const auto k = static_cast<std::int32_t>(i);
        // try_emplace keeps the earliest index for a key. Clave puts the block above the parcel
        // shifted into 0..65535: block 12 and parcel 5 give 12*65536+32773 = 819205, and distinct
        // pairs never share a key.
        porParcela_.try_emplace(Clave(r.Manzana, r.Parcela), k);
        if (!QuitaBlancos(r.Plano).empty()) {
            planoPorParcela_.try_emplace(Clave(r.Manzana, r.Parcela), k);
            planoPorManzana_.try_emplace(r.Manzana, k);
        }
        porRefCat_.try_emplace(r.RefCat, k);
    }
}

void LectorCSU::Reporta(const std::string& linea) {
    if (informe_) informe_->EscribirInforme(linea);
}

namespace {

void PonVia(cldGElto& e, const RegCSU& r) {
    e.Via(r.Via);
    e.Policia(r.Policia);
    e.Duplicado(QuitaBlancos(r.Duplicado));
}

}  // namespace

void LectorCSU::BuscarViaCSU(cldGElto& e) {
    const auto i = porParcela_.find(Clave(e.Manzana(), e.Parcela()));
    if (i != porParcela_.end()) return PonVia(e, tabla_[static_cast<std::size_t>(i->second)]);
    // When CargaPlanoCSU is set, a street miss is left for the sheet look-up to report.
    if (!CargaPlanoCSU)
        Reporta("ERR: No se encontró Mz:" + std::to_string(e.Manzana()) + " Pr:" + std::to_string(e.Parcela()) +
                " en el archivo .csu");
}

void LectorCSU::BuscarPlanoCSU(cldGElto& e) {
    // Centroid 1150 is looked up by block alone; every other centroid by block and parcel.
    const bool manzana = e.Centroide() == 1150;
    if (manzana) {
        const auto i = planoPorManzana_.find(e.Manzana());
        if (i != planoPorManzana_.end()) return e.Plano(tabla_[static_cast<std::size_t>(i->second)].Plano);
        return Reporta("ERR: No se encontró Mz:" + std::to_string(e.Manzana()) + " en el archivo .csu");
    }
    const auto i = planoPorParcela_.find(Clave(e.Manzana(), e.Parcela()));
    if (i != planoPorParcela_.end()) return e.Plano(tabla_[static_cast<std::size_t>(i->second)].Plano);
    Reporta("ERR: No se encontró Mz:" + std::to_string(e.Manzana()) + " Pr:" + std::to_string(e.Parcela()) +
            " en el archivo .csu");
}

void LectorCSU::BuscarRefCatCSU(cldGElto& e) {
    const std::string ref = e.RefCat();
    const auto i = porRefCat_.find(ref);
    if (i != porRefCat_.end()) return PonVia(e, tabla_[static_cast<std::size_t>(i->second)]);
    Reporta("ERR: No se encontró RefCat: " + ref + " en el archivo .csu");
}
