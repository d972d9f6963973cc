// Texts of the paper pen: the frame every text goes through and the branch
// that writes a text in a Windows font with the printer's own text output.
#include <algorithm>
#include <cmath>

#include "core/base/PaginaCodigos.h"
#include "core/plumas/clPlot.h"

namespace {
// Millimetres per typographic point.
constexpr double MmPorPunto = 25.4 / 72.0;
}  // namespace

void clPlot::Texto(const std::string& texto, double x, double y) {
    // Does nothing before a start; nothing is printed either when the output is not the printer.
    if (!iniciado_) return;
    // The insertion point becomes the current point even when the text is then rejected.
    Mover(x, y);
    if (!(x >= xMin_ && y >= yMin_ && x <= xMax_ && y <= yMax_)) return;
    if (PlumaModelo::AnchoTexto() < 0.05 || PlumaModelo::AltoTexto() < 0.05 || texto.empty() || !Imprime()) return;
    // A list font writes the text first and then the mark; the stroke font draws the mark first.
    if (FuenteNumero() != FuenteTrazos) {
        TextoFuenteWindows(texto, x, y);
        if (Justificacion() == 1 || Justificacion() == 4) MarcaInsercion(x, y);
    } else {
        if (Justificacion() == 1 || Justificacion() == 4) MarcaInsercion(x, y);
        TextoTrazos(texto, x, y);
        // The stroke text leaves its own width on the printer, so the line width is set again
        // here.
        FijaGrosor(GrosorLinea() * coefErrY_);
    }
    Mover(x, y);
}

void clPlot::TextoNoInv(const std::string& texto, double x, double y) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!(x >= xMin_ && y >= yMin_ && x <= xMax_ && y <= yMax_)) return;
    if (PlumaModelo::AnchoTexto() < 0.05 || PlumaModelo::AltoTexto() < 0.05 || texto.empty() || !Imprime()) return;
    const double a = Mat().NormalizaAngulo(PlumaModelo::AnguloTexto());
    // Angles from 90° through 270°, both ends left out, count as upside down; exactly 90° is
    // printed as given.
    if (a <= Mat().PiMedios() || a >= 3 * Mat().PiMedios()) {
        Texto(texto, x, y);
        return;
    }
    // Read upside down: turn it half a turn about the other end of the text.
    double s = 0.81 * PlumaModelo::AnchoTexto() * static_cast<double>(LongitudCaracteres(texto));
    if (Justificacion() == 2) s = 0;
    else if (Justificacion() == 3 || Justificacion() == 4) s = -s;
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    const double h = 1.1 * PlumaModelo::AltoTexto();
    // Saved in degrees through the accessor, which matches the setter used below.
    const double guardado = AnguloTexto();
    FijaAnguloTexto(Mat().RadAGrados(Mat().NormalizaAngulo(Mat().Pi() + a)));
    Texto(texto, x + s * ux + h * nx, y + s * uy + h * ny);
    FijaAnguloTexto(guardado);
}

// Returns 0 in the same cases where Texto would print nothing.
double clPlot::LargoTexto(const std::string& texto) {
    if (!iniciado_ || PlumaModelo::AnchoTexto() < 0.05 || PlumaModelo::AltoTexto() < 0.05 || texto.empty() ||
        !Imprime())
        return 0;
    if (FuenteNumero() == FuenteTrazos)
        return static_cast<double>(Utf8AAnsi(texto).size()) * 0.8283 * PlumaModelo::AnchoTexto();
    FijaFuenteImpresoraTexto();
    // The printer's width is divided by the Y factor to give paper millimetres.
    return imp_->AnchoTexto(texto) / coefErrY_;
}

std::string clPlot::TextoEnAncho(const std::string& texto, double ancho) {
    if (LargoTexto(texto) <= ancho) return texto;
    // Prefixes are tried from count−1 characters down to 1, with trailing blanks cut; a prefix
    // made only of blanks is skipped.
    for (std::size_t n = LongitudCaracteres(texto); n-- > 1;) {
        std::string t = SubcadenaCaracteres(texto, 0, n);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty() && LargoTexto(t) <= ancho) return t;
    }
    return "";
}

void clPlot::FijaFuenteImpresoraTexto() {
    // Font: 1.15 times the character height, in points, held to 1 .. 2150.
    const double h = PlumaModelo::AltoTexto();
    // Height 3 with factor 1 gives 3.45 / 0.3528 ≈ 9.78 points; NaN fails the next test and
    // becomes 1.
    double puntos = 1.15 * h * coefErrY_ / MmPorPunto;
    if (!(puntos >= 1)) puntos = 1;
    if (puntos > 2150) puntos = 2150;
    const std::int32_t estilo = EstiloFuente();
    // The style bits count only when the style is 0 to 7; otherwise all three are off.
    const bool valido = estilo >= 0 && estilo <= 7;
    FuenteImpresora f = imp_->Fuente();
    f.nombre = FuenteTexto();
    f.puntos = puntos;
    f.tachado = false;
    f.negrita = valido && (estilo & 1);
    f.cursiva = valido && (estilo & 2);
    f.subrayado = valido && (estilo & 4);
    imp_->FijaFuente(f);
}

void clPlot::TextoFuenteWindows(const std::string& texto, double x, double y) {
    FijaFuenteImpresoraTexto();
    const double h = PlumaModelo::AltoTexto();
    const double a = PlumaModelo::AnguloTexto();
    const bool girado = a >= 0.005;
    // A turned text is measured with one trailing blank.
    const double ancho = imp_->AnchoTexto(girado ? texto + " " : texto) / coefErrY_;
    const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
    double o = 0;
    if (Justificacion() == 2) o = ancho / 2;
    else if (Justificacion() == 3 || Justificacion() == 4) o = ancho;
    // The anchor moves back along the baseline by o and along the normal by 1.15 × h: at angle 0,
    // justification 3, width 20 and h 4, it is (x − 20, y + 4.6).
    const double kx = x - o * ux + 1.15 * h * nx;
    const double ky = y - o * uy + 1.15 * h * ny;

    // Moves only the printer; xActual_ is not changed.
    MoverDirecto(kx, ky);
    imp_->FijaColor(Color());
    if (girado) {
        // The first turned text of a document is noted as printed; no white
        // unturned copy is put under it, as that would hide what lies there.
        textoImpreso_ = true;
        TextoGirado(texto, kx, ky);
    } else {
        imp_->Escribe(texto, ImpresoraX(kx), ImpresoraY(ky), 0);
        textoImpreso_ = true;
    }
}

void clPlot::TextoGirado(const std::string& texto, double kx, double ky) {
    // PlumaModelo's angle goes to the printer in radians.
    imp_->Escribe(texto, ImpresoraX(kx), ImpresoraY(ky), PlumaModelo::AnguloTexto());
}

void clPlot::MarcaInsercion(double x, double y) {
    const std::int32_t tipo = TipoSimbolo();
    // Both angle accessors return degrees, so the text angle can be copied across directly.
    const double angulo = AnguloSimbolo();
    FijaTipoSimbolo(0);
    FijaAnguloSimbolo(AnguloTexto());
    Simbolo(x, y);
    FijaTipoSimbolo(tipo);
    FijaAnguloSimbolo(angulo);
}

void clPlot::TextoTrazos(const std::string& texto, double x, double y) {
    // The stroke font takes ANSI bytes, not UTF-8.
    TrazaTextoTrazos(Utf8AAnsi(texto), x, y, PlumaModelo::AnchoTexto(), PlumaModelo::AltoTexto());
}

void clPlot::Simbolo(double x, double y) {
    if (!iniciado_) return;
    Mover(x, y);
    if (!(x >= xMin_ && y >= yMin_ && x <= xMax_ && y <= yMax_)) return;
    // The symbol is drawn in its own width, and the line width is restored after.
    FijaGrosor(GrosorSimbolo() * coefErrY_);
    DibujaFiguraSimbolo(x, y, TamañoSimbolo() / 2);
    FijaGrosor(GrosorLinea() * coefErrY_);
    MoverDirecto(x, y);
}
