#pragma once
// The plot run and the choice of a graphic file on disk to plot.
//
// The run asks whether the settings are stored, starts the paper pen on the
// printer, stores them, attaches the background picture, has the document
// plot itself, writes the caption line and ends the printed document (or
// throws it away). It refuses to start, printing nothing, for a document
// that is not open or whose settings hold no limits the plot can draw.
#include <optional>
#include <string>

#include "core/documento/BloqueParametrosGraf.h"
#include "core/documento/clDat.h"
#include "platform/Imagen.h"

class clPlot;
class ErrorSistema;

namespace trazado {

// What the run needs of its window: the caption and "&Cerrar" while it prints.
class VentanaTrazado {
public:
    virtual ~VentanaTrazado() = default;
    // Printing starts (caption "Imprimiendo <path>", "&Cerrar" disabled,
    // hourglass) or ends (caption "Imprimir", all back).
    virtual void Imprimiendo(bool si, const std::string& titulo) = 0;
    // Pending window events, at the points the run lets them through.
    virtual void ProcesaEventos() {}
};

enum class FinTrazado {
    SinDocumento,  // no open document: nothing asked, nothing printed
    SinLimites,    // no limits accepted: the error shown, nothing printed
    Cancelado,     // the question answered Cancel
    SinImpresora,  // the pen could not be started
    Impreso,
    Anulado,       // the background picture missing and the plot given up
};

// Runs the plot of `dat` with the settings `p` (the caption point comes back
// in them) on `plot`; background pictures are looked for inside
// `carpetaImagenes`. Messages are titled "Imprimir" and then with the
// caption of the run.
FinTrazado EjecutarTrazado(clDat& dat, clPlot& plot, BloqueParametrosGraf& p, const std::string& carpetaImagenes,
                           VentanaTrazado& ventana);

// The picture of a file, or null when it is missing, cannot be read or is
// smaller than 2 by 2 hundredths of a millimetre.
PtrImagen CargarPicFondo(const std::string& ruta);

// The system's error message ("Error GRAF-…" or "Error …"), with the error
// icon and an OK button.
void MensajeError(const ErrorSistema& e, const std::string& titulo);

// The open dialog of a graphic file to plot, asked again after each refused
// name (Retry) until one is accepted or the operator gives up. The file's
// extension is that of its name ("ana.garcia/plano.slv" is a graphic file).
// "" and cancelado when given up.
std::string ElegirArchivoGrafico(const std::string& copyRight, const std::string& carpetaDatGraf,
                                 const std::string& titulo, bool& cancelado);

// A graphic file chosen on disk and checked: its header read (a file of
// another family, truncated or foreign refused with a warning), its
// background image dropped when missing or not adjusted; the descriptor to
// open it read-only, or nothing (cancelado tells whether the operator gave up
// the choice).
std::optional<DatINI> AbrirArchivoDisco(const std::string& copyRight, const std::string& carpetaDatGraf,
                                        const std::string& carpetaImagenes, const std::string& titulo,
                                        bool& cancelado);

}  // namespace trazado
