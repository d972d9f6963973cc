#pragma once
// Reader of dBase tables (the attribute table of each shapefile layer, the
// map catalogue, the street tables): the header and field descriptors are
// checked and reported line by line, every whole record present is loaded
// into memory as it is stored, and the file is closed; fields are then looked
// up by record number and name.
//
// A table whose file is shorter than its header announces loads the records
// that are whole in the file and says so in its report; memory never grows
// past the file's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Type classes of a field.
inline constexpr std::int16_t ClaseCaracterDBF = 22;  // "C"
inline constexpr std::int16_t ClaseNumericoDBF = 11;  // "N" and "F"
inline constexpr std::int16_t ClaseOtraDBF = 0;       // "D", "L", "M" and any other

struct DescriptorCampoDBF {
    std::string Nombre;  // trimmed
    std::int16_t Tipo = ClaseOtraDBF;
    std::int32_t Longitud = 0;
};

// Whether a file looks like a dBase table as the reader takes it, from its
// header alone: the version's low bits 3, at least one field descriptor, a
// record of two bytes or more, a record count that is not negative and the
// descriptors' end mark where the header's length puts it.
bool IdentificaDBF(const std::string& ruta);

class LectorDBF {
public:
    // Loads the table at the path (any loaded table is discarded first,
    // unless the file is missing or not a regular file). The report's lines
    // are joined with CR LF. True when it is loaded.
    bool OpenDBFCat(const std::string& ruta, std::string& informe);
    // Discards the loaded table: "" when one was loaded, else
    // "Error: No inicializado.".
    std::string CloseDBFCat();
    // Number of records loaded; the record length (deletion flag included)
    // comes back in longitudRegistro. Both 0 when nothing is loaded.
    std::int32_t NumRegistrosDBF(std::int32_t& longitudRegistro) const;
    // Text of a field of record n (1-based), as stored (blanks kept), cut out
    // by bytes and decoded from Windows-1252. The name is matched in any case
    // with surrounding blanks ignored; the first field of that name wins. An
    // unknown record or name gives "", length 0 and class 0.
    std::string CampoDBF(std::int32_t n, std::string_view nombre, std::int32_t& longitud, std::int16_t& tipo) const;
    // The same by the field's index (IndiceCampoDBF), for readers that ask
    // the same fields of every record; -1 or an unknown index gives "".
    std::int32_t IndiceCampoDBF(std::string_view nombre) const;
    std::string CampoDBF(std::int32_t n, std::int32_t indice) const;
    // The fields in file order.
    void CamposDBF(std::int32_t& numero, std::vector<DescriptorCampoDBF>& campos) const;
    // Whether record n (1-based) is marked deleted ("*" as its first byte).
    bool RegistroBorradoDBF(std::int32_t n) const;

private:
    struct Campo {
        std::string nombre;  // cleaned: capitals, no control codes, trimmed
        char tipo = ' ';
        std::int32_t longitud = 0;
        std::int32_t decimales = 0;
        std::int32_t posicion = 0;  // byte offset in the record
    };
    void Vacia();
    const Campo* Busca(std::string_view nombre) const;

    bool cargada_ = false;
    std::vector<Campo> campos_;
    std::int32_t longitudRegistro_ = 0;
    std::int32_t registros_ = 0;
    // The records one after another, each longitudRegistro_ bytes as stored.
    std::vector<std::uint8_t> datos_;
};
