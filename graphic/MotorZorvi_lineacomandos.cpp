// The typed command line: a letter opens it over the status label, Enter
// commits it, Escape closes it. Every refusal is a beep and closes the line.
#include <cmath>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "graphic/DialogosGraficos.h"
#include "graphic/MotorZorvi.h"
#include "platform/Ajustes.h"
#include "platform/Sistema.h"

namespace {
// Settings section that holds the angle and distance memories. Reads and writes use the first
// eight characters of TextoFamilia as the application key.
constexpr const char* SeccionLinea = "Quimbrel";


// CoordenadaIndefinida is the "no value" mark for every memory and coordinate in this file. A
// value counts as set only when it differs from that mark.
bool Definido(double v) { return v != CoordenadaIndefinida; }

std::string Numero(double v, int decimales) { return defGeneral::FormatoNumero(v, 1, static_cast<std::int16_t>(decimales)); }

// An undefined X gives an empty string, so an unset point memory opens the line empty. Z is
// appended only when it is set, giving "x,y" or "x,y,z".
std::string TextoPunto(double x, double y, double z) {
    if (!Definido(x)) return {};
    std::string t = Numero(x, 3) + "," + Numero(y, 3);
    if (Definido(z)) t += "," + Numero(z, 3);
    return t;
}

using defDialogosGraficos::LeeNumero;
}  // namespace

// LineaActiva and LetraLinea are cleared together. A later txtPant_Validate then returns at once,
// and no stale letter survives a refusal.
void MotorZorvi::CerrarLineaComandos() {
    LineaActiva = false;
    LetraLinea.clear();
    controles_.MuestraLinea(false, "");
}

// Fase 1 and, in view mode, the letters A, C, M and Z are refused before the line is shown. Events
// are pumped twice while LineaActiva is still false, so a validate raised meanwhile is ignored.
// The line is marked active only after that. The later zoom and phase checks can still refuse,
// which closes the line just shown.
void MotorZorvi::AbrirLineaComandos(const std::string& Letra) {
    const std::string aplicacion = TextoFamilia.substr(0, 8);
    auto rechaza = [&] {
        Pitido();
        CerrarLineaComandos();
    };
    if (Fase == 1) return rechaza();
    if (ModoVisualizar && (Letra == "A" || Letra == "C" || Letra == "M" || Letra == "Z")) return rechaza();
    LineaActiva = false;
    LetraLinea.clear();
    controles_.MuestraLinea(true, "");
    ProcesaEventos();
    ProcesaEventos();
    LineaActiva = true;
    // In any zoom mode D, A, Z and R are refused. With the next check, ModoZoom 5 leaves only P
    // open, used to recentre the view.
    if (ModoZoom != 0 && (Letra == "D" || Letra == "A" || Letra == "Z" || Letra == "R")) return rechaza();
    if (!(Fase == 2 || ModoZoom == 5) && (Letra == "D" || Letra == "P" || Letra == "R")) return rechaza();
    std::string texto;
    if (Letra == "A") {
        // The angle memory is reloaded from settings on every opening. An empty or unreadable
        // setting leaves it undefined and the line opens empty.
        const std::string a = defGeneral::QuitaBlancos(ajustes().Lee(aplicacion, SeccionLinea, "CmAngulo"));
        AnguloMemoria = CoordenadaIndefinida;
        double v = 0;
        if (!a.empty() && LeeNumero(a, v)) AnguloMemoria = v;
        if (Definido(AnguloMemoria)) texto = Numero(AnguloMemoria, 2);
    } else if (Letra == "C" || Letra == "M") {
        // "[(?)]" marks that no code is memorised; any other value is offered as the default.
        if (CodigoMemoria != "[(?)]") texto = CodigoMemoria;
    } else if (Letra == "D") {
        const std::string d = defGeneral::QuitaBlancos(ajustes().Lee(aplicacion, SeccionLinea, "CmDistancia"));
        DistanciaMemoria = CoordenadaIndefinida;
        double v = 0;
        if (!d.empty() && LeeNumero(d, v)) DistanciaMemoria = v;
        if (Definido(DistanciaMemoria)) texto = Numero(DistanciaMemoria, 3);
    } else if (Letra == "P") {
        texto = TextoPunto(PuntoMemoriaX, PuntoMemoriaY, PuntoMemoriaZ);
    } else if (Letra == "R") {
        texto = TextoPunto(IncrementoMemoriaX, IncrementoMemoriaY, IncrementoMemoriaZ);
    } else if (Letra == "Z") {
        if (Definido(PuntoMemoriaZ)) texto = Numero(PuntoMemoriaZ, 3);
    } else {
        // An unknown letter closes the line without the beep that refusals give.
        CerrarLineaComandos();
        return;
    }
    // The letter is stored only after every check, so a refused opening leaves LetraLinea empty.
    LetraLinea = Letra;
    controles_.MuestraLinea(true, texto);
    // The line flashes black, white, black, 75 ms each, and blocks for about 225 ms.
    // ColorLinea(-1) is set afterwards.
    for (const int color : {0x000000, 0xFFFFFF, 0x000000}) {
        controles_.ColorLinea(color);
        sistema().Espera(0.075);
    }
    controles_.ColorLinea(-1);
}

// An empty entry falls back to the same memories that filled the line on opening, so Enter on a
// cleared line reuses them. If there is no memory either, the entry is refused.
void MotorZorvi::txtPant_Validate() {
    if (!LineaActiva) return;
    const std::string aplicacion = TextoFamilia.substr(0, 8);
    // The letter is copied because CerrarLineaComandos clears LetraLinea, and several branches
    // close the line before they finish.
    const std::string letra = LetraLinea;
    auto rechaza = [&] {
        Pitido();
        CerrarLineaComandos();
    };
    std::string t = defGeneral::QuitaBlancos(controles_.TextoLinea());
    if (t.empty()) {
        if ((letra == "C" || letra == "M") && CodigoMemoria != "[(?)]") {
            t = defGeneral::QuitaBlancos(CodigoMemoria);
        } else if (letra == "A") {
            const std::string a = defGeneral::QuitaBlancos(ajustes().Lee(aplicacion, SeccionLinea, "CmAngulo"));
            double v = 0;
            AnguloMemoria = !a.empty() && LeeNumero(a, v) ? v : CoordenadaIndefinida;
            if (Definido(AnguloMemoria)) t = Numero(AnguloMemoria, 2);
        } else if (letra == "D") {
            const std::string d = defGeneral::QuitaBlancos(ajustes().Lee(aplicacion, SeccionLinea, "CmDistancia"));
            double v = 0;
            DistanciaMemoria = !d.empty() && LeeNumero(d, v) ? v : CoordenadaIndefinida;
            if (Definido(DistanciaMemoria)) t = Numero(DistanciaMemoria, 3);
        } else if (letra == "P") {
            t = TextoPunto(PuntoMemoriaX, PuntoMemoriaY, PuntoMemoriaZ);
        } else if (letra == "R") {
            t = TextoPunto(IncrementoMemoriaX, IncrementoMemoriaY, IncrementoMemoriaZ);
        } else if (letra == "Z" && Definido(PuntoMemoriaZ)) {
            t = Numero(PuntoMemoriaZ, 3);
        }
        if (t.empty()) return rechaza();
    }
    // M always memorises the code. For A, D, P, R and Z a leading m or M asks to memorise and is
    // stripped: "m12.5" under A stores 12.5 as the angle memory, while a bare "m" is refused.
    bool memoria = letra == "M";
    if ((letra == "A" || letra == "D" || letra == "P" || letra == "R" || letra == "Z") && (t[0] == 'm' || t[0] == 'M')) {
        memoria = true;
        t.erase(0, 1);
        if (t.empty()) return rechaza();
    }
    clMath g;
    // Gm is used when present; otherwise a local clMath does the calculations.
    clMath& m = Gm ? *Gm : g;
    if (letra == "C" || letra == "M") {
        // C and M need no selection and a found, visible code of a code type. Only M memorises it.
        // Editing is removed before the listener is told the new code.
        if (!Dat || Dat->HaySeleccion() || !Dat->BuscaCodigo(t) || !defGraf::EsTipoCodigo(Dat->TipoCodigo()) ||
            !Dat->CodigoVisible())
            return rechaza();
        if (memoria) CodigoMemoria = t;
        QuitarEdicion();
        CerrarLineaComandos();
        Oyente().CambiarDbCodigo(t);
        return;
    }
    if (letra == "A") {
        double a = 0;
        if (!LeeNumero(t, a)) return rechaza();
        // 360 off while above 360 (on while below -360), in one step.
        if (a > 360) {
            const double r = std::fmod(a, 360.0);
            a = r == 0 ? 360 : r;
        } else if (a < -360) {
            const double r = std::fmod(a, 360.0);
            a = r == 0 ? -360 : r;
        }
        if (memoria) {
            AnguloMemoria = a;
            // The angle is saved with two decimals, the same precision the line shows when it
            // opens.
            ajustes().Guarda(aplicacion, SeccionLinea, "CmAngulo", Numero(a, 2));
        }
        // The text angle and the calculated angle both become the normalised radians as a float.
        // AplicarOrto takes AnguloCalculado as its reference direction.
        Estado.AnguloTexto = static_cast<float>(m.NormalizaAngulo(m.GradosARad(a)));
        Estado.AnguloCalculado = Estado.AnguloTexto;
        CerrarLineaComandos();
        return;
    }
    if (letra == "Z") {
        double z = 0;
        if (!LeeNumero(t, z)) return rechaza();
        if (memoria) PuntoMemoriaZ = z;
        // Estado.Cota becomes the Z that D and R use, and that P uses when no z is given.
        Estado.Cota = z;
        CerrarLineaComandos();
        return;
    }
    if (letra == "D") {
        if (Fase != 2) return rechaza();
        double d = 0, a = CoordenadaIndefinida, z = CoordenadaIndefinida;
        const auto coma = t.find(',');
        // A lone number or a trailing comma is a plain distance: "12," reads 12. "d,a" or "d,a,z"
        // goes through LeeParXY to get a distance and an angle.
        if (coma == std::string::npos || coma + 1 == t.size()) {
            if (!LeeNumero(coma == std::string::npos ? t : t.substr(0, coma), d)) return rechaza();
        } else {
            double dd = 0, aa = 0;
            if (!defGeneral::LeeParXY(t, dd, aa, z)) return rechaza();
            d = dd, a = aa;
        }
        if (memoria) {
            DistanciaMemoria = d;
            ajustes().Guarda(aplicacion, SeccionLinea, "CmDistancia", Numero(d, 3));
        }
        double x = 0, y = 0;
        // Without an angle, or always for operation 16, the point is placed at distance d from a
        // base towards a second point. Operation 16 takes the base from the edit list. With k in
        // 1..u the base is vertex k-1 towards k. Otherwise, when the first and last vertices are
        // equal, the last segment is used; if not, L[1] towards L[0]. u must lie in 1..size-1.
        if (!Definido(a) || Operacion == 16) {
            double bx = PuntoBaseX, by = PuntoBaseY, ox = PuntoCursorX, oy = PuntoCursorY;
            if (Operacion == 16) {
                const auto& L = ListaEdicion;
                const std::int32_t k = ActualEdicion, u = UltimoEdicion;
                if (u < 1 || u >= static_cast<std::int32_t>(L.size())) return rechaza();
                if (k >= 1 && k <= u) bx = L[k - 1].X, by = L[k - 1].Y, ox = L[k].X, oy = L[k].Y;
                else if (L[0].X == L[u].X && L[0].Y == L[u].Y) bx = L[u - 1].X, by = L[u - 1].Y, ox = L[u].X, oy = L[u].Y;
                else bx = L[1].X, by = L[1].Y, ox = L[0].X, oy = L[0].Y;
            } else if (!Definido(bx)) {
                return rechaza();
            }
            x = bx, y = by;
            m.PuntoHacia(d, x, y, ox, oy);
        } else {
            // With an angle, the direction is the azimuth of the last taken segment plus the
            // angle, so at least two points must exist.
            if (UltimoPunto < 1) return rechaza();
            const PuntoXYZ& p1 = Puntos[UltimoPunto - 1];
            const PuntoXYZ& p2 = Puntos[UltimoPunto];
            const double dir = m.Azimut(p2.X - p1.X, p2.Y - p1.Y) + m.NormalizaAngulo(m.GradosARad(a));
            x = p2.X + d * std::cos(dir);
            y = p2.Y + d * std::sin(dir);
        }
        // The line is closed before the point is handed to the operation, which receives the
        // current Cota as Z.
        CerrarLineaComandos();
        TomarPuntoOperacion(x, y, Estado.Cota);
        return;
    }
    if (letra == "P") {
        double x = CoordenadaIndefinida, y = CoordenadaIndefinida, z = CoordenadaIndefinida;
        if (t[0] == 'F' || t[0] == 'f') {
            double n = 0;
            // "F" followed by 1..12 picks a reference point, rounded to the nearest: "F2.4" gives
            // point 2. Values below 1 or above 12, and undefined reference points, are refused.
            if (!LeeNumero(t.substr(1), n) || n < 1 || n > 12) return rechaza();
            const PuntoXYZ& p = Estado.PuntosRef[static_cast<std::size_t>(std::nearbyint(n)) - 1];
            if (!Definido(p.X)) return rechaza();
            x = p.X, y = p.Y, z = p.Z;
        } else if (!defGeneral::LeeParXY(t, x, y, z)) {
            return rechaza();
        }
        // The memory is updated before the zoom and phase checks, so it is kept even when the
        // point itself is then refused.
        if (memoria) PuntoMemoriaX = x, PuntoMemoriaY = y, PuntoMemoriaZ = z;
        if (ModoZoom == 5) {
            CerrarLineaComandos();
            PonerModoZoom(0);
            CentraVista(x, y, true);
            return;
        }
        if (Fase != 2) return rechaza();
        // A point typed without z takes the current Cota.
        if (!Definido(z)) z = Estado.Cota;
        CerrarLineaComandos();
        TomarPuntoOperacion(x, y, z);
        return;
    }
    if (letra == "R") {
        double dx = 0, dy = 0, dz = CoordenadaIndefinida;
        if (!defGeneral::LeeParXY(t, dx, dy, dz)) return rechaza();
        if (memoria) IncrementoMemoriaX = dx, IncrementoMemoriaY = dy, IncrementoMemoriaZ = dz;
        // The increment is added to the base point. With base (100,200), "5,-3" takes (105,197) at
        // Cota, and "5,-3,2" takes it at Cota+2.
        if (Fase != 2 || !Definido(PuntoBaseX)) return rechaza();
        const double z = Definido(dz) ? Estado.Cota + dz : Estado.Cota;
        const double bx = PuntoBaseX, by = PuntoBaseY;
        CerrarLineaComandos();
        TomarPuntoOperacion(bx + dx, by + dy, z);
        return;
    }
    rechaza();
}
