// Verification of the document: every element's code and coincident codes
// are checked against the code list, and elements, points, attributes and
// linear entities are counted per code into a plain-text report laid out for
// a fixed-pitch font.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"

namespace {

constexpr const char* FinLinea = "\r\n";

// Tallies for one code. prin counts elements with this as their main code and coin counts its uses
// as a coincident code. puntos sums their polyline vertices. elinP and elinC count uses carrying a
// positive linear entity number. atrTx and atrIm count non-blank textual and image attributes.
struct Cuentas {
    std::string nombre;
    std::int32_t prin = 0, coin = 0, puntos = 0, elinP = 0, elinC = 0, atrTx = 0, atrIm = 0;
};

// A name left-aligned in 16 characters (cut when longer).
std::string Nombre16(const std::string& nombre) {
    // The name is cut to 16 characters, then padded with blanks to 16 characters counted by
    // LongitudCaracteres, not bytes. This way a name with multibyte letters keeps the column
    // width.
    std::string s = SubcadenaCaracteres(nombre, 0, 16);
    s.append(16 - LongitudCaracteres(s), ' ');
    return s;
}

// A whole number, right-aligned in 8 columns with no decimals: 42 gives six blanks followed by
// "42".
std::string N8(std::int32_t v) { return defGeneral::FormatoNumero(v, 8, 0); }

std::string ListaEntidades(const std::set<std::int32_t>& entidades) {
    std::string s;
    // The set yields the numbers in ascending order, each followed by three blanks.
    for (const std::int32_t e : entidades) s += std::to_string(e) + "   ";
    return s;
}

}  // namespace

// Only a delegate: the check itself is done by VerificaGrafico.
std::string clDat::Verifica() {
    CompruebaInicializado();
    return VerificaGrafico();
}

std::string clDat::VerificaGrafico() {
    CompruebaInicializado();
    // The display mode, current code and current element are saved here and set back at the end.
    // Display mode 0 holds for the whole check.
    const std::int16_t modoGuardado = modoVisualizacion_;
    const std::int32_t codigoGuardado = CodigoActual;
    const std::int32_t eltoGuardado = EltoActual;
    modoVisualizacion_ = 0;

    std::string errores;
    // A failing step adds a line and the check goes on.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (const ErrorSistema& e) {
            const std::int32_t n = e.Numero();
            if (n >= BaseError + 51000 && n <= BaseError + 55999)
                errores += "Error GRAF-" + std::to_string(n - (BaseError + 51000)) + ": " + e.Descripcion() + FinLinea;
            else
                errores += "Error N-" + std::to_string(n) + ": " + e.Descripcion() + FinLinea;
        } catch (const std::exception& e) {
            errores += std::string("Error N-0: ") + e.what() + FinLinea;
        }
    };

    // The header's code counts are refreshed before the elements are tallied.
    paso([&] {
        RecuentaCodigos();
        Cabecera.NumCodigos = NumCodigosValidos;
        Cabecera.NumCodigosUsados = CuentaCodigosUsados();
    });
    paso([&] { RecalculaExtension(); });

    // One tally per slot of the code list, indexed like Codigos.Datos. A list with Ultimo at -1
    // gives an empty vector.
    std::vector<Cuentas> cuentas(static_cast<std::size_t>(std::max<std::int32_t>(Codigos.Ultimo + 1, 0)));
    // Distinct entities, kept sorted as they are collected.
    std::set<std::int32_t> principales, coincidentes;
    // An attribute index not in use reads as empty text, so it is not counted as an attribute.
    auto textoEn = [](const TablaDoc<std::string>& t, std::int64_t i) { return t.EnUso(i) ? t.Datos[i] : std::string(); };

    for (std::int32_t i = 0; i <= Elementos.Ultimo; ++i) {
        if (!EltoValido(i)) continue;
        // Each element is its own step. The errors below return or throw before the counts are
        // touched, so a rejected element adds nothing to the tallies.
        paso([&] {
            const RegElemento& r = Elementos.Datos[i];
            const RegCodigoUsado& u = CodigosUsados.Datos[r.CodigoUsado];
            const std::int16_t tipo = u.Tipo;
            // Elements whose type is not a code type are skipped without a line.
            if (!defGraf::EsTipoCodigo(tipo)) return;
            const std::string nombre = defGeneral::QuitaBlancos(u.Nombre);
            const std::int32_t c = BuscaIndiceCodigo(nombre);
            if (c < 0) {
                errores += "Error: No está en la lista el código " + nombre + FinLinea;
                return;
            }
            // The code found by trimmed name must match both the name and the element's type.
            // Otherwise the element gets one error line and is not counted.
            if (defGeneral::QuitaBlancos(Codigos.Datos[c].Nombre) != nombre || Codigos.Datos[c].Tipo != tipo) {
                errores += "Error: No coincide el tipo del código " + nombre + FinLinea;
                return;
            }
            const bool polilinea = tipo == 201 || tipo == 202 || tipo == 203 || tipo == 401;
            std::int32_t primero = 0, n = 0;
            // A polyline with a damaged run of points throws 51515. It is reported as "GRAF-515"
            // and left out of every count.
            if (polilinea && !TramoPuntos(r, tipo, primero, n))
                LanzaError(51515, "Elemento Gráfico no válido-P (clDat.VerificaGrafico)");

            Cuentas& k = cuentas[static_cast<std::size_t>(c)];
            ++k.prin;
            k.nombre = nombre;
            if (polilinea) k.puntos += n;
            if (!defGeneral::QuitaBlancos(textoEn(TextosAtributos, r.TxtAtrTextual)).empty()) ++k.atrTx;
            if (!defGeneral::QuitaBlancos(textoEn(TextosAtributos, r.TxtAtrImagen)).empty()) ++k.atrIm;
            // Only types 201 and 203 go on to coincident codes. A 203 element also counts its main
            // linear entity, held in Largo1.
            if (tipo != 201 && tipo != 203) return;

            if (tipo == 203 && r.Largo1 > 0) {
                ++k.elinP;
                principales.insert(r.Largo1);
            }
            // Three slots, each pairing a coincident code with the linear entity it carries.
            const std::pair<std::int16_t, std::int32_t> ranuras[] = {
                {r.Entero1, r.Largo2}, {r.Entero2, r.Largo3}, {r.Entero3, r.Largo4}};
            for (const auto& [usado, elin] : ranuras) {
                // An unused slot is skipped quietly. A slot with an unknown name or a bad type
                // writes a line, and the other slots are still read.
                if (!CodigosUsados.EnUso(usado)) continue;
                const RegCodigoUsado& cu = CodigosUsados.Datos[usado];
                const std::string nc = defGeneral::QuitaBlancos(cu.Nombre);
                const std::int32_t ic = BuscaIndiceCodigo(nc);
                if (ic < 0) {
                    errores += "Error: No está en la lista el código " + nc + FinLinea;
                    continue;
                }
                if (!defGraf::EsTipoCodigo(cu.Tipo)) {
                    errores += "Error: El código coincidente " + nc + " tiene Tipo no válido" + FinLinea;
                    continue;
                }
                Cuentas& kc = cuentas[static_cast<std::size_t>(ic)];
                ++kc.coin;
                kc.nombre = defGeneral::QuitaBlancos(Codigos.Datos[ic].Nombre);
                // An entity number of zero or less means the slot has no linear entity.
                if (elin > 0) {
                    ++kc.elinC;
                    coincidentes.insert(elin);
                }
            }
        });
    }

    Cuentas total;
    std::int32_t enElementos = 0, principalesCod = 0, coincidentesCod = 0;
    std::vector<const Cuentas*> filas;
    // A code gets a table row when it is used as a main or a coincident code. Points and
    // attributes come only from main uses. A code used both ways counts once in enElementos but in
    // both principalesCod and coincidentesCod.
    for (const Cuentas& k : cuentas) {
        if (k.prin >= 1) {
            ++principalesCod;
            total.prin += k.prin;
            total.elinP += k.elinP;
            total.puntos += k.puntos;
            total.atrTx += k.atrTx;
            total.atrIm += k.atrIm;
        }
        if (k.prin >= 1 || k.coin >= 1) {
            ++enElementos;
            total.coin += k.coin;
            total.elinC += k.elinC;
            filas.push_back(&k);
        }
        if (k.coin >= 1) ++coincidentesCod;
    }
    // By name in the order of the file's character codes; equal names keep
    // their order in the code list.
    std::stable_sort(filas.begin(), filas.end(), [](const Cuentas* a, const Cuentas* b) {
        // Names are converted on every comparison and their bytes compared as unsigned, so a byte
        // above 127 sorts after every ASCII character.
        const std::string ca = Utf8AAnsi(a->nombre), cb = Utf8AAnsi(b->nombre);
        return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    });

    auto linea = [](const std::string& etiqueta, std::int64_t n) { return etiqueta + std::to_string(n) + FinLinea; };
    std::string t;
    t += linea("N. elementos gráficos: ", total.prin);
    t += linea("N. de puntos en líneas y recintos: ", total.puntos);
    t += linea("N. de códigos en elementos gráficos: ", enElementos);
    t += linea("N. de códigos principales: ", principalesCod);
    t += linea("N. de códigos coincidentes: ", coincidentesCod);
    t += linea("N. de apariciones de códigos coincidentes: ", total.coin);
    t += linea("N. elementos con atributo textual: ", total.atrTx);
    t += linea("N. elementos con atributo de imagen: ", total.atrIm) + FinLinea;
    t += linea("N. elementos con entidad lineal principal: ", total.elinP);
    t += linea("N. de apariciones de entidades lineales coincidentes: ", total.elinC) + FinLinea;
    t += linea("Entidades lineales principales: ", static_cast<std::int64_t>(principales.size()));
    t += ListaEntidades(principales) + FinLinea;
    t += linea("Entidades lineales coincidentes: ", static_cast<std::int64_t>(coincidentes.size()));
    t += ListaEntidades(coincidentes) + FinLinea + FinLinea;
    // The heading's columns line up with a 16-character name followed by 8-wide numbers. "CODIGO"
    // plus 14 blanks fills 20 characters, so "PRIN" ends at column 24, the end of the first N8.
    t += std::string("CODIGO              PRIN    COIN  PUNTOS  ELIN.P  ELIN.C ATRS.TX ATRS.IM") + FinLinea + FinLinea;
    for (const Cuentas* k : filas)
        t += Nombre16(k->nombre) + N8(k->prin) + N8(k->coin) + N8(k->puntos) + N8(k->elinP) + N8(k->elinC) +
             N8(k->atrTx) + N8(k->atrIm) + FinLinea;
    t += FinLinea + textoTitulo_ + FinLinea;

    modoVisualizacion_ = modoGuardado;
    CodigoActual = codigoGuardado;
    EltoActual = eltoGuardado;
    // Error lines follow the report, in the order they were found.
    return t + errores;
}
