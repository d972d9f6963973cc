// The coordinate adjustment of the background image: the user clicks on the
// image the reference points whose terrain coordinates were entered before
// (or the image's ".geo" corners place it without clicks); both fits are
// stored in the document and reported in the text window.
#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "graphic/AjusteImagen.h"
#include "graphic/DibujoZorvi.h"
#include "graphic/MotorZorvi.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"

namespace {

constexpr const char* TituloAjuste = "AJUSTE DE COORDENADAS";
constexpr const char* TituloGeo = "Archivo .geo";

// Builds the prompt for reference point k, which is 1-based, so k=3 reads PuntosX[2][0] and
// PuntosY[2][0] and shows both with four regional decimals.
std::string PideAjuste(std::int32_t k, const DatINI& d) {
    const auto i = static_cast<std::size_t>(k - 1);
    return "AJUSTE: Tome el pt. " + std::to_string(k) + ": " + sistema().NumeroRegional(d.PuntosX[i][0], 4) + ", " +
           sistema().NumeroRegional(d.PuntosY[i][0], 4);
}

}  // namespace

// With Repetir, the reference points and the georeferencing data are reloaded from the document
// before any new taking starts. Without Repetir, the taking starts from the values already in
// DatosIni.
void DibujoZorvi::IniciarAjuste(bool Repetir) {
    DatINI& d = v.DatosIni;
    if (Repetir) {
        // When bit 0 of Banderas is set, the current fit is first recomputed and reported. Only
        // after that is the user asked whether to repeat it. A "No" leaves that fit in place.
        if (d.Banderas & 1) {
            Paso([&] { v.Oyente().Arrange(2); });
            v.ProcesaEventos();
            CalculoAjuste(1, true);
            Paso([&] { v.PonerOperacion(0, 0, 2, ""); });
            v.Inicializado = true;
            if (avisos().Mensaje("¿Desea repetir el ajuste de coordenadas?", vbQuestion + vbYesNo + vbDefaultButton2,
                                 TituloAjuste) != vbYes)
                return;
            if (!v.ModoVisualizar) {
                avisos().Mensaje("Mientras se está en modo Dibujo/Edición no es\nposible repetir el ajuste de "
                                 "coordenadas.\nDebe cambiar a modo Visualización.",
                                 vbInformation, TituloAjuste);
                return;
            }
        }
        // The reload runs between operation 1 and operation 0, with the timer stopped. Each call
        // runs under Paso, so a failing step is skipped and the next one still runs.
        v.FijaTemporizador(false);
        Paso([&] { v.PonerOperacion(1, 0, 2, ""); });
        Paso([&] { v.Oyente().PtsReferencia(1); });
        Paso([&] {
            if (v.Dat) v.Dat->DatosGeorreferencia(d);
        });
        Paso([&] { v.PonerOperacion(0, 0, 2, ""); });
    }
    const std::int16_t n = d.NumPuntosImagen;
    // Four points with automatic georeferencing need no clicks. The image corners become the
    // instrument coordinates, and the fit is computed from them at once.
    if (n == 4 && d.GeoAutomatica == 1) {
        // Placed from the ".geo" corners: nothing to click.
        const float w = v.AnchoImagen, h = v.AltoImagen;
        // The corners pair with terrain points 1 to 4 in this order. For an 800x600 image that is
        // (0,0), (0,600), (800,600) and (800,0).
        const float ix[4] = {0, 0, w, w}, iy[4] = {0, h, h, 0};
        for (int i = 0; i < 4; ++i) d.PuntosInstX[i][0] = ix[i], d.PuntosInstY[i][0] = iy[i];
        CalculoAjuste(1, true);
        Paso([&] { v.PonerOperacion(0, 0, 2, ""); });
        v.Inicializado = true;
        Paso([&] { v.Refresh(); });
        return;
    }
    v.Controles().Maximiza();
    v.ProcesaEventos();
    // Only a repeated adjustment offers Cancel. Any answer other than OK leaves operation 0 and
    // marks the window initialized without taking points.
    const int r = avisos().Mensaje("A continuación debe tomar los " + std::to_string(n) +
                                       " puntos de referencia para el\najuste, según los pida el sistema desde el "
                                       "panel de mensajes.",
                                   Repetir ? vbOKCancel : vbOKOnly, v.Caption());
    if (r != vbOK) {
        Paso([&] { v.PonerOperacion(0, 0, 2, ""); });
        v.Inicializado = true;
        return;
    }
    // Operation 1 is the phase in which TomarPuntoAjuste receives the clicks. The IncPuntos here
    // takes slot 0, so the first click lands in Puntos[1].
    Paso([&] { v.PonerOperacion(1, 0, 2, ""); });
    Paso([&] { v.IncPuntos(); });
    if (n >= 1) v.PonMensaje(PideAjuste(1, d));
}

// Each click is stored at the new UltimoPunto. The loop below reads click k from Puntos[k], so
// slot 0 is never part of the fit.
void DibujoZorvi::TomarPuntoAjuste(double Xi, double Yi) {
    DatINI& d = v.DatosIni;
    v.Pitido();
    Paso([&] {
        v.IncPuntos();
        v.Puntos[static_cast<std::size_t>(v.UltimoPunto)] = {Xi, Yi, 0};
    });
    const std::int32_t n = d.NumPuntosImagen;
    // While fewer than n points are taken, the next one is asked for. Prompts go no further than
    // point 7. For n=4, the fourth click makes UltimoPunto 4, which is not below 4, so the fit
    // runs.
    if (v.UltimoPunto < n) {
        if (v.UltimoPunto >= 0 && v.UltimoPunto < 7) v.PonMensaje(PideAjuste(v.UltimoPunto + 1, d));
        return;
    }
    v.PonMensaje("");
    // At most seven clicks are copied into the instrument coordinates, even when n is larger.
    for (std::int32_t k = 1; k <= n && k <= 7; ++k) {
        d.PuntosInstX[k - 1][0] = static_cast<float>(v.Puntos[k].X);
        d.PuntosInstY[k - 1][0] = static_cast<float>(v.Puntos[k].Y);
    }
    CalculoAjuste(1, true);
    Paso([&] { v.PonerOperacion(0, 0, 2, ""); });
    v.Inicializado = true;
    Paso([&] { v.EXTamañoReal(); });
    v.ProcesaEventos();
    v.ProcesaEventos();

    // The offer of a ".geo" file that places the image without clicks next
    // time; a failed fit has no extent to offer.
    if (!AjusteValido || v.NombreGeo.empty() || defGeneral::Existe(v.NombreGeo)) return;
    clMath local;
    clMath& gm = v.Gm ? *v.Gm : local;
    using defGeneral::FormatoNumero;
    // The rotation is shown in degrees with two decimals, both in the offer and in the warning
    // below.
    const std::string grados = FormatoNumero(gm.RadAGrados(d.AnguloGiro[0]), 1, 2);
    if (avisos().Mensaje("Actualmente no existe el archivo .geo con datos\npara georreferenciación automática.\n\n"
                         "¿ Desea crear el archivo " + v.NombreGeo + " ?\n\nXMin: " + FormatoNumero(d.LimiteXMin[1], 1, 3) +
                             "  YMin: " + FormatoNumero(d.LimiteYMin[1], 1, 3) + "\nXMax: " +
                             FormatoNumero(d.LimiteXMax[1], 1, 3) + "  YMax: " + FormatoNumero(d.LimiteYMax[1], 1, 3) +
                             "\nAngulo de Giro: " + grados + " grados.\n",
                         vbQuestion + vbYesNo, TituloGeo) != vbYes)
        return;
    // A non-zero rotation asks for a second confirmation before the file is written.
    if (!GiroNulo(d.AnguloGiro[0], gm) &&
        avisos().Mensaje("El Angulo de Giro tiene un valor de: " + grados +
                             "\nEl archivo .geo sólo es válido si el Angulo de Giro es nulo.\n¿ Desea crear el archivo "
                             ".geo ?",
                         vbQuestion + vbYesNo, TituloGeo) != vbYes)
        return;
    // A write the user asked for that fails is said, not passed over.
    if (!EscribeArchivoSeguro(v.NombreGeo, TextoArchivoGeo(d)))
        avisos().Mensaje("No se pudo crear el archivo " + v.NombreGeo + ".", vbExclamation, TituloGeo);
}

// Only set 1 is handled; any other value returns without changes. AjusteValido stays false unless
// CalculaAjusteImagen returns. An ErrorSistema from it, or from a later step, is shown through
// MuestraError.
void DibujoZorvi::CalculoAjuste(std::int16_t Conjunto, bool Informe) {
    if (Conjunto != 1) return;
    DatINI& d = v.DatosIni;
    clMath local;
    clMath& gm = v.Gm ? *v.Gm : local;
    AjusteValido = false;
    try {
        const ResultadoAjusteImagen r = CalculaAjusteImagen(d, gm);
        v.TransfInversaAjuste = r.Inversa;
        v.TransfAjuste = r.Directa;
        v.AjusteHecho = true;
        AjusteValido = true;
        // Both rotation slots take the fitted angle. EXCambiarAnGiro later changes slot 0 alone.
        d.AnguloGiro[0] = d.AnguloGiro[1] = r.Resultado.Giro;
        d.CoefAjuste[0] = {static_cast<float>(r.Directa.a), static_cast<float>(r.Directa.b),
                           static_cast<float>(r.Directa.c), static_cast<float>(r.Directa.d)};
        d.OrigenAjusteX[0] = static_cast<float>(r.Directa.x0);
        d.OrigenAjusteY[0] = static_cast<float>(r.Directa.y0);
        d.TraslacionX[0] = r.Directa.tx;
        d.TraslacionY[0] = r.Directa.ty;
        // The four corners of the scroll limits are flipped by the image height and passed through
        // the direct transform. Their minima and maxima become the terrain extent in slot 1. With
        // h=600 and YMinScroll=0, the lower corners enter at y=600.
        const double h = v.AltoImagen;
        const double cx[4] = {v.XMinScroll, v.XMaxScroll, v.XMaxScroll, v.XMinScroll};
        const double cy[4] = {h - v.YMinScroll, h - v.YMinScroll, h - v.YMaxScroll, h - v.YMaxScroll};
        for (int i = 0; i < 4; ++i) v.TransfAjuste.Aplica(cx[i], cy[i], v.MarcoAjusteX[i], v.MarcoAjusteY[i]);
        d.LimiteXMin[1] = *std::min_element(v.MarcoAjusteX, v.MarcoAjusteX + 4);
        d.LimiteXMax[1] = *std::max_element(v.MarcoAjusteX, v.MarcoAjusteX + 4);
        d.LimiteYMin[1] = *std::min_element(v.MarcoAjusteY, v.MarcoAjusteY + 4);
        d.LimiteYMax[1] = *std::max_element(v.MarcoAjusteY, v.MarcoAjusteY + 4);
        // The pixel size is stored only when a background picture is loaded. Otherwise the
        // previous values remain.
        if (v.PicFondo) {
            d.AnchoImagenAjuste = static_cast<float>(v.PicFondo->AnchoPixeles());
            d.AltoImagenAjuste = static_cast<float>(v.PicFondo->AltoPixeles());
        }
        if (v.Dat) {
            v.Dat->FijaGeorreferencia(1, d);
            v.Dat->DatosCabecera(d);
        }
        // Without Informe the fit is stored but nothing is written to the text window.
        if (!Informe) return;
        const TextosInformeAjuste t = TextosAjusteImagen(d, r, gm);
        OyenteZorvi& o = v.Oyente();
        // The report is written in a fixed-width font into a fresh text window.
        o.TextFont("Courier New", 9, false);
        o.TextNuevo("CALCULO DEL AJUSTE DE TRANSFORMACION DE COORDENADAS:\r\n");
        o.TextAñadir(t.Puntos);
        o.TextAñadir(t.Esquinas);
        o.TextAñadir(t.Repetir);
        v.ProcesaEventos();
    } catch (const ErrorSistema& e) {
        v.MuestraError(e.Numero(), e.Descripcion());
    }
}
