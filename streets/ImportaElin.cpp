#include "streets/ImportaElin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "streets/ReglasElin.h"

namespace {

using defGeneral::QuitaBlancos;

[[noreturn]] void FalloLectura() { throw ErrorSistema(57, "Error de E/S en el dispositivo"); }

// Columns a..b (from 1) of a record already padded to b, as bytes.
std::string_view Columnas(const std::string& registro, std::size_t a, std::size_t b) {
    return std::string_view(registro).substr(a - 1, b - a + 1);
}

// Columns holding nothing but blanks.
bool Blancos(const std::string& registro, std::size_t a, std::size_t b) {
    return Columnas(registro, a, b).find_first_not_of(' ') == std::string_view::npos;
}

bool Ascii(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The bytes of columns a..b as text, trimmed (Windows code page).
std::string TextoAnsi(const std::string& registro, std::size_t a, std::size_t b) {
    const std::string_view c = Columnas(registro, a, b);
    const auto i = c.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    const std::string_view t = c.substr(i, c.find_last_not_of(' ') - i + 1);
    // Plain ASCII is the same text in UTF-8.
    return Ascii(t) ? std::string(t) : QuitaBlancos(AnsiAUtf8(t));
}


void Anota(ResultadoImportacion& res, double numero, std::int32_t registro, const char* razon) {
    if (!res.Log.Lleno()) res.Log.Añade(LineaLog(numero, registro, razon));
}

bool EsNumeroElin(double n) { return n >= 1 && n <= MaximoElin; }



}  // namespace

// ---- The log and the final text ----------------------------------------------

void LogImportacion::Añade(const std::string& linea) {
    if (lleno_) return;
    texto_ += linea;
    if (texto_.size() > Limite && LongitudCaracteres(texto_) > Limite) {
        texto_ = SubcadenaCaracteres(texto_, 0, Limite);
        lleno_ = true;
    }
}

std::string ResultadoImportacion::TextoFinal() const {
    return "Cargados " + std::to_string(Cargados) + " registros.\n\n" + Log.Texto() + "\n";
}

// ---- The look-up by number ---------------------------------------------------

IndiceNumerosElin::IndiceNumerosElin(const TablaElin& tabla) : lugares_(1024) {
    const std::int32_t ultimo = std::min<std::int32_t>(tabla.UltimoElin, static_cast<std::int32_t>(tabla.Registros.size()) - 1);
    for (std::int32_t i = 0; i <= ultimo; ++i)
        if (tabla.Registros[static_cast<std::size_t>(i)].Numero >= 1) Enlaza(tabla.Registros[static_cast<std::size_t>(i)].Numero, i);
}

namespace {

std::size_t Dispersion(std::int32_t numero, std::size_t mascara) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(numero)) * 0x9E3779B97F4A7C15ull) >> 32) &
           mascara;
}

}  // namespace

const IndiceNumerosElin::Lugar* IndiceNumerosElin::Busca(std::int32_t numero) const {
    const std::size_t mascara = lugares_.size() - 1;
    for (std::size_t i = Dispersion(numero, mascara);; i = (i + 1) & mascara) {
        if (lugares_[i].numero == numero) return &lugares_[i];
        if (lugares_[i].numero == 0) return nullptr;
    }
}

IndiceNumerosElin::Lugar& IndiceNumerosElin::Busca(std::int32_t numero) {
    if ((ocupados_ + 1) * 2 > lugares_.size()) {
        std::vector<Lugar> viejos(lugares_.size() * 2);
        viejos.swap(lugares_);
        for (const Lugar& l : viejos)
            if (l.numero != 0) {
                const std::size_t mascara = lugares_.size() - 1;
                std::size_t i = Dispersion(l.numero, mascara);
                while (lugares_[i].numero != 0) i = (i + 1) & mascara;
                lugares_[i] = l;
            }
    }
    const std::size_t mascara = lugares_.size() - 1;
    std::size_t i = Dispersion(numero, mascara);
    while (lugares_[i].numero != numero && lugares_[i].numero != 0) i = (i + 1) & mascara;
    if (lugares_[i].numero == 0) {
        lugares_[i].numero = numero;
        ++ocupados_;
    }
    return lugares_[i];
}

void IndiceNumerosElin::Enlaza(std::int32_t numero, std::int32_t hueco) {
    const auto h = static_cast<std::size_t>(hueco);
    if (siguiente_.size() <= h) {
        siguiente_.resize(std::max<std::size_t>(h + 1, siguiente_.size() * 2), -1);
        ultimo_.resize(siguiente_.size(), -1);
    }
    siguiente_[h] = -1;
    Lugar& l = Busca(numero);
    if (l.primero < 0)
        l.primero = hueco;
    else
        siguiente_[static_cast<std::size_t>(ultimo_[static_cast<std::size_t>(l.primero)])] = hueco;
    ultimo_[static_cast<std::size_t>(l.primero)] = hueco;
}

bool IndiceNumerosElin::Existe(std::int32_t numero) const {
    const Lugar* l = Busca(numero);
    return l && l->primero >= 0;
}

bool IndiceNumerosElin::Borra(TablaElin& tabla, std::int32_t numero) {
    if (numero == 0) return false;
    Lugar& l = Busca(numero);
    if (l.primero < 0) return false;
    for (std::int32_t i = l.primero; i >= 0; i = siguiente_[static_cast<std::size_t>(i)])
        tabla.Registros[static_cast<std::size_t>(i)].Numero = -1;
    l.primero = -1;
    return true;
}

void IndiceNumerosElin::Añade(std::int32_t numero, std::int32_t hueco) { Enlaza(numero, hueco); }

RegElin EntradaCargada(std::int32_t numero, std::string siglas, std::string nombre, std::string codigo) {
    RegElin r;
    r.Numero = numero;
    r.Siglas = std::move(siglas);
    r.NombreVia = std::move(nombre);
    r.CodigoEje = std::move(codigo);
    return r;
}

bool CargaEntradaElin(TablaElin& tabla, IndiceNumerosElin& indice, RegElin r, bool reescribir) {
    if (reescribir)
        indice.Borra(tabla, r.Numero);
    else if (indice.Existe(r.Numero))
        return false;
    const std::int32_t hueco = tabla.AñadeRegistro();
    indice.Añade(r.Numero, hueco);
    tabla.Registros[static_cast<std::size_t>(hueco)] = std::move(r);
    return true;
}

// ---- Street type, numbers and log lines --------------------------------------

std::string TextoOem(std::string texto) {
    // Printable ASCII is the same in both code pages.
    if (!Ascii(texto)) defGeneral::OemAAnsi(texto);
    return texto;
}

namespace {

// Whether a street-type text's abbreviation (its first 5 characters,
// trimmed, in capitals) is the word (in capitals); plain ASCII is compared
// without making texts.
bool IgualSiglas(const std::string& texto, const std::string& palabra) {
    const std::string_view cinco = std::string_view(texto).substr(0, 5);
    if (!Ascii(cinco)) return defGeneral::Mayusculas(AbreviaturaSiglas(texto)) == palabra;
    const auto a = cinco.find_first_not_of(' ');
    if (a == std::string_view::npos) return palabra.empty();
    const std::string_view t = cinco.substr(a, cinco.find_last_not_of(' ') - a + 1);
    if (t.size() != palabra.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(t[i])) != static_cast<unsigned char>(palabra[i])) return false;
    return true;
}

}  // namespace

std::string SiglasDeNombre(std::string& nombre, const std::vector<std::string>& tablaSiglas) {
    if (LongitudCaracteres(nombre) <= 2) return {};
    nombre = QuitaBlancos(nombre);
    const std::size_t blanco = nombre.find(' ');
    // The first word has 1 to 3 characters (ASCII letters; an accented one
    // counts as one character).
    if (blanco == std::string::npos) return {};
    std::string palabra = nombre.substr(0, blanco);
    if (Ascii(palabra))
        for (char& c : palabra) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    else
        palabra = defGeneral::Mayusculas(palabra);
    const std::size_t largo = LongitudCaracteres(palabra);
    if (largo < 1 || largo > 3) return {};
    const std::size_t n = std::min<std::size_t>(tablaSiglas.size(), 93);
    for (std::size_t i = 0; i < n; ++i) {
        if (tablaSiglas[i].empty() || !IgualSiglas(tablaSiglas[i], palabra)) continue;
        nombre = QuitaBlancos(nombre.substr(blanco + 1));
        return palabra;
    }
    return {};
}

double NumeroRegistro(std::string_view texto) {
    // Plain figures, the usual case, without the general reading.
    const auto a = texto.find_first_not_of(' ');
    if (a == std::string_view::npos) return 0;
    const std::string_view t = texto.substr(a, texto.find_last_not_of(' ') - a + 1);
    if (t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int32_t n = 0;
        for (char c : t) n = n * 10 + (c - '0');
        return n;
    }
    double v = 0;
    try {
        v = defGeneral::ValNum(std::string(t));
    } catch (const ErrorSistema&) {
        // Beyond a 64-bit float: out of every range.
        return HUGE_VAL;
    }
    return std::nearbyint(v);
}

std::string TextoNumero(double numero) {
    if (!std::isfinite(numero)) return numero > 0 ? "1E+309" : "-1E+309";
    if (std::fabs(numero) < 9e18) return std::to_string(static_cast<long long>(numero));
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", numero);
    return b;
}

std::string LineaLog(double numero, std::int32_t registro, const char* razon, const char* en) {
    return "Ent. lineal " + TextoNumero(numero) + en + std::to_string(registro) + razon + "\n";
}

// ---- Record forms -------------------------------------------------------------

FormaRegistros FormaDeRegistros(const std::vector<std::uint8_t>& primeros) {
    const std::size_t n = std::min<std::size_t>(primeros.size(), BytesForma);
    const bool cr = std::memchr(primeros.data(), '\r', n) != nullptr;
    const bool lf = std::memchr(primeros.data(), '\n', n) != nullptr;
    if (cr && lf) return FormaRegistros::Lineas;
    if (cr || lf) return FormaRegistros::Separador;
    return FormaRegistros::Fija;
}

FormaRegistros FormaDeArchivo(const std::string& ruta) {
    std::vector<std::uint8_t> primeros;
    if (!archivos().Lee(ruta, primeros, BytesForma)) FalloLectura();
    return FormaDeRegistros(primeros);
}

// ---- Lines read forward ------------------------------------------------------

LineasArchivo::LineasArchivo(std::unique_ptr<LecturaArchivo> archivo, std::size_t maximo)
    : archivo_(std::move(archivo)), maximo_(maximo), memoria_(64 * 1024) {}

LineasArchivo::~LineasArchivo() = default;

std::uint64_t LineasArchivo::Tamaño() const { return archivo_->Tamaño(); }

std::unique_ptr<LineasArchivo> LineasArchivo::Abre(const std::string& ruta, std::size_t maximo) {
    std::unique_ptr<LecturaArchivo> l = archivos().AbreLectura(ruta);
    if (!l) {
        if (!archivos().Estado(ruta).Existe()) throw ErrorSistema(53, "No se ha encontrado el archivo");
        throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
    }
    return std::make_unique<LineasArchivo>(std::move(l), maximo);
}

bool LineasArchivo::Llena() {
    if (inicio_ < fin_) return true;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(memoria_.size(), archivo_->Restante()));
    if (n == 0) return false;
    if (!archivo_->Lee(memoria_.data(), n)) FalloLectura();
    inicio_ = 0;
    fin_ = n;
    return true;
}

bool LineasArchivo::Siguiente(std::string& linea) {
    linea.clear();
    if (!Llena()) return false;
    for (;;) {
        const char* p = memoria_.data() + inicio_;
        const std::size_t resto = fin_ - inicio_;
        const char* fin = static_cast<const char*>(std::memchr(p, '\n', resto));
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', fin ? static_cast<std::size_t>(fin - p) : resto));
        if (cr) fin = cr;
        const std::size_t n = fin ? static_cast<std::size_t>(fin - p) : resto;
        linea.append(p, std::min(n, maximo_ - std::min(maximo_, linea.size())));
        inicio_ += n;
        if (fin) {
            const char fin1 = *fin;
            ++inicio_;
            // CR LF is one end, even across two pieces.
            if (fin1 == '\r' && Llena() && memoria_[inicio_] == '\n') ++inicio_;
            return true;
        }
        if (!Llena()) return true;
    }
}

// ---- CSU --------------------------------------------------------------------

ResultadoImportacion ImportaCSU(const std::string& ruta, TablaElin& tabla, bool reescribir,
                                const std::string& ejeDefecto, const std::vector<std::string>& tablaSiglas) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    std::int32_t lineas = 0;
    try {
        std::unique_ptr<LineasArchivo> archivo = LineasArchivo::Abre(ruta, 1024);
        // Room for as many entries as the file can hold lines, within reason,
        // so that the table does not move its entries while it grows.
        tabla.Registros.reserve(tabla.Registros.size() +
                                static_cast<std::size_t>(std::min<std::uint64_t>(archivo->Tamaño() / 96, 1u << 20)));
        std::string linea;
        while (archivo->Siguiente(linea)) {
            if (linea.empty()) linea = " ";
            if (static_cast<unsigned char>(linea[0]) < 14) break;
            if (linea.size() < 94) linea.resize(94, ' ');
            ++lineas;
            if (NumeroRegistro(Columnas(linea, 1, 2)) != 91) continue;
            std::string codigo = TextoAnsi(linea, 79, 94);
            if (codigo.empty()) codigo = ejeDefecto;
            const double numero = NumeroRegistro(Columnas(linea, 17, 26));
            if (!EsNumeroElin(numero)) {
                Anota(res, numero, lineas, " no válida. (No se carga).");
                continue;
            }
            // The name as it is stored: control characters turn into blanks.
            // (Printable ASCII comes out of TextoAnsi trimmed and needs no
            // conversion.)
            std::string nombre = TextoAnsi(linea, 38, 78);
            if (!Ascii(nombre)) nombre = QuitaBlancos(TextoOem(std::move(nombre)));
            if (nombre.empty()) {
                Anota(res, numero, lineas, " tiene vacío el nombre. (No se carga).");
                continue;
            }
            const auto n = static_cast<std::int32_t>(numero);
            if (!reescribir && indice.Existe(n)) {
                Anota(res, numero, lineas, " ya existe. (No se carga).");
                continue;
            }
            std::string siglas = TextoAnsi(linea, 32, 37);
            siglas = Ascii(siglas) ? siglas.substr(0, 5) : SubcadenaCaracteres(siglas, 0, 5);
            siglas = siglas.empty() ? SiglasDeNombre(nombre, tablaSiglas) : TextoOem(siglas);
            CargaEntradaElin(tabla, indice, EntradaCargada(n, std::move(siglas), std::move(nombre), std::move(codigo)),
                             reescribir);
            ++res.Cargados;
        }
    } catch (const ErrorSistema& e) {
        res.Fallo = TextoErrorVentana(e);
    }
    return res;
}

// ---- VIA-DGC -----------------------------------------------------------------

namespace {

// Checks one VIA-DGC record (120 columns, as bytes) and loads it.
void RegistroVIADGC(const std::string& registro, std::int32_t contador, std::int32_t municipio,
                    const std::string& ejeDefecto, TablaElin& tabla, IndiceNumerosElin& indice,
                    ResultadoImportacion& res) {
    if (NumeroRegistro(Columnas(registro, 1, 2)) != 82) return;
    if (NumeroRegistro(Columnas(registro, 7, 9)) != municipio) return;
    const double numero = NumeroRegistro(Columnas(registro, 13, 17));
    if (numero < 1 || numero > 99999) {
        Anota(res, numero, contador, " no válida. (No se carga).");
        return;
    }
    const auto n = static_cast<std::int32_t>(numero);
    if (indice.Existe(n)) {
        Anota(res, numero, contador, " ya existe. (No se carga).");
        return;
    }
    if (Blancos(registro, 40, 64)) {
        Anota(res, numero, contador, " tiene vacío el nombre. (No se carga).");
        return;
    }
    CargaEntradaElin(tabla, indice, EntradaCargada(n, TextoAnsi(registro, 35, 39), TextoAnsi(registro, 40, 64), ejeDefecto),
                     false);
    ++res.Cargados;
}

}  // namespace

ResultadoImportacion ImportaVIADGC(const std::string& ruta, TablaElin& tabla, FormaRegistros forma,
                                   std::int32_t municipio, const std::string& ejeDefecto) {
    ResultadoImportacion res;
    IndiceNumerosElin indice(tabla);
    std::int32_t contador = 0;
    try {
        if (forma == FormaRegistros::Lineas) {
            std::unique_ptr<LineasArchivo> archivo = LineasArchivo::Abre(ruta, 1024);
            std::string linea;
            while (archivo->Siguiente(linea)) {
                if (linea.empty()) linea = " ";
                if (static_cast<unsigned char>(linea[0]) < 14) break;
                if (linea.size() < 120) linea.resize(120, ' ');
                RegistroVIADGC(linea, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            return res;
        }
        std::unique_ptr<LecturaArchivo> archivo = archivos().AbreLectura(ruta);
        if (!archivo) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        std::vector<char> memoria(64 * 1024);
        std::string registro;
        if (forma == FormaRegistros::Fija) {
            // Blocks of 120 bytes; a last, shorter block is read padded.
            registro.resize(120);
            while (archivo->Restante() > 0) {
                const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(120, archivo->Restante()));
                registro.assign(n, ' ');
                if (!archivo->Lee(registro.data(), n)) FalloLectura();
                if (static_cast<unsigned char>(registro[0]) < 14) break;
                registro.resize(120, ' ');
                RegistroVIADGC(registro, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            return res;
        }
        // One kind of separator: either CR or LF ends a record, NULs are left
        // out, bytes past the 120th dropped; a last record without a
        // separator after it is read too.
        auto termina = [&] {
            if (registro.size() <= 18) {
                res.Log.Añade("Registro malo. (" + std::to_string(contador) + ").\n");
            } else {
                registro.resize(120, ' ');
                RegistroVIADGC(registro, ++contador, municipio, ejeDefecto, tabla, indice, res);
            }
            registro.clear();
        };
        while (archivo->Restante() > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(memoria.size(), archivo->Restante()));
            if (!archivo->Lee(memoria.data(), n)) FalloLectura();
            for (std::size_t i = 0; i < n; ++i) {
                const char c = memoria[i];
                if (c == '\r' || c == '\n')
                    termina();
                else if (c != '\0' && registro.size() < 120)
                    registro.push_back(c);
            }
        }
        if (!registro.empty()) termina();
    } catch (const ErrorSistema& e) {
        res.Fallo = TextoErrorVentana(e);
    }
    return res;
}

// ---- The source's file dialog --------------------------------------------------

std::string AbreArchivoOrigen(const DialogoOrigen& d, bool& cancelado) {
    cancelado = false;
    const std::string carpeta =
        !d.carpeta.empty() ? d.carpeta : ajustes().Lee(SubcadenaCaracteres(d.copyRight, 0, 8), "Instal", "DatFmt", "");
    for (;;) {
        DialogoArchivo dlg;
        dlg.titulo = d.titulo;
        dlg.filtro = d.filtro;
        dlg.carpetaInicial = defGeneral::QuitaBarraFinal(carpeta);
        dlg.nombreInicial = d.nombreInicial;
        dlg.extensionDefecto = d.extension;
        dlg.mostrarSoloLectura = false;
        dlg.soloLectura = true;
        dlg.modo = ModoArchivo::Existente;
        std::string ruta;
        try {
            ruta = avisos().AbrirArchivo(dlg);
        } catch (const ErrorSistema& e) {
            avisos().Mensaje("Error " + std::to_string(e.Numero()) + ", " + e.Descripcion() + " (" + d.procedimiento + ")",
                             vbOKOnly, d.tituloAvisos);
            return {};
        }
        if (ruta.empty()) {
            cancelado = true;
            return {};
        }
        std::string extension;
        if (d.extensionTresUltimos) {
            const std::string r = QuitaBlancos(ruta);
            extension = defGeneral::Minusculas(SubcadenaCaracteres(r, LongitudCaracteres(r) - std::min<std::size_t>(3, LongitudCaracteres(r))));
        } else {
            extension = defGeneral::ExtensionArchivo(ruta);
        }
        const std::string archivo = QuitaBlancos(ruta.substr(ruta.find_last_of('/') + 1));
        std::string rechazo;
        if (archivo.empty())
            rechazo = "No ha especificado ningún archivo.";
        else if (std::find(d.extensiones.begin(), d.extensiones.end(), extension) == d.extensiones.end())
            rechazo = "Extensión del nombre de archivo no válida.";
        else if (!defGeneral::ExisteArchivo(ruta))
            rechazo = "El archivo " + ruta + " no existe.";
        if (rechazo.empty()) return ruta;
        if (avisos().Mensaje(rechazo, vbExclamation + vbRetryCancel, d.tituloAvisos) != vbRetry) {
            cancelado = true;
            return {};
        }
    }
}
