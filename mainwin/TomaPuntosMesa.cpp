/*
 * Cuts the received text into tablet records and reads each one by the chosen model. On the first
 * record of each press of button 0, the coordinates go into the tablet slot of the point being
 * asked. Taking the last asked point fits the record. A successful fit ends the reading, and a
 * failed one keeps the error and asks for point 1 again. TextoCoord and Filas build the window's
 * text from the same state.
 */
#include "mainwin/TomaPuntosMesa.h"

#include <algorithm>

#include "core/base/defGeneral.h"
#include "core/vocabulario/defDat.h"
#include "mainwin/Mesa.h"
#include "mainwin/PuntosAjuste.h"
#include "platform/Avisos.h"

namespace {
std::string F(double v, std::int16_t ancho, std::int16_t decimales) { return TextoNumeroAjuste(v, ancho, decimales); }
}  // namespace

void TomaPuntosMesa::PonerAjuste(const DatINI& d) {
    d_ = d;
    // A count below 1 becomes 1, so n_ is never 0. PuedeEmpezar still refuses any count below 3.
    n_ = std::max<int>(1, d.NumPuntosMesa);
}

TomaPuntosMesa::Paso TomaPuntosMesa::Recibe(std::string_view recibido, clMath& gm) {
    if (modelo_ < 1) return Paso::Sigue;
    buffer_.Añade(recibido);
    for (;;) {
        switch (buffer_.Siguiente(registro_)) {
        case RegistrosMesa::Lectura::Incompleto: return Paso::Sigue;
        case RegistrosMesa::Lectura::Desbordado: lectura_ = Lectura::Desbordado; return Paso::Sigue;
        case RegistrosMesa::Lectura::Registro: break;
        }
        double x = 0, y = 0;
        std::int32_t boton = -1;
        // A record the model cannot read shows "--" and is skipped; the run goes on.
        if (!defDat::LeeRegistroMesa(modelo_, registro_, x, y, boton)) {
            lectura_ = Lectura::NoValido;
            continue;
        }
        lectura_ = Lectura::Coordenadas;
        x_ = x, y_ = y;
        // A record with any other button value clears the held state, so the next button 0 record
        // counts as a new press.
        if (boton != 0) {
            botonPulsado_ = false;
            continue;
        }
        // Held down, button 0 repeats its record: one point per press.
        Paso paso = Paso::Sigue;
        // For button values 0, 0, 0, 1, 0 in a row, two points are taken: from the first record
        // and from the fifth.
        if (!botonPulsado_) {
            avisos().Pitido();
            TomaPunto(x, y, gm, paso);
            if (paso == Paso::Completo) return paso;
        }
        botonPulsado_ = true;
        // A failed fit dropped what was waiting.
        if (paso == Paso::Fallo) return paso;
    }
}

void TomaPuntosMesa::TomaPunto(double x, double y, clMath& gm, Paso& paso) {
    const int p = actual_;
    // The record has 7 slots, indexed by p-1, and column 1 takes the tablet value. A marker
    // outside 1 to 7 takes nothing.
    if (p < 1 || p > 7) return;
    d_.PuntosInstX[p - 1][1] = static_cast<float>(x);
    d_.PuntosInstY[p - 1][1] = static_cast<float>(y);
    actual_ = p + 1;
    // With n_ = 4, taking point 4 moves actual_ to 5, which is past n_, so the fit runs.
    if (actual_ <= n_) return;
    try {
        error_.reset();
        AjustaMesa(d_, gm);
        // Model -1 makes Recibe read nothing more, and lectura_ Ok makes TextoCoord show "Ok.".
        modelo_ = -1;
        buffer_.Vacia();
        lectura_ = Lectura::Ok;
        resultado_ = true;
        paso = Paso::Completo;
    } catch (const ErrorSistema& e) {
        // The tablet values already written stay in d_ until they are taken again. Only
        // ErrorSistema is caught here.
        error_ = e;
        actual_ = 1;
        buffer_.Vacia();
        paso = Paso::Fallo;
    }
}

// Only the marker moves back, and it stops at 1. The taken values stay in d_, but the row now
// shows the marker instead of them.
void TomaPuntosMesa::Retrocede() { actual_ = std::max(1, actual_ - 1); }

void TomaPuntosMesa::Reinicia() { actual_ = 1; }

void TomaPuntosMesa::Termina() {
    modelo_ = -1;
    buffer_.Vacia();
}

std::string TomaPuntosMesa::TextoCoord() const {
    switch (lectura_) {
    case Lectura::Nada: return {};
    case Lectura::NoValido: return "--";
    case Lectura::Desbordado: return "##";
    case Lectura::Ok: return "Ok.";
    case Lectura::Coordenadas: break;
    }
    return F(x_, 8, 0) + "  " + F(y_, 8, 0);
}

// With n_ = 4 and actual_ = 3, rows 1 and 2 are Tomada and show the reference and tablet pairs.
// Row 3 is Actual, row 4 is Pendiente with only the reference pair, and rows 5 to 7 stay Vacia
// with empty text.
std::array<TomaPuntosMesa::Fila, 7> TomaPuntosMesa::Filas() const {
    std::array<Fila, 7> filas;
    for (int j = 1; j <= std::min(n_, 7); ++j) {
        Fila& f = filas[static_cast<std::size_t>(j - 1)];
        f.Texto = F(d_.PuntosX[j - 1][1], 13, 2) + F(d_.PuntosY[j - 1][1], 13, 2);
        if (j < actual_) {
            f.Clase = ClaseFila::Tomada;
            f.Texto += F(d_.PuntosInstX[j - 1][1], 13, 0) + F(d_.PuntosInstY[j - 1][1], 13, 0);
        } else if (j == actual_) {
            f.Clase = ClaseFila::Actual;
            f.Texto += "  <-";
        } else {
            f.Clase = ClaseFila::Pendiente;
        }
    }
    return filas;
}
