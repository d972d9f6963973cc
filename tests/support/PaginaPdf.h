#pragma once
// Reading back a PDF written by a test, with poppler-utils: page count and
// size (pdfinfo), text (pdftotext), fonts (pdffonts), pictures (pdfimages)
// and the colour of the page at a point given in millimetres from its
// lower-left corner (pdftoppm).
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

namespace pdf {

inline QString Ejecuta(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A field of pdfinfo ("Pages", "Page size", ...), trimmed.
inline std::string Info(const std::string& ruta, const std::string& campo) {
    const QString salida = Ejecuta("pdfinfo", {QString::fromStdString(ruta)});
    for (const QString& linea : salida.split('\n'))
        if (linea.startsWith(QString::fromStdString(campo) + ":"))
            return linea.mid(static_cast<int>(campo.size()) + 1).trimmed().toStdString();
    return "";
}

inline int Paginas(const std::string& ruta) { return std::atoi(Info(ruta, "Pages").c_str()); }

inline std::string Texto(const std::string& ruta) {
    return Ejecuta("pdftotext", {QString::fromStdString(ruta), "-"}).toStdString();
}

// A word of the text of the first page with its box as pdftotext -bbox
// measures it, in millimetres from the page's top-left corner.
struct PalabraPdf {
    std::string texto;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline std::vector<PalabraPdf> Palabras(const std::string& ruta) {
    static const QRegularExpression palabra(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    const QString html = Ejecuta("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(ruta), "-"});
    std::vector<PalabraPdf> r;
    const auto mm = [](const QString& puntos) { return puntos.toDouble() * 25.4 / 72.0; };
    for (auto i = palabra.globalMatch(html); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        r.push_back({m.captured(5).toStdString(), mm(m.captured(1)), mm(m.captured(2)), mm(m.captured(3)),
                     mm(m.captured(4))});
    }
    return r;
}

inline std::string Fuentes(const std::string& ruta) {
    return Ejecuta("pdffonts", {QString::fromStdString(ruta)}).toStdString();
}

// The pictures a PDF holds, as pdfimages -list gives them.
struct ImagenPdf {
    int ancho = 0, alto = 0, bits = 0;  // pixels and bits per component
    std::string codificacion;           // "jpeg", "image", ...
};
inline std::vector<ImagenPdf> Imagenes(const std::string& ruta) {
    std::vector<ImagenPdf> r;
    for (const QString& l : Ejecuta("pdfimages", {"-list", QString::fromStdString(ruta)}).split('\n')) {
        const QStringList c = l.simplified().split(' ');
        // page num type width height color comp bpc enc ...
        if (c.size() < 9 || !c[0].at(0).isDigit()) continue;
        r.push_back({c[3].toInt(), c[4].toInt(), c[7].toInt(), c[8].toStdString()});
    }
    return r;
}

// One page rendered at a fixed resolution.
class Pagina {
public:
    Pagina(const std::string& ruta, int pagina = 1, int ppp = 600) : ppp_(ppp) {
        const QString base = QString::fromStdString(ruta) + ".p" + QString::number(pagina);
        Ejecuta("pdftoppm", {"-r", QString::number(ppp), "-f", QString::number(pagina), "-l",
                             QString::number(pagina), "-singlefile", "-png", QString::fromStdString(ruta), base});
        QImageReader::setAllocationLimit(1024);
        imagen_.load(base + ".png");
    }
    bool Valida() const { return !imagen_.isNull(); }
    double AnchoMm() const { return imagen_.width() * 25.4 / ppp_; }
    double AltoMm() const { return imagen_.height() * 25.4 / ppp_; }
    // Colour at (x, y) mm from the page's lower-left corner; black when outside.
    QColor Color(double x, double y) const {
        const int px = static_cast<int>(std::floor(x / 25.4 * ppp_));
        const int py = imagen_.height() - 1 - static_cast<int>(std::floor(y / 25.4 * ppp_));
        if (!imagen_.valid(px, py)) return QColor(0, 0, 0, 0);
        return imagen_.pixelColor(px, py);
    }
    bool Blanco(double x, double y) const {
        const QColor c = Color(x, y);
        return c.alpha() && c.red() > 240 && c.green() > 240 && c.blue() > 240;
    }
    bool Oscuro(double x, double y) const {
        const QColor c = Color(x, y);
        return c.alpha() && c.red() < 80 && c.green() < 80 && c.blue() < 80;
    }
    const QImage& Imagen() const { return imagen_; }

private:
    int ppp_;
    QImage imagen_;
};

}  // namespace pdf
