/*
 * Reads an ASCII DXF file as code and value pairs, and writes such pairs for the program's own
 * files. Llena brings in the next piece of the file, LeeLinea builds lines out of those pieces,
 * and LeerGrupo turns two lines into a group. The buffer position, the byte counter and the
 * code-page flags live in the reader and carry over from group to group. The code page is decided
 * by a group 9 "$DWGCODEPAGE" followed by a group 3, so texts read before that are taken as DOS
 * 850. The writers only append CR LF lines to a string the caller owns.
 */
#include "core/base/GruposDXF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"

using namespace defGeneral;

namespace {
// Pieces of 64 KiB are read at a time; a line longer than a piece is built across several of them.
constexpr std::size_t TamañoPieza = std::size_t{1} << 16;

bool EnBlanco(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

bool IgualSinCaja(const std::string& a, const char* b) {
    const std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}
}  // namespace

LectorGruposDXF::LectorGruposDXF(std::unique_ptr<LecturaArchivo> archivo) : archivo_(std::move(archivo)) {}

void LectorGruposDXF::Progreso(std::int64_t paso, std::function<void(double)> aviso) {
    // The floor of 2 keeps the step positive, so the modulo in LeerGrupo never divides by zero.
    paso_ = std::max<std::int64_t>(paso, 2);
    aviso_ = std::move(aviso);
}

bool LectorGruposDXF::Llena() {
    const std::uint64_t resto = archivo_->Restante();
    if (resto == 0) return false;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(resto, TamañoPieza));
    // The buffer only grows and is reused for every piece.
    if (memoria_.size() < n) memoria_.resize(n);
    // A failed read throws error 57 instead of returning, so a truncated piece is never parsed.
    if (!archivo_->Lee(memoria_.data(), n)) throw ErrorSistema(57, "Error de entrada/salida en el archivo");
    inicio_ = 0;
    fin_ = n;
    return true;
}

bool LectorGruposDXF::LeeLinea(std::string& linea) {
    linea.clear();
    bool hayAlgo = false;
    std::uint64_t longitud = 0;
    for (;;) {
        // A new piece is read only once the current one is used up; no piece and nothing left ends
        // the line.
        if (inicio_ == fin_ && !Llena()) break;
        hayAlgo = true;
        const char* p = memoria_.data() + inicio_;
        const std::size_t n = fin_ - inicio_;
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
        const std::size_t hasta = lf ? static_cast<std::size_t>(lf - p) : n;
        // Bytes past LongitudMaximaValor are skipped, but longitud still counts them, so the
        // progress follows the file and not the kept text.
        if (linea.size() < LongitudMaximaValor)
            linea.append(p, std::min(hasta, LongitudMaximaValor - linea.size()));
        longitud += hasta;
        if (lf) {
            inicio_ += hasta + 1;
            break;
        }
        inicio_ = fin_;
    }
    // hayAlgo tells an empty line (true, empty text) from the end of the file (false).
    if (!hayAlgo) return false;
    // A CR before the LF belongs to the line end.
    if (!linea.empty() && linea.back() == '\r') {
        linea.pop_back();
        if (longitud) --longitud;
    }
    // Example: "10\r\n" keeps "10" with longitud 2 and adds 4, the bytes it took.
    contador_ += static_cast<std::int64_t>(longitud) + 2;
    return true;
}

std::int32_t LectorGruposDXF::LeerGrupo(std::string& texto, double& numero) {
    texto.clear();
    numero = 0;
    if (FinArchivo() || !LeeLinea(linea_)) return -1;
    const double valorCodigo = ValNum(linea_);
    const double redondo = std::nearbyint(valorCodigo);
    // The negated test also catches NaN, which fails both comparisons.
    if (!(redondo >= -2147483648.0 && redondo <= 2147483647.0)) ::LanzaDesbordamiento();
    const auto codigo = static_cast<std::int32_t>(redondo);
    if (FinArchivo() || !LeeLinea(linea_)) return -1;
    // For a blank value line the code just read is dropped: the result is 999, with no text and a
    // number of 0.
    if (EnBlanco(linea_)) return 999;
    if (codigo < 10) {
        texto = ansi_ ? AnsiAUtf8(linea_) : OemAUtf8(linea_);
        if (codigo == 9) {
            // Any other group 9 clears the flag, so only the group 3 that directly follows
            // "$DWGCODEPAGE" among the low codes can choose the code page.
            variablePagina_ = QuitaBlancos(linea_) == "$DWGCODEPAGE";
        } else if (codigo == 3 && variablePagina_) {
            // SoloDOS keeps DOS 850 whatever the value says; the flag is spent here either way.
            ansi_ = !soloDOS_ && IgualSinCaja(QuitaBlancos(linea_), "ANSI_1252");
            variablePagina_ = false;
        }
    }
    // For codes under 10 the number comes from the converted text; for the others from the raw
    // line.
    numero = ValNum(codigo < 10 ? texto : linea_);
    // Progress is reported only when the counter lands exactly on a multiple of the step, so a
    // step the line lengths never hit gives no calls.
    if (aviso_ && paso_ > 0 && contador_ % paso_ == 0) aviso_(static_cast<double>(contador_));
    return codigo;
}

// ---- Writers ----------------------------------------------------------------

void EscribeGrupoDXF(std::string& salida, std::int32_t codigo, std::string_view valor) {
    // Example: code 8 becomes "  8".
    salida += defGeneral::FormatoNumero(codigo, 3, 0);
    salida += "\r\n";
    const std::size_t desde = salida.size();
    salida += valor;
    // Only the value's bytes are checked; bytes from 0x80 up pass, so code page texts keep their
    // letters.
    for (std::size_t i = desde; i < salida.size(); ++i)
        if (static_cast<unsigned char>(salida[i]) < 0x20 || salida[i] == 0x7F) salida[i] = ' ';
    salida += "\r\n";
}

void EscribeEntidadDXF(std::string& salida, std::string_view entidad, std::string_view capa) {
    EscribeGrupoDXF(salida, 0, entidad);
    EscribeGrupoDXF(salida, 8, capa);
}

void EscribeXYDXF(std::string& salida, double x, double y, double z, CotaDXF cota, std::int16_t decimales,
                  std::int32_t primero) {
    EscribeGrupoDXF(salida, primero, defGeneral::FormatoNumero(x, 1, decimales));
    EscribeGrupoDXF(salida, primero + 10, defGeneral::FormatoNumero(y, 1, decimales));
    // Example: primero 11 writes groups 11, 21 and 31; with CotaDXF::Nunca no z group is written.
    if (cota == CotaDXF::Siempre || (cota == CotaDXF::SiNoCero && z != 0))
        EscribeGrupoDXF(salida, primero + 20, defGeneral::FormatoNumero(z, 1, decimales));
}
