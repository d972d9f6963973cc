#pragma once
// A FICC set read back as the import run reads it, for the round trips
// through the writer and the export run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/defGeneral_codigos.h"
#include "exchange/ficc/EscritorFICC.h"
#include "exchange/ficc/LectorFICC.h"
#include "exchange/ficc/UnidadCapturaFICC.h"

// Reads every unit of a set, from its tramo file, into a document, as the
// import run does: the header analysed, the attributes loaded, the units in
// the order found, sizes from the records.
inline void LeeConjuntoFICC(VarianteFICC v, const std::string& tramos, clDat& destino, InformeFICC& log) {
    const UnidadesTramos u = LectorFICC(v).ExplorarUnidades(tramos);
    ASSERT_NE(u.Cabecera.TipoSeparador, 0) << u.Cabecera.Texto;
    const std::string ext = tramos.substr(tramos.rfind('.') + 1), base = tramos.substr(0, tramos.rfind('.'));
    const bool largas = ext.size() == 3;
    CodigosDGC dgc(v, destino);
    std::unique_ptr<ArchivoFICC> a =
        OpenArchivo(base + (largas ? (EsRustica(v) ? ".qat" : ".hat") : ".a"), u.Cabecera.TipoSeparador);
    for (bool hay = a->LeerRegistro(); hay && a->LeerRegistro();) dgc.AñadeAtributo(AtributoFICC::DeRegistro(a->Registro));
    for (const std::string& unidad : u.Unidades) {
        LectorUnidadCaptura l(v, destino, dgc);
        l.ArchivoBase = base;
        l.ExtensionesZorvi = largas;
        l.TipoSeparador = u.Cabecera.TipoSeparador;
        l.HayRepetidas = u.HayRepetidas();
        l.AnguloCentroides = u.Cabecera.AnguloCentroides;
        l.DelegacionCabecera = u.Cabecera.DelegacionCabecera;
        l.MunicipioCabecera = u.Cabecera.MunicipioCabecera;
        l.UnidadElegida = defGeneral::QuitaBlancos(unidad);
        l.TamañoDeCodigo = false;
        l.Informe = &log;
        bool cancelar = false;
        l.LeerUnidadCaptura(cancelar);
        EXPECT_FALSE(cancelar);
    }
}

