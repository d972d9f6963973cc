/*
 * Builds fresh test elements from a list of named fill functions, each paired with the code record
 * it is stored under, and turns an element into a text listing whose equality is the comparison.
 * Describe prints the scalar attributes first, then walks points, coincidences and boundaries.
 * Reads that may throw ErrorSistema go through Lee, so a refused attribute becomes a comparable
 * marker instead of an exception. Catalogo builds a new vector on each call, and the Base and
 * Centroide helpers fill what many entries share.
 */
#pragma once
// A catalogue of elements of every code type and every centroid style, with
// the codes they need, and a description of an element that names every
// attribute it carries: two elements are the same when their descriptions
// are equal. Used by the conversion round trips (in memory and through a
// saved file).
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/ErrorSistema.h"
#include "core/documento/RegistrosGraf.h"
#include "core/documento/cldGElto.h"
#include "tests/support/DocumentoPrueba.h"

// llena writes only what its case needs; every attribute it leaves alone keeps the element's
// default and is still printed by Describe.
struct ElementoPrueba {
    std::string nombre;     // what the case shows
    RegCodigo codigo;       // the code it is stored under
    std::function<void(cldGElto&)> llena;
};

namespace elementos_prueba {

// Forwards to CodigoPrueba; in each catalogue entry tipo and estilo repeat the element's type and
// centroid class.
inline RegCodigo Cod(const std::string& nombre, std::int16_t tipo, std::int16_t estilo = 0,
                     std::int16_t banderas = 0x1000) {
    return CodigoPrueba(nombre, tipo, estilo, banderas);
}

// Reads a property; a refused read shows as "!numero".
template <class F>
std::string Lee(F&& f) {
    // Precision 17 prints any double with enough digits to tell it from its neighbours, so a value
    // changed in its last bit shows as a difference.
    try {
        std::ostringstream o;
        o.precision(17);
        o << f();
        return o.str();
    } catch (const ErrorSistema& e) {
        // Only ErrorSistema is caught; the number is relative to BaseError, so an error numbered
        // BaseError + 5 prints "!5".
        return "!" + std::to_string(e.Numero() - BaseError);
    }
}

// Every readable attribute of an element, one per line.
inline std::string Describe(const cldGElto& c) {
    // The getters and the three walks below are called through this non-const reference.
    cldGElto& e = const_cast<cldGElto&>(c);
    std::ostringstream o;
    o.precision(17);
    // Only Codigo, Estilo and Rotulo are read through Lee; an exception from any other getter
    // leaves Describe.
    o << "Codigo " << Lee([&] { return e.Codigo(); }) << "\nTipo " << e.Tipo() << "\nCentroide "
      << e.Centroide() << "\nEstilo " << Lee([&] { return e.Estilo(); }) << "\nRefCat " << e.RefCat()
      << "\nRotulo " << Lee([&] { return e.Rotulo(); }) << "\nAncho " << e.Ancho() << "\nAlto " << e.Alto()
      << "\nAngulo " << e.Angulo << "\nX0 " << e.X0 << "\nY0 " << e.Y0 << "\nZ0 " << e.Z0 << "\nSuperCodigo "
      << e.SuperCodigo << "\nAtrTextual " << e.AtrTextual << "\nAtrImagen " << e.AtrImagen << "\nImagen "
      << e.Imagen << "\nElin " << e.Elin() << "\nHayElin " << e.HayElin() << "\nParcela " << e.Parcela()
      << "\nManzana " << e.Manzana() << "\nCuadricula " << e.Cuadricula() << "\nPlano " << e.Plano()
      << "\nCaractIni " << e.CaractIni() << "\nPoligono " << e.Poligono() << "\nZonaCon " << e.ZonaCon()
      << "\nEntMenor " << e.EntMenor() << "\nDelegacion " << e.Delegacion() << "\nMunicipio " << e.Municipio()
      << "\nSector " << e.Sector() << "\nDuplicado " << e.Duplicado() << "\nPolicia " << e.Policia() << "\nVia "
      << e.Via() << "\nParaje " << e.Paraje() << "\nAbstracta " << e.Abstracta << "\nPuerta " << e.Puerta
      << "\nEscalera " << e.Escalera << "\nSpCroquis " << e.SpCroquis << "\nSpEstado " << e.SpEstado()
      << "\nSuperficie " << e.Superficie() << "\nSpGeom " << e.SpGeom() << "\nPerimetro " << e.Perimetro()
      << "\nAcotDist " << e.AcotDist << "\nAcot " << e.AcotX1 << " " << e.AcotY1 << " " << e.AcotX2 << " "
      << e.AcotY2 << "\nAcotDesp " << e.AcotDesp() << "\n";
    double x, y, z;
    // Each walk stops at the first false from its start call or its reader, so an element with no
    // points prints no P lines.
    for (bool hay = e.PrimerPunto(); hay && e.LeePunto(x, y, z);) o << "P " << x << " " << y << " " << z << "\n";
    std::int32_t elin;
    std::string cod;
    for (bool hay = e.PrimeraCoincidencia(); hay && e.LeeCoincidencia(elin, cod);)
        o << "C " << elin << " " << cod << "\n";
    std::int32_t l;
    for (bool hay = e.PrimerLindero(); hay && e.LeeLindero(l);) o << "L " << l << "\n";
    return o.str();
}

// Fills type, code and the three text attributes that most entries share; Centroide builds on it
// with type 303.
inline void Base(cldGElto& e, std::int16_t tipo, const std::string& codigo) {
    e.Tipo(tipo);
    e.Codigo(codigo);
    e.SuperCodigo = "SUPER";
    e.AtrTextual = "textual";
    e.AtrImagen = "imagen.jpg";
}

inline void Centroide(cldGElto& e, std::int16_t clase, const std::string& codigo, const std::string& rotulo) {
    Base(e, 303, codigo);
    // The class is set after Base's type 303; each centroid entry passes the same class as the
    // estilo of its Cod, 1130 for "subparcela urbana" for instance.
    e.Centroide(clase);
    e.Rotulo(rotulo);
    // 1000.5 and 2000.25 add a half or a quarter to integers below 2^11, so they need at most 13
    // significant bits and are exact in float.
    e.X0 = 1000.5;
    e.Y0 = 2000.25;
    e.Z0 = 12.5;
    e.Ancho(30);
    e.Alto(25);
    // 0.5f, like the other angles here (1.25f, 2.5f, 0.25f), is a binary fraction stored exactly.
    e.Angulo = 0.5f;
}

// One element of each code type and each centroid style. Coordinates are
// chosen so that the single-precision offsets hold them exactly.
inline std::vector<ElementoPrueba> Catalogo() {
    // Each entry's Cod type equals the type its fill sets, so element and code agree.
    std::vector<ElementoPrueba> v;
    v.push_back({"simbolo", Cod("SIMB", 101), [](cldGElto& e) {
                     Base(e, 101, "SIMB");
                     e.X0 = 500.5;
                     e.Y0 = 600.75;
                     e.Z0 = 3.5;
                     e.Ancho(40);
                     e.Angulo = 1.25f;
                 }});
    // A type-102 element also carries a centroid class, 1000 here, matched by the estilo of its
    // code.
    v.push_back({"centroide simbolo", Cod("CSB", 102, 1000), [](cldGElto& e) {
                     Base(e, 102, "CSB");
                     e.Centroide(1000);
                     e.X0 = 1;
                     e.Y0 = 2;
                     e.Ancho(5);
                 }});
    v.push_back({"imagen", Cod("IMG", 111), [](cldGElto& e) {
                     Base(e, 111, "IMG");
                     e.Imagen = "fotos/casa.jpg";
                     e.X0 = 10;
                     e.Y0 = 20;
                     e.Z0 = 1;
                     e.Ancho(300);
                 }});
    v.push_back({"linea 2D", Cod("L2D", 201), [](cldGElto& e) {
                     Base(e, 201, "L2D");
                     // The points are not in coordinate order, so Describe's P lines change if a
                     // conversion reorders them.
                     e.AñadePunto(1010, 2005, 0);
                     e.AñadePunto(1000, 2000, 0);
                     e.AñadePunto(1004.5, 2010.25, 0);
                     // Coincidences name other catalogue codes, EJE and L3D, with Elin numbers 5
                     // and 9.
                     e.AñadeCoincidencia(5, "EJE");
                     e.AñadeCoincidencia(9, "L3D");
                 }});
    // Sets its fields by hand without Base, so AtrTextual and AtrImagen keep their defaults; its
    // height is Z0 while all point z values are 0.
    v.push_back({"curva de nivel", Cod("CURVA", 202), [](cldGElto& e) {
                     e.Tipo(202);
                     e.Codigo("CURVA");
                     e.SuperCodigo = "SUPER";
                     e.AñadePunto(0, 0, 0);
                     e.AñadePunto(10, 5, 0);
                     e.Z0 = 250.5;
                 }});
    v.push_back({"linea 3D", Cod("L3D", 203), [](cldGElto& e) {
                     Base(e, 203, "L3D");
                     // HayElin is set before Elin 77; the entry without an entity below sets
                     // neither.
                     e.HayElin(true);
                     e.Elin(77);
                     e.AñadePunto(100, 200, 5.5);
                     e.AñadePunto(110, 190, 7.25);
                     e.AñadePunto(120, 210, 6);
                     e.AñadeCoincidencia(3, "EJE");
                 }});
    // Same type 203 as "linea 3D", but its code is made with flags other than the default.
    v.push_back({"linea 3D sin entidad", Cod("EJE", 203, 0, 0x1004), [](cldGElto& e) {
                     Base(e, 203, "EJE");
                     e.AñadePunto(0, 0, 1);
                     e.AñadePunto(1, 1, 2);
                 }});
    v.push_back({"rotulo", Cod("ROT", 301), [](cldGElto& e) {
                     Base(e, 301, "ROT");
                     e.Rotulo("Calle Mayor");
                     e.X0 = 7;
                     e.Y0 = 8;
                     e.Z0 = 9;
                     e.Ancho(12);
                     e.Alto(34);
                     e.Angulo = 2.5f;
                 }});
    // Like "acotacion" and "recinto", it skips Base, so SuperCodigo and both Atr fields keep their
    // defaults.
    v.push_back({"punto acotado", Cod("COTA", 302), [](cldGElto& e) {
                     e.Tipo(302);
                     e.Codigo("COTA");
                     e.X0 = 70;
                     e.Y0 = 80;
                     e.Z0 = 654.25;
                     e.Ancho(2);
                     e.Alto(3);
                     e.Angulo = 0.25f;
                 }});
    v.push_back({"acotacion", Cod("ACOT", 311), [](cldGElto& e) {
                     e.Tipo(311);
                     e.Codigo("ACOT");
                     e.Rotulo("10.00");
                     // Escala is set but Describe does not print it, so the comparison never sees
                     // it.
                     e.Escala = 1000;
                     e.Alto(20);
                     e.Ancho(4);
                     // The dimension runs from (100,200) to (110,200), a length of 10, which
                     // matches AcotDist and the label "10.00".
                     e.AcotX1 = 100;
                     e.AcotY1 = 200;
                     e.AcotX2 = 110;
                     e.AcotY2 = 200;
                     e.AcotDist = 10;
                     e.AcotDesp(-40);
                 }});
    v.push_back({"recinto", Cod("REC", 401), [](cldGElto& e) {
                     e.Tipo(401);
                     e.Codigo("REC");
                     e.AñadePunto(0, 0, 0);
                     e.AñadePunto(4, 0, 0);
                     e.AñadePunto(4, 3, 0);
                     // The ring closes by repeating its first point, (0,0), as the fourth.
                     e.AñadePunto(0, 0, 0);
                 }});
    // Class 0 is passed both to the code's estilo and to the element's centroid.
    v.push_back({"centroide general", Cod("GEN", 303, 0), [](cldGElto& e) { Centroide(e, 0, "GEN", "General"); }});
    v.push_back({"subparcela urbana", Cod("SPU", 303, 1130), [](cldGElto& e) {
                     Centroide(e, 1130, "SPU", "a");
                     e.Plano("AB1234C");
                     e.Manzana(12345);
                     e.Parcela(105);
                 }});
    v.push_back({"parcela urbana", Cod("PU", 303, 1140), [](cldGElto& e) {
                     Centroide(e, 1140, "PU", "05");
                     // Plano and RefCat appear in both upper and lower case across entries;
                     // Describe prints them as stored, so a case change breaks the match.
                     e.Plano("ab1234c");
                     e.Manzana(54321);
                     e.Parcela(5);
                     e.Via(4321);
                     e.Policia(17);
                     e.Duplicado("B");
                 }});
    v.push_back({"manzana urbana", Cod("MU", 303, 1150), [](cldGElto& e) {
                     Centroide(e, 1150, "MU", "54321");
                     e.Plano("AB1234C");
                     e.Manzana(54321);
                 }});
    v.push_back({"subparcela diseminada", Cod("SPD", 303, 1230), [](cldGElto& e) {
                     Centroide(e, 1230, "SPD", "b");
                     e.Plano("XY12");
                     e.CaractIni("AB");
                     e.Cuadricula(45);
                     e.Parcela(678);
                 }});
    v.push_back({"parcela diseminada", Cod("PD", 303, 1240), [](cldGElto& e) {
                     Centroide(e, 1240, "PD", "678");
                     e.Plano("XY12");
                     e.CaractIni("Z9");
                     e.Cuadricula(4);
                     e.Parcela(678);
                     // 99999 and 9999 are the largest values of five and four decimal digits;
                     // "parcela rustica" does the same for its four numbers.
                     e.Via(99999);
                     e.Policia(9999);
                 }});
    v.push_back({"subparcela rustica abstracta", Cod("SPR", 303, 1330), [](cldGElto& e) {
                     Centroide(e, 1330, "SPR", "c");
                     e.EntMenor(1);
                     e.ZonaCon(2);
                     e.Poligono(3);
                     e.Parcela(45);
                     // Abstracta is printed by Describe, so the round trip checks that it is kept.
                     e.Abstracta = true;
                 }});
    v.push_back({"parcela rustica", Cod("PR", 303, 1340), [](cldGElto& e) {
                     Centroide(e, 1340, "PR", "45");
                     e.EntMenor(999);
                     e.ZonaCon(99);
                     e.Poligono(999);
                     e.Parcela(99999);
                 }});
    v.push_back({"poligono rustico", Cod("POL", 303, 1350), [](cldGElto& e) {
                     Centroide(e, 1350, "POL", "3");
                     e.EntMenor(5);
                     e.ZonaCon(6);
                     e.Poligono(7);
                 }});
    v.push_back({"referencia en croquis", Cod("CRQ", 303, 1415), [](cldGElto& e) {
                     Centroide(e, 1415, "CRQ", "12.3");
                     e.Puerta = "A";
                     e.Escalera = "2";
                     // 1234567.125 is an integer below 2^21 plus an eighth, so it fits in 24
                     // significant bits and is exact even as float.
                     e.SpCroquis = 1234567.125;
                 }});
    v.push_back({"subparcela construida MUC", Cod("SCM", 303, 1531), [](cldGElto& e) {
                     Centroide(e, 1531, "SCM", "A");
                     // The MUC entries set Estilo, read through Lee, together with a RefCat of 14
                     // characters.
                     e.Estilo(22);
                     e.RefCat("1234567AB1234C");
                 }});
    v.push_back({"subparcela cultivo MUC", Cod("SCU", 303, 1536), [](cldGElto& e) {
                     Centroide(e, 1536, "SCU", "a");
                     e.Estilo(33);
                     e.RefCat("12345A12312345");
                 }});
    v.push_back({"parcela MUC", Cod("PMUC", 303, 1540), [](cldGElto& e) {
                     Centroide(e, 1540, "PMUC", "15");
                     e.Estilo(22);
                     e.RefCat("1234567ab1234c");
                     e.Via(123);
                     e.Policia(45);
                     e.Duplicado("c");
                     e.Paraje(678);
                 }});
    v.push_back({"poligono MUC libre", Cod("PGM", 303, 1550), [](cldGElto& e) {
                     Centroide(e, 1550, "PGM", "P");
                     e.Estilo(55);
                     e.RefCat("ABCDEFGHIJKLMN");
                 }});
    // The fill functions capture nothing, so every call gives an equal, independent catalogue.
    return v;
}

}  // namespace elementos_prueba
