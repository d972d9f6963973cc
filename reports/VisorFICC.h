#pragma once
// The FICC-DGC file viewer of the attribute report window: a file of a set
// opened and recognised by its header (variant, scale, kind), its records
// found by record number, element number or text, read forward from where
// the last search left off, and each record laid out field by field under
// the header's summary. The window only wires its controls to it.
#include <cstdint>
#include <string>

#include "reports/ArchivoRegistros.h"

enum class TipoBusquedaFICC { Ninguna, Registro, Elemento, Cadena };

// What opening a file gives: accepted, the header's summary block for the
// report, or the message to show ("" when none; the refusal of the format
// goes with the window's caption, an error with the program's title).
struct ComprobacionFICC {
    bool aceptado = false;
    std::string informe;
    std::string mensaje;
    bool formatoNoOficial = false;
};

// What a search gives: a record found (to be shown with its capture unit
// and, for a segment, its first and last points), nothing asked for (no
// reading, the display stays), or "Registro no encontrado.".
struct BusquedaFICC {
    bool vacia = false;
    bool encontrado = false;
    bool noEncontrado = false;
    std::string unidad, registro, inicio, final;
};

// A part of the report box's text to select, in characters with each line
// end counted as one (-1: nothing).
struct SeleccionFICC {
    std::int64_t inicio = -1, largo = 0;
};

class VisorFICC {
public:
    // The default and usual record length of the FICC files.
    static constexpr std::int32_t LongitudFICC = 80;

    // Closes the open file (a new check, a tab change, the window's unload).
    void Cierra();

    // Opens and checks the file, and gives its header's summary block.
    ComprobacionFICC ComprobarArchivo(const std::string& ruta);

    // Choosing a search kind starts every search of it afresh.
    void ReiniciaBusqueda();
    // The next search of that kind for the box's text. A number past 32 bits
    // throws ErrorSistema 6.
    BusquedaFICC Buscar(TipoBusquedaFICC tipo, const std::string& caja);

    // The summary block: the header between lines of 51 ">".
    std::string Bloque() const;
    // The field text of a record as the display shows it after the block.
    std::string Campos(const std::string& unidad, const std::string& registro, const std::string& inicio,
                       const std::string& final) const;
    // What the display selects in the box's whole text for the search kind.
    SeleccionFICC Seleccion(const std::string& textoCaja, TipoBusquedaFICC tipo) const;

    // The tab's state.
    std::string CabeceraVR, TipoArchivoVR, AmbitoVR, FormatoVR = "1";
    std::int16_t TipoRegistroVR = 0;
    std::int32_t LongRegistroVR = 0;
    // The byte position just after the record found last (0-based).
    std::uint64_t PosicionVR = 0;
    std::int32_t NumeroBuscadoVR = 0, NumeroEncontradoVR = 0;
    std::string CadenaBuscadaVR, CadenaEncontradaVR;
    // The heading of the capture unit of the last "/" record read; kept
    // across searches and files.
    std::string UnidadCapturaVR;
    ArchivoRegistros Archivo;

private:
    std::int32_t Lee(std::string& registro);
    bool AlPrincipio() const;
    std::string Unidad(const std::string& registro) const;
    std::int32_t NumeroElemento(const std::string& registro) const;
};

// A number as the viewer reads it from its box or a record's columns
// (ValTexto of the codes) made a 32-bit whole number, halves to even; past
// 32 bits it throws ErrorSistema 6.
std::int32_t EnteroRedondeado(double valor);
