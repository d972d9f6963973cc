// Information text of the graphic document and the text of its sketch folder.
#include <cmath>
#include <cstdio>

#include "core/base/PaginaCodigos.h"
#include "core/documento/clDat.h"
#include "core/geometria/clMath.h"
#include "core/vocabulario/defDat.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"

using defGeneral::QuitaBlancos;

namespace {

// Each line of the information text ends with a carriage return and line feed.
constexpr const char* FinLinea = "\r\n";

// Date and time in the regional format: the regional date and the time of day.
std::string FechaHora(double dias) {
    std::string t = sistema().FechaRegional(dias);
    // Only the day fraction gives the time of day, and a non-finite value gives midnight; for
    // example, 2.75 days gives 0.75 × 86400 = 64800 s, printed as 18:00:00.
    double fraccion = std::isfinite(dias) ? dias - std::floor(dias) : 0.0;
    long segundos = std::lround(fraccion * 86400.0);
    // A fraction just under one day can round up to 86400 s, which would print as 24:00:00; it is
    // held at 23:59:59 instead.
    if (segundos >= 86400) segundos = 86399;
    char b[32];
    std::snprintf(b, sizeof b, " %02ld:%02ld:%02ld", segundos / 3600, (segundos / 60) % 60, segundos % 60);
    return t + b;
}

// A number text with the regional decimal separator in place of the point,
// as the status bar shows coordinates.
std::string Regional(std::string s) {
    // Only the first point is replaced, which is enough for the %g and fixed-point texts passed in
    // here, since each has at most one point.
    if (const auto p = s.find('.'); p != std::string::npos) s.replace(p, 1, sistema().SeparadorDecimalRegional());
    return s;
}

// A number with the regional decimal separator and no fixed number of decimals.
std::string NumeroLibre(double v) {
    char b[64];
    // Up to 15 significant digits without trailing zeros: 500.0 gives "500" and 0.25 gives "0.25"
    // before the separator is swapped.
    std::snprintf(b, sizeof b, "%.15g", v);
    return Regional(b);
}

}  // namespace

std::string clDat::TextoCarpetaCroquis() const {
    CompruebaInicializado();
    auto rotulo = [&](std::size_t i) {
        // A label entry that does not exist gives an empty text rather than failing.
        return i < TextosRotulos.Datos.size() ? QuitaBlancos(TextosRotulos.Datos[i]) : std::string();
    };
    std::string t = "  Del: " + defGeneral::FormatoNumeroFijo(Cabecera.DelegacionCroquis, 2, 0) + "   " + rotulo(1) + FinLinea;
    t += "  Mun: " + defGeneral::FormatoNumeroFijo(Cabecera.MunicipioCroquis, 3, 0) + "   " + rotulo(0) + FinLinea;
    // Only the first character of the trimmed folder Id is shown, upper-cased.
    t += "  Id: " + defGeneral::Mayusculas(SubcadenaCaracteres(QuitaBlancos(Cabecera.IdCarpetaCroquis), 0, 1)) + FinLinea;
    return t;
}

std::string clDat::Info() {
    CompruebaInicializado();
    const std::int16_t modo = modoVisualizacion_;
    // Mode 0 makes every code count as visible (see CodigoVisibleIndice), so the recount and the
    // extension are not narrowed by the current display mode; the saved mode is put back before
    // returning.
    modoVisualizacion_ = 0;
    RecuentaTablas();
    RecalculaExtension();

    const CabeceraGraf& c = Cabecera;
    std::string t;
    auto linea = [&](const std::string& s) { t += s + FinLinea; };
    // Coordinates are printed 13 wide with 3 decimals and the regional separator.
    auto numero = [](double v) { return Regional(defGeneral::FormatoNumero(v, 13, 3)); };

    linea("Archivo Gráfico: " + QuitaBlancos(nombreArchivo_));
    linea("");
    if (!sinCatastro_) linea("Estilo inicial: " + defDat::NombreModoEstilo(c.EstiloInicial));
    linea("Fecha de creación: " + FechaHora(c.FechaCreacion));
    linea("Fecha de la última modificación: " + FechaHora(c.FechaModificacion));
    linea("Número de elementos: " + std::to_string(c.NumElementos));
    linea("Número de códigos: " + std::to_string(c.NumCodigos) + "  (Usados: " + std::to_string(c.NumCodigosUsados) + ")");
    linea("");
    linea("Escala de Ref.: " + NumeroLibre(c.EscalaRef[0]));
    // The document's own geometry object converts the angle when there is one; otherwise a fresh
    // clMath does.
    const double grados = geometria_ ? geometria_->RadAGrados(c.AnguloGiro[0]) : clMath().RadAGrados(c.AnguloGiro[0]);
    linea("Angulo de Giro: " + Regional(defGeneral::FormatoNumero(grados, 1, 2)));
    linea("");
    linea("X Mínima: " + numero(c.XMin));
    linea("X Máxima: " + numero(c.XMax));
    linea("Y Mínima: " + numero(c.YMin));
    linea("Y Máxima: " + numero(c.YMax));
    linea("Z Mínima: " + numero(c.ZMin));
    linea("Z Máxima: " + numero(c.ZMax));
    linea("");
    // The warning line appears only when the surfaces are flagged as computed and also as out of
    // date.
    if (c.Indicadores & IndHaySuperficies) {
        linea("Hay cálculo de superficies con fecha: " + FechaHora(c.FechaSuperficies));
        if (c.Indicadores & IndSuperficiesDesfasadas)
            linea("** ¡ Hubo modificaciones posteriores que pueden invalidar el cálculo ! **");
        linea("");
    }
    if (!QuitaBlancos(c.ImagenFondo).empty())
        linea("Imagen de Fondo en pantalla: " + carpetaImagenes_ + QuitaBlancos(c.ImagenFondo));
    if (HayImagenReferencia())
        linea("Imagen Digital de Referencia: " + carpetaImagenes_ + QuitaBlancos(c.ImagenReferencia));
    // The reference file is listed only when it has a name and its file number is not the
    // NingunoLargo sentinel.
    if (!sinCatastro_ && !QuitaBlancos(c.ArchivoGrafRef).empty() && c.NumArchivoRef != NingunoLargo)
        linea("Archivo Gráfico de Referencia: " + QuitaBlancos(c.ArchivoGrafRef));
    if (const std::string lista = ListaImagenesIDRef(); !lista.empty())
        linea("Lista de Imágenes I.D.Ref.: .../" + lista);
    if (!sinCatastro_ && HayCarpetaCroquis()) {
        linea("Carpeta de Croquis Catastrales:");
        t += TextoCarpetaCroquis();
    }
    if (const std::string base = QuitaBlancos(c.BaseDatosCatastral); !base.empty())
        linea("Base de Datos Catastrales: .../" + base);
    if (c.Indicadores & IndCarpetaFotos)
        linea("Carpeta de Fotografías: " + carpetaImagenes_ + QuitaBlancos(c.CarpetaFotos));
    // A final empty line closes the text.
    t += FinLinea;

    modoVisualizacion_ = modo;
    return t;
}
