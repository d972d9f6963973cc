// The floors' graphic files: a new floor with its file made from the seed
// code list, the one opener of an existing floor's file, and the case file
// data of the general record.
#include <algorithm>
#include <memory>

#include "core/base/ArchivoEnUso.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/documento/ArchivoNuevo.h"
#include "core/documento/ImportaCodigos.h"
#include "core/documento/LectorSLV.h"
#include "core/documento/clDat.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "sketch/SemillaCroquis.h"
#include "sketch/clParcela.h"

namespace {

using defGeneral::QuitaBlancos;

constexpr const char* Fin = "\r\n";

// The drawing set-up of a new floor file: reference scale, plot limits and
// the divisor of the plot width.
struct PreparacionPlanta {
    double Escala, XMin, YMin, XMax, YMax, Divisor;
};

PreparacionPlanta Preparacion(const std::string& codigo, std::int16_t normas) {
    if (normas == NormasRustica && (codigo == "GN" || codigo == "SU")) return {2500, 300000, 4000000, 302500, 4001875, 50};
    return {200, 1000, 1000, 1080, 1060, 25};
}

// The code filters: a new floor document and the seed read for it see
// every code; the floor steps read with every filter on.
void Filtros(clDat& d, bool todos) {
    d.FijaOcultaUrbana(todos);
    d.FijaOcultaRustica(todos);
    d.FijaSinCatastro(true);
}

constexpr std::int32_t ErrorAcceso = 75;

// The header of a graphic file read by a scratch document, released at once;
// the status of LeeCabeceraArchivo.
std::int16_t LeeCabecera(const std::string& ruta, const std::string& firma, bool todos, DatINI& datos) {
    clDat cabecera;
    Filtros(cabecera, todos);
    std::int16_t estado = 0;
    cabecera.LeeCabeceraArchivo(ruta, firma, datos, estado);
    return estado;
}

}  // namespace

std::string clParcela::CrearPlanta(const std::string& codigo, const std::string& nombre, std::int16_t simboliza,
                                   std::unique_ptr<clDat>& documento) {
    const std::string planta = "ERR: Planta " + codigo + " " + nombre;
    try {
        if (BuscaPlanta(codigo)) return planta + " ya existe.";
        DescPlanta d;
        d.Codigo = codigo;
        d.Nombre = nombre;
        d.NumSimboliza = simboliza;
        GuardaPlanta(d);
        if (!BuscaPlanta(codigo)) return planta + " Error inesperado (crear).";
        const std::string archivo = QuitaBlancos(LeePlanta().ArchivoSLV);
        const std::size_t n = LongitudCaracteres(archivo);
        if (n < 3 || defGeneral::Minusculas(SubcadenaCaracteres(archivo, n - 3)) != "slv")
            return planta + " Error inesperado (slv).";
        // The name comes from the parcel file: only a path inside the parcel's
        // folder is made (an empty one otherwise, refused below).
        const std::string ruta = RutaEnCarpeta(carpetaParcela_, archivo);
        const std::string r = ArchivoSLVNuevo(ruta, codigo, documento);
        if (!r.empty())
            return r + Fin + planta + " No se pudo crear el archivo gráfico " +
                   (ruta.empty() ? carpetaParcela_ + archivo : ruta);
        return "";
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + " (CrearPlanta) " + codigo + " " + nombre;
    }
}

std::string clParcela::ArchivoSLVNuevo(const std::string& ruta, const std::string& codigo,
                                       std::unique_ptr<clDat>& documento, const std::string& carpetaImagenes) {
    const std::string planta = "ERR: Planta " + codigo;
    try {
        if (QuitaBlancos(ruta).empty()) return planta + " Error inesperado (vac.).";
        // An older file of the floor goes first; one that is read-only or in
        // use (by another document, program or user) or that cannot go stops
        // the creation.
        // The file goes while this object holds its lock, so nobody opens
        // it for writing in between.
        const EstadoEntrada anterior = archivos().Estado(ruta, false);
        if (anterior.Existe()) {
            const bool borrado =
                archivos().Estado(ruta).Existe() ? BorraArchivoNoEnUso(ruta) : archivos().BorraArchivo(ruta);
            if (!borrado) throw ErrorSistema(ErrorAcceso, "Error de acceso a la ruta o el archivo: " + ruta);
        }
        documento = std::make_unique<clDat>();
        Filtros(*documento, false);
        const PreparacionPlanta p = Preparacion(codigo, general_.Normas);
        DatINI datos = DatosNuevoArchivo(ruta, firma_, false, 11);
        datos.CarpetaImagenes = carpetaImagenes;
        datos.DatoCreacionDoble = (p.XMax - p.XMin) / p.Divisor;
        datos.EscalaRefArchivo = p.Escala;
        datos.AnguloGiro[0] = 0;
        datos.LimiteXMin[0] = p.XMin;
        datos.LimiteYMin[0] = p.YMin;
        datos.LimiteXMax[0] = p.XMax;
        datos.LimiteYMax[0] = p.YMax;
        documento->Inicio(datos, geometria_, "");
        documento->FijaNivelDetalle(0);
        if (documento->SoloConsulta() || !documento->Inicializado()) return planta + " Error inesperado (s.c.).";
        documento->FijaEscalaRef(p.Escala);
        const std::string semilla = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/" + NombreSemillaCroquis;
        if (!defGeneral::Existe(semilla)) return planta + " No se encontró la semilla de códigos " + semilla;
        const std::string r = CargaCodigosSemilla(semilla, *documento);
        if (!r.empty()) return r + Fin + planta + " No se pudo cargar los códigos de " + semilla;
        return "";
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + " (ArchivoSLVNuevo)";
    }
}

std::string clParcela::CargaCodigosSemilla(const std::string& semilla, clDat& documento) {
    DatINI datos;
    const std::int16_t estado = LeeCabecera(semilla, firma_, false, datos);
    if (estado == 0) return "No se encontró la semilla de códigos: " + semilla;
    if (estado != 1 && estado != 2) return "No se pudo leer la semilla de códigos: " + semilla;
    datos.SoloConsulta = -1;
    datos.CarpetaImagenes.clear();
    clDat origen;
    Filtros(origen, false);
    try {
        origen.Inicio(datos, geometria_, "");
    } catch (const ErrorSistema&) {
        return "No se pudo leer la semilla de códigos: " + semilla;
    }
    // Codes the document holds already under the same trimmed name keep their
    // own definition. A code the document refuses ends the copy; those added
    // before it count.
    const std::int32_t antes = documento.NumeroCodigos();
    try {
        OyenteCalculo sinProgreso;
        ImportaCodigos(documento, origen, sinProgreso, "");
    } catch (const ErrorSistema&) {
    }
    if (documento.NumeroCodigos() > antes) return "";
    return "ERR: No se cargaron códigos de la semilla " + semilla;
}

std::string clParcela::AbreArchivoPlanta(const std::string& archivoSLV, bool escritura,
                                         std::unique_ptr<clDat>& documento) const {
    documento.reset();
    const std::string nombre = QuitaBlancos(archivoSLV);
    const std::string ruta = RutaEnCarpeta(carpetaParcela_, nombre);
    // A name that leads out of the parcel's folder is refused as an unusable file.
    if (ruta.empty()) return "ERR: No válido o está bloqueado " + carpetaParcela_ + nombre;
    DatINI datos;
    const std::int16_t estado = LeeCabecera(ruta, firma_, true, datos);
    if (estado == 0) return "ERR: No se encontró " + ruta;
    if (estado != 2 && (escritura || estado != 1)) return "ERR: No válido o está bloqueado " + ruta;
    if (datos.ClaseGrafico != 2 || datos.ValorInterno != 2) return "ERR: No válido. (Id). " + ruta;
    auto d = std::make_unique<clDat>();
    Filtros(*d, true);
    datos.SoloConsulta = escritura ? 0 : -1;
    try {
        d->Inicio(datos, geometria_, "");
    } catch (const ErrorSistema& e) {
        return LineaErrorInforme(e) + " " + ruta;
    }
    d->FijaModoVisualizacion(0);
    documento = std::move(d);
    return "";
}

std::size_t clParcela::ElementosPlanta(const DatPLT& p) const {
    const std::string ruta = RutaEnCarpeta(carpetaParcela_, QuitaBlancos(p.ArchivoSLV));
    CabeceraGraf c;
    if (ruta.empty() || !LeeCabeceraSLV(ruta, firma_, c) || c.NumElementos <= 0) return 0;
    // A count beyond the records the file can hold is not believed.
    const std::uint64_t cabida = archivos().Tamaño(ruta) / RegElemento::Tamaño;
    return static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(c.NumElementos), cabida));
}

std::int16_t clParcela::AnioExpediente() const {
    CompruebaInicio();
    return general_.AñoExpediente;
}

void clParcela::AnioExpediente(std::int16_t anio) {
    CompruebaInicio();
    if (anio == general_.AñoExpediente || anio < 0 || anio > 9999) return;
    general_.AñoExpediente = anio;
    modificado_ = true;
}

std::int16_t clParcela::EntidadColaboradora() const {
    CompruebaInicio();
    return general_.EntColaboradora;
}

void clParcela::EntidadColaboradora(std::int16_t entidad) {
    CompruebaInicio();
    if (entidad == general_.EntColaboradora || entidad < 0 || entidad > 999) return;
    general_.EntColaboradora = entidad;
    modificado_ = true;
}

std::string clParcela::ReferenciaExpediente() const {
    CompruebaInicio();
    return QuitaBlancos(general_.RefExpediente);
}

void clParcela::ReferenciaExpediente(const std::string& referencia) {
    CompruebaInicio();
    const std::string nueva = SubcadenaCaracteres(QuitaBlancos(referencia), 0, 13);
    if (QuitaBlancos(referencia) == QuitaBlancos(general_.RefExpediente)) return;
    general_.RefExpediente = nueva;
    modificado_ = true;
}
