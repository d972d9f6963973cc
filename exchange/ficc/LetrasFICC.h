#pragma once
// The letters of the first record of every FICC file, by which the set's
// reader and the file viewer of the attribute report tell a file: column 1
// the kind of file, column 2 the family of the set, column 3 of a MUC
// header its scope. Each user decides what a letter it does not take means
// to it (the reader refuses or asks, the viewer shows less).
enum class VarianteFICC { ClasicoUrbana, ClasicoRustica, MUCUrbana, MUCRustica };

bool EsMUC(VarianteFICC v);
bool EsRustica(VarianteFICC v);

// Column 1: 'T' tramos, 'P' points, 'S' surfaces, 'A' attributes, 'X' texts.
bool EsLetraArchivoFICC(char columna1);

// Column 2: 'U' classic urban, 'R' classic rural, 'C' MUC; a blank is a
// building-sketch file.
enum class FamiliaFICC { Desconocida, ClasicaUrbana, ClasicaRustica, MUC, Croquis };
FamiliaFICC FamiliaDeLetraFICC(char columna2);
// The column-2 letter of a variant's files.
char LetraFamiliaFICC(VarianteFICC v);

// Column 3 of a MUC header: whether the variant takes the letter ('P'
// urban; 'O' or 'D' rural). A classic variant takes any.
bool LetraAmbitoAdmitida(VarianteFICC v, char columna3);
// The MUC variant that takes the letter; false when none does.
bool VarianteMUCDeLetra(char columna3, VarianteFICC& v);
// The letter a MUC variant's scope is named by: 'P', 'O'.
char LetraAmbitoMUC(VarianteFICC v);
