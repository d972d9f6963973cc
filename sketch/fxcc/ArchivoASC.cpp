// The expediente file ".ASC" of a parcel of a sketch exchange folder: one
// value per line at a fixed place, texts in the DOS code page. Every
// deviation is reported and a stand-in value kept; a file that cannot be read
// to its end takes the parcel out of the import.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"

namespace {

using defGeneral::QuitaBlancos;

// Any failure of the reading: the parcel cannot be read.
struct FalloASC {};

// Lines read forward in pieces; CR LF, CR or LF end a line. A line longer
// than 4 KiB, or a line asked past the end, is a failure of the file.
class LineasASC {
public:
    // A file that cannot be opened fails at construction, before any line is asked for.
    explicit LineasASC(const std::string& ruta) : archivo_(archivos().AbreLectura(ruta)) {
        if (!archivo_) throw FalloASC{};
    }
    // The buffer is refilled when it runs empty. pendiente_ records that a line has begun, so a
    // last line with no terminator is still returned once at the end of the file. With "A\nB" the
    // calls give "A", then "B", and a third call throws. Every line is converted by AnsiAUtf8.
    std::string Siguiente() {
        std::string linea;
        for (;;) {
            if (inicio_ == fin_ && !Llena()) {
                if (linea.empty() && !pendiente_) throw FalloASC{};
                pendiente_ = false;
                return AnsiAUtf8(linea);
            }
            pendiente_ = true;
            const char c = memoria_[inicio_++];
            // After a CR, a following LF is swallowed, so CR LF ends only one line.
            if (saltaLF_) {
                saltaLF_ = false;
                if (c == '\n') continue;
            }
            if (c == '\r' || c == '\n') {
                saltaLF_ = c == '\r';
                pendiente_ = false;
                return AnsiAUtf8(linea);
            }
            // The limit is counted in bytes, before conversion.
            if (linea.size() >= Maximo) throw FalloASC{};
            linea.push_back(c);
        }
    }
    // True when nothing but the end of the last line is left.
    bool Fin() {
        // Fin can trigger a refill. When it does, memoria_[inicio_] below refers to fresh data.
        if (inicio_ == fin_ && !Llena()) return true;
        // An LF left over from a CR is consumed here, so a file ending in CR LF reads as finished
        // rather than as holding one more empty line.
        if (saltaLF_ && memoria_[inicio_] == '\n') {
            ++inicio_;
            saltaLF_ = false;
            return Fin();
        }
        return false;
    }

private:
    static constexpr std::size_t Maximo = 4096;
    bool Llena() {
        // Reads whatever is left, up to the buffer size. A failed read throws, and a successful
        // one makes reading restart at 0.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof memoria_, archivo_->Restante()));
        if (n == 0) return false;
        if (!archivo_->Lee(memoria_, n)) throw FalloASC{};
        inicio_ = 0;
        fin_ = n;
        return true;
    }
    std::unique_ptr<LecturaArchivo> archivo_;
    char memoria_[4096];
    std::size_t inicio_ = 0, fin_ = 0;
    bool saltaLF_ = false, pendiente_ = false;
};

// Applied only to the lines that hold names: Gerencia, Municipio, street, floor and case
// reference.
std::string Oem(std::string t) {
    defGeneral::OemAAnsi(t);
    return t;
}

// A number as typed ("," or "." as decimal point; no number reads 0).
double Numero(const std::string& t) {
    // A number error from ValNum becomes a failure of the whole file.
    try {
        return defGeneral::ValNum(QuitaBlancos(t));
    } catch (const ErrorSistema&) {
        throw FalloASC{};
    }
}

// A whole number, rounded half to even; beyond 32 bits the file cannot be read.
double Entero(const std::string& t) {
    // "12.5" gives 12. NaN or anything beyond ±2147483647 throws.
    const double v = std::nearbyint(Numero(t));
    if (!(std::fabs(v) <= 2147483647.0)) throw FalloASC{};
    return v;
}

std::string Mayus(const std::string& t) { return defGeneral::Mayusculas(QuitaBlancos(t)); }

// The first n characters, or the last n, of a text.
std::string Primeros(const std::string& t, std::size_t n) { return SubcadenaCaracteres(t, 0, n); }
std::string Ultimos(const std::string& t, std::size_t n) {
    const std::size_t l = LongitudCaracteres(t);
    // min keeps the start from going below zero, so the last 5 characters of "ABC" are "ABC".
    return SubcadenaCaracteres(t, l - std::min(l, n));
}

// A date of the expediente: day, month and year parted by "/", or by "-" or
// "." both times ("5-3-2019", "05.03.19"), or 8 figures (ddmmyyyy) or 6
// (ddmmyy); a year of one or two figures is 00-29 in the 2000s, 30-99 in the
// 1900s. No date at all: the file cannot be read.
double Fecha(const std::string& linea) {
    std::string t = QuitaBlancos(linea);
    for (const char separador : {'-', '.'}) {
        const char otro = separador == '-' ? '.' : '-';
        // "5-3-2019" becomes "5/3/2019", but only when the text has no "/" and no other separator.
        // "5-3.2019" is left as it is, and its '-' then fails in the loop below.
        if (std::count(t.begin(), t.end(), separador) == 2 && t.find('/') == std::string::npos &&
            t.find(otro) == std::string::npos)
            std::replace(t.begin(), t.end(), separador, '/');
    }
    if (t.find('/') == std::string::npos) {
        // "05032019" becomes "05/03/2019", and "050319" becomes "05/03/19".
        if (t.size() == 8) t = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 4);
        else if (t.size() == 6) t = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 2);
    }
    int partes[3] = {0, 0, 0};
    std::size_t cifras[3] = {0, 0, 0};
    int k = 0;
    for (char c : t) {
        if (c == '/') {
            if (++k > 2) throw FalloASC{};
        } else if (c >= '0' && c <= '9' && cifras[k] < 5) {
            partes[k] = partes[k] * 10 + (c - '0');
            ++cifras[k];
        } else if (c != ' ') {
            throw FalloASC{};
        }
    }
    // The text needs exactly two slashes, three parts that are not empty, and a day and a month of
    // at most two figures.
    if (k != 2 || !cifras[0] || !cifras[1] || !cifras[2] || cifras[0] > 2 || cifras[1] > 2) throw FalloASC{};
    int año = partes[2];
    // "19" gives 2019 and "45" gives 1945. A year of three or more figures is kept as written.
    if (cifras[2] <= 2) año += año < 30 ? 2000 : 1900;
    const int mes = partes[1], dia = partes[0];
    // The table lets 29 February through; the leap rule below then rejects 29/02/1900 and accepts
    // 29/02/2000.
    static constexpr int DiasMes[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12 || dia < 1 || dia > DiasMes[mes - 1]) throw FalloASC{};
    const bool bisiesto = (año % 4 == 0 && año % 100 != 0) || año % 400 == 0;
    if (mes == 2 && dia == 29 && !bisiesto) throw FalloASC{};
    return DiasDesdeFecha(año, mes, dia);
}

}  // namespace

void ImportacionFXCC::LeeArchivoASC(std::size_t indice) {
    // An index past the parcel list does nothing.
    if (indice >= Parcelas.size()) return;
    ParcelaFXCC& p = Parcelas[indice];
    p.PlantaGeneral = false;
    const bool urbana = Normas != NormasRustica;
    const std::string& R = p.RefCatastral;
    const std::string F = p.Carpeta;
    auto ruta = [&](const std::string& nombre) { return defCroquis::ResuelveRutaSinMayusculas(F + "/" + nombre + ".ASC"); };
    std::string asc = ruta(R);
    // The file is first looked for under the full reference. If it is missing, an urban parcel
    // tries the first 7 characters and a rustic parcel tries the last 8. An urban import with
    // UnNivel tries only the full name.
    if (!defGeneral::ExisteArchivo(asc) && !(urbana && UnNivel)) {
        const std::string otro = ruta(urbana ? Primeros(R, 7) : Ultimos(R, 8));
        asc = otro;
    }
    if (!defGeneral::ExisteArchivo(asc)) {
        Informa("ERR: No se encontró " + asc);
        // An empty Carpeta is how a failure is recorded on the parcel.
        p.Carpeta.clear();
        return;
    }
    // Photographs: the first three JPG files of the folder, in listing order.
    for (std::string& f : p.Fotos) f.clear();
    std::vector<std::string> nombres;
    std::vector<bool> carpetas;
    const std::int32_t n = defGeneral::ListaArchivosCarpeta(F + "/*.JPG", nombres, carpetas);
    int fotos = 0;
    // Listed folders are skipped and at most three names are kept, uppercased. The report is
    // written only when the listing returned entries.
    for (std::int32_t i = 0; i < n && fotos < 3; ++i)
        if (!carpetas[static_cast<std::size_t>(i)]) p.Fotos[fotos++] = defGeneral::Mayusculas(nombres[static_cast<std::size_t>(i)]);
    if (n > 0)
        Informa("** Fotos: " + std::to_string(fotos) + "  " + p.Fotos[0] + " " + p.Fotos[1] + " " + p.Fotos[2]);
    p.AñoExpediente = 0;
    p.EntidadColaboradora = 0;
    p.RefExpediente.clear();
    // These problems are reported only under urban norms; rustic files pass them silently.
    auto U = [&](const std::string& m) {
        if (urbana) Informa(m);
    };
    try {
        LineasASC l(asc);
        // Lines 1 to 4: Delegación, Gerencia and Municipio.
        const std::string l1 = QuitaBlancos(l.Siguiente());
        const std::string dd = Primeros(l1, 2);
        // A mismatch is only reported, and reading goes on.
        if (Entero(dd) != CodDel) Informa("ERR: No se corresponde el código de Delegación: " + dd);
        const std::string l2 = QuitaBlancos(Oem(l.Siguiente()));
        // The Gerencia code and name are taken only while NombreGerencia is empty, that is, from
        // the first file that sets them. A code of 0 keeps the previous CodGerencia, and a code
        // above 32767 fails the file.
        if (NombreGerencia.empty()) {
            const double g = Entero(SubcadenaCaracteres(l1, 2));
            if (g > 32767) throw FalloASC{};
            if (g > 0) CodGerencia = static_cast<std::int16_t>(g);
            NombreGerencia = l2;
        }
        if (NombreDelegacion.empty()) NombreDelegacion = l2;
        const std::string l3 = QuitaBlancos(l.Siguiente());
        if (Entero(l3) != CodMun) Informa("ERR: No se corresponde el código de Municipio: " + l3);
        const std::string l4 = QuitaBlancos(Oem(l.Siguiente()));
        if (NombreMunicipio.empty()) NombreMunicipio = l4;
        // Lines 5 to 9: the parcel's own street.
        DatVia& v = p.Vias[0];
        v = DatVia{};
        const std::string l5 = QuitaBlancos(l.Siguiente());
        const double via = Entero(l5);
        // An out-of-range code leaves Via at 0.
        if (via >= 0 && via <= 99999) v.Via = static_cast<std::int32_t>(via);
        else U("ERR: Código de vía incorrecto: " + l5);
        v.TipoVia = Primeros(QuitaBlancos(l.Siguiente()), 5);
        v.NombreVia = Primeros(QuitaBlancos(Oem(l.Siguiente())), 36);
        if (v.NombreVia.empty()) U("ERR: Nombre de vía ausente");
        const std::string l8 = QuitaBlancos(l.Siguiente());
        const double policia = Entero(l8);
        if (policia >= 0 && policia <= 9999) v.Policia = static_cast<std::int16_t>(policia);
        else Informa("ERR: Número de policía incorrecto: " + l8);
        v.Duplicado = Primeros(QuitaBlancos(l.Siguiente()), 1);
        // A named street with no code gets 99999, which then drops the type, the number and the
        // duplicate. A street with neither a code nor a name stays at 0 and is not added.
        if (!v.NombreVia.empty() && v.Via == 0) v.Via = 99999;
        if (v.Via == 99999) {
            v.TipoVia.clear();
            v.Policia = 0;
            v.Duplicado.clear();
        }
        if (v.Via > 0) AñadeViaFXCC(v);
        // Lines 10 and 11: the reference.
        const std::string l10 = Mayus(l.Siguiente()), l11 = Mayus(l.Siguiente());
        const std::string r = defGeneral::Mayusculas(R);
        // Lines are trimmed and uppercased before the comparison. Urban files hold the first and
        // last 7 characters of the reference; rustic files hold the last 5 and the first 9.
        if (urbana) {
            if (l10 != Primeros(r, 7)) Informa("ERR: No se corresponde REF.CAT.PARCELA: " + l10);
            if (l11 != Ultimos(r, 7)) Informa("ERR: No se corresponde REF.CAT.PLANO: " + l11);
        } else {
            if (l10 != Ultimos(r, 5)) Informa("ERR: No se corresponde REF.CAT.PARCELA: " + l10);
            if (l11 != Primeros(r, 9)) Informa("ERR: No se corresponde REF.CAT.POLIGONO: " + l11);
        }
        // Lines 12 to 20: the right, left and back boundaries.
        const char* marcas[3] = {"DR", "IZ", "FD"};
        // Each boundary takes three lines: a mark, a code and a text. They fill Vias[1] to Vias[3]
        // in the order right, left, back, and a bad code is passed on as 0.
        for (int k = 0; k < 3; ++k) {
            if (QuitaBlancos(l.Siguiente()) != marcas[k]) Informa(std::string("ERR: Lindero no contiene ") + marcas[k]);
            const std::string lc = QuitaBlancos(l.Siguiente());
            double c = Entero(lc);
            if (c < 0 || c > 99999) {
                U(std::string("ERR: Código de lindero ") + marcas[k] + " incorrecto: " + lc);
                c = 0;
            }
            std::string texto = l.Siguiente();
            AnalizaViaFXCC(static_cast<std::int32_t>(c), texto, p.Vias[k + 1]);
        }
        // Line 21: the capture scale.
        const std::string l21 = l.Siguiente();
        p.EscalaCaptura = Numero(l21);
        // A negative scale is replaced by 200.
        if (p.EscalaCaptura < 0) {
            Informa("ERR: Valor de escala de captura incorrecto: " + l21);
            p.EscalaCaptura = 200;
        }
        // Line 22: the date.
        const std::string l22 = l.Siguiente();
        // A date that cannot be read fails the whole file. A date before 1960, after 2500 or later
        // than now is replaced by the current date and time.
        p.Fecha = Fecha(l22);
        int año = 0, mes = 0, dia = 0;
        FechaDesdeDias(p.Fecha, año, mes, dia);
        const double ahora = sistema().FechaHoraActual();
        if (año < 1960 || año > 2500 || p.Fecha > ahora) {
            Informa("ERR: Valor de fecha incorrecto: " + QuitaBlancos(l22) + " (se carga la fecha actual)");
            p.Fecha = ahora;
        }
        // Lines 23 to 26: the surfaces.
        struct Superficie {
            double& valor;
            const char* texto;
            bool corta;
        } superficies[4] = {{p.SpfParcela, "parcela", false},
                            {p.SpfSobreRasante, "sobre rasante", true},
                            {p.SpfBajoRasante, "bajo rasante", true},
                            {p.SpfConstruida, "construida", true}};
        for (Superficie& s : superficies) {
            const std::string ls = l.Siguiente();
            // The three built surfaces are read from only their first 7 characters, or 9 when
            // Superf9 is set. The parcel surface is read from the whole line, and a negative value
            // becomes 0.
            s.valor = Numero(s.corta ? Primeros(ls, Superf9 ? 9 : 7) : ls);
            if (s.valor < 0) {
                Informa(std::string("ERR: Valor de spf. ") + s.texto + " incorrecto: " + ls);
                s.valor = 0;
            }
        }
        // Line 27 and the floor groups.
        const std::string l27 = QuitaBlancos(l.Siguiente());
        double N = Entero(l27);
        // A count outside 0..99 becomes 0, so no floor groups are read.
        if (N < 0 || N > 99) {
            Informa("ERR: Número de plantas significativas incorrecto: " + l27);
            N = 0;
        }
        p.NumPlantas = 0;
        p.PrimeraPlanta = -1;
        if (N >= 1) {
            p.NumPlantas = static_cast<std::int16_t>(N);
            // Floors are appended to the shared Plantas list; the parcel keeps only its first
            // index and its count.
            p.PrimeraPlanta = static_cast<std::int32_t>(Plantas.size());
            for (int i = 1; i <= N; ++i) {
                const std::string ps = "ERR: PS" + std::to_string(i);
                PlantaFXCC planta;
                planta.Numero = static_cast<std::int16_t>(i);
                const std::string la = QuitaBlancos(l.Siguiente());
                const double s = Entero(la);
                // An invalid value leaves Simboliza at its default.
                if (s >= 1 && s <= 99) planta.Simboliza = static_cast<std::int16_t>(s);
                else Informa(ps + ": Número de plantas que simboliza incorrecto: " + la);
                planta.Nombre = QuitaBlancos(Oem(l.Siguiente()));
                if (planta.Nombre.empty()) Informa(ps + ": Nombre de planta incorrecto");
                const std::string lc = QuitaBlancos(l.Siguiente());
                const double usos = Entero(lc);
                // The floor is appended before its use count is checked. A bad count therefore
                // still keeps floor i, sets NumPlantas to i, and skips the case data entirely.
                Plantas.push_back(planta);
                if (usos < 0 || usos > 9999) {
                    Informa(ps + ": Número de usos registrado incorrecto: " + lc);
                    Informa("ERR: No se pueden cargar los datos del expediente");
                    p.NumPlantas = static_cast<std::int16_t>(i);
                    return;
                }
                // Each use takes two lines, which are skipped here.
                for (int u = 0; u < 2 * usos; ++u) l.Siguiente();
            }
        }
    } catch (const FalloASC&) {
        Informa("ERR: No se pudo leer " + asc);
        p.Carpeta.clear();
        // The record counts only the floors that were appended.
        if (p.PrimeraPlanta >= 0) {
            // For example, with PrimeraPlanta at 10 and Plantas grown to 13, NumPlantas becomes 3.
            p.NumPlantas = static_cast<std::int16_t>(Plantas.size() - static_cast<std::size_t>(p.PrimeraPlanta));
            if (p.NumPlantas == 0) p.PrimeraPlanta = -1;
        }
        return;
    }
    // The case data, after the line "EXPEDIENTE" looked for from the top.
    try {
        // The second pass reopens the file and reads from the top. If "EXPEDIENTE" is missing, the
        // year and entity stay 0 and the reference stays empty, as set before the first pass.
        LineasASC l(asc);
        bool hallado = false;
        // Checking Fin first keeps the scan from throwing at the end of the file.
        while (!l.Fin())
            if (QuitaBlancos(l.Siguiente()) == "EXPEDIENTE") {
                hallado = true;
                break;
            }
        if (!hallado) {
            Informa("ERR: No se encontró EXPEDIENTE");
            return;
        }
        const std::string la = QuitaBlancos(l.Siguiente());
        const double año = Entero(la);
        // The year must be 1..9999 and the entity 1..999; otherwise the field keeps its cleared
        // value.
        if (año >= 1 && año <= 9999) p.AñoExpediente = static_cast<std::int16_t>(año);
        else U("ERR: Año del expediente incorrecto: " + la);
        p.RefExpediente = QuitaBlancos(Oem(l.Siguiente()));
        if (p.RefExpediente.empty()) U("ERR: Referencia del expediente incorrecto");
        const std::string le = QuitaBlancos(l.Siguiente());
        const double ent = Entero(le);
        if (ent >= 1 && ent <= 999) p.EntidadColaboradora = static_cast<std::int16_t>(ent);
        else U("ERR: Ent.Col. del expediente incorrecta: " + le);
    } catch (const FalloASC&) {
        Informa("ERR: No se pudo leer " + asc);
        // A failure here also takes the parcel out, even though the first pass already succeeded.
        p.Carpeta.clear();
    }
}
