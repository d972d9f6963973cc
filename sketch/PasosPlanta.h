#pragma once
// The passes a parcel runs over one open floor drawing: the surfaces of
// every centroid level, the line topology with the line union and the
// parcel-line pass, and the two-point similarity that brings a drawing into
// the cartography's frame. Each works on a document the caller opened for
// writing (clParcela's opener) and leaves saving to the caller, except the
// surface pass, which saves the floor when it stored anything.
#include <cstdint>
#include <string>

class clDat;

// ---- Surfaces ----

// What the surface pass stores: the half rule of 50 % locals, the decimals
// of the centroid surfaces and whether every centroid's surface is
// overwritten (else only those of the contour level).
struct OpcionesSpfPlanta {
    bool Mitad = false;
    bool SinDecimales = false;
    std::int16_t Decimales = 2;
    bool Sustituir = true;
};

// The half rule of a floor: an urbana (normas 15) floor other than "GN" and
// "SU" halves a local whose label, up to its first ".", is a use code of
// the 50 % class.
bool MitadSpfCroquis(std::int16_t normas, const std::string& planta, const std::string& rotulo);

// Every level of sketch centroids, from the highest, into the stored
// calculation; the centroid surfaces written and the floor saved when it
// changed. "" on success, else the message (the floor untouched when it
// has nothing to calculate). The document's sketch listener, when set,
// decides the half rule.
std::string CalculaSpfNiveles(clDat& SpDat, const OpcionesSpfPlanta& opciones);
// One level: its lines (of that level or above, by own or coincident code)
// and its centroids through the area engine; true when stored.
bool CalculaSpfNivel(clDat& SpDat, std::int16_t nivel);

// ---- Line topology ----

// The three engine steps over the whole drawing (topology, union of
// coincident lines, topology) and the parcel-line pass. Errors of a step
// are shown through avisos() and the next step runs.
void PasosTopologiaPlanta(clDat& SpDat);
// The engine steps over the selected lines. A step that fails, or whose new
// line the document refuses, keeps its source lines; false then.
bool TopologiaLineas(clDat& SpDat);
bool UnionLineas(clDat& SpDat, bool soloEnlazar);
// A line that carries "LP" among its coincident codes becomes a plain line
// of the code "LP" with the same points at Z 0 and no coincidences.
void PasadaLineasLP(clDat& SpDat);

// ---- Two-point similarity ----

// The similarity that takes (XO1, YO1), (XO2, YO2) onto (XD1, YD1),
// (XD2, YD2): x' = A x - B y + C, y' = B x + A y + D; Giro is minus its
// rotation measured on two far test points, Proporcion its scale.
struct TransformacionPlanta {
    double A = 1, B = 0, C = 0, D = 0;
    double Giro = 0;
    double Proporcion = 1;
    // False for coinciding origin or destination points and for any value
    // that is not a finite number: nothing may be transformed then.
    bool Valida = false;

    static TransformacionPlanta Calcula(double XO1, double YO1, double XO2, double YO2, double XD1, double YD1,
                                        double XD2, double YD2);
    void Aplica(double& x, double& y) const;
};

// Replaces every element of the drawing by its transformed copy: the copy
// is stored first and its original deleted after, so a copy the document
// refuses leaves the original in place. False when the transformation is
// not valid or the drawing has nothing to select.
bool TransformaDibujoPlanta(clDat& SpDat, const TransformacionPlanta& t);
