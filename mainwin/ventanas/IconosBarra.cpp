/*
 * Draws every toolbar button's picture in code rather than loading it from files. Dibujos builds,
 * once, a map from button key to a drawing function. Each drawing paints on a 22 × 22 logical
 * square through Lapiz, which wraps one QPainter. IconoBoton finds the key and, for scales 1 and
 * 2, paints the drawing on a transparent pixmap scaled so the same coordinates fill it. It gathers
 * both pixmaps into one QIcon. Pen, brush and font set by one helper carry over into the next call
 * within the same drawing, so the order of calls inside each drawing decides its colours.
 */
#include "mainwin/ventanas/IconosBarra.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <initializer_list>
#include <map>

namespace {

// The shared palette: Trazo is the outline colour and the default for text and dots, while the
// others are fills and accents.
const QColor Trazo(40, 45, 60);
const QColor Azul(30, 90, 200);
const QColor Rojo(200, 40, 40);
const QColor Verde(30, 140, 60);
const QColor Papel(255, 255, 250);
const QColor Amarillo(245, 205, 90);
const QColor Cielo(170, 205, 240);

// The pen and brush helpers every drawing below shares.
struct Lapiz {
    // A reference to the painter of the pixmap being drawn. It is only valid while IconoBoton runs
    // one drawing.
    QPainter& g;
    // Round caps and joins keep short strokes from looking clipped. The width is in logical units,
    // so at scale 2 a width of 1.2 covers 2.4 pixels.
    void Pluma(const QColor& c, double ancho = 1.2, Qt::PenStyle estilo = Qt::SolidLine) {
        g.setPen(QPen(c, ancho, estilo, Qt::RoundCap, Qt::RoundJoin));
    }
    void Relleno(const QColor& c) { g.setBrush(c); }
    void SinRelleno() { g.setBrush(Qt::NoBrush); }
    void Linea(double x1, double y1, double x2, double y2) { g.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    // Quebrada leaves the shape open and unfilled, while Poligono below closes it and fills it
    // with whatever brush is current.
    void Quebrada(std::initializer_list<QPointF> p) { g.drawPolyline(p.begin(), static_cast<int>(p.size())); }
    void Poligono(std::initializer_list<QPointF> p) { g.drawPolygon(p.begin(), static_cast<int>(p.size())); }
    void Rect(double x, double y, double w, double h) { g.drawRect(QRectF(x, y, w, h)); }
    void Elipse(double cx, double cy, double rx, double ry) { g.drawEllipse(QPointF(cx, cy), rx, ry); }
    // The save and restore keep the caller's pen and brush, so a mark can sit between strokes
    // without resetting them. The mark is a 3.2-unit square centred on (x, y) with no outline.
    void Marca(double x, double y, const QColor& c = Azul) {
        g.save();
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawRect(QRectF(x - 1.6, y - 1.6, 3.2, 3.2));
        g.restore();
    }
    // Like Marca, a borderless filled disc of radius r that leaves the caller's pen and brush
    // untouched.
    void Punto(double x, double y, double r = 1.8, const QColor& c = Trazo) {
        g.save();
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawEllipse(QPointF(x, y), r, r);
        g.restore();
    }
    // A line ending in an arrow head at (x2, y2).
    void Flecha(double x1, double y1, double x2, double y2, const QColor& c = Azul) {
        // Flecha sets the pen itself, so the pen stays at this colour and width after the call for
        // whatever the drawing does next.
        Pluma(c, 1.4);
        Linea(x1, y1, x2, y2);
        // The line runs from the tip back to the start, so its angle points away from the tip.
        // Turning a 4-unit copy by ±30° gives the two barbs. Example: Flecha(11, 11, 11, 2) points
        // up, so l points down (270°) and the barbs lie at 300° and 240°, down-right and down-left
        // of the tip.
        const QLineF l(QPointF(x2, y2), QPointF(x1, y1));
        QLineF a = l;
        a.setLength(4);
        a.setAngle(l.angle() + 30);
        QLineF b = l;
        b.setLength(4);
        b.setAngle(l.angle() - 30);
        g.drawLine(a);
        g.drawLine(b);
    }
    // A curved arrow: an arc from the start angle sweeping its span (degrees,
    // counter-clockwise positive), with the head at its end.
    void ArcoFlecha(double cx, double cy, double r, double inicio, double barrido, const QColor& c = Azul) {
        // The pen is set and the brush is cleared here, so both remain in this state for any later
        // call in the same drawing.
        Pluma(c, 1.6);
        SinRelleno();
        QPainterPath p;
        const QRectF caja(cx - r, cy - r, 2 * r, 2 * r);
        // arcMoveTo places the path's start on the circle at the start angle, so no line is drawn
        // from the box's corner to the arc.
        p.arcMoveTo(caja, inicio);
        p.arcTo(caja, inicio, barrido);
        g.drawPath(p);
        const QPointF fin = p.currentPosition();
        // The direction of travel at the arc's end is the end angle plus 90° for a
        // counter-clockwise sweep, or minus 90° for a clockwise one. The barbs point back along
        // it, at 180° ± 25°. Example: Deshacer starts at -20° and sweeps 200°, ending at 180°.
        // That gives tang 270° (down), so the barbs point up from the end and the head faces down.
        const double tang = inicio + barrido + (barrido > 0 ? 90 : -90);
        for (double d : {25.0, -25.0}) {
            QLineF h = QLineF::fromPolar(4.5, tang + 180 + d);
            g.drawLine(fin, fin + h.p2());
        }
    }
    // The pixel size is in logical units because the painter is already scaled, so it doubles with
    // the pixmap. setPen with a colour replaces the pen with a thin solid one, and later strokes
    // must set their own pen again. The text is centred in r and bold unless asked otherwise.
    void Texto(const QRectF& r, const QString& s, int px, const QColor& c = Trazo, bool negrita = true) {
        QFont f = g.font();
        f.setPixelSize(px);
        f.setBold(negrita);
        g.setFont(f);
        g.setPen(c);
        g.drawText(r, Qt::AlignCenter, s);
    }
    // A page with its top-right corner cut 4 units in. The polyline then draws the fold. With the
    // defaults the page spans (4, 2) to (17, 20).
    void Hoja(double x = 4, double y = 2, double w = 13, double h = 18) {
        Pluma(Trazo, 1);
        Relleno(Papel);
        Poligono({{x, y}, {x + w - 4, y}, {x + w, y + 4}, {x + w, y + h}, {x, y + h}});
        Quebrada({{x + w - 4, y}, {x + w - 4, y + 4}, {x + w, y + 4}});
    }
    // The handle is drawn first, from a point 0.7 r along the diagonal, about on the rim. The
    // filled lens drawn next covers its inner end.
    void Lupa(double cx, double cy, double r = 5.5) {
        Pluma(Trazo, 2);
        Linea(cx + r * 0.7, cy + r * 0.7, cx + r * 0.7 + 5, cy + r * 0.7 + 5);
        Pluma(Trazo, 1.3);
        Relleno(QColor(225, 240, 255));
        Elipse(cx, cy, r, r);
    }
    // Fixed in place, taking no arguments: a blue body with a cut corner, a paper rectangle at the
    // top and a grey one at the bottom.
    void Disco() {
        Pluma(Trazo, 1);
        Relleno(Azul);
        Poligono({{3, 3}, {17, 3}, {19, 5}, {19, 19}, {3, 19}});
        Relleno(Papel);
        Rect(6, 3, 10, 6);
        Relleno(QColor(210, 215, 225));
        Rect(6, 12, 10, 7);
    }
    // A monitor with a neck and foot below. The string is centred on the screen at 10 px in blue.
    void Pantalla(const QString& s) {
        Pluma(Trazo, 1);
        Relleno(QColor(225, 235, 250));
        Rect(2, 3, 18, 13);
        Linea(8, 19, 14, 19);
        Linea(11, 16, 11, 19);
        Texto(QRectF(2, 3, 18, 13), s, 10, Azul);
    }
    // A rounded tag holding a short string. Strings longer than two characters are set at 7 px,
    // others at 9 px, so "SC" and "+1" (two characters) get 9 px. An empty string leaves just the
    // tag, as PROPHerencia uses it.
    void Etiqueta(const QString& s, const QColor& fondo = QColor(235, 238, 245)) {
        Pluma(Trazo, 1);
        Relleno(fondo);
        g.drawRoundedRect(QRectF(1.5, 3.5, 19, 15), 2, 2);
        Texto(QRectF(1.5, 3.5, 19, 15), s, s.size() > 2 ? 7 : 9);
    }
    // A pale green irregular five-sided plot, reused by Zlimites, Area and EPLCN.
    void Parcela() {
        Pluma(Trazo, 1.3);
        Relleno(QColor(200, 225, 200));
        Poligono({{3, 7}, {10, 3}, {19, 6}, {17, 18}, {5, 17}});
    }
    // Two diagonals reaching r from the centre each way, so Cruz(11, 11, 6) spans 6 to 17 on both
    // axes.
    void Cruz(double cx, double cy, double r, const QColor& c = Rojo) {
        Pluma(c, 2.2);
        Linea(cx - r, cy - r, cx + r, cy + r);
        Linea(cx - r, cy + r, cx + r, cy - r);
    }
    // Four arrows from the centre (11, 11), each reaching 9 units out along an axis.
    void CuatroFlechas() {
        Flecha(11, 11, 11, 2);
        Flecha(11, 11, 11, 20);
        Flecha(11, 11, 2, 11);
        Flecha(11, 11, 20, 11);
    }
    // The hills are drawn with no outline, and the pen is still empty when this returns. Callers
    // that stroke afterwards (VsI through Texto, Plano through Pluma) set a pen first.
    void Imagen() {
        Pluma(Trazo, 1);
        Relleno(Cielo);
        Rect(2, 4, 18, 14);
        g.setPen(Qt::NoPen);
        Relleno(Verde);
        Poligono({{3, 17}, {9, 9}, {13, 14}, {16, 11}, {19, 17}});
        Relleno(Amarillo);
        Elipse(15, 8, 2, 2);
    }
    // Both segments step (13, -11), so they stay parallel. The blue one is the dark one moved by
    // (4, 4).
    void Paralelas() {
        Pluma(Trazo, 1.4);
        Linea(3, 15, 16, 4);
        Pluma(Azul, 1.4);
        Linea(7, 19, 20, 8);
    }
};

using Dibujo = std::function<void(Lapiz&)>;

// A button key whose picture is only its letters: the codes of the code
// buttons, which a technician knows by name.
Dibujo Letras(const char* s, QColor fondo = QColor(235, 238, 245)) {
    // The lambda keeps the pointer, not a copy of the characters. Every call below passes a string
    // literal, which lives as long as the map.
    return [s, fondo](Lapiz& l) { l.Etiqueta(QString::fromUtf8(s), fondo); };
}

// A function-local static, so the map is built on the first call only and then shared. The
// language guarantees that build happens once even with concurrent first calls. In the brace list
// a repeated key would keep only its first drawing.
const std::map<std::string, Dibujo>& Dibujos() {
    static const std::map<std::string, Dibujo> d = {
        // File and view.
        {"New", [](Lapiz& l) { l.Hoja(); }},
        {"Open",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Amarillo);
             // The folder's back with its tab, then a lighter front flap below shifted right so it
             // looks opened.
             l.Poligono({{2, 5}, {8, 5}, {10, 7}, {18, 7}, {18, 18}, {2, 18}});
             l.Relleno(QColor(250, 225, 140));
             l.Poligono({{2, 18}, {5, 10}, {21, 10}, {18, 18}});
         }},
        {"Save", [](Lapiz& l) { l.Disco(); }},
        {"Print1",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             // Paper feeding in at the top, the grey body across the middle, the printed sheet
             // coming out below, and a small green light on the body.
             l.Rect(6, 2, 10, 7);
             l.Relleno(QColor(190, 195, 205));
             l.Rect(2, 8, 18, 8);
             l.Relleno(Papel);
             l.Rect(6, 13, 10, 7);
             l.Punto(17, 10.5, 1, Verde);
         }},
        {"Preview",
         [](Lapiz& l) {
             l.Hoja(2, 2, 12, 17);
             l.Lupa(13, 12, 4.5);
         }},
        {"Seleccionar",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             // A pointer arrow outline, tip at (5, 2).
             l.Poligono({{5, 2}, {5, 17}, {9, 13}, {12, 20}, {14, 19}, {11, 12}, {16, 12}});
         }},
        {"Copy",
         [](Lapiz& l) {
             l.Hoja(2, 1, 11, 14);
             // The second sheet is drawn after the first, so it covers the first's lower right.
             l.Hoja(8, 6, 11, 14);
         }},
        {"Find", [](Lapiz& l) { l.Lupa(9, 9, 6); }},
        {"Info",
         [](Lapiz& l) {
             l.Pluma(Azul, 1.2);
             l.Relleno(Azul);
             l.Elipse(11, 11, 9, 9);
             // The white letter is centred on the blue disc, whose 9-unit radius fills the square
             // from 2 to 20.
             l.Texto(QRectF(2, 2, 18, 18), "i", 14, Qt::white);
         }},
        {"Escape", [](Lapiz& l) { l.Cruz(11, 11, 6); }},
        {"Encuadre", [](Lapiz& l) { l.CuatroFlechas(); }},
        {"Vistair",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(QColor(225, 235, 250));
             l.Rect(2, 3, 18, 16);
             l.Pluma(Rojo, 1.4);
             l.SinRelleno();
             // The red rectangle without fill stands for the part of the view being shown.
             l.Rect(8, 8, 7, 5);
         }},
        {"Zarrastre",
         [](Lapiz& l) {
             l.Lupa(8, 8, 5.5);
             l.Flecha(19, 9, 19, 19, Rojo);
         }},
        {"Zventana",
         [](Lapiz& l) {
             l.Pluma(Azul, 1.2, Qt::DashLine);
             l.SinRelleno();
             l.Rect(2, 2, 14, 12);
             l.Lupa(13, 13, 4.5);
         }},
        {"ZCentro",
         [](Lapiz& l) {
             l.Lupa(9, 9, 6);
             l.Pluma(Rojo, 1.2);
             l.Linea(9, 5, 9, 13);
             l.Linea(5, 9, 13, 9);
         }},
        {"Zpanoramica",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(QColor(225, 235, 250));
             l.Rect(6, 6, 10, 10);
             // Arrows start at the square's four corners and point outwards to the icon's corners.
             l.Flecha(6, 6, 1, 1);
             l.Flecha(16, 6, 21, 1);
             l.Flecha(6, 16, 1, 21);
             l.Flecha(16, 16, 21, 21);
         }},
        {"Zlimites",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.6);
             // Four corner brackets framing the plot drawn by Parcela.
             l.Quebrada({{2, 7}, {2, 2}, {7, 2}});
             l.Quebrada({{15, 2}, {20, 2}, {20, 7}});
             l.Quebrada({{2, 15}, {2, 20}, {7, 20}});
             l.Quebrada({{15, 20}, {20, 20}, {20, 15}});
             l.Parcela();
         }},
        {"Zminus",
         [](Lapiz& l) {
             l.Lupa(9, 9, 6);
             l.Pluma(Trazo, 1.8);
             l.Linea(6, 9, 12, 9);
         }},
        {"Zplus",
         [](Lapiz& l) {
             l.Lupa(9, 9, 6);
             l.Pluma(Trazo, 1.8);
             l.Linea(6, 9, 12, 9);
             l.Linea(9, 6, 9, 12);
         }},
        {"Zanterior",
         [](Lapiz& l) {
             l.Lupa(12, 8, 5);
             l.Flecha(10, 18, 1, 18);
         }},
        {"Zsiguiente",
         [](Lapiz& l) {
             l.Lupa(7, 8, 5);
             l.Flecha(11, 18, 20, 18);
         }},
        {"D2ST", [](Lapiz& l) { l.Pantalla("T"); }},
        {"D2S1", [](Lapiz& l) { l.Pantalla("1"); }},
        {"D2S2", [](Lapiz& l) { l.Pantalla("2"); }},
        {"D2S3", [](Lapiz& l) { l.Pantalla("3"); }},
        {"D2S4", [](Lapiz& l) { l.Pantalla("4"); }},
        {"D2S0", [](Lapiz& l) { l.Pantalla("0"); }},
        {"MosaicV",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             l.Rect(2, 3, 8, 16);
             l.Rect(12, 3, 8, 16);
             l.Relleno(Azul);
             l.Rect(2, 3, 8, 3);
             l.Rect(12, 3, 8, 3);
         }},
        {"Maximiz",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             l.Rect(2, 2, 18, 18);
             l.Relleno(Azul);
             l.Rect(2, 2, 18, 4);
         }},
        {"VsI",
         [](Lapiz& l) {
             l.Imagen();
             l.Texto(QRectF(2, 4, 18, 14), "R", 9, Rojo);
         }},
        {"Distancia",
         [](Lapiz& l) {
             l.Flecha(11, 11, 2, 11);
             l.Flecha(11, 11, 20, 11);
             l.Pluma(Trazo, 1.2);
             l.Linea(2, 5, 2, 17);
             l.Linea(20, 5, 20, 17);
         }},
        {"Area",
         [](Lapiz& l) {
             l.Parcela();
             l.Texto(QRectF(3, 4, 16, 14), "m²", 7);
         }},
        {"CC",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Relleno(Papel);
             l.Poligono({{3, 10}, {11, 3}, {19, 10}, {19, 19}, {3, 19}});
             l.Relleno(Amarillo);
             l.Rect(9, 13, 4, 6);
         }},
        // Codes and editing.
        {"Codigo",
         [](Lapiz& l) {
             l.Etiqueta("C");
             l.Flecha(12, 17, 20, 17);
         }},
        {"CodigoEd",
         [](Lapiz& l) {
             l.Etiqueta("C");
             l.Pluma(Rojo, 2);
             l.Linea(13, 19, 20, 12);
         }},
        {"CodigoSel",
         [](Lapiz& l) {
             l.Etiqueta("C");
             l.Pluma(Verde, 2);
             l.Quebrada({{12, 16}, {15, 19}, {21, 12}});
         }},
        {"SuperCodigo", Letras("SC")},
        {"SuperCodigoSel",
         [](Lapiz& l) {
             l.Etiqueta("SC");
             l.Pluma(Verde, 2);
             l.Quebrada({{12, 16}, {15, 19}, {21, 12}});
         }},
        {"D2UR", Letras("U", QColor(255, 235, 215))},
        {"D2RU", Letras("R", QColor(220, 245, 215))},
        {"D2LB", Letras("L", QColor(225, 235, 250))},
        {"Atributos",
         [](Lapiz& l) {
             l.Hoja();
             l.Pluma(Azul, 1.2);
             for (double y : {8.0, 11.0, 14.0, 17.0}) l.Linea(6, y, 14, y);
         }},
        {"CotaZ",
         [](Lapiz& l) {
             // Texto leaves a thin pen, and Flecha then sets its own.
             l.Texto(QRectF(1, 4, 12, 16), "Z", 13);
             l.Flecha(17, 19, 17, 3);
         }},
        {"IncAuto", Letras("+1")},
        {"Deshacer", [](Lapiz& l) { l.ArcoFlecha(11, 12, 7, -20, 200); }},
        {"Rehacer", [](Lapiz& l) { l.ArcoFlecha(11, 12, 7, 200, -200); }},
        {"EPLCN",
         [](Lapiz& l) {
             l.Parcela();
             l.Punto(11, 11, 2, Rojo);
         }},
        {"SelPoligono",
         [](Lapiz& l) {
             l.Pluma(Azul, 1.2, Qt::DashLine);
             l.SinRelleno();
             l.Poligono({{2, 8}, {9, 2}, {20, 5}, {14, 12}, {19, 20}, {4, 18}});
         }},
        {"SelMultiple",
         [](Lapiz& l) {
             l.Pluma(Azul, 1.2, Qt::DashLine);
             l.SinRelleno();
             l.Rect(2, 2, 18, 14);
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             l.Poligono({{12, 10}, {12, 21}, {15, 18}, {17, 21}, {18.5, 20}, {16.5, 17}, {20, 17}});
         }},
        {"SelUnitaria",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 19, 20, 3);
             l.Marca(11, 11, Rojo);
             l.Pluma(Trazo, 1);
             l.Relleno(Papel);
             l.Poligono({{12, 12}, {12, 21}, {14.5, 18.5}, {16, 21.5}, {17.5, 21}, {16, 18}, {19, 18}});
         }},
        {"EdSelGuardar",
         [](Lapiz& l) {
             l.Disco();
             l.Flecha(11, 0, 11, 9, Rojo);
         }},
        {"EdSelRecuperar",
         [](Lapiz& l) {
             l.Disco();
             l.Flecha(11, 10, 11, 1, Verde);
         }},
        {"Girar", [](Lapiz& l) { l.ArcoFlecha(11, 11, 8, 90, 270); }},
        {"Mover", [](Lapiz& l) { l.CuatroFlechas(); l.Punto(11, 11, 2.2, Rojo); }},
        {"MoverVertice",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Quebrada({{2, 18}, {8, 8}, {20, 14}});
             l.Marca(8, 8, Rojo);
             l.Flecha(9, 7, 16, 2);
         }},
        {"BorrarVertice",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Quebrada({{2, 18}, {9, 9}, {20, 16}});
             l.Cruz(9, 6, 3);
         }},
        {"Duplicar",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.2);
             l.Relleno(QColor(200, 225, 200));
             l.Rect(2, 2, 11, 9);
             l.Relleno(QColor(200, 215, 245));
             l.Rect(9, 11, 11, 9);
         }},
        {"ParalelaEd",
         [](Lapiz& l) {
             l.Paralelas();
             l.Pluma(Rojo, 2);
             l.Linea(14, 20, 20, 14);
         }},
        {"TpLog",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 4, 20, 18);
             l.Linea(2, 18, 20, 4);
             l.Punto(11, 11, 2.4, Rojo);
         }},
        {"Eliminar",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(QColor(210, 215, 225));
             l.Poligono({{5, 6}, {17, 6}, {16, 20}, {6, 20}});
             l.Rect(3, 4, 16, 2);
             l.Rect(9, 2, 4, 2);
             l.Pluma(Trazo, 1);
             for (double x : {8.5, 11.0, 13.5}) l.Linea(x, 9, x, 18);
         }},
        // Drawing modes.
        {"GrNormal",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Quebrada({{2, 18}, {7, 6}, {14, 14}, {20, 3}});
             // One mark on each vertex of the line.
             for (auto p : {QPointF(2, 18), QPointF(7, 6), QPointF(14, 14), QPointF(20, 3)}) l.Marca(p.x(), p.y());
         }},
        {"Circulo",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.SinRelleno();
             l.Elipse(11, 11, 8, 8);
             l.Punto(11, 11, 1.5, Azul);
         }},
        {"Rectangulo3Pts",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.SinRelleno();
             l.Poligono({{2, 9}, {12, 2}, {20, 13}, {10, 20}});
             l.Marca(2, 9);
             l.Marca(12, 2);
             l.Marca(20, 13);
         }},
        {"Spline",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.SinRelleno();
             QPainterPath p(QPointF(2, 17));
             // A cubic passes through its end points but not its control points. At t = 0.5 it is
             // at ((2 + 21 + 42 + 20) / 8, (17 + 0 + 72 + 5) / 8) = (10.6, 11.75). The middle mark
             // at (11, 11) sits near it.
             p.cubicTo(QPointF(7, 0), QPointF(14, 24), QPointF(20, 5));
             l.g.drawPath(p);
             l.Marca(2, 17);
             l.Marca(11, 11);
             l.Marca(20, 5);
         }},
        {"Paralela", [](Lapiz& l) { l.Paralelas(); }},
        {"ParalSpline",
         [](Lapiz& l) {
             l.SinRelleno();
             // The same curve drawn twice, 3 units up in Trazo and 3 units down in Azul.
             for (double dy : {-3.0, 3.0}) {
                 l.Pluma(dy < 0 ? Trazo : Azul, 1.4);
                 QPainterPath p(QPointF(2, 12 + dy));
                 p.cubicTo(QPointF(7, 2 + dy), QPointF(14, 22 + dy), QPointF(20, 10 + dy));
                 l.g.drawPath(p);
             }
         }},
        {"ParalAncho",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 4, 20, 4);
             l.Linea(2, 18, 20, 18);
             l.Flecha(11, 11, 11, 5, Rojo);
             l.Flecha(11, 11, 11, 17, Rojo);
         }},
        {"PROPCirculo",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.SinRelleno();
             l.Elipse(9, 9, 7, 7);
             l.Texto(QRectF(11, 11, 11, 11), "?", 11, Rojo);
         }},
        {"PROPRectangulo",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.SinRelleno();
             l.Rect(2, 2, 14, 12);
             l.Texto(QRectF(11, 11, 11, 11), "?", 11, Rojo);
         }},
        {"Angulo",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Quebrada({{20, 19}, {3, 19}, {16, 4}});
             // The arc is centred on the vertex (3, 19) with radius 10 and runs from 0° to 48°.
             // The second leg goes 13 right and 15 up, about 49°, so the arc ends near that leg.
             l.ArcoFlecha(3, 19, 10, 0, 48, Rojo);
         }},
        {"Orto",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.6);
             l.Quebrada({{4, 2}, {4, 19}, {20, 19}});
             l.Pluma(Rojo, 1.2);
             l.SinRelleno();
             l.Rect(4, 13, 6, 6);
         }},
        // Reference and line tools.
        {"AGRef",
         [](Lapiz& l) {
             l.Hoja(2, 1, 12, 15);
             l.Hoja(8, 5, 12, 15);
             l.Texto(QRectF(8, 8, 12, 12), "R", 9, Rojo);
         }},
        {"DuplicarRef",
         [](Lapiz& l) {
             l.Hoja(2, 1, 11, 15);
             l.Texto(QRectF(2, 4, 11, 12), "R", 9, Rojo);
             l.Flecha(11, 14, 20, 20);
         }},
        {"ImagenRef", [](Lapiz& l) { l.Imagen(); }},
        {"InfoSpf",
         [](Lapiz& l) {
             l.Hoja();
             l.Texto(QRectF(4, 6, 13, 12), "m²", 7, Azul);
         }},
        {"PtsRef",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Relleno(QColor(245, 245, 235));
             l.Poligono({{11, 2}, {20, 19}, {2, 19}});
             l.Punto(11, 13, 2, Rojo);
         }},
        {"Vertices",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Quebrada({{2, 17}, {7, 5}, {14, 15}, {20, 4}});
             // Only the inner vertices are marked, unlike Extremos below, which marks only the two
             // ends.
             for (auto p : {QPointF(7, 5), QPointF(14, 15)}) l.Marca(p.x(), p.y(), Rojo);
         }},
        {"Extremos",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.3);
             l.Quebrada({{3, 17}, {7, 5}, {14, 15}, {19, 4}});
             for (auto p : {QPointF(3, 17), QPointF(19, 4)}) l.Marca(p.x(), p.y(), Rojo);
         }},
        {"PROPHerencia",
         [](Lapiz& l) {
             // The empty tag gives just the rounded background behind the two boxes.
             l.Etiqueta("");
             l.Pluma(Trazo, 1);
             l.Relleno(QColor(200, 225, 200));
             l.Rect(3, 2, 7, 6);
             l.Rect(12, 14, 7, 6);
             l.Flecha(7, 8, 12, 16);
         }},
        {"ZHerencia",
         [](Lapiz& l) {
             l.Texto(QRectF(1, 1, 12, 12), "Z", 11);
             l.Texto(QRectF(10, 10, 12, 12), "Z", 11, Azul);
             l.Flecha(6, 12, 12, 18);
         }},
        {"CortarLinea",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 11, 9, 11);
             l.Linea(13, 11, 20, 11);
             l.Pluma(Rojo, 1.4);
             l.Linea(8, 3, 14, 19);
         }},
        {"InsertarLinea",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 15, 20, 15);
             l.Pluma(Verde, 2);
             l.Linea(11, 3, 11, 11);
             l.Linea(7, 7, 15, 7);
         }},
        {"UnirLineas",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(2, 6, 12, 6);
             l.Linea(16, 3, 16, 20);
             l.Pluma(Rojo, 1.2, Qt::DotLine);
             l.Linea(12, 6, 16, 6);
         }},
        {"InterpolCurvas",
         [](Lapiz& l) {
             l.SinRelleno();
             l.Pluma(Verde, 1.2);
             // Each ellipse is one unit wider than tall: radii (4, 3), (7, 6) and (10, 9) about
             // the same centre.
             for (double r : {3.0, 6.0, 9.0}) l.Elipse(11, 11, r + 1, r);
         }},
        // Capture modes.
        {"Dibujar",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(Amarillo);
             l.Poligono({{4, 15}, {15, 4}, {18, 7}, {7, 18}});
             l.Relleno(QColor(240, 200, 170));
             l.Poligono({{4, 15}, {7, 18}, {2, 20}});
         }},
        {"Cuadricula",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.SinRelleno();
             for (double v : {2.0, 8.0, 14.0, 20.0}) {
                 l.Linea(v, 2, v, 20);
                 l.Linea(2, v, 20, v);
             }
         }},
        {"ProxPt",
         [](Lapiz& l) {
             l.Pluma(Rojo, 1.2);
             l.SinRelleno();
             l.Elipse(11, 11, 7, 7);
             l.Punto(11, 11, 2.2);
         }},
        {"ProxLin",
         [](Lapiz& l) {
             l.Pluma(Rojo, 1.2);
             l.SinRelleno();
             l.Elipse(11, 11, 7, 7);
             l.Pluma(Trazo, 1.6);
             l.Linea(2, 18, 20, 4);
         }},
        {"ProxCod",
         [](Lapiz& l) {
             l.Pluma(Rojo, 1.2);
             l.SinRelleno();
             l.Elipse(11, 11, 8, 8);
             l.Texto(QRectF(3, 3, 16, 16), "C", 10);
         }},
        {"ProxBloq",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.6);
             l.SinRelleno();
             // The shackle is drawn before the body so the yellow body covers its lower half.
             l.Elipse(11, 8, 4, 5);
             l.Pluma(Trazo, 1);
             l.Relleno(Amarillo);
             l.Rect(5, 9, 12, 10);
         }},
        {"CerrarLin",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Quebrada({{11, 19}, {2, 12}, {6, 3}, {17, 4}, {20, 13}});
             l.Pluma(Rojo, 1.4, Qt::DashLine);
             l.Linea(20, 13, 11, 19);
         }},
        {"BackSpc",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1);
             l.Relleno(QColor(235, 238, 245));
             l.Poligono({{1, 11}, {7, 4}, {21, 4}, {21, 18}, {7, 18}});
             l.Cruz(14, 11, 3.5);
         }},
        {"ModoCont",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Quebrada({{2, 16}, {7, 8}, {12, 14}});
             l.Pluma(Trazo, 1.4, Qt::DotLine);
             l.Quebrada({{12, 14}, {16, 6}, {20, 12}});
         }},
        {"PtSituac", [](Lapiz& l) { l.Punto(11, 11, 3.2, Rojo); }},
        {"PtSituAng",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(5, 17, 19, 5);
             l.Punto(5, 17, 3, Rojo);
         }},
        {"PtTamAng",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.4);
             l.Linea(4, 18, 18, 4);
             l.Punto(4, 18, 3, Rojo);
             l.Flecha(13, 17, 20, 10);
         }},
        {"Mouse",
         [](Lapiz& l) {
             l.Pluma(Trazo, 1.2);
             l.Relleno(Papel);
             l.g.drawRoundedRect(QRectF(5, 3, 12, 17), 6, 6);
             l.Linea(11, 3, 11, 9);
             l.Linea(5, 9, 17, 9);
         }},
        {"Plano",
         [](Lapiz& l) {
             l.Imagen();
             l.Pluma(Rojo, 1.2);
             l.Linea(11, 1, 11, 21);
             l.Linea(1, 11, 21, 11);
         }},
        // The code buttons: their codes.
        {"LN", Letras("LN")},
        {"LP", Letras("LP")},
        {"LI", Letras("LI")},
        {"CN", Letras("CN", QColor(255, 240, 200))},
        {"CP", Letras("CP", QColor(255, 240, 200))},
        {"CI", Letras("CI", QColor(255, 240, 200))},
        {"CV", Letras("CV", QColor(255, 240, 200))},
        {"D2_E", Letras("E")},
        {"D2_V", Letras("V")},
        {"D2_N", Letras("N")},
        {"D2_X", Letras("X")},
        {"D2_Z", Letras("Z")},
        {"D2_U", Letras("U")},
        {"D2_C", Letras("C")},
        {"D2_R", Letras("R")},
        {"D2_T", Letras("T")},
        {"D2_M", Letras("M")},
        {"D2c1", Letras("1", QColor(220, 245, 215))},
        {"D2c2", Letras("2", QColor(220, 245, 215))},
        {"D2c3", Letras("3", QColor(220, 245, 215))},
        {"D2c4", Letras("4", QColor(220, 245, 215))},
        {"D2c5", Letras("5", QColor(220, 245, 215))},
        {"D2PR",
         [](Lapiz& l) {
             l.Pluma(Trazo, 2.6);
             // Eight spokes at 45° steps, each 8 long, built from the origin and then moved to the
             // centre. The thick pen makes them read as gear teeth. The disc and hole drawn next
             // cover their inner ends.
             for (int a = 0; a < 360; a += 45) l.g.drawLine(QLineF::fromPolar(8, a).translated(11, 11));
             l.Pluma(Trazo, 1.2);
             l.Relleno(QColor(210, 215, 225));
             l.Elipse(11, 11, 5.5, 5.5);
             l.Relleno(Papel);
             l.Elipse(11, 11, 2.5, 2.5);
         }},
    };
    return d;
}

}  // namespace

// Returns an icon holding a 22-pixel and a 44-pixel version of the key's drawing.
QIcon IconoBoton(const std::string& clave) {
    const auto& d = Dibujos();
    const auto i = d.find(clave);
    // An unknown key returns before any painting, giving a null icon.
    if (i == d.end()) return QIcon();
    QIcon icono;
    for (int escala : {1, 2}) {
        QPixmap p(22 * escala, 22 * escala);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // Scaling the painter lets every drawing use the same 0–22 coordinates at both sizes.
        g.scale(escala, escala);
        Lapiz l{g};
        i->second(l);
        // The painter must let go of the pixmap before the pixmap is changed and copied into the
        // icon.
        g.end();
        // With ratio 2 the 44-pixel pixmap reports a 22-unit size, so the icon offers it for
        // high-density screens in place of the 22-pixel one.
        p.setDevicePixelRatio(escala);
        icono.addPixmap(p);
    }
    return icono;
}
