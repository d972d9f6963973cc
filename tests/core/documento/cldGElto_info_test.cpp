// The element's information texts, byte for byte, for every code type and
// centroid kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "core/documento/cldGElto.h"

namespace {

// Lines joined as the texts join them: each ended by CR LF.
std::string Lineas(std::initializer_list<std::string> lineas) {
    // Appends each line followed by CR LF, so an empty list gives an empty string and an empty
    // line still adds its own CR LF.
    std::string t;
    for (const auto& l : lineas) t += l + "\r\n";
    return t;
}

// Right-aligned in 13 characters, as the coordinate lines write them.
std::string A13(const std::string& s) { return std::string(13 - s.size(), ' ') + s; }

// Angles are set in radians from this constant, and the long text prints them in degrees with two
// decimals: Pi/2 gives "Angulo: 90.00" and Pi gives "180.00".
const double Pi = 3.14159265358979323846;

// One table row: a name streamed with a failed expectation, a setup run on a fresh element, and
// the expected Info (long) and InfoCorta (short) texts.
struct Caso {
    const char* nombre;
    std::function<void(cldGElto&)> prepara;
    std::string largo;
    std::string corto;
};

// Appends the points in the given order, each as x, y, z.
void Puntos(cldGElto& e, std::initializer_list<std::array<double, 3>> pts) {
    for (const auto& p : pts) e.AñadePunto(p[0], p[1], p[2]);
}

// Type 303 is written before the kind, because a kind on a type that does not take it raises 51665
// (see CodigoTipoYCentroideSeEscribenUnaVez).
void Centroide303(cldGElto& e, const char* codigo, std::int16_t kind, const char* rotulo) {
    e.Codigo(codigo);
    e.Tipo(303);
    e.Centroide(kind);
    e.Rotulo(rotulo);
}

// The lines that every label-type centroid at the origin starts with.
std::string CabeceraRotulo(const std::string& codigo, const std::string& tipo, const std::string& rotulo) {
    // The label block appears only for a non-empty label. The cases using this helper never set
    // X0, Y0, Alto or Angulo, so the defaults appear: Alto 1, angle 0.00 and zero coordinates.
    std::string t = Lineas({"Código: " + codigo, "Tipo de código: Centroide " + tipo, ""});
    if (!rotulo.empty()) t += Lineas({"Rótulo: " + rotulo, ""});
    return t + Lineas({"Alto: 1", "Angulo: 0.00", "", "X: " + A13("0.000"), "Y: " + A13("0.000"),
                       "Z: " + A13("0.000"), ""});
}

// Each case sets only what its texts need, and everything else keeps a new element's defaults. A
// setup that writes nothing gives an empty first line, "Tipo de código no definido" and a short
// text of just "// COD:  ".
std::vector<Caso> Casos() {
    return {
        {"simbolo",
         [](cldGElto& e) {
             e.Codigo("ABC");
             e.Tipo(101);
             e.Ancho(5);
             // The short text of a point symbol carries only the code. The long text shows Ancho
             // and the angle, here 90.00.
             e.Angulo = static_cast<float>(Pi / 2);
             e.X0 = 10;
             e.Y0 = 20;
         },
         Lineas({"Código: ABC", "Tipo de código: Símbolo puntual", "", "Ancho: 5", "Angulo: 90.00", "",
                 "X: " + A13("10.000"), "Y: " + A13("20.000"), "Z: " + A13("0.000"), ""}),
         "SIMBOLO  // COD: ABC "},
        {"centroide simbolo con descripcion, supercodigo, nivel y atributos",
         [](cldGElto& e) {
             // The description goes in parentheses after the code and the supercode gets its own
             // line. The short text adds SC and ATR.TX but leaves out the level and the image.
             e.Codigo("CS");
             e.DescCodigo = "Centro";
             e.Tipo(102);
             // Kind 1000 on type 102 adds the "Centroide tipo símbolo" line after the coordinates.
             e.Centroide(1000);
             e.SuperCodigo = "SUP";
             e.Nivel = 3;
             e.Ancho(2);
             e.X0 = 1;
             e.Y0 = 2;
             e.Z0 = 3;
             e.AtrImagen = "img.jpg";
             e.AtrTextual = "hola";
         },
         Lineas({"Código: CS  (Centro)", "Tipo de código: Centroide General con Símbolo", "",
                 "Supercódigo: SUP", "", "Ancho: 2", "Angulo: 0.00", "", "X: " + A13("1.000"),
                 "Y: " + A13("2.000"), "Z: " + A13("3.000"), "", "Centroide tipo símbolo", "", "",
                 "Nivel Catastral: 3", "", "Atr. Imagen: img.jpg", "", "Atr. Textual: hola", ""}),
         "SIMBOLO  // COD: CS (Centro) SC: SUP // ATR.TX: hola "},
        {"imagen",
         [](cldGElto& e) {
             e.Codigo("IM");
             e.Tipo(111);
             // The image name leads the short text. The long text gives Ancho but no angle line.
             e.Imagen = "foto.jpg";
             e.Ancho(7);
             e.X0 = 5;
             e.Y0 = 6;
             e.Angulo = 1;  // an image shows no angle
         },
         Lineas({"Código: IM", "Tipo de código: Imagen puntual", "", "Imagen: foto.jpg", "Ancho: 7", "",
                 "X: " + A13("5.000"), "Y: " + A13("6.000"), "Z: " + A13("0.000"), ""}),
         "IMAGEN: foto.jpg  // COD: IM "},
        {"linea 2D de dos puntos",
         [](cldGElto& e) {
             e.Codigo("L2");
             e.Tipo(201);
             // The length is the distance from (0,0) to (3,4), which is 5. Two points enclose no
             // area, so no Superficie line is printed, and the short text gives NCOIN even when it
             // is zero.
             Puntos(e, {{0, 0, 0}, {3, 4, 0}});
         },
         Lineas({"Código: L2", "Tipo de código: Línea de 2 dimensiones", "", "Número de puntos: 2",
                 "Longitud: 5.000", "", "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"),
                 "X Max: " + A13("3.000"), "Y Max: " + A13("4.000"), ""}),
         " NCOIN: 0 // COD: L2 "},
        {"linea 2D abierta con coincidencias",
         [](cldGElto& e) {
             e.Codigo("L2C");
             e.Tipo(201);
             // Three open points give length 4 + 3 = 7 and area 4 × 3 / 2 = 6 by forced closure.
             Puntos(e, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
             // Matches are listed by descending linear entity, so VIA (5) comes before ACERA (0).
             // A match with entity 0 shows no "Ent. lineal" part.
             e.AñadeCoincidencia(0, "ACERA");
             e.AñadeCoincidencia(5, "VIA");
         },
         Lineas({"Código: L2C", "Tipo de código: Línea de 2 dimensiones", "", "Número de puntos: 3",
                 "Superficie: 6.0000  (Cierre forzado)", "Longitud: 7.000", "", "X Min: " + A13("0.000"),
                 "Y Min: " + A13("0.000"), "X Max: " + A13("4.000"), "Y Max: " + A13("3.000"), "",
                 "Número de coincidencias: 2", "Código coinc.: VIA  Ent. lineal: 5", "Código coinc.: ACERA",
                 ""}),
         " NCOIN: 2 ( Cd: VIA El: 5 - Cd: ACERA ) // COD: L2C "},
        {"curva de nivel",
         [](cldGElto& e) {
             e.Codigo("CN");
             e.Tipo(202);
             Puntos(e, {{0, 0, 0}, {10, 0, 0}});
             // For a contour line Z0 is its single height. It gets its own Cota line and leads the
             // short text with three decimals.
             e.Z0 = 125.5;
         },
         Lineas({"Código: CN", "Tipo de código: Curva de nivel", "", "Número de puntos: 2", "Longitud: 10.000",
                 "", "Cota (Z): " + A13("125.500"), "", "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"),
                 "X Max: " + A13("10.000"), "Y Max: " + A13("0.000"), ""}),
         "COTA: 125.500  // COD: CN "},
        {"linea 3D con entidad lineal que falta",
         [](cldGElto& e) {
             e.Codigo("L3");
             e.Tipo(203);
             // HayElin without Elin leaves the entity at 0, shown as "(Falta)" in the long text
             // and "(F)" in the short one. The length uses x and y only: 2 from (0,0) to (0,2),
             // even though z rises from 1 to 5.
             e.HayElin(true);
             Puntos(e, {{0, 0, 1}, {0, 2, 5}});
         },
         Lineas({"Código: L3", "Tipo de código: Línea de 3 dimensiones", "", "Número de puntos: 2",
                 "Longitud: 2.000", "", "Z Min: " + A13("1.000"), "Z Max: " + A13("5.000"), "",
                 "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"), "X Max: " + A13("0.000"),
                 "Y Max: " + A13("2.000"), "", "Entidad Lineal: 0 (Falta).", ""}),
         " ELIN: 0 (F) NCOIN: 0 // COD: L3 "},
        {"linea 3D con entidad lineal",
         [](cldGElto& e) {
             e.Codigo("L3");
             e.Tipo(203);
             e.HayElin(true);
             // With an entity set there is no missing mark, and the short text lists the single
             // match after ELIN.
             e.Elin(7);
             Puntos(e, {{0, 0, 1}, {0, 2, 5}});
             e.AñadeCoincidencia(2, "BORDE");
         },
         Lineas({"Código: L3", "Tipo de código: Línea de 3 dimensiones", "", "Número de puntos: 2",
                 "Longitud: 2.000", "", "Z Min: " + A13("1.000"), "Z Max: " + A13("5.000"), "",
                 "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"), "X Max: " + A13("0.000"),
                 "Y Max: " + A13("2.000"), "", "Entidad Lineal: 7", "", "Número de coincidencias: 1",
                 "Código coinc.: BORDE  Ent. lineal: 2", ""}),
         " ELIN: 7 NCOIN: 1 ( Cd: BORDE El: 2 ) // COD: L3 "},
        {"recinto cerrado",
         [](cldGElto& e) {
             e.Codigo("REC");
             e.Tipo(401);
             // The last point equals the first, so the 10 by 10 square counts as closed, with area
             // 100 and the label "Perímetro" for 40.
             Puntos(e, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
         },
         Lineas({"Código: REC", "Tipo de código: Recinto sombreado", "", "Número de puntos: 5",
                 "Superficie: 100.0000  (Recinto cerrado)", "Perímetro: 40.000", "", "X Min: " + A13("0.000"),
                 "Y Min: " + A13("0.000"), "X Max: " + A13("10.000"), "Y Max: " + A13("10.000"), ""}),
         "RECINTO  // COD: REC "},
        {"recinto sin cerrar",
         [](cldGElto& e) {
             e.Codigo("REC");
             e.Tipo(401);
             // Without the closing point the area is still 100 by forced closure, but Longitud
             // counts only the three drawn sides, 30.
             Puntos(e, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
         },
         Lineas({"Código: REC", "Tipo de código: Recinto sombreado", "", "Número de puntos: 4",
                 "Superficie: 100.0000  (Cierre forzado)", "Longitud: 30.000", "", "X Min: " + A13("0.000"),
                 "Y Min: " + A13("0.000"), "X Max: " + A13("10.000"), "Y Max: " + A13("10.000"), ""}),
         "RECINTO  // COD: REC "},
        {"rotulo",
         [](cldGElto& e) {
             e.Codigo("R");
             e.Tipo(301);
             // For a general label type the short text shows the label itself, and Alto is printed
             // as written.
             e.Rotulo("Calle Mayor");
             e.Alto(250);
             e.Angulo = static_cast<float>(Pi);
             e.X0 = 1.5;
             e.Y0 = 2.25;
         },
         Lineas({"Código: R", "Tipo de código: Rótulo general", "", "Rótulo: Calle Mayor", "", "Alto: 250",
                 "Angulo: 180.00", "", "X: " + A13("1.500"), "Y: " + A13("2.250"), "Z: " + A13("0.000"), ""}),
         "ROTULO: Calle Mayor  // COD: R "},
        {"rotulo vacio",
         [](cldGElto& e) {
             // With no label the long text has no Rótulo block, and the short text starts directly
             // at "// COD:".
             e.Codigo("R");
             e.Tipo(301);
         },
         Lineas({"Código: R", "Tipo de código: Rótulo general", "", "Alto: 1", "Angulo: 0.00", "",
                 "X: " + A13("0.000"), "Y: " + A13("0.000"), "Z: " + A13("0.000"), ""}),
         "// COD: R "},
        {"punto acotado",
         [](cldGElto& e) {
             e.Codigo("PA");
             e.Tipo(302);
             e.Alto(10);
             e.X0 = 1;
             e.Y0 = 2;
             // A spot height prints Z0 as a Cota line after X and Y instead of a Z line, and it
             // leads the short text.
             e.Z0 = 12.345;
         },
         Lineas({"Código: PA", "Tipo de código: Punto acotado", "", "Alto: 10", "Angulo: 0.00", "",
                 "X: " + A13("1.000"), "Y: " + A13("2.000"), "", "Cota (Z): " + A13("12.345"), ""}),
         "COTA: 12.345  // COD: PA "},
        {"acotacion",
         [](cldGElto& e) {
             e.Codigo("AC");
             e.Tipo(311);
             e.Rotulo("10.00");
             e.Alto(20);
             e.AcotX2 = 10;
             e.AcotDist = 10;
             // AcotDesp(0) puts the label at the middle of the segment from (0,0) to (10,0). X0
             // and Y0 are written after that call, so the printed coordinates are these values.
             e.AcotDesp(0);
             e.X0 = 5;
             e.Y0 = 0.5;
         },
         Lineas({"Código: AC", "Tipo de código: Acotación", "", "Rótulo: 10.00", "", "Alto: 20", "Angulo: 0.00",
                 "", "X: " + A13("5.000"), "Y: " + A13("0.500"), "", "Acotación: ", "X1: " + A13("0.000"),
                 "Y1: " + A13("0.000"), "X2: " + A13("10.000"), "Y2: " + A13("0.000"),
                 "Posición del rótulo: 0", ""}),
         "ACOTACION  // COD: AC "},
        {"elemento nuevo",
         [](cldGElto&) {},
         "\r\nTipo de código: Tipo de código no definido\r\n\r\n\r\n",
         "// COD:  "},
        {"centroide general rotulando",
         [](cldGElto& e) { Centroide303(e, "CG", 0, "A1"); },
         CabeceraRotulo("CG", "General Rotulando", "A1") + Lineas({"Centroide: A1", "", ""}),
         "ROTULO: A1  // COD: CG "},
        {"subparcela urbana clasica",
         [](cldGElto& e) {
             // Kind 1130 prints parcel 150 as "150  (F0)" and puts "F0" into the reference. The
             // plane "ab" is upper-cased and right-aligned in seven characters.
             Centroide303(e, "SU", 1130, "a");
             e.Parcela(150);
             e.Manzana(12345);
             e.Plano("ab");
         },
         CabeceraRotulo("SU", "Subparcela Urb.Clás.", "a") +
             Lineas({"SubParcela: a", "Parcela: 150  (F0)", "Manzana: 12345", "Plano:      AB",
                     "(Referencia Catastral: 12345F0     AB)", "", ""}),
         "ROTULO: a  SPR: a PR: 150 (F0) MZ: 12345 PLN:      AB // COD: SU "},
        {"parcela urbana clasica sin codigo de parcela",
         [](cldGElto& e) {
             // Kind 1140 has no SubParcela entry. Duplicado keeps only "b" from "bis", and the
             // 14-character reference joins block 00007, parcel 99 and the plane.
             Centroide303(e, "PU", 1140, "P");
             e.Parcela(99);
             e.Manzana(7);
             e.Plano("1234567");
             e.Via(300);
             e.Policia(12);
             e.Duplicado("bis");
         },
         CabeceraRotulo("PU", "Parcela Urb.Clás.", "P") +
             Lineas({"Parcela: 99", "Manzana: 7", "Plano: 1234567", "Vía: 300", "Policía: 12", "Duplicado: b",
                     "(Referencia Catastral: 00007991234567)", "", ""}),
         "ROTULO: P  PR: 99 MZ: 7 PLN: 1234567 VIA: 300 PLC: 12 DUP: b // COD: PU "},
        {"manzana urbana clasica",
         [](cldGElto& e) {
             // A block has no parcel, so the reference holds 00005, then "00", then the plane
             // right-aligned in seven characters.
             Centroide303(e, "MZ", 1150, "M");
             e.Manzana(5);
             e.Plano("X");
         },
         CabeceraRotulo("MZ", "Manzana Urb.Clás.", "M") +
             Lineas({"Manzana: 5", "Plano:       X", "(Referencia Catastral: 0000500      X)", "", ""}),
         "ROTULO: M  MZ: 5 PLN:       X // COD: MZ "},
        {"subparcela diseminada",
         [](cldGElto& e) {
             // The reference joins the initial characters AB, grid 07, parcel 500 and the padded
             // plane.
             Centroide303(e, "SD", 1230, "b");
             e.Parcela(500);
             e.Cuadricula(7);
             e.CaractIni("AB");
             e.Plano("P1");
         },
         CabeceraRotulo("SD", "Subparcela Disem.Clás.", "b") +
             Lineas({"SubParcela: b", "Parcela: 500", "Cuadrícula: 7", "Caracteres iniciales: AB", "Plano:      P1",
                     "(Referencia Catastral: AB07500     P1)", "", ""}),
         "ROTULO: b  SPR: b PR: 500 CUAD: 7 CI: AB PLN:      P1 // COD: SD "},
        {"parcela diseminada nunca muestra el codigo de parcela",
         [](cldGElto& e) {
             // Unlike kind 1130, parcel 150 prints plainly and appears as 150 in the reference.
             // Unset initial characters read "00", and an unset Duplicado prints one blank.
             Centroide303(e, "PD", 1240, "D");
             e.Parcela(150);
             e.Cuadricula(1);
             e.Plano("Q");
         },
         CabeceraRotulo("PD", "Parcela Disem.Clás.", "D") +
             Lineas({"Parcela: 150", "Cuadrícula: 1", "Caracteres iniciales: 00", "Plano:       Q", "Vía: 0",
                     "Policía: 0", "Duplicado:  ", "(Referencia Catastral: 0001150      Q)", "", ""}),
         "ROTULO: D  PR: 150 CUAD: 1 CI: 00 PLN:       Q VIA: 0 PLC: 0 DUP:   // COD: PD "},
        {"subparcela rustica abstracta",
         [](cldGElto& e) {
             // Abstracta adds "(SubParcela Abstracta)" and "(#Abs.)". The 13-character reference
             // is entity 001, zone 02, polygon 003 and parcel 00045.
             Centroide303(e, "SR", 1330, "c");
             e.Abstracta = true;
             e.Parcela(45);
             e.Poligono(3);
             e.ZonaCon(2);
             e.EntMenor(1);
         },
         CabeceraRotulo("SR", "Subparcela Rúst.Clás.", "c") +
             Lineas({"SubParcela: c", "(SubParcela Abstracta)", "Parcela: 45", "Polígono: 3",
                     "Zona de Concentración: 2", "Entidad Menor (Muni.agregado): 1",
                     "(Referencia Catastral: 0010200300045)", "", ""}),
         "ROTULO: c  SPR: c (#Abs.) PR: 45 POL: 3 ZC: 2 EM: 1 // COD: SR "},
        {"parcela rustica con superficie calculada",
         [](cldGElto& e) {
             Centroide303(e, "PR", 1340, "R");
             e.Parcela(12345);
             e.Poligono(999);
             // State 2 adds the surface block: Superficie with four decimals, Perímetro with
             // three, then the bounding box of the points, 0..10 by 0..20.
             e.SpEstado(2);
             Puntos(e, {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}});
             // The written 250.5 is printed rather than the triangle's own area of 100.
             e.Superficie(250.5);
             e.Perimetro(64.25);
         },
         CabeceraRotulo("PR", "Parcela Rúst.Clás.", "R") +
             Lineas({"Parcela: 12345", "Polígono: 999", "Zona de Concentración: 0", "Entidad Menor (Muni.agregado): 0",
                     "(Referencia Catastral: 0000099912345)", "", "Superficie: 250.5000", "Perímetro: 64.250",
                     "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"), "X Max: " + A13("10.000"),
                     "Y Max: " + A13("20.000"), ""}),
         "ROTULO: R  PR: 12345 POL: 999 ZC: 0 EM: 0 // COD: PR "},
        {"poligono rustico con descuento de recintos internos",
         [](cldGElto& e) {
             Centroide303(e, "PO", 1350, "G");
             e.Poligono(7);
             e.ZonaCon(3);
             e.EntMenor(2);
             // State 4 with Superficie 100 and SpGeom 120 adds the discount line and the geometric
             // surface. With no points the box is all zeros.
             e.SpEstado(4);
             e.Superficie(100);
             e.SpGeom(120);
             e.Perimetro(50);
         },
         CabeceraRotulo("PO", "Polígono Rúst.Clás.", "G") +
             Lineas({"Polígono: 7", "Zona de Concentración: 3", "Entidad Menor (Muni.agregado): 2",
                     "(Referencia Catastral: 0020300700000)", "", "Superficie: 100.0000",
                     "Hay descuento por recintos internos.", "Superficie geométrica: 120.0000", "Perímetro: 50.000",
                     "X Min: " + A13("0.000"), "Y Min: " + A13("0.000"), "X Max: " + A13("0.000"),
                     "Y Max: " + A13("0.000"), ""}),
         "ROTULO: G  POL: 7 ZC: 3 EM: 2 // COD: PO "},
        {"centroide con superficie en estado 1",
         [](cldGElto& e) {
             Centroide303(e, "PO", 1350, "G");
             // In state 1 the surface block is left out even though Superficie is written.
             e.SpEstado(1);
             e.Superficie(100);
         },
         CabeceraRotulo("PO", "Polígono Rúst.Clás.", "G") +
             Lineas({"Polígono: 0", "Zona de Concentración: 0", "Entidad Menor (Muni.agregado): 0",
                     "(Referencia Catastral: 0000000000000)", "", ""}),
         "ROTULO: G  POL: 0 ZC: 0 EM: 0 // COD: PO "},
        {"referencia en croquis completa",
         [](cldGElto& e) {
             // The reference is the label before its dot, then Puerta, Escalera and the textual
             // attribute, upper-cased. SpCroquis prints with two decimals, so 45.678 shows as
             // 45.68.
             Centroide303(e, "CR", 1415, "12.3");
             e.Puerta = "A";
             e.Escalera = "B";
             e.AtrTextual = "x . y";
             e.SpCroquis = 45.678;
         },
         CabeceraRotulo("CR", "Referencia en Croquis", "12.3") +
             Lineas({"Referencia: 12.A.B.X .Y", "Spf. en croquis: 45.68", "", ""}),
         "ROTULO: 12.3  RF: 12.A.B.X .Y SP: 45.68 // COD: CR "},
        {"referencia en croquis sin puerta",
         [](cldGElto& e) {
             // Without a door nothing follows the label's first part, although Escalera and the
             // textual attribute are set.
             Centroide303(e, "CR", 1415, "12");
             e.Escalera = "B";
             e.AtrTextual = "x.y";
         },
         CabeceraRotulo("CR", "Referencia en Croquis", "12") +
             Lineas({"Referencia: 12", "Spf. en croquis: 0.00", "", ""}),
         "ROTULO: 12  RF: 12 SP: 0.00 // COD: CR "},
        {"referencia en croquis sin rotulo",
         [](cldGElto& e) {
             // With an empty label the header has no Rótulo block, and the reference begins at the
             // dot: ".P".
             Centroide303(e, "CR", 1415, "");
             e.Puerta = "P";
         },
         Lineas({"Código: CR", "Tipo de código: Centroide Referencia en Croquis", "", "Alto: 1", "Angulo: 0.00", "",
                 "X: " + A13("0.000"), "Y: " + A13("0.000"), "Z: " + A13("0.000"), "", ".P",
                 "Spf. en croquis: 0.00", "", ""}),
         ".P SP: 0.00 // COD: CR "},
        {"subparcela construida MUC rustica",
         [](cldGElto& e) {
             Centroide303(e, "SC", 1531, "s");
             e.Estilo(33);
             // Style 33 splits a 14-character reference as rural: delegation 12 from characters
             // 1–2, municipality 345 from 3–5, sector A from 6, polygon 123 from 7–9 and parcel
             // 12345 from 10–14.
             e.RefCat("12345A12312345");
         },
         CabeceraRotulo("SC", "Subpar. Constr. MUC", "s") +
             Lineas({"SubParcela Cons.: s", "Ref.Cat.: 12345A12312345 - Rústica MUC", "Parcela: 12345",
                     "Polígono: 123", "Sector: A", "Municipio: 345", "Delegación: 12", "", ""}),
         "ROTULO: s  CONS: s RefCat: 12345A12312345 RUS-MUC PR: 12345 POL: 123 SEC: A // COD: SC "},
        {"subparcela de cultivo MUC libre",
         [](cldGElto& e) {
             Centroide303(e, "CU", 1536, "t");
             e.Estilo(44);
             // Style 44 marks the reference "Libre MUC" and prints no split parts.
             e.RefCat("ABCDEFGHIJKLMN");
         },
         CabeceraRotulo("CU", "Subpar. Cultivo MUC", "t") +
             Lineas({"SubParcela Cult.: t", "Ref.Cat.: ABCDEFGHIJKLMN - Libre MUC", "", ""}),
         "ROTULO: t  CULT: t RefCat: ABCDEFGHIJKLMN LIB-MUC // COD: CU "},
        {"parcela MUC urbana",
         [](cldGElto& e) {
             Centroide303(e, "PM", 1540, "X");
             e.Estilo(22);
             // Style 22 splits as urban: block 12345 from the first five characters, parcel 67
             // from the next two and the plane from the last seven. Vía, Policía, Duplicado and
             // Paraje follow with their defaults.
             e.RefCat("1234567AB1234C");
         },
         CabeceraRotulo("PM", "Parcela MUC", "X") +
             Lineas({"Ref.Cat.: 1234567AB1234C - Urbana MUC", "Parcela: 67", "Manzana: 12345", "Plano: AB1234C",
                     "Vía: 0", "Policía: 0", "Duplicado:  ", "Paraje: 0", "", ""}),
         "ROTULO: X  RefCat: 1234567AB1234C URB-MUC PR: 67 MZ: 12345 PLN: AB1234C VIA: 0 PLC: 0 DUP:   PRJ: 0 "
         "// COD: PM "},
        {"parcela MUC sin conjunto de estilos",
         [](cldGElto& e) {
             Centroide303(e, "PN", 1540, "N");
             // With no style written, the reference is empty and no style word follows the hyphen,
             // so Vía runs on after "Ref.Cat.:  - ".
             e.Via(3);
         },
         CabeceraRotulo("PN", "Parcela MUC", "N") +
             Lineas({"Ref.Cat.:  - Vía: 3", "Policía: 0", "Duplicado:  ", "Paraje: 0", "", ""}),
         "ROTULO: N  RefCat:  VIA: 3 PLC: 0 DUP:   PRJ: 0 // COD: PN "},
        {"poligono o manzana MUC urbana",
         [](cldGElto& e) {
             Centroide303(e, "PG", 1550, "Z");
             e.Estilo(22);
             // Kind 1550 with style 22 lists only the block and the plane from the urban split.
             e.RefCat("1234567AB1234C");
         },
         CabeceraRotulo("PG", "Políg./Manzana MUC", "Z") +
             Lineas({"Ref.Cat.: 1234567AB1234C - Urbana MUC", "Manzana: 12345", "Plano: AB1234C", "", ""}),
         "ROTULO: Z  RefCat: 1234567AB1234C URB-MUC MZ: 12345 PLN: AB1234C // COD: PG "},
    };
}

}  // namespace

TEST(cldGEltoInfo, TextosLargoYCortoPorTipoYCentroide) {
    for (const auto& c : Casos()) {
        // A fresh element per case keeps write-once fields and lists from carrying over between
        // rows.
        cldGElto e;
        c.prepara(e);
        EXPECT_EQ(e.Info(), c.largo) << c.nombre;
        EXPECT_EQ(e.InfoCorta(), c.corto) << c.nombre;
    }
}

TEST(cldGEltoInfo, LeerLosTextosNoMueveLosCursores) {
    cldGElto e;
    e.Codigo("L");
    e.Tipo(201);
    e.AñadePunto(0, 0, 0);
    e.AñadePunto(1, 1, 0);
    e.AñadeCoincidencia(3, "A");
    e.AñadeCoincidencia(2, "B");
    // Matches are read in descending entity order, so A (entity 3) comes first and B (entity 2)
    // second.
    ASSERT_TRUE(e.PrimeraCoincidencia());
    std::int32_t elin = 0;
    std::string cod;
    ASSERT_TRUE(e.LeeCoincidencia(elin, cod));
    (void)e.Info();
    (void)e.InfoCorta();
    // If Info or InfoCorta rewound the match cursor, this read would return A again.
    ASSERT_TRUE(e.LeeCoincidencia(elin, cod));
    EXPECT_EQ(cod, "B");
}
