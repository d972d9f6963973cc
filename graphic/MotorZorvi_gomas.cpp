// Rubber bands, the dragged figure and the snap marker: XOR overlays that
// keep the points they were drawn with, so that drawing them again erases
// them and restores the picture exactly.
#include <cmath>

#include "graphic/MotorZorvi.h"
#include "platform/Lienzo.h"

// PlumaXor saves the pen position, line width, type and colour, then switches to trace mode 7 with
// a solid one-unit line and transparent fill. Its destructor sets mode 13 and restores the rest,
// so overlay drawing inside a scope leaves Graf as it was found.
MotorZorvi::PlumaXor::PlumaXor(MotorZorvi& v, std::int32_t color)
    : v_(v), x_(v.Picture().ActualX()), y_(v.Picture().ActualY()), grosor_(v.Graf.GrosorLinea()),
      tipo_(v.Graf.TipoLinea()), color_(v.Graf.Color()) {
    v.Graf.FijaModoTrazo(7);
    v.Graf.FijaTipoLinea(0);
    v.Graf.FijaGrosorLinea(1);
    v.Graf.FijaColor(color);
    v.Picture().FijaColorFrente(color);
    v.Picture().FijaRelleno(erTransparente, 0);
}

MotorZorvi::PlumaXor::~PlumaXor() {
    v_.Graf.FijaModoTrazo(13);
    v_.Graf.FijaTipoLinea(tipo_);
    v_.Graf.FijaGrosorLinea(grosor_);
    v_.Graf.FijaColor(color_);
    v_.Picture().FijaActual(x_, y_);
}

void MotorZorvi::PonerGoma(std::int16_t tipo) {
    // A visible band and snap marker are erased before the kind changes, because erasing redraws
    // the same figure.
    if (GomaVisible != 0) DibujaElastica(0, 0);
    if (MarcaProximo != 0) DibujaMarcaProximo(0, 0);
    if (tipo >= 1 && tipo <= 5) {
        TipoGoma = tipo;
    } else {
        TipoGoma = 0;
        GiroFigura = false;
        UltimoFigura = -1;
        // Kinds outside 1 to 5 turn the band off. They also reset the dragged figure to 512 empty
        // points, with UltimoFigura = -1 so nothing is dragged.
        FiguraArrastre.assign(512, PuntoXYZ{});
    }
}

void MotorZorvi::DibujaElastica(double x, double y) {
    if (Fase == 1 || CursoresOcultos) return;
    // While zooming, only an erase of a visible band is allowed.
    if (GomaVisible == 0 && (FiguraZoom != 0 || ModoZoom != 0)) return;
    Lienzo& pic = Picture();
    const PlumaXor pluma(*this, TipoGoma == 5 ? 0x008080 : Estado.ColorElastica);  // RGB(128, 128, 0) for kind 5
    bool dibujar = true;
    // A visible band is redrawn from its stored points to erase it, and x and y are ignored.
    // Otherwise the pointer and endpoints are stored first, then drawn.
    if (GomaVisible != 0) {
        GomaVisible = 0;
    } else if (TipoGoma != 0) {
        XGomaPuntero = x, YGomaPuntero = y;
        if (TipoGoma <= 4) {
            XGoma1 = XBaseGoma, YGoma1 = YBaseGoma;
            if (TipoGoma == 4) XGoma2 = XBase2Goma, YGoma2 = YBase2Goma;
        } else if (UltimoGoma >= 2) {
            // Clamping keeps both ActualGoma and ActualGoma+1 as points of the band. With
            // UltimoGoma = 3 and ActualGoma = 5 it uses points 2 and 3.
            ActualGoma = std::clamp(ActualGoma, std::int32_t{1}, UltimoGoma - 1);
            XGoma1 = PuntosGoma[ActualGoma].X, YGoma1 = PuntosGoma[ActualGoma].Y;
            XGoma2 = PuntosGoma[ActualGoma + 1].X, YGoma2 = PuntosGoma[ActualGoma + 1].Y;
        }
        GomaVisible = TipoGoma;
    } else {
        dibujar = false;
    }
    if (dibujar) {
        auto linea = [&](double x1, double y1, double x2, double y2) {
            Graf.CoordPicBox(x1, y1);
            Graf.CoordPicBox(x2, y2);
            pic.FijaActual(x1, y1);
            pic.LineaA(x2, y2);
        };
        // The last placed point is capped at the size of Puntos minus one before case 3 indexes
        // it.
        const std::int32_t ultimoPunto = std::min<std::int32_t>(UltimoPunto, static_cast<std::int32_t>(Puntos.size()) - 1);
        switch (TipoGoma) {
        case 1: linea(XGoma1, YGoma1, XGomaPuntero, YGomaPuntero); break;
        case 2: {
            double x1 = XGoma1, y1 = YGoma1, x2 = XGomaPuntero, y2 = YGomaPuntero;
            Graf.CoordPicBox(x1, y1);
            Graf.CoordPicBox(x2, y2);
            pic.Caja(x1, y1, x2, y2);
            break;
        }
        case 3:
            for (std::int32_t i = 1; i <= ultimoPunto; ++i)
                linea(Puntos[i - 1].X, Puntos[i - 1].Y, Puntos[i].X, Puntos[i].Y);
            linea(XGoma1, YGoma1, XGomaPuntero, YGomaPuntero);
            break;
        case 4:
            linea(XGoma1, YGoma1, XGomaPuntero, YGomaPuntero);
            linea(XGoma2, YGoma2, XGomaPuntero, YGomaPuntero);
            break;
        // The pointer splits band segment ActualGoma..ActualGoma+1 into two lines, and the
        // segments on either side are drawn unchanged.
        case 5:
            if (UltimoGoma >= 2 && UltimoGoma < static_cast<std::int32_t>(PuntosGoma.size())) {
                ActualGoma = std::clamp(ActualGoma, std::int32_t{1}, UltimoGoma - 1);
                for (std::int32_t i = 1; i <= ActualGoma; ++i)
                    linea(PuntosGoma[i - 1].X, PuntosGoma[i - 1].Y, PuntosGoma[i].X, PuntosGoma[i].Y);
                linea(XGoma1, YGoma1, XGomaPuntero, YGomaPuntero);
                linea(XGomaPuntero, YGomaPuntero, XGoma2, YGoma2);
                for (std::int32_t i = ActualGoma + 2; i <= UltimoGoma; ++i)
                    linea(PuntosGoma[i - 1].X, PuntosGoma[i - 1].Y, PuntosGoma[i].X, PuntosGoma[i].Y);
            }
            break;
        default: break;
        }
        DibujaFiguraGoma();
        controles_.MuestraPicture();
    }
}

// The figure dragged or turned with the pointer, at the stored first point and pointer.
void MotorZorvi::DibujaFiguraGoma() {
    if (UltimoFigura <= 0 || UltimoFigura >= static_cast<std::int32_t>(FiguraArrastre.size())) return;
    Lienzo& pic = Picture();
    // Point 0 is forced to Z = -1 so the figure opens with a move. Every later point with Z < 0
    // also starts a new stroke instead of a line.
    FiguraArrastre[0].Z = -1;
    const double dx = XGomaPuntero - XGoma1, dy = YGomaPuntero - YGoma1;
    clMath g;
    // The shared Gm is used when it is set; otherwise a local clMath is used.
    clMath& m = Gm ? *Gm : g;
    // With turning on, each point keeps its distance from the first point, and its angle from
    // DistanciaAzimut is shifted by r, the pointer's azimuth. Without turning, points only move by
    // the pointer offset.
    const double r = GiroFigura ? m.NormalizaAngulo(m.Azimut(dx, dy)) : 0;
    for (std::int32_t i = 0; i <= UltimoFigura; ++i) {
        const PuntoXYZ& p = FiguraArrastre[i];
        double x = p.X + dx, y = p.Y + dy;
        if (GiroFigura) {
            double a = 0;
            const double d = m.DistanciaAzimut(a, XGoma1, YGoma1, p.X, p.Y);
            x = XGoma1 + d * std::cos(a + r);
            y = YGoma1 + d * std::sin(a + r);
        }
        Graf.CoordPicBox(x, y);
        if (p.Z < 0) pic.FijaActual(x, y);
        else pic.LineaA(x, y);
    }
}

void MotorZorvi::DibujaMarcaProximo(double x, double y) {
    if (Fase == 1 || CursoresOcultos) return;
    if (MarcaProximo == 0 && (FiguraZoom != 0 || ModoZoom != 0)) return;
    Lienzo& pic = Picture();
    const PlumaXor pluma(*this, Estado.ColorElastica);
    // This is a toggle as in DibujaElastica. The value 1000 marks the marker as shown.
    if (MarcaProximo != 0) {
        MarcaProximo = 0;
    } else {
        XMarcaProximo = x, YMarcaProximo = y;
        MarcaProximo = 1000;
    }
    // The earlier value is restored rather than cleared, so a marker drawn during a redraw leaves
    // Dibujando set.
    const bool dibujando = Dibujando;
    Dibujando = true;
    double px = XMarcaProximo, py = YMarcaProximo;
    Graf.CoordPicBox(px, py);
    pic.Circulo(px, py, 7);
    // The marker is a circle of radius 7 pixels with a five-pixel cross at its centre.
    for (const auto& [ox, oy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}) pic.Punto(px + ox, py + oy);
    Dibujando = dibujando;
    controles_.MuestraPicture();
}

void MotorZorvi::OcultaCursores() {
    // Each overlay is erased before the flag is set, because the drawing methods return early once
    // CursoresOcultos is true.
    if (FiguraZoomVisible != 0) DibujaFiguraZoom(0, 0);
    if (GomaVisible != 0) DibujaElastica(0, 0);
    if (MarcaProximo != 0) DibujaMarcaProximo(0, 0);
    CursoresOcultos = true;
}
