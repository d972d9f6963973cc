#include "mainwin/EjeCoordenadas.h"

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "codes/defCodigos.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"

namespace defEjeCoordenadas {

namespace {

// Label height and width, in the element's units.
constexpr std::int32_t AltoRotulo = 30;
constexpr std::int32_t AnchoRotulo = 18;

std::string Texto(double valor) { return defGeneral::FormatoNumero(valor, 1, 2); }

// The grid values from the first line after `desde` while not beyond
// `hasta` less a tenth of the spacing, each built from the one before. False
// when there would be more than MaximoCruces of them, or when adding the
// spacing no longer moves the value (coordinates too large for it).
bool ValoresRejilla(double desde, double hasta, double s, std::vector<double>& valores) {
    valores.clear();
    double v = s * (std::floor(desde / s) + 1);
    const double limite = hasta - s / 10;
    if (!std::isfinite(v) || !std::isfinite(limite)) return false;
    while (v <= limite) {
        if (static_cast<std::int64_t>(valores.size()) >= MaximoCruces) return false;
        valores.push_back(v);
        const double siguiente = v + s;
        if (!(siguiente > v)) return false;
        v = siguiente;
    }
    return true;
}

// Slope factor of an edge: run over rise, or `sustituto` for a level or
// upright edge.
double Factor(double dx, double dy, double sustituto) { return (dy == 0 || dx == 0) ? sustituto : dx / dy; }

// Number of characters of a label text as the element keeps it (trimmed).
double Largo(const std::string& t) { return static_cast<double>(LongitudCaracteres(defGeneral::QuitaBlancos(t))); }

LineaEje Segmento(double x1, double y1, double x2, double y2) { return LineaEje{{{x1, y1}, {x2, y2}}}; }

}  // namespace

bool CalculaEje(const RegOrtofoto& m, double escala, EjeCoordenadas& eje) {
    eje = EjeCoordenadas{};
    if (!std::isfinite(escala) || escala <= 0) return false;
    for (double v : {m.XNO, m.YNO, m.XNE, m.YNE, m.XSE, m.YSE, m.XSO, m.YSO})
        if (!std::isfinite(v)) return false;
    // Left corners left of the right ones, lower corners below the upper ones.
    if (!(m.XSO < m.XSE && m.XNO < m.XNE && m.YSO < m.YNO && m.YSE < m.YNE)) return false;

    const double E = escala;
    const double s = E * 100 / 1000;
    const double a = 0.5 * E * 5 / 1000;
    const double XL = std::min(m.XSO, m.XNO), XR = std::max(m.XSE, m.XNE);
    const double YB = std::min(m.YSO, m.YSE), YT = std::max(m.YNO, m.YNE);
    std::vector<double> gx, gy;
    if (!ValoresRejilla(XL, XR, s, gx) || !ValoresRejilla(YB, YT, s, gy)) return false;
    if (static_cast<std::int64_t>(gx.size()) * static_cast<std::int64_t>(gy.size()) > MaximoCruces) return false;

    const double kB = Factor(m.XSE - m.XSO, m.YSE - m.YSO, 1e25);
    const double kT = Factor(m.XNE - m.XNO, m.YNE - m.YNO, 1e25);
    const double kL = Factor(m.XNO - m.XSO, m.YNO - m.YSO, 1e-25);
    const double kR = Factor(m.XNE - m.XSE, m.YNE - m.YSE, 1e-25);
    auto abajo = [&](double X) { return m.YSO + (X - m.XSO) / kB; };
    auto arriba = [&](double X) { return m.YNO + (X - m.XNO) / kT; };
    auto izquierda = [&](double Y) { return m.XSO + (Y - m.YSO) * kL; };
    auto derecha = [&](double Y) { return m.XSE + (Y - m.YSE) * kR; };

    eje.Separacion = s;
    eje.Brazo = a;
    auto& L = eje.Lineas;
    L.reserve(1 + 2 * gx.size() * gy.size() + 2 * (gx.size() + gy.size()));
    L.push_back(LineaEje{{{m.XSO, m.YSO}, {m.XSE, m.YSE}, {m.XNE, m.YNE}, {m.XNO, m.YNO}, {m.XSO, m.YSO}}});
    for (double X : gx)
        for (double Y : gy) {
            L.push_back(Segmento(X - a, Y, X + a, Y));
            L.push_back(Segmento(X, Y - a, X, Y + a));
        }
    for (double X : gx)
        if (m.XSO < X && X < m.XSE) L.push_back(Segmento(X, abajo(X), X, abajo(X) + a));
    for (double X : gx)
        if (m.XNO < X && X < m.XNE) L.push_back(Segmento(X, arriba(X), X, arriba(X) - a));
    for (double Y : gy)
        if (m.YSO < Y && Y < m.YNO) L.push_back(Segmento(izquierda(Y), Y, izquierda(Y) + a, Y));
    for (double Y : gy)
        if (m.YSE < Y && Y < m.YNE) L.push_back(Segmento(derecha(Y), Y, derecha(Y) - a, Y));

    // Labels: h is the label size in ground units for a width of 18.
    const clMath g;
    double h = E * AnchoRotulo / 10000;
    auto& R = eje.Rotulos;
    auto rotulo = [&](double valor, double x, double y, double angulo) { R.push_back({x, y, angulo, Texto(valor)}); };
    double angulo = g.Azimut(m.XSE - m.XSO, m.YSE - m.YSO);
    rotulo(m.XSO, m.XSO, m.YSO - 2 * h, angulo);
    for (double X : gx)
        if (m.XSO < X && X < m.XSE) rotulo(X, X, abajo(X) - 2 * h, angulo);
    rotulo(m.XSE, m.XSE, m.YSE - 2 * h, angulo);

    angulo = g.Azimut(m.XNE - m.XNO, m.YNE - m.YNO);
    h /= 2;
    rotulo(m.XNO, m.XNO, m.YNO + h, angulo);
    for (double X : gx)
        if (m.XNO < X && X < m.XNE) rotulo(X, X, arriba(X) + h, angulo);
    rotulo(m.XNE, m.XNE, m.YNE + h, angulo);

    // The side labels stand off by their own text's length.
    auto izq = [&](double valor, double x, double y) {
        const std::string t = Texto(valor);
        R.push_back({x - h * (Largo(t) + 1), y, 0, t});
    };
    izq(m.YSO, m.XSO, m.YSO);
    for (double Y : gy)
        if (m.YSO < Y && Y < m.YNO) izq(Y, izquierda(Y), Y - h);
    izq(m.YNO, m.XNO, m.YNO - 3 * h);
    auto der = [&](double valor, double x, double y) {
        const std::string t = Texto(valor);
        R.push_back({x + h * (Largo(t) + 2), y, 0, t});
    };
    der(m.YSE, m.XSE, m.YSE);
    for (double Y : gy)
        if (m.YSE < Y && Y < m.YNE) der(Y, derecha(Y), Y - h);
    der(m.YNE, m.XNE, m.YNE - 3 * h);

    eje.ValoresX = std::move(gx);
    eje.ValoresY = std::move(gy);
    return true;
}

namespace {
RegCodigo Registro(const std::string& nombre, std::int16_t tipo, const std::string& rotulo,
                   const std::string& descripcion) {
    RegCodigo r;
    r.Tipo = tipo;
    r.Banderas = 0x3F00;
    r.ColorP = 0x0000FF;  // red: RGB(255, 0, 0)
    r.ColorI = 0;
    r.Nombre = defCodigos::TextoFijo(nombre, 16);
    r.Nombre2 = defCodigos::TextoFijo(rotulo, 16);
    r.Descripcion = defCodigos::TextoFijo(descripcion, 32);
    return r;
}
}  // namespace

RegCodigo RegistroCodigoLineas() {
    RegCodigo r = Registro(CodigoLineas, 201, "", "Líneas del Eje de Coordenadas");
    r.Simbolo = 2;     // EspacioEnLinea
    r.TipoLinea = 0;   // TipoLinea
    r.Valor = 8;       // TrazoEnLinea
    r.Grosor = 2;      // GrosorLinea
    r.Modo = 0;        // ModoContinuo
    return r;
}

RegCodigo RegistroCodigoTextos() {
    RegCodigo r = Registro(CodigoTextos, 301, "Coordenadas", "Textos del Eje de Coordenadas");
    r.Simbolo = 2;     // Justificacion: centred
    r.TipoLinea = 0;   // FuenteTexto: the stroke font
    r.Valor = 30;      // AltoInicial
    r.Grosor = 0;      // EstiloFuente
    r.Modo = 0;        // Decimales
    return r;
}

bool AseguraCodigo(clDat& dat, const RegCodigo& registro) {
    try {
        if (dat.BuscaCodigo(registro.Nombre) && dat.TipoCodigo() == registro.Tipo) return true;
        return dat.AñadeCodigo(registro) >= 0;
    } catch (const ErrorSistema&) {
        // A code of that name with another type, or a refused record.
        return false;
    }
}

namespace {
// Makes the code current and gives the element its name and type.
bool PreparaElemento(clDat& dat, cldGElto& elto, const std::string& codigo) {
    try {
        if (!dat.BuscaCodigo(codigo)) return false;
        elto.Borra();
        elto.Codigo(dat.NombreCodigo());
        elto.Tipo(dat.TipoCodigo());
        return true;
    } catch (const ErrorSistema&) {
        return false;
    }
}
}  // namespace

bool AñadeLineas(clDat& dat, cldGElto& elto, const EjeCoordenadas& eje) {
    if (!PreparaElemento(dat, elto, CodigoLineas)) return false;
    try {
        dat.PuntoDeshacer();
    } catch (const ErrorSistema&) {
        // Without an undo step the axis is still drawn.
    }
    for (const LineaEje& l : eje.Lineas) {
        try {
            elto.BorraPuntos();
            for (const PuntoEje& p : l.Puntos) elto.AñadePunto(p.X, p.Y, 0);
            dat.AñadeElto(elto);
        } catch (const ErrorSistema&) {
            // A refused element is skipped; the rest are still added.
        }
    }
    return true;
}

bool AñadeRotulos(clDat& dat, cldGElto& elto, const EjeCoordenadas& eje) {
    if (!PreparaElemento(dat, elto, CodigoTextos)) return false;
    elto.Alto(AltoRotulo);
    elto.Ancho(AnchoRotulo);
    elto.Angulo = 0;
    elto.Z0 = 0;
    for (const RotuloEje& r : eje.Rotulos) {
        try {
            elto.Angulo = static_cast<float>(r.Angulo);
            elto.X0 = r.X;
            elto.Y0 = r.Y;
            elto.Rotulo(r.Texto);
            dat.AñadeElto(elto);
        } catch (const ErrorSistema&) {
        }
    }
    return true;
}

std::string MensajeNoAñadido(const RegCodigo& registro) {
    return "No se pudo añadir el código " + defCodigos::TextoFijo(registro.Nombre, 16) + " (" +
           defGeneral::QuitaBlancos(registro.Descripcion) + ").";
}

std::string MensajeNoSituado(const std::string& codigo) { return "No se pudo situar el código " + codigo + " ()."; }

}  // namespace defEjeCoordenadas
