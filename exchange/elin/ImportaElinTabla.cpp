/*
 * Loads entries of a TablaElin from two sources: FICC attribute records, and rows of a dBase table
 * with the fields MAPA, TTGGSS, VIA, DENOMINA and FECHABAJA. Both sources turn a numeric code into
 * a six-figure axis code, through the code table when there is one. They keep only codes in
 * EsElinFICC's ranges, entry numbers from 1 to MaximoElin and non-empty names. Existing numbers
 * are skipped unless rewriting is asked, and each kept entry goes to CargaEntradaElin with an
 * index of numbers. Log lines are built only while the log has room. AbreCallesDBF must succeed on
 * the LectorDBF before ImportaCallesDBF reads it.
 */
#include "exchange/elin/ImportaElinTabla.h"

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/shp/LectorDBF.h"
#include "exchange/tablas/ServicioTabla.h"
#include "platform/Archivos.h"
#include "streets/ReglasElin.h"

namespace {

using defGeneral::QuitaBlancos;

// A line of the log, made only while the log takes more.
template <class Linea>
void Anota(ResultadoImportacion& res, Linea&& linea) {
    // The line is a callable, so its string is never built once the log is full.
    if (!res.Log.Lleno()) res.Log.Añade(linea());
}

}  // namespace

bool EsElinFICC(double c) {
    // These are closed ranges plus one single code; 30150 passes, while 30400 and 189300 do not.
    return (c >= 30100 && c <= 30399) || (c >= 60100 && c <= 61299) || (c >= 160200 && c <= 160299) ||
           (c >= 161100 && c <= 161199) || c == 189301;
}

std::string CodigoEjeFICC(double codigo, ServicioTabla* tabla) {
    std::string cifras;
    // A whole number from 0 to 999999 is zero-filled to six figures digit by digit, so 30150
    // becomes "030150". Other values are padded and signed as text, and only the last six
    // characters are kept.
    if (codigo >= 0 && codigo <= 999999 && codigo == std::floor(codigo)) {
        // Six figures, the usual case.
        cifras.assign(6, '0');
        for (auto n = static_cast<std::int32_t>(codigo), i = 5; n > 0; n /= 10, --i) cifras[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
    } else {
        cifras = TextoNumero(std::fabs(codigo));
        if (cifras.size() < 6) cifras.insert(0, 6 - cifras.size(), '0');
        if (codigo < 0) cifras.insert(0, "-");
        if (cifras.size() > 6) cifras = cifras.substr(cifras.size() - 6);
    }
    if (!tabla) return cifras;
    // The code table's answer is trimmed. An empty result means the code is not in the table, and
    // callers log that and fall back to the plain number.
    return QuitaBlancos(tabla->TransfCodExt(cifras, 1));
}

// ---- FICC attribute files ----------------------------------------------------

std::string CompruebaCabeceraATR(const std::vector<std::uint8_t>& primeros) {
    // Missing bytes read as '\0', so a header shorter than two bytes fails. An empty result means
    // the header is accepted.
    const char c1 = primeros.empty() ? '\0' : static_cast<char>(primeros[0]);
    const char c2 = primeros.size() < 2 ? '\0' : static_cast<char>(primeros[1]);
    if (c1 != 'A') return "Carácter 1 de cabecera no es 'A'";
    if (c2 != 'U' && c2 != 'R' && c2 != 'C') return "Carácter 2 de cabecera no es 'R' o 'U' o 'C'";
    return {};
}

ResultadoImportacion ImportaAtrFICC(const std::string& ruta, TablaElin& tabla, FormaRegistros forma, bool reescribir,
                                    ServicioTabla* servicio, const std::vector<std::string>& tablaSiglas) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    const SiglasConocidas conocidas(tablaSiglas);
    std::int32_t contador = 0;
    try {
        // The record form picks the file kind passed to OpenArchivo: Lineas gives 2, Separador
        // gives 3 and any other form gives 1.
        const std::int16_t tipo = forma == FormaRegistros::Lineas ? 2 : forma == FormaRegistros::Separador ? 3 : 1;
        std::unique_ptr<ArchivoFICC> archivo = OpenArchivo(ruta, tipo);
        // Records of 80 bytes at least.
        ReservaEntradas(tabla, archivos().Tamaño(ruta) / 80);
        while (archivo->LeerRegistro()) {
            const std::string& r = archivo->Registro;
            ++contador;
            // Records starting with 'A' are header records and are skipped.
            if (r[0] == 'A') continue;
            const double codigo = NumeroRegistro(Columnas(r, 1, 6));
            // Without a table only a linear entity's code matters.
            if (!servicio && !EsElinFICC(codigo)) continue;
            // With a table the code is transformed (and a missing one
            // noted) whatever the record; without one, only for an entry
            // that loads.
            std::string eje;
            // With a table, every code is transformed and a missing one is logged before the range
            // test. Records of other codes therefore still log.
            if (servicio) {
                eje = CodigoEjeFICC(codigo, servicio);
                if (eje.empty()) {
                    Anota(res, [&] { return "Código FICC " + TextoNumero(codigo) + " no en tabla transf.\n"; });
                    eje = TextoNumero(codigo);
                }
            }
            if (!EsElinFICC(codigo)) continue;
            const double numero = NumeroRegistro(Columnas(r, 7, 16));
            // Numbers outside 1 to MaximoElin are logged and skipped.
            if (numero < 1 || numero > MaximoElin) {
                Anota(res, [&] { return LineaLog(numero, contador, " no válida. (No se carga)."); });
                continue;
            }
            std::string texto;
            std::string_view nombre = NombreRegistro(Columnas(r, 25, 80), texto);
            if (nombre.empty()) {
                Anota(res, [&] { return LineaLog(numero, contador, " tiene vacío el atr. (No se carga)."); });
                continue;
            }
            const auto n = static_cast<std::int32_t>(numero);
            // An existing number is kept and logged unless `reescribir` is set.
            if (!reescribir && indice.Existe(n)) {
                Anota(res, [&] { return LineaLog(numero, contador, " ya existe. (No se carga)."); });
                continue;
            }
            if (!servicio) eje = CodigoEjeFICC(codigo, nullptr);
            const std::string_view columnasSiglas = Recortada(Columnas(r, 18, 23)).substr(0, 5);
            std::string siglas;
            if (columnasSiglas.empty()) {
                // The name may point into the record rather than into `texto`. It is copied into
                // `texto` first, and `nombre` views `texto` once siglas are derived.
                if (nombre.data() != texto.data()) texto.assign(nombre);
                siglas = SiglasDeNombre(texto, conocidas);
                nombre = texto;
            } else {
                // Non-ASCII siglas from columns 18 to 23 pass through AnsiAUtf8 and then TextoOem.
                siglas = Ascii(columnasSiglas) ? std::string(columnasSiglas) : TextoOem(AnsiAUtf8(columnasSiglas));
            }
            CargaEntradaElin(tabla, indice, n, siglas, nombre, eje, reescribir);
            ++res.Cargados;
        }
    } catch (const ErrorSistema& e) {
        // An ErrorSistema stops the load. Entries already loaded stay and are counted in
        // `Cargados`, and `Fallo` holds the message.
        res.Fallo = TextoErrorVentana(e);
    }
    return res;
}

// ---- The dBase street table ----------------------------------------------------

std::string AbreCallesDBF(const std::string& ruta, LectorDBF& dbf) {
    // The function returns an empty string on success and an "ERROR: " line otherwise. It closes
    // the file when the fields do not fit.
    std::string informe;
    if (!dbf.OpenDBFCat(ruta, informe)) return "ERROR: " + informe;
    std::int32_t n = 0;
    std::vector<DescriptorCampoDBF> campos;
    dbf.CamposDBF(n, campos);
    if (n < 5) {
        dbf.CloseDBFCat();
        return "ERROR: No se encontraron todos los campos de datos en " + ruta + "\n";
    }
    static const char* const nombres[] = {"MAPA", "TTGGSS", "VIA", "DENOMINA", "FECHABAJA"};
    // Each field whose trimmed name equals one of the five names adds one match, and fewer than
    // five matches refuse the table.
    int encontrados = 0;
    for (std::int32_t i = 0; i < n; ++i)
        for (const char* nombre : nombres)
            if (QuitaBlancos(campos[static_cast<std::size_t>(i)].Nombre) == nombre) ++encontrados;
    if (encontrados < 5) {
        dbf.CloseDBFCat();
        return "ERROR: Los campos de datos no son los correctos en " + ruta + "\n";
    }
    return {};
}

ResultadoImportacion ImportaCallesDBF(const LectorDBF& dbf, TablaElin& tabla, bool reescribir, std::int32_t mapa,
                                      ServicioTabla* servicio, const std::vector<std::string>& tablaSiglas) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    const SiglasConocidas conocidas(tablaSiglas);
    std::int32_t largo = 0;
    // Rows run from 1 to `filas`, and a negative count reserves nothing.
    const std::int32_t filas = dbf.NumRegistrosDBF(largo);
    ReservaEntradas(tabla, static_cast<std::uint64_t>(std::max(filas, 0)));
    auto campo = [&](std::int32_t fila, const char* nombre) {
        std::int32_t l = 0;
        std::int16_t t = 0;
        // The length and type outputs of CampoDBF are discarded.
        return dbf.CampoDBF(fila, nombre, l, t);
    };
    // The number a field's text begins with (plain figures, the usual case,
    // read as they stand).
    auto numero = [](const std::string& t) {
        // Up to 18 plain figures are read as they stand. Any other text goes through
        // NumeroColumnas over its whole length and is rounded to the nearest whole number.
        const std::string_view cifras = Recortada(t);
        if (!cifras.empty() && cifras.size() <= 18 &&
            std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return NumeroRegistro(cifras);
        return std::nearbyint(NumeroColumnas(t, 1, t.size() + 1));
    };
    for (std::int32_t fila = 1; fila <= filas; ++fila) {
        // A row the file marks deleted is no street.
        if (dbf.RegistroBorradoDBF(fila)) continue;
        // Only rows whose FECHABAJA is exactly "99999999" are loaded.
        if (campo(fila, "FECHABAJA") != "99999999") continue;
        // A negative `mapa` takes every row; otherwise the MAPA field must equal it.
        if (mapa >= 0 && NumeroColumnas(campo(fila, "MAPA"), 1, campo(fila, "MAPA").size() + 1) != mapa) continue;
        const std::string ttggss = campo(fila, "TTGGSS");
        const double codigo = numero(ttggss);
        // Here the code is always transformed; without a table it simply becomes six figures.
        std::string eje = CodigoEjeFICC(codigo, servicio);
        if (eje.empty()) {
            Anota(res, [&] { return "Código TTGGSS " + ttggss + " no en tabla transf.\n"; });
            eje = TextoNumero(codigo);
        }
        // Unlike the FICC path, a non-linear code is logged here along with its transformed form.
        if (!EsElinFICC(codigo)) {
            Anota(res, [&] { return "Código TTGGSS " + TextoNumero(codigo) + " transformado a " + eje +
                           " no es de entidades lineales.\n"; });
            continue;
        }
        const double via = numero(campo(fila, "VIA"));
        if (via < 1 || via > MaximoElin) {
            // The log line names the row through " en registro ".
            Anota(res, [&] { return LineaLog(via, fila, " no válida. (No se carga).", " en registro "); });
            continue;
        }
        std::string nombre = QuitaBlancos(campo(fila, "DENOMINA"));
        if (nombre.empty()) {
            Anota(res, [&] { return LineaLog(via, fila, " tiene vacío el nombre (No se carga).", " en registro "); });
            continue;
        }
        const auto n = static_cast<std::int32_t>(via);
        if (!reescribir && indice.Existe(n)) {
            Anota(res, [&] { return LineaLog(via, fila, " ya existe. (No se carga).", " en registro "); });
            continue;
        }
        // Siglas always come from the name, as this table has no siglas field.
        std::string siglas = SiglasDeNombre(nombre, conocidas);
        CargaEntradaElin(tabla, indice, n, siglas, nombre, eje, reescribir);
        ++res.Cargados;
    }
    return res;
}
