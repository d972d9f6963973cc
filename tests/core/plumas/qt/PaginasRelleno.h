#pragma once
// Comparing two PDF pages that should paint the same fill two ways: the
// pages rendered with poppler, their differing pixels counted, and those
// lying outside a band along given outlines; the operators of a page's
// content stream; and a many-pointed star to fill.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "core/geometria/clMath.h"
#include "tests/support/PaginaPdf.h"

namespace relleno {

constexpr double Ppp = 300;

// A star of n vertices about (cx, cy), radius r and r/2 by turns.
inline std::vector<PuntoXY> Estrella(int n, double cx, double cy, double r) {
    std::vector<PuntoXY> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double radio = (i % 2 ? 0.5 : 1.0) * r;
        p.push_back({cx + radio * std::cos(a), cy + radio * std::sin(a)});
    }
    return p;
}

inline bool Distintos(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
           std::abs(qBlue(a) - qBlue(b)) > 64;
}

inline bool EsVerde(const QColor& c) { return c.green() > 120 && c.red() < 60 && c.blue() < 60; }

struct Comparacion {
    bool valida = false;
    QImage a, b;  // the two pages, RGB32
    long distintos = 0, fueraDeBanda = 0;
    double Proporcion() const { return a.isNull() ? 0 : double(distintos) / (double(a.width()) * a.height()); }
};

// The first pages of two PDF files compared pixel by pixel; the band is
// `ancho` millimetres wide, centred on each closed outline that
// `contornos(alto)` gives in pixels of a rendered page `alto` pixels high.
template <class Contornos>
Comparacion Compara(const std::string& rutaA, const std::string& rutaB, Contornos&& contornos, double ancho = 0.6) {
    Comparacion r;
    pdf::Pagina pa(rutaA, 1, Ppp), pb(rutaB, 1, Ppp);
    if (!pa.Valida() || !pb.Valida() || pa.Imagen().size() != pb.Imagen().size()) return r;
    r.valida = true;
    r.a = pa.Imagen().convertToFormat(QImage::Format_RGB32);
    r.b = pb.Imagen().convertToFormat(QImage::Format_RGB32);
    QImage banda(r.a.size(), QImage::Format_Grayscale8);
    banda.fill(0);
    {
        QPainter pintor(&banda);
        QPen pluma(Qt::white);
        pluma.setWidthF(ancho / 25.4 * Ppp);
        pluma.setCapStyle(Qt::RoundCap);
        pluma.setJoinStyle(Qt::RoundJoin);
        pintor.setPen(pluma);
        for (const QPolygonF& c : contornos(r.a.height())) {
            QPainterPath camino;
            camino.addPolygon(c);
            camino.closeSubpath();
            pintor.drawPath(camino);
        }
    }
    for (int y = 0; y < r.a.height(); ++y) {
        const auto* fa = reinterpret_cast<const QRgb*>(r.a.constScanLine(y));
        const auto* fb = reinterpret_cast<const QRgb*>(r.b.constScanLine(y));
        const uchar* fm = banda.constScanLine(y);
        for (int x = 0; x < r.a.width(); ++x) {
            if (!Distintos(fa[x], fb[x])) continue;
            ++r.distintos;
            r.fueraDeBanda += fm[x] == 0;
        }
    }
    return r;
}

// The decompressed page content of a PDF, through Python's zlib.
inline std::string Contenido(const std::string& ruta) {
    return pdf::Ejecuta("/usr/bin/python3",
                        {"-c",
                         "import re,sys,zlib\n"
                         "d=open(sys.argv[1],'rb').read()\n"
                         "for m in re.finditer(rb'stream\\r?\\n(.*?)endstream',d,re.S):\n"
                         "  try: sys.stdout.write(zlib.decompress(m.group(1)).decode('latin-1'))\n"
                         "  except Exception: pass\n",
                         QString::fromStdString(ruta)})
        .toStdString();
}

// How many times an operator stands alone in a page's content.
inline int CuentaOperador(const std::string& contenido, const std::string& op) {
    int n = 0;
    for (std::size_t i = contenido.find(op); i != std::string::npos; i = contenido.find(op, i + 1)) {
        const bool antes = i == 0 || std::isspace(static_cast<unsigned char>(contenido[i - 1]));
        const std::size_t j = i + op.size();
        const bool despues = j == contenido.size() || std::isspace(static_cast<unsigned char>(contenido[j]));
        n += antes && despues;
    }
    return n;
}

}  // namespace relleno
