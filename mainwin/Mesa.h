#pragma once
// The digitizing tablet as the main window sets it up: the model, port and
// line settings read from the settings, the description of the open port,
// and the text of the tablet adjustment report.
#include <cstdint>
#include <string>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"

class Ajustes;
class clMath;

struct ConfiguracionMesa {
    std::int16_t Modelo = 2;     // 1 to 4
    std::int16_t Puerto = 1;     // COM1 to COM4
    std::int16_t Parametros = 1; // 1 to 3
    std::string TextoModelo() const;
    // Speed, parity, data bits and stop bits: "9600,n,8,1".
    std::string TextoParametros() const;
    // "Calcomp 9xxx/34xxx: COM1:9600,n,8,1".
    std::string Descripcion() const;
};

// Reads "MesaDigit", "MesaPuerto" and "MesaParam" of section "Instal"; a value
// out of range takes its default. A value beyond the 16-bit range throws
// ErrorSistema 6 (overflow), as the port set-up's failure path expects.
ConfiguracionMesa LeeConfiguracionMesa(const Ajustes& a);

// The serial device that stands for COMn: the setting "PuertoCOMn" of section
// "Instal", by default /dev/ttyS(n-1).
std::string DispositivoCOM(const Ajustes& a, std::int16_t puerto);

// Line settings as numbers, from a text such as "9600,e,7,2".
struct LineaSerie {
    std::int32_t Velocidad = 9600;
    char Paridad = 'n';
    std::int16_t BitsDatos = 8;
    std::int16_t BitsParada = 1;
};
LineaSerie LeeLineaSerie(const std::string& parametros);

// The fit's input from the header's tablet slot: point j (1 to n) goes from
// its tablet coordinates, height j·1e-7, to its reference coordinates, height
// (j + 10)·1e-7; every pair is kept (rejection tolerance 1000000). The run
// that takes the points and the report of a stored adjustment fit the same.
DatosAjuste ParesAjusteMesa(const DatINI& d);

// Fits the tablet transform on the tablet slot's points and writes it there:
// the matrix, the centre of the tablet points, the reference point of that
// centre, the turn and the limits of the reference points. Throws the fit's
// error (a count outside 3 to 7, points in a line or all in one place), and
// then nothing is written.
void AjustaMesa(DatINI& d, clMath& gm);

// The two blocks of the tablet adjustment report of the header's tablet slot,
// each without the final line end that the text window adds; the fit runs on
// the tablet coordinates towards the reference coordinates. Throws the fit's
// error when the point count is not 3 to 7.
std::vector<std::string> InformeAjusteMesa(const DatINI& d, clMath& gm);

// Before the reference points of a new tablet adjustment are asked: a count
// under 3 becomes 0, the common scale (when at least 1) goes to the tablet
// slot, and a tablet scale under 1 becomes 1000.
void PreparaAjusteMesa(DatINI& d);

class PuertoSerieLinea;

// Configures and opens the tablet's port from the settings. On success the
// port's tag is the model ("1" to "4") and the description the port's one;
// on failure "Error n: ..." is shown (exclamation, the caption as title), the
// port is left closed with the tag "-1" and the description is the error's.
bool AbrirMesa(PuertoSerieLinea& puerto, const Ajustes& a, const std::string& titulo, std::string& descripcion);

// One record received from the tablet as the test program lists it:
// "X: 1234  Y: 5678  Botón: 3" ("Botón: -" when no button is pressed), or
// "Registro no válido: " and the record's printable characters.
std::string TextoRegistroMesa(std::int16_t modelo, const std::string& registro);
