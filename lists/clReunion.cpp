// The merge run: the report, the source list, the checks of the options and
// the copy of every source file; the creation and closing of a new
// destination document.
#include "lists/clReunion.h"

#include <cmath>
#include <exception>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/CarpetasDatos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "lists/ListaArchivos.h"
#include "platform/Archivos.h"
#include "platform/EsperaArchivos.h"
#include "platform/Sistema.h"

namespace {

// The image folder of the documents a merge opens, under the settings
// application that the family caption's first 8 characters name.
std::string CarpetaImagenes(const std::string& familia) {
    return CarpetaCalculo(SubcadenaCaracteres(familia, 0, 8), "DatImag");
}

// Written between source files in the report.
const std::string Separador(60, '>');

// Runs one statement of a run whose own errors are passed over.
template <class F>
void Ignora(F&& f) {
    // Only std::exception is swallowed; anything else still propagates.
    try {
        f();
    } catch (const std::exception&) {
    }
}

}  // namespace

clReunion::clReunion() : puntos_(2), tramo_(2) {}

clReunion::~clReunion() = default;

std::int32_t clReunion::PasoProgreso(std::int32_t elementos) {
    // Halves go to the even neighbour (the default rounding mode).
    const auto paso = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(elementos) / 20.0));
    return paso < 2 ? 2 : paso;
}

void clReunion::Informe(const std::string& texto) { informe_.EscribirLinea(texto); }

void clReunion::InformeError(const std::exception& e) {
    if (const auto* s = dynamic_cast<const ErrorSistema*>(&e)) {
        // "Error GRAF-n: text" or "Error n: text" as a report line.
        const std::string t = TextoErrorVentana(*s);
        // Drops the first word: "Error GRAF-7: text" becomes "ERR: GRAF-7: text". With no space,
        // find gives npos, and npos + 1 wraps to 0, so the whole text is kept.
        Informe("ERR: " + t.substr(t.find(' ') + 1));
    } else {
        Informe(std::string("ERR: ") + e.what());
    }
}

bool clReunion::AbrirDestino(const std::string& ruta, std::unique_ptr<clDat>& destino, double escala,
                             const std::string& familia, std::int16_t estilo) {
    // Cleared first, so every failure path leaves the caller without a document.
    destino.reset();
    try {
        const std::string aplicacion = SubcadenaCaracteres(familia, 0, 8);
        carpetaImagenes_ = CarpetaImagenes(familia);
        auto doc = std::make_unique<clDat>();
        doc->FijaOcultaUrbana(false);
        doc->FijaOcultaRustica(false);
        DatINI d = DatosNuevoArchivo(ruta, aplicacion, false, estilo);
        d.CarpetaImagenes = carpetaImagenes_;
        // A fiftieth of the window's width.
        d.DatoCreacionDoble = 20;
        d.EscalaRefArchivo = escala;
        doc->Inicio(d, &geometria_, "");
        // A document that did not start, or that opened read-only, cannot receive the merge. It is
        // destroyed on return.
        if (!doc->Inicializado() || doc->SoloConsulta()) return false;
        doc->FijaEscalaRef(escala);
        // Handed over only after every step succeeded.
        destino = std::move(doc);
        return true;
    } catch (const std::exception&) {
        destino.reset();
        return false;
    }
}

void clReunion::CerrarDestino(std::unique_ptr<clDat>& destino) {
    if (!destino) return;
    // Each step has its own guard so a failed mark or save still reaches the release. The mark
    // forces GuardaSiModificado to write.
    Ignora([&] { destino->MarcaModificado(); });
    Ignora([&] {
        destino->GuardaSiModificado(false, false);
        EsperaArchivos(PausaArchivos::TrasGuardar);
    });
    Ignora([&] { destino.reset(); });
    // Repeated outside the guard so the pointer ends empty even if the guarded reset threw.
    destino.reset();
}

bool clReunion::Reunir(const std::string& origen, clDat& destino, const OpcionesReunion& o,
                       const std::string& familia, const std::string& rutaInforme) {
    std::vector<RegListaArchivos> lista;
    // Every early exit closes the report and drops the source list before returning false.
    auto para = [&] {
        informe_.CierraArchivo();
        lista.clear();
        return false;
    };

    // 1-2. The report file and its header.
    if (!defGeneral::QuitaBlancos(rutaInforme).empty()) {
        informe_.AbreArchivo(rutaInforme);
        Informe("REUNION DE ARCHIVOS GRAFICOS Selvatro (.slv)");
        Informe("");
        Informe("");
        std::string nombre;
        Ignora([&] { nombre = destino.NombreArchivo(); });
        Informe("Archivo Gráfico destino: " + nombre);
        Informe("");
        Informe("");
    }

    // 3-5. The source: one graphic file or a list.
    if (!defGeneral::Existe(origen)) {
        Informe("ERR: No se encontró " + origen);
        return para();
    }
    std::string carpeta, nombre, extension;
    if (!defGeneral::DivideRuta(origen, carpeta, nombre, extension)) {
        Informe("ERR: Path");
        return para();
    }
    std::int32_t ultimo = 0;
    if (extension == "lag") {
        ListaArchivos l;
        try {
            l.Lee(origen);
        } catch (const ErrorSistema&) {
            Informe("ERR: " + origen + " No es Lista de Archivos Gráficos Selvatro (.slv)");
            return para();
        }
        ultimo = l.UltimoRegistro;
        lista = std::move(l.Registros);
    } else if (extension != "slv") {
        Informe("ERR: Extensión de archivo no válida en " + origen);
        return para();
    }
    std::vector<std::string> rutas;
    if (extension == "slv") {
        rutas.push_back(origen);
        ultimo = 0;
    } else {
        // Bounded by both the list's UltimoRegistro and its real size.
        for (std::int32_t i = 0; i <= ultimo && i < static_cast<std::int32_t>(lista.size()); ++i)
            rutas.push_back(lista[static_cast<std::size_t>(i)].NombreArchivo());
    }
    std::int32_t cuenta = 0;
    // Blank slots are not counted, so a list with only blank names stops at the check below.
    for (const auto& r : rutas)
        if (!defGeneral::QuitaBlancos(r).empty()) ++cuenta;

    // 6-7.
    Informe("Número de Archivos Gráficos origen: " + std::to_string(cuenta));
    Informe("(" + origen + ")");
    Informe("");
    Informe("");
    if (cuenta < 1) {
        Informe("ERR: No hay Archivos Gráficos origen.");
        return para();
    }

    // 8. The image folder.
    Ignora([&] { carpetaImagenes_ = CarpetaImagenes(familia); });

    // 9-15.
    if (!Prepara(destino, o)) return para();

    // 16-18. Every source file.
    OyenteCalculo* oyente = informe_.Oyente();
    const bool barra = cuenta > 1;
    // The bar appears only for more than one source. It spans 0 to ultimo + 1 and advances by slot
    // index, so blank slots still move it.
    if (barra && oyente) oyente->BarInicio("", 0, static_cast<double>(ultimo) + 1);
    // -1 means no bar is running for this run.
    baseProgreso_ = -1;
    puntos_.assign(64, PuntoXYZ{});
    // The destination's own file, resolved, so that a link to it or another
    // spelling of it is caught while files differing in case are merged.
    std::string propio;
    Ignora([&] { propio = archivos().Resuelve(defGeneral::QuitaBlancos(destino.NombreArchivo())); });
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(rutas.size()); ++i) {
        if (barra) {
            if (oyente) oyente->BarValor(i);
            baseProgreso_ = i;
        }
        const std::string ruta = defGeneral::QuitaBlancos(rutas[static_cast<std::size_t>(i)]);
        if (ruta.empty()) continue;
        Informe(Separador);
        Informe("** Archivo Gráfico origen: " + ruta);
        sistema().ProcesaEventos();
        if (!propio.empty() && archivos().Resuelve(ruta) == propio) {
            Informe("ERR: Origen y Destino son el mismo archivo.");
            Informe("     No se carga: " + ruta);
            continue;
        }
        ReunirArchivo(ruta, familia);
    }

    // 19-20.
    if (barra) {
        if (oyente) oyente->BarFinal();
        baseProgreso_ = -1;
    }
    Informe(Separador);
    Informe("Final.");
    informe_.CierraArchivo();
    lista.clear();
    // The per-run work objects are cleared only on a completed run.
    origen_.Borra();
    elto_.Borra();
    return true;
}

bool clReunion::Prepara(clDat& destino, const OpcionesReunion& o) {
    // 9. The cut zone.
    corte_ = o.Corte == OpcionesReunion::CorteInterior || o.Corte == OpcionesReunion::CorteExterior;
    exterior_ = o.Corte == OpcionesReunion::CorteExterior;
    if (corte_ && !geometria_.FijaCuadrilatero(o.XSO, o.YSO, o.XNO, o.YNO, o.XNE, o.YNE, o.XSE, o.YSE)) {
        Informe("ERR: Coordenadas de los puntos del corte no válidas.");
        Informe("     (Son válidas cuando se puede dibujar una cruz sin giro");
        Informe("      situada entre los cuatro puntos de manera que cada");
        Informe("      uno de los puntos quede en un cuadrante de la cruz).");
        return false;
    }

    // 10. The similarity, in doubles: only coinciding points refuse it.
    transformar_ = o.TransfXY != 0;
    if (transformar_) {
        // The similarity maps (x, y) to (a·x − b·y + tx, b·x + a·y + ty). For example, origin
        // points (0,0),(1,0) and destination points (10,10),(10,11) give a=0, b=1, tx=10, ty=10,
        // so (1,0) maps to (10,11).
        const double dx = o.OrigX2 - o.OrigX1, dy = o.OrigY2 - o.OrigY1;
        const double DX = o.DestX2 - o.DestX1, DY = o.DestY2 - o.DestY1;
        const double d2 = dx * dx + dy * dy;
        const double a = (dx * DX + dy * DY) / d2, b = (dx * DY - dy * DX) / d2;
        const double tx = o.DestX1 - a * o.OrigX1 + b * o.OrigY1, ty = o.DestY1 - b * o.OrigX1 - a * o.OrigY1;
        // Coinciding origin points make d2 zero, and the divisions produce NaN or infinity. Both
        // tests catch this before any member changes.
        if (!(d2 > 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(tx) || !std::isfinite(ty)) {
            Informe("ERR: Transformación de coordenadas imposible con los puntos dados.");
            return false;
        }
        a_ = a, b_ = b, tx_ = tx, ty_ = ty;
    }

    // 11. The Z shift.
    cambiarZ_ = o.TransfZ != 0;
    desplazamientoZ_ = cambiarZ_ ? o.ZDest - o.ZOrig : 0.0;
    // A zero shift turns the option off even when it was asked for, so the report says there is no
    // Z change.
    if (desplazamientoZ_ == 0) cambiarZ_ = false;

    // 12. The scale (a NaN is no scale either).
    if (!(o.Escala >= 0.001)) {
        std::string t;
        try {
            // Falls back to std::to_string if formatting throws, so the error line is always
            // written.
            t = defGeneral::FormatoNumero(o.Escala, 0, 4);
        } catch (const std::exception&) {
            t = std::to_string(o.Escala);
        }
        Informe("ERR: Escala no válida: " + t);
        return false;
    }

    // 13-14. From here on the destination changes.
    destino_ = &destino;
    Ignora([&] { destino.FijaEscalaRef(o.Escala); });
    crearCodigos_ = false;
    filtroSeleccion_ = false;
    std::int16_t modo = 0;
    switch (o.SelCodigos) {
        case 256:
        case 512:
        case 1024:
        case 2048: {
            // 256, 512, 1024 and 2048 map to selections 1 to 4 and switch on the selection filter.
            // CrearCodigos enables code creation, and any other value sets no filter and mode 0.
            const int n = o.SelCodigos == 256 ? 1 : o.SelCodigos == 512 ? 2 : o.SelCodigos == 1024 ? 3 : 4;
            Informe("Selección de códigos " + std::to_string(n) + ".");
            modo = o.SelCodigos;
            filtroSeleccion_ = true;
            break;
        }
        case OpcionesReunion::CrearCodigos:
            crearCodigos_ = true;
            break;
        default:
            break;
    }
    // Set even when modo is 0, so an earlier selection mode does not linger.
    Ignora([&] { destino.FijaModoVisualizacion(modo); });

    // 15. The option lines.
    if (crearCodigos_) {
        Informe("Se crean en destino los códigos de origen no existentes.");
    } else {
        Informe("No se crean en destino los códigos de origen no existentes.");
        Informe("Sólo se cargan los elementos gráficos con código en destino.");
    }
    Informe(!corte_     ? "No hay Corte."
            : exterior_ ? "Hay Corte. Se carga la zona Exterior."
                        : "Hay Corte. Se carga la zona Interior.");
    Informe(transformar_ ? "Hay transformación de coordenadas X,Y." : "No hay transformación de coordenadas X,Y.");
    Informe(cambiarZ_ ? "Hay cambio del plano Z." : "No hay cambio del plano Z.");
    Informe("");
    Informe("");

    return true;
}

// Runs the same preparation for an already open document restricted to ids. It neither opens nor
// closes the report file, and it returns false only when Prepara refuses; errors while walking the
// source are written to the report instead.
bool clReunion::ReunirDocumento(clDat& origen, const std::vector<std::int32_t>& ids, clDat& destino,
                                const OpcionesReunion& o, const std::string& familia) {
    Ignora([&] { carpetaImagenes_ = CarpetaImagenes(familia); });
    if (!Prepara(destino, o)) return false;
    baseProgreso_ = -1;
    puntos_.assign(64, PuntoXYZ{});
    try {
        RecorreOrigen(origen, &ids);
    } catch (const std::exception& e) {
        InformeError(e);
    }
    Informe(Separador);
    Informe("Final.");
    origen_.Borra();
    elto_.Borra();
    return true;
}
