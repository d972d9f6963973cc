#pragma once
// Every file format the program reads or writes, in one table: its name, its
// extensions, the identify function that pickers and imports ask before they
// open anything, the reader and the writer, the fuzz target that feeds the
// reader arbitrary bytes and the independent checker of the files written.
//
// A format the user never picks (a file the program opens by its own name
// inside a folder it knows, as the parcel files of a sketch folder) has no
// identify function: its reader's own checks speak for it.
#include <span>
#include <string>

struct Formato {
    const char* Nombre;
    // The extensions without their point, separated by ";".
    const char* Extensiones;
    // Whether a file looks like one of the format, from its signature and its
    // first bytes alone; null for a format the user never picks.
    bool (*Identifica)(const std::string& ruta);
    // Where its reading and writing live ("" for a format the program only reads).
    const char* Lector;
    const char* Escritor;
    // The fuzz target (fuzz/<name>.cpp) and the checker (a script under
    // tests/tools/ or an outside program on the PATH).
    const char* Fuzz;
    const char* Comprobador;
};

std::span<const Formato> Formatos();
