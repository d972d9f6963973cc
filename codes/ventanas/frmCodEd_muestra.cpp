// The code editor's sample picture and its list of user symbols.
#include <QComboBox>
#include <QLabel>
#include <QPixmap>

#include "codes/ventanas/AyudasVentana.h"
#include "codes/ventanas/frmCodEd.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral.h"
#include "core/base/defGeneral_codigos.h"
#include "core/vocabulario/defGraf.h"
#include "platform/Ajustes.h"

using namespace ayudas;

void frmCodEd::DibujaMuestra() {
    // Draws regTrabajo_ into the sample, then calls Eventos.
    muestra_.Dibuja(regTrabajo_);
    Eventos();
}

// Fills the user symbol list from the symbol files in the folder read from the settings under
// Instal and DatSimb.
void frmCodEd::CargaSimbolosUsuario() {
    std::string carpeta = ajustes().Lee(SubcadenaCaracteres(copyRight_, 0, 8), "Instal", "DatSimb", "");
    // An existing folder gets exactly one trailing "/". A missing or empty setting leaves an empty
    // folder string for ListaArchivosSimbolos.
    if (!carpeta.empty() && defGeneral::ExisteDir(carpeta)) carpeta = defGeneral::QuitaBarraFinal(carpeta) + "/";
    else carpeta.clear();
    auto* combo = Control<QComboBox>("cboSimboloUs");
    combo->clear();
    std::vector<std::int16_t> numeros;
    std::vector<std::string> nombres;
    const std::int32_t n = defGraf::ListaArchivosSimbolos(carpeta, numeros, nombres);
    // Each entry shows its number, formatted to width 5 by FormatoNumeroFijo, followed by the
    // name. The number is kept as item data for number-based selection. With no files, the list
    // stays empty with no selection.
    for (std::int32_t i = 0; i < n; ++i)
        combo->addItem(Q(defGeneral::FormatoNumeroFijo(numeros[i], 5, 0) + " " + nombres[i]),
                       static_cast<int>(numeros[i]));
    if (n > 0) combo->setCurrentIndex(0);
}
