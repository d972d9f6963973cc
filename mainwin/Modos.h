#pragma once
// What the mode captions, check marks and mode buttons of the main window
// show for a drawing state: the decisions of the mode refresh, without a
// window.
#include <optional>
#include <string>

#include "core/estado/EstadoVentana.h"

struct VistaModos {
    std::string Conmutar;  // caption of Dibujo > "&Conmutar modo ..."
    bool PtSituac = false, PtSituAng = false, PtTamAng = false, ModoCont = false;
    bool Incremento = false;  // Dibujo > "&Incremento automático" and "IncAuto"
    bool Cuadricula = false, ProxBloq = false, ProxCod = false, ProxVisualizar = false;
    std::string ProximoModo;  // caption of the snap-preference entry
    bool ProxPt = false, ProxLin = false;
    bool ReferenciaActiva = false;  // reference graphic file entries enabled
    // "AGRef": pressed, released, or left as it is.
    std::optional<bool> AGRef;
    bool ProximoReferencia = false;
    bool CaratulaActiva = false, CaratulaVisible = false;
    bool ImagenRef = false, VsI = false;
    bool ImagenRefSinDesplazamiento = false;  // the copy's displacement becomes undefined
    bool InfoSpf = false;
    bool Orto = false;
};

// documentoAbierto: a document exists and is open; referenciaAbierta: the
// reference document exists and is open.
VistaModos CalculaModos(const EstadoVentana& e, bool documentoAbierto, bool referenciaAbierta);
