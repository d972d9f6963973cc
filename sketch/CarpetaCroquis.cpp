/*
 * Reads, sets and clears the sketch-folder association kept in a graphic file's header, checks the
 * associated municipality folder, checks and opens parcel files read-only, and lists a folder's
 * parcels. CompruebaCarpetasCroquis runs the municipality file check first, then finds the folder,
 * its Fotos and its Croquis, stopping at the first failure. A parcel is opened in two steps:
 * CompruebaParcelaCroquis gives the status and the descriptor, then AbreParcelaComprobada opens
 * it. AbreParcelaCroquis joins both, and the listing calls it once per folder name. Errors of type
 * ErrorSistema from the checks become statuses or messages, and the listing catches them per
 * parcel.
 */
#include "sketch/CarpetaCroquis.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "platform/Archivos.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

using defCroquis::ResuelveRutaSinMayusculas;
using defGeneral::QuitaBlancos;

namespace {
constexpr const char* Fin = "\r\n";
// The normas written when the association is removed.
constexpr std::int16_t NormasSinAsociacion = -32767;
}  // namespace

// Copies the header's sketch fields into an association and trims the identifier and both names
// with QuitaBlancos.
AsociacionCroquis LeeAsociacionCroquis(const clDat& dat) {
    DatINI d;
    dat.DatosCabecera(d);
    AsociacionCroquis a;
    a.Normas = d.TipoCarpetaCroquis;
    a.CodMun = d.MunicipioCroquis;
    a.CodDel = d.DelegacionCroquis;
    a.IdInt = QuitaBlancos(d.IdCarpetaCroquis);
    a.NombreMunicipio = QuitaBlancos(d.NombreMunicipio);
    a.NombreDelegacion = QuitaBlancos(d.NombreDelegacion);
    return a;
}

void FijaAsociacionCroquis(clDat& dat, const DatMUN& mun) {
    dat.FijaCarpetaCroquis(mun.CodDel, mun.CodMun, QuitaBlancos(mun.IdInt), mun.Normas, mun.NombreDelegacion,
                           mun.NombreMunicipio);
}

// A cleared association has negative codes, which CompruebaCarpetasCroquis rejects even when a
// folder with that name exists.
void QuitaAsociacionCroquis(clDat& dat) { dat.FijaCarpetaCroquis(-1, -1, "", NormasSinAsociacion, "", ""); }

// Whatever LeeArchivoMunicipio returns is passed on as it is. Only an ErrorSistema raised while
// reading is turned into the "Valores incorrectos en" message with the path.
std::string CompruebaArchivoMunicipio(const std::string& raiz, std::int16_t codDel, std::int16_t codMun,
                                      const std::string& idInt, std::int16_t normas, DatMUN& mun) {
    const std::string ruta = defCroquis::ArchivoMunicipio(raiz, codDel, codMun, idInt, normas);
    try {
        return LeeArchivoMunicipio(ruta, mun, codDel, codMun, idInt, normas);
    } catch (const ErrorSistema&) {
        return "Valores incorrectos en " + ruta;
    }
}

std::string CompruebaCarpetasCroquis(const std::string& raiz, const AsociacionCroquis& a, CarpetasCroquis& c) {
    // Reset first, so that after an early return the fields not yet reached are empty rather than
    // left over from an earlier call.
    c = CarpetasCroquis{};
    c.ArchivoMunicipio = defCroquis::ArchivoMunicipio(raiz, a.CodDel, a.CodMun, a.IdInt, a.Normas);
    const std::string mun = CompruebaArchivoMunicipio(raiz, a.CodDel, a.CodMun, a.IdInt, a.Normas, c.Registro);
    if (!mun.empty()) return mun;
    c.Municipio = ResuelveRutaSinMayusculas(raiz + NombreCarpetaMunicipio(a.CodDel, a.CodMun, a.IdInt, a.Normas));
    // The folder must exist and both codes must be non-negative. The message carries the path as
    // resolved.
    if (!defGeneral::ExisteCarpeta(c.Municipio) || a.CodDel < 0 || a.CodMun < 0)
        return "No se encontró el municipio " + c.Municipio + " " + a.NombreMunicipio;
    c.Fotos = ResuelveRutaSinMayusculas(c.Municipio + "/Fotos");
    if (!defGeneral::ExisteCarpeta(c.Fotos)) return "No se encontró la carpeta " + c.Fotos + " " + a.NombreMunicipio;
    c.Croquis = ResuelveRutaSinMayusculas(c.Municipio + "/Croquis");
    if (!defGeneral::ExisteCarpeta(c.Croquis))
        return "No se encontró la carpeta " + c.Croquis + " " + a.NombreMunicipio;
    return "";
}

// Example: carpetaParcelas ".../Croquis/" and referencia " 123ABC " give ".../Croquis/123ABC/" and
// ".../Croquis/123ABC/123ABC.par". Each path is resolved whatever its letter case.
void RutasParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia, std::string& carpeta,
                         std::string& archivo) {
    const std::string ref = QuitaBlancos(referencia);
    carpeta = ResuelveRutaSinMayusculas(carpetaParcelas + ref + "/");
    archivo = ResuelveRutaSinMayusculas(carpeta + ref + ".par");
}

std::int16_t CompruebaParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia,
                                     std::int16_t normas, const std::string& firma, DescParcela& d) {
    const std::string ref = QuitaBlancos(referencia);
    std::string carpeta, archivo;
    RutasParcelaCroquis(carpetaParcelas, ref, carpeta, archivo);
    // The descriptor is reset and filled before the check, so it already holds the paths and
    // read-only when the check raises.
    d = DescParcela{};
    d.Normas = normas;
    d.RefCatastral = ref;
    d.ArchivoParcela = archivo;
    d.CarpetaParcela = carpeta;
    d.SoloConsulta = true;
    std::int16_t estado = 0;
    try {
        clParcela comprobacion;
        estado = comprobacion.CompruebaArchivo(archivo, ref, normas, firma, d);
    } catch (const ErrorSistema&) {
        // A check that raises counts as a missing file.
        estado = 0;
    }
    // Whatever the file says, it is opened where it lies and never locked.
    d.ArchivoParcela = archivo;
    d.CarpetaParcela = carpeta;
    d.SoloConsulta = true;
    // The check receives d by reference, so these fields are set again after it.
    d.Firma = firma;
    return estado;
}

bool AbreParcelaComprobada(DescParcela& d, clMath* geometria, clParcela& parcela, bool cargarCentroides) {
    // The opening would make a new, empty parcel file in its place.
    if (!archivos().Estado(d.ArchivoParcela).EsArchivo()) return false;
    parcela.Inicio(d, geometria, cargarCentroides);
    return true;
}

std::int16_t AbreParcelaCroquis(const std::string& carpetaParcelas, const std::string& referencia,
                                std::int16_t normas, const std::string& firma, clMath* geometria, clParcela& parcela,
                                std::string& archivo, bool cargarCentroides) {
    DescParcela d;
    const std::int16_t estado = CompruebaParcelaCroquis(carpetaParcelas, referencia, normas, firma, d);
    archivo = d.ArchivoParcela;
    // Only statuses 1 and 2 go on to the opening. The other statuses come back unchanged, with
    // archivo already set for the caller's message.
    if (estado != 1 && estado != 2) return estado;
    // The file vanished between the check and the opening.
    return AbreParcelaComprobada(d, geometria, parcela, cargarCentroides) ? estado : 0;
}

std::string ParcelaNoValidaCroquis(const std::string& referencia, const std::string& archivo) {
    return "Archivo de parcela " + referencia + " no válido." + Fin + "Archivo: " + archivo;
}

// Examples: n = 101 gives 100 / 50 = 2, so 2. n = 176 gives 3.5, which rounds to even, so 4. n = 0
// or 1 gives about 0, which is raised to 2.
std::int32_t PasoListadoCroquis(std::int32_t n) {
    const double paso = std::nearbyint(static_cast<double>(n - 1) / 50.0);
    return std::max<std::int32_t>(2, static_cast<std::int32_t>(paso));
}

ListadoCroquis ListadoParcelasCroquis(const CarpetasCroquis& c, std::vector<std::string> nombres, std::int16_t normas,
                                      const std::string& firma, clMath* geometria, OyenteCalculo* oyente) {
    ListadoCroquis l;
    // A local listener stands in when none is given, so the progress calls need no null checks.
    OyenteCalculo nadie;
    OyenteCalculo& o = oyente ? *oyente : nadie;
    const std::string parcelas = c.Croquis + "/";
    const auto n = static_cast<std::int32_t>(nombres.size());
    l.Carpetas = n;
    // With no names the result has only zero counts and an empty text, and no progress bar is
    // started.
    if (n == 0) return l;
    // The names in byte order (one sort, not a pass per name).
    if (n > 1) {
        o.BarInicio("Ordenando...", 0, n - 2);
        std::sort(nombres.begin(), nombres.end());
        o.BarValor(n - 2);
        o.BarFinal();
    }
    o.BarInicio("Listado de Parcelas y Plantas", 0, n - 1);
    const std::int32_t paso = PasoListadoCroquis(n);
    for (std::int32_t j = 0; j < n; ++j) {
        // The bar moves only every paso names. For example, 500 names give a step of 10.
        if (j % paso == 0) o.BarValor(j);
        const std::string& nombre = nombres[static_cast<std::size_t>(j)];
        l.Texto += "Parcela: " + nombre + " ";
        std::string archivo;
        std::string linea;
        std::int32_t plantas = 0;
        bool abierta = false;
        try {
            // A fresh parcel for each name, inside the try. An error in one parcel becomes its
            // invalid line and the walk goes on.
            clParcela p;
            if (const std::int16_t e = AbreParcelaCroquis(parcelas, nombre, normas, firma, geometria, p, archivo);
                e == 1 || e == 2) {
                linea = p.LineaListado();
                plantas = p.NumPlantas();
                abierta = true;
            }
        } catch (const ErrorSistema&) {
            abierta = false;
        }
        if (abierta) {
            l.Texto += linea;
            ++l.Parcelas;
            l.Plantas += plantas;
        } else {
            // The path is empty only when the error came before it was returned. It is then built,
            // unresolved, from the name.
            if (archivo.empty()) archivo = parcelas + nombre + "/" + nombre + ".par";
            l.Texto += "Archivo de parcela " + archivo + " no válido." + Fin;
        }
    }
    // The totals follow a blank line. Parcelas counts only the parcels that opened, not the
    // folders.
    l.Texto += std::string(Fin) + "N. Parcelas: " + std::to_string(l.Parcelas) + Fin +
               "N. Plantas: " + std::to_string(l.Plantas) + Fin;
    o.BarFinal();
    return l;
}
