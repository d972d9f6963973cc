/*
 * Opens a parcel's floor for display. AbreCroquis checks the municipality's folders and the parcel
 * file, opens the parcel, finds the floor and its .slv drawing, and passes the drawing to
 * AbrirPlantaCroquis. Any step that fails returns its message and leaves the CroquisAbierto
 * released, so callers test only for an empty result.
 */
#include "sketch/VistaCroquis.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "sketch/CaratulaCroquis.h"
#include "sketch/CarpetaCroquis.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

using defGeneral::Minusculas;
using defGeneral::QuitaBlancos;

namespace {
constexpr const char* CRLF = "\r\n";
}  // namespace

// A drawing that opened but is not initialised also counts as a failure, so dat is kept only when
// the returned text is empty.
std::string AbrirPlantaCroquis(clParcela& parcela, const std::string& archivoSLV, std::unique_ptr<clDat>& dat) {
    dat.reset();
    try {
        std::string texto = parcela.AbreArchivoPlanta(archivoSLV, false, dat);
        if (!texto.empty()) {
            dat.reset();
            return texto + CRLF;
        }
        if (!dat || !dat->Inicializado()) {
            dat.reset();
            return "ERR: No inicializado. " + RutaEnCarpeta(parcela.CarpetaParcela(), archivoSLV) + CRLF;
        }
        dat->FijaTextoAuxiliar1(parcela.Situacion());
        dat->FijaTextoAuxiliar2("FP");
        return "";
    } catch (const ErrorSistema& e) {
        dat.reset();
        return LineaErrorInforme(e) + " Archivo: " + RutaEnCarpeta(parcela.CarpetaParcela(), archivoSLV) + CRLF;
    }
}

std::string AbreCroquis(const std::string& datCrq, const AsociacionCroquis& m, const std::string& copyRight,
                        const std::string& refCat, const std::string& planta, CroquisAbierto& c) {
    c.Libera();
    // Every early return goes through falla, so a failure halfway never leaves a parcel or a
    // drawing open in c.
    auto falla = [&c](std::string texto) {
        c.Libera();
        return texto;
    };
    CarpetasCroquis carpetas;
    const std::string error = CompruebaCarpetasCroquis(datCrq, m, carpetas);
    if (!error.empty()) return falla(error);
    c.NivelDetalle = carpetas.Registro.NivelDetalle;
    c.Clave = ClaveCroquisMunicipio(m.CodDel, m.CodMun, m.IdInt, m.Normas);
    c.CarpetaFotos = carpetas.Fotos + "/";

    DescParcela d;
    const std::int16_t estado = CompruebaParcelaCroquis(carpetas.Croquis + "/", refCat, m.Normas, copyRight, d);
    const std::string archivoPar = d.ArchivoParcela;
    // Only states 1 and 2 let the opening go on; any other state ends with the invalid-parcel
    // message.
    if (estado != 1 && estado != 2) return falla(ParcelaNoValidaCroquis(refCat, archivoPar));
    const std::string enMunicipio = " en Parcela " + refCat + " en Municipio " + m.NombreMunicipio;
    try {
        // The geometry is made before the parcel and passed to it, which matches the release order
        // in Libera.
        c.Math = std::make_unique<clMath>();
        c.Parcela = std::make_unique<clParcela>();
        // A file gone since its check is not made anew.
        if (!AbreParcelaComprobada(d, c.Math.get(), *c.Parcela, true))
            return falla(ParcelaNoValidaCroquis(refCat, archivoPar));
        c.Situacion = c.Parcela->TextoSituacion();
        if (!c.Parcela->BuscaPlanta(planta)) return falla("No se encontró la Planta " + planta + enMunicipio);
        const DescPlanta p = c.Parcela->LeePlanta();
        const std::string nombre = QuitaBlancos(p.ArchivoSLV);
        // Counts characters, not bytes: "P01.SLV" has 7 characters, and its last three, "SLV",
        // become "slv" in lowercase and pass, while a name of two characters fails.
        const std::size_t n = LongitudCaracteres(nombre);
        if (n < 3 || Minusculas(SubcadenaCaracteres(nombre, n - 3, 3)) != "slv")
            return falla("(.slv malo) No se pudo leer la Planta " + planta + enMunicipio);
        const std::string archivo = RutaEnCarpeta(c.Parcela->CarpetaParcela(), nombre);
        const std::string deLaPlanta = "\r\nde la Planta " + planta + enMunicipio;
        if (archivo.empty() || !defGeneral::ExisteArchivo(archivo))
            return falla("No se encontró el archivo gráfico " + (archivo.empty() ? d.CarpetaParcela + nombre : archivo) +
                         deLaPlanta);
        c.TituloPlanta = TituloPlantaCroquis(p);
        const std::string texto = AbrirPlantaCroquis(*c.Parcela, nombre, c.Dat);
        // Failure is judged by the empty drawing, not by the text, because AbrirPlantaCroquis
        // resets dat whenever it returns a message.
        if (!c.Dat) return falla(texto + CRLF + "No se pudo abrir el archivo gráfico " + archivo + deLaPlanta);
        return "";
    } catch (const ErrorSistema& e) {
        return falla(ParcelaNoValidaCroquis(refCat, archivoPar) + CRLF + TextoErrorVentana(e));
    }
}
