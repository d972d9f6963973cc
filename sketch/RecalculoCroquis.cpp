/*
 * Recalculates each parcel named by LeeParcelas and gathers what happens into one report. Ejecuta
 * walks nombres_ in order, using the caller's ParActual when its reference matches, or else a
 * parcel that AbrirParcela opens into trabajo_ and that is released before the next name. Each
 * parcel is recalculated and saved when it changed, and its messages go through EscribirInforme
 * into informe_. At the end informe_ is written to the report file and read back as the text to
 * show. LeeParcelas must run first; otherwise the list is empty and only the header and footer are
 * written.
 */
#include "sketch/RecalculoCroquis.h"

#include "analysis/PanelCalculo.h"
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Archivos.h"
#include "platform/SalidaTexto.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"
#include "sketch/defCroquis.h"

namespace {

constexpr const char* CRLF = "\r\n";
// The largest report file read back for the box; a longer one is shown from
// the lines kept in memory, which are the same.
constexpr std::size_t MaxInforme = 256u << 20;

}  // namespace

RecalculoCroquis::RecalculoCroquis() = default;
RecalculoCroquis::~RecalculoCroquis() = default;

// Zero codes pass; only a negative one stops the run.
bool RecalculoCroquis::MunicipioValido() const { return DatosMunicipio.CodDel >= 0 && DatosMunicipio.CodMun >= 0; }

std::string RecalculoCroquis::CabeceraInforme() const {
    using defGeneral::FormatoNumeroFijo;
    using defGeneral::QuitaBlancos;
    const DatMUN& d = DatosMunicipio;
    const std::string normas = d.Normas == NormasRustica ? "Rústica FXCR (Circular 9.05/2002 Rev.11/2004)"
                                                         : "Urbana FXCC (Circular 9.05/2002 Rev.11/2019)";
    return " Mun: " + FormatoNumeroFijo(d.CodMun, 3, 0) + "  " + QuitaBlancos(d.NombreMunicipio) + CRLF +
           " Del: " + FormatoNumeroFijo(d.CodDel, 2, 0) + "  " + QuitaBlancos(d.NombreDelegacion) + "    Ger: " +
           std::to_string(d.CodMunFXCC) + "  " + QuitaBlancos(d.NombreMunFXCC) + CRLF + " Id: " +
           defGeneral::Mayusculas(SubcadenaCaracteres(QuitaBlancos(d.IdInt), 0, 1)) + "    Normas: " + normas + CRLF;
}

// A negative count from the listing empties the list but is still returned as it is.
std::int32_t RecalculoCroquis::LeeParcelas() {
    const std::int32_t n = defCroquis::ListaParcelas(PathParcelas, nombres_);
    nombres_.resize(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
    return n;
}

std::string RecalculoCroquis::AbrirParcela(const std::string& nombre) {
    const std::string n = defGeneral::QuitaBlancos(nombre);
    // The folder and file as they exist, whatever their letter case.
    const std::string archivo = defCroquis::ResuelveRutaSinMayusculas(PathParcelas + n + "/" + n + ".par");
    // Example: n "ABC" and archivo "/p/ABC/ABC.par" lose their last seven characters, leaving
    // "/p/ABC/".
    const std::string carpeta = archivo.substr(0, archivo.size() - n.size() - 4);
    // Cleared first, so a failed open never leaves the previous parcel in place.
    trabajo_.reset();
    try {
        DescParcela d;
        std::int16_t r = 0;
        {
            clParcela comprueba;
            // The check runs on a separate clParcela that is destroyed before the working parcel
            // is made; only results 1 and 2 let the open go on.
            r = comprueba.CompruebaArchivo(archivo, n, DatosMunicipio.Normas, CopyRight, d);
        }
        if (r != 1 && r != 2) return "ERR: Archivo de parcela " + n + " no válido." + CRLF + "     Archivo: " + archivo;
        d.ArchivoParcela = archivo;
        d.CarpetaParcela = carpeta;
        d.SoloConsulta = false;
        d.Firma = CopyRight;
        auto p = std::make_unique<clParcela>();
        // The parcel gets the address of geometria_; trabajo_ is declared after it, so trabajo_ is
        // destroyed first.
        p->Inicio(d, &geometria_, true);
        // Assigned only after Inicio returns, so an Inicio that throws leaves trabajo_ empty.
        trabajo_ = std::move(p);
        return "";
    } catch (const ErrorSistema& e) {
        return "ERR: Parcela " + n + " " + TextoErrorVentana(e) + " (AbrirParcela)";
    }
}

// Every call adds one CR LF, so text that already ends in one, such as Titulo + CRLF, leaves a
// blank line.
void RecalculoCroquis::EscribirInforme(const std::string& texto) {
    informe_ += texto;
    informe_ += CRLF;
}

std::string RecalculoCroquis::Ejecuta(PanelCalculo& panel, const std::string& archivoInforme) {
    const std::string raya(55, '>');
    const std::string cabecera = CabeceraInforme();
    informe_.clear();
    archivoInforme_ = archivoInforme.empty() ? defGeneral::ArchivoTemporal() : archivoInforme;

    EscribirInforme("");
    EscribirInforme(Titulo + CRLF);
    EscribirInforme(cabecera);
    EscribirInforme("");
    panel.TextAñadir(std::string(CRLF) + CRLF + "Calculando...");

    const std::int32_t n = static_cast<std::int32_t>(nombres_.size());
    // With no names the bar's range is 0 to -1 and the loop does not run.
    panel.PBarInicio("", 0, n - 1);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string& nombre = nombres_[static_cast<std::size_t>(i)];
        panel.PBarValor(i);
        EscribirInforme(raya);
        EscribirInforme("** Parcela " + nombre + CRLF);
        sistema().ProcesaEventos();
        sistema().ProcesaEventos();

        const bool delLlamante = ParActual && ParActual->Inicializado() && ParActual->RefCatastral() == nombre;
        clParcela* p = ParActual;
        if (!delLlamante) {
            const std::string r = AbrirParcela(nombre);
            // On a failed open trabajo_ stays empty, so p is null and the recalculation is
            // skipped; the reason is already in the report.
            if (!r.empty()) EscribirInforme(r);
            p = trabajo_.get();
        }
        if (p) {
            try {
                const std::string r = p->RecalcularParcela(true, true, DatosMunicipio.Decimales, true, true, TopoCal,
                                                           false, 0, 0, 0, 0, 0, 0, 0, 0);
                if (!r.empty()) EscribirInforme(r);
                p->GuardarSiModificado(delLlamante, false);
            } catch (const ErrorSistema& e) {
                // A parcel that could not be saved says so and the run goes on.
                EscribirInforme("ERR: Parcela " + nombre + " " + TextoErrorVentana(e));
            }
        }
        // Only a parcel this loop opened is released; the caller's ParActual is never reset here.
        trabajo_.reset();
    }
    panel.PBarFinal();
    EscribirInforme(raya);
    EscribirInforme("Final.");
    EscribirInforme("");
    EscribirInforme(cabecera);

    // The report file, written whole; what it holds is what the box shows.
    SalidaTexto archivo;
    // Each step runs only after the one before it succeeded, yet Cierra always runs; the report
    // goes to the file as ANSI and is turned back into UTF-8 when read.
    bool escrito = archivo.Abre(archivoInforme_) && archivo.Escribe(Utf8AAnsi(informe_)) && archivo.Vacia();
    archivo.Cierra();
    std::vector<std::uint8_t> datos;
    if (escrito && archivos().Lee(archivoInforme_, datos, MaxInforme))
        return AnsiAUtf8(std::string_view(reinterpret_cast<const char*>(datos.data()), datos.size()));
    // A failed read-back also falls back to informe_, which holds the same lines.
    if (escrito) return informe_;
    return informe_ + "ERR: No se pudo escribir el archivo de informe " + archivoInforme_ + CRLF;
}
