// The view of the graphic window: scroll positions to world coordinates, the
// drawing limits that bound the scroll range, and the four world corners of
// the visible window that every redraw computes.
#include <algorithm>
#include <cmath>

#include "graphic/MotorZorvi.h"

namespace {
// Bar positions run from 1 to 30000, and a new range puts the bar at 15001.
constexpr int PosicionMinima = 1;
constexpr int PosicionMaxima = 30000;
constexpr int PosicionMedia = 15001;
}  // namespace

void MotorZorvi::FijaValorBarra(bool horizontal, int valor) {
    int& actual = horizontal ? valorH_ : valorV_;
    // An unchanged value gives no notification and no repaint.
    if (actual == valor) return;
    actual = valor;
    controles_.BarrasCambiadas();
    // The bar's Change event: a repaint unless the program moves it.
    if (ScrollActivo) Refresh();
}

void MotorZorvi::HsbPant_Change(int valor) {
    valorH_ = std::clamp(valor, PosicionMinima, PosicionMaxima);
    if (ScrollActivo) Refresh();
}

void MotorZorvi::VsbPant_Change(int valor) {
    valorV_ = std::clamp(valor, PosicionMinima, PosicionMaxima);
    if (ScrollActivo) Refresh();
}

void MotorZorvi::PonerRango(bool horizontal, double a, double b, bool invertido) {
    (horizontal ? InvertidoX : InvertidoY) = invertido;
    double& minimo = horizontal ? XMinScroll : YMinScroll;
    double& maximo = horizontal ? XMaxScroll : YMaxScroll;
    minimo = std::min(a, b);
    maximo = std::max(a, b);
    if (minimo == maximo) maximo = minimo + 0.0001;
    ScrollActivo = false;
    FijaValorBarra(horizontal, PosicionMedia);
    ScrollActivo = true;
    (horizontal ? PasoScrollX : PasoScrollY) = (maximo - minimo) / 29999;
    ProcesaEventos();
}

void MotorZorvi::PonerRangoX(double a, double b, bool invertido) { PonerRango(true, a, b, invertido); }

void MotorZorvi::PonerRangoY(double a, double b, bool invertido) { PonerRango(false, a, b, invertido); }

// This is the inverse of Posicion. Normally position 1 is the range minimum; when inverted,
// position 30000 is. With step 1 and minimum 0, position 1 reads 0, or 29999 when inverted.
double MotorZorvi::LeerCentroX() const {
    return InvertidoX ? (30000 - valorH_) * PasoScrollX + XMinScroll : (valorH_ - 1) * PasoScrollX + XMinScroll;
}

double MotorZorvi::LeerCentroY() const {
    return InvertidoY ? (30000 - valorV_) * PasoScrollY + YMinScroll : (valorV_ - 1) * PasoScrollY + YMinScroll;
}

namespace {
// Scroll position of a world value: rounded half to even, clamped; a value
// that cannot be computed gives position 1.
int Posicion(double x, double minimo, double paso, bool invertido) {
    const double q = std::nearbyint((x - minimo) / paso);
    // A zero step makes the quotient infinite or NaN, and such a value ends here.
    if (!std::isfinite(q)) return PosicionMinima;
    const double v = invertido ? 30000 - q : q + 1;
    return static_cast<int>(std::clamp(v, double(PosicionMinima), double(PosicionMaxima)));
}
}  // namespace

void MotorZorvi::PonerCentroX(double x) { FijaValorBarra(true, Posicion(x, XMinScroll, PasoScrollX, InvertidoX)); }

void MotorZorvi::PonerCentroY(double y) { FijaValorBarra(false, Posicion(y, YMinScroll, PasoScrollY, InvertidoY)); }

namespace {
// Widens a side shorter than `minimo`: by half the other side on each end,
// or, when both are short, every end by minimo / 2.
void Ensancha(double& xMin, double& yMin, double& xMax, double& yMax, double minimo) {
    const double ancho = xMax - xMin, alto = yMax - yMin;
    // With minimo 0.01, a box of 0 by 10 grows 5 on each x end and becomes 10 by 10.
    if (ancho < minimo) {
        if (alto < minimo) {
            xMin -= minimo / 2;
            xMax += minimo / 2;
            yMin -= minimo / 2;
            yMax += minimo / 2;
        } else {
            xMin -= alto / 2;
            xMax += alto / 2;
        }
    } else if (alto < minimo) {
        yMin -= ancho / 2;
        yMax += ancho / 2;
    }
}

// Grows the first box to cover the second, taking x1, y1 as its lower corner and x2, y2 as its
// upper one.
void Incluye(double& xMin, double& yMin, double& xMax, double& yMax, double x1, double y1, double x2, double y2) {
    xMin = std::min(xMin, x1);
    yMin = std::min(yMin, y1);
    xMax = std::max(xMax, x2);
    yMax = std::max(yMax, y2);
}
}  // namespace

// Takes the document extent when the document has elements, otherwise the limits last stored in
// DatosIni, which CalculaLimites writes back. Returns whether elements were found.
bool MotorZorvi::LimitesGrafico(double& xMin, double& yMin, double& xMax, double& yMax) {
    const bool hayElementos = Dat && Dat->Inicializado() && Dat->NumeroElementos() >= 1;
    if (hayElementos) {
        xMin = Dat->XMin();
        yMin = Dat->YMin();
        xMax = Dat->XMax();
        yMax = Dat->YMax();
    } else {
        xMin = DatosIni.LimiteXMin[0];
        yMin = DatosIni.LimiteYMin[0];
        xMax = DatosIni.LimiteXMax[0];
        yMax = DatosIni.LimiteYMax[0];
    }
    if (xMin > xMax) std::swap(xMin, xMax);
    if (yMin > yMax) std::swap(yMin, yMax);
    Ensancha(xMin, yMin, xMax, yMax, 0.01);
    return hayElementos;
}

void MotorZorvi::CalculaLimites() {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // The count (a walk over the whole document) is taken once.
    const bool hayElementos = LimitesGrafico(xMin, yMin, xMax, yMax);
    // A second widening uses LadoMinimo. The result is stored, so it becomes the fallback for an
    // empty document.
    Ensancha(xMin, yMin, xMax, yMax, LadoMinimo);
    DatosIni.LimiteXMin[0] = xMin;
    DatosIni.LimiteYMin[0] = yMin;
    DatosIni.LimiteXMax[0] = xMax;
    DatosIni.LimiteYMax[0] = yMax;
    bool conImagen = false;
    // An active reference image replaces the box when the document is empty, and is added to it
    // otherwise.
    if (Estado.IDRefActiva && IDRef) {
        conImagen = true;
        if (!hayElementos) {
            xMin = IDRef->iXMin();
            yMin = IDRef->iYMin();
            xMax = IDRef->iXMax();
            yMax = IDRef->iYMax();
        } else {
            Incluye(xMin, yMin, xMax, yMax, IDRef->iXMin(), IDRef->iYMin(), IDRef->iXMax(), IDRef->iYMax());
        }
    }
    // The reference document's extent is added to the box, or replaces it when neither the
    // document nor an image contributed.
    if (DocRef && Estado.AGRefActivo && DocRef->Inicializado() && DocRef->NumeroElementos() >= 1) {
        if (conImagen || hayElementos)
            Incluye(xMin, yMin, xMax, yMax, DocRef->XMin(), DocRef->YMin(), DocRef->XMax(), DocRef->YMax());
        else
            xMin = DocRef->XMin(), yMin = DocRef->YMin(), xMax = DocRef->XMax(), yMax = DocRef->YMax();
    }
    if (DocCaratula && Estado.CaratulaActiva && DocCaratula->Inicializado() && DocCaratula->NumeroElementos() >= 1) {
        double x1 = DocCaratula->XMin(), y1 = DocCaratula->YMin();
        double x2 = DocCaratula->XMax(), y2 = DocCaratula->YMax();
        // Each transformed corner is added as a single point, so the box holds both even if the
        // mapping swaps them.
        if (DocCaratula->HayTransformacion()) {
            DocCaratula->TransformaPunto(x1, y1);
            DocCaratula->TransformaPunto(x2, y2);
        }
        Incluye(xMin, yMin, xMax, yMax, x1, y1, x1, y1);
        Incluye(xMin, yMin, xMax, yMax, x2, y2, x2, y2);
    }
    // An eighth of each side is added at both ends: a width of 80 grows by 10 on each side, to
    // 100.
    const double d = (xMax - xMin) / 8;
    xMin -= d;
    xMax += d;
    const double e = (yMax - yMin) / 8;
    yMin -= e;
    yMax += e;
    PonerRangoX(xMin, xMax, false);
    PonerRangoY(yMin, yMax, true);
}

// Fits a transformation from four picture points to four world points, using the clMath in Gm or a
// local one when Gm is null. The two centres and the 2x2 matrix are then copied into t.
void MotorZorvi::AjustaCuatro(const double (&px)[4], const double (&py)[4], const double (&wx)[4],
                              const double (&wy)[4], CoefTransformacion& t) {
    clMath g;
    DatosAjuste a;
    a.NumPuntos = 4;
    for (int i = 0; i < 4; ++i) {
        a.IdPunto[i] = i + 1;
        a.Origen[i] = {px[i], py[i], (i + 1) * 1e-6};
        a.Destino[i] = {wx[i], wy[i], (i + 1) * 1e-6};
    }
    a.Tolerancia = 1000000;
    (Gm ? *Gm : g).CalculaTransformacion(a);
    t.x0 = a.CentroOrigen[0];
    t.y0 = a.CentroOrigen[1];
    t.tx = a.CentroDestino[0];
    t.ty = a.CentroDestino[1];
    t.a = a.Matriz[0][0];
    t.b = a.Matriz[0][1];
    t.c = a.Matriz[1][0];
    t.d = a.Matriz[1][1];
}

// The visible window of a redraw: the zoom factor checked against the
// scroll range, the aspect fitted to the picture, the corners turned by the
// document's rotation; in image mode the picture-to-image mapping instead.
void MotorZorvi::CalculaVentana() {
    const double SW = ScaleWidth(), SH = ScaleHeight();
    const double Xc = LeerCentroX(), Yc = LeerCentroY();
    const double rx = XMaxScroll - XMinScroll, ry = YMaxScroll - YMinScroll;
    if (ModoImagen != 1) {
        double W = rx / FactorZoom;
        // Each check uses W or H from the entry factor. A window narrower than 0.01, or wider than
        // six times the range, brings back FactorZoomAnterior, and the restored factor is not
        // checked again.
        if (W < 0.01) Pitido(), FactorZoom = FactorZoomAnterior;
        if (W / rx > 6) Pitido(), FactorZoom = FactorZoomAnterior;
        double H = ry / FactorZoom;
        if (H < 0.01) Pitido(), FactorZoom = FactorZoomAnterior;
        if (H / ry > 6) Pitido(), FactorZoom = FactorZoomAnterior;
        W = rx / FactorZoom;
        H = ry / FactorZoom;
        const double aspecto = SW / SH;
        // Grows the shorter side to match the picture's aspect: rx = 100, ry = 50, factor 1 and a
        // square picture give W/H = 2 > 1, so H becomes 100.
        if (W / H > aspecto) H = W / aspecto;
        else W = aspecto * H;
        W /= 2;
        H /= 2;
        const double giro = DatosIni.AnguloGiro[0];
        const double c = std::cos(giro), s = std::sin(giro);
        // a and b are the rotated midpoints of the left and right edges. With no rotation, the
        // corners from index 0 run top left, top right, bottom right, bottom left.
        const double ax = Xc - c * W, ay = Yc - s * W, bx = Xc + c * W, by = Yc + s * W;
        EsquinasX[0] = ax - s * H, EsquinasY[0] = ay + c * H;
        EsquinasX[1] = bx - s * H, EsquinasY[1] = by + c * H;
        EsquinasX[2] = bx + s * H, EsquinasY[2] = by - c * H;
        EsquinasX[3] = ax + s * H, EsquinasY[3] = ay - c * H;
        return;
    }
    // Here the factor is picture pixels per image pixel, and the window must span at least 16
    // image pixels each way.
    double W = SW / FactorZoom;
    if (W < 16) Pitido(), FactorZoom = FactorZoomAnterior;
    if (W / rx > 6) Pitido(), FactorZoom = FactorZoomAnterior;
    double H = SH / FactorZoom;
    if (H < 16) Pitido(), FactorZoom = FactorZoomAnterior;
    if (H / ry > 6) Pitido(), FactorZoom = FactorZoomAnterior;
    W = SW / FactorZoom;
    H = SH / FactorZoom;
    const double X0 = Xc - W / 2, Y0 = Yc - H / 2;
    VentanaImagenX0 = X0, VentanaImagenY0 = Y0, VentanaImagenW = W, VentanaImagenH = H;
    // Picture corner (0, SH - 1) pairs with image point (X0, Y0 + H - 1), so the picture's
    // vertical axis runs opposite to the image's.
    const double px[4] = {0, SW - 1, SW - 1, 0}, py[4] = {SH - 1, SH - 1, 0, 0};
    const double ix[4] = {X0, X0 + W - 1, X0 + W - 1, X0}, iy[4] = {Y0 + H - 1, Y0 + H - 1, Y0, Y0};
    AjustaCuatro(px, py, ix, iy, TransfPantallaImagen);
    // Kept as Singles.
    auto& t = TransfPantallaImagen;
    for (double* v : {&t.tx, &t.ty, &t.x0, &t.y0, &t.a, &t.b, &t.c, &t.d}) *v = static_cast<float>(*v);
    if (Fase == 1) return;
    const double cx[4] = {0, SW - 1, SW - 1, 0}, cy[4] = {0, 0, SH - 1, SH - 1};
    for (int i = 0; i < 4; ++i) {
        double u = 0, v = 0;
        t.Aplica(cx[i], cy[i], u, v);
        // Picture corners go to image coordinates. The v value is flipped against AltoImagen, and
        // TransfAjuste then gives the world corners.
        TransfAjuste.Aplica(u, AltoImagen - v, EsquinasX[i], EsquinasY[i]);
    }
}
