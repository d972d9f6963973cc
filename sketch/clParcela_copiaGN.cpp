// The General floor copied into the open cadastral map, element by element
// through the map codes, and the General floor's contour.
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "platform/Archivos.h"
#include "sketch/ConversionParcelario.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";

// True only for a floor whose trimmed code is exactly "GN" and that EsCodigoPlanta also accepts,
// so a stored "GN" padded with blanks still counts.
bool EsGN(const DatPLT& p) {
    const std::string c = QuitaBlancos(p.Codigo);
    return defCroquis::EsCodigoPlanta(c) && c == "GN";
}

}  // namespace

// The leading :: calls the free function of the same name rather than this member, adding the
// parcel's norms from the general record as the one extra argument.
std::string clParcela::CodigoParcelario(const std::string& codigo, std::int16_t tipoParcelario,
                                        std::int16_t estiloDestino, bool rotuloCorto) const {
    return ::CodigoParcelario(codigo, tipoParcelario, estiloDestino, general_.Normas, rotuloCorto);
}

std::string clParcela::AbrePlantaGN(const DatPLT& p, std::unique_ptr<clDat>& dat) const {
    // Any floor but GN is refused before its file is touched; the file is then opened read-only,
    // and every non-empty message ends with Fin so callers can append it to their log as is.
    if (QuitaBlancos(p.Codigo) != "GN") return "ERR: No es Planta General GN" + std::string(Fin);
    const std::string r = AbreArchivoPlanta(p.ArchivoSLV, false, dat);
    return r.empty() ? r : r + Fin;
}

std::string clParcela::CopiarPlantaGN(clDat& destino, std::int16_t tipoParcelario, std::int16_t estiloDestino,
                                      bool destinoMUC) {
    CompruebaInicio();
    std::string R;
    try {
        // NumPlantas can throw; that failure is reported along with the same "no floors" line.
        if (NumPlantas() < 1) return "ERR: No hay plantas" + std::string(Fin);
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + Fin + "ERR: No hay plantas" + Fin;
    }
    bool hay = false;
    // The bound on plantas_.size() keeps the walk inside the vector whatever ultimaPlanta_ holds;
    // each GN floor found is copied and its messages are gathered in order.
    for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i) {
        if (!EsGN(plantas_[static_cast<std::size_t>(i)])) continue;
        hay = true;
        R += CopiaElementosPlantaGN(i, tipoParcelario, estiloDestino, destino, destinoMUC);
    }
    // Finding no GN floor is a warning, not an error.
    if (!hay) R += "ATN: No hay Planta General GN" + std::string(Fin);
    return R;
}

std::string clParcela::CopiaElementosPlantaGN(std::int32_t i, std::int16_t tipoParcelario,
                                              std::int16_t estiloDestino, clDat& destino, bool destinoMUC) {
    std::string R;
    try {
        const DatPLT& p = SlotPlanta(i);
        std::unique_ptr<clDat> dat;
        const std::string r = AbrePlantaGN(p, dat);
        if (!r.empty()) return r;
        // The source file's reference scale goes with each added element.
        const double escala = dat->EscalaRef();
        ConversionParcelario c(general_);
        // One converter serves every element; its element is cleared on each pass so nothing from
        // the one before is left behind.
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            c.Elto.Borra();
            c.Elto.CopiaDesde(dat->LeeElto());
            bool corto = false;
            // Only a CI element of type 303 with centroid 1415 has its label checked; a label that
            // cannot be read stays empty and is judged as such by EsCodigoCorto.
            if (c.Elto.Tipo() == 303 && c.Elto.Centroide() == 1415 && c.Elto.Codigo() == "CI") {
                std::string rotulo;
                try {
                    rotulo = c.Elto.Rotulo();
                } catch (const ErrorSistema&) {
                }
                corto = defGeneral::EsCodigoCorto(rotulo);
            }
            const std::string codigoSketch = c.Elto.Codigo();
            // codigoDestino_ is a member, so the last code looked up stays after the call. An
            // empty code means the element has no map counterpart and is skipped without a
            // message.
            codigoDestino_ = CodigoParcelario(codigoSketch, tipoParcelario, estiloDestino, corto);
            if (codigoDestino_.empty()) continue;
            // The code's record is read only after the search succeeds; a missing map code is
            // logged and the walk goes on.
            if (!destino.BuscaCodigo(codigoDestino_)) {
                R += "ERR: No se encontró el código de parcelario " + codigoDestino_ + " (" + codigoSketch + ")" + Fin;
                continue;
            }
            c.Codigo = destino.DatosCodigo();
            const std::string m = c.AñadeEltoParcelario(destino, destinoMUC, escala);
            if (!m.empty())
                R += "ERR: Código " + c.Elto.Codigo() + ": Cd.Parcel.: " + codigoDestino_ + ": " + m + Fin;
        }
    } catch (const ErrorSistema& e) {
        // An exception ends the walk; messages gathered before it are kept and the error line is
        // added.
        R += LineaErrorInforme(e) + Fin;
    }
    return R;
}

std::string clParcela::ContornoPlantaGN(std::int32_t& n, std::vector<PuntoXY>& puntos) {
    CompruebaInicio();
    // The outputs are reset first, so every early return leaves n at 0 with 16 blank points.
    n = 0;
    puntos.assign(16, PuntoXY{});
    std::string R;
    try {
        if (NumPlantas() < 1) return "ERR: No hay plantas" + std::string(Fin);
        for (std::int32_t i = 0; i <= ultimaPlanta_ && static_cast<std::size_t>(i) < plantas_.size(); ++i)
            if (EsGN(plantas_[static_cast<std::size_t>(i)])) return LeeContornoPlanta(i, n, puntos);
        R += "ATN: No hay Planta General GN" + std::string(Fin);
    } catch (const ErrorSistema& e) {
        R += LineaErrorInforme(e) + Fin;
    }
    return R;
}

std::string clParcela::LeeContornoPlanta(std::int32_t i, std::int32_t& n, std::vector<PuntoXY>& puntos) {
    n = 0;
    puntos.assign(16, PuntoXY{});
    std::string R;
    const auto vacio = [&] {
        n = 0;
        puntos.assign(16, PuntoXY{});
    };
    try {
        const DatPLT& p = SlotPlanta(i);
        std::unique_ptr<clDat> dat;
        const std::string r = AbrePlantaGN(p, dat);
        if (!r.empty()) return r;
        // A file without a surface calculation is refused before any element is read.
        if (!dat->HaySuperficies()) {
            return "ERR: ¡No hay cálculo de superficies! en " + RutaEnCarpeta(carpetaParcela_, QuitaBlancos(p.ArchivoSLV)) +
                   Fin;
        }
        cldGElto e;
        for (bool hay = dat->PrimerElto(); hay; hay = dat->SiguienteElto()) {
            e.Borra();
            e.CopiaDesde(dat->LeeElto());
            // Only CP elements of type 303 with centroid 1415 and SpEstado 2 or 4 are used; the
            // points of all such elements go into one list in file order.
            if (QuitaBlancos(e.Codigo()) != "CP" || e.Tipo() != 303 || e.Centroide() != 1415) continue;
            if (e.SpEstado() != 2 && e.SpEstado() != 4) continue;
            double x = 0, y = 0, z = 0;
            if (e.PrimerPunto())
                while (e.LeePunto(x, y, z)) {
                    // At least one free slot is kept past n; when n+1 reaches the size, it grows
                    // to n+513. Example: with 16 slots, at n=15 the vector becomes 528 long.
                    if (static_cast<std::size_t>(n) + 1 >= puntos.size()) puntos.resize(static_cast<std::size_t>(n) + 513);
                    puntos[static_cast<std::size_t>(n)] = {x, y};
                    ++n;
                }
        }
        // Fewer than 3 points make no contour, so the outputs go back to the empty state.
        if (n < 3) {
            vacio();
            R += "ERR: No se encontró un centroide de contorno de planta 'CP' válido" + std::string(Fin);
        }
    } catch (const ErrorSistema& e) {
        // Points read before the exception are dropped.
        vacio();
        R += LineaErrorInforme(e) + Fin;
    }
    return R;
}
