#pragma once
// A FICC set read back as the import run reads it, for the round trips
// through the writer and the export run; small classic sets written by the
// writer for the tests of the import run and its windows, and the ".lag"
// list of a run as Python's struct module reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

namespace prueba_ficc {

// A set of the writer ("set" + "U" or "R" in the folder), its tramo file
// returned: in every unit one tramo (every other one with its text in the
// attribute file), one symbol and one label of the codes 005201, 100101 and
// 003001; the units in the order given. Classic rural keys are "EEEZZPPP";
// MUC sets are of the municipality 28900, their rural keys "28900SPPP".
inline std::string EscribeConjunto(const std::string& carpeta, const std::vector<std::string>& unidades,
                                   bool rustica = false, FormatoFICC formato = FormatoFICC::Clasico) {
    OpcionesFICC op;
    op.Formato = formato;
    op.Ambito = rustica ? AmbitoFICC::Rustica : AmbitoFICC::Urbana;
    op.RutaSalida = carpeta + "/set";
    op.Cabecera = {0, 16, 80, "VILLA", "PRUEBA", 1000, 30, "", 1, 1, 2024};
    if (formato == FormatoFICC::MUC) op.Cabecera = {28, 28, 900, "VILLA", "PRUEBA", 1000, 0, "25830", 1, 1, 2024};
    EscritorFICC w(op, {});
    w.AbrirArchivosFICC();
    cldGElto& e = w.Elemento();
    const auto exporta = [&](std::int32_t codigo) {
        std::string m;
        w.CodigoFICC = codigo;
        w.ExportarElemento(m);
    };
    int k = 0;
    for (const std::string& u : unidades) {
        if (rustica && formato == FormatoFICC::MUC)
            w.EscribirUnidadCaptura(static_cast<std::int16_t>(std::stoi(u.substr(6, 3))),
                                    static_cast<std::int32_t>(defGeneral::ValorCaracterCodigo(u.substr(5, 1))));
        else if (rustica)
            w.EscribirUnidadCaptura(static_cast<std::int16_t>(std::stoi(u.substr(5, 3))),
                                    static_cast<std::int16_t>(std::stoi(u.substr(3, 2))),
                                    static_cast<std::int16_t>(std::stoi(u.substr(0, 3))));
        else
            w.EscribirUnidadCaptura(u);
        const double x = 400000 + 100 * ++k;
        e.Borra();
        e.Tipo(201);
        e.Codigo("005201");
        e.AñadePunto(x, 4400000, 0);
        e.AñadePunto(x + 10, 4400010, 0);
        if (k % 2) e.AtrTextual = "LINDERO DE LA UNIDAD NUMERO " + std::to_string(k);
        exporta(5201);
        e.Borra();
        e.Tipo(101);
        e.Codigo("100101");
        e.X0 = x, e.Y0 = 4400020, e.Z0 = 600;
        e.Ancho(10);
        exporta(100101);
        e.Borra();
        e.Tipo(301);
        e.Codigo("003001");
        e.X0 = x, e.Y0 = 4400030;
        e.Alto(10);
        e.Rotulo("CALLE " + std::to_string(k));
        exporta(3001);
    }
    w.CerrarArchivosFICC();
    return EscritorFICC::NombreArchivo(op, EscritorFICC::T);
}

// The list as Python's struct module reads it: the eight header numbers on
// the first line, then one line per record: its four numbers, sheet and
// file, or "ceros" for a record of zero bytes.
inline std::string LeeConPython(const std::string& ruta) {
    const std::string guion =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "h=struct.unpack('<8I',d[:32])\n"
        "print(' '.join('%X'%v if i==1 else str(v) for i,v in enumerate(h)))\n"
        "for k in range(32,len(d),160):\n"
        "  r=d[k:k+160]\n"
        "  a,b,c,e=struct.unpack('<4i',r[:16])\n"
        "  if r==bytes(160): print('ceros'); continue\n"
        "  print(a,b,c,e,'['+r[16:32].decode('cp1252').rstrip(' ')+']','['+r[32:].decode('cp1252').rstrip(' ')+']')\n";
    const std::string salida = ruta + ".txt", script = ruta + ".py";
    std::ofstream(script) << guion;
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + ruta + "' > '" + salida + "'").c_str()), 0);
    std::ifstream f(salida);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace prueba_ficc
