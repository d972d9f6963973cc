/*
 * Imports an FXCC, FXCU1 or FXCR exchange folder from the Archivo menu, refusing when in
 * consult-only mode or while a document is open. While the command runs its menu entry is disabled
 * through EntradaOcupada, so a second click meanwhile returns at once. The import dialog comes
 * from Ventanas::Crea, which may give none, in which case there is only a beep. The four values
 * that dialog returns go to AbrirMunicipioImportado. That function reads the municipality file,
 * derives the municipality folder, creates its Fotos and Croquis subfolders and shows the
 * recalculation dialog over the Croquis parcels.
 */
#include "mainwin/ventanas/ComandosFXCC.h"

#include <QAction>

#include "core/base/ClavesVentanas.h"
#include "core/base/RegistroVentanas.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "mainwin/ventanas/ComandosPrincipales.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"
#include "sketch/DialogoRecalculoCroquis.h"
#include "sketch/RegistroMunicipio.h"
#include "sketch/defCroquis.h"
#include "sketch/fxcc/DialogoImportacionFXCC.h"

namespace {

// The same name serves both the registration and the EntradaOcupada guard, so the guard disables
// the entry the user clicked.
const char* const EntradaImportar = "mnuArchivoImportarFXCC";
const std::string TituloImportar = "Importar formato FXCC/FXCU1/FXCR";

// This calls Y the given number of times. Zero or a negative count calls it none.
void Cede(int veces) {
    for (int i = 0; i < veces; ++i) Y();
}

// The window title becomes the caption of every message box in this file.
std::string Caption(const frmVondMain& m) { return m.windowTitle().toStdString(); }

// The entry of a command, off while the command runs and on again at every
// end. False when it was already off (the command is running).
class EntradaOcupada {
public:
    // When Entrada yields null, Toma still succeeds and nothing is enabled or disabled.
    EntradaOcupada(frmVondMain& m, const char* nombre) : a_(m.Entrada(nombre)) {}
    // The entry is re-enabled only if this object took it, so a refused second run leaves the
    // running command's entry off.
    ~EntradaOcupada() {
        if (a_ && tomada_) a_->setEnabled(true);
    }
    bool Toma() {
        if (a_ && !a_->isEnabled()) return false;
        if (a_) a_->setEnabled(false);
        tomada_ = true;
        return true;
    }

private:
    QAction* a_;
    bool tomada_ = false;
};

}  // namespace

void RegistraComandosFXCC(TablaComandos& t, frmVondMain& m) {
    t.Registra({.Nombre = EntradaImportar,
                .Padre = "mnuArchivoImportar",
                .Lugar = 70,
                .Texto = "Carpeta en formato &FXCC / FXCU1 / FXCR",
                .Accion = [&m] { mnuArchivoImportarFXCC_Click(m); }});
}

void mnuArchivoImportarFXCC_Click(frmVondMain& m) {
    if (m.ModoSoloConsulta) {
        avisos().Mensaje("Modo Sólo Consulta: Función no disponible.", vbInformation, Caption(m));
        return;
    }
    if (m.HayArchivo()) {
        avisos().Mensaje("Se debe de estar en situación 'todo cerrado' para poder importar FXCC/FXCU1/FXCR",
                         vbInformation, Caption(m));
        return;
    }
    EntradaOcupada entrada(m, EntradaImportar);
    // The two refusals above come before the guard, so they never disable the entry.
    if (!entrada.Toma()) return;
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.mnuInfoAnular_Click(); });
    Paso([&] { m.EBarMensaje(TituloImportar); });
    Cede(2);

    std::int16_t normas = 0, codDel = 0, codMun = 0;
    std::string id;
    bool importado = false;
    Paso([&] {
        // With no dialog, importado stays false and no municipality is opened.
        std::unique_ptr<DialogoImportacionFXCC> d = Ventanas::Crea(Ventanas::frmRFXCC);
        if (!d) {
            avisos().Pitido();  // no import dialog in this program
            return;
        }
        d->valCopyRight(m.TextoFamilia);
        d->valPathDatFmt(m.Rutas.PathDatFmt);
        d->valPathDatGen(m.Rutas.PathDatGen);
        d->valPathDatImag(m.Rutas.PathDatImag);
        d->valPathDatCroquis(m.Rutas.PathDatCrq);
        d->valIcon(m.windowIcon());
        d->Muestra(&m);
        normas = d->valNormas();
        codDel = d->valCodDel();
        codMun = d->valCodMun();
        id = d->valId();
        // importado becomes true once Muestra returns, and the four values are read at that point.
        importado = true;
    });
    Cede(2);
    if (importado) Paso([&] { AbrirMunicipioImportado(m, TituloImportar, false, normas, codDel, codMun, id); });
    Paso([&] { m.EBarMensajeDefecto(); });
    Cede(2);
}

void AbrirMunicipioImportado(frmVondMain& m, const std::string& titulo, bool topologia, std::int16_t normas,
                             std::int16_t codDel, std::int16_t codMun, const std::string& idInt) {
    const std::string raiz = m.Rutas.PathDatCrq;
    // The file name is derived from the import values. If the file does not exist, the function
    // returns silently, without a message.
    const std::string archivo = defCroquis::ArchivoMunicipio(raiz, codDel, codMun, idInt, normas);
    if (!defGeneral::ExisteArchivo(archivo)) return;
    DatMUN d;
    // A non-empty result from LeeArchivoMunicipio is treated as a failure to read.
    if (!LeeArchivoMunicipio(archivo, d, codDel, codMun, idInt, normas).empty()) {
        avisos().Mensaje("No se pudo calcular superficies...(Abrir Municipio 2)", vbExclamation, titulo);
        return;
    }
    // Only the first character of IdInt, after QuitaBlancos, is kept, in upper case. Normas 240
    // adds "R1" and any other value adds "U1", so with a letter "A" the folder name ends in "AR1"
    // or "AU1".
    const std::string letra = defGeneral::Mayusculas(SubcadenaCaracteres(defGeneral::QuitaBlancos(d.IdInt), 0, 1));
    const std::string carpeta = raiz + defGeneral::FormatoNumeroFijo(d.CodDel, 2, 0) +
                                defGeneral::FormatoNumeroFijo(d.CodMun, 3, 0) + letra + (d.Normas == 240 ? "R1" : "U1");
    // Negative codes are refused in the same check as a missing folder, so both cases give the
    // same message.
    if (!defGeneral::ExisteCarpeta(carpeta) || d.CodDel < 0 || d.CodMun < 0) {
        avisos().Mensaje("No se pudo calcular superficies...(Abrir Municipio 3)", vbExclamation, titulo);
        return;
    }
    // Failures here pass silently: the recalculation reports what it cannot reach.
    for (const char* sub : {"Fotos", "Croquis"}) {
        const std::string ruta = carpeta + "/" + sub;
        if (!defGeneral::ExisteCarpeta(ruta)) Paso([&] { archivos().CreaCarpeta(ruta); });
    }
    std::unique_ptr<DialogoRecalculoCroquis> r = Ventanas::Crea(Ventanas::frmTopoCrq);
    if (!r) {
        avisos().Pitido();  // no recalculation dialog in this program
        return;
    }
    Paso([&] {
        r->valCopyRight(m.TextoFamilia);
        // The recalculation works on the Croquis subfolder that the loop above ensured.
        r->valPathParcelas(carpeta + "/Croquis/");
        r->valDatosMunicipio(d);
        r->valParActual(nullptr);
        r->valTopoCal(topologia);
        r->valTitulo(titulo);
        r->valIcon(m.windowIcon());
        r->Muestra(&m);
    });
    // The dialog is destroyed before the final yields.
    r.reset();
    Cede(2);
}

