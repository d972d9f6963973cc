#pragma once
// A parcel's General floor copied into the open cadastral graphic file, as
// the sketch command does it: the file prepared (display mode 0, marks and
// selection cleared, an undo point), optionally what lies inside the
// floor's contour deleted first, the copy, and the view put onto the
// contour or the file's limits.
#include <cstdint>
#include <string>

class clDat;
class clParcela;

// What the copy shows while it runs: its messages, in order, and the zooms
// (the window side may have no graphic window and ignore them).
class OyenteCopiaGN {
public:
    virtual ~OyenteCopiaGN() = default;
    virtual void Aviso(const std::string& texto) = 0;
    // The view centred on the contour's box.
    virtual void ZoomContorno(double xMin, double yMin, double xMax, double yMax) = 0;
    virtual void ZoomLimites() = 0;
};

// The copy's style for a file's initial style set: 44 (with the MUC flag)
// when it is neither 11 nor 0, else 11.
std::int16_t EstiloCopiaGN(std::int16_t estiloInicial, bool& muc);

// The zoom factor onto a contour: the file's reference scale / 400, held to
// 0.1 .. 10.
double FactorZoomContorno(double escalaRef);

// The copy of `parcela`'s General floor (the parcel open) into `dat`, of
// map kind `tipo` (1 urbana, 22, 23, 21 rústica); with borrarInterior what
// lies inside the floor's contour is deleted first. A contour of fewer than
// three points skips the deletion with its message, never the copy. The
// copy's log goes to Aviso when it is not empty.
void CopiaPlantaGeneral(clParcela& parcela, clDat& dat, std::int16_t tipo, bool borrarInterior, OyenteCopiaGN& o);
