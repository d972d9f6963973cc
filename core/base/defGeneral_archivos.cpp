// Files, folders and paths of defGeneral: existence tests with wildcards,
// temporary names, path arithmetic, folder listings and guarded folder
// deletion. Every failure of the system becomes false, "" or nothing done.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <system_error>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Ajustes.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"

namespace defGeneral {
namespace {

constexpr std::size_t PasoLista = 128;

bool TieneComodines(const std::string& t) { return t.find_first_of("*?") != std::string::npos; }

// Whole characters in capitals, for comparisons without regard to case.
std::u32string Mayusculas32(std::string_view t) { return DecodificaUtf8(Mayusculas(t)); }

// The text in capitals byte for byte: ASCII letters and the two-byte UTF-8
// forms of the Latin-1 letters (U+00E0 to U+00FE) change in place, every
// other byte stays, so positions keep their meaning even in a file name that
// is not valid UTF-8. Agrees with Mayusculas on valid text.
std::string MayusculasMismosBytes(std::string t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (c >= 'a' && c <= 'z') {
            t[i] = static_cast<char>(c - 0x20);
        } else if (c == 0xC3 && i + 1 < t.size()) {
            const auto d = static_cast<unsigned char>(t[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) t[i + 1] = static_cast<char>(d - 0x20);
            if (d >= 0x80 && d <= 0xBF) ++i;
        }
    }
    return t;
}

// "*" and "?" matching over whole characters (letter case already folded).
bool Coincide(std::u32string_view patron, std::u32string_view nombre) {
    std::size_t p = 0, n = 0, estrella = std::u32string_view::npos, marca = 0;
    while (n < nombre.size()) {
        if (p < patron.size() && (patron[p] == U'?' || patron[p] == nombre[n])) {
            ++p;
            ++n;
        } else if (p < patron.size() && patron[p] == U'*') {
            estrella = p++;
            marca = n;
        } else if (estrella != std::u32string_view::npos) {
            p = estrella + 1;
            n = ++marca;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == U'*') ++p;
    return p == patron.size();
}

// A pattern ending in ".*" also finds names without an extension, as
// "*.*" finds every name.
bool CoincideNombre(const std::u32string& patron, const std::string& nombre) {
    const std::u32string n = Mayusculas32(nombre);
    if (Coincide(patron, n)) return true;
    return patron.size() >= 2 && patron.compare(patron.size() - 2, 2, U".*") == 0 &&
           Coincide(std::u32string_view(patron).substr(0, patron.size() - 2), n);
}

struct Entrada {
    std::string nombre;
    bool carpeta = false;
    bool oculta = false;
};

// Folder part of a path ("." when it has none, "/" for the root).
std::string CarpetaDe(const std::string& t, std::size_t barra) {
    if (barra == std::string::npos) return ".";
    if (barra == 0) return "/";
    return t.substr(0, barra);
}

// Walks the entries of a folder whose names match a wildcard pattern, sorted
// by name; f returns false to stop. Names beginning with "." are hidden; "."
// and ".." are never given.
void BuscaEnCarpeta(const std::string& carpeta, const std::string& patronNombre,
                    const std::function<bool(const Entrada&)>& f) {
    std::vector<Archivos::EntradaCarpeta> todos;
    if (!archivos().ListaConTipos(carpeta, todos)) return;
    const std::u32string patron = Mayusculas32(patronNombre);
    const std::string prefijo = carpeta == "/" ? "/" : carpeta + "/";
    for (const auto& [n, tipo] : todos) {
        if (!CoincideNombre(patron, n)) continue;
        // Files and folders are known from the listing; a link is followed.
        bool esCarpeta = tipo == TipoEntrada::Carpeta;
        if (tipo == TipoEntrada::Enlace || tipo == TipoEntrada::Ninguna) {
            const EstadoEntrada e = archivos().Estado(prefijo + n);
            if (!e.Existe()) continue;  // a broken link, vanished or unreadable
            esCarpeta = e.EsCarpeta();
        }
        if (!f(Entrada{n, esCarpeta, n[0] == '.'})) return;
    }
}

// Walks the entries that a path finds: the entry itself, or those matching
// the wildcards of its last component (wildcards elsewhere find nothing).
void Busca(const std::string& ruta, const std::function<bool(const Entrada&)>& f) {
    const std::string t = QuitaBlancos(ruta);
    if (t.empty()) return;
    const std::size_t barra = t.rfind('/');
    const std::string ultimo = barra == std::string::npos ? t : t.substr(barra + 1);
    const std::string carpeta = CarpetaDe(t, barra);
    if (TieneComodines(carpeta)) return;
    if (TieneComodines(ultimo)) {
        BuscaEnCarpeta(carpeta, ultimo, f);
        return;
    }
    const EstadoEntrada e = archivos().Estado(t);
    if (e.Existe()) f(Entrada{ultimo, e.EsCarpeta(), false});
}

bool EsCarpetaReal(const std::string& ruta) { return archivos().Estado(ruta).EsCarpeta(); }

bool ExisteEntrada(const std::string& ruta) { return archivos().Estado(ruta, false).Existe(); }

std::string Une(const std::string& carpeta, const std::string& nombre) {
    if (carpeta.empty()) return nombre;
    return carpeta.back() == '/' ? carpeta + nombre : carpeta + "/" + nombre;
}

// ---- Temporary folder ----

// A folder of ours only: a real folder (not a link) owned by us, mode 0700.
bool EsCarpetaPrivada(const std::string& ruta) { return archivos().Estado(ruta, false).privada; }

// The private folders made in this run, by the folder that holds them; they
// are removed with their contents when the program ends.
struct CarpetasPrivadas {
    std::map<std::string, std::string> porBase;
    ~CarpetasPrivadas() {
        // Only a folder that is still ours (a real folder, mode 0700) goes.
        for (const auto& [base, privada] : porBase)
            if (EsCarpetaPrivada(privada)) archivos().BorraArbol(privada, true);
    }
};
CarpetasPrivadas& Privadas() {
    static CarpetasPrivadas p;
    return p;
}

std::string BaseTemporal() {
    for (const std::string& e : sistema().EntradasEntorno()) {
        for (const char* nombre : {"TMP=", "TEMP=", "TMPDIR="}) {
            const std::size_t n = std::char_traits<char>::length(nombre);
            if (e.compare(0, n, nombre) == 0) {
                const std::string v = QuitaBarraFinal(QuitaBlancos(e.substr(n)));
                if (!v.empty()) return v;
            }
        }
    }
    return "/tmp";
}

std::string CreaCarpetaPrivada(const std::string& base) { return archivos().CreaCarpetaTemporal(base, "quimbrel-"); }

// ---- Folder deletion ----

// Folders that a deletion never touches: the home folder, the data root and
// the data folders (default and as the settings give them).
std::vector<std::string> CarpetasProtegidas() {
    std::vector<std::string> r;
    auto añade = [&r](const std::string& ruta) {
        const std::string t = QuitaBlancos(ruta);
        if (!t.empty()) r.push_back(QuitaBarraFinal(t));
    };
    añade(sistema().CarpetaPersonal());
    const std::string raiz = CarpetaEnUnidadSistema("Selvatro");
    añade(raiz);
    static const char* const claves[] = {"DatGraf", "DatImag", "DatAlfa", "DatFmt", "DatGen",
                                         "DatCrq",  "DatSimb", "DatInc",  "DatExp"};
    for (const char* clave : claves) {
        añade(Une(raiz, clave));
        const std::string guardada = QuitaBarraFinal(QuitaBlancos(ajustes().Lee("Selvatro", "Instal", clave, "")));
        añade(guardada);
        // The data root of a stored graphics folder is its parent.
        const std::size_t barra = guardada.rfind('/');
        if (std::string(clave) == "DatGraf" && barra != std::string::npos && barra > 0)
            añade(guardada.substr(0, barra));
    }
    return r;
}

// First step of a deletion: a link to a folder is removed itself and a
// protected or missing folder is left alone (false); otherwise real is the
// resolved folder to delete (true).
bool BorraEnlaceOResuelve(const std::string& ruta, std::string& real) {
    switch (PlanificaBorrado(ruta, CarpetasProtegidas(), real)) {
        case AccionBorrado::Nada:
            return false;
        case AccionBorrado::QuitaEnlace:
            archivos().BorraArchivo(real);
            return false;
        case AccionBorrado::BorraCarpeta:
            break;
    }
    return true;
}

// Split shared by DivideRuta and DivideRutaUltimoPunto.
bool Divide(const std::string& ruta, std::string& carpeta, std::string& nombre, std::string& extension,
            bool ultimoPunto) {
    carpeta.clear();
    nombre.clear();
    extension.clear();
    std::string t = QuitaBlancos(ruta);
    if (t.empty() || t[0] == '.') return false;
    if (LongitudCaracteres(t) == 1) {
        if (t != "/") nombre = t;
        return true;
    }
    if (t.find("..") != std::string::npos || t.find("//") != std::string::npos ||
        t.find("./") != std::string::npos)
        return false;
    std::size_t barra = t.rfind('/');
    const std::size_t inicioUltimo = barra == std::string::npos ? 0 : barra + 1;
    if (inicioUltimo < t.size() && t[inicioUltimo] == '.') return false;

    // The extension point, in the last component only.
    const std::size_t k = ultimoPunto ? t.rfind('.') : t.find('.', inicioUltimo);
    if (k != std::string::npos && k >= inicioUltimo) {
        extension = t.substr(k + 1);
        t.erase(k);
        if (LongitudCaracteres(t) == 1) {
            if (t != "/") nombre = t;
            return true;
        }
    }
    if (extension.empty() && t.back() == '/') {
        carpeta = t.substr(0, t.size() - 1);
        return true;
    }
    barra = t.rfind('/');
    if (barra == std::string::npos) {
        nombre = t;
        return true;
    }
    nombre = t.substr(barra + 1);
    if (barra > 0) carpeta = t.substr(0, barra);
    return true;
}

// Parent folder of a resolved absolute path ("/" for the root's children).
std::string Padre(const std::string& p) {
    const std::size_t barra = p.rfind('/');
    return barra == 0 || barra == std::string::npos ? "/" : p.substr(0, barra);
}

// Mount point that holds an existing path: climb while the device stays.
std::string PuntoMontaje(const std::string& ruta) {
    std::string p = archivos().Resuelve(ruta);
    if (p.empty()) return {};
    EstadoEntrada e = archivos().Estado(p);
    while (!e.Existe()) {
        if (p == "/") return {};
        p = Padre(p);
        e = archivos().Estado(p);
    }
    while (p != "/") {
        const std::string padre = Padre(p);
        const EstadoEntrada ep = archivos().Estado(padre);
        if (!ep.Existe() || ep.dispositivo != e.dispositivo) break;
        p = padre;
    }
    return p;
}

}  // namespace

bool Existe(const std::string& ruta, std::int32_t atributos) {
    bool hallado = false;
    Busca(ruta, [&](const Entrada& e) {
        if (e.carpeta && !(atributos & AtributoCarpeta)) return true;
        if (e.oculta && !(atributos & AtributoOculto)) return true;
        hallado = true;
        return false;
    });
    return hallado;
}

bool ExisteDir(const std::string& ruta) { return Existe(ruta, AtributoCarpeta); }

// One look at a path without wildcards tells both whether it exists and
// whether it is a folder (links followed): a list of thousands of parcels is
// checked name by name.
bool ExisteArchivo(const std::string& ruta) {
    const std::string t = QuitaBlancos(ruta);
    if (t.empty() || TieneComodines(t)) return false;
    const EstadoEntrada e = archivos().Estado(t);
    return e.Existe() && !e.EsCarpeta();
}

bool ExisteCarpeta(const std::string& ruta) {
    const std::string t = QuitaBlancos(ruta);
    if (t.empty() || TieneComodines(t)) return false;
    return archivos().Estado(t).EsCarpeta();
}

void CambiaDirectorio(const std::string& ruta) {
    const std::string t = QuitaBlancos(ruta);
    if (!ExisteDir(t)) return;
    archivos().CambiaCarpetaActual(t);
    sistema().ProcesaEventos();
}

std::string CarpetaTemporal() {
    const std::string base = BaseTemporal();
    auto& privadas = Privadas().porBase;
    auto it = privadas.find(base);
    if (it == privadas.end() || !EsCarpetaPrivada(it->second)) {
        std::string privada = CreaCarpetaPrivada(base);
        if (privada.empty() && base != "/tmp") privada = CreaCarpetaPrivada("/tmp");
        // Without a private folder the names go in the folder itself: they
        // still do not exist when given.
        if (privada.empty()) return base == "/" ? base : base + "/";
        privadas[base] = privada;
        return privada + "/";
    }
    return it->second + "/";
}

std::string ArchivoTemporal() {
    const std::string carpeta = CarpetaTemporal();
    for (;;) {
        char nombre[32];
        std::snprintf(nombre, sizeof nombre, "T%X.TMP", static_cast<unsigned>(Aleatorio(101, 268435440)));
        std::string ruta = carpeta + nombre;
        if (!ExisteEntrada(ruta)) return ruta;
    }
}

bool DivideRuta(const std::string& ruta, std::string& carpeta, std::string& nombre, std::string& extension) {
    return Divide(ruta, carpeta, nombre, extension, false);
}

bool DivideRutaUltimoPunto(const std::string& ruta, std::string& carpeta, std::string& nombre,
                           std::string& extension) {
    return Divide(ruta, carpeta, nombre, extension, true);
}

bool RutaRelativa(const std::string& ruta, const std::string& carpeta, std::string& resto) {
    resto.clear();
    const std::string p = QuitaBlancos(ruta);
    std::string f = QuitaBlancos(carpeta);
    if (p.empty() || f.empty()) return false;
    // The folder's length was once held in 16 bits; callers may rely on the
    // error for absurd folder texts.
    if (LongitudCaracteres(f) > 32767) LanzaDesbordamiento();
    if (f == "/")
        f.clear();
    else if (f.back() == '/')
        f.pop_back();
    const std::string pm = MayusculasMismosBytes(p);
    const std::string fm = MayusculasMismosBytes(f);
    if (fm.size() >= pm.size() || pm.compare(0, fm.size(), fm) != 0) return false;
    std::string r = p.substr(fm.size());
    if (!r.empty() && r[0] == '/') r.erase(0, 1);
    resto = std::move(r);
    return true;
}

std::string UnidadDeRuta(const std::string& ruta) {
    const std::string t = QuitaBlancos(ruta);
    std::string m = t.empty() ? std::string() : PuntoMontaje(t);
    if (m.empty()) m = PuntoMontaje(".");
    if (m.empty()) m = QuitaBarraFinal(sistema().CarpetaPersonal());
    return m;
}

std::string AbreviaTexto(const std::string& texto, std::int32_t n) {
    if (n < 2) n = 1;
    const std::string t = QuitaBlancos(texto);
    const std::size_t largo = LongitudCaracteres(t);
    const auto un = static_cast<std::size_t>(n);
    if (largo <= un) return t;
    if (n > 8) {
        // (n - 3) / 3 rounded: the fraction is never one half.
        const std::size_t a = (un - 2) / 3;
        return SubcadenaCaracteres(t, 0, a - 1) + "...." + SubcadenaCaracteres(t, largo - 2 * a);
    }
    return SubcadenaCaracteres(SubcadenaCaracteres(t, 0, 4) + "........", 0, un);
}

std::string QuitaBarraFinal(const std::string& ruta) {
    if (ruta.size() > 1 && ruta.back() == '/') return ruta.substr(0, ruta.size() - 1);
    return ruta;
}

namespace {
// The file name of a path: what follows its last separator.
std::string NombreDeRuta(const std::string& ruta) {
    const std::size_t barra = ruta.find_last_of("/\\");
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}
}  // namespace

std::string ResuelveSinMayusculas(const std::string& ruta) {
    if (archivos().Estado(ruta).Existe()) return ruta;
    const auto barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? "." : (barra == 0 ? "/" : ruta.substr(0, barra));
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    std::vector<std::string> nombres;
    if (nombre.empty() || !archivos().Lista(carpeta, nombres)) return ruta;
    for (const std::string& n : nombres)
        if (IgualesSinMayusculas(n, nombre))
            return barra == std::string::npos ? n : ruta.substr(0, barra + 1) + n;
    return ruta;
}

std::string ExtensionArchivo(const std::string& ruta) {
    const std::string nombre = NombreDeRuta(ruta);
    const std::size_t punto = nombre.rfind('.');
    return punto == std::string::npos ? std::string() : Minusculas(nombre.substr(punto + 1));
}

NombreElegido CompruebaExtension(const std::string& ruta, const std::vector<std::string>& extensiones) {
    const std::string nombre = NombreDeRuta(ruta);
    if (nombre.empty() || nombre.front() == '.') return NombreElegido::NoValido;
    const std::string ext = ExtensionArchivo(ruta);
    return std::find(extensiones.begin(), extensiones.end(), ext) == extensiones.end() ? NombreElegido::Extension
                                                                                       : NombreElegido::Valido;
}

NombreElegido CompruebaAbrir(const std::string& ruta, const std::vector<std::string>& extensiones) {
    if (QuitaBlancos(ruta).empty() || !Existe(ruta)) return NombreElegido::NoExiste;
    return CompruebaExtension(ruta, extensiones);
}

std::string MensajeNombre(NombreElegido n, const std::string& ruta) {
    switch (n) {
        case NombreElegido::Valido: return "";
        case NombreElegido::NoExiste: return ruta + "  NO Existe.";
        case NombreElegido::Vacio: return "No ha especificado ningún archivo";
        case NombreElegido::NoValido: return "Nombre de archivo no válido";
        case NombreElegido::Extension: return "Extensión del nombre de archivo no válida";
        case NombreElegido::YaExiste: return ruta + "  NO es un archivo NUEVO";
        case NombreElegido::Actual: return ruta + "  es el archivo gráfico ACTUAL";
    }
    return "";
}

std::int32_t ListaArchivosCarpeta(const std::string& patron, std::vector<std::string>& nombres,
                                  std::vector<bool>& esCarpeta) {
    nombres.assign(PasoLista, std::string());
    esCarpeta.assign(PasoLista, false);
    std::size_t i = 0;
    Busca(patron, [&](const Entrada& e) {
        if (e.oculta) return true;
        nombres[i] = e.nombre;
        esCarpeta[i] = e.carpeta;
        ++i;
        if (i + 1 >= nombres.size()) {
            nombres.resize(i + 1 + PasoLista);
            esCarpeta.resize(i + 1 + PasoLista, false);
        }
        return true;
    });
    return static_cast<std::int32_t>(i);
}

void BorraCarpeta(const std::string& ruta) {
    std::string real;
    if (!BorraEnlaceOResuelve(ruta, real)) return;
    archivos().BorraArbol(real, false);
    sistema().ProcesaEventos();
    sistema().ProcesaEventos();
    if (EsCarpetaReal(real)) archivos().BorraCarpetaVacia(real);
}

void BorraArbolCarpeta(const std::string& carpeta) {
    std::string real;
    if (BorraEnlaceOResuelve(carpeta, real)) archivos().BorraArbol(real, false);
}

std::string CarpetaEnUnidadSistema(const std::string& nombre) {
    std::string unidad = QuitaBarraFinal(QuitaBlancos(sistema().CarpetaPersonal()));
    if (unidad.empty() || !EsCarpetaReal(unidad)) unidad = QuitaBarraFinal(sistema().CarpetaPrograma());
    return Une(unidad, SubcadenaCaracteres(nombre, 0, 8));
}

}  // namespace defGeneral
