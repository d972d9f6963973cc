#pragma once
// Telling the street files the linear-entity imports read from any other
// file before reading them: the CSU reference file and the VIA-DGC street
// file, and what the imports say of a file of another kind.
#include <string>

// Whether a file looks like a CSU reference file, from its first line
// alone: the record type's two figures, a line of at most the record's 94
// characters ended within the first bytes (shorter lines read padded), in a
// file of at least one record.
bool IdentificaCSU(const std::string& ruta);
// Whether a file looks like a VIA-DGC street file, from its first record
// alone: the record type's two figures and a record of 120 characters, ended
// by CR or LF or, in the fixed form, followed by the next record's figures.
bool IdentificaVAS(const std::string& ruta);
// What the imports say of a file of another kind.
std::string TextoNoEsCSU(const std::string& ruta);
std::string TextoNoEsVAS(const std::string& ruta);
