// Drawing of the graphic document on a screen pen: one element with its
// code's symbology (DibujaElto), and the whole document in its display mode
// (DibujaGrafico): enclosures first, then the name-list markers, then every
// other element in table order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/clDat.h"
#include "core/dibujo/clDat_dibujo.h"
#include "core/documento/clDat_interno.h"
#include "core/plumas/clGraf.h"
#include "core/documento/cldGElto.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Sistema.h"

using namespace dibujo_interno;

// Value-initialised once, so every field holds the default written in ValoresEltoPantalla.
// EltoPantalla::Reinicia copies each field back from this object.
const ValoresEltoPantalla dibujo_interno::ValoresEltoPantallaIniciales{};

// Example: widths up to 2 give 1, and a width of 9 gives 9 / 3 + 1 = 4.
std::int16_t clDat::GrosorPantalla(std::int32_t grosor) { return GrosorPantallaCodigo(grosor); }

// Tries font numbers 8, 92, 127 and 30 in that order. It returns the number as BuscaFuente leaves
// it for the first one accepted, or 0 when none is accepted.
std::int16_t clDat::FuentePorDefecto() {
    for (std::int16_t n : {8, 92, 127, 30}) {
        std::string nombre;
        std::int16_t numero = n;
        if (defGraf::BuscaFuente(nombre, numero)) return numero;
    }
    return 0;
}

// Any stored mode outside 0 to 3 becomes 2. A mode of 7 therefore gives two decimals and stays 2
// afterwards.
std::int16_t clDat::DecimalesCota(RegCodigo& c) {
    if (c.Modo < 0 || c.Modo > 3) c.Modo = 2;  // stored back without marking the document modified
    return c.Modo;
}

// The display mode picks one flag bit. Bit 0 shows every valid code; otherwise the code shows only
// when that bit is set, so mode 4096 tests 0x1000.
bool clDat::CodigoVisible() const {
    if (!Codigos.Valido(CodigoActual)) return false;
    const std::int32_t bit = BitModo(modoVisualizacion_, true);
    return bit == 0 || (Codigos.Datos[CodigoActual].Banderas & bit) != 0;
}

// Same test for a plot selection mode. There, 4096 and 16384 give bit 0 and so let every valid
// code through.
bool clDat::CodigoEnSeleccion(std::int16_t modo) const {
    if (!Codigos.Valido(CodigoActual)) return false;
    const std::int32_t bit = BitModo(modo, false);
    return bit == 0 || (Codigos.Datos[CodigoActual].Banderas & bit) != 0;
}

// CodigoActual moves only when every check passes, so a failed link leaves it where it was.
bool clDat::EnlaceCodigoValido(std::int32_t codigoUsado) {
    if (!CodigosUsados.EnUso(codigoUsado)) return false;
    const RegCodigoUsado& u = CodigosUsados.Datos[codigoUsado];
    if (!Codigos.EnUso(u.IndCodigo)) return false;
    if (!defGraf::EsTipoCodigo(u.Tipo) || u.Tipo != Codigos.Datos[u.IndCodigo].Tipo) return false;
    CodigoActual = u.IndCodigo;
    return true;
}

// On a valid link, CodigoActual ends on the element's own code, whatever the coincident codes did.
// On a broken link it is left unchanged.
bool clDat::AdmiteElemento(std::int32_t i, bool trazado, std::int16_t modoTrazado) {
    const RegElemento& r = Elementos.Datos[i];
    if (!EnlaceCodigoValido(r.CodigoUsado)) return false;
    const std::int32_t propio = CodigoActual;
    const auto muestra = [&] {
        return trazado ? CodigoEnSeleccion(modoTrazado) : CodigoVisible();
    };
    bool visible = muestra();
    const std::int16_t tipo = Codigos.Datos[propio].Tipo;
    if (!visible && (tipo == 201 || tipo == 203)) {
        // A line hidden by its own code shows when one of its coincident
        // codes is shown; it keeps its own symbology.
        for (std::int16_t cc : {r.Entero1, r.Entero2, r.Entero3}) {
            if (EnlaceCodigoValido(cc) && muestra()) {
                visible = true;
                break;
            }
        }
        // Each link check on a coincident code moves CodigoActual, which is why it is set back
        // here.
        CodigoActual = propio;
    }
    return visible;
}

// ---- One element ------------------------------------------------------------

void clDat::DibujaElto(cldGElto& elto, clGraf& pluma, std::int32_t color) {
    // CodigoActual is restored on every way out. The code read below is the one BuscaCodigo leaves
    // in CodigoActual for the element's name.
    CompruebaInicializado();
    const std::int32_t guardado = CodigoActual;
    if (!BuscaCodigo(elto.Codigo())) {
        CodigoActual = guardado;
        return;
    }
    RegCodigo& c = Codigos.Datos[CodigoActual];
    if (elto.Tipo() != c.Tipo) {
        CodigoActual = guardado;
        return;
    }
    // Stored sizes are multiplied by the reference scale over 10000. With EscalaRef 5000, k is 0.5
    // and a width of 20 becomes 10.
    const double k = EscalaRef() / 10000;

    EltoPantalla e;
    e.tipo = c.Tipo;
    e.codigo = &c;
    // nombreCodigo and rotulo are views into these locals, so the locals must outlive e until
    // DibujaEltoPantalla returns.
    const std::string nombre = elto.Codigo();
    e.nombreCodigo = nombre;
    e.vxMin = pluma.XMin();
    e.vyMin = pluma.YMin();
    e.vxMax = pluma.XMax();
    e.vyMax = pluma.YMax();
    e.fuente = FuentePorDefecto();
    e.x0 = elto.X0;
    e.y0 = elto.Y0;
    e.z = elto.Z0;
    e.angulo = elto.Angulo;
    e.anguloPluma = elto.Angulo - AnguloGiro();
    // Labels, spot heights and dimensions take their size from the height; the other types take it
    // from the width.
    const bool esTexto = e.tipo == 301 || e.tipo == 302 || e.tipo == 303 || e.tipo == 311;
    e.tamaño = (esTexto ? elto.Alto() : elto.Ancho()) * k;
    e.anchoCar = elto.Ancho() * k;
    const std::string rotulo = e.tipo == 301 || e.tipo == 303 || e.tipo == 311 ? elto.Rotulo() : std::string();
    e.rotulo = rotulo;
    e.superficie = elto.SpCroquis;
    e.ax1 = elto.AcotX1;
    e.ay1 = elto.AcotY1;
    e.ax2 = elto.AcotX2;
    e.ay2 = elto.AcotY2;
    e.acotDist = elto.AcotDist;
    e.bxMin = elto.XMin();
    e.byMin = elto.YMin();
    e.bxMax = elto.XMax();
    e.byMax = elto.YMax();
    // When the file is missing the path is cleared, and the square symbol is drawn in place of the
    // picture.
    if (e.tipo == 111) {
        e.rutaImagen = RutaImagen(elto.Imagen);
        if (!e.rutaImagen.empty() && !defGeneral::Existe(e.rutaImagen)) e.rutaImagen.clear();
    }
    // Decided before the type is replaced at the end.
    const bool referenciaCroquis = e.tipo == 303 && elto.Centroide() == 1415;
    if (elto.PrimerPunto()) {
        double x, y, z;
        while (elto.LeePunto(x, y, z)) e.puntos.push_back({x, y});
    }
    // Any infinite or not-a-number value skips the drawing, but the current code is still
    // restored.
    if (!Finitos(e)) {
        CodigoActual = guardado;
        return;
    }

    // A value of 0 takes the code's colour, and a positive value is used as given. A negative
    // value takes the complement of the code's colour; DestacaElto flashes this way with -1.
    if (color == 0)
        pluma.FijaColor(c.ColorP);
    else if (color > 0)
        pluma.FijaColor(color);
    else
        pluma.FijaColor(Complemento(c.ColorP));

    // Switched only after every test that reads the real type, so that DibujaEltoPantalla sends
    // the element to the sketch-reference branch.
    if (referenciaCroquis) e.tipo = TipoReferenciaCroquis;
    DibujaEltoPantalla(e, pluma);
    CodigoActual = guardado;
}

// Each type is culled against the pen window by its own rule before this function changes the pen.
// A highlighted element gets one extra unit of width.
void clDat::DibujaEltoPantalla(EltoPantalla& e, clGraf& p) {
    const RegCodigo& c = *e.codigo;
    const std::int32_t extra = e.resaltado ? 1 : 0;
    switch (e.tipo) {
        case 101:
        case 102: {
            if (!e.PuntoVisible(e.x0, e.y0)) return;
            SimboloDeCodigo(p, c.Simbolo);
            p.FijaTamañoSimbolo(e.tamaño);
            p.FijaAnguloSimbolo(e.anguloPluma);
            p.FijaGrosorSimbolo(GrosorPantalla(c.Grosor) + extra);
            p.Simbolo(e.x0, e.y0);
            // The auxiliary text is drawn only when textoAuxiliar1_ is not empty, sinCatastro_ is
            // set, and the code name, with blanks removed and upper-cased, equals textoAuxiliar2_.
            if (!textoAuxiliar1_.empty() && sinCatastro_ && defGeneral::Mayusculas(defGeneral::QuitaBlancos(e.nombreCodigo)) == textoAuxiliar2_) {
                p.FijaFuenteWin(e.fuente);
                p.FijaEstiloFuente(0);
                p.FijaJustificacion(2);
                p.FijaAltoTexto(0.75 * p.TamañoSimbolo());
                p.FijaAnchoTexto(0.8 * p.AltoTexto());
                p.FijaAnguloTexto(p.AnguloSimbolo());
                GrosorTextoPantalla(p, e.resaltado);
                // The text sits three text heights away across the element's angle: with height 1
                // and angle 0 it is placed at (x0, y0 - 3).
                const double d = 3 * p.AltoTexto();
                p.TextoNoInv(textoAuxiliar1_, e.x0 + d * std::sin(e.angulo), e.y0 - d * std::cos(e.angulo));
            }
            return;
        }
        case 111: {
            // The walker tests the whole image square, from (x0, y0) out by anchoCuadro on both
            // axes. An element drawn alone is tested by its insertion point only.
            const bool visible = e.recorrido ? e.CajaVisible(e.x0, e.y0, e.x0 + e.anchoCuadro, e.y0 + e.anchoCuadro)
                                             : e.PuntoVisible(e.x0, e.y0);
            if (!visible) return;
            p.FijaTipoSimbolo(1);
            p.FijaTamañoSimbolo(e.tamaño);
            p.FijaAnguloSimbolo(0);
            p.FijaGrosorSimbolo(2 + extra);
            const double s = p.TamañoSimbolo();
            if (!e.rutaImagen.empty()) {
                p.Imagen(e.rutaImagen, e.x0, e.y0, s, 10.0, 2);
                if (e.resaltado) p.Simbolo(e.x0 + s / 2, e.y0 + s / 2);
            } else {
                p.Simbolo(e.x0 + s / 2, e.y0 + s / 2);
            }
            return;
        }
        case 201:
        case 202:
        case 203: {
            if (!e.CajaVisible(e.bxMin, e.byMin, e.bxMax, e.byMax)) return;
            TipoLineaDeCodigo(p, c.TipoLinea);
            // Dash and gap come from the code's Valor and Simbolo in tenths: Valor 25 gives a dash
            // of 2.5.
            p.FijaTrazoEnLinea(c.Valor / 10.0);
            p.FijaEspacioEnLinea(c.Simbolo / 10.0);
            p.FijaGrosorLinea(GrosorPantalla(c.Grosor) + extra);
            p.FijaGrosorSimbolo(p.GrosorLinea());
            if (e.puntos.empty()) return;
            p.Mover(e.puntos[0].X, e.puntos[0].Y);
            for (std::size_t i = 1; i < e.puntos.size(); ++i) p.Trazar(e.puntos[i].X, e.puntos[i].Y);
            // Vertex markers are drawn only in the walker with dibujarVertices_ on. Each vertex
            // gets a large marker in the complement of the background, then a tiny one in the
            // background colour, which leaves the pen in the background colour.
            if (e.recorrido && dibujarVertices_) {
                const std::int32_t fondo = p.ColorFondo();
                p.FijaGrosorSimbolo(1);
                p.FijaGrosorLinea(1);
                p.FijaAnguloSimbolo(0);
                p.FijaTipoSimbolo(4);
                for (const PuntoXY& q : e.puntos) {
                    p.FijaColor(Complemento(fondo));
                    p.FijaTamañoSimbolo(p.ConvInvertPicBox(4.0));
                    p.Simbolo(q.X, q.Y);
                    p.FijaColor(fondo);
                    p.FijaTamañoSimbolo(p.ConvInvertPicBox(0.001));
                    p.Simbolo(q.X, q.Y);
                }
            }
            return;
        }
        case 301:
        case 302:
        case 303:
        case 311:
        case TipoReferenciaCroquis:
            DibujaTextoPantalla(e, p);
            return;
        case 401:
            DibujaRecintoPantalla(e, p);
            return;
        default:
            return;
    }
}

// The fill takes the pen colour set by the caller, read before the pen colour is replaced. The
// outline then takes the background when the code's TipoLinea is 0, else its complement. Fewer
// than three points draw nothing.
void clDat::DibujaRecintoPantalla(EltoPantalla& e, clGraf& p) {
    const RegCodigo& c = *e.codigo;
    if (!e.CajaVisible(e.bxMin, e.byMin, e.bxMax, e.byMax)) return;
    p.FijaTipoLinea(0);
    p.FijaGrosorLinea(GrosorPantalla(c.Grosor) + (e.resaltado ? 1 : 0));
    p.FijaTipoTrama(c.Modo);
    p.FijaColorTrama(p.Color());
    const std::int32_t fondo = p.ColorFondo();
    p.FijaColor(c.TipoLinea == 0 ? fondo : Complemento(fondo));
    if (e.puntos.size() < 3) return;
    std::vector<PuntoXY> puntos(e.puntos);
    puntos.reserve(e.puntos.size() + 3);
    p.Trama(static_cast<std::int32_t>(e.puntos.size()), puntos, true);
}

void clDat::DibujaTextoPantalla(EltoPantalla& e, clGraf& p) {
    const RegCodigo& c = *e.codigo;
    const bool acotacion = e.tipo == 311;
    const bool visible = e.PuntoVisible(e.x0, e.y0);
    // A dimension in the walker goes on even when its point is hidden, because its line may still
    // reach the window and is tested by its own ends.
    if (!visible && !(acotacion && e.recorrido)) return;
    // The code's fields are reused here: TipoLinea, when positive, is the font, Grosor is the
    // style and Simbolo is the justification.
    if (visible && (e.tipo == 302 || e.conRotulo)) {
        if (c.TipoLinea > 0)
            p.FijaFuenteWin(c.TipoLinea);
        else
            p.FijaFuenteWin(e.fuente);
        p.FijaEstiloFuente(c.Grosor);
        p.FijaJustificacion(c.Simbolo);
        p.FijaAltoTexto(e.tamaño);
        p.FijaAnchoTexto(e.anchoCar);
        p.FijaAnguloTexto(e.anguloPluma);
        GrosorTextoPantalla(p, e.resaltado);
        if (e.tipo == 302) {
            const std::int16_t d = DecimalesCota(*e.codigo);
            p.Texto(" " + defGeneral::FormatoNumero(e.z, 1, d) + " ", e.x0, e.y0);
        } else if (e.tipo == TipoReferenciaCroquis) {
            // At angle 0 the label goes to y0 - 1.1 h and the surface to y0 + 0.1 h. The box
            // starts on the point and rises H on the surface's side. A four-character surface with
            // character width 1 gives W = 0.81 × 5.4 = 4.374.
            const double a = e.angulo;
            p.FijaJustificacion(2);
            const double h = p.AltoTexto();
            p.Texto(e.rotulo, e.x0 + 1.1 * h * std::sin(a), e.y0 - 1.1 * h * std::cos(a));
            const std::string s = defGeneral::FormatoNumero(e.superficie, 1, nivelDetalle_);
            p.Texto(s, e.x0 - 0.1 * h * std::sin(a), e.y0 + 0.1 * h * std::cos(a));
            p.FijaTipoLinea(0);
            p.FijaGrosorLinea(e.recorrido && e.resaltado ? 2 : 1);
            const double W = 0.81 * p.AnchoTexto() * (static_cast<double>(s.size()) + 1.4);
            const double H = 1.3 * p.AltoTexto();
            CajaGirada(e.x0, e.y0, W, H, a, [&](double x, double y) { p.Mover(x, y); },
                       [&](double x, double y) { p.Trazar(x, y); });
        } else if (e.tipo == 303 && e.recorrido && c.Estilo == 1330 && defGeneral::QuitaBlancos(e.rotulo) == "0000") {
            p.Texto("0", e.x0, e.y0);
        } else {
            p.Texto(e.rotulo, e.x0, e.y0);
        }
    }
    // The dimension line is drawn even when its text is not.
    if (acotacion) DibujaAcotacionPantalla(e, p);
}

void clDat::DibujaAcotacionPantalla(EltoPantalla& e, clGraf& p) {
    const RegCodigo& c = *e.codigo;
    // The ends are sorted into a box, so either order of ends is culled correctly.
    if (e.recorrido) {
        double x1 = std::min(e.ax1, e.ax2), y1 = std::min(e.ay1, e.ay2);
        double x2 = std::max(e.ax1, e.ax2), y2 = std::max(e.ay1, e.ay2);
        if (!e.CajaVisible(x1, y1, x2, y2)) return;
    }
    // The style is read as 16 bits: 0x2000 asks for a full dimension, 0x1000 for arrows, and the
    // low byte gives the width. Estilo 0x3005 gives arrows and a width of GrosorPantalla(5) = 2.
    const std::int32_t ajustes = static_cast<std::uint16_t>(c.Estilo);
    const bool completa = (ajustes & 0x2000) != 0;
    const bool flecha = (ajustes & 0x1000) != 0;
    const std::int32_t extra = e.resaltado ? 1 : 0;
    if (completa) {
        p.FijaTipoLinea(0);
        p.FijaGrosorLinea(GrosorPantalla(ajustes & 0xFF) + extra);
        p.FijaTipoSimbolo(flecha ? 15 : 17);
        p.FijaGrosorSimbolo(p.GrosorLinea());
        p.FijaTamañoSimbolo(e.tamaño);
        p.FijaAnguloSimbolo(e.anguloPluma);
        // The end symbols are turned a quarter turn from the pen angle, and the second one a half
        // turn further, so the two face opposite ways.
        p.FijaAnguloSimbolo(p.AnguloSimbolo() + p.Pi() / 2);
    } else {
        p.FijaTipoLinea(1);
        p.FijaTrazoEnLinea(2.0);
        p.FijaEspacioEnLinea(2.0);
        p.FijaGrosorLinea(1 + extra);
    }
    p.Mover(e.ax1, e.ay1);
    p.Trazar(e.ax2, e.ay2);
    if (completa && !flecha) {
        const double a = e.angulo;
        // Each extension line runs from acotDist on one side to tamaño past the dimension line on
        // the other. With angle 0, tamaño 1 and acotDist 5, each end gets (x, y + 1) to (x, y -
        // 5); acotDist -5 flips both.
        const double L = e.acotDist < 0 ? -e.tamaño : e.tamaño;
        for (const auto& [x, y] : {std::pair{e.ax1, e.ay1}, std::pair{e.ax2, e.ay2}}) {
            p.Mover(x - L * std::sin(a), y + L * std::cos(a));
            p.Trazar(x + e.acotDist * std::sin(a), y - e.acotDist * std::cos(a));
        }
    }
    if (completa) {
        p.Simbolo(e.ax1, e.ay1);
        p.FijaAnguloSimbolo(p.AnguloSimbolo() + p.Pi());
        p.Simbolo(e.ax2, e.ay2);
    }
}

// ---- Element records ------------------------------------------------------------

bool clDat::PreparaElemento(std::int32_t i, EltoPantalla& e, double k, double giro, bool transformar) {
    // The display transformation applies only when it is asked for and switched on. Sizes are then
    // scaled by its factor, and its angle is subtracted from each angle.
    const bool transformada = transformar && hayTransformacion_;
    const double factor = transformada ? transFactor_ : 1.0;
    const double correccion = transformada ? transAngulo_ : 0.0;
    const RegElemento& r = Elementos.Datos[i];
    // Reads whatever code CodigoActual points at, so the caller must already have moved it to this
    // record's code.
    RegCodigo& c = Codigos.Datos[CodigoActual];
    // The form is reused from record to record: its buffers are kept.
    e.Reinicia();
    e.nombreCodigo = c.Nombre;
    e.tipo = c.Tipo;
    e.codigo = &c;
    e.recorrido = true;
    e.indice = i;
    e.x0 = r.X0;
    e.y0 = r.Y0;
    if (transformada) TransformaPunto(e.x0, e.y0);
    switch (e.tipo) {
        case 201:
        case 202:
        case 203:
        case 401: {
            // Lines and enclosures take Entero4 points from Indice, in the 3D table for 203 and
            // the 2D table otherwise. Indice 10 with 5 points needs Ultimo of at least 14.
            const std::int32_t n = r.Entero4;
            const bool tresD = e.tipo == 203;
            const std::int64_t ultimo = tresD ? Puntos3D.Ultimo : Puntos2D.Ultimo;
            if (n < 0 || r.Indice < 0 || static_cast<std::int64_t>(r.Indice) + n - 1 > ultimo) return false;
            // The box is X0, Y0 plus the extents in Simple1 and Simple2. Points are offsets from
            // X0, Y0, and the z of 3D points is dropped.
            e.bxMin = r.X0;
            e.byMin = r.Y0;
            e.bxMax = r.X0 + r.Simple1;
            e.byMax = r.Y0 + r.Simple2;
            if (transformada) TransformaVentana(e.bxMin, e.byMin, e.bxMax, e.byMax);
            e.puntos.reserve(static_cast<std::size_t>(n) + 3);
            for (std::int32_t j = 0; j < n; ++j) {
                double x, y;
                if (tresD) {
                    const RegPunto3D& q = Puntos3D.Datos[r.Indice + j];
                    x = r.X0 + q.DX;
                    y = r.Y0 + q.DY;
                } else {
                    const RegPunto2D& q = Puntos2D.Datos[r.Indice + j];
                    x = r.X0 + q.DX;
                    y = r.Y0 + q.DY;
                }
                if (transformada) TransformaPunto(x, y);
                e.puntos.push_back({x, y});
            }
            break;
        }
        default:
            // For the other types, Simple1 is the size, Entero4 the character width, Simple2 the
            // angle, and Simple3 serves both as the height value and as the dimension distance.
            e.angulo = r.Simple2 - correccion;
            e.anguloPluma = r.Simple2 - giro - correccion;
            e.tamaño = r.Simple1 * k * factor;
            e.anchoCar = r.Entero4 * k * factor;
            e.anchoCuadro = r.Simple1 * k;
            e.z = r.Simple3;
            e.acotDist = r.Simple3 * factor;
            break;
    }
    if (e.tipo == 111) {
        if (TextosNombres.EnUso(r.Indice)) {
            e.rutaImagen = RutaImagen(TextosNombres.Datos[r.Indice]);
            if (!e.rutaImagen.empty() && !defGeneral::Existe(e.rutaImagen)) e.rutaImagen.clear();
        }
    } else if (e.tipo == 301 || e.tipo == 303 || e.tipo == 311) {
        // Label indices under 32 are never read, and such labels are not drawn.
        e.conRotulo = r.Indice >= 32 && TextosRotulos.EnUso(r.Indice);
        if (e.conRotulo) e.rotulo = TextosRotulos.Datos[r.Indice];
        if (e.tipo == 303 && c.Estilo == 1415) {
            e.tipo = TipoReferenciaCroquis;
            e.superficie = SuperficieCroquis(r.Largo4, r.Largo1);
        }
        if (e.tipo == 311) {
            // The ends are stored as thousandths subtracted from the insertion point: X0 100 with
            // Largo1 2500 gives ax1 97.5.
            e.ax1 = r.X0 - r.Largo1 / 1000.0;
            e.ay1 = r.Y0 - r.Largo2 / 1000.0;
            e.ax2 = r.X0 - r.Largo3 / 1000.0;
            e.ay2 = r.Y0 - r.Largo4 / 1000.0;
            if (transformada) {
                TransformaPunto(e.ax1, e.ay1);
                TransformaPunto(e.ax2, e.ay2);
            }
        }
    }
    // As Finitos(e), reading only what this record set: every other number
    // keeps its default, which is finite.
    const auto finito = [](double v) { return v - v == 0; };
    if (!(finito(e.x0) && finito(e.y0))) return false;
    // Line-like records check only their box and points. Other records check their sizes and
    // angles, and dimensions also check their ends.
    if (!e.puntos.empty() || e.tipo == 201 || e.tipo == 202 || e.tipo == 203 || e.tipo == 401) {
        if (!(finito(e.bxMin) && finito(e.byMin) && finito(e.bxMax) && finito(e.byMax))) return false;
        for (const PuntoXY& q : e.puntos)
            if (!(finito(q.X) && finito(q.Y))) return false;
        return true;
    }
    if (!(finito(e.z) && finito(e.angulo) && finito(e.anguloPluma) && finito(e.tamaño) && finito(e.anchoCar) &&
          finito(e.superficie) && finito(e.acotDist)))
        return false;
    return e.tipo != 311 || (finito(e.ax1) && finito(e.ay1) && finito(e.ax2) && finito(e.ay2));
}

// ---- The whole document -------------------------------------------------------

void clDat::DibujaGrafico(clGraf& pluma, std::int32_t color) {
    CompruebaInicializado();
    // Draws nothing while codes are being edited. The window, font, scale and rotation are read
    // once for the whole walk.
    if (edicionCodigos_) return;
    const double k = EscalaRef() / 10000;
    const std::int16_t fuente = FuentePorDefecto();
    const double vxMin = pluma.XMin(), vyMin = pluma.YMin(), vxMax = pluma.XMax(), vyMax = pluma.YMax();
    const double giro = AnguloGiro();

    // Fills in what PreparaElemento resets but does not set. The highlight counts the selection or
    // mark bit only when the matching flag is on.
    const auto ventana = [&](EltoPantalla& e) {
        e.fuente = fuente;
        e.vxMin = vxMin;
        e.vyMin = vyMin;
        e.vxMax = vxMax;
        e.vyMax = vyMax;
        const RegElemento& r = Elementos.Datos[e.indice];
        e.resaltado = (haySeleccion_ && (r.Estado & EstadoSeleccionado)) || (hayMarcas_ && (r.Estado & EstadoMarcado));
    };

    // Highlighted records take the complement of the background. Others take the given colour, or
    // the code's colour when the given colour is 0.
    const auto colorElemento = [&](const EltoPantalla& e) {
        if (e.resaltado)
            pluma.FijaColor(Complemento(pluma.ColorFondo()));
        else
            pluma.FijaColor(color != 0 ? color : e.codigo->ColorP);
    };

    // A zoomed view reads only the records whose box meets the window: the
    // others leave no mark, and all they change on the way is the pen's
    // colour and the current code. Every record drawn sets its colour first,
    // so only the end state is replayed: the walk also reads the last record
    // that sets the colour, and the current code is left as the whole walk
    // leaves it.
    // The list keeps its room from one redraw to the next: a view over most
    // of a large table would otherwise take and clear a new block each time.
    thread_local std::vector<std::int32_t> lista;
    // lista must come back in ascending order, because the search and insertion below depend on
    // it.
    const bool recorte = CandidatosDibujo(vxMin, vyMin, vxMax, vyMax, lista);

    // What AdmiteElemento decides for a record depends on its used codes
    // alone: each used code's link and visibility are worked out once, and
    // a record only looks them up.
    struct Admision {
        std::int32_t codigo = -1;  // the code it links to; -1: no valid link
        bool visible = false;
        std::int16_t tipo = 0;
    };
    thread_local std::vector<Admision> admision;
    bool hayRecintos = false;
    {
        const std::int32_t guardado = CodigoActual;
        admision.assign(static_cast<std::size_t>(std::max(CodigosUsados.Ultimo + 1, 0)), Admision{});
        for (std::int32_t u = 0; u <= CodigosUsados.Ultimo; ++u) {
            if (!EnlaceCodigoValido(u)) continue;
            Admision& a = admision[static_cast<std::size_t>(u)];
            // Each successful link moves CodigoActual, so it is restored once the table is built.
            a = {CodigoActual, CodigoVisible(), Codigos.Datos[CodigoActual].Tipo};
            hayRecintos = hayRecintos || (a.visible && a.tipo == 401);
        }
        CodigoActual = guardado;
    }
    // Negative indices, indices past the table and slots without a valid link all give null.
    const auto enlace = [&](std::int64_t u) -> const Admision* {
        return u >= 0 && u < std::ssize(admision) && admision[static_cast<std::size_t>(u)].codigo >= 0
                   ? &admision[static_cast<std::size_t>(u)]
                   : nullptr;
    };
    // As AdmiteElemento(i, false, 0), current code included.
    const auto admite = [&](std::int32_t i) {
        const RegElemento& r = Elementos.Datos[i];
        const Admision* a = enlace(r.CodigoUsado);
        if (!a) return false;
        // Moved the same way AdmiteElemento moves it. The coincident lookups only read the table,
        // so nothing needs restoring.
        CodigoActual = a->codigo;
        if (a->visible) return true;
        if (a->tipo != 201 && a->tipo != 203) return false;
        for (std::int16_t cc : {r.Entero1, r.Entero2, r.Entero3}) {
            const Admision* b = enlace(cc);
            if (b && b->visible) return true;
        }
        return false;
    };

    EltoPantalla e;
    std::int32_t ultimoEnlazado = -1;
    if (recorte) {
        std::int32_t ultimoRecinto = -1, ultimoOtro = -1;
        // Scans back from the last record until a non-enclosure is admitted and prepared. On the
        // way it notes the last enclosure and the last record with any valid link.
        for (std::int32_t i = Elementos.Ultimo; i >= 0 && ultimoOtro < 0; --i) {
            const bool admitido = admite(i);
            if (ultimoEnlazado < 0 && enlace(Elementos.Datos[i].CodigoUsado)) ultimoEnlazado = i;
            if (!admitido) continue;
            const bool recinto = Codigos.Datos[CodigoActual].Tipo == 401;
            if (recinto && ultimoRecinto >= 0) continue;
            if (!PreparaElemento(i, e, k, giro, true)) continue;
            (recinto ? ultimoRecinto : ultimoOtro) = i;
        }
        // Without other records the enclosures' walk sets the colour last.
        const std::int32_t ultimo = ultimoOtro >= 0 ? ultimoOtro : ultimoRecinto;
        // Adds the record that sets the colour last, if the window left it out, keeping the list
        // sorted.
        if (ultimo >= 0 && !std::binary_search(lista.begin(), lista.end(), ultimo))
            lista.insert(std::lower_bound(lista.begin(), lista.end(), ultimo), ultimo);
    }
    const auto recorre = [&](auto&& paso) {
        if (recorte) {
            for (const std::int32_t i : lista) paso(i);
        } else {
            // The records are read in order while the drawing writes all over
            // the picture: the ones a little ahead are asked for early.
            constexpr std::int32_t Adelanto = 8;
            const RegElemento* datos = Elementos.Datos.data();
            // The prefetch targets stay within the lesser of Ultimo and the vector's last index.
            // The two hints fetch the record's start and its X0 field.
            const std::int32_t tope = std::min<std::int64_t>(Elementos.Ultimo, std::ssize(Elementos.Datos) - 1);
            for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
                if (i + Adelanto <= tope) {
                    __builtin_prefetch(datos + i + Adelanto);
                    __builtin_prefetch(&datos[i + Adelanto].X0);
                }
                paso(i);
            }
        }
    };

    // Without a shown enclosure code the first walk draws nothing, and the
    // second leaves the current code as it would.
    if (hayRecintos) {
        // Enclosures are drawn in a pass of their own so that every other mark lies on top of
        // them.
        recorre([&](std::int32_t i) {
            if (!admite(i)) return;
            if (Codigos.Datos[CodigoActual].Tipo != 401) return;
            if (!PreparaElemento(i, e, k, giro, true)) return;
            ventana(e);
            colorElemento(e);
            DibujaRecintoPantalla(e, pluma);
        });
    }

    if (UsaListaNombres() && !PuntosNombrados.empty()) DibujaMarcadores(pluma, k);

    recorre([&](std::int32_t i) {
        if (!admite(i)) return;
        if (Codigos.Datos[CodigoActual].Tipo == 401) return;
        if (!PreparaElemento(i, e, k, giro, true)) return;
        ventana(e);
        colorElemento(e);
        DibujaEltoPantalla(e, pluma);
    });
    // Leaves the current code where a plain AdmiteElemento walk would: on the last record with a
    // valid link, whether drawn or not.
    if (ultimoEnlazado >= 0) EnlaceCodigoValido(Elementos.Datos[ultimoEnlazado].CodigoUsado);

    pluma.FijaTipoLinea(0);
    pluma.FijaGrosorLinea(1);
    pluma.FijaTipoSimbolo(4);
    pluma.FijaGrosorSimbolo(1);
    pluma.FijaAnguloSimbolo(0);
    // The number written as text names no font of the list: the pen takes
    // the stroke font.
    pluma.FijaFuenteTexto(std::to_string(fuente));
    pluma.FijaEstiloFuente(0);
    pluma.FijaJustificacion(0);
    pluma.FijaAnguloTexto(0);
    pluma.FijaGrosorTexto(1);
}

void clDat::DibujaMarcadores(clGraf& p, double k) {
    // The marker unit is 24 k, raised so that the 7d-wide box is never narrower than
    // ConvInvertPicBox(6.0). With k 0.01, d is 0.24 and the box 1.68 wide, unless that falls under
    // the minimum.
    double d = 24 * k;
    const double minimo = p.ConvInvertPicBox(6.0);
    if (7 * d < minimo) d = minimo / 7;
    const std::int32_t fondo = p.ColorFondo();
    const std::int32_t inverso = Complemento(fondo);
    // The fill colour is read from the pen while it holds relleno, and the outline is then drawn
    // in the inverse of the background.
    const auto caja = [&](double x1, double y1, double w, double h, std::int32_t relleno) {
        std::vector<PuntoXY> contorno{{x1, y1}, {x1 + w, y1}, {x1 + w, y1 + h}, {x1, y1 + h}, {x1, y1}};
        contorno.reserve(8);
        p.FijaColor(relleno);
        p.FijaTipoLinea(0);
        p.FijaGrosorLinea(1);
        p.FijaTipoTrama(0);
        p.FijaColorTrama(p.Color());
        p.FijaColor(inverso);
        p.Trama(5, contorno, true);
    };
    for (const RegNombreLista& n : PuntosNombrados) {
        double X = n.X, Y = n.Y;
        double x1 = X - d, y1 = Y - 3 * d, x2 = X + 6 * d, y2 = Y + 4 * d;
        if (hayTransformacion_) {
            TransformaVentana(x1, y1, x2, y2);
            TransformaPunto(X, Y);
        }
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
            !std::isfinite(X) || !std::isfinite(Y))
            continue;
        if (!(x2 >= p.XMin() && x1 <= p.XMax() && y2 >= p.YMin() && y1 <= p.YMax())) continue;
        const double w = x2 - x1, h = y2 - y1;
        // A colour that equals the background in its low 24 bits is swapped for the inverse, so
        // the marker stays visible.
        const std::int32_t propio = (n.Color & 0xFFFFFF) == fondo ? inverso : n.Color;
        // State 12 draws a box in the background colour, with a third-size box in the marker's
        // colour at its corner.
        caja(x1, y1, w, h, n.Estado == 12 ? fondo : propio);
        if (n.Estado == 12) caja(x1, y1, w / 3, h / 3, propio);
        p.FijaColor(inverso);
        p.FijaTipoSimbolo(4);
        p.FijaTamañoSimbolo(d);
        p.FijaAnguloSimbolo(0);
        p.FijaGrosorSimbolo(1);
        p.Simbolo(X, Y);
    }
}

// Shows an element in its own colours, flashing it first in the complement
// colour when asked.
void clDat::DestacaElto(cldGElto& elto, clGraf& pluma, bool destello) {
    CompruebaInicializado();
    if (edicionCodigos_) return;
    if (destello) {
        DibujaElto(elto, pluma, -1);
        sistema().Espera(0.15);
    }
    DibujaElto(elto, pluma, 0);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
}
