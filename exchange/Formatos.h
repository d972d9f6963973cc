#pragma once
// Every format of the drawings and data the program keeps or exchanges, in
// one table: its name, its extensions, its identify function, how the file
// picker of the format meets a file of another kind, the reader and the
// writer, the fuzz target that feeds the reader arbitrary bytes and the
// independent checker of the files written.
//
// Left out: the program's own working files and outputs, each described
// where it is read or written, because no drawing or exchanged data travels
// in them: the municipality table "TabMuni2" (sketch/fxcc/TablaMunicipios.h),
// the code buttons' file (codes/BotonesCodigos.h), "PuntosRef.txt"
// (core/base/ArchivosUsuario.h), the reports written as RTF or text
// (core/base/Informes.h), the record files of the attribute report window
// (reports/ArchivoRegistros.h) and the BMP picture of the screen sheet
// (raster/ArchivoBMP.h).
//
// Pickers: every file dialog that offers itself again after a refused name
// goes through the one loop of core/base/EleccionArchivo.h. Where the format has a message of its own for
// a file of another kind, its picker asks the identify function once the
// name passed the picker's checks, shows that message and reads nothing
// (`EleccionFormato::Identifica`). Where the picker only checks the name's
// extension and the file's presence, a file of another kind is taken and its
// reader refuses it with the reader's own message
// (`EleccionFormato::Lector`): the graphic file and the lists say so when
// their header is read, the FICC tramo file when its units are analysed, a
// shapefile when its layer is opened.
//
// A format the user never picks to be read (a file the program opens by its
// own name inside a folder it knows, as the parcel files of a sketch folder,
// or one it only writes) has no identify function: its reader's own checks
// speak for it.
#include <span>
#include <string>

enum class EleccionFormato {
    Identifica,  // the picker identifies the file and gives its message
    Lector,      // the picker takes the name; the reader refuses another kind
    NoSeElige,   // no picker reads a file of the format
};

struct Formato {
    const char* Nombre;
    // The extensions without their point, separated by ";".
    const char* Extensiones;
    // Whether a file looks like one of the format, from its signature and its
    // first bytes alone; null for a format the user never picks.
    bool (*Identifica)(const std::string& ruta);
    // How its picker meets a file of another kind, and where the picker (or
    // the first of them) lives.
    EleccionFormato Eleccion;
    const char* Selector;
    // Where its reading and writing live ("" for a format the program only reads).
    const char* Lector;
    const char* Escritor;
    // The fuzz target (fuzz/<name>.cpp) and the checker (a script under
    // tests/tools/ or an outside program on the PATH).
    const char* Fuzz;
    const char* Comprobador;
};

std::span<const Formato> Formatos();
