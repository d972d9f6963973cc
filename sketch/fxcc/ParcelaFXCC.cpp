// The parcels and floors of the new municipality folder, made as a sketch
// exchange import reads them, and the check of a centroid label's reference.
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/Sistema.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/ImportacionFXCC.h"

namespace {

// Report lines come back from the floor steps joined by CR LF.
std::vector<std::string> Lineas(const std::string& texto) {
    // The text is split at each CR LF. "a\r\nb" gives "a" and "b", a trailing CR LF adds one empty
    // line, and empty text gives one empty line.
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i <= texto.size()) {
        const std::size_t f = texto.find("\r\n", i);
        r.push_back(texto.substr(i, f == std::string::npos ? std::string::npos : f - i));
        if (f == std::string::npos) break;
        i = f + 2;
    }
    return r;
}

// A copy of a photograph whole onto another file (replacing it).
bool CopiaArchivo(const std::string& origen, const std::string& destino) {
    std::vector<std::uint8_t> datos;
    // The copy fails if the source cannot be read within MaxArchivoFoto bytes or if the write
    // fails.
    return LeeArchivoCompleto(origen, datos, defCroquis::MaxArchivoFoto) && EscribeArchivoSeguro(destino, datos);
}

}  // namespace

std::string ImportacionFXCC::ReferenciaRustica(const std::string& r) {
    // The result is built from the character at position 5, then "000" and "00", then three
    // characters from position 6 and five from position 9, as SubcadenaCaracteres counts them.
    // From a long enough reference that makes 14 characters.
    return SubcadenaCaracteres(r, 5, 1) + "000" + "00" + SubcadenaCaracteres(r, 6, 3) + SubcadenaCaracteres(r, 9, 5);
}

bool ImportacionFXCC::CrearParcela(std::size_t indice) {
    // An index past the end returns false without a report line.
    if (indice >= Parcelas.size()) return false;
    const ParcelaFXCC& p = Parcelas[indice];
    std::string ref = p.RefCatastral;
    try {
        if (Normas == NormasRustica) {
            // Rustic references are rewritten before the folder is named, so the folder, the
            // ".par" file and the photos all use the new reference.
            ref = ReferenciaRustica(p.RefCatastral);
            Informa("ATN: Ref.Cat.FXCR: " + p.RefCatastral + " queda como " + ref + " (Ent. Menor y Zona Con. nulos)");
        }
        const std::string carpeta = RutaCroquis + ref;
        if (!defGeneral::ExisteCarpeta(carpeta) && !archivos().CreaCarpeta(carpeta))
            throw ErrorSistema(75, "Error de acceso a la ruta o el archivo");
        // RutaParcela is set only once the folder exists, and the handler clears it on any
        // failure.
        RutaParcela = carpeta + "/";
        DescParcela d;
        d.Normas = Normas;
        d.RefCatastral = ref;
        d.SoloConsulta = false;
        d.Firma = CopyRight;
        d.CodMun = CodMun;
        d.CodDel = CodDel;
        d.IdInt = Id;
        d.CodMunFXCC = CodGerencia;
        d.ArchivoParcela = RutaParcela + ref + ".par";
        d.CarpetaParcela = RutaParcela;
        d.Opcion = false;
        d.FechaExpediente = sistema().FechaHoraActual();
        d.Papel = 4;
        d.Reserva1 = 0, d.LineasHoja = 30, d.Reserva2 = 0;
        d.AnchoPapel = static_cast<std::int32_t>(defCroquis::AnchoHojaA4());
        d.AltoPapel = 194;
        d.Escala = 200;
        d.Reserva3 = 0, d.Reserva4 = 0, d.FactorTexto = 1.0;
        d.SpfParcela = p.SpfParcela;
        d.SpfSobre = p.SpfSobreRasante;
        d.SpfBajo = p.SpfBajoRasante;
        d.SpfConstruida = p.SpfConstruida;
        // Covered or uncovered takes the whole parcel surface. With SpfSobreRasante 120 and
        // SpfParcela 300, covered is 300 and uncovered is 0. With both the above- and below-grade
        // surfaces at 0, uncovered is 300.
        const bool construida = p.SpfSobreRasante > 0 || p.SpfBajoRasante > 0;
        d.SpfCubierta = construida ? p.SpfParcela : 0;
        d.SpfDescubierta = construida ? 0 : p.SpfParcela;
        d.AñoExpediente = p.AñoExpediente;
        d.RefExpediente = p.RefExpediente;
        d.EntColaboradora = p.EntidadColaboradora;
        d.EscalaCaptura = p.EscalaCaptura;
        std::string* fotos[3] = {&d.Foto1, &d.Foto2, &d.Foto3};
        // Blank photo names are skipped. An oversized photo is reported with the text
        // FotoDemasiadoGrande returns. Otherwise the photo is copied as reference plus "_1.JPG",
        // "_2.JPG" or "_3.JPG", and its field is filled only when the copy worked. A missing or
        // failed photo adds a report line but does not stop the parcel.
        for (int k = 0; k < 3; ++k) {
            if (defGeneral::QuitaBlancos(p.Fotos[k]).empty()) continue;
            const std::string origen = p.Carpeta + "/" + p.Fotos[k];
            const std::string sufijo = "_" + std::to_string(k + 1) + ".JPG";
            if (const std::string larga = defCroquis::FotoDemasiadoGrande(origen); !larga.empty())
                Informa(larga);
            else if (defGeneral::ExisteArchivo(origen) && CopiaArchivo(origen, RutaFotos + ref + sufijo))
                *fotos[k] = ref + sufijo;
            else
                Informa("ERR: No se encontró la foto " + std::to_string(k + 1) + ": " + origen);
        }
        for (int k = 0; k < 4; ++k) d.Vias[static_cast<std::size_t>(k)] = p.Vias[k];
        // Any previous parcel object is released here and the new one is started on the import's
        // geometry.
        ParcelaActual = std::make_unique<clParcela>();
        ParcelaActual->Inicio(d, &Geometria, true);
        return true;
    } catch (const ErrorSistema& e) {
        Informa(LineaErrorInforme(e) + " (CrearParcela)");
        RutaParcela.clear();
        Informa("ERR: No se pudo crear la parcela " + p.RefCatastral);
        return false;
    }
}

bool ImportacionFXCC::AbrirPlanta(const std::string& codigo, const std::string& nombre, std::int16_t simboliza) {
    const std::string planta = "ERR: Planta " + codigo + " " + nombre;
    // DocPlanta is emptied at the start and again on every failure that reaches the end, so after
    // a false result it never holds a document.
    DocPlanta.reset();
    try {
        if (!ParcelaActual || !ParcelaActual->Inicializado()) {
            Informa(planta + " Error inesperado (ini).");
            return false;
        }
        clParcela& p = *ParcelaActual;
        // A floor code already in the parcel is refused, so only the first floor with that code is
        // loaded.
        if (p.BuscaPlanta(codigo)) {
            Informa(planta + " llega duplicada. Sólo se carga la primera.");
            return false;
        }
        DescPlanta d;
        d.Codigo = codigo;
        d.Nombre = nombre;
        d.NumSimboliza = simboliza;
        p.GuardaPlanta(d);
        // The floor is looked up again after saving, because the graphic file name read next comes
        // from it.
        if (!p.BuscaPlanta(codigo)) {
            Informa(planta + " Error inesperado (añd).");
            return false;
        }
        const std::string archivo = defGeneral::QuitaBlancos(p.LeePlanta().ArchivoSLV);
        const std::size_t n = LongitudCaracteres(archivo);
        // Only the last three characters are checked, case-insensitively: "P01.SLV" passes, while
        // "P01.DXF" or a name under three characters fails.
        if (n < 3 || defGeneral::Minusculas(SubcadenaCaracteres(archivo, n - 3)) != "slv") {
            Informa(planta + " Error inesperado (slv).");
            return false;
        }
        const std::string ruta = RutaParcela + archivo;
        // An empty result means the graphic file was made. Otherwise its CR LF-joined lines are
        // reported one by one before the floor's own error line.
        const std::string r = p.ArchivoSLVNuevo(ruta, codigo, DocPlanta, PathDatImag);
        if (r.empty()) return true;
        for (const std::string& l : Lineas(r)) Informa(l);
        Informa(planta + " No se pudo crear el archivo gráfico " + ruta);
    } catch (const ErrorSistema& e) {
        Informa(LineaErrorInforme(e) + " (AbrirPlanta)");
    }
    DocPlanta.reset();
    return false;
}

bool ImportacionFXCC::ValidaReferencia(std::string& ref, std::string& mensaje) const {
    // The message starts as "ERR: " plus the reference, and that is what the caller gets when the
    // norms are neither 15 nor rustic.
    mensaje = "ERR: " + ref;
    if (Normas != 15 && Normas != NormasRustica) return false;
    const bool general = TipoPlantaDXF == "PG";
    std::string texto = defGeneral::QuitaBlancos(ref);
    // Only non-General floors are uppercased. A leading dot becomes an underscore either way, so
    // on a significant floor ".ab" is checked as "_AB".
    if (!general) texto = defGeneral::Mayusculas(texto);
    if (!texto.empty() && texto[0] == '.') texto[0] = '_';
    bool valida = false, oficial = true;
    // Rustic norms need a sign check of at least 1, significant urban floors need a known use
    // code, and the urban General floor needs a full reference analysis.
    if (Normas == NormasRustica) {
        valida = defCroquis::ValidaSignosReferencia(texto) >= 1;
    } else if (!general) {
        std::int16_t uso = 0;
        valida = defCroquis::BuscaCodigoUso(texto, uso, oficial);
    } else {
        defCroquis::AnalisisReferencia a;
        valida = defCroquis::AnalizaReferencia(texto, a);
        oficial = a.Oficial;
    }
    if (!valida) {
        mensaje = "ERR: Referencia " + ref + " no válida.";
        // A refused reference is handed back with an "ERR-" prefix. A valid one is replaced by its
        // normalized text.
        ref = "ERR-" + ref;
        return false;
    }
    ref = texto;
    // The warning is given only under urban norms, when the use code or reference is not official.
    mensaje = oficial || Normas == NormasRustica ? "" : "ATN: Referencia " + ref + " fuera de normas oficiales.";
    return true;
}
