// The municipality of a sketch exchange import: its names from the table
// beside the program, the identification heading the report, the new
// municipality folder with its ".mun", and the names written back at the end.
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "platform/Sistema.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"
#include "sketch/fxcc/TablaMunicipios.h"

namespace {

// A failure of a step, as the run's report line of that procedure.
std::string LineaFallo(const ErrorSistema& e, const char* procedimiento) {
    return LineaErrorInforme(e) + " (" + procedimiento + ")";
}

}  // namespace

// The three names and the management code are cleared first, so a table with no matching record
// leaves them empty and CodGerencia at 0. No error is raised in that case.
void ImportacionFXCC::LeeTabMuni() {
    CodGerencia = 0;
    NombreMunicipio.clear(), NombreDelegacion.clear(), NombreGerencia.clear();
    try {
        const std::string ruta = defGeneral::QuitaBarraFinal(sistema().CarpetaPrograma()) + "/TabMuni2";
        if (!defGeneral::ExisteArchivo(ruta)) LanzaError(51400, "No se encontró TabMuni2");
        std::vector<std::uint8_t> datos;
        // At most MaxRegTabMuni records of TamRegTabMuni bytes are read, so any bytes past that
        // limit are ignored.
        if (!archivos().Lee(ruta, datos, MaxRegTabMuni * TamRegTabMuni))
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        // A record matches only when both its delegation and its municipality equal CodDel and
        // CodMun. The first match is taken and the loop stops, so any later duplicate is ignored.
        for (const RegTabMuni& r : LeeBytesTabMuni(datos.data(), datos.size()))
            if (r.Delegacion == CodDel && r.Municipio == CodMun) {
                CodGerencia = r.Gerencia;
                NombreMunicipio = defGeneral::Mayusculas(defGeneral::QuitaBlancos(r.NombreMunicipio));
                NombreDelegacion = defGeneral::Mayusculas(defGeneral::QuitaBlancos(r.NombreDelegacion));
                NombreGerencia = defGeneral::Mayusculas(defGeneral::QuitaBlancos(r.NombreGerencia));
                break;
            }
    } catch (const ErrorSistema& e) {
        // Unlike the other steps, a failure here goes to a critical message box rather than to the
        // report. The values are then cleared again, so nothing half-filled remains.
        avisos().Mensaje("Error: " + std::to_string(e.Numero()) + " - " + e.Descripcion(), vbOKOnly + vbCritical, "");
        CodGerencia = 0;
        NombreMunicipio.clear(), NombreDelegacion.clear(), NombreGerencia.clear();
    }
}

// The heading is three lines, each ending in CR LF. With a blank Id the third line shows only the
// norms text.
std::string ImportacionFXCC::CabeceraMunicipio() const {
    using defGeneral::FormatoNumeroFijo;
    using defGeneral::QuitaBlancos;
    const std::string normas = Normas == NormasRustica ? "Rústica FXCR (Circular 9.05/2002 Rev.11/2004)"
                                                       : "Urbana FXCC (Circular 9.05/2002 Rev.11/2019)";
    const std::string id = QuitaBlancos(Id);
    return " Mun: " + FormatoNumeroFijo(CodMun, 3, 0) + "  " + QuitaBlancos(NombreMunicipio) + "\r\n" +
           " Del: " + FormatoNumeroFijo(CodDel, 2, 0) + "  " + QuitaBlancos(NombreDelegacion) + "    Ger: " +
           std::to_string(CodGerencia) + "  " + QuitaBlancos(NombreGerencia) + "\r\n" +
           (id.empty() ? " Normas: " + normas : " Id: " + id + "   Normas: " + normas) + "\r\n";
}

// Each candidate folder is the base path plus one identifier character plus "R1" or "U1", and the
// first that does not exist is taken. For example, if the A and B folders exist, C is used. When
// all 36 are taken, the method returns false without a report line.
bool ImportacionFXCC::CrearMunicipio() {
    // The paths are cleared first, so when no identifier is free they are left empty.
    RutaFotos.clear(), RutaCroquis.clear(), RutaParcela.clear();
    const std::string sufijo = Normas == NormasRustica ? "R1" : "U1";
    const std::string base = PathDatCroquis + defGeneral::FormatoNumeroFijo(CodDel, 2, 0) +
                             defGeneral::FormatoNumeroFijo(CodMun, 3, 0);
    // A to Z, then 0 to 9.
    static const std::string Ids = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string carpeta;
    std::size_t k = 0;
    for (; k < Ids.size(); ++k) {
        carpeta = base + Ids[k] + sufijo;
        if (!defGeneral::ExisteCarpeta(carpeta)) break;
    }
    if (k == Ids.size()) return false;
    try {
        Id = std::string(1, Ids[k]);
        // The folder is listed before its two subfolders, so each parent exists before its
        // children are created. Existing folders are left as they are.
        for (const std::string& c : {carpeta, carpeta + "/Fotos", carpeta + "/Croquis"})
            if (!defGeneral::ExisteCarpeta(c) && !archivos().CreaCarpeta(c))
                throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        RutaFotos = carpeta + "/Fotos/";
        RutaCroquis = carpeta + "/Croquis/";
        DatMUN d = NuevoDatMUN(CodDel, CodMun, Id, Normas, CopyRight, sistema().FechaHoraActual());
        d.CodMunFXCC = CodGerencia;
        d.NombreMunicipio = NombreMunicipio;
        d.NombreDelegacion = NombreDelegacion;
        d.NombreMunFXCC = NombreGerencia;
        const std::string ruta = defCroquis::ArchivoMunicipio(PathDatCroquis, CodDel, CodMun, Id, Normas);
        if (!EscribeArchivoMunicipio(ruta, d)) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
        return true;
    } catch (const ErrorSistema& e) {
        // A failure after Id or the photo and sketch paths were set leaves them set. Only the
        // report line records the failure.
        Informa(LineaFallo(e, "CrearMunicipio"));
        return false;
    }
}

// The existing ".mun" is read back whole, and only the three names and the management code are
// replaced. Every other field is written back as it was read.
void ImportacionFXCC::GuardarNombreMunicipio() {
    try {
        const std::string ruta = defCroquis::ArchivoMunicipio(PathDatCroquis, CodDel, CodMun, Id, Normas);
        DatMUN d;
        const std::string fallo = LeeArchivoMunicipio(ruta, d, CodDel, CodMun, Id, Normas);
        // A read failure whose text starts with "No se encontró" is raised under a different
        // number from any other read failure. Either one ends as a report line through the handler
        // below.
        if (fallo.rfind("No se encontró", 0) == 0) LanzaError(51401, fallo);
        if (!fallo.empty()) LanzaError(51402, fallo);
        d.NombreMunicipio = NombreMunicipio;
        d.NombreDelegacion = NombreDelegacion;
        d.NombreMunFXCC = NombreGerencia;
        d.CodMunFXCC = CodGerencia;
        // A failed write leaves the old file whole.
        if (!EscribeArchivoMunicipio(ruta, d)) throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();
    } catch (const ErrorSistema& e) {
        Informa(LineaFallo(e, "GuardarNombreMunicipio"));
    }
}
