#pragma once
// A text file read line by line for the GML readers: lines end at LF, CR LF
// and CR, their bytes are kept as they are, and a line longer than
// defGMLParcela::LongitudMaximaLinea stops the reading.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Archivos.h"

namespace defGMLParcela {

// What the GML readers raise on bad input: a file that could not be read, a
// line past the limit, a value or a structure the reader cannot take. The
// readers turn it into their status; anything else is no input's fault and
// goes on to the caller.
struct FalloLecturaGML : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LineasGML {
public:
    // nullptr when the file cannot be opened for reading.
    static std::unique_ptr<LineasGML> Abre(const std::string& ruta);
    explicit LineasGML(std::unique_ptr<LecturaArchivo> archivo);

    // The next line without its end; false at the end of the file. Throws
    // FalloLecturaGML when the file fails or the line passes the limit.
    bool Siguiente(std::string& linea);

private:
    bool Llena();

    std::unique_ptr<LecturaArchivo> archivo_;
    std::vector<char> memoria_;
    std::size_t inicio_ = 0, fin_ = 0;
    bool trasCR_ = false;  // the last line ended at a CR: a LF right after it belongs to it
};

}  // namespace defGMLParcela
