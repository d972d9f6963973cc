// The record structure of a file and its re-blocking.
#include "reports/BloqueoArchivo.h"

#include <cmath>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "platform/Archivos.h"
#include "reports/ArchivoRegistros.h"

namespace {

const std::string CRLF = "\r\n";
const std::string Tamaño = "Tamaño de archivo: ";

std::string Ent(std::int64_t v) { return std::to_string(v); }

}  // namespace

// Resets `e`, then throws ErrorSistema 53 unless the path is a regular file. Sources of
// TamañoMaximoBA bytes or more give false before any byte is read. Otherwise the kind comes from
// AnalizaRegistros and each kind sets the lengths, the report text and the options the tab offers.
bool AnalizaArchivoBA(const std::string& ruta, EstructuraBA& e, std::string& error) {
    e = EstructuraBA{};
    if (!archivos().Estado(ruta).EsArchivo()) throw ErrorSistema(53, "No se encontró el archivo");
    const std::uint64_t bytes = archivos().Tamaño(ruta);
    // Rejecting 2 GiB and more keeps N, the sizes and the record counts below within 32-bit range.
    if (bytes >= TamañoMaximoBA) {
        error = "Archivo demasiado grande (2 GB o más).";
        return false;
    }
    e.TamañoArchivo = bytes;
    e.Tamaño = static_cast<double>(bytes);
    // An empty file: true with Tipo 0, Tamaño 0, an empty report and every option false.
    if (bytes == 0) return true;
    std::int16_t tipo = 0;
    const std::int32_t analizada = AnalizaRegistros(ruta, tipo);
    e.Tipo = tipo;
    const std::int64_t N = static_cast<std::int64_t>(bytes);
    std::string& t = e.Informe;
    auto tamaño = [&] { t += Tamaño + Ent(N) + " bytes." + CRLF; };
    // The size cut to whole records, as the copy counts them.
    auto corta = [&] {
        // Only called once LongRegistro is nonzero (80, the analysed length, or 81/82). Example: N
        // = 1000 and LongRegistro 82 give 1000 / 82 = 12 whole records, so Tamaño becomes 984.
        if (N % e.LongRegistro != 0) e.Tamaño = static_cast<double>(N / e.LongRegistro * e.LongRegistro);
    };
    const std::string windows = "formato de WINDOWS (CR+LF:Retorno de carro+Salto de línea).";
    const std::string cr = "formato no definido (CR:Retorno de carro).";
    const std::string unix = "formato de UNIX (LF:Salto de línea).";
    switch (tipo) {
    case RegistrosBloque:
        e.LongRegistro = 80;
        t += "Archivo sin bloqueo." + CRLF + CRLF;
        tamaño();
        // No separator: LongDatos stays 0, so the user types the length, and no Eliminar is
        // offered.
        e.Unix = e.Windows = e.Longitud = true;
        break;
    case RegistrosCRLF:
    case RegistrosCR:
    case RegistrosLF:
        // Lines of different lengths have no record length; 80 only serves to cut the size and
        // count progress, and LongDatos stays 0 for the user.
        e.LongRegistro = 80;
        t += "Archivo con posible bloqueo en " + (tipo == RegistrosCRLF ? windows : tipo == RegistrosCR ? cr : unix) +
             CRLF + CRLF + "Tamaño de registro variable." + CRLF;
        tamaño();
        corta();
        e.Eliminar = e.Longitud = true;
        // Each conversion is offered unless the source already has that ending: a CR-only source
        // is offered both Unix and Windows.
        e.Unix = tipo != RegistrosLF;
        e.Windows = tipo != RegistrosCRLF;
        break;
    case RegistrosFijosCRLF:
    case RegistrosFijosCR:
    case RegistrosFijosLF: {
        const bool crlf = tipo == RegistrosFijosCRLF;
        // The analysed length, or 82 (CR LF) / 81 when AnalizaRegistros gave 0. LongDatos drops
        // the separator: 82 with CR LF leaves 80 data bytes.
        e.LongRegistro = analizada != 0 ? analizada : (crlf ? 82 : 81);
        e.LongDatos = e.LongRegistro - (crlf ? 2 : 1);
        if (tipo == RegistrosFijosCR) t += "Archivo con bloqueo en " + cr;
        else t += "Archivo con posible bloqueo en " + (crlf ? windows : unix);
        t += CRLF + CRLF + "Tamaño de registro fijo: " + Ent(e.LongDatos) +
             (crlf ? "+CR+LF (Retorno de carro+Salto de línea)."
                   : tipo == RegistrosFijosCR ? "+CR (Retorno de carro)." : "+LF (Final de línea).") +
             CRLF;
        tamaño();
        corta();
        // With the example above, 984 / 82 = 12 records.
        t += "Registros totales: " + Ent(static_cast<std::int64_t>(e.Tamaño) / e.LongRegistro) + CRLF;
        e.Eliminar = true;
        e.Unix = tipo != RegistrosFijosLF;
        e.Windows = !crlf;
        break;
    }
    default:
        break;
    }
    return true;
}

bool MismoArchivoBA(const std::string& a, const std::string& b) {
    // A path that resolves to an empty string never matches, so two unresolvable paths are not
    // taken as the same file.
    const std::string ra = archivos().Resuelve(a), rb = archivos().Resuelve(b);
    return !ra.empty() && ra == rb;
}

void BloqueaArchivo(const std::string& origen, const std::string& destino, const EstructuraBA& e,
                    const std::function<SeparadorBA()>& separador,
                    const std::function<void(double valor, double maximo)>& avance,
                    const std::function<void()>& cede) {
    // Kind 0 and the variable kinds come from AnalizaArchivoBA with LongDatos 0, so the caller
    // must set a positive length first.
    if (e.LongDatos <= 0 || e.LongRegistro <= 0) throw ErrorSistema(5, "Llamada a procedimiento o argumento no válidos");
    // Example: Tamaño 984 at 82 gives T = 12 + 2 = 14; intervalo = round(14 / 50) = 0 becomes 1,
    // so `cede` runs at every record. 100000 records give an intervalo of 2000.
    const double T = std::floor(e.Tamaño / e.LongRegistro) + 2;
    avance(0, T);
    auto intervalo = static_cast<std::int64_t>(std::nearbyint(T / 50));
    if (intervalo == 0) intervalo = 1;
    cede();
    std::unique_ptr<EscrituraArchivo> salida = archivos().AbreEscritura(destino);
    if (!salida) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + destino);
    ArchivoRegistros fuente;
    // LongDatos is the default length: kind 0 reads blocks of it, the variable kinds pad their
    // lines to it, and kinds 6 and 7 read whole records of LongRegistro.
    AbreArchivoRegistros(origen, e.Tipo, e.LongRegistro, e.LongDatos, fuente);
    const auto largo = static_cast<std::size_t>(e.LongDatos);
    std::string registro;
    double cuenta = 0;
    // With hastaElFinal, an empty or control-led record still yields a nonzero result, so only the
    // end of the file or a failed read stops the copy.
    for (std::int32_t n; (n = LeeRegistroBytes(e.Tipo, e.LongRegistro, e.LongDatos, fuente, registro, true)) != 0;) {
        ++cuenta;
        avance(cuenta, 0);
        if (static_cast<std::int64_t>(cuenta) % intervalo == 0) cede();
        // Pads short records with blanks and cuts long ones. For kind 5 with 82-byte records, the
        // CR LF kept by the read falls off here, leaving the 80 data bytes.
        registro.resize(largo, ' ');
        // Asked at every record, so the answer may change during the copy.
        switch (separador()) {
        case SeparadorBA::LF: registro += '\n'; break;
        case SeparadorBA::CRLF: registro += CRLF; break;
        case SeparadorBA::Ninguno: break;
        }
        if (!salida->Escribe(registro.data(), registro.size()))
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + destino);
    }
    // Every byte of the source read: a shortened or failed read is no copy.
    if (fuente.Posicion() < fuente.Tamaño()) throw ErrorSistema(62, "La entrada ha sobrepasado el final del archivo");
    fuente.Cierra();
    // Nothing is committed until every record was written and the whole source consumed; a failed
    // commit is reported as a path error.
    if (!salida->Confirma()) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo: " + destino);
    cede();
}
