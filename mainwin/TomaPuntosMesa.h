#pragma once
// The tablet adjustment run without its window: the tablet's records, as
// the port delivers them, take the tablet coordinates of the reference points
// one by one (one point per press of button 0), and the last point fits the
// transform into the record's tablet slot. The window feeds it what the port
// received, its Backspace and Escape keys, and shows its rows and marker.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/ErrorSistema.h"
#include "core/base/RegistrosMesa.h"
#include "core/documento/clDat.h"

class clMath;

class TomaPuntosMesa {
public:
    enum class Paso {
        Sigue,     // every complete record used; points still to take
        Completo,  // the fit succeeded: Resultado() is true, the port is no longer read
        Fallo,     // the fit failed (Error()): point 1 is asked again
    };
    // One row of the table: reference X and Y, then the tablet values of a
    // taken point or the marker of the one asked.
    enum class ClaseFila { Vacia, Tomada, Actual, Pendiente };
    struct Fila {
        std::string Texto;
        ClaseFila Clase = ClaseFila::Vacia;
    };

    // The record and the number of points it asks (at least 1).
    void PonerAjuste(const DatINI& d);
    const DatINI& LeerAjuste() const { return d_; }
    // The tablet model (1 to 4) whose records are read; anything else reads none.
    void Modelo(std::int16_t modelo) { modelo_ = modelo; }
    std::int16_t Modelo() const { return modelo_; }
    // Whether the points can be taken: 3 to 7 of them and a tablet model.
    bool PuedeEmpezar() const { return n_ >= 3 && n_ <= 7 && modelo_ >= 1; }

    // Uses every complete record of what was received; stops at once after
    // a fit. Nothing is read while the model is below 1.
    Paso Recibe(std::string_view recibido, clMath& gm);
    // Backspace: the last point asked again (never below point 1).
    void Retrocede();
    // Escape: from point 1 again.
    void Reinicia();
    // The run is over: nothing more is read, what waits is dropped.
    void Termina();
    // What was received and not yet used is dropped.
    void Vacia() { buffer_.Vacia(); }

    int NumPuntos() const { return n_; }
    int PuntoActual() const { return actual_; }
    bool Resultado() const { return resultado_; }
    const std::optional<ErrorSistema>& Error() const { return error_; }
    // The last reading: "X  Y" of the last record, "--" for a record not of
    // the model, "##" after a run of characters without a record end, "Ok."
    // after the fit.
    std::string TextoCoord() const;
    std::array<Fila, 7> Filas() const;

private:
    void TomaPunto(double x, double y, clMath& gm, Paso& paso);

    enum class Lectura { Nada, Coordenadas, NoValido, Desbordado, Ok };
    DatINI d_;
    int n_ = 1;
    int actual_ = 1;
    bool resultado_ = false;
    std::int16_t modelo_ = -1;
    RegistrosMesa buffer_;
    std::string registro_;
    bool botonPulsado_ = false;
    Lectura lectura_ = Lectura::Nada;
    double x_ = 0, y_ = 0;
    std::optional<ErrorSistema> error_;
};
