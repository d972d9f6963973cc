/*
 * Shows the list window modally for the asked type, then reads the list's path and the non-empty
 * entries of its list. When no window is made, the result is an empty list and an empty path.
 */
#include "lists/ventanas/EleccionListaArchivos.h"

#include <QWidget>

#include "comunes/ventanas/VentanaHerramienta.h"
#include "comunes/ventanas/VentanasIntercambio.h"
#include "core/base/ClavesVentanas.h"

std::vector<RegListaArchivos> EligeListaArchivos(QWidget* dueño, const std::string& copyRight, std::int32_t tipo,
                                                 std::string& archivoLAG) {
    std::vector<RegListaArchivos> lista;
    archivoLAG.clear();
    std::unique_ptr<VentanaHerramienta> v = Ventanas::Crea(Ventanas::frmArchivos, dueño);
    if (!v) return lista;
    v->valCopyRight(copyRight);
    v->valSoloConsulta(false);
    v->valTipo(tipo);
    v->ValAnularCatastro(false);
    if (dueño) v->valIcon(dueño->windowIcon());
    v->MuestraModal();
    Intercambio::Cede(2);
    archivoLAG = v->valArchivoLAG();
    std::vector<RegListaArchivos> r;
    const std::int32_t n = v->LeerListaArchivos(r);
    // At most n entries are taken even if the vector holds more, and empty entries are dropped.
    for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(r.size()); ++i)
        if (!r[static_cast<std::size_t>(i)].Vacio()) lista.push_back(r[static_cast<std::size_t>(i)]);
    return lista;
}
