/*
 * Fills a descriptor for a new file from the caller's path, signature, read-only flag and style,
 * and gives every other field set here a fixed default.
 */
#include "core/documento/ArchivoNuevo.h"

DatINI DatosNuevoArchivo(const std::string& ruta, const std::string& firma, bool soloConsulta,
                         std::int16_t estilo) {
    DatINI d;
    d.ArchivoGrafico = ruta;
    d.Firma = firma;
    // True is stored as -1 and false as 0.
    d.SoloConsulta = soloConsulta ? -1 : 0;
    d.ClaseGrafico = 2;
    d.DatoCreacion6 = 3;
    d.DatoCreacion8 = 0;
    d.ModoAjuste = 0;
    d.GeoAutomatica = 0;
    d.ValorInterno = 2;
    d.ColorFondo = 0;
    d.DatoCreacionDoble = 1000.0 / 25;
    d.EscalaRefArchivo = 1000;
    d.EstiloDatos = estilo;
    d.AnguloGiro[0] = 0;
    d.LimiteXMin[0] = 300000;
    d.LimiteYMin[0] = 4000000;
    d.LimiteXMax[0] = 301000;
    d.LimiteYMax[0] = 4000500;
    return d;
}
