/*
 * Builds a user symbol file from the open graphic document. A first walk over the elements finds
 * the placement and size/direction points by their codes and checks them, which yields a
 * similarity transform. A second walk takes each polyline element of the line code, appends an
 * undefined pair as a stroke break and then its transformed points to the ListaPuntosSimbolo.
 * BytesArchivoSimbolo turns the list and the name into the file's bytes, which
 * EscribeArchivoSeguro writes. Report lines go through the `informe` callback and progress through
 * the optional OyenteCalculo.
 */
#include "reports/GeneracionSimbolo.h"

#include <cmath>

#include "core/base/Binario.h"
#include "core/base/CoordenadaIndefinida.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"

using defGeneral::Mayusculas;
using defGeneral::QuitaBlancos;

namespace {

// Written as the header's second 32-bit word.
constexpr std::uint32_t FirmaSimbolo = 0xB0000BCDu;
// The row that closes every run's report, whether it ended early or not.
const std::string Fila(55, '>');

}  // namespace

void ListaPuntosSimbolo::IniciaPuntos() {
    UltimoPunto = -1;
    LimitePuntos = 251;
    // 253 = LimitePuntos + 2 pairs, so indices 0 to LimitePuntos + 1 exist; this is exactly the
    // range BytesArchivoSimbolo writes, and ReservaPunto keeps Puntos.size() == LimitePuntos + 2.
    Puntos.assign(253, PuntoSimbolo{});
}

void ListaPuntosSimbolo::ReservaPunto() {
    ++UltimoPunto;
    // The 252nd pair makes UltimoPunto 251, which reaches the limit: LimitePuntos becomes 507 and
    // Puntos grows to 509, keeping the pairs already set.
    if (UltimoPunto >= LimitePuntos) {
        LimitePuntos += 256;
        Puntos.resize(static_cast<std::size_t>(LimitePuntos) + 2);
    }
}

void ListaPuntosSimbolo::Añade(double x, double y) {
    ReservaPunto();
    Puntos[static_cast<std::size_t>(UltimoPunto)] = {x, y};
}

std::vector<std::uint8_t> BytesArchivoSimbolo(const ListaPuntosSimbolo& lista, const std::string& nombre) {
    // The last index written; the fresh list gives 252, so 253 pairs.
    const std::int32_t superior = lista.LimitePuntos + 1;
    EscritorBinario b;
    // The last header word is the byte count of the pairs, two 8-byte doubles each: 16 × 253 =
    // 4048 for a fresh list.
    for (std::int32_t v : {std::int32_t{1}, static_cast<std::int32_t>(FirmaSimbolo), lista.UltimoPunto,
                           lista.LimitePuntos, std::int32_t{0}, superior, std::int32_t{16}, 16 * (superior + 1)})
        b.I32(v);
    // The name in the code page, one byte a character.
    std::string campo;
    // Trimmed, then at most 16 characters, each as its code-page byte or "?" when CodigoAnsi has
    // none; shorter names are padded with blanks.
    for (char32_t c : DecodificaUtf8(QuitaBlancos(nombre))) {
        if (campo.size() == 16) break;
        const int k = CodigoAnsi(c);
        campo.push_back(static_cast<char>(k < 0 ? '?' : k));
    }
    campo.resize(16, ' ');
    b.Bytes(campo);
    for (std::int32_t i = 0; i <= superior; ++i) {
        const PuntoSimbolo p =
            static_cast<std::size_t>(i) < lista.Puntos.size() ? lista.Puntos[static_cast<std::size_t>(i)] : PuntoSimbolo{};
        b.F64(p.X);
        b.F64(p.Y);
    }
    return std::move(b.Datos());
}

ResultadoSimbolo GenerarSimbolo(clDat& dat, const DatosSimbolo& datos, const std::string& ruta,
                                ListaPuntosSimbolo& lista, OyenteCalculo* oyente,
                                const std::function<void(const std::string&)>& informe) {
    ResultadoSimbolo r;
    auto linea = [&](const std::string& t) {
        if (informe) informe(t);
    };
    linea("** Archivo gráfico: " + dat.NombreArchivo());
    const std::int32_t n = dat.NumeroElementos();
    if (oyente) oyente->BarInicio("", 0, n);
    // Progress every `paso` elements, at least 2: n = 1000 gives 25, and n = 30 gives round(0.75)
    // = 1, raised to 2.
    const std::int32_t paso = std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(n / 40.0)));
    // The list is emptied before the checks, so a run stopped by them also leaves it empty.
    lista.IniciaPuntos();
    const std::string lineas = Mayusculas(datos.CodigoLineas), situacion = Mayusculas(datos.CodigoSituacion),
                      tamaño = Mayusculas(datos.CodigoTamaño);

    // First pass: the placement and size/direction points.
    bool hayP = false, hayS = false;
    // Undefined until found; only hayP and hayS say whether they were.
    double x1 = CoordenadaIndefinida, y1 = 0, x2 = CoordenadaIndefinida, y2 = 0;
    cldGElto e;
    for (bool h = dat.PrimerElto(); h; h = dat.SiguienteElto()) {
        e.CopiaDesde(dat.LeeElto());
        const std::string codigo = Mayusculas(e.Codigo());
        // The two tests are independent: if both codes are equal, one element becomes both points,
        // and the distance check below stops the run.
        if (codigo == situacion) {
            // The first point of each code is kept; later ones only add an error line.
            if (!hayP) hayP = true, x1 = e.X0, y1 = e.Y0;
            else linea("ERR: Existe más de un punto de Situación");
        }
        if (codigo == tamaño) {
            if (!hayS) hayS = true, x2 = e.X0, y2 = e.Y0;
            else linea("ERR: Existe más de un punto de Tamaño/Dirección");
        }
    }
    // Every early stop ends the same way and returns r as constructed: Escrito false, zero counts,
    // no file written.
    auto para = [&](const std::string& t) {
        linea(t);
        if (oyente) oyente->BarFinal();
        linea(Fila);
        return r;
    };
    if (!hayP) return para("ERR: No se encontró el punto de Situación");
    if (!hayS) return para("ERR: No se encontró el punto de Tamaño/Dirección");
    const clMath m;
    // Points closer than 0.1 units are refused.
    if (m.Distancia(x1, y1, x2, y2) < 0.1)
        return para("ERR: Los puntos de Situación y de Tamaño/Dirección están demasiado próximos");
    const double dx = x2 - x1, dy = y2 - y1, d2 = dx * dx + dy * dy;
    // Catches what the distance check lets through, such as infinite or NaN coordinates.
    if (d2 == 0 || !std::isfinite(d2)) return para("ERR: Los puntos de Situación y de Tamaño/Dirección no son válidos");

    // The similarity taking P to (0, 0) and S to (1000, 0).
    const double u2 = 1000, v2 = 0;
    // The map is (x, y) → (a·x − b·y + tx, b·x + a·y + ty), with a = 1000·dx/d2 and b =
    // −1000·dy/d2. Example: P (10, 0) and S (12, 0) give a = 500, b = 0, tx = −5000, so (11, 0)
    // maps to (500, 0) and S to (1000, 0).
    const double a = (dx * u2 + dy * v2) / d2, b = (dx * v2 - dy * u2) / d2;
    const double tx = -a * x1 + b * y1, ty = -b * x1 - a * y1;

    // Second pass: the lines of the line code.
    std::int32_t recorridos = 0;
    for (bool h = dat.PrimerElto(); h; h = dat.SiguienteElto()) {
        e.Borra();
        e.CopiaDesde(dat.LeeElto());
        // Only elements of type 201 or 203, with the line code and at least one point, become
        // strokes.
        if ((e.Tipo() == 201 || e.Tipo() == 203) && Mayusculas(e.Codigo()) == lineas && e.PrimerPunto()) {
            // An undefined pair opens each element's stroke so its first point is not joined to
            // the previous element's last. r.Puntos counts only the real points.
            lista.Añade(CoordenadaIndefinida, CoordenadaIndefinida);
            double x = 0, y = 0, z = 0;
            while (e.LeePunto(x, y, z)) {
                lista.Añade(a * x + tx - b * y, b * x + ty + a * y);
                ++r.Puntos;
            }
            ++r.Elementos;
        }
        // Counts every element visited, not only the ones taken.
        if (++recorridos % paso == 0 && oyente) oyente->BarValor(recorridos);
    }
    if (oyente) oyente->BarValor(CoordenadaIndefinida);

    // Written even when no element matched; the list then has no pairs in use.
    r.Escrito = EscribeArchivoSeguro(ruta, BytesArchivoSimbolo(lista, datos.Nombre));
    if (!r.Escrito) linea("ERR: No se pudo escribir " + ruta);
    if (oyente) oyente->BarFinal();
    linea("** Elementos gráficos transformados: " + std::to_string(r.Elementos));
    linea("** Puntos transformados: " + std::to_string(r.Puntos));
    linea(Fila);
    return r;
}
