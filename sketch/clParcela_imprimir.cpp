// The printing of a floor's CU-1 sheets: the floor's drawing opened
// read-only, the photograph of each sheet chosen and every sheet drawn
// through the sheet drawing, all problems gathered as message lines.
#include <memory>
#include <new>

#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clPlot.h"
#include "platform/Archivos.h"
#include "platform/Impresora.h"
#include "sketch/HojaCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/clParcela.h"

using defGeneral::QuitaBlancos;

namespace {

constexpr const char* Fin = "\r\n";

// A photograph's name from the parcel file taken inside the photographs
// folder: its path when the file is there, else "" with the path the
// message names in `buscada` (the name as it stands when it leads out of
// the folder: such a name is never opened).
std::string RutaFoto(const std::string& carpetaFotos, const std::string& nombre, std::string& buscada) {
    const std::string ruta = RutaEnCarpeta(carpetaFotos, nombre);
    buscada = ruta.empty() ? carpetaFotos + nombre : ruta;
    return !ruta.empty() && defGeneral::ExisteArchivo(ruta) ? ruta : "";
}

}  // namespace

std::string clParcela::ImprimirCroquis(bool usarFecha, double fecha, const std::string& carpetaFotos,
                                       const DatMUN& mun, clPlot& plot, const Imagen* logotipo,
                                       DibujoHojaCroquis* dibujo) {
    CompruebaInicio();
    const std::string referencia = QuitaBlancos(general_.RefCatastral);
    const DatPLT* planta = PlantaActualValida();
    const std::string codigo = planta ? QuitaBlancos(planta->Codigo) : "";
    const std::string sufijo = " Parcela: " + referencia + " Planta: " + codigo + Fin;
    std::string texto;
    // The files the sheets went to (a printer without a file writes none).
    const Impresora* impresora = plot.ImpresoraActual();
    const std::size_t escritos = impresora ? impresora->Escritos().size() : 0;
    const auto archivosImpresos = [&] {
        if (!impresora) return;
        const std::vector<std::string>& e = impresora->Escritos();
        for (std::size_t i = escritos; i < e.size(); ++i) texto += TextoArchivoImpreso(e[i]) + Fin;
    };
    std::unique_ptr<clDat> doc;
    try {
        if (NumPlantas() < 1) return "ERR: No hay plantas. Parcela: " + referencia + Fin;
        const std::string r = AbreArchivoPlanta(planta ? planta->ArchivoSLV : std::string(), false, doc);
        if (!r.empty()) return r + " Parcela: " + referencia + Fin;
        if (doc->Inicializado()) {
            doc->FijaTextoAuxiliar1(Situacion());
            doc->FijaTextoAuxiliar2("FP");
        }
        HojaCroquis hoja(*this);
        DibujoHojaCroquis& d = dibujo ? *dibujo : hoja;
        auto hojaCon = [&](const std::string& foto) {
            texto += DibujarHojaCroquis(d, usarFecha, fecha, foto, mun, *doc, plot, logotipo);
        };

        if (codigo == "GN") {
            std::string rutas[3], buscadas[3];
            for (int n = 0; n < 3; ++n) {
                const std::string nombre = QuitaBlancos(general_.Fotos[static_cast<std::size_t>(n)]);
                if (nombre.empty()) continue;
                rutas[n] = RutaFoto(carpetaFotos, nombre, buscadas[n]);
                if (rutas[n].empty() && mun.OpcionFotos == 14)
                    texto += "ERR: No se encontró la foto " + std::to_string(n + 1) + ": " + buscadas[n] + sufijo;
            }
            if (mun.OpcionFotos >= 11 && mun.OpcionFotos <= 13) {
                const int n = mun.OpcionFotos - 11;
                if (rutas[n].empty())
                    texto += "ERR: No se encontró la foto " + std::to_string(n + 1) + ": " +
                             QuitaBlancos(general_.Fotos[static_cast<std::size_t>(n)]) + sufijo;
                hojaCon(rutas[n]);
            } else if (mun.OpcionFotos == 14) {
                hojaCon(rutas[0]);
                if (!rutas[1].empty()) hojaCon(rutas[1]);
                if (!rutas[2].empty()) hojaCon(rutas[2]);
            } else {
                hojaCon("");
            }
        } else {
            std::string foto;
            if (mun.OpcionFotos >= 11 && mun.OpcionFotos <= 14 && codigo != "SU" &&
                (mun.Normas == 15 || mun.Normas == NormasRustica)) {
                const std::string a = QuitaBlancos(planta->FotoA);
                const std::string nombre = a.empty() ? "" : a + QuitaBlancos(planta->FotoB);
                std::string buscada;
                if (!nombre.empty()) {
                    foto = RutaFoto(carpetaFotos, nombre, buscada);
                    if (foto.empty()) texto += "ERR: No se encontró la foto de la planta: " + buscada + sufijo;
                }
            }
            hojaCon(foto);
        }
    } catch (const ErrorSistema& e) {
        texto += LineaErrorInforme(e) + sufijo;
    } catch (const std::bad_alloc&) {
        texto += LineaErrorInforme(7, "Memoria insuficiente") + sufijo;
    } catch (const std::exception& e) {
        texto += LineaErrorInforme(5, e.what()) + sufijo;
    }
    archivosImpresos();
    return texto;
}
