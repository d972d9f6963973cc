// Point input: mouse events, the 59 ms pointer timer, the tablet reader and
// pointer follower, the point handler and the hand-over of taken points to
// the operation in progress.
#include <cmath>

#include "core/base/ErrorInesperado.h"
#include "core/base/defGeneral.h"
#include "core/vocabulario/defDat.h"
#include "graphic/MotorZorvi.h"
#include "platform/Avisos.h"
#include "platform/PuertoSerie.h"
#include "platform/Sistema.h"

namespace {
// Bounds are inclusive pixel positions from 0 to width-1 and height-1.
bool Dentro(double ancho, double alto, double X, double Y) {
    return X >= 0 && X <= ancho - 1 && Y >= 0 && Y <= alto - 1;
}
}  // namespace

// ---- Mouse, timer and tablet port ----

void MotorZorvi::picPant_MouseDown(int Button, int Shift, double X, double Y) {
    // Mouse input counts only when no tablet model is active (ModeloMesa < 1). Button and shift
    // are masked to their low three bits.
    if (ModeloMesa < 1 && Iniciada && Dentro(ScaleWidth(), ScaleHeight(), X, Y))
        RecibirPunto(X, Y, Button & 7, Shift & 7, true, false);
}

void MotorZorvi::picPant_MouseUp(int Button, int Shift, double X, double Y) {
    if (ModeloMesa < 1 && Iniciada && Dentro(ScaleWidth(), ScaleHeight(), X, Y))
        RecibirPunto(X, Y, Button & 7, Shift & 7, false, true);
}

void MotorZorvi::picPant_MouseMove(int Button, int Shift, double X, double Y) {
    if (ModeloMesa < 1) {
        if (Iniciada && Dentro(ScaleWidth(), ScaleHeight(), X, Y))
            RecibirPunto(X, Y, Button & 7, Shift & 7, false, false);
    } else if (!CursorPorPrograma) {
        HoraMovimientoRaton = static_cast<float>(sistema().HoraDelDia());
    }
}

void MotorZorvi::ExteriorMouseMove() {
    if (ModeloMesa >= 1 && !CursorPorPrograma) HoraMovimientoRaton = static_cast<float>(sistema().HoraDelDia());
}

// Without a tablet, the timer replays the last mouse position as a move, so the rubber band and
// snap mark keep up between events. With a tablet it polls the port.
void MotorZorvi::timPunto_Timer() {
    if (!Iniciada) return;
    if (ModeloMesa < 1) {
        if (Dentro(ScaleWidth(), ScaleHeight(), UltimaEntradaX, UltimaEntradaY))
            RecibirPunto(UltimaEntradaX, UltimaEntradaY, UltimoBoton, UltimoShift, false, false);
    } else {
        LeerMesa();
    }
}

void MotorZorvi::valMSComm(PuertoSerie* nuevoComm) {
    // All tablet state is reset first, so any early return leaves mouse input (ModeloMesa -1).
    // Image mode or a closed port stops here.
    HoraMovimientoRaton = -1;
    ModeloMesa = -1;
    CursorPorPrograma = false;
    BufferMesa.Vacia();
    PitidoMesa = false;
    PuertoMesa = nullptr;
    if (ModoImagen != 0) return;
    PuertoMesa = nuevoComm;
    if (!PuertoMesa || !PuertoMesa->Abierto()) return;
    if (Dat) Dat->DatosCabecera(DatosIni);
    // The tablet transform takes index 1 of the header's calibration arrays.
    TransfMesa.tx = DatosIni.TraslacionX[1];
    TransfMesa.ty = DatosIni.TraslacionY[1];
    TransfMesa.x0 = DatosIni.OrigenAjusteX[1];
    TransfMesa.y0 = DatosIni.OrigenAjusteY[1];
    TransfMesa.a = DatosIni.CoefAjuste[1][0];
    TransfMesa.b = DatosIni.CoefAjuste[1][1];
    TransfMesa.c = DatosIni.CoefAjuste[1][2];
    TransfMesa.d = DatosIni.CoefAjuste[1][3];
    const int r = avisos().Mensaje(
        "¿ Desea señal acústica al activar los botones\n  principal 0 [1] y de repetición de función 3 [C] ?",
        vbQuestion + vbYesNo, "Señal acústica en Mesa Digitalizadora");
    if (r == vbYes) PitidoMesa = true;
    PuertoMesa->Lee();
    // The model number comes from the port's Etiqueta after one read. The buffer is then emptied,
    // so the bytes of that read are dropped.
    ModeloMesa = static_cast<std::int16_t>(std::lround(defGeneral::ValNum(PuertoMesa->Etiqueta)));
    BufferMesa.Vacia();
}

void MotorZorvi::LeerMesa() {
    // LeyendoMesa blocks re-entry, since the event pumping in MoverCursorMesa can fire the timer
    // again. A system error on read is ignored and other errors are reported; the buffered records
    // are still processed.
    if (LeyendoMesa || ModeloMesa < 1) return;
    LeyendoMesa = true;
    try {
        if (PuertoMesa) BufferMesa.Añade(PuertoMesa->Lee());
    } catch (const ErrorSistema&) {
    } catch (...) {
        AvisaErrorInesperado();
    }
    std::string registro;
    while (TemporizadorActivo()) {
        // A long run without a record end is noise: the buffer drops it.
        if (BufferMesa.Siguiente(registro) != RegistrosMesa::Lectura::Registro) {
            RecibirPunto(UltimaEntradaX, UltimaEntradaY, UltimoBoton, UltimoShift, false, false);
            LeyendoMesa = false;
            return;
        }
        double x = 0, y = 0;
        std::int32_t codigo = -1;
        // A record that cannot be parsed replays the last input and reading goes on with the next
        // one.
        if (!defDat::LeeRegistroMesa(ModeloMesa, registro, x, y, codigo)) {
            RecibirPunto(UltimaEntradaX, UltimaEntradaY, UltimoBoton, UltimoShift, false, false);
            continue;
        }
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        // Codes 0 to 3 are buttons: 0 is left, 1 left with shift 2, 2 right with shift 2, 3 right.
        // Only the first record while the pen is up is sent as a press; later ones are moves. Any
        // other code is pen up: a release at the last tablet position, then a move with no
        // buttons.
        if (codigo >= 0 && codigo <= 3) {
            static constexpr int Botones[4] = {1, 1, 2, 2}, Mayusculas[4] = {0, 2, 2, 0};
            const int boton = Botones[codigo], shift = Mayusculas[codigo];
            if (PlumaAbajo) {
                RecibirPunto(fx, fy, boton, shift, false, false);
            } else {
                if (PitidoMesa && (codigo == 0 || codigo == 3)) Pitido();
                RecibirPunto(fx, fy, boton, shift, true, false);
            }
            PlumaAbajo = true;
            UltimoBotonMesa = boton;
            UltimoShiftMesa = shift;
        } else {
            if (PlumaAbajo) {
                PlumaAbajo = false;
                RecibirPunto(static_cast<float>(UltimaXMesa), static_cast<float>(UltimaYMesa), UltimoBotonMesa,
                             UltimoShiftMesa, false, true);
            }
            RecibirPunto(fx, fy, 0, 0, false, false);
            UltimoBotonMesa = 0;
            UltimoShiftMesa = 0;
        }
        UltimaXMesa = x;
        UltimaYMesa = y;
        MoverCursorMesa(x, y);
    }
    LeyendoMesa = false;
}

void MotorZorvi::MoverCursorMesa(double X, double Y) {
    if (ModeloMesa <= 0) return;
    // After a real mouse move the cursor is left alone for two seconds. If the time of day has
    // gone back, as after midnight, the pause ends.
    if (HoraMovimientoRaton > 0) {
        const double t = sistema().HoraDelDia();
        if (t >= HoraMovimientoRaton && t - HoraMovimientoRaton < 2) return;
        HoraMovimientoRaton = -1;
    }
    // CursorPorPrograma stays set through the move and the event pumping, so the resulting
    // MouseMove is not taken as a user move. Points outside the picture put the cursor at (20,20).
    CursorPorPrograma = true;
    double xw = 0, yw = 0;
    TransfMesa.Aplica(X, Y, xw, yw);
    Graf.CoordPicBox(xw, yw);
    if (!Dentro(ScaleWidth(), ScaleHeight(), xw, yw)) xw = 20, yw = 20;
    controles_.MueveCursor(static_cast<int>(std::lround(xw)), static_cast<int>(std::lround(yw)));
    ProcesaEventos();
    ProcesaEventos();
    CursorPorPrograma = false;
}

// ---- The point handler ----

void MotorZorvi::RecibirPunto(double X, double Y, int Boton, int Shift, bool Pulsado, bool Soltado) {
    if (Dibujando || !Iniciada || !Permanecer) return;
    // The raw input is kept for timer and tablet replays.
    UltimaEntradaX = static_cast<float>(X);
    UltimaEntradaY = static_cast<float>(Y);
    UltimoBoton = Boton;
    UltimoShift = Shift;
    double xw = 0, yw = 0, xi = 0, yi = 0;
    // In image mode 1, xi = a·u + b·v + tx and yi = AltoImagen − (c·u + d·v + ty), computed in
    // float, with u and v taken from x0 and y0. Phase 1 shows image coordinates. A later phase
    // without a finished adjustment warns and returns to the adjustment phase.
    if (ModoImagen == 1) {
        const auto& t = TransfPantallaImagen;
        const float u = static_cast<float>(X - t.x0), v = static_cast<float>(Y - t.y0);
        xi = static_cast<float>(u * static_cast<float>(t.a) + static_cast<float>(t.tx) + v * static_cast<float>(t.b));
        yi = static_cast<float>(AltoImagen - static_cast<float>(u * static_cast<float>(t.c) + static_cast<float>(t.ty) +
                                                                v * static_cast<float>(t.d)));
        if (Fase == 1) {
            MostrarCoordenadas(xi, yi, CoordenadaIndefinida);
        } else if (!AjusteHecho) {
            FijaTemporizador(false);
            avisos().Mensaje(
                "No completó la fase de ajuste para la transformación de coordenadas.\r\n"
                "Debe realizar el ajuste para poder continuar.\r\n"
                "(Esto puede estar causado por haber más de dos puntos en línea).\r\n"
                "(Revise las coordenadas de los puntos de referencia).",
                vbExclamation, Caption());
            PonerOperacion(1, 0, 2, "");
            Oyente().PtsReferencia(1);
            if (Dat) Dat->DatosGeorreferencia(DatosIni);
            Ejecutores().IniciarAjuste(false);
            return;
        } else {
            TransfAjuste.Aplica(xi, yi, xw, yw);
        }
    } else if (ModeloMesa >= 1) {
        TransfMesa.Aplica(X, Y, xw, yw);
    } else {
        // Mouse coordinates go through TransfAjuste with Y negated; tablet coordinates use
        // TransfMesa.
        TransfAjuste.Aplica(X, -Y, xw, yw);
    }
    if (!(ModoImagen == 1 && Fase == 1)) MostrarCoordenadas(xw, yw, Estado.Cota);
    double z = Estado.Cota;
    // The free position is kept before ortho and snapping, so Ctrl-click with continuous snap can
    // still take it.
    const double libreX = xw, libreY = yw, libreZ = z;

    // A plain move with no zoom and no phase stops after the coordinates are shown.
    if (Boton == 0 && Shift == 0 && ModoZoom == 0 && Fase == 0) return;
    // A press with both button and shift bit 2 queues a cancel. Tablet code 2 (button 2, shift 2)
    // therefore cancels on press.
    if ((Boton & Shift & (Pulsado ? -1 : 0)) & 2) {
        EncolarComando(CodigoComando::Cancela, -1);
        EntradaConsumida = true;
        return;
    }
    // Ortho, then continuous snap, adjust the cursor only in phase 2 without zoom. PuntoCursor is
    // the direction the D command measures towards.
    if (Fase == 2 && ModoZoom == 0) {
        if (Estado.ModoOrto) {
            bool ok = false;
            double ox = xw, oy = yw;
            AplicarOrto(ox, oy, ok);
            if (ok) xw = ox, yw = oy;
        }
        if (Estado.ProximoContinuo) {
            bool hallado = false;
            double px = xw, py = yw, pz = z;
            BuscarProximo(px, py, pz, hallado);
            if (hallado) xw = px, yw = py, z = pz;
        }
        PuntoCursorX = xw;
        PuntoCursorY = yw;
    }
    // The rubber band and zoom box are erased at their old place and drawn again at the new one.
    // The phase 1 box uses raw picture coordinates.
    if (TipoGoma != 0) {
        if (GomaVisible) DibujaElastica(0, 0);
        DibujaElastica(xw, yw);
    }
    if (Fase == 1) {
        if (ModoZoom == 3 && FiguraZoom != 0) {
            if (FiguraZoomVisible) DibujaFiguraZoom(0, 0);
            DibujaFiguraZoom(X, Y);
        }
    } else if (FiguraZoom != 0) {
        if (FiguraZoomVisible) DibujaFiguraZoom(0, 0);
        DibujaFiguraZoom(xw, yw);
    }

    const bool izquierdo = (Boton & 1) != 0;
    const bool derechoPulsado = Pulsado && (Boton & 2);
    // gx and gy are image coordinates in image mode and world coordinates otherwise.
    const double gx = ModoImagen == 1 ? xi : xw, gy = ModoImagen == 1 ? yi : yw;
    switch (ModoZoom) {
    case 1:
    case 4:
        // In pan and drag-zoom modes a right press opens the framing menu, or beeps with a tablet.
        if (derechoPulsado) {
            if (ModeloMesa >= 1) Pitido();
            else Oyente().PopMenuEncuadre();
            return;
        }
        // Pan: the press anchors and the release shifts the centre by the drag, only if it moved.
        // In image mode the Y shift has the opposite sign.
        if (ModoZoom == 1 && izquierdo) {
            EntradaConsumida = true;
            if (Pulsado) {
                AnclaVistaX = gx, AnclaVistaY = gy;
                return;
            }
            if (Soltado) {
                if (gx != AnclaVistaX || gy != AnclaVistaY) {
                    ScrollActivo = false;
                    PonerCentroX(LeerCentroX() - gx + AnclaVistaX);
                    if (ModoImagen == 1) PonerCentroY(gy + LeerCentroY() - AnclaVistaY);
                    else PonerCentroY(LeerCentroY() - gy + AnclaVistaY);
                    ScrollActivo = true;
                    Refresh();
                }
                return;
            }
        }
        // Drag zoom: the press keeps the factor and screen Y. A release with more than 2 pixels of
        // vertical travel scales by |dy|·3/height + 1. On a 600-high picture, a 200-pixel drag up
        // doubles the factor and the same drag down halves it.
        if (ModoZoom == 4 && izquierdo) {
            EntradaConsumida = true;
            if (Pulsado) {
                ArrastrandoZoom = true;
                AnclaVistaX = FactorZoom;
                AnclaVistaY = Y;
                return;
            }
            if (Soltado) {
                if (ArrastrandoZoom) {
                    const double dy = AnclaVistaY - Y;
                    if (std::fabs(dy) > 2) {
                        FactorZoomAnterior = FactorZoom;
                        const double k = std::fabs(dy) * 3 / ScaleHeight() + 1;
                        FactorZoom = dy > 0 ? AnclaVistaX * k : AnclaVistaX / k;
                        Refresh();
                    }
                }
                ArrastrandoZoom = false;
                return;
            }
            return;
        }
        break;
    case 2:
        if (derechoPulsado) {
            EXSeleccionar(false);
            return;
        }
        // Box selection: the first left press anchors and starts the box; the second ends zoom
        // mode and selects the rectangle.
        if (izquierdo && Pulsado) {
            EntradaConsumida = true;
            if (FiguraZoom != 2) {
                AnclaVistaX = xw, AnclaVistaY = yw;
                PonerFiguraZoom(2);
                AnclaZoomX = xw, AnclaZoomY = yw;
            } else {
                PonerModoZoom(0);
                PonerSeleccion(AnclaVistaX, AnclaVistaY, xw, yw);
            }
            return;
        }
        if (izquierdo) EntradaConsumida = true;
        break;
    case 3:
        if (derechoPulsado) {
            EXZoomVentana();
            return;
        }
        if (izquierdo && Pulsado) {
            EntradaConsumida = true;
            // Window zoom: the first press anchors, in picture units for the image adjustment
            // phase.
            if (FiguraZoom != 2) {
                AnclaVistaX = gx, AnclaVistaY = gy;
                PonerFiguraZoom(2);
                if (ModoImagen == 1 && Fase == 1) AnclaZoomX = X, AnclaZoomY = Y;
                else AnclaZoomX = xw, AnclaZoomY = yw;
                return;
            }
            PonerModoZoom(0);
            if (ModoImagen != 1) {
                double az = 0;
                clMath g;
                // The centre moves to the box midpoint, and the factor fits the larger of the two
                // scroll ranges over the diagonal. A zero diagonal counts as 0.001. Each range
                // caps the factor so that range/factor stays at least 0.01.
                double d = (Gm ? *Gm : g).DistanciaAzimut(az, AnclaVistaX, AnclaVistaY, xw, yw);
                if (d == 0) d = 0.001;
                AnclaVistaX += std::cos(az) * d / 2;
                AnclaVistaY += std::sin(az) * d / 2;
                FactorZoomAnterior = FactorZoom;
                const double rx = XMaxScroll - XMinScroll, ry = YMaxScroll - YMinScroll;
                FactorZoom = std::max(rx / d, ry / d);
                for (const double rango : {rx, ry}) {
                    const double antes = FactorZoom;
                    if (rango / FactorZoom < 0.01) FactorZoom = rango / 0.01;
                    if (1 / antes > 6) FactorZoom = 1.0 / 6;
                }
                ScrollActivo = false;
                PonerCentroX(AnclaVistaX);
                PonerCentroY(AnclaVistaY);
                ScrollActivo = true;
                Refresh();
            } else {
                double xmin = std::min(AnclaVistaX, xi), xmax = std::max(AnclaVistaX, xi);
                double ymin = std::min(AnclaVistaY, yi), ymax = std::max(AnclaVistaY, yi);
                // In image mode the box grows 10%, with at least 18 units per side, and the factor
                // fits both sides. The view's left edge then sits 5% of the box width before xmin:
                // a 100-wide box starts 5 units left.
                const float w = std::max(static_cast<float>((xmax - xmin) * 1.1), 18.0f);
                const float h = std::max(static_cast<float>((ymax - ymin) * 1.1), 18.0f);
                FactorZoomAnterior = FactorZoom;
                FactorZoom = std::min(ScaleWidth() / w, ScaleHeight() / h);
                const double W = ScaleWidth() / FactorZoom, H = ScaleHeight() / FactorZoom;
                const double cx = xmin + W / 2 - (w / 1.1) * 0.05, cy = ymin + H / 2 - (h / 1.1) * 0.05;
                AnclaVistaX = cx, AnclaVistaY = cy;
                ScrollActivo = false;
                PonerCentroX(cx);
                PonerCentroY(AltoImagen - cy);
                ScrollActivo = true;
                Refresh();
            }
            return;
        }
        if (izquierdo) EntradaConsumida = true;
        break;
    case 5:
        if (derechoPulsado) {
            EXZoomCentro(CoordenadaIndefinida);
            return;
        }
        // Mode 5: a left press centres the view on the point and leaves zoom mode.
        if (izquierdo && Pulsado) {
            EntradaConsumida = true;
            PonerModoZoom(0);
            ScrollActivo = false;
            if (ModoImagen == 1) {
                PonerCentroX(xi);
                PonerCentroY(AltoImagen - yi);
            } else {
                PonerCentroX(xw);
                PonerCentroY(yw);
            }
            ScrollActivo = true;
            Refresh();
            return;
        }
        break;
    default: break;
    }

    // In the image adjustment phase a left press takes an adjustment point in image coordinates.
    if (ModoImagen == 1 && Fase == 1 && ModoZoom == 0 && izquierdo) {
        EntradaConsumida = true;
        if (Pulsado) {
            Ejecutores().TomarPuntoAjuste(xi, yi);
            return;
        }
    }
    // Continuous drawing: a left-held event counts as a press only when farther than VectorMinimo
    // from the last traced point. With VectorMinimo 0.5, a move of 0.3 takes no point, even on a
    // real press.
    if (Estado.ModoContinuo && !EntradaConsumida && Fase == 2 && ModoZoom == 0 && Operacion == 5 && izquierdo) {
        Boton = 1;
        const double dx = xw - UltimoPuntoTrazoX, dy = yw - UltimoPuntoTrazoY;
        Pulsado = dx * dx + dy * dy > Estado.VectorMinimo * Estado.VectorMinimo;
    }
    if (Pulsado) {
        // A right press ends input. A left press in phase 2 takes a point. Ctrl without continuous
        // snap needs a snap hit, or it beeps and takes nothing. Ctrl with continuous snap takes
        // the free, unsnapped point.
        if (Boton & 2) {
            FinEntrada();
        } else if (Fase == 2 && (Boton & 1)) {
            EntradaConsumida = true;
            const bool control = (Shift & 2) != 0;
            bool tomar = true;
            if (!Estado.ProximoContinuo && control) {
                bool hallado = false;
                double px = xw, py = yw, pz = z;
                BuscarProximo(px, py, pz, hallado);
                if (!hallado) {
                    Pitido();
                    tomar = false;
                } else {
                    xw = px, yw = py, z = pz;
                    PuntoCursorX = xw;
                    PuntoCursorY = yw;
                }
            } else if (Estado.ProximoContinuo && control) {
                xw = libreX, yw = libreY, z = libreZ;
            }
            if (!tomar) return;
            TomarPuntoOperacion(xw, yw, z);
        }
    }
    // The snap mark is erased and drawn at the hit, or at the cursor when continuous snap has
    // already moved it. Outside phase 2 it is only erased.
    if (Estado.VisualizarProximo) {
        if (Fase == 2 && !Estado.ProximoContinuo) {
            bool hallado = false;
            double px = xw, py = yw, pz = z;
            BuscarProximo(px, py, pz, hallado);
            if (MarcaProximo) DibujaMarcaProximo(0, 0);
            if (hallado) DibujaMarcaProximo(px, py);
        } else if (Fase == 2) {
            if (MarcaProximo) DibujaMarcaProximo(0, 0);
            DibujaMarcaProximo(xw, yw);
        } else if (MarcaProximo) {
            DibujaMarcaProximo(0, 0);
        }
    }
}

// Each operation receives the point. Line drawing (5) resets EntradaConsumida and records the
// point, so continuous drawing can keep measuring VectorMinimo from it.
void MotorZorvi::TomarPuntoOperacion(double X, double Y, double Z) {
    EntradaConsumida = true;
    EjecutoresZorvi& ex = Ejecutores();
    switch (Operacion) {
    case 1: ex.SeleccionaElemento(X, Y, false); break;
    case 2: ex.PuntoDistancia(X, Y); break;
    case 3: ex.PuntoArea(X, Y); break;
    case 4: ex.PuntoAsignarXY(X, Y); break;
    case 5:
        UltimoPuntoTrazoX = X;
        UltimoPuntoTrazoY = Y;
        ex.PuntoNuevoElemento(X, Y, Z);
        EntradaConsumida = false;
        break;
    case 6: ex.PuntoSituacion(X, Y, Z); break;
    case 7: ex.EXModificarMover(true, X, Y); break;
    case 8: ex.EXModificarDuplicar(false, true, X, Y); break;
    case 9: ex.EXModificarGirar(true, X, Y); break;
    case 10: ex.EXModificarParalela(true, X, Y); break;
    case 11: ex.PuntoTransfRef(X, Y); break;
    case 12: ex.PuntoTransfDuplicar(X, Y); break;
    case 13: ex.DuplicaDesdeAGRef(X, Y); break;
    case 14: ex.EXCortarLinea(true, X, Y); break;
    case 15: ex.PuntoAnchoParalela(X, Y); break;
    case 16: ex.EXModificarVerticeMover(true, X, Y); break;
    case 17: ex.EXAtributosHerencia(true, X, Y); break;
    case 18: ex.EXAtributosZHerencia(true, X, Y); break;
    case 19: ex.PuntoEdVentana(X, Y); break;
    case 20: ex.EXInsertarLinea(true, X, Y, false); break;
    case 21: ex.PuntoCalcularAngulo(X, Y); break;
    case 22: ex.PuntoTransfImagenRef(X, Y); break;
    case 23: ex.PuntoSituarCaratula(X, Y); break;
    case 24: ex.PuntoAcotacion(X, Y); break;
    case 25: ex.EXCargaPuntoRef(true, -32767, X, Y, Z); break;
    case 26: ex.GirarSeleccion(true, X, Y); break;
    case 27: ex.EXUnirLineas(true, X, Y); break;
    case 28: ex.EXInterpolCurvas(true, X, Y); break;
    case 29: ex.EXCalcRefCat(true, X, Y, 0, 0, false); break;
    case 30: ex.PuntoEdPoligono(X, Y); break;
    case 31: ex.EXTomarUnPunto(true, X, Y, Z); break;
    case 32: ex.AñadePuntoLinea(X, Y, Z); break;
    case 33: ex.PuntoEdCentroide(X, Y); break;
    default: break;
    }
}

// Ortho needs a taken point and a document. Points closer than EscalaRef/10000000 are left alone.
void MotorZorvi::AplicarOrto(double& X, double& Y, bool& ok) {
    ok = false;
    if (UltimoPunto < 0 || !Dat) return;
    clMath g;
    clMath& m = Gm ? *Gm : g;
    const PuntoXYZ& u = Puntos[UltimoPunto];
    double az = 0;
    const double d = m.DistanciaAzimut(az, u.X, u.Y, X, Y);
    if (d <= Dat->EscalaRef() / 10000000) return;
    const double tolerancia = m.GradosARad(7);
    // The four directions are AnguloCalculado plus k·90°, tried in order. The first within 7° is
    // used, and the point moves onto it at the same distance: at 0° reference, a point at 5°
    // swings onto 0°. The difference is folded so either way round counts.
    for (int k = 0; k < 4; ++k) {
        const double dir = m.NormalizaAngulo(Estado.AnguloCalculado + k * m.PiMedios());
        double dif = std::fabs(m.NormalizaAngulo(az - dir));
        if (dif > m.Pi()) dif = m.DosPi() - dif;
        if (dif <= tolerancia) {
            X = u.X + d * std::cos(dir);
            Y = u.Y + d * std::sin(dir);
            ok = true;
            return;
        }
    }
}
