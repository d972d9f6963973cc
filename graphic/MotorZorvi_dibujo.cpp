// The full redraw of the picture: background, view, images, grid, reference
// and title-block files, the document, surfaces and markers, north arrow.
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "graphic/MotorZorvi.h"
#include "platform/Lienzo.h"

void MotorZorvi::Refresh() {
    picPant_Paint();
    controles_.MuestraPicture();
}

// The timer is switched off and OcultaCursores is called before the redraw, because clearing the
// picture would wipe the overlays and a later XOR pass would then draw them instead of erasing
// them. When EstadoForma returns 1 the picture is not redrawn, but the listener's PaintGraf and
// ActivaCursores still run.
void MotorZorvi::picPant_Paint() {
    FijaTemporizador(false);
    OcultaCursores();
    if (controles_.EstadoForma() != 1) DibujaPantalla();
    Oyente().PaintGraf();
    ActivaCursores();
}

// Bitwise complement of the background colour, limited to 24 bits, so grid and markers stand out
// on any background: 0x000000 gives 0xFFFFFF and 0xFFFF00 gives 0x0000FF.
std::int32_t MotorZorvi::ColorComplemento() { return ~Graf.ColorFondo() & 0xFFFFFF; }

void MotorZorvi::DibujaPantalla() {
    // Nothing is drawn unless the window is kept and started and drawing is not suppressed.
    // Dibujando stays true until the end of the method.
    if (!Permanecer || !Iniciada || NoDibujar) return;
    Dibujando = true;
    // Pointer 11 is shown for the length of the redraw. The window's own pointer is restored after
    // the catch blocks, so it comes back even when an error is shown.
    controles_.FijaPuntero(11, "");
    try {
        Lienzo& pic = Picture();
        if (pic.ColorFondo() != ColorFondoVentana) pic.FijaColorFondo(ColorFondoVentana);
        pic.Limpiar();
        const double SW = pic.Ancho(), SH = pic.Alto();
        CalculaVentana();
        // The corners are copied after CalculaVentana, and Graf is reset with these copies.
        const std::vector<double> ex(EsquinasX, EsquinasX + 4), ey(EsquinasY, EsquinasY + 4);
        if (ModoImagen != 1) {
            // Outside image mode the picture corners in pixels, with y negated, go to AjustaCuatro
            // together with the world corners to fill TransfAjuste. For example, an 800×600
            // picture gives (0,0), (799,0), (799,-599) and (0,-599).
            const double px[4] = {0, SW - 1, SW - 1, 0}, py[4] = {0, 0, -(SH - 1), -(SH - 1)};
            AjustaCuatro(px, py, EsquinasX, EsquinasY, TransfAjuste);
            MostrarCoordenadas(LeerCentroX(), LeerCentroY(), CoordenadaIndefinida);
            Graf.ReInicio(&pic, ex, ey);
        } else {
            if (DibujarFondo && PicFondo) {
                const double iw = PicFondo->AnchoPixeles(), ih = PicFondo->AltoPixeles();
                // The background image window is given in image pixels and is divided by the image
                // size, so the call receives fractions. For example, VentanaImagenX0 = 500 on a
                // 2000-pixel-wide image gives 0.25.
                pic.PintaImagenOperacion(*PicFondo, 0, 0, SW, SH, VentanaImagenX0 / iw, VentanaImagenY0 / ih,
                                         VentanaImagenW / iw, VentanaImagenH / ih, ModoVisFondo);
            }
            // In phase 1 the centre is shown in image pixels, with y counted from AltoImagen. In
            // other phases that point is first passed through TransfAjuste, and only then is Graf
            // reset to the view.
            if (Fase == 1) {
                MostrarCoordenadas(LeerCentroX(), AltoImagen - LeerCentroY(), CoordenadaIndefinida);
            } else {
                double x = 0, y = 0;
                TransfAjuste.Aplica(LeerCentroX(), AltoImagen - LeerCentroY(), x, y);
                MostrarCoordenadas(x, y, CoordenadaIndefinida);
                Graf.ReInicio(&pic, ex, ey);
            }
        }
        GuardarVista();
        // Draws the adjusted frame as a solid grey line one unit wide. It starts at the last
        // corner so that the four strokes close the outline, then restores Graf's colour, line
        // type and width.
        auto contornoImagen = [&] {
            const std::int32_t color = Graf.Color();
            const std::int32_t tipo = Graf.TipoLinea();
            const double grosor = Graf.GrosorLinea();
            Graf.FijaColor(0x7F7F7F);
            Graf.FijaTipoLinea(0);
            Graf.FijaGrosorLinea(1);
            Graf.Mover(MarcoAjusteX[3], MarcoAjusteY[3]);
            for (int i = 0; i < 4; ++i) Graf.Trazar(MarcoAjusteX[i], MarcoAjusteY[i]);
            Graf.FijaColor(color);
            Graf.FijaTipoLinea(tipo);
            Graf.FijaGrosorLinea(grosor);
        };
        // In phase 1 nothing is drawn after the background image: no outline, selection, reference
        // image, grid, documents or markers.
        if (ModoImagen == 1 && Fase != 1) contornoImagen();
        if (SeleccionVisible && Fase != 1) DibujaSeleccion();
        if (Fase != 1) {
            if (Estado.IDRefActiva && Estado.IDRefCargada && IDRef) {
                IDRef->Dibuja(pic, EsquinasX, EsquinasY, Estado.IDRefModoVis);
                // The outline is drawn again after the reference image so that it stays on top of
                // it.
                if (ModoImagen == 1) contornoImagen();
            }
            // Spacings below 0.001 skip the grid, which is drawn in the complement colour as solid
            // lines one unit wide.
            if (Estado.ModoCuadricula && Estado.CuadriculaVisible && Estado.SepVisualizacion >= 0.001) {
                Graf.FijaColor(ColorComplemento());
                Graf.FijaTipoLinea(0);
                Graf.FijaGrosorLinea(1);
                DibujaCuadricula();
            }
            // When surfaces are visible and SoloSuperficies is set, the reference and main
            // documents draw only their surfaces and not their graphics.
            const bool soloSuperficies = Estado.SupVisibles && Estado.SoloSuperficies;
            if (Estado.AGRefActivo && Estado.AGRefVisible && DocRef && DocRef->Inicializado()) {
                // The reference document takes the main document's rotation and view mode so both
                // line up. The title block takes the rotation but always view mode 0.
                DocRef->FijaAnguloGiro(Dat->AnguloGiro());
                DocRef->FijaModoVisualizacion(Dat->ModoVisualizacion());
                DocRef->FijaTrazoFino(DibujarVertices);
                if (!soloSuperficies) DocRef->DibujaGrafico(Graf, Estado.AGRefColor);
                if (Estado.SupVisibles)
                    DocRef->DibujaSuperficies(Estado.SupNivel, Estado.SupGrosor, Estado.SupOpcion, Graf);
            }
            if (Estado.CaratulaActiva && Estado.CaratulaVisible && DocCaratula && DocCaratula->Inicializado()) {
                DocCaratula->FijaAnguloGiro(Dat->AnguloGiro());
                DocCaratula->FijaModoVisualizacion(0);
                DocCaratula->DibujaGrafico(Graf, Estado.CaratulaColor);
            }
            if (!soloSuperficies) {
                Dat->FijaTrazoFino(DibujarVertices);
                Dat->DibujaGrafico(Graf, 0);
            }
            if (Estado.SupVisibles) Dat->DibujaSuperficies(Estado.SupNivel, Estado.SupGrosor, Estado.SupOpcion, Graf);
            MarcadoresPantalla();
        }
        // An exception thrown before this line skips it, so the timer keeps whatever state it had.
        if (!VentanaInactiva) FijaTemporizador(true);
    } catch (const ErrorSistema& e) {
        // These two kinds of error are shown rather than passed up, so the pointer and Dibujando
        // are reset below.
        MuestraError(e.Numero(), e.Descripcion());
    } catch (const std::exception& e) {
        MuestraError(0, e.what());
    }
    controles_.FijaPuntero(PunteroPant, IconoPant);
    Dibujando = false;
}

// Edition mark, line ends, reference points and north arrow.
void MotorZorvi::MarcadoresPantalla() {
    // For example, tamaño(3) passes 3 × Graf.Escala() through ConvInvertPicBox and sets the result
    // as the symbol size.
    auto tamaño = [&](double k) { Graf.FijaTamañoSimbolo(Graf.ConvInvertPicBox(k * Graf.Escala())); };
    // In view mode only the listener's title block is drawn here. The edit mark and line ends are
    // skipped, while the reference points and north arrow still follow.
    if (ModoVisualizar) {
        Oyente().DibujaCaratulaCU1(Graf);
    } else {
        if (Dat->HaySeleccion() && UltimoEdicion >= 0) {
            // ActualEdicion is clamped to 0..UltimoEdicion before it indexes ListaEdicion. With
            // UltimoEdicion = 4 and ActualEdicion = 7 it becomes 4.
            if (ActualEdicion < 0) ActualEdicion = 0;
            if (ActualEdicion > UltimoEdicion) ActualEdicion = UltimoEdicion;
            double x = ListaEdicion[ActualEdicion].X, y = ListaEdicion[ActualEdicion].Y;
            // The stored edit point is moved by the document's transformation before it is drawn.
            if (Dat->HayTransformacion()) Dat->TransformaPunto(x, y);
            Graf.FijaColor(ColorComplemento());
            Graf.FijaGrosorSimbolo(1);
            Graf.FijaAnguloSimbolo(0);
            // A single edit point gets one type-4 symbol of size 3. Several get two nested type-2
            // symbols of sizes 5 and 3.34.
            if (UltimoEdicion == 0) {
                Graf.FijaTipoSimbolo(4);
                tamaño(3);
                Graf.Simbolo(x, y);
            } else {
                Graf.FijaTipoSimbolo(2);
                tamaño(5);
                Graf.Simbolo(x, y);
                tamaño(3.34);
                Graf.Simbolo(x, y);
            }
        }
        if (DibujarExtremos && NumExtremos > 0) {
            Graf.FijaColor(0x00FFFF);  // RGB(255, 255, 0)
            Graf.FijaGrosorSimbolo(2);
            Graf.FijaAnguloSimbolo(0);
            Graf.FijaTipoSimbolo(3);
            tamaño(3);
            // The loop stops at the smaller of NumExtremos and the size of Extremos.
            for (std::int32_t i = 0; i < NumExtremos && i < static_cast<std::int32_t>(Extremos.size()); ++i)
                Graf.Simbolo(Extremos[i].X, Extremos[i].Y);
        }
    }
    if (Estado.PuntosRefVisibles) {
        Graf.FijaColor(ColorComplemento());
        Graf.FijaGrosorSimbolo(1);
        Graf.FijaAnguloSimbolo(0);
        Graf.FijaTipoSimbolo(5);
        tamaño(4);
        Graf.FijaFuenteWin(0);
        Graf.FijaEstiloFuente(0);
        Graf.FijaJustificacion(0);
        // Text height is 0.75 of the symbol size and width is 0.8 of the height. Each label sits
        // 1/50 of the height to the right and half the height above its point.
        Graf.FijaAltoTexto(0.75 * Graf.TamañoSimbolo());
        Graf.FijaAnchoTexto(0.8 * Graf.AltoTexto());
        Graf.FijaAnguloTexto(0);
        Graf.FijaGrosorTexto(1);
        for (int i = 0; i < 12; ++i) {
            const PuntoXYZ& p = Estado.PuntosRef[i];
            // Slots whose X is CoordenadaIndefinida are unset. Labels follow the slot number 1 to
            // 12, so gaps keep their numbers.
            if (p.X == CoordenadaIndefinida) continue;
            Graf.Simbolo(p.X, p.Y);
            Graf.Texto(std::to_string(i + 1), p.X + Graf.AltoTexto() / 50, p.Y + Graf.AltoTexto() / 2);
        }
    }
    if (DibujarNorte) Graf.DibujaNorte(-Dat->AnguloGiro());
}

void MotorZorvi::DibujaCuadricula() {
    const double xMin = Graf.XMin(), yMin = Graf.YMin(), xMax = Graf.XMax(), yMax = Graf.YMax();
    const double s = Estado.SepVisualizacion;
    // No grid is drawn if more than 2000 spacings fit across either axis.
    if ((xMax - xMin) / s > 2000 || (yMax - yMin) / s > 2000) return;
    // Lines start at the multiple of s at or below the minimum. For example, xMin = 13 and s = 5
    // give x0 = 10.
    const double x0 = std::floor(xMin / s) * s, y0 = std::floor(yMin / s) * s;
    // Counted steps, so that rounding never adds or drops a line.
    const long nx = static_cast<long>(std::floor((xMax + s / 10 - x0) / s + 1e-9));
    for (long i = 0; i <= nx; ++i) {
        const double x = x0 + i * s;
        Graf.Mover(x, yMin);
        Graf.Trazar(x, yMax);
    }
    const long ny = static_cast<long>(std::floor((yMax + s / 10 - y0) / s + 1e-9));
    for (long j = 0; j <= ny; ++j) {
        const double y = y0 + j * s;
        Graf.Mover(xMin, y);
        Graf.Trazar(xMax, y);
    }
}
