/*
 * Maps each FICC variant to the letters its files carry, through one table: the column-2 family
 * letter and, for MUC, the column-3 scope letters. Every query scans the table, and a variant
 * missing from it falls back to the first row.
 */
#include "exchange/ficc/LetrasFICC.h"

#include <string_view>

namespace {

struct Letras {
    VarianteFICC v;
    FamiliaFICC familia;
    char columna2;
    std::string_view columna3;  // MUC: the letters taken, the naming one first
};

// Rows are scanned in order, so VarianteMUCDeLetra returns the first MUC row that takes a letter:
// 'P' gives MUCUrbana, 'O' or 'D' gives MUCRustica.
const Letras Tabla[] = {
    {VarianteFICC::ClasicoUrbana, FamiliaFICC::ClasicaUrbana, 'U', ""},
    {VarianteFICC::ClasicoRustica, FamiliaFICC::ClasicaRustica, 'R', ""},
    {VarianteFICC::MUCUrbana, FamiliaFICC::MUC, 'C', "P"},
    {VarianteFICC::MUCRustica, FamiliaFICC::MUC, 'C', "OD"},
};

const Letras& De(VarianteFICC v) {
    for (const Letras& l : Tabla)
        if (l.v == v) return l;
    return Tabla[0];
}

}  // namespace

bool EsLetraArchivoFICC(char c) { return c != '\0' && std::string_view("TPSAX").find(c) != std::string_view::npos; }

FamiliaFICC FamiliaDeLetraFICC(char c) {
    if (c == ' ') return FamiliaFICC::Croquis;
    for (const Letras& l : Tabla)
        if (l.columna2 == c) return l.familia;
    return FamiliaFICC::Desconocida;
}

bool EsMUC(VarianteFICC v) { return De(v).familia == FamiliaFICC::MUC; }

bool EsRustica(VarianteFICC v) { return v == VarianteFICC::ClasicoRustica || v == VarianteFICC::MUCRustica; }

char LetraFamiliaFICC(VarianteFICC v) { return De(v).columna2; }

bool LetraAmbitoAdmitida(VarianteFICC v, char c) {
    const Letras& l = De(v);
    // A classic variant takes any letter, NUL included. A MUC variant takes only a letter of its
    // own row, and never NUL.
    return l.familia != FamiliaFICC::MUC || (c != '\0' && l.columna3.find(c) != std::string_view::npos);
}

bool VarianteMUCDeLetra(char c, VarianteFICC& v) {
    for (const Letras& l : Tabla)
        if (l.familia == FamiliaFICC::MUC && LetraAmbitoAdmitida(l.v, c)) {
            v = l.v;
            return true;
        }
    return false;
}

char LetraAmbitoMUC(VarianteFICC v) {
    const Letras& l = De(v);
    // Classic variants have no scope letters, so they give '\0'.
    return l.columna3.empty() ? '\0' : l.columna3.front();
}
