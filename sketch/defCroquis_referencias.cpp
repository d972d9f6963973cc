// The grammar of the sketch references: storey numerals, basements and
// construction types joined by signs, and the descriptions of their parts.
#include <algorithm>

#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "sketch/defCroquis.h"

namespace defCroquis {
namespace {

// A total or a number of parts past this is outside the grammar.
constexpr std::int32_t MaximoAlturas = 32767;

// The numeral's value (1..99), or 0.
int ValorRomano(const std::string& parte) {
    // Entry n of the table is the numeral for n. Entry 0 is skipped, so only values from 1 to 99
    // that the table holds can match.
    const auto& r = Tablas().NumerosRomanos;
    for (std::size_t n = 1; n < r.size() && n <= 99; ++n)
        if (r[n] == parte) return static_cast<int>(n);
    return 0;
}

// A linear search where the first row with this code wins. The pointer points into the shared
// table returned by Tablas().
const RegTipoConstruccion* TipoConstruccion(const std::string& codigo) {
    for (const auto& t : Tablas().TiposConstruccion)
        if (t.Codigo == codigo) return &t;
    return nullptr;
}

// Works like TipoConstruccion, matching on Id; nullptr when no row has it.
const RegTipoConstruccion* TipoConstruccionId(std::int16_t id) {
    for (const auto& t : Tablas().TiposConstruccion)
        if (t.Id == id) return &t;
    return nullptr;
}

// veces is the number of storeys the type stands for. One non-official type marks the whole
// analysis unofficial. Class 5005 adds to below ground, class 5001 adds to neither count, and any
// other class adds to above ground.
void Anota(const RegTipoConstruccion& t, std::int32_t veces, AnalisisReferencia& a) {
    if (!t.Oficial) a.Oficial = false;
    if (t.ClaseSuperficie == 5005)
        a.BajoRasante += veces;
    else if (t.ClaseSuperficie != 5001)
        a.SobreRasante += veces;
}

// Labels for the surface classes; any class not listed reads "Sobre Rasante".
const char* EtiquetaClase(std::int16_t clase) {
    switch (clase) {
        case 5001: return "Descubierta";
        case 5002: return "Sobre Rasante 50%";
        case 5005: return "Bajo Rasante";
        default: return "Sobre Rasante";
    }
}

}  // namespace

// Returns the trimmed length, or 0 when the text is rejected: two signs in a row, any ".", a lone
// sign, or a control character below 32. Leading "+" signs are dropped one by one, so "+II-I"
// becomes "II-I" and returns 4. referencia is rewritten in place.
std::int32_t ValidaSignosReferencia(std::string& referencia) {
    referencia = defGeneral::QuitaBlancos(referencia);
    if (referencia.empty()) return 0;
    for (const char* mal : {"++", "+-", "-+", "--", "."})
        if (referencia.find(mal) != std::string::npos) return 0;
    while (true) {
        if (referencia == "+" || referencia == "-") return 0;
        if (referencia.front() != '+') break;
        referencia = defGeneral::QuitaBlancos(referencia.substr(1));
        // Stripping the signs can empty the text, and an empty text must not reach front().
        if (referencia.empty()) return 0;
    }
    for (unsigned char c : referencia)
        if (c < 32) return 0;
    return static_cast<std::int32_t>(referencia.size());
}

bool AnalizaReferencia(std::string& referencia, AnalisisReferencia& a) {
    a = AnalisisReferencia{};
    std::string corto = referencia;
    // The short-code test runs on a copy, so referencia changes only when it really is a short
    // code.
    if (defGeneral::EsCodigoCorto(corto)) {
        referencia = defGeneral::QuitaBlancos(corto);
        a.Oficial = true;
        a.Alturas = {AlturaCultivo};
        return true;
    }
    const std::int32_t largo = ValidaSignosReferencia(referencia);
    if (largo < 1) return false;
    referencia = defGeneral::Mayusculas(referencia);
    const std::string& t = referencia;
    // A leading '_' stands for one unknown storey above ground.
    if (t.front() == '_') {
        a.SobreRasante = 1;
        a.Alturas = {AlturaDesconocida};
        return true;
    }
    // Parts: split before each sign after the first character; "+" goes, "-"
    // stays at the start of its part.
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    const std::size_t L = t.size();
    // Scanning starts at 1 so that a leading '-' stays inside the first part. For example,
    // "III+B-II" splits into "III", "B" and "-II". A sign in the last place rejects the whole
    // reference.
    for (std::size_t k = 1; k < L; ++k) {
        if (t[k] != '+' && t[k] != '-') continue;
        if (k == L - 1) return false;
        partes.push_back(t.substr(inicio, k - inicio));
        inicio = t[k] == '+' ? k + 1 : k;
    }
    partes.push_back(t.substr(inicio));

    // Clears any partial counts, so a rejected reference never leaves half an analysis behind.
    const auto invalida = [&] {
        a = AnalisisReferencia{};
        return false;
    };
    a.Oficial = true;
    bool sotano = false;
    for (const std::string& parte : partes) {
        // Only one basement part is allowed; a second one rejects the reference. "-II" adds 2
        // below ground and the height -2.
        if (!parte.empty() && parte.front() == '-') {
            const int n = ValorRomano(parte.substr(1));
            if (n == 0 || sotano) return invalida();
            sotano = true;
            a.BajoRasante += n;
            a.Alturas.push_back(static_cast<std::int16_t>(-n));
        } else if (const int n = ValorRomano(parte); n > 0) {
            a.SobreRasante += n;
            a.Alturas.push_back(static_cast<std::int16_t>(n));
        } else if (const RegTipoConstruccion* c = TipoConstruccion(parte)) {
            Anota(*c, 1, a);
            a.Alturas.push_back(c->Id);
        } else {
            bool hallado = false;
            const std::size_t len = parte.size();
            // Next the part is tried as a numeral joined to a code. Cuts are taken m characters
            // from the start and from the end, with m going from min(len-1, 8) down to 1. A
            // numeral "III" followed by a table code C adds three heights of C's Id. A code
            // followed by a numeral counts the code once.
            for (std::size_t m = std::min<std::size_t>(len >= 1 ? len - 1 : 0, 8); m >= 1 && !hallado; --m) {
                for (const std::size_t corte : {m, len - m}) {
                    const std::string izq = parte.substr(0, corte), der = parte.substr(corte);
                    const int nIzq = ValorRomano(izq);
                    const RegTipoConstruccion* cDer = TipoConstruccion(der);
                    if (nIzq > 0 && cDer) {
                        Anota(*cDer, nIzq, a);
                        a.Alturas.insert(a.Alturas.end(), static_cast<std::size_t>(nIzq), cDer->Id);
                        hallado = true;
                        break;
                    }
                    const RegTipoConstruccion* cIzq = TipoConstruccion(izq);
                    if (cIzq && ValorRomano(der) > 0) {
                        Anota(*cIzq, 1, a);
                        a.Alturas.push_back(cIzq->Id);
                        hallado = true;
                        break;
                    }
                }
            }
            // A part that matches nothing makes the analysis unofficial and counts as one unknown
            // storey above ground.
            if (!hallado) {
                a.Oficial = false;
                a.SobreRasante += 1;
                a.Alturas.push_back(AlturaDesconocida);
            }
        }
        // The limits are checked after every part, so a long reference is stopped as soon as one
        // count passes 32767.
        if (a.SobreRasante > MaximoAlturas || a.BajoRasante > MaximoAlturas ||
            a.Alturas.size() > static_cast<std::size_t>(MaximoAlturas))
            return invalida();
    }
    return true;
}

std::string DescripcionAltura(std::int16_t id, bool& oficial, std::int16_t& clase, std::string& etiqueta) {
    // These defaults are what an id gets when no branch below matches: unofficial, class 5001 and
    // empty text.
    oficial = false;
    clase = 5001;
    std::string texto;
    if (id >= 1 && id <= 99) {
        oficial = true;
        clase = 5003;
        // Storey ids 1..99 give the numeral with the number, for example "<numeral of 3> (3)
        // Alturas".
        texto = NumeroRomano(id) + " (" + std::to_string(id) + ") Alturas";
    } else if (id <= -1 && id >= -99) {
        oficial = true;
        clase = 5005;
        // Basement ids show the negative number in brackets, as in "(-2)".
        texto = "-" + NumeroRomano(-id) + " (" + std::to_string(id) + ") Sótanos";
    } else if (id == AlturaDesconocida) {
        clase = 5003;
        texto = "Otros Sobre Rasante";
    } else if (const RegTipoConstruccion* t = TipoConstruccionId(id)) {
        oficial = t->Oficial;
        clase = t->ClaseSuperficie;
        texto = t->Codigo + " " + t->Nombre;
    }
    // The label always follows the class, including the default class.
    etiqueta = EtiquetaClase(clase);
    return texto;
}

std::string NumeroRomano(std::int32_t n) {
    const auto& r = Tablas().NumerosRomanos;
    // Returns "?" for a value outside 1..99 or past the end of the table.
    if (n < 1 || n > 99 || static_cast<std::size_t>(n) >= r.size()) return "?";
    return r[static_cast<std::size_t>(n)];
}

}  // namespace defCroquis
