#include "sketch/VistaCroquis.h"

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "sketch/CaratulaCroquis.h"
#include "sketch/EleccionCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"

using defGeneral::Minusculas;
using defGeneral::QuitaBlancos;

namespace {
constexpr const char* CRLF = "\r\n";
}  // namespace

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

std::string AbreCroquis(const std::string& datCrq, const MunicipioCroquis& m, const std::string& copyRight,
                        const std::string& refCat, const std::string& planta, CroquisAbierto& c) {
    c.Libera();
    auto falla = [&c](std::string texto) {
        c.Libera();
        return texto;
    };
    const std::string archivoMun =
        defCroquis::ResuelveRutaSinMayusculas(defCroquis::ArchivoMunicipio(datCrq, m.CodDel, m.CodMun, m.IdInt, m.Normas));
    DatMUN mun;
    const std::string error = LeeArchivoMunicipio(archivoMun, mun, m.CodDel, m.CodMun, m.IdInt, m.Normas);
    if (!error.empty()) return falla(error);
    c.NivelDetalle = mun.NivelDetalle;
    const std::string carpeta = defCroquis::ResuelveRutaSinMayusculas(
        datCrq + NombreCarpetaMunicipio(m.CodDel, m.CodMun, m.IdInt, m.Normas));
    if (!defGeneral::ExisteCarpeta(carpeta) || m.CodDel < 0 || m.CodMun < 0)
        return falla("No se encontró el municipio " + carpeta + " " + m.NombreMunicipio);
    c.Clave = ClaveCroquisMunicipio(m.CodDel, m.CodMun, m.IdInt, m.Normas);
    const std::string fotos = defCroquis::ResuelveRutaSinMayusculas(carpeta + "/Fotos");
    if (!defGeneral::ExisteCarpeta(fotos)) return falla("No se encontró la carpeta " + fotos + " " + m.NombreMunicipio);
    c.CarpetaFotos = fotos + "/";
    const std::string parcelas = defCroquis::ResuelveRutaSinMayusculas(carpeta + "/Croquis");
    if (!defGeneral::ExisteCarpeta(parcelas))
        return falla("No se encontró la carpeta " + parcelas + " " + m.NombreMunicipio);

    const std::string ref = QuitaBlancos(refCat);
    const std::string carpetaParcela = defCroquis::ResuelveRutaSinMayusculas(parcelas + "/" + ref) + "/";
    const std::string archivoPar = defCroquis::ResuelveRutaSinMayusculas(carpetaParcela + ref + ".par");
    DescParcela d;
    d.Normas = m.Normas;
    d.RefCatastral = ref;
    d.ArchivoParcela = archivoPar;
    d.CarpetaParcela = carpetaParcela;
    d.SoloConsulta = true;
    std::int16_t estado = 0;
    {
        clParcela comprobacion;
        estado = comprobacion.CompruebaArchivo(archivoPar, ref, m.Normas, copyRight, d);
    }
    if (estado != 1 && estado != 2)
        return falla("Archivo de parcela " + refCat + " no válido.\r\nArchivo: " + archivoPar);
    const std::string enMunicipio = " en Parcela " + refCat + " en Municipio " + m.NombreMunicipio;
    try {
        c.Math = std::make_unique<clMath>();
        d.ArchivoParcela = archivoPar;
        d.CarpetaParcela = carpetaParcela;
        d.SoloConsulta = true;
        d.Firma = copyRight;
        c.Parcela = std::make_unique<clParcela>();
        c.Parcela->Inicio(d, c.Math.get(), true);
        c.Situacion = c.Parcela->TextoSituacion();
        if (!c.Parcela->BuscaPlanta(planta)) return falla("No se encontró la Planta " + planta + enMunicipio);
        const DescPlanta p = c.Parcela->LeePlanta();
        const std::string nombre = QuitaBlancos(p.ArchivoSLV);
        const std::size_t n = LongitudCaracteres(nombre);
        if (n < 3 || Minusculas(SubcadenaCaracteres(nombre, n - 3, 3)) != "slv")
            return falla("(.slv malo) No se pudo leer la Planta " + planta + enMunicipio);
        const std::string archivo = RutaEnCarpeta(c.Parcela->CarpetaParcela(), nombre);
        const std::string deLaPlanta = "\r\nde la Planta " + planta + enMunicipio;
        if (archivo.empty() || !defGeneral::ExisteArchivo(archivo))
            return falla("No se encontró el archivo gráfico " + (archivo.empty() ? carpetaParcela + nombre : archivo) +
                         deLaPlanta);
        c.TituloPlanta = TituloPlantaCroquis(p);
        const std::string texto = AbrirPlantaCroquis(*c.Parcela, nombre, c.Dat);
        if (!c.Dat) return falla(texto + CRLF + "No se pudo abrir el archivo gráfico " + archivo + deLaPlanta);
        return "";
    } catch (const ErrorSistema& e) {
        return falla("Archivo de parcela " + refCat + " no válido.\r\nArchivo: " + archivoPar + "\r\n" +
                     TextoErrorVentana(e));
    }
}
