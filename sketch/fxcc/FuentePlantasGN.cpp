/*
 * Checks and opens the cadastral graphic file that the General-floor export reads, and counts its
 * parcel centroids. The check and the opening each read the header through a short-lived clDat of
 * their own, destroyed at the end of its block before anything else happens. The count walks a
 * document that is already open, element by element, and drives the listener's bar.
 */
#include "sketch/fxcc/FuentePlantasGN.h"

#include <algorithm>
#include <cmath>

#include "core/base/ErrorSistema.h"
#include "core/documento/OyenteCalculo.h"
#include "core/documento/clDat.h"
#include "core/documento/cldGElto.h"
#include "platform/Sistema.h"

// Status 0 means the file was not found, and only statuses 1 and 2 go on, and then only with
// graphic class 2 and internal value 2. Any message gets a newline and the path appended.
std::string ComprobacionFuenteGN(const std::string& ruta, const std::string& firma) {
    DatINI d;
    std::int16_t estado = 0;
    {
        clDat cabecera;
        cabecera.FijaTextoTitulo(firma);
        cabecera.LeeCabeceraArchivo(ruta, firma, d, estado);
    }
    std::string texto;
    if (estado == 0)
        texto = "No se encontró el archivo gráfico:";
    else if (estado != 1 && estado != 2)
        texto = "Archivo gráfico no válido o está bloqueado por otro usuario.";
    else if (d.ClaseGrafico != 2 || d.ValorInterno != 2)
        texto = "Archivo gráfico no válido. (Id).";
    return texto.empty() ? texto : texto + "\n" + ruta;
}

// The settings filled by the header read are reused for the opening, with the read-only flag,
// signature, image folder and path set over them.
std::unique_ptr<clDat> AbreFuenteGN(const std::string& ruta, const std::string& firma,
                                    const std::string& carpetaImagenes, clMath* geometria) {
    DatINI d;
    std::int16_t estado = 0;
    {
        clDat cabecera;
        cabecera.FijaTextoTitulo(firma);
        cabecera.LeeCabeceraArchivo(ruta, firma, d, estado);
    }
    auto doc = std::make_unique<clDat>();
    doc->FijaTextoTitulo(firma);
    d.SoloConsulta = -1;
    d.Firma = firma;
    d.CarpetaImagenes = carpetaImagenes;
    d.ArchivoGrafico = ruta;
    doc->Inicio(d, geometria, "");
    doc->FijaModoVisualizacion(0);
    // A document that did not initialise is dropped here, so callers get either nullptr or an
    // initialised document.
    if (!doc->Inicializado()) return nullptr;
    return doc;
}

bool EsEstiloParcelaGN(std::int16_t c) { return c == 1140 || c == 1240 || c == 1340 || c == 1540; }

bool EsEstiloSubparcelaGN(std::int16_t c) { return c == 1130 || c == 1230 || c == 1330 || c == 1531 || c == 1536; }

bool EsCentroideParcelaGN(const cldGElto& e) {
    return e.Tipo() == 303 && EsEstiloParcelaGN(e.Centroide()) && (e.SpEstado() == 2 || e.SpEstado() == 4);
}

// Example: 1000 elements give 25, and 101 give 2.525, rounded to 3. Up to 100 elements, including
// 0, give 2, so the modulo in the walk never divides by zero.
std::int32_t PasoProgresoGN(std::int32_t elementos) {
    return std::max<std::int32_t>(2, static_cast<std::int32_t>(std::nearbyint(elementos / 40.0)));
}

std::int32_t CuentaCentroidesParcelaGN(clDat& doc, OyenteCalculo* oyente) {
    const std::int32_t n = doc.NumeroElementos();
    const std::int32_t paso = PasoProgresoGN(n);
    if (oyente) oyente->BarInicio("", 0, n);
    std::int32_t parcelas = 0, i = 0;
    for (bool hay = doc.PrimerElto(); hay; hay = doc.SiguienteElto()) {
        // An element that raises ErrorSistema is skipped and the walk goes on.
        try {
            if (EsCentroideParcelaGN(doc.LeeElto())) ++parcelas;
        } catch (const ErrorSistema&) {
            // An element the document cannot give is not counted.
        }
        ++i;
        // Every paso elements the bar gets the count visited so far and pending events are
        // handled.
        if (i % paso == 0) {
            if (oyente) oyente->BarValor(i);
            sistema().ProcesaEventos();
        }
    }
    if (oyente) oyente->BarFinal();
    return parcelas;
}
