/*
 * Reads the tablet's model, port and line settings from the "Instal" section of the settings and
 * opens the serial port with them. It also builds the tablet fit from the header's tablet slot
 * (column 1 of the point arrays), writes the resulting transform and limits back, and lays out the
 * adjustment report. ParesAjusteMesa feeds both AjustaMesa and InformeAjusteMesa, so a stored
 * adjustment and its report fit the same pairs. The report's limits block reads what AjustaMesa
 * last wrote to slot 2 and does not recompute it.
 */
#include "mainwin/Mesa.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"
#include "mainwin/Arranque.h"
#include "platform/Ajustes.h"
#include "platform/Avisos.h"
#include "platform/PuertoSerie.h"

namespace {

// The setting is read as text and converted with ValNum, then rounded with nearbyint, which under
// the default rounding mode sends "2.5" to 2. A value such as "70000" throws the overflow
// ErrorSistema, which AbrirMesa catches and shows.
std::int16_t LeeEntero(const Ajustes& a, const char* clave, const char* defecto) {
    const double v = std::nearbyint(defGeneral::ValNum(a.Lee(AplicacionAjustes, "Instal", clave, defecto)));
    if (v < -32768 || v > 32767) throw ErrorSistema(NumeroDesbordamiento, "Desbordamiento");
    return static_cast<std::int16_t>(v);
}

// Every line of the report ends with this pair.
const char* const CRLF = "\r\n";

}  // namespace

// The default branch covers model 2 and also any value other than 1, 3 or 4.
std::string ConfiguracionMesa::TextoModelo() const {
    switch (Modelo) {
    case 1: return "OCE/Benson 6301";
    case 3: return "SummaGraphics MicroGrid";
    case 4: return "GTCO DigiPad 5A";
    default: return "Calcomp 9xxx/34xxx";
    }
}

// AbrirMesa parses this text back into numbers with LeeLineaSerie, so its "speed,parity,data,stop"
// layout must be kept.
std::string ConfiguracionMesa::TextoParametros() const {
    switch (Parametros) {
    case 2: return "19200,n,8,1";
    case 3: return "9600,e,7,2";
    default: return "9600,n,8,1";
    }
}

// Model 3, port 2 and parameters 2 give "SummaGraphics MicroGrid: COM2:19200,n,8,1".
std::string ConfiguracionMesa::Descripcion() const {
    return TextoModelo() + ": COM" + std::to_string(Puerto) + ":" + TextoParametros();
}

// A missing key takes the text default given here. A value that is read but falls outside 1 to 4
// (or 1 to 3) is replaced quietly instead of throwing, so only values beyond the 16-bit range
// fail.
ConfiguracionMesa LeeConfiguracionMesa(const Ajustes& a) {
    ConfiguracionMesa c;
    const std::int16_t modelo = LeeEntero(a, "MesaDigit", "2");
    const std::int16_t puerto = LeeEntero(a, "MesaPuerto", "1");
    const std::int16_t param = LeeEntero(a, "MesaParam", "1");
    c.Modelo = (modelo >= 1 && modelo <= 4) ? modelo : 2;
    c.Puerto = (puerto >= 1 && puerto <= 4) ? puerto : 1;
    c.Parametros = (param >= 1 && param <= 3) ? param : 1;
    return c;
}

// Port 1 reads key "PuertoCOM1" and falls back to "/dev/ttyS0".
std::string DispositivoCOM(const Ajustes& a, std::int16_t puerto) {
    const std::string n = std::to_string(puerto);
    return a.Lee(AplicacionAjustes, "Instal", "PuertoCOM" + n, "/dev/ttyS" + std::to_string(puerto - 1));
}

LineaSerie LeeLineaSerie(const std::string& parametros) {
    LineaSerie l;
    // The list starts with one empty part, so text without a comma still yields one field, and
    // each comma opens a new one. "9600,E,7,2" gives 9600, 'e', 7 and 2. Missing fields, or an
    // empty parity field, keep the struct's defaults.
    std::vector<std::string> partes(1);
    for (char ch : parametros) {
        if (ch == ',') partes.emplace_back();
        else partes.back() += ch;
    }
    if (partes.size() > 0) l.Velocidad = static_cast<std::int32_t>(defGeneral::ValNum(partes[0]));
    if (partes.size() > 1 && !partes[1].empty()) l.Paridad = static_cast<char>(std::tolower(partes[1][0]));
    if (partes.size() > 2) l.BitsDatos = static_cast<std::int16_t>(defGeneral::ValNum(partes[2]));
    if (partes.size() > 3) l.BitsParada = static_cast<std::int16_t>(defGeneral::ValNum(partes[3]));
    return l;
}

DatosAjuste ParesAjusteMesa(const DatINI& d) {
    DatosAjuste a;
    a.NumPuntos = d.NumPuntosMesa;
    // NumPuntos keeps the raw count while only 0 to 7 pairs are filled. Point i gets heights
    // (i+1)·1e-7 and (i+11)·1e-7, so i = 0 gives 1e-7 and 1.1e-6.
    const int n = std::max<int>(0, std::min<int>(7, d.NumPuntosMesa));
    for (int i = 0; i < n; ++i) {
        a.IdPunto[i] = i + 1;
        a.Origen[i] = {d.PuntosInstX[i][1], d.PuntosInstY[i][1], (i + 1) * 0.0000001};
        a.Destino[i] = {d.PuntosX[i][1], d.PuntosY[i][1], (i + 11) * 0.0000001};
    }
    a.Tolerancia = 1000000;
    return a;
}

void AjustaMesa(DatINI& d, clMath& gm) {
    DatosAjuste a = ParesAjusteMesa(d);
    ResultadoAjuste r;
    // The alignment check runs only for counts 3 to 7; other counts go straight to the fit. Both
    // calls come before any write to d, so a throw leaves the header as it was.
    if (a.NumPuntos >= 3 && a.NumPuntos <= 7) clMath::CompruebaNoAlineados(a);
    gm.AjusteTransformacion(a, r);
    d.CoefAjuste[1] = {static_cast<float>(a.Matriz[0][0]), static_cast<float>(a.Matriz[0][1]),
                       static_cast<float>(a.Matriz[1][0]), static_cast<float>(a.Matriz[1][1])};
    d.OrigenAjusteX[1] = static_cast<float>(a.CentroOrigen[0]);
    d.OrigenAjusteY[1] = static_cast<float>(a.CentroOrigen[1]);
    d.TraslacionX[1] = a.CentroDestino[0];
    d.TraslacionY[1] = a.CentroDestino[1];
    d.AnguloGiro[2] = r.Giro;
    // The limits are seeded from the first reference point, so min and max start equal and then
    // widen over the remaining points.
    d.LimiteXMin[2] = d.LimiteXMax[2] = d.PuntosX[0][1];
    d.LimiteYMin[2] = d.LimiteYMax[2] = d.PuntosY[0][1];
    for (int i = 1; i < a.NumPuntos; ++i) {
        d.LimiteXMin[2] = std::min(d.LimiteXMin[2], d.PuntosX[i][1]);
        d.LimiteXMax[2] = std::max(d.LimiteXMax[2], d.PuntosX[i][1]);
        d.LimiteYMin[2] = std::min(d.LimiteYMin[2], d.PuntosY[i][1]);
        d.LimiteYMax[2] = std::max(d.LimiteYMax[2], d.PuntosY[i][1]);
    }
}

std::vector<std::string> InformeAjusteMesa(const DatINI& d, clMath& gm) {
    using defGeneral::FormatoNumero;
    DatosAjuste a = ParesAjusteMesa(d);
    ResultadoAjuste r;
    const int n = std::max<int>(0, std::min<int>(7, d.NumPuntosMesa));
    // The fit runs again here on the same pairs, so the calculated coordinates and residuals match
    // what AjustaMesa stored.
    gm.AjusteTransformacion(a, r);

    std::string t = "Pt.       X Ref.   (X Inst.)        Y Ref.   (Y Inst.)";
    t += CRLF;
    for (int i = 0; i < n; ++i) {
        t += FormatoNumero(i + 1, 2, 0);
        t += FormatoNumero(d.PuntosX[i][1], 14, 4) + " (" + FormatoNumero(d.PuntosInstX[i][1], 9, 2) + ")";
        t += FormatoNumero(d.PuntosY[i][1], 14, 4) + " (" + FormatoNumero(d.PuntosInstY[i][1], 9, 2) + ")";
        t += CRLF;
    }
    t += CRLF;
    t += "Pt.      X Calc.    (Dif. X)       Y Calc.    (Dif. Y)";
    t += CRLF;
    for (int i = 0; i < n; ++i) {
        t += FormatoNumero(i + 1, 2, 0);
        t += FormatoNumero(r.Calculado[i][0], 14, 4) + " (" + FormatoNumero(r.Residuo[i][0], 9, 4) + ")";
        t += FormatoNumero(r.Calculado[i][1], 14, 4) + " (" + FormatoNumero(r.Residuo[i][1], 9, 4) + ")";
        t += CRLF;
    }
    t += CRLF;
    t += "Error X: " + FormatoNumero(r.ErrorMedio[0], 10, 4) + CRLF;
    t += "Error Y: " + FormatoNumero(r.ErrorMedio[1], 10, 4) + CRLF + CRLF;
    // One false point takes the singular caption. At most 7 identifiers are listed.
    if (a.NumFalsos > 0) {
        t += a.NumFalsos == 1 ? "Punto más falso: " : "Puntos más falsos: ";
        for (int k = 0; k < a.NumFalsos && k < 7; ++k) t += std::to_string(a.IdFalsos[k]) + "  ";
        t += CRLF;
    }
    std::string l = "Límites de los puntos de ajuste:";
    l += CRLF;
    l += "                   X              Y";
    l += CRLF;
    // These limits come from slot 2 as AjustaMesa wrote them and are not recomputed here.
    l += "  Mínimo:" + FormatoNumero(d.LimiteXMin[2], 15, 3) + FormatoNumero(d.LimiteYMin[2], 15, 3) + CRLF;
    l += "  Máximo:" + FormatoNumero(d.LimiteXMax[2], 15, 3) + FormatoNumero(d.LimiteYMax[2], 15, 3) + CRLF;
    return {t, l};
}

// For example, a count of 2 becomes 0, a common scale of 500 is copied, and if both scales are
// under 1 the tablet scale becomes 1000.
void PreparaAjusteMesa(DatINI& d) {
    if (d.NumPuntosMesa < 3) d.NumPuntosMesa = 0;
    if (d.EscalaRefArchivo >= 1) d.EscalaAjusteMesa = d.EscalaRefArchivo;
    if (d.EscalaAjusteMesa < 1) d.EscalaAjusteMesa = 1000;
}

bool AbrirMesa(PuertoSerieLinea& puerto, const Ajustes& a, const std::string& titulo, std::string& descripcion) {
    descripcion.clear();
    // The port is closed and tagged "-1" first, so any failure below leaves that tag.
    if (puerto.Abierto()) puerto.Cierra();
    puerto.Etiqueta = "-1";
    std::int32_t numero = 0;
    std::string texto;
    try {
        const ConfiguracionMesa c = LeeConfiguracionMesa(a);
        const LineaSerie l = LeeLineaSerie(c.TextoParametros());
        const std::string dispositivo = DispositivoCOM(a, c.Puerto);
        // A trial opening first, then the real one.
        if (puerto.Abre(dispositivo, l.Velocidad, l.Paridad, l.BitsDatos, l.BitsParada)) {
            puerto.Cierra();
            if (puerto.Abre(dispositivo, l.Velocidad, l.Paridad, l.BitsDatos, l.BitsParada)) {
                puerto.Etiqueta = defGeneral::FormatoNumero(c.Modelo, 1, 0);
                descripcion = c.Descripcion();
                return true;
            }
        }
        // Reached when either opening fails; the port's own error number and text are reported.
        numero = puerto.NumeroError;
        texto = puerto.DescripcionError;
    } catch (const ErrorSistema& e) {
        numero = e.Numero();
        texto = e.Descripcion();
    }
    avisos().Mensaje("Error " + std::to_string(numero) + ": " + texto, vbExclamation, titulo);
    descripcion = texto;
    // The port is closed again in case the trial opening succeeded and the real one failed.
    if (puerto.Abierto()) puerto.Cierra();
    puerto.Etiqueta = "-1";
    return false;
}

std::string TextoRegistroMesa(std::int16_t modelo, const std::string& registro) {
    double x = 0, y = 0;
    std::int32_t boton = -1;
    if (defDat::LeeRegistroMesa(modelo, registro, x, y, boton))
        return "X: " + defGeneral::FormatoNumero(x, 1, 0) + "  Y: " + defGeneral::FormatoNumero(y, 1, 0) +
               "  Botón: " + (boton < 0 ? std::string("-") : std::to_string(boton));
    std::string visible;
    // Bytes outside 32 to 126 are shown as '.', so "12\r" prints as "12.".
    for (unsigned char c : registro) visible += (c >= 32 && c < 127) ? static_cast<char>(c) : '.';
    return "Registro no válido: " + visible;
}
