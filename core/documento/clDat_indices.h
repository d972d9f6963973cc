#pragma once
// The document's indices over its element records (see clDat_indices.cpp).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/documento/clDat.h"
#include "core/geometria/IndiceCajas.h"

struct clDat::IndicesElementos {
    bool cajasVigentes = false;
    bool idsVigentes = false;
    IndiceCajas cajas;
    // Records whose box is not a finite one: every search reads them.
    std::vector<std::int32_t> sinCaja;
    // Record indices of each Id, in table order, dead records included.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> porId;
    // The boxes the redraw culls a view by (CajaDibujo), and the records it
    // reads on every redraw whatever the view.
    bool dibujoVigente = false;
    IndiceCajas dibujo;
    std::vector<std::int32_t> dibujoSiempre;
    // A box holding every box ever put in `dibujo` since it was built (it
    // never shrinks): a view that holds it reads the table whole.
    bool hayExtensionDibujo = false;
    CajaIndice extensionDibujo;
};
