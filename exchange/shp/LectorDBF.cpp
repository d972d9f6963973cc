/*
 * Loads a dBase table whole into memory and serves its fields by record number. OpenDBFCat reads
 * the 32-byte header and the 32-byte field descriptors, writes each value to the report as it
 * goes, and checks the counts and end marks. It then reads every record that is whole in the file
 * into one buffer. Only after that does it move the fields, the buffer and the counts into the
 * members, together with cargada_. Every look-up tests cargada_ and the record range first, then
 * cuts bytes out of that buffer by offset. Vacia returns the object to the unloaded state.
 */
#include "exchange/shp/LectorDBF.h"

#include <cmath>
#include <cstring>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "exchange/shp/LecturaRellena.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

using lectura_shp::LeeRellena;

namespace {

constexpr const char* FinLinea = "\r\n";

// Type column of the field list: every word, the unknown one included, is ten characters wide, so
// the columns stay aligned whatever the descriptor holds.
std::string PalabraTipo(char tipo) {
    switch (tipo) {
        case 'C': return "  CARACTER";
        case 'N': return "  NUMERICO";
        case 'F': return "  FLOTANTE";
        case 'D': return "     FECHA";
        case 'L': return "    LOGICO";
        case 'M': return "      MEMO";
        default: return "        ¿?";
    }
}

// Maps the descriptor's type letter to the class that CamposDBF and CampoDBF hand back; the
// letters are case-sensitive, so a lower-case letter falls in the other class.
std::int16_t Clase(char tipo) {
    if (tipo == 'C') return ClaseCaracterDBF;
    if (tipo == 'N' || tipo == 'F') return ClaseNumericoDBF;
    return ClaseOtraDBF;
}

// A field name as stored: control codes (the NUL fill among them) dropped,
// capitals, blanks trimmed.
std::string LimpiaNombre(const std::uint8_t* b, std::size_t n) {
    // Bytes below 32 are dropped before the Windows-1252 bytes are decoded, so a name padded with
    // NULs ends where its text ends.
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] >= 32) bytes += static_cast<char>(b[i]);
    return defGeneral::QuitaBlancos(defGeneral::Mayusculas(AnsiAUtf8(bytes)));
}

// Pads with blanks up to a width counted by LongitudCaracteres, so a name with accented letters
// lines up with plain ones; a longer text is returned whole.
std::string Rellena(const std::string& texto, std::size_t caracteres) {
    const std::size_t n = LongitudCaracteres(texto);
    return n >= caracteres ? texto : texto + std::string(caracteres - n, ' ');
}

std::string Numero(std::int32_t v, std::int16_t ancho) { return defGeneral::FormatoNumero(v, ancho, 0); }

// Equal to a cleaned field name without regard to case; plain ASCII keys
// (every name of the cadastre's tables) are compared without converting.
bool MismoNombre(const std::string& campo, std::string_view clave, const std::string& claveMayusculas) {
    // A non-empty upper-cased key means the name had bytes of 128 or above, and it is compared
    // whole; a plain ASCII key of the same length is raised letter by letter, so "mapa" matches
    // "MAPA".
    if (!claveMayusculas.empty() || clave.size() != campo.size()) return claveMayusculas == campo;
    for (std::size_t i = 0; i < clave.size(); ++i) {
        char c = clave[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != campo[i]) return false;
    }
    return true;
}

}  // namespace

// Returns to the unloaded state and gives back the record buffer's memory, not only its contents.
void LectorDBF::Vacia() {
    cargada_ = false;
    campos_.clear();
    longitudRegistro_ = 0;
    registros_ = 0;
    datos_.clear();
    datos_.shrink_to_fit();
}

std::string LectorDBF::CloseDBFCat() {
    const bool estaba = cargada_;
    Vacia();
    return estaba ? "" : "Error: No inicializado.";
}

std::int32_t LectorDBF::NumRegistrosDBF(std::int32_t& longitudRegistro) const {
    longitudRegistro = cargada_ ? longitudRegistro_ : 0;
    return cargada_ ? registros_ : 0;
}

void LectorDBF::CamposDBF(std::int32_t& numero, std::vector<DescriptorCampoDBF>& campos) const {
    campos.clear();
    numero = cargada_ ? static_cast<std::int32_t>(campos_.size()) : 0;
    if (numero == 0) return;
    for (const Campo& c : campos_) campos.push_back({c.nombre, Clase(c.tipo), c.longitud});
}

// Record n starts (n-1) times the record length into the buffer, and its first byte is the
// deletion flag; an unloaded table or a record out of range reads as not deleted.
bool LectorDBF::RegistroBorradoDBF(std::int32_t n) const {
    if (!cargada_ || n < 1 || n > registros_) return false;
    return datos_[static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(longitudRegistro_)] == '*';
}

// Surrounding blanks are cut from the key. Only a key with bytes of 128 or above is upper-cased
// with Mayusculas; a plain one goes to MismoNombre as it is. The first matching field in file
// order is returned.
const LectorDBF::Campo* LectorDBF::Busca(std::string_view nombre) const {
    const auto inicio = nombre.find_first_not_of(' ');
    if (inicio == std::string_view::npos) nombre = {};
    else nombre = nombre.substr(inicio, nombre.find_last_not_of(' ') - inicio + 1);
    bool ascii = true;
    for (const char c : nombre) ascii = ascii && static_cast<unsigned char>(c) < 128;
    const std::string mayusculas = ascii ? std::string() : defGeneral::Mayusculas(nombre);
    for (const Campo& c : campos_)
        if (MismoNombre(c.nombre, nombre, mayusculas)) return &c;
    return nullptr;
}

std::int32_t LectorDBF::IndiceCampoDBF(std::string_view nombre) const {
    const Campo* c = Busca(nombre);
    // The index is the field's place in campos_, found by pointer difference.
    return c ? static_cast<std::int32_t>(c - campos_.data()) : -1;
}

std::string LectorDBF::CampoDBF(std::int32_t n, std::int32_t indice) const {
    if (!cargada_ || n < 1 || n > registros_ || indice < 0 || indice >= static_cast<std::int32_t>(campos_.size()))
        return {};
    const Campo& c = campos_[static_cast<std::size_t>(indice)];
    // Cut by bytes within the record; a field past its end gives fewer bytes.
    const std::int32_t desde = std::min(c.posicion, longitudRegistro_);
    const std::int32_t hasta = std::min(c.posicion + c.longitud, longitudRegistro_);
    const auto* registro = datos_.data() + static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(longitudRegistro_);
    const std::string_view bytes(reinterpret_cast<const char*>(registro) + desde,
                                 static_cast<std::size_t>(hasta - desde));
    // Plain ASCII is the same text in UTF-8.
    for (const char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) return AnsiAUtf8(bytes);
    return std::string(bytes);
}

std::string LectorDBF::CampoDBF(std::int32_t n, std::string_view nombre, std::int32_t& longitud,
                                std::int16_t& tipo) const {
    // Both outputs are reset first, so every refusal returns length 0 and the other class; the
    // index overload called below repeats the record checks.
    longitud = 0;
    tipo = ClaseOtraDBF;
    if (!cargada_ || n < 1 || n > registros_ || campos_.empty()) return {};
    const Campo* c = Busca(nombre);
    if (!c) return {};
    longitud = c->longitud;
    tipo = Clase(c->tipo);
    return CampoDBF(n, static_cast<std::int32_t>(c - campos_.data()));
}

// The file check comes before Vacia, so a bad path leaves any loaded table in place. From Vacia
// on, a failure leaves nothing loaded, because the members are set only at the end.
bool LectorDBF::OpenDBFCat(const std::string& ruta, std::string& informe) {
    informe.clear();
    const std::string limpia = defGeneral::QuitaBlancos(ruta);
    if (!lectura_shp::CompruebaArchivo(ruta, "Error: No es archivo.", informe)) return false;
    Vacia();
    try {
        const auto archivo = archivos().AbreLectura(limpia);
        if (!archivo) lectura_shp::LanzaErrorLectura();
        std::uint8_t h[32];
        LeeRellena(*archivo, 0, h, sizeof h);
        // Only the two low bits of the version byte are tested; any byte with both set is
        // accepted.
        if ((h[0] & 3) != 3) {
            informe = "Error: Versión " + std::to_string(h[0] & 3) + " incorrecta.";
            return false;
        }
        // Header fields are little-endian: the record count at 4, the header length at 8 and the
        // record length at 10. The two 16-bit values are taken as signed.
        const auto registros = static_cast<std::int32_t>(std::uint32_t{h[4]} | std::uint32_t{h[5]} << 8 |
                                              std::uint32_t{h[6]} << 16 | std::uint32_t{h[7]} << 24);
        const auto cabecera = static_cast<std::int16_t>(h[8] | h[9] << 8);
        const auto longitud = static_cast<std::int16_t>(h[10] | h[11] << 8);
        informe += "Archivo DBF: " + ruta + FinLinea;
        informe += "Tamaño: " + sistema().NumeroRegional(static_cast<double>(archivo->Tamaño()), 0) + " bytes" +
                   FinLinea + FinLinea;
        // Bytes 1 to 3 hold year, month and day, and the report prints them as day/month/year.
        informe += "DD/MM/AA:   " + defGeneral::FormatoNumeroFijo(h[3], 2, 0) + "/" +
                   defGeneral::FormatoNumeroFijo(h[2], 2, 0) + "/" + defGeneral::FormatoNumeroFijo(h[1], 2, 0) +
                   FinLinea;
        informe += "Inicio:     " + std::to_string(cabecera) + FinLinea;
        informe += "Long.Reg.:  " + std::to_string(longitud) + FinLinea;
        informe += "Num.Regs.:  " + std::to_string(registros) + FinLinea + FinLinea;

        // The header length as a signed 16-bit value less 33 must still be one.
        const std::int32_t resto = cabecera - 33;
        // A header length of 32768 or more reads as negative; for example -32768 less 33 is
        // -32801, which is below the 16-bit range and raises the overflow.
        if (resto < INT16_MIN) LanzaDesbordamiento();
        const std::int64_t numCampos = lectura_shp::DivideAlPar(resto, 32);
        if (numCampos < 1) {
            informe += "Error: No hay campos.";
            return false;
        }
        // A record must hold at least the deletion flag and one byte.
        if (longitud < 2) {
            informe += "Error: Longitud de registro: " + std::to_string(longitud);
            return false;
        }
        if (registros < 0) {
            informe += "Error: Número de registros: " + std::to_string(registros);
            return false;
        }
        informe += "Num.Campos: " + std::to_string(numCampos) + FinLinea + FinLinea;

        std::vector<Campo> campos(static_cast<std::size_t>(numCampos));
        // One extra byte is read after the descriptors, so the end mark arrives as the last byte
        // of the same buffer.
        std::vector<std::uint8_t> descriptores(campos.size() * 32 + 1);
        LeeRellena(*archivo, 32, descriptores.data(), descriptores.size());
        // Offsets start at 1 because byte 0 of each record is the deletion flag; fields of 10 and
        // 5 bytes sit at 1 and 11.
        std::int32_t posicion = 1;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const std::uint8_t* d = descriptores.data() + 32 * i;
            campos[i].nombre = LimpiaNombre(d, 11);
            campos[i].tipo = static_cast<char>(d[11]);
            campos[i].longitud = d[16];
            campos[i].decimales = d[17];
            campos[i].posicion = posicion;
            posicion += d[16];
        }
        const std::uint8_t fin = descriptores.back();
        if (fin != 13) {
            informe += "Error: Marca fin de campos " + std::to_string(fin) + " incorrecta.";
            return false;
        }
        // Records start at the header's stated length, but never inside the descriptors and end
        // mark just read.
        const std::uint64_t inicio = std::max<std::uint64_t>(32 * campos.size() + 33, static_cast<std::uint64_t>(cabecera));

        informe += std::string(" CAMPO  NOMBRE           TIPO  LONG DEC") + FinLinea + FinLinea;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const Campo& c = campos[i];
            informe += Numero(static_cast<std::int32_t>(i + 1), 6) + "  " + Rellena(c.nombre, 11) + PalabraTipo(c.tipo) +
                       Numero(c.longitud, 6);
            if (c.tipo == 'N' || c.tipo == 'F') informe += Numero(c.decimales, 4);
            informe += FinLinea;
        }

        // Only the records whole within the file are loaded.
        const std::uint64_t tamaño = archivo->Tamaño();
        // Worked case: a 1,000-byte file with data from byte 97 and 100-byte records holds 9 whole
        // records. If the header says 12, presentes is 9 and the warning below is written.
        const std::uint64_t caben = inicio < tamaño ? (tamaño - inicio) / static_cast<std::uint64_t>(longitud) : 0;
        const auto presentes = static_cast<std::int32_t>(std::min<std::uint64_t>(caben, static_cast<std::uint64_t>(registros)));
        std::vector<std::uint8_t> datos(static_cast<std::size_t>(presentes) * static_cast<std::size_t>(longitud));
        if (!datos.empty() && !(archivo->Posiciona(inicio) && archivo->Lee(datos.data(), datos.size())))
            lectura_shp::LanzaErrorLectura();
        if (presentes < registros)
            informe += std::string(FinLinea) + "Atención: El archivo sólo contiene " + std::to_string(presentes) +
                       " de " + std::to_string(registros) + " registros." + FinLinea;

        std::uint8_t marca = 0;
        // The byte after the last whole record should be the end-of-file mark. Any exception
        // reading it counts as mark 0, and a wrong mark is only a warning.
        try {
            LeeRellena(*archivo, inicio + datos.size(), &marca, 1);
        } catch (...) {
            marca = 0;
        }
        if (marca != 26)
            informe += std::string(FinLinea) + "Atención: Marca fin de fichero " + std::to_string(marca) +
                       " incorrecta." + FinLinea;

        // Everything is committed at once; registros_ holds the records actually loaded, not the
        // header's count.
        campos_ = std::move(campos);
        datos_ = std::move(datos);
        longitudRegistro_ = longitud;
        registros_ = presentes;
        cargada_ = true;
        return true;
    } catch (...) {
        // Any exception (read error, overflow, allocation) leaves the reader empty and ends the
        // report with LineaFallo's line.
        Vacia();
        informe += lectura_shp::LineaFallo("OpenDBFCat");
        return false;
    }
}

bool IdentificaDBF(const std::string& ruta) {
    std::vector<std::uint8_t> h;
    // At most 64 KiB are read, so a header whose end mark lies beyond that is not recognised.
    if (!archivos().Lee(ruta, h, 65536) || h.size() < 32 || (h[0] & 3) != 3) return false;
    const auto registros = static_cast<std::int32_t>(std::uint32_t{h[4]} | std::uint32_t{h[5]} << 8 |
                                                     std::uint32_t{h[6]} << 16 | std::uint32_t{h[7]} << 24);
    const auto cabecera = static_cast<std::int16_t>(h[8] | h[9] << 8);
    const auto longitud = static_cast<std::int16_t>(h[10] | h[11] << 8);
    if (registros < 0 || longitud < 2) return false;
    // The fields are counted as the reader counts them; their descriptors,
    // 32 bytes each after the first 32, are followed by the end mark.
    const std::int64_t campos = lectura_shp::DivideAlPar(cabecera - 33, 32);
    if (campos < 1) return false;
    // With two fields the mark is at offset 96, the last byte of a 97-byte header; a mark past the
    // bytes read fails.
    const auto fin = static_cast<std::size_t>(32 + 32 * campos);
    return fin < h.size() && h[fin] == 13;
}
