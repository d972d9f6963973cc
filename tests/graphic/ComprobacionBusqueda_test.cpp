/*
 * Checks the validation of a search text against the place it is searched in. Comprueba returns
 * Valida, ValidaAviso or Invalida and always overwrites the message, leaving it empty when nothing
 * needs saying. Blank texts fail everywhere; at place 7 the text must be a whole number from 0 to
 * 999999999, while the same "1e12" passes at place 5.
 */
#include "graphic/ComprobacionBusqueda.h"

#include <gtest/gtest.h>

using ComprobacionBusqueda::Resultado;

TEST(ComprobacionBusqueda, TextosYEntidadesLineales) {
    struct Caso {
        std::string texto;
        std::int16_t lugar;
        Resultado resultado;
        std::string mensaje;
    } casos[] = {
        {"", 5, Resultado::Invalida, "No ha especificado ningún texto de búsqueda."},
        {"   ", 7, Resultado::Invalida, "No ha especificado ningún texto de búsqueda."},
        {"PAR", 3, Resultado::Valida, ""},
        {"1e12", 5, Resultado::Valida, ""},
        {"1e12", 7, Resultado::Invalida, "Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999)."},
        {"1e400", 7, Resultado::Invalida, "Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999)."},
        {"-1", 7, Resultado::Invalida, "Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999)."},
        {"1000000000", 7, Resultado::Invalida, "Número de Entidad Lineal\nno válido. (Valores válidos 0 a 999999999)."},
        {"999999999", 7, Resultado::Valida, ""},
        {"0", 7, Resultado::ValidaAviso, "La entidad lineal 0 se buscará como principal, no como coincidente."},
        {"CALLE", 7, Resultado::ValidaAviso, "La entidad lineal 0 se buscará como principal, no como coincidente."},
        {"12", 7, Resultado::Valida, ""},
    };
    for (const auto& c : casos) {
        // The message starts non-empty so each case proves Comprueba clears it on a valid text.
        std::string mensaje = "previo";
        EXPECT_EQ(ComprobacionBusqueda::Comprueba(c.texto, c.lugar, mensaje), c.resultado) << c.texto;
        EXPECT_EQ(mensaje, c.mensaje) << c.texto;
    }
}
