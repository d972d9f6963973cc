// The CU-1 sheet: the start of its document, its geometry, the floor plan,
// the frames, north arrow, title, date and floor label, the photograph, and
// the error ending that turns any failure into one message line.
#include "sketch/HojaCroquis.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/BloqueParametrosGraf.h"
#include "core/documento/clDat.h"
#include "core/plumas/clPlot.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Sistema.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

using defGeneral::FormatoNumero;
using defGeneral::FormatoNumeroFijo;
using defGeneral::QuitaBlancos;

namespace {

// The line end added by Sufijo to every message line.
constexpr const char* Fin = "\r\n";
// The run time's errors that a failure of the standard library stands for.
constexpr std::int32_t ErrorMemoria = 7;
constexpr std::int32_t ErrorSubindice = 9;
constexpr std::int32_t ErrorLlamada = 5;
constexpr std::int32_t ErrorImagen = 481;

// The sheet's fonts in order of preference ("Arial", "SansSerif", "Univers",
// "Courier New"); the stroke font when none is there.
constexpr std::int16_t FuentesHoja[] = {8, 92, 127, 30};

// Candidates are tried in order, and the first number BuscaFuente finds is used; the found name is
// discarded. FuenteTrazos is used only when none is found.
std::int16_t FuenteHoja() {
    for (const std::int16_t n : FuentesHoja) {
        std::string nombre;
        std::int16_t numero = n;
        if (defGraf::BuscaFuente(nombre, numero)) return n;
    }
    return FuenteTrazos;
}

// Rejects frame points that are NaN or infinite before anything is drawn with them.
bool Finito(const PuntoXY& p) { return std::isfinite(p.X) && std::isfinite(p.Y); }

}  // namespace

std::string ArchivoLogotipoCroquis() { return sistema().CarpetaPrograma() + "/LogoCU1.bmp"; }

// Copies the parcel's descriptor, sizes the drawing area by paper kind, optionally re-fits extent
// and scale to this floor, then builds the frames and turns points 1 to 8 into paper millimetres.
GeometriaHojaCroquis HojaCroquis::Geometria(const clParcela& parcela, const std::string& codigoPlanta,
                                            const clDat& planta) {
    GeometriaHojaCroquis g;
    DescParcela& d = g.d;
    parcela.CopiaDatosGenerales(d);
    // Papel 3 and 4 take the fixed sheet widths and heights; any other value derives the area from
    // the descriptor's paper less margins. Example: AnchoPapel 297 and AltoPapel 210 give a = 297
    // − 130 = 167 and c = 210 − 43 = 167.
    switch (d.Papel) {
        case 3:
            g.a = defCroquis::AnchoHojaA3() - 125 - 5, g.c = 235;
            break;
        case 4:
            g.a = defCroquis::AnchoHojaA4() - 105 - 5, g.c = 151;
            break;
        default:
            g.a = static_cast<double>(d.AnchoPapel) - 125 - 5;
            g.c = static_cast<double>(d.AltoPapel) - 27 - 9 - 7;
    }
    // Re-fit: a rústica floor other than GN and SU, or an urbana parcel that
    // asks for it (the descriptor's fit flag), gets the sheet fitted to this
    // floor's drawing; the parcel itself is not changed.
    const bool ajusta = (codigoPlanta != "SU" && codigoPlanta != "GN" && d.Normas == NormasRustica) ||
                        (d.Reserva2 == 1 && d.Normas == 15);
    if (ajusta) {
        ExtensionSeis& e = d.ExtensionParcela;
        e[0] = planta.XMin(), e[1] = planta.YMin(), e[2] = planta.XMax(), e[3] = planta.YMax();
        // e[4] and e[5] are the box's centre: XMin 100 and XMax 300 give e[4] = 100 + 200 × 0.5 =
        // 200.
        e[4] = e[0] + (e[2] - e[0]) * 0.5;
        e[5] = e[1] + (e[3] - e[1]) * 0.5;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        d.Escala = defCroquis::MedidasHojaCroquis(d, x1, y1, x2, y2);
        // The text factor depends on the new scale, so it must follow the MedidasHojaCroquis call
        // that sets d.Escala.
        d.FactorTexto = defCroquis::FactorTextoCroquis(200 / d.Escala);
        // The list rows that the sheet's own height leaves (halves to the
        // even number), at least 5.
        const double filas = std::nearbyint((static_cast<double>(d.AltoPapel) - 27 - 46) / 4);
        // A count outside 16 bits raises the overflow instead of wrapping in the cast. Example:
        // AltoPapel 297 gives (297 − 73) / 4 = 56 rows.
        if (!(filas >= -32768 && filas <= 32767)) LanzaDesbordamiento();
        d.LineasHoja = static_cast<std::int16_t>(std::max(filas, 5.0));
    }
    // A scale or a centre that is no number cannot place the sheet.
    const ExtensionSeis& e = d.ExtensionParcela;
    if (!(std::isfinite(d.Escala) && d.Escala > 0 && std::isfinite(e[4]) && std::isfinite(e[5])))
        LanzaDesbordamiento();
    defCroquis::MarcosHojaCroquis(d, g.Terreno, g.q);
    // The loop below divides by q and reads Terreno[1] to Terreno[8], so both must hold first.
    if (!(g.q > 0) || g.Terreno.size() < 9) LanzaDesbordamiento();
    for (std::size_t i = 1; i <= 8; ++i) {
        // Each point is shifted so Terreno[1] lands at (7.5, 7.5) mm and divided by q. Example:
        // with q = 0.5, a point 10 units right of Terreno[1] gets x = 10 / 0.5 + 7.5 = 27.5.
        g.P[i] = {(g.Terreno[i].X - g.Terreno[1].X) / g.q + 7.5, (g.Terreno[i].Y - g.Terreno[1].Y) / g.q + 7.5};
        if (!Finito(g.P[i]) || !Finito(g.Terreno[i])) LanzaDesbordamiento();
    }
    return g;
}

std::string HojaCroquis::TrazarHojaCroquis(bool usarFecha, double fecha, const std::string& rutaFoto,
                                           const DatMUN& mun, clDat& planta, clPlot& plot,
                                           const Imagen* logotipo) {
    // Every per-sheet field is reset, so nothing from an earlier sheet carries over; a missing
    // floor record gives a default DatPLT, and so an empty code and name.
    texto_.clear();
    listaAdjunta_.clear();
    fotoImpresa_ = false;
    plot_ = &plot;
    referencia_ = QuitaBlancos(parcela_.RefCatastral());
    const DatPLT* p = parcela_.RegistroPlantaActual();
    planta_ = p ? *p : DatPLT{};
    codigo_ = QuitaBlancos(planta_.Codigo);
    nombre_ = QuitaBlancos(planta_.Nombre);
    simboliza_ = planta_.NumSimboliza;
    preparados_.clear();
    numPreparados_ = 0;
    // A path made only of blanks counts as no photograph.
    const std::string foto = QuitaBlancos(rutaFoto).empty() ? std::string() : rutaFoto;

    // Marks whether a print document is open, so the error path cancels only one that was started
    // and not yet finished.
    bool iniciado = false;
    try {
        // When the printer cannot start, only the line IniciaDocumento wrote is returned, and
        // nothing is cancelled.
        if (!IniciaDocumento()) return texto_;
        iniciado = true;
        Dibuja(usarFecha, fecha, foto, mun, planta, logotipo);
        plot.FinalDocumento();
        // Cleared right after FinalDocumento, so a failure in the attached sheet's start does not
        // cancel the finished main sheet.
        iniciado = false;
        // The attached sheet is a second document, made only when drawing left a list for it.
        if (!listaAdjunta_.empty()) {
            if (!IniciaDocumento()) return texto_;
            iniciado = true;
            HojaAdjunta();
            plot.FinalDocumento();
        }
        preparados_.clear();
        return texto_;
    } catch (const ErrorSistema& e) {
        texto_ += LineaErrorInforme(e);
    } catch (const std::bad_alloc&) {
        texto_ += LineaErrorInforme(ErrorMemoria, "Memoria insuficiente");
    } catch (const std::out_of_range& e) {
        texto_ += LineaErrorInforme(ErrorSubindice, "Subíndice fuera del intervalo");
    } catch (const std::exception& e) {
        texto_ += LineaErrorInforme(ErrorLlamada, e.what());
    }
    // A sheet cut short is not printed.
    if (iniciado) plot.AnularDocumento();
    // Error lines end with the same suffix as the printer line, naming this sheet's reference and
    // floor.
    texto_ += Sufijo();
    preparados_.clear();
    return texto_;
}

bool HojaCroquis::IniciaDocumento() {
    if (plot_->Inicio(2, 1, 1.0, 1.0, 0, 2.0)) return true;
    const Impresora* imp = plot_->ImpresoraActual();
    texto_ += "ERR: No se pudo inicializar la impresora " + (imp ? imp->Nombre() : std::string()) + Sufijo();
    return false;
}

void HojaCroquis::Dibuja(bool usarFecha, double fecha, const std::string& rutaFoto, const DatMUN& mun,
                         clDat& planta, const Imagen* logotipo) {
    clPlot& plot = *plot_;
    // The geometry comes first: every later part reads g_.P and g_.d.
    g_ = Geometria(parcela_, codigo_, planta);
    // Without usarFecha the printed date is the descriptor's file date.
    fecha_ = usarFecha ? fecha : g_.d.FechaExpediente;
    const auto& P = g_.P;

    // Started before Plano so the picture decodes while the floor is drawn; Fotografia collects it
    // afterwards.
    std::future<PtrImagen> foto = CargaFotografia(rutaFoto);
    Plano(mun, planta);
    plot.DibujaCopyRight(P[2].X - 4, P[1].Y + 0.5, 0.9, 0, 0);
    plot.FijaTipoLinea(0);
    plot.FijaColor(0);
    CajaSombreada(P[1].X, P[1].Y, P[2].X, P[2].Y);
    CajaSombreada(P[3].X, P[3].Y, P[4].X, P[4].Y);

    // North arrow.
    plot.FijaTipoSimbolo(19);
    plot.FijaAnguloSimbolo(0);
    plot.FijaGrosorSimbolo(0.15);
    plot.FijaTamañoSimbolo(3.0);
    plot.Simbolo(P[2].X - 4, P[2].Y - 10);

    // Chosen after the plan; Texto reads fuente_ for every text that follows.
    fuente_ = FuenteHoja();
    Texto("CROQUIS A ESCALA 1:" + FormatoNumero(g_.d.Escala, 1, 0), P[1].X, P[2].Y + 3.0, 3.0, 0.9, 0, 0);
    Texto("Fecha de impresión: " + TextoFecha(), (P[1].X + P[2].X) / 2, P[2].Y + 3.3, 2.4, 0.8, 0, 0);
    // simboliza_ below 2 gives "PLANTA " + name, otherwise "PLANTAS " + name.
    Texto((simboliza_ < 2 ? "PLANTA " : "PLANTAS ") + nombre_, P[3].X + 5, P[3].Y + 1.8, 3.0, 0.9, 0, 0);

    Fotografia(rutaFoto, std::move(foto));
    Cajetin(mun, logotipo);
    Superficies(mun);
}

// Maps the floor's terrain frame, from Terreno[1], at the sheet's scale onto the drawing area
// placed at (7.5, 7.5) mm. RecAncho and RecAlto take the area's sides over 10, so a = 167 gives
// 16.7.
void HojaCroquis::Plano(const DatMUN& mun, clDat& planta) {
    BloqueParametrosGraf par;
    par.Banderas = BloqueParametrosGraf::HojaRectangulo;
    par.RecEscala = g_.d.Escala;
    par.RecXOrigen = g_.Terreno[1].X;
    par.RecYOrigen = g_.Terreno[1].Y;
    par.RecAncho = static_cast<float>(g_.a / 10);
    par.RecAlto = static_cast<float>(g_.c / 10);
    par.CoefText = par.CoefSimb = static_cast<float>(g_.d.FactorTexto);
    par.CoefLin = par.CoefGrosor = 1.0f;
    par.XOrigen = par.YOrigen = 7.5f;
    par.Seleccion = 8192;
    par.GrosorEje = 0.15f;
    par.Eje = 0;
    par.DistDiv = 100;
    sistema().ProcesaEventos();
    // A municipality whose OpcionTrazado is not 1 plots with the option off; it is set on again
    // once TrazaGrafico returns.
    if (mun.OpcionTrazado != 1) planta.FijaOpcionTrazado(false);
    planta.TrazaGrafico(*plot_, par);
    planta.FijaOpcionTrazado(true);
}

std::future<PtrImagen> HojaCroquis::CargaFotografia(const std::string& rutaFoto) const {
    // An SU floor, an empty path or a missing file gives an invalid future, which Fotografia takes
    // as no load.
    if (codigo_ == "SU" || rutaFoto.empty() || !defGeneral::Existe(rutaFoto)) return {};
    // The photograph fits its square box: at no more pixels a side than the
    // box's side takes at the printer's resolution.
    const Impresora* imp = plot_->ImpresoraActual();
    const double punto = imp ? imp->TamañoPunto() : 0;
    // The box's side in millimetres, times the larger of the pen's two correction factors.
    const double lado = (g_.P[7].X - g_.P[6].X) * std::max(plot_->CoefErrX(), plot_->CoefErrY());
    int pixeles = 0;
    // Pixels a side = ceil(side / dot). Example: a 50 mm side at 0.0847 mm a dot gives ceil(590.3)
    // = 591. A zero dot or side, or a ratio of a million or more, leaves 0.
    if (punto > 0 && lado > 0 && lado / punto < 1e6) pixeles = static_cast<int>(std::ceil(lado / punto));
    // Loaded in place when no thread can be started.
    return std::async(std::launch::async | std::launch::deferred, [&cargador = cargadorImagenes(), rutaFoto, pixeles] {
        return cargador.CargaReducida(rutaFoto, pixeles, pixeles);
    });
}

void HojaCroquis::Fotografia(const std::string& rutaFoto, std::future<PtrImagen> carga) {
    if (codigo_ == "SU") return;
    clPlot& plot = *plot_;
    const auto& P = g_.P;
    auto leyenda = [&] { Texto("FOTOGRAFIA", P[8].X, P[3].Y + 2.5, 2.0, 0.9, 0, 2); };

    PtrImagen foto;
    // A valid future that yields no picture, or one with no pixels, raises ErrorImagen, which
    // TrazarHojaCroquis turns into a line.
    if (carga.valid()) {
        foto = carga.get();
        if (!foto || foto->AnchoPixeles() < 1 || foto->AltoPixeles() < 1)
            throw ErrorSistema(ErrorImagen, "Imagen no válida: " + rutaFoto);
    }
    if (foto) {
        const double r = static_cast<double>(foto->AnchoPixeles()) / foto->AltoPixeles();
        double x, y, w;
        // Wide pictures fill the box's width and are centred vertically on P[8]; tall ones fill
        // its height and are centred horizontally. Example: 800×600 gives r = 1.333, so the height
        // is 0.75 of the side and y lies 0.375 of the side below P[8].Y.
        if (r >= 1) {
            x = P[6].X;
            w = P[7].X - P[6].X;
            y = P[8].Y - (P[7].Y - P[6].Y) * (1 / r) * 0.5;
        } else {
            w = r * (P[7].Y - P[6].Y);
            x = P[8].X - w * 0.5;
            y = P[6].Y;
        }
        plot.PicImagen(foto, x, y, w, 10, 2);
        fotoImpresa_ = true;
        plot.FijaTipoLinea(0);
        plot.FijaColor(0);
        // The frame is mirrored about P[8], so its far edge is x + 2 × (P[8].X − x) and it hugs
        // the placed picture.
        CajaSombreada(x, y, x + 2 * (P[8].X - x), y + 2 * (P[8].Y - y));
        leyenda();
        return;
    }
    // Only a GN floor with no path gets the legend and corner marks; a given path whose file is
    // missing draws nothing here.
    if (codigo_ == "GN" && rutaFoto.empty()) {
        leyenda();
        plot.FijaTipoLinea(0);
        plot.FijaGrosorLinea(0.1);
        // Each row is one L-shaped mark, arms 5 mm long, at one of the box's four corners.
        const double ex[4][6] = {
            {P[6].X, P[6].Y + 5, P[6].X, P[6].Y, P[6].X + 5, P[6].Y},
            {P[7].X, P[7].Y - 5, P[7].X, P[7].Y, P[7].X - 5, P[7].Y},
            {P[7].X, P[6].Y + 5, P[7].X, P[6].Y, P[7].X - 5, P[6].Y},
            {P[6].X, P[7].Y - 5, P[6].X, P[7].Y, P[6].X + 5, P[7].Y},
        };
        for (const auto& e : ex) {
            plot.Mover(e[0], e[1]);
            plot.Trazar(e[2], e[3]);
            plot.Trazar(e[4], e[5]);
        }
        plot.FijaGrosorLinea(0.15);
    }
}

// ---- The pen's conventions ----

void HojaCroquis::Texto(const std::string& texto, double x, double y, double alto, double factor, int estilo,
                        int just, double trazo) {
    clPlot& plot = *plot_;
    // Every text sets all of the pen's text state, so none depends on what an earlier call left.
    plot.FijaFuenteTextoNumero(fuente_);
    plot.FijaEstiloFuente(estilo);
    plot.FijaAnguloTexto(0);
    plot.FijaGrosorTexto(trazo);
    plot.FijaAltoTexto(alto);
    plot.FijaAnchoTexto(alto * factor);
    plot.FijaJustificacion(just);
    plot.Texto(texto, x, y);
}

void HojaCroquis::TextoCajetin(const std::string& texto, double dx, double dy, double alto, double factor,
                               int estilo, int just, double trazo) {
    Texto(texto, X0_ + dx, Y0_ + dy, alto, factor, estilo, just, trazo);
}

void HojaCroquis::Linea(double x1, double y1, double x2, double y2) {
    plot_->Mover(x1, y1);
    plot_->Trazar(x2, y2);
}

void HojaCroquis::Reglas(double x1, double y1, double x2, double y2, const std::vector<Regla>& reglas) {
    for (const Regla& r : reglas) {
        // A rule with desde and hasta both 0 spans the box edge to edge; otherwise its ends are
        // offsets from the anchor. Example: {true, 10} draws across at Y0_ + 10 from x1 to x2.
        const bool entera = r.desde == 0 && r.hasta == 0;
        if (r.horizontal)
            Linea(entera ? x1 : X0_ + r.desde, Y0_ + r.en, entera ? x2 : X0_ + r.hasta, Y0_ + r.en);
        else
            Linea(X0_ + r.en, entera ? y1 : Y0_ + r.desde, X0_ + r.en, entera ? y2 : Y0_ + r.hasta);
    }
}

// Outline and inner rules at 0.15, then a 0.4 shadow 0.2 mm outside the y1 and x2 edges, then the
// rules drawn over the shadow.
void HojaCroquis::CajaSombreada(double x1, double y1, double x2, double y2, const std::vector<Regla>& reglas,
                                const std::vector<Regla>& trasSombra) {
    clPlot& plot = *plot_;
    plot.FijaGrosorLinea(0.15);
    plot.Mover(x1, y1);
    plot.Trazar(x2, y1);
    plot.Trazar(x2, y2);
    plot.Trazar(x1, y2);
    plot.Trazar(x1, y1);
    Reglas(x1, y1, x2, y2, reglas);
    plot.FijaGrosorLinea(0.4);
    plot.Mover(x1 + 1, y1 - 0.2);
    plot.Trazar(x2 + 0.2, y1 - 0.2);
    plot.Trazar(x2 + 0.2, y2 - 1);
    // Set back to 0.15, so the later rules and the caller's next lines draw thin.
    plot.FijaGrosorLinea(0.15);
    Reglas(x1, y1, x2, y2, trasSombra);
}

void HojaCroquis::CajaCajetin(double dx1, double dy1, double dx2, double dy2, const std::vector<Regla>& reglas,
                              const std::vector<Regla>& trasSombra) {
    CajaSombreada(X0_ + dx1, Y0_ + dy1, X0_ + dx2, Y0_ + dy2, reglas, trasSombra);
}

void HojaCroquis::Logotipo(const Imagen* logotipo, double dx, double dy) {
    if (!logotipo) return;
    // The caller keeps the picture; the pen only borrows it.
    const PtrImagen prestado(PtrImagen(), logotipo);
    plot_->PicImagen(prestado, X0_ + dx, Y0_ + dy, 27.2, 10, 2);
}

std::string HojaCroquis::TextoFecha() const {
    // A date that is not finite or is beyond ±2958465 raises the overflow before conversion.
    if (!std::isfinite(fecha_) || std::fabs(fecha_) > 2958465) LanzaDesbordamiento();
    int anio = 0, mes = 0, dia = 0;
    FechaDesdeDias(fecha_, anio, mes, dia);
    // Day and month carry no padding; the year is written to four figures.
    return FormatoNumero(dia, 1, 0) + "/" + FormatoNumero(mes, 1, 0) + "/" + FormatoNumeroFijo(anio, 4, 0);
}

// Built from fields set at the start of TrazarHojaCroquis, so even an early failure names this
// sheet's parcel and floor.
std::string HojaCroquis::Sufijo() const { return " Parcela: " + referencia_ + " Planta: " + codigo_ + Fin; }
