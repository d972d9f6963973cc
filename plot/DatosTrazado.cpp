/*
 * Moves plot settings between the document's parameter block and the dialog's control texts.
 * CargarDatosTrazado fills a ControlesTrazado from clDat and BloqueParametrosGraf. It uses the
 * stored rectangle and trapezoid limits when the block's flags mark them, otherwise defaults from
 * the header extent. It then sets coefficients, orientation and paper origin, and finally the
 * furniture, correcting those values in P as well. ReconstruyeParametros, AceptaRectangulo and
 * AceptaTrapezoide go the other way, parsing texts back into the block. Most steps run through
 * PasoProtegido, so one failing step leaves its target as it was and the rest still run.
 */
#include "plot/DatosTrazado.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/base/ErrorInesperado.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/clDat.h"
#include "core/plumas/clPlot.h"

namespace trazado {

namespace {

// Longest texts of the boxes: the limits' boxes, the paper position and the
// coefficients, the furniture's sizes.
constexpr std::size_t LargoLimites = 16, LargoPapel = 10, LargoTamaño = 8;

// A value written with d decimals into a box, unless it cannot be written
// (not a number, too large) or would not fit the box: the box then keeps
// what it held.
void Escribe(std::string& caja, double v, int d, std::size_t largo) {
    PasoProtegido([&] {
        const std::string t = defGeneral::FormatoNumero(v, 1, static_cast<std::int16_t>(d));
        if (t.size() <= largo) caja = t;
    });
}

// Unparsable text counts as 0, so a box holding garbage is stored as 0 by the Acepta and
// Reconstruye functions.
double Valor(const std::string& texto) {
    try {
        return defGeneral::ValNum(texto);
    } catch (const ErrorSistema&) {
        return 0;
    }
}

// Holds v to [lo, hi]; a value that is not a number counts as below.
double Limita(double v, double lo, double hi) {
    // The negated test sends NaN to the low bound; for example, Limita(NaN, 0.45, 2) gives 0.45.
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

bool EnRango(double v, double lo, double hi) { return v >= lo && v <= hi; }

// Rounds to the nearest whole number, halves to the even neighbour.
double RedondeaPar(double v) { return std::nearbyint(v); }

// The title of a record: the text before a NUL, cut or padded to 64 characters.
std::string Titulo64(std::string_view t) {
    // Without a NUL, find returns npos and substr keeps the whole text.
    const std::size_t nul = t.find('\0');
    std::string s = SubcadenaCaracteres(t.substr(0, nul), 0, 64);
    const std::size_t n = LongitudCaracteres(s);
    // Pads by the count LongitudCaracteres gives, not by bytes, so the stored title reaches 64 in
    // that count.
    if (n < 64) s.append(64 - n, ' ');
    return s;
}

std::string ConVR(const std::string& t) { return "VR=" + t; }

}  // namespace

// Values below 0.01, and NaN or infinite ones, become 1; this value later divides extents, so it
// is never 0.
double EscalaReferencia(double escalaRef) { return escalaRef >= 0.01 && std::isfinite(escalaRef) ? escalaRef : 1; }

std::string TextoNumero(double v) {
    char b[64];
    // Up to 15 significant digits with no trailing zeros: 1000 gives "1000" and 0.5 gives "0.5".
    std::snprintf(b, sizeof b, "%.15g", v);
    return b;
}

void SugiereCoeficientes(double escalaRefDoc, double escala, ControlesTrazado& c) {
    PasoProtegido([&] { c.lblEscalaDib = TextoNumero(escala); });
    // For example, a reference of 1000 and a scale of 2000 give r = 0.5, so the text and symbol
    // coefficients are 0.5 and the line coefficient is 0.5. A scale of 500 gives r = 2, so texts
    // get 2 and lines are held to 1.
    const double r = escalaRefDoc / escala;
    const double t = Limita(r, 0.45, 2);
    c.txtCoefText = c.txtCoefSimb = defGeneral::FormatoNumero(t, 1, 2);
    c.lblCoefText = ConVR(c.txtCoefText);
    c.lblCoefSimb = ConVR(c.txtCoefSimb);
    c.txtCoefLin = defGeneral::FormatoNumero(Limita(t, 0.5, 1), 1, 2);
    c.lblCoefLin = ConVR(c.txtCoefLin);
}

ControlesTrazado CargarDatosTrazado(clDat& dat, PapelTrazado& papel, BloqueParametrosGraf& P,
                                    ControlesTrazado c) {
    const auto paso = [](auto&& f) { PasoProtegido(f); };
    // For a document that is not ready, only the file label and aceptar change; every other
    // control keeps what the caller passed.
    if (!dat.Inicializado()) {
        c.lblArchivo.clear();
        c.aceptar = false;
        return c;
    }
    paso([&] { c.lblArchivo = defGeneral::AbreviaTexto(dat.NombreArchivo(), 34); });
    c.aceptar = true;
    // The extent of what the document holds now.
    paso([&] { dat.NumeroElementos(); });
    DatINI cab;
    paso([&] { dat.DatosCabecera(cab); });
    double escalaRefDoc = 1;
    paso([&] { escalaRefDoc = EscalaReferencia(dat.EscalaRef()); });
    // Defaults are set before the block is read, so a failing later step leaves these values in
    // the dialog.
    c.lblEscalaRef = c.lblEscalaDib = TextoNumero(escalaRefDoc);
    c.txtCoefText = c.txtCoefSimb = c.txtCoefLin = c.txtCoefGrosor = "1,00";
    c.lblCoefText = c.lblCoefSimb = c.lblCoefLin = c.lblCoefGrosor = "VR=1,00";
    c.txtTitulo = "Título";
    paso([&] { dat.BloqueParametros(P); });
    // The flags say which of the two limit pages holds stored values.
    const bool conTrapecio = P.Banderas & BloqueParametrosGraf::HojaTrapezoide;
    const bool conRectangulo = P.Banderas & BloqueParametrosGraf::HojaRectangulo;

    // The trapezoid page: the stored corners, or the document's extent.
    if (conTrapecio) {
        Escribe(c.txtTraEscala, P.TraEscala, 4, LargoLimites);
        c.chkTraRotarTextos = P.TraRotarTextos != 0;
        c.chkTraLadoInferior = P.TraLadoInferior != 0;
        // The order is lower-left, upper-left, upper-right, lower-right, X before Y; esquinas uses
        // the same order that AceptaTrapezoide reads back.
        const double v[8] = {P.TraXii, P.TraYii, P.TraXsi, P.TraYsi, P.TraXsd, P.TraYsd, P.TraXid, P.TraYid};
        for (int i = 0; i < 8; ++i) Escribe(c.esquinas[i], v[i], 4, LargoLimites);
    } else {
        Escribe(c.txtTraEscala, escalaRefDoc, 4, LargoLimites);
        c.chkTraRotarTextos = false;
        c.chkTraLadoInferior = true;
        // The default trapezoid is the document extent's rectangle, taken corner by corner in the
        // same order.
        const double v[8] = {cab.XMin, cab.YMin, cab.XMin, cab.YMax, cab.XMax, cab.YMax, cab.XMax, cab.YMin};
        for (int i = 0; i < 8; ++i) Escribe(c.esquinas[i], v[i], 4, LargoLimites);
    }
    // The rectangle page: the stored one, or the whole extent in centimetres of paper.
    if (conRectangulo) {
        Escribe(c.txtRecEscala, P.RecEscala, 4, LargoLimites);
        Escribe(c.txtRecXOrigen, P.RecXOrigen, 4, LargoLimites);
        Escribe(c.txtRecYOrigen, P.RecYOrigen, 4, LargoLimites);
        Escribe(c.txtRecAncho, P.RecAncho, 4, LargoLimites);
        Escribe(c.txtRecAlto, P.RecAlto, 4, LargoLimites);
    } else {
        Escribe(c.txtRecEscala, escalaRefDoc, 4, LargoLimites);
        Escribe(c.txtRecXOrigen, cab.XMin, 4, LargoLimites);
        Escribe(c.txtRecYOrigen, cab.YMin, 4, LargoLimites);
        // The paper size is the extent times 100 over the reference scale; for example, an extent
        // of 500 with a reference of 1000 gives 50.
        Escribe(c.txtRecAncho, (cab.XMax - cab.XMin) * 100 / escalaRefDoc, 4, LargoLimites);
        Escribe(c.txtRecAlto, (cab.YMax - cab.YMin) * 100 / escalaRefDoc, 4, LargoLimites);
    }
    // The kind of limits, and the suggestions its scale gives.
    c.trapezoide = conTrapecio && P.EsTrapezoide;
    if (!c.trapezoide) P.EsTrapezoide = 0;
    // Rewrites the active page's scale box with 4 decimals and suggests coefficients from it. A
    // non-number, or a value outside 0.01..10000000, leaves both the box and the default
    // coefficients as they were.
    paso([&] {
        std::string& caja = c.trapezoide ? c.txtTraEscala : c.txtRecEscala;
        std::string t = caja;
        if (!defGeneral::EsNumero(t)) return;
        const double s = defGeneral::ValNum(caja);
        if (!EnRango(s, 0.01, 10000000)) return;
        caja = defGeneral::FormatoNumero(s, 1, 4);
        SugiereCoeficientes(escalaRefDoc, s, c);
    });
    // The background option is ticked and enabled together, and only when the georeference lock
    // reads 1.
    paso([&] { c.chkFondo = c.fondoHabilitado = dat.BloqueoGeorreferencia() == 1; });
    paso([&] { c.chkIDRef = c.idRefHabilitado = dat.HayImagenReferencia(); });
    // What the two image boxes' handlers do when they are ticked.
    if (c.chkFondo || c.chkIDRef) {
        c.txtCoefGrosor = "2.00";
        c.lblCoefGrosor = ConVR(c.txtCoefGrosor);
    }
    c.chkEje = c.chkEscala = c.chkTitulo = false;
    c.chkMinutaStd = true;

    if (conRectangulo || conTrapecio) {
        // The stored scale in P, not the box text, drives this second suggestion, which overrides
        // the one above; stored coefficients inside their ranges then override it again.
        const double escala = c.trapezoide ? P.TraEscala : P.RecEscala;
        paso([&] { SugiereCoeficientes(escalaRefDoc, escala, c); });
        if (EnRango(P.CoefText, 0.1, 10)) Escribe(c.txtCoefText, P.CoefText, 2, LargoPapel);
        if (EnRango(P.CoefSimb, 0.1, 10)) Escribe(c.txtCoefSimb, P.CoefSimb, 2, LargoPapel);
        if (EnRango(P.CoefLin, 0.1, 4)) Escribe(c.txtCoefLin, P.CoefLin, 2, LargoPapel);
        // Stored choices can only untick an image option, never tick one the document cannot
        // offer.
        if (c.chkFondo && P.Fondo == 0) c.chkFondo = false;
        if (c.chkIDRef && P.IDRef == 0) c.chkIDRef = false;
        c.txtCoefGrosor = c.chkFondo || c.chkIDRef ? "2.00" : "1.00";
        c.lblCoefGrosor = ConVR(c.txtCoefGrosor);
        if (EnRango(P.CoefGrosor, 0.5, 4)) Escribe(c.txtCoefGrosor, P.CoefGrosor, 2, LargoPapel);
        const int orientacion = P.Orientacion == 1 ? 1 : 2;
        // Any orientation other than 1 counts as 2. The callback runs before the origin checks, so
        // papel.xMax and papel.yMax then give the bounds of the stored orientation.
        if (orientacion != c.orientacion && papel.orienta) paso([&] { papel.orienta(orientacion, c); });
        paso([&] {
            if (EnRango(P.XOrigen, -1000, papel.xMax())) Escribe(c.txtXOrigen, P.XOrigen, 2, LargoPapel);
        });
        paso([&] {
            if (EnRango(P.YOrigen, -1000, papel.yMax())) Escribe(c.txtYOrigen, P.YOrigen, 2, LargoPapel);
        });
        const std::int16_t s = P.Seleccion;
        // When several bits are set, the first match in this order wins, and SelTodos is taken
        // only when none match.
        c.seleccion = (s & SelActivos) ? SelActivos
                      : (s & Sel1)     ? Sel1
                      : (s & Sel2)     ? Sel2
                      : (s & Sel3)     ? Sel3
                      : (s & Sel4)     ? Sel4
                                       : SelTodos;
        c.modoColor = P.ModoColor == 0 ? 0 : P.ModoColor == 1 ? 1 : 2;
        c.chkEje = P.Eje != 0;
        c.chkEscala = P.ConEscala != 0;
        c.chkTitulo = P.ConTitulo != 0;
        c.chkMinutaStd = P.MinutaStd == 1;
    } else {
        c.seleccion = SelActivos;
        c.modoColor = 2;
        c.txtXOrigen = "25,00";
        c.txtYOrigen = "10,00";
        // With no stored limits, the title defaults to the file name, padded to 64.
        paso([&] { P.TextoTitulo = Titulo64(dat.NombreArchivo()); });
    }
    // A ticked background disables the trapezoid turning options and clears both of them.
    c.traGirosHabilitados = !c.chkFondo;
    if (c.chkFondo) c.chkTraLadoInferior = c.chkTraRotarTextos = false;

    // The furniture, corrected into its ranges (kept so in the record).
    double xMax = 1, yMax = 1;
    // If the pen query fails, the bounds stay at 1, which the position checks below then use.
    paso([&] { xMax = papel.xMax(); });
    paso([&] { yMax = papel.yMax(); });
    // Each size follows one rule: below its minimum or NaN takes the default, and above its
    // maximum is clamped. For example, a GrosorEje of 0.05 becomes 0.15 and 3 becomes 2.5.
    P.GrosorEje = static_cast<float>(!(P.GrosorEje >= 0.1f) ? 0.15 : Limita(P.GrosorEje, 0.1, 2.5));
    Escribe(c.txtGrosorEje, P.GrosorEje, 2, LargoTamaño);
    P.DistDiv = static_cast<float>(!(P.DistDiv >= 5) ? 100 : Limita(P.DistDiv, 5, 500));
    Escribe(c.txtDistDiv, P.DistDiv, 1, LargoTamaño);
    c.chkColorEje = P.ColorEje != 0;
    P.TamEsc = static_cast<float>(!(P.TamEsc >= 0.5) ? 4 : Limita(P.TamEsc, 0.5, 50));
    Escribe(c.txtTamEsc, P.TamEsc, 1, LargoTamaño);
    // A position outside 0.1..xMax becomes xMax/5 rounded half to even; for example, an xMax of
    // 280 gives 56.
    if (!(P.PosXEsc >= 0.1) || P.PosXEsc > xMax) P.PosXEsc = static_cast<float>(RedondeaPar(xMax / 5));
    Escribe(c.txtPosXEsc, P.PosXEsc, 2, LargoPapel);
    if (!(P.PosYEsc >= 0.1) || P.PosYEsc > yMax) P.PosYEsc = 1;
    Escribe(c.txtPosYEsc, P.PosYEsc, 2, LargoPapel);
    P.TamTit = static_cast<float>(!(P.TamTit >= 0.5) ? 4 : Limita(P.TamTit, 0.5, 50));
    Escribe(c.txtTamTit, P.TamTit, 1, LargoTamaño);
    // For example, an xMax of 285 gives 142.5, which rounds to the even 142.
    if (!(P.PosXTit >= 0.1) || P.PosXTit > xMax) P.PosXTit = static_cast<float>(RedondeaPar(xMax / 2));
    Escribe(c.txtPosXTit, P.PosXTit, 2, LargoPapel);
    if (!(P.PosYTit >= 0.1) || P.PosYTit > yMax) P.PosYTit = 1;
    Escribe(c.txtPosYTit, P.PosYTit, 2, LargoPapel);
    // A blank or all-space stored title shows as "Título".
    const std::string titulo = defGeneral::QuitaBlancos(Titulo64(P.TextoTitulo));
    c.txtTitulo = titulo.empty() ? "Título" : titulo;
    return c;
}

void ReconstruyeParametros(const ControlesTrazado& c, BloqueParametrosGraf& p) {
    // True is stored as -1 and false as 0 in these fields; MinutaStd alone uses 1.
    p.EsTrapezoide = c.trapezoide ? -1 : 0;
    if (c.trapezoide) {
        // Outside the trapezoid page the stored turning flags are left as they were; a ticked
        // background forces both to 0.
        p.TraRotarTextos = c.chkTraRotarTextos && !c.chkFondo ? -1 : 0;
        p.TraLadoInferior = c.chkTraLadoInferior && !c.chkFondo ? -1 : 0;
    }
    // Any value other than these five is stored as SelActivos.
    p.Seleccion = c.seleccion == SelTodos || c.seleccion == Sel1 || c.seleccion == Sel2 || c.seleccion == Sel3 ||
                          c.seleccion == Sel4
                      ? c.seleccion
                      : SelActivos;
    p.ModoColor = static_cast<std::int16_t>(c.modoColor == 0 ? 0 : c.modoColor == 1 ? 1 : 2);
    const auto f = [](const std::string& t) { return static_cast<float>(Valor(t)); };
    p.CoefText = f(c.txtCoefText);
    p.CoefSimb = f(c.txtCoefSimb);
    p.CoefLin = f(c.txtCoefLin);
    p.CoefGrosor = f(c.txtCoefGrosor);
    p.Fondo = c.chkFondo ? -1 : 0;
    p.IDRef = c.chkIDRef ? -1 : 0;
    p.Orientacion = c.orientacion == 1 ? 1 : 2;
    p.XOrigen = f(c.txtXOrigen);
    p.YOrigen = f(c.txtYOrigen);
    p.Eje = c.chkEje ? -1 : 0;
    p.GrosorEje = f(c.txtGrosorEje);
    p.DistDiv = f(c.txtDistDiv);
    p.ColorEje = c.chkColorEje ? -1 : 0;
    p.ConEscala = c.chkEscala ? -1 : 0;
    p.TamEsc = f(c.txtTamEsc);
    p.PosXEsc = f(c.txtPosXEsc);
    p.PosYEsc = f(c.txtPosYEsc);
    p.ConTitulo = c.chkTitulo ? -1 : 0;
    // The title is trimmed and then padded back to 64 by Titulo64.
    p.TextoTitulo = Titulo64(defGeneral::QuitaBlancos(c.txtTitulo));
    p.TamTit = f(c.txtTamTit);
    p.PosXTit = f(c.txtPosXTit);
    p.PosYTit = f(c.txtPosYTit);
    p.MinutaStd = c.chkMinutaStd ? 1 : 0;
    // The reserved fields and XPie and YPie are zeroed on every rebuild.
    p.Reservado1 = {};
    p.Reservado2 = {};
    p.Reservado3 = p.Reservado4 = 0;
    p.Reservado5 = {};
    p.Reservado6 = {};
    p.XPie = p.YPie = 0;
}

void AceptaRectangulo(const ControlesTrazado& c, BloqueParametrosGraf& p) {
    p.EsTrapezoide = 0;
    p.RecEscala = Valor(c.txtRecEscala);
    p.RecXOrigen = Valor(c.txtRecXOrigen);
    p.RecYOrigen = Valor(c.txtRecYOrigen);
    p.RecAncho = static_cast<float>(Valor(c.txtRecAncho));
    p.RecAlto = static_cast<float>(Valor(c.txtRecAlto));
    // Setting this flag makes the next load use the stored rectangle; the trapezoid flag is left
    // untouched.
    p.Banderas |= BloqueParametrosGraf::HojaRectangulo;
}

bool AceptaTrapezoide(const ControlesTrazado& c, BloqueParametrosGraf& p) {
    p.EsTrapezoide = -1;
    p.TraEscala = Valor(c.txtTraEscala);
    double* campos[8] = {&p.TraXii, &p.TraYii, &p.TraXsi, &p.TraYsi, &p.TraXsd, &p.TraYsd, &p.TraXid, &p.TraYid};
    for (int i = 0; i < 8; ++i) *campos[i] = Valor(c.esquinas[i]);
    p.TraRotarTextos = c.chkTraRotarTextos && !c.chkFondo ? -1 : 0;
    p.TraLadoInferior = c.chkTraLadoInferior && !c.chkFondo ? -1 : 0;
    p.Banderas |= BloqueParametrosGraf::HojaTrapezoide;
    // The values and the flag are written before the check, so a false return still leaves them in
    // p.
    return EsquinasValidas(p);
}

// Both left X values must lie below both right X values, and both lower Y values below both upper
// Y values. For example, corners (0,0), (0,10), (10,10), (10,0) pass.
bool EsquinasValidas(const BloqueParametrosGraf& p) {
    return p.TraXii < p.TraXid && p.TraXii < p.TraXsd && p.TraXsi < p.TraXid && p.TraXsi < p.TraXsd &&
           p.TraYii < p.TraYsi && p.TraYii < p.TraYsd && p.TraYid < p.TraYsi && p.TraYid < p.TraYsd;
}

std::string MensajeEsquinas() {
    return "Coordenadas de las esquinas no válidas.\r\n"
           "(Entre las cuatro esquinas debe poder dibujarse un eje de\r\n"
           "coordenadas con el eje x horizontal. Cada esquina debe\r\n"
           "quedar en el cuadrante correspondiente del eje).";
}

bool HayLimites(const BloqueParametrosGraf& p) {
    // The rectangle flag alone is enough; the trapezoid flag counts only with EsTrapezoide
    // nonzero.
    return (p.Banderas & BloqueParametrosGraf::HojaRectangulo) ||
           ((p.Banderas & BloqueParametrosGraf::HojaTrapezoide) && p.EsTrapezoide);
}

// MaximoEtiqueta reads this text back by skipping the four-character "Max." prefix.
std::string EtiquetaMaximo(double maximo) { return "Max." + defGeneral::FormatoNumero(maximo, 1, 2) + " mm"; }

PapelAjustado AjustarImpresora(clPlot& plot, bool vertical, const std::string& txtXOrigen,
                               const std::string& txtYOrigen) {
    // r starts from the inputs, so if the protected step fails, the origins are returned
    // unchanged, iniciada is false and the labels are empty.
    PapelAjustado r{false, txtXOrigen, txtYOrigen, {}, {}};
    PasoProtegido([&] {
        const auto acota = [](std::string& t, double maximo) {
            // Origins are held to -1000..current maximum using the bounds in force before Inicio;
            // for example, an XMax of 280 turns 300 into 280 with 2 decimals.
            if (Valor(t) < -1000) t = "-1000,00";
            if (Valor(t) > maximo) t = defGeneral::FormatoNumero(maximo, 1, 2);
        };
        acota(r.txtXOrigen, plot.XMax());
        acota(r.txtYOrigen, plot.YMax());
        // Parsed after the clamp, so the texts rewritten below carry the clamped values.
        const double x = Valor(r.txtXOrigen), y = Valor(r.txtYOrigen);
        // Vertical maps to orientation 1 and anything else to 2, the same mapping as
        // P.Orientacion.
        r.iniciada = plot.Inicio(vertical ? 1 : 2, 1, 1.0, 1.0, 0.0, 2.0);
        // The labels are written after Inicio, so they show the bounds of the newly started
        // orientation.
        r.lblXOrigen = EtiquetaMaximo(plot.XMax());
        r.lblYOrigen = EtiquetaMaximo(plot.YMax());
        r.txtXOrigen = defGeneral::FormatoNumero(x, 1, 2);
        r.txtYOrigen = defGeneral::FormatoNumero(y, 1, 2);
    });
    return r;
}

}  // namespace trazado
