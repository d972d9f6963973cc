// The sketch folder tree: municipality folder names, the municipality file's
// path and the listings of municipalities, parcels and exchange folders.
#include <algorithm>
#include <future>
#include <thread>
#include <unordered_set>

#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "sketch/RegistrosParcela.h"
#include "sketch/defCroquis.h"

namespace defCroquis {

std::string FotoDemasiadoGrande(const std::string& ruta) {
    if (archivos().Tamaño(ruta) <= MaxArchivoFoto) return "";
    return "ERR: No se copia la foto " + ruta + ": ocupa más de " + std::to_string(MaxArchivoFoto >> 20) + " MB";
}

namespace {

// The number of the leading figures of some characters, blanks skipped; 0
// without figures.
std::int32_t NumeroInicial(const std::u32string& c, std::size_t desde, std::size_t n) {
    std::int32_t v = 0;
    for (std::size_t i = desde; i < desde + n; ++i) {
        if (c[i] == U' ') continue;
        if (c[i] < U'0' || c[i] > U'9') break;
        v = v * 10 + static_cast<std::int32_t>(c[i] - U'0');
    }
    return v;
}

// The folders of a folder, in the listing's order.
template <typename F>
void PorCadaCarpeta(const std::string& carpeta, F&& f) {
    std::vector<std::string> nombres;
    std::vector<bool> esCarpeta;
    const std::int32_t n = defGeneral::ListaArchivosCarpeta(carpeta + "*.*", nombres, esCarpeta);
    for (std::int32_t i = 0; i < n; ++i)
        if (esCarpeta[i]) f(nombres[i]);
}

// An ordinary file named as its folder with the extension, found without
// regard to letter case.
bool TieneArchivoPropio(const std::string& carpeta, const std::string& nombre, const std::string& extension) {
    const std::string ruta = carpeta + nombre + "/" + nombre + extension;
    if (archivos().Estado(ruta).EsArchivo()) return true;
    return archivos().Estado(ResuelveRutaSinMayusculas(ruta)).EsArchivo();
}

// One answer for each of n names, given by f(i), looked for on a few threads
// on a long list: each costs a look at the file system, and on a folder of
// thousands of parcels those looks are most of the listing's time. Each
// thread answers for a stretch of the list; the other stretches run beside
// the first (in place when no thread can be started), and an exception on
// any of them reaches the caller.
template <typename F>
std::vector<char> PorTramos(std::size_t n, F&& f) {
    constexpr std::size_t PorHilo = 256;
    constexpr std::size_t MaximoHilos = 4;
    std::vector<char> r(n, 0);
    const auto tramo = [&](std::size_t desde, std::size_t hasta) {
        for (std::size_t i = desde; i < hasta; ++i) r[i] = f(i);
    };
    const std::size_t hilos =
        std::clamp<std::size_t>(std::min<std::size_t>(n / PorHilo, std::thread::hardware_concurrency()), 1, MaximoHilos);
    const std::size_t paso = (n + hilos - 1) / hilos;
    std::vector<std::future<void>> otros;
    for (std::size_t h = 1; h < hilos; ++h)
        otros.push_back(std::async(std::launch::async | std::launch::deferred, tramo, std::min(h * paso, n),
                                   std::min((h + 1) * paso, n)));
    tramo(0, std::min(paso, n));
    for (auto& t : otros) t.get();
    return r;
}

}  // namespace

std::string ArchivoMunicipio(const std::string& carpeta, std::int16_t codDel, std::int16_t codMun,
                             const std::string& idInt, std::int16_t normas) {
    const std::string m = defGeneral::FormatoNumeroFijo(codDel, 2, 0) + defGeneral::FormatoNumeroFijo(codMun, 3, 0) +
                          SubcadenaCaracteres(defGeneral::Mayusculas(defGeneral::QuitaBlancos(idInt)), 0, 1) +
                          (normas == NormasRustica ? "R1" : "U1");
    return carpeta + m + "/" + m + ".mun";
}

bool AnalizaNombreMunicipio(const std::string& ruta, std::int16_t& codDel, std::int16_t& codMun, std::string& idInt,
                            std::int16_t& normas) {
    std::string carpeta, nombre, extension;
    if (!defGeneral::DivideRuta(ruta, carpeta, nombre, extension)) return false;
    const std::u32string c = DecodificaUtf8(nombre);
    if (defGeneral::Minusculas(extension) != "mun" || c.size() != 8) return false;
    codDel = static_cast<std::int16_t>(NumeroInicial(c, 0, 2));
    if (codDel < 1) return false;
    codMun = static_cast<std::int16_t>(NumeroInicial(c, 2, 3));
    if (codMun < 1) return false;
    idInt = defGeneral::Mayusculas(CodificaUtf8(c[5]));
    if (idInt == " ") return false;
    const std::string sufijo = defGeneral::Mayusculas(CodificaUtf8(c.substr(6)));
    if (sufijo == "U1") {
        normas = 15;
        return true;
    }
    if (sufijo == "R1") {
        normas = NormasRustica;
        return true;
    }
    normas = NormasDesconocidas;
    return false;
}

std::int32_t ListaMunicipios(const std::string& carpeta, std::vector<DescMunicipio>& municipios) {
    municipios.assign(32, DescMunicipio{});
    std::int32_t n = 0;
    PorCadaCarpeta(carpeta, [&](const std::string& nombre) {
        if (!TieneArchivoPropio(carpeta, nombre, ".mun")) return;
        DescMunicipio m;
        if (!AnalizaNombreMunicipio(carpeta + nombre + "/" + nombre + ".mun", m.CodDel, m.CodMun, m.IdInt, m.Normas))
            return;
        municipios[static_cast<std::size_t>(n++)] = m;
        if (static_cast<std::size_t>(n) + 1 >= municipios.size()) municipios.resize(static_cast<std::size_t>(n) + 32);
    });
    return n;
}

std::int32_t ListaParcelas(const std::string& carpeta, std::vector<std::string>& parcelas) {
    std::vector<std::string> candidatas;
    PorCadaCarpeta(carpeta, [&](const std::string& nombre) {
        if (LongitudCaracteres(nombre) == 14) candidatas.push_back(nombre);
    });
    const std::vector<char> conPar =
        PorTramos(candidatas.size(), [&](std::size_t i) { return TieneArchivoPropio(carpeta, candidatas[i], ".par"); });
    // The list's length as its steps of 128 leave it, reached at once.
    const auto n = static_cast<std::size_t>(std::count(conPar.begin(), conPar.end(), 1));
    std::size_t tamaño = 128;
    for (std::size_t k = 1; k <= n; ++k)
        if (k + 1 >= tamaño) tamaño = k + 128;
    parcelas.assign(tamaño, std::string());
    std::size_t k = 0;
    for (std::size_t i = 0; i < candidatas.size(); ++i)
        if (conPar[i]) parcelas[k++] = defGeneral::Mayusculas(candidatas[i]);
    return static_cast<std::int32_t>(n);
}

std::vector<char> ExistenCarpetas(const std::string& carpeta, const std::vector<std::string>& nombres) {
    return PorTramos(nombres.size(), [&](std::size_t i) { return defGeneral::ExisteCarpeta(carpeta + nombres[i]); });
}

std::int32_t ListaCarpetasFXCC(const std::string& carpeta, std::vector<std::string>& carpetas) {
    carpetas.assign(128, std::string());
    std::int32_t n = 0;
    std::unordered_set<std::string> vistas;
    PorCadaCarpeta(carpeta, [&](const std::string& nombre) {
        if (LongitudCaracteres(nombre) <= 4) return;
        std::string cinco = SubcadenaCaracteres(nombre, 0, 5);
        if (!defGeneral::EsNumero(cinco) || !vistas.insert(nombre).second) return;
        carpetas[static_cast<std::size_t>(n++)] = nombre;
        if (static_cast<std::size_t>(n) + 1 >= carpetas.size()) carpetas.resize(static_cast<std::size_t>(n) + 128);
    });
    return n;
}

std::string ResuelveRutaSinMayusculas(const std::string& ruta) {
    if (ruta.empty() || archivos().Estado(ruta, false).Existe()) return ruta;
    std::string r = ruta;
    const bool barraFinal = r.size() > 1 && r.back() == '/';
    if (barraFinal) r.pop_back();
    const std::size_t barra = r.rfind('/');
    if (barra == std::string::npos) return defGeneral::ResuelveSinMayusculas(r) + (barraFinal ? "/" : "");
    const std::string padre = barra == 0 ? "/" : ResuelveRutaSinMayusculas(r.substr(0, barra));
    const std::string base = padre == "/" ? padre : padre + "/";
    return defGeneral::ResuelveSinMayusculas(base + r.substr(barra + 1)) + (barraFinal ? "/" : "");
}

}  // namespace defCroquis
