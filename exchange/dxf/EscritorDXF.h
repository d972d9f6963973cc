#pragma once
// The DXF export: the open document written as one plain-text DXF file of
// the R12 kind (HEADER, TABLES with one layer per code, the BLOCKS of the
// built-in symbols, ENTITIES, EOF). Symbols become INSERT entities of
// numbered blocks, lines POLYLINE entities, labels TEXT entities, spot
// heights a TEXT and a POINT. Each entity is made whole in memory and only
// then written; the file is written beside its target and replaces it only
// when the whole run got through. Plain C++.
#include <cstdint>
#include <string>
#include <vector>

class clDat;
class OyenteCalculo;
class ServicioTabla;

struct OpcionesExportacionDXF {
    std::string Archivo;              // the DXF file written
    std::string Bloques;              // "BLOCOL.DXF" beside the program
    double CoefSimbolos = 1.0;        // multiplies every symbol's scale
    bool ConvertirMsDos = false;      // texts and layers in the DOS code page
    bool EnviarSimbolosUsuario = false;
    std::int16_t FormatoSimbolos = 0;  // user blocks: 0 "zsm00123", 1 "123"
    ServicioTabla* Tabla = nullptr;    // codes to layers, or none
    OyenteCalculo* Oyente = nullptr;   // progress bar
};

struct ResultadoExportacionDXF {
    std::vector<std::string> Informe;  // the report's lines (element lines included)
    std::int32_t Transformados = 0;    // elements written
    bool Error = false;                // the file was not written; the old one stays
    std::string MensajeError;          // "Error …" for the error box
};

// The report's opening lines: the title, "Archivo de salida: …" (line 3)
// and the table's line (line 5), closed by 55 ">".
std::vector<std::string> InformeInicioDXF(const std::string& archivo, ServicioTabla* tabla);

// The layer of a code: the code trimmed, or through the table its external
// code ("" when the table has none).
std::string CapaCodigo(const std::string& codigo, ServicioTabla* tabla);
// The DXF colour number of a screen colour (0x00BBGGRR).
std::int32_t ColorDXF(std::int32_t color);
// The line that describes an element in the report ("   Cd: …  Tp: …  X: …  Y: …").
class cldGElto;
std::string LineaElementoDXF(const cldGElto& e);

// Writes the whole document. The display mode is 0 during the run and
// restored afterwards. Without the blocks file the program's own blocks
// are written after the message "No se encontró …".
ResultadoExportacionDXF EscribirDXF(clDat& dat, const OpcionesExportacionDXF& opciones);

// The BLOCKS section of the built-in symbols 0 to 12 (blocks "0" … "12"),
// drawn by the symbols' own figures about (0, 0), each inside a 4 × 4 box.
std::string SeccionBloquesDXF();
