/*
 * Runs the line-topology tools over the marked lines and interpolates curves between two picked
 * lines. TrabajaLineas collects the marked line ids, builds a topology engine, a union engine or
 * both through the overridable factories, feeds them copies after an undo point, and runs them.
 * The engines return new elements through the two Reenvio listeners, which add them to the
 * document, counting them in cambios_ or flagging a refusal in rechazo_. The originals are deleted
 * only after a clean run, and a failure undoes the run's changes. InterpolaCurvas works over two
 * clicks and adds one element per interpolated curve.
 */
#include "graphic/TopologiaZorvi.h"

#include <cmath>
#include <utility>

#include "analysis/clTpLog.h"
#include "analysis/clTpUnion.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "graphic/CurvasInterpol.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

// The two engines behind the tools' seam.
class MotorTopologia : public TopologiaZorvi::MotorLineas {
public:
    explicit MotorTopologia(OyenteCalculo& o) : e_(&o) {}
    // Motor() exposes the concrete engine so the factory can call Inicializar, which MotorLineas
    // does not declare.
    clTpLog& Motor() { return e_; }
    bool AnadirElemento(cldGElto& Elto) override { return e_.AnadirElemento(Elto); }
    bool Calcular() override { return e_.Calcular(); }

private:
    clTpLog e_;
};

class MotorUnion : public TopologiaZorvi::MotorLineas {
public:
    explicit MotorUnion(OyenteCalculo& o) : e_(&o) {}
    clTpUnion& Motor() { return e_; }
    bool AnadirElemento(cldGElto& Elto) override { return e_.AnadirElemento(Elto); }
    bool Calcular() override { return e_.Calcular(); }

private:
    clTpUnion e_;
};

// A number as plain regional text: as many decimals as it needs (up to six).
std::string NumeroLibre(double v) {
    int d = 0;
    // Each pass multiplies by ten until v*f is within a relative 1e-9 of an integer. For 0.25, f=1
    // and f=10 fail and f=100 gives 25, so d=2, while a value like 1/3 stops at six.
    for (double f = 1; d < 6 && std::abs(v * f - std::round(v * f)) > 1e-9 * std::max(1.0, std::abs(v * f)); f *= 10)
        ++d;
    return sistema().NumeroRegional(v, d);
}

}  // namespace

TopologiaZorvi::TopologiaZorvi(MotorZorvi& ventana) : EdicionZorvi(ventana), w(ventana) {
    // Both listeners point back here, but only oyenteTu_ is marked as the union's, which lets
    // NuevoElemento divert its output into the topology engine.
    oyenteTp_.t = this;
    oyenteTu_.t = this;
    oyenteTu_.union_ = true;
}

TopologiaZorvi::~TopologiaZorvi() = default;

std::unique_ptr<TopologiaZorvi::MotorLineas> TopologiaZorvi::CreaTopologia(OyenteCalculo& oyente, double Proximidad,
                                                                          double VectorMinimo,
                                                                          std::int16_t Decimales,
                                                                          std::int32_t NumEltos) {
    auto m = std::make_unique<MotorTopologia>(oyente);
    m->Motor().Inicializar(Proximidad, VectorMinimo, Decimales, NumEltos, "", "");
    return m;
}

std::unique_ptr<TopologiaZorvi::MotorLineas> TopologiaZorvi::CreaUnion(OyenteCalculo& oyente, std::int16_t Decimales,
                                                                      std::int32_t NumEltos, bool SoloEnlazar) {
    auto m = std::make_unique<MotorUnion>(oyente);
    m->Motor().Inicializar(Decimales, NumEltos, SoloEnlazar, "", "");
    return m;
}

// ---- The engines' events ----

void TopologiaZorvi::Reenvio::BarInicio(const std::string& Texto, double Minimo, double Maximo) {
    // Progress goes to the window's progress-bar events, and each engine report line is appended
    // to the text window.
    t->w.Oyente().PBarInicio(Texto, Minimo, Maximo);
}
void TopologiaZorvi::Reenvio::BarValor(double Valor) { t->w.Oyente().PBarValor(Valor); }
void TopologiaZorvi::Reenvio::BarFinal() { t->w.Oyente().PBarFinal(); }
void TopologiaZorvi::Reenvio::Mensaje(const std::string& Texto) { t->w.Oyente().TextAñadir(Texto); }

void TopologiaZorvi::Reenvio::NuevoElemento(const cldGElto& Elemento) {
    // The engine's element is copied into the reused member before it is handed on, so the
    // document or clTp never receives the engine's own object.
    copia.CopiaDesde(Elemento);
    // During an intersection UnionADocumento is false, so the linked lines feed the topology
    // engine instead of the document; they are dropped if clTp does not exist.
    if (union_ && !t->w.UnionADocumento) {
        if (t->clTp) t->clTp->AnadirElemento(copia);
        return;
    }
    // A refused line or arc must not end as a success with the originals
    // deleted: it is reported and the run takes the failure path.
    try {
        // A negative id counts as a refusal, just like an exception. Only accepted additions raise
        // cambios_, which later decides whether the failure path undoes anything.
        if (t->w.Dat->AñadeElto(copia) >= 0) {
            ++t->cambios_;
            return;
        }
        t->w.Oyente().TextAñadir("ERR: El documento no admitió un elemento nuevo.");
    } catch (const ErrorSistema& e) {
        t->w.Oyente().TextAñadir("ERR: " + e.Descripcion());
    } catch (const std::exception& e) {
        t->w.Oyente().TextAñadir(std::string("ERR: ") + e.what());
    }
    // The flag is cleared at the start of each run and makes the run fail once the engine
    // finishes.
    t->rechazo_ = true;
}

// ---- Intersecting, unifying and linking ----

void TopologiaZorvi::EXEdIntersectar() { TrabajaLineas(Trabajo::Intersectar, false); }
void TopologiaZorvi::EXEdUnificar(bool Directo) { TrabajaLineas(Trabajo::Unificar, Directo); }
void TopologiaZorvi::EXEdIntersecSinEnlaces() { TrabajaLineas(Trabajo::SinEnlaces, false); }

void TopologiaZorvi::Puntero(bool ocupado) {
    // While busy, a fixed pointer is shown; otherwise the window's saved pointer and icon come
    // back.
    if (ocupado) w.Controles().FijaPuntero(11, "");
    else w.Controles().FijaPuntero(w.PunteroPant, w.IconoPant);
}

void TopologiaZorvi::TrabajaLineas(Trabajo trabajo, bool Directo) {
    clDat& dat = *w.Dat;
    const std::int32_t idInicial = dat.PrimerSeleccionado();
    const std::int32_t numero = dat.NumeroSeleccionados();
    // With no selection, no first selected id, or view-only mode, the window beeps and does no
    // work.
    if (numero < 1 || idInicial < 0 || w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    const bool noDibujar = w.NoDibujar;
    const bool unificar = trabajo == Trabajo::Unificar;
    const char* titulo = unificar ? "Unificar líneas" : "Intersectar líneas";
    std::vector<std::int32_t> lineas;
    bool puntero = false;
    try {
        lineas.reserve(static_cast<std::size_t>(numero) + 65);
        // With no marked element, the edition is cleared and the view redrawn.
        if (!dat.PrimerMarcado()) {
            w.Pitido();
            w.QuitarEdicion();
            w.Refresh();
            return;
        }
        do {
            // The type from the element's code; an element whose code is not
            // valid is read whole, which reports it as before.
            std::int16_t centroide = 0;
            std::int16_t tipo = dat.TipoElto(centroide);
            if (tipo == 0) tipo = dat.LeeElto().Tipo();
            // Types 201 and 203 are gathered for every tool, while 202 is gathered only when not
            // unifying.
            if (tipo == 201 || tipo == 203 || (tipo == 202 && !unificar)) lineas.push_back(dat.IdElto());
        } while (dat.SiguienteMarcado());
        // Returning here happens before any engine or undo point exists.
        if (lineas.empty()) {
            avisos().Mensaje(unificar ? "No se encontraron líneas para unificar."
                                      : "No se encontraron líneas para intersectar.",
                             vbExclamation, titulo);
            return;
        }
        bool soloEnlazar = false;
        // Directo skips the question and keeps soloEnlazar false, while Cancel returns before
        // anything changes.
        if (unificar && !Directo) {
            const int r = avisos().Mensaje(
                "Unificar líneas coincidentes también implica enlazar líneas\n"
                "cortadas. La topología de líneas se pierde. Por lo tanto,\n"
                "hay que volver a calcular la topología de líneas.\n\n"
                "¿ Desea unificar líneas coincidentes ?\n\n"
                "Si: Unificar y Enlazar.\nNo: Sólo Enlazar.\n",
                vbYesNoCancel + vbQuestion, "Unificar\\Enlazar líneas coincidentes");
            if (r == vbYes) soloEnlazar = false;
            else if (r == vbNo) soloEnlazar = true;
            else return;
        }
        w.Oyente().TextLimpiar();

        // The estimate is twenty elements per line, so 50 lines give 1000.
        const std::int32_t estimado = static_cast<std::int32_t>(lineas.size()) * 20;
        std::string cabecera;
        const double proximidad = w.Estado.DistanciaInterseccion;
        std::int16_t decimales = w.Estado.DecimalesInterseccion;
        // Decimals outside 1 to 3 fall back to 2; unifying always passes 2, whatever the setting.
        if (decimales < 1 || decimales > 3) decimales = 2;
        rechazo_ = false;
        cambios_ = 0;
        if (unificar) {
            cabecera = std::string(soloEnlazar ? "ENLAZAR LINEAS" : "UNIFICAR\\ENLAZAR LINEAS COINCIDENTES") +
                       "\n\nDecimales:   2\n";
            w.UnionADocumento = true;
            clTu = CreaUnion(oyenteTu_, 2, estimado, soloEnlazar);
        } else {
            // The minimum vector is the proximity plus one, so a proximity of 0.5 is printed as
            // 0.5 and 1.5 in the regional format.
            cabecera = "INTERSECTAR LINEAS\n\nProximidad:   " + NumeroLibre(proximidad) + " cms.\nVector mínimo: " +
                       NumeroLibre(proximidad + 1) + " cms.\nDecimales:   " + std::to_string(decimales) + "\n";
            clTp = CreaTopologia(oyenteTp_, proximidad, proximidad + 1, decimales, estimado);
            // An intersection adds a union engine that only links, and its output goes to clTp
            // because UnionADocumento is false. SinEnlaces builds clTp alone.
            if (trabajo == Trabajo::Intersectar) {
                w.UnionADocumento = false;
                clTu = CreaUnion(oyenteTu_, decimales, estimado, true);
            }
        }

        {
            cldGElto trabajoElto;
            for (const std::int32_t id : lineas) {
                if (!dat.IrAElto(id)) {
                    avisos().Mensaje("ERR: No se pudo situar el elemento " + std::to_string(id), vbOKOnly, "");
                    // The engines are released before leaving, and no undo point has been set yet.
                    clTp.reset();
                    clTu.reset();
                    return;
                }
                trabajoElto.CopiaDesde(dat.LeeElto());
                const std::int16_t tipo = trabajoElto.Tipo();
                if (trabajo == Trabajo::Intersectar) {
                    // In an intersection, 202 elements go straight to clTp, while 201 and 203 pass
                    // through the linking union first.
                    if (tipo == 202) clTp->AnadirElemento(trabajoElto);
                    else clTu->AnadirElemento(trabajoElto);
                } else if (unificar) {
                    clTu->AnadirElemento(trabajoElto);
                } else {
                    clTp->AnadirElemento(trabajoElto);
                }
            }
        }
        w.QuitarEdicion();
        Puntero(true);
        puntero = true;
        // Pending events are processed so the busy pointer and label show before the calculation.
        w.ProcesaEventos(), w.ProcesaEventos();
        w.Controles().FijaEtiqueta(" ED.  " + w.EltoEdicion.InfoCorta());
        w.Oyente().TextAñadir(cabecera);
        w.ProcesaEventos(), w.ProcesaEventos();

        // Drawing stays off through the calculation and deletions; the saved value is restored
        // afterwards and in the catch.
        w.NoDibujar = true;
        bool fallo = false;
        // A single undo point is set before any engine output, so the new elements and the later
        // deletions share one step.
        dat.PuntoDeshacer();
        if (trabajo == Trabajo::Intersectar) {
            w.Oyente().TextAñadir("ENLACES PREVIOS");
            // The linking union runs first and is then destroyed, since its output is already in
            // clTp.
            clTu->Calcular();
            w.ProcesaEventos(), w.ProcesaEventos();
            clTu.reset();
            w.Oyente().TextAñadir("");
            w.ProcesaEventos(), w.ProcesaEventos();
        }
        if (unificar) {
            if (!clTu->Calcular()) fallo = true;
        } else {
            w.Oyente().TextAñadir("CALCULOS");
            if (!clTp->Calcular()) fallo = true;
        }
        // A document refusal in either engine's output fails the run, even when Calcular
        // succeeded.
        if (rechazo_) fallo = true;

        if (!fallo) {
            // The originals are deleted only after a clean run. Each deletion is counted before
            // its id is compared, so a mismatched deletion is still undone.
            for (const std::int32_t id : lineas) {
                if (!dat.IrAElto(id)) {
                    avisos().Mensaje("ERR: No se pudo situar el elemento " + std::to_string(id), vbOKOnly, "");
                    fallo = true;
                    break;
                }
                // BorraElto returns the deleted id, and any other value stops the loop.
                const std::int32_t borrado = dat.BorraElto();
                ++cambios_;
                if (borrado != id) {
                    avisos().Mensaje("ERR: No se pudo borrar el elemento " + std::to_string(id), vbOKOnly, "");
                    fallo = true;
                    break;
                }
            }
        }
        w.ProcesaEventos(), w.ProcesaEventos();
        clTp.reset();
        clTu.reset();
        Puntero(false);
        puntero = false;
        w.NoDibujar = noDibujar;

        if (fallo) {
            // Undone only when this run changed something: an empty step
            // would let the undo reach the user's previous command. A new
            // undo point then drops the half-made run from the redo list,
            // so no redo deletes the lines again.
            double x = 0, y = 0;
            if (cambios_ > 0) {
                dat.Deshacer(x, y);
                dat.PuntoDeshacer();
            }
            // Every gathered line is selected again, then the first selected element becomes the
            // edition element; if it cannot be reached, the selection is cleared.
            for (const std::int32_t id : lineas)
                if (dat.IrAElto(id)) dat.SeleccionaElto();
            if (dat.IrAElto(idInicial)) {
                dat.SeleccionaElto();
                LeeElementoEdicion(false);
                w.PonerOperacion(0, 0, 2, "");
            } else {
                w.Pitido();
                dat.QuitaSeleccion();
                w.Refresh();
            }
        } else {
            w.Refresh();
        }
    } catch (const std::exception& e) {
        // An ErrorSistema keeps its number, and any other exception shows as number 0. Engines,
        // pointer and drawing are then restored.
        if (const auto* s = dynamic_cast<const ErrorSistema*>(&e)) w.MuestraError(s->Numero(), s->Descripcion());
        else w.MuestraError(0, e.what());
        clTp.reset();
        clTu.reset();
        if (puntero) Puntero(false);
        w.NoDibujar = noDibujar;
        w.Refresh();
    }
}

// ---- Interpolation of curves ----

void TopologiaZorvi::EXInterpolCurvas(bool EsPunto, double X, double Y) {
    // A click goes to InterpolaCurvas, while the menu call only asks for the count and enters
    // phase 2 of operation 28, where the clicks arrive.
    if (EsPunto) {
        InterpolaCurvas(X, Y);
        return;
    }
    if (w.ModoVisualizar) {
        w.Pitido();
        return;
    }
    const std::int16_t tipo = w.EltoDibujo.Tipo();
    // The drawing element's type decides what kind of element each curve becomes.
    if (tipo != 201 && tipo != 202 && tipo != 203) {
        avisos().Mensaje("El código actual " + w.EltoDibujo.Codigo() +
                             " no es válido para la interpolación de curvas.",
                         vbExclamation, "Interpolación de curvas");
        return;
    }
    // The prompt starts at 4. Cancel or a blank answer ends without changes, and an answer is
    // rounded first, so 50.4 is taken as 50 while 0.4 beeps and asks again.
    NumCurvasInterpol = 4;
    for (;;) {
        std::string r;
        if (!avisos().Entrada("¿ Número de curvas a interpolar (1-50) ?", "Interpolación de curvas",
                              defGeneral::FormatoNumero(NumCurvasInterpol, 1, 0), r))
            return;
        if (r.find_first_not_of(" \t") == std::string::npos) return;
        const double n = std::nearbyint(defGeneral::ValNum(r));
        if (n >= 1 && n <= 50) {
            NumCurvasInterpol = static_cast<std::int32_t>(n);
            break;
        }
        w.Pitido();
    }
    const bool habia = w.Dat->HaySeleccion();
    w.QuitarEdicion();
    w.ProcesaEventos();
    w.QuitarEdicion();
    // The view is redrawn only when a selection existed.
    if (habia) w.Refresh();
    w.PonerOperacion(2, 28, 99, "PunteroO");
}

void TopologiaZorvi::InterpolaCurvas(double X, double Y) {
    clDat& dat = *w.Dat;
    w.PonerGoma(0);
    // Clicks outside phase 2 of operation 28, or in view-only mode, are refused.
    if (w.Fase != 2 || w.Operacion != 28 || w.ModoVisualizar) {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
        return;
    }
    // The pick tolerance is one hundredth of the reference scale, so scale 500 gives 5.
    const double tolerancia = dat.EscalaRef() / 100;
    auto rechaza = [&] {
        w.Pitido();
        w.QuitarEdicion();
        w.Refresh();
    };
    // Only 202 elements give their Z0 as elevation; any other type gives CoordenadaIndefinida,
    // which later leaves z at 0.
    auto cota = [](const cldGElto& e) { return e.Tipo() == 202 ? e.Z0 : CoordenadaIndefinida; };
    // On the first click no point is stored yet. The picked line needs at least two vertices, and
    // the click is stored so the next one takes the second branch.
    if (w.UltimoPunto < 0) {
        if (dat.HaySeleccion()) dat.QuitaSeleccion();
        if (!dat.BuscaEltoPunto(X, Y, tolerancia, true, false)) {
            w.Pitido();
            w.QuitarEdicion();
            return;
        }
        w.XEdicion = X, w.YEdicion = Y;
        LeeElementoEdicion(false);
        if (w.UltimoEdicion < 1) return rechaza();
        w.IncPuntos();
        w.Puntos[static_cast<std::size_t>(w.UltimoPunto)] = {X, Y, 0};
        w.PonMensaje("Interpolación de curvas: Seleccione la segunda curva.");
        w.PonerGoma(0);
        return;
    }
    // On the second click, the first line's id, elevation and vertices are kept before
    // QuitarEdicion clears the edition.
    const std::int32_t id1 = w.EltoEdicion.Id();
    double E1 = cota(w.EltoEdicion);
    const std::vector<PuntoXYZ> linea1(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
    w.QuitarEdicion();
    w.ProcesaEventos(), w.ProcesaEventos();
    if (!dat.BuscaEltoPunto(X, Y, tolerancia, true, false)) return rechaza();
    w.XEdicion = X, w.YEdicion = Y;
    LeeElementoEdicion(false);
    double E2 = cota(w.EltoEdicion);
    // Picking the same line twice, or a line with a single vertex, is refused.
    if (w.EltoEdicion.Id() == id1 || w.UltimoEdicion < 1) return rechaza();
    const std::vector<PuntoXYZ> linea2(w.ListaEdicion.begin(), w.ListaEdicion.begin() + w.UltimoEdicion + 1);
    ParCurvasInterpol par;
    if (!PreparaCurvasInterpol(*w.Gm, linea1, linea2, w.Estado.VectorMinimo, par)) return rechaza();
    // When the preparation swaps the lines, the elevations are swapped too so each stays with its
    // own line.
    if (par.Cambiadas) std::swap(E1, E2);
    // The undo point is set before any curve is added.
    Paso([&] { dat.PuntoDeshacer(); });
    bool izquierda = false;
    if (!LadoCurvasInterpol(*w.Gm, par, izquierda)) return rechaza();

    const bool noDibujar = w.NoDibujar;
    w.NoDibujar = true;
    Puntero(true);
    w.ProcesaEventos(), w.ProcesaEventos();
    const std::int32_t N = NumCurvasInterpol;
    if (N > 1) w.Oyente().PBarInicio("Calculando interpolación de curvas", 0, N);
    // Lr is twice the diagonal of the document's extent, and it is passed to the pairing.
    const double Lr = 2 * w.Gm->Distancia(dat.XMin(), dat.YMin(), dat.XMax(), dat.YMax());
    // The pairing of the vertices is the same for every curve.
    const auto parejas = EmparejaCurvasInterpol(*w.Gm, par, izquierda, Lr);
    const std::int16_t tipo = w.EltoDibujo.Tipo();
    for (std::int32_t k = 1; k <= N; ++k) {
        if (N > 1) w.Oyente().PBarValor(k);
        w.ProcesaEventos();
        const auto curva = CurvaInterpolada(*w.Gm, par, parejas, k, N, w.Estado.VectorMinimo);
        // A curve with fewer than two points is skipped, so fewer than N elements may be added.
        if (curva.size() < 2) continue;
        double z = 0;
        if (tipo == 202) {
            // Elevations are spread evenly: E1=100, E2=110 and N=4 give 102, 104, 106 and 108.
            // Type 203 takes the current elevation setting, while 201 keeps 0.
            if (E1 != CoordenadaIndefinida && E2 != CoordenadaIndefinida) z = E1 + k * (E2 - E1) / (N + 1);
        } else if (tipo == 203) {
            z = w.Estado.Cota;
        }
        Paso([&] {
            // Each curve starts as a copy of the drawing element's attributes, with its points
            // replaced.
            w.EltoEdicion.CopiaDesde(w.EltoDibujo);
            w.EltoEdicion.BorraPuntos();
            for (const auto& p : curva) w.EltoEdicion.AñadePunto(p.X, p.Y, z);
            dat.AñadeElto(w.EltoEdicion);
        });
    }
    if (N > 1) w.Oyente().PBarFinal();
    Puntero(false);
    w.ProcesaEventos(), w.ProcesaEventos();
    w.NoDibujar = noDibujar;
    w.QuitarEdicion();
    w.Refresh();
}
