// What the graphic window puts out: the part of its picture inside the
// selection rectangle saved as a bitmap or JPEG file, and the screen sheet,
// the view plotted on one page to a scale the user confirms.
#include <algorithm>
#include <memory>

#include "core/base/ErrorSistema.h"
#include "core/base/Informes.h"
#include "core/base/defGeneral.h"
#include "core/plumas/clPlot.h"
#include "graphic/EdicionZorvi.h"
#include "graphic/FichaPantalla.h"
#include "graphic/MotorZorvi.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "raster/ArchivoBMP.h"
#include "raster/cImage.h"
#include "raster/cJpeg.h"

// ---- Selection saved as an image ----

namespace {

constexpr const char* TituloGuardar = "Guardar Selección";

// A name beside the file, free at this moment, for the JPEG written before
// it takes the file's place.
std::string NombreProvisional(const std::string& ruta) {
    const std::size_t barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? "" : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    for (int i = 0;; ++i) {
        const std::string p = carpeta + "." + nombre + "." + std::to_string(i) + ".tmp";
        if (!archivos().Estado(p, false).Existe()) return p;
    }
}

// Writes the picture as the file; an existing file is replaced only by a
// whole new one.
bool EscribeImagen(const cImage& imagen, const std::string& ruta, std::int16_t tipo) {
    // A folder of that name stays.
    if (archivos().Estado(ruta).EsCarpeta()) return false;
    if (tipo == 0) {
        const std::vector<std::uint8_t> bytes = ArchivoBMP(imagen);
        return !bytes.empty() && EscribeArchivoSeguro(ruta, bytes);
    }
    cJpeg jpeg;
    jpeg.Quality(85);
    jpeg.SetSamplingFrequencies(1, 1, 1, 1, 1, 1);
    if (jpeg.SampleHDC(&imagen, imagen.Width(), imagen.Height(), 0, 0) != 0) return false;
    const std::string provisional = NombreProvisional(ruta);
    bool escrito = false;
    try {
        escrito = jpeg.SaveFile(provisional) == 0;
    } catch (const ErrorSistema&) {
        escrito = false;
    }
    if (escrito && archivos().Renombra(provisional, ruta)) return true;
    if (archivos().Estado(provisional, false).Existe()) archivos().BorraArchivo(provisional);
    return false;
}

}  // namespace

void EdicionZorvi::EXGuardarSelBM(std::string& Archivo, std::int16_t Tipo) {
    cImage imagen;
    bool copiada = false;
    const bool hecho = w.CopiaSeleccion(TituloGuardar, [&](int x, int y, int ancho, int alto) {
        // A rectangle that reaches the picture's far edge takes what the
        // picture holds.
        ancho = std::min(ancho, w.ScaleWidth() - x);
        alto = std::min(alto, w.ScaleHeight() - y);
        copiada = imagen.CopyHDC(w.Picture(), ancho, alto, 24, x, y);
    });
    if (!hecho) return;
    w.Controles().FijaPuntero(11, "");
    bool escrito = false;
    try {
        escrito = copiada && EscribeImagen(imagen, Archivo, Tipo);
    } catch (const ErrorSistema&) {
        escrito = false;
    }
    w.Controles().FijaPuntero(w.PunteroPant, w.IconoPant);
    if (escrito)
        avisos().Mensaje("Creado:\n" + Archivo + "\n", vbInformation, TituloGuardar);
    else
        avisos().Mensaje("No se pudo crear:\n" + Archivo + "\n", vbExclamation, TituloGuardar);
}

// ---- Screen sheet ----

void EdicionZorvi::ImprimirPantalla() {
    if (!w.Dat || !w.clP) return w.Pitido();
    clDat& dat = *w.Dat;
    clPlot& plot = *w.clP;
    const std::string titulo = w.Caption();
    bool fondo = false, imagenRef = false;
    if (w.ModoImagen == 1)
        fondo = avisos().Mensaje("¿ Desea imprimir la imagen de fondo ?", vbYesNo + vbQuestion, titulo) == vbYes;
    bool hayRef = false;
    Paso([&] { hayRef = dat.HayImagenReferencia(); });
    if (hayRef)
        imagenRef = avisos().Mensaje("¿ Desea imprimir la imagen digital de referencia (IDRef) ?", vbYesNo + vbQuestion,
                                     titulo) == vbYes;
    auto puntero = [&](bool reloj) { w.Controles().FijaPuntero(reloj ? 11 : w.PunteroPant, reloj ? "" : w.IconoPant); };
    // A sheet that went to a file leaves its name in the status bar; any
    // other end clears the bar.
    const Impresora* imp = plot.ImpresoraActual();
    const std::size_t escritosAntes = imp ? imp->Escritos().size() : 0;
    auto termina = [&] {
        puntero(false);
        const std::string escrito = imp ? imp->EscritoDesde(escritosAntes) : std::string();
        w.PonMensaje(escrito.empty() ? escrito : TextoArchivoImpreso(escrito));
        w.ProcesaEventos();
    };
    puntero(true);
    w.PonMensaje("Imprimiendo ficha de pantalla actual ...");
    w.ProcesaEventos();
    const double sw = w.ScaleWidth(), sh = w.ScaleHeight();
    const std::int16_t orientacion = OrientacionFicha(sw, sh);
    bool iniciada = false;
    Paso([&] { iniciada = plot.Inicio(orientacion, 1, 1.0, 1.0, 0.0, 2.0); });
    if (!iniciada) {
        termina();
        avisos().Mensaje("No se pudo inicializar la impresora " + (imp ? imp->Nombre() : std::string()), vbCritical,
                         titulo);
        return;
    }
    w.ProcesaEventos();
    const MedidasFicha medidas =
        CalculaMedidasFicha(orientacion, sw, sh, plot.XMax(), plot.YMax(), w.Graf.XMax() - w.Graf.XMin());
    if (fondo) {
        Paso([&] { dat.FijaImagenFondoTrazado(w.PicFondo); });
        if (!dat.ImagenFondoTrazado()) fondo = false;
    }
    puntero(false);
    // The scale, asked until it is valid; Cancel gives the sheet up.
    double N = medidas.N;
    for (;;) {
        std::string respuesta;
        if (!avisos().Entrada("¿ Escala de dibujo ?", "Escala de dibujo", defGeneral::FormatoNumero(N, 1, 0),
                              respuesta)) {
            Paso([&] { plot.AnularDocumento(); });
            termina();
            return;
        }
        double v = 0;
        Paso([&] { v = defGeneral::ValNum(respuesta); });
        if (v >= 1 && v <= 100000000) {
            N = v;
            break;
        }
        w.Pitido();
    }
    puntero(true);
    MedidasFicha m = medidas;
    m.N = N;
    double escalaRef = 0;
    std::string nombre;
    Paso([&] { escalaRef = dat.EscalaRef(); });
    Paso([&] { nombre = dat.NombreArchivo(); });
    BloqueParametrosGraf bloque = BloqueFicha(m, orientacion, w.Graf.XMin(), w.Graf.YMin(), escalaRef, fondo, imagenRef, nombre);
    w.ProcesaEventos();
    Paso([&] { dat.TrazaGrafico(plot, bloque); });
    Paso([&] { plot.DibujaCopyRight(m.OX + m.W - 6, 2.6, 2.0, 0.0, -1); });
    Paso([&] {
        plot.FijaTipoLinea(0);
        plot.FijaGrosorLinea(0.15);
        plot.FijaColor(0);
        plot.Mover(3, 2);
        plot.Trazar(m.OX + m.W + 5, 2);
        plot.Trazar(m.OX + m.W + 5, m.OY + m.H + 8);
        plot.Trazar(3, m.OY + m.H + 8);
        plot.Trazar(3, 2);
    });
    Paso([&] { plot.FinalDocumento(); });
    termina();
}
