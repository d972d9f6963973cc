#pragma once
// The dialog in which the operator gives the two origin points and the two
// destination points of the recalculation of coordinates. The window that
// serves it registers itself in the window registry (key frmVondPtsMover);
// the recalculation creates a new one each time and beeps when none is
// registered.
#include <cstdint>
#include <string>

class DialogoPuntosMover {
public:
    virtual ~DialogoPuntosMover() = default;
    // The family caption of the window that opens it.
    virtual void valCopyRight(const std::string& texto) = 0;
    // Shows it modally; it returns when the operator closed it.
    virtual void Muestra() = 0;
    // Resultado 0 when the points were accepted, and then the eight values:
    // origin point 1, origin point 2, destination point 1, destination
    // point 2 (X and Y each). Otherwise the values are left untouched.
    virtual void LeerPuntosMover(std::int16_t& Resultado, double& Xo1, double& Yo1, double& Xo2, double& Yo2,
                                 double& Xd1, double& Yd1, double& Xd2, double& Yd2) = 0;
};
