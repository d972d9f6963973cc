// The floor drawings handed out: a floor's elements to the FXCC drawing
// writer, a floor text as a DXF TEXT entity, and the CU-1 sheet drawing, their
// failures turned into log lines.
#include <cmath>
#include <memory>

#include "core/base/EntidadesDXF.h"
#include "core/base/ErrorSistema.h"
#include "core/base/GruposDXF.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "sketch/SalidaPlantas.h"
#include "sketch/clParcela.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";
// The element's refusal of an empty label.
constexpr std::int32_t ErrorRotuloVacio = 51659;

}  // namespace

std::string clParcela::ExportaPlantaDXF(std::int32_t slot, std::int16_t ordinal, bool lineas,
                                        EscritorPlantaDXF& escritor) {
    const DatPLT& p = plantas_.at(static_cast<std::size_t>(slot));
    const std::string codigo = QuitaBlancos(p.Codigo);
    std::string log = "      Planta " + codigo + Fin;
    std::unique_ptr<clDat> doc;
    const std::string r = AbreArchivoPlanta(p.ArchivoSLV, false, doc);
    if (!r.empty()) return log + r + Fin;
    try {
        // A floor without a surface calculation gives nothing.
        log += LineaCalculoPlanta(*doc);
        if (!doc->HaySuperficies()) return log;
        const double escala = doc->EscalaRef();
        for (bool hay = doc->PrimerElto(); hay; hay = doc->SiguienteElto()) {
            const cldGElto& e = doc->LeeElto();
            const std::string codigoElto = e.Codigo();
            const std::string capa = escritor.CapaDeCodigo(codigoElto, ordinal, codigo, lineas);
            if (capa.empty()) continue;
            doc->BuscaCodigo(codigoElto);
            const RegCodigo registro = doc->DatosCodigo();
            const std::string mensaje = escritor.EscribeElementoDXF(e, registro, capa, escala);
            if (!mensaje.empty()) log += "ERR: Código " + codigoElto + ": Capa " + capa + ": " + mensaje + Fin;
        }
    } catch (const ErrorSistema& e) {
        log += LineaErrorInforme(e) + Fin;
    }
    return log;
}

std::string clParcela::EscribeTextoDXF(const cldGElto& elemento, const std::string& capa, double factor) {
    // An empty label writes nothing (the element's reading refuses it).
    std::string rotulo;
    try {
        rotulo = elemento.Rotulo();
    } catch (const ErrorSistema& e) {
        if (e.Numero() == BaseError + ErrorRotuloVacio) return "";
        throw;
    }
    double grados = 0;
    if (std::isfinite(elemento.Angulo)) {
        clMath m;
        grados = m.RadAGrados(m.NormalizaAngulo(elemento.Angulo));
        if (!(grados >= 0.5)) grados = 0;
    }
    const double alto = elemento.Alto() * factor / 10000 * 0.75;
    std::string t;
    // The entity is made whole here, in the drawing's code page, control
    // characters written as blanks by the group writers.
    const std::string bytes = Utf8AAnsi(rotulo);
    EscrituraDXF::Texto(t, Utf8AAnsi(capa),
                        {.X = elemento.X0,
                         .Y = elemento.Y0,
                         .Alto = alto,
                         .Texto = bytes,
                         .Grados = grados,
                         .Horizontal = 0,
                         .XAlineacion = elemento.X0,
                         .YAlineacion = elemento.Y0,
                         .Vertical = 1},
                        {CotaDXF::Nunca, 2});
    return t;
}

std::string clParcela::DibujarHojaCroquis(DibujoHojaCroquis& dibujo, bool usarFecha, double fecha,
                                          const std::string& rutaFoto, const DatMUN& mun, clDat& planta, clPlot& plot,
                                          const Imagen* logotipo) {
    try {
        return dibujo.TrazarHojaCroquis(usarFecha, fecha, rutaFoto, mun, planta, plot, logotipo);
    } catch (const ErrorSistema& e) {
        std::string codigo;
        if (plantaActual_ >= 0 && plantaActual_ <= ultimaPlanta_)
            codigo = QuitaBlancos(plantas_[static_cast<std::size_t>(plantaActual_)].Codigo);
        return LineaErrorInforme(e) + " Parcela: " + QuitaBlancos(general_.RefCatastral) + " Planta: " + codigo + Fin;
    }
}
