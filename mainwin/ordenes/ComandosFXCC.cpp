/*
 * Two Archivo commands live here: importing a folder in FXCC/FXCU1/FXCR format, and exporting
 * general floors (GN) from a drawing. Each command refuses to run in query-only mode, and each
 * switches its own menu entry off through EntradaOcupada for as long as it runs, so it cannot be
 * entered twice. The export counts the parcel centroids of a .slv source, asks for a destination
 * folder, and runs the import dialog on that folder. Both paths end in AbrirMunicipioImportado,
 * which reads the imported municipality and shows the sketch recalculation dialog. Cede yields
 * through Y between steps, and most interface steps run inside Paso.
 */
#include "mainwin/ordenes/ComandosFXCC.h"

#include <optional>

#include "core/base/ClavesVentanas.h"
#include "core/base/ErrorSistema.h"
#include "core/base/RegistroVentanas.h"
#include "core/documento/OyenteCalculo.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/ArchivoSesion.h"
#include "mainwin/ordenes/Ordenes.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"
#include "sketch/fxcc/DialogoPlantasGN.h"
#include "sketch/fxcc/FuentePlantasGN.h"

namespace {

const char* const EntradaImportar = "mnuArchivoImportarFXCC";
const char* const EntradaPlantasGN = "mnuArchivoExportarSimulaFXCC";
const std::string TituloImportar = "Importar formato FXCC/FXCU1/FXCR";
const std::string TituloPlantasGN = "Plantas Generales GN para aplicación Quimbrel-CU1";

// Yields veces times; zero or a negative count yields nothing.
void Cede(int veces) {
    for (int i = 0; i < veces; ++i) Y();
}

std::string Caption(const MarcoPrincipal& m) { return m.Titulo(); }

// The entry of a command, off while the command runs and on again at every
// end. False when it was already off (the command is running).
class EntradaOcupada {
public:
    EntradaOcupada(MarcoPrincipal& m, const char* nombre) : m_(m), nombre_(nombre) {}
    // The entry is switched back on only by the instance whose Toma succeeded, so a refused second
    // call never turns on an entry that a running command still holds.
    ~EntradaOcupada() {
        if (tomada_) m_.ActivaEntrada(nombre_, true);
    }
    bool Toma() {
        // An entry that is already off means the command is running, so the call is refused
        // without changing anything.
        if (!m_.EntradaActiva(nombre_)) return false;
        m_.ActivaEntrada(nombre_, false);
        tomada_ = true;
        return true;
    }

private:
    MarcoPrincipal& m_;
    const char* nombre_;
    bool tomada_ = false;
};

// The main window's progress bar as a run's listener.
class BarraPrincipal : public OyenteCalculo {
public:
    explicit BarraPrincipal(MarcoPrincipal& m) : m_(m) {}
    void BarInicio(const std::string& t, double a, double b) override { m_.PBarInicio(t, a, b); }
    void BarValor(double v) override { m_.PBarValor(v); }
    void BarFinal() override { m_.PBarFinal(); }

private:
    MarcoPrincipal& m_;
};

// The exchange folder the export made: deleted with everything in it when
// the chain ends, however it ends.
class CarpetaDeIntercambio {
public:
    // Because of this destructor, every return out of GenerarPlantasGN after Toma removes the
    // folder, including the returns inside the catch blocks.
    ~CarpetaDeIntercambio() { Borra(); }
    void Toma(const std::string& ruta) { ruta_ = ruta; }
    // The path is cleared before the deletion, so the explicit call followed by the destructor
    // deletes the folder only once. With no path taken, nothing is deleted.
    void Borra() {
        if (ruta_.empty()) return;
        const std::string r = ruta_;
        ruta_.clear();
        PasoProtegido([&] { defGeneral::BorraCarpeta(r); });
    }

private:
    std::string ruta_;
};

}  // namespace

// The import entry sits under Importar at place 70, the export under Exportar at 45. These actions
// are registered without Callado.
void RegistraComandosFXCC(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m) {
    t.Registra({.Nombre = EntradaImportar,
                .Padre = "mnuArchivoImportar",
                .Lugar = 70,
                .Texto = "Carpeta en formato &FXCC / FXCU1 / FXCR",
                .Accion = [&s, &m] { mnuArchivoImportarFXCC_Click(s, m); }});
    t.Registra({.Nombre = EntradaPlantasGN,
                .Padre = "mnuArchivoExportar",
                .Lugar = 45,
                .Texto = "Plantas Generales &GN para aplicación Quimbrel-CU1",
                .Accion = [&s, &m] { mnuArchivoExportarSimulaFXCC_Click(s, m); }});
}

void mnuArchivoImportarFXCC_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    if (s.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, Caption(m));
        return;
    }
    if (s.HayArchivo()) {
        avisos().Mensaje("Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR",
                         vbInformation, Caption(m));
        return;
    }
    EntradaOcupada entrada(m, EntradaImportar);
    if (!entrada.Toma()) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.EBarMensaje(TituloImportar); });
    Cede(2);

    std::int16_t normas = 0, codDel = 0, codMun = 0;
    std::string id;
    bool importado = false;
    // The dialog's values are read only after Muestra returns. importado turns true only when the
    // whole step ran, so a missing dialog or a failed step skips the opening of the municipality.
    Paso([&] {
        std::unique_ptr<DialogoImportacionFXCC> d = Ventanas::Crea(Ventanas::frmRFXCC);
        if (!d) {
            avisos().Pitido();  // no import dialog in this program
            return;
        }
        d->valCopyRight(s.TextoFamilia);
        d->valPathDatFmt(s.Rutas.PathDatFmt);
        d->valPathDatGen(s.Rutas.PathDatGen);
        d->valPathDatImag(s.Rutas.PathDatImag);
        d->valPathDatCroquis(s.Rutas.PathDatCrq);
        if (const QIcon* i = m.Icono()) d->valIcon(*i);
        d->Muestra(m.Propietario());
        normas = d->valNormas();
        codDel = d->valCodDel();
        codMun = d->valCodMun();
        id = d->valId();
        importado = true;
    });
    Cede(2);
    if (importado) Paso([&] { AbrirMunicipioImportado(s, m, TituloImportar, false, normas, codDel, codMun, id); });
    Paso([&] { m.EBarMensajeDefecto(); });
    Cede(2);
}

// A missing municipality file returns silently, while a read failure (a non-empty text from
// LeeArchivoMunicipio) is reported. topologia is false from the import and true from the export.
void AbrirMunicipioImportado(const SesionPrincipal& s, MarcoPrincipal& m, const std::string& titulo, bool topologia, std::int16_t normas,
                             std::int16_t codDel, std::int16_t codMun, const std::string& idInt) {
    const std::string raiz = s.Rutas.PathDatCrq;
    const std::string archivo = defCroquis::ArchivoMunicipio(raiz, codDel, codMun, idInt, normas);
    if (!defGeneral::ExisteArchivo(archivo)) return;
    DatMUN d;
    if (!LeeArchivoMunicipio(archivo, d, codDel, codMun, idInt, normas).empty()) {
        avisos().Mensaje("No se pudo calcular superficies...(Abrir Municipio 2)", vbExclamation, titulo);
        return;
    }
    // The folder is the root, then CodDel formatted to 2 places, CodMun to 3, the first character
    // of IdInt uppercased, and "R1" when Normas is 240 or "U1" otherwise. Example: 12, 345, "abc",
    // 240 gives root + "12345AR1".
    const std::string letra = defGeneral::Mayusculas(SubcadenaCaracteres(defGeneral::QuitaBlancos(d.IdInt), 0, 1));
    const std::string carpeta = raiz + defGeneral::FormatoNumeroFijo(d.CodDel, 2, 0) +
                                defGeneral::FormatoNumeroFijo(d.CodMun, 3, 0) + letra + (d.Normas == 240 ? "R1" : "U1");
    // Negative codes are refused even when a folder with that name exists.
    if (!defGeneral::ExisteCarpeta(carpeta) || d.CodDel < 0 || d.CodMun < 0) {
        avisos().Mensaje("No se pudo calcular superficies...(Abrir Municipio 3)", vbExclamation, titulo);
        return;
    }
    // Failures here pass silently: the recalculation reports what it cannot reach.
    for (const char* sub : {"Fotos", "Croquis"}) {
        const std::string ruta = carpeta + "/" + sub;
        if (!defGeneral::ExisteCarpeta(ruta)) Paso([&] { archivos().CreaCarpeta(ruta); });
    }
    // The dialog is created outside Paso, so that its absence can be caught with a beep.
    std::unique_ptr<DialogoRecalculoCroquis> r = Ventanas::Crea(Ventanas::frmTopoCrq);
    if (!r) {
        avisos().Pitido();  // no recalculation dialog in this program
        return;
    }
    Paso([&] {
        r->valCopyRight(s.TextoFamilia);
        r->valPathParcelas(carpeta + "/Croquis/");
        r->valDatosMunicipio(d);
        r->valParActual(nullptr);
        r->valTopoCal(topologia);
        r->valTitulo(titulo);
        if (const QIcon* i = m.Icono()) r->valIcon(*i);
        r->Muestra(m.Propietario());
    });
    // The dialog is released before yielding.
    r.reset();
    Cede(2);
}

// ---- General floors for the sketch application ----------------------------------------

void mnuArchivoExportarSimulaFXCC_Click(SesionPrincipal& s, MarcoPrincipal& m) {
    // With a document open, it must have elements, codes and surfaces; stale surfaces only warn.
    // With no document, origen stays empty and GenerarPlantasGN asks for a source file.
    if (s.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, Caption(m));
        return;
    }
    std::string origen;
    if (s.HayArchivo()) {
        clDat& dat = *s.Dat;
        origen = dat.NombreArchivo();
        if (dat.NumeroElementos() < 1) {
            avisos().Mensaje("El archivo gráfico " + origen + " no contiene elementos gráficos.", vbExclamation,
                             Caption(m));
            return;
        }
        if (dat.NumeroCodigos() <= 0) {
            avisos().Mensaje("No hay códigos.", vbOKOnly, Caption(m));
            return;
        }
        if (!dat.HaySuperficies()) {
            avisos().Mensaje("¡ No hay cálculo de superficies !\n", vbExclamation, TituloPlantasGN);
            return;
        }
        if (dat.SuperficiesDesfasadas())
            avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                             vbExclamation, TituloPlantasGN);
    }
    EntradaOcupada entrada(m, EntradaPlantasGN);
    if (!entrada.Toma()) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.PonerModoVisualizacion(true); });
    Paso([&] { m.EBarMensaje(TituloPlantasGN); });
    Cede(2);
    if (!origen.empty()) {
        // The open document is saved before its file name is passed on as the source read from
        // disk.
        Paso([&] { m.GuardarArchivoGrafico(true); });
        Cede(2);
    }
    Paso([&] { GenerarPlantasGN(s, m, origen); });
    Paso([&] { m.EBarMensajeDefecto(); });
    Cede(2);
}

// If origen is not an existing file (empty included), an open dialog asks for the .slv file, and
// cancelling ends the command. A non-empty text from ComprobacionFuenteGN is the reason for
// refusing the source.
void GenerarPlantasGN(SesionPrincipal& s, MarcoPrincipal& m, const std::string& origen) {
    std::string ruta = origen;
    if (!defGeneral::ExisteArchivo(ruta)) {
        m.EBarMensaje(TituloPlantasGN + ": Archivo .slv origen de datos.");
        bool soloLectura = false, cancelado = false;
        DialogoAbrirArchivo(s, m.Titulo(), ruta, soloLectura, cancelado, "");
        if (cancelado || ruta.empty()) return;
        m.EBarMensaje(TituloPlantasGN + ".");
    }
    const std::string rechazo = ComprobacionFuenteGN(ruta, s.TextoFamilia);
    if (!rechazo.empty()) {
        avisos().Mensaje(rechazo, vbExclamation, Caption(m));
        return;
    }

    CarpetaDeIntercambio intercambio;
    std::int16_t normas = 0, codDel = 0, codMun = 0;
    std::string id;
    try {
        {
            // The hourglass from the opening of the source to the end of its count.
            std::optional<Reloj> espera(std::in_place, m);
            Y();
            // A separate copy of the source is opened only to count its parcel centroids, with the
            // main progress bar, and it is closed before any dialog opens.
            std::unique_ptr<clDat> doc = AbreFuenteGN(ruta, s.TextoFamilia, s.Rutas.PathDatImag, s.Gm.get());
            if (!doc) return;
            if (!doc->HaySuperficies()) {
                doc.reset();
                espera.reset();
                avisos().Mensaje("¡ No hay cálculo de superficies !\n", vbExclamation, TituloPlantasGN);
                return;
            }
            if (doc->SuperficiesDesfasadas())
                avisos().Mensaje("¡ Hubo modificaciones posteriores que pueden invalidar el cálculo de superficies !",
                                 vbExclamation, TituloPlantasGN);
            BarraPrincipal barra(m);
            const std::int32_t parcelas = CuentaCentroidesParcelaGN(*doc, &barra);
            doc.reset();
            espera.reset();
            Cede(2);
            // With no valid centroid there is nothing to export, so the command stops here.
            if (parcelas < 1) {
                avisos().Mensaje("No se encontraron centroides de parcela válidos en el archivo:\n" + ruta,
                                 vbExclamation, Caption(m));
                return;
            }
        }

        std::string destino;
        std::int16_t del = 0, mun = 0;
        {
            std::unique_ptr<DialogoPlantasGN> x = Ventanas::Crea(Ventanas::frmFSimulaFXCC);
            if (!x) {
                avisos().Pitido();  // no export dialog in this program
                return;
            }
            x->valCopyRight(s.TextoFamilia);
            x->valPathDatFmt(s.Rutas.PathDatFmt);
            x->valPathDatImag(s.Rutas.PathDatImag);
            x->valNombreArchivo(ruta);
            x->Muestra(m.Propietario());
            destino = x->valPathDestino();
            // The folder is taken as soon as the dialog returns, so every later exit deletes it.
            // An empty destination makes Borra do nothing.
            intercambio.Toma(destino);
            del = x->valDelegacion();
            mun = x->valMunicipio();
        }
        Cede(2);
        if (destino.empty() || !defGeneral::ExisteCarpeta(destino)) return;

        // The import dialog runs on the exchange folder, with the chosen delegation and
        // municipality filled in.
        std::unique_ptr<DialogoImportacionFXCC> r = Ventanas::Crea(Ventanas::frmRFXCC);
        if (!r) {
            avisos().Pitido();  // no import dialog in this program
            return;
        }
        r->valCopyRight(s.TextoFamilia);
        r->valPathDatFmt(s.Rutas.PathDatFmt);
        r->valPathDatGen(s.Rutas.PathDatGen);
        r->valPathDatImag(s.Rutas.PathDatImag);
        r->valPathDatCroquis(s.Rutas.PathDatCrq);
        r->valCarpetaFXCC(destino);
        r->valCodDel(del);
        r->valCodMun(mun);
        r->valTitulo(TituloPlantasGN);
        // From here on a step that fails is passed over.
        Paso([&] { if (const QIcon* i = m.Icono()) r->valIcon(*i); });
        Paso([&] { r->Muestra(m.Propietario()); });
        Paso([&] {
            normas = r->valNormas();
            codDel = r->valCodDel();
            codMun = r->valCodMun();
            id = r->valId();
        });
        r.reset();
        Cede(2);
    } catch (const ErrorSistema& e) {
        avisos().Mensaje(TextoErrorVentana(e), vbCritical, Caption(m));
        Paso([&] { m.EBarMensajeDefecto(); });
        return;
    } catch (...) {
        AvisaErrorInesperado(Caption(m));
        Paso([&] { m.EBarMensajeDefecto(); });
        return;
    }
    // The exchange folder is deleted before the municipality is opened, so it is already gone
    // during the recalculation.
    intercambio.Borra();
    Cede(2);
    Paso([&] { AbrirMunicipioImportado(s, m, TituloPlantasGN, true, normas, codDel, codMun, id); });
}
